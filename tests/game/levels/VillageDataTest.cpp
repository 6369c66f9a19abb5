// The generated village ("level3ISO") against the village level: the hero's 18 x 8 body reaches every doorway,
// quest object, the old archer and the exit corner from the start; the patrols keep 35 px from the ground; starts
// are outdoors, quest objects indoors, and each house picture has its house's size.
#include "levels/support/LevelGround.h"
#include "support/LevelFixture.h"

#include "Physics/PhysicObject.h"
#include "Physics/Sensor.h"
#include "datagen/AssetTable.h"
#include "datagen/LevelProducer.h"
#include "game/common/ProgramState.h"
#include "game/enemies/Guard_ISO.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PlayerISO.h"
#include "game/entities/Pnj.h"
#include "game/levels/Level3.h"
#include "game/states/GameManager.h"
#include "graphics/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <vector>

namespace
{

using Vec = kinra::Vector2<float>;

/// A house of the sheet: its box and its doors (inside, the body's centre just past the doorway).
struct HouseBox
{
    float left;
    float top;
    float right;
    float bottom;
};
const HouseBox Houses[] = {{2330, 1200, 2730, 1394}, {2110, 1795, 2560, 1990}, {2690, 1790, 3130, 2082},
                           {3190, 2420, 3600, 2605}, {4385, 2600, 4850, 2865}, {700, 2900, 1150, 3220}};

struct Door
{
    float x;
    float y;
    int slant;
};
const Door Doors[] = {{2398, 1384, 1}, {2170, 1980, 1}, {755, 3210, 1}, {4438, 2855, 1},
                      {3030, 2072, 0}, {913, 3165, 0},  {3363, 2595, 0}};

constexpr float BodyHalfWidth = 9.f;
constexpr float BodyHalfHeight = 4.f;
constexpr float PatrolClearance = 35.f;

bool insideBox(const HouseBox& box, float x, float y)
{
    return x > box.left && x < box.right && y > box.top && y < box.bottom;
}

bool indoors(float x, float y)
{
    return std::any_of(std::begin(Houses), std::end(Houses),
                       [x, y](const HouseBox& box) { return insideBox(box, x, y); });
}

/// Distance from a point to a convex polygon (0 inside).
float distanceTo(const std::vector<Vec>& shape, Vec point)
{
    float nearest = std::numeric_limits<float>::max();
    bool positive = false;
    bool negative = false;
    for (std::size_t i = 0; i < shape.size(); ++i)
    {
        const Vec a = shape[i];
        const Vec b = shape[(i + 1) % shape.size()];
        const Vec edge = b - a;
        const float side = edge.x * (point.y - a.y) - edge.y * (point.x - a.x);
        positive = positive || side > 0.f;
        negative = negative || side < 0.f;
        const float length2 = edge.x * edge.x + edge.y * edge.y;
        float t = length2 > 0.f ? ((point.x - a.x) * edge.x + (point.y - a.y) * edge.y) / length2 : 0.f;
        t = std::clamp(t, 0.f, 1.f);
        const Vec foot(a.x + edge.x * t, a.y + edge.y * t);
        nearest = std::min(nearest, std::hypot(point.x - foot.x, point.y - foot.y));
    }
    return positive && negative ? nearest : 0.f;
}

/// Where the hero's body centre can go from a start, on a 2-px grid: a cell is free when the body's box there
/// overlaps no ground shape's bounding box (exact for the axis-aligned pieces the village is made of).
class Reach
{
public:
    static constexpr int Step = 2;

