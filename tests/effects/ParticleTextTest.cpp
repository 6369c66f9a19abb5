// Covers the text blocks of ParticleSystem, the four emitters and the five readable affectors.
#include "effects/ParticleSystem.h"
#include "support/ParticleTestSupport.h"

#include "effects/AreaEmitter.h"
#include "effects/ParticleAffector.h"
#include "effects/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

using ombel::ParticleSystem;
using particletest::printed;
using particletest::readSystem;

// The loader is a singleton, so TearDown discards what a test added to it, such as the "Sparks"
// template, and SetUp registers the particle classes again for the next one.
class ParticleTextTest : public ::testing::Test
{
protected:
    void SetUp() override { particletest::registerParticleClasses(); }
    void TearDown() override { tools::ScriptLoader::destroyInstance(); }
};

// The body of a system block without its outer braces, so a test can put lines before or after it.
// Only the point emitter has a position; the ring stays at the origin.
const char* const TwoAndTwo = "PointEmitter\n{\nposition { x 1 y 2 z 0 }\n}\n"
                              "RingEmitter\n{\n}\n"
                              "ScaleAffector\n{\n}\n"
                              "LinearForceAffector\n{\n}\n";

// The order of lines matters in this format. Read after the emitters, the position shifts them by
// 10: (1, 2, 0) becomes (11, 2, 0) and (0, 0, 0) becomes (10, 0, 0). Read before them, it leaves
// them where their own blocks put them. The system's own position is (10, 0, 0) either way, so
// moving the line changes the picture without changing that value.
TEST_F(ParticleTextTest, APositionLineMovesOnlyTheEmittersReadBeforeIt)
{
    const std::string position = "position { x 10 y 0 z 0 }\n";
    std::unique_ptr<ParticleSystem> after =
        readSystem(std::string("ParticleSystem\n{\n") + TwoAndTwo + position + "}\n");
    std::unique_ptr<ParticleSystem> before = readSystem("ParticleSystem\n{\n" + position + TwoAndTwo + "}\n");
    ASSERT_NE(after, nullptr);
    ASSERT_NE(before, nullptr);
    for (ParticleSystem* system : {after.get(), before.get()})
    {
        ASSERT_EQ(system->getEmitterCount(), 2u);
        ASSERT_EQ(system->getAffectorCount(), 2u);
        EXPECT_EQ(system->getPosition(), kinra::Vector3<float>(10, 0, 0));
        EXPECT_EQ(system->getAffector(0)->getTypeName(), "Scaler");
        EXPECT_EQ(system->getAffector(1)->getSystem(), system);
    }
    EXPECT_EQ(after->getEmitter(0)->getPosition(), kinra::Vector3<float>(11, 2, 0));
    EXPECT_EQ(after->getEmitter(1)->getPosition(), kinra::Vector3<float>(10, 0, 0));
    EXPECT_EQ(before->getEmitter(0)->getPosition(), kinra::Vector3<float>(1, 2, 0));
    EXPECT_EQ(before->getEmitter(1)->getPosition(), kinra::Vector3<float>(0, 0, 0));
}

TEST_F(ParticleTextTest, ASystemMadeInCodeWritesItsNameAndActivity)
{
    ParticleSystem system;
    system.setName("smoke");
    // Name and activity are written even for a fresh system, while allowedParticles and position
    // appear only in the second text, after they have been set.
    EXPECT_EQ(printed(system), "ParticleSystem\n{\n\tname smoke\n\tactive 0\n}\n");
    system.setActive(true);
    system.setAllowedParticles(80);
    system.setPosition({5, 0, 0});
    EXPECT_EQ(printed(system),
              "ParticleSystem\n{\n\tname smoke\n\tactive 1\n\tallowedParticles 80\n\tposition { x 5 y 0 z 0 }\n}\n");
}

