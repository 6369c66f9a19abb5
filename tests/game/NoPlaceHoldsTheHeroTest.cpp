// No place of a side-view level holds the hero in the air: over each side-view level built as the game builds it, on
// its generated ground (the screens' SVG shapes) and with its own solid parts, the hero's body let fall, with no key
// held, into every angle two solids make and onto every corner of a solid is on the ground, or moving, again within
// half a second.
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/PhysicObject.h"
#include "datagen/LevelProducer.h"
#include "datagen/levels/LevelLayout.h"
#include "game/common/ProgramState.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerScroll.h"
#include "game/levels/LevelTable.h"
#include "game/states/GameManager.h"
#include "game/states/MotherState.h"
#include "game/states/StateManager.h"
#include "levels/support/LevelGround.h"
#include "support/GameStateSupport.h"
#include "support/GeneratedPictures.h"
#include "support/GeneratedSizesFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{

using Vec = kinra::Vector2<float>;
using SolidOutline = std::vector<Vec>;

constexpr float DropFrameTime = 0.025f;
/// The longest the hero may stay in the air without moving: half a second of frames.
constexpr int MostHeldFrames = 20;
/// A frame's move below this is standing still (px).
constexpr float StillMove = 0.5f;
/// The frames a drop is followed at most.
constexpr int DropFrames = 120;
/// Two solids this near each other make an angle the hero's body may fall into: its width and a little more.
constexpr float AngleReach = 50.f;
/// The place the hero is let fall from lies at most this far above a point, looked for in steps of DropStep.
constexpr float HighestDrop = 400.f;
constexpr float DropStep = 8.f;
/// A fall of this height, where there is room for it, brings the hero down at about 1100 px/s.
constexpr float FallHeight = 120.f;
/// The hero's body centre is let fall beside a point by each of these (px).
constexpr float DropBeside[] = {-30.f, -15.f, 0.f, 15.f, 30.f};

/// The side-view hero's body, about its centre (the hexagon of PlayerScroll).
const SolidOutline HeroHexagon = {{-22.5f, -64.5f}, {0.f, -67.5f}, {22.5f, -64.5f},
                                  {22.5f, 55.5f},   {0.f, 67.5f},  {-22.5f, 55.5f}};

/// The groups of the ground: their bodies stop the hero's body and meet his ground sensor.
std::set<int> groundGroups()
{
    std::set<int> stopping;
    std::set<int> sensed;
    const auto add = [&](const PhysicsGroup::Pair& pair)
    {
        for (const auto& [own, other] : {std::pair(pair.first, pair.second), std::pair(pair.second, pair.first)})
        {
            if (own == PhysicsGroup::PlayerBody && other != PhysicsGroup::PlayerBody && pair.colliding)
                stopping.insert(other);
            if (own == PhysicsGroup::PlayerSensors && other != PhysicsGroup::PlayerSensors)
                sensed.insert(other);
        }
    };
    for (const PhysicsGroup::Pair& pair : PhysicsGroup::StartupPairs)
        add(pair);
    for (const PhysicsGroup::Pair& pair : PhysicsGroup::FightPairs)
        add(pair);
    std::set<int> ground;
    std::set_intersection(stopping.begin(), stopping.end(), sensed.begin(), sensed.end(),
                          std::inserter(ground, ground.end()));
    return ground;
}

/// Whether two convex polygons overlap or lie less than gap apart (separating axes).
bool convexWithin(const SolidOutline& a, const SolidOutline& b, float gap)
{
    for (const SolidOutline* shape : {&a, &b})
        for (std::size_t i = 0; i < shape->size(); ++i)
        {
            const Vec p = (*shape)[i];
            const Vec q = (*shape)[(i + 1) % shape->size()];
            const Vec axis(q.y - p.y, p.x - q.x);
            const float length = std::hypot(axis.x, axis.y);
            if (length <= 0.f)
                continue;
            float minA = INFINITY, maxA = -INFINITY, minB = INFINITY, maxB = -INFINITY;
            for (const Vec& v : a)
            {
                const float d = (v.x * axis.x + v.y * axis.y) / length;
                minA = std::min(minA, d);
                maxA = std::max(maxA, d);
            }
            for (const Vec& v : b)
            {
                const float d = (v.x * axis.x + v.y * axis.y) / length;
                minB = std::min(minB, d);
                maxB = std::max(maxB, d);
            }
            if (minB - maxA >= gap || minA - maxB >= gap)
                return false;
        }
    return true;
}

