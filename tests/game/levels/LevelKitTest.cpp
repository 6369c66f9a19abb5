#include "game/levels/LevelKit.h"

#include "Core/DataManager.h"
#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/Sensor.h"
#include "game/entities/Entity.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerScroll.h"
#include "game/common/DataPaths.h"
#include "game/states/IngameState.h"
#include "support/GameStateSupport.h"
#include "support/LevelFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{

bool holds(int group, const kinra::PhysicObject* body)
{
    kinra::PhysicGroup* found = kinra::PhysicManager::getInstance()->getGroup(group);
    return found != nullptr && found->getObject(body->getPhysicObjectId()) == body;
}

int marker = 0;
int onTouch(kinra::PhysicObject*, kinra::PhysicObject*)
{
    return 0;
}

using LevelKitTest = testsupport::LevelFixture;

TEST_F(LevelKitTest, BodiesTakeTheirShapePlaceGroupCallbackAndUserData)
{
    const std::vector<kinra::Vector2<float>> triangle = {{-30.f, -10.f}, {30.f, -10.f}, {0.f, 20.f}};
    struct Row
    {
        LevelKit::Shape shape;
        float width;
        float height;
    };
    const Row rows[] = {{LevelKit::rectangle(50.f, 100.f), 50.f, 100.f},
                        {LevelKit::circle(25.f), 50.f, 50.f},
                        {LevelKit::convex(triangle), 60.f, 30.f}};
    for (const Row& row : rows)
    {
        const LevelKit::BodyPlace place{{300.f, 400.f}, PhysicsGroup::LevelHazards, &onTouch, &marker};
        std::unique_ptr<kinra::PhysicObject, void (*)(kinra::PhysicObject*)> sensor(
            LevelKit::makeSensor(row.shape, place), &releaseBody);
        std::unique_ptr<kinra::PhysicObject, void (*)(kinra::PhysicObject*)> wall(
            LevelKit::makeCollider(row.shape, {{-50.f, 0.f}, PhysicsGroup::LevelObjects}), &releaseBody);
        for (const kinra::PhysicObject* body : {sensor.get(), wall.get()})
        {
            const kinra::Vector2<float> size = testsupport::boundingSize(body);
            EXPECT_NEAR(size.x, row.width, 0.01f);
            EXPECT_NEAR(size.y, row.height, 0.01f);
        }
        EXPECT_NE(dynamic_cast<kinra::Sensor*>(sensor.get()), nullptr);
        EXPECT_NE(dynamic_cast<kinra::ColliderObject*>(wall.get()), nullptr);
        EXPECT_FLOAT_EQ(sensor->getPosition().x, 300.f);
        EXPECT_FLOAT_EQ(sensor->getPosition().y, 400.f);
        EXPECT_TRUE(holds(PhysicsGroup::LevelHazards, sensor.get()));
        EXPECT_TRUE(holds(PhysicsGroup::LevelObjects, wall.get()));
        EXPECT_EQ(sensor->collisionCallback, &onTouch);
        EXPECT_EQ(sensor->getUserData(), &marker);
        EXPECT_EQ(wall->collisionCallback, nullptr);
        EXPECT_EQ(wall->getUserData(), nullptr);
    }
}

TEST_F(LevelKitTest, CurrentLevelAnswersOnlyTheCurrentStatesOwnClass)
{
    dropLevel();
    EXPECT_EQ(LevelKit::currentLevel<IngameState>(), nullptr);
    makeCurrentState();
    EXPECT_EQ(LevelKit::currentLevel<IngameState>(), nullptr);
    EXPECT_NE(LevelKit::currentLevel<MotherState>(), nullptr);
    IngameState* level = build<IngameState>(0);
    EXPECT_EQ(LevelKit::currentLevel<IngameState>(), level);
}

