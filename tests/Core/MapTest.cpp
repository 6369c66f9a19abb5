// Map, MapLayer and Map::WarpZone: layer order, lookups, physics clones, positions, warp zones.
#include "Core/Map.h"
#include "Core/MapLayer.h"
#include "Core/WarpZone.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/Segment.h"
#include "graphics/Shape.h"
#include "graphics/Sprite.h"
#include "graphics/Text.h"
#include "tests/Physics/support/WorldTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using kinra::Vector2;
using ombel::Map;
using ombel::MapLayer;
using Vec = Vector2<float>;

namespace
{

// Cuts the id to its low 32 bits, giving the int that findSprite, findShape and findText take.
// Going through the unsigned type first keeps the cut well defined for large ids.
int keyOf(const ombel::Identifiable& object)
{
    return static_cast<int>(static_cast<std::uint32_t>(object.getId()));
}

// Keeps the order of the map's own list, so the tests can see when that list is unsorted.
std::vector<int> layerIds(const Map& map)
{
    std::vector<int> ids;
    for (const MapLayer* layer : map.getLayers())
        ids.push_back(layer->getId());
    return ids;
}

// The object id is the number under which PhysicGroup::getObject later finds the body. The caller
// receives a new object and has to hand it on, as groupOf does.
kinra::DynamicObject* body(int objectId)
{
    auto* object = new kinra::DynamicObject(new kinra::BoundingConvex(2, 2));
    object->setPhysicObjectId(objectId);
    return object;
}

/// A physics group with bodies of the given ids.
kinra::PhysicGroup* groupOf(int groupId, std::vector<int> objectIds)
{
    auto* group = new kinra::PhysicGroup(groupId);
    for (int id : objectIds)
        group->addObject(body(id));
    return group;
}

/// Each test gets a new physics world.
class MapPhysicsTest : public worldtest::WorldFixture
{
protected:
    // A group the world does not hold gives an empty list, just like a group without bodies. Tests
    // can therefore check that clones are gone without caring whether the group itself remains.
    std::vector<kinra::PhysicObject*> worldObjects(int groupId) const
    {
        std::vector<kinra::PhysicObject*> objects;
        if (const kinra::PhysicGroup* group = world->getGroup(groupId))
            for (const auto& entry : group->getObjects())
                objects.push_back(entry.second);
        return objects;
    }
};

} // namespace

TEST(MapLayers, AreKeptInDescendingIdOrderAndAnEqualIdGoesFirst)
{
    Map map;
    map.addLayer(new MapLayer(1, nullptr));
    map.addLayer(new MapLayer(5, nullptr));
    MapLayer* firstThree = new MapLayer(3, nullptr);
    map.addLayer(firstThree);
    MapLayer* secondThree = new MapLayer(3, nullptr);
    map.addLayer(secondThree);
    // Layer 5 goes ahead of 1, the first 3 between them, and the second 3 ahead of the first,
    // which puts secondThree at index 1.
    EXPECT_EQ(layerIds(map), (std::vector<int>{5, 3, 3, 1}));
    EXPECT_EQ(map.getLayers()[1], secondThree);
    // The layer was built with a null map; addLayer fills in the link.
    EXPECT_EQ(firstThree->getMap(), &map);
}

TEST(MapLayers, AppendGoesLastUntilInitSortsIt)
{
    Map map;
    map.addLayer(new MapLayer(5, nullptr));
    map.addLayer(new MapLayer(7, nullptr));
    map.addLayer(new MapLayer(1, nullptr));
    MapLayer* appended = map.appendLayer();
    EXPECT_EQ(appended->getId(), 3);
    // Unlike addLayer, appendLayer ignores the order, so the list stays unsorted until init. Code
    // that relies on descending ids must not run in between.
    EXPECT_EQ(layerIds(map), (std::vector<int>{7, 5, 1, 3}));
    map.init();
    EXPECT_EQ(layerIds(map), (std::vector<int>{7, 5, 3, 1}));
    map.deinit();
}

