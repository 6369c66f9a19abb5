// The program entry (runProgram) and StateManager on a real window: start on a data tree, the screenshot key,
// quitting with a level current (nothing of the game left after it), an exception during start-up; the cursor
// (or the system pointer without its picture) and the pause picture of the screens; drawPhysicShape and the
// placement of an entity with a picture.
#include "Core/DataManager.h"
#include "Core/SFMLManager.h"
#include "Physics/BoundingConvex.h"
#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "game/common/GeometryHelpers.h"
#include "game/common/SoundBufferCache.h"
#include "game/entities/Entity.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/states/BgmManager.h"
#include "game/states/Camera.h"
#include "game/states/GameManager.h"
#include "game/states/Hud.h"
#include "game/states/IngameState.h"
#include "game/states/LevelRegistry.h"
#include "game/states/ProgramEntry.h"
#include "game/states/StateManager.h"
#include "game/states/StateObserver.h"
#include "game/states/StateRegistry.h"
#include "graphics/Color.h"
#include "graphics/Sprite.h"
#include "support/GameStateSupport.h"
#include "support/display/RequireDisplay.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

using testsupport::RecordingEntity;

namespace
{

using Journal = std::vector<std::string>;

// Both differ from each other and from the black that frames are cleared to, so a single pixel
// tells which picture was drawn, if any.
const sf::Color CursorColour(0, 255, 0);
const sf::Color PauseColour(255, 0, 0);

/// Writes the pictures the screens show into tree.
void writeSharedPictures(const testsupport::DataTree& tree)
{
    tree.writeImage("Asset/Interface/Hud/cursor.png", 16, 16, CursorColour);
    tree.writeImage("Asset/Interface/pauseScreen.png", 1280, 720, PauseColour);
}

/// A screen that runs a script per frame (1 for the first).
class ScriptedState : public MotherState
{
public:
    explicit ScriptedState(std::function<void(int)> script) : m_script(std::move(script)) {}
    void update() override
    {
        // The normal update runs first, so the script sees the frame after the screen's elements
        // had their turn.
        MotherState::update();
        m_script(++m_frame);
    }

private:
    std::function<void(int)> m_script;
    int m_frame = 0;
};

/// The whole program on a data tree of the test's own, its window events from windowEvents.
class EntryDisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The game lives in global instances, so anything an earlier test left is removed before
        // the pictures, the events and the fake display are set up.
        testsupport::resetGame();
        writeSharedPictures(tree);
        windowEvents.install();
        ombel::SFMLManager::getInstance()->setDisplayInfo(std::make_unique<testsupport::FakeGameDisplay>(display));
    }
    void TearDown() override { testsupport::resetGame(); }

    /// The logo screen runs script.
    void scriptLogo(std::function<void(int)> script)
    {
        // The factory keeps its own copy of the script and so can build the screen more than once.
        // It has to be registered before runProgram, which starts on this state.
        StateRegistry::getInstance()->set(STATE_LOGO, [script]() { return std::make_unique<ScriptedState>(script); });
    }

    testsupport::DataTree tree;
    testsupport::EventQueue windowEvents;
    // Shared with the fake display, so a test can still move the pointer after the display object
    // has been handed to the window manager.
    std::shared_ptr<testsupport::FakeGameDisplay::Shared> display =
        std::make_shared<testsupport::FakeGameDisplay::Shared>();
};

TEST_F(EntryDisplayTest, StartsOnTheDataTreeAndTheScreenshotKeySavesAGameSizedPicture)
{
    KEOLI_REQUIRE_DISPLAY();
    int frames = 0;
    scriptLogo(
        [this, &frames](int frame)
        {
            frames = frame;
            // The key is queued while frame 1 is being updated and is read by a later frame.
            // Quitting waits until frame 3 so that a whole frame lies between in which the picture
            // can be saved.
            if (frame == 1)
                windowEvents.queue({testsupport::keyPressed(sf::Keyboard::F12)});
            if (frame == 3)
                StateManager::getInstance()->changeState(STATE_QUIT);
        });
    EXPECT_EQ(runProgram(), 0);
    // A quit asked for during frame 3 lets no fourth frame begin.
    EXPECT_EQ(frames, 3);
    sf::Image picture;
    ASSERT_TRUE(picture.loadFromFile((tree.workingDirectory() / "image.png").string()));
    EXPECT_EQ(picture.getSize(), sf::Vector2u(1280, 720));
    EXPECT_EQ(StateManager::getExistingInstance(), nullptr);
}

