/*
 * Checks the manager that makes, names, updates and deletes particle systems, together with its
 * emitter and affector factories. Each fixture test starts with a fresh singleton whose factories
 * have just been registered and destroys it afterwards, so replaced factories and added systems
 * cannot reach the next test. Systems are stored under unique names, and a system refused for its
 * name goes back to the caller through the return value. Removal takes two steps, a mark and then
 * deletion in the next update, so a raw pointer to a removed system holds only until that update.
 */
#include "effects/ParticleManager.h"
#include "Core/SFMLManager.h"
#include "effects/CircleEmitter.h"
#include "effects/ColourFaderAffector.h"
#include "effects/DirectionRandomizerAffector.h"
#include "effects/DynamicAffector.h"
#include "effects/LinearForceAffector.h"
#include "effects/ParticleSystem.h"
#include "effects/PointEmitter.h"
#include "effects/PointEmitterFactory.h"
#include "effects/RectangleEmitter.h"
#include "effects/RingEmitter.h"
#include "effects/RotationAffector.h"
#include "effects/ScaleAffector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

namespace
{

using ombel::ParticleManager;
using ombel::ParticleSystem;

class ParticleManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // No window: one left by an earlier test would give the frame time its last frame took.
        ombel::SFMLManager::destroyInstance();
        manager = ParticleManager::getInstance();
        manager->registerFactories();
    }
    void TearDown() override { ParticleManager::destroyInstance(); }

    // The name has to be set before the system is handed over, because the manager files it under
    // the system's own name. The caller owns the result until addSystem or addSystems accepts it.
    static std::unique_ptr<ParticleSystem> named(const std::string& name)
    {
        auto system = std::make_unique<ParticleSystem>();
        system->setName(name);
        return system;
    }

    ParticleManager* manager = nullptr;
};

struct FactoryCase
{
    bool emitter;
    std::string typeName;
    // Held by pointer because std::type_info cannot be copied; the object that typeid refers to
    // lives until the program ends.
    const std::type_info* made;
};

TEST_F(ParticleManagerTest, EachTypeNameMakesItsClassForTheGivenOwner)
{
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
        {false, "Physicalize", &typeid(ombel::DynamicAffector)},
    };
    // The two sizes match the four emitter rows and six affector rows of the table, so a newly
    // registered factory fails here until it gets a row.
    EXPECT_EQ(manager->getEmitterFactories().size(), 4u);
    EXPECT_EQ(manager->getAffectorFactories().size(), 6u);
    ParticleSystem owner;
    for (const FactoryCase& entry : cases)
    {
        SCOPED_TRACE(entry.typeName);
        if (entry.emitter)
        {
            // Owned here because the owner's lists stay empty. The owner is declared before the
            // loop, so it outlives the product that points to it.
            std::unique_ptr<ombel::ParticleEmitter> made(manager->createEmitter(entry.typeName, &owner));
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(typeid(*made), *entry.made);
            EXPECT_EQ(made->getSystem(), &owner);
            EXPECT_EQ(made->getTypeName(), entry.typeName);
            // Emitters and affectors are looked up separately: "Circle" is no affector name, so
            // asking for one gives null.
            EXPECT_EQ(manager->createAffector(entry.typeName, &owner), nullptr);
        }
        else
        {
            std::unique_ptr<ombel::ParticleAffector> made(manager->createAffector(entry.typeName, &owner));
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(typeid(*made), *entry.made);
            EXPECT_EQ(made->getSystem(), &owner);
            EXPECT_EQ(made->getTypeName(), entry.typeName);
            EXPECT_EQ(manager->createEmitter(entry.typeName, &owner), nullptr);
        }
    }
    EXPECT_EQ(manager->createEmitter("Spiral", &owner), nullptr);
    EXPECT_EQ(manager->createAffector("Gravity", &owner), nullptr);
    // The factories do not put what they make into the owner's lists.
    EXPECT_EQ(owner.getEmitterCount(), 0u);
    EXPECT_EQ(owner.getAffectorCount(), 0u);
}

TEST_F(ParticleManagerTest, FactoriesAreReplacedAndRemovedByName)
{
    // A second factory named "Point" takes the place of the first, so the size stays 4.
    manager->registerEmitterFactory(std::make_unique<ombel::PointEmitterFactory>());
    EXPECT_EQ(manager->getEmitterFactories().size(), 4u);
    manager->unregisterEmitterFactory("Point");
    // Removing a name that is already gone is ignored, as is the unknown "Nothing" below.
    manager->unregisterEmitterFactory("Point");
    manager->unregisterAffectorFactory("Nothing");
    EXPECT_EQ(manager->createEmitter("Point", nullptr), nullptr);
    EXPECT_EQ(manager->getAffectorFactories().size(), 6u);
    // A null factory is ignored as well: four less "Point" leaves 3.
    manager->registerEmitterFactory(nullptr);
    EXPECT_EQ(manager->getEmitterFactories().size(), 3u);
}

