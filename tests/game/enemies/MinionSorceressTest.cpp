// MinionSorceress: the summoned sorceress's appearance, distance keeping, casts, life and hits.
#include "game/enemies/MinionSorceress.h"

#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "game/enemies/Ball.h"
#include "game/enemies/BossLink.h"
#include "game/enemies/EffectSprite.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerScroll.h"
#include "game/states/GameManager.h"
#include "graphics/Sprite.h"
#include "support/ScrollWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

/// Exact in binary: the timers carry no rounding.
constexpr float Dt = 0.0625f;

/// The hero standing on the floor at x 1000. The appearance lasts 8 x 25 ms (4 ticks), a cast 8 x 100 ms (13
/// ticks).
class MinionSorceressTest : public testsupport::ScrollWorld
{
protected:
    // The animations have to be registered before a sorceress is built, because her constructor
    // already gives her sprites the appearance animations. The hero is placed last, as summon()
    // measures from his body.
    void SetUp() override
    {
        ScrollWorld::SetUp();
        // Eight frames of 100 ms make a cast last 0.8 s, which is 12.8 ticks and so ends on the
        // 13th. The tick numbers expected further down depend on this frame count and frame time.
        for (const char* name : {"mage_teleportation_bis", "tattoos_teleportation_bis", "mage_idle", "tattoos_idle",
                                 "mage_fireball", "tattoos_fireball", "effect_fireball"})
            testsupport::registerFakeAnimation(name, 8, 100.f, 200, 260);
        for (const char* name : {"birth_fireball", "ignite_fireball", "fireball"})
            testsupport::registerFakeAnimation(name, 6, 100.f, 64, 64);
        place(Spot::Floor);
    }

    // The boss link's source is static and outlives a test. The one installed by the tattoo test
    // refers to a local row of that test, so it has to be cleared before another test ticks.
    void TearDown() override
    {
        testsupport::deleteCharacters();
        BossLink::setSource(nullptr);
        ScrollWorld::TearDown();
    }

    /// A sorceress in the characters list at the hero's centre plus (dx, dy), its first cast delay drawn from
    /// roll.
    MinionSorceress* summon(float dx, float dy = 0.f, int roll = 0)
    {
        // Queued before the construction because the constructor itself draws the first cast
        // delay; pushed afterwards, the roll would come too late for this sorceress.
        scriptedRand.push_back(roll);
        auto* sorceress = new MinionSorceress();
        const kinra::Vector2<float> at = hero->body->getPosition() + kinra::Vector2<float>(dx, dy);
        // The constructor leaves the body at its own default place, so the body and the entity's x
        // and y are both moved here to start in agreement.
        sorceress->bodies.front()->setPosition(at, true);
        sorceress->x = at.x;
        sorceress->y = at.y;
        GameManager::getInstance()->characters.push_back(sorceress);
        return sorceress;
    }

    // Compares addresses only and never reads through the pointer, so it can still be asked about
    // a sorceress that an update has removed.
    static bool listed(const Entity* entity)
    {
        const std::vector<Entity*>& characters = GameManager::getInstance()->characters;
        return std::find(characters.begin(), characters.end(), entity) != characters.end();
    }

    // Counts the balls in the whole characters list, whoever cast them. Tests that run several
    // rows therefore empty the list between rows.
    static int balls()
    {
        const std::vector<Entity*>& characters = GameManager::getInstance()->characters;
        return static_cast<int>(std::count_if(characters.begin(), characters.end(),
                                              [](const Entity* entity) { return dynamic_cast<const Ball*>(entity); }));
    }

