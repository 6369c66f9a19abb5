/*
 * Checks how a mirror's ends, normal and line equation follow from its centre, half length and
 * angle. The fixture registers the sprite's picture first, then each test builds its mirrors on
 * the stack. Construction and updateGeometry use opposite y directions, so their results are
 * checked separately. Many expectations are exact float matches, so a finer pi or a reordered
 * calculation can fail them.
 */
#include "game/entities/Mirror.h"

#include "Core/DataManager.h"
#include "game/common/Vecteur.h"
#include "graphics/Sprite.h"
#include "support/EntitySupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

class MirrorTest : public testsupport::EntityFixture
{
protected:
    void SetUp() override
    {
        EntityFixture::SetUp();
        // The mirror's sprite takes the General image "mir", so it is registered before a test
        // builds a mirror.
        testsupport::registerFakeImage("mir", 16, 128);
    }
};

// The expected numbers are the float results of the formulas with pi taken as 3.14159, worked out apart from the
// code; they differ from full-precision pi in the last places.

TEST_F(MirrorTest, AnUpdatedMirrorTurnedNinetyDegreesLiesAlmostFlat)
{
    Mirror mirror(100.f, 200.f, 50.f);
    mirror.angle = 90.f;
    // Setting angle does not move the ends by itself; this call recomputes them, the normal and
    // the line. The slope is 0.000122 / -100, about -1.22e-6.
    mirror.updateGeometry();
    EXPECT_EQ(mirror.endA.x, 150.f);
    EXPECT_EQ(mirror.endA.y, 199.99993896484375f);
    EXPECT_LT(mirror.endA.y, 200.f) << "just below the centre: cos of 3.14159 / 2 is not 0";
    EXPECT_EQ(mirror.endB.x, 50.f);
    EXPECT_EQ(mirror.endB.y, 200.00006103515625f);
    EXPECT_EQ(mirror.normal->dx, 0.0001220703125f);
    EXPECT_EQ(mirror.normal->dy, 100.f);
    EXPECT_EQ(mirror.slope, -1.220703097715159e-06f);
    EXPECT_LT(mirror.slope, 0.f);
    EXPECT_EQ(mirror.intercept, 200.0001220703125f);

    EXPECT_EQ(mirror.sprite->getPosition(1), kinra::Vector2<float>(100.f, 200.f));
    EXPECT_EQ(mirror.sprite->getRotation(), 90.f);
}

TEST_F(MirrorTest, AMadeMirrorHasTheGeometryOfAYAxisPointingUp)
{
    Mirror mirror(425.f, 1388.f, 64.f);
    EXPECT_EQ(mirror.angle, 0.1f);
    EXPECT_EQ(mirror.halfLength, 64);
    EXPECT_EQ(mirror.kind, 0);
    EXPECT_EQ(mirror.endA.x, 425.1116943359375f);
    EXPECT_EQ(mirror.endA.y, -1324.0001220703125f);
    EXPECT_EQ(mirror.endB.x, 424.8883056640625f);
    EXPECT_EQ(mirror.endB.y, -1451.9998779296875f);
    EXPECT_EQ(mirror.normal->dx, 127.999755859375f);
    EXPECT_EQ(mirror.normal->dy, -0.223388671875f);
    // The 0.1 degree starting angle leaves the ends 0.2234 apart in x, so the slope is 128 /
    // 0.2234, about 573, and not a division by zero.
    EXPECT_EQ(mirror.slope, 572.9912719726562f);
    EXPECT_EQ(mirror.intercept, -244909.296875f);
    EXPECT_TRUE(std::isfinite(mirror.slope)) << "never quite upright";

    EXPECT_EQ(mirror.sprite->getImage().get(), ombel::DataManager::getInstance()->getImage("mir", "General").get());
    EXPECT_EQ(mirror.sprite->getRelativeOrigin(), kinra::Vector2<float>(0.5f, 0.5f));
    EXPECT_EQ(mirror.sprite->getPosition(1), kinra::Vector2<float>(0.f, 0.f)) << "placed by the first update only";

    // The update's frame: y down, the ends about the centre.
    mirror.updateGeometry();
    EXPECT_NEAR(mirror.endA.y, 1388.f - 64.f, 0.001f);
    EXPECT_NEAR(mirror.endB.y, 1388.f + 64.f, 0.001f);
    EXPECT_NEAR(mirror.normal->dx, 128.f, 0.001f);
    EXPECT_GT(mirror.normal->dy, 0.f) << "the normal's dy changes sign with the frame";
}

TEST_F(MirrorTest, TheHalfLengthIsTruncated)
{
    // The fraction is dropped, not rounded, which would give 65.
    EXPECT_EQ(Mirror(0.f, 0.f, 64.9f).halfLength, 64);
}

} // namespace
