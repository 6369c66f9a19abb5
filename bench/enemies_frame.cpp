// One frame of a side-view level with a crowd around the hero, headless: the physics step, then the entity passes
// as the game runs them (the draw passes with no render target, then GameManager::update with the hero and both
// lists). Each population is one row of a table (bandits of five bodies standing around the hero, bees, bats,
// player arrows in flight leaving sparks, skeletons and ice dragons deciding in their draw steps), made N = 10, 50
// and 200 times, and the giant spider's fight with its bombs and webs, made once. Reported per frame: the step, the
// passes, their ratio, the share of the 25 ms frame of the passes and of the whole frame, and the enemy code's cost
// (the passes less those of the hero alone, measured once in the same run) in all and per entity. Run with
// ALSOFT_DRIVERS=null on a machine without sound.
#include "Core/DataManager.h"
#include "Core/Image.h"
#include "Physics/BoundingConvex.h"
#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicManager.h"
#include "datagen/AssetTable.h"
#include "game/common/DataPaths.h"
#include "game/enemies/Bandit.h"
#include "game/enemies/Bat.h"
#include "game/enemies/Bee.h"
#include "game/enemies/GiantSpider.h"
#include "game/enemies/IceDragon.h"
#include "game/enemies/Skeleton.h"
#include "game/enemies/SpiderBomb.h"
#include "game/entities/Arrow.h"
#include "game/entities/Entity.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerScroll.h"
#include "game/entities/Web.h"
#include "game/states/Camera.h"
#include "game/states/GameManager.h"
#include "graphics/Animation.h"
#include "graphics/AnimationFrame.h"
#include "support/FakeAssets.h"
#include "support/FrameTiming.h"
#include "support/GameRun.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace benchsupport;
using Vec = kinra::Vector2<float>;

/// The hero stands on the floor (top y 1000) at x 1000.
const Vec HeroCentre(1000.f, 932.5f);
constexpr float FloorTop = 1000.f;
constexpr float FloorHalfWidth = 6000.f;
/// Frames played before the timing: the hero lands, the crowd engages.
constexpr int WarmUpFrames = 80;
/// Frames of the hero alone whose median passes are the peer the enemies' cost is taken against.
constexpr int PeerFrames = 400;
/// Arrows flying farther than this from the hero on x are moved back by twice that, so that they stay in range.
constexpr float ArrowLoop = 1800.f;

/// The files of the generator's table holding the skeletons' animations, which their level loads.
std::vector<std::string> skeletonFiles()
{
    std::vector<std::string> names;
    for (int weapon : {Skeleton::Sword, Skeleton::Spear})
        for (const char* name :
             {Skeleton::walkAnimation(weapon), Skeleton::strikeAnimation(weapon), Skeleton::deathAnimation(weapon)})
            names.push_back(name);
    std::vector<std::string> files;
    for (const datagen::AssetRow& row : datagen::AssetTable::standard().rows())
        if (!row.names.empty() && std::find(names.begin(), names.end(), row.names.front()) != names.end())
            files.push_back(row.path);
    return files;
}

/// The files the hero and the kinds below load, and the shared pictures they use.
void registerFakes()
{
    std::vector<std::string> files = PlayerScroll::assetFiles();
    for (const std::vector<std::string>& kind : {Bandit::assetFiles(), Bee::assetFiles(), skeletonFiles(),
                                                 IceDragon::assetFiles(), GiantSpider::assetFiles(),
                                                 SpiderBomb::assetFiles()})
        files.insert(files.end(), kind.begin(), kind.end());
    for (const char* shared :
         {"Asset/Entity/Mob/bat_v2/chauve_souris.anm", "Asset/Entity/Mob/bat_v2/death_bat/bat_death.anm",
          "Asset/Entity/Arrow/arrow.png", "Asset/Entity/Arrow/arroweffect.png"})
        files.push_back(std::string(DataRoot) + shared);
    for (const std::string& file : files)
        registerFake(file);
}

/// i of n spread evenly across [-half, half].
float spread(int i, int n, float half)
{
    return n < 2 ? 0.f : -half + 2.f * half * static_cast<float>(i) / static_cast<float>(n - 1);
}

void addCharacter(std::unique_ptr<Entity> entity, const Vec& centre)
{
    entity->bodies.front()->setPosition(centre, true);
    GameManager::getInstance()->characters.push_back(entity.release());
}

// The kinds: the i-th of n made around the hero and handed to the game manager.

/// Standing within 390 on either side: every one engaged, walking in and striking.
void makeBandit(int i, int n)
{
    addCharacter(std::make_unique<Bandit>(), {HeroCentre.x + spread(i, n, 390.f), HeroCentre.y});
}

/// Within 190 on x above the hero: hunting and, past 6.3 s, diving.
void makeBee(int i, int n)
{
    addCharacter(std::make_unique<Bee>(), {HeroCentre.x + spread(i, n, 190.f), HeroCentre.y - 150.f});
}

