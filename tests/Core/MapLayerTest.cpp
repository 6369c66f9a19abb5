// MapLayer: removal marks, the queues for other threads, initialisation, entity groups owned by the reader, whole
// tables replaced.
#include "Core/MapLayer.h"
#include "Core/Entity.h"
#include "Core/EntityGroup.h"
#include "Core/Map.h"
#include "Physics/PhysicManager.h"
#include "effects/ParticleManager.h"
#include "effects/ParticleSystem.h"
#include "graphics/Shape.h"
#include "graphics/Sprite.h"
#include "graphics/Text.h"
#include "tests/Physics/support/WorldTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

using ombel::Map;
using ombel::MapLayer;
using Vec = kinra::Vector2<float>;

namespace
{

/// A graphic (or physics group) that counts its deletions.
template <typename T>
class Counted : public T
{
public:
    // The counter is borrowed and is written in the destructor, so it has to outlive the object. T
    // is default-constructed; an id is set afterwards where a test needs one.
    explicit Counted(int* deleted) : m_deleted(deleted) {}
    // The base destructor is virtual, so a deletion through a plain T pointer, as the layer does
    // it, is counted too.
    ~Counted() override { ++*m_deleted; }

private:
    int* m_deleted;
};
using CountedSprite = Counted<ombel::Sprite>;

// Cuts the id to its low 32 bits and reads them as a signed int, as the layer's tables are keyed.
// Low bits that are all ones give the key -1.
int keyOf(const ombel::Identifiable& object)
{
    return static_cast<int>(static_cast<std::uint32_t>(object.getId()));
}

// Builds the table a layer is expected to hold, each graphic under its own key. Members are
// dereferenced, so none may be null; a test that wants a null member has to insert it afterwards.
template <typename T>
std::map<int, T*> tableOf(std::initializer_list<T*> graphics)
{
    std::map<int, T*> table;
    for (T* graphic : graphics)
        table.emplace(keyOf(*graphic), graphic);
    return table;
}

// The pointers are converted to sf::Drawable* in the caller's braces, which gives the same base
// addresses as the draw list holds. Comparing vectors also checks the order.
std::vector<sf::Drawable*> drawables(std::initializer_list<sf::Drawable*> list)
{
    return std::vector<sf::Drawable*>(list);
}

/// The layer's three graphic tables: how a graphic is put on unmoved, the table, and its whole-table setter.
template <typename T>
struct GraphicTable;
// The primary template has no definition, so using the typed tests with another graphic type fails
// to compile instead of testing nothing.
template <>
struct GraphicTable<ombel::Sprite>
{
    static void add(MapLayer& layer, ombel::Sprite* sprite) { layer.addSprite(sprite, true); }
    static const std::map<int, ombel::Sprite*>& get(const MapLayer& layer) { return layer.getSprites(); }
    static bool set(MapLayer& layer, std::map<int, ombel::Sprite*> table) { return layer.setSprites(table); }
};
// addShape takes 0 where addSprite and addText take true; the specialisation hides that difference
// from the typed tests.
template <>
struct GraphicTable<ombel::Shape>
{
    static void add(MapLayer& layer, ombel::Shape* shape) { layer.addShape(shape, 0); }
    static const std::map<int, ombel::Shape*>& get(const MapLayer& layer) { return layer.getShapes(); }
    static bool set(MapLayer& layer, std::map<int, ombel::Shape*> table) { return layer.setShapes(table); }
};
template <>
struct GraphicTable<ombel::Text>
{
    static void add(MapLayer& layer, ombel::Text* text) { layer.addText(text, true); }
    static const std::map<int, ombel::Text*>& get(const MapLayer& layer) { return layer.getTexts(); }
    static bool set(MapLayer& layer, std::map<int, ombel::Text*> table) { return layer.setTexts(table); }
};

template <typename T>
class MapLayerGraphicTables : public testing::Test
{
};
using GraphicKinds = testing::Types<ombel::Sprite, ombel::Shape, ombel::Text>;
// Each typed test runs once per kind, so the two tests below make six runs.
TYPED_TEST_SUITE(MapLayerGraphicTables, GraphicKinds);

} // namespace

