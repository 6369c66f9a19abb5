// Levels built on the generated data tree and drawn for real as the state manager draws them: the ground pictures
// lie where the section's colliders are, and the hero and every character in view show over the scenery; the side
// views scroll with no uncovered column at the screen's edges; the mirror room's head-up display and boxes lie over
// everything the room draws, as in another level, and its hero stands out from its floor; the maze's hero and its
// arrow icon show through a cloud's shadow. Screenshots in build/game-artifacts/GeneratedLevelsDisplayTest/.
#include "Core/SFMLManager.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicManager.h"
#include "Physics/Sensor.h"
#include "game/common/ProgramState.h"
#include "game/entities/EntityServices.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerTop.h"
#include "game/entities/Pnj.h"
#include "game/levels/Labyrinth.h"
#include "game/levels/Level1.h"
#include "game/levels/Level2Forest.h"
#include "game/levels/Level3Stairs.h"
#include "game/levels/LevelBoss.h"
#include "game/levels/LevelMirror.h"
#include "game/levels/mirror/IntroTravel.h"
#include "game/states/Camera.h"
#include "game/states/GameManager.h"
#include "game/states/Hud.h"
#include "game/states/LevelRegistry.h"
#include "game/states/LevelSection.h"
#include "game/states/StateManager.h"
#include "graphics/Sprite.h"
#include "levels/support/LevelGround.h"
#include "support/display/GeneratedLevelFixture.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace
{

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

/// The pixels a drawing covers whatever lies under it: the same on black and on white.
std::vector<sf::Vector2u> opaquePixels(const sf::Image& onBlack, const sf::Image& onWhite)
{
    std::vector<sf::Vector2u> covered;
    for (unsigned y = 0; y < onBlack.getSize().y; ++y)
        for (unsigned x = 0; x < onBlack.getSize().x; ++x)
            if (onBlack.getPixel(x, y) == onWhite.getPixel(x, y))
                covered.emplace_back(x, y);
    return covered;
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
        EXPECT_TRUE(registry->switchTo(level.section)) << level.section;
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
        // Fetched again: the batched sprites go out first.
        picture = target();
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

    /// One frame as the state manager runs it, read back: the physics step, the frame time, the actions, the
    /// state's draw on a black picture, then its update (which may draw too); pixelAt reads it in its view.
    sf::Image shownFrame(MotherState* state, const PlayerActions& actions = {})
    {
        input();
        kinra::PhysicManager::getInstance()->step(previousElapsed);
        GameManager* game = GameManager::getInstance();
        game->frameTime = FrameSeconds;
        StateManager::getInstance()->playerActions = actions;
        sf::RenderTexture* picture = target();
        picture->clear(sf::Color::Black);
        m_view = picture->getView();
        state->draw();
        // As the state manager ends a state's draw: the batched sprites go out before the update.
        picture = target();
        state->update();
        previousElapsed = game->getElapsedTime();
        picture->display();
        return picture->getTexture().copyToImage();
    }

    /// What drawing draws in the current view, alone on a plain picture.
    sf::Image aloneOn(const sf::Color& ground, const std::function<void()>& drawing)
    {
        sf::RenderTexture* picture = target();
        picture->clear(ground);
        drawing();
        picture = target();
        picture->display();
        return picture->getTexture().copyToImage();
    }

    /// The head-up display and the open boxes alone, for the view centred on centre, on a plain picture.
    sf::Image overlayOn(const sf::Color& ground, const kinra::Vector2<float>& centre)
    {
        Camera::getInstance()->setCenter(centre);
        return aloneOn(ground, [] { Hud::getInstance()->draw(); });
    }

    /// The pixels the sprite covers, drawn alone where it is in the last view.
    std::vector<sf::Vector2u> opaqueFigure(const ombel::Sprite& sprite)
    {
        target()->setView(m_view);
        auto drawing = [&sprite] { drawGraphic(&sprite, "figure"); };
        return opaquePixels(aloneOn(sf::Color::Black, drawing), aloneOn(sf::Color::White, drawing));
    }

    /// The pixels of the world rectangle where two pictures in the last view differ.
    std::vector<sf::Vector2u> differingIn(const sf::Image& a, const sf::Image& b, const sf::FloatRect& world) const
    {
        std::vector<sf::Vector2u> found;
        for (float y = world.top; y < world.top + world.height; y += 1.f)
            for (float x = world.left; x < world.left + world.width; x += 1.f)
            {
                sf::Color first, second;
                if (!pixelAt(a, x, y, first) || !pixelAt(b, x, y, second) || first == second)
                    continue;
                const sf::Vector2i at = target()->mapCoordsToPixel(sf::Vector2f(x, y), m_view);
                found.emplace_back(static_cast<unsigned>(at.x), static_cast<unsigned>(at.y));
            }
        return found;
    }

    static void saveScreenshot(const sf::Image& image, const std::string& name)
    {
        saveShot(image, "GeneratedLevelsDisplayTest", name);
    }

    /// The mirror room, played until its intro is over (600 frames at most).
    LevelMirror* openMirrorAfterIntro()
    {
        auto* room =
            static_cast<LevelMirror*>(open({"mirror", "mirror", STATE_LEVEL_MIRROR, [] { return new LevelMirror(); }}));
        for (int i = 0; i < 600 && room->intro->running(); ++i)
            shownFrame(room);
        return room;
    }

    sf::View m_view;
    static constexpr float FrameSeconds = 0.025f;
};

/// Relative luminance, 0 to 255.
float luminance(const sf::Color& c)
{
    return 0.2126f * static_cast<float>(c.r) + 0.7152f * static_cast<float>(c.g) + 0.0722f * static_cast<float>(c.b);
}

/// How two pictures differ at the pixels given: each pixel's distance (the sum of its channels' differences) and how
/// much darker it is in the second (the first's luminance less the second's).
struct Contrast
{
    std::vector<int> distances;
    std::vector<float> darkening;

    int least() const { return distances.empty() ? 0 : *std::min_element(distances.begin(), distances.end()); }
    int greatest() const { return distances.empty() ? 0 : *std::max_element(distances.begin(), distances.end()); }
    int atLeast(int distance) const
    {
        return static_cast<int>(
            std::count_if(distances.begin(), distances.end(), [distance](int d) { return d >= distance; }));
    }
    float meanLuminanceGap() const
    {
        float sum = 0.f;
        for (const float change : darkening)
            sum += std::fabs(change);
        return darkening.empty() ? 0.f : sum / static_cast<float>(darkening.size());
    }
    float leastDarkening() const
    {
        return darkening.empty() ? 0.f : *std::min_element(darkening.begin(), darkening.end());
    }
};

Contrast contrastAt(const sf::Image& first, const sf::Image& second, const std::vector<sf::Vector2u>& pixels)
{
    Contrast contrast;
    for (const sf::Vector2u& p : pixels)
    {
        const sf::Color a = first.getPixel(p.x, p.y);
        const sf::Color b = second.getPixel(p.x, p.y);
        contrast.distances.push_back(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b));
        contrast.darkening.push_back(luminance(a) - luminance(b));
    }
    return contrast;
}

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
            const kinra::Vector2<float> at = entity->viewPoint();
            sf::FloatRect common;
            if (!bounds.contains(at.x, at.y) || !bounds.intersects(view, common) || common != bounds)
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
            EXPECT_GE(changed * 10, counted) << "an entity at (" << at.x << ", " << at.y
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