TEST_F(EntryDisplayTest, TheGameDrawsItsScreenAt1280x720LetterboxedIntoAnyWindow)
{
    KEOLI_REQUIRE_DISPLAY();
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the program reads it.
    std::ofstream(tree.workingDirectory() / "ombel.cfg")
        << "<ombel><graphic><screen width=\"800\" height=\"600\" bpp=\"32\" fullscreen=\"false\" /></graphic></ombel>";
    sf::Vector2u screen;
    float viewport[4] = {};
    scriptLogo(
        [&](int frame)
        {
            // The values are copied out while the program runs, because the window manager no
            // longer exists once runProgram has returned.
            ombel::SFMLManager* window = ombel::SFMLManager::getInstance();
            screen = window->getRenderTexture()->getSize();
            window->getViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
            if (frame == 1)
                StateManager::getInstance()->changeState(STATE_QUIT);
        });
    EXPECT_EQ(runProgram(), 0);
    EXPECT_EQ(screen, sf::Vector2u(1280, 720));
    // The width sets the scale: 800 / 1280 = 0.625. The height then takes 720 * 0.625 = 450 of 600
    // px, and the remaining 150 are split into bars of 75 above and below. The width is filled, so
    // the left offset is 0.
    EXPECT_FLOAT_EQ(viewport[0], 0.f);
    EXPECT_FLOAT_EQ(viewport[1], 75.f);
    EXPECT_FLOAT_EQ(viewport[2], 0.625f);
    EXPECT_FLOAT_EQ(viewport[3], 0.625f);
}

TEST_F(EntryDisplayTest, ClosingTheWindowWithALevelCurrentDeletesItAndExitsWithZero)
{
    KEOLI_REQUIRE_DISPLAY();
    auto journal = std::make_shared<Journal>();
    scriptLogo(
        [](int frame)
        {
            if (frame == 1)
                StateManager::getInstance()->changeState(STATE_LEVEL1);
        });
    StateRegistry::getInstance()->set(STATE_LEVEL1,
                                      [this, journal]()
                                      {
                                          // The enemy is added and the close event queued while
                                          // the level is being built, so the window closes with
                                          // the level current and an entity alive in the world.
                                          GameManager::getInstance()->characters.push_back(
                                              new RecordingEntity("enemy", journal));
                                          windowEvents.queue({testsupport::plainEvent(sf::Event::Closed)});
                                          return std::make_unique<IngameState>();
                                      });
    // What the game made while the level ran: the music, the player and the head-up display.
    struct Watch : StateObserver
    {
        void updated(bool) override
        {
            // Asks for existing instances only, since getInstance would create the very objects
            // the check looks for. Each call overwrites the answer, so the state after the last
            // update counts.
            madeAll = BgmManager::getExistingInstance() != nullptr && Hud::getExistingInstance() != nullptr &&
                      PlayerKindRegistry::getExistingInstance() != nullptr;
        }
        bool madeAll = false;
    } watch;
    // The manager gets a plain pointer to a local object, which has to outlive runProgram.
    StateManager::getInstance()->setObserver(&watch);
    EXPECT_EQ(runProgram(), 0);
    EXPECT_TRUE(watch.madeAll);
    // Exactly one: none would mean the enemy was left behind, two that it was deleted twice.
    EXPECT_EQ(std::count(journal->begin(), journal->end(), "delete enemy"), 1);
    // Nothing of the game outlives the program.
    EXPECT_EQ(StateManager::getExistingInstance(), nullptr);
    EXPECT_EQ(GameManager::getExistingInstance(), nullptr);
    EXPECT_EQ(BgmManager::getExistingInstance(), nullptr);
    EXPECT_EQ(SoundBufferCache::getExistingInstance(), nullptr);
    EXPECT_EQ(Hud::getExistingInstance(), nullptr);
    EXPECT_EQ(Camera::getExistingInstance(), nullptr);
    EXPECT_EQ(LevelRegistry::getExistingInstance(), nullptr);
    EXPECT_EQ(StateRegistry::getExistingInstance(), nullptr);
    EXPECT_EQ(PlayerKindRegistry::getExistingInstance(), nullptr);
    // Has to stay last. It creates a new world, after which the check for a missing GameManager
    // above would fail.
    EXPECT_TRUE(GameManager::getInstance()->characters.empty());
}