TEST(MapLayerRemoval, MarkedGraphicsLeaveAtTheNextUpdateAndAreDeletedOnlyWhenAsked)
{
    int deleted = 0;
    Map map;
    MapLayer* layer = map.makeLayer(0);
    map.init();
    auto* kept = new CountedSprite(&deleted);
    auto* dropped = new CountedSprite(&deleted);
    layer->addSprite(kept, true);
    layer->addSprite(dropped, true);
    auto* shape = new ombel::Shape();
    layer->addShape(shape, 0);
    // The two marks are separate: this one takes the sprite off the layer, and only
    // setDeleteOnRemoval, given to dropped and shape but not to kept, has it deleted as well.
    kept->setRemovalPending(true);
    dropped->setRemovalPending(true);
    dropped->setDeleteOnRemoval(true);
    shape->setRemovalPending(true);
    shape->setDeleteOnRemoval(true);

    map.update();
    // Only dropped counts here: kept is merely released, and the shape is a plain one without a
    // counter.
    EXPECT_EQ(deleted, 1);
    EXPECT_TRUE(layer->getSprites().empty());
    EXPECT_TRUE(layer->getShapes().empty());
    // The draw list holds raw pointers, so an entry left behind for a deleted graphic would dangle
    // at the next drawing.
    EXPECT_TRUE(layer->getDrawList().empty());
    // The mark is taken off as the sprite leaves; it would otherwise still be waiting for removal
    // if it were put on a layer again.
    EXPECT_FALSE(kept->isRemovalPending());
    map.deinit();
    // Released without deletion, so it is the test's to free.
    delete kept;
}

TEST(MapLayerRemoval, ALayerDoesNotDeleteAGraphicMarkedWithoutDeletion)
{
    int deleted = 0;
    auto* kept = new CountedSprite(&deleted);
    {
        // No update runs in this scope, so the destructor itself has to tell the marked sprite
        // from the unmarked one. The unmarked one accounts for the single deletion.
        MapLayer layer(0, nullptr);
        layer.addSprite(kept, true);
        layer.addSprite(new CountedSprite(&deleted), true);
        kept->setRemovalPending(true);
    }
    EXPECT_EQ(deleted, 1);
    delete kept;
}

TEST(MapLayerQueues, AQueuedRemovalKeepsTheWorldPosition)
{
    Map map;
    map.sf::Transformable::setPosition(1000.f, 0.f);
    MapLayer* layer = map.makeLayer(0);
    auto* sprite = new ombel::Sprite();
    sprite->sf::Sprite::setPosition(10.f, 20.f);
    layer->addSprite(sprite, true);
    // The queue stores the pointer only, so the sprite has to stay alive until the update that
    // flushes it. A null is accepted and ignored.
    layer->queueRemove(sprite);
    layer->queueRemove(nullptr);
    layer->update();
    EXPECT_TRUE(layer->getSprites().empty());
    EXPECT_EQ(sprite->getMap(), nullptr);
    // On the map the sprite stood at (10, 20) relative to a map at x = 1000. On leaving it takes
    // its world position, 10 + 1000 = 1010, so it does not jump on screen.
    EXPECT_EQ(sprite->getPosition(0), Vec(1010.f, 20.f));
    delete sprite;
}

TEST(MapLayerQueues, QueuedAdditionsArriveAsWorldPositionsAndAreActivated)
{
    Map map;
    map.sf::Transformable::setPosition(1000.f, 0.f);
    MapLayer* layer = map.makeLayer(0);
    map.init();
    auto* sprite = new ombel::Sprite();
    sprite->sf::Sprite::setPosition(1010.f, 20.f);
    // Only records the request: the table is untouched until the owning thread updates, as the
    // next check shows.
    layer->queueAdd(sprite);
    EXPECT_TRUE(layer->getSprites().empty());
    map.update();
    EXPECT_EQ(layer->getSprites().size(), 1u);
    // The reverse of a removal: the world position 1010 less the map's 1000 gives 10 relative to
    // the map.
    EXPECT_EQ(sprite->getPosition(1), Vec(10.f, 20.f));
    map.deinit();
}

