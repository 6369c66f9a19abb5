/*
 * Exercises the uniform grid that narrows down which bodies may meet. Bodies reach the grid
 * through groups of the world singleton; each cell is the root of a tree of regions, and a body is
 * filed in the deepest region it overlaps. A search then takes active, moving bodies, visits the
 * cells around the one stored in the body, and reports candidate pairs with two flags, eligible
 * and colliding. The fixtures build on one another: a fresh world, then a world with a sub-region,
 * or one with a collider in each cell. Region trees and the static overlap test are also checked
 * without a world.
 */
#include "Physics/UniformGrid.h"

#include "Physics/BoundingCircle.h"
#include "Physics/BoundingConvex.h"
#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "Physics/detail/GridRegion.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace
{

using kinra::BoundingShape;
using kinra::DynamicObject;
using kinra::GridRegion;
using kinra::PhysicGroup;
using kinra::PhysicManager;
using kinra::PhysicObject;
using kinra::UniformGrid;
using kinra::Vector2;
using Vec = Vector2<float>;
using Cell = Vector2<int>;

// Writes the centre straight into the shape, so it stands in place without belonging to a body.
// The pointer is taken and handed back by value, keeping a single owner throughout.
template <typename Shape>
std::unique_ptr<Shape> placed(std::unique_ptr<Shape> shape, Vec centre)
{
    kinra::PoundedPoint<float>& point = shape->getShape()->getCenter();
    point.x = centre.x;
    point.y = centre.y;
    point.pound = 1;
    return shape;
}

std::unique_ptr<BoundingShape> box(float width, float height, Vec centre)
{
    return placed(std::make_unique<kinra::BoundingConvex>(width, height), centre);
}

std::unique_ptr<BoundingShape> circle(float radius, Vec centre)
{
    return placed(std::make_unique<kinra::BoundingCircle>(radius), centre);
}

// Returns an unowned body, to be handed to a group or wrapped in a unique_ptr. It is placed before
// it is in a group; tests that move a body already in one pass true to setPosition instead of
// false.
DynamicObject* bodyAt(Vec position, float size = 2)
{
    auto* body = new DynamicObject(new kinra::BoundingConvex(size, size));
    body->setPosition(position, false);
    return body;
}

kinra::ColliderObject* colliderAt(Vec position)
{
    auto* collider = new kinra::ColliderObject(new kinra::BoundingConvex(2, 2));
    collider->setPosition(position, false);
    return collider;
}

/// The centre of cell (column, row) of the 4 × 4 grid of 10 × 10 cells the tests build.
Vec cellCentre(int column, int row)
{
    // The grid is centred on the origin and spans -20 to 20 both ways, so column 0 is centred at
    // -20 + 5 = -15, and cell (3, 1) at (15, -5).
    return Vec(-15.0f + 10.0f * static_cast<float>(column), -15.0f + 10.0f * static_cast<float>(row));
}

/// The cells (column, row) whose trees hold body.
std::vector<Cell> cellsHolding(const UniformGrid& grid, const PhysicObject* body)
{
    // Cells are listed row by row with the column varying fastest, the order the expected vectors
    // rely on. With the grid off its size is (-1, -1), so the loops do not run and the list is
    // empty.
    std::vector<Cell> cells;
    for (int row = 0; row < grid.getGridSize().y; ++row)
    {
        for (int column = 0; column < grid.getGridSize().x; ++column)
        {
            // Walks the tree of the cell with an explicit stack, because a body in a sub-region is
            // not listed in the cell's root region. A cell is reported once, however many of its
            // regions hold the body.
            std::vector<const GridRegion*> pending = {grid.getCell(column, row)};
            bool found = false;
            while (!pending.empty())
            {
                const GridRegion* region = pending.back();
                pending.pop_back();
                found = found || region->contains(body);
                for (const auto& child : region->getChildren())
                    pending.push_back(child.second.get());
            }
            if (found)
                cells.push_back(Cell(column, row));
        }
    }
    return cells;
}

class UniformGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The world is a singleton, so one left by an earlier test is dropped before a new one is
        // fetched.
        PhysicManager::destroyInstance();
        world = PhysicManager::getInstance();
        world->step(0.1f);
    }
    void TearDown() override { PhysicManager::destroyInstance(); }

    UniformGrid& grid() { return world->getGrid(); }
    void buildGrid() { grid().build(Cell(4, 4), Vec(10, 10)); }

    // Borrowed from PhysicManager, which destroys it in TearDown.
    PhysicManager* world = nullptr;
};

