// The cave's rock hides whatever reaches into it, drawn for real by the level on the generated data: the rolling rock
// resting on the chamber's floor (its picture as large as its kill zone, 20 px beyond its body) and both sewer traps'
// spray change no pixel of the rock's ground, and still show in the air. Screenshots in
// build/game-artifacts/Level2CaveDisplayTest/.
#include "Core/SFMLManager.h"
#include "Physics/DynamicObject.h"
#include "datagen/levels/LevelLayout.h"
#include "game/common/ProgramState.h"
#include "game/entities/EntityServices.h"
#include "game/entities/Particule.h"
#include "game/entities/PlayerScroll.h"
#include "game/levels/Level2Cave.h"
#include "game/levels/cave/RollingRock.h"
#include "game/states/Camera.h"
#include "game/states/GameManager.h"
#include "game/states/LevelRegistry.h"
#include "levelnumbers/Level2Cave.h"
#include "support/PaintedGround.h"
#include "support/display/SprayingCaveFixture.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Vec = kinra::Vector2<float>;

/// In the plank shaft, inside both traps' zones.
const Vec HeroPlace(4350.f, 2500.f);
/// The traps start after 5 s in their zones (200 frames); then 120 frames of spray, the mist falling past the floors.
constexpr int Frames = 320;
/// The rolling rock resting on the chamber's floor (its top at 3400).
const Vec RockOnTheFloor(700.f, 3400.f - levelnumbers::cave::rock::Radius);

sf::RenderTexture* target()
{
    return ombel::SFMLManager::getInstance()->getRenderTexture();
}

/// A view of the cave and what is drawn in it, shown and hidden.
struct View
{
    const char* what;
    Vec centre;
    /// Spray: the game manager's objects; else the rolling rock.
    bool spray;
};

class Level2CaveDisplayTest : public testsupport::SprayingCaveFixture
{
protected:
    Level2CaveDisplayTest() : SprayingCaveFixture("keoli-cave-rock-") {}

    /// The frame the level draws with the view centred there.
    static sf::Image shot(Level2Cave& cave, Vec centre)
    {
        Camera::getInstance()->setCenter(centre);
        target()->clear(sf::Color::Black);
        cave.draw();
        target()->display();
        return target()->getTexture().copyToImage();
    }

    static void save(const sf::Image& image, const std::string& name)
    {
        saveShot(image, "Level2CaveDisplayTest", name);
    }
};

TEST_F(Level2CaveDisplayTest, NothingItHoldsShowsOverItsRockAndItShowsInTheAir)
{
    Level2Cave* cave = sprayingCave(HeroPlace, Frames, 43);
    ASSERT_NE(cave, nullptr);
    cave->rock().body()->setPosition(RockOnTheFloor, true);
    cave->rock().placeSprite();
    GameManager* world = GameManager::getInstance();
    world->pauseAnimations();

    const datagen::LevelLayout layout = datagen::LevelLayout::of("level2-2");
    const View views[] = {
        {"rock", RockOnTheFloor + Vec(0.f, -100.f), false},
        {"spray-floor", Vec(4700.f, 3240.f), true},
        {"spray-wells", Vec(4700.f, 2520.f), true},
    };
    for (const View& view : views)
    {
        SCOPED_TRACE(view.what);
        const sf::Image shown = shot(*cave, view.centre);
        std::vector<Entity*> objects;
        if (view.spray)
            objects.swap(world->objects);
        else
            cave->rock().body()->setActive(false);
        const sf::Image hidden = shot(*cave, view.centre);
        if (view.spray)
            objects.swap(world->objects);
        else
            cave->rock().body()->setActive(true);
        save(shown, view.what);

        // Pixels whose world point and the four points 3 px from it across and down lie in the ground (the ground's
        // pictures are painted on a grid of 4 px: an edge off it is drawn up to 2 px from its collider's), and the
        // others.
        const sf::Vector2f size = Camera::getInstance()->getSize();
        const Vec corner = view.centre - Vec(size.x / 2.f, size.y / 2.f);
        int overRock = 0;
        int inTheAir = 0;
        std::string example;
        for (unsigned py = 0; py < shown.getSize().y; ++py)
            for (unsigned px = 0; px < shown.getSize().x; ++px)
            {
                if (shown.getPixel(px, py) == hidden.getPixel(px, py))
                    continue;
                const float x = corner.x + static_cast<float>(px) + 0.5f;
                const float y = corner.y + static_cast<float>(py) + 0.5f;
                bool rock = true;
                for (const Vec& step : {Vec(0.f, 0.f), Vec(-3.f, 0.f), Vec(3.f, 0.f), Vec(0.f, -3.f), Vec(0.f, 3.f)})
                    rock = rock && testsupport::solidAt(layout, x + step.x, y + step.y);
                if (!rock)
                    ++inTheAir;
                else if (overRock++ == 0)
                    example = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        EXPECT_EQ(overRock, 0) << "px of the rock's ground drawn over, the first at " << example;
        EXPECT_GT(inTheAir, 1000) << "px shown in the air";
    }
}

} // namespace