TEST(MapLayerQueues, ThreadsQueueWhileTheOwnerUpdates)
{
    Map map;
    MapLayer* layer = map.makeLayer(0);
    map.init();
    constexpr int Threads = 4;
    constexpr int PerThread = 50;
    // Filled before the first thread starts and not changed until all are joined. Each thread
    // reads only its own row, so the lists need no lock.
    std::vector<std::vector<ombel::Sprite*>> made(Threads);
    for (auto& list : made)
        for (int i = 0; i < PerThread; ++i)
            list.push_back(new ombel::Sprite());
    // Atomic because the worker threads raise it while the main thread polls it.
    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
    {
        // t is captured by value because the loop goes on changing it while the threads run; the
        // rest is captured by reference and outlives the joins.
        threads.emplace_back(
            [&, t]
            {
                for (ombel::Sprite* sprite : made[t])
                    layer->queueAdd(sprite);
                // Queues the even indices for removal, 25 of the 50 sprites of each thread.
                for (int i = 0; i < PerThread; i += 2)
                    layer->queueRemove(made[t][i]);
                ++finished;
            });
    }
    // Updates run while the threads are still queueing, which is the case under test. The loop may
    // end with the last requests unflushed, so two more updates follow the joins.
    while (finished.load() < Threads)
        map.update();
    for (std::thread& thread : threads)
        thread.join();
    map.update();
    map.update();
    // Each sprite was queued for addition before its removal, so whatever the interleaving every removed sprite
    // is out once both queues are flushed, unless its removal was flushed before its addition.
    for (const auto& list : made)
    {
        for (int i = 0; i < PerThread; ++i)
        {
            const bool held = layer->getSprite(static_cast<int>(list[i]->getId())) == list[i];
            // Odd indices were never queued for removal, so they have to be on the layer. For the
            // even ones either outcome is accepted.
            if (i % 2 == 1)
            {
                EXPECT_TRUE(held);
            }
            // A sprite that is off the layer has no owner left but the test; the held ones are
            // left to the layer.
            if (!held)
                delete list[i];
        }
    }
    map.deinit();
}

TEST(MapLayerInit, ActivatesEverySpriteButThePlayer)
{
    Map map;
    auto* player = new ombel::Sprite();
    auto* other = new ombel::Sprite();
    // Also brings layer 0 into being: the next line fetches it without a makeLayer call.
    map.setPlayer(player, 0, true);
    map.getLayer(0, false)->addSprite(other, true);
    int activations = 0;
    // The callbacks capture nothing, so they reach the local count through a static pointer. It is
    // set again on each run because activations is a new variable each time.
    static int* counter = nullptr;
    counter = &activations;
    player->setOnActivate([](ombel::Graphic*) { ++*counter; });
    other->setOnActivate([](ombel::Graphic*) { ++*counter; });
    map.init();
    // Both sprites have the callback, yet the count is 1: init skips the player, so only other is
    // activated.
    EXPECT_EQ(activations, 1);
    // A graphic added to an initialised layer is activated.
    auto* late = new ombel::Text("late");
    late->setOnActivate([](ombel::Graphic*) { ++*counter; });
    map.getLayer(0, false)->addText(late, true);
    EXPECT_EQ(activations, 2);
    map.deinit();
}

