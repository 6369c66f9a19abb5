/*
 * Drives the mirror room's controls one frame at a time with a hero place, pressed buttons and
 * wheel events. The hero's place decides the mark zone, the zone decides which variants the wheel
 * goes through, and a shot puts the chosen one in play. Zone 4 is the place outside the marks,
 * where the free mirror can be set once the first vampire is gone. The tests skip the intro first,
 * since the hero is held during it.
 */
#include "game/levels/mirror/MirrorControls.h"

#include "Core/InputManager.h"
#include "Core/Mouse.h"
#include "game/enemies/Vampire.h"
#include "levels/mirror/support/MirrorRoomFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

using namespace testsupport::MirrorPlaces;
using testsupport::pressing;

class MirrorControlsTest : public testsupport::MirrorRoomFixture
{
};

TEST_F(MirrorControlsTest, TheWheelStepsTheSelectionOnceAFrameAndWrapsBothWays)
{
    skipIntro();
    frameAt(Mark3);
    ASSERT_EQ(controls->markZone, 3);
    ASSERT_EQ(controls->selectedVariant, 35);
    struct Row
    {
        int delta;
        int expected;
    };
    // The rows build on each other: the selection starts at 35 and keeps the value of the row
    // before. Only the sign of the wheel counts, so -5 goes from 36 to 37 like -1 would. Mark 3
    // has variants 35 to 38, hence 38 is followed by 35 and back.
    const Row rows[] = {{-1, 36}, {-5, 37}, {-1, 38}, {-1, 35}, {1, 38}, {3, 37}, {0, 37}, {1, 36}, {1, 35}};
    for (const Row& row : rows)
    {
        frameAt(Mark3, {}, {testsupport::wheelMoved(row.delta)});
        EXPECT_EQ(controls->selectedVariant, row.expected) << row.delta;
        EXPECT_EQ(controls->placedVariant[2], row.expected);
    }
}

TEST_F(MirrorControlsTest, TheMarkBoxesAreStrict)
{
    skipIntro();
    struct Row
    {
        V place;
        int zone;
    };
    // The edges themselves are outside. Mark 1 has its centre at (1063, 1097) and reaches 64 each
    // way: x 1000 is in, 999 is out, and y 1161 is out.
    const Row rows[] = {{{1000.f, 1097.f}, 1}, {{999.f, 1097.f}, 4}, {{1126.f, 1034.f}, 1}, {{1063.f, 1033.f}, 4},
                        {{1063.f, 1161.f}, 4}, {{1063.f, 858.f}, 2}, {{1063.f, 859.f}, 4},  {{247.f, 790.f}, 3},
                        {{246.f, 790.f}, 4},   {{374.f, 790.f}, 4}};
    for (const Row& row : rows)
    {
        frameAt(row.place);
        EXPECT_EQ(controls->markZone, row.zone) << row.place.x << "," << row.place.y;
    }
}

TEST_F(MirrorControlsTest, AUsedMarkFallsThroughToZoneFourUntilAReset)
{
    skipIntro();
    frameAt(Mark1);
    frameAt(Mark1, pressing(true));
    EXPECT_EQ(controls->markUsed[0], 2);
    EXPECT_EQ(controls->mirrors[30]->kind, MIRROR_ACTIVE);
    frameAt(Mark1);
    EXPECT_EQ(controls->markZone, 4);
    // 100 is no variant's index: in zone 4 nothing is selected.
    EXPECT_EQ(controls->selectedVariant, 100);
    EXPECT_FALSE(controls->variantChosen);
    // A shot in zone 4 while vampire 1 is present places nothing.
    frameAt(Mark1, pressing(true));
    EXPECT_EQ(controls->mirrors.size(), 39u);
    EXPECT_EQ(controls->mirrors[31]->kind, MIRROR_VARIANT);
}

TEST_F(MirrorControlsTest, FarFromEveryVariantTheMarkAndSelectionKeepTheirValues)
{
    skipIntro();
    frameAt(Mark1);
    frameAt(Mark1, {}, {testsupport::wheelMoved(-1)});
    ASSERT_EQ(controls->selectedVariant, 31);
    // Between marks 1 and 2, but too far from both for zone 4 to take over. Just outside a box, as
    // at y 1033, zone 4 does apply.
    frameAt(V(1063.f, 946.f));
    EXPECT_EQ(controls->markZone, 1);
    EXPECT_EQ(controls->selectedVariant, 31);
    // Straight on to mark 2 without zone 4: the choice made on mark 1 is kept.
    frameAt(Mark2);
    EXPECT_EQ(controls->markZone, 2);
    EXPECT_EQ(controls->placedVariant[1], 31);
}

