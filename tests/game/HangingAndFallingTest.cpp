// What hangs and falls in the side-view levels against their built sections: the ground as the game reads it back
// (the screens' SVG shapes) and as it draws it (the painted ground pictures). Every stalactite, made as its level
// makes it over the generated pictures' sizes, falls through open air and ends on drawn ground: its body's path
// free of ground, its drawn end (its picture's lowest ink once fallen) within 3 px of the drawn ground under it, a
// boulder's body resting on it. Each hangs from drawn rock (the first level's boulders, the cave's stalactites), and
// so does the cave's giant spider, by its own thread or its body.
#include "Physics/BoundingCircle.h"
#include "Physics/BoundingConvex.h"
#include "Physics/PhysicManager.h"
#include "datagen/LevelProducer.h"
#include "datagen/PictureProducer.h"
#include "datagen/levels/LevelLayout.h"
#include "game/common/ProgramState.h"
#include "game/enemies/GiantSpider.h"
#include "game/entities/Stalactite.h"
#include "game/levels/Level2Cave.h"
#include "game/states/GameManager.h"
#include "game/states/LevelSection.h"
#include "graphics/Sprite.h"
#include "levelnumbers/Level1.h"
#include "levelnumbers/Level2Cave.h"
#include "levels/support/LevelGround.h"
#include "support/GameStateSupport.h"
#include "support/GeneratedPictures.h"
#include "support/GeneratedSizesFixture.h"
#include "support/Ink.h"
#include "support/PaintedGround.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using Vec = kinra::Vector2<float>;

/// A fall's drawn end may lie this far from the drawn ground, and a boulder's body from it too.
constexpr float FallTolerance = 3.f;
/// A hanging thing's top may lie this far below the rock above it.
constexpr float HangTolerance = 3.f;
/// The side-view hero's body: half its width, half its height.
constexpr float HeroHalfWidth = 22.5f;
constexpr float HeroHalfHeight = 67.5f;

/// A stalactite as its level places it: kind, fall, the corner of its picture.
struct FallRow
{
    const char* section;
    int kind;
    float fall;
    levelnumbers::Point place;
    /// Why it never falls (no hero stands beneath it), or null.
    const char* never = nullptr;
};

std::ostream& operator<<(std::ostream& stream, const FallRow& row)
{
    return stream << row.section << " kind " << row.kind << " at (" << row.place.x << ", " << row.place.y << ")";
}

/// Every stalactite of every level: the first level's boulders, the cave's field of each kind it may draw and its
/// single ones. The forest places none.
std::vector<FallRow> fallRows()
{
    std::vector<FallRow> rows;
    namespace first = levelnumbers::level1::stalactites;
    for (const first::Row& row : first::Rows)
        rows.push_back({"level1", first::Kind, row.fall, row.place});
    namespace cave = levelnumbers::cave::stalactites;
    for (int x = cave::FieldFirstX; x <= cave::FieldLastX; x += cave::FieldStep)
        for (int kind = 2; kind <= 4; ++kind)
            rows.push_back({"level2-2", kind, cave::Fall, {static_cast<float>(x), cave::FieldY}});
    for (const levelnumbers::Point& place : cave::Singles)
        rows.push_back({"level2-2", cave::SingleKind, cave::Fall, place});
    // Its fall's column is the next one's, 390 px above it: it would end inside that one and its rock.
    rows[rows.size() - 3].never = "its column is shared with the single stalactite below it, which hangs 70 px above "
                                  "its fall's end: it hangs in a niche where no hero stands beneath it";
    return rows;
}

/// A level's ground, read back and painted.
struct BuiltGround
{
    std::unique_ptr<testsupport::GroundShapes> solid;
    std::unique_ptr<testsupport::PaintedGround> painted;
};

/// A body's shape by columns: the body's top and bottom y at x, false where the body does not reach.
bool columnOf(const Stalactite& stalactite, float x, float& top, float& bottom)
{
    kinra::BoundingShape* shape = nullptr;
    stalactite.bodies.front()->getBoundingShapeTo(shape);
    const Vec centre = stalactite.bodies.front()->getPosition();
    if (const kinra::BoundingConvex* convex = kinra::BoundingConvex::asConvex(shape))
    {
        std::vector<Vec> points;
        convex->getWorldPoints(points);
        top = INFINITY;
        bottom = -INFINITY;
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            const Vec a = points[i];
            const Vec b = points[(i + 1) % points.size()];
            if ((x < std::min(a.x, b.x)) || (x > std::max(a.x, b.x)) || a.x == b.x)
                continue;
            const float y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        return top <= bottom;
    }
    const float radius = static_cast<const kinra::BoundingCircle*>(shape)->getRadius();
    const float dx = x - centre.x;
    if (std::fabs(dx) >= radius)
        return false;
    const float half = std::sqrt(radius * radius - dx * dx);
    top = centre.y - half;
    bottom = centre.y + half;
    return true;
}