TEST(MapLayerEntityGroups, GroupsMadeByTheReaderDieWithTheLayerAndGroupsGivenByCodeStay)
{
    // The text starts inside a layer's block, after its opening brace; the last brace closes the
    // layer and ends the read.
    std::istringstream block("EntityGroup 2\n{\nEntity 0\n{\n}\nEntity 1\n{\n}\n}\n}\n");
    auto given = std::make_unique<ombel::EntityGroup>(5);
    auto* member = new ombel::Entity();
    given->addEntity(member);
    {
        MapLayer layer(1, nullptr);
        layer.read(block);
        ASSERT_EQ(layer.getEntityGroups().size(), 1u);
        EXPECT_EQ(layer.getEntityGroups().at(2)->getEntities().size(), 2u);
        // The layer only refers to this group. Deleting it, as it does the group 2 it made while
        // reading, would free it a second time when given goes out of scope.
        layer.addEntityGroup(given.get());
    }
    EXPECT_EQ(given->getEntities().size(), 1u);
    EXPECT_EQ(given->getEntity(static_cast<int>(member->getId())), member);
    // The group does not own its members, so the entity is freed here.
    delete member;
}

TEST(MapLayerInit, StartsItsParticleSystemsAndDeinitStopsThem)
{
    Map map;
    MapLayer* layer = map.makeLayer(0);
    auto* system = new ombel::ParticleSystem();
    system->setName("smoke");
    ASSERT_TRUE(layer->addParticleSystem(system));
    // Lives on the stack, so the refusal matters for ownership too: a layer that kept it would
    // later delete an object it must not.
    ombel::ParticleSystem sameName;
    sameName.setName("smoke");
    EXPECT_FALSE(layer->addParticleSystem(&sameName));
    EXPECT_EQ(system->getLayer(), layer);
    map.init();
    EXPECT_TRUE(system->isRunning());
    map.deinit();
    EXPECT_FALSE(system->isRunning());
}

// A layer stops the manager's systems that bear its systems' names, and no other.
TEST(MapLayerParticles, StoppingTheLayersSystemsRemovesThoseOfItsNamesFromTheManager)
{
    ombel::ParticleManager* manager = ombel::ParticleManager::getInstance();
    // These are the manager's own systems. The layer gets a separate object below that shares
    // nothing with the first one but the name "rain".
    ASSERT_NE(manager->createSystem("rain"), nullptr);
    ASSERT_NE(manager->createSystem("snow"), nullptr);

    ombel::MapLayer layer;
    auto* rain = new ombel::ParticleSystem();
    rain->setName("rain");
    ASSERT_TRUE(layer.addParticleSystem(rain));

    layer.stopParticleSystems();
    // The manager is updated once before the lookups, so that the stop has been carried out by
    // then.
    manager->update(0.025f);

    EXPECT_EQ(manager->getSystem("rain"), nullptr);
    EXPECT_NE(manager->getSystem("snow"), nullptr);
    // Stopping touches the manager's system only; the layer's own object stays on it.
    EXPECT_EQ(layer.getParticleSystem("rain"), rain);
    // The manager is a singleton and still holds "snow", which would otherwise remain for the
    // tests that follow.
    ombel::ParticleManager::destroyInstance();
}

TEST(MapLayerReading, AGraphicWhoseIdIsHeldIsDroppedAndTheFirstStays)
{
    // The second block is deleted by the reader: ASan's leak check fails this test otherwise.
    std::istringstream block("Sprite 2\n{\nposition { x 1 y 2 }\n}\nSprite 2\n{\nposition { x 7 y 8 }\n}\n}\n");
    MapLayer layer(1, nullptr);
    layer.read(block);
    ASSERT_EQ(layer.getSprites().size(), 1u);
    // (1, 2) comes from the first block. The second block's (7, 8) would show here if it had
    // replaced the sprite or been read into it.
    EXPECT_EQ(layer.getSprites().begin()->second->getPosition(1), kinra::Vector2<float>(1.f, 2.f));
}