// ---- the grid while it is off ----

TEST_F(UniformGridTest, OffGridFilesNothingAndSearchesNothing)
{
    PhysicGroup* group = world->createGroup(1);
    // The group interacts with itself and the bodies at (0, 0) and (1, 1) overlap, so the search
    // has something to find if the grid were on.
    group->addInteractingGroup(1, true);
    DynamicObject* body = bodyAt(Vec(0, 0));
    group->addObject(body);
    auto other = std::make_unique<PhysicGroup>(2);
    other->addObject(bodyAt(Vec(1, 1)));
    EXPECT_TRUE(world->addGroup(other.release()));

    // With the grid off, filing, refiling, removing and moving must leave the body's cell at (-1,
    // -1), the mark for no cell.
    world->addToGrid(body);
    world->refileInGrid(Cell(1, 1), body);
    world->removeFromGrid(body);
    body->setPosition(Vec(15, 15), true);

    EXPECT_FALSE(grid().isEnabled());
    EXPECT_EQ(world->getGridSize(), Cell(-1, -1));
    EXPECT_EQ(world->getGridCellSize(), Vec(-1, -1));
    EXPECT_EQ(grid().getCell(0, 0), nullptr);
    EXPECT_EQ(body->getGridCell(), Cell(-1, -1));
    int visits = 0;
    grid().searchPairs(world->getGroups(), [&](PhysicObject*, PhysicObject*, bool, bool) { ++visits; });
    EXPECT_EQ(visits, 0);
}

TEST_F(UniformGridTest, BuildRefusesSizesThatAreNotPositive)
{
    // One component is wrong in each case: no columns, negative rows, no width, negative height. A
    // refused build leaves the grid off and its sizes at -1.
    const std::pair<Cell, Vec> cases[] = {
        {Cell(0, 4), Vec(10, 10)}, {Cell(4, -1), Vec(10, 10)}, {Cell(4, 4), Vec(0, 10)}, {Cell(4, 4), Vec(10, -1)}};
    for (const auto& [size, cellSize] : cases)
    {
        grid().build(size, cellSize);
        EXPECT_FALSE(grid().isEnabled());
        EXPECT_EQ(world->getGridSize(), Cell(-1, -1));
    }
}

TEST_F(UniformGridTest, DestroyGridTurnsItOffAndForgetsItsSizes)
{
    buildGrid();
    EXPECT_TRUE(grid().isEnabled());
    EXPECT_EQ(world->getGridSize(), Cell(4, 4));
    EXPECT_EQ(world->getGridCellSize(), Vec(10, 10));

    world->destroyGrid();
    EXPECT_FALSE(grid().isEnabled());
    EXPECT_EQ(world->getGridSize(), Cell(-1, -1));
    EXPECT_EQ(world->getGridCellSize(), Vec(-1, -1));
    EXPECT_EQ(grid().getCell(0, 0), nullptr);
    // A second call on a grid that is already off must do no harm.
    world->destroyGrid();
}

// ---- filing ----

TEST_F(UniformGridTest, ABodyIsFiledInEveryCellItOverlapsAndKeepsTheLast)
{
    buildGrid();
    PhysicGroup* group = world->createGroup(1);
    DynamicObject* inside = bodyAt(cellCentre(0, 0));
    // A 2 × 2 body at the origin reaches from -1 to 1 and so covers the point where the four
    // middle cells meet.
    DynamicObject* across = bodyAt(Vec(0, 0));
    group->addObject(inside);
    group->addObject(across);

    EXPECT_EQ(cellsHolding(grid(), inside), std::vector<Cell>{Cell(0, 0)});
    EXPECT_EQ(inside->getGridCell(), Cell(0, 0));
    // Rows from 0, columns varying fastest: the last cell filed is (2, 2).
    const std::vector<Cell> expected = {Cell(1, 1), Cell(2, 1), Cell(1, 2), Cell(2, 2)};
    EXPECT_EQ(cellsHolding(grid(), across), expected);
    EXPECT_EQ(across->getGridCell(), Cell(2, 2));
}

