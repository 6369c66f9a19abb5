/*
 * Checks how a particle system emits, moves, ages and frees its particles, and who owns its
 * emitters and affectors. Most tests add emitters, call run() to set the capacity, activate and
 * start the system, and then call update() with frame times chosen so that the counts can be
 * worked out by hand. Emitters placed 1000 px apart let countByX tell whose particles are whose.
 * The pool gets its size at start and loses it at stop, so the capacity must be set before start.
 * The physics test steps a shared world next to the system, because bodies and particles end their
 * lives separately.
 */
#include "effects/ParticleSystem.h"
#include "effects/Particle.h"
#include "support/ParticleTestSupport.h"

#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "effects/DynamicAffector.h"
#include "effects/LinearForceAffector.h"
#include "effects/PointEmitter.h"
#include "effects/RectangleEmitter.h"
#include "effects/ScaleAffector.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace
{

using ombel::ParticleSystem;
using ombel::PointEmitter;
using particletest::endlessPoint;
using particletest::OpenSystem;

/// A started, active system.
void run(ParticleSystem& system, int allowed = 500)
{
    // Comes before start, which makes the pool from this value.
    system.setAllowedParticles(allowed);
    system.setActive(true);
    system.start();
}

/// Live particles counted by their x position, rounded.
std::map<int, int> countByX(const ParticleSystem& system)
{
    // Adding 0.5 and truncating rounds to nearest for x of zero or more, which covers the tests
    // here: 999.9999 counts as 1000.
    std::map<int, int> counts;
    for (const ombel::Particle* particle : system.getLiveParticles())
        ++counts[static_cast<int>(particle->position.x + 0.5f)];
    return counts;
}

TEST(ParticleEmissionTest, TheRemainderCarriesFractionsOfAParticle)
{
    PointEmitter* emitter = endlessPoint(100);
    std::unique_ptr<PointEmitter> owned(emitter);
    // Each call adds 100 * 0.016 = 1.6 to what was left over. The sums run 1.6, 2.2, 1.8, 2.4 and
    // 2.0, so the whole parts are 1, 2, 1, 2, 2 and nothing is left at the end. Without the
    // remainder each call would give 1.
    const int expected[] = {1, 2, 1, 2, 2};
    for (int count : expected)
        EXPECT_EQ(emitter->getEmissionCount(0.016f), count);
    EXPECT_NEAR(emitter->getEmissionRemainder(), 0.0f, 1e-4f);
}

TEST(ParticleEmissionTest, CountsSaturateAndKeepOnlyTheirFraction)
{
    std::unique_ptr<PointEmitter> emitter(endlessPoint(70000));
    // 70000 is cut to 65535, the largest 16-bit count. The surplus of 4465 is dropped and not
    // carried over, so the next call gives the plain 70000 * 0.01 = 700.
    EXPECT_EQ(emitter->getEmissionCount(1.0f), 65535);
    EXPECT_LT(emitter->getEmissionRemainder(), 1.0f);
    EXPECT_GE(emitter->getEmissionRemainder(), 0.0f);
    EXPECT_EQ(emitter->getEmissionCount(0.01f), 700);
}

struct ScalingCase
{
    int rates[3];
    int kept[3];
};

TEST(ParticleEmissionTest, CountsAboveTheCapacityAreScaledDownTogether)
{
    // With room for 500, the first row asks for 1000 and each rate is halved. The second row asks
    // for exactly 500 and stays as it is, so scaling begins only above the capacity.
    const ScalingCase cases[] = {
        {{400, 200, 400}, {200, 100, 200}},
        {{250, 150, 100}, {250, 150, 100}},
    };
    for (const ScalingCase& entry : cases)
    {
        ParticleSystem system;
        for (int i = 0; i < 3; ++i)
        {
            PointEmitter* emitter = endlessPoint(static_cast<float>(entry.rates[i]));
            emitter->setPosition({static_cast<float>(1000 * i), 0, 0});
            system.addEmitter(emitter);
        }
        run(system);
        system.update(1.0f);
        // A single update is enough to tell emitters apart by x, as new particles have not moved
        // yet.
        const std::map<int, int> counts = countByX(system);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(counts.count(1000 * i) ? counts.at(1000 * i) : 0, entry.kept[i]) << "emitter " << i;
    }
}

TEST(ParticleEmissionTest, AFullPoolStarvesTheLaterEmittersOfTheFrame)
{
    ParticleSystem system;
    PointEmitter* first = endlessPoint(6);
    PointEmitter* second = endlessPoint(0);
    second->setPosition({1000, 0, 0});
    system.addEmitter(first);
    system.addEmitter(second);
    run(system, 10);
    system.update(1.0f);
    EXPECT_EQ(system.getParticleCount(), 6u);
    EXPECT_FALSE(system.isFull());

    // Now 6 + 4 = 10, which does not exceed the capacity of 10, so nothing is scaled although only
    // four places are free. The first emitter takes all four and the second gets none, leaving ten
    // particles at x 0.
    second->setEmissionRate(4);
    system.update(1.0f);
    EXPECT_EQ(countByX(system), (std::map<int, int>{{0, 10}}));
    EXPECT_TRUE(system.isFull());
}

TEST(ParticleEmissionTest, ParticlesFirstMoveInTheUpdateAfterTheirEmission)
{
    ParticleSystem system;
    PointEmitter* emitter = endlessPoint(100, {1, 0, 0});
    emitter->setSpeed(100);
    system.addEmitter(emitter);
    run(system);
    system.update(0.01f);
    ASSERT_EQ(system.getParticleCount(), 1u);
    const ombel::Particle* particle = system.getParticle(0);
    EXPECT_FLOAT_EQ(particle->position.x, 0.0f);
    EXPECT_TRUE(particle->justEmitted);
    // With the rate at 0 the second update only moves the existing particle: 100 px/s * 0.01 s = 1
    // px.
    emitter->setEmissionRate(0);
    system.update(0.01f);
    EXPECT_FLOAT_EQ(particle->position.x, 1.0f);
    EXPECT_FALSE(particle->justEmitted);
    EXPECT_EQ(particle->updateCount, 1);
}

TEST(ParticleEmissionTest, TheParticlesOfAFrameStartSpreadAlongTheirPaths)
{
    ParticleSystem system;
    PointEmitter* emitter = endlessPoint(100, {1, 0, 0});
    emitter->setSpeed(100);
    system.addEmitter(emitter);
    run(system);
    // Three particles share 0.03 s, so their starts lie 0.01 s apart. At 100 px/s that is 1 px,
    // giving x of 0, 1 and 2 instead of three on one spot.
    system.update(0.03f);
    ASSERT_EQ(system.getParticleCount(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(system.getParticle(i)->position.x, static_cast<float>(i), 1e-4f);
}

TEST(ParticleAgeingTest, ARemainingLifeEqualToTheFrameSurvivesIt)
{
    ParticleSystem system;
    PointEmitter* emitter = endlessPoint(50, {}, 0.04f);
    system.addEmitter(emitter);
    run(system);
    // Emits 50 * 0.02 = 1 particle with 0.04 s to live. The emitter is then switched off so that
    // the count follows this particle alone.
    system.update(0.02f);
    emitter->setRepeatDelay(0);
    emitter->setEnabled(false);
    ASSERT_EQ(system.getParticleCount(), 1u);
    system.update(0.02f);
    system.update(0.02f);
    ASSERT_EQ(system.getParticleCount(), 1u);
    // The next two updates take 0.04 to 0.02 and then to 0. A particle at exactly 0 is still
    // alive; it goes in the update after, when less life is left than the frame needs. The
    // comparison can be exact because 0.04f is twice 0.02f.
    EXPECT_EQ(system.getParticle(0)->timeToLive, 0.0f);
    system.update(0.02f);
    EXPECT_EQ(system.getParticleCount(), 0u);
}

TEST(ParticleSystemTest, NothingHappensUnlessActiveAndRunning)
{
    // Active but never started, then started but inactive.
    for (int mode = 0; mode < 2; ++mode)
    {
        ParticleSystem system;
        system.addEmitter(endlessPoint(100));
        system.setActive(mode == 0);
        if (mode == 1)
            system.start();
        system.update(1.0f);
        EXPECT_EQ(system.getParticleCount(), 0u) << "mode " << mode;
    }
}

TEST(ParticleSystemTest, UpdateRefusesFrameTimesThatAreNotFiniteOrNegative)
{
    ParticleSystem system;
    system.addEmitter(endlessPoint(100));
    run(system);
    // NaN fails every ordered comparison, so a check for dt < 0 alone would let it through. If it
    // reached the emission remainder, it would spoil every later count.
    for (float dt : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        system.update(dt);
    EXPECT_EQ(system.getParticleCount(), 0u);
    EXPECT_FLOAT_EQ(system.getEmitter(0)->getEmissionRemainder(), 0.0f);
}

TEST(ParticleSystemTest, StopFreesThePoolAndAStartMakesOneOfTheNewCapacity)
{
    ParticleSystem system;
    system.addEmitter(endlessPoint(1000));
    run(system, 50);
    system.update(1.0f);
    EXPECT_EQ(system.getParticleCount(), 50u);
    EXPECT_EQ(system.getCapacity(), 50);
    system.stop();
    EXPECT_EQ(system.getParticleCount(), 0u);
    EXPECT_EQ(system.getCapacity(), 0);
    // Set while stopped, so the next start makes a pool of 20. The second start in a row leaves
    // that capacity unchanged.
    system.setAllowedParticles(20);
    system.start();
    system.start();
    EXPECT_EQ(system.getCapacity(), 20);
    system.update(1.0f);
    EXPECT_EQ(system.getParticleCount(), 20u);
}

TEST(ParticleSystemTest, TheCapacityIsClampedToTheLargestPool)
{
    ParticleSystem system;
    system.setAllowedParticles(1000000000);
    EXPECT_EQ(system.getAllowedParticles(), ParticleSystem::MaxParticles);
    system.setAllowedParticles(-5);
    EXPECT_EQ(system.getAllowedParticles(), 0);
    system.addEmitter(endlessPoint(100));
    // A capacity of 0 is allowed: the system runs, but its emitter's 100 particles find no place.
    run(system, 0);
    system.update(1.0f);
    EXPECT_EQ(system.getParticleCount(), 0u);
}

TEST(ParticleSystemTest, AddingAnEmitterOrAffectorTakesItFromItsPreviousSystem)
{
    ParticleSystem first;
    ParticleSystem second;
    PointEmitter* emitter = endlessPoint(1);
    auto* affector = new ombel::ScaleAffector();
    first.addEmitter(emitter);
    // Adding the same emitter again does not list it twice, which would otherwise leave two
    // entries for one object.
    first.addEmitter(emitter);
    first.addAffector(affector);
    EXPECT_EQ(first.getEmitterCount(), 1u);
    second.addEmitter(emitter);
    second.addAffector(affector);
    EXPECT_EQ(first.getEmitterCount(), 0u);
    EXPECT_EQ(first.getAffectorCount(), 0u);
    EXPECT_EQ(emitter->getSystem(), &second);
    EXPECT_EQ(affector->getSystem(), &second);

    // Removing gives the emitter back undeleted, so the test has to own it from here.
    // destroyAffectorAt deletes instead, and an index past the end, such as 3, is ignored.
    second.removeEmitter(emitter);
    EXPECT_EQ(emitter->getSystem(), nullptr);
    std::unique_ptr<PointEmitter> taken(emitter);
    second.destroyAffectorAt(3);
    second.destroyAffectorAt(0);
    EXPECT_EQ(second.getAffectorCount(), 0u);
}

TEST(ParticleSystemTest, CopiedEffectsKeepEverySetting)
{
    ParticleSystem source;
    auto* area = new ombel::RectangleEmitter();
    area->setSize(30, 40);
    area->setEmissionRate(7);
    source.addEmitter(area);
    auto* force = new ombel::LinearForceAffector();
    force->setForce({1, 2, 3});
    source.addAffector(force);

    ParticleSystem copy;
    copy.addEmitter(endlessPoint(1));
    // Replaces what the copy had: its own point emitter is gone, so one emitter remains and not
    // two. The new objects are separate and name the copy as their system.
    copy.copyEffectsFrom(source);
    ASSERT_EQ(copy.getEmitterCount(), 1u);
    ASSERT_EQ(copy.getAffectorCount(), 1u);
    const auto* copiedArea = dynamic_cast<const ombel::RectangleEmitter*>(copy.getEmitter(0));
    ASSERT_NE(copiedArea, nullptr);
    EXPECT_NE(copiedArea, area);
    EXPECT_EQ(copiedArea->getSystem(), &copy);
    EXPECT_FLOAT_EQ(copiedArea->getWidth(), 30.0f);
    EXPECT_EQ(copiedArea->getEmissionRate(), 7);
    const auto* copiedForce = dynamic_cast<const ombel::LinearForceAffector*>(copy.getAffector(0));
    ASSERT_NE(copiedForce, nullptr);
    EXPECT_EQ(copiedForce->getForce(), kinra::Vector3<float>(1, 2, 3));

    // The caller owns the clone. It has its own emitters and is not running.
    std::unique_ptr<ParticleSystem> clone(source.clone());
    EXPECT_EQ(clone->getEmitterCount(), 1u);
    EXPECT_FALSE(clone->isRunning());
    EXPECT_EQ(clone->getEmitter(0)->getSystem(), clone.get());
}

/// Physicalized particles while the physics world steps, through stop, restart and destruction.
TEST(ParticlePhysicsTest, BodiesLeaveTheirGroupBeforeTheirParticlesDeleteThem)
{
    particletest::seed(3);
    kinra::PhysicManager::destroyInstance();
    kinra::PhysicManager* world = kinra::PhysicManager::getInstance();
    {
        auto system = std::make_unique<ParticleSystem>();
        PointEmitter* emitter = endlessPoint(200, {1, 0, 0}, 0.1f);
        emitter->setSpeed(10);
        system->addEmitter(emitter);
        auto* physics = new ombel::DynamicAffector();
        physics->setPhysicGroupId(5);
        system->addAffector(physics);
        run(*system, 40);
        // Five new particles a frame, each living 0.1 s, mean that particles and their bodies keep
        // expiring during these 30 frames while the world steps.
        for (int frame = 0; frame < 30; ++frame)
        {
            system->update(0.025f);
            world->step(0.025f);
        }
        kinra::PhysicGroup* group = world->getGroup(5);
        ASSERT_NE(group, nullptr);
        EXPECT_GT(group->getObjects().size(), 0u);
        // More bodies than particles would mean that some outlived the particles they belong to.
        EXPECT_LE(group->getObjects().size(), system->getParticleCount());
        system->stop();
        // The group is looked at after a further step, so the world has also run once with the
        // particles gone.
        world->step(0.025f);
        EXPECT_TRUE(group->getObjects().empty());
        system->start();
        for (int frame = 0; frame < 5; ++frame)
        {
            system->update(0.025f);
            world->step(0.025f);
        }
        // Destroys the system while it is running and has particles, a path that skips the
        // explicit stop used above.
        system.reset();
        world->step(0.025f);
        EXPECT_TRUE(world->getGroup(5)->getObjects().empty());
    }
    // The system is gone by now, so no particle is left that could refer to this world.
    kinra::PhysicManager::destroyInstance();
}

} // namespace