TYPED_TEST(MapLayerGraphicTables, ANewTableKeepsTheMembersStillInItDeletesTheOwnedOnesLeftOutAndTakesTheNew)
{
    using Table = GraphicTable<TypeParam>;
    int deleted = 0;
    Map map;
    map.sf::Transformable::setPosition(1000.f, 0.f);
    MapLayer* layer = map.makeLayer(0);
    layer->setPosition(5.f, 7.f);
    auto* kept = new Counted<TypeParam>(&deleted);
    auto* dropped = new Counted<TypeParam>(&deleted);
    auto* released = new Counted<TypeParam>(&deleted);
    // The casts give the braced list one element type, which the loop needs to deduce it; the
    // counted pointers are of a derived class.
    for (TypeParam* graphic :
         {static_cast<TypeParam*>(kept), static_cast<TypeParam*>(dropped), static_cast<TypeParam*>(released)})
        Table::add(*layer, graphic);
    // Marked for removal without deletion: no longer the layer's to delete.
    released->setRemovalPending(true);
    auto* arriving = new Counted<TypeParam>(&deleted);
    arriving->setPosition(Vec(1.f, 2.f), 1);

    // One call meets each case: kept is in both tables, dropped is owned and left out, released is
    // left out but no longer owned, and arriving is new.
    ASSERT_TRUE(Table::set(*layer, tableOf<TypeParam>({kept, arriving})));

    // Only dropped is deleted.
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(Table::get(*layer), tableOf<TypeParam>({kept, arriving}));
    EXPECT_EQ(layer->getDrawList(), drawables({kept, arriving}));
    // Every member moves by the layer position, the map's is not added.
    EXPECT_EQ(kept->getPosition(1), Vec(5.f, 7.f));
    // (1, 2) plus the layer's (5, 7) gives (6, 9). Had the map's position been added, x would be
    // 1006.
    EXPECT_EQ(arriving->getPosition(1), Vec(6.f, 9.f));
    EXPECT_EQ(arriving->getMapLayer(), layer);
    EXPECT_EQ(arriving->getMap(), &map);
    // A graphic that is let go without deletion also loses its links to the layer and the map, so
    // it cannot reach them after they are gone.
    EXPECT_EQ(released->getMapLayer(), nullptr);
    EXPECT_EQ(released->getMap(), nullptr);
    delete released;
}

TYPED_TEST(MapLayerGraphicTables, ATableWithAMemberItCannotTakeChangesNothing)
{
    using Table = GraphicTable<TypeParam>;
    // Three ways to make a table unacceptable: a null pointer, a graphic filed under a key that is
    // not its own, and a graphic that already stands on a different layer.
    enum class Fault
    {
        NullMember,
        KeyOfAnother,
        OnAnotherLayer
    };
    for (const Fault fault : {Fault::NullMember, Fault::KeyOfAnother, Fault::OnAnotherLayer})
    {
        SCOPED_TRACE(static_cast<int>(fault));
        MapLayer layer(0, nullptr);
        layer.setPosition(5.f, 7.f);
        MapLayer other(1, nullptr);
        auto* held = new TypeParam();
        Table::add(layer, held);
        auto* elsewhere = new TypeParam();
        Table::add(other, elsewhere);
        // Owned by the test throughout. If the layer took it despite refusing the table, it would
        // be deleted twice.
        auto fresh = std::make_unique<TypeParam>();
        std::map<int, TypeParam*> table = tableOf<TypeParam>({fresh.get()});
        const int unusedKey = keyOf(*fresh) + 1000;
        // For the null and the foreign member the valid fresh entry stays in the table beside the
        // bad one, so a setter that applied entries before checking them all would be caught.
        if (fault == Fault::NullMember)
            table[unusedKey] = nullptr;
        else if (fault == Fault::KeyOfAnother)
            table = {{unusedKey, fresh.get()}};
        else
            table[keyOf(*elsewhere)] = elsewhere;

        EXPECT_FALSE(Table::set(layer, table));

        EXPECT_EQ(Table::get(layer), tableOf<TypeParam>({held}));
        EXPECT_EQ(layer.getDrawList(), drawables({held}));
        // Still at the origin: a setter that had begun its work would have moved it to (5, 7).
        EXPECT_EQ(held->getPosition(1), Vec());
        EXPECT_EQ(fresh->getMapLayer(), nullptr);
        EXPECT_EQ(fresh->getPosition(1), Vec());
        EXPECT_EQ(elsewhere->getMapLayer(), &other);
    }
}