TEST_F(UniformGridTest, AddGroupFilesTheBodiesOfTheGroup)
{
    auto group = std::make_unique<PhysicGroup>(3);
    DynamicObject* body = bodyAt(cellCentre(3, 1));
    // The group is not in the world yet when the grid is built, so its body stays unfiled until
    // addGroup.
    group->addObject(body);
    buildGrid();
    EXPECT_TRUE(cellsHolding(grid(), body).empty());

    // The world takes over the group, hence the release.
    ASSERT_TRUE(world->addGroup(group.release()));
    EXPECT_EQ(cellsHolding(grid(), body), std::vector<Cell>{Cell(3, 1)});
}

TEST_F(UniformGridTest, AMovingBodyChangesCell)
{
    buildGrid();
    DynamicObject* body = bodyAt(cellCentre(0, 0));
    world->createGroup(1)->addObject(body);

    // Moving has to drop the old filing as well as add the new one; comparing the full list of
    // cells would show a leftover in (0, 0).
    body->setPosition(cellCentre(2, 0), true);
    EXPECT_EQ(body->getGridCell(), Cell(2, 0));
    EXPECT_EQ(cellsHolding(grid(), body), std::vector<Cell>{Cell(2, 0)});

    // Moving through the step refiles it too.
    body->setLinearVelocity(Vec(0, 100));
    // A speed of 100 for 0.1 seconds moves the body 10 units, one cell down: from (5, -15) to (5,
    // -5).
    world->step(0.1f);
    EXPECT_EQ(body->getGridCell(), Cell(2, 1));
    EXPECT_EQ(cellsHolding(grid(), body), std::vector<Cell>{Cell(2, 1)});
}

TEST_F(UniformGridTest, RefileIgnoresCellsOutsideTheGrid)
{
    buildGrid();
    DynamicObject* body = bodyAt(cellCentre(1, 1));
    world->createGroup(1)->addObject(body);
    // Valid indices run from 0 to 3, and these cells lie one step beyond each of the four edges.
    // The body must keep the filing it had.
    for (const Cell& outside : {Cell(4, 0), Cell(0, 4), Cell(-1, 2), Cell(2, -1)})
        world->refileInGrid(outside, body);
    EXPECT_EQ(cellsHolding(grid(), body), std::vector<Cell>{Cell(1, 1)});
}

/// A grid whose cell (0, 0) has a sub-region covering its upper left quarter.
class SubRegionGridTest : public UniformGridTest
{
protected:
    void SetUp() override
    {
        UniformGridTest::SetUp();
        buildGrid();
        // Cell (0, 0) spans -20 to -10, so a 5 × 5 area centred at -17.5 spans -20 to -15 both
        // ways. The region is given a plain pointer to this area, so the fixture keeps the area
        // alive; TearDown destroys the world before the fixture's members go.
        quarterArea = box(5, 5, Vec(-17.5f, -17.5f));
        // The child has to be in place before the body joins the group below, since filing picks
        // the region at that moment. The tree owns the region, and quarter merely points to it.
        quarter = grid().getCell(0, 0)->addChild(1, std::make_unique<GridRegion>(quarterArea.get(), Cell(0, 0)));
        group = world->createGroup(1);
        body = bodyAt(Vec(-17.5f, -17.5f), 1);
        group->addObject(body);
    }

    std::unique_ptr<BoundingShape> quarterArea;
    GridRegion* quarter = nullptr;
    PhysicGroup* group = nullptr;
    DynamicObject* body = nullptr;
};

