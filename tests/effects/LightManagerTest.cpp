#include "effects/LightManager.h"

#include "Core/Event.h"
#include "Core/EventManager.h"
#include "Core/EventType.h"
#include "Core/SFMLManager.h"

#include <gtest/gtest.h>

namespace
{

using ombel::EventManager;
using ombel::EventType;
using ombel::LightManager;
using Vec = kinra::Vector2<float>;

class LightManagerTest : public testing::Test
{
protected:
    void TearDown() override
    {
        LightManager::destroyInstance();
        EventManager::destroyInstance();
        ombel::SFMLManager::destroyInstance();
    }

    /// Raises a camera event as the camera does: on the event manager, no source.
    static void raise(int type, Vec value) { EventManager::getInstance()->notify(ombel::Event(nullptr, type, &value)); }
};

// The light map is placed from the camera's events alone; nothing calls the light manager.
TEST_F(LightManagerTest, TheLightMapFollowsTheCameraEvents)
{
    LightManager* lights = LightManager::getInstance();
    const sf::Vector2u size = lights->getLightmapSize();
    struct Case
    {
        const char* what;
        int type;
        Vec value;
        Vec expected;
    };
    const Case cases[] = {
        {"target moved: the offset", EventType::CameraTargetMoved, Vec(7.f, -3.f), Vec(7.f, -3.f)},
        {"target set: centred on the camera", EventType::CameraTargetPositionSet, Vec(1000.f, 600.f),
         Vec(1000.f - (size.x - 30.f) / 2.f, 600.f - (size.y - 30.f) / 2.f)},
        {"map changed while disabled: unchanged", EventType::CameraMapChanged, Vec(2000.f, 2000.f),
         Vec(1000.f - (size.x - 30.f) / 2.f, 600.f - (size.y - 30.f) / 2.f)},
    };
    for (const Case& c : cases)
    {
        raise(c.type, c.value);
        EXPECT_EQ(lights->getLightmapPosition().x, c.expected.x) << c.what;
        EXPECT_EQ(lights->getLightmapPosition().y, c.expected.y) << c.what;
    }
    // A null payload is ignored.
    EventManager::getInstance()->notify(ombel::Event(nullptr, EventType::CameraTargetMoved, nullptr));
    EXPECT_EQ(lights->getLightmapPosition().x, cases[2].expected.x);
}

TEST_F(LightManagerTest, ADestroyedManagerLeavesNoSubscription)
{
    LightManager::getInstance();
    LightManager::destroyInstance();
    for (const int type :
         {EventType::CameraTargetMoved, EventType::CameraTargetPositionSet, EventType::CameraMapChanged})
        EXPECT_EQ(EventManager::getInstance()->getObservers(type), nullptr) << type;
    raise(EventType::CameraTargetMoved, Vec(1.f, 1.f)); // reaches nobody
}

} // namespace
