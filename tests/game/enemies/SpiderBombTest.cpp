/*
 * Follows a bomb through the states Egg, Hatching, Walking and Exploding until it leaves the
 * GameManager's characters. Some tests build it on the stack, set its state and call update() or
 * the contact callback by hand, so that one rule is seen alone. Others put it in the characters
 * list and advance the scroll world with tick(), where physics, hero and bomb act together. In
 * those a tick can remove the bomb, so the list is searched before its pointer is read again.
 */
#include "game/enemies/SpiderBomb.h"
#include "Physics/BoundingCircle.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "Physics/Sensor.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerScroll.h"
#include "game/states/GameManager.h"
#include "graphics/AnimationControl.h"
#include "graphics/Sprite.h"
#include "support/ScrollWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{

using Vec = kinra::Vector2<float>;

// A sixteenth of a second, which a float holds exactly. In whole milliseconds it counts as 62 per
// update, the step behind the 620 and 1736 ms expected below.
constexpr float Frame = 0.0625f;

/// Bombs on the scroll world's floor, the hero standing at x 1000.
class SpiderBombTest : public testsupport::ScrollWorld
{
protected:
    void SetUp() override
    {
        ScrollWorld::SetUp();
        // A new bomb shows its egg at once, so the animations must be registered before any test
        // makes one.
        for (const char* name : {SpiderBomb::EggAnimation, SpiderBomb::WalkAnimation, SpiderBomb::ExplosionAnimation})
            testsupport::registerFakeAnimation(name, 8, 70.f, 60, 50);
        place(Spot::Floor);
    }

    void TearDown() override
    {
        // The characters and the holder's bodies go first, while the world set up by the base
        // class still stands; the base teardown comes last.
        testsupport::deleteCharacters();
        holder.reset();
        ScrollWorld::TearDown();
    }

    Vec heroCentre() const { return hero->body->getPosition(); }

    // The characters list takes the bomb and TearDown() empties that list, so a test must not
    // delete the pointer it gets.
    SpiderBomb* make(const Vec& at, const Vec& velocity = Vec(0.f, 0.f))
    {
        auto* bomb = new SpiderBomb(at, velocity);
        GameManager::getInstance()->characters.push_back(bomb);
        return bomb;
    }

    // Compares addresses and never reads the entity, so it may be asked about a bomb that a tick
    // has already removed.
    static bool listed(const Entity* entity)
    {
        const std::vector<Entity*>& characters = GameManager::getInstance()->characters;
        return std::find(characters.begin(), characters.end(), entity) != characters.end();
    }

    static bool playing(const SpiderBomb* bomb)
    {
        const ombel::AnimationControl* control = bomb->graphic->getAnimationControl();
        return control != nullptr && control->isPlaying();
    }

    /// Holds the objects a test adds to the world.
    std::unique_ptr<Entity> holder = std::make_unique<Entity>(0.f, 0.f, 0.f);
};

TEST_F(SpiderBombTest, ItIsMadeAsAFallingEggStoppedOnItsFirstFrame)
{
    SpiderBomb* bomb = make(Vec(500.f, 300.f), Vec(-120.f, -1000.f));
    EXPECT_EQ(bomb->type, EntityType::Enemy);
    EXPECT_EQ(bomb->health, 100);
    EXPECT_EQ(bomb->bombState, SpiderBomb::Egg);
    EXPECT_EQ(bomb->hatchTime, 0);
    EXPECT_EQ(bomb->explodeTime, 0);
    ASSERT_EQ(bomb->bodies.size(), 1u);
    EXPECT_EQ(bomb->bodies.front(), bomb->body);
    EXPECT_EQ(bomb->body->getPhysicGroupId(), PhysicsGroup::EnemyBodies);
    EXPECT_EQ(Entity::fromUserData(bomb->body->getUserData()), bomb);
    EXPECT_FLOAT_EQ(bomb->body->getRadius(), 20.f);
    EXPECT_TRUE(bomb->body->isGravityApplied());
    // The launch speed here is about 1007 (120 across, 1000 up), far below this limit, so the
    // velocity checked next comes through unclipped.
    EXPECT_EQ(bomb->body->getMaxSpeed(), 10000.f);
    EXPECT_EQ(bomb->body->getPosition(), Vec(500.f, 300.f));
    EXPECT_EQ(bomb->body->getLinearVelocity(), Vec(-120.f, -1000.f));
    EXPECT_EQ(bomb->graphic->getAnimationName(), SpiderBomb::EggAnimation);
    EXPECT_FALSE(playing(bomb));
}