/// Every kind with settings away from their defaults.
const char* const EveryKind = R"(ParticleSystem
{
	name sparks
	active 1
	allowedParticles 1234
	direction { x 0 y 1 z 0 }
	PointEmitter
	{
		name first
		emissionRate 250
		imageName spark
		imageName glow
		particle emitter
		angle 45
		minSpeed 3
		maxSpeed 7.5
		minTTL 0.5
		maxTTL 2
		colourRangeStart { r 10 g 20 b 30 a 40 }
		colourRangeEnd { r 200 g 210 b 220 a 230 }
		durationMin 4
		durationMax 4
		repeatDelayMin 1
		repeatDelayMax 1
		enabled 0
		startTime 3
		position { x 4 y 5 z 6 }
		Shape
		{
		}
	}
	RectangleEmitter
	{
		XRange { x 1 y 2 z 3 }
		area { center { pound 1 x 7 y 8 } }
		minScale { x 2 y 2 z 2 }
	}
	CircleEmitter
	{
		up { x 0 y 0 z -1 }
		emitted 1
	}
	RingEmitter
	{
		innerX 0.25
		innerY 0.75
		direction { x 1 y 0 z 0 }
	}
	LinearForceAffector
	{
		target { x 1 y 1 z 1 }
		fixTime 3
		applicationRate 0.5
		force { x 0 y 9.5 z 0 }
		forceApplication average
	}
	DirectionRandomizerAffector
	{
		randomness 0.3
		scope 0.7
		keepVelocity 0
	}
	ScaleAffector
	{
		scale { x 0.5 y -0.25 }
	}
	ColourFaderAffector
	{
		color0 { r 1 g 0 b 0 }
		color1 { r 0.2 g 0.4 b 0.6 a 0.8 }
		changeStateValue0 0.3
		changeStateValue1 1
		scaleColorFactor 0.2
	}
	RotationAffector
	{
		axe { x 3 y 4 z 0 }
		rotationSpeedRangeStart 1
		rotationSpeedRangeEnd 2
		rotationRangeStart 0.1
		rotationRangeEnd 0.2
	}
}
)";

// Reads a text with each kind, writes it, reads that and writes again. The two written texts are
// compared with each other and not with EveryKind, since the writer has its own order and spacing.
// Equal texts alone would not notice a value lost in the first reading, because both would lack
// it; the list of expected lines covers that.
TEST_F(ParticleTextTest, WritingAReadSystemAndReadingItBackChangesNothing)
{
    std::unique_ptr<ParticleSystem> system = readSystem(EveryKind);
    ASSERT_NE(system, nullptr);
    ASSERT_EQ(system->getEmitterCount(), 4u);
    ASSERT_EQ(system->getAffectorCount(), 5u);
    EXPECT_EQ(system->getAllowedParticles(), 1234);
    // The Shape block in the text is empty, yet it still gives the emitter a shape.
    EXPECT_NE(system->getEmitter(0)->getShape(), nullptr);

    // The searches below run on this text. A leading tab in a searched line also matches deeper
    // indentation, so the same pattern works for settings of the system and of its emitters and
    // affectors.
    const std::string first = printed(*system);
    std::unique_ptr<ParticleSystem> again = readSystem(first);
    ASSERT_NE(again, nullptr);
    const std::string second = printed(*again);
    EXPECT_EQ(first, second);
    // Each written value reached its setting.
    for (const char* line : {"\temissionRate 250\n",
                             "\timageName glow\n",
                             "\tparticle emitter\n",
                             "\tangle 45\n",
                             "\tmaxSpeed 7.5\n",
                             "\tcolourRangeEnd { r 200 g 210 b 220 a 230 }\n",
                             "\tenabled 0\n",
                             "\tstartTime 3\n",
                             "\tposition { x 4 y 5 z 6 }\n",
                             "\tXRange { x 1 y 2 z 3 }\n",
                             "x 7 y 8",
                             "\tminScale { x 2 y 2 z 2 }\n",
                             "\tup { x 0 y 0 z -1 }\n",
                             "\temitted 1\n",
                             "\tinnerX 0.25\n",
                             "\tinnerY 0.75\n",
                             "\tfixTime 3\n",
                             "\tforce { x 0 y 9.5 z 0 }\n",
                             "\tforceApplication average\n",
                             "\tapplicationRate 0.5\n",
                             "\tscope 0.7\n",
                             "\tkeepVelocity 0\n",
                             "\tscale { x 0.5 y -0.25 }\n",
                             "\tchangeStateValue0 0.3\n",
                             "\tscaleColorFactor 0.2\n",
                             "\taxe { x 3 y 4 z 0 }\n",
                             "\trotationRangeEnd 0.2\n",
                             "\tdirection { x 0 y 1 z 0 }\n"})
        EXPECT_NE(first.find(line), std::string::npos) << line;

    // Index 3 is the fourth affector block of EveryKind, the colour fader. It is taken from the
    // second reading, so the colours have been through the writer as well.
    const auto* fader = dynamic_cast<const ombel::ColourFaderAffector*>(again->getAffector(3));
    ASSERT_NE(fader, nullptr);
    // Text colours run from 0 to 1 and are stored from 0 to 255: 0.2 * 255 = 51, 0.4 gives 102,
    // 0.6 gives 153 and 0.8 gives 204.
    EXPECT_EQ(fader->getColour(1), sf::Color(51, 102, 153, 204));
    // color0 has no alpha in the text and ends up opaque, with 255.
    EXPECT_EQ(fader->getColour(0), sf::Color(255, 0, 0, 255));
}

