/*
 * Drives a TravelPath frame by frame with a fixed frame time and reads the CameraPath inside it. A
 * path of n segments takes n + 1 points, set before the first update, and counts as running from
 * that update until it is finished. The tests cover a full run and a remake, points outside the
 * range, and paths with no segment to run.
 */
#include "game/levels/mirror/TravelPath.h"

#include "game/states/CameraPath.h"
#include "game/states/GameManager.h"
#include "support/GameStateSupport.h"

#include <gtest/gtest.h>

namespace
{

using V = kinra::Vector2<float>;

class TravelPathTest : public testsupport::GameStateFixture
{
protected:
    void SetUp() override
    {
        GameStateFixture::SetUp();
        GameManager::getInstance()->frameTime = 0.25f;
    }

    /// Frames of 0.25 s, the path updated in each, until it is finished (at most limit); the frames run.
    int runToEnd(TravelPath& travel, int limit = 100)
    {
        int frames = 0;
        for (; frames < limit && !travel.path().isFinished(); ++frames)
        {
            travel.path().update();
        }
        return frames;
    }
};

TEST_F(TravelPathTest, RunsOverItsPointsAsSetAndRunsAgainOnceRemade)
{
    TravelPath travel(2);
    EXPECT_FALSE(travel.running()) << "not started";
    const V points[] = {{0.f, 0.f}, {100.f, 0.f}, {100.f, 50.f}};
    for (std::size_t i = 0; i < 3; ++i)
        travel.setPoint(i, points[i]);
    travel.path().update();
    EXPECT_TRUE(travel.running());
    // 0.4 x 0.25 = 0.1 of a segment a frame, and 0.1 of the 100 units to the second point is x =
    // 10.
    EXPECT_FLOAT_EQ(travel.path().x, 10.f) << "0.4 segments a second for 0.25 s along the first";
    const int frames = runToEnd(travel);
    // Two segments at 0.1 a frame take about 20 frames, so reaching 100 means the path never
    // finished.
    EXPECT_LT(frames, 100);
    EXPECT_FALSE(travel.running()) << "finished";
    EXPECT_FLOAT_EQ(travel.path().savedY, 50.f) << "ends on the last point";

    const CameraPath* before = &travel.path();
    travel.remake();
    EXPECT_NE(&travel.path(), before);
    EXPECT_EQ(travel.path().index, 0);
    EXPECT_EQ(travel.path().passes, 0);
    EXPECT_FALSE(travel.running());
    EXPECT_EQ(travel.path().points[2].y, 50.f) << "the same points";
}

TEST_F(TravelPathTest, PointsOutOfItsRangeAreIgnored)
{
    TravelPath travel(1);
    // One segment has the points 0 and 1, so index 2 is the first one outside.
    travel.setPoint(2, V(7.f, 7.f));
    travel.setPoint(1, V(3.f, 4.f));
    EXPECT_EQ(travel.path().points[1].x, 3.f);
    EXPECT_EQ(travel.path().points[0].x, 0.f);
}

TEST_F(TravelPathTest, FewerThanOneSegmentIsParkedAtOnce)
{
    for (const int segments : {0, -1, -40})
    {
        TravelPath travel(segments);
        travel.setPoint(0, V(1.f, 1.f));
        travel.setPoint(1, V(1.f, 1.f));
        EXPECT_TRUE(travel.path().isFinished()) << segments;
        EXPECT_FALSE(travel.running()) << segments;
        // Updating a parked path must not start it.
        travel.path().update();
        EXPECT_FALSE(travel.running()) << segments;
    }
}

} // namespace
