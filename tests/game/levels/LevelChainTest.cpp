// The nine levels in a row on the generated data tree, through the state manager, the loading screen and the level
// registry as the game runs them: from the first level to the ending, each level left by test-side moves onto its
// exit, each successor built after its loading screen with the player kind and gravity of its group; at every
// switch the world holds nothing the old level made (testsupport::WorldCensus).
#include "Core/SFMLManager.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/PhysicObject.h"
#include "game/common/ProgramState.h"
#include "game/enemies/Boss.h"
#include "game/enemies/DemoniacGuard.h"
#include "game/enemies/Vampire.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerISO.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/levels/Level3.h"
#include "game/levels/Level3Prison.h"
#include "game/levels/Level3Stairs.h"
#include "game/levels/LevelMirror.h"
#include "game/states/GameManager.h"
#include "game/states/LevelRegistry.h"
#include "game/states/LevelSection.h"
#include "game/states/LevelTransition.h"
#include "game/states/LoadingState.h"
#include "game/states/MotherState.h"
#include "game/states/StateManager.h"
#include "support/WorldCensus.h"
#include "support/display/GeneratedLevelFixture.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

namespace
{

namespace fs = std::filesystem;

/// Frames of 25 ms a loading screen shows at least (5000 ms).
constexpr int LoadingFrames = 200;
/// Frames a level gets to ask for its successor once the test has made its moves.
constexpr int ExitFrames = 40;
constexpr float SideViewGravity = 5300.f;

template <typename T>
std::string className(const T& object)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? demangled.get() : typeid(object).name();
}

std::string lines(const std::vector<std::string>& found)
{
    std::string text;
    for (const std::string& line : found)
        text += "\n  " + line;
    return text;
}

/// Lets the loading threads through one at a time, when the test says so.
class LoadGate
{
public:
    void pass()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this]() { return m_tickets > 0; });
        --m_tickets;
    }
    void admitOne()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        ++m_tickets;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_tickets = 0;
};

class LevelChainTest : public testsupport::GeneratedLevelFixture
{
protected:
    /// One level of the chain: what is built, with which player and gravity, and how the test leaves it.
    struct Stage
    {
        int flag;
        const char* levelClass;
        const char* playerClass;
        float gravity;
        /// What the level asks for once left: a level through the loading screen, or the ending.
        int successor;
        /// The test-side moves that bring the level to ask for its successor; run before every frame until it asks.
        void (LevelChainTest::*leave)(MotherState* level, int frame);
    };

    LevelChainTest() : GeneratedLevelFixture("keoli-chain-") {}

    void SetUp() override
    {
        GeneratedLevelFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        LevelRegistry::getInstance()->loadList(LevelList);
        LoadingState::setLoaderBody(
            [this](int target)
            {
                m_gate.pass();
                return loaderThread(target);
            });
    }

    void TearDown() override
    {
        // A loading thread still waiting is let through before the screen joins it.
        if (dynamic_cast<LoadingState*>(StateManager::getInstance()->currentState) != nullptr && !loadingDone.load())
            m_gate.admitOne();
        GeneratedLevelFixture::TearDown();
    }

    /// One frame as the engine runs it: input, the physics step by the game's elapsed time, then the state
    /// manager's update (draw and update of the current state, then the pending switch).
    void engineFrame()
    {
        input();
        kinra::PhysicManager::getInstance()->step(GameManager::getInstance()->getElapsedTime());
        StateManager::getInstance()->onUpdate();
    }

    static MotherState* current() { return StateManager::getInstance()->currentState; }

    void expectNothingLeft(const std::string& when)
    {
        const std::vector<std::string> found = testsupport::WorldCensus::leftovers();
        EXPECT_TRUE(found.empty()) << when << ", left over:" << lines(found);
    }