TEST(MapLayerTables, ItsOwnSpritesGivenBackStayOnceAndMoveByTheLayerPosition)
{
    MapLayer layer(0, nullptr);
    layer.setPosition(5.f, 7.f);
    auto* first = new ombel::Sprite();
    auto* second = new ombel::Sprite();
    layer.addSprite(first, true);
    layer.addSprite(second, true);

    // The argument is the layer's own table, so each sprite is both an old and a new member.
    // Neither may be deleted or listed twice, and each moves once by (5, 7).
    ASSERT_TRUE(layer.setSprites(layer.getSprites()));

    EXPECT_EQ(layer.getSprites(), tableOf<ombel::Sprite>({first, second}));
    EXPECT_EQ(layer.getDrawList(), drawables({first, second}));
    EXPECT_EQ(second->getPosition(1), Vec(5.f, 7.f));
}

// On an initialised layer the sprites left out are deactivated and the new ones activated; a sprite queued for
// removal leaves first and stays its caller's.
TEST(MapLayerTables, NewSpritesOnAnInitialisedLayerAreActivatedAndAQueuedRemovalIsNotDeleted)
{
    static int activations = 0;
    static int deactivations = 0;
    // Statics keep their values when the test is repeated in one process, so both counts are set
    // back at the start.
    activations = 0;
    deactivations = 0;
    Map map;
    map.sf::Transformable::setPosition(100.f, 0.f);
    MapLayer* layer = map.makeLayer(0);
    map.init();
    auto* old = new ombel::Sprite();
    layer->addSprite(old, true);
    old->setOnDeactivate([](ombel::Graphic*) { ++deactivations; });
    auto* queued = new ombel::Sprite();
    queued->setPosition(Vec(10.f, 20.f), 1);
    layer->addSprite(queued, true);
    // No update follows before the table is replaced, so setSprites has to carry out the queued
    // removal first. Otherwise this sprite would count as left out and be deleted, although its
    // caller still holds it.
    layer->queueRemove(queued);
    auto* arriving = new ombel::Sprite();
    arriving->setOnActivate([](ombel::Graphic*) { ++activations; });

    ASSERT_TRUE(layer->setSprites(tableOf<ombel::Sprite>({arriving})));

    EXPECT_EQ(activations, 1);
    // Counts old only; the queued sprite has no callback.
    EXPECT_EQ(deactivations, 1);
    EXPECT_EQ(layer->getSprites(), tableOf<ombel::Sprite>({arriving}));
    EXPECT_EQ(queued->getMapLayer(), nullptr);
    // Its (10, 20) on the map plus the map's (100, 0) gives the world position (110, 20), as with
    // a removal flushed by an update.
    EXPECT_EQ(queued->getPosition(0), Vec(110.f, 20.f));
    // A further update must find nothing left in the queues that would disturb the new table.
    map.update();
    EXPECT_EQ(layer->getDrawList(), drawables({arriving}));
    map.deinit();
    delete queued;
}

namespace
{

using MapLayerPhysicTables = worldtest::WorldFixture;

// Makes a new body at each call, so no two groups in these tests share one.
kinra::DynamicObject* bodyAt(const Vec& position)
{
    return worldtest::dynamicBody(worldtest::boxShape(2.f, 2.f), position);
}

} // namespace

