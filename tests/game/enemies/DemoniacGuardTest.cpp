/*
 * Exercises the guard's chase, turning, strike timing, reach and destruction count against a
 * prison hero parked on a fixed spot. Most tests place a guard through guardAt, which hands it to
 * the game's characters, then call tick and compare position, sprite or health with worked
 * numbers. The others build a guard on the stack and read it directly or call attack without a
 * tick. Guards find the hero through shared game state, so the fixture must have entered the
 * prison level and settled him before one is placed.
 */
#include "game/enemies/DemoniacGuard.h"

#include "Physics/DynamicObject.h"
#include "datagen/AssetTable.h"
#include "game/common/ProgramState.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/PlayerISO.h"
#include "game/entities/PlayerJail.h"
#include "game/states/GameManager.h"
#include "graphics/Sprite.h"
#include "support/TopWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using Vec = kinra::Vector2<float>;

/// Binary-exact frame time.
constexpr float Frame = 0.0625f;
// Expected positions are worked from here: y grows downwards, so the point a guard chases, 10
// below the hero, is (1000, 610).
const Vec HeroSpot(1000.f, 600.f);

class DemoniacGuardTest : public testsupport::TopWorld
{
protected:
    void SetUp() override
    {
        TopWorld::SetUp();
        // Registered before any guard exists, because a new guard already shows GuardWalking. The
        // 460 and 320 are twice the 230 and 160 by which the chase test expects the sprite to sit
        // up and left of the body.
        testsupport::registerFakeAnimation("GuardWalking", 4, 100.f, 460, 320);
        testsupport::registerFakeAnimation("GuardStanding", 4, 100.f, 460, 320);
        hero = enter<PlayerJail>(STATE_LEVEL3_PRISON, GROUP_PRISON);
        ASSERT_NE(hero, nullptr);
        hero->setPosition(HeroSpot.x, HeroSpot.y, 100.f);
        // The hero's body and last position on his spot.
        tick(Frame);
    }

    void TearDown() override
    {
        // Guards left in the characters go first, while the base fixture's set-up still stands.
        testsupport::deleteCharacters();
        TopWorld::TearDown();
    }

    /// A guard at the current player's position plus offset, its post at targetX, in the characters.
    DemoniacGuard* guardAt(const Vec& offset, float targetX = -10000.f)
    {
        auto* guard = new DemoniacGuard();
        guard->targetX = targetX;
        // Asks for the current player instead of using hero, which is null once a test has
        // switched the player's kind.
        const Player* player = currentPlayer();
        guard->setPosition(player->x + offset.x, player->y + offset.y, 0.f);
        // The characters own the guard from here. The returned pointer dies with deleteCharacters,
        // or in the tick that removes a guard without health.
        GameManager::getInstance()->characters.push_back(guard);
        return guard;
    }

    PlayerJail* hero = nullptr;
};

TEST_F(DemoniacGuardTest, LoadsItsAnimationFilesAsTheGeneratorWritesThem)
{
    // Order matters: each file is matched by index with the name its table row lists first.
    const std::vector<std::string> files = DemoniacGuard::assetFiles();
    const char* const names[] = {"GuardWalking", "GuardStanding", "DemoniacGuardJump"};
    ASSERT_EQ(files.size(), 3u);
    for (std::size_t i = 0; i < files.size(); ++i)
    {
        const datagen::AssetRow* row = datagen::AssetTable::standard().find(files[i]);
        ASSERT_NE(row, nullptr) << files[i];
        EXPECT_EQ(row->names.front(), names[i]);
    }
}

TEST_F(DemoniacGuardTest, IsMadeWalkingWithOneBodyInItsOwnGroup)
{
    DemoniacGuard guard;
    EXPECT_EQ(guard.health, 1);
    EXPECT_EQ(guard.type, EntityType::Enemy);
    // Starts beyond the 0.6 second strike interval, so a new guard can hit on its first frame in
    // reach instead of waiting.
    EXPECT_EQ(guard.strikeTimer, 0.7f);
    EXPECT_FALSE(guard.struck);
    EXPECT_EQ(guard.direction, Vec(0.f, 0.f));
    EXPECT_EQ(guard.graphic->getAnimationName(), "GuardWalking");
    ASSERT_EQ(guard.bodies.size(), 1u);
    EXPECT_EQ(guard.bodies.front(), guard.body);
    EXPECT_EQ(guard.body->getPhysicGroupId(), PhysicsGroup::DemoniacGuards);
    EXPECT_EQ(Entity::fromUserData(guard.body->getUserData()), &guard);
    EXPECT_FALSE(guard.body->gravityEnabled);
    EXPECT_EQ(testsupport::boundingSize(guard.body), Vec(100.f, 30.f));
}