/// The nearest point of segment a-b to p.
Vec nearestOnEdge(Vec a, Vec b, Vec p)
{
    const Vec d(b.x - a.x, b.y - a.y);
    const float length = d.x * d.x + d.y * d.y;
    const float t = length > 0.f ? std::clamp(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / length, 0.f, 1.f) : 0.f;
    return Vec(a.x + t * d.x, a.y + t * d.y);
}

float pointDistance(Vec a, Vec b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

/// Where two solids come nearest each other (the middle of the nearest pair of points of their outlines), and
/// whether that is within reach.
bool angleOfSolids(const SolidOutline& a, const SolidOutline& b, float reach, Vec& at)
{
    float best = INFINITY;
    for (const SolidOutline* from : {&a, &b})
    {
        const SolidOutline& to = from == &a ? b : a;
        for (const Vec& corner : *from)
            for (std::size_t i = 0; i < to.size(); ++i)
            {
                const Vec near = nearestOnEdge(to[i], to[(i + 1) % to.size()], corner);
                const float d = pointDistance(corner, near);
                if (d < best)
                {
                    best = d;
                    at = Vec((corner.x + near.x) / 2.f, (corner.y + near.y) / 2.f);
                }
            }
    }
    return best <= reach;
}

/// The hero's body about centre.
SolidOutline heroBodyAt(Vec centre)
{
    SolidOutline body;
    for (const Vec& point : HeroHexagon)
        body.push_back(Vec(centre.x + point.x, centre.y + point.y));
    return body;
}

/// One drop that held the hero.
struct HeldDrop
{
    Vec from;
    Vec at;
    int frames;
};

class NoPlaceHoldsTheHeroTest : public testsupport::GeneratedSizesFixture
{
protected:
    void SetUp() override
    {
        GeneratedSizesFixture::SetUp();
        ASSERT_TRUE(testsupport::writeLevelFiles(tree));
    }

    /// Builds the level of row on its generated ground, and leaves active only the hero's bodies and the still
    /// bodies of the ground's groups (the section's shapes and the level's own solid parts), whose outlines it
    /// returns.
    std::vector<SolidOutline> buildSolids(const LevelRow& row)
    {
        // The level goes before its section, which takes the level colliders' group with it.
        dropLevel();
        testsupport::registerEveryGenerated();
        useSectionFile(datagen::LevelProducer::sectionPath(row.section));
        StateManager* states = StateManager::getInstance();
        states->currentStateFlag = row.flag;
        states->currentState = row.make().release();
        hero = currentScrollPlayer();
        std::vector<SolidOutline> solids;
        if (hero == nullptr)
            return solids;
        const std::set<int> solid = groundGroups();
        const std::set<const kinra::PhysicObject*> own(hero->bodies.begin(), hero->bodies.end());
        for (const auto& [id, group] : kinra::PhysicManager::getInstance()->getGroups())
            for (const auto& entry : group->getObjects())
            {
                kinra::PhysicObject* body = entry.second;
                if (own.count(body) != 0)
                    continue;
                kinra::BoundingShape* shape = nullptr;
                body->getBoundingShapeTo(shape);
                const kinra::BoundingConvex* convex = kinra::BoundingConvex::asConvex(shape);
                if (solid.count(id) != 0 && body->isActive() && body->isStatic() && !body->isSensor() &&
                    convex != nullptr)
                {
                    SolidOutline outline;
                    convex->getWorldPoints(outline);
                    if (outline.size() >= 3)
                    {
                        solids.push_back(std::move(outline));
                        continue;
                    }
                }
                body->setActive(false);
            }
        return solids;
    }

    /// The points where the hero may be held: every corner of a solid and every angle two solids make.
    static std::vector<Vec> placesOf(const std::vector<SolidOutline>& solids)
    {
        std::set<std::pair<int, int>> seen;
        std::vector<Vec> places;
        const auto add = [&](Vec at)
        {
            if (seen.insert({static_cast<int>(std::lround(at.x / 2.f)), static_cast<int>(std::lround(at.y / 2.f))})
                    .second)
                places.push_back(at);
        };
        std::vector<std::pair<Vec, Vec>> boxes;
        for (const SolidOutline& solid : solids)
        {
            Vec low(INFINITY, INFINITY);
            Vec high(-INFINITY, -INFINITY);
            for (const Vec& corner : solid)
            {
                add(corner);
                low = Vec(std::min(low.x, corner.x), std::min(low.y, corner.y));
                high = Vec(std::max(high.x, corner.x), std::max(high.y, corner.y));
            }
            boxes.emplace_back(low, high);
        }
        for (std::size_t i = 0; i < solids.size(); ++i)
            for (std::size_t j = i + 1; j < solids.size(); ++j)
            {
                if (boxes[i].first.x > boxes[j].second.x + AngleReach ||
                    boxes[j].first.x > boxes[i].second.x + AngleReach ||
                    boxes[i].first.y > boxes[j].second.y + AngleReach ||
                    boxes[j].first.y > boxes[i].second.y + AngleReach)
                    continue;
                Vec at;
                if (angleOfSolids(solids[i], solids[j], AngleReach, at))
                    add(at);
            }
        return places;
    }

    /// Where the hero is let fall beside the point: the lowest place within HighestDrop above it where his body
    /// touches no solid, raised by up to FallHeight while it stays free, so that he lands as from a fall; false when
    /// there is none.
    static bool dropPlace(const std::vector<SolidOutline>& solids, Vec point, float beside, Vec& from)
    {
        const auto free = [&solids](Vec centre)
        {
            const SolidOutline body = heroBodyAt(centre);
            return std::none_of(solids.begin(), solids.end(),
                                [&body](const SolidOutline& solid) { return convexWithin(body, solid, 1.f); });
        };
        for (float up = HeroHexagon[4].y + 2.f; up <= HighestDrop; up += DropStep)
        {
            Vec centre(point.x + beside, point.y - up);
            if (!free(centre))
                continue;
            for (float fall = DropStep; fall <= FallHeight && free(Vec(centre.x, centre.y - DropStep));
                 fall += DropStep)
                centre.y -= DropStep;
            from = centre;
            return true;
        }
        return false;
    }

    /// Lets the hero go from from, keys held while his body's centre lies left of release: the longest run of frames
    /// he spent in the air without moving, and where the run ended. He is followed until he has stood still on the
    /// ground a few frames with no key held, that run passes half a second, or DropFrames have passed.
    int follow(Vec from, Vec& at, const PlayerActions& keys = {}, float release = -INFINITY)
    {
        hero->body->setPosition(from, true);
        hero->settle();
        hero->health = 3;
        hero->outOfZoneTime = 0.f;
        hero->stuckTimer = 0.f;
        GameManager* game = GameManager::getInstance();
        int longest = 0;
        int run = 0;
        int grounded = 0;
        Vec last = from;
        for (int i = 0; i < DropFrames; ++i)
        {
            const bool holding = last.x < release;
            StateManager::getInstance()->playerActions = holding ? keys : PlayerActions{};
            game->frameTime = DropFrameTime;
            kinra::PhysicManager::getInstance()->step(DropFrameTime);
            hero->update();
            const Vec now = hero->body->getPosition();
            const bool onGround = hero->contactState == PlayerScrollMotion::OnGround;
            const bool still = pointDistance(now, last) < StillMove;
            if (!onGround && still)
            {
                if (++run > longest)
                {
                    longest = run;
                    at = now;
                }
            }
            else
                run = 0;
            // Standing: the contact state alone stays on the ground over a ledge's edge walked off.
            grounded = onGround && still && !holding ? grounded + 1 : 0;
            last = now;
            if (longest > MostHeldFrames || grounded > 5)
                break;
        }
        return longest;
    }

    testsupport::DataTree tree;
    PlayerScroll* hero = nullptr;
};

TEST_F(NoPlaceHoldsTheHeroTest, EveryAngleAndCornerOfEverySideViewLevelLetsTheHeroLandOrMoveOn)
{
    int levels = 0;
    for (const LevelRow& row : levelTable())
    {
        if (row.group != LevelGroup::SideView)
            continue;
        ++levels;
        const std::vector<SolidOutline> solids = buildSolids(row);
        ASSERT_NE(hero, nullptr) << row.name;
        ASSERT_FALSE(solids.empty()) << row.name;
        const std::vector<Vec> places = placesOf(solids);
        int drops = 0;
        std::vector<HeldDrop> held;
        for (const Vec& place : places)
            for (const float beside : DropBeside)
            {
                Vec from;
                if (!dropPlace(solids, place, beside, from))
                    continue;
                ++drops;
                Vec at;
                const int frames = follow(from, at);
                if (frames > MostHeldFrames)
                    held.push_back({from, at, frames});
            }
        std::ostringstream found;
        for (const HeldDrop& h : held)
            found << "\n  let fall from (" << h.from.x << ", " << h.from.y << "), held at (" << h.at.x << ", " << h.at.y
                  << ") for " << h.frames << " frames";
        EXPECT_TRUE(held.empty()) << row.name << ": " << held.size() << " of " << drops << " drops held the hero "
                                  << "ungrounded and still for more than half a second" << found.str();
        EXPECT_GT(drops, static_cast<int>(places.size())) << row.name;
    }
    EXPECT_GT(levels, 0);
}

TEST_F(NoPlaceHoldsTheHeroTest, OffTheUpperWaysEndTheHeroLandsOnTheFloorInTheSkullsAngle)
{
    // Standing on the upper way's east end (x up to 10200, top 560), he walks east off it: he falls beside the skull's
    // rock onto the ramp, slides down it and stands on the floor of the wedge that fills its angle with the step.
    const auto first = std::find_if(levelTable().begin(), levelTable().end(),
                                    [](const LevelRow& row) { return row.flag == STATE_LEVEL1; });
    ASSERT_NE(first, levelTable().end());
    buildSolids(*first);
    ASSERT_NE(hero, nullptr);
    PlayerActions east;
    east.moveRight = 1;
    Vec at;
    const int held = follow(Vec(10150.f, 560.f - HeroHexagon[4].y), at, east, 10215.f);
    EXPECT_LE(held, MostHeldFrames) << "held at (" << at.x << ", " << at.y << ")";
    const datagen::LevelLayout layout = datagen::LevelLayout::of(first->section);
    const auto wedge = std::find_if(layout.polygons().begin(), layout.polygons().end(),
                                    [](const datagen::GroundPolygon& polygon) { return polygon.id == "skullWedge"; });
    ASSERT_NE(wedge, layout.polygons().end()) << "no wedge in the skull's angle";
    float floor = INFINITY;
    float left = INFINITY;
    float right = -INFINITY;
    for (const datagen::Point2& corner : wedge->points)
        floor = std::min(floor, corner.y);
    for (const datagen::Point2& corner : wedge->points)
        if (corner.y == floor)
        {
            left = std::min(left, corner.x);
            right = std::max(right, corner.x);
        }
    const Vec end = hero->body->getPosition();
    EXPECT_EQ(hero->contactState, PlayerScrollMotion::OnGround);
    EXPECT_NEAR(end.y + HeroHexagon[4].y, floor, 1.f) << "at (" << end.x << ", " << end.y << ")";
    EXPECT_GT(end.x, left) << "at (" << end.x << ", " << end.y << ")";
    EXPECT_LT(end.x, right) << "at (" << end.x << ", " << end.y << ")";
}

} // namespace
