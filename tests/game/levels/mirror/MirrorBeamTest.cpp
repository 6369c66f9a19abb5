/*
 * Traces the light beam through a rebuilt mirror room and through small hand-made scenes. A trace
 * starts at the window and makes one segment after another: each looks for the mirror or wall it
 * meets, and a reflection starts the next one until something stops the beam, nothing is met or
 * the cap is reached. The room tests pin the exact path and which combination reaches a vampire;
 * the others test single hit rules and the arithmetic at its limits, where slopes turn infinite or
 * rounding goes below zero.
 */
#include "game/levels/mirror/MirrorBeam.h"

#include "game/common/Vecteur.h"
#include "game/entities/Mirror.h"
#include "game/levels/mirror/MirrorRoomTable.h"
#include "support/EntitySupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

namespace
{

using Segment = MirrorBeam::Segment;
using V = kinra::Vector2<float>;

/// The room's 39 segments as the room makes them, with the chosen variants in play.
struct Room
{
    // The numbers in inPlay are positions in MirrorRoom::Segments, because the mirrors are made in
    // table order. A mirror set active here reflects; a variant left out lets the beam through.
    // The closing update is needed since the angles change after construction.
    explicit Room(const std::set<int>& inPlay = {})
        : window(MirrorRoom::BeamStartX, MirrorRoom::BeamStartY, MirrorRoom::WindowMirrorHalf)
    {
        for (const MirrorRoom::SegmentPlace& place : MirrorRoom::Segments)
        {
            owned.push_back(std::make_unique<Mirror>(place.x, place.y, place.half));
            owned.back()->kind = place.kind;
            owned.back()->angle += place.turn;
        }
        for (int index : inPlay)
            owned[static_cast<std::size_t>(index)]->kind = MIRROR_ACTIVE;
        update();
    }
    // The new mirror goes to the end, so in a room of 39 segments it gets index 39. The returned
    // reference stays good while the Room lives: the vector may move its pointers, but not the
    // mirrors they own.
    Mirror& addFree(float x, float y, float angle)
    {
        owned.push_back(std::make_unique<Mirror>(x, y, 64.f));
        owned.back()->kind = MIRROR_FREE;
        owned.back()->angle = angle;
        update();
        return *owned.back();
    }
    void update()
    {
        // Built anew each time from the owners, in the same order, so that a hitIndex from the
        // trace is also an index into owned.
        list.clear();
        for (auto& mirror : owned)
        {
            mirror->updateGeometry();
            list.push_back(mirror.get());
        }
    }
    std::vector<Segment> trace() const
    {
        std::vector<Segment> out;
        MirrorBeam::trace(list, window, V(MirrorRoom::BeamStartX, MirrorRoom::BeamStartY), MirrorRoom::BeamRotation,
                          out);
        return out;
    }

    std::vector<std::unique_ptr<Mirror>> owned;
    std::vector<Mirror*> list;
    Mirror window;
};

/// Distance from point to the drawn piece of segment (start to start + length along its direction).
float distanceToPiece(const Segment& segment, V point)
{
    const MirrorBeam::Reach reach = MirrorBeam::reach(segment, point);
    if (reach.along <= 0.f)
        return reach.distance;
    if (reach.along <= segment.length)
        return reach.across;
    const float beyond = reach.along - segment.length;
    return std::sqrt(beyond * beyond + reach.across * reach.across);
}

class MirrorBeamTest : public testsupport::EntityFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, and the image is registered before a test body makes its
        // first Mirror.
        EntityFixture::SetUp();
        testsupport::registerFakeImage("mir", 16, 128);
    }
};

/// The variants in play of a combination: none or one per mark.
std::set<int> combination(int first, int second, int third)
{
    std::set<int> inPlay;
    for (int index : {first, second, third})
        if (index != 0)
            inPlay.insert(index);
    return inPlay;
}

