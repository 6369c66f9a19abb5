/*
 * Checks that geometry shapes can be saved as text and rebuilt by the script loader through
 * registered prototypes. The parameterised test builds a shape from a table entry, writes it to a
 * file, loads that file and compares type, class name and printed text. The registration tests
 * look at the factory itself and at shapes nested in another block. Prototypes must be registered
 * before loading, so each test calls registerGeometryPrototypes first or just after planting an
 * entry to be replaced.
 */
#include "Physics/GeometryPrototypes.h"
#include "Physics/Circle.h"
#include "Physics/Convex.h"
#include "Physics/Rectangle.h"
#include "Physics/Segment.h"
#include "support/ScriptTestSupport.h"
#include "support/ShapeTestSupport.h"
#include "utils/ScriptLoader.h"
#include "utils/TextBlock.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <typeinfo>

namespace
{

using kinra::Point;
using kinra::PoundedPoint;
using kinra::Vector2;

struct ShapeCase
{
    // Names the test instance and must be unique, while key is the block name in the file and may
    // repeat.
    const char* name;
    const char* key;
    // Returns a new object that the caller has to own.
    std::function<tools::Scriptable*()> make;
};

template <typename T>
tools::Scriptable* weightedConvex()
{
    auto* shape = new kinra::Convex<T>();
    // Mixes given weights with a default one. The centre lies far outside the points, so a loader
    // that computed it from them would print something else.
    shape->getPoints() = {PoundedPoint<T>(0, 0, 2), PoundedPoint<T>(4, 1), PoundedPoint<T>(-1, 3, 3)};
    shape->getCenter() = PoundedPoint<T>(10, -20, 6);
    return shape;
}

template <typename T>
tools::Scriptable* placedRectangle()
{
    return new kinra::Rectangle<T>(Vector2<T>(-7, 8), Vector2<T>(6, 4));
}

template <typename T>
tools::Scriptable* movedSegment()
{
    auto* shape = new kinra::Segment<T>(Point<T>(-3, 1), Point<T>(5, 2));
    // Moves the segment after construction, so the saved text has to reflect the translation too.
    shape->translate(Vector2<T>(30, 40));
    return shape;
}

// Found by GoogleTest through the argument's namespace; it makes failures show the case name
// instead of raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* out)
{
    *out << c.name;
}

const std::vector<ShapeCase>& shapeCases()
{
    static const std::vector<ShapeCase> cases{
        {"ConvexFloat", "ConvexFloat", weightedConvex<float>},
        {"ConvexInt", "ConvexInt", weightedConvex<int>},
        {"RectangleFloat", "RectangleFloat", placedRectangle<float>},
        {"RectangleInt", "RectangleInt", placedRectangle<int>},
        {"SegmentFloat", "SegmentFloat", movedSegment<float>},
        {"SegmentInt", "SegmentInt", movedSegment<int>},
        {"CircleFloat", "CircleFloat", [] { return new kinra::Circle<float>(Point<float>(2.5f, -1.25f), 3.75f); }},
        {"CircleInt", "CircleInt", [] { return new kinra::Circle<int>(Point<int>(-4, 9), 12); }},
        {"RectangleFloatSixDigits", "RectangleFloat",
         [] { return new kinra::Rectangle<float>(Vector2<float>(0.1f, 0.2f), Vector2<float>(1.0f / 3, 2)); }},
    };
    return cases;
}

class GeometryPrototypes : public ::testing::TestWithParam<ShapeCase>, protected testsupport::ScriptFixture
{
};

TEST_P(GeometryPrototypes, PrintedShapeLoadsBackEqual)
{
    kinra::registerGeometryPrototypes();
    const ShapeCase& c = GetParam();
    std::unique_ptr<tools::Scriptable> original(c.make());

    // Writes the file that loadFile reads below and also returns its text, whose first line must
    // be the class key.
    const std::string saved = testsupport::savedText(*original, path("shape.txt"));
    EXPECT_EQ(saved.substr(0, saved.find('\n')), c.key);

    std::unique_ptr<tools::Scriptable> loaded = tools::ScriptLoader::getInstance()->loadFile(path("shape.txt"));
    ASSERT_NE(loaded, nullptr) << saved;
    // Dereferencing gives the dynamic type, so a prototype of the wrong class is caught even if
    // its text looks alike.
    EXPECT_EQ(typeid(*loaded), typeid(*original));
    EXPECT_EQ(loaded->getClassName(), c.key);
    // Text is compared rather than numbers: 1/3 may lose digits when written, but what was read
    // must print the same again.
    EXPECT_EQ(shapetest::printed(*loaded), shapetest::printed(*original));
    EXPECT_EQ(messages(), "");
}

INSTANTIATE_TEST_SUITE_P(EveryShapeBlock, GeometryPrototypes, ::testing::ValuesIn(shapeCases()),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

class GeometryRegistration : public ::testing::Test, protected testsupport::ScriptFixture
{
};

TEST_F(GeometryRegistration, EveryKeyIsRegisteredReplacingAnEarlierPrototype)
{
    tools::ScriptLoader::Factory& factory = tools::ScriptLoader::getInstance()->getClassFactory();
    // Plants a circle under the convex key, so the loop below passes only if registration
    // overwrites entries that exist.
    factory.add("ConvexFloat", std::make_unique<kinra::Circle<float>>(), true);
    kinra::registerGeometryPrototypes();

    const std::vector<std::pair<std::string, const std::type_info*>> keys{
        {"ConvexFloat", &typeid(kinra::Convex<float>)},       {"ConvexInt", &typeid(kinra::Convex<int>)},
        {"RectangleFloat", &typeid(kinra::Rectangle<float>)}, {"RectangleInt", &typeid(kinra::Rectangle<int>)},
        {"SegmentFloat", &typeid(kinra::Segment<float>)},     {"SegmentInt", &typeid(kinra::Segment<int>)},
        {"CircleFloat", &typeid(kinra::Circle<float>)},       {"CircleInt", &typeid(kinra::Circle<int>)},
    };
    for (const auto& [key, type] : keys)
    {
        std::unique_ptr<tools::Scriptable> made = factory.instantiate(key);
        ASSERT_NE(made, nullptr) << key;
        EXPECT_EQ(typeid(*made), *type) << key;
    }
    EXPECT_FALSE(factory.contains("TriangleFloat"));
    std::unique_ptr<tools::Scriptable> prototype = factory.instantiate("CircleFloat");
    // The cast is sound because the loop has just confirmed the type under this key.
    EXPECT_EQ(static_cast<kinra::Circle<float>&>(*prototype).getRadius(), 0);
}

TEST_F(GeometryRegistration, ShapeBlocksReadAsChildrenOfAnotherBlock)
{
    kinra::registerGeometryPrototypes();
    std::ostringstream text;
    text << "Node\n{\nspeed 1\n";
    kinra::Circle<float>(Point<float>(1, 2), 3).print(text);
    kinra::Segment<float>(Point<float>(0, 0), Point<float>(1, 0)).print(text);
    kinra::Rectangle<float>(2, 2).print(text);
    // The label follows the nested shapes, so it is read only if the loader finds its way back to
    // the outer block after them.
    text << "label last\n}\n";
    ASSERT_TRUE(tools::saveIndented(text.str(), path("node.txt")));

    std::unique_ptr<tools::Scriptable> loaded = tools::ScriptLoader::getInstance()->loadFile(path("node.txt"));
    auto* node = dynamic_cast<testsupport::Node*>(loaded.get());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->childNames, (std::vector<std::string>{"CircleFloat", "SegmentFloat", "RectangleFloat"}));
    EXPECT_EQ(node->label, "last");
    // Stops before the indexing below if a child is absent.
    ASSERT_EQ(node->children.size(), 3u);
    EXPECT_EQ(static_cast<kinra::Circle<float>&>(*node->children[0]).getRadius(), 3);
    EXPECT_EQ(static_cast<kinra::Segment<float>&>(*node->children[1]).getPointCount(), 2u);
    EXPECT_EQ(static_cast<kinra::Rectangle<float>&>(*node->children[2]).getPointCount(), 4u);
}

} // namespace