namespace
{

/// Black pixels at the screen's edges: a column of EdgeWidth at either side counts as uncovered when its top
/// UncoveredRows rows are all black (nothing drawn there; the generated art has no pure black sky).
constexpr unsigned EdgeWidth = 16;
constexpr unsigned UncoveredRows = 100;

int uncoveredEdgeColumns(const sf::Image& picture)
{
    const unsigned width = picture.getSize().x;
    int uncovered = 0;
    for (unsigned column = 0; column < EdgeWidth; ++column)
        for (const unsigned x : {column, width - 1 - column})
        {
            unsigned y = 0;
            while (y < UncoveredRows && picture.getPixel(x, y) == sf::Color::Black)
                ++y;
            uncovered += y == UncoveredRows ? 1 : 0;
        }
    return uncovered;
}

} // namespace

TEST_F(GeneratedLevelsDisplayTest, SideViewsScrollWithNoUncoveredColumnAtTheScreensEdges)
{
    const LevelCase sideViews[] = {
        {"first level", "level1", STATE_LEVEL1, [] { return new Level1(); }},
        {"forest", "level2-1", STATE_LEVEL2_FOREST, [] { return new Level2Forest(); }},
    };
    constexpr int RunFrames = 160;
    for (const LevelCase& level : sideViews)
    {
        SCOPED_TRACE(level.name);
        MotherState* state = open(level);
        for (int i = 0; i < 20; ++i)
            shownFrame(state);
        float fastest[2] = {0.f, 0.f};
        int uncovered = 0;
        for (const bool right : {true, false})
        {
            for (int i = 0; i < RunFrames; ++i)
            {
                // The forest's peasant holds the hero while she talks: the interact key pages her lines.
                PlayerActions run;
                (right ? run.moveRight : run.moveLeft) = 1;
                run.interact = i % 7 == 0 ? 1 : 0;
                const float before = Camera::getInstance()->getCenter().x;
                const sf::Image picture = shownFrame(state, run);
                const float step = Camera::getInstance()->getCenter().x - before;
                fastest[right ? 0 : 1] = std::max(fastest[right ? 0 : 1], std::fabs(step));
                const int columns = uncoveredEdgeColumns(picture);
                if (columns > 0 && uncovered == 0)
                    saveScreenshot(picture, std::string("uncovered-") + level.section);
                uncovered += columns;
            }
        }
        // The camera ran at the hero's full speed both ways, and never left a column uncovered.
        EXPECT_GE(fastest[0], 10.f);
        EXPECT_GE(fastest[1], 10.f);
        EXPECT_EQ(uncovered, 0);
        std::printf("%s: fastest camera steps %.1f right, %.1f left; %d uncovered edge columns\n", level.name,
                    fastest[0], fastest[1], uncovered);
        dropLevel();
    }
}