TEST(MapLayers, GetLayerMakesOnlyWhenAskedAndInitialisesOnAnInitialisedMap)
{
    Map map;
    EXPECT_EQ(map.getLayer(7, false), nullptr);
    EXPECT_EQ(map.getLayerCount(), 0);
    map.init();
    MapLayer* made = map.getLayer(7, true);
    ASSERT_NE(made, nullptr);
    // The map's init has already run and will not reach a layer made later, so getLayer has to
    // initialise it.
    EXPECT_TRUE(made->isInitialised());
    EXPECT_EQ(map.getLayer(7, false), made);
    map.deinit();
}

TEST(MapLookups, FindTheFirstLayerInListOrder)
{
    Map map;
    MapLayer* back = map.makeLayer(1);
    MapLayer* front = map.makeLayer(9);
    auto* onBack = new ombel::Sprite();
    back->addSprite(onBack, true);
    // The front layer comes first in the list and has no such sprite, so the search must go on to
    // the next layer instead of giving up.
    EXPECT_EQ(map.findSprite(keyOf(*onBack)), onBack);

    auto* shape = new ombel::Shape();
    front->addShape(shape, 0);
    auto* text = new ombel::Text("x");
    back->addText(text, true);
    EXPECT_EQ(map.findShape(keyOf(*shape)), shape);
    EXPECT_EQ(map.findText(keyOf(*text)), text);
    // Each kind has its own table: the key of a shape finds nothing among the sprites, even though
    // the shape is on the map.
    EXPECT_EQ(map.findSprite(keyOf(*shape)), nullptr);

    EXPECT_EQ(map.getLayerBackground(1), back->getBackground());
    // Numbers without a layer, too high or negative, must give null or an empty string rather than
    // reach outside the list.
    EXPECT_EQ(map.getLayerBackground(2), nullptr);
    EXPECT_EQ(map.getLayerBackground(-1), nullptr);
    EXPECT_EQ(map.getLayerBackgroundFile(2), "");
    EXPECT_EQ(map.getLayerBackgroundFile(-1), "");
}

// A second entry in the draw list would draw the sprite twice, so adding it again must change
// neither the table nor the list.
TEST(MapLookups, OneTableHoldsASpriteAddedTwiceOnce)
{
    MapLayer layer(0, nullptr);
    auto* sprite = new ombel::Sprite();
    layer.addSprite(sprite, true);
    layer.addSprite(sprite, true);
    EXPECT_EQ(layer.getSprites().size(), 1u);
    EXPECT_EQ(layer.getDrawList().size(), 1u);
    EXPECT_EQ(sprite->getMapLayer(), &layer);
}

TEST(MapNeighbours, DirectionToIsTheGreatestMatchingDirection)
{
    Map map(1);
    Map other(4);
    map.setNeighbour(Map::Right, &other);
    // One link is set by pointer and one by id, both to map 4. That they both match shows that
    // getDirectionTo compares ids, and the greater direction, Left, wins over Right.
    map.setNeighbourId(Map::Left, 4);
    map.setNeighbour(Map::Up, nullptr);
    EXPECT_EQ(map.getDirectionTo(&other), Map::Left);
    // Setting a null neighbour for Up makes no entry, so two remain.
    EXPECT_EQ(map.getAdjacency().size(), 2u);
    // Although the link was set with a pointer, it reads back as null: other is not registered
    // with the manager. A link is therefore no substitute for a registered map.
    EXPECT_EQ(map.getNeighbour(Map::Right), nullptr);
}

