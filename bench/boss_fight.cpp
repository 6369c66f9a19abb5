// The boss fight's worst frame on the generated data: a scripted fight (a summon whose three sorceresses
// cast their first fireballs on the same frame, a fire wave growing to its full row of flames, thunder and the pools
// it leaves) run frame by frame at 25 ms. The figure is the game code of the worst frame (the entity draw passes, the
// boss's update and draw and the game manager's update; the physics step apart) as a share of the 25 ms frame
// ("worst_of_25ms"), with the spell sounds decoded ahead as the boss does, and once cold (the cache emptied first,
// so the first casts decode their files on the frame). No window is opened: the draw passes walk the entities
// without rendering. The generated pictures become textures when loaded: run under X (Xvfb),
// with ALSOFT_DRIVERS=null on a machine without sound. "balls_one_frame" and "flames" tell what the script did.
#include "Core/DataManager.h"
#include "Core/DisplayInfo.h"
#include "Core/InputManager.h"
#include "Core/SFMLManager.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicManager.h"
#include "game/common/DataPaths.h"
#include "game/common/SoundBufferCache.h"
#include "game/enemies/Ball.h"
#include "game/enemies/Boss.h"
#include "game/enemies/Lightning.h"
#include "game/enemies/MinionSorceress.h"
#include "game/enemies/Pool.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/levels/LevelBoss.h"
#include "game/states/GameManager.h"
#include "game/states/StateManager.h"
#include "utils/Logger.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

constexpr float FrameTime = 0.025f;
/// Frames of the script: the summon chosen on frame 1, the fire wave and thunder once the sorceresses stand.
constexpr int Frames = 320;
constexpr int WaveFrame = 40;
/// The sorceresses' first casts, all on one frame.
constexpr float FirstCast = 0.5f;

const char* const SpellFiles[] = {
    "Asset/Entity/Spell/Fireball/fireball.anm",
    "Asset/Entity/Spell/Fireball/ignite/ignite_fireball.anm",
    "Asset/Entity/Spell/Fireball/birth/birth_fireball.anm",
    "Asset/Entity/Spell/Thunder/lightning.anm",
    "Asset/Entity/Spell/Pool/Fire/pool_fire.anm",
    "Asset/Entity/Spell/Pool/Electricity/pool_electricity.anm",
};

int quiet(std::FILE*, const char*, std::va_list)
{
    return 0;
}

/// A display without X.
class NoDisplay : public ombel::DisplayInfo
{
public:
    std::vector<sf::VideoMode> getFullscreenModes() const override { return {}; }
    sf::VideoMode getDesktopMode() const override { return sf::VideoMode(1920, 1080, 32); }
    bool hasFocus(const sf::Window*) const override { return true; }
    sf::Vector2i getPointerPosition(const sf::Window*) const override { return {0, 0}; }
    void setPointerPosition(const sf::Window*, const sf::Vector2i&) override {}
};

/// The game's managers on the generated data, run from a scratch folder three levels below a link to it.
class Arena
{
public:
    Arena()
    {
        std::string pattern = (fs::temp_directory_path() / "keoli-boss-bench-XXXXXX").string();
        m_root = ::mkdtemp(pattern.data());
        fs::create_directory_symlink(fs::path(KEOLI_GAMEDATA_DIR) / "Data", m_root / "Data");
        fs::create_directories(m_root / "run" / "game" / "cwd");
        m_previous = fs::current_path();
        fs::current_path(m_root / "run" / "game" / "cwd");
        tools::Logger::getInstance()->setPrintHook(quiet);
        ombel::SFMLManager::getInstance()->setDisplayInfo(std::make_unique<NoDisplay>());
        ombel::InputManager::getInstance()->initDevices();
        StateManager::getInstance()->setupCollisionGroups();
        kinra::PhysicManager* world = kinra::PhysicManager::getInstance();
        world->setPaused(false);
        world->setGravity(kinra::Vector2<float>(0.f, 5300.f));
        for (const char* file : SpellFiles)
            static_cast<void>(
                ombel::DataManager::getInstance()->loadAnimation(std::string(DataRoot) + file, "General"));
        LevelBoss::registerFightPairs();
        boss = Boss::getInstance();
    }

    ~Arena() { fs::current_path(m_previous); }