TEST_F(MirrorBeamTest, WithNoVariantTheBeamTurnsOnTheFixedMirrorAndEndsOnTheRightWall)
{
    const std::vector<Segment> beam = Room().trace();
    ASSERT_EQ(beam.size(), 2u);
    EXPECT_EQ(beam[0].hitIndex, 29);
    EXPECT_EQ(beam[0].hit, MirrorBeam::Reflects);
    EXPECT_NEAR(beam[0].hitPoint.x, 595.f, 0.1f);
    EXPECT_NEAR(beam[0].hitPoint.y, 1093.5f, 0.1f);
    EXPECT_NEAR(beam[0].length, 340.f, 0.1f);
    // The numbers belong together: from (425, 1388) at rotation 30 the slope is -1.732, the
    // intercept 1388 + 1.732 * 425 = 2124.12, and at x 595 the line is at y 1093.5.
    EXPECT_NEAR(beam[0].slope, -1.7320508f, 1e-5f);
    EXPECT_NEAR(beam[0].intercept, 2124.12f, 0.01f);
    // -269.7 is the same turn as 90.3, which is 0.3 degrees below straight right. Over the 640 to
    // the wall the beam therefore sinks by about 3.4, from 1093.5 to 1097.
    EXPECT_NEAR(beam[1].rotation, -269.7f, 0.01f);
    EXPECT_EQ(beam[1].hitIndex, 10);
    EXPECT_EQ(beam[1].hit, MirrorBeam::Stops);
    EXPECT_NEAR(beam[1].hitPoint.x, 1235.f, 0.2f);
    EXPECT_NEAR(beam[1].hitPoint.y, 1097.f, 0.2f);
}

TEST_F(MirrorBeamTest, OfTheSixtyVariantCombinationsOnlyOneReachesTheFirstVampire)
{
    const V vampire(MirrorRoom::Vampire1X, MirrorRoom::Vampire1Y);
    int combinations = 0;
    // Three choices for the first mark, four for the second and five for the third, each with 0
    // for none: 3 * 4 * 5 = 60.
    for (int first : {0, 30, 31})
        for (int second : {0, 32, 33, 34})
            for (int third : {0, 35, 36, 37, 38})
            {
                ++combinations;
                const std::vector<Segment> beam = Room(combination(first, second, third)).trace();
                float nearest = 1e9f;
                std::size_t at = 0;
                for (std::size_t i = 0; i < beam.size(); ++i)
                    if (distanceToPiece(beam[i], vampire) < nearest)
                    {
                        nearest = distanceToPiece(beam[i], vampire);
                        at = i;
                    }
                if (first == 30 && second == 33 && third == 35)
                {
                    EXPECT_EQ(at, 4u) << "the fifth segment";
                    EXPECT_NEAR(nearest, 8.5f, 0.1f);
                    EXPECT_EQ(beam.back().hitIndex, 13);
                    EXPECT_EQ(beam.back().hit, MirrorBeam::Stops);
                }
                else
                {
                    // The wide gap between 8.5 and 490 shows that no other combination comes near,
                    // so a small shift in the room's geometry can't turn a miss into a hit
                    // unnoticed.
                    EXPECT_GT(nearest, 490.f) << first << " " << second << " " << third;
                }
            }
    EXPECT_EQ(combinations, 60);
}

TEST_F(MirrorBeamTest, TheFreeMirrorTurnedSendsTheThirdSegmentPastTheSecondVampire)
{
    Room room;
    // The centre lies on the way of the second segment, which runs at about y 1095 here, so the
    // beam meets it before the right wall at x 1235.
    room.addFree(955.f, 1095.f, 222.1f);
    const std::vector<Segment> beam = room.trace();
    ASSERT_EQ(beam.size(), 3u);
    EXPECT_EQ(beam[1].hitIndex, 39);
    const MirrorBeam::Reach reach = MirrorBeam::reach(beam[2], V(MirrorRoom::Vampire2X, MirrorRoom::Vampire2Y));
    EXPECT_TRUE(reach.ahead);
    // Together with ahead this places the vampire beside the drawn piece; only then does the
    // distance across the line say how near the beam itself passes.
    EXPECT_LE(reach.along, beam[2].length);
    EXPECT_NEAR(reach.across, 70.f, 1.f);
    EXPECT_LT(reach.across, MirrorRoom::BurnReach);
}

/// A lone segment for the hit rules: centre, turn, kind.
std::unique_ptr<Mirror> segmentAt(float x, float y, float angle, int kind, float half = 64.f)
{
    auto mirror = std::make_unique<Mirror>(x, y, half);
    mirror->angle = angle;
    mirror->kind = kind;
    // Has to follow the change of angle, as in Room::update, so that the hit test works on the
    // turned segment.
    mirror->updateGeometry();
    return mirror;
}