TEST_F(GeneratedLevelsDisplayTest, TheMirrorRoomsHudAndBoxesLieOverEverythingItDrawsAsInAnotherLevel)
{
    LevelMirror* room = openMirrorAfterIntro();
    ASSERT_FALSE(room->intro->running());
    ASSERT_TRUE(room->nanmor->open) << "Nanmor's box is open until paged";
    currentPlayer()->health = 3;
    // The pointer's cursor is no part of the display compared.
    room->cursor->setVisible(false);

    // The view the player has once the intro is over (on the hero), and the top of the room, under the vampires'
    // shadows. Nanmor's box and the hearts, wherever the overlay hides what lies under it, read as drawn alone.
    const sf::IntRect box(400, 425, 850, 200);
    const sf::IntRect hearts(0, 0, 200, 80);
    std::vector<std::pair<sf::Image, std::vector<sf::Vector2u>>> mirrorHearts;
    int view = 0;
    for (const kinra::Vector2<float>& centre :
         {kinra::Vector2<float>(Camera::getInstance()->getCenter().x, Camera::getInstance()->getCenter().y),
          kinra::Vector2<float>(640.f, 360.f)})
    {
        SCOPED_TRACE("view " + std::to_string(view));
        Camera::getInstance()->setCenter(centre);
        const sf::Image shown = shownFrame(room);
        saveScreenshot(shown, "mirror-view" + std::to_string(view++));
        const auto covered = opaquePixels(overlayOn(sf::Color::Black, centre), overlayOn(sf::Color::White, centre));
        const sf::Image alone = overlayOn(sf::Color::Black, centre);
        int inBox = 0, inHearts = 0, differing = 0;
        for (const sf::Vector2u& p : covered)
        {
            inBox += box.contains(static_cast<int>(p.x), static_cast<int>(p.y)) ? 1 : 0;
            inHearts += hearts.contains(static_cast<int>(p.x), static_cast<int>(p.y)) ? 1 : 0;
            differing += shown.getPixel(p.x, p.y) != alone.getPixel(p.x, p.y) ? 1 : 0;
        }
        EXPECT_GT(inBox, 2000) << "the box's rim and text";
        EXPECT_GT(inHearts, 300) << "three hearts";
        EXPECT_EQ(differing, 0) << "of " << covered.size() << " overlay pixels";
        mirrorHearts.emplace_back(shown, covered);
    }

    // The same hearts in the forest, pixel for pixel.
    dropLevel();
    MotherState* forest = open({"forest", "level2-1", STATE_LEVEL2_FOREST, [] { return new Level2Forest(); }});
    for (int i = 0; i < 20; ++i)
        shownFrame(forest);
    currentPlayer()->health = 3;
    forest->cursor->setVisible(false);
    Camera::getInstance()->setCenter(kinra::Vector2<float>(std::round(Camera::getInstance()->getCenter().x),
                                                           std::round(Camera::getInstance()->getCenter().y)));
    const sf::Image forestShown = shownFrame(forest);
    for (const auto& [shown, covered] : mirrorHearts)
    {
        int compared = 0, differing = 0;
        for (const sf::Vector2u& p : covered)
        {
            if (!hearts.contains(static_cast<int>(p.x), static_cast<int>(p.y)))
                continue;
            ++compared;
            differing += shown.getPixel(p.x, p.y) != forestShown.getPixel(p.x, p.y) ? 1 : 0;
        }
        EXPECT_GT(compared, 300);
        EXPECT_EQ(differing, 0) << "of " << compared << " heart pixels";
    }
}