TEST_F(EntryDisplayTest, AnExceptionDuringStartUpGivesExitCodeOne)
{
    KEOLI_REQUIRE_DISPLAY();
    // The return type is written out because a lambda that only throws would be deduced to return
    // void, which does not fit the registry's factory type.
    StateRegistry::getInstance()->set(STATE_LOGO,
                                      []() -> std::unique_ptr<MotherState> { throw std::runtime_error("no logo"); });
    // The exception is turned into an exit code and does not leave runProgram.
    EXPECT_EQ(runProgram(), 1);
    // The game and the engine were torn down all the same.
    EXPECT_EQ(StateManager::getExistingInstance(), nullptr);
    EXPECT_EQ(ombel::SFMLManager::getExistingInstance(), nullptr);
}

/// A window and its render texture, with the shared pictures loaded from a data tree.
class ScreenDisplayTest : public testsupport::GameStateFixture
{
protected:
    void SetUp() override
    {
        GameStateFixture::SetUp();
        // Without a display the set-up stops here and texture stays null. Each test asks for the
        // display again and checks the pointer before it draws.
        if (std::getenv("DISPLAY") == nullptr || !testsupport::displayAnswers())
            return;
        // The pictures must be on disk before the shared resources are loaded, and the window must
        // be open before its render texture is fetched.
        writeSharedPictures(tree);
        ombel::SFMLManager* window = ombel::SFMLManager::getInstance();
        window->openWindow();
        texture = window->getRenderTexture();
        StateManager::getInstance()->loadSharedResources();
    }

    /// The render texture's pixel at the world point (x, y) after clearing it and running draw.
    sf::Color drawnAt(const std::function<void()>& draw, float x, float y)
    {
        texture->clear(sf::Color::Black);
        draw();
        // Fetched again: the batched sprites go out first.
        texture = ombel::SFMLManager::getInstance()->getRenderTexture();
        // Converted after draw, because the result depends on the view the drawing leaves on the
        // texture. The point must lie within that view: getPixel does not check its range, and a
        // negative value would become a huge unsigned one.
        const sf::Vector2i pixel = texture->mapCoordsToPixel(sf::Vector2f(x, y));
        // SFML needs display() before the texture is read; until then its contents are not
        // guaranteed to show what was drawn.
        texture->display();
        return texture->getTexture().copyToImage().getPixel(static_cast<unsigned>(pixel.x),
                                                            static_cast<unsigned>(pixel.y));
    }

    testsupport::DataTree tree;
    sf::RenderTexture* texture = nullptr;
};

TEST_F(ScreenDisplayTest, TheCursorIsDrawnOnlyWhileThePointerIsOverTheWindow)
{
    KEOLI_REQUIRE_DISPLAY();
    ASSERT_NE(texture, nullptr);
    MotherState state;
    const auto draw = [&state]() { state.draw(); };
    display->pointer = sf::Vector2i(20, 20);
    // The pointer is at (20, 20) but the picture appears near the middle of the screen. The state
    // was never updated, so here the pointer decides whether the cursor is drawn and not where.
    EXPECT_EQ(drawnAt(draw, 644, 364), CursorColour);
    display->pointer = sf::Vector2i(-5, 20);
    EXPECT_EQ(drawnAt(draw, 644, 364), sf::Color::Black);
}

// A screen hides the system pointer only when it has a cursor picture to draw in its place.
TEST_F(ScreenDisplayTest, WithoutTheCursorPictureTheSystemPointerStays)
{
    KEOLI_REQUIRE_DISPLAY();
    ASSERT_NE(texture, nullptr);
    // Checked on a temporary screen that is gone again before the picture is unloaded, so no
    // screen still holds it at that moment.
    EXPECT_TRUE(MotherState().hasCursorPicture());
    ombel::DataManager::getInstance()->unloadImage("cursor", nullptr, false);
    MotherState state;
    EXPECT_FALSE(state.hasCursorPicture());
    display->pointer = sf::Vector2i(20, 20);
    EXPECT_EQ(drawnAt([&state]() { state.draw(); }, 644, 364), sf::Color::Black);
}