    /// The loading screen for stage is current with its thread held: the world is checked before and after the
    /// section switch, then frames run until the screen gives way to the level.
    void enter(const Stage& stage, const std::string& from)
    {
        auto* screen = dynamic_cast<LoadingState*>(current());
        ASSERT_NE(screen, nullptr) << "no loading screen after " << from;
        EXPECT_EQ(screen->getTarget(), stage.flag) << "after " << from;
        expectNothingLeft("leaving " + from);

        m_gate.admitOne();
        while (!loadingDone.load())
            std::this_thread::yield();
        const LevelSection* section = LevelRegistry::getInstance()->getCurrentSection();
        ASSERT_NE(section, nullptr);
        EXPECT_EQ(section->getName(), sectionNameFor(stage.flag));
        expectNothingLeft("section " + section->getName() + " loaded");

        int frames = 0;
        while (dynamic_cast<LoadingState*>(current()) != nullptr && frames < 2 * LoadingFrames)
        {
            engineFrame();
            ++frames;
        }
        EXPECT_EQ(frames, LoadingFrames) << "the loading screen before " << stage.levelClass;
        ASSERT_NE(current(), nullptr);
        EXPECT_EQ(StateManager::getInstance()->currentStateFlag, stage.flag);
        EXPECT_EQ(className(*current()), stage.levelClass);
        EXPECT_EQ(className(*currentPlayer()), stage.playerClass) << "in " << stage.levelClass;
        const kinra::PhysicManager* world = kinra::PhysicManager::getInstance();
        EXPECT_FLOAT_EQ(world->getGravityStrength() * world->getGravityDirection().y, stage.gravity)
            << "in " << stage.levelClass;
        EXPECT_FLOAT_EQ(world->getGravityDirection().x * world->getGravityStrength(), 0.f);
    }

    /// Runs the stage's moves and frames until the level has gone (a loading screen or another flag current);
    /// false when it stays.
    bool leave(const Stage& stage)
    {
        MotherState* level = current();
        // The level as entered, before any move: the second frame, drawn once the camera has snapped onto the hero.
        engineFrame();
        engineFrame();
        saveShot(stage.levelClass);
        const auto stays = [&stage]()
        {
            return StateManager::getInstance()->currentStateFlag == stage.flag &&
                   dynamic_cast<LoadingState*>(current()) == nullptr;
        };
        for (int frame = 0; frame < ExitFrames && stays(); ++frame)
        {
            (this->*stage.leave)(level, frame);
            if (HasFatalFailure())
                return false;
            engineFrame();
        }
        return !stays();
    }

    /// The picture of the frame just run, as <build>/game-artifacts/LevelChainTest/<NN>-<name>.png.
    void saveShot(const std::string& name)
    {
        sf::RenderTexture* picture = ombel::SFMLManager::getInstance()->getRenderTexture();
        picture->display();
        const fs::path folder = fs::path(KEOLI_GAME_ARTIFACTS) / "LevelChainTest";
        std::error_code ignored;
        if (m_shots == 0)
            fs::remove_all(folder, ignored);
        fs::create_directories(folder);
        const std::string number = (m_shots < 9 ? "0" : "") + std::to_string(m_shots + 1);
        ++m_shots;
        EXPECT_TRUE(picture->getTexture().copyToImage().saveToFile((folder / (number + "-" + name + ".png")).string()));
    }

    // Test-side moves.

    /// Holds the player's main body (and the player) at (x, y), still.
    static void holdPlayerAt(float x, float y)
    {
        Player* player = currentPlayer();
        if (!player->bodies.empty())
        {
            kinra::PhysicObject* body = player->bodies.front();
            body->setPosition(kinra::Vector2<float>(x, y), true);
            if (auto* moving = dynamic_cast<kinra::DynamicObject*>(body))
                moving->setLinearVelocity(kinra::Vector2<float>(0.f, 0.f));
        }
        player->x = x;
        player->y = y;
    }

    /// Onto the centre of the level's active exit sensor (the last one of the exits' group).
    void ontoExitSensor(MotherState*, int)
    {
        const kinra::PhysicObject* exit = nullptr;
        if (const kinra::PhysicGroup* exits = kinra::PhysicManager::getInstance()->getGroup(PhysicsGroup::LevelExits))
        {
            for (const auto& entry : exits->getObjects())
            {
                if (entry.second->isActive())
                    exit = entry.second;
            }
        }
        ASSERT_NE(exit, nullptr) << "no active exit sensor in " << className(*current());
        const kinra::Vector2<float> centre = exit->getPosition();
        holdPlayerAt(centre.x, centre.y);
    }

    /// Both vampires gone (as the beam leaves them), then onto the exit once the room opens it.
    void clearVampires(MotherState* level, int frame)
    {
        auto* room = dynamic_cast<LevelMirror*>(level);
        ASSERT_NE(room, nullptr);
        if (frame == 0)
        {
            for (Vampire* vampire : {room->vampire1, room->vampire2})
            {
                ASSERT_NE(vampire, nullptr);
                vampire->position = kinra::Vector2<float>(0.f, 0.f);
            }
            return;
        }
        ontoExitSensor(level, frame);
    }