TEST_F(MapLayerPhysicTables, ANewTableDeletesTheOldGroupsButAnEntityGroupsAndTranslatesTheNew)
{
    int deleted = 0;
    Map map;
    map.sf::Transformable::setPosition(1000.f, 0.f);
    MapLayer* layer = map.makeLayer(0);
    layer->setPosition(5.f, 7.f);
    auto* old = new Counted<kinra::PhysicGroup>(&deleted);
    // Counted has no constructor that takes an id, so the id is given here; it has to match the
    // key the layer files the group under.
    old->setId(2);
    old->addObject(bodyAt(Vec()));
    ASSERT_TRUE(layer->addPhysicGroup(old));
    ombel::EntityGroup entities(4);
    entities.addBody(bodyAt(Vec()));
    layer->addEntityGroup(&entities);
    // The same physic group is now known to both the entity group and the layer's table. This is
    // the one the setter has to drop from the table without deleting.
    ASSERT_TRUE(layer->addPhysicGroup(entities.getPhysicGroup()));
    auto* arriving = new kinra::PhysicGroup(3);
    arriving->addObject(bodyAt(Vec(1.f, 2.f)));

    ASSERT_TRUE(layer->setPhysicGroups({{3, arriving}}));

    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(layer->getPhysicGroups(), (std::map<int, kinra::PhysicGroup*>{{3, arriving}}));
    // The body moves with its group by the layer's position: (1, 2) + (5, 7) = (6, 9), again
    // without the map's 1000.
    EXPECT_EQ(arriving->getObjects().begin()->second->getPosition(), Vec(6.f, 9.f));
    // The entity group's own stays with it.
    ASSERT_NE(entities.getPhysicGroup(), nullptr);
    EXPECT_EQ(entities.getPhysicGroup()->getObjects().size(), 1u);
    // The layer has let go of this group without deleting it, so the test frees it.
    delete entities.getPhysicGroup();
}

TEST_F(MapLayerPhysicTables, ATableWithANullGroupOrAGroupUnderAnotherIdChangesNothing)
{
    MapLayer layer(0, nullptr);
    layer.setPosition(5.f, 7.f);
    auto* held = new kinra::PhysicGroup(2);
    ASSERT_TRUE(layer.addPhysicGroup(held));
    auto fresh = std::make_unique<kinra::PhysicGroup>(3);
    fresh->addObject(bodyAt(Vec()));
    // The first table pairs a valid group with a null one; the second files group 3 under key 5.
    for (const std::map<int, kinra::PhysicGroup*>& table :
         {std::map<int, kinra::PhysicGroup*>{{3, fresh.get()}, {4, nullptr}},
          std::map<int, kinra::PhysicGroup*>{{5, fresh.get()}}})
    {
        EXPECT_FALSE(layer.setPhysicGroups(table));
        EXPECT_EQ(layer.getPhysicGroups(), (std::map<int, kinra::PhysicGroup*>{{2, held}}));
        // The body is still at the origin: the refusal comes before the shift by (5, 7).
        EXPECT_EQ(fresh->getObjects().begin()->second->getPosition(), Vec());
    }
}

// The world follows the table: the deleted groups' clones leave it and the new groups' copies join it.
TEST_F(MapLayerPhysicTables, OnAnInitialisedMapTheOldGroupsLeaveTheWorldAndTheNewJoinIt)
{
    Map map;
    MapLayer* layer = map.makeLayer(0);
    auto* old = new kinra::PhysicGroup(2);
    old->addObject(bodyAt(Vec()));
    ASSERT_TRUE(layer->addPhysicGroup(old));
    map.init();
    // The world takes changes up only when its pending ones are flushed, so each check of its
    // contents comes after a flush.
    world->flushPending();
    // The world holds a clone, not the group's own body: one body in the old group, one clone.
    ASSERT_EQ(map.getCloneCount(), 1u);
    auto* arriving = new kinra::PhysicGroup(3);
    arriving->addObject(bodyAt(Vec()));
    arriving->addObject(bodyAt(Vec(10.f, 0.f)));

    ASSERT_TRUE(layer->setPhysicGroups({{3, arriving}}));
    world->flushPending();

    const kinra::PhysicGroup* oldInWorld = world->getGroup(2);
    // Both outcomes are accepted: the world may drop the emptied group or keep it without objects.
    EXPECT_TRUE(oldInWorld == nullptr || oldInWorld->getObjects().empty());
    ASSERT_NE(world->getGroup(3), nullptr);
    EXPECT_EQ(world->getGroup(3)->getObjects().size(), 2u);
    // The old clone is gone and the two new bodies have one each; 3 here would mean that the old
    // one was still counted.
    EXPECT_EQ(map.getCloneCount(), 2u);
    for (const auto& entry : arriving->getObjects())
        EXPECT_NE(map.findClone(entry.second), nullptr);
    map.deinit();
    world->flushPending();
}
