/*
 * Tests the line-level handling of script text: cutting comments, indenting saved blocks, keeping
 * blocks and attributes that are not recognised, and feeding an object from a stream. Node serves
 * as the scriptable object, and calls qualified with tools::Scriptable reach the base behaviour
 * that Node overrides. Several tests check where reading stops as well as what it yields, since
 * the next reader carries on from that point. Tests that need files or a registered class build on
 * ScriptFixture.
 */
#include "support/ScriptTestSupport.h"

#include "utils/TextBlock.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace
{

using testsupport::Node;

TEST(GetLine, CutsCommentsUnlessAskedToKeepThem)
{
    std::istringstream stream("key value // note\nnext // kept\n");
    std::string line;
    EXPECT_EQ(tools::getLine(stream, line), "key value ");
    EXPECT_EQ(tools::getLine(stream, line, true), "next // kept");
    // With no lines left the result is empty, not the line read before.
    EXPECT_EQ(tools::getLine(stream, line), "");
}

class SaveIndentedTest : public ::testing::Test, protected testsupport::ScriptFixture
{
protected:
    std::string saved(const std::string& text)
    {
        EXPECT_TRUE(tools::saveIndented(text, path("out.txt")));
        std::ifstream file(path("out.txt"));
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
};

TEST_F(SaveIndentedTest, IndentsOneTabPerOpenBlockAndKeepsComments)
{
    EXPECT_EQ(saved("A\n{\nk v\nB\n{\n}\n}\n"), "A\n{\n\tk v\n\tB\n\t{\n\t}\n}\n");
    // Indentation already in the text is replaced by the computed one. The last brace closes
    // nothing, and the depth stays at zero instead of going negative.
    EXPECT_EQ(saved("  A // c\n\t\t{\n\t\t  k v  \n}\n}\n"), "A // c\n{\n\tk v\n}\n}\n");
}

TEST_F(SaveIndentedTest, ReportsAPathThatCannotBeWritten)
{
    // The folder "missing" does not exist in the scratch directory, so the file cannot be created.
    EXPECT_FALSE(tools::saveIndented("A\n", path("missing/out.txt")));
}

struct UnknownBlockCase
{
    const char* body; // lines after the header and its "{"
    std::vector<std::string> kept;
    const char* rest; // what the stream still holds afterwards
};

TEST(KeepUnknownBlock, KeepsRawLinesUntilTheBracesBalance)
{
    // The block ends at the brace that balances its own, so the one closing Inner does not stop
    // it. Comments are cut but the blank before them stays, as in "\tk v ". A separator line
    // follows each block, indented like the header. When input ends before the closing brace, the
    // lines read so far are kept and no brace is added.
    const UnknownBlockCase cases[] = {
        {"}\nafter\n", {"Gadget g", "{", "}", ""}, "after"},
        {"\t\t\tk v\n\t\t}\nafter\n", {"\tGadget g", "\t{", "\t\t\tk v", "\t\t}", "\t"}, "after"},
        {"\tk v // gone\n\tInner\n\t{\n\t}\n}\nafter\n",
         {"Gadget g", "{", "\tk v ", "\tInner", "\t{", "\t}", "}", ""},
         "after"},
        {"k v\n", {"Gadget g", "{", "k v", ""}, ""},
    };
    for (const UnknownBlockCase& c : cases)
    {
        Node node;
        std::istringstream stream(c.body);
        node.keepUnknownBlock(stream, "Gadget", "g");
        EXPECT_EQ(node.getUnknownBlockLines(), c.kept) << c.body;
        std::string rest;
        std::getline(stream, rest);
        EXPECT_EQ(rest, c.rest) << c.body;
    }
}

TEST(KeepUnknownBlock, HeaderWithoutNameKeepsOnlyTheWord)
{
    Node node;
    std::istringstream stream("}\n");
    node.keepUnknownBlock(stream, "Gadget", "");
    EXPECT_EQ(node.getUnknownBlockLines().front(), "Gadget");
}

TEST(ScriptableAttributes, DefaultKeepsUnknownKeysOnceAndIgnoresItsClassNameAndBraces)
{
    Node node;
    // The qualified name bypasses virtual dispatch; a plain call would run Node's override.
    node.tools::Scriptable::setAttribute("objectName", "hero");
    node.tools::Scriptable::setAttribute("", "x");
    node.tools::Scriptable::setAttribute("{", "");
    node.tools::Scriptable::setAttribute("colour", "red");
    node.tools::Scriptable::setAttribute("colour", "blue");
    EXPECT_EQ(node.getObjectName(), "hero");
    // The first value of a repeated key wins, so "blue" is dropped; the empty key and the brace
    // leave no entry.
    EXPECT_EQ(node.getUnknownAttributes(), (std::map<std::string, std::string>{{"colour", "red"}}));

    std::ostringstream printed;
    node.printUnknownAttributes(printed, 2);
    EXPECT_EQ(printed.str(), "\t\tcolour red\n\t\t\n");

    Node empty;
    std::ostringstream nothing;
    empty.printUnknownAttributes(nothing, 2);
    EXPECT_EQ(nothing.str(), "");
}

TEST(ScriptableCopy, CopiesTheWholeScriptablePart)
{
    Node node;
    node.addDependency("b.txt");
    node.addDependency("a.txt");
    node.tools::Scriptable::setAttribute("colour", "red");
    std::istringstream stream("}\n");
    node.keepUnknownBlock(stream, "Gadget", "g");
    Node copy;
    // Assigning through the base reference copies the Scriptable part alone and leaves Node's own
    // members untouched.
    static_cast<tools::Scriptable&>(copy) = node;
    EXPECT_EQ(copy.getDependencies(), (std::set<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(copy.getUnknownAttributes(), node.getUnknownAttributes());
    std::ostringstream lines;
    // The result counts lines: the header, two braces and the empty separator.
    EXPECT_EQ(copy.printUnknownBlocks(lines), 4u);
    EXPECT_EQ(lines.str(), "Gadget g\n{\n}\n\n");
}

class ReadAttributeOrChildTest : public ::testing::Test, protected testsupport::ScriptFixture
{
};

TEST_F(ReadAttributeOrChildTest, FeedsAttributesChildrenAndUnknownBlocksThenStopsBeforeTheClosingBrace)
{
    std::istringstream stream("\n  speed 3 \n// only a comment\nNode kid\n{\nspeed 4\n}\n"
                              "Gadget g\n{\nInner\n{\n}\n}\nlabel x y\n}\nafter\n");
    Node node;
    int items = 0;
    while (tools::readAttributeOrChild(stream, node))
        ++items;
    // The four items are speed, the Node child, the Gadget block and label. Blank and comment-only
    // lines do not count, and "speed 4" goes to the child, so this node keeps "3".
    EXPECT_EQ(items, 4);
    EXPECT_EQ(node.speed, "3");
    EXPECT_EQ(node.label, "x y");
    EXPECT_EQ(node.childNames, std::vector<std::string>{"Node"});
    EXPECT_EQ(node.getUnknownBlockLines().size(), 7u);
    std::string line;
    std::getline(stream, line);
    // The closing brace is left for the caller; Node::read takes it with a getLine of its own.
    EXPECT_EQ(line, "}");
}

TEST_F(ReadAttributeOrChildTest, ReportsTheEndOfInput)
{
    // The only line has no newline at its end and must still be delivered before the end is
    // reported.
    std::istringstream stream("speed 1");
    Node node;
    EXPECT_TRUE(tools::readAttributeOrChild(stream, node));
    EXPECT_FALSE(tools::readAttributeOrChild(stream, node));
    EXPECT_EQ(node.speed, "1");
}

} // namespace