    /// The hero armed with the archer's bow, in the top-right corner.
    void armedToTheCorner(MotherState*, int)
    {
        auto* hero = dynamic_cast<PlayerISO*>(currentPlayer());
        ASSERT_NE(hero, nullptr);
        hero->armed = 1;
        holdPlayerAt(Level3::ExitX + 30.f, Level3::ExitY - 60.f);
    }

    /// Fifteen guards counted as destroyed, the game paused while the six prisoners go free (the releases run on
    /// the window's frame time), then past the exit line.
    void prisonEscape(MotherState* level, int frame)
    {
        auto* prison = dynamic_cast<Level3Prison*>(level);
        ASSERT_NE(prison, nullptr);
        if (frame == 0)
        {
            demoniacGuardsDestroyed = 15;
            GameManager::getInstance()->paused = 1;
            for (int i = 0; i < 2000 && prison->progress < Level3Prison::LastGuardSent; ++i)
                engineFrame();
            ASSERT_EQ(prison->progress, Level3Prison::LastGuardSent);
            GameManager::getInstance()->paused = 0;
        }
        holdPlayerAt(static_cast<float>(Level3Prison::ExitLine) + 20.f, currentPlayer()->y);
    }

    /// Past the stairway's exit line.
    void pastStairsLine(MotherState*, int) { holdPlayerAt(Level3Stairs::ExitLine + 20.f, currentPlayer()->y); }

    /// The boss's health gone; his death asks for the ending.
    void killBoss(MotherState*, int frame)
    {
        if (frame == 0)
        {
            Boss* boss = Boss::getExistingInstance();
            ASSERT_NE(boss, nullptr);
            boss->health = 0;
        }
    }

    /// The nine levels in chain order.
    static std::vector<Stage> chain()
    {
        return {
            {STATE_LEVEL1, "Level1", "PlayerScroll", SideViewGravity, STATE_LABYRINTH, &LevelChainTest::ontoExitSensor},
            {STATE_LABYRINTH, "Labyrinth", "PlayerTop", 0.f, STATE_LEVEL2_FOREST, &LevelChainTest::ontoExitSensor},
            {STATE_LEVEL2_FOREST, "Level2Forest", "PlayerScroll", SideViewGravity, STATE_LEVEL_MIRROR,
             &LevelChainTest::ontoExitSensor},
            {STATE_LEVEL_MIRROR, "LevelMirror", "PlayerTop", 0.f, STATE_LEVEL2_CAVE, &LevelChainTest::clearVampires},
            {STATE_LEVEL2_CAVE, "Level2Cave", "PlayerScroll", SideViewGravity, STATE_LEVEL3,
             &LevelChainTest::ontoExitSensor},
            {STATE_LEVEL3, "Level3", "PlayerISO", 0.f, STATE_LEVEL3_PRISON, &LevelChainTest::armedToTheCorner},
            // From the village the side-view rule applies (gravity and player), then the prison makes its own hero.
            {STATE_LEVEL3_PRISON, "Level3Prison", "PlayerJail", SideViewGravity, STATE_LEVEL3_STAIRS,
             &LevelChainTest::prisonEscape},
            {STATE_LEVEL3_STAIRS, "Level3Stairs", "PlayerScroll", SideViewGravity, STATE_LEVEL_BOSS,
             &LevelChainTest::pastStairsLine},
            {STATE_LEVEL_BOSS, "LevelBoss", "PlayerScroll", SideViewGravity, STATE_ENDING, &LevelChainTest::killBoss},
        };
    }

    LoadGate m_gate;
    int m_shots = 0;
};

TEST_F(LevelChainTest, FromTheFirstLevelToTheEndingNothingIsLeftBehind)
{
    // The opening video gives way to the first level.
    makeCurrentState(STATE_INTRO);
    ASSERT_TRUE(goToLevel(STATE_LEVEL1));
    engineFrame();
    std::string from = "the opening";
    for (const Stage& stage : chain())
    {
        SCOPED_TRACE(stage.levelClass);
        enter(stage, from);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(leave(stage)) << stage.levelClass << " did not ask for its successor";
        if (stage.successor == STATE_ENDING)
        {
            EXPECT_EQ(StateManager::getInstance()->currentStateFlag, STATE_ENDING);
        }
        else
        {
            EXPECT_EQ(nextLevel, stage.successor) << "asked by " << stage.levelClass;
        }
        from = stage.levelClass;
    }
    ASSERT_NE(Boss::getExistingInstance(), nullptr);
    expectNothingLeft("at the ending");
}

} // namespace