    Reach(const testsupport::GroundShapes& ground, int width, int height, Vec start)
        : m_columns(width / Step), m_rows(height / Step), m_free(m_columns * m_rows, 1), m_reached(m_free.size(), 0)
    {
        for (const auto& shape : ground.shapes())
        {
            float left = shape.front().x, right = left, top = shape.front().y, bottom = top;
            for (const Vec& point : shape)
            {
                left = std::min(left, point.x);
                right = std::max(right, point.x);
                top = std::min(top, point.y);
                bottom = std::max(bottom, point.y);
            }
            // Body centres strictly closer than half the body are blocked.
            const int fromColumn = std::max(0, static_cast<int>(std::floor((left - BodyHalfWidth) / Step)));
            const int toColumn = std::min(m_columns - 1, static_cast<int>(std::ceil((right + BodyHalfWidth) / Step)));
            const int fromRow = std::max(0, static_cast<int>(std::floor((top - BodyHalfHeight) / Step)));
            const int toRow = std::min(m_rows - 1, static_cast<int>(std::ceil((bottom + BodyHalfHeight) / Step)));
            for (int row = fromRow; row <= toRow; ++row)
                for (int column = fromColumn; column <= toColumn; ++column)
                {
                    const float x = static_cast<float>(column * Step);
                    const float y = static_cast<float>(row * Step);
                    if (x - BodyHalfWidth < right && x + BodyHalfWidth > left && y - BodyHalfHeight < bottom &&
                        y + BodyHalfHeight > top)
                        m_free[index(column, row)] = 0;
                }
        }
        fill(start);
    }

    bool freeAt(Vec point) const { return m_free[index(column(point.x), row(point.y))] != 0; }
    /// Whether a reached centre lies within radius of point.
    bool reachedNear(Vec point, float radius) const
    {
        const int reach = static_cast<int>(radius) / Step;
        for (int row = this->row(point.y) - reach; row <= this->row(point.y) + reach; ++row)
            for (int column = this->column(point.x) - reach; column <= this->column(point.x) + reach; ++column)
            {
                if (row < 0 || row >= m_rows || column < 0 || column >= m_columns || !m_reached[index(column, row)])
                    continue;
                if (std::hypot(static_cast<float>(column * Step) - point.x, static_cast<float>(row * Step) - point.y) <=
                    radius)
                    return true;
            }
        return false;
    }

private:
    int column(float x) const { return std::clamp(static_cast<int>(std::lround(x / Step)), 0, m_columns - 1); }
    int row(float y) const { return std::clamp(static_cast<int>(std::lround(y / Step)), 0, m_rows - 1); }
    std::size_t index(int column, int row) const
    {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) + static_cast<std::size_t>(column);
    }

    void fill(Vec start)
    {
        std::deque<std::pair<int, int>> open;
        if (!freeAt(start))
            return;
        open.emplace_back(column(start.x), row(start.y));
        m_reached[index(open.front().first, open.front().second)] = 1;
        while (!open.empty())
        {
            const auto [c, r] = open.front();
            open.pop_front();
            const int moves[][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& move : moves)
            {
                const int nc = c + move[0];
                const int nr = r + move[1];
                if (nc < 0 || nc >= m_columns || nr < 0 || nr >= m_rows)
                    continue;
                const std::size_t at = index(nc, nr);
                if (m_free[at] == 0 || m_reached[at] != 0)
                    continue;
                m_reached[at] = 1;
                open.emplace_back(nc, nr);
            }
        }
    }

    int m_columns;
    int m_rows;
    std::vector<std::uint8_t> m_free;
    std::vector<std::uint8_t> m_reached;
};

void registerFromTable(const std::vector<std::string>& files)
{
    for (const std::string& file : files)
    {
        const datagen::AssetRow* row = datagen::AssetTable::standard().find(file);
        ASSERT_NE(row, nullptr) << file;
        for (const std::string& name : row->names)
        {
            if (row->kind == datagen::AssetKind::Image)
                testsupport::registerFakeImage(name, static_cast<unsigned>(row->width),
                                               static_cast<unsigned>(row->height));
            else if (row->kind != datagen::AssetKind::Sound && row->kind != datagen::AssetKind::Music)
                testsupport::registerFakeAnimation(name, std::max(row->frames, 1), 100.f,
                                                   static_cast<unsigned>(row->width),
                                                   static_cast<unsigned>(row->height));
        }
    }
}

class VillageDataTest : public testsupport::LevelFixture
{
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        ASSERT_TRUE(testsupport::writeLevelFiles(tree));
        useSectionFile(datagen::LevelProducer::sectionPath("level3ISO"));
        registerFromTable(Level3::assetFiles());
        registerFromTable(Guard_ISO::assetFiles());
        registerFromTable(PlayerISO::assetFiles());
        village = build<Level3>(STATE_LEVEL3);
    }

    testsupport::DataTree tree;
    Level3* village = nullptr;
};