TEST_F(MirrorBeamTest, EachKindAndSideMeetsTheBeamByItsRule)
{
    // The beam leaves (0, 0) going right (rotation 90) from a source facing right; the target stands across it.
    struct Row
    {
        const char* what;
        float x;
        float angle;
        int kind;
        MirrorBeam::Hit expected;
        // Last and with a default, so that only the row beside the beam has to name it. There the
        // wall spans y 136 to 264 (200 less and plus 64) and the beam at y 0 passes it by.
        float y = 0.f;
    };
    // At 0.1 degrees a segment stands nearly upright with its normal to the right, the way the
    // beam travels, so the beam meets its back; at 180.1 the normal points against the beam. For
    // walls the side makes no difference. An exactly upright line would have no finite slope,
    // which the extra 0.1 avoids.
    const Row rows[] = {
        {"a wall across the beam stops it", 300.f, 0.1f, MIRROR_WALL, MirrorBeam::Stops},
        {"a slanted wall across the beam stops it", 300.f, 45.1f, MIRROR_WALL, MirrorBeam::Stops},
        {"a wall whose line the beam crosses past its end is missed", 300.f, 0.1f, MIRROR_WALL, MirrorBeam::NoHit,
         200.f},
        {"a mirror facing the beam reflects", 300.f, 180.1f, MIRROR_ACTIVE, MirrorBeam::Reflects},
        {"a mirror met from its back stops it", 300.f, 0.1f, MIRROR_ACTIVE, MirrorBeam::Stops},
        {"the free mirror facing the beam reflects", 300.f, 180.1f, MIRROR_FREE, MirrorBeam::Reflects},
        {"a mirror behind the source is not met", -300.f, 180.1f, MIRROR_ACTIVE, MirrorBeam::NoHit},
        {"a variant lets the beam through", 300.f, 180.1f, MIRROR_VARIANT, MirrorBeam::NoHit},
        {"an unknown kind lets the beam through", 300.f, 180.1f, 2, MirrorBeam::NoHit},
    };
    const std::unique_ptr<Mirror> source = segmentAt(0.f, 0.f, 0.1f, MIRROR_ACTIVE);
    // The rows about facing and about lying behind the source mean nothing if the source itself
    // faces the other way.
    ASSERT_GT(source->normal->getX(), 0.f) << "the source faces right";
    const Segment beam = MirrorBeam::leave(V(0.f, 0.f), 90.f, source.get());
    for (const Row& row : rows)
    {
        const std::unique_ptr<Mirror> target = segmentAt(row.x, row.y, row.angle, row.kind);
        EXPECT_EQ(MirrorBeam::mirrorHitTest(beam.slope, beam.intercept, *target, *source, beam.direction), row.expected)
            << row.what;
    }
}

TEST_F(MirrorBeamTest, ABeamMeetingNothingIsDrawnAtFullLengthAndEnds)
{
    Room room;
    // Variants are never met, so this empties the room without changing its geometry. The first
    // segment then ends the trace with no hit index.
    for (Mirror* mirror : room.list)
        mirror->kind = MIRROR_VARIANT;
    const std::vector<Segment> beam = room.trace();
    ASSERT_EQ(beam.size(), 1u);
    EXPECT_EQ(beam[0].length, MirrorBeam::MissLength);
    EXPECT_EQ(beam[0].hitIndex, -1);
    EXPECT_EQ(beam[0].hit, MirrorBeam::NoHit);
}

TEST_F(MirrorBeamTest, AHitBehindTheStartIsNotMet)
{
    const std::unique_ptr<Mirror> source = segmentAt(0.f, 0.f, 0.1f, MIRROR_ACTIVE);
    const std::unique_ptr<Mirror> wall = segmentAt(-300.f, 0.f, 0.1f, MIRROR_WALL);
    Segment beam = MirrorBeam::leave(V(0.f, 0.f), 90.f, source.get());
    // The endless line at y 0 does cross the wall, at x -300, but the beam travels right. The step
    // has to drop that crossing and keep the full length.
    MirrorBeam::step(beam, {wall.get()});
    EXPECT_EQ(beam.hit, MirrorBeam::NoHit);
    EXPECT_EQ(beam.length, MirrorBeam::MissLength);
}

