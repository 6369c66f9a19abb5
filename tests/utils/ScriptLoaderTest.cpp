/*
 * Writes short scripts to files, loads them through the shared ScriptLoader and checks the objects
 * returned, the unknown content they keep and the messages logged. Templates and registrations
 * stay in the loader between loads, so in several tests one file prepares what the next one uses.
 * Well-formed input is checked by value and by a save and reload, malformed input by its message,
 * and truncated input only by the load coming back.
 */
#include "support/ScriptTestSupport.h"

#include "utils/ScriptLoader.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{

using testsupport::Node;

class ScriptLoaderTest : public ::testing::Test, protected testsupport::ScriptFixture
{
protected:
    tools::ScriptLoader& loader() { return *tools::ScriptLoader::getInstance(); }

    // Narrows the loaded object to Node. Ownership is released only when the cast succeeds;
    // otherwise the object, if there is one, is deleted here and the caller gets null.
    std::unique_ptr<Node> load(const std::string& path)
    {
        std::unique_ptr<tools::Scriptable> object = loader().loadFile(path);
        auto* node = dynamic_cast<Node*>(object.get());
        if (node)
            object.release();
        return std::unique_ptr<Node>(node);
    }
};

// A chain of two templates: base is made from Node with speed 5, and fast is made from base and
// overrides that with 9.
const char* const templates = "template Node base\n"
                              "{\n"
                              "speed 5\n"
                              "}\n"
                              "template base fast\n"
                              "{\n"
                              "\tspeed 9\n"
                              "}\n";

// The dependency is quoted because its name holds a blank. The last speed line follows two nested
// blocks, so it reaches the hero only if reading resumes at the right depth after each of them.
const char* const hero = "// the hero and what no class knows about him\n"
                         "dependency \"common defs.txt\"\n"
                         "fast hero\n"
                         "{\n"
                         "\tlabel  a label   with   blanks   // comment\n"
                         "\tmystery 42\n"
                         "\tNode child\n"
                         "\t{\n"
                         "\t\tspeed 1\n"
                         "\t}\n"
                         "\tGadget widget\n"
                         "\t{\n"
                         "\t\tknob 3\n"
                         "\t\tInner deep\n"
                         "\t\t{\n"
                         "\t\t\tx 1\n"
                         "\t\t}\n"
                         "\t}\n"
                         "\tspeed 12\n"
                         "}\n";

TEST_F(ScriptLoaderTest, ReadsTemplateMadeObjectWithDependencyAndKeepsUnknownContent)
{
    write("common defs.txt", templates);
    // Dependencies are named relative to the working directory.
    std::filesystem::current_path(path(""));
    std::unique_ptr<Node> node = load(write("hero.txt", hero));
    ASSERT_TRUE(node);

    EXPECT_EQ(node->getClassName(), "Node");
    EXPECT_EQ(node->getTemplateName(), "hero");
    EXPECT_TRUE(node->isTemplate());
    EXPECT_EQ(node->label, "a label   with   blanks");
    // Three values compete: 5 from base, 9 from fast and 12 from the hero's own line, which is
    // applied last.
    EXPECT_EQ(node->speed, "12");
    EXPECT_EQ(node->childNames, std::vector<std::string>{"child"});
    ASSERT_EQ(node->children.size(), 1u);
    // The child is made from Node directly, and its speed line must not leak into its parent.
    EXPECT_EQ(static_cast<Node&>(*node->children[0]).speed, "1");
    EXPECT_EQ(node->getDependencies(), std::set<std::string>{"common defs.txt"});
    EXPECT_EQ(node->getUnknownAttributes().at("mystery"), "42");
    EXPECT_EQ(node->getUnknownBlockLines().front(), "Gadget widget");
    EXPECT_EQ(node->getUnknownBlockLines().size(), 9u);
    EXPECT_EQ(loader().getSourceFile("fast"), "common defs.txt");
    // An unknown name gives an empty string and, as the next check shows, logs nothing.
    EXPECT_EQ(loader().getSourceFile("nothing"), "");
    EXPECT_EQ(messages(), "");
}

