#include "game/levels/level1/DragonSkull.h"

#include "Core/DataManager.h"
#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "Physics/Sensor.h"
#include "datagen/levels/LevelLayout.h"
#include "game/enemies/Skeleton.h"
#include "game/entities/Character.h"
#include "game/entities/FallingStone.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerScroll.h"
#include "game/entities/WaterDrop.h"
#include "game/levels/Level1.h"
#include "game/states/GameManager.h"
#include "graphics/Sprite.h"
#include "levelnumbers/Level1.h"
#include "levels/support/FirstLevelFixture.h"
#include "support/PaintedGround.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{

using testsupport::countOf;
using testsupport::inGroup;
using testsupport::worldPointsOf;

class DragonSkullTest : public testsupport::FirstLevelFixture
{
};

TEST_F(DragonSkullTest, SkullLosesAPointPerHalfSecondOfSwordAndCrumblesOnce)
{
    Level1* level = buildLevel();
    removeEnemies();
    // Out of the skeletons' area, so that only the skull runs.
    holdHeroAt(7850.f, 1800.f);
    ombel::DataManager* data = ombel::DataManager::getInstance();
    auto showsImage = [&](const char* name)
    { return level->skull->sprite->getImage().get() == data->getImage(name).get(); };
    ASSERT_TRUE(showsImage("Crane0"));
    ASSERT_TRUE(inGroup(level->skull->collider, PhysicsGroup::LevelColliders));

    kinra::Sensor* sword = probe(PhysicsGroup::PlayerSword, kinra::Vector2<float>(10320.f, 2000.f));
    struct Stage
    {
        int strength;
        const char* image;
    };
    const Stage stages[] = {{19, "Crane1"}, {15, "Crane2"}, {11, "Crane3"}, {7, "Crane4"}, {3, "Crane5"}};
    std::set<int> seen;
    int frames = 0;
    int crumbles = 0;
    const ombel::Sprite* last = level->skull->sprite;
    while (level->skull->wave != 2 && frames < 23 * 25)
    {
        frame();
        ++frames;
        seen.insert(level->skull->hits);
        if (level->skull->sprite != last)
        {
            last = level->skull->sprite;
            if (level->skull->sprite->getAnimation() == data->getAnimation("Anim_Skull", ""))
                ++crumbles;
            else
            {
                const Stage* stage = std::find_if(std::begin(stages), std::end(stages),
                                                  [&](const Stage& s) { return showsImage(s.image); });
                ASSERT_NE(stage, std::end(stages));
                EXPECT_EQ(level->skull->hits, stage->strength) << stage->image;
            }
        }
    }
    // The five pictures consume a point each: 18 points of 0.5 s at 25 ms a frame after the first frame, which
    // steps no time (sums of floats may need one frame more a point).
    EXPECT_GE(frames, 18 * 20 + 1);
    EXPECT_LE(frames, 18 * 21 + 1);
    EXPECT_EQ(crumbles, 1);
    // The points a picture consumes are never seen.
    for (int consumed : {20, 16, 12, 8, 4})
        EXPECT_EQ(seen.count(consumed), 0u) << consumed;
    EXPECT_FALSE(inGroup(level->skull->collider, PhysicsGroup::LevelColliders));
    EXPECT_EQ(level->skull->wave, 2);

    const ombel::Sprite* crumbling = level->skull->sprite;
    for (int i = 0; i < 40; ++i)
        frame();
    EXPECT_EQ(level->skull->sprite, crumbling);
    EXPECT_LE(level->skull->hits, 0);
    releaseBody(sword);
    probes.clear();
}