TEST_F(DemoniacGuardTest, ChasesWithinThreeHundredOnXAndStepsSidewaysOnlyBeyondSixty)
{
    const struct
    {
        Vec offset;
        // The x the guard walks left to when it is not chasing: -10000 keeps it walking, while
        // 5000 already lies to its right and leaves it standing.
        float targetX;
        /// The guard's move in one update.
        Vec step;
        const char* animation;
    } rows[] = {
        // 300 away: no chase; it walks on to its post.
        {{300.f, 100.f}, -10000.f, {-7.f, 0.f}, "GuardWalking"},
        {{-300.f, 100.f}, -10000.f, {-7.f, 0.f}, "GuardWalking"},
        // Its post beyond it: it stands at once.
        {{300.f, 100.f}, 5000.f, {0.f, 0.f}, "GuardStanding"},
        // 299 away: at the point 10 below the hero, 7 a frame split by |x| + |y| = 1.
        {{299.f, 100.f}, 5000.f, {-7.f * 299.f / 389.f, -7.f * 90.f / 389.f}, "GuardWalking"},
        {{-100.f, -50.f}, 5000.f, {7.f * 100.f / 160.f, 7.f * 60.f / 160.f}, "GuardWalking"},
        // Within 60 on x: only the vertical step.
        {{60.f, 60.f}, 5000.f, {0.f, -7.f * 50.f / 110.f}, "GuardWalking"},
        {{-60.f, -40.f}, 5000.f, {0.f, 7.f * 50.f / 110.f}, "GuardWalking"},
        // On the chase point itself: no way to go, no step.
        {{0.f, 10.f}, 5000.f, {0.f, 0.f}, "GuardWalking"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.offset.x << ", " << row.offset.y);
        DemoniacGuard* guard = guardAt(row.offset, row.targetX);
        const Vec from(guard->x, guard->y);
        tick(Frame);
        EXPECT_NEAR(guard->x - from.x, row.step.x, 1e-3f);
        EXPECT_NEAR(guard->y - from.y, row.step.y, 1e-3f);
        // On the chase point |x| + |y| is 0, and dividing by it would give NaN, which would then
        // spread into the position.
        EXPECT_TRUE(std::isfinite(guard->direction.x) && std::isfinite(guard->direction.y));
        EXPECT_EQ(guard->graphic->getAnimationName(), row.animation);
        EXPECT_EQ(guard->body->getPosition(), Vec(guard->x, guard->y)) << "the body follows the guard";
        EXPECT_EQ(guard->graphic->getPosition(1), guard->body->getPosition() - Vec(230.f, 160.f));
        // Leaves the next row's tick with a single guard to update.
        testsupport::deleteCharacters();
    }
}

TEST_F(DemoniacGuardTest, TheChasePointLeavesTheGuardStillForGood)
{
    DemoniacGuard* guard = guardAt({0.f, 10.f}, 5000.f);
    for (int frame = 0; frame < 5; ++frame)
        tick(Frame);
    EXPECT_EQ(guard->direction, Vec(0.f, 0.f));
    EXPECT_EQ(Vec(guard->x, guard->y), HeroSpot + Vec(0.f, 10.f));
    // The hero steps up 5: the guard follows, a whole step of 7 past his new chase point.
    tick(Frame, testsupport::keys("U"));
    EXPECT_EQ(guard->direction, Vec(0.f, -1.f));
    // The guard reacts in the same tick to the hero's move: he goes to 595, his chase point to
    // 605, and the guard from 610 to 603. The step is not shortened to land on the point.
    EXPECT_EQ(guard->y, HeroSpot.y + 3.f);
}

TEST_F(DemoniacGuardTest, FacesThePlayerOnlyBeyondSixtyOnX)
{
    const struct
    {
        // The guard's x from the hero. Unflipped faces left, so a guard at 61 ends unflipped and
        // one at -61 flipped.
        float dx;
        bool flippedBefore;
        bool flippedAfter;
    } rows[] = {
        {61.f, true, false}, {-61.f, false, true}, {60.f, true, true}, {-60.f, false, false}, {0.f, true, true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.dx);
        DemoniacGuard* guard = guardAt({row.dx, 10.f}, 5000.f);
        // Outside the band and at its edges the guard starts facing away from the hero, so a turn
        // that is missing at 61, or made at 60, shows up as a wrong flag.
        guard->graphic->setFlipX(row.flippedBefore);
        tick(Frame);
        EXPECT_EQ(guard->graphic->isFlipX(), row.flippedAfter);
        testsupport::deleteCharacters();
    }
}