    /// The ticks (counted from 1) at which a ball was cast, over ticks ticks or until the sorceress is gone.
    std::vector<int> castTicks(MinionSorceress* sorceress, int ticks, int* goneAt = nullptr)
    {
        // Numbering restarts at 1 with each call while the sorceress's own time runs on: after a
        // call of 4 ticks, tick 7 of the next call is her 11th.
        std::vector<int> casts;
        for (int frame = 1; frame <= ticks; ++frame)
        {
            // A cast shows as a rise of the count within one tick, so balls still flying from
            // earlier casts are not counted again.
            const int before = balls();
            tick(Dt);
            if (balls() > before)
                casts.push_back(frame);
            // Checked after every tick, since the pointer must not be used once she has left the
            // list. When she outlasts the ticks, goneAt keeps the value the caller gave it.
            if (!listed(sorceress))
            {
                if (goneAt != nullptr)
                    *goneAt = frame;
                break;
            }
        }
        return casts;
    }

    // Calls the contact handler directly instead of making two bodies meet, so the outcome depends
    // on the other body's group and not on positions or on which groups are paired.
    static void hit(MinionSorceress* sorceress, int group)
    {
        kinra::DynamicObject other(new kinra::BoundingConvex(10.f, 10.f));
        other.physicGroupId = group;
        MinionSorceress::onMinionSorceressContact(sorceress->bodies.front(), &other);
    }
};

// Built on the stack and never listed, so no update runs and the values are those the constructor
// leaves, including the body's starting place of (250, 250).
TEST_F(MinionSorceressTest, ItIsMadeAppearingWithItsBody)
{
    MinionSorceress sorceress;
    auto* body = static_cast<kinra::DynamicObject*>(sorceress.bodies.front());
    EXPECT_EQ(sorceress.type, 64);
    EXPECT_EQ(sorceress.health, 100);
    EXPECT_EQ(sorceress.mode, MinionSorceress::Appearing);
    EXPECT_FALSE(sorceress.active);
    EXPECT_EQ(sorceress.graphic->getAnimationName(), "mage_teleportation_bis");
    EXPECT_EQ(sorceress.tattoos->getAnimationName(), "tattoos_teleportation_bis");
    EXPECT_EQ(body->getPhysicGroupId(), PhysicsGroup::BossMinion);
    EXPECT_EQ(body->getUserData(), &sorceress);
    EXPECT_EQ(testsupport::boundingSize(body).x, 55.f);
    EXPECT_EQ(testsupport::boundingSize(body).y, 210.f);
    EXPECT_EQ(body->getPosition().x, 250.f);
    EXPECT_EQ(body->getPosition().y, 250.f);
    EXPECT_EQ(body->maxSpeed, 500.f);
    EXPECT_FALSE(body->gravityEnabled);
    EXPECT_EQ(body->getMass(), 100.f);
    EXPECT_EQ(body->linearDamping, 10.f);
}

TEST_F(MinionSorceressTest, TheFirstCastDelayIsHalfASecondToTwo)
{
    // Rolls 0 to 3 give half a second times the roll plus one; 7 gives the same 2 s as 3, so a
    // larger roll does not lengthen the delay. Halves are exact in binary, which allows the exact
    // comparison.
    const int rolls[] = {0, 1, 2, 3, 7};
    const float delays[] = {0.5f, 1.f, 1.5f, 2.f, 2.f};
    for (std::size_t i = 0; i < std::size(rolls); ++i)
    {
        scriptedRand.push_back(rolls[i]);
        MinionSorceress sorceress;
        EXPECT_EQ(sorceress.castDelay, delays[i]) << rolls[i];
    }
}

TEST_F(MinionSorceressTest, ItKeepsBetween350And550FromTheHero)
{
    struct Row
    {
        float dx;
        float vx;
    };
    // A positive dx puts her to the right of the hero. At 300 she is too near and moves away at
    // +100; at 600 she is too far and comes back at -100. Both limits already make her move: 350
    // counts as too near and 550 as too far. At 0 there is no side to flee to, and she stays.
    const Row rows[] = {{400.f, 0.f},    {300.f, 100.f}, {600.f, -100.f}, {-300.f, -100.f},
                        {-600.f, 100.f}, {350.f, 100.f}, {550.f, -100.f}, {0.f, 0.f}};
    for (const Row& row : rows)
    {
        MinionSorceress* sorceress = summon(row.dx);
        // Called without a tick, so the velocity read is the one this call has just set, with no
        // damping or movement in between.
        sorceress->keepDistance();
        const kinra::Vector2<float> velocity = sorceress->bodies.front()->getLinearVelocity();
        EXPECT_NEAR(velocity.x, row.vx, 0.001f) << row.dx;
        EXPECT_EQ(velocity.y, 0.f) << row.dx;
    }
}