/// Within 190 on both axes: diving every 3 s and flying home.
void makeBat(int i, int n)
{
    auto bat = std::make_unique<Bat>();
    const Vec home(HeroCentre.x + spread(i, n, 190.f), HeroCentre.y - 100.f - 80.f * static_cast<float>(i % 2));
    bat->bodies.front()->setPosition(home, true);
    bat->home = home;
    GameManager::getInstance()->characters.push_back(bat.release());
}

/// Flying left or right over the floor, clear of everything, leaving sparks.
void makeArrow(int i, int n)
{
    const float direction = i % 2 == 0 ? 1.f : -1.f;
    GameManager::getInstance()->objects.push_back(
        new Arrow(HeroCentre.x + spread(i, n, ArrowLoop), 300.f + 500.f * static_cast<float>(i) / static_cast<float>(n),
                  0.f, Vec(direction, 0.f), PhysicsGroup::PlayerArrows));
}

/// Arrows past ArrowLoop from the hero go back by twice that: in range, flying for ever.
void keepArrows()
{
    for (Entity* entity : GameManager::getInstance()->objects)
    {
        auto* arrow = dynamic_cast<Arrow*>(entity);
        if (arrow == nullptr)
            continue;
        kinra::PhysicObject* body = arrow->bodies.front();
        const Vec at = body->getPosition();
        if (at.x > HeroCentre.x + ArrowLoop)
            body->setPosition(Vec(at.x - 2.f * ArrowLoop, at.y), true);
        else if (at.x < HeroCentre.x - ArrowLoop)
            body->setPosition(Vec(at.x + 2.f * ArrowLoop, at.y), true);
    }
}

/// Standing within 290 on either side, sword and spear in turn: noticing the hero in front, walking in, striking.
void makeSkeleton(int i, int n)
{
    // Lists itself in the game manager's characters.
    auto* skeleton = new Skeleton(i % 2 == 0 ? Skeleton::Sword : Skeleton::Spear);
    skeleton->bodies.front()->setPosition(Vec(HeroCentre.x + spread(i, n, 290.f), FloorTop - 83.5f), true);
}

/// Pacing within 260 on either side: spotting the hero in front, biting and blowing.
void makeIceDragon(int i, int n)
{
    // Lists itself in the game manager's characters.
    auto* dragon = new IceDragon();
    dragon->bodies.front()->setPosition(Vec(HeroCentre.x + spread(i, n, 260.f), FloorTop - 51.f), true);
}

/// The hero back on his spot, still: the dragons' blasts would blow him out of their range.
void keepHeroInPlace()
{
    kinra::PhysicObject* body = currentPlayer()->bodies.front();
    body->setPosition(HeroCentre, true);
    body->setLinearVelocity(Vec(0.f, 0.f));
}

// The spider's arena, as in the cave: a floor (top y 3000, x 2000 to 4000) and a platform (top y 2750, x 3150 to
// 3500) beside the spider hanging at x 3000; the hero on the floor left of it, in view.
const sf::FloatRect ArenaBoxes[] = {{2000.f, 3000.f, 2000.f, 100.f}, {3150.f, 2750.f, 350.f, 50.f}};
const Vec ArenaHero(2700.f, 2932.5f);
const Vec ArenaView(2900.f, 2800.f);
constexpr std::size_t ArenaBombs = 5;
constexpr std::size_t ArenaWebs = 3;

/// The spider fight under way; bombs and webs are kept at ArenaBombs and ArenaWebs by keepSpiderFight.
void makeSpiderFight(int, int)
{
    auto arena = std::make_unique<Entity>(0.f, 0.f, 0.f);
    for (const sf::FloatRect& box : ArenaBoxes)
    {
        auto* collider = new kinra::ColliderObject(new kinra::BoundingConvex(box.width, box.height));
        collider->setPosition(Vec(box.left + box.width / 2.f, box.top + box.height / 2.f), true);
        arena->addBody(collider, PhysicsGroup::LevelColliders);
    }
    GameManager* world = GameManager::getInstance();
    world->objects.push_back(arena.release());
    currentPlayer()->bodies.front()->setPosition(ArenaHero, true);
    Camera::getInstance()->setCenter(ArenaView);
    world->characters.push_back(new GiantSpider());
    spiderFightState = 1;
}

/// Tops the bombs and webs up (the spider's own count): eggs thrown as the spider throws them, webs shot at the hero.
void keepSpiderFight()
{
    GameManager* world = GameManager::getInstance();
    std::size_t bombs = 0;
    std::size_t webs = 0;
    for (const Entity* entity : world->characters)
    {
        bombs += dynamic_cast<const SpiderBomb*>(entity) != nullptr ? 1 : 0;
        webs += dynamic_cast<const Web*>(entity) != nullptr ? 1 : 0;
    }
    for (; bombs < ArenaBombs; ++bombs)
        world->characters.push_back(GiantSpider::layEgg(GiantSpider::restCentre()));
    for (; webs < ArenaWebs; ++webs)
        world->characters.push_back(GiantSpider::shootWeb(GiantSpider::restCentre()));
}

/// A crowd: how each of its n members is made, how many entities that makes, and what keeps the crowd the same from
/// frame to frame, when something must (run outside the timing).
struct Population
{
    const char* name;
    void (*make)(int i, int n);
    int entitiesEach;
    void (*keep)();
    /// Made once (n = 1) rather than N = 10, 50 and 200 times.
    bool once = false;
};

