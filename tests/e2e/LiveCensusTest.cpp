// LiveCensus: the game's entities counted by kind in one walk; listed ones and body owners once each, derived kinds
// under their bases, bodies of no entity left out; a held census walks once.
#include "tests/e2e/LiveCensus.h"

#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "game/states/GameManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

struct Thing : Entity
{
    Thing() : Entity(0.f, 0.f, 0.f) {}
};
struct SmallThing : Thing
{
};
struct Other : Entity
{
    Other() : Entity(0.f, 0.f, 0.f) {}
};

kinra::PhysicObject* newBody()
{
    return new kinra::DynamicObject(new kinra::BoundingConvex(10.f, 10.f));
}

class LiveCensusTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        GameManager* game = GameManager::getInstance();
        game->characters.clear();
        game->objects.clear();
        owned.clear();
        if (stray != nullptr)
            kinra::PhysicManager::getInstance()->removeObject(stray, 3, true);
        GameManager::destroyInstance();
        kinra::PhysicManager::destroyInstance();
    }

    template <typename T>
    T* make()
    {
        owned.push_back(std::make_unique<T>());
        return static_cast<T*>(owned.back().get());
    }

    std::vector<std::unique_ptr<Entity>> owned;
    kinra::PhysicObject* stray = nullptr;
};

TEST_F(LiveCensusTest, CountsEachEntityOnceUnderItsKindAndItsBases)
{
    GameManager* game = GameManager::getInstance();
    // Listed: a thing, a small thing listed twice, another entity among the characters.
    game->objects.push_back(make<Thing>());
    SmallThing* listedTwice = make<SmallThing>();
    game->objects.push_back(listedTwice);
    game->objects.push_back(listedTwice);
    game->characters.push_back(make<Other>());
    // Listed and owning two bodies; owning a body only; a body of no entity.
    Thing* withBodies = make<Thing>();
    withBodies->addBody(newBody(), 1, nullptr, true);
    withBodies->addBody(newBody(), 2, nullptr, true);
    game->characters.push_back(withBodies);
    make<SmallThing>()->addBody(newBody(), 2, nullptr, true);
    int notAnEntity = 0;
    stray = newBody();
    stray->setUserData(&notAnEntity);
    kinra::PhysicManager::getInstance()->createGroup(3)->addObject(stray);

    e2e::LiveCensus census;
    EXPECT_EQ(census.count<Thing>(), 4);
    EXPECT_EQ(census.count<SmallThing>(), 2);
    EXPECT_EQ(census.count<Other>(), 1);
    EXPECT_EQ(census.count<Entity>(), 5);
}

TEST_F(LiveCensusTest, HeldItReadsOneWalkReleasedEachCountWalksAgain)
{
    GameManager* game = GameManager::getInstance();
    game->objects.push_back(make<Thing>());
    e2e::LiveCensus census;

    census.hold();
    EXPECT_EQ(census.count<Thing>(), 1);
    game->objects.push_back(make<Thing>());
    EXPECT_EQ(census.count<Thing>(), 1) << "a held census walks once";
    census.release();
    EXPECT_EQ(census.count<Thing>(), 2);
    game->objects.push_back(make<SmallThing>());
    EXPECT_EQ(census.count<Thing>(), 3);

    // Held again: a new walk.
    census.hold();
    game->objects.push_back(make<Other>());
    EXPECT_EQ(census.count<Other>(), 1);
    census.release();
}

} // namespace