TEST_F(MirrorControlsTest, TheFreeMirrorComesOnlyAfterVampireOneAndOnce)
{
    skipIntro();
    frameAt(Alcove, pressing(true));
    EXPECT_EQ(controls->mirrors.size(), 39u);
    // At (0, 0) the first vampire counts as gone, which is what lets a shot in zone 4 place the
    // free mirror.
    room->vampire1->position = V(0.f, 0.f);
    // Set by hand so that the next shot falls in zone 4 whatever the zone was before.
    controls->markZone = 4;
    frameAt(Alcove, pressing(true));
    ASSERT_EQ(controls->mirrors.size(), 40u);
    EXPECT_EQ(controls->freeMirrorCount, 1);
    const Mirror& free = *controls->mirrors[39];
    EXPECT_EQ(free.kind, MIRROR_FREE);
    EXPECT_EQ(free.halfLength, 64);
    const V mouse = ombel::InputManager::getInstance()->getMouse(0)->getPosition(false);
    EXPECT_FLOAT_EQ(free.x, mouse.x);
    EXPECT_FLOAT_EQ(free.y, mouse.y);
    frameAt(Alcove, pressing(true));
    EXPECT_EQ(controls->mirrors.size(), 40u);
}

TEST_F(MirrorControlsTest, TheFreeMirrorTurnsThreeDegreesAFrameWithinReachAndWrapsAsTheRoomDoes)
{
    skipIntro();
    room->vampire1->position = V(0.f, 0.f);
    controls->markZone = 4;
    frameAt(Alcove, pressing(true));
    ASSERT_EQ(controls->mirrors.size(), 40u);
    Mirror& free = *controls->mirrors[39];
    free.x = 700.f;
    free.y = 1200.f;
    struct Row
    {
        float from;
        int delta;
        float to;
    };
    // One frame turns by 3 whatever the size of the wheel's move. Passing 360 sets 0.1 rather than
    // the remainder: 358.1 + 3 = 361.1 becomes 0.1. A result of exactly 0 becomes 0.1 too, but
    // below zero there is no wrap, so 0.1 - 3 stays -2.9.
    const Row rows[] = {{358.1f, 1, 0.1f}, {0.1f, -1, -2.9f}, {10.f, 4, 13.f}, {10.f, -7, 7.f},
                        {3.f, -1, 0.1f},   {359.f, 1, 0.1f},  {45.f, 0, 45.f}};
    for (const Row& row : rows)
    {
        free.angle = row.from;
        frameAt(V(750.f, 1200.f), {}, {testsupport::wheelMoved(row.delta)});
        EXPECT_NEAR(free.angle, row.to, 1e-4f) << row.from << " by " << row.delta;
    }
    free.angle = 45.f;
    // 101 away from the mirror at x 700, where the rows above stood 50 away.
    frameAt(V(801.f, 1200.f), {}, {testsupport::wheelMoved(1)});
    EXPECT_EQ(free.angle, 45.f) << "out of reach";
}

TEST_F(MirrorControlsTest, HoldingInteractCarriesTheFreeMirrorWithTheHero)
{
    skipIntro();
    room->vampire1->position = V(0.f, 0.f);
    controls->markZone = 4;
    frameAt(Alcove, pressing(true));
    Mirror& free = *controls->mirrors[39];
    free.x = 700.f;
    free.y = 1200.f;
    frameAt(V(760.f, 1200.f), pressing(false, false, true));
    EXPECT_EQ(free.x, 760.f);
    // Reach is measured from where the mirror was last carried: from (760, 1200) the hero is about
    // 81 away, still near enough. From the first place at x 700 it would have been 140.
    frameAt(V(840.f, 1210.f), pressing(false, false, true));
    EXPECT_EQ(free.x, 840.f);
    EXPECT_EQ(free.y, 1210.f);
    frameAt(V(900.f, 1210.f));
    EXPECT_EQ(free.x, 840.f) << "let go";
    // Holding the button again is not enough: the mirror stayed at x 840, now 160 away.
    frameAt(V(1000.f, 1210.f), pressing(false, false, true));
    EXPECT_EQ(free.x, 840.f) << "out of reach";
}

} // namespace