TEST_F(SpiderBombTest, OnlyALevelColliderHatchesItAndOnlyAnEgg)
{
    const struct
    {
        int group;
        int before;
        int after;
    } rows[] = {
        {PhysicsGroup::LevelColliders, SpiderBomb::Egg, SpiderBomb::Hatching},
        {PhysicsGroup::PlayerBody, SpiderBomb::Egg, SpiderBomb::Egg},
        {PhysicsGroup::PlayerSword, SpiderBomb::Egg, SpiderBomb::Egg},
        {PhysicsGroup::LevelColliders, SpiderBomb::Walking, SpiderBomb::Walking},
        {PhysicsGroup::LevelColliders, SpiderBomb::Exploding, SpiderBomb::Exploding},
    };
    // The callback is called directly and no physics step runs. The last two rows matter because a
    // walking bomb keeps touching the floor: a new contact must not send it back to Hatching.
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.group);
        SpiderBomb bomb(Vec(500.f, 300.f), Vec(0.f, 0.f));
        bomb.bombState = row.before;
        Entity owner(0.f, 0.f, 0.f);
        auto* other = new kinra::Sensor(new kinra::BoundingConvex(10.f, 10.f));
        owner.addBody(other, row.group);
        SpiderBomb::onSpiderBombContact(bomb.body, other);
        EXPECT_EQ(bomb.bombState, row.after);
    }
}

TEST_F(SpiderBombTest, ItFacesTheHeroWhoseXIsNotItsOwn)
{
    // dx is the bomb's offset from the hero: at 300 it stands to his right and the flip is
    // cleared, at -300 it is set. Zero takes two rows, one per starting flip, since a single row
    // could not tell a kept facing from a fixed default.
    const struct
    {
        float dx;
        bool flipBefore;
        bool flipAfter;
    } rows[] = {{300.f, true, false}, {-300.f, false, true}, {0.f, true, true}, {0.f, false, false}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.dx);
        SpiderBomb bomb(heroCentre() + Vec(row.dx, -400.f), Vec(0.f, 0.f));
        bomb.graphic->setFlipX(row.flipBefore);
        GameManager::getInstance()->frameTime = 0.f;
        bomb.update();
        EXPECT_EQ(bomb.graphic->isFlipX(), row.flipAfter);
        EXPECT_EQ(bomb.savedFlip, row.flipAfter);
    }
}

TEST_F(SpiderBombTest, WalkingItKeeps100PxPerSecondTowardTheHeroAndNoneAtHisExactX)
{
    const struct
    {
        float dx;
        float vx;
    } rows[] = {{300.f, -100.f}, {-300.f, 100.f}, {0.f, 0.f}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.dx);
        // The 35 on x must give way to the walking speed, while the 250 on y must survive the
        // update, or a walking bomb could not fall.
        SpiderBomb bomb(heroCentre() + Vec(row.dx, -400.f), Vec(35.f, 250.f));
        bomb.bombState = SpiderBomb::Walking;
        GameManager::getInstance()->frameTime = Frame;
        bomb.update();
        EXPECT_EQ(bomb.body->getLinearVelocity(), Vec(row.vx, 250.f)) << "falling on";
        EXPECT_EQ(bomb.bombState, SpiderBomb::Walking);
        EXPECT_EQ(Vec(bomb.x, bomb.y), bomb.body->getPosition());
        EXPECT_EQ(bomb.z, 0.f);
    }
}

