/*
 * Checks a particle emitter through its fields, with the random numbers it draws scripted by the
 * test. Values queued in scriptedRand are used up by adding, emitting and updating, so a test has
 * to list them in the order in which the emitter asks for them. Adding a particle takes the
 * direction draws first and the swirl's after them, and an update goes through the particles from
 * last to first. Results are read from emitter.particles, from the emitter's own settings and from
 * the draws the fixture records.
 */
#include "game/entities/Particles.h"
#include "game/states/GameManager.h"
#include "graphics/Sprite.h"
#include "support/EntitySupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

// A fortieth of a second. The slowed particle's expected place is worked out from it, Frame * 4
// being 0.1.
constexpr float Frame = 0.025f;

class ParticlesTest : public testsupport::EntityFixture
{
protected:
    void SetUp() override
    {
        EntityFixture::SetUp();
        testsupport::registerFakeImage("spark", 8, 8);
        // The tests update the emitter directly and not through a game frame, so the shared frame
        // time has to be set here.
        GameManager::getInstance()->frameTime = Frame;
    }

    /// One particle of speed 10 at (100, 100) with the raw-direction draws given.
    const Particle& add(std::deque<int> rands, bool gravityOn = false, float gravity = 0.f, bool slowdown = false)
    {
        // Replaces whatever the script still held, so a number left over from an earlier step
        // cannot shift this particle's draws. It has to come before addParticle, which uses it up.
        scriptedRand = std::move(rands);
        emitter.addParticle("spark", kinra::Vector2<float>(100.f, 100.f), 10.f, gravityOn, gravity, slowdown, false);
        // Refers to the last element, so read it before the next add or removal, which may move or
        // destroy it.
        return emitter.particles.back();
    }

    static void expectDirection(const Particle& particle, float x, float y)
    {
        EXPECT_NEAR(particle.direction.x, x, 1e-5f);
        EXPECT_NEAR(particle.direction.y, y, 1e-5f);
    }

    std::vector<DrawRecord> particleDraws() const
    {
        // Copies in drawing order. The record grows through a test until draws is cleared, so [0]
        // is the oldest particle drawn since then and back() the latest.
        std::vector<DrawRecord> drawn;
        for (const DrawRecord& record : draws)
            if (record.kind == "particle")
                drawn.push_back(record);
        return drawn;
    }

    // Built with the fixture object, before SetUp runs, so its construction cannot count on the
    // spark image or the frame time. Googletest makes a new fixture for each test, so no emitter
    // setting carries over.
    Particles emitter;
};

TEST_F(ParticlesTest, RandomDirectionsComeFromTheSmallerOrTheLargerBoxNormalised)
{
    // The first two draws choose the box, the last two are x and y less the box's half or whole
    // hundred: 0 - 50 = -50 and 150 - 50 = 100, which normalises to about (-0.447, 0.894). The
    // last row shows that a first draw of 2 with a second of 1 does not choose the smaller box,
    // since 100 - 100 gives 0 on both axes.
    const struct
    {
        std::deque<int> rands;
        float x;
        float y;
    } cases[] = {
        // First draw 1: the smaller box, -50 to 100.
        {{1, 0, 0, 150}, -50.f, 100.f},
        // Second draw 2: the smaller box too.
        {{0, 2, 150, 50}, 100.f, 0.f},
        // Otherwise the larger one, -100 to 100.
        {{0, 0, 0, 200}, -100.f, 100.f},
        {{2, 1, 100, 100}, 0.f, 0.f},
    };
    for (const auto& c : cases)
    {
        const Particle& particle = add(c.rands);
        const float length = std::hypot(c.x, c.y);
        // A zero vector has no length to divide by: the expected value would be 0 / 0, which is
        // not a number and matches nothing.
        if (length == 0.f)
        {
            expectDirection(particle, 0.f, 0.f);
        }
        else
        {
            expectDirection(particle, c.x / length, c.y / length);
        }
        EXPECT_EQ(particle.life, 255);
        EXPECT_EQ(particle.position, kinra::Vector2<float>(100.f, 100.f));
    }
}

