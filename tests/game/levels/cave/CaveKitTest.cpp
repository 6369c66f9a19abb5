/*
 * Checks the helpers that the cave's mechanisms share: whether a level is the one in play, the
 * making and destroying of turned bodies, and showing a chosen animation frame. The first test
 * goes through the mechanisms themselves, sending each the same contact twice, once with the level
 * put aside and once with it current again. The other two call the helpers directly and look at
 * the bodies and sprites that come out.
 */
#include "game/levels/cave/CaveKit.h"

#include "Core/Image.h"
#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "Physics/Sensor.h"
#include "game/enemies/GiantSpider.h"
#include "game/entities/PlayerScroll.h"
#include "game/levels/Level2Cave.h"
#include "game/levels/cave/CaveElevator.h"
#include "game/levels/cave/CavePlanks.h"
#include "game/levels/cave/LeverAndPlate.h"
#include "game/levels/cave/RollingRock.h"
#include "game/levels/cave/SpiderArena.h"
#include "game/states/GameManager.h"
#include "game/states/StateManager.h"
#include "graphics/Animation.h"
#include "graphics/AnimationControl.h"
#include "graphics/AnimationFrame.h"
#include "graphics/Sprite.h"
#include "levels/cave/support/CaveFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace testsupport;

class CaveKitTest : public CaveFixture
{
};

TEST_F(CaveKitTest, MechanismsIgnoreContactsWhileThePauseMenuHasPutTheirLevelAside)
{
    buildCave();
    // The lever has to be pulled first, or the plate would ignore its contact for that reason and
    // prove nothing about the pause.
    cave->leverAndPlate().pull();
    StateManager* states = StateManager::getInstance();
    ASSERT_TRUE(CaveKit::isCurrent(cave));

    // The pause menu keeps the level aside while the world steps on.
    states->currentState = nullptr;
    EXPECT_FALSE(CaveKit::isCurrent(cave));
    SpiderArena::onSensorContact(cave->arena().sensor(), hero->body);
    LeverAndPlate::onPlateContact(cave->leverAndPlate().plate(), hero->body);
    RollingRock::onTriggerContact(cave->rock().trigger(), hero->body);
    CavePlanks::onContact(cave->planks().body(0), hero->body);
    // Put back before the checks, so that the plank's update below runs with the level in play and
    // would show a contact that had been remembered.
    states->currentState = cave;

    EXPECT_EQ(spiderFightState, 0);
    EXPECT_EQ(cave->arena().wall(), nullptr);
    EXPECT_FALSE(cave->elevator().riding());
    EXPECT_FALSE(cave->leverAndPlate().plateDone());
    EXPECT_FALSE(cave->rock().released());
    EXPECT_FALSE(cave->rock().body()->gravityEnabled);
    // One second is longer than a touched plank holds, so a single update is enough to drop it if
    // its contact had counted.
    GameManager::getInstance()->frameTime = 1.f;
    cave->planks().update();
    EXPECT_TRUE(cave->planks().body(0)->isActive());

    // Back in play, the same contacts act.
    SpiderArena::onSensorContact(cave->arena().sensor(), hero->body);
    LeverAndPlate::onPlateContact(cave->leverAndPlate().plate(), hero->body);
    RollingRock::onTriggerContact(cave->rock().trigger(), hero->body);
    CavePlanks::onContact(cave->planks().body(0), hero->body);
    cave->planks().update();
    EXPECT_EQ(spiderFightState, 1);
    EXPECT_NE(cave->arena().wall(), nullptr);
    EXPECT_TRUE(cave->elevator().riding());
    EXPECT_TRUE(cave->rock().released());
    EXPECT_FALSE(cave->planks().body(0)->isActive());
}

TEST_F(CaveKitTest, TurnedBodiesStandWhereTheirRowSaysFiledWithTheirCallback)
{
    // The first two numbers are the width and height, as the loose wall's bounding size of 100 by
    // 20 shows below.
    const LevelKit::Rect rect = {100.f, 20.f, 300.f, 400.f};
    // Without captures the lambda converts to a plain function pointer, which is what the body
    // stores and what the cast further down compares.
    const auto callback = [](kinra::PhysicObject*, kinra::PhysicObject*) { return 0; };
    int datum = 0;
    const std::size_t walls = bodiesIn(23);
    kinra::Sensor* sensor = CaveKit::makeTurnedSensor(rect, 30.f, {LevelKit::centreOf(rect), 22, callback, &datum});
    kinra::ColliderObject* wall = CaveKit::makeTurnedCollider(rect, -44.f, {LevelKit::centreOf(rect), 23});
    kinra::ColliderObject* loose = CaveKit::makeLooseWall(rect);
    EXPECT_FLOAT_EQ(sensor->getAngle(), 30.f);
    EXPECT_FLOAT_EQ(wall->getAngle(), -44.f);
    EXPECT_EQ(sensor->getPosition(), LevelKit::centreOf(rect));
    EXPECT_EQ(loose->getPosition(), LevelKit::centreOf(rect));
    EXPECT_EQ(sensor->getPhysicGroupId(), 22);
    EXPECT_EQ(sensor->getUserData(), &datum);
    EXPECT_EQ(sensor->collisionCallback, static_cast<kinra::PhysicObject::CollisionCallback>(callback));
    EXPECT_TRUE(inGroup(wall, 23));
    // Just one body more: the turned wall is filed in group 23, the loose one is not.
    EXPECT_EQ(bodiesIn(23), walls + 1);
    EXPECT_EQ(boundingSize(loose), kinra::Vector2<float>(100.f, 20.f));
    // Destroying a body also sets the caller's pointer to null and takes the body out of its
    // group, as the last two checks show.
    CaveKit::destroyBody(sensor);
    CaveKit::destroyBody(wall);
    CaveKit::destroyBody(loose);
    EXPECT_EQ(sensor, nullptr);
    EXPECT_EQ(bodiesIn(23), walls);
}

TEST_F(CaveKitTest, AFrameShownIsShownAtOncePlayingOrPaused)
{
    // Three frames, each its own image.
    auto animation = std::make_unique<ombel::Animation>();
    animation->setName("three");
    std::vector<ombel::Resource*> images;
    for (int i = 0; i < 3; ++i)
    {
        auto* frame = new ombel::AnimationFrame();
        frame->setPause(100.f);
        // The frame is given the image through a counted reference. The vector keeps bare pointers
        // for comparing, which stay valid as long as the animation holds its frames.
        images.push_back(new ombel::Image("three" + std::to_string(i), ""));
        frame->setImage(tools::SharedCounted<ombel::Resource>(images.back()));
        animation->addFrame(i, frame);
    }
    animation->onReadEnd();
    for (const bool paused : {true, false})
    {
        auto sprite = std::make_unique<ombel::Sprite>(animation.get());
        if (paused)
            sprite->pauseAnimation();
        // The image has to change within this call, since no update or draw follows that could
        // bring the sprite up to date.
        CaveKit::showFrame(sprite.get(), 2);
        EXPECT_EQ(sprite->getAnimationControl()->getCurrentFrame(), 2) << paused;
        EXPECT_EQ(sprite->getImage().get(), images[2]) << paused;
        EXPECT_EQ(sprite->getAnimationControl()->isPlaying(), !paused);
        // A frame it does not hold changes nothing.
        CaveKit::showFrame(sprite.get(), 3);
        EXPECT_EQ(sprite->getImage().get(), images[2]) << paused;
    }
    // A null sprite is accepted and does nothing; the test passes by getting through the call.
    CaveKit::showFrame(nullptr, 1);
}

} // namespace