TEST_F(VillageDataTest, TheHerosBodyReachesEveryDoorwayObjectTheArcherAndTheExitCorner)
{
    const testsupport::GroundShapes ground(3);
    ASSERT_FALSE(ground.shapes().empty());
    const Vec start = currentPlayer()->bodies.front()->getPosition();
    const Reach reach(ground, 5120, 3600, start);
    EXPECT_TRUE(reach.freeAt(start));
    // Walls hold the body off: a house's west wall and the border.
    EXPECT_FALSE(reach.freeAt(Vec(2340.f, 1300.f)));
    EXPECT_FALSE(reach.freeAt(Vec(10.f, 1800.f)));
    for (const Door& door : Doors)
    {
        const float doorway = door.slant == 1 ? door.x - 15.f : door.x + 15.f;
        // The doorway itself, and the room behind it.
        EXPECT_TRUE(reach.reachedNear(Vec(doorway, door.y), 2.f)) << "doorway " << door.x << "," << door.y;
        EXPECT_TRUE(reach.reachedNear(Vec(doorway, door.y - 30.f), 2.f)) << "inside " << door.x << "," << door.y;
    }
    for (const auto& object : questObjects)
        EXPECT_TRUE(reach.reachedNear(object->sensor->getPosition(), 15.f + BodyHalfHeight));
    // The archer talks within 50 of the hero's entity, which stands 20 above the body.
    const Pnj* archer = village->npcs.front();
    EXPECT_TRUE(reach.reachedNear(Vec(archer->x, archer->y + 20.f), 45.f));
    // The exit: entity x from 4950, y up to 260, so a body at x 4950 or more and y 280 or less.
    EXPECT_TRUE(reach.reachedNear(Vec(4980.f, 260.f), 20.f));
}

TEST_F(VillageDataTest, PatrolsKeepTheirDistanceFromTheGround)
{
    const testsupport::GroundShapes ground(3);
    int patrols = 0;
    for (Entity* entity : GameManager::getInstance()->characters)
    {
        auto* guard = dynamic_cast<Guard_ISO*>(entity);
        if (guard == nullptr || guard->route > 5)
            continue;
        ++patrols;
        float nearest = std::numeric_limits<float>::max();
        Vec where;
        // Long enough for every route to come round at least once.
        for (int frame = 0; frame < 2500; ++frame)
        {
            guard->think();
            const Vec at = guard->bodies.front()->getPosition();
            for (const auto& shape : ground.shapes())
            {
                const float distance = distanceTo(shape, at);
                if (distance < nearest)
                {
                    nearest = distance;
                    where = at;
                }
            }
        }
        EXPECT_GE(nearest, PatrolClearance) << "route " << guard->route << " at " << where.x << "," << where.y;
    }
    EXPECT_EQ(patrols, 5);
}

TEST_F(VillageDataTest, StartsAreOutdoorsObjectsIndoorsAndHousePicturesFitTheirHouses)
{
    EXPECT_FALSE(insideHouse);
    const Vec start = currentPlayer()->bodies.front()->getPosition();
    EXPECT_FALSE(indoors(start.x, start.y));
    for (Entity* entity : GameManager::getInstance()->characters)
    {
        const Vec at = entity->bodies.empty() ? Vec(entity->x, entity->y) : entity->bodies.front()->getPosition();
        EXPECT_FALSE(indoors(at.x, at.y)) << "character at " << at.x << "," << at.y;
    }
    for (const auto& object : questObjects)
    {
        const Vec at = object->sensor->getPosition();
        EXPECT_TRUE(indoors(at.x, at.y)) << "quest object at " << at.x << "," << at.y;
    }
    ASSERT_EQ(village->houses.size(), 6u);
    for (const auto& house : village->houses)
    {
        const Vec top = house->getPosition(1);
        const auto match = std::find_if(std::begin(Houses), std::end(Houses),
                                        [&top](const HouseBox& box) { return box.left == top.x && box.top == top.y; });
        ASSERT_NE(match, std::end(Houses)) << top.x << "," << top.y;
        EXPECT_EQ(static_cast<float>(house->getWidth()), match->right - match->left);
        EXPECT_EQ(static_cast<float>(house->getHeight()), match->bottom - match->top);
    }
}

} // namespace