/// A new kind is one row.
const Population Populations[] = {
    {"bandits", &makeBandit, 1, nullptr},
    {"bees", &makeBee, 1, nullptr},
    {"bats", &makeBat, 1, nullptr},
    {"arrows", &makeArrow, 1, &keepArrows},
    {"skeletons", &makeSkeleton, 1, nullptr},
    {"ice_dragons", &makeIceDragon, 1, &keepHeroInPlace},
    // The spider, 5 bombs and 3 webs.
    {"spider_fight", &makeSpiderFight, 1 + static_cast<int>(ArenaBombs + ArenaWebs), &keepSpiderFight, true},
    // Everything above at once: n of each.
    {"all",
     [](int i, int n)
     {
         makeBandit(i, n);
         makeBee(i, n);
         makeBat(i, n);
         makeArrow(i, n);
     },
     4, &keepArrows},
};

/// The game as a level runs it, headless: physics world with the game's groups, a floor, the side-view hero on it.
class Scene
{
public:
    Scene()
    {
        registerFakes();
        m_run.addFloor(HeroCentre.x, 2.f * FloorHalfWidth, FloorTop);
        m_hero = GameRun::sideViewHero();
        m_hero->body->setPosition(HeroCentre, true);
    }

    /// Times of one frame, in seconds.
    struct Times
    {
        double step;
        double passes;
    };

    /// One frame; the hero's health is kept up so that it never dies.
    Times frame(void (*keep)())
    {
        m_hero->health = 3;
        if (keep != nullptr)
            keep();
        GameManager* world = GameManager::getInstance();
        const Clock::time_point start = Clock::now();
        kinra::PhysicManager::getInstance()->step(FrameTime);
        const Clock::time_point stepped = Clock::now();
        world->frameTime = FrameTime;
        world->drawBehindEntities();
        currentPlayer()->draw();
        world->drawFrontEntities();
        world->update();
        const Clock::time_point end = Clock::now();
        return Times{seconds(start, stepped), seconds(stepped, end)};
    }

private:
    GameRun m_run;
    PlayerScroll* m_hero = nullptr;
};

/// The median passes of the hero alone, in seconds: the peer measured once per run.
double heroAlonePasses()
{
    static const double median = []()
    {
        Scene scene;
        for (int i = 0; i < WarmUpFrames; ++i)
            scene.frame(nullptr);
        std::vector<double> passes;
        for (int i = 0; i < PeerFrames; ++i)
            passes.push_back(scene.frame(nullptr).passes);
        return benchsupport::median(passes);
    }();
    return median;
}

void crowdFrame(benchmark::State& state, const Population& population)
{
    const double peer = heroAlonePasses();
    const int n = static_cast<int>(state.range(0));
    Scene scene;
    for (int i = 0; i < n; ++i)
        population.make(i, n);
    for (int i = 0; i < WarmUpFrames; ++i)
        scene.frame(population.keep);
    double step = 0.0;
    double passes = 0.0;
    for (auto _ : state)
    {
        const Scene::Times times = scene.frame(population.keep);
        step += times.step;
        passes += times.passes;
        state.SetIterationTime(times.step + times.passes);
    }
    const double frames = static_cast<double>(state.iterations());
    const double stepMs = step / frames * 1e3;
    const double passesMs = passes / frames * 1e3;
    const double enemyMs = std::max(0.0, passesMs - peer * 1e3);
    state.counters["step_ms"] = stepMs;
    state.counters["passes_ms"] = passesMs;
    state.counters["passes_per_step"] = passesMs / stepMs;
    state.counters["passes_frame_share"] = passesMs / FrameMs;
    state.counters["frame_share"] = (stepMs + passesMs) / FrameMs;
    state.counters["enemy_ms"] = enemyMs;
    state.counters["enemy_per_step"] = enemyMs / stepMs;
    state.counters["enemy_us_each"] = enemyMs * 1e3 / (n * population.entitiesEach);
    state.counters["listed"] =
        static_cast<double>(GameManager::getInstance()->characters.size() + GameManager::getInstance()->objects.size());
}

/// The hero alone: the peer's frame.
void heroAlone(benchmark::State& state)
{
    Scene scene;
    for (int i = 0; i < WarmUpFrames; ++i)
        scene.frame(nullptr);
    for (auto _ : state)
    {
        const Scene::Times times = scene.frame(nullptr);
        state.SetIterationTime(times.step + times.passes);
    }
}
BENCHMARK(heroAlone)->UseManualTime()->Unit(benchmark::kMicrosecond);

const int Registered = []()
{
    for (const Population& population : Populations)
    {
        benchmark::internal::Benchmark* run =
            benchmark::RegisterBenchmark((std::string("crowd/") + population.name).c_str(),
                                         [&population](benchmark::State& state) { crowdFrame(state, population); });
        if (population.once)
            run->Arg(1);
        else
            run->Arg(10)->Arg(50)->Arg(200);
        run->UseManualTime()->Unit(benchmark::kMicrosecond);
    }
    return 0;
}();

} // namespace