TEST_F(SubRegionGridTest, BodiesAreFiledInTheDeepestRegion)
{
    EXPECT_TRUE(quarter->contains(body));
    EXPECT_FALSE(grid().getCell(0, 0)->contains(body));
}

TEST_F(SubRegionGridTest, RemovalFromTheWorldUnfilesFromSubRegions)
{
    world->queueRemove(body, true);
    // The queued removal is carried out during the step, so the region is checked after it.
    world->step(0.05f);
    EXPECT_TRUE(quarter->getObjects().empty());

    // A search over the cell must not meet the deleted body (the address sanitizer would tell).
    DynamicObject* mover = bodyAt(cellCentre(0, 0));
    group->addObject(mover);
    group->addInteractingGroup(1, true);
    // Adds up group ids instead of counting. Reading the id touches the visited body, which
    // exposes a stale pointer, and since bodies here are in group 1, a visit would make the sum
    // non-zero.
    int visits = 0;
    grid().searchPairs(world->getGroups(),
                       [&](PhysicObject*, PhysicObject* b, bool, bool) { visits += b->physicGroupId; });
    EXPECT_EQ(visits, 0);
}

TEST_F(SubRegionGridTest, ImmediateRemovalAndDestructionUnfileToo)
{
    // Passing false leaves the body with the caller, so the test deletes it itself.
    ASSERT_TRUE(world->removeObject(body, 1, false));
    EXPECT_TRUE(cellsHolding(grid(), body).empty());
    delete body;

    DynamicObject* second = bodyAt(Vec(-17.5f, -17.5f), 1);
    group->addObject(second);
    ASSERT_TRUE(quarter->contains(second));
    // Deleting a body that is still in a group must take it out of both the grid and the group.
    delete second;
    EXPECT_TRUE(cellsHolding(grid(), second).empty());
    EXPECT_TRUE(group->getObjects().empty());
}

TEST_F(SubRegionGridTest, MovingOutOfASubRegionLeavesIt)
{
    // The target is in the neighbouring cell, so the body must leave a nested region of one tree
    // and enter another tree.
    body->setPosition(cellCentre(1, 0), true);
    EXPECT_FALSE(quarter->contains(body));
    EXPECT_EQ(cellsHolding(grid(), body), std::vector<Cell>{Cell(1, 0)});
}

// ---- region trees ----

TEST(GridRegion, FindRegionReturnsTheDeepestOverlappingRegionInKeyOrder)
{
    // The root spans -5 to 5 both ways, the halves split it at x = 0, and the top quarter of the
    // left half ends at y = 0. Regions hold plain pointers to these areas, so the areas are
    // declared first and outlive them.
    auto rootArea = box(10, 10, Vec(0, 0));
    auto leftArea = box(5, 10, Vec(-2.5f, 0));
    auto leftTopArea = box(5, 5, Vec(-2.5f, -2.5f));
    auto rightArea = box(5, 10, Vec(2.5f, 0));
    GridRegion root(rootArea.get(), Cell(0, 0));
    // Added under keys that run against their order of addition.
    GridRegion* right = root.addChild(9, std::make_unique<GridRegion>(rightArea.get(), Cell(0, 0)));
    GridRegion* left = root.addChild(4, std::make_unique<GridRegion>(leftArea.get(), Cell(0, 0)));
    GridRegion* leftTop = left->addChild(1, std::make_unique<GridRegion>(leftTopArea.get(), Cell(0, 0)));

    struct Case
    {
        Vec position;
        GridRegion* expected;
    };
    const Case cases[] = {
        {Vec(-2.5f, -2.5f), leftTop}, // deepest
        {Vec(-2.5f, 3), left},        // left, not its top quarter
        {Vec(3, 0), right},           // only the right half
        {Vec(0, -3), leftTop},        // straddles both halves: the lower key is tried first
        {Vec(30, 30), nullptr},       // outside the root
    };
    for (const Case& c : cases)
    {
        // No group takes this body, so the test owns it. Its side of 1 lets it fit inside one
        // region or straddle two.
        std::unique_ptr<DynamicObject> body(bodyAt(c.position, 1));
        EXPECT_EQ(root.findRegion(body.get()), c.expected) << c.position.x << ", " << c.position.y;
    }
}

