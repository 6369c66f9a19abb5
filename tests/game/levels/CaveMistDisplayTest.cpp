// Covers the cave's entity passes with both sewer water traps spraying, on the generated data, drawn for real: the
// game manager's passes, whose particules out of view are not sent to the renderer and whose sprites go out through
// the sprite batch, show the pixels of drawing every particule's sprite alone, the mist in view included, up to the
// software rasterizer's rounding. Screenshots in build/game-artifacts/CaveMistDisplayTest/.
#include "Core/SFMLManager.h"
#include "Physics/DynamicObject.h"
#include "game/common/ProgramState.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/EntityServices.h"
#include "game/entities/Particule.h"
#include "game/entities/PlayerScroll.h"
#include "game/levels/Level2Cave.h"
#include "game/states/Camera.h"
#include "game/states/GameManager.h"
#include "game/states/LevelRegistry.h"
#include "game/states/LevelSection.h"
#include "game/states/StateManager.h"
#include "graphics/Sprite.h"
#include "support/display/SprayingCaveFixture.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace
{

using Vec = kinra::Vector2<float>;

/// In the plank shaft, inside both traps' zones, with both traps' mist in view.
const Vec HeroPlace(4350.f, 2500.f);
/// The traps start after 5 s in their zones (200 frames); then 60 frames of spray.
constexpr int Frames = 260;
const sf::Color Backdrop(0, 0, 0);

/// The software rasterizer's rounding between the mist batched and drawn sprite by sprite: pixels that differ and
/// the largest difference of one channel among them. Measured with llvmpipe (Mesa 22.3, Debian 12) on the mist of
/// the seeded draws below, on 2, 4 and 6 cores alike: 299 of the frame's 921 600 pixels, by up to 140.
struct Rounding
{
    int pixels;
    int largestChannel;
};
constexpr Rounding MistRounding{310, 145};

sf::RenderTexture* target()
{
    return ombel::SFMLManager::getInstance()->getRenderTexture();
}

/// The straightforward passes: every particule's sprite drawn alone into the render texture in its colour, the other
/// entities drawn as they draw themselves.
void drawEachEntity(bool behind)
{
    const Camera* camera = Camera::getInstance();
    const sf::Vector2f centre = camera->getCenter();
    const sf::Vector2f size = camera->getSize();
    GameManager* world = GameManager::getInstance();
    for (const std::vector<Entity*>* list : {&world->characters, &world->objects})
        for (Entity* entity : *list)
            if ((behind ? entity->z >= BehindPlayerDepth : entity->z <= FrontOfPlayerDepth) &&
                std::fabs(centre.x - entity->x) < size.x && std::fabs(centre.y - entity->y) < size.y)
            {
                auto* particule = dynamic_cast<Particule*>(entity);
                if (particule == nullptr)
                {
                    entity->draw();
                    continue;
                }
                particule->graphic->sf::Sprite::setColor(particule->colour.a == 0 ? sf::Color::White
                                                                                  : particule->colour);
                target()->draw(*particule->graphic);
            }
}

class CaveMistDisplayTest : public testsupport::SprayingCaveFixture
{
protected:
    CaveMistDisplayTest() : SprayingCaveFixture("keoli-cave-mist-") {}

    /// The frame's scenery and entities around the hero, the entities drawn by entities().
    sf::Image picture(const std::function<void()>& entities)
    {
        Camera::getInstance()->setCenter(playerPosition());
        LevelSection* section = LevelRegistry::getInstance()->getCurrentSection();
        target()->clear(Backdrop);
        section->drawFar();
        entities();
        section->drawNear();
        target()->display();
        return target()->getTexture().copyToImage();
    }

    static void save(const sf::Image& image, const std::string& name) { saveShot(image, "CaveMistDisplayTest", name); }
};

TEST_F(CaveMistDisplayTest, ThePassesShowThePixelsOfSendingEveryParticuleWithTheTrapsSpraying)
{
    // The mist's own seeded draws.
    ASSERT_NE(sprayingCave(HeroPlace, Frames, 43), nullptr);
    int mist = 0;
    for (const Entity* entity : GameManager::getInstance()->objects)
        if (const auto* particule = dynamic_cast<const Particule*>(entity); particule != nullptr && !particule->hasBody)
            ++mist;
    ASSERT_GT(mist, 2000) << "both traps spray";

    GameManager* world = GameManager::getInstance();
    // Still animations: every picture below shows the same state.
    world->pauseAnimations();
    draws.clear();
    const sf::Image culled = picture(
        [world]()
        {
            world->drawBehindEntities();
            currentPlayer()->draw();
            world->drawFrontEntities();
        });
    int particules = 0;
    for (const DrawRecord& record : draws)
        particules += record.kind == "particule" ? 1 : 0;
    EXPECT_GT(particules, 1000) << "the mist around the view";
    const sf::Image single = picture(
        []()
        {
            drawEachEntity(true);
            currentPlayer()->draw();
            drawEachEntity(false);
        });
    const sf::Image scenery = picture([]() {});
    save(culled, "culled");
    save(single, "single");

    ASSERT_EQ(culled.getSize(), single.getSize());
    int differing = 0;
    int largestChannel = 0;
    int entityPixels = 0;
    for (unsigned y = 0; y < single.getSize().y; ++y)
        for (unsigned x = 0; x < single.getSize().x; ++x)
        {
            const sf::Color p = culled.getPixel(x, y);
            const sf::Color q = single.getPixel(x, y);
            if (p != q)
            {
                ++differing;
                for (const int channel :
                     {std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)})
                    largestChannel = std::max(largestChannel, channel);
            }
            entityPixels += single.getPixel(x, y) != scenery.getPixel(x, y) ? 1 : 0;
        }
    EXPECT_GT(entityPixels, 5000) << "the mist shows over the scenery";
    std::printf("mist: %d pixels, largest channel %d\n", differing, largestChannel);
    EXPECT_LE(differing, MistRounding.pixels);
    EXPECT_LE(largestChannel, MistRounding.largestChannel);
}

} // namespace
