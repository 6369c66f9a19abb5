/*
 * Pins down how a two-component vector keeps its cached length and squared length in step with its
 * components, and checks its arithmetic, angles, text form and the constructor that aims a speed
 * at a point. The tests read the public cache fields directly, where -1 stands for not computed.
 * Asking for a length or normalizing writes to the caches, so an earlier call changes what a later
 * one answers: the order of the lines within a test matters, and the normalize and smallness
 * tables build fresh vectors for each row.
 */
#include "Physics/Vector2.h"
#include "Physics/Point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>

namespace
{

using kinra::Vector2;
using Vec = Vector2<float>;

// A vector whose caches hold values no computation would give, so any recomputation or reset shows.
Vec withMarkedCaches(float x, float y)
{
    Vec v(x, y);
    // The two marks also contradict each other (123 squared is 15129, not 456), so neither can
    // have been derived from the other.
    v.length = 123;
    v.squaredLength = 456;
    return v;
}

// ---- cache invariants ----

TEST(Vector2Cache, NewVectorsStartUncomputed)
{
    const Vec built(3, 4);
    const Vec byDefault;
    EXPECT_EQ(built.length, -1);
    EXPECT_EQ(built.squaredLength, -1);
    EXPECT_EQ(byDefault.x, 0);
    EXPECT_EQ(byDefault.y, 0);
    EXPECT_EQ(byDefault.length, -1);
    EXPECT_EQ(byDefault.squaredLength, -1);
}

TEST(Vector2Cache, EveryOperationResultStartsUncomputed)
{
    // Both operands get filled caches first (a holds 5 and 25). An operator that copied an operand
    // whole and then changed its components would carry the old length into its result and fail
    // here.
    Vec a(3, 4);
    a.getLength();
    Vec b(1, 2);
    b.getLength();
    const std::pair<const char*, std::function<Vec()>> operations[] = {
        {"getNormal", [&] { return a.getNormal(); }}, {"sum", [&] { return a + b; }},
        {"difference", [&] { return a - b; }},        {"negation", [&] { return -a; }},
        {"times factor", [&] { return a * 2.0f; }},   {"factor times", [&] { return 2.0f * a; }},
        {"component product", [&] { return a * b; }}, {"quotient", [&] { return a / 2.0f; }},
    };
    for (const auto& [name, operation] : operations)
    {
        const Vec result = operation();
        EXPECT_EQ(result.length, -1) << name;
        EXPECT_EQ(result.squaredLength, -1) << name;
    }
}

TEST(Vector2Cache, EveryInPlaceChangeResetsBothCaches)
{
    const std::pair<const char*, std::function<void(Vec&)>> mutations[] = {
        {"+= vector", [](Vec& v) { v += Vec(1, 1); }},
        {"direct change",
         [](Vec& v)
         {
             // Writing a component directly leaves the caches alone, so the writer has to reset
             // them; without the call, (6, 4) would still answer the length 5.
             v.x = 6;
             v.resetCaches();
         }},
        {"+= point", [](Vec& v) { v += kinra::Point<float>(1, 1); }},
        {"+= int point", [](Vec& v) { v += kinra::Point<int>(1, 1); }},
        {"read x",
         [](Vec& v)
         {
             // Only one component is named in the text; that alone must be enough to clear both
             // caches.
             std::istringstream in("{ x 7 }");
             in >> v;
         }},
        {"read y",
         [](Vec& v)
         {
             std::istringstream in("{ y 7 }");
             in >> v;
         }},
    };
    for (const auto& [name, mutation] : mutations)
    {
        Vec v(3, 4);
        v.getLength();
        // Proves that the caches were filled. Without this, the checks for -1 below would also
        // pass for a mutation that resets nothing.
        ASSERT_EQ(v.squaredLength, 25);
        mutation(v);
        EXPECT_EQ(v.length, -1) << name;
        EXPECT_EQ(v.squaredLength, -1) << name;
        // The fresh length matches the new components.
        EXPECT_FLOAT_EQ(v.getLength(), std::sqrt(v.x * v.x + v.y * v.y)) << name;
    }
}

TEST(Vector2Cache, NormalizeSetsBothCachesToOne)
{
    Vec v = withMarkedCaches(3, 4);
    // The marks have to go first: normalize divides by a cached length when it finds one, so it
    // would divide by 123 instead of 5.
    v.length = -1;
    v.squaredLength = -1;
    v.normalize();
    EXPECT_EQ(v.length, 1);
    EXPECT_EQ(v.squaredLength, 1);

    // Also when a component was snapped to 0 (the true length is then no longer exactly 1).
    Vec snapped(1, 0.00001f);
    snapped.normalize();
    EXPECT_EQ(snapped.length, 1);
    EXPECT_EQ(snapped.squaredLength, 1);
}

// Copy construction takes the components only, while assignment takes the caches along. A vector
// initialized from a named one therefore computes its length again, even when the source already
// knew it.
TEST(Vector2Cache, CopyConstructionResetsWhileAssignmentCopies)
{
    Vec source(3, 4);
    source.getLength();

    const Vec copied(source);
    EXPECT_EQ(copied.x, 3);
    EXPECT_EQ(copied.y, 4);
    EXPECT_EQ(copied.length, -1);
    EXPECT_EQ(copied.squaredLength, -1);

    Vec assigned(9, 9);
    assigned = source;
    EXPECT_EQ(assigned.x, 3);
    EXPECT_EQ(assigned.y, 4);
    EXPECT_EQ(assigned.length, 5);
    EXPECT_EQ(assigned.squaredLength, 25);
}

TEST(Vector2Cache, LengthsAreComputedOnceFromTheCache)
{
    Vec v = Vec(1, 2) + Vec(2, 2);
    EXPECT_EQ(v.length, -1);
    EXPECT_EQ(v.squaredLength, -1);
    EXPECT_EQ(v.getLength(), 5);
    EXPECT_EQ(v.squaredLength, 25);
    // Changing a field directly bypasses the caches: the cached values keep being answered.
    v.x = 100;
    EXPECT_EQ(v.getLength(), 5);
    EXPECT_EQ(v.getSquaredLength(), 25);

    // The length is taken from a cached squared length when there is one.
    Vec w(3, 4);
    // 16 is deliberately not 3² + 4² = 25: the answer 4 can only come from the root of the cached
    // value.
    w.squaredLength = 16;
    EXPECT_EQ(w.getLength(), 4);
}

TEST(Vector2Cache, IntSquaredLengthIsComputedInIntegers)
{
    Vector2<int> v(3, 4);
    EXPECT_EQ(v.getSquaredLength(), 25);
    EXPECT_EQ(v.getLength(), 5);

    // 46341² overflows a 32-bit int; the value is still exact before conversion to float.
    Vector2<int> large(46341, 0);
    // 46341² is 2147488281, just above the 32-bit maximum 2147483647. The expected value is
    // multiplied as long long and converted once, so both sides are rounded to float in the same
    // way.
    EXPECT_EQ(large.getSquaredLength(), static_cast<float>(46341LL * 46341LL));
}

// ---- normalize, isNull, isZero ----

TEST(Vector2Normalize, FloatCases)
{
    struct Case
    {
        float x, y;
        float expectedX, expectedY, expectedResult;
    };
    // normalize returns the length from before the call. Components that come out tiny are snapped
    // to 0: (-0.00001, -2) is divided by 2, and its x of -0.000005 becomes 0. EXPECT_FLOAT_EQ
    // allows only a few units in the last place, so an unsnapped value would not pass as 0.
    const Case cases[] = {
        {3, 4, 0.6f, 0.8f, 5}, {0, 0, 0, 0, 0}, {1, 0.00001f, 1, 0, 1}, {-0.00001f, -2, 0, -1, 2}, {0, -7, 0, -1, 7},
    };
    for (const Case& c : cases)
    {
        Vec v(c.x, c.y);
        const float result = v.normalize();
        EXPECT_FLOAT_EQ(result, c.expectedResult) << c.x << ", " << c.y;
        EXPECT_FLOAT_EQ(v.x, c.expectedX) << c.x << ", " << c.y;
        EXPECT_FLOAT_EQ(v.y, c.expectedY) << c.x << ", " << c.y;
    }
}

TEST(Vector2Normalize, ZeroVectorIsLeftAsItIs)
{
    Vec v(0, 0);
    EXPECT_EQ(v.normalize(), 0);
    EXPECT_EQ(v.x, 0);
    EXPECT_EQ(v.y, 0);
    // Dividing by a length of 0 would give NaN, so nothing is divided, and the vector must not
    // claim the unit length either.
    EXPECT_NE(v.length, 1);
}

TEST(Vector2Normalize, UsesTheCachedLength)
{
    Vec v(3, 4);
    // The true length is 5. With 10 cached, (3, 4) becomes (0.3, 0.4), which is no unit vector: a
    // stale cache goes straight into the result.
    v.length = 10;
    EXPECT_EQ(v.normalize(), 10);
    EXPECT_FLOAT_EQ(v.x, 0.3f);
    EXPECT_FLOAT_EQ(v.y, 0.4f);
}

TEST(Vector2Normalize, IntDividesByTheTruncatedLength)
{
    // The length is the root of 50, about 7.07. It is returned untruncated, but the components are
    // divided by 7 in integers: 7 / 7 = 1 and 1 / 7 = 0.
    Vector2<int> v(7, 1);
    EXPECT_NEAR(v.normalize(), 7.0710678f, 1e-5f);
    EXPECT_EQ(v.x, 1);
    EXPECT_EQ(v.y, 0);
    EXPECT_EQ(v.length, 1);

    Vector2<int> w(-3, 9);
    w.normalize(); // length 9.49 truncated to 9
    EXPECT_EQ(w.x, 0);
    EXPECT_EQ(w.y, 1);
}

TEST(Vector2Smallness, IsNullLooksAtTheSquaredLengthAndIsZeroAtTheLength)
{
    struct Case
    {
        float x, y;
        bool null, zero;
    };
    // The rows bracket both limits. A squared length of 0.00005 is null and 0.0002 is not; a
    // length of about 0.00007 is zero and 0.007 is not. A vector can thus be null without being
    // zero, as the second row shows.
    const Case cases[] = {
        {0, 0, true, true},
        {0.005f, 0.005f, true, false}, // squared 0.00005, length about 0.00707
        {0.00005f, 0.00005f, true, true},
        {0.01f, 0.01f, false, false},
        {1, 0, false, false},
    };
    for (const Case& c : cases)
    {
        // Two separate vectors, so that a value cached by one question cannot feed the other.
        Vec a(c.x, c.y);
        Vec b(c.x, c.y);
        EXPECT_EQ(a.isNull(), c.null) << c.x << ", " << c.y;
        EXPECT_EQ(b.isZero(), c.zero) << c.x << ", " << c.y;
    }
}

TEST(Vector2Smallness, AnswersThroughTheCaches)
{
    Vec v(1, 1);
    // The real length of (1, 1) is about 1.41, so both answers can only come from the cached
    // zeros.
    v.squaredLength = 0;
    v.length = 0;
    EXPECT_TRUE(v.isNull());
    EXPECT_TRUE(v.isZero());
}

// ---- getAngle ----

TEST(Vector2Angle, DegreesWithThePiOfTheLibrary)
{
    struct Case
    {
        Vec a, b;
        float expected;
    };
    // The expected angles exceed the round ones by the factor a pi cut to 3.14159 gives: 180 *
    // 3.14159265 / 3.14159 is about 180.00015. The tolerance is smaller than the excess in the 45,
    // 90 and 180 degree rows, so converting with an exact pi would fail them.
    const Case cases[] = {
        {Vec(1, 0), Vec(0, 2), 90.00008f},
        {Vec(1, 0), Vec(-1, 0), 180.00015f},
        {Vec(1, 0), Vec(1, 1), 45.00004f},
        {Vec(0, 3), Vec(0, 5), 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(c.a.getAngle(c.b), c.expected, 2e-5f) << c.b.x << ", " << c.b.y;
        EXPECT_NEAR(c.b.getAngle(c.a), c.expected, 2e-5f) << c.b.x << ", " << c.b.y;
    }
}

TEST(Vector2Angle, RoundingAboveOneStaysANumber)
{
    // For this vector the single-precision cosine with itself comes out slightly above 1.
    const Vec v(0.37f, 0.41f);
    // acos of a value above 1 is NaN, which compares unequal to everything, so this passes only if
    // the cosine is limited to 1 first.
    EXPECT_EQ(v.getAngle(v), 0);
    EXPECT_NEAR(v.getAngle(-v), 180.00015f, 2e-5f);
}

TEST(Vector2Angle, ZeroVectorOnEitherSideGivesZero)
{
    // The cosine would be 0 / 0 here. Callers cannot tell this 0 from that of two parallel
    // vectors.
    EXPECT_EQ(Vec(0, 0).getAngle(Vec(1, 2)), 0);
    EXPECT_EQ(Vec(1, 2).getAngle(Vec(0, 0)), 0);
    EXPECT_EQ(Vec(0, 0).getAngle(Vec(0, 0)), 0);
}

TEST(Vector2Angle, IgnoresTheCaches)
{
    Vec a = withMarkedCaches(1, 0);
    Vec b = withMarkedCaches(0, 2);
    EXPECT_NEAR(a.getAngle(b), 90.00008f, 2e-5f);
    // The marks survive: getAngle neither stores the lengths it needs nor resets what it finds.
    EXPECT_EQ(a.length, 123);
    EXPECT_EQ(b.squaredLength, 456);
}

// ---- arithmetic ----

TEST(Vector2Arithmetic, FloatResults)
{
    // These components and all the results below are exact in binary, so they can be compared
    // without a tolerance.
    const Vec a(1.5f, -2);
    const Vec b(4, 0.5f);
    // getNormal turns (x, y) into (y, -x).
    EXPECT_EQ(a.getNormal(), Vec(-2, -1.5f));
    EXPECT_EQ(a + b, Vec(5.5f, -1.5f));
    EXPECT_EQ(a - b, Vec(-2.5f, -2.5f));
    EXPECT_EQ(-a, Vec(-1.5f, 2));
    EXPECT_EQ(a * 2.5f, Vec(3.75f, -5));
    EXPECT_EQ(2.5f * a, Vec(3.75f, -5));
    // Vector times vector multiplies component by component; it is not a dot product.
    EXPECT_EQ(a * b, Vec(6, -1));
    EXPECT_EQ(a / 2, Vec(0.75f, -1));

    Vec c(1, 1);
    Vec& same = (c += b);
    EXPECT_EQ(&same, &c);
    EXPECT_EQ(c, Vec(5, 1.5f));
}

TEST(Vector2Arithmetic, IntFactorIsTruncatedFirst)
{
    const Vector2<int> a(3, -5);
    // 2.9 becomes 2 before multiplying, so x is 6; multiplying first would give 8.7 and then 8. In
    // the same way, a factor of 0.5 becomes 0 and wipes the vector out.
    EXPECT_EQ(a * 2.9f, Vector2<int>(6, -10));
    EXPECT_EQ(a * -1.9f, Vector2<int>(-3, 5));
    EXPECT_EQ(a * 0.5f, Vector2<int>(0, 0));
    EXPECT_EQ(a.getNormal(), Vector2<int>(-5, -3));
    EXPECT_EQ(-a, Vector2<int>(-3, 5));
    EXPECT_EQ(a - Vector2<int>(1, 1), Vector2<int>(2, -6));
}

TEST(Vector2Arithmetic, EqualityIgnoresTheCaches)
{
    Vec a(1, 2);
    Vec b = withMarkedCaches(1, 2);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == Vec(1, 2.0001f));
}

TEST(Vector2Arithmetic, FlagVectorHoldsTwoFlags)
{
    const Vector2<bool> flags(true, false);
    Vector2<bool> copy(flags);
    EXPECT_TRUE(copy.x);
    EXPECT_FALSE(copy.y);
    // The length fields are not of the component type: a bool could not hold -1.
    EXPECT_EQ(copy.length, -1);
}

// ---- text form ----

TEST(Vector2Text, Writer)
{
    std::ostringstream out;
    out << Vec(1.5f, -2);
    EXPECT_EQ(out.str(), "{ x 1.5 y -2 }");

    std::ostringstream precise;
    // The stream's default of six significant digits applies, so longer values do not survive
    // being written and read back.
    precise << Vec(1.0f / 3, 1234567);
    EXPECT_EQ(precise.str(), "{ x 0.333333 y 1.23457e+06 }");
}

TEST(Vector2Text, ReaderTakesTheWordsAfterXAndYUntilTheClosingBrace)
{
    std::istringstream in("{ y 3 x 2 } rest");
    Vec v(9, 9);
    in >> v;
    EXPECT_EQ(v, Vec(2, 3));
    std::string next;
    in >> next;
    EXPECT_EQ(next, "rest");
}

TEST(Vector2Text, ReaderCases)
{
    struct Case
    {
        const char* text;
        float x, y;
    };
    // Each read starts from (9, 9), so a 9 in the expected columns marks a component the text did
    // not set. The opening brace is not required, and unknown words are skipped.
    const Case cases[] = {
        {"{ x 1.5 y -2 }", 1.5f, -2},
        {"x 4 junk y 5 }", 4, 5},
        {"{ x abc y 5 }", 9, 5},   // a word that is not a number leaves the value
        {"{ x 1 y 2 x 3 }", 3, 2}, // the last value wins
        {"{ z 1 }", 9, 9},
        // Truncated input ends the read with what was read so far.
        {"", 9, 9},
        {"{", 9, 9},
        {"{ x", 9, 9},
        {"{ x 1", 1, 9},
        {"{ x 1 y", 1, 9},
        {"{ x 1 y 2", 1, 2},
    };
    for (const Case& c : cases)
    {
        std::istringstream in(c.text);
        Vec v(9, 9);
        in >> v;
        EXPECT_EQ(v.x, c.x) << c.text;
        EXPECT_EQ(v.y, c.y) << c.text;
    }
}

TEST(Vector2Text, RoundTrip)
{
    // The values need at most six digits, so the text form loses nothing and exact equality holds.
    const Vec values[] = {Vec(0, 0), Vec(-1.25f, 1e-3f), Vec(12345, -0.5f)};
    for (const Vec& original : values)
    {
        std::stringstream text;
        text << original;
        Vec read;
        text >> read;
        EXPECT_EQ(read, original) << text.str();
    }

    std::stringstream text;
    text << Vector2<int>(-7, 42);
    EXPECT_EQ(text.str(), "{ x -7 y 42 }");
    Vector2<int> read;
    text >> read;
    EXPECT_EQ(read, Vector2<int>(-7, 42));
}

// ---- a speed toward a point ----

TEST(Vector2TowardPoint, MatchesExactDivisionWithinTheFastRootError)
{
    struct Case
    {
        Vec from;
        Vec to;
        float speed;
    };
    const Case cases[] = {
        {Vec(0, 0), Vec(3, 4), 5},           {Vec(0, 0), Vec(3, 4), 900},
        {Vec(100, 200), Vec(100, 500), 300}, {Vec(1280, 250), Vec(450, 560), 900},
        {Vec(-7, -3), Vec(-9, 2), 1},        {Vec(0, 0), Vec(1e-3f, 0), 1},
        {Vec(5, 5), Vec(2565, 5), 25000},    {Vec(10, 10), Vec(-1e5f, 3e4f), 2},
    };
    for (const Case& c : cases)
    {
        // The reference is computed in double, so its own rounding is negligible beside the
        // tolerance.
        const double dx = static_cast<double>(c.to.x) - c.from.x;
        const double dy = static_cast<double>(c.to.y) - c.from.y;
        const double exactLength = std::sqrt(dx * dx + dy * dy);
        const Vec v(c.from, c.to, c.speed);
        // One refinement step of the fast inverse root leaves a relative error below 0.2%. For (3,
        // 4) at speed 5 that allows 0.01 around each component.
        const double tolerance = 0.002 * c.speed;
        EXPECT_NEAR(v.x, dx * c.speed / exactLength, tolerance) << c.to.x << " " << c.to.y;
        EXPECT_NEAR(v.y, dy * c.speed / exactLength, tolerance) << c.to.x << " " << c.to.y;
        // The error is in the length only: the direction is the points' own.
        EXPECT_NEAR(v.x * dy, v.y * dx, 1e-4 * c.speed * exactLength) << c.to.x << " " << c.to.y;
        EXPECT_EQ(v.length, -1);
        EXPECT_EQ(v.squaredLength, -1);
    }
}

TEST(Vector2TowardPoint, CoincidingPointsGiveZero)
{
    // The difference is zero in both components; multiplied by an exact 1 / 0 it would be NaN, so
    // this has to come out as plain zero.
    const Vec v(Vec(640, 360), Vec(640, 360), 300);
    EXPECT_EQ(v, Vec(0, 0));
}

TEST(Vector2TowardPoint, FastInverseSquareRootIsTheOneStepTrick)
{
    EXPECT_NEAR(Vec::fastInverseSqrt(4.f), 0.5f, 0.5f * 0.002f);
    EXPECT_NEAR(Vec::fastInverseSqrt(1e6f), 1e-3f, 1e-3f * 0.002f);
    // The trick's first guess refined once differs from the exact value.
    EXPECT_NE(Vec::fastInverseSqrt(2.f), 1.f / std::sqrt(2.f));
}

} // namespace