// The child's area does cover the body at (50, 50), but the search tests a region before its
// children and stops at the root, which spans just -2 to 2.
TEST(GridRegion, ARegionThatMissesTheBodyHidesItsChildren)
{
    auto rootArea = box(4, 4, Vec(0, 0));
    auto farArea = box(4, 4, Vec(50, 50));
    GridRegion root(rootArea.get(), Cell(0, 0));
    root.addChild(1, std::make_unique<GridRegion>(farArea.get(), Cell(0, 0)));
    std::unique_ptr<DynamicObject> body(bodyAt(Vec(50, 50), 1));
    EXPECT_EQ(root.findRegion(body.get()), nullptr);
}

TEST(GridRegion, ObjectsAreMatchedByTheBodyItself)
{
    auto area = box(4, 4, Vec(0, 0));
    GridRegion region(area.get(), Cell(0, 0));
    std::unique_ptr<DynamicObject> first(bodyAt(Vec(0, 0)));
    std::unique_ptr<DynamicObject> twin(bodyAt(Vec(0, 0)));
    // Same place and same id: the two can now be told apart by address alone.
    twin->setPhysicObjectId(first->getPhysicObjectId());

    // Adding the same body twice files it once, so with the twin the region holds two.
    region.addObject(first.get());
    region.addObject(first.get());
    region.addObject(twin.get());
    EXPECT_EQ(region.getObjects().size(), 2u);

    // The id changes while the body is filed. Removal must still find it, which a lookup keyed on
    // the id would not; the second removal reports false because the body is gone.
    first->setPhysicObjectId(first->getPhysicObjectId() + 100);
    EXPECT_TRUE(region.removeObject(first.get()));
    EXPECT_FALSE(region.removeObject(first.get()));
    EXPECT_TRUE(region.contains(twin.get()));
}

// ---- the candidate search ----

class GridSearchTest : public UniformGridTest
{
protected:
    void SetUp() override
    {
        UniformGridTest::SetUp();
        buildGrid();
        movers = world->createGroup(1);
        colliders = world->createGroup(2);
        // True lists group 2 as one the movers collide with; false would list it without
        // collision.
        movers->addInteractingGroup(2, true);
        // The grid is already built, so a collider is filed as it is added. At 2 × 2 in the middle
        // of a 10 × 10 cell it lies in that cell alone, so its stored cell tells which cell was
        // searched.
        for (int row = 0; row < 4; ++row)
        {
            for (int column = 0; column < 4; ++column)
                colliders->addObject(colliderAt(cellCentre(column, row)));
        }
    }

    /// The cells of the colliders visited for mover, in visiting order.
    std::vector<Cell> searchedCells(const PhysicObject* mover)
    {
        std::vector<Cell> cells;
        grid().searchPairs(world->getGroups(),
                           [&](PhysicObject* a, PhysicObject* b, bool, bool)
                           {
                               // Keeps pairs where this mover is the searcher and the other body
                               // is one of the colliders, leaving out other movers.
                               if (a == mover && b->physicGroupId == 2)
                                   cells.push_back(b->getGridCell());
                           });
        return cells;
    }

    PhysicGroup* movers = nullptr;
    PhysicGroup* colliders = nullptr;
};

TEST_F(GridSearchTest, SearchCoversTheNeighbourCellsClippedToTheGrid)
{
    struct Case
    {
        Vec position;
        std::vector<Cell> expected;
    };
    // A search covers one cell to each side, clipped to 0 to 3: from (3, 3) that is 2 to 3 both
    // ways. Here the row varies fastest, the reverse of the filing order.
    const Case cases[] = {
        {cellCentre(0, 0), {Cell(0, 0), Cell(0, 1), Cell(1, 0), Cell(1, 1)}},
        {cellCentre(3, 3), {Cell(2, 2), Cell(2, 3), Cell(3, 2), Cell(3, 3)}},
        {cellCentre(1, 2),
         {Cell(0, 1), Cell(0, 2), Cell(0, 3), Cell(1, 1), Cell(1, 2), Cell(1, 3), Cell(2, 1), Cell(2, 2), Cell(2, 3)}},
    };
    for (const Case& c : cases)
    {
        DynamicObject* mover = bodyAt(c.position);
        movers->addObject(mover);
        EXPECT_EQ(searchedCells(mover), c.expected) << c.position.x << ", " << c.position.y;
        // Taken out again so that a mover from one case is not in the world during the next.
        world->removeObject(mover, 1, true);
    }
}