TEST_F(LevelKitTest, ResourceRowsLoadByKindAndUnloadKeepsTheKeptRows)
{
    testsupport::DataTree tree;
    tree.writeImage("Kit/wall.png", 8, 8, sf::Color::Red);
    tree.writeImage("Kit/door.png", 8, 8, sf::Color::Blue);
    tree.writeImage("Kit/glow0.png", 4, 4, sf::Color::White);
    tree.writeSound("Kit/bell.ogg", 0.1f);
    std::ofstream(tree.dataPath("Kit/glow.anm"))
        << "Animation kitGlow\n{\nisSpriteSheet 0\nloops -1\nFrames 1\n{\nglow0.png -1 -1 -1 100\n}\n}\n";
    const LevelKit::Resource rows[] = {
        LevelKit::image("kitWall", "Kit/wall.png"),
        LevelKit::animation("Kit/glow.anm"),
        LevelKit::sound("kitBell", "Kit/bell.ogg"),
        LevelKit::kept(LevelKit::image("kitDoor", "Kit/door.png")),
    };
    EXPECT_EQ(LevelKit::files(rows), (std::vector<std::string>{dataFile("Kit/wall.png"), dataFile("Kit/glow.anm"),
                                                               dataFile("Kit/bell.ogg"), dataFile("Kit/door.png")}));

    ombel::DataManager* data = ombel::DataManager::getInstance();
    LevelKit::load(rows);
    EXPECT_TRUE(data->containsImage("kitWall"));
    EXPECT_NE(data->getAnimation("kitGlow", ""), nullptr);
    EXPECT_NE(data->getSound("kitBell"), nullptr);
    EXPECT_TRUE(data->containsImage("kitDoor"));

    LevelKit::unload(rows);
    EXPECT_FALSE(data->containsImage("kitWall"));
    EXPECT_EQ(data->getAnimation("kitGlow", ""), nullptr);
    EXPECT_EQ(data->getSound("kitBell"), nullptr);
    EXPECT_TRUE(data->containsImage("kitDoor"));
    data->unloadImage("kitDoor", nullptr, false);
}

TEST_F(LevelKitTest, ARowLoadedAloneSaysWhetherItsFileLoaded)
{
    testsupport::DataTree tree;
    tree.writeImage("Kit/wall.png", 8, 8, sf::Color::Red);
    ombel::DataManager* data = ombel::DataManager::getInstance();
    EXPECT_TRUE(LevelKit::load(LevelKit::image("kitWall", "Kit/wall.png")));
    EXPECT_TRUE(data->containsImage("kitWall"));
    EXPECT_FALSE(LevelKit::load(LevelKit::image("kitMissing", "Kit/missing.png")));
    EXPECT_FALSE(data->containsImage("kitMissing"));
    EXPECT_FALSE(LevelKit::load(LevelKit::sound("kitSilent", "Kit/missing.ogg")));
    EXPECT_EQ(data->getSound("kitSilent"), nullptr);
    data->unloadImage("kitWall", nullptr, false);
}

DeferredBodyChanges* pendingChanges = nullptr;
kinra::PhysicObject* joiner = nullptr;
int onAskChanges(kinra::PhysicObject* self, kinra::PhysicObject*)
{
    pendingChanges->remove(self);
    pendingChanges->add(joiner, PhysicsGroup::LevelObjects);
    return 0;
}

TEST_F(LevelKitTest, ChangesAskedInAContactWaitForApply)
{
    PlayerScroll* hero = currentScrollPlayer();
    ASSERT_NE(hero, nullptr);
    kinra::PhysicManager::getInstance()->setGravity(kinra::Vector2<float>(0.f, 0.f));
    hero->body->setPosition(kinra::Vector2<float>(500.f, 500.f), true);
    DeferredBodyChanges changes;
    pendingChanges = &changes;
    kinra::Sensor* trigger = LevelKit::makeSensor(LevelKit::rectangle(200.f, 200.f),
                                                  {{500.f, 500.f}, PhysicsGroup::LevelExits, &onAskChanges});
    joiner = new kinra::ColliderObject(EnemyKit::makeShape(LevelKit::rectangle(10.f, 10.f)));
    joiner->setPosition(kinra::Vector2<float>(-900.f, -900.f), false);

    tick(0.025f);
    tick(0.025f);
    ASSERT_GE(changes.pending(), 2u);
    EXPECT_TRUE(holds(PhysicsGroup::LevelExits, trigger));
    EXPECT_FALSE(holds(PhysicsGroup::LevelObjects, joiner));

    changes.apply();
    EXPECT_EQ(changes.pending(), 0u);
    EXPECT_FALSE(holds(PhysicsGroup::LevelExits, trigger));
    EXPECT_TRUE(holds(PhysicsGroup::LevelObjects, joiner));

    pendingChanges = nullptr;
    releaseBody(joiner);
    releaseBody(trigger);
}

} // namespace