// A block headed by a template's name starts as a copy of that template, here with four emitters.
// Written back, it keeps the name "Sparks" as its heading and leaves out emitters, affectors,
// activity and capacity, which reading finds in the template again. The direction is written
// although the block never gave one: it came from the template.
TEST_F(ParticleTextTest, TemplateMadeSystemsWriteTheirNameAndPlacementOnly)
{
    tools::ScriptLoader* loader = tools::ScriptLoader::getInstance();
    std::unique_ptr<ParticleSystem> base = readSystem(EveryKind);
    ASSERT_NE(base, nullptr);
    // The loader's template factory takes over the system, so base must not be used after this
    // line.
    loader->getTemplateFactory().add("Sparks", std::move(base), true);
    std::unique_ptr<ParticleSystem> made = readSystem("Sparks\n{\nname copy\nposition { x 2 y 0 z 0 }\n}\n");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getEmitterCount(), 4u);
    EXPECT_EQ(printed(*made), "Sparks\n{\n\tname copy\n\tposition { x 2 y 0 z 0 }\n\tdirection { x 0 y 1 z 0 }\n}\n");
}

struct ClampCase
{
    // Kept as text because some cases are not numbers or do not fit an int.
    const char* value;
    int kept;
};

TEST_F(ParticleTextTest, AllowedParticlesAreKeptWithinTheLargestPool)
{
    // 100000 is the largest pool and 100001 the first value above it. 2000000000 still fits a
    // 32-bit int while 99999999999999 does not, so the limit has to hold for numbers that overflow
    // too. Negative numbers become 0, but a word such as "many" leaves 500.
    const ClampCase cases[] = {
        {"250", 250}, {"100000", 100000}, {"100001", 100000}, {"2000000000", 100000}, {"99999999999999", 100000},
        {"-7", 0},    {"many", 500},
    };
    for (const ClampCase& entry : cases)
    {
        SCOPED_TRACE(entry.value);
        std::unique_ptr<ParticleSystem> system =
            readSystem(std::string("ParticleSystem\n{\nallowedParticles ") + entry.value + "\n}\n");
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->getAllowedParticles(), entry.kept);
    }
}

TEST_F(ParticleTextTest, RingKeysSetTheInnerRatiosAndPassTheOthersToTheArea)
{
    std::unique_ptr<ParticleSystem> system = readSystem("ParticleSystem\n{\nRingEmitter\n{\ninnerX 0.3\ninnerY "
                                                        "1.5\nemissionRate 9\narea { center { x 1 y 2 } }\n}\n}\n");
    ASSERT_NE(system, nullptr);
    const auto* ring = dynamic_cast<const ombel::RingEmitter*>(system->getEmitter(0));
    ASSERT_NE(ring, nullptr);
    EXPECT_FLOAT_EQ(ring->getInnerX(), 0.3f);
    // 1.5 is no valid ratio. It is ignored and not cut to the nearest limit, so innerY stays at
    // 0.5.
    EXPECT_FLOAT_EQ(ring->getInnerY(), 0.5f);
    // The ring's own reader handles only the inner ratios; the rate and the area centre show that
    // other keys still reach the general emitter settings.
    EXPECT_EQ(ring->getEmissionRate(), 9);
    EXPECT_FLOAT_EQ(ring->getArea().getCenter().x, 1.0f);
    EXPECT_FLOAT_EQ(ring->getArea().getCenter().y, 2.0f);
}

TEST_F(ParticleTextTest, KeysAReaderDoesNotKnowAreNotWrittenBack)
{
    // An unknown line that begins with a brace once came back as the start of a block.
    std::unique_ptr<ParticleSystem> system = readSystem(
        "ParticleSystem\n{\nColourFaderAffector\n{\n{\t\tcolor0 { r 1 }\nwhatever 3\n}\nRotationAffector\n{\n}\n}\n");
    ASSERT_NE(system, nullptr);
    // The rotation block follows the odd lines, so finding two affectors shows that the stray
    // brace did not upset where the fader's block ends.
    ASSERT_EQ(system->getAffectorCount(), 2u);
    const std::string first = printed(*system);
    EXPECT_EQ(first.find("whatever"), std::string::npos);
    std::unique_ptr<ParticleSystem> again = readSystem(first);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getAffectorCount(), 2u);
    // Once the unknown lines are gone, a further round of reading and writing must give the same
    // text.
    EXPECT_EQ(printed(*again), first);
}

// The second Shape block replaces the first while the emitter is being read, so a single shape is
// left. It is still set when the system is destroyed at the end of the test, which takes the
// emitter and its shape along.
TEST_F(ParticleTextTest, AReadEmitterOwnsItsShapeAndDropsAReplacedOne)
{
    std::unique_ptr<ParticleSystem> system =
        readSystem("ParticleSystem\n{\nPointEmitter\n{\nShape\n{\n}\nShape\n{\n}\n}\n}\n");
    ASSERT_NE(system, nullptr);
    ASSERT_EQ(system->getEmitterCount(), 1u);
    EXPECT_NE(system->getEmitter(0)->getShape(), nullptr);
}

} // namespace