TEST_F(DemoniacGuardTest, HitsOnTheFirstFrameInReachThenEvery0_6SecondsAtMostOneHealthASecond)
{
    // 50 right of the hero, level with the chase point: it neither steps nor leaves reach.
    DemoniacGuard* guard = guardAt({50.f, 10.f}, 5000.f);
    std::vector<int> struckFrames;
    std::vector<int> hurtFrames;
    int health = hero->health;
    for (int frame = 0; frame < 24; ++frame)
    {
        tick(Frame);
        // The flag holds for the frame of the hit only, so reading it after each tick lists the
        // separate strikes.
        if (guard->struck)
            struckFrames.push_back(frame);
        if (hero->health != health)
            hurtFrames.push_back(frame);
        health = hero->health;
    }
    // Nine frames last 0.5625 s and ten last 0.625 s, so the tenth frame after a strike is the
    // first past 0.6. The timer restarts from zero: carrying the surplus over would bring the
    // later strikes forward.
    EXPECT_EQ(struckFrames, (std::vector<int>{0, 10, 20}));
    // The strike on frame 10 lands 0.625 s after the first hurt and costs nothing; the one on
    // frame 20 comes after 1.25 s and does.
    EXPECT_EQ(hurtFrames, (std::vector<int>{0, 20})) << "the hero's hit timer lets one hit a second through";
    EXPECT_EQ(hero->health, 1);
}

TEST_F(DemoniacGuardTest, TwoGuardsInReachStillTakeOneHealthASecond)
{
    guardAt({50.f, 10.f}, 5000.f);
    guardAt({-50.f, 10.f}, -10000.f);
    for (int frame = 0; frame < 16; ++frame)
        tick(Frame);
    // Sixteen frames end 0.9375 s after the first hit, so the second guard's strike and both
    // guards' next ones on frame 10 fall inside the hero's protected second: 3 health becomes 2.
    EXPECT_EQ(hero->health, 2);
}

TEST_F(DemoniacGuardTest, ReachesNinetyOnXFromTheHerosBodyAndTwentyOnYFromHisLastPosition)
{
    const struct
    {
        Vec offset;
        bool struck;
    } rows[] = {
        {{90.f, 0.f}, true},  {{91.f, 0.f}, false},  {{-90.f, 0.f}, true},  {{-91.f, 0.f}, false},
        {{50.f, 20.f}, true}, {{50.f, 21.f}, false}, {{50.f, -20.f}, true}, {{50.f, -21.f}, false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.offset.x << ", " << row.offset.y);
        // A fresh guard for each row, since one that had just struck would have to wait out its
        // timer and miss even in reach.
        DemoniacGuard guard;
        // Offsets can be taken from the hero's own position because the tick in SetUp brought his
        // body and last position to the same spot.
        guard.setPosition(hero->x + row.offset.x, hero->y + row.offset.y, 0.f);
        guard.attack();
        EXPECT_EQ(guard.struck, row.struck);
        EXPECT_EQ(guard.lastPosition, Vec(guard.x, guard.y));
    }
}

TEST_F(DemoniacGuardTest, HitsOnlyThePrisonHero)
{
    switchPlayerKind(GROUP_ISOMETRIC);
    hero = nullptr; // deleted by the switch
    Player* other = currentPlayer();
    ASSERT_NE(currentPlayerAs<PlayerISO>(), nullptr);
    other->setPosition(HeroSpot.x, HeroSpot.y, 0.f);
    // The same offset draws a strike on the first frame from the prison hero, so only the player's
    // kind can make the difference here.
    DemoniacGuard* guard = guardAt({50.f, 10.f}, 5000.f);
    guard->attack();
    EXPECT_FALSE(guard->struck);
    EXPECT_EQ(guard->strikeTimer, 0.7f) << "out of reach, the timer stands";
    EXPECT_EQ(other->health, 3);
}

TEST_F(DemoniacGuardTest, EveryDestroyedGuardIsCounted)
{
    // The counter is global and keeps its value between tests, so only the growth is checked.
    const int before = demoniacGuardsDestroyed;
    guardAt({500.f, 0.f})->health = 0;
    guardAt({600.f, 0.f})->health = 0;
    // Never among the characters and still with its health, yet it counts: the tally follows
    // destruction, not defeat. With the two removed by the tick that makes 3.
    delete new DemoniacGuard();
    tick(Frame);
    EXPECT_EQ(demoniacGuardsDestroyed, before + 3);
    EXPECT_TRUE(GameManager::getInstance()->characters.empty());
}

} // namespace