TEST(MapPositions, ObjectsArriveMapLocalAtAMapOffsetWithALayerOffset)
{
    Map map;
    // The qualified call stores the offset alone. Map::setPosition would move the contents of the
    // layers as well and blur what the add methods do.
    map.sf::Transformable::setPosition(1000.f, 0.f);
    MapLayer* layer = map.makeLayer(0);
    layer->sf::Transformable::setPosition(10.f, 5.f);

    auto* world = new ombel::Sprite();
    world->sf::Sprite::setPosition(1010.f, 20.f);
    // False marks the position as a world position, so the map's offset is taken off: 1010 - 1000
    // = 10. The layer's offset of (10, 5) plays no part, and y stays 20.
    layer->addSprite(world, false);
    EXPECT_EQ(world->sf::Sprite::getPosition(), sf::Vector2f(10.f, 20.f));

    auto* local = new ombel::Sprite();
    local->sf::Sprite::setPosition(10.f, 20.f);
    // True marks the position as map-local already, so nothing is changed.
    layer->addSprite(local, true);
    EXPECT_EQ(local->sf::Sprite::getPosition(), sf::Vector2f(10.f, 20.f));

    auto* shape = new ombel::Shape();
    // With 1 the shape is shifted by both offsets: 0 + 1000 + 10 = 1010 and 0 + 0 + 5 = 5. With 0,
    // below, it stays where it was.
    layer->addShape(shape, 1);
    EXPECT_EQ(shape->sf::Shape::getPosition(), sf::Vector2f(1010.f, 5.f));
    auto* unmoved = new ombel::Shape();
    layer->addShape(unmoved, 0);
    EXPECT_EQ(unmoved->sf::Shape::getPosition(), sf::Vector2f(0.f, 0.f));

    auto* text = new ombel::Text("t");
    // For a text, false adds the map's offset and takes off the layer's: 0 + 1000 - 10 = 990 and 0
    // + 0 - 5 = -5. Sprites, shapes and texts thus each follow a rule of their own.
    layer->addText(text, false);
    EXPECT_EQ(text->sf::Text::getPosition(), sf::Vector2f(990.f, -5.f));

    auto* group = groupOf(2, {0});
    // Bodies are moved by the map's and the layer's offset together, without a flag to choose.
    ASSERT_TRUE(layer->addPhysicGroup(group));
    EXPECT_EQ(group->getObject(0)->getPosition(), Vec(1010.f, 5.f));
}

TEST(MapPositions, SetPositionMovesTheLayersContentsByTheSameAmount)
{
    Map map;
    MapLayer* layer = map.makeLayer(0);
    auto* sprite = new ombel::Sprite();
    sprite->sf::Sprite::setPosition(3.f, 4.f);
    layer->addSprite(sprite, true);
    // The map moves from (0, 0), so the shift is (100, 50) and the sprite ends at (3 + 100, 4 +
    // 50).
    map.setPosition(100.f, 50.f);
    EXPECT_EQ(map.getPosition(), sf::Vector2f(100.f, 50.f));
    EXPECT_EQ(sprite->sf::Sprite::getPosition(), sf::Vector2f(103.f, 54.f));
}

TEST(MapCopy, KeepsIdSizeAndPathButNoNameLayersOrTables)
{
    Map map(4);
    map.setSize(300.f, 200.f);
    map.setName("forest");
    map.setPath("maps/forest");
    map.makeLayer(2);
    map.setNeighbourId(Map::Right, 5);
    // The caller owns the clone. It carries the same id as its source, but layers and neighbour
    // links have to be filled in again.
    std::unique_ptr<Map> copy(map.clone());
    EXPECT_EQ(copy->getId(), 4);
    EXPECT_EQ(copy->getSize(), Vec(300.f, 200.f));
    EXPECT_EQ(copy->getPath(), "maps/forest");
    EXPECT_EQ(copy->getName(), "");
    EXPECT_EQ(copy->getLayerCount(), 0);
    EXPECT_TRUE(copy->getAdjacency().empty());
}

