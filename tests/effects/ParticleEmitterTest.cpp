// Covers ParticleEmitter, AreaEmitter, PointEmitter, RectangleEmitter, CircleEmitter and RingEmitter.
#include "effects/ParticleEmitter.h"
#include "support/ParticleTestSupport.h"

#include "Physics/Circle.h"
#include "effects/AreaEmitter.h"
#include "effects/Particle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>

namespace
{

using ombel::Particle;
using ombel::PointEmitter;
using particletest::endlessPoint;

// Enough that a range of 101 equally likely values gets about 30 draws each, so the tests can
// expect to see the whole range.
constexpr int Draws = 3000;

/// Starts the same particle Draws times and hands it to check after each start.
void drawMany(ombel::ParticleEmitter& emitter, const std::function<void(const Particle&)>& check)
{
    // The particle is reused, so a check sees values from earlier starts wherever initParticle()
    // does not write new ones.
    Particle particle;
    for (int i = 0; i < Draws; ++i)
    {
        emitter.initParticle(particle);
        check(particle);
    }
}

TEST(ParticleEmitterTimerTest, AConstructedEmitterStopsInItsFirstFrameThenWaitsItsRepeatDelay)
{
    particletest::seed(11);
    // No duration is left at first, yet the first frame still emits 100 * 0.1 = 10 particles. The
    // emitter then turns itself off and draws a repeat delay between 2 and 5 seconds.
    PointEmitter emitter;
    EXPECT_TRUE(emitter.isEnabled());
    EXPECT_EQ(emitter.getDurationLeft(), 0.0f);
    EXPECT_EQ(emitter.getEmissionCount(0.1f), 10);
    EXPECT_FALSE(emitter.isEnabled());
    EXPECT_GE(emitter.getRepeatLeft(), 2.0f);
    EXPECT_LE(emitter.getRepeatLeft(), 5.0f);
    // A whole number of hundredths.
    EXPECT_NEAR(emitter.getRepeatLeft() * 100, std::round(emitter.getRepeatLeft() * 100), 1e-3);

    int frames = 0;
    // The cap ends the loop if the emitter never comes back on; the frame count below then fails
    // the test.
    while (!emitter.isEnabled() && frames < 1000)
    {
        EXPECT_EQ(emitter.getEmissionCount(0.1f), 0);
        ++frames;
    }
    // A delay of 2 s takes 20 frames of 0.1 s and one of 5 s takes 50; the extra frame allows for
    // float error in the countdown.
    EXPECT_GE(frames, 20);
    EXPECT_LE(frames, 51);
    // Coming back on draws a new duration between 100 and 200.
    EXPECT_GE(emitter.getDurationLeft(), 100.0f);
    EXPECT_LE(emitter.getDurationLeft(), 200.0f);
}

TEST(ParticleEmitterTimerTest, AStartTimeEnablesTheEmitterOnceCountedDown)
{
    PointEmitter emitter;
    emitter.setRepeatDelay(0);
    // A start time turns the emitter off until it has run down.
    emitter.setStartTime(2);
    EXPECT_FALSE(emitter.isEnabled());
    for (int frame = 0; frame < 3; ++frame)
    {
        EXPECT_EQ(emitter.getEmissionCount(0.5f), 0);
        EXPECT_FALSE(emitter.isEnabled());
    }
    // The fourth frame of 0.5 s uses up the 2 seconds. It enables the emitter but emits nothing
    // itself; the frame after it gives 100 * 0.5 = 50.
    EXPECT_EQ(emitter.getEmissionCount(0.5f), 0);
    EXPECT_TRUE(emitter.isEnabled());
    EXPECT_EQ(emitter.getStartTime(), 0.0f);
    EXPECT_EQ(emitter.getEmissionCount(0.5f), 50);
}

TEST(ParticleEmitterTimerTest, TimerSettersRefuseValuesThatAreNotFinite)
{
    PointEmitter emitter;
    // The minimum is NaN and is refused, so the default of 100 stays.
    emitter.setDuration(std::nanf(""), 3);
    emitter.setEmissionRate(INFINITY);
    emitter.setStartTime(NAN);
    EXPECT_EQ(emitter.getDurationMin(), 100.0f);
    EXPECT_EQ(emitter.getEmissionRate(), 100);
    // A refused start time must not turn the emitter off as a valid one would.
    EXPECT_TRUE(emitter.isEnabled());
}

TEST(ParticleEmitterRangeTest, AnAngleOfOneDegreeDoesNotSpread)
{
    particletest::seed(5);
    std::unique_ptr<PointEmitter> emitter(endlessPoint(1, {0, -1, 0}));
    // The spread is half the angle to each side in whole degrees, and half of one degree leaves
    // just 0.
    emitter->setAngle(1);
    drawMany(*emitter,
             [](const Particle& p)
             {
                 EXPECT_FLOAT_EQ(p.velocity.x, 0.0f);
                 EXPECT_FLOAT_EQ(p.velocity.y, -1.0f);
             });
}

TEST(ParticleEmitterRangeTest, ThirtyDegreesTurnByWholeDegreesFromMinusToPlusFifteen)
{
    particletest::seed(6);
    std::unique_ptr<PointEmitter> emitter(endlessPoint(1, {1, 0, 0}));
    emitter->setAngle(30);
    std::set<int> seen;
    drawMany(*emitter,
             [&seen](const Particle& p)
             {
                 // The minus sign counts a turn towards negative y as positive. The range is
                 // symmetric, so the bounds hold for either sign.
                 const double degrees = -std::atan2(p.velocity.y, p.velocity.x) * 180.0 / M_PI;
                 const int whole = static_cast<int>(std::lround(degrees));
                 EXPECT_NEAR(degrees, whole, 0.05);
                 EXPECT_GE(whole, -15);
                 EXPECT_LE(whole, 15);
                 seen.insert(whole);
             });
    // -15 to 15 makes 31 whole degrees, and each of them has to turn up.
    EXPECT_EQ(seen.size(), 31u);
}

TEST(ParticleEmitterRangeTest, AColourRangeRunsUpFromItsStartWrappingPastWhite)
{
    particletest::seed(7);
    std::unique_ptr<PointEmitter> emitter(endlessPoint(1));
    // The end lies below the start, so red covers a span of |200 - 100| upwards from 200. It
    // passes 255 and wraps: 200 + 100 - 256 = 44.
    emitter->setColourRange(ombel::Color(200, 10, 10, 255), ombel::Color(100, 10, 10, 255));
    std::set<int> reds;
    drawMany(*emitter,
             [&reds](const Particle& p)
             {
                 EXPECT_TRUE(p.colour.r >= 200 || p.colour.r <= 44) << int(p.colour.r);
                 // Equal bounds leave a span of zero, so green stays fixed.
                 EXPECT_EQ(p.colour.g, 10);
                 reds.insert(p.colour.r);
             });
    // 200 to 255 gives 56 values and 0 to 44 gives 45, together 101.
    EXPECT_EQ(reds.size(), 101u);
    EXPECT_EQ(*reds.begin(), 0);
    EXPECT_EQ(*reds.rbegin(), 255);
}

TEST(ParticleEmitterRangeTest, DefaultSpeedsRunFromTwoDownToOneInHundredths)
{
    particletest::seed(8);
    PointEmitter emitter;
    // The direction has length 1, so the length of the velocity is the speed that was drawn.
    emitter.setDirection({0, 1, 0});
    std::set<int> steps;
    drawMany(emitter,
             [&steps](const Particle& p)
             {
                 kinra::Vector3<float> velocity = p.velocity;
                 const float speed = velocity.getLength();
                 EXPECT_GE(speed, 1.0f - 1e-5f);
                 EXPECT_LE(speed, 2.0f + 1e-5f);
                 steps.insert(static_cast<int>(std::lround(speed * 100)));
                 EXPECT_GE(p.timeToLive, 1.0f - 1e-5f);
                 EXPECT_LE(p.timeToLive, 5.0f + 1e-5f);
                 // Holds the upper bound of the lifetime range, not the lifetime drawn for this
                 // particle.
                 EXPECT_EQ(p.initialTimeToLive, 5.0f);
             });
    // Speeds of 1.00 to 2.00 in steps of 0.01, both ends included, make 101 values.
    EXPECT_EQ(steps.size(), 101u);
}

TEST(ParticleEmitterRangeTest, ScalesAreDrawnInHundredthsBetweenTheirBounds)
{
    particletest::seed(9);
    PointEmitter emitter;
    drawMany(emitter,
             [](const Particle& p)
             {
                 EXPECT_GE(p.scale.x, 1.0f);
                 EXPECT_LE(p.scale.x, 1.5f);
                 // A scale drawn as 1.23 gives 123 here, whole up to float error.
                 EXPECT_NEAR(p.scale.y * 100, std::round(p.scale.y * 100), 1e-3);
             });
}

struct AreaCase
{
    const char* kind;
    // Returns a new emitter that the caller has to delete.
    std::function<ombel::AreaEmitter*()> make;
    /// Whether the offset (dx, dy) from the emitter's position is allowed for an area of w x h.
    std::function<bool(float dx, float dy, float w, float h)> inside;
};

TEST(ParticleEmitterRangeTest, AreaEmittersPlaceTheirParticlesInsideTheirShape)
{
    // Width and height act as half extents, reaching that far to each side of the position. The
    // circle and the ring divide by them first, so 1 is the outer edge of the ellipse; the ring
    // also keeps out of the inner half, less a small tolerance.
    const AreaCase cases[] = {
        {"rectangle", [] { return new ombel::RectangleEmitter(); },
         [](float dx, float dy, float w, float h) { return std::fabs(dx) <= w + 1e-3f && std::fabs(dy) <= h + 1e-3f; }},
        {"circle", [] { return new ombel::CircleEmitter(); },
         [](float dx, float dy, float a, float b) { return (dx / a) * (dx / a) + (dy / b) * (dy / b) <= 1 + 1e-4f; }},
        {"ring", [] { return new ombel::RingEmitter(); },
         [](float dx, float dy, float a, float b)
         {
             const float r = std::sqrt((dx / a) * (dx / a) + (dy / b) * (dy / b));
             return r >= 0.5f - 0.02f && r <= 1 + 1e-4f;
         }},
    };
    particletest::seed(10);
    for (const AreaCase& entry : cases)
    {
        SCOPED_TRACE(entry.kind);
        std::unique_ptr<ombel::AreaEmitter> emitter(entry.make());
        emitter->setSize(60, 20);
        emitter->setPosition({500, 300, 0});
        // The bounds are read back from the emitter because getWidth() need not equal the size
        // passed in.
        const float w = emitter->getWidth();
        const float h = emitter->getHeight();
        float reachX = 0;
        drawMany(*emitter,
                 [&](const Particle& p)
                 {
                     const float dx = p.position.x - 500;
                     const float dy = p.position.y - 300;
                     EXPECT_TRUE(entry.inside(dx, dy, w, h)) << dx << ", " << dy;
                     reachX = std::max(reachX, std::fabs(dx));
                 });
        // The particles spread over most of the area.
        EXPECT_GT(reachX, 0.8f * w);
    }
}

TEST(ParticleEmitterRangeTest, RingRatiosOutsideTheOpenUnitRangeAreRefused)
{
    ombel::RingEmitter ring;
    ring.setInnerSize(0.25f, 0.75f);
    EXPECT_EQ(ring.getInnerX(), 0.25f);
    EXPECT_EQ(ring.getInnerY(), 0.75f);
    // 0 and 1 are themselves refused, as are negative values and NaN. Both setters must leave the
    // earlier 0.25 in place.
    for (float bad : {0.0f, 1.0f, -0.5f, NAN})
    {
        ring.setInnerSize(bad, 0.5f);
        ring.setInnerX(bad);
        EXPECT_EQ(ring.getInnerX(), 0.25f);
    }
}

TEST(ParticleEmitterTest, TheFirstStartMakesAWhiteCircleAndAnUngroupedBody)
{
    PointEmitter emitter;
    emitter.setPosition({3, 4, 0});
    Particle particle;
    emitter.initParticle(particle);
    ASSERT_NE(particle.getShape(), nullptr);
    EXPECT_EQ(particle.getSprite(), nullptr);
    ASSERT_NE(particle.getBody(), nullptr);
    // -1 stands for a body that belongs to no physics group.
    EXPECT_EQ(particle.getBody()->getPhysicGroupId(), -1);
    EXPECT_FLOAT_EQ(particle.getBody()->getPosition().x, 3.0f);
    EXPECT_FLOAT_EQ(particle.getBody()->getRadius(), 1.0f);
    const kinra::DynamicObject* body = particle.getBody();
    // A second start reuses the body made by the first; just reset() drops the body and the
    // drawable.
    emitter.initParticle(particle);
    EXPECT_EQ(particle.getBody(), body);
    particle.reset();
    EXPECT_EQ(particle.getBody(), nullptr);
    EXPECT_FALSE(particle.hasDrawable());
}

TEST(ParticleEmitterTest, AnAreaChildReplacesAndDeletesTheOldArea)
{
    ombel::CircleEmitter emitter;
    // The area is measured from its centre: a circle of radius 30 gives a width of 30.
    emitter.addChild("area", std::make_unique<kinra::Circle<float>>(kinra::Point<float>(0, 0), 30.0f));
    EXPECT_FLOAT_EQ(emitter.getWidth(), 30.0f);
    // The name need not be exactly "area"; "myarea" is accepted as well and replaces the first
    // circle.
    emitter.addChild("myarea", std::make_unique<kinra::Circle<float>>(kinra::Point<float>(0, 0), 12.0f));
    EXPECT_FLOAT_EQ(emitter.getWidth(), 12.0f);
    // Children of other names or kinds leave the area alone.
    emitter.addChild("area", std::make_unique<ombel::Color>());
    emitter.addChild("Circle", std::make_unique<kinra::Circle<float>>(kinra::Point<float>(0, 0), 50.0f));
    EXPECT_FLOAT_EQ(emitter.getWidth(), 12.0f);
}

TEST(ParticleEmitterTest, SetDirectionNormalisesAndAreasFollowWithTheirRanges)
{
    PointEmitter point;
    point.setDirection({0, 3, 4});
    // (0, 3, 4) has length 5, so the unit vector is (0, 0.6, 0.8).
    EXPECT_FLOAT_EQ(point.getDirection().y, 0.6f);
    EXPECT_FLOAT_EQ(point.getDirection().z, 0.8f);

    ombel::RectangleEmitter area;
    // An area keeps the length of its default direction, 10, and its z range is half of that
    // vector.
    EXPECT_EQ(area.getDirection(), kinra::Vector3<float>(0, -10, 0));
    EXPECT_EQ(area.getZRange(), kinra::Vector3<float>(0, -5, 0));
    area.setDirection({0, -1, 0});
    area.setSize(40, 20);
    // The ranges are half the size along axes square to the direction: a width of 40 gives 20
    // along x, and a height of 20 gives 10 along z. The depth is the length of the new direction,
    // 1.
    EXPECT_EQ(area.getYRange(), kinra::Vector3<float>(0, 0, 10));
    EXPECT_EQ(area.getXRange(), kinra::Vector3<float>(20, 0, 0));
    EXPECT_EQ(area.getDepth(), 1.0f);
}

} // namespace
