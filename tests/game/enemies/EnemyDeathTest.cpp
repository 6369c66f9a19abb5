#include "game/enemies/EnemyDeath.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicManager.h"
#include "game/enemies/Bat.h"
#include "game/enemies/ChickUndead.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyKit.h"
#include "game/enemies/Rat.h"
#include "game/enemies/Skeleton.h"
#include "game/enemies/WildBoar.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerScroll.h"
#include "game/states/GameManager.h"
#include "graphics/AnimationControl.h"
#include "graphics/Sprite.h"
#include "support/EntitySupport.h"
#include "support/GeneratedScrollWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace
{

/// A hurt sensor and a sensor that hurts nothing (a terrain sensor).
const EnemyKit::SensorRow Sensors[] = {EnemyKit::hurtSensor(EnemyKit::circle(15.f), {0.f, 0.f}),
                                       EnemyKit::terrainSensor(EnemyKit::box(10.f, 10.f), nullptr, {0.f, 20.f})};

/// A kind of 100 health made with the kit: it moves its sprite and sensor with its body until it dies.
class DyingEnemy : public Enemy
{
public:
    explicit DyingEnemy(const EnemyDeath::Row& row) : Enemy(0.f, 0.f, 0.f), row(row)
    {
        EnemyKit::setUp(*this, EnemyDeath::FullHealth);
        EnemyKit::addMainBody(*this, {EnemyKit::circle(15.f), false});
        EnemyKit::addSensors(*this, Sensors);
        replaceAnimation("kit_walk");
    }

    void update() override
    {
        if (death.update(*this, row))
            return;
        ++aliveUpdates;
        const kinra::Vector2<float> centre = bodies.front()->getPosition();
        setPosition(centre.x, centre.y, 0.f);
        EnemyKit::placeSensors(*this, Sensors);
    }

    void draw() override
    {
        death.tint(graphic);
        Entity::draw();
    }

    EnemyDeath::Row row;
    EnemyDeath death;
    int aliveUpdates = 0;
};

class EnemyDeathTest : public testsupport::EntityFixture
{
protected:
    void SetUp() override
    {
        EntityFixture::SetUp();
        testsupport::registerFakeAnimation("kit_walk", 4, 100.f, 60, 40);
        testsupport::registerFakeAnimation("kit_death", 4, 100.f, 60, 40);
    }

    void TearDown() override
    {
        testsupport::deleteCharacters();
        EntityFixture::TearDown();
    }

    /// An enemy in the characters list, its body at (300, 200), updated once.
    DyingEnemy* make(const EnemyDeath::Row& row)
    {
        auto* enemy = new DyingEnemy(row);
        enemy->bodies.front()->setPosition(kinra::Vector2<float>(300.f, 200.f), true);
        GameManager::getInstance()->characters.push_back(enemy);
        tick(0.0625f);
        return enemy;
    }

    static bool listed(const Entity* entity)
    {
        const std::vector<Entity*>& characters = GameManager::getInstance()->characters;
        return std::find(characters.begin(), characters.end(), entity) != characters.end();
    }

    /// The alpha of the enemy's draw, as the draw helper reports it.
    int drawnAlpha(DyingEnemy* enemy)
    {
        enemy->draw();
        return draws.back().colour.a;
    }
};

// What hurts the player goes off with the hit; the main body too when the row says so; other sensors stay.
TEST_F(EnemyDeathTest, AHitStartsTheDeathOnceSwitchesItsHurtingBodiesOffAndShowsTheDeathAnimationWhereTheSpriteWas)
{
    struct Case
    {
        EnemyDeath::Row row;
        const char* shown;
    };
    const Case cases[] = {
        {{"kit_death", true, 2.f}, "kit_death"},
        {{"kit_death", false, 2.f}, "kit_death"},
        // A missing animation leaves a sprite showing nothing.
        {{"kit_missing", true, 2.f}, ""},
    };
    for (const Case& c : cases)
    {
        DyingEnemy* enemy = make(c.row);
        const kinra::Vector2<float> where = enemy->graphic->getPosition(1);
        const ombel::Sprite* before = enemy->graphic;
        EXPECT_EQ(drawnAlpha(enemy), 255) << "no tint before the death";
        enemy->health = 99;
        tick(0.0625f);
        EXPECT_TRUE(enemy->death.started());
        EXPECT_EQ(enemy->death.timer, 0.0625f);
        EXPECT_NE(enemy->graphic, before);
        EXPECT_EQ(enemy->graphic->getAnimationName(), c.shown);
        EXPECT_EQ(enemy->graphic->getPosition(1), where);
        ASSERT_EQ(enemy->bodies.size(), 3u);
        EXPECT_EQ(enemy->bodies[0]->isActive(), !c.row.mainBodyOff);
        EXPECT_FALSE(enemy->bodies[1]->isActive()) << "its hurt sensor";
        EXPECT_TRUE(enemy->bodies[2]->isActive()) << "its terrain sensor";
        const ombel::AnimationControl* control = enemy->graphic->getAnimationControl();
        EXPECT_TRUE(control == nullptr || control->isPlaying());
        // Later frames keep the sprite: the death starts once, whatever the sprite shows.
        const ombel::Sprite* dying = enemy->graphic;
        for (int frame = 0; frame < 4; ++frame)
            tick(0.0625f);
        EXPECT_EQ(enemy->graphic, dying) << c.row.animation;
        EXPECT_EQ(enemy->death.timer, 0.3125f) << c.row.animation;
        EXPECT_EQ(enemy->aliveUpdates, 1);
        GameManager::getInstance()->characters.clear();
        delete enemy;
    }
}

TEST_F(EnemyDeathTest, TheDyingEnemyFadesFromOnePointSixSecondsAndIsRemovedOnceItsEndTimeIsPassed)
{
    struct Case
    {
        const char* animation;
        float endTime;
        float dt;
        /// The dying frame (the first is 1) whose update removes it, and its alpha after the frame before.
        int removedAt;
        int lastAlpha;
    };
    // Frame k of 0.0625 s ends at k / 16 s: 1.6 s lies inside frame 26, 2.0 s is frame 32's end exactly.
    const Case cases[] = {
        {"kit_death", 2.f, 0.0625f, 33, 255 - 12 * 7},
        {"kit_missing", 2.f, 0.0625f, 33, 255 - 12 * 7},
        {"kit_death", 2.2f, 0.0625f, 36, 255 - 12 * 10},
        {"kit_death", 2.f, 0.125f, 17, 255 - 12 * 4},
        {"kit_missing", 2.2f, 0.125f, 18, 255 - 12 * 5},
        // 21 steps reach 3, which stays.
        {"kit_death", 4.f, 0.0625f, 65, 3},
    };
    for (const Case& c : cases)
    {
        DyingEnemy* enemy = make({c.animation, true, c.endTime});
        enemy->health = 99;
        int frame = 0;
        int alpha = 255;
        int fadeFrames = 0;
        while (listed(enemy) && frame < 200)
        {
            ++frame;
            alpha = drawnAlpha(enemy);
            ASSERT_EQ(alpha, 255 - 12 * std::min(fadeFrames, 21)) << c.animation << " " << frame;
            tick(c.dt);
            // Exact sums for these frame times.
            if (static_cast<float>(frame) * c.dt > 1.6f)
                ++fadeFrames;
        }
        EXPECT_EQ(frame, c.removedAt) << c.animation << " " << c.endTime << " " << c.dt;
        EXPECT_EQ(alpha, c.lastAlpha) << c.animation << " " << c.endTime << " " << c.dt;
    }
}

TEST_F(EnemyDeathTest, AtFullHealthNothingStartsAndTheSpriteIsNotTinted)
{
    DyingEnemy* enemy = make({"kit_death", true, 2.f});
    for (int frame = 0; frame < 40; ++frame)
        tick(0.0625f);
    EXPECT_FALSE(enemy->death.started());
    EXPECT_EQ(enemy->aliveUpdates, 41);
    EXPECT_TRUE(enemy->bodies.front()->isActive());
    EXPECT_EQ(drawnAlpha(enemy), 255);
    EXPECT_TRUE(listed(enemy));
}

struct DyingKind
{
    const char* name;
    std::function<Enemy*()> make;
    /// Its main body goes off with the hit; else it still collides while it dies.
    bool mainBodyOff;
};

std::ostream& operator<<(std::ostream& out, const DyingKind& kind)
{
    return out << kind.name;
}

const DyingKind DyingKinds[] = {
    {"Rat", [] { return new Rat(); }, true},
    {"Bat", [] { return new Bat(); }, true},
    {"WildBoar", [] { return new WildBoar(); }, true},
    {"ChickUndead", [] { return new ChickUndead(); }, false},
    {"Skeleton", [] { return new Skeleton(Skeleton::Sword); }, false},
};

/// A kind that dies slowly, by the hero standing on the scroll world's floor.
class DyingKindsTest : public testsupport::GeneratedScrollWorld, public ::testing::WithParamInterface<DyingKind>
{
protected:
    static bool listed(const Entity* entity)
    {
        const std::vector<Entity*>& characters = GameManager::getInstance()->characters;
        return std::find(characters.begin(), characters.end(), entity) != characters.end();
    }
};

// Hit while what hurts of it is on and across the hero (a rat or a skeleton in its strike, a bat, a boar after its
// first run, a chick), an enemy that dies slowly switches it off with the hit: the hero standing in it loses nothing
// through the death, and it stays off until the enemy is gone.
TEST_P(DyingKindsTest, AHitEnemyHurtsNoMoreWhileItDies)
{
    const DyingKind& kind = GetParam();
    hero->health = 3;
    hero->invulnerabilityTimer = 2.f;
    Enemy* enemy = kind.make();
    // A skeleton lists itself.
    if (!listed(enemy))
        GameManager::getInstance()->characters.push_back(enemy);
    const kinra::Vector2<float> centre = hero->body->getPosition();
    enemy->bodies.front()->setPosition(centre, true);
    enemy->bodies.front()->setLinearVelocity(kinra::Vector2<float>(0.f, 0.f));
    // Across the hero's right side (his body is 45 px wide).
    const kinra::Vector2<float> across = centre + kinra::Vector2<float>(20.f, 0.f);
    std::vector<const kinra::PhysicObject*> hurting;
    for (std::size_t i = 1; i < enemy->bodies.size(); ++i)
    {
        kinra::PhysicObject* body = enemy->bodies[i];
        if (!PhysicsGroup::hurts(body->getPhysicGroupId()))
            continue;
        body->setActive(true);
        body->setPosition(across, true);
        hurting.push_back(body);
    }
    ASSERT_FALSE(hurting.empty());
    // The hit, then the update that starts the death, as a hit in a physics step is followed by one.
    enemy->health = EnemyDeath::FullHealth - 1;
    enemy->update();
    int frames = 0;
    while (listed(enemy) && frames < 200)
    {
        for (const kinra::PhysicObject* body : hurting)
            EXPECT_FALSE(body->isActive()) << frames;
        EXPECT_EQ(enemy->bodies.front()->isActive(), !kind.mainBodyOff) << frames;
        tick(0.025f);
        ++frames;
    }
    EXPECT_GE(frames, 80) << "it died slowly, in 2 s or more";
    EXPECT_EQ(hero->health, 3) << "it hurt the hero while it died";
}

INSTANTIATE_TEST_SUITE_P(Kinds, DyingKindsTest, ::testing::ValuesIn(DyingKinds),
                         [](const ::testing::TestParamInfo<DyingKind>& info) { return std::string(info.param.name); });

} // namespace