TEST(MapLayerCopy, ClonesOwnedMembersInsteadOfSharingThem)
{
    MapLayer layer(3, nullptr);
    layer.addSprite(new ombel::Sprite(), true);
    layer.addShape(new ombel::Shape(), 0);
    layer.addText(new ombel::Text("a"), true);
    ASSERT_TRUE(layer.addPhysicGroup(groupOf(1, {0})));
    std::unique_ptr<MapLayer> copy(layer.clone());
    ASSERT_EQ(copy->getSprites().size(), 1u);
    // Different pointers matter because each layer owns its members; shared ones would be deleted
    // by both.
    EXPECT_NE(copy->getSprites().begin()->second, layer.getSprites().begin()->second);
    EXPECT_NE(copy->getShapes().begin()->second, layer.getShapes().begin()->second);
    EXPECT_NE(copy->getTexts().begin()->second, layer.getTexts().begin()->second);
    EXPECT_NE(copy->getPhysicGroup(1), layer.getPhysicGroup(1));
    // Sprite, shape and text are drawn; the physics group is copied but has no place in the draw
    // list.
    EXPECT_EQ(copy->getDrawList().size(), 3u);
    EXPECT_EQ(copy->getId(), 3);
}

TEST_F(MapPhysicsTest, InitQueuesOneTranslatedCloneOfEachTemplateOnce)
{
    Map map;
    map.sf::Transformable::setPosition(100.f, 0.f);
    MapLayer* layer = map.makeLayer(0);
    ASSERT_TRUE(layer->addPhysicGroup(groupOf(3, {0, 1})));
    // The layer keeps the bodies it was given as templates, and init puts clones of them into the
    // world. This pointer therefore stays valid across init and deinit.
    kinra::PhysicObject* templ = layer->getPhysicGroup(3)->getObject(0);
    const Vec templatePosition = templ->getPosition();

    map.init();
    // A second init must add nothing: two templates give two clones, not four.
    map.init();
    // Clones wait in the world's pending list after init, so the group is looked at only after a
    // flush; removal by deinit needs one too.
    world->flushPending();
    const auto clones = worldObjects(3);
    ASSERT_EQ(clones.size(), 2u);
    kinra::PhysicObject* clone = map.findClone(templ);
    ASSERT_NE(clone, nullptr);
    // The user data leads from a clone back to its template, while findClone goes the other way.
    EXPECT_EQ(clone->getUserData(), templ);
    EXPECT_EQ(clone->getPosition(), Vec(templatePosition.x + 100.f, templatePosition.y));
    EXPECT_EQ(templ->getPosition(), templatePosition);
    EXPECT_EQ(map.findPhysicObjectLayer(clone), layer);

    map.deinit();
    world->flushPending();
    EXPECT_TRUE(worldObjects(3).empty());
    // Deinit takes the clones and leaves both templates, which is what lets the next init build
    // the clones again.
    EXPECT_EQ(layer->getPhysicGroup(3)->getObjects().size(), 2u);

    map.init();
    world->flushPending();
    EXPECT_EQ(worldObjects(3).size(), 2u);
    map.deinit();
    world->flushPending();
}

TEST_F(MapPhysicsTest, TwoMapsSharingIdsKeepTheirOwnClonesAndTemplates)
{
    Map first(1);
    Map second(2);
    first.makeLayer(0)->addPhysicGroup(groupOf(3, {0}));
    second.makeLayer(0)->addPhysicGroup(groupOf(3, {0}));
    // A second layer and group give findPhysicObjectLayer a wrong answer to avoid: the clone
    // belongs to layer 0.
    MapLayer* twoGroups = second.makeLayer(1);
    twoGroups->addPhysicGroup(groupOf(4, {0}));

    first.init();
    second.init();
    world->flushPending();
    // Both templates are object 0 of group 3, yet the world holds two bodies. Ids therefore cannot
    // tell whose clone is whose; each map has to go by its own record of clones.
    ASSERT_EQ(worldObjects(3).size(), 2u);
    kinra::PhysicObject* secondClone = second.findClone(second.getLayer(0, false)->getPhysicGroup(3)->getObject(0));
    EXPECT_EQ(second.findPhysicObjectLayer(secondClone), second.getLayer(0, false));
    EXPECT_EQ(first.findPhysicObjectLayer(secondClone), nullptr);

    // Deinitialising the first map takes its own clone only; the templates stay.
    first.deinit();
    world->flushPending();
    ASSERT_EQ(worldObjects(3).size(), 1u);
    // Removing by group and object id could have taken the wrong body, so the survivor is compared
    // by address.
    EXPECT_EQ(worldObjects(3)[0], secondClone);
    EXPECT_EQ(first.getLayer(0, false)->getPhysicGroup(3)->getObjects().size(), 1u);
    second.deinit();
    world->flushPending();
    EXPECT_TRUE(worldObjects(3).empty());
    EXPECT_TRUE(worldObjects(4).empty());
}

