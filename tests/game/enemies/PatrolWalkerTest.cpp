// Tests of PatrolWalker's patrol and of its two kinds, ChickUndead and CrystalDragon.
#include "game/enemies/PatrolWalker.h"
#include "Physics/BoundingShape.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicObject.h"
#include "Physics/Rectangle.h"
#include "game/enemies/ChickUndead.h"
#include "game/enemies/CrystalDragon.h"
#include "game/enemies/EnemyKit.h"
#include "game/entities/EntityConstants.h"
#include "game/states/GameManager.h"
#include "graphics/AnimationControl.h"
#include "graphics/Sprite.h"
#include "support/EntitySupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Pins down what the two walkers share, a body and hurt sensor that pace between two bounds, and
// where they differ: size, health, sprite lift and what a hit does. Tests of construction, patrol
// and sprite placement hold a walker themselves and call update() directly, so each step can be
// counted. The hit tests put the walker in GameManager's characters list and advance it with
// tick(), because removal shows as leaving that list. A walker belongs either to a test's
// unique_ptr or to the list, not to both.
constexpr int MapLocal = 1;

class PatrolWalkerTest : public testsupport::EntityFixture
{
protected:
    void SetUp() override
    {
        EntityFixture::SetUp();
        // The last two numbers are the picture's size, which the scales expected below bring close
        // to the body: 300 x 0.2 = 60 and 330 x 0.18 = 59.4 for the chick's side of 60, 120 x 0.6
        // = 72 for the dragon's 70.
        testsupport::registerFakeAnimation("ChickUndead", 4, 100.f, 300, 300);
        testsupport::registerFakeAnimation("ChickUndead_Dead", 4, 100.f, 330, 330);
        testsupport::registerFakeAnimation("CrystalDragon", 4, 100.f, 120, 120);
    }

    void TearDown() override
    {
        // Listed walkers go first, while the base fixture they were made under still stands.
        testsupport::deleteCharacters();
        EntityFixture::TearDown();
    }

    // Compares addresses without reading through the pointer, so it can still be asked about a
    // walker that has been removed.
    static bool listed(const Entity* entity)
    {
        const std::vector<Entity*>& characters = GameManager::getInstance()->characters;
        return std::find(characters.begin(), characters.end(), entity) != characters.end();
    }

    /// A walker placed by the level at (400, 300) and handed to the characters list.
    template <class Kind>
    Kind* make()
    {
        auto* walker = new Kind();
        placeEntity(walker, 400.f, 300.f, 100.f);
        // From here the list holds the walker and the test keeps only a plain pointer; deleting it
        // in the test as well would free it twice.
        GameManager::getInstance()->characters.push_back(walker);
        return walker;
    }

    static kinra::Vector2<float> size(const kinra::PhysicObject* body)
    {
        return testsupport::boundingSize(body);
    }
};

TEST_F(PatrolWalkerTest, BothKindsAreMadeWithTheirBodiesHealthAndSprite)
{
    struct Case
    {
        // A factory rather than a ready object, so that each walker is made inside the loop, after
        // SetUp has registered the animations.
        std::function<Enemy*()> make;
        float side;
        int health;
        const char* animation;
        float scale;
    };
    const Case cases[] = {
        {[] { return new ChickUndead(); }, 60.f, 100, "ChickUndead", 0.2f},
        {[] { return new CrystalDragon(); }, 70.f, 1, "CrystalDragon", 0.6f},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<Enemy> walker(c.make());
        EXPECT_EQ(walker->type, EntityType::Enemy);
        EXPECT_EQ(walker->health, c.health);
        // patrolOffset is reached through PatrolWalker. The cast is unchecked, so a case added to
        // the table must make a kind of PatrolWalker.
        EXPECT_EQ(static_cast<PatrolWalker*>(walker.get())->patrolOffset, 0.f);
        // Asserted, not just expected: the two indexed reads that follow need both bodies.
        ASSERT_EQ(walker->bodies.size(), 2u);
        const kinra::PhysicObject* body = walker->bodies[0];
        const kinra::PhysicObject* sensor = walker->bodies[1];
        ASSERT_NE(dynamic_cast<const kinra::DynamicObject*>(body), nullptr);
        EXPECT_TRUE(static_cast<const kinra::DynamicObject*>(body)->gravityEnabled);
        EXPECT_EQ(body->getPhysicGroupId(), PhysicsGroup::EnemyBodies);
        EXPECT_EQ(body->getUserData(), walker.get());
        EXPECT_FALSE(body->getPosition() == kinra::Vector2<float>(700.f, -200.f)) << "not placed by the kit";
        EXPECT_EQ(size(body), kinra::Vector2<float>(c.side, c.side));
        EXPECT_TRUE(sensor->isSensor());
        EXPECT_TRUE(sensor->isActive());
        EXPECT_EQ(sensor->getPhysicGroupId(), PhysicsGroup::EnemyHurtSensors);
        EXPECT_EQ(sensor->collisionCallback, &EnemyKit::onEnemyHurtSensorContact);
        EXPECT_EQ(size(sensor), kinra::Vector2<float>(c.side, c.side));
        EXPECT_EQ(walker->graphic->getAnimationName(), c.animation);
        EXPECT_EQ(walker->graphic->getRelativeOrigin(), kinra::Vector2<float>(0.5f, 0.5f));
        EXPECT_EQ(walker->graphic->getScale(), sf::Vector2f(c.scale, c.scale));
        EXPECT_FALSE(walker->graphic->isFlipX());
    }
}