TEST_F(GeneratedLevelsDisplayTest, TheMirrorRoomsHeroStandsOutFromItsFloor)
{
    LevelMirror* room = openMirrorAfterIntro();
    ASSERT_FALSE(room->intro->running());
    Player* hero = currentPlayer();
    ASSERT_NE(hero->graphic, nullptr);
    // Where he starts, on a mark, on the open floor, and at the edge of a vampire's shadow.
    const kinra::Vector2<float> places[] = {{1250.f, 1200.f}, {1063.f, 1097.f}, {700.f, 780.f}, {360.f, 410.f}};
    for (const kinra::Vector2<float>& place : places)
    {
        SCOPED_TRACE(std::to_string(place.x) + "," + std::to_string(place.y));
        hero->bodies.front()->setPosition(place, true);
        shownFrame(room);
        shownFrame(room);
        const sf::Image with = draw(room, true);
        hero->graphic->setVisible(false);
        const sf::Image without = draw(room, true);
        hero->graphic->setVisible(true);
        const Contrast figure = contrastAt(with, without, differingIn(with, without, hero->graphic->getGlobalBounds()));
        const int pixels = static_cast<int>(figure.distances.size());
        ASSERT_GT(pixels, 100) << "the hero is not in view";
        const int standsOut = figure.atLeast(120);
        std::printf("hero at %.0f,%.0f: %d pixels, mean luminance gap %.1f, %d of them 120 or more apart\n", place.x,
                    place.y, pixels, figure.meanLuminanceGap(), standsOut);
        EXPECT_GE(standsOut * 2, pixels) << "half his picture far from the floor's colour";
    }
}

namespace
{

/// The maze hero's body, in a cell clear of the werewolves' starts and the pick-ups.
const kinra::Vector2<float> MazeHeroPlace(560.f, 400.f);
/// Where the clouds not looked at wait, off the screens the hero's view may take.
const kinra::Vector2<float> CloudsAside(2400.f, 1300.f);

} // namespace