TEST_F(SpiderBombTest, ItLandsHatchesWalksUpToTheHeroAndItsBlastHurtsOnlyWithin100WhenItEnds)
{
    const struct
    {
        const char* name;
        /// Where the hero goes once the bomb explodes.
        float heroStep;
        int healthLost;
    } rows[] = {{"the hero stays", 0.f, 1}, {"the hero runs off", 300.f, 0}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Each row starts over without the last row's characters; the hero is placed anew, so his
        // health is set after this.
        testsupport::deleteCharacters();
        place(Spot::Floor);
        hero->health = 3;
        hero->invulnerabilityTimer = 0.f;
        const float heroX = heroCentre().x;
        SpiderBomb* bomb = make(heroCentre() + Vec(300.f, -200.f));
        struct Change
        {
            int frame;
            int state;
            float x;
        };
        std::vector<Change> changes;
        int state = bomb->bombState;
        int frame = 0;
        bool stepped = false;
        // Removal ends the loop and 200 only bounds it: after the fall come ten hatching updates,
        // about 40 walking ones (250 px at 6.25 px each) and 28 exploding ones.
        while (listed(bomb) && frame < 200)
        {
            // The velocity of a frame is its starting state's.
            const int starting = bomb->bombState;
            tick(Frame);
            ++frame;
            if (!listed(bomb))
                break;
            if (bomb->bombState != state)
            {
                state = bomb->bombState;
                changes.push_back({frame, state, bomb->body->getPosition().x});
            }
            if (starting == SpiderBomb::Hatching || starting == SpiderBomb::Walking)
            {
                EXPECT_EQ(bomb->body->getLinearVelocity().x, starting == SpiderBomb::Walking ? -100.f : 0.f);
            }
            if (starting == SpiderBomb::Exploding)
            {
                EXPECT_EQ(bomb->body->getLinearVelocity(), Vec(0.f, 0.f));
            }
            if (state == SpiderBomb::Exploding)
            {
                // The hero moves once, when Exploding is first seen. The bomb then lies at most 50
                // px to his right, so a 300 px step leaves at least 250 px between them, beyond
                // the blast's 100. Losing no health shows that the distance counts at the end of
                // the blast, not at its start.
                if (!stepped)
                {
                    hero->body->setPosition(heroCentre() + Vec(row.heroStep, 0.f), true);
                    stepped = true;
                }
            }
        }
        ASSERT_EQ(changes.size(), 3u);
        EXPECT_EQ(changes[0].state, SpiderBomb::Hatching);
        EXPECT_EQ(changes[1].state, SpiderBomb::Walking);
        // The frame that first shows Hatching already holds one hatching update, so ten updates
        // span nine frames: 10 x 62 = 620 ms.
        EXPECT_EQ(changes[1].frame - changes[0].frame, 9) << "walking after ten hatching updates (620 ms)";
        EXPECT_EQ(changes[2].state, SpiderBomb::Exploding);
        EXPECT_LE(changes[2].x - heroX, 50.f);
        EXPECT_GT(changes[2].x - heroX, 0.f);
        // Here the count starts on the frame after the change: 27 x 62 = 1674 ms is not yet past
        // 1680, 28 x 62 = 1736 ms is.
        EXPECT_EQ(frame - changes[2].frame, 28) << "gone once more than 1680 ms have passed (1736)";
        EXPECT_EQ(hero->health, 3 - row.healthLost);
    }
}

TEST_F(SpiderBombTest, AnEggThatNeverTouchesALevelColliderStaysAnEgg)
{
    SpiderBomb* bomb = make(Vec(6000.f, 0.f), Vec(0.f, -1000.f));
    // 80 frames last 5 s, over twice the 2356 ms that hatching and exploding take together, so a
    // clock running in the egg would show.
    run({}, 80, Frame);
    EXPECT_TRUE(listed(bomb));
    EXPECT_EQ(bomb->bombState, SpiderBomb::Egg);
    EXPECT_EQ(bomb->graphic->getAnimationName(), SpiderBomb::EggAnimation);
}

TEST_F(SpiderBombTest, UnderTheSwordItGoesAfter100StepsOfOverlap)
{
    tick(Frame);
    SpiderBomb* bomb = make(heroCentre() + Vec(0.f, -600.f));
    // Without gravity the bomb hangs where it was made, so it stays over the sensor from step to
    // step.
    bomb->body->gravityEnabled = false;
    auto* sword = new kinra::Sensor(new kinra::BoundingCircle(10.f));
    holder->addBody(sword, PhysicsGroup::PlayerSword, &PlayerScroll::onSwordContact);
    sword->setPosition(bomb->body->getPosition(), true);
    int steps = 0;
    while (listed(bomb) && steps < 150)
    {
        tick(Frame);
        ++steps;
    }
    // This equals the starting health of 100, one point for each step of overlap. The loop's bound
    // of 150 keeps a bomb that is never removed from hanging the test.
    EXPECT_EQ(steps, 100);
}

TEST_F(SpiderBombTest, ItIsDrawnCentredOnItsBody)
{
    SpiderBomb* bomb = make(heroCentre() + Vec(200.f, -300.f));
    const Vec centre = bomb->body->getPosition();
    // No update has run, so the sprite must be in place after draw() alone.
    bomb->draw();
    EXPECT_EQ(bomb->graphic->getRelativeOrigin(), Vec(0.5f, 0.5f));
    EXPECT_EQ(bomb->graphic->getPosition(1), centre);
    EXPECT_TRUE(
        std::any_of(draws.begin(), draws.end(), [&](const DrawRecord& record) { return record.position == centre; }));
}

} // namespace
