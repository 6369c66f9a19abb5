#include "game/enemies/EnemyDeath.h"
#include "Physics/PhysicManager.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyKit.h"
#include "game/entities/EntityConstants.h"
#include "game/states/GameManager.h"
#include "graphics/AnimationControl.h"
#include "graphics/Sprite.h"
#include "support/EntitySupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

const EnemyKit::SensorRow Sensors[] = {EnemyKit::hurtSensor(EnemyKit::circle(15.f), {0.f, 0.f})};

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

TEST_F(EnemyDeathTest, AHitStartsTheDeathOnceSwitchesABodyOffAndShowsTheDeathAnimationWhereTheSpriteWas)
{
    struct Case
    {
        EnemyDeath::Row row;
        const char* shown;
    };
    const Case cases[] = {
        {{"kit_death", 0, 2.f}, "kit_death"},
        {{"kit_death", 1, 2.f}, "kit_death"},
        // A missing animation leaves a sprite showing nothing.
        {{"kit_missing", 0, 2.f}, ""},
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
        for (std::size_t i = 0; i < enemy->bodies.size(); ++i)
            EXPECT_EQ(enemy->bodies[i]->isActive(), i != c.row.bodyOff) << i;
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
        DyingEnemy* enemy = make({c.animation, 0, c.endTime});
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
    DyingEnemy* enemy = make({"kit_death", 0, 2.f});
    for (int frame = 0; frame < 40; ++frame)
        tick(0.0625f);
    EXPECT_FALSE(enemy->death.started());
    EXPECT_EQ(enemy->aliveUpdates, 41);
    EXPECT_TRUE(enemy->bodies.front()->isActive());
    EXPECT_EQ(drawnAlpha(enemy), 255);
    EXPECT_TRUE(listed(enemy));
}

} // namespace
