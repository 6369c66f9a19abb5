// The forest, the stairway and the boss arena built on the generated data tree and drawn for real as the state
// manager draws them: the ground pictures lie where the section's colliders are, and the hero and every character
// in view show over the scenery. Screenshots in build/game-artifacts/GeneratedLevelsDisplayTest/.
#include "Core/SFMLManager.h"
#include "game/entities/EntityServices.h"
#include "game/entities/Player.h"
#include "game/levels/Level2Forest.h"
#include "game/levels/Level3Stairs.h"
#include "game/levels/LevelBoss.h"
#include "game/states/Camera.h"
#include "game/states/GameManager.h"
#include "game/states/LevelRegistry.h"
#include "game/states/LevelSection.h"
#include "game/states/ProgramState.h"
#include "game/states/StateManager.h"
#include "graphics/Sprite.h"
#include "levels/support/LevelGround.h"
#include "support/display/GeneratedLevelFixture.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

/// The ground pictures' earth (GroundPainter), and how close a pixel must be to count as it.
const sf::Color Earth(96, 72, 52);
constexpr int EarthTolerance = 16;
/// Points inside the ground keep InsideMargin from a collider's edge, points clear of it ClearMargin (the painted
/// pictures are a quarter of their drawn size); the first are sampled every InsideStep, the others every ClearStep.
constexpr float InsideMargin = 6.f;
constexpr float ClearMargin = 12.f;
constexpr float InsideStep = 4.f;
constexpr float ClearStep = 16.f;

sf::RenderTexture* target()
{
    return ombel::SFMLManager::getInstance()->getRenderTexture();
}

bool nearColour(const sf::Color& pixel, const sf::Color& colour, int tolerance)
{
    return std::abs(pixel.r - colour.r) <= tolerance && std::abs(pixel.g - colour.g) <= tolerance &&
           std::abs(pixel.b - colour.b) <= tolerance;
}

struct LevelCase
{
    const char* name;
    const char* section;
    int flag;
    std::function<MotherState*()> build;
};

class GeneratedLevelsDisplayTest : public testsupport::GeneratedLevelFixture
{
protected:
    GeneratedLevelsDisplayTest() : GeneratedLevelFixture("keoli-levels-") {}

    /// The section loaded from the generated list (pictures and colliders), then the level built under flag.
    MotherState* open(const LevelCase& level)
    {
        LevelRegistry* registry = LevelRegistry::getInstance();
        registry->loadList(LevelList);
        registry->switchTo(level.section);
        EXPECT_NE(registry->getCurrentSection(), nullptr) << level.section;
        dropLevel();
        StateManager::getInstance()->currentStateFlag = level.flag;
        MotherState* state = level.build();
        StateManager::getInstance()->currentState = state;
        return state;
    }

    /// The picture of one frame with the view on the current player: the state's own draw, or the section's
    /// layers alone (no entity, no HUD).
    sf::Image draw(MotherState* state, bool wholeState)
    {
        const kinra::Vector2<float> centre = playerPosition();
        Camera::getInstance()->setCenter(centre);
        sf::RenderTexture* picture = target();
        picture->clear(sf::Color::Black);
        if (wholeState)
            state->draw();
        else if (LevelSection* section = LevelRegistry::getInstance()->getCurrentSection())
        {
            section->drawFar();
            section->drawNear();
        }
        picture->display();
        m_view = picture->getView();
        return picture->getTexture().copyToImage();
    }

    /// The pixel of the world point, or false outside the picture.
    bool pixelAt(const sf::Image& image, float x, float y, sf::Color& pixel) const
    {
        const sf::Vector2i at = target()->mapCoordsToPixel(sf::Vector2f(x, y), m_view);
        if (at.x < 0 || at.y < 0 || at.x >= static_cast<int>(image.getSize().x) ||
            at.y >= static_cast<int>(image.getSize().y))
            return false;
        pixel = image.getPixel(static_cast<unsigned>(at.x), static_cast<unsigned>(at.y));
        return true;
    }

    void saveScreenshot(const sf::Image& image, const std::string& name) const
    {
        const fs::path folder = fs::path(KEOLI_GAME_ARTIFACTS) / "GeneratedLevelsDisplayTest";
        fs::create_directories(folder);
        EXPECT_TRUE(image.saveToFile((folder / (name + ".png")).string()));
    }

    sf::View m_view;
};