TEST_F(ParticleManagerTest, ATakenNameRefusesTheNewSystem)
{
    ParticleSystem* first = manager->createSystem("smoke");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getName(), "smoke");
    EXPECT_EQ(manager->createSystem("smoke"), nullptr);
    EXPECT_EQ(manager->getSystem("smoke"), first);

    // A refused system comes back to its caller, untouched.
    std::unique_ptr<ParticleSystem> refused = manager->addSystem(named("smoke"));
    ASSERT_NE(refused, nullptr);
    EXPECT_FALSE(refused->isActive());
    EXPECT_EQ(manager->getSystem("smoke"), first);
    // Null comes back both for a null argument and for an accepted system, so the return value
    // alone does not prove that something was stored. Hence the lookup of "fire" below.
    EXPECT_EQ(manager->addSystem(nullptr), nullptr);

    EXPECT_EQ(manager->addSystem(named("fire")), nullptr);
    ASSERT_NE(manager->getSystem("fire"), nullptr);

    ParticleManager::Systems batch;
    batch["a"] = named("rain");
    batch["b"] = named("fire");
    batch["c"] = named("smoke");
    // The batch keys "a", "b" and "c" do not decide the names; the systems' own names do. "rain"
    // is new and brings the total to three, while "fire" and "smoke" are taken and come back.
    // Unlike the system refused by addSystem above, these two come back active.
    const std::vector<std::unique_ptr<ParticleSystem>> back = manager->addSystems(std::move(batch));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0]->getName(), "fire");
    EXPECT_EQ(back[1]->getName(), "smoke");
    EXPECT_TRUE(back[0]->isActive());
    EXPECT_TRUE(back[1]->isActive());
    EXPECT_EQ(manager->getSystems().size(), 3u);
}

TEST_F(ParticleManagerTest, RemovedSystemsStayInactiveUntilTheNextUpdateDeletesThem)
{
    ParticleSystem* smoke = manager->createSystem("smoke");
    ParticleSystem* fire = manager->createSystem("fire");
    fire->addEmitter(new ombel::PointEmitter());
    fire->setActive(true);
    fire->start();
    smoke->setActive(true);
    smoke->start();

    manager->stopSystems({"rain"});
    EXPECT_EQ(manager->getSystems().size(), 2u);
    EXPECT_TRUE(smoke->isActive());

    manager->removeSystem("smoke");
    // Removal has only marked the system, so the pointer is still valid here. After the update
    // below, neither smoke nor fire may be dereferenced.
    ASSERT_EQ(manager->getSystem("smoke"), smoke);
    EXPECT_FALSE(smoke->isActive());
    EXPECT_TRUE(smoke->isRemovePending());

    // A system named to stopSystems is removed too, and the unknown "rain" is skipped. "fire" is
    // stopped before its first update, so it has no particles, and one update deletes both
    // systems.
    manager->stopSystems({"fire", "rain"});
    manager->update(0.02f);
    EXPECT_TRUE(manager->getSystems().empty());
}

TEST_F(ParticleManagerTest, UpdateMovesTheSystemsLeft)
{
    ParticleSystem* system = manager->createSystem("sparks");
    auto* emitter = new ombel::PointEmitter();
    emitter->setDuration(0);
    system->addEmitter(emitter);
    system->setActive(true);
    system->start();
    manager->createSystem("gone")->stopAndRemove(true);
    // The emitter keeps its default rate, which gives two particles in 0.02 s; "gone" is deleted
    // by the same call.
    manager->update(0.02f);
    EXPECT_EQ(system->getParticleCount(), 2u);
    EXPECT_EQ(manager->getSystem("gone"), nullptr);
    // Without a window the frame time is 0.
    manager->update();
    EXPECT_EQ(system->getParticleCount(), 2u);
}

// A plain TEST, because the fixture's SetUp would already have made a manager. getExistingInstance
// only looks, whereas getInstance creates one on demand and could not show that none exists. The
// second destroyInstance runs while the manager still holds a system.
TEST(ParticleManagerLifetimeTest, DestroyingANeverMadeManagerDoesNothing)
{
    ParticleManager::destroyInstance();
    EXPECT_EQ(ParticleManager::getExistingInstance(), nullptr);
    ParticleManager::getInstance()->createSystem("kept");
    ParticleManager::destroyInstance();
    EXPECT_EQ(ParticleManager::getExistingInstance(), nullptr);
}

} // namespace
