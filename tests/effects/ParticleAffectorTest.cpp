// Covers ParticleAffector, LinearForceAffector, DirectionRandomizerAffector, ScaleAffector, ColourFaderAffector,
// RotationAffector and DynamicAffector.
#include "effects/ParticleAffector.h"
#include "support/ParticleTestSupport.h"

#include "effects/Particle.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{

using ombel::Particle;
using Vec3 = kinra::Vector3<float>;
using particletest::OpenSystem;

/// A running system holding count particles taken from its pool, with the given velocity.
class AffectorFixture : public ::testing::Test
{
protected:
    // Sets the limit before taking particles, so the pool can supply count of them. The pointers
    // kept in particles still belong to the system.
    void take(int count, const Vec3& velocity = {})
    {
        system.setAllowedParticles(count);
        system.setActive(true);
        system.start();
        for (int i = 0; i < count; ++i)
        {
            Particle* particle = system.acquireParticle();
            // A failure here leaves take() but not the calling test, since the assertion returns
            // from this function alone.
            ASSERT_NE(particle, nullptr);
            particle->velocity = velocity;
            particle->scale = kinra::Vector2<float>(1, 1);
            particle->initialTimeToLive = 10;
            // Far more than the time steps of any test here add up to, so ageing does not use up a
            // particle.
            particle->timeToLive = 1000;
            particles.push_back(particle);
        }
    }
    /// The ageing step each update runs first, then the affector.
    void step(ombel::ParticleAffector& affector, float dt)
    {
        system.ageParticles(dt);
        affector.affect(system, dt);
        // An affector may treat the update of emission differently, so the flag is cleared once
        // that first update is over.
        for (Particle* particle : particles)
            particle->justEmitted = false;
    }

    OpenSystem system;
    std::vector<Particle*> particles;
};

// One setting of the force affector, with the velocity expected after each update in turn.
struct ForceCase
{
    const char* name;
    // Changes a newly made affector; an empty function keeps the defaults.
    std::function<void(ombel::LinearForceAffector&)> setup;
    Vec3 start;
    float dt;
    /// Velocity after each update.
    std::vector<Vec3> after;
};

using LinearForceTest = AffectorFixture;

TEST_F(LinearForceTest, ForceApplicationFollowsFixTimeAndTheApplicationRate)
{
    // The default force is (0, -10, 0), so dt 0.5 adds -5 per update. The update of emission
    // applies the force whatever the rate: at 0.5 updates 1, 2 and 4 apply it, at 0 just the first
    // does. A rate of 2 still applies it once per update. Averaging (10, 0, 0) with the force
    // gives (5, -5, 0).
    const ForceCase cases[] = {
        {"defaults add force times dt",
         [](ombel::LinearForceAffector&) {},
         {0, 0, 0},
         0.5f,
         {{0, -5, 0}, {0, -10, 0}, {0, -15, 0}}},
        {"fixTime 3 covers the first three updates",
         [](ombel::LinearForceAffector& f) { f.setAttribute("fixTime", "3"); },
         {0, 0, 0},
         1.0f,
         {{0, -10, 0}, {0, -20, 0}, {0, -30, 0}, {0, -30, 0}, {0, -30, 0}}},
        {"rate 2 applies every update",
         [](ombel::LinearForceAffector& f) { f.setApplicationRate(2); },
         {0, 0, 0},
         1.0f,
         {{0, -10, 0}, {0, -20, 0}, {0, -30, 0}, {0, -40, 0}}},
        {"rate 0.5 applies every second update",
         [](ombel::LinearForceAffector& f) { f.setApplicationRate(0.5f); },
         {0, 0, 0},
         1.0f,
         {{0, -10, 0}, {0, -20, 0}, {0, -20, 0}, {0, -30, 0}, {0, -30, 0}}},
        {"rate 0 never applies after emission",
         [](ombel::LinearForceAffector& f) { f.setApplicationRate(0); },
         {0, 0, 0},
         1.0f,
         {{0, -10, 0}, {0, -10, 0}, {0, -10, 0}}},
        {"other than add averages velocity and force",
         [](ombel::LinearForceAffector& f) { f.setAttribute("forceApplication", "average"); },
         {10, 0, 0},
         1.0f,
         {{5, -5, 0}}},
    };
    take(1);
    for (const ForceCase& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        ombel::LinearForceAffector force;
        entry.setup(force);
        Particle& particle = *particles[0];
        particle.velocity = entry.start;
        // The cases share one pooled particle, so the update count and the flag are set back to
        // make it look newly emitted. The affector is new for each case and brings no accumulated
        // rate along.
        particle.updateCount = 0;
        particle.justEmitted = true;
        for (const Vec3& expected : entry.after)
        {
            step(force, entry.dt);
            EXPECT_FLOAT_EQ(particle.velocity.x, expected.x);
            EXPECT_FLOAT_EQ(particle.velocity.y, expected.y);
            EXPECT_FLOAT_EQ(particle.velocity.z, expected.z);
        }
        // The accumulator stays below one update's worth.
        EXPECT_LT(force.getApplicationAccumulator(), 1.0f);
        // The bounds hold for all the rates above, including 2, where a plain sum over four
        // updates would come to 8.
        EXPECT_GE(force.getApplicationAccumulator(), 0.0f);
    }
}

