/*
 * Checks how a three-component vector caches its lengths, which way its cross product points and
 * how it reads and writes its text form. The cache test is one chain on a single vector, where
 * each change must clear what an earlier line stored, so the order of its lines matters.
 */
#include "Physics/Vector3.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace
{

using Vec3 = kinra::Vector3<float>;

TEST(Vector3Test, LengthsAreCachedUntilAComponentChanges)
{
    Vec3 vector(2, 3, 6);
    EXPECT_EQ(vector.length, -1.0f);
    EXPECT_EQ(vector.getLength(), 7.0f);
    EXPECT_EQ(vector.squaredLength, 49.0f);
    vector += Vec3(1, 0, 0);
    EXPECT_EQ(vector.length, -1.0f);
    EXPECT_EQ(vector.squaredLength, -1.0f);
    vector.set(0, 0, 5);
    EXPECT_EQ(vector.getLength(), 5.0f);
    vector *= 2;
    EXPECT_EQ(vector.getSquaredLength(), 100.0f);
    EXPECT_EQ(vector.normalize(), 10.0f);
    EXPECT_EQ(vector, Vec3(0, 0, 1));
    EXPECT_EQ(vector.length, 1.0f);
    Vec3 zero;
    EXPECT_EQ(zero.normalize(), 0.0f);
    EXPECT_EQ(zero, Vec3());
}

TEST(Vector3Test, CrossProductFollowsTheRightHand)
{
    EXPECT_EQ(Vec3(1, 0, 0).cross(Vec3(0, 1, 0)), Vec3(0, 0, 1));
    EXPECT_EQ(Vec3(0, 0, 1).cross(Vec3(0, -10, 0)), Vec3(10, 0, 0));
}

struct TextCase
{
    std::string text;
    Vec3 start;
    Vec3 read;
};

TEST(Vector3Test, TextFormReadsNamedComponentsUpToTheClosingBrace)
{
    // Unlike in the two-component reader, a word that is no number gives 0 here: abc turns x from
    // 5 into 0. Values that are not finite or too large for a float, such as 1e39, leave the
    // component as it was.
    const TextCase cases[] = {
        {"{ x 1 y -2.5 z 3 }", {}, {1, -2.5f, 3}},
        {"{ z 4 }", {1, 2, 3}, {1, 2, 4}},
        {"{ x abc y 2 }", {5, 5, 5}, {0, 2, 5}},
        {"{ x nan y inf z 1e39 }", {1, 2, 3}, {1, 2, 3}},
        {"{ x 1 } x 9", {}, {1, 0, 0}},
        {"{ q 7 x", {}, {}},
    };
    for (const TextCase& entry : cases)
    {
        SCOPED_TRACE(entry.text);
        Vec3 vector = entry.start;
        std::istringstream stream(entry.text);
        stream >> vector;
        EXPECT_EQ(vector, entry.read);
    }
    std::ostringstream written;
    written << Vec3(1.5f, -2, 0);
    EXPECT_EQ(written.str(), "{ x 1.5 y -2 z 0 }");
    Vec3 back;
    std::istringstream again(written.str());
    again >> back;
    EXPECT_EQ(back, Vec3(1.5f, -2, 0));
}

} // namespace