TEST_F(PatrolWalkerTest, ThePatrolPacesOneUnitAStepAndTurnsInTheStepThatReachesItsBound)
{
    // Rows must be in ascending order of update, since one walker runs through them all without
    // being reset. The offset moves 3 for each unit of the body: 34 steps left give -34 and -102.
    struct Row
    {
        /// The update after which the row holds (the first is 1).
        int update;
        float dx;
        float offset;
        // Shows the direction of the next step, not of the last: update 34 still moves left, yet
        // ends flipped because it reached the bound. The sensor follows the step just taken, so it
        // is still at -1 there.
        bool flipped;
        /// The hurt sensor's place from the body.
        float sensorDx;
    };
    // 34 steps left to -102, 134 right (the last, reaching 300, also steps back left), 133 left to -102, right.
    const Row rows[] = {
        {1, -1.f, -3.f, false, -1.f},    {33, -33.f, -99.f, false, -1.f},  {34, -34.f, -102.f, true, -1.f},
        {35, -33.f, -99.f, true, 1.f},   {167, 99.f, 297.f, true, 1.f},    {168, 99.f, 297.f, false, -1.f},
        {169, 98.f, 294.f, false, -1.f}, {300, -33.f, -99.f, false, -1.f}, {301, -34.f, -102.f, true, -1.f},
        {302, -33.f, -99.f, true, 1.f},
    };
    struct Kind
    {
        const char* name;
        std::function<PatrolWalker*()> make;
        /// Its body pushed back to where it was after every step, as by a wall.
        bool blocked;
    };
    const Kind kinds[] = {
        {"chick", [] { return new ChickUndead(); }, false},
        {"dragon", [] { return new CrystalDragon(); }, false},
        {"blocked dragon", [] { return new CrystalDragon(); }, true},
    };
    for (const Kind& kind : kinds)
    {
        std::unique_ptr<PatrolWalker> walker(kind.make());
        const kinra::Vector2<float> start(500.f, 300.f);
        walker->bodies[0]->setPosition(start, true);
        int update = 0;
        for (const Row& row : rows)
        {
            while (update < row.update)
            {
                walker->update();
                // Putting the body back after each update shows that the patrol counts its own
                // steps, not the distance covered: offset and turns must match the free walkers'
                // although the body stays at start.
                if (kind.blocked)
                    walker->bodies[0]->setPosition(start, true);
                ++update;
            }
            const kinra::Vector2<float> centre = walker->bodies[0]->getPosition();
            // Exact comparison is sound here: the start and the steps are whole numbers, which a
            // float holds without rounding.
            EXPECT_EQ(centre, kind.blocked ? start : start + kinra::Vector2<float>(row.dx, 0.f))
                << kind.name << " " << row.update;
            EXPECT_EQ(walker->patrolOffset, row.offset) << kind.name << " " << row.update;
            EXPECT_EQ(walker->graphic->isFlipX(), row.flipped) << kind.name << " " << row.update;
            // Skipped for the blocked walker, whose sensor was placed during update(), before the
            // body was put back.
            if (!kind.blocked)
            {
                EXPECT_EQ(walker->bodies[1]->getPosition(), centre + kinra::Vector2<float>(row.sensorDx, 0.f))
                    << kind.name << " " << row.update;
            }
        }
    }
}

