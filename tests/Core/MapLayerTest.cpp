// MapLayer: removal marks, the queues for other threads, initialisation, entity groups owned by the reader.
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

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

using ombel::Map;
using ombel::MapLayer;
using Vec = kinra::Vector2<float>;

namespace
{

/// Counts its deletions.
class CountedSprite : public ombel::Sprite
{
public:
    explicit CountedSprite(int* deleted) : m_deleted(deleted) {}
    ~CountedSprite() override { ++*m_deleted; }

private:
    int* m_deleted;
};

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
    kept->setRemovalPending(true);
    dropped->setRemovalPending(true);
    dropped->setDeleteOnRemoval(true);
    shape->setRemovalPending(true);
    shape->setDeleteOnRemoval(true);

    map.update();
    EXPECT_EQ(deleted, 1);
    EXPECT_TRUE(layer->getSprites().empty());
    EXPECT_TRUE(layer->getShapes().empty());
    EXPECT_TRUE(layer->getDrawList().empty());
    EXPECT_FALSE(kept->isRemovalPending());
    map.deinit();
    delete kept;
}

TEST(MapLayerRemoval, ALayerDoesNotDeleteAGraphicMarkedWithoutDeletion)
{
    int deleted = 0;
    auto* kept = new CountedSprite(&deleted);
    {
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
    layer->queueRemove(sprite);
    layer->queueRemove(nullptr);
    layer->update();
    EXPECT_TRUE(layer->getSprites().empty());
    EXPECT_EQ(sprite->getMap(), nullptr);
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
    layer->queueAdd(sprite);
    EXPECT_TRUE(layer->getSprites().empty());
    map.update();
    EXPECT_EQ(layer->getSprites().size(), 1u);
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
    std::vector<std::vector<ombel::Sprite*>> made(Threads);
    for (auto& list : made)
        for (int i = 0; i < PerThread; ++i)
            list.push_back(new ombel::Sprite());
    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
    {
        threads.emplace_back(
            [&, t]
            {
                for (ombel::Sprite* sprite : made[t])
                    layer->queueAdd(sprite);
                for (int i = 0; i < PerThread; i += 2)
                    layer->queueRemove(made[t][i]);
                ++finished;
            });
    }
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
            if (i % 2 == 1)
            {
                EXPECT_TRUE(held);
            }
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
    map.setPlayer(player, 0, true);
    map.getLayer(0, false)->addSprite(other, true);
    int activations = 0;
    static int* counter = nullptr;
    counter = &activations;
    player->setOnActivate([](ombel::Graphic*) { ++*counter; });
    other->setOnActivate([](ombel::Graphic*) { ++*counter; });
    map.init();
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
    std::istringstream block("EntityGroup 2\n{\nEntity 0\n{\n}\nEntity 1\n{\n}\n}\n}\n");
    auto given = std::make_unique<ombel::EntityGroup>(5);
    auto* member = new ombel::Entity();
    given->addEntity(member);
    {
        MapLayer layer(1, nullptr);
        layer.read(block);
        ASSERT_EQ(layer.getEntityGroups().size(), 1u);
        EXPECT_EQ(layer.getEntityGroups().at(2)->getEntities().size(), 2u);
        layer.addEntityGroup(given.get());
    }
    EXPECT_EQ(given->getEntities().size(), 1u);
    EXPECT_EQ(given->getEntity(static_cast<int>(member->getId())), member);
    delete member;
}

TEST(MapLayerInit, StartsItsParticleSystemsAndDeinitStopsThem)
{
    Map map;
    MapLayer* layer = map.makeLayer(0);
    auto* system = new ombel::ParticleSystem();
    system->setName("smoke");
    ASSERT_TRUE(layer->addParticleSystem(system));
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
    ASSERT_NE(manager->createSystem("rain"), nullptr);
    ASSERT_NE(manager->createSystem("snow"), nullptr);

    ombel::MapLayer layer;
    auto* rain = new ombel::ParticleSystem();
    rain->setName("rain");
    ASSERT_TRUE(layer.addParticleSystem(rain));

    layer.stopParticleSystems();
    manager->update(0.025f);

    EXPECT_EQ(manager->getSystem("rain"), nullptr);
    EXPECT_NE(manager->getSystem("snow"), nullptr);
    EXPECT_EQ(layer.getParticleSystem("rain"), rain);
    ombel::ParticleManager::destroyInstance();
}

TEST(MapLayerReading, AGraphicWhoseIdIsHeldIsDroppedAndTheFirstStays)
{
    // The second block is deleted by the reader: ASan's leak check fails this test otherwise.
    std::istringstream block("Sprite 2\n{\nposition { x 1 y 2 }\n}\nSprite 2\n{\nposition { x 7 y 8 }\n}\n}\n");
    MapLayer layer(1, nullptr);
    layer.read(block);
    ASSERT_EQ(layer.getSprites().size(), 1u);
    EXPECT_EQ(layer.getSprites().begin()->second->getPosition(1), kinra::Vector2<float>(1.f, 2.f));
}