TEST_F(DragonSkullTest, SwordOnTheSkullSensorChangesOnlyTheSkullsStrength)
{
    Level1* level = buildLevel();
    removeEnemies();
    holdHeroAt(7850.f, 1800.f);
    const std::size_t characters = GameManager::getInstance()->characters.size();
    auto lasting = []()
    {
        const std::vector<Entity*>& objects = GameManager::getInstance()->objects;
        return objects.size() - countOf<WaterDrop>(objects) - countOf<FallingStone>(objects);
    };
    const std::size_t objects = lasting();
    const int wallHealth = level->wall->health;
    const int heroHealth = hero->health;
    // The sensor carries the level, not an entity: the sword's own callback must leave it alone.
    EXPECT_EQ(level->skull->sensor->getUserData(), static_cast<void*>(level->skull.get()));
    EXPECT_EQ(Entity::fromUserData(level->skull->sensor->getUserData()), nullptr);
    kinra::Sensor* sword = probe(PhysicsGroup::PlayerSword, kinra::Vector2<float>(10320.f, 2000.f));
    sword->collisionCallback = &PlayerScroll::onSwordContact;
    for (int i = 0; i < 45; ++i)
        frame();
    EXPECT_EQ(level->skull->hits, 21);
    EXPECT_EQ(level->wall->health, wallHealth);
    EXPECT_EQ(hero->health, heroHealth);
    EXPECT_EQ(GameManager::getInstance()->characters.size(), characters);
    EXPECT_EQ(lasting(), objects);
}

TEST_F(DragonSkullTest, SkeletonsComeAtOnceAndEvery3Point1SecondsUntilTheSkullBreaks)
{
    Level1* level = buildLevel();
    removeEnemies();
    GameManager* game = GameManager::getInstance();
    holdHeroAt(9000.f, 1800.f);
    frame();
    EXPECT_EQ(level->skull->wave, 0);
    EXPECT_EQ(countOf<Skeleton>(game->characters), 0u);

    holdHeroAt(10100.f, 1700.f);
    scriptedRand = {0, 0, 0}; // the drops' two draws, then the weapon: sword
    frame();
    EXPECT_EQ(level->skull->wave, 1);
    ASSERT_EQ(countOf<Skeleton>(game->characters), 1u);
    const auto* first = dynamic_cast<Skeleton*>(game->characters.back());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->weapon, Skeleton::Sword);

    // He leaves the area: the waves go on. A skeleton is made on the frames that restart the timer.
    std::vector<int> madeAt;
    for (int i = 1; i <= 300; ++i)
    {
        holdHeroAt(7850.f, 1800.f);
        frame();
        if (level->skull->waveTimer == 0.f)
            madeAt.push_back(i);
    }
    ASSERT_EQ(madeAt.size(), 2u);
    const int framesToNext = madeAt[0];
    // 3.1 s at 25 ms a frame: the 125th frame after the first passes 3.1 (sums of floats may need one more).
    EXPECT_GE(framesToNext, 124);
    EXPECT_LE(framesToNext, 126);
    EXPECT_GE(madeAt[1] - madeAt[0], 124);
    EXPECT_LE(madeAt[1] - madeAt[0], 126);

    level->skull->hits = 0;
    frame();
    EXPECT_EQ(level->skull->wave, 2);
    const std::size_t now = countOf<Skeleton>(game->characters);
    for (int i = 0; i < 200; ++i)
        frame();
    EXPECT_LE(countOf<Skeleton>(game->characters), now);
}

/// The first level's design and its painted ground, painted once for the tests that look at it.
const datagen::LevelLayout& firstLevelLayout()
{
    static const datagen::LevelLayout layout = datagen::LevelLayout::of("level1");
    return layout;
}

const testsupport::PaintedGround& firstLevelGround()
{
    static const testsupport::PaintedGround ground(firstLevelLayout());
    return ground;
}

/// The painted rock (the ground's earth) at a world point.
bool rockAt(float x, float y)
{
    return firstLevelGround()(x, y) == datagen::Rgba{96, 72, 52, 255};
}

/// The distance from a point to a convex polygon; 0 inside it.
float distanceTo(const std::vector<kinra::Vector2<float>>& polygon, float x, float y)
{
    std::vector<datagen::Point2> points;
    for (const kinra::Vector2<float>& p : polygon)
        points.push_back(datagen::Point2{p.x, p.y});
    if (testsupport::insideConvex(points, x, y))
        return 0.f;
    float nearest = INFINITY;
    for (std::size_t i = 0; i < polygon.size(); ++i)
    {
        const kinra::Vector2<float> a = polygon[i];
        const kinra::Vector2<float> b = polygon[(i + 1) % polygon.size()];
        const float dx = b.x - a.x;
        const float dy = b.y - a.y;
        const float t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy), 0.f, 1.f);
        nearest = std::min(nearest, std::hypot(x - a.x - t * dx, y - a.y - t * dy));
    }
    return nearest;
}