TEST_F(GridSearchTest, ABodyInNoCellSearchesTheFirstCellOnly)
{
    DynamicObject* mover = bodyAt(cellCentre(2, 2));
    movers->addObject(mover);
    // The search starts from the stored cell, not from the position. Around -1 the range is -2 to
    // 0, and clipping leaves just cell (0, 0), although the body is still filed in (2, 2).
    mover->setGridCell(Cell(-1, -1));
    EXPECT_EQ(searchedCells(mover), std::vector<Cell>{Cell(0, 0)});
}

TEST_F(GridSearchTest, OnlyActiveMovingBodiesSearch)
{
    DynamicObject* idle = bodyAt(cellCentre(1, 1));
    idle->setActive(false);
    DynamicObject* stopped = bodyAt(cellCentre(1, 1));
    // A top speed of 0 counts as not moving. Both bodies share cell (1, 1) with a collider, so
    // either would be recorded if it searched.
    stopped->setMaxSpeed(0);
    movers->addObject(idle);
    movers->addObject(stopped);

    std::set<const PhysicObject*> searchers;
    grid().searchPairs(world->getGroups(), [&](PhysicObject* a, PhysicObject*, bool, bool) { searchers.insert(a); });
    EXPECT_TRUE(searchers.empty());
}

TEST_F(GridSearchTest, EligibilityFollowsActivityAndTheListing)
{
    // Removes the 16 colliders, leaving the four bodies added below as the ones to meet.
    world->getGroup(2)->clear();
    movers->addInteractingGroup(2, true);
    movers->addInteractingGroup(3, false);
    const Vec here = cellCentre(2, 1);
    DynamicObject* mover = bodyAt(here);
    movers->addObject(mover);

    PhysicObject* collidingBody = colliderAt(here);
    world->getGroup(2)->addObject(collidingBody);
    PhysicObject* sensingBody = colliderAt(here);
    world->createGroup(3)->addObject(sensingBody);
    PhysicObject* unlisted = colliderAt(here);
    world->createGroup(4)->addObject(unlisted);
    PhysicObject* asleep = colliderAt(here);
    // Inactive, though its group is listed as colliding.
    asleep->setActive(false);
    world->getGroup(2)->addObject(asleep);

    std::vector<std::tuple<const PhysicObject*, bool, bool>> seen;
    grid().searchPairs(world->getGroups(),
                       [&](PhysicObject* a, PhysicObject* b, bool eligible, bool colliding)
                       {
                           EXPECT_EQ(a, mover);
                           seen.emplace_back(b, eligible, colliding);
                       });
    // Bodies come in the order they were filed. Eligible needs an active body in a listed group,
    // while colliding repeats the flag of the listing, so the sleeping body is not eligible yet
    // still marked colliding. The unlisted body is visited with both flags false, and the mover
    // does not meet itself.
    const std::vector<std::tuple<const PhysicObject*, bool, bool>> expected = {
        {collidingBody, true, true}, {sensingBody, true, false}, {unlisted, false, false}, {asleep, false, true}};
    EXPECT_EQ(seen, expected);
}