TEST_F(ParticlesTest, AZeroDirectionStaysZeroAndTheParticleStaysFinite)
{
    // The mirror room's emission: base (0, 0), spread 5; k = 0 twice gives (0, 0).
    emitter.directionGiven = true;
    emitter.spread = 5.f;
    // The step count is the draw mod 6, the spread plus one, so 6 gives no step just as 0 does.
    const Particle& particle = add({0, 6});
    expectDirection(particle, 0.f, 0.f);
    EXPECT_EQ(particle.rotation, 0.f);
    // The draw would lengthen the move, but along (0, 0) there is nothing to lengthen, so the
    // place stays exactly equal.
    scriptedRand = {2};
    emitter.updateParticles();
    const Particle& moved = emitter.particles.back();
    EXPECT_TRUE(std::isfinite(moved.position.x) && std::isfinite(moved.position.y));
    EXPECT_EQ(moved.position, kinra::Vector2<float>(100.f, 100.f));
    emitter.drawParticles();
    ASSERT_EQ(particleDraws().size(), 1u);
    EXPECT_EQ(particleDraws().back().position, kinra::Vector2<float>(100.f, 100.f));
}

TEST_F(ParticlesTest, AGivenDirectionSpreadsAwayFromZeroBySpreadTenthsPerStep)
{
    emitter.directionGiven = true;
    emitter.spread = 5.f;
    // A spread of 5 makes one step 0.5, and the draw 11 counts as 11 mod 6 = 5 steps, hence 2.5.
    // The sign follows the base: 1 + 3 * 0.5 = 2.5, but -2 - 4 * 0.5 = -4. A base of 0 goes down
    // like a negative one.
    const struct
    {
        kinra::Vector2<float> base;
        int kx;
        int ky;
        float x;
        float y;
    } cases[] = {
        {{0.f, 0.f}, 1, 0, -0.5f, 0.f},
        {{0.f, 0.f}, 5, 11, -2.5f, -2.5f},
        {{1.f, -2.f}, 3, 4, 2.5f, -4.f},
        {{-3.f, 4.f}, 0, 2, -3.f, 5.f},
    };
    for (const auto& c : cases)
    {
        emitter.baseDirection = c.base;
        const Particle& particle = add({c.kx, c.ky});
        const float length = std::hypot(c.x, c.y);
        expectDirection(particle, c.x / length, c.y / length);
    }
    // The base serves the particles added later too. Were the spread added into it, the direction
    // would drift from one particle to the next.
    EXPECT_EQ(emitter.baseDirection, kinra::Vector2<float>(-3.f, 4.f)) << "the base is not changed";
    // A spread below 0 has no steps.
    emitter.spread = -2.f;
    emitter.baseDirection = kinra::Vector2<float>(3.f, 4.f);
    const Particle& unspread = add({});
    expectDirection(unspread, 0.6f, 0.8f);
}

TEST_F(ParticlesTest, ASwirlTurnsBySwirlStepJumpsOnATwoAndWrapsByGravity)
{
    emitter.swirl = true;
    emitter.swirlAngle = 90.f;
    emitter.swirlStep = 10.f;
    // Four raw-direction draws, then the swirl's.
    const Particle& first = add({0, 0, 0, 0, 1});
    // The swirl's angle replaces the raw direction: 90 degrees has cosine 0 and sine 1. The angle
    // is used first and stepped afterwards, so it is 100 once the particle is made.
    expectDirection(first, 0.f, 1.f);
    // The rotation is turned into degrees with 3.14 for pi, which makes 90 about 90.046. The
    // tolerance is narrow enough to tell this from a plain 90.
    EXPECT_NEAR(first.rotation, 90.f * 3.14159265f / 3.14f, 1e-3f);
    EXPECT_FLOAT_EQ(emitter.swirlAngle, 100.f);
    // A two: the angle jumps to r mod 80 - 145.
    add({0, 0, 0, 0, 2, 85});
    // 85 mod 80 is 5 and 5 - 145 = -140, then the step of 10 is added.
    EXPECT_FLOAT_EQ(emitter.swirlAngle, -130.f);
    // With gravity, below -180 wraps to 0 (then the step).
    emitter.swirlStep = -60.f;
    emitter.swirlAngle = -150.f;
    add({0, 0, 0, 0, 0}, true, 0.1f);
    // The wrap is tested before the step: -150 is not yet below -180 and goes on to -210. The next
    // particle finds -210, restarts from 0 and ends on -60.
    EXPECT_FLOAT_EQ(emitter.swirlAngle, -210.f);
    add({0, 0, 0, 0, 0}, true, 0.1f);
    EXPECT_FLOAT_EQ(emitter.swirlAngle, -60.f);
    // Without gravity only above 360 wraps.
    emitter.swirlStep = 100.f;
    emitter.swirlAngle = -210.f;
    add({0, 0, 0, 0, 0});
    // The same -210 that wrapped under gravity is only stepped here: -210 + 100 = -110.
    EXPECT_FLOAT_EQ(emitter.swirlAngle, -110.f);
    emitter.swirlAngle = 361.f;
    add({0, 0, 0, 0, 0});
    EXPECT_FLOAT_EQ(emitter.swirlAngle, 100.f);
}

