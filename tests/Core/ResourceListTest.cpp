/*
 * Checks how an XML resource list becomes entries, grouped by name, in DataManager. A test writes
 * small lists and dummy files into a scratch directory, has the manager load a list by relative
 * path, and compares what was declared with the expected kind, name and path. The fixture changes
 * the process's working directory for this, so SetUp and TearDown have to stay paired. Beside
 * plain entries, the tests cover folder scans, lists that include other lists, and lists that
 * cannot be read.
 */
#include "Core/DataManager.h"

#include "graphics/Animation.h"
#include "support/ResourceTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <unistd.h>

namespace
{

using ombel::DataManager;
using Entry = std::tuple<std::string, std::string, std::string>;

/// Runs each test inside a scratch directory, as the list's paths are relative to the working directory.
class ResourceListTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The old directory has to be read before the change below, because TearDown returns to
        // it.
        previous = std::filesystem::current_path();
        std::filesystem::current_path(scratch.path(""));
        manager = DataManager::getInstance();
    }
    void TearDown() override
    {
        testsupport::destroyResourceSingletons();
        // TearDown runs before the fixture's members are destroyed, so the process has already
        // left the scratch directory when scratch goes away.
        std::filesystem::current_path(previous);
    }

    // Creates the folders a file needs and then the file. For "img/b.png" that is the folder img;
    // a bare file name has an empty parent path, and "." takes its place because it exists.
    void touch(const std::string& path)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path().empty()
                                                ? std::filesystem::path(".")
                                                : std::filesystem::path(path).parent_path());
        scratch.write(path, "x");
    }

    // Flattens one group into (kind, name, path) triples. The multiset ignores order but keeps
    // duplicates, so an entry declared twice fails a comparison. An unknown group also gives an
    // empty result, which is why tests that need a group to be absent ask getGroups() instead.
    std::multiset<Entry> entries(const std::string& group)
    {
        std::multiset<Entry> result;
        const auto groups = manager->getGroups();
        const auto found = groups.find(group);
        if (found != groups.end())
        {
            for (const auto& entry : found->second)
                result.emplace(entry.first, entry.second.first, entry.second.second);
        }
        return result;
    }

    testsupport::ScratchDirectory scratch;
    std::filesystem::path previous;
    DataManager* manager = nullptr;
};

// Base paths are joined as plain text with no separator added: "data" + "gfx/" + "img/" +
// "ui/ok.png" gives "datagfx/img/ui/ok.png". The nearest groupName wins for graphic entries, and
// an entry's own groupName beats its parents'.
TEST_F(ResourceListTest, EntriesTakeTheirGroupByFallbackAndConcatenatedPaths)
{
    scratch.write("resources.cfg",
                  "<resources groupName=\"Menus\" basePath=\"data\">\n"
                  " <graphic basePath=\"gfx/\" groupName=\"Gfx\">\n"
                  "  <images basePath=\"img/\">\n"
                  "   <image dir=\"ui/ok.png\"/>\n"
                  "   <image dir=\"back.png\"/>\n"
                  "   <image dir=\"a.png\" name=\"alpha\" groupName=\"Own\"/>\n"
                  "  </images>\n"
                  "  <fonts groupName=\"Text\"><font dir=\"f.ttf\" name=\"sans\"/><font dir=\"g.ttf\"/></fonts>\n"
                  "  <animations><anim dir=\"walk.anim\"/><anim/></animations>\n"
                  "  <other><image dir=\"x/y.png\"/></other>\n"
                  " </graphic>\n"
                  " <audio basePath=\"snd/\" groupName=\"Ignored\">\n"
                  "  <musics><sound name=\"hit\" dir=\"hit.wav\"/><music name=\"theme\" dir=\"t.ogg\"/></musics>\n"
                  "  <sounds groupName=\"Sfx\"><sound dir=\"nameless.wav\"/></sounds>\n"
                  " </audio>\n"
                  " <unknown/>\n"
                  "</resources>\n");
    ASSERT_TRUE(manager->loadResourceFile("resources.cfg"));
    // Without a name, an image is called by the part of dir after the slash, while an animation is
    // called by its full path. back.png has neither a name nor a slash and yields no entry, and
    // the same goes for the empty anim and the image inside "other".
    EXPECT_EQ(entries("Gfx"), (std::multiset<Entry>{{"image", "ok.png", "datagfx/img/ui/ok.png"},
                                                    {"anim", "datagfx/walk.anim", "datagfx/walk.anim"}}));
    EXPECT_EQ(entries("Own"), (std::multiset<Entry>{{"image", "alpha", "datagfx/img/a.png"}}));
    // The second font has no name and is left out.
    EXPECT_EQ(entries("Text"), (std::multiset<Entry>{{"font", "sans", "datagfx/f.ttf"}}));
    // The kind comes from the element itself, not its parent: a sound inside musics is still
    // declared as a sound.
    EXPECT_EQ(entries("Menus"),
              (std::multiset<Entry>{{"sound", "hit", "datasnd/hit.wav"}, {"music", "theme", "datasnd/t.ogg"}}))
        << "audio entries fall back to the root group, past the audio element's";
    // The one sound under Sfx has no name, so nothing is declared there and the group never comes
    // into being.
    EXPECT_EQ(manager->getGroups().count("Sfx"), 0u);
    EXPECT_EQ(manager->getGroups().count("Ignored"), 0u);
}