TEST_F(ScriptLoaderTest, PrintedObjectReadsBackEqual)
{
    write("common defs.txt", templates);
    std::filesystem::current_path(path(""));
    std::unique_ptr<Node> original = load(write("hero.txt", hero));
    ASSERT_TRUE(original);

    const std::string saved = testsupport::savedText(*original, path("saved.txt"));
    std::unique_ptr<Node> copy = load(path("saved.txt"));
    ASSERT_TRUE(copy);

    EXPECT_EQ(copy->label, original->label);
    EXPECT_EQ(copy->speed, original->speed);
    // The child returns under its class name and no longer as "child", so the round trip keeps its
    // attributes but not that name.
    EXPECT_EQ(copy->childNames, std::vector<std::string>{"Node"});
    ASSERT_EQ(copy->children.size(), 1u);
    EXPECT_EQ(static_cast<Node&>(*copy->children[0]).speed, "1");
    EXPECT_EQ(copy->getUnknownAttributes(), original->getUnknownAttributes());
    // Saving the copy must give the same text again, which also covers content the checks above do
    // not compare one by one.
    EXPECT_EQ(testsupport::savedText(*copy, path("saved again.txt")), saved);
    EXPECT_EQ(messages(), "");
}

TEST_F(ScriptLoaderTest, FileLevelObjectsBeforeTheLastAreNotReturnedAndNotLeaked)
{
    {
        std::unique_ptr<Node> last = load(write("three.txt", "Node\n{\n}\nNode\n{\n}\nNode\n{\nobjectName c\n}\n"));
        ASSERT_TRUE(last);
        EXPECT_EQ(last->getObjectName(), "c");
        EXPECT_EQ(Node::liveCount, 2); // the last object and the registered prototype
    }
    // The inner scope has already deleted the returned object, so what is left to free is the
    // prototype held by the loader.
    tools::ScriptLoader::destroyInstance();
    EXPECT_EQ(Node::liveCount, 0);
}

TEST_F(ScriptLoaderTest, TemplateStaysWithTheLoaderAndIsNotHandedOut)
{
    // A file holding only a template yields null, yet the template remains usable by the loads
    // below.
    EXPECT_FALSE(load(write("t.txt", "template Node big\n{\nspeed 7\n}\n")));
    // A second declaration of the same name is dropped; the first stays.
    load(write("t2.txt", "template Node big\n{\nspeed 8\n}\n"));
    std::unique_ptr<Node> made = load(write("u.txt", "big one\n{\n}\n"));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->speed, "7");
}

TEST_F(ScriptLoaderTest, UnknownFileLevelBlockPassesItsLinesOverButReadsANestedBlock)
{
    // The unknown outer block makes no object, but the Node nested in it is still built and
    // becomes the result.
    std::unique_ptr<Node> node = load(write("u.txt", "Unknown u\n{\nNode inner\n{\nspeed 3\n}\n}\n"));
    ASSERT_TRUE(node);
    EXPECT_EQ(node->speed, "3");
    // The last file-level block decides the result: Node a comes first, but the unknown block
    // after it leaves nothing to return.
    EXPECT_FALSE(load(write("v.txt", "Node a\n{\n}\nUnknown u\n{\n}\n")));
}

TEST_F(ScriptLoaderTest, HeaderWithBraceOnTheSameLineOpensNoBlock)
{
    EXPECT_FALSE(load(write("h.txt", "Node a {\nspeed 3\n}\n")));
}

TEST_F(ScriptLoaderTest, UnknownTemplateBaseIsSkippedWhole)
{
    // The inner braces and Node x belong to the skipped body, so the object returned must be the
    // one declared after it, recognised by its name y.
    std::unique_ptr<Node> node =
        load(write("s.txt", "template Missing m\n{\n{\nNode x\n}\n}\nNode\n{\nobjectName y\n}\n"));
    ASSERT_TRUE(node);
    EXPECT_EQ(node->getObjectName(), "y");
}

void* makeGizmo(const char* name)
{
    // Static, so the returned pointer outlives the call. Each call overwrites the same string, so
    // only one gizmo can be in use at a time.
    static std::string made;
    made = name;
    return &made;
}

// Global because the handler is a plain function pointer and can't capture a test's locals; the
// test clears it before use.
std::vector<std::string> gizmoAttributes;

// The cast is valid only for objects from makeGizmo, which hands out a pointer to std::string.
void applyGizmo(void* object, const char* key, const char* value)
{
    gizmoAttributes.push_back(*static_cast<std::string*>(object) + ":" + key + "=" + value);
}