TEST_F(GeneratedLevelsDisplayTest, TheMazesHeroAndArrowIconShowThroughACloud)
{
    kinra::PhysicManager::getInstance()->setGravity(kinra::Vector2<float>(0.f, 0.f));
    auto* maze = static_cast<Labyrinth*>(open({"maze", "labyrinth", STATE_LABYRINTH, [] { return new Labyrinth(); }}));
    auto* hero = currentPlayerAs<PlayerTop>();
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(hero->graphic, nullptr);
    ASSERT_FALSE(maze->clouds.empty());
    maze->cursor->setVisible(false);
    // One frame with the first cloud's sensor, where the level draws its picture, at cloudAt and the others aside,
    // the hero held at rest. The level draws its clouds over everything, the head-up display included.
    auto frameWith = [&](const kinra::Vector2<float>& cloudAt, bool heroShown, const PlayerActions& actions = {})
    {
        for (std::size_t i = 0; i < maze->clouds.size(); ++i)
            maze->clouds[i]->setPosition(i == 0 ? cloudAt : CloudsAside, true);
        hero->body->setPosition(MazeHeroPlace, true);
        hero->body->setLinearVelocity(kinra::Vector2<float>(0.f, 0.f));
        hero->graphic->setVisible(heroShown);
        return shownFrame(maze, actions);
    };
    // The bow help paged away, then the view on the hero.
    PlayerActions page;
    page.interact = 1;
    frameWith(CloudsAside, true, page);
    for (int i = 0; i < 10; ++i)
        frameWith(CloudsAside, true);
    Camera::getInstance()->snapToPlayer();
    frameWith(CloudsAside, true);
    const sf::Vector2f view = m_view.getCenter();

    // A cloud's middle over the hero, in the frames with and without him, and the same frames clear.
    const kinra::Vector2<float> heroAt(hero->x, hero->y);
    const sf::Image clearWith = frameWith(CloudsAside, true);
    const sf::Image clearWithout = frameWith(CloudsAside, false);
    const sf::Image shadedWith = frameWith(heroAt, true);
    const sf::Image shadedWithout = frameWith(heroAt, false);
    hero->graphic->setVisible(true);
    saveScreenshot(shadedWith, "maze-cloud-over-hero");
    const std::vector<sf::Vector2u> figure = opaqueFigure(*hero->graphic);
    ASSERT_GT(figure.size(), 100u) << "the hero is not in view";
    const Contrast clear = contrastAt(clearWith, clearWithout, figure);
    const Contrast shaded = contrastAt(shadedWith, shadedWithout, figure);
    const Contrast cover = contrastAt(clearWithout, shadedWithout, figure);
    std::printf("maze hero, %zu pixels: %d to %d apart from the floor clear, %d to %d under the cloud (mean luminance "
                "gap %.1f, then %.1f); the cloud darkens the floor under him by %.1f or more\n",
                figure.size(), clear.least(), clear.greatest(), shaded.least(), shaded.greatest(),
                clear.meanLuminanceGap(), shaded.meanLuminanceGap(), cover.leastDarkening());
    // The cloud shades every pixel of the floor under him (measured 38), and he stands out from it everywhere
    // (the sum of the channels' differences: measured 39 at least, 61 clear).
    EXPECT_GE(cover.leastDarkening(), 25.f) << "the cloud is not over the hero";
    EXPECT_GE(shaded.least(), 30) << "a pixel of the hero melts into the floor under the cloud";

    // The HUD's arrow icon under a cloud's middle and clear.
    const Hud* hud = Hud::getInstance();
    const ombel::Sprite& icon = *(hero->arrows != 0 ? hud->arrowSprite : hud->emptyArrowSprite);
    const sf::FloatRect iconBounds = icon.getGlobalBounds();
    const kinra::Vector2<float> iconAt(iconBounds.left + iconBounds.width / 2.f,
                                       iconBounds.top + iconBounds.height / 2.f);
    const sf::Image iconClear = frameWith(CloudsAside, true);
    const sf::Image iconShaded = frameWith(iconAt, true);
    saveScreenshot(iconShaded, "maze-cloud-over-arrow-icon");
    const std::vector<sf::Vector2u> iconFigure = opaqueFigure(icon);
    ASSERT_GT(iconFigure.size(), 100u) << "the arrow icon is not drawn";
    float leastKept = 1.f, mostKept = 0.f;
    for (const sf::Vector2u& p : iconFigure)
    {
        const float kept =
            luminance(iconShaded.getPixel(p.x, p.y)) / std::max(luminance(iconClear.getPixel(p.x, p.y)), 1.f);
        leastKept = std::min(leastKept, kept);
        mostKept = std::max(mostKept, kept);
    }
    std::printf("arrow icon, %zu pixels: keeps %.2f to %.2f of its luminance under the cloud\n", iconFigure.size(),
                leastKept, mostKept);
    // Every pixel shaded (at most 90% kept) and still read (at least 60%; measured 65% to 69%).
    EXPECT_LE(mostKept, 0.9f) << "the cloud is not over the icon";
    EXPECT_GE(leastKept, 0.6f) << "the icon fades under the cloud";
    EXPECT_EQ(m_view.getCenter(), view) << "the view moved";
}
