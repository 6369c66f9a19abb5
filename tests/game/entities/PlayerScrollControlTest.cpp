// PlayerScroll's controller: jumps, wall cling, roll, edge slide, climbing, falls and landings, the sword put away,
// the animation shown, and the finish (animation speed, facing, gravity and resistance), in a scenario world.
#include "Physics/DynamicObject.h"
#include "game/entities/PlayerScroll.h"
#include "game/states/LevelRegistry.h"
#include "game/states/LevelSection.h"
#include "graphics/AnimationControl.h"
#include "graphics/Identifiable.h"
#include "graphics/Sprite.h"
#include "support/ScrollWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace
{

using testsupport::hold;
using testsupport::TraceRow;

// Plays keys into a world with the side-view hero in it and reads back one TraceRow per frame.
// hold names the first and last frame of a key, both included, and run takes the number of frames,
// 0.025 s each unless told otherwise. Rows are numbered from 0 within each run, so a later run
// starts counting anew while the hero goes on from where he was.
class PlayerScrollControlTest : public testsupport::ScrollWorld
{
protected:
    void ownSword(bool drawn)
    {
        hero->hasSword = true;
        hero->swordDrawn = drawn;
    }

    /// Frames until the hero's health drops, at most limit; -1 when it never does.
    int framesUntilHurt(int limit)
    {
        // The frame returned counts from 0: a result of 71 means that 72 frames were run and the
        // hero now stands in the state after the last of them.
        const int health = hero->health;
        for (int frame = 0; frame < limit; ++frame)
        {
            run({}, 1);
            if (hero->health != health)
                return frame;
        }
        return -1;
    }

    // Asks hero->graphic anew each time, because the controller may replace the sprite between
    // frames.
    bool isPlaying() const { return hero->graphic->getAnimationControl()->isPlaying(); }
    float animationSpeed() const { return hero->graphic->getAnimationControl()->getSpeed(); }
};

// One name for each sword state: none, sheathed and drawn.
bool isRoll(const std::string& animation)
{
    return animation == "roll_without_sword" || animation == "roll_sword_down" || animation == "SLIDING_SWORD_UP";
}

TEST_F(PlayerScrollControlTest, AGroundJumpThenADoubleJumpThenNothing)
{
    place(Spot::Floor);
    ownSword(false);
    hero->hasDoubleJump = true;
    // The key is held for single frames with gaps between them, so each is a new press. The first
    // spends the ground jump, the second the double jump, and the third finds none left.
    const std::vector<TraceRow> rows = run({hold(0, 0, "J"), hold(6, 6, "J"), hold(12, 12, "J")}, 14);

    EXPECT_EQ(rows[0].velocity.y, -1800.f);
    EXPECT_EQ(rows[0].animation, "jump_sword_down");
    EXPECT_EQ(rows[0].contactState, PlayerScroll::InAir);
    EXPECT_EQ(rows[0].actionState, PlayerScroll::Jumping);

    EXPECT_EQ(rows[6].velocity.y, -2400.f);
    EXPECT_EQ(rows[6].animation, "doubleJump_sword_down");
    EXPECT_EQ(rows[6].contactState, PlayerScroll::NoJumpLeft);

    EXPECT_EQ(rows[12].actionState, PlayerScroll::Idle) << "no jump left";
    // Upward speeds are negative, so a larger value means a slower rise: no new launch took place.
    EXPECT_GT(rows[12].velocity.y, rows[11].velocity.y) << "still slowing down";
    EXPECT_EQ(rows[12].animation, rows[11].animation);
}

// Without hasDoubleJump the second press changes nothing: the hero stays InAir and never gets the
// launch speed of -2400.
TEST_F(PlayerScrollControlTest, AJumpWithoutTheDoubleJumpGoesNoHigher)
{
    place(Spot::Floor);
    const std::vector<TraceRow> rows = run({hold(0, 0, "J"), hold(6, 6, "J")}, 8);
    EXPECT_EQ(rows[0].animation, "jump_without_sword");
    EXPECT_EQ(rows[6].contactState, PlayerScroll::InAir);
    EXPECT_NE(rows[6].velocity.y, -2400.f);
}

TEST_F(PlayerScrollControlTest, AFallThroughTheShaftHurtsStunsAndLocksTheJump)
{
    place(Spot::OverShaft);
    ownSword(false);
    const int landing = framesUntilHurt(200);
    // 70 frames of 0.025 s are 1.75 s, so the hurt must come after that to count as a long fall.
    ASSERT_GT(landing, 70) << "a fall of more than 1.75 s";
    const TraceRow landed = trace();
    EXPECT_EQ(landed.health, 2);
    // The landing frame itself shows the full second, before any of it has run down.
    EXPECT_EQ(landed.stuckTimer, 1.f);
    EXPECT_EQ(landed.animation, "impact_sword_down");

    // 0.5 s later, landed on the ground but stuck: the jump does nothing.
    run({}, 19);
    ASSERT_EQ(hero->contactState, PlayerScroll::OnGround);
    const TraceRow stuck = run({hold(0, 0, "J")}, 1).back();
    EXPECT_GT(stuck.stuckTimer, 0.f);
    EXPECT_EQ(stuck.contactState, PlayerScroll::OnGround);
    EXPECT_NE(stuck.velocity.y, -1800.f);

    // 25 more frames bring the total to 45, or 1.125 s, which is past the 1 s stun.
    run({}, 25);
    ASSERT_LE(hero->stuckTimer, 0.f);
    EXPECT_EQ(run({hold(0, 0, "J")}, 1).back().velocity.y, -1800.f) << "free again";
    EXPECT_EQ(hero->health, 2);
}

// 60 frames are 1.5 s, enough to land; every row is checked so that a brief stun or impact picture
// on the way would show up.
TEST_F(PlayerScrollControlTest, AShortDropCostsNothing)
{
    place(Spot::OverShortDrop);
    const std::vector<TraceRow> rows = run({}, 60);
    EXPECT_EQ(rows.back().contactState, PlayerScroll::OnGround) << "landed";
    for (const TraceRow& row : rows)
    {
        EXPECT_EQ(row.health, 3);
        EXPECT_EQ(row.stuckTimer, 0.f);
        EXPECT_NE(row.animation, "impact_without_sword");
    }
}

TEST_F(PlayerScrollControlTest, PushingIntoAWallInTheAirClingsForOneSecondThenSlides)
{
    place(Spot::BesideWall);
    const std::vector<TraceRow> rows = run({hold(0, 99, "L")}, 100);

    int firstWall = -1;
    // Contact states from 2 upwards are those touching a wall.
    for (int i = 0; i < 100 && firstWall < 0; ++i)
        if (rows[i].contactState >= 2)
            firstWall = i;
    // The wall must be met by frame 54, since rows up to firstWall + 45 are read from the 100
    // below.
    ASSERT_GE(firstWall, 0);
    // One sensor of the left side first (which one the step meets first is the world's order), then both.
    EXPECT_TRUE(rows[firstWall].contactState == PlayerScroll::LeftUpperWall ||
                rows[firstWall].contactState == PlayerScroll::LeftLowerWall)
        << rows[firstWall].contactState;
    // A frame later both sensors touch, and the cling begins: gravity is off and the resistance is
    // raised from 0.1 to 1 so that the hero hangs still.
    const TraceRow& cling = rows[firstWall + 1];
    EXPECT_EQ(cling.contactState, PlayerScroll::WallLeft);
    EXPECT_EQ(cling.animation, "PlayerStick");
    EXPECT_FALSE(cling.gravity);
    EXPECT_EQ(cling.resistance, 1.f);

    // Counts the frames with the cling clock running: 40 frames of 0.025 s are its 1.0 s.
    int clinging = 0;
    for (const TraceRow& row : rows)
        if (row.clingTimer > 0.f)
            ++clinging;
    EXPECT_EQ(rows[firstWall + 20].velocity.y, 0.f) << "held on the wall";
    EXPECT_EQ(clinging, 40) << "1.0 s at 40 frames a second";
    const TraceRow& spent = rows[firstWall + 41];
    // -1 marks a spent cling, as opposed to 0 for one not begun. Though the key is still held, the
    // hero does not cling again and gravity pulls him down the wall.
    EXPECT_EQ(spent.clingTimer, -1.f);
    EXPECT_TRUE(spent.gravity);
    EXPECT_EQ(spent.resistance, 0.1f);
    EXPECT_GT(rows[firstWall + 45].velocity.y, rows[firstWall + 44].velocity.y) << "sliding down";
}

TEST_F(PlayerScrollControlTest, TheClingShowsOneStillSpriteMadeOnItsFirstFrame)
{
    place(Spot::BesideWall);
    // Goes one frame at a time and stops on the first frame of the cling, when its still sprite
    // has just been made.
    for (int frame = 0; frame < 100 && hero->clingTimer <= 0.f; ++frame)
        run({hold(0, 0, "L")}, 1);
    ASSERT_GT(hero->clingTimer, 0.f);
    // At 200 frames a second what is left of the cling's 1.0 s lasts over 100 frames.
    const float dt = 0.005f;
    // Taken now so that a sprite swapped for an equal one would still be noticed by its id.
    const std::uint64_t stillId = hero->graphic->getId();
    // Every engine graphic made takes the next id of the pool.
    const std::uint64_t firstFree = ombel::Identifiable::newId();
    // 100 frames of 0.005 s last 0.5 s, well inside the 1.0 s cling.
    const std::vector<TraceRow> rows = run({hold(0, 99, "L")}, 100, dt);
    // The call above used up firstFree, so the next id is firstFree + 1 if nothing was made in
    // between; each new sprite would push it further.
    EXPECT_EQ(ombel::Identifiable::newId(), firstFree + 1) << "no sprite made in 100 frames of cling";
    EXPECT_EQ(hero->graphic->getId(), stillId);
    for (const TraceRow& row : rows)
    {
        EXPECT_GT(row.clingTimer, 0.f);
        EXPECT_EQ(row.animation, "PlayerStick");
    }
}

TEST_F(PlayerScrollControlTest, AJumpDuringTheClingLeapsAwayFromTheWall)
{
    struct Case
    {
        bool sword;
        bool drawn;
        const char* animation;
    };
    const Case cases[] = {
        {true, false, "jump_sword_down"},
        {true, true, "jump_sword_up"},
        {false, false, "PlayerStick"}, // no wall-jump row without a sword: the still image stays
    };
    for (const Case& c : cases)
    {
        place(Spot::BesideWall);
        // Clears what the case before left in the clock, since a spent cling (-1) would keep the
        // hero from clinging again.
        hero->clingTimer = 0.f;
        hero->hasSword = c.sword;
        hero->swordDrawn = c.drawn;
        run({hold(0, 29, "L")}, 30);
        ASSERT_GT(hero->clingTimer, 0.f) << c.animation;
        const TraceRow leap = run({hold(0, 0, "J")}, 1).back();
        // The wall is on the left, so the leap goes right at 900 and up at 2800. It also takes the
        // last jump and ends the cling, whichever picture is shown.
        EXPECT_EQ(leap.velocity, kinra::Vector2<float>(900.f, -2800.f)) << c.animation;
        EXPECT_EQ(leap.contactState, PlayerScroll::NoJumpLeft) << c.animation;
        EXPECT_EQ(leap.actionState, PlayerScroll::WallJump) << c.animation;
        EXPECT_EQ(leap.animation, c.animation);
        EXPECT_EQ(leap.clingTimer, 0.f) << c.animation;
    }
}

TEST_F(PlayerScrollControlTest, DownRollsAtHalfHeightPushedByTheFlip)
{
    for (const bool flipped : {false, true})
    {
        place(Spot::Floor);
        // Any value above the 1.25 s pause between rolls lets the roll start on the first frame.
        hero->timeSinceRoll = 9.f;
        const TraceRow before = trace();
        // The flip is set after place and before the run, because the direction of the roll is
        // taken from the sprite, no side key being held.
        hero->graphic->setFlipX(flipped);
        const std::vector<TraceRow> rows = run({hold(0, 70, "D")}, 71);

        // Half of 135. The bottom was 67.5 below the centre and is now 33.75 below it, so the
        // centre goes down by 35 to keep the feet about on the floor.
        EXPECT_EQ(rows[0].bodyHeight, 67.5f);
        EXPECT_NEAR(rows[0].centre.y, before.centre.y + 35.f, 0.01f);
        EXPECT_EQ(rows[0].animation, "roll_without_sword");
        // The push shows from the second frame on: a negative speed when flipped, a positive one
        // when not.
        EXPECT_EQ(rows[1].velocity.x < 0.f, flipped) << "pushed the way the sprite faces";
        for (int i = 0; i < 24; ++i)
            EXPECT_EQ(rows[i].bodyHeight, 67.5f) << i;
        // More than 0.6 s: full height again, the body moved back up.
        EXPECT_EQ(rows[24].bodyHeight, 135.f);
        EXPECT_NEAR(rows[24].centre.y, rows[23].centre.y - 35.f, 0.5f);
        // 16 frames are 0.4 s, so the picture of the roll ends 8 frames before the body grows
        // back.
        for (int i = 16; i < 51; ++i)
            EXPECT_FALSE(isRoll(rows[i].animation)) << "no roll animation after 0.4 s, frame " << i;
        // Down held all along: the next roll only once more than 1.25 s passed.
        for (int i = 25; i < 51; ++i)
            EXPECT_EQ(rows[i].bodyHeight, 135.f) << i;
        // 51 frames are 1.275 s, the first frame clearly past the 1.25 s pause.
        EXPECT_EQ(rows[51].bodyHeight, 67.5f);
        EXPECT_TRUE(isRoll(rows[51].animation));
    }
}

// No roll while climbing: a roll begun beside a climbing zone that carries the hero into it ends as the climb begins,
// so he climbs at his full height and his figure, drawn on his body's centre, stays over it (before, the body kept its
// half height for the whole climb, the figure 19 px beyond its top and 34 px below its bottom).
TEST_F(PlayerScrollControlTest, ARollIntoAClimbingZoneEndsAsTheClimbBegins)
{
    place(Spot::ClimbingZone);
    // On the zone's floor, his body 3 px left of the zone, facing it; down held, to climb down once in it.
    hero->body->setPosition(kinra::Vector2<float>(3475.f, 932.f), true);
    // Lets the moved body come to rest on the floor first; the check after it makes sure he does
    // not already climb.
    run({}, 30);
    ASSERT_NE(hero->actionState, PlayerScroll::Climbing);
    // Unflipped, the roll pushes right, towards the zone.
    hero->graphic->setFlipX(false);
    // Makes the pause between rolls long over, so holding down starts a roll at once.
    hero->timeSinceRoll = 9.f;
    const std::vector<TraceRow> rows = run({hold(0, 19, "D")}, 20);
    ASSERT_EQ(rows[0].bodyHeight, 67.5f) << "a roll";
    int climb = -1;
    for (int i = 0; i < 20 && climb < 0; ++i)
        if (rows[static_cast<std::size_t>(i)].actionState == PlayerScroll::Climbing)
            climb = i;
    // Greater than 0 also makes sure that climb - 1 below is a row.
    ASSERT_GT(climb, 0) << "the roll carries the hero into the zone";
    // Back at full height the centre returns up by the 35 the roll took. The tolerance leaves room
    // for the movement of the frame itself.
    EXPECT_NEAR(rows[static_cast<std::size_t>(climb)].centre.y,
                rows[static_cast<std::size_t>(climb - 1)].centre.y - 35.f, 2.f);
    // Down stays held all the while, yet no new roll may shorten the body during the climb.
    for (int i = climb; i < 20; ++i)
        EXPECT_EQ(rows[static_cast<std::size_t>(i)].bodyHeight, 135.f) << i;
}

TEST_F(PlayerScrollControlTest, OverALedgeTheCornerSlidesTheHeroOffUntilItLands)
{
    place(Spot::LedgeEdge);
    const std::vector<TraceRow> rows = run({}, 60);
    int slide = -1;
    // Finds the first frame of the slide, which starts without a key being pressed.
    for (int i = 0; i < 60 && slide < 0; ++i)
        if (rows[i].actionState == PlayerScroll::EdgeSlide)
            slide = i;
    ASSERT_GE(slide, 0);
    // The centre is still above the ledge's top, so the slide starts at the ledge and not during
    // the fall below it.
    EXPECT_LT(rows[slide].centre.y, 600.f) << "still at the ledge";
    EXPECT_EQ(rows[slide].animation, "slide_without_sword");
    EXPECT_EQ(rows.back().contactState, PlayerScroll::OnGround);
    EXPECT_EQ(rows.back().actionState, PlayerScroll::Idle);
    EXPECT_FALSE(hero->leftCornerContact || hero->rightCornerContact) << "landing clears the corners";
}

TEST_F(PlayerScrollControlTest, AtRestOnALedgesCornerByALowerEdgeTheHeroStandsThere)
{
    // Let down onto a corner of the ledge (top 600, x 1200 to 1500) by one of his lower edges, between his bottom
    // point and that side's corner sensor, where no sensor lies: held up there, he is on the ground within half a
    // second, as on a floor, and stays on the corner.
    struct Case
    {
        float cornerX;
        /// His body's centre beside the corner (negative: left of it).
        float beside;
    };
    const Case cases[] = {{1500.f, 4.f},  {1500.f, 10.f},  {1500.f, 16.f},  {1500.f, 21.f},
                          {1200.f, -4.f}, {1200.f, -10.f}, {1200.f, -16.f}, {1200.f, -21.f}};
    for (const Case& c : cases)
    {
        // The lower edge runs from the bottom point (0, 67.5) up to the lower corner (22.5, 55.5).
        const float edge = 67.5f - 12.f * std::fabs(c.beside) / 22.5f;
        // Places the edge half a pixel above the corner. For 4 px beside it the edge is 67.5 - 12
        // × 4 / 22.5 = 65.37 below the centre, which puts the centre at 534.13.
        hero->body->setPosition(kinra::Vector2<float>(c.cornerX + c.beside, 600.f - edge - 0.5f), true);
        hero->settle();
        // 20 frames of 0.025 s are the half second he has to be on the ground.
        const std::vector<TraceRow> rows = run({}, 20);
        EXPECT_EQ(rows.back().contactState, PlayerScroll::OnGround) << c.cornerX << " " << c.beside;
        // Still on the corner: his lower edge on it, beside the ledge.
        const float beside = rows.back().centre.x - c.cornerX;
        // The product is positive while both offsets have the same sign, so he has not crossed to
        // the other side of the corner.
        EXPECT_GT(beside * c.beside, 0.f) << c.cornerX << " " << c.beside;
        EXPECT_LT(std::fabs(beside), 22.5f) << c.cornerX << " " << c.beside;
        // The height is worked out again from the new offset, because he may have moved a little
        // along the edge.
        EXPECT_NEAR(rows.back().centre.y, 600.f - (67.5f - 12.f * std::fabs(beside) / 22.5f), 1.f)
            << c.cornerX << " " << c.beside;
    }
}

TEST_F(PlayerScrollControlTest, ClimbingMovesUpAndDownAndPausesWhenIdle)
{
    place(Spot::ClimbingZone);
    // The last row counts, once he has had six frames to take hold and reach the climbing speed.
    // Up is the negative direction.
    TraceRow row = run({hold(0, 5, "U")}, 6).back();
    EXPECT_EQ(row.actionState, PlayerScroll::Climbing);
    EXPECT_EQ(row.velocity, kinra::Vector2<float>(0.f, -500.f));
    EXPECT_EQ(row.animation, "Player_climbingUp");
    EXPECT_TRUE(isPlaying());

    // Without a key he keeps both state and picture, and just the playing stops; the next press
    // resumes the same animation.
    row = run({}, 3).back();
    EXPECT_EQ(row.actionState, PlayerScroll::Climbing);
    EXPECT_EQ(row.animation, "Player_climbingUp");
    EXPECT_FALSE(isPlaying()) << "idle on the ladder";
    row = run({hold(0, 0, "U")}, 1).back();
    EXPECT_TRUE(isPlaying()) << "resumed";

    row = run({hold(0, 5, "D")}, 6).back();
    EXPECT_EQ(row.actionState, PlayerScroll::Climbing);
    EXPECT_EQ(row.velocity, kinra::Vector2<float>(0.f, 500.f));
    EXPECT_EQ(row.animation, "Player_climbingDown");
    EXPECT_TRUE(isPlaying());
}

// The stun blocks the movement but not the hold: he is in the climbing state, without the climbing
// speed.
TEST_F(PlayerScrollControlTest, StuckOnTheLadderTheHeroDoesNotClimb)
{
    place(Spot::ClimbingZone);
    hero->stuckTimer = 1.f;
    const TraceRow row = run({hold(0, 0, "U")}, 1).back();
    EXPECT_EQ(row.actionState, PlayerScroll::Climbing);
    EXPECT_NE(row.velocity.y, -500.f);
}

TEST_F(PlayerScrollControlTest, TheDrawnSwordIsPutAwayAfterTenSecondsStill)
{
    place(Spot::Floor);
    ownSword(true);
    // 420 frames are 10.5 s, a little more than the wait.
    const std::vector<TraceRow> rows = run({}, 420);
    int putAway = -1;
    for (int i = 0; i < 420 && putAway < 0; ++i)
        if (rows[i].animation == "sword_put_away_stand")
            putAway = i;
    ASSERT_GE(putAway, 0);
    // Row 399 is the 400th frame, and 400 × 0.025 s is 10 s. One frame of play is left for where
    // the summed time crosses the limit.
    EXPECT_GE(putAway, 399) << "not before 10 s";
    EXPECT_LE(putAway, 400);
    EXPECT_FALSE(hero->swordDrawn);
    EXPECT_EQ(rows[putAway - 1].animation, "sword_release_stand");
}

TEST_F(PlayerScrollControlTest, AMoveRestartsTheSwordIdleTime)
{
    place(Spot::Floor);
    ownSword(true);
    // 300 frames are 7.5 s. Both still stretches together pass 10 s, so the sword would be away by
    // now if the short move had not set the count back.
    run({}, 300);
    run({hold(0, 5, "R")}, 6);
    run({}, 300);
    EXPECT_TRUE(hero->swordDrawn) << "7.5 s still since the move";
}

TEST_F(PlayerScrollControlTest, TheShownGraphicStaysWhileNoRowChangesIt)
{
    place(Spot::Floor);
    // The addresses are compared, since a restarted animation could have the same name.
    const ombel::Sprite* idle = hero->graphic;
    run({}, 5);
    EXPECT_EQ(hero->graphic, idle);
    run({hold(0, 9, "R")}, 10);
    ASSERT_EQ(hero->graphic->getAnimationName(), "walk_without_sword");
    const ombel::Sprite* walking = hero->graphic;
    run({hold(0, 9, "R")}, 10);
    EXPECT_EQ(hero->graphic, walking) << "the walk goes on, not restarted";
}

// The walk's playing speed is the horizontal speed divided by 250: 500 gives 2, 125 gives 0.5, and
// 0 freezes it. A standing animation keeps speed 1 even at no speed.
TEST_F(PlayerScrollControlTest, TheWalkPlaysAtTheHorizontalSpeed)
{
    struct Case
    {
        const char* what;
        Spot spot;
        kinra::Vector2<float> velocity;
        const char* animation;
        float speed;
    };
    const Case cases[] = {
        // The first animation of a new hero, in the air where no row replaces it.
        {"a walk shown while still", Spot::OverShaft, {0.f, 0.f}, "walk_sword_down", 0.f},
        {"walking at 500 px/s", Spot::Floor, {500.f, 0.f}, "walk_without_sword", 2.f},
        {"walking at 125 px/s", Spot::Floor, {125.f, 0.f}, "walk_without_sword", 0.5f},
        {"standing", Spot::Floor, {0.f, 0.f}, "without_sword_stand", 1.f},
    };
    for (const Case& c : cases)
    {
        place(c.spot);
        const kinra::Vector2<float> velocity = c.velocity;
        // The speed is set just before the hero's update, so that he reads it unchanged by the
        // world's step.
        beforeUpdate = [this, velocity]() { hero->body->setLinearVelocity(velocity); };
        const TraceRow row = run({}, 1).back();
        beforeUpdate = nullptr;
        EXPECT_EQ(row.animation, c.animation) << c.what;
        EXPECT_FLOAT_EQ(animationSpeed(), c.speed) << c.what;
    }
}

TEST_F(PlayerScrollControlTest, TheSpriteFacesTheMoveOrTheWall)
{
    struct Case
    {
        float vx;
        int contactState;
        bool facingLeft;
        bool flipped;
    };
    // A speed of 5 or more either way decides the facing, even against a wall, as the last case
    // shows. Below that a wall decides: WallLeft flips, WallRight does not. With neither, the
    // facing from before stays, so 4.9 to the right still looks left.
    const Case cases[] = {
        {-5.f, PlayerScroll::OnGround, false, true},   {5.f, PlayerScroll::OnGround, true, false},
        {4.9f, PlayerScroll::OnGround, true, true},    {-4.9f, PlayerScroll::OnGround, false, false},
        {0.f, PlayerScroll::WallLeft, false, true},    {4.9f, PlayerScroll::WallLeft, false, true},
        {-4.9f, PlayerScroll::WallRight, true, false}, {-5.f, PlayerScroll::WallRight, false, true},
    };
    place(Spot::Floor);
    for (const Case& c : cases)
    {
        // All the inputs are forced ahead of the update, which would otherwise work with the
        // contact state the floor gave him.
        beforeUpdate = [this, c]()
        {
            hero->body->setLinearVelocity(kinra::Vector2<float>(c.vx, 0.f));
            hero->contactState = c.contactState;
            hero->clingTimer = 0.f;
            hero->facingLeft = c.facingLeft;
        };
        run({}, 1);
        beforeUpdate = nullptr;
        EXPECT_EQ(hero->graphic->isFlipX(), c.flipped) << c.vx << " in state " << c.contactState;
    }
}

TEST_F(PlayerScrollControlTest, WithBothPushKeysTheRightOneWins)
{
    place(Spot::Floor);
    // The left key alone comes first, to show that it works when it has no rival.
    EXPECT_EQ(run({hold(0, 0, "L")}, 1).back().actionState, PlayerScroll::PushLeft);
    EXPECT_EQ(run({hold(0, 0, "LR")}, 1).back().actionState, PlayerScroll::PushRight);
}

TEST_F(PlayerScrollControlTest, TheWorldsOneCameraZoneHoldsTheFloorButNotTheShaft)
{
    withZone();
    const LevelSection* section = LevelRegistry::getInstance()->getCurrentSection();
    ASSERT_NE(section, nullptr);
    place(Spot::Floor);
    EXPECT_NE(section->findPlayerZone(), nullptr);
    place(Spot::OverShaft);
    // One frame is run so that what the zone search reads has caught up with the move to the
    // shaft.
    run({}, 1);
    EXPECT_EQ(section->findPlayerZone(), nullptr);
}

TEST_F(PlayerScrollControlTest, OffTheWallGravityAndAirResistanceComeBack)
{
    place(Spot::Floor);
    // Sets up by hand what a cling leaves behind: no gravity, full resistance and a spent clock. A
    // single frame of pushing on the ground has to undo all three.
    hero->body->gravityEnabled = false;
    hero->body->setEnvironmentResistance(1.f);
    hero->clingTimer = -1.f;
    run({hold(0, 0, "R")}, 1);
    EXPECT_EQ(hero->clingTimer, 0.f) << "a push on the ground renews the cling";
    EXPECT_TRUE(hero->body->gravityEnabled);
    EXPECT_EQ(hero->body->getEnvironmentResistance(), 0.1f);
}

} // namespace