// For roll 0 the delay of 0.5 s is 8 ticks, and ticks 4 to 11 use it up. That cast ends at tick
// 24, whose update is the first of the 32 that make 2 s, so the next comes at 55: casts lie 44
// ticks apart. The 130 ticks stop short of her nine-second life.
TEST_F(MinionSorceressTest, ItCastsAfterItsDelayThenTwoSecondsAfterEachCast)
{
    struct Row
    {
        int roll;
        std::vector<int> casts;
    };
    // Appeared at tick 4, whose update counts down too; each cast lasts 13 ticks and its last update counts down.
    const Row rows[] = {{0, {11, 55, 99}}, {1, {19, 63, 107}}, {3, {35, 79, 123}}};
    for (const Row& row : rows)
    {
        MinionSorceress* sorceress = summon(450.f, 0.f, row.roll);
        EXPECT_EQ(castTicks(sorceress, 130), row.casts) << row.roll;
        testsupport::deleteCharacters();
    }
}

TEST_F(MinionSorceressTest, ACastShowsTheCastAnimationsAndNamesTheBall)
{
    MinionSorceress* sorceress = summon(450.f);
    castTicks(sorceress, 4);
    EXPECT_TRUE(sorceress->active);
    EXPECT_EQ(sorceress->graphic->getAnimationName(), "mage_idle");
    EXPECT_EQ(sorceress->tattoos->getAnimationName(), "tattoos_idle");
    // Ticks 5 to 11 of her life; with roll 0 the cast begins on the last of them, so the cast
    // animations are examined on the very tick they start.
    castTicks(sorceress, 7);
    ASSERT_EQ(sorceress->mode, MinionSorceress::Casting);
    EXPECT_EQ(sorceress->graphic->getAnimationName(), "mage_fireball");
    EXPECT_EQ(sorceress->tattoos->getAnimationName(), "tattoos_fireball");
    EXPECT_EQ(sorceress->effect->sprite->getAnimationName(), "effect_fireball");
    ASSERT_NE(sorceress->currentBall, nullptr);
    EXPECT_EQ(sorceress->currentBall->caster, sorceress);
    castTicks(sorceress, 13);
    EXPECT_EQ(sorceress->mode, MinionSorceress::Idle);
    EXPECT_EQ(sorceress->effect->sprite->getAnimation(), nullptr) << "a new empty effect";
}

TEST_F(MinionSorceressTest, ItNeverCastsWhileAppearing)
{
    MinionSorceress* sorceress = summon(450.f);
    // With no delay left, the appearance is the only thing that can still hold the cast back, and
    // it ends at tick 4.
    sorceress->castDelay = 0.f;
    EXPECT_EQ(castTicks(sorceress, 5), std::vector<int>{4}) << "at once when the appearance ends";
}

TEST_F(MinionSorceressTest, AfterNineSecondsItFinishesItsCastAndGoes)
{
    struct Row
    {
        int roll;
        std::vector<int> casts;
        int goneAt;
    };
    // 9 s is tick 144. A cast started at tick 143 ends at 156; an idle sorceress goes at 144 without casting again.
    const Row rows[] = {{0, {11, 55, 99, 143}, 156}, {3, {35, 79, 123}, 144}};
    for (const Row& row : rows)
    {
        MinionSorceress* sorceress = summon(450.f, 0.f, row.roll);
        // Stays 0 if she is still listed after 200 ticks, which matches neither row and so fails
        // the check.
        int goneAt = 0;
        EXPECT_EQ(castTicks(sorceress, 200, &goneAt), row.casts) << row.roll;
        EXPECT_EQ(goneAt, row.goneAt) << row.roll;
        testsupport::deleteCharacters();
    }
}