// The dragon's sprite sits 20 above its body; the chick's, round over its round body, on it: a walker is drawn on its
// main body, where the game manager looks for it in the view (its position stays where the level placed it).
TEST_F(PatrolWalkerTest, TheSpriteSitsItsKindsLiftAboveTheBodyAndTheWalkerIsDrawnOnTheBody)
{
    const struct
    {
        std::function<PatrolWalker*()> make;
        float lift;
    } kinds[] = {{[] { return new ChickUndead(); }, 0.f}, {[] { return new CrystalDragon(); }, 20.f}};
    for (const auto& kind : kinds)
    {
        std::unique_ptr<PatrolWalker> walker(kind.make());
        placeEntity(walker.get(), 400.f, 300.f, 100.f);
        // Read before update(), which sets the sprite here and then steps the body 1 left; read
        // afterwards, it would be 1 off in x.
        const kinra::Vector2<float> body = walker->bodies[0]->getPosition();
        walker->update();
        // Placed before the patrol step moves the body.
        EXPECT_EQ(walker->graphic->getPosition(MapLocal), body - kinra::Vector2<float>(0.f, kind.lift));
        EXPECT_TRUE(walker->drawnOnMainBody);
        EXPECT_EQ(kinra::Vector2<float>(walker->x, walker->y), kinra::Vector2<float>(400.f, 300.f));
        EXPECT_EQ(walker->z, 100.f);
    }
}

TEST_F(PatrolWalkerTest, AHitChickStopsWhereItWasHitStopsHurtingFadesAndIsRemovedAfter2Point2Seconds)
{
    ChickUndead* chick = make<ChickUndead>();
    for (int frame = 0; frame < 10; ++frame)
        tick(0.0625f);
    const kinra::Vector2<float> where = chick->graphic->getPosition(MapLocal);
    // Kept apart from the sprite's place, because a patrol update leaves the sprite one step
    // behind the body. Only x is compared later, as the body stays active with gravity on.
    const float bodyX = chick->bodies[0]->getPosition().x;
    const float offset = chick->patrolOffset;
    // One point below the 100 it is made with: any loss of health starts the death, not just
    // reaching 0.
    chick->health = 99;
    int frame = 0;
    // The cap of 100 ends the loop if the chick is not removed; the final check for 36 then fails
    // instead of the test hanging.
    while (listed(chick) && frame < 100)
    {
        ++frame;
        // Drawn before the tick, so frame k shows the alpha left by tick k - 1: 255 in frame 26,
        // 243 in frame 27, and 255 - 12 x 10 = 135 in frame 36, the last one.
        chick->draw();
        // Frame k of 0.0625 s ends at k / 16 s: the fade starts with frame 26, 2.2 s is passed in frame 36.
        EXPECT_EQ(draws.back().colour.a, 255 - 12 * std::clamp(frame - 26, 0, 21)) << frame;
        // 0.0625 is 1/16, exact in binary, so the summed time does not drift: 35 ticks make 2.1875
        // s, still short of 2.2, and 36 make 2.25.
        tick(0.0625f);
        // The checks below read through the pointer, so they must not run once the chick has left
        // the list.
        if (!listed(chick))
            break;
        EXPECT_EQ(chick->graphic->getAnimationName(), "ChickUndead_Dead") << frame;
        EXPECT_EQ(chick->graphic->getScale(), sf::Vector2f(0.18f, 0.18f)) << frame;
        EXPECT_EQ(chick->graphic->getRelativeOrigin(), kinra::Vector2<float>(0.5f, 0.5f)) << frame;
        EXPECT_EQ(chick->graphic->getPosition(MapLocal), where) << frame;
        EXPECT_EQ(chick->bodies[0]->getPosition().x, bodyX) << frame;
        EXPECT_EQ(chick->patrolOffset, offset) << frame;
        EXPECT_TRUE(chick->bodies[0]->isActive()) << "it still collides";
        EXPECT_FALSE(chick->bodies[1]->isActive()) << "it no longer hurts";
        const ombel::AnimationControl* control = chick->graphic->getAnimationControl();
        EXPECT_TRUE(control != nullptr && control->isPlaying()) << frame;
    }
    EXPECT_EQ(frame, 36);
}

TEST_F(PatrolWalkerTest, AHitCrystalDragonIsRemovedInTheSameFrame)
{
    CrystalDragon* dragon = make<CrystalDragon>();
    tick(0.0625f);
    // Surviving a tick at its full health of 1 shows that the removal below comes from the lost
    // health.
    ASSERT_TRUE(listed(dragon));
    dragon->health = 0;
    tick(0.0625f);
    EXPECT_FALSE(listed(dragon));
}

} // namespace