    /// A new fight: no spell nor sorceress, the boss choosing a summon on the first frame, the hero still.
    void start(bool preloaded)
    {
        GameManager::getInstance()->clearLists();
        // A fresh mage each fight (an earlier fight may have left the demon's body).
        Boss::destroyInstance();
        boss = Boss::getInstance();
        LevelBoss::resetBoss();
        boss->phase = BOSS_MAGE;
        boss->lastChoices = {Boss::Thunder, -1, -1};
        boss->decisionTimer = FrameTime / 2.f;
        boss->swordTimer = 0.f;
        boss->castEffectDone = false;
        SoundBufferCache* sounds = SoundBufferCache::getInstance();
        sounds->clear();
        if (preloaded)
            for (const std::string& file : Boss::soundFiles())
                static_cast<void>(sounds->preload(file));
        m_seen.clear();
        Player* hero = currentPlayer();
        hero->health = 1000000;
        m_hero = hero->bodies.empty() ? nullptr : static_cast<kinra::DynamicObject*>(hero->bodies.front());
    }

    /// One frame; the seconds of its game code.
    double frame(int number)
    {
        if (m_hero != nullptr)
        {
            // 450 px right of the boss, 50 px lower: a summon after a thunder, the mage standing still.
            m_hero->gravityEnabled = false;
            m_hero->setPosition(boss->bodies.front()->getPosition() + kinra::Vector2<float>(450.f, 50.f), true);
            m_hero->setLinearVelocity(kinra::Vector2<float>(0.f, 0.f));
        }
        kinra::PhysicManager::getInstance()->step(FrameTime);
        GameManager* world = GameManager::getInstance();
        world->frameTime = FrameTime;
        if (number == WaveFrame)
        {
            Pool::spawn(0, 2560, kinra::Vector2<float>(1280.f, 590.f), true);
            Lightning::strike(kinra::Vector2<float>(900.f, 500.f));
        }
        const auto begin = std::chrono::steady_clock::now();
        world->drawBehindEntities();
        currentPlayer()->draw();
        world->drawFrontEntities();
        boss->update();
        boss->draw();
        world->update();
        const auto end = std::chrono::steady_clock::now();
        int balls = 0;
        for (Entity* entity : world->characters)
        {
            if (auto* ball = dynamic_cast<Ball*>(entity); ball != nullptr && m_seen.insert(ball).second)
                ++balls;
            if (auto* pool = dynamic_cast<Pool*>(entity))
                mostFlames = std::max(mostFlames, static_cast<int>(pool->flames.size()));
        }
        mostBallsInFrame = std::max(mostBallsInFrame, balls);
        // The sorceresses just summoned: their first casts on one frame.
        for (Entity* entity : world->characters)
            if (auto* sorceress = dynamic_cast<MinionSorceress*>(entity); sorceress != nullptr && !sorceress->active)
                sorceress->castDelay = FirstCast;
        return std::chrono::duration<double>(end - begin).count();
    }

    Boss* boss = nullptr;
    /// What the script did: the most balls made on one frame, the most flames of a pool.
    int mostBallsInFrame = 0;
    int mostFlames = 0;

private:
    std::set<const Ball*> m_seen;
    fs::path m_root;
    fs::path m_previous;
    kinra::DynamicObject* m_hero = nullptr;
};

Arena& arena()
{
    static Arena made;
    return made;
}

void worstFrame(benchmark::State& state, bool preloaded)
{
    Arena& fight = arena();
    double shares = 0.0;
    for (auto _ : state)
    {
        fight.start(preloaded);
        double worst = 0.0;
        for (int number = 0; number < Frames; ++number)
            worst = std::max(worst, fight.frame(number));
        state.SetIterationTime(worst);
        shares += worst / FrameTime;
    }
    state.counters["worst_of_25ms"] = benchmark::Counter(shares, benchmark::Counter::kAvgIterations);
    state.counters["balls_one_frame"] = fight.mostBallsInFrame;
    state.counters["flames"] = fight.mostFlames;
}

void worstFramePreloaded(benchmark::State& state)
{
    worstFrame(state, true);
}
void worstFrameCold(benchmark::State& state)
{
    worstFrame(state, false);
}

BENCHMARK(worstFramePreloaded)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);
BENCHMARK(worstFrameCold)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);

} // namespace

BENCHMARK_MAIN();