TEST_F(MapPhysicsTest, DeletingOrResettingAnInitialisedMapLeavesNoClone)
{
    {
        Map map;
        map.makeLayer(0)->addPhysicGroup(groupOf(5, {0, 1}));
        map.init();
        world->flushPending();
        ASSERT_EQ(worldObjects(5).size(), 2u);
    }
    // The map's destructor has asked for the removal, but the bodies leave the world only with
    // this flush.
    world->flushPending();
    EXPECT_TRUE(worldObjects(5).empty());

    Map map;
    map.makeLayer(0)->addPhysicGroup(groupOf(5, {0}));
    map.init();
    world->flushPending();
    // Reset on an initialised map has to withdraw the clones before the layers and their templates
    // go, and leaves the map uninitialised.
    map.reset();
    world->flushPending();
    EXPECT_TRUE(worldObjects(5).empty());
    EXPECT_FALSE(map.isInitialised());
    EXPECT_EQ(map.getLayerCount(), 0);
}

TEST_F(MapPhysicsTest, AddPhysicGroupWithATakenIdLeavesTheGroupWithItsCaller)
{
    Map map;
    map.sf::Transformable::setPosition(50.f, 0.f);
    MapLayer* layer = map.makeLayer(0);
    ASSERT_TRUE(layer->addPhysicGroup(groupOf(6, {0})));
    // The unique_ptr keeps ownership because a refused group is not taken over. An accepted one
    // belongs to the layer and must not be deleted by the caller.
    std::unique_ptr<kinra::PhysicGroup> refused(groupOf(6, {1}));
    const Vec before = refused->getObject(1)->getPosition();
    EXPECT_FALSE(layer->addPhysicGroup(refused.get()));
    // The map lies at x = 50, so a shift made before the check for a taken id would show here as a
    // moved body.
    EXPECT_EQ(refused->getObject(1)->getPosition(), before);
    EXPECT_NE(layer->getPhysicGroup(6), refused.get());
}

TEST_F(MapPhysicsTest, AGroupAddedToAnInitialisedLayerJoinsTheCloneRecord)
{
    Map map;
    MapLayer* layer = map.makeLayer(0);
    map.init();
    ASSERT_TRUE(layer->addPhysicGroup(groupOf(8, {0})));
    kinra::PhysicObject* templ = layer->getPhysicGroup(8)->getObject(0);
    ASSERT_NE(map.findClone(templ), nullptr);
    // No flush comes before this check: a group added to an initialised layer is in the world at
    // once, unlike the clones queued by init.
    EXPECT_EQ(worldObjects(8).size(), 1u);

    // The world already holds group 8: the copy is refused and deleted, the record unchanged.
    MapLayer* other = map.makeLayer(1);
    ASSERT_TRUE(other->addPhysicGroup(groupOf(8, {0})));
    EXPECT_EQ(map.findClone(other->getPhysicGroup(8)->getObject(0)), nullptr);

    // The single recorded clone is removed, and the refused copy has left nothing behind in the
    // world.
    map.deinit();
    world->flushPending();
    EXPECT_TRUE(worldObjects(8).empty());
}

// Warp zones

