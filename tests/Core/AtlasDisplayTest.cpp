/*
 * Checks how DataManager loads, names and releases images, sprite sheets, animations, models and
 * groups. Tests write small images and text descriptions into a scratch directory, load them
 * through the manager, compare the resulting regions or frames with the numbers in the text, and
 * often unload them to see that the names are gone. The manager is shared state fetched in SetUp
 * and destroyed in TearDown, so resource pointers must not be kept beyond a test.
 */
#include "Core/DataManager.h"
#include "Core/Image.h"
#include "graphics/Animation.h"
#include "graphics/AnimationFrame.h"
#include "graphics/SpriteSheetAnimationFrame.h"
#include "graphics/SpriteSheetFrame.h"
#include "support/ResourceTestSupport.h"
#include "support/display/RequireDisplay.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{

using ombel::DataManager;

/// Sprite-sheet and animation atlases, animation files with their images, and the loaders by name.
class AtlasDisplayTest : public testing::Test
{
protected:
    void SetUp() override
    {
        KEOLI_REQUIRE_DISPLAY();
        manager = DataManager::getInstance();
    }
    void TearDown() override { testsupport::destroyResourceSingletons(); }

    // Writes a plain green image and returns its full path. name may contain folders, as in
    // "anims/w0.png", and these are made first because saving does not create them. EXPECT is used
    // since a fatal ASSERT needs a function returning void.
    std::string png(const std::string& name, unsigned width, unsigned height)
    {
        sf::Image image;
        image.create(width, height, sf::Color::Green);
        const std::string path = scratch.path(name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        EXPECT_TRUE(image.saveToFile(path));
        return path;
    }

    // Null for an unknown name as well as for a resource that is not an ombel::Image. The image
    // handle is a temporary, so the returned pointer relies on the manager keeping the image.
    const ombel::SpriteSheetFrame* region(const std::string& name)
    {
        const auto* image = dynamic_cast<const ombel::Image*>(manager->getImage(name).get());
        return image != nullptr ? image->getFrame() : nullptr;
    }

    testsupport::ScratchDirectory scratch;
    DataManager* manager = nullptr;
};

TEST_F(AtlasDisplayTest, SheetRegionsBecomeNamedImagesOfThePage)
{
    png("sheet.png", 64, 32);
    // The page image comes first, then four regions: walk 0, walk 1, idle with index -1, and a
    // second walk 1. An index of 0 or more is appended to the name, which gives walk0 and walk1.
    const std::string atlas = scratch.write("sheet.txt", "\nsheet.png\nformat: RGBA8888\nfilter: Linear,Linear\n"
                                                         "walk\n  rotate: true\n  xy: 2, 4\n  size: 16, 8\n"
                                                         "  orig: 20, 10\n  offset: 1, 1\n  index: 0\n"
                                                         "walk\n  xy: 18, 4\n  index: 1\n"
                                                         "idle\n  rotate: false\n  index: -1\n"
                                                         "walk\n  xy: 40, 4\n  index: 1\n");
    ASSERT_NE(manager->loadImage("ignored", atlas, nullptr, false, "Sheet"), nullptr);

    const ombel::SpriteSheetFrame* walk0 = region("walk0");
    ASSERT_NE(walk0, nullptr);
    EXPECT_EQ(walk0->getTextureRect(), sf::IntRect(2, 4, 16, 8));
    EXPECT_EQ(walk0->getOriginalSize().x, 20);
    EXPECT_FLOAT_EQ(walk0->getRotation(), -90.f);
    // The second region gives only xy and index, so its size of 16 by 8 and its rotation are
    // carried over from walk0.
    const ombel::SpriteSheetFrame* walk1 = region("walk1");
    ASSERT_NE(walk1, nullptr);
    EXPECT_EQ(walk1->getTextureRect(), sf::IntRect(18, 4, 16, 8)) << "values stay until their key comes again";
    EXPECT_FLOAT_EQ(walk1->getRotation(), -90.f);
    const ombel::SpriteSheetFrame* idle = region("idle");
    ASSERT_NE(idle, nullptr) << "index -1 keeps the bare name";
    EXPECT_FLOAT_EQ(idle->getRotation(), 0.f);
    // The last region is also called walk1 but lies at x 40; finding 18 shows that the earlier one
    // was kept.
    EXPECT_EQ(walk1->getTextureRect().left, 18) << "a region whose name is taken is skipped";
    EXPECT_EQ(manager->getImage("walk0")->getName(), "walk0");
    // Compares addresses: the region refers to the registered page image itself, not to a copy of
    // it.
    EXPECT_EQ(walk0->getImage().get(), manager->getImage("sheet.png").get());

    // Without a callback, the .txt name stands for the page. The result is 1 although four names
    // disappear.
    EXPECT_EQ(manager->unloadImage("sheet.txt", nullptr, false), 1);
    for (const char* name : {"sheet.png", "walk0", "walk1", "idle"})
        EXPECT_FALSE(manager->getImage(name)) << name << " goes with its page";
}

TEST_F(AtlasDisplayTest, SheetWithWindowsLineEndsReadsAsItsUnixTwin)
{
    png("crlf.png", 8, 8);
    // A carriage return left on a word would spoil the image name or the value "true", so the
    // region and its rotation are both checked below.
    const std::string atlas = scratch.write("crlf.txt", "\r\ncrlf.png\r\ndot\r\n  rotate: true\r\n  xy: 1, 2\r\n"
                                                        "  size: 3, 4\r\n  index: -1\r\n");
    ASSERT_TRUE(manager->loadSpriteSheet(atlas, "General"));
    const ombel::SpriteSheetFrame* dot = region("dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->getTextureRect(), sf::IntRect(1, 2, 3, 4));
    EXPECT_FLOAT_EQ(dot->getRotation(), -90.f);

    // The sprite-sheet loader reports a missing file on the standard output, whereas the animation
    // loader tested further down uses the standard error.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(manager->loadSpriteSheet(scratch.path("none.txt"), "General"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Unable to load spritesheet " + scratch.path("none.txt") + "\n");
}

TEST_F(AtlasDisplayTest, AnimationAtlasMakesOneAnimationPerRegionName)
{
    png("items.png", 32, 32);
    // The repeat before the first region is the default of 3, which gem and key replace with their
    // own. The coin regions come with index 1 ahead of index 0, to show that frames are ordered by
    // index and not by position in the file.
    const std::string atlas = scratch.write("items.anm", "\nitems.png\nrepeat: 3\n"
                                                         "coin\n  pause: 50 fixed\n  xy: 0, 0\n  size: 8, 8\n"
                                                         "  index: 1\n"
                                                         "coin\n  pause: 20\n  xy: 8, 0\n  index: 0\n"
                                                         "gem\n  repeat: 0\n  xy: 16, 0\n  index: 0\n"
                                                         "key\n  repeat: -1\n  index: 0\n");
    ASSERT_TRUE(manager->loadAnimation(atlas, "Items"));
    ombel::Animation* coin = manager->getAnimation("coin", "Items");
    ASSERT_NE(coin, nullptr);
    ASSERT_EQ(coin->getFrames().size(), 2u);
    EXPECT_EQ(coin->getFirstIndex(), 0);
    EXPECT_EQ(coin->getLoops(), 3) << "the header's repeat is every animation's default";
    // Frame 0 comes from the region with "pause: 20", yet it has 50, because the coin region read
    // before it fixed the pause.
    EXPECT_EQ(coin->getFramePause(0), 50) << "a fixed pause wins over later pause lines";
    // Frame 0 is the coin region read second: it brings xy 8, 0 and takes its size of 8 by 8 from
    // the first.
    auto* cell = dynamic_cast<ombel::SpriteSheetAnimationFrame*>(coin->getFrame(0));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getTextureRect(), sf::IntRect(8, 0, 8, 8));
    EXPECT_EQ(manager->getAnimation("gem", "Items")->getLoops(), 0) << "a region's repeat";
    EXPECT_EQ(manager->getAnimation("key", "Items")->getLoops(), -1);
    // gem has no pause line and does not take over coin's 50 or 20; it gets 33.
    EXPECT_EQ(manager->getAnimation("gem", "Items")->getFramePause(0), 33);

    ASSERT_TRUE(manager->loadAnimation(atlas, "Items")) << "a second reading finds everything present";
    // Still two frames: the second reading added none, and the pointer taken before it remains
    // usable.
    EXPECT_EQ(coin->getFrames().size(), 2u);
    EXPECT_TRUE(manager->getImage("items.png"));

    // Unloading by the atlas path removes all three animations and the page image with them.
    manager->unloadAnimation(atlas);
    for (const char* name : {"coin", "gem", "key"})
        EXPECT_EQ(manager->getAnimation(name), nullptr) << name;
    EXPECT_FALSE(manager->getImage("items.png"));
}

TEST_F(AtlasDisplayTest, AnimationFileIsFoundByItsDeclaredName)
{
    png("anims/w0.png", 4, 4);
    png("anims/w1.png", 4, 4);
    // The frame images are named without a folder although they lie in anims, so they have to be
    // found beside the animation file.
    const std::string file = scratch.write("anims/walk.anim", "Animation walk\n{\nFrames 2\n{\n"
                                                              "w0.png 0 0 0 100\nw1.png 0 0 0 100\n}\n}\n");
    ASSERT_TRUE(manager->loadAnimation(file, "General"));
    ombel::Animation* walk = manager->getAnimation("walk", "General");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(manager->getAnimation(file, "General"), nullptr);
    EXPECT_EQ(walk->getFrameWidth(1), 4);
    EXPECT_EQ(walk->getFrame(1)->getTextureRect(), sf::IntRect(0, 0, 4, 4));

    // Unlike the atlas above, which may be read twice with success, a single animation file whose
    // name is already registered is refused.
    EXPECT_FALSE(manager->loadAnimation(file, "General")) << "the name is taken";
    EXPECT_TRUE(manager->getImage("w0.png")) << "the refused copy leaves the kept frames' images registered";
    EXPECT_EQ(manager->getAnimationsOfGroup("General").size(), 1u);

    // Takes the path of the file, although getAnimation finds nothing under that path.
    manager->unloadAnimation(file);
    EXPECT_EQ(manager->getAnimation("walk"), nullptr) << "found through the name the file declares";
    EXPECT_FALSE(manager->getImage("w0.png")) << "frames release their images";

    // One line, on the standard error.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(manager->loadAnimation(scratch.path("nothing"), "General"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Unable to load animation " + scratch.path("nothing") + ": missing\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(AtlasDisplayTest, SheetAnimationFileCutsItsImageIntoCells)
{
    png("cells/sheet.png", 256, 128);
    // The image of 256 by 128 is cut into 4 columns and 2 rows, so each cell measures 64 by 64.
    // Six of the eight cells are used.
    const std::string file = scratch.write("cells/infoAnim", "Animation cells\n{\nisSpriteSheet 1\n"
                                                             "fileSubRectNumber 4 2\nFrames 6\n{\n"
                                                             "sheet.png 0 0 0 10\nsheet.png 0 0 0 10\n"
                                                             "sheet.png 0 0 0 10\nsheet.png 0 0 0 10\n"
                                                             "sheet.png 0 0 0 10\nsheet.png 0 0 0 10\n}\n}\n");
    ASSERT_TRUE(manager->loadAnimation(scratch.path("cells"), "General")) << "a folder with an infoAnim file";
    ombel::Animation* cells = manager->getAnimation("cells", "General");
    ASSERT_NE(cells, nullptr);
    // Index 5 lies in row 5 / 4 = 1 and column 5 % 4 = 1, counting from 0, which puts the cell at
    // 64, 64.
    auto* fifth = dynamic_cast<ombel::SpriteSheetAnimationFrame*>(cells->getFrame(5));
    ASSERT_NE(fifth, nullptr);
    EXPECT_EQ(fifth->getSheetPosition().x, 64);
    EXPECT_EQ(fifth->getSheetPosition().y, 64);
    EXPECT_EQ(fifth->getSize().x, 64);
    EXPECT_EQ(fifth->getOriginalSize().y, 64);
}

TEST_F(AtlasDisplayTest, SpriteSheetBlockWhoseImageFailsIsRejected)
{
    // missing.png is never written, so the only frame has no image; the load must fail and leave
    // no animation named bad.
    const std::string file = scratch.write("bad.anim", "Animation bad\n{\nisSpriteSheet 1\nfileSubRectNumber 2 2\n"
                                                       "Frames 1\n{\nmissing.png 0 0 0 10\n}\n}\n");
    EXPECT_FALSE(manager->loadAnimation(file, "General"));
    EXPECT_EQ(manager->getAnimation("bad"), nullptr);
}

TEST_F(AtlasDisplayTest, GroupsLoadAndReleaseEveryKind)
{
    png("g/pic.png", 2, 2);
    scratch.write("g/a.anim", "Animation spin\n{\nFrames 1\n{\npic.png 0 0 0 10\n}\n}\n");
    scratch.write("g/m.model", "AnimationModel hero\n{\nwalk spin\n}\n");
    manager->addToGroup("image", "pic", scratch.path("g/pic.png"), "Level");
    manager->addToGroup("anim", scratch.path("g/a.anim"), scratch.path("g/a.anim"), "Level");
    // The font file does not exist. Its failure must not keep the image and the animation of the
    // same group from loading.
    manager->addToGroup("font", "missing", scratch.path("g/none.ttf"), "Level");
    manager->loadGroup("Level");
    EXPECT_TRUE(manager->getImage("pic"));
    // The entry was added under the file's path, but the animation is found by the name declared
    // in the file.
    EXPECT_NE(manager->getAnimation("spin", "Level"), nullptr);
    EXPECT_EQ(manager->getFont("missing", "Level"), nullptr);
    manager->unloadGroup("Level");
    EXPECT_FALSE(manager->getImage("pic"));
    EXPECT_EQ(manager->getAnimation("spin"), nullptr);

    // The model maps walk to spin, which was released with the group just before; loading the
    // model succeeds all the same.
    ASSERT_TRUE(manager->loadAnimationModel(scratch.path("g/m.model"), "General"));
    ASSERT_NE(manager->getAnimationModel("hero", "General"), nullptr);
    EXPECT_FALSE(manager->loadAnimationModel(scratch.path("g/m.model"), "General"));
    manager->unloadAnimationModel("hero");
    EXPECT_EQ(manager->getAnimationModel("hero", "General"), nullptr);

    // Comparing the whole dump before and after also catches leftovers that a lookup of the sound
    // by name would not show.
    std::ostringstream before;
    manager->dump(before);
    EXPECT_FALSE(manager->loadSound("s", scratch.path("g/none.wav"), "General"));
    EXPECT_EQ(manager->getSound("s", "General"), nullptr);
    std::ostringstream after;
    manager->dump(after);
    EXPECT_EQ(after.str(), before.str()) << "a failed load leaves no trace";
}

// Does nothing: the calls below only need a non-null callback.
void heard(const ombel::ResourceResult*) {}

TEST_F(AtlasDisplayTest, CallbackFormsLoadAndReleaseWithoutAtlasMapping)
{
    const std::string file = png("plain.png", 2, 2);
    ombel::Resource* image = manager->loadImage("plain", file, &heard, false, "General");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(manager->getImage("plain").get(), image);
    EXPECT_EQ(manager->loadImage("other", scratch.path("nope.png"), &heard, false, "General"), nullptr);
    // With a callback, "plain.txt" does not stand for plain.png: nothing is released, and the
    // image is still there for the next call, which names it directly and returns 1.
    EXPECT_EQ(manager->unloadImage("plain.txt", &heard, false), 0) << "no .txt mapping";
    EXPECT_EQ(manager->unloadImage("plain", &heard, false), 1);
    EXPECT_FALSE(manager->getImage("plain"));
}

} // namespace