TEST_F(LinearForceTest, TheRateAppliesOncePerUpdateWhateverTheNumberOfParticles)
{
    take(50, {0, 0, 0});
    ombel::LinearForceAffector force;
    force.setApplicationRate(0.5f);
    // The update of emission applies the force to all 50 particles, giving -10.
    step(force, 1.0f);
    // At a rate of 0.5 two of these four updates apply the force: -10 - 2 * 10 = -30. If the rate
    // advanced with each particle instead of each update, the particles would end with different
    // velocities.
    for (int update = 0; update < 4; ++update)
        step(force, 1.0f);
    for (const Particle* particle : particles)
        EXPECT_FLOAT_EQ(particle->velocity.y, -30.0f);
}

using DirectionRandomizerTest = AffectorFixture;

TEST_F(DirectionRandomizerTest, ScopeZeroOrAStillParticleLeavesTheVelocity)
{
    // A fixed seed makes the random draws repeatable.
    particletest::seed(21);
    take(20, {3, 4, 0});
    // A particle without velocity has no direction to turn, so it has to stay at zero through all
    // the updates.
    particles[0]->velocity = Vec3();
    ombel::DirectionRandomizerAffector still;
    still.setScope(0);
    step(still, 0.1f);
    ombel::DirectionRandomizerAffector shaker;
    for (int i = 0; i < 10; ++i)
        shaker.affect(system, 0.1f);
    EXPECT_EQ(particles[0]->velocity, Vec3());
    bool changed = false;
    for (std::size_t i = 1; i < particles.size(); ++i)
    {
        // Not every particle has to be turned; one changed velocity among the other 19 is enough.
        changed = changed || !(particles[i]->velocity == Vec3(3, 4, 0));
        // By default the affector turns a velocity and keeps its length: (3, 4, 0) has length 5
        // before and after.
        EXPECT_NEAR(particles[i]->velocity.getLength(), 5.0f, 1e-4f);
    }
    EXPECT_TRUE(changed);
}

TEST_F(DirectionRandomizerTest, WithoutKeepVelocityComponentsMoveByWholeHundredthsUpToTheRandomness)
{
    particletest::seed(22);
    // The velocity lies along z, so the particles are not still and x starts at 0. After one step
    // x is therefore the change itself.
    take(200, {0, 0, 1});
    ombel::DirectionRandomizerAffector shaker;
    shaker.setAttribute("keepVelocity", "0");
    shaker.setRandomness(0.5f);
    step(shaker, 0.01f);
    for (const Particle* particle : particles)
    {
        EXPECT_LE(std::fabs(particle->velocity.x), 0.5f + 1e-5f);
        // A change of 0.37 gives 37 here; the tolerance covers float error.
        EXPECT_NEAR(particle->velocity.x * 100, std::round(particle->velocity.x * 100), 1e-2);
    }
}

using ScaleAffectorTest = AffectorFixture;

TEST_F(ScaleAffectorTest, ScaleGrowsByTheSettingPerSecond)
{
    take(3);
    ombel::ScaleAffector scaler;
    // Four steps of 0.25 s make one second, and the default setting of 1 takes the scale from 1 to
    // 2.
    for (int i = 0; i < 4; ++i)
        step(scaler, 0.25f);
    for (const Particle* particle : particles)
    {
        EXPECT_FLOAT_EQ(particle->scale.x, 2.0f);
        EXPECT_FLOAT_EQ(particle->scale.y, 2.0f);
    }
    // A NaN is refused, so the x setting stays at its default of 1.
    scaler.setScale(kinra::Vector2<float>(NAN, 1));
    EXPECT_EQ(scaler.getScale().x, 1.0f);
}

// An attribute as text, the index its colour is looked up under and the bytes expected there.
struct ColourKeyCase
{
    std::string key;
    std::string value;
    int index;
    sf::Color stored;
};