namespace
{

/// A map of 1000 x 800 with border zones and a player.
class WarpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        map.setSize(1000.f, 800.f);
        // The border lines are laid out from the size, so the size has to be set first.
        map.buildBorderWarps();
        player = new ombel::Sprite();
        map.setPlayer(player, 0, true);
    }

    // Each call is one check, and the zones remember the result. The calls in a test therefore
    // depend on their order.
    int at(float x, float y)
    {
        player->sf::Sprite::setPosition(x, y);
        return map.findWarpCrossing();
    }

    Map map;
    ombel::Sprite* player = nullptr;
};

} // namespace

TEST_F(WarpTest, AZoneFiresOncePerExit)
{
    EXPECT_EQ(at(500.f, 400.f), -1);
    EXPECT_EQ(at(1001.f, 400.f), Map::Right);
    // At 1002 the player is still beyond the line, so the zone that fired at 1001 stays quiet. It
    // can fire again only after a check has seen the player back inside, at x = 500.
    EXPECT_EQ(at(1002.f, 400.f), -1);
    EXPECT_EQ(at(500.f, 400.f), -1);
    EXPECT_EQ(at(1002.f, 400.f), Map::Right);
}

TEST_F(WarpTest, TheFourBorderLinesInsideOnAndBeyond)
{
    struct Case
    {
        int direction;
        Vec inside;
        Vec on;
        Vec beyond;
    };
    const Case cases[] = {{Map::Right, {999.f, 400.f}, {1000.f, 400.f}, {1000.5f, 400.f}},
                          {Map::Down, {500.f, 799.f}, {500.f, 800.f}, {500.f, 800.5f}},
                          {Map::Left, {1.f, 400.f}, {0.f, 400.f}, {-0.5f, 400.f}},
                          {Map::Up, {500.f, 1.f}, {500.f, 0.f}, {500.f, -0.5f}}};
    for (const Case& c : cases)
    {
        const Map::WarpZone* zone = map.getWarpZone(c.direction);
        ASSERT_NE(zone, nullptr);
        // The sign turns the side that counts as beyond, so one function serves opposite borders.
        // The comparison is strict: for Right, x = 1000 is still inside and 1000.5 is out.
        const int sign = zone->isInvNormal() ? -1 : 1;
        EXPECT_FALSE(Map::isBeyondLimit(*zone->getLimit(), c.inside, sign)) << c.direction;
        EXPECT_FALSE(Map::isBeyondLimit(*zone->getLimit(), c.on, sign)) << c.direction;
        EXPECT_TRUE(Map::isBeyondLimit(*zone->getLimit(), c.beyond, sign)) << c.direction;
    }
}

TEST_F(WarpTest, TwoCrossedZonesFireInAscendingDirection)
{
    EXPECT_EQ(at(500.f, 400.f), -1);
    EXPECT_EQ(at(-5.f, -5.f), Map::Up);
    // One call reports one direction and uses up only that zone. Left stays active and so fires on
    // the next check, without the player having moved.
    EXPECT_TRUE(map.getWarpZone(Map::Left)->isActive());
    EXPECT_EQ(at(-5.f, -5.f), Map::Left);
}

TEST_F(WarpTest, BorderWarpsKeepTheStoredTarget)
{
    Map other;
    other.setSize(1000.f, 800.f);
    other.addWarpZone(new kinra::Segment<float>(kinra::Point<float>(0, 0), kinra::Point<float>(5, 5)), Map::Down, false,
                      7);
    // The existing Down zone is rebuilt, not doubled: its normal flag changes from false to true,
    // but target 7 survives. The three sides without a zone start with target -1.
    other.buildBorderWarps();
    EXPECT_EQ(other.getWarpZone(Map::Down)->getTarget(), 7);
    EXPECT_TRUE(other.getWarpZone(Map::Down)->isInvNormal());
    EXPECT_EQ(other.getWarpZone(Map::Right)->getTarget(), -1);
    EXPECT_EQ(other.getWarpZones().size(), 4u);
}