/// The body's horizontal extent.
void extentOf(const Stalactite& stalactite, float& left, float& right)
{
    left = INFINITY;
    right = -INFINITY;
    for (float x = stalactite.bodies.front()->getPosition().x - 100.f;
         x <= stalactite.bodies.front()->getPosition().x + 100.f; x += 0.5f)
    {
        float top = 0.f;
        float bottom = 0.f;
        if (columnOf(stalactite, x, top, bottom))
        {
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
}

/// The drawn picture of an entity's graphic: the canvas its frame shows and the world point of its corner (scale 1,
/// not flipped, not turned).
struct Drawn
{
    datagen::Canvas canvas;
    Vec corner;
};

Drawn drawnOf(const ombel::Sprite& sprite, const datagen::AssetRow& row)
{
    datagen::Canvas canvas = row.kind == datagen::AssetKind::Image ? datagen::PictureProducer::picture(row)
                                                                   : datagen::PictureProducer::frame(row, 0);
    const testsupport::Ink whole{0, 0, canvas.width() - 1, canvas.height() - 1};
    const testsupport::WorldBox box = testsupport::worldBoxOf(sprite, whole);
    return Drawn{std::move(canvas), Vec(box.left, box.top)};
}

/// The lowest inked row of a drawn picture (world y of its lower edge) and the middle of its inked columns there.
Vec lowestInk(const Drawn& drawn)
{
    for (int y = drawn.canvas.height() - 1; y >= 0; --y)
    {
        int first = -1;
        int last = -1;
        for (int x = 0; x < drawn.canvas.width(); ++x)
            if (drawn.canvas.at(x, y).a > 0)
            {
                first = first < 0 ? x : first;
                last = x;
            }
        if (first >= 0)
            return drawn.corner + Vec(0.5f * static_cast<float>(first + last + 1), static_cast<float>(y + 1));
    }
    return Vec(NAN, NAN);
}

class HangingAndFallingTest : public testsupport::GeneratedSizesFixture
{
protected:
    void SetUp() override
    {
        GeneratedSizesFixture::SetUp();
        testsupport::registerEveryGenerated();
        ASSERT_TRUE(testsupport::writeLevelFiles(tree));
    }

    /// The section's ground, read back once and kept.
    const BuiltGround& ground(const std::string& section)
    {
        BuiltGround& built = grounds[section];
        if (built.solid != nullptr)
            return built;
        LevelSection read(datagen::LevelProducer::sectionPath(section));
        EXPECT_TRUE(read.loadColliders()) << section;
        built.solid = std::make_unique<testsupport::GroundShapes>(3);
        read.unloadColliders();
        layouts.push_back(std::make_unique<datagen::LevelLayout>(datagen::LevelLayout::of(section)));
        built.painted = std::make_unique<testsupport::PaintedGround>(*layouts.back());
        return built;
    }

    /// The first row at or below y where ground is drawn at x (not decor); NaN within the world's 3600 rows.
    static float drawnGroundBelow(const BuiltGround& built, float x, float y)
    {
        return built.painted->groundBelow(x, y, 3600.f);
    }

    /// Where the body's swept path first meets solid ground (x, y of the point), or NaN when it is free: every
    /// column of the body from its top down to its bottom fallen by fall.
    static Vec firstSolidOnThePath(const BuiltGround& built, const Stalactite& stalactite, float fall)
    {
        float left = 0.f;
        float right = 0.f;
        extentOf(stalactite, left, right);
        for (float x = left + 0.5f; x <= right - 0.5f; x += 1.f)
        {
            float top = 0.f;
            float bottom = 0.f;
            if (!columnOf(stalactite, x, top, bottom))
                continue;
            for (float y = top + 0.5f; y <= bottom + fall - 0.5f; y += 2.f)
                if (built.solid->solidAt(x, y))
                    return Vec(x, y);
            if (built.solid->solidAt(x, bottom + fall - 0.5f))
                return Vec(x, bottom + fall - 0.5f);
        }
        return Vec(NAN, NAN);
    }

    void expectEachHangsFromDrawnRock(const std::string& section);

    testsupport::DataTree tree;
    std::map<std::string, BuiltGround> grounds;
    std::vector<std::unique_ptr<datagen::LevelLayout>> layouts;
};

/// The picture a stalactite of kind shows.
const datagen::AssetRow* pictureOf(int kind)
{
    static const char* const Names[] = {"Stalactite", "STALACTITE1", "STALACTITE2", "STALACTITE3"};
    return testsupport::generatedRow(Names[kind - 1]);
}

TEST_F(HangingAndFallingTest, EveryStalactiteFallsThroughOpenAirAndEndsOnTheDrawnGround)
{
    GameManager::getInstance()->frameTime = 0.f;
    int checked = 0;
    for (const FallRow& row : fallRows())
    {
        const BuiltGround& built = ground(row.section);
        Stalactite stalactite(row.kind, row.fall, row.place.x, row.place.y, 0.f);
        const Vec home(stalactite.startX, stalactite.startY);
        if (row.never != nullptr)
        {
            // No hero's body fits beneath it where it would see him (his body's centre 50 to 70 px right of its
            // body's position and 70 to 570 below): his middle column or the sides of his body's middle third meet
            // rock.
            for (float x = home.x + 50.f; x <= home.x + 70.f; x += 2.f)
                for (float y = home.y + 70.f; y < home.y + 570.f; y += 2.f)
                {
                    bool blocked = false;
                    for (float dy = -HeroHalfHeight; dy <= HeroHalfHeight && !blocked; dy += 2.f)
                        blocked =
                            built.solid->solidAt(x, y + dy) || (std::fabs(dy) <= HeroHalfHeight / 3.f &&
                                                                (built.solid->solidAt(x - HeroHalfWidth, y + dy) ||
                                                                 built.solid->solidAt(x + HeroHalfWidth, y + dy)));
                    ASSERT_TRUE(blocked) << row << ": a hero fits beneath it at (" << x << ", " << y << ")";
                }
            continue;
        }
        // Its fall: the level's, a pointed kind's as far again as its point lies above its picture's bottom row.
        const float fall = stalactite.fallLimit;
        const Vec solid = firstSolidOnThePath(built, stalactite, fall);
        EXPECT_TRUE(std::isnan(solid.x)) << row << ": its path meets ground at (" << solid.x << ", " << solid.y << ")";

        // Fallen: its body at the fall's end, its picture where the game draws it.
        stalactite.bodies.front()->setPosition(home + Vec(0.f, fall), true);
        stalactite.update();
        ASSERT_FLOAT_EQ(stalactite.bodies.front()->getPosition().y, home.y + fall) << row;
        const datagen::AssetRow* picture = pictureOf(row.kind);
        ASSERT_NE(picture, nullptr) << row;
        const Drawn drawn = drawnOf(*stalactite.graphic, *picture);
        const Vec end = lowestInk(drawn);
        ASSERT_FALSE(std::isnan(end.x)) << row << ": blank picture";
        const float inkTop = drawn.corner.y + static_cast<float>(testsupport::Ink::of(drawn.canvas).top);
        const float groundTop = drawnGroundBelow(built, end.x, inkTop);
        EXPECT_NEAR(end.y, groundTop, FallTolerance) << row << ": its drawn end at (" << end.x << ", " << end.y
                                                     << "), the drawn ground under it at " << groundTop;
        if (row.kind == 1)
        {
            float top = 0.f;
            float bottom = 0.f;
            ASSERT_TRUE(columnOf(stalactite, home.x, top, bottom));
            EXPECT_NEAR(bottom, drawnGroundBelow(built, home.x, top), FallTolerance)
                << row << ": the boulder's body does not rest on the drawn ground";
        }
        ++checked;
    }
    EXPECT_EQ(checked, 3 + 41 * 3 + 3);
}

/// Every stalactite of section hangs from its rock: the middle of its body's top against rock drawn and solid just
/// above it, open air just below.
void HangingAndFallingTest::expectEachHangsFromDrawnRock(const std::string& section)
{
    const BuiltGround& built = ground(section);
    for (const FallRow& row : fallRows())
    {
        if (row.section != section)
            continue;
        const Stalactite stalactite(row.kind, row.fall, row.place.x, row.place.y, 0.f);
        float left = 0.f;
        float right = 0.f;
        extentOf(stalactite, left, right);
        // The middle of its body's top, against the rock above it: solid and drawn just above, open just below.
        const float x = 0.5f * (left + right);
        float top = 0.f;
        float bottom = 0.f;
        ASSERT_TRUE(columnOf(stalactite, x, top, bottom)) << row;
        float rock = top - 1.f;
        while (rock > top - 200.f && !built.solid->solidAt(x, rock))
            rock -= 1.f;
        EXPECT_LE(top - rock, HangTolerance) << row << ": its top at " << top << ", the rock above at " << rock;
        EXPECT_TRUE(built.painted->ground(x, rock - 0.5f)) << row << ": the rock above it is not drawn";
        EXPECT_FALSE(built.solid->solidAt(x, top + 1.f)) << row << ": it hangs inside the rock";
    }
}

TEST_F(HangingAndFallingTest, TheCavesStalactitesHangFromItsRock)
{
    expectEachHangsFromDrawnRock("level2-2");
}

TEST_F(HangingAndFallingTest, TheFirstLevelsBouldersHangFromDrawnRock)
{
    expectEachHangsFromDrawnRock("level1");
}

TEST_F(HangingAndFallingTest, TheGiantSpiderHangsFromTheRockAboveIt)
{
    const BuiltGround& built = ground("level2-2");
    buildLevel<Level2Cave>("level2-2", STATE_LEVEL2_CAVE);
    GiantSpider* spider = nullptr;
    for (Entity* entity : GameManager::getInstance()->characters)
        if (auto* found = dynamic_cast<GiantSpider*>(entity))
            spider = found;
    ASSERT_NE(spider, nullptr);
    GameManager::getInstance()->frameTime = 0.f;
    const datagen::AssetRow* threadRow = testsupport::generatedRow(GiantSpider::ThreadImage);
    ASSERT_NE(threadRow, nullptr);
    // The phases it hangs in, each long enough that nothing comes of it here.
    for (const int phase : {GiantSpider::Idle, GiantSpider::Laying, GiantSpider::Shooting})
    {
        spider->phase = phase;
        spider->phaseTimer = 100000;
        spider->spawned = true;
        spider->update();
        spider->draw();
        const datagen::AssetRow* picture = testsupport::generatedRow(spider->graphic->getAnimationName());
        ASSERT_NE(picture, nullptr) << spider->graphic->getAnimationName();
        const Drawn drawn = drawnOf(*spider->graphic, *picture);
        // Its thread's picture where the spider draws it, stretched over its height.
        const sf::FloatRect thread = spider->thread()->getGlobalRect();
        const datagen::Canvas silk = datagen::PictureProducer::picture(*threadRow);
        const auto drawnAt = [&](float x, float y)
        {
            if (x >= thread.left && x < thread.left + thread.width && y >= thread.top && y < thread.top + thread.height)
            {
                const int column = static_cast<int>((x - thread.left) * silk.width() / thread.width);
                const int row = static_cast<int>((y - thread.top) * silk.height() / thread.height);
                if (silk.at(column, row).a == 255)
                    return true;
            }
            return (*built.painted)(x, y).a == 255;
        };
        // The least gap, over its inked columns, between its topmost ink and something drawn above it (the section's
        // ground or its thread) that reaches up, drawn without a break, to rock.
        float best = INFINITY;
        for (int column = 0; column < drawn.canvas.width(); ++column)
        {
            int row = 0;
            while (row < drawn.canvas.height() && drawn.canvas.at(column, row).a == 0)
                ++row;
            if (row == drawn.canvas.height())
                continue;
            const float x = drawn.corner.x + static_cast<float>(column) + 0.5f;
            float y = drawn.corner.y + static_cast<float>(row) - 0.5f;
            float gap = 0.f;
            while (y > 0.f && !drawnAt(x, y))
            {
                gap += 1.f;
                y -= 1.f;
            }
            while (y > 0.f && drawnAt(x, y) && !built.solid->solidAt(x, y))
                y -= 1.f;
            if (y > 0.f && built.solid->solidAt(x, y))
                best = std::min(best, gap);
        }
        EXPECT_LE(best, HangTolerance) << spider->graphic->getAnimationName()
                                       << ": px of open air between the hanging spider and what holds it";
    }
}

} // namespace