TEST(ColourFaderTest, ColourKeysStoreBytesUnderTheIndexAfterTheirName)
{
    // A number counts as the index when it follows a leading "color"; "colorX" and "startcolor7"
    // fall back to 0, and a negative number is kept. Channels are scaled to bytes and cut: 0.5 *
    // 255 = 127.5 gives 127. Values past the range clamp, so 2 gives 255 and -1 gives 0. A channel
    // that is missing or NaN stays at 255.
    const ColourKeyCase cases[] = {
        {"color2", "{ r 1 g 0.5 b 0 }", 2, sf::Color(255, 127, 0, 255)},
        {"color", "{ r 0 g 0 b 0 a 0 }", 0, sf::Color(0, 0, 0, 0)},
        {"colorX", "{ g 0.2 }", 0, sf::Color(255, 51, 255, 255)},
        {"startcolor7", "{ r 2 g -1 }", 0, sf::Color(255, 0, 255, 255)},
        {"color-3", "{ r nan }", -3, sf::Color(255, 255, 255, 255)},
    };
    for (const ColourKeyCase& entry : cases)
    {
        SCOPED_TRACE(entry.key);
        ombel::ColourFaderAffector fader;
        fader.setAttribute(entry.key, entry.value);
        EXPECT_EQ(fader.getColour(entry.index), entry.stored);
    }
    ombel::ColourFaderAffector fader;
    // The change points follow the same rule: no number means index 0.
    fader.setAttribute("changeStateValue4", "0.25");
    fader.setAttribute("changeStateValue", "0.5");
    EXPECT_EQ(fader.getStateValue(4), 0.25f);
    EXPECT_EQ(fader.getStateValue(0), 0.5f);
}

TEST(ColourFaderTest, ColoursBlendBetweenChangePoints)
{
    ombel::ColourFaderAffector fader;
    // The defaults keep white for the whole life.
    for (float t : {0.0f, 0.5f, 1.0f})
        EXPECT_EQ(fader.colourAt(t), sf::Color::White);

    fader.setColour(200, 0, 0, 255, 0);
    fader.setColour(0, 0, 200, 255, 1);
    // Colour 0 is held up to 0.5 and blends into colour 1 until 1.0. At 0.75 half of the way is
    // done, so red has fallen from 200 to 100 and blue has risen from 0 to 100.
    fader.setStateValue(0.5f, 0);
    fader.setStateValue(1.0f, 1);
    EXPECT_EQ(fader.colourAt(0.25f), sf::Color(200, 0, 0, 255));
    const sf::Color middle = fader.colourAt(0.75f);
    EXPECT_NEAR(middle.r, 100, 1);
    EXPECT_NEAR(middle.b, 100, 1);
}

using RotationAffectorTest = AffectorFixture;

TEST_F(RotationAffectorTest, AReplacedCentreLivesOnWithTheParticlesThatUseIt)
{
    particletest::seed(23);
    system.setAllowedParticles(10);
    ombel::RotationAffector* rotator = new ombel::RotationAffector();
    rotator->setAxe({100, 100, 0});
    rotator->setRotationRangeStart(0.5f);
    rotator->setRotationRangeEnd(1.0f);
    system.addAffector(rotator);
    ombel::PointEmitter* emitter = particletest::endlessPoint(100);
    system.addEmitter(emitter);
    system.setActive(true);
    system.start();
    // 100 particles a second for 0.05 s make 5, which take the first centre.
    system.update(0.05f);
    ASSERT_EQ(system.getParticleCount(), 5u);
    // Puts a new centre in place of the old one and does not write into it, so particles that
    // share the old one keep turning around (100, 100).
    rotator->setAxe({-7, 3, 0});
    system.update(0.05f);
    for (std::size_t i = 0; i < system.getParticleCount(); ++i)
    {
        const Particle* particle = system.getParticle(i);
        ASSERT_NE(particle->rotationCentre, nullptr);
        // The first five particles were emitted before the change and the rest after it.
        const float expectedX = i < 5 ? 100.0f : -7.0f;
        EXPECT_EQ(particle->rotationCentre->x, expectedX);
        EXPECT_GE(particle->rotation, 0.5f);
        EXPECT_LE(particle->rotation, 1.0f + 0.05f * 0.001f + 1e-6f);
    }
    // The old centre is the particles' alone now; the clone gets its own copy of the current one.
    std::unique_ptr<ombel::RotationAffector> copy(rotator->clone());
    // This compares the pointers: a clone that shared the centre would fail here even though the
    // values match.
    EXPECT_NE(copy->getAxe(), rotator->getAxe());
    EXPECT_EQ(copy->getAxe()->x, -7.0f);
    system.stop();
}

TEST_F(RotationAffectorTest, ParticlesTurnAroundTheirCentreByTheirWholeRotation)
{
    take(1);
    Particle& particle = *particles[0];
    particle.position = Vec3(10, 0, 5);
    particle.rotation = static_cast<float>(M_PI / 2);
    // The centre is set by hand here; in a running system the rotation affector supplies it.
    particle.rotationCentre = std::make_shared<const Vec3>(0, 0, 0);
    particle.justEmitted = false;
    // A time of zero rules out movement by velocity, yet the rotation still applies in full. A
    // quarter turn takes (10, 0) to (0, -10) and leaves z alone.
    system.moveParticles(0);
    EXPECT_NEAR(particle.position.x, 0.0f, 1e-4f);
    EXPECT_NEAR(particle.position.y, -10.0f, 1e-4f);
    EXPECT_EQ(particle.position.z, 5.0f);
}

} // namespace