TEST_F(ScriptLoaderTest, FunctionMadeBlockFeedsTheAttributeHandlerAndReturnsNothing)
{
    gizmoAttributes.clear();
    loader().registerFactoryFunction("Gizmo", makeGizmo);
    loader().registerAttributeHandler("Gizmo", applyGizmo);
    EXPECT_FALSE(load(write("g.txt", "Gizmo g1\n{\nsize 4 5\nNode dropped\n{\n}\n}\n")));
    EXPECT_EQ(gizmoAttributes, std::vector<std::string>{"g1:size=4 5"});
    // Only the registered prototype is alive, so the Node nested in the gizmo's block has not been
    // leaked.
    EXPECT_EQ(Node::liveCount, 1);
}

struct MalformedCase
{
    const char* name;
    std::vector<std::pair<std::string, std::string>> files; // the first is loaded
    const char* message;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the raw bytes of the struct.
void PrintTo(const MalformedCase& c, std::ostream* out)
{
    *out << c.name;
}

class MalformedScript : public ScriptLoaderTest, public ::testing::WithParamInterface<MalformedCase>
{
};

// All files are written before the first is loaded, since it may depend on the others. The message
// is searched for within the log, so further lines are allowed.
TEST_P(MalformedScript, EndsWithItsMessage)
{
    std::filesystem::current_path(path(""));
    for (const auto& [name, text] : GetParam().files)
        write(name, text);
    load(GetParam().files.front().first);
    EXPECT_NE(messages().find(GetParam().message), std::string::npos) << messages();
}

// The lambda turns each case name into a test name suffix, so names must be unique and made of
// letters, digits or underscores. In DependencyCycle the message carries "./a", the spelling in
// b's dependency line, although the load began with "a".
INSTANTIATE_TEST_SUITE_P(
    Inputs, MalformedScript,
    ::testing::Values(
        MalformedCase{"SelfDependency", {{"a", "dependency a\nNode x\n{\n}\n"}}, "Error while loading script file a\n"},
        MalformedCase{"DependencyCycle",
                      {{"a", "dependency b\nNode x\n{\n}\n"}, {"b", "dependency \"./a\"\nNode y\n{\n}\n"}},
                      "Error while loading script file ./a\n"},
        MalformedCase{"MissingFile", {{"a", "dependency nowhere\n"}}, "Error while loading script file nowhere\n"},
        MalformedCase{"DirectoryAsFile", {{"a", "dependency .\n"}}, "Error while loading script file .\n"},
        MalformedCase{"TemplateOfItself",
                      {{"a", "template Node Node\n{\n}\nNode n\n{\n}\n"}},
                      "template Node is made from itself"},
        MalformedCase{"TemplateCycle",
                      {{"a", "template Node b\n{\n}\ntemplate b Node\n{\n}\nb x\n{\n}\n"}},
                      "template Node is made from itself"},
        MalformedCase{"TemplateWithoutName", {{"a", "template Node\n{\n}\n"}}, "template Node has no name"},
        MalformedCase{"AttributeWithoutValue",
                      {{"a", "template Node t\n{\n}\nt x\n{\nlonely\n}\n"}},
                      "Error while loading script : unable to extract key value pair\n"}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

TEST_F(ScriptLoaderTest, TruncatedBlocksEndAtTheEndOfInput)
{
    // The cuts fall inside an attribute, inside nested blocks and inside a skipped template; the
    // last input starts with a stray closing brace. A reader that waited for a closing brace
    // without checking for the end of input would not return.
    const char* const inputs[] = {
        "template Node t\n{\nspeed 1\nt x\n{\nInner i\n{\nk v",
        "Node a\n{\nNode b\n{\nGadget g\n{\n",
        "template\n{\n",
        "template Missing m\n{\n{\n",
        "}\n{\n}\n{\n",
    };
    for (const char* input : inputs)
        load(write("cut.txt", input));
    SUCCEED();
}

TEST_F(ScriptLoaderTest, ReadBlockMakesTheHeadersObjectFromAStream)
{
    // The header is passed separately and its opening brace is absent, so the stream starts at the
    // body. Reading must stop right after the closing brace, leaving "after" for the caller.
    std::istringstream stream("speed 4\n}\nafter\n");
    bool made = false;
    std::unique_ptr<tools::Scriptable> object = loader().readBlock(stream, "Node n", &made);
    ASSERT_TRUE(object);
    EXPECT_TRUE(made);
    EXPECT_EQ(static_cast<Node&>(*object).speed, "4");
    std::string rest;
    std::getline(stream, rest);
    EXPECT_EQ(rest, "after");
}

} // namespace