TEST_F(WarpTest, SwapAndClear)
{
    map.getWarpZone(Map::Right)->setTarget(3);
    map.swapWarpZones(Map::Right, Map::Left);
    EXPECT_EQ(map.getWarpZone(Map::Left)->getTarget(), 3);
    map.removeWarpZone(Map::Up);
    // With the Up zone removed, the swap has only one side to work with. It makes Up anew with
    // target 3 and leaves Left as it was, so in this case it acts as a copy.
    map.swapWarpZones(Map::Left, Map::Up);
    EXPECT_EQ(map.getWarpZone(Map::Up)->getTarget(), 3);
    EXPECT_EQ(map.getWarpZone(Map::Left)->getTarget(), 3);
    // Only the target is reset; the zone itself stays and can still be asked.
    map.clearWarpTarget(Map::Up);
    EXPECT_EQ(map.getWarpZone(Map::Up)->getTarget(), -1);
    EXPECT_EQ(map.findWarpCrossingOf(nullptr), -1);
}

TEST(WarpZoneText, AZoneWithoutLimitReadsBackWithoutOne)
{
    Map::WarpZone zone;
    zone.setTarget(7);
    zone.setDirection(Map::Right);
    std::ostringstream written;
    zone.print(written);
    EXPECT_EQ(written.str(), "\t\tWarpZone 7\n\t\t{\n\t\t\tdirection 2\n\t\t\tactive 0\n\t\t\tinvNormal 0\n\t\t}\n");
    std::istringstream text(written.str());
    std::string keyword;
    // The keyword is taken off the stream first because read starts at the target number, just as
    // a reader that has already recognised the keyword would call it.
    text >> keyword;
    Map::WarpZone read;
    read.read(text);
    EXPECT_EQ(read.getTarget(), 7);
    EXPECT_EQ(read.getDirection(), Map::Right);
    EXPECT_EQ(read.getLimit(), nullptr);
}

TEST(WarpZoneText, ALimitOfUnknownTypeIsSkippedWithAMessage)
{
    // The unknown block holds a nested pair of braces. Skipping has to count them: stopping at the
    // first closing brace would end inside the block, and direction and invNormal would be lost.
    std::istringstream text("5\n{\nlimit Circle\n{\nradius { x 1 }\n}\ndirection 4\ninvNormal 1\n}\n");
    Map::WarpZone zone;
    testing::internal::CaptureStderr();
    zone.read(text);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("unknown limit type Circle"), std::string::npos);
    EXPECT_EQ(zone.getLimit(), nullptr);
    EXPECT_EQ(zone.getDirection(), Map::Down);
    EXPECT_TRUE(zone.isInvNormal());
    EXPECT_EQ(zone.getTarget(), 5);
}

TEST(WarpZoneText, ALimitReadsBackAsASegment)
{
    Map::WarpZone zone;
    zone.setDirection(Map::Up);
    zone.setLimit(new kinra::Segment<float>(kinra::Point<float>(0, 0), kinra::Point<float>(10, 0)));
    std::ostringstream written;
    zone.print(written);
    std::istringstream text(written.str());
    std::string keyword;
    text >> keyword;
    Map::WarpZone read;
    read.read(text);
    ASSERT_NE(read.getLimit(), nullptr);
    EXPECT_EQ(read.getLimit()->getPointCount(), 2u);
    // Checks the second end point, since a segment with default points would also have two of
    // them.
    EXPECT_EQ(read.getLimit()->getPoints()[1].x, 10.f);
}

TEST(MapLayerText, PhysicGroupIdsFromTheHeaderOrTheBlock)
{
    // The first group has its id in the header and an empty block, the second names it inside the
    // block. The last closing brace ends the layer itself.
    std::istringstream block("PhysicGroup 3\n{\n}\nPhysicGroup\n{\nphysicGroupId 8\n}\n}\n");
    MapLayer layer(0, nullptr);
    layer.read(block);
    EXPECT_NE(layer.getPhysicGroup(3), nullptr);
    EXPECT_NE(layer.getPhysicGroup(8), nullptr);
}