TEST_F(MinionSorceressTest, ASwordOrArrowHitRemovesItAtTheNextUpdateEvenMidCast)
{
    struct Row
    {
        int group;
        int ticksBefore;
        bool gone;
    };
    // With roll 0 she is idle at tick 6 and, having begun at tick 11, in the middle of a cast at
    // tick 12. The last two rows show that touching the hero's body or the level does not remove
    // her.
    const Row rows[] = {{PhysicsGroup::PlayerSword, 6, true},  {PhysicsGroup::PlayerArrows, 6, true},
                        {PhysicsGroup::PlayerSword, 12, true}, {PhysicsGroup::PlayerArrows, 12, true},
                        {PhysicsGroup::PlayerBody, 6, false},  {PhysicsGroup::LevelColliders, 12, false}};
    for (const Row& row : rows)
    {
        MinionSorceress* sorceress = summon(450.f);
        castTicks(sorceress, row.ticksBefore);
        const bool casting = sorceress->mode == MinionSorceress::Casting;
        EXPECT_EQ(casting, row.ticksBefore == 12);
        hit(sorceress, row.group);
        tick(Dt);
        EXPECT_EQ(!listed(sorceress), row.gone) << row.group << " after " << row.ticksBefore;
        testsupport::deleteCharacters();
    }
}

TEST_F(MinionSorceressTest, ItsHealthIsNeverRead)
{
    // A sorceress below zero health stays listed; what removes her in the other tests is a sword
    // or arrow contact or the end of her nine seconds.
    MinionSorceress* sorceress = summon(450.f);
    sorceress->health = -10;
    tick(Dt);
    EXPECT_TRUE(listed(sorceress));
}

TEST_F(MinionSorceressTest, TheTattoosGlowWithTheBossesMana)
{
    struct Row
    {
        float mana;
        int alpha;
    };
    // The alpha is 51 plus 204 times the size of the mana over 100, cut to a whole number. The
    // sign does not matter: -20 gives 51 + 40.8, so 91, and -100 glows as fully as 100.
    const Row rows[] = {{100.f, 255}, {50.f, 153}, {0.f, 51}, {-20.f, 91}, {-100.f, 255}};
    MinionSorceress* sorceress = summon(450.f);
    castTicks(sorceress, 4);
    ASSERT_TRUE(sorceress->active) << "appeared: the tattoos are not replaced any more";
    for (const Row& row : rows)
    {
        BossLink::setSource([&row]() { return BossLink::Reading{row.mana, false}; });
        tick(Dt);
        EXPECT_EQ(sorceress->tattoos->getColor().a, row.alpha) << row.mana;
    }
}

TEST_F(MinionSorceressTest, ItFacesTheHero)
{
    for (float dx : {-450.f, 450.f})
    {
        MinionSorceress* sorceress = summon(dx);
        tick(Dt);
        // The pictures are flipped when she stands to the left of the hero. All three sprites must
        // agree, or the tattoos and the effect would come away from the figure.
        const bool flipped = dx < 0.f;
        EXPECT_EQ(sorceress->graphic->isFlipX(), flipped) << dx;
        EXPECT_EQ(sorceress->tattoos->isFlipX(), flipped) << dx;
        EXPECT_EQ(sorceress->effect->sprite->isFlipX(), flipped) << dx;
        testsupport::deleteCharacters();
    }
}

TEST_F(MinionSorceressTest, ItDrawsItsFigureTattoosAndEffect)
{
    MinionSorceress* sorceress = summon(450.f);
    tick(Dt);
    // A tick can record draws of its own, so the list is emptied to leave only those of the direct
    // call below. The comparison also fixes the order: figure first, tattoos over it, effect last.
    draws.clear();
    sorceress->draw();
    std::vector<std::string> kinds;
    for (const DrawRecord& record : draws)
        kinds.push_back(record.kind);
    EXPECT_EQ(kinds, (std::vector<std::string>{"sorceress", "tattoos", "effect"}));
}

} // namespace
