/*
 * Pins down the whole-degree cosine table and what is looked up through it: cosine, sine, inverse
 * cosine, the direction of a vector and rotation matrices. Many expected values come from the
 * table itself through a small helper, so results can be compared exactly instead of within a
 * tolerance. The table is made on first use, which also seeds the C random generator. That
 * process-wide state is why the first-use tests run in a process of their own and why the
 * reseeding test makes the table before it seeds.
 */
#include "Physics/TrigTable.h"
#include "Physics/RotationMatrix.h"
#include "Physics/Vector2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>

namespace
{

using kinra::RotationMatrix;
using kinra::TrigTable;
using kinra::Vector2;

const float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
const float INFINITE = std::numeric_limits<float>::infinity();

float entry(int degrees)
{
    return TrigTable::getInstance()[degrees];
}

// ---- the table ----

TEST(TrigTableEntries, ExactAndComputedEntries)
{
    // 0, 60 and 90 degrees must be exact. Computed with pi as 3.14159, the cosine of 90 degrees
    // would come out near 1.3e-6 instead of 0.
    EXPECT_EQ(entry(0), 1);
    EXPECT_EQ(entry(60), 0.5f);
    EXPECT_EQ(entry(90), 0);
    EXPECT_FLOAT_EQ(entry(45), 0.70710725f);
    EXPECT_NEAR(entry(53), 0.60182f, 1e-5f);
    EXPECT_NEAR(entry(54), 0.58779f, 1e-5f);
    // The loop stops at 89 because entry 90 is exactly 0, which is below the tiny positive value
    // the reference formula gives there.
    for (int i = 1; i < 90; ++i)
    {
        // Pi taken as 3.14159 makes every entry a little larger than the true cosine, never smaller.
        EXPECT_GE(entry(i), static_cast<float>(std::cos(i * 3.14159265358979 / 180))) << i;
        // Strictly falling entries mean that a cosine matches at most one degree in the inverse
        // lookup.
        EXPECT_LT(entry(i), entry(i - 1)) << i;
    }
}

TEST(TrigTableEntries, LaterUsesDoNotReseed)
{
    // Makes the table now, so that its one-time seeding cannot fall between the srand below and
    // the final draw.
    TrigTable::getInstance();
    std::srand(12345);
    const int expected = std::rand();
    // Restarting the same sequence makes the next draw equal to expected, unless one of the three
    // uses below reseeds or draws a number itself.
    std::srand(12345);
    TrigTable::getInstance();
    RotationMatrix<float> rotation(30);
    TrigTable::cos(10);
    EXPECT_EQ(std::rand(), expected);
}

// Runs in a fresh process, where the table is not made yet.
TEST(TrigTableEntriesDeathTest, FirstUseSeedsWithTheCalendarTime)
{
    // The threadsafe style runs the test binary again for the child instead of just forking, so
    // tables made by earlier tests are not inherited.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The clock may tick while the table is being made, so the seed can be the second read before
    // or the one read after. The child draws once after first use and compares that with the first
    // draw of both seeds; exit code 0 reports a match.
    EXPECT_EXIT(
        {
            const std::time_t before = std::time(nullptr);
            TrigTable::getInstance();
            const std::time_t after = std::time(nullptr);
            const int drawn = std::rand();
            std::srand(static_cast<unsigned>(before));
            const int fromBefore = std::rand();
            std::srand(static_cast<unsigned>(after));
            const int fromAfter = std::rand();
            std::exit(drawn == fromBefore || drawn == fromAfter ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(TrigTableEntriesDeathTest, LookupsBeforeAnyGetInstanceUseAFilledTable)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The lookups come without a getInstance call, so they have to fill the table themselves. The
    // outcome travels back as the exit code.
    EXPECT_EXIT(std::exit(TrigTable::cos(0) == 1 && TrigTable::sin(90) == 1 && TrigTable::acos(0.5f) == 60 ? 0 : 1),
                testing::ExitedWithCode(0), "");
}

// ---- sine and cosine ----

struct AngleCase
{
    // The inverse cosine test reuses this struct with the cosine in angle and the degrees in
    // expected.
    float angle;
    float expected;
};

TEST(TrigTableLookup, Cosine)
{
    // Fractions are cut toward zero before the angle is folded: 359.9 becomes 359, one degree
    // short of a full turn, hence entry(1) and not entry(0). Likewise -45.9 becomes -45, where
    // rounding down would give -46.
    const AngleCase cases[] = {
        {0, 1},       {60, 0.5f},         {90, 0},        {180, -1},          {-180, -1},
        {270, 0},     {359.9f, entry(1)}, {-1, entry(1)}, {45.9f, entry(45)}, {-45.9f, entry(45)},
        {120, -0.5f}, {-120, -0.5f},      {0.9f, 1},      {-0.9f, 1},         {360, 1},
        {450, 0},     {720.5f, 1},        {-450, 0},      {-240, -0.5f},      {181, -entry(1)},
    };
    for (const AngleCase& c : cases)
        EXPECT_EQ(TrigTable::cos(c.angle), c.expected) << c.angle;
}

TEST(TrigTableLookup, Sine)
{
    // Sine reads the cosine table at the complementary angle: 390.5 is cut to 390, folds to 30 and
    // reads entry(60) = 0.5. The sign follows the half turn, so 359.9 gives -entry(89).
    const AngleCase cases[] = {
        {30, 0.5f},
        {-30, -0.5f},
        {180, 0},
        {-180, 0},
        {270, -1},
        {450, 1},
        {90, 1},
        {-90, -1},
        {150, 0.5f},
        {-150, -0.5f},
        {45.9f, entry(45)},
        {-45.9f, -entry(45)},
        {0, 0},
        {359.9f, -entry(89)},
        {390.5f, 0.5f},
        {-390.5f, -0.5f},
    };
    for (const AngleCase& c : cases)
        EXPECT_EQ(TrigTable::sin(c.angle), c.expected) << c.angle;
}

TEST(TrigTableLookup, HugeAndNonFiniteAngles)
{
    // 1e10 is exact in single precision and lies 280 degrees past a whole number of turns.
    EXPECT_EQ(TrigTable::cos(1e10f), entry(80));
    // 280 degrees has the sine of -80, so the entry read is 90 - 80 = 10, negated. Angles this
    // large do not fit a 32-bit int, so they must be reduced to one turn first.
    EXPECT_EQ(TrigTable::sin(1e10f), -entry(10));
    EXPECT_EQ(TrigTable::cos(-1e10f), entry(80));
    EXPECT_EQ(TrigTable::sin(-1e10f), entry(10));
    EXPECT_EQ(TrigTable::cos(3.6e9f), 1);
    EXPECT_EQ(TrigTable::sin(3.6e9f), 0);

    for (float angle : {NOT_A_NUMBER, INFINITE, -INFINITE})
    {
        // NaN and the infinities count as 0 degrees.
        EXPECT_EQ(TrigTable::cos(angle), 1) << angle;
        EXPECT_EQ(TrigTable::sin(angle), 0) << angle;
    }
}

// ---- inverse cosine and direction ----

TEST(TrigTableLookup, InverseCosine)
{
    // The sign is ignored, so results stay within 0 to 90. A value between two entries gives the
    // half degree: 0.6 lies between entry(53) = 0.60182 and entry(54) = 0.58779, hence 53.5.
    // Magnitudes above 1 and NaN give 0, and 0.0001 gives 90 instead of 89.5.
    const AngleCase cases[] = {
        {1, 0},         {0.5f, 60},      {0, 90},       {-0.5f, 60},       {2, 0}, {-2, 0}, {0.6f, 53.5f},
        {-0.6f, 53.5f}, {entry(17), 17}, {0.0001f, 90}, {NOT_A_NUMBER, 0},
    };
    for (const AngleCase& c : cases)
        EXPECT_EQ(TrigTable::acos(c.angle), c.expected) << c.angle;
}

TEST(TrigTableLookup, DirectionOfAVector)
{
    struct Case
    {
        Vector2<float> v;
        float expected;
    };
    // The angle comes from x divided by the length, then the signs pick the quadrant: (-3, 4)
    // gives 3 / 5 = 0.6, so 53.5, and 180 - 53.5 = 126.5; a negative y negates the result. (1, 1)
    // gives 45.5 because 0.7071068 falls just under entry(45).
    const Case cases[] = {
        {Vector2<float>(0, 1), 90},      {Vector2<float>(-1, 0), 180},        {Vector2<float>(0, -2), -90},
        {Vector2<float>(3, 4), 53.5f},   {Vector2<float>(0, 0), 0},           {Vector2<float>(1, 1), 45.5f},
        {Vector2<float>(5, 0), 0},       {Vector2<float>(-3, 4), 126.5f},     {Vector2<float>(-3, -4), -126.5f},
        {Vector2<float>(3, -4), -53.5f}, {Vector2<float>(0.6f, 0.8f), 53.5f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrigTable::getAngle(c.v, false), c.expected) << c.v;
}

TEST(TrigTableLookup, DirectionInRadians)
{
    // Radians use the same short pi as the table: 90 * 3.14159 / 180 = 1.570795.
    EXPECT_FLOAT_EQ(TrigTable::getAngle(Vector2<float>(0, 1), true), 1.5707951f);
    EXPECT_FLOAT_EQ(TrigTable::getAngle(Vector2<float>(-1, 0), true), 3.14159f);
}

TEST(TrigTableLookup, DirectionLeavesTheCallersVectorAlone)
{
    Vector2<float> v(3, 4);
    TrigTable::getAngle(v, false);
    EXPECT_EQ(v, Vector2<float>(3, 4));
    // The length of 5 needed for the division must not be left behind in the argument.
    EXPECT_EQ(v.length, -1);
}

// ---- rotation matrix ----

TEST(RotationMatrixTest, FloatEntries)
{
    struct Case
    {
        float angle;
        float m00, m01, m10, m11;
    };
    // The layout is cosine, minus sine, sine, cosine. Angles go through the same lookup as above,
    // so 90.9, 450 and -270 equal 90, and both 0.5 and NaN give the identity.
    const Case cases[] = {
        {90, 0, -1, 1, 0},
        {90.9f, 0, -1, 1, 0},
        {-90, 0, 1, -1, 0},
        {450, 0, -1, 1, 0},
        {-270, 0, -1, 1, 0},
        {180, -1, 0, 0, -1},
        {30, entry(30), -0.5f, 0.5f, entry(30)},
        {0.5f, 1, 0, 0, 1},
        {NOT_A_NUMBER, 1, 0, 0, 1},
    };
    for (const Case& c : cases)
    {
        const RotationMatrix<float> m(c.angle);
        EXPECT_EQ(m.m00, c.m00) << c.angle;
        EXPECT_EQ(m.m01, c.m01) << c.angle;
        EXPECT_EQ(m.m10, c.m10) << c.angle;
        EXPECT_EQ(m.m11, c.m11) << c.angle;
    }
}

TEST(RotationMatrixTest, SetAngleReplacesTheEntries)
{
    // The four entries for 90 degrees all differ from those for 0, so an entry left unset would
    // show.
    RotationMatrix<float> m(90);
    m.setAngle(0);
    EXPECT_EQ(m.m00, 1);
    EXPECT_EQ(m.m01, 0);
    EXPECT_EQ(m.m10, 0);
    EXPECT_EQ(m.m11, 1);
}

TEST(RotationMatrixTest, RotatesPointsClockwiseOnTheScreen)
{
    // With y pointing down the screen, turning right (1, 0) into down (0, 1) is clockwise.
    const RotationMatrix<float> quarter(90);
    EXPECT_EQ(quarter * Vector2<float>(1, 0), Vector2<float>(0, 1));
    EXPECT_EQ(quarter * Vector2<float>(0, 1), Vector2<float>(-1, 0));
    EXPECT_EQ(quarter * Vector2<int>(2, 0), Vector2<float>(0, 2));

    const RotationMatrix<float> thirty(30);
    const Vector2<float> turned = thirty * Vector2<float>(2, 0);
    EXPECT_FLOAT_EQ(turned.x, 2 * entry(30));
    EXPECT_FLOAT_EQ(turned.y, 1);
    EXPECT_EQ(turned.length, -1);
}

TEST(RotationMatrixTest, IntEntriesAreTruncated)
{
    struct Case
    {
        int angle;
        int m00, m01, m10, m11;
    };
    // An int matrix is useful just at quarter turns. Elsewhere sine and cosine are below 1 in size
    // and are cut to 0: even at 1 degree, 0.9998 becomes 0 and the matrix sends points to the
    // origin.
    const Case cases[] = {
        {0, 1, 0, 0, 1},    {45, 0, 0, 0, 0}, {90, 0, -1, 1, 0}, {180, -1, 0, 0, -1},
        {-90, 0, 1, -1, 0}, {89, 0, 0, 0, 0}, {1, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        const RotationMatrix<int> m(c.angle);
        EXPECT_EQ(m.m00, c.m00) << c.angle;
        EXPECT_EQ(m.m01, c.m01) << c.angle;
        EXPECT_EQ(m.m10, c.m10) << c.angle;
        EXPECT_EQ(m.m11, c.m11) << c.angle;
    }
    EXPECT_EQ(RotationMatrix<int>(90) * Vector2<int>(3, 1), Vector2<int>(-1, 3));
}

} // namespace