const LevelCase Levels[] = {
    {"forest", "level2-1", STATE_LEVEL2_FOREST, [] { return new Level2Forest(); }},
    {"stairway", "level3Stairs", STATE_LEVEL3_STAIRS, [] { return new Level3Stairs(); }},
    {"arena", "levelBoss", STATE_LEVEL_BOSS, [] { return new LevelBoss(); }},
};

TEST_F(GeneratedLevelsDisplayTest, GroundIsDrawnWhereTheCollidersAreAndTheEntitiesInViewShow)
{
    for (const LevelCase& level : Levels)
    {
        SCOPED_TRACE(level.name);
        MotherState* state = open(level);
        // The hero lands and the level settles.
        for (int i = 0; i < 20; ++i)
            frame();
        const sf::Image whole = draw(state, true);
        saveScreenshot(whole, level.name);
        const sf::Image scenery = draw(state, false);
        draw(state, true);

        // Sampled points well inside a collider show earth; points well clear of every collider do not.
        const testsupport::GroundShapes ground(LevelRegistry::getInstance()->getCurrentSection()->getPhysicGroupId());
        const sf::Vector2f size = m_view.getSize();
        const sf::Vector2f corner = m_view.getCenter() - size / 2.f;
        int inside = 0, earthInside = 0, outside = 0, earthOutside = 0;
        auto solidAround = [&ground](float x, float y, float margin)
        {
            int solid = 0;
            for (const sf::Vector2f& offset :
                 {sf::Vector2f(0.f, 0.f), sf::Vector2f(-margin, 0.f), sf::Vector2f(margin, 0.f),
                  sf::Vector2f(0.f, -margin), sf::Vector2f(0.f, margin)})
                solid += ground.solidAt(x + offset.x, y + offset.y) ? 1 : 0;
            return solid;
        };
        for (float y = corner.y + InsideStep / 2.f; y < corner.y + size.y; y += InsideStep)
        {
            for (float x = corner.x + InsideStep / 2.f; x < corner.x + size.x; x += InsideStep)
            {
                sf::Color pixel;
                if (!pixelAt(scenery, x, y, pixel))
                    continue;
                const bool earth = nearColour(pixel, Earth, EarthTolerance);
                if (solidAround(x, y, InsideMargin) == 5)
                {
                    ++inside;
                    earthInside += earth ? 1 : 0;
                }
                const bool onClearGrid =
                    std::fmod(x - corner.x, ClearStep) < InsideStep && std::fmod(y - corner.y, ClearStep) < InsideStep;
                if (onClearGrid && solidAround(x, y, ClearMargin) == 0)
                {
                    ++outside;
                    earthOutside += earth ? 1 : 0;
                }
            }
        }
        EXPECT_GT(inside, 20) << "too little ground in view to judge";
        EXPECT_GE(earthInside * 10, inside * 9) << earthInside << " of " << inside << " points inside show earth";
        EXPECT_LE(earthOutside * 50, outside) << earthOutside << " of " << outside << " points outside show earth";

        // The hero and each character whose picture is in view change the picture where they stand.
        std::vector<const Entity*> shown = {currentPlayer()};
        for (const Entity* character : GameManager::getInstance()->characters)
            shown.push_back(character);
        const sf::FloatRect view(corner, size);
        int visible = 0;
        for (const Entity* entity : shown)
        {
            if (entity->graphic == nullptr)
                continue;
            // A picture wholly in view and placed on its entity (one never drawn keeps its first place).
            const sf::FloatRect bounds = entity->graphic->getGlobalBounds();
            sf::FloatRect common;
            if (!bounds.contains(entity->x, entity->y) || !bounds.intersects(view, common) || common != bounds)
                continue;
            int changed = 0, counted = 0;
            for (float y = bounds.top; y < bounds.top + bounds.height; y += 2.f)
            {
                for (float x = bounds.left; x < bounds.left + bounds.width; x += 2.f)
                {
                    sf::Color a, b;
                    if (!pixelAt(whole, x, y, a) || !pixelAt(scenery, x, y, b))
                        continue;
                    ++counted;
                    changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30 ? 1 : 0;
                }
            }
            EXPECT_GE(changed * 10, counted) << "an entity at (" << entity->x << ", " << entity->y
                                             << ") hardly shows: " << changed << " of " << counted << " pixels";
            ++visible;
        }
        EXPECT_GE(visible, 1) << "the hero is not in view";
        std::printf("%s: %d of %d ground points show earth, %d of %d clear points; %d entities in view\n", level.name,
                    earthInside, inside, earthOutside, outside, visible);
        dropLevel();
    }
}

} // namespace
