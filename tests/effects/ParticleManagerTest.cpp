#include "effects/ParticleManager.h"
#include "effects/CircleEmitter.h"
#include "effects/ColourFaderAffector.h"
#include "effects/DirectionRandomizerAffector.h"
#include "effects/LinearForceAffector.h"
#include "effects/PointEmitter.h"
#include "effects/RectangleEmitter.h"
#include "effects/RingEmitter.h"
#include "effects/RotationAffector.h"
#include "effects/ScaleAffector.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>

namespace
{

using ombel::ParticleManager;

struct FactoryCase
{
    bool emitter;
    std::string name;
    /// Null when the factory makes nothing.
    const std::type_info* made;
};

TEST(ParticleManagerTest, RegisterFactoriesFilesEveryEmitterAndAffectorByName)
{
    ParticleManager* manager = ParticleManager::getInstance();
    EXPECT_TRUE(manager->getEmitterFactories().empty());
    manager->registerFactories();

    const FactoryCase cases[] = {
        {true, "Circle", &typeid(ombel::CircleEmitter)},
        {true, "Rectangle", &typeid(ombel::RectangleEmitter)},
        {true, "Ring", &typeid(ombel::RingEmitter)},
        {true, "Point", &typeid(ombel::PointEmitter)},
        {false, "LinearForce", &typeid(ombel::LinearForceAffector)},
        {false, "DirectionRandomizer", &typeid(ombel::DirectionRandomizerAffector)},
        {false, "ColourFader", &typeid(ombel::ColourFaderAffector)},
        {false, "Rotator", &typeid(ombel::RotationAffector)},
        {false, "Scaler", &typeid(ombel::ScaleAffector)},
        {false, "Physicalize", nullptr},
    };
    EXPECT_EQ(manager->getEmitterFactories().size(), 4u);
    EXPECT_EQ(manager->getAffectorFactories().size(), 6u);
    for (const FactoryCase& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        const auto& factories = entry.emitter ? manager->getEmitterFactories() : manager->getAffectorFactories();
        const auto found = factories.find(entry.name);
        ASSERT_NE(found, factories.end());
        const std::unique_ptr<tools::Scriptable> made = found->second();
        if (entry.made == nullptr)
        {
            EXPECT_EQ(made, nullptr);
            continue;
        }
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(typeid(*made), *entry.made);
        // Each call makes a new object.
        EXPECT_NE(found->second().get(), made.get());
    }

    ParticleManager::destroyInstance();
    EXPECT_EQ(ParticleManager::getExistingInstance(), nullptr);
    ParticleManager::destroyInstance();
}

} // namespace