TEST_F(ScreenDisplayTest, ThePausePictureShowsWhileTheCameraIsNearThePlayer)
{
    KEOLI_REQUIRE_DISPLAY();
    ASSERT_NE(texture, nullptr);
    // Outside the window, so that no cursor is drawn and the pause picture is the one thing that
    // can colour the frame.
    display->pointer = sf::Vector2i(-5, -5);
    IngameState level;
    GameManager::getInstance()->paused = 1;
    const auto draw = [&level]() { level.draw(); };
    const struct
    {
        float offset;
        sf::Color expected;
    } cases[] = {{600.f, PauseColour}, {700.f, sf::Color::Black}};
    for (const auto& c : cases)
    {
        // The player stands at x = 1240 in the first case and at 1340 in the second, while y stays
        // level with (640, 360). The limit for showing the picture therefore lies between 600 and
        // 700 px of sideways distance.
        currentPlayer()->x = 640.f + c.offset;
        currentPlayer()->y = 360.f;
        EXPECT_EQ(drawnAt(draw, 100, 100), c.expected) << c.offset;
    }
}

TEST_F(ScreenDisplayTest, APhysicShapeIsFilledInItsColour)
{
    KEOLI_REQUIRE_DISPLAY();
    ASSERT_NE(texture, nullptr);
    // Puts the middle of the view at (640, 360), so world points and points on the 1280x720 screen
    // are the same and the samples can use the body's own coordinates.
    Camera::getInstance()->setCenter(kinra::Vector2<float>(640.f, 360.f));
    kinra::DynamicObject body(new kinra::BoundingConvex(100.f, 100.f));
    body.setPosition(kinra::Vector2<float>(300.f, 200.f), false);
    const auto draw = [&body]() { drawPhysicShape(&body, 0.f, ombel::Color(0, 0, 255, 255)); };
    EXPECT_EQ(drawnAt(draw, 300.f, 200.f), sf::Color::Blue);
    EXPECT_EQ(drawnAt(draw, 400.f, 200.f), sf::Color::Black);
    // A collider without a shape is accepted and leaves the frame black.
    kinra::ColliderObject shapeless;
    EXPECT_EQ(drawnAt([&shapeless]() { drawPhysicShape(&shapeless, 0.f, ombel::Color(0, 0, 255, 255)); }, 300.f, 200.f),
              sf::Color::Black);
}

TEST_F(ScreenDisplayTest, PlacementCentresThePictureAndPutsTheBodyHalfASizeBeyond)
{
    KEOLI_REQUIRE_DISPLAY();
    // Odd sizes on purpose of the check: the halves are taken as whole numbers, 45 / 2 = 22 and
    // 135 / 2 = 67. The picture's corner is then (400 - 22, 180 - 67) = (378, 113) and the body
    // lies at (400 + 22, 180 + 67) = (422, 247).
    tree.writeImage("Asset/hero.png", 45, 135, sf::Color::White);
    ombel::DataManager::getInstance()->loadImage("hero", "../../../Data/Asset/hero.png", nullptr, false, "General");
    Entity entity(0.f, 0.f, 0.f);
    entity.graphic = new ombel::Sprite(ombel::DataManager::getInstance()->getImage("hero"));
    entity.bodies.push_back(new kinra::DynamicObject(new kinra::BoundingConvex(10.f, 10.f)));
    placeEntity(&entity, 400.f, 180.f, 100.f);
    EXPECT_EQ(entity.graphic->getPosition(1), kinra::Vector2<float>(378.f, 113.f));
    EXPECT_EQ(entity.bodies.front()->getPosition(), kinra::Vector2<float>(422.f, 247.f));
}

TEST_F(ScreenDisplayTest, StartUpBuildsTheLogoEntry)
{
    KEOLI_REQUIRE_DISPLAY();
    auto journal = std::make_shared<Journal>();
    StateRegistry::getInstance()->set(STATE_LOGO, [journal]()
                                      { return std::make_unique<testsupport::RecordingState>("logo", journal); });
    EXPECT_TRUE(StateManager::getInstance()->onInit());
    // An assertion, because front() on an empty journal is undefined. One entry also means that
    // start-up built the logo screen once.
    ASSERT_EQ(journal->size(), 1u);
    // The entry holds the state flag seen while the screen was being built, so the manager must
    // set the flag before it calls the factory.
    EXPECT_EQ(journal->front(), "make logo seeing " + std::to_string(STATE_LOGO));
    EXPECT_NE(ombel::DataManager::getInstance()->getImage("cursor").get(), nullptr);
}

} // namespace