// Extensions are compared with case, so c.PNG is not picked up by the default image scan, and
// e.txt is found just by the scan that asks for txt. The empty parts in "txt||" match nothing
// extra.
TEST_F(ResourceListTest, DirectoryScansMatchExtensionsExactly)
{
    for (const char* file : {"img/b.png", "img/a.jpg", "img/c.PNG", "img/d.gif", "img/e.txt", "snd/s.ogg", "snd/t.wav",
                             "fnt/x.ttf", "anims/one.infoAnim", "anims/two.anm"})
        touch(file);
    scratch.write("resources.cfg", "<resources>\n <graphic>\n"
                                   "  <images><path dir=\"img/\"/><path dir=\"img/\" ext=\"txt||\" groupName=\"T\"/>"
                                   "</images>\n"
                                   "  <fonts><path dir=\"fnt/\"/></fonts>\n"
                                   "  <animations><path dir=\"anims/\"/><path dir=\"anims/\" ext=\"anm\" "
                                   "groupName=\"A\"/></animations>\n"
                                   " </graphic>\n"
                                   " <audio><sounds><path dir=\"snd/\" ext=\"ogg\"/></sounds>"
                                   "<musics><path dir=\"snd/\"/></musics></audio>\n"
                                   "</resources>\n");
    ASSERT_TRUE(manager->loadResourceFile("resources.cfg"));
    // Scanned images, fonts and sounds are named by file name, animations by path. s.ogg appears
    // twice because the sound scan and the music scan both cover snd/, and without ext the music
    // scan takes ogg as well as wav.
    EXPECT_EQ(entries("General"), (std::multiset<Entry>{{"image", "a.jpg", "img/a.jpg"},
                                                        {"image", "b.png", "img/b.png"},
                                                        {"image", "d.gif", "img/d.gif"},
                                                        {"font", "x.ttf", "fnt/x.ttf"},
                                                        {"anim", "anims/one.infoAnim", "anims/one.infoAnim"},
                                                        {"sound", "s.ogg", "snd/s.ogg"},
                                                        {"music", "t.wav", "snd/t.wav"},
                                                        {"music", "s.ogg", "snd/s.ogg"}}));
    EXPECT_EQ(entries("T"), (std::multiset<Entry>{{"image", "e.txt", "img/e.txt"}}));
    EXPECT_EQ(entries("A"), (std::multiset<Entry>{{"anim", "anims/two.anm", "anims/two.anm"}}));
}

// A file called exactly infoAnim makes the scan load that folder's animation during
// loadResourceFile. The animation is found as "running", the name written inside the file, not as
// the folder's name "run".
TEST_F(ResourceListTest, AnimationFolderFoundByAScanIsLoadedAtOnce)
{
    std::filesystem::create_directories("run");
    scratch.write("run/infoAnim", "Animation running\n{\nFrames 1\n{\nr.png 0 0 0 50\n}\n}\n");
    scratch.write("resources.cfg", "<resources><graphic><animations><path dir=\"run/\" groupName=\"Lvl\"/>"
                                   "</animations></graphic></resources>");
    ASSERT_TRUE(manager->loadResourceFile("resources.cfg"));
    EXPECT_NE(manager->getAnimation("running", "Lvl"), nullptr);
    EXPECT_TRUE(entries("Lvl").empty()) << "a file named infoAnim has no extension infoAnim";
}

// a.cfg includes b.cfg, which includes a.cfg again, and a.cfg also includes itself as "./a.cfg",
// so a different spelling of the path must still be recognised. Neither the include of a file that
// does not exist nor the one without a path stops the load.
TEST_F(ResourceListTest, IncludedListsAreReadFreshAndCyclesAreRefused)
{
    scratch.write("a.cfg", "<resources groupName=\"A\" basePath=\"base/\">\n"
                           " <resourceFile path=\"b.cfg\"/>\n <resourceFile path=\"missing.cfg\"/>\n <resourceFile/>\n"
                           " <resourceFile path=\"./a.cfg\"/>\n"
                           " <audio><sounds><sound name=\"s\" dir=\"s.wav\"/></sounds></audio>\n</resources>\n");
    scratch.write("b.cfg", "<resources>\n <resourceFile path=\"a.cfg\"/>\n"
                           " <audio><sounds><sound name=\"t\" dir=\"t.wav\"/></sounds></audio>\n</resources>\n");
    // The refusal of a cycle does not change the return value, so it is looked for in the printed
    // text.
    testing::internal::CaptureStdout();
    ASSERT_TRUE(manager->loadResourceFile("a.cfg"));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(entries("A"), (std::multiset<Entry>{{"sound", "s", "base/s.wav"}})) << "each list is read once";
    // b.cfg inherits neither group "A" nor "base/" from the list that includes it, hence General
    // and a bare "t.wav".
    EXPECT_EQ(entries("General"), (std::multiset<Entry>{{"sound", "t", "t.wav"}}))
        << "an included list starts from the defaults";
    EXPECT_NE(out.find("includes itself"), std::string::npos);
}

// A file that is absent or not well formed makes the load return false without printing. A
// well-formed file with another root element returns true but declares no group.
TEST_F(ResourceListTest, UnreadableListsDeclareNothing)
{
    scratch.write("broken.cfg", "<resources><graphic>");
    scratch.write("other.cfg", "<config/>");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(manager->loadResourceFile("missing.cfg"));
    EXPECT_FALSE(manager->loadResourceFile("broken.cfg"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(manager->loadResourceFile("other.cfg"));
    EXPECT_TRUE(manager->getGroups().empty());
}

} // namespace
