/*
 * Checks chooseHeroAnimation as a plain function from a HeroSnapshot to a row number, an animation
 * name and a mask of effects, with no world or hero needed. Each test starts from the calm
 * snapshot made by standing and changes the few fields that matter. Rows are tried in order: the
 * first that holds wins, and a row whose animation already shows is passed over. The snapshot's
 * current name is therefore as much an input as the speeds and timers. When no row holds, the
 * choice is row 0 with a null animation and no effects.
 */
#include "game/entities/PlayerScrollAnimationTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace
{

// The three sword states the rows tell apart, turned into hasSword and swordDrawn by standing.
// None clears both flags, so a drawn sword that is not owned cannot arise.
enum class Sword
{
    None,
    Sheathed,
    Drawn
};

/// Standing still on the ground, long after any jump, roll, slide or landing.
HeroSnapshot standing(Sword sword, const std::string& current)
{
    // Fields not set here keep the defaults of HeroSnapshot, on which the tests count for the
    // timers being long past.
    HeroSnapshot s;
    s.current = current;
    s.contactState = 1;
    s.hasSword = sword != Sword::None;
    s.swordDrawn = sword == Sword::Drawn;
    return s;
}

// One situation and the choice expected for it. change edits a standing snapshot in place, so it
// names just the differences.
struct Case
{
    const char* what;
    Sword sword;
    std::function<void(HeroSnapshot&)> change;
    int row;
    const char* animation;
    unsigned effects;
};

using namespace HeroEffect;

// In the air (contactState 0) with a sideways speed; the sword state then decides between rows 1,
// 2 and 3.
void slideOffEdge(HeroSnapshot& s)
{
    s.actionState = 4;
    s.contactState = 0;
    s.vx = -30.f;
}

// Speeds upwards are negative. The launch speed is what marks the jump, so it must match the row's
// number exactly.
void doubleJump(HeroSnapshot& s)
{
    s.vy = -2400.f;
    s.contactState = -1;
    s.moving = true;
}

void groundJump(HeroSnapshot& s)
{
    s.vy = -1800.f;
    s.contactState = 0;
    s.moving = true;
}

// Shares the jump animations of rows 9 and 10, but has its own speeds: 900 sideways and 2800
// upwards.
void wallJump(HeroSnapshot& s)
{
    s.vx = 900.f;
    s.vy = -2800.f;
    s.contactState = -1;
    s.moving = true;
}

void roll(HeroSnapshot& s)
{
    s.timeSinceRoll = 0.f;
}

/// Landed this frame after a long fast fall.
void hardLanding(HeroSnapshot& s)
{
    // Almost stopped now while the mean is still high: this pair tells a landing from a fall that
    // goes on. With a mean of 200 the same snapshot is no hard landing.
    s.vy = 0.5f;
    s.meanVerticalSpeed = 900.f;
    s.fallTime = 1.8f;
}

void drawBow(HeroSnapshot& s)
{
    s.hasBow = true;
    s.shoot = true;
    s.arrows = 3;
}

TEST(PlayerScrollAnimationTable, EachSituationTakesItsRowAndEffects)
{
    const Case cases[] = {
        {"edge slide, no sword", Sword::None, slideOffEdge, 1, "slide_without_sword", StartSlide | EndFall},
        {"edge slide, sheathed", Sword::Sheathed, slideOffEdge, 2, "slide_sword_down", StartSlide | EndFall},
        {"edge slide, drawn", Sword::Drawn, slideOffEdge, 3, "slide_sword_up", StartSlide | EndFall},
        {"double jump, no sword", Sword::None, doubleJump, 5, "doubleJump_without_sword", StartDoubleJump | EndFall},
        {"double jump, sheathed", Sword::Sheathed, doubleJump, 6, "doubleJump_sword_down", StartDoubleJump | EndFall},
        {"double jump, drawn", Sword::Drawn, doubleJump, 7, "doubleJump_sword_up", StartDoubleJump | EndFall},
        {"ground jump, no sword", Sword::None, groundJump, 8, "jump_without_sword", StartJump | EndFall},
        {"ground jump, sheathed", Sword::Sheathed, groundJump, 9, "jump_sword_down", StartJump | EndFall},
        {"ground jump, drawn", Sword::Drawn, groundJump, 10, "jump_sword_up", StartJump | EndFall},
        {"wall jump, sheathed", Sword::Sheathed, wallJump, 9, "jump_sword_down", StartJump | EndFall},
        {"wall jump to the left, drawn", Sword::Drawn,
         [](HeroSnapshot& s)
         {
             // The mirrored leap must give the same row, so the sign of vx has no say.
             wallJump(s);
             s.vx = -900.f;
         },
         10, "jump_sword_up", StartJump | EndFall},
        {"roll, no sword", Sword::None, roll, 11, "roll_without_sword", EndFall},
        {"roll, sheathed", Sword::Sheathed, roll, 12, "roll_sword_down", EndFall},
        {"roll, drawn", Sword::Drawn, roll, 13, "SLIDING_SWORD_UP", EndFall},
        {"hard landing, no sword", Sword::None, hardLanding, 14, "impact_without_sword", HardLanding | EndFall},
        {"hard landing, sword owned", Sword::Drawn, hardLanding, 15, "impact_sword_down", HardLanding | EndFall},
        {"still more than 10 s with the sword drawn", Sword::Drawn,
         [](HeroSnapshot& s)
         {
             s.current = "sword_release_stand";
             // Just past the 10 s after which a drawn sword is put away.
             s.swordIdleTime = 10.1f;
         },
         33, "sword_put_away_stand", PutSwordAway},
        {"bow drawn standing", Sword::None,
         [](HeroSnapshot& s)
         {
             drawBow(s);
             s.current = "without_sword_stand";
         },
         34, "Bow_stand_prepare", DrawBowStanding},
        {"bow drawn walking", Sword::None,
         [](HeroSnapshot& s)
         {
             drawBow(s);
             s.moving = true;
             s.vx = 300.f;
             s.current = "walk_without_sword";
             s.bowDrawTime = 0.5f;
         },
         35, "Bow_walk_prepare", DrawBowWalking},
    };
    for (const Case& c : cases)
    {
        // This current name is none of the expected ones, so no row is skipped for showing
        // already. Changes that need another name overwrite it.
        HeroSnapshot s = standing(c.sword, "walk_sword_down");
        c.change(s);
        const AnimationChoice choice = chooseHeroAnimation(s);
        EXPECT_EQ(choice.row, c.row) << c.what;
        // Ends the test on null, because building a std::string from a null pointer is undefined.
        ASSERT_NE(choice.animation, nullptr) << c.what;
        EXPECT_EQ(std::string(choice.animation), c.animation) << c.what;
        // The whole mask is compared, so an extra effect fails as surely as a missing one.
        EXPECT_EQ(choice.effects, c.effects) << c.what;
    }
}

TEST(PlayerScrollAnimationTable, OverlappingRowsResolveToTheEarlierOne)
{
    // Walking on the ground with the bow ready also meets the sheathed walk (21).
    HeroSnapshot bowWalk = standing(Sword::Sheathed, "sword_down_stand");
    bowWalk.moving = true;
    bowWalk.vx = 300.f;
    bowWalk.hasBow = true;
    // 0 still counts as the bow being ready, which gives row 4; the negative value below stands
    // for a bow put down.
    bowWalk.bowDrawTime = 0.f;
    EXPECT_EQ(chooseHeroAnimation(bowWalk).row, 4);
    bowWalk.bowDrawTime = -1.f;
    EXPECT_EQ(chooseHeroAnimation(bowWalk).row, 21) << "the walk once the bow is put down";

    // A hard landing is also the end of a fall (18).
    HeroSnapshot landing = standing(Sword::None, "walk_sword_down");
    hardLanding(landing);
    // In the air, the snapshot meets both the hard landing (14) and the end of a fall (18), and
    // the lower number wins until the mean speed drops.
    landing.contactState = 0;
    EXPECT_EQ(chooseHeroAnimation(landing).row, 14);
    landing.meanVerticalSpeed = 200.f;
    EXPECT_EQ(chooseHeroAnimation(landing).row, 18) << "a slow landing is still the fall";
}

TEST(PlayerScrollAnimationTable, TheCurrentAnimationIsNeverChosenAgain)
{
    // Idle with a sheathed sword: row 32 unless it already shows.
    HeroSnapshot idle = standing(Sword::Sheathed, "walk_sword_down");
    EXPECT_EQ(chooseHeroAnimation(idle).row, 32);
    idle.current = "sword_down_stand";
    const AnimationChoice none = chooseHeroAnimation(idle);
    EXPECT_EQ(none.row, 0) << "no row: the graphic stays";
    EXPECT_EQ(none.animation, nullptr);
    EXPECT_EQ(none.effects, None);

    // A jump row whose animation shows passes to the next row that holds.
    HeroSnapshot jumping = standing(Sword::Sheathed, "jump_sword_down");
    groundJump(jumping);
    // Row 9 would hold but its animation shows, so the search goes on and a short fall time lets
    // row 19 take over.
    jumping.fallTime = 0.2f;
    EXPECT_EQ(chooseHeroAnimation(jumping).row, 19);
}

TEST(PlayerScrollAnimationTable, JumpRowsFireOnlyOnTheExactLaunchSpeeds)
{
    HeroSnapshot s = standing(Sword::None, "fall_without_sword");
    wallJump(s);
    EXPECT_EQ(chooseHeroAnimation(s).row, 0) << "no wall-jump row without a sword";
    s = standing(Sword::Sheathed, "walk_sword_down");
    groundJump(s);
    // A tenth off the launch speed is enough to lose the row, so a jump animation starts on the
    // launch frame or not at all.
    s.vy = -1799.9f;
    EXPECT_EQ(chooseHeroAnimation(s).row, 0) << "a frame after the launch";
    s.vy = -1800.f;
    // The speed is exact again, so the recent slide alone blocks the row.
    s.timeSinceSlide = 0.1f;
    EXPECT_EQ(chooseHeroAnimation(s).row, 0) << "a jump right after a slide";
}

TEST(PlayerScrollAnimationTable, NoMeanVerticalSpeedMakesEveryTestOnItFail)
{
    HeroSnapshot s = standing(Sword::None, "walk_sword_down");
    s.moving = true;
    s.vx = 300.f;
    EXPECT_EQ(chooseHeroAnimation(s).row, 23) << "calm walk";
    // Any ordered comparison with NaN is false, so a test for a small mean fails just as a test
    // for a large one does. That leaves even the calm walk without a row.
    s.meanVerticalSpeed = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(chooseHeroAnimation(s).row, 0) << "not calm without a mean";
}

} // namespace
