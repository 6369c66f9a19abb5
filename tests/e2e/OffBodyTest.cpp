#include "tests/e2e/OffBody.h"

#include "tests/e2e/InkBoxes.h"
#include "tests/shared/DrawnInk.h"

#include "graphics/Shape.h"
#include "graphics/Sprite.h"

#include <SFML/Graphics/Transformable.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>

namespace
{

using e2e::offbody::Box;
using e2e::offbody::Finding;
using e2e::offbody::Role;

std::string text(const std::vector<Finding>& findings)
{
    std::ostringstream out;
    for (const Finding& finding : findings)
    {
        out << (out.tellp() > 0 ? ", " : "");
        if (finding.kind == e2e::offbody::Kind::Undrawn)
            out << "undrawn";
        else if (finding.kind == e2e::offbody::Kind::Bare)
            out << "bare " << std::lround(finding.px);
        else if (finding.kind == e2e::offbody::Kind::Bodiless)
            out << "bodiless";
        else
            out << e2e::offbody::sideName(finding.side) << " " << std::lround(finding.px);
    }
    return out.str();
}

/// The section's pictures inking every point of boxes.
e2e::offbody::Inked inkedBy(std::vector<Box> boxes)
{
    return [boxes](float x, float y)
    {
        return std::any_of(boxes.begin(), boxes.end(),
                           [x, y](const Box& box)
                           { return x >= box.left && x < box.right && y >= box.top && y < box.bottom; });
    };
}

struct JudgeCase
{
    const char* name;
    Box ink;
    Box body;
    /// Where the body was when the picture may have been placed (the last update's start and end).
    std::vector<Box> earlier;
    Role role;
    const char* owner;
    const char* expected;
    /// The section's ground.
    std::vector<Box> ground = {};
    /// The view (empty: all of it is judged).
    Box seen = {};
    /// The other active bodies of a solid's or hurting body's pair (a rock's kill zone), shown by the same picture.
    std::vector<Box> others = {};
};

// Characters: a 60 x 100 figure drawn from x 1000 to 1060, y 500 to 600.
constexpr Box Figure{1000.f, 500.f, 1060.f, 600.f};
// Solids: a 200 x 40 plank's picture from x 2000 to 2200, y 800 to 840.
constexpr Box Plank{2000.f, 800.f, 2200.f, 840.f};

const JudgeCase JudgeCases[] = {
    // The first level's skull: its pentagon (x 10130..10535, y 1904..2095) against Crane0 drawn at scale 1.3 on
    // (10440, 1965), its ink from x 10224 to 10674: the body's left 94 px undrawn, the snout 139 px beyond it, the
    // picture 4 px above and 5 px below it.
    {"SkullBesideItsCollider",
     {10224.f, 1900.f, 10674.f, 2100.f},
     {10130.f, 1904.f, 10535.f, 2095.f},
     {},
     Role::Solid,
     "DragonSkull",
     "left 94, right -139, top -4, bottom -5"},
    {"BodyUnderTheFigure", Figure, {1010.f, 505.f, 1050.f, 600.f}, {}, Role::Character, "Bandit", ""},
    {"BodyOutByThreePx", Figure, {997.f, 497.f, 1063.f, 603.f}, {}, Role::Character, "Bandit", ""},
    {"BodyAheadOfTheHead", Figure, {1010.f, 510.f, 1064.f, 600.f}, {}, Role::Character, "WildBoar", "right 4"},
    {"BodyAboveAndBelow", Figure, {1010.f, 480.f, 1050.f, 610.f}, {}, Role::Character, "Rat", "top 20, bottom 10"},
    // A figure may be much wider than its body: nobody stands on a character.
    {"FigureWiderThanItsBody",
     {900.f, 400.f, 1200.f, 600.f},
     {1010.f, 500.f, 1050.f, 600.f},
     {},
     Role::Character,
     "Boss",
     ""},
    {"PlankOnItsBody", Plank, Plank, {}, Role::Solid, "Plank", ""},
    // A solid's picture lies over its body within 3 px on every side.
    {"PictureThreePxAboveItsTop", Plank, {2000.f, 803.f, 2200.f, 840.f}, {}, Role::Solid, "Plank", ""},
    {"PictureFourPxAboveItsTop", Plank, {2000.f, 804.f, 2200.f, 840.f}, {}, Role::Solid, "Plank", "top -4"},
    {"PictureTenPxAboveItsTop", Plank, {2000.f, 810.f, 2200.f, 840.f}, {}, Role::Solid, "Plank", "top -10"},
    {"PictureBeyondBothEnds", Plank, {2020.f, 800.f, 2180.f, 840.f}, {}, Role::Solid, "Plank", "left -20, right -20"},
    // Beneath a solid the hero does not stand, but a picture hanging below it shows a solid that is not there.
    {"PictureHangingBelow",
     {2000.f, 800.f, 2200.f, 900.f},
     {2000.f, 800.f, 2200.f, 840.f},
     {},
     Role::Solid,
     "Plank",
     "bottom -60"},
    {"SolidBodyBelowItsPicture", Plank, {2000.f, 800.f, 2200.f, 850.f}, {}, Role::Solid, "Plank", "bottom 10"},
    // A body that moved 12 px right in the step after its picture was placed is not off it; one off both places is,
    // by the lesser excess.
    {"OneStepBehindAMovingBody",
     Figure,
     {1022.f, 505.f, 1072.f, 600.f},
     {{1010.f, 505.f, 1060.f, 600.f}},
     Role::Character,
     "Bandit",
     ""},
    {"OffBeforeAndAfterTheStep",
     Figure,
     {1022.f, 505.f, 1072.f, 600.f},
     {{1018.f, 505.f, 1068.f, 600.f}},
     Role::Character,
     "Bandit",
     "right 8"},
    {"FallingPlankOneStepBehind",
     Plank,
     {2000.f, 830.f, 2200.f, 870.f},
     {{2000.f, 800.f, 2200.f, 840.f}},
     Role::Solid,
     "Plank",
     ""},
    // The mage places his picture, then teleports in the same update: his picture shows his body as it was at the
    // update's start for a frame.
    {"PictureBeforeATeleport",
     Figure,
     {2022.f, 505.f, 2072.f, 600.f},
     {{1010.f, 505.f, 1050.f, 600.f}, {2022.f, 505.f, 2072.f, 600.f}},
     Role::Character,
     "Boss",
     ""},
    {"OffAtBothEndsOfTheUpdate",
     Figure,
     {2022.f, 505.f, 2072.f, 600.f},
     {{1030.f, 505.f, 1070.f, 600.f}, {2022.f, 505.f, 2072.f, 600.f}},
     Role::Character,
     "Boss",
     "right 10"},
    // The side-view hero's head, the open fault of the standing figures' table: up to 15 px of body above it.
    {"HeroHeadBelowItsBodysTop", Figure, {1010.f, 488.f, 1050.f, 600.f}, {}, Role::Character, "PlayerScroll", ""},
    {"HeroHeadFurtherDown", Figure, {1010.f, 484.f, 1050.f, 600.f}, {}, Role::Character, "PlayerScroll", "top 16"},
    {"HeroBodyBesideItsFigure",
     Figure,
     {1010.f, 500.f, 1070.f, 600.f},
     {},
     Role::Character,
     "PlayerScroll",
     "right 10"},
    {"AnotherHeadBelowItsBodysTop", Figure, {1010.f, 488.f, 1050.f, 600.f}, {}, Role::Character, "Bandit", "top 12"},
    // The cave's key gate (its body x 4305..4355, y 3400..3600) drawn from 3381 down to the corridor's floor at 3560:
    // its body's foot lies in the floor, which draws it; its picture's top stands 19 px above its body's, its sides
    // 4 px beyond its body's.
    {"GateFootInTheFloor",
     {4301.f, 3381.f, 4359.f, 3560.f},
     {4305.f, 3400.f, 4355.f, 3600.f},
     {},
     Role::Solid,
     "Gate",
     "left -4, right -4, top -19",
     {{3900.f, 3560.f, 5730.f, 3600.f}}},
    // The first level's breakable wall (x 6367.5..6412.5) stands with its foot in the tunnel's floor, which the
    // section's screens cut at x 6400; its picture's top stands 5 px above its body's.
    {"WallFootInAFloorCutInTwo",
     {6366.f, 1770.f, 6414.f, 2000.f},
     {6367.5f, 1775.f, 6412.5f, 2025.f},
     {},
     Role::Solid,
     "Wall",
     "top -5",
     {{5120.f, 2000.f, 6400.f, 2160.f}, {6400.f, 2000.f, 6900.f, 2160.f}}},
    {"WallFootOverAGap",
     {6366.f, 1770.f, 6414.f, 2000.f},
     {6367.5f, 1775.f, 6412.5f, 2025.f},
     {},
     Role::Solid,
     "Wall",
     "bottom 25, top -5",
     {{5120.f, 2000.f, 6380.f, 2160.f}, {6400.f, 2000.f, 6900.f, 2160.f}}},
    {"GateFootInTheAir",
     {4301.f, 3381.f, 4359.f, 3560.f},
     {4305.f, 3400.f, 4355.f, 3600.f},
     {},
     Role::Solid,
     "Gate",
     "bottom 40, left -4, right -4, top -19",
     {{3900.f, 3580.f, 5730.f, 3600.f}}},
    // The forest's closed barrier (x 5588..5618, y -105..895) drawn down to its floor (480..720), the level's bottom:
    // the view ends there, and so does what the player sees of the body. Above the view, its top is judged on the
    // view's edge; a gap inside the view still fails.
    {"BodyBeyondTheViewInItsFloor",
     {5588.f, -105.f, 5618.f, 480.f},
     {5588.f, -105.f, 5618.f, 895.f},
     {},
     Role::Solid,
     "ForestBarrier",
     "",
     {{0.f, 480.f, 6560.f, 720.f}},
     {4960.f, 0.f, 6240.f, 720.f}},
    {"BodyBeyondTheInkInTheView",
     {5588.f, -105.f, 5618.f, 400.f},
     {5588.f, -105.f, 5618.f, 895.f},
     {},
     Role::Solid,
     "ForestBarrier",
     "bottom 320",
     {{0.f, 480.f, 6560.f, 720.f}},
     {4960.f, 0.f, 6240.f, 720.f}},
    // The breakable wall at the view's left edge: a 2-px strip of it shows, its foot in the floor.
    {"StripAtTheViewsEdgeInItsFloor",
     {6366.f, 1770.f, 6414.f, 2000.f},
     {6367.5f, 1775.f, 6412.5f, 2025.f},
     {},
     Role::Solid,
     "Wall",
     "top -5",
     {{5120.f, 2000.f, 6400.f, 2160.f}, {6400.f, 2000.f, 6900.f, 2160.f}},
     {6410.5f, 1440.f, 7690.5f, 2160.f}},
    // The stairway's hero high in a jump, his figure above the view, his body's foot 3 px into it: it reaches no
    // further into the view than a body may lie beyond ink. 10 px into it, nothing drawn there fails.
    {"FootAtTheViewsEdge",
     {2065.f, -133.f, 2142.f, -13.f},
     {2089.f, -132.f, 2134.f, 3.f},
     {},
     Role::Character,
     "PlayerScroll",
     "",
     {},
     {1229.f, 0.f, 2509.f, 720.f}},
    {"BodyIntoTheViewUndrawn",
     {2065.f, -133.f, 2142.f, -13.f},
     {2089.f, -125.f, 2134.f, 10.f},
     {},
     Role::Character,
     "PlayerScroll",
     "undrawn",
     {},
     {1229.f, 0.f, 2509.f, 720.f}},
    // The first level's boulder falling into the view from above: the physics step has moved its body 33 px down
    // since the last update placed its picture, which still lies above the view, on the body's place then.
    {"FallingIntoTheViewOneStepAheadOfItsPicture",
     {6640.f, 1450.f, 6690.f, 1500.f},
     {6640.f, 1483.f, 6690.f, 1533.f},
     {{6640.f, 1450.f, 6690.f, 1500.f}},
     Role::Solid,
     "Stalactite",
     "",
     {},
     {5666.f, 1523.f, 6946.f, 2243.f}},
    // The same body with its picture placed elsewhere, out of the view: nothing shows it.
    {"IntoTheViewWithItsPictureElsewhere",
     {6640.f, 1300.f, 6690.f, 1350.f},
     {6640.f, 1483.f, 6690.f, 1533.f},
     {{6640.f, 1450.f, 6690.f, 1500.f}},
     Role::Solid,
     "Stalactite",
     "undrawn",
     {},
     {5666.f, 1523.f, 6946.f, 2243.f}},
    // A picture that did not cover the body where it was: its part in the view is judged as ever.
    {"IntoTheViewBelowAPictureShorterThanItsBody",
     {6640.f, 1450.f, 6690.f, 1480.f},
     {6640.f, 1483.f, 6690.f, 1533.f},
     {{6640.f, 1450.f, 6690.f, 1500.f}},
     Role::Solid,
     "Stalactite",
     "undrawn",
     {},
     {5666.f, 1523.f, 6946.f, 2243.f}},
    // The cave's rolling rock: its round body (r 90 on (1000, 500)) inside its kill zone (r 110), its picture drawn
    // over the kill zone: a picture showing several bodies lies over the box holding them all. Beyond the kill zone
    // it fails; over a sensor apart from the body, on the sides the box of both does not hold.
    {"RockPictureOverItsKillZone",
     {890.f, 390.f, 1110.f, 610.f},
     {910.f, 410.f, 1090.f, 590.f},
     {},
     Role::Solid,
     "CaveRock",
     "",
     {},
     {},
     {{890.f, 390.f, 1110.f, 610.f}}},
    {"RockPictureBeyondItsKillZone",
     {875.f, 375.f, 1125.f, 625.f},
     {910.f, 410.f, 1090.f, 590.f},
     {},
     Role::Solid,
     "CaveRock",
     "left -15, right -15, top -15, bottom -15",
     {},
     {},
     {{890.f, 390.f, 1110.f, 610.f}}},
    {"PictureOverASensorApartFromItsBody",
     {890.f, 390.f, 1110.f, 610.f},
     {910.f, 410.f, 1090.f, 590.f},
     {},
     Role::Solid,
     "CaveRock",
     "left -20",
     {},
     {},
     {{1200.f, 390.f, 1420.f, 610.f}}},
    // The rock falling into the view from above (frame 464 of the cave's route): its body has moved 26 px down since
    // the last update placed its picture and its kill zone on it, wholly above the view then; its picture, larger
    // than its body, reaches into the view. Judged on that place, its bottom is not beyond the picture, nor the
    // picture beyond the rock and its kill zone.
    {"LargerPictureIntoTheViewOneStepBehindItsBody",
     {34.f, 2672.8f, 253.1f, 2893.2f},
     {54.7f, 2720.6f, 234.7f, 2900.6f},
     {{54.6f, 2694.4f, 234.6f, 2874.4f}},
     Role::Solid,
     "CaveRock",
     "",
     {},
     {6.9f, 2879.9f, 1286.9f, 3599.9f},
     {{34.6f, 2674.4f, 254.6f, 2894.4f}}},
    {"NothingInTheView",
     Plank,
     {2000.f, 800.f, 2200.f, 900.f},
     {},
     Role::Solid,
     "Plank",
     "",
     {},
     {0.f, 0.f, 1280.f, 720.f}},
};

class OffBodyJudgeTest : public ::testing::TestWithParam<JudgeCase>
{
};

/// The findings on a body drawn by its own picture, both ways: the body against the picture (judge), and, for a
/// solid or hurting body, its picture against the box of its pair's bodies now and where they were (judgePicture).
std::string judgedBothWays(const e2e::offbody::Look& look, const Box& seen, const e2e::offbody::Inked& inked,
                           const char* owner, const std::vector<Box>& others)
{
    std::vector<Finding> findings = e2e::offbody::judge(look, seen, inked, owner, "picture");
    if (look.role != Role::Character && look.drawn)
    {
        e2e::offbody::Shown shown;
        shown.ink = look.ink;
        std::vector<Box> places = {look.shape.box};
        places.insert(places.end(), look.earlier.begin(), look.earlier.end());
        for (Box place : places)
        {
            for (const Box& other : others)
                place = place.united(other);
            shown.bodies.push_back(place);
        }
        for (const Finding& finding : e2e::offbody::judgePicture(shown, seen, owner, "picture"))
            findings.push_back(finding);
    }
    return text(findings);
}

// Whether a body lies under its picture, and a solid's or hurting body's picture over its bodies: a body more than
// 3 px beyond the ink on any side fails there; a solid's or hurting body's picture more than 3 px beyond the box of
// its pair's bodies fails there with the reach negative, a character's beyond its standing figure's row; a side that
// fits where the body was when the picture was placed does not fail; the exception table's sides pass up to their
// bound.
TEST_P(OffBodyJudgeTest, FailsEachSideBeyondItsTolerance)
{
    const JudgeCase& c = GetParam();
    e2e::offbody::Look look;
    look.role = c.role;
    look.shape.box = c.body;
    look.earlier = c.earlier;
    look.drawn = true;
    look.ink = c.ink;
    EXPECT_EQ(judgedBothWays(look, c.seen, inkedBy(c.ground), c.owner, c.others), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, OffBodyJudgeTest, ::testing::ValuesIn(JudgeCases),
                         [](const ::testing::TestParamInfo<JudgeCase>& info) { return std::string(info.param.name); });

/// A deliberate fault (or its sound counterpart) as the running game would show it in one frame.
struct FaultCase
{
    const char* name;
    e2e::offbody::Role role;
    Box body;
    /// Its own picture's ink; empty: not drawn this frame.
    Box ink;
    /// The figures' table's row a character's picture is judged by; null for none.
    const char* figure;
    /// What the section's pictures ink.
    std::vector<Box> painted;
    const char* expected;
    bool footprint = false;
    /// Its body off (the picture drawn over nothing): only its picture is judged.
    bool off = false;
};

// The view: 1280 x 720 from (0, 0).
constexpr Box View{0.f, 0.f, 1280.f, 720.f};
// A bandit's 40 x 100 body, its figure drawn as the standing figures' row has it (5 px above, 26 behind, 53 ahead).
constexpr Box BanditBody{600.f, 400.f, 640.f, 500.f};
constexpr Box BanditFigure{574.f, 395.f, 693.f, 500.f};
// A stalactite's 60 x 120 sensor under its picture.
constexpr Box StalactiteBody{200.f, 100.f, 260.f, 220.f};
constexpr Box StalactitePicture{197.f, 97.f, 263.f, 223.f};
// A 300 x 40 ledge.
constexpr Box Ledge{800.f, 600.f, 1100.f, 640.f};
// A 160 x 20 slab, and a 112 x 106 boulder.
constexpr Box Slab{400.f, 300.f, 560.f, 320.f};
constexpr Box Boulder{500.f, 400.f, 612.f, 506.f};

Box moved(const Box& box, float dx)
{
    return Box{box.left + dx, box.top, box.right + dx, box.bottom};
}

const FaultCase FaultCases[] = {
    {"BanditUnderItsFigure", Role::Character, BanditBody, BanditFigure, "Bandit", {}, ""},
    {"BanditPictureNeverDrawn", Role::Character, BanditBody, {}, "Bandit", {}, "undrawn"},
    {"BanditPictureMovedSixteenPx", Role::Character, BanditBody, moved(BanditFigure, 16.f), "Bandit", {}, "right -69"},
    {"BanditPictureMovedSixteenPxBack",
     Role::Character,
     BanditBody,
     moved(BanditFigure, -16.f),
     "Bandit",
     {},
     "left -42"},
    {"BanditPictureTwoThousandPxAway",
     Role::Character,
     BanditBody,
     moved(BanditFigure, 2000.f),
     "Bandit",
     {},
     "undrawn"},
    {"StalactiteUnderItsPicture", Role::Hurting, StalactiteBody, StalactitePicture, nullptr, {}, ""},
    {"StalactitePictureMovedFortyPx",
     Role::Hurting,
     StalactiteBody,
     moved(StalactitePicture, 40.f),
     nullptr,
     {},
     "left 37, right -43"},
    {"StalactitePictureNeverDrawn", Role::Hurting, StalactiteBody, {}, nullptr, {}, "undrawn"},
    {"LedgePaintedOnTheSection", Role::Solid, Ledge, {}, nullptr, {{780.f, 590.f, 1120.f, 720.f}}, ""},
    {"LedgeWithNoInkOverIt", Role::Solid, Ledge, {}, nullptr, {}, "undrawn"},
    {"LedgeHalfPainted", Role::Solid, Ledge, {}, nullptr, {{780.f, 590.f, 950.f, 720.f}}, "bare 148"},
    {"HazardUnderItsMark", Role::Hurting, Ledge, {}, nullptr, {{800.f, 600.f, 1100.f, 640.f}}, ""},
    {"FootprintUnderAnything", Role::Character, BanditBody, moved(BanditFigure, 20.f), nullptr, {}, "", true},
    // A character's footprint is judged by its figure's row.
    {"FootprintUnderItsFigureMovedTwentyPx",
     Role::Character,
     BanditBody,
     moved(BanditFigure, 20.f),
     "Bandit",
     {},
     "right -73",
     true},
    {"FootprintUnderNothing", Role::Solid, Ledge, {}, nullptr, {}, "undrawn", true},
    // The arena's slab (its platform 160 x 20) drawn while its platform is off, and while it holds.
    {"SlabDrawnWhileItsPlatformIsOff", Role::Solid, Slab, Slab, nullptr, {}, "bodiless", false, true},
    {"SlabDrawnWhileItsPlatformHolds", Role::Solid, Slab, Slab, nullptr, {}, ""},
    // The first level's mine boulder (a 112 x 106 collider) drawn at twice its body's size, and at its size.
    {"BoulderDrawnTwiceItsBody",
     Role::Solid,
     Boulder,
     {Boulder.left - 56.f, Boulder.top - 53.f, Boulder.right + 56.f, Boulder.bottom + 53.f},
     nullptr,
     {},
     "left -56, right -56, top -53, bottom -53"},
    {"BoulderDrawnAtItsBodysSize", Role::Solid, Boulder, Boulder, nullptr, {}, ""},
};

class OffBodyFaultTest : public ::testing::TestWithParam<FaultCase>
{
};

// Every body in the view that acts on the hero is drawn where it is: nothing drawn over it (its picture not drawn,
// or drawn elsewhere) is "undrawn"; a solid's or a hurting body's part beyond its own picture lies under the
// section's ink; a character's figure reaches beyond its body no further than its row of the figures' table, 3 px
// spared; a solid's or hurting body's picture lies over its body within 3 px, and is not drawn while the body is off
// ("bodiless"); on a floor seen without gravity only whether anything is drawn over a body counts, unless it is a
// character's judged by its figure's row.
TEST_P(OffBodyFaultTest, EachFaultIsFound)
{
    const FaultCase& c = GetParam();
    e2e::offbody::Look look;
    look.role = c.role;
    look.shape.box = c.body;
    look.drawn = !c.ink.empty();
    look.ink = c.ink;
    look.footprint = c.footprint;
    if (c.figure != nullptr)
    {
        const figures::Figure* row = figures::figure(c.figure);
        ASSERT_NE(row, nullptr) << c.figure;
        look.figure = row;
    }
    if (c.off)
    {
        e2e::offbody::Shown shown;
        shown.ink = c.ink;
        EXPECT_EQ(text(e2e::offbody::judgePicture(shown, View, "Owner", "picture")), c.expected);
        return;
    }
    EXPECT_EQ(judgedBothWays(look, View, inkedBy(c.painted), "Owner", {}), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Faults, OffBodyFaultTest, ::testing::ValuesIn(FaultCases),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// The bandit's strike judged by its row of the figures' table: drawn where its row has it, facing right or left, it
// passes; drawn 30 px behind its body, its back reaches 30 px farther than its row lets it.
TEST(OffBodyTest, TheBanditsStrikeDrawnThirtyPxBehindItsBodyIsTraced)
{
    const figures::Figure* strike = figures::figureShowing("Bandit", "Bandit_Attaque");
    ASSERT_NE(strike, nullptr) << "the bandit's strike has no row";
    e2e::offbody::Look look;
    look.role = Role::Character;
    look.shape.box = BanditBody;
    look.figure = strike;
    look.drawn = true;
    for (const bool flipped : {false, true})
    {
        look.flipped = flipped;
        // The widest frame as its row has it: the back on the left facing right, on the right facing left.
        const float back = strike->ink.left;
        const float ahead = strike->ink.right;
        const Box placed{BanditBody.left - (flipped ? ahead : back), BanditBody.top - strike->ink.top,
                         BanditBody.right + (flipped ? back : ahead), BanditBody.bottom + strike->ink.bottom};
        look.ink = placed;
        EXPECT_EQ(text(e2e::offbody::judge(look, View, inkedBy({}), "Bandit", "Bandit_Attaque")), "") << flipped;
        look.ink = moved(placed, flipped ? 30.f : -30.f);
        const std::string side = flipped ? "right" : "left";
        EXPECT_EQ(text(e2e::offbody::judge(look, View, inkedBy({}), "Bandit", "Bandit_Attaque")),
                  side + " -" + std::to_string(std::lround(back + 30.f)))
            << flipped;
    }
}

// A turned thin body (the skull's ramp: 7 x 500 turned 45 degrees) is sampled along its length: under no ink it is
// undrawn, under ink along it it passes.
TEST(OffBodyTest, AThinTurnedBodyIsSampledAlongItsLength)
{
    e2e::offbody::Outline ramp;
    const float h = 250.f / std::sqrt(2.f);
    const float w = 3.5f / std::sqrt(2.f);
    ramp.corners = {{500.f - h - w, 300.f - h + w},
                    {500.f - h + w, 300.f - h - w},
                    {500.f + h + w, 300.f + h - w},
                    {500.f + h - w, 300.f + h + w}};
    ramp.box = Box{500.f - h - w, 300.f - h - w, 500.f + h + w, 300.f + h + w};
    const e2e::offbody::Bare bare = e2e::offbody::bareOf(ramp, ramp.box, {}, Box{}, 400);
    EXPECT_GT(bare.samples, 0);
    EXPECT_EQ(bare.points.size(), static_cast<std::size_t>(bare.samples));
    const e2e::offbody::Inked diagonal = [](float x, float y) { return std::fabs((x - 500.f) - (y - 300.f)) < 8.f; };
    EXPECT_TRUE(e2e::offbody::bareOf(ramp, ramp.box, diagonal, Box{}, 400).points.empty());
}

// Every exception says why, and none lets a side off by more than 45 px, whatever its reason.
TEST(OffBodyTest, EveryExceptionSaysWhyWithinABound)
{
    for (const e2e::offbody::Exception& exception : e2e::offbody::exceptions())
    {
        const std::string who = std::string(exception.owner != nullptr ? exception.owner : "any") + " " +
                                (exception.picture != nullptr ? exception.picture : "any");
        EXPECT_GT(std::string(exception.why).size(), 20u) << who;
        EXPECT_GT(exception.most, 0.f) << who;
        EXPECT_LE(exception.most, e2e::offbody::MostExcepted) << who;
        EXPECT_NE(std::string(exception.test).find('.'), std::string::npos) << who << ": the test that holds it";
    }
}

struct PlaceCase
{
    const char* name;
    /// The texture rectangle, the trim offset and whether the region is stored turned by a quarter.
    sf::IntRect rect;
    sf::Vector2i offset;
    int rotation;
    bool flipX;
    bool flipY;
    std::function<void(sf::Transformable&)> transform;
    /// The ink on the page.
    sf::IntRect ink;
    Box expected;
};

// A 100 x 50 frame at (200, 0) of its page, its ink 20 x 40 px from (210, 10) of the page.
const sf::IntRect Frame(200, 0, 100, 50);
const sf::IntRect FrameInk(210, 10, 20, 40);
const auto Untransformed = [](sf::Transformable&) {};
const auto Placed = [](sf::Transformable& t)
{
    t.setOrigin(50.f, 25.f);
    t.setScale(2.f, 2.f);
    t.setPosition(1000.f, 500.f);
};

const PlaceCase PlaceCases[] = {
    {"AsStored", Frame, {0, 0}, 0, false, false, Untransformed, FrameInk, {10.f, 10.f, 30.f, 50.f}},
    {"TrimOffset", Frame, {7, 3}, 0, false, false, Untransformed, FrameInk, {17.f, 13.f, 37.f, 53.f}},
    {"OriginScaleAndPosition", Frame, {0, 0}, 0, false, false, Placed, FrameInk, {920.f, 470.f, 960.f, 550.f}},
    {"FlippedX", Frame, {0, 0}, 0, true, false, Placed, FrameInk, {1040.f, 470.f, 1080.f, 550.f}},
    {"FlippedY", Frame, {0, 0}, 0, false, true, Placed, FrameInk, {920.f, 450.f, 960.f, 530.f}},
    {"MirroredByANegativeScale",
     Frame,
     {0, 0},
     0,
     false,
     false,
     [](sf::Transformable& t)
     {
         Placed(t);
         t.setScale(-2.f, 2.f);
     },
     FrameInk,
     {1040.f, 470.f, 1080.f, 550.f}},
    {"TurnedAQuarter",
     Frame,
     {0, 0},
     0,
     false,
     false,
     [](sf::Transformable& t)
     {
         Placed(t);
         t.setRotation(90.f);
     },
     FrameInk,
     {950.f, 420.f, 1030.f, 460.f}},
    // Stored turned: the page holds the frame 50 wide and 100 high at (200, 0); page x runs down the frame, page y
    // right to left.
    {"StoredTurned", Frame, {0, 0}, 90, false, false, Untransformed, {210, 20, 20, 20}, {60.f, 10.f, 80.f, 30.f}},
};

class OffBodyPlaceTest : public ::testing::TestWithParam<PlaceCase>
{
};

// The ink of a sprite's frame lies in the world where the sprite draws it: through its quad (trim offset, flips,
// a region stored turned) and its transform (origin, scale, mirror, rotation, position).
TEST_P(OffBodyPlaceTest, InkLiesWhereTheQuadDrawsIt)
{
    const PlaceCase& c = GetParam();
    sf::Transformable transformable;
    c.transform(transformable);
    const std::array<sf::Vertex, 4> quad =
        ombel::Sprite::buildQuad(c.rect, {c.offset.x, c.offset.y}, c.rotation, c.flipX, c.flipY, sf::Color());
    const Box box = e2e::offbody::drawnBox(quad, transformable.getTransform(), c.ink);
    EXPECT_NEAR(box.left, c.expected.left, 0.01f);
    EXPECT_NEAR(box.top, c.expected.top, 0.01f);
    EXPECT_NEAR(box.right, c.expected.right, 0.01f);
    EXPECT_NEAR(box.bottom, c.expected.bottom, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cases, OffBodyPlaceTest, ::testing::ValuesIn(PlaceCases),
                         [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// A disc turned by 45 degrees keeps its box: the box comes from the outline of its ink, not from its ink's box turned.
TEST(OffBodyTest, ATurnedDiscKeepsItsBox)
{
    // A disc of radius 20 centred in a 40 x 40 picture.
    std::vector<std::uint8_t> alpha(40 * 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            alpha[static_cast<std::size_t>(y * 40 + x)] =
                (x - 19.5f) * (x - 19.5f) + (y - 19.5f) * (y - 19.5f) <= 400.f ? 255 : 0;
    const e2e::InkBoxes::Ink ink = drawnink::inkOf(alpha.data(), 40, 40, {0, 0, 40, 40});
    sf::Transformable turned;
    turned.setOrigin(20.f, 20.f);
    turned.setRotation(45.f);
    turned.setPosition(100.f, 100.f);
    const std::array<sf::Vertex, 4> quad =
        ombel::Sprite::buildQuad({0, 0, 40, 40}, {0, 0}, 0, false, false, sf::Color());
    const Box box = e2e::offbody::drawnBox(quad, turned.getTransform(), ink.hull);
    EXPECT_NEAR(box.left, 80.f, 1.f);
    EXPECT_NEAR(box.right, 120.f, 1.f);
    EXPECT_NEAR(box.top, 80.f, 1.f);
    EXPECT_NEAR(box.bottom, 120.f, 1.f);
    const Box boxed = e2e::offbody::drawnBox(quad, turned.getTransform(), ink.box);
    EXPECT_GT(boxed.right - boxed.left, 55.f) << "the ink's box turned holds the disc's corners' too";
}

// No ink, nothing drawn.
TEST(OffBodyTest, EmptyInkIsAnEmptyBox)
{
    const std::array<sf::Vertex, 4> quad = ombel::Sprite::buildQuad(Frame, {0, 0}, 0, false, false, sf::Color());
    EXPECT_TRUE(e2e::offbody::drawnBox(quad, sf::Transform(), sf::IntRect()).empty());
}

// The ink of a region: the box of its pixels with any alpha, clipped to the picture; none in a clear region or an
// unreadable file.
TEST(OffBodyTest, InkOfARegionIsItsPixelsWithAlpha)
{
    // 6 x 4: alpha at (1, 1), (4, 2) and, faint, (5, 3).
    std::uint8_t alpha[24] = {};
    alpha[1 * 6 + 1] = 255;
    alpha[2 * 6 + 4] = 128;
    alpha[3 * 6 + 5] = 1;
    const auto ink = [&alpha](const sf::IntRect& region) { return drawnink::inkOf(alpha, 6, 4, region).box; };
    EXPECT_EQ(ink({0, 0, 6, 4}), sf::IntRect(1, 1, 5, 3));
    EXPECT_EQ(ink({0, 0, 4, 4}), sf::IntRect(1, 1, 1, 1));
    EXPECT_EQ(ink({2, 0, 10, 10}), sf::IntRect(4, 2, 2, 2));
    EXPECT_EQ(ink({2, 0, 2, 4}).width, 0);
    e2e::InkBoxes boxes;
    EXPECT_EQ(boxes.of("no/such/file.png", {0, 0, 4, 4}).box.width, 0);
    EXPECT_EQ(boxes.decodes(), 1);
    EXPECT_EQ(boxes.of("no/such/file.png", {0, 0, 4, 4}).box.width, 0);
    EXPECT_EQ(boxes.decodes(), 1) << "an answer is kept";
}

// A whole picture's ink offered from the pixels the engine decoded (every fourth byte its alpha) is the ink of its
// alpha plane, taken without decoding its file; a part of it, or a picture never offered, is decoded.
TEST(OffBodyTest, AnOfferedPictureIsNotDecodedAgain)
{
    // 6 x 4: alpha at (1, 1) and (4, 2); colour bytes set everywhere.
    std::uint8_t alpha[24] = {};
    alpha[1 * 6 + 1] = 255;
    alpha[2 * 6 + 4] = 128;
    std::uint8_t rgba[96];
    for (int i = 0; i < 24; ++i)
    {
        rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 200;
        rgba[i * 4 + 3] = alpha[i];
    }
    e2e::InkBoxes boxes;
    boxes.offer("no/such/picture.png", rgba, 6, 4);
    const e2e::InkBoxes::Ink& whole = boxes.of("no/such/picture.png", {0, 0, 6, 4});
    const e2e::InkBoxes::Ink plane = drawnink::inkOf(alpha, 6, 4, {0, 0, 6, 4});
    EXPECT_EQ(whole.box, sf::IntRect(1, 1, 4, 2));
    EXPECT_EQ(whole.box, plane.box);
    EXPECT_EQ(whole.hull, plane.hull);
    EXPECT_EQ(boxes.decodes(), 0);
    EXPECT_EQ(boxes.of("no/such/picture.png", {0, 0, 3, 4}).box.width, 0) << "a part is read from the file";
    EXPECT_EQ(boxes.decodes(), 1);
}

// A body drawn as a filled shape (the cave's web: its body's disc) lies under the ink of that shape's fan, as the
// engine fills it; the same disc drawn 60 px aside, or not at all, leaves it undrawn.
TEST(OffBodyTest, ABodyDrawnAsItsShapeLiesUnderItsFan)
{
    constexpr float Radius = 20.f;
    const sf::Vector2f centre(5000.f, 2600.f);
    e2e::offbody::Look web;
    web.role = Role::Solid;
    for (int i = 0; i < 8; ++i)
    {
        const float angle = static_cast<float>(i) * 3.14159265f / 4.f;
        web.shape.corners.push_back(centre + Radius * sf::Vector2f(std::cos(angle), std::sin(angle)));
    }
    web.shape.box = Box{centre.x - Radius, centre.y - Radius, centre.x + Radius, centre.y + Radius};
    const auto disc = [Radius](sf::Vector2f at)
    {
        sf::Transform place;
        place.translate(at);
        return e2e::offbody::fanOf(ombel::Shape::circlePoints(Radius), place);
    };
    const auto judged = [&web](const e2e::offbody::Fan* fan)
    {
        const e2e::offbody::Inked inked = [fan](float x, float y) { return fan != nullptr && fan->holds(x, y); };
        return text(e2e::offbody::judge(web, Box{}, inked, "Web", "Web"));
    };
    const e2e::offbody::Fan over = disc(centre);
    const e2e::offbody::Fan aside = disc(centre + sf::Vector2f(60.f, 0.f));
    EXPECT_EQ(judged(&over), "");
    EXPECT_EQ(judged(&aside), "undrawn");
    EXPECT_EQ(judged(nullptr), "undrawn");
    EXPECT_TRUE(over.holds(centre.x, centre.y));
    EXPECT_FALSE(over.holds(centre.x + Radius + 1.f, centre.y));
}

// The side-view levels are judged, and so is the prison, seen from the side (its bodies as footprints); the top-view
// and isometric levels are not.
TEST(OffBodyTest, TheSideViewLevelsAndThePrisonAreJudged)
{
    EXPECT_TRUE(e2e::offbody::judgesLevel(LevelGroup::SideView));
    EXPECT_TRUE(e2e::offbody::judgesLevel(LevelGroup::Prison));
    EXPECT_FALSE(e2e::offbody::judgesLevel(LevelGroup::TopView));
    EXPECT_FALSE(e2e::offbody::judgesLevel(LevelGroup::Isometric));
}

} // namespace