/// A drawn thing may lie this far beside its body.
constexpr float DrawnTolerance = 3.f;

// The ramp and the step stand in the air below the rock: the ground's picture shows them as rock over their bodies,
// every world pixel of each body, and no rock more than 3 px beside them.
TEST_F(DragonSkullTest, TheRampAndTheStepAreDrawnAsRockOverTheirBodies)
{
    Level1* level = buildLevel();
    const datagen::LevelLayout& layout = firstLevelLayout();
    const std::pair<const char*, const kinra::ColliderObject*> bodies[] = {{"ramp", level->skull->ramp},
                                                                           {"step", level->skull->step}};
    for (const auto& [name, body] : bodies)
    {
        const std::vector<kinra::Vector2<float>> corners = worldPointsOf(body);
        const std::vector<kinra::Vector2<float>> other =
            worldPointsOf(body == level->skull->ramp ? level->skull->step : level->skull->ramp);
        ASSERT_EQ(corners.size(), 4u) << name;
        float left = INFINITY, right = -INFINITY, top = INFINITY, bottom = -INFINITY;
        for (const kinra::Vector2<float>& corner : corners)
        {
            left = std::min(left, corner.x);
            right = std::max(right, corner.x);
            top = std::min(top, corner.y);
            bottom = std::max(bottom, corner.y);
        }
        int inside = 0;
        int bare = 0;
        int stray = 0;
        std::string firstBare;
        std::string firstStray;
        for (float y = std::floor(top) - 10.5f; y < bottom + 10.f; y += 1.f)
            for (float x = std::floor(left) - 10.5f; x < right + 10.f; x += 1.f)
            {
                const float away = distanceTo(corners, x, y);
                const std::string at = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
                if (away == 0.f)
                {
                    ++inside;
                    if (!rockAt(x, y) && bare++ == 0)
                        firstBare = at;
                }
                else if (away > DrawnTolerance && rockAt(x, y) && !testsupport::colliderAt(layout, x, y) &&
                         distanceTo(other, x, y) > DrawnTolerance && stray++ == 0)
                    firstStray = at;
            }
        EXPECT_GT(inside, 2000) << name;
        EXPECT_EQ(bare, 0) << name << ": " << inside << " px of its body, the first without rock at " << firstBare;
        EXPECT_EQ(stray, 0) << name << ": rock more than 3 px beside it, the first at " << firstStray;
    }
}

// The snout rises to (10320, 1917) under the ramp, which comes down to 1795 there: walking east up it the hero
// stops once his upper right corner meets the ramp's underside, 22.5 px short of the top, under drawn rock.
TEST_F(DragonSkullTest, TheWalkUpTheSnoutStopsUnderTheDrawnRamp)
{
    Level1* level = buildLevel();
    removeEnemies();
    // On the snout's foot, a little above it.
    hero->body->setPosition(kinra::Vector2<float>(10170.f, 1910.f), true);
    hero->body->setLinearVelocity(kinra::Vector2<float>(0.f, 0.f));
    PlayerActions east;
    east.moveRight = 1;
    for (int i = 0; i < 160; ++i)
    {
        frame(0.025f, east);
        for (Entity* skeleton : GameManager::getInstance()->characters)
            if (dynamic_cast<Skeleton*>(skeleton) != nullptr)
                skeleton->alive = false;
    }
    const kinra::Vector2<float> at = hero->body->getPosition();
    const float snoutTop = levelnumbers::level1::skull::Centre.x;
    // Bottom point on the snout, the upper right corner (22.5 right, 132 up) on the ramp's underside.
    EXPECT_NEAR(at.x, 10297.5f, 1.f);
    EXPECT_LT(at.x, snoutTop - 20.f);
    const float cornerX = at.x + 22.5f;
    const float cornerY = at.y - 64.5f;
    const std::vector<kinra::Vector2<float>> ramp = worldPointsOf(level->skull->ramp);
    EXPECT_LT(distanceTo(ramp, cornerX, cornerY), 1.f) << "the corner at " << cornerX << ", " << cornerY;
    // What stops him is drawn: rock just above his corner.
    for (const float up : {1.f, 3.f, 5.f})
        EXPECT_TRUE(rockAt(cornerX, cornerY - up)) << "no rock " << up << " px over his corner";
}

} // namespace
