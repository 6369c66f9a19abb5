// The mirror room's generated ground against its beam and its play: every beam wall on or inside a collider, and
// the window, the marks and the exit reachable by the hero from the alcove.
#include "levels/support/LevelGround.h"
#include "support/GameStateSupport.h"

#include "Physics/PhysicManager.h"
#include "datagen/LevelProducer.h"
#include "game/levels/mirror/MirrorRoomTable.h"
#include "game/states/LevelSection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <vector>

namespace
{

class MirrorDataTest : public testing::Test
{
protected:
    void SetUp() override
    {
        kinra::PhysicManager::destroyInstance();
        ASSERT_TRUE(testsupport::writeLevelFiles(tree));
        section = std::make_unique<LevelSection>(datagen::LevelProducer::sectionPath("mirror"));
        EXPECT_TRUE(section->loadColliders());
        ground = std::make_unique<testsupport::GroundShapes>(3);
    }
    void TearDown() override
    {
        section->unloadColliders();
        kinra::PhysicManager::destroyInstance();
    }

    /// Solid at (x, y) or at a point within radius of it.
    bool solidNear(float x, float y, float radius) const
    {
        if (ground->solidAt(x, y))
            return true;
        for (int step = 0; step < 16; ++step)
        {
            const float turn = static_cast<float>(step) * 3.14159265f / 8.f;
            if (ground->solidAt(x + radius * std::cos(turn), y + radius * std::sin(turn)))
                return true;
        }
        return false;
    }

    testsupport::DataTree tree;
    std::unique_ptr<LevelSection> section;
    std::unique_ptr<testsupport::GroundShapes> ground;
};

TEST_F(MirrorDataTest, EveryBeamWallLiesOnOrInsideACollider)
{
    int walls = 0;
    for (const MirrorRoom::SegmentPlace& place : MirrorRoom::Segments)
    {
        if (place.kind != MIRROR_WALL)
            continue;
        ++walls;
        // The wall's ends as the room turns it: made at 0.1 degree, then turned.
        const double turn = (0.1f + place.turn) * 3.14159 / 180.0;
        const float half = std::trunc(place.half);
        const float dx = static_cast<float>(half * std::sin(turn));
        const float dy = static_cast<float>(-half * std::cos(turn));
        const int samples = static_cast<int>(2.f * half / 4.f) + 1;
        for (int i = 0; i <= samples; ++i)
        {
            const float k = -1.f + 2.f * static_cast<float>(i) / static_cast<float>(samples);
            const float x = place.x + k * dx;
            const float y = place.y + k * dy;
            EXPECT_TRUE(solidNear(x, y, 2.f)) << "wall at " << place.x << "," << place.y << ": point " << x << "," << y;
        }
    }
    EXPECT_EQ(walls, 29);
}

TEST_F(MirrorDataTest, TheWindowTheMarksAndTheExitAreReachableFromTheAlcove)
{
    // The hero's 20 x 20 body, its centre on a 5 px grid, flooded from its start; the entity stands 20 px right
    // of and below the body's centre.
    constexpr int Cell = 5;
    constexpr int Columns = 1280 / Cell;
    constexpr int Rows = 1440 / Cell;
    constexpr float Half = 10.f;
    constexpr float EntityOffset = 20.f;
    const auto free = [this](float cx, float cy)
    {
        for (float x = cx - Half; x <= cx + Half; x += Half / 2.f)
            for (float y = cy - Half; y <= cy + Half; y += Half / 2.f)
                if (ground->solidAt(x, y))
                    return false;
        return true;
    };
    std::vector<char> seen(static_cast<std::size_t>(Columns * Rows), 0);
    std::deque<std::pair<int, int>> open{{1250 / Cell, 1200 / Cell}};
    ASSERT_TRUE(free(1250.f, 1200.f));
    seen[static_cast<std::size_t>(1200 / Cell * Columns + 1250 / Cell)] = 1;
    bool window = false;
    bool exit = false;
    bool marks[MirrorRoom::MarkCount] = {false, false, false};
    while (!open.empty())
    {
        const auto [column, row] = open.front();
        open.pop_front();
        const float cx = static_cast<float>(column * Cell);
        const float cy = static_cast<float>(row * Cell);
        const float ex = cx + EntityOffset;
        const float ey = cy + EntityOffset;
        window = window || (ex > MirrorRoom::WindowLeft && ex < MirrorRoom::WindowRight && ey > MirrorRoom::WindowTop &&
                            ey < MirrorRoom::WindowBottom);
        for (int mark = 0; mark < MirrorRoom::MarkCount; ++mark)
        {
            const MirrorRoom::Mark& box = MirrorRoom::Marks[mark];
            marks[mark] = marks[mark] || (ex > box.left && ex < box.right && ey > box.top && ey < box.bottom);
        }
        // The exit's 100 x 100 sensor around (1200, 150) meets the body.
        exit = exit || (std::fabs(cx - 1200.f) < 50.f + Half && std::fabs(cy - 150.f) < 50.f + Half);
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& step : steps)
        {
            const int nc = column + step[0];
            const int nr = row + step[1];
            if (nc < 0 || nr < 0 || nc >= Columns || nr >= Rows)
                continue;
            char& mark = seen[static_cast<std::size_t>(nr * Columns + nc)];
            if (mark != 0)
                continue;
            mark = 1;
            if (free(static_cast<float>(nc * Cell), static_cast<float>(nr * Cell)))
                open.emplace_back(nc, nr);
        }
    }
    EXPECT_TRUE(window);
    EXPECT_TRUE(exit);
    for (int mark = 0; mark < MirrorRoom::MarkCount; ++mark)
        EXPECT_TRUE(marks[mark]) << "mark " << mark + 1;
}

} // namespace