TEST_F(MirrorBeamTest, TwoFacingMirrorsStopTheTraceAtItsCap)
{
    // Two mirrors face each other across the beam's way: it bounces between them every segment.
    const std::unique_ptr<Mirror> window = segmentAt(0.f, 500.f, 0.1f, MIRROR_ACTIVE);
    // Long enough to catch the beam while the room's reflection rule bends it a little at each bounce.
    const std::unique_ptr<Mirror> right = segmentAt(300.f, 500.f, 180.1f, MIRROR_ACTIVE, 1000.f);
    const std::unique_ptr<Mirror> left = segmentAt(-300.f, 500.f, 0.1f, MIRROR_ACTIVE, 1000.f);
    std::vector<Segment> beam;
    // The order of the list gives the indices: the right mirror is 0 and the left one 1. The
    // window is only the source and not in the list, so the beam passes the middle freely on its
    // way back.
    MirrorBeam::trace({right.get(), left.get()}, *window, V(0.f, 500.f), 90.f, beam);
    // The cap is the only end here, since each segment reflects; without it the trace would not
    // finish.
    ASSERT_EQ(static_cast<int>(beam.size()), MirrorBeam::MaxSegments);
    EXPECT_EQ(beam.back().hit, MirrorBeam::Reflects) << "the beam would go on; the trace stops quietly";
    EXPECT_EQ(beam[1].hitIndex, 1) << "back to the left mirror";
}

TEST_F(MirrorBeamTest, AMeetingPointThatIsNotFiniteIsNoHit)
{
    struct Row
    {
        const char* what;
        float beamRotation;
        /// The wall's line against the beam's: the same slope and this intercept offset (parallel), or its own.
        bool parallel;
        float offset;
    };
    const Row rows[] = {
        // Rotation 0: the direction's x is 0, the line's slope infinite.
        {"a vertical beam across a wall", 0.f, false, 0.f},
        {"a wall on the beam's own line", 45.f, true, 0.f},
        {"a wall parallel to the beam, beside it", 45.f, true, 40.f},
    };
    const std::unique_ptr<Mirror> source = segmentAt(0.f, 0.f, 0.1f, MIRROR_ACTIVE);
    for (const Row& row : rows)
    {
        Segment beam = MirrorBeam::leave(V(0.f, 0.f), row.beamRotation, source.get());
        // A wall across the way 300 ahead, then laid along the beam's line for the parallel rows.
        const std::unique_ptr<Mirror> wall =
            segmentAt(beam.direction.x / 128.f * 300.f, beam.direction.y / 128.f * 300.f, 90.1f, MIRROR_WALL);
        if (row.parallel)
        {
            wall->slope = beam.slope;
            wall->intercept = beam.intercept + row.offset;
        }
        // The crossing of the two lines, worked out here to show that the row really gives a value
        // that is not finite. On the same line it is 0 / 0, not a number; 40 beside it, -40 / 0,
        // minus infinity.
        const float x = (beam.intercept - wall->intercept) / (wall->slope - beam.slope);
        EXPECT_FALSE(std::isfinite(x) && std::isfinite(beam.slope * x + beam.intercept)) << row.what;
        EXPECT_EQ(MirrorBeam::mirrorHitTest(beam.slope, beam.intercept, *wall, *source, beam.direction),
                  MirrorBeam::NoHit)
            << row.what;
        MirrorBeam::step(beam, {wall.get()});
        EXPECT_EQ(beam.hit, MirrorBeam::NoHit) << row.what;
        EXPECT_EQ(beam.length, MirrorBeam::MissLength) << row.what;
    }
}

TEST_F(MirrorBeamTest, APointOnTheLineLiesAtNoDistanceFromIt)
{
    const Segment beam = MirrorBeam::leave(V(425.f, 1388.f), 30.f, nullptr);
    const float unitX = beam.direction.x / 128.f;
    const float unitY = beam.direction.y / 128.f;
    int belowZero = 0;
    for (float along = 1.f; along < 1469.f; along += 1.f)
    {
        const V point(425.f + along * unitX, 1388.f + along * unitY);
        const MirrorBeam::Reach reach = MirrorBeam::reach(beam, point);
        const float wx = point.x - 425.f;
        const float wy = point.y - 1388.f;
        // For a point on the line both squares are nearly equal, and rounding can make their
        // difference negative. The square root of a negative number is not finite, which the check
        // on across would catch.
        if (wx * wx + wy * wy - reach.along * reach.along < 0.f)
            ++belowZero;
        ASSERT_TRUE(std::isfinite(reach.across)) << along;
        EXPECT_LT(reach.across, 1.f) << along;
        EXPECT_TRUE(reach.ahead);
    }
    // Makes sure the loop has really met the negative case; otherwise the checks above could pass
    // without testing it.
    EXPECT_GT(belowZero, 0) << "rounding puts some points a hair past the line";
}

} // namespace