TEST_F(ParticlesTest, AnUpdateAgesMovesAndBendsEveryParticle)
{
    scriptedRand = {0};
    // A count of 0 adds no particle but still stores the emission's settings.
    emitter.emit("spark", kinra::Vector2<float>(0.f, 0.f), true, 0.5f, false, 0, 10.f, false, 5, false);
    EXPECT_EQ(emitter.decay, 5) << "set with no particle";
    scriptedRand = {6};
    emitter.emit("spark", kinra::Vector2<float>(0.f, 0.f), true, 0.5f, false, 0, 10.f, true, 5, false);
    EXPECT_EQ(emitter.decay, 8);
    // Put back by hand so that the lives below fall by 5, from 255 to 250.
    emitter.decay = 5;
    add({0, 0, 100, 100}, true, 0.5f);       // direction (0, 0), bent by gravity
    add({0, 0, 200, 100}, false, 0.f, true); // (1, 0), slowed by the frame time
    scriptedRand = {1, 2};                   // last first: +1 to the slowed one, +2 to the falling one
    emitter.updateParticles();
    const Particle& falling = emitter.particles[0];
    const Particle& slowed = emitter.particles[1];
    EXPECT_EQ(falling.life, 250);
    // The move comes before the bend: along (0, 0) the first update leaves the particle in place,
    // and only then does gravity set y to 0.5.
    EXPECT_EQ(falling.position, kinra::Vector2<float>(100.f, 100.f));
    EXPECT_FLOAT_EQ(falling.direction.y, 0.5f);
    // (1 - 0.1) * 10 + 1 = 10, so x becomes 110. The draw of 1 counts in full and is not reduced
    // by the slow-down.
    EXPECT_FLOAT_EQ(slowed.position.x, 100.f + (1.f - Frame * 4.f) * 10.f + 1.f);
    // The emitter stands on the oldest particle.
    EXPECT_EQ(kinra::Vector2<float>(emitter.x, emitter.y), falling.position);
    scriptedRand = {0, 0};
    emitter.updateParticles();
    EXPECT_FLOAT_EQ(emitter.particles[0].position.y, 105.f) << "10 along the bent direction (0, 0.5)";
}

TEST_F(ParticlesTest, AlphaIsTheLowByteOfLifeAndAParticleGoesOnceBelowZero)
{
    scriptedRand = {};
    emitter.emit("spark", kinra::Vector2<float>(0.f, 0.f), false, 0.f, false, 3, 1.f, false, 5, false);
    ASSERT_EQ(emitter.particles.size(), 3u);
    // 51 updates of 5 use up exactly 255. A life of 0 still keeps the particle, as removal needs
    // one below zero.
    for (int update = 1; update <= 51; ++update)
        emitter.updateAndDraw();
    EXPECT_EQ(emitter.particles.size(), 3u);
    EXPECT_EQ(emitter.particles[0].life, 0);
    EXPECT_EQ(particleDraws().back().colour.a, 0) << "drawn fully transparent at 0";
    // The first draw already shows 250, because updateAndDraw ages a particle before drawing it.
    EXPECT_EQ(particleDraws()[0].colour.a, 250);
    emitter.updateAndDraw();
    EXPECT_TRUE(emitter.particles.empty()) << "removed at -5";

    // A decay of 0 or below keeps them for ever; the alpha wraps through the low byte.
    emitter.emit("spark", kinra::Vector2<float>(0.f, 0.f), false, 0.f, false, 1, 1.f, false, -10, false);
    draws.clear();
    for (int update = 0; update < 100; ++update)
        emitter.updateAndDraw();
    ASSERT_EQ(emitter.particles.size(), 1u);
    // A negative decay adds to the life: 255 + 100 * 10 = 1255, whose low byte is 1255 - 4 * 256 =
    // 231.
    EXPECT_EQ(emitter.particles[0].life, 1255);
    EXPECT_EQ(particleDraws().back().colour.a, 1255 & 0xFF);
}