TEST_F(GridSearchTest, OwnGroupIsListedBySelfTestingOnlyBesideAListedGroup)
{
    world->getGroup(2)->clear();
    PhysicGroup* alone = world->createGroup(5);
    alone->setSelfTesting(true);
    DynamicObject* first = bodyAt(cellCentre(1, 1));
    DynamicObject* second = bodyAt(cellCentre(1, 1));
    alone->addObject(first);
    alone->addObject(second);

    std::vector<bool> eligibility;
    auto record = [&](PhysicObject* a, PhysicObject*, bool eligible, bool)
    {
        // Keeps searches made by the self-testing group, apart from other groups in the world.
        if (a->physicGroupId == 5)
            eligibility.push_back(eligible);
    };
    // An empty list lists nothing, not even the group itself.
    grid().searchPairs(world->getGroups(), record);
    // Two results, because the pair is visited from both sides: first meets second and second
    // meets first.
    EXPECT_EQ(eligibility, (std::vector<bool>{false, false}));

    eligibility.clear();
    // The test makes no group 9. Having an entry in the list is enough for self-testing to count.
    alone->addInteractingGroup(9, true);
    grid().searchPairs(world->getGroups(), record);
    EXPECT_EQ(eligibility, (std::vector<bool>{true, true}));
}

// ---- static overlap ----

TEST(UniformGridOverlap, ShapesOverlapAtRest)
{
    struct Case
    {
        std::string name;
        std::unique_ptr<BoundingShape> first;
        std::unique_ptr<BoundingShape> second;
        bool expected;
    };
    // Case holds unique_ptrs and cannot be copied, so the vector is filled by moving cases in
    // instead of from an initializer list.
    std::vector<Case> cases;
    cases.push_back({"circles overlapping", circle(1, Vec(0, 0)), circle(1, Vec(1.5f, 0)), true});
    // Touching differs by shape: circles at distance 2 = 1 + 1 do not overlap, while boxes sharing
    // an edge do.
    cases.push_back({"circles touching", circle(1, Vec(0, 0)), circle(1, Vec(2, 0)), false});
    cases.push_back({"circles apart", circle(1, Vec(0, 0)), circle(1, Vec(0, 3)), false});
    cases.push_back({"boxes overlapping", box(2, 2, Vec(0, 0)), box(2, 2, Vec(1.5f, 0)), true});
    cases.push_back({"boxes touching", box(2, 2, Vec(0, 0)), box(2, 2, Vec(2, 0)), true});
    // Circles around these boxes have a radius of about 2.06, so they overlap at distance 1.5, but
    // the boxes reach just 0.5 each way in y. A circle check alone is not enough.
    cases.push_back({"boxes separated within their circles", box(4, 1, Vec(0, 0)), box(4, 1, Vec(0, 1.5f)), false});
    cases.push_back({"box and circle on its side", box(2, 2, Vec(0, 0)), circle(1, Vec(1.5f, 0)), true});
    cases.push_back({"circle and box on its side", circle(1, Vec(1.5f, 0)), box(2, 2, Vec(0, 0)), true});
    // The corner is at (4, 1). From (4.6, 1.6) it is about 0.85 away, within the radius of 1; from
    // (4.75, 1.75) it is about 1.06 away. Comparing just x and y extents would call the second an
    // overlap too.
    cases.push_back({"circle near a corner", box(8, 2, Vec(0, 0)), circle(1, Vec(4.6f, 1.6f)), true});
    cases.push_back({"circle beyond a corner", box(8, 2, Vec(0, 0)), circle(1, Vec(4.75f, 1.75f)), false});
    cases.push_back(
        {"circle beyond a corner, circle first", circle(1, Vec(4.75f, 1.75f)), box(8, 2, Vec(0, 0)), false});
    // The circle crosses no side of the box, so a check of the sides alone would miss it.
    cases.push_back({"small circle inside a box", box(8, 8, Vec(0, 0)), circle(0.5f, Vec(1, 1)), true});
    for (const Case& c : cases)
        EXPECT_EQ(UniformGrid::shapesOverlap(c.first.get(), c.second.get()), c.expected) << c.name;

    auto any = box(2, 2, Vec(0, 0));
    // A null shape on either side counts as no overlap, while a shape overlaps itself.
    EXPECT_FALSE(UniformGrid::shapesOverlap(any.get(), nullptr));
    EXPECT_FALSE(UniformGrid::shapesOverlap(nullptr, any.get()));
    EXPECT_TRUE(PhysicManager::shapesOverlap(any.get(), any.get()));
}

} // namespace