TEST_F(ParticlesTest, TheColourFadeMovesTowardsItsTargetsAndEndsForTheWholeEmitter)
{
    emitter.colourFade = true;
    emitter.fadeTarget[0] = 55;
    emitter.fadeTarget[1] = -1;
    emitter.fadeTarget[2] = 255;
    emitter.fadeSteps = 4;
    add({0, 0, 200, 100});
    scriptedRand = {0};
    emitter.updateParticles();
    // 255 - (255 - 55) / 4 = 205. Blue has its starting 255 as target and so does not change.
    EXPECT_FLOAT_EQ(emitter.particles[0].red, 205.f) << "a quarter of the way";
    EXPECT_FLOAT_EQ(emitter.particles[0].green, 255.f) << "a negative target is not faded";
    EXPECT_TRUE(emitter.colourFade);

    emitter.fadeSteps = 1;
    emitter.fadeTarget[1] = 0;
    add({0, 0, 200, 100});
    // Last first: the new particle reaches its targets, which ends the fade before the first one's turn.
    scriptedRand = {0, 0};
    emitter.updateParticles();
    EXPECT_TRUE(emitter.particles[1].fadeDone);
    EXPECT_EQ(emitter.particles[1].red, 55.f);
    EXPECT_EQ(emitter.particles[1].green, 0.f);
    // The switch belongs to the emitter, so the first particle to arrive stops the fade for those
    // whose turn comes later. The older one stays at 205 and is not marked as done.
    EXPECT_FALSE(emitter.colourFade);
    EXPECT_FLOAT_EQ(emitter.particles[0].red, 205.f);
    EXPECT_FALSE(emitter.particles[0].fadeDone);
    emitter.drawParticles();
    // Drawing goes last first as well, so the latest record is particle 0.
    EXPECT_EQ(particleDraws().back().colour, sf::Color(205, 255, 255, 255));
}

TEST_F(ParticlesTest, WithRandomSkipAParticleMissesTheColourStepOnAFour)
{
    emitter.colourFade = true;
    emitter.fadeRandomSkip = true;
    emitter.fadeTarget[0] = 0;
    emitter.fadeTarget[1] = -1;
    emitter.fadeTarget[2] = -1;
    emitter.fadeSteps = 5;
    add({0, 0, 200, 100});
    add({0, 0, 200, 100});
    // Last first: step, skip draw for each particle.
    scriptedRand = {0, 12, 0, 13};
    emitter.updateParticles();
    EXPECT_FLOAT_EQ(emitter.particles[1].red, 255.f) << "12 mod 8 is 4: skipped";
    // 13 mod 8 is 5, not 4, so this one takes its step: 255 - 255 / 5 = 204.
    EXPECT_FLOAT_EQ(emitter.particles[0].red, 204.f);
}

TEST_F(ParticlesTest, RemovingClosesTheGapAndAnIndexOutOfRangeDoesNothing)
{
    // The directions (1, 0), (0, 1) and (-1, 0) tell the three particles apart, so the one found
    // at index 1 after the removal is known to be the third.
    add({0, 0, 200, 100});
    add({0, 0, 100, 200});
    add({0, 0, 0, 100});
    emitter.removeParticle(1);
    ASSERT_EQ(emitter.particles.size(), 2u);
    expectDirection(emitter.particles[1], -1.f, 0.f);
    // With two particles left, 2 is the first index past the end.
    emitter.removeParticle(2);
    EXPECT_EQ(emitter.particles.size(), 2u);
    // The emitter's own picture receives the image and is never drawn.
    emitter.draw();
    EXPECT_TRUE(particleDraws().empty());
    EXPECT_EQ(emitter.graphic->getImage().get(), emitter.particleSprite->getImage().get());
    // Without this, two null images would pass the comparison above.
    EXPECT_NE(emitter.graphic->getImage().get(), nullptr);
}

} // namespace
