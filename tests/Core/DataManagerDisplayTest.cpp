/*
 * Checks the resource manager with real images, fonts and animations, which is why the fixture
 * asks for a display first. Tests put objects in under a name, register that name in a group where
 * needed, then compare what the getters, the dump text or the captured standard error show. The
 * manager is one shared instance that the fixture fetches before a test and destroys after it, so
 * tables, registrations and the memory of failures already logged do not reach the next test.
 * Tests that need files write them to a scratch directory, often cut short on purpose so that
 * loading has to fail.
 */
#include "Core/DataManager.h"
#include "Core/Image.h"
#include "Core/ResourceRequest.h"
#include "graphics/Animation.h"
#include "graphics/AnimationFrame.h"
#include "graphics/SpriteSheetFrame.h"
#include "support/ResourceTestSupport.h"
#include "support/display/RequireDisplay.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

namespace
{

using ombel::DataManager;

/// An animation of name with one frame showing image.
std::unique_ptr<ombel::Animation> animationShowing(const std::string& name,
                                                   const tools::SharedCounted<ombel::Resource>& image)
{
    // The result is unregistered and owned by the caller, ready to be moved into adoptAnimation.
    // The only frame goes in at 0, and the test of refused animations reads it back with
    // getFrames().at(0).
    auto animation = std::make_unique<ombel::Animation>();
    animation->setName(name);
    auto* frame = new ombel::AnimationFrame();
    frame->setImage(image);
    animation->addFrame(0, frame);
    return animation;
}

// Gives each test a fresh manager and a display to make textures on.
class DataManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The display is required before the manager exists, because SFML textures and fonts need
        // a graphics context.
        KEOLI_REQUIRE_DISPLAY();
        manager = DataManager::getInstance();
    }
    // GoogleTest calls this even when SetUp fails or returns early, so it can run with no manager
    // created.
    void TearDown() override { testsupport::destroyResourceSingletons(); }

    // Not owned. It dangles once the singletons are destroyed, so a test that destroys them
    // halfway has to fetch the instance again.
    DataManager* manager = nullptr;
};

// Every getter's name rule against what was added and how it was registered.
TEST_F(DataManagerTest, GettersFollowTheRegistryRules)
{
    // The raw pointers are kept only to compare identity later; the manager holds the objects once
    // they are accepted.
    ombel::Image* image = new ombel::Image("hero", "hero.png");
    ASSERT_TRUE(manager->insertImage("hero", image));
    // This image is in the table but its name is never registered, which is enough for getImage to
    // miss it.
    ombel::Image* unregisteredImage = new ombel::Image("ghost", "ghost.png");
    ASSERT_TRUE(manager->insertImage("ghost", unregisteredImage));
    // The last argument is true for an image name and false for the font and animation names
    // below.
    manager->registerName("hero", "Level", true);

    sf::Font* font = new sf::Font();
    ASSERT_TRUE(manager->addFont("title", font));
    manager->registerName("title", "General", false);
    // An unregistered font is not found even with an empty group, unlike the unregistered
    // animation "walk" below.
    sf::Font* looseFont = new sf::Font();
    ASSERT_TRUE(manager->addFont("loose", looseFont));

    ombel::Animation* walk = new ombel::Animation();
    ASSERT_TRUE(manager->addAnimation("walk", walk));
    ombel::Animation* run = new ombel::Animation();
    ASSERT_TRUE(manager->addAnimation("run", run));
    manager->registerName("run", "General", false);

    // Plain addresses let images, fonts and animations share one table. Converting to void* drops
    // the type, so the Resource pointer from getImage equals the Image pointer only while the base
    // sits at the start of the object.
    struct Case
    {
        const char* what;
        const void* got;
        const void* expected;
    };
    // Images must be registered, but the group asked for is ignored: "hero" is in "Level" and
    // answers to "Other". Fonts need registration and the exact group. Animations are the loosest:
    // an unregistered one answers to an empty group only, a registered one to any group, so "run"
    // from "General" is found through "Level".
    const Case cases[] = {
        {"image registered, any group text", manager->getImage("hero", "Other").get(), image},
        {"image registered, empty group", manager->getImage("hero", "").get(), image},
        {"image inserted but not registered", manager->getImage("ghost", "Level").get(), nullptr},
        {"image absent", manager->getImage("nobody", "Level").get(), nullptr},
        {"font in its group", manager->getFont("title", "General"), font},
        {"font with empty group", manager->getFont("title", ""), nullptr},
        {"font in another group", manager->getFont("title", "Level"), nullptr},
        {"font not registered", manager->getFont("loose", ""), nullptr},
        {"animation not registered, empty group", manager->getAnimation("walk", ""), walk},
        {"animation not registered, group given", manager->getAnimation("walk", "General"), nullptr},
        {"animation registered, any group", manager->getAnimation("run", "Level"), run},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST_F(DataManagerTest, AddersKeepTheFirstEntryOfAName)
{
    EXPECT_TRUE(manager->addAnimation("walk", new ombel::Animation()));
    // Kept in a variable because addAnimation does not take a refused object; one created inside
    // the call would leak.
    ombel::Animation* spare = new ombel::Animation();
    EXPECT_FALSE(manager->addAnimation("walk", spare));
    delete spare; // the caller keeps a refused object

    // insertImage treats a refusal the other way round from addAnimation: the second image must
    // not be deleted here.
    ombel::Image* kept = new ombel::Image("hero", "a.png");
    EXPECT_TRUE(manager->insertImage("hero", kept));
    EXPECT_FALSE(manager->insertImage("hero", new ombel::Image("hero", "b.png"))); // destroyed by the manager
    // Without this registration getImage would return null even for the image that was kept, and
    // the check would say nothing about which one won.
    manager->registerName("hero", "General", true);
    EXPECT_EQ(manager->getImage("hero").get(), kept);
}

TEST_F(DataManagerTest, DuplicateRegistrationsAreUndoneOneAtATime)
{
    // The font itself is stored once; only the registrations of its name pile up.
    manager->addFont("title", new sf::Font());
    manager->registerName("title", "General", false);
    manager->registerName("title", "Level", false); // keeps its first group
    EXPECT_NE(manager->getFont("title", "General"), nullptr);
    EXPECT_EQ(manager->getFont("title", "Level"), nullptr);

    // The third registration of the same name. Each one adds an entry to GroupMapping, even when
    // the group is refused or already known, so the dump shows 3.
    manager->registerName("title", "General", false);
    std::ostringstream dump;
    manager->dump(dump);
    EXPECT_NE(dump.str().find("GroupMapping : 3 Elements"), std::string::npos) << dump.str();

    // One call takes one entry off GroupMapping, 3 down to 2, but removes the name's only
    // InvGroupMapping entry. From then on getFont misses the font in "General", although two
    // forward entries remain.
    manager->unregisterName("title");
    std::ostringstream after;
    manager->dump(after);
    EXPECT_NE(after.str().find("GroupMapping : 2 Elements"), std::string::npos) << after.str();
    EXPECT_NE(after.str().find("InvGroupMapping : 0 Elements"), std::string::npos) << after.str();
    EXPECT_EQ(manager->getFont("title", "General"), nullptr);

    manager->unregisterName("nobody"); // nothing
}

TEST_F(DataManagerTest, ReleaseAllEmptiesTheTablesAndKeepsTheNames)
{
    // Only "hero" gets registered. The font and the animation are there to show their tables being
    // emptied, and they add nothing to the mapping counts in the dump.
    manager->insertImage("hero", new ombel::Image("hero", "hero.png"));
    manager->registerName("hero", "General", true);
    manager->addFont("title", new sf::Font());
    manager->addAnimation("walk", new ombel::Animation());
    // Declares a resource in a group without loading it; this makes the single entry under
    // Resource Groups.
    manager->addToGroup("image", "hero", "hero.png", "General");

    // This second handle outlives the manager's own. A count of 1 after releaseAll shows that the
    // manager dropped its share and destroyed nothing still in use.
    const tools::SharedCounted<ombel::Resource> held = manager->getImage("hero");
    manager->releaseAll();
    EXPECT_EQ(held.useCount(), 1) << "a handle held elsewhere keeps the image";
    EXPECT_FALSE(manager->getImage("hero"));
    EXPECT_EQ(manager->getAnimation("walk"), nullptr);

    std::ostringstream dump;
    manager->dump(dump);
    // The whole text is compared, so a table added to the dump, renamed or moved has to be changed
    // here too. "hero" keeps its entry in both mappings while Images falls to 0, which is why
    // getImage finds nothing under a name that is still registered.
    EXPECT_EQ(dump.str(), std::string(40, '*') + "\n" +
                              "DataManager content : \n\n"
                              "Resource Groups : 1 Elements\n"
                              "GroupMapping : 1 Elements\n"
                              "InvGroupMapping : 1 Elements\n"
                              "Images : 0 Elements\n"
                              "Anims : 0 Elements\n"
                              "Anims Models : 0 Elements\n"
                              "file grouped animations : 0 Elements\n"
                              "Animations sprite sheets : 0 Elements\n"
                              "Sounds : 0 Elements\n"
                              "Musics : 0 Elements\n"
                              "Fonts : 0 Elements\n" +
                              std::string(40, '*') + "\n\n");
}

TEST_F(DataManagerTest, MissingFilesAndUnknownNamesDoNothing)
{
    // One path goes through a directory that does not exist, the other is a bare file name.
    // Neither may leave the name registered, as the GroupMapping count of 0 confirms at the end.
    EXPECT_EQ(manager->loadImage("hero", "no/such/hero.png", nullptr, false, "General"), nullptr);
    EXPECT_EQ(manager->loadImage("hero", "nosuchhero.png", nullptr, false, "General"), nullptr);
    EXPECT_EQ(manager->unloadImage("hero", nullptr, false), 0);
    // Loading or unloading a group nobody declared has to return quietly and leave the tables as
    // they were.
    manager->loadGroup("Undeclared");
    manager->unloadGroup("Undeclared");
    std::ostringstream dump;
    manager->dump(dump);
    EXPECT_NE(dump.str().find("GroupMapping : 0 Elements"), std::string::npos);
    EXPECT_NE(dump.str().find("Images : 0 Elements"), std::string::npos);
}

// resolveHdVariant against the files that exist, for each HD mode.
TEST_F(DataManagerTest, HdVariantFollowsTheModeAndTheFilesPresent)
{
    testsupport::ScratchDirectory scratch;
    // One byte is enough, since the test resolves names and never decodes the files.
    scratch.write("hero.png", "x");
    scratch.write("hero-hd.png", "x");
    scratch.write("solo-hd.png", "x");
    scratch.write("plain.png", "x");
    // The directory as a prefix: file names are appended directly, so it has to end with a
    // separator.
    const std::string d = scratch.path("");

    struct Case
    {
        int mode;
        std::string file;
        bool resolved;
        std::string result;
    };
    // Modes 0 and 1 look for the "-hd" neighbour, modes 2 and 3 for the plain one. When the
    // neighbour is absent the path stays as it was and the result is false: "plain.png" has no
    // "plain-hd.png", "solo-hd.png" no "solo.png". A name already in the wanted form differs by
    // direction: mode 0 returns true for "x-hd.png", mode 2 returns false for "hero.png".
    const Case cases[] = {
        {0, d + "hero.png", true, d + "hero-hd.png"},
        {1, d + "hero.png", true, d + "hero-hd.png"},
        {0, d + "plain.png", false, d + "plain.png"},
        {0, d + "x-hd.png", true, d + "x-hd.png"}, // taken as HD without testing it exists
        {0, "hero.png", false, "hero.png"},        // no directory: never an HD variant
        {0, d + "noext", false, d + "noext"},
        {2, d + "hero-hd.png", true, d + "hero.png"},
        {3, d + "hero-hd.png", true, d + "hero.png"},
        {2, d + "solo-hd.png", false, d + "solo-hd.png"},
        {2, d + "hero.png", false, d + "hero.png"},
    };
    for (const Case& c : cases)
    {
        // The mode stays set on the manager, so each row sets its own instead of inheriting the
        // one before.
        manager->setHdMode(c.mode);
        // resolveHdVariant rewrites its argument in place, and the rows are const, so it works on
        // a copy.
        std::string file = c.file;
        EXPECT_EQ(manager->resolveHdVariant(file), c.resolved) << c.mode << " " << c.file;
        EXPECT_EQ(file, c.result) << c.mode << " " << c.file;
    }
}

TEST_F(DataManagerTest, ImageBlockReadsNameAndPathAndItsClosingBrace)
{
    ombel::Image image;
    // The text starts after the opening brace. read has to consume the closing one and stop there,
    // otherwise the next word would come out as "}" or be lost.
    std::istringstream block("hero hero.png\n}\nnext");
    image.read(block);
    EXPECT_EQ(image.getName(), "hero");
    EXPECT_EQ(image.getPath(), "hero.png");
    std::string rest;
    block >> rest;
    EXPECT_EQ(rest, "next");
    std::ostringstream printed;
    // print writes the name and the path but not the closing brace that read expects.
    image.print(printed);
    EXPECT_EQ(printed.str(), "hero hero.png\n");
    // An image does not take its object name from this attribute; it stays empty.
    image.setAttribute("objectName", "other");
    EXPECT_EQ(image.getObjectName(), "");
}

TEST_F(DataManagerTest, ACopiedRegionImageOwnsItsOwnFrame)
{
    // A region is named after its frame, not after the page, so the frame's name is what getName
    // returns below.
    ombel::SpriteSheetFrame* frame = new ombel::SpriteSheetFrame();
    frame->setName("hero_walk_1");
    frame->setPosition(kinra::Vector2<int>(4, 8));
    // The region and its copy only point at the page, so it is declared outside the block and
    // outlives both.
    ombel::Image page("sheet.png", "sheet.png");
    {
        ombel::Image region(&page, frame);
        EXPECT_EQ(region.getName(), "hero_walk_1");
        // The clone gets a new frame with the same values, but shares the page. With separate
        // frames, deleting the copy here and destroying the region at the closing brace do not
        // touch each other's frame.
        ombel::Image* copy = region.clone();
        ASSERT_NE(copy->getFrame(), nullptr);
        EXPECT_NE(copy->getFrame(), region.getFrame());
        EXPECT_EQ(copy->getFrame()->getPosition().x, 4);
        EXPECT_EQ(copy->getPage(), &page);
        delete copy;
    }
}

TEST_F(DataManagerTest, ARefusedAnimationSparesTheImagesTheKeptOneShows)
{
    // Deleting a frame unloads its image by name unless the kept animation shows the same image.
    const tools::SharedCounted<ombel::Resource> shared(new ombel::Image("shared.png", "shared.png"));
    // The manager and the local handle now refer to the same image object, not to two copies.
    ASSERT_TRUE(manager->insertImage("shared.png", shared.get()));
    manager->registerName("shared.png", "General", true);

    ombel::Animation* kept = manager->adoptAnimation(animationShowing("run", shared));
    ASSERT_NE(kept, nullptr);
    // The second animation has the same name, so it is destroyed inside the call and the
    // registered one is returned. Its frame goes with it, which is the moment the shared image
    // could be unloaded.
    EXPECT_EQ(manager->adoptAnimation(animationShowing("run", shared)), kept);

    EXPECT_EQ(manager->getImage("shared.png").get(), shared.get()) << "the kept animation's image stays loaded";
    EXPECT_EQ(kept->getFrames().at(0)->getImage().get(), shared.get());
}

// Every kind of file the resource manager loads, missing, cut short or not a file: the load fails, and the standard
// error gets exactly one line naming the kind, the file and the reason (SFML's own words when the file is readable).
TEST_F(DataManagerTest, AFailedLoadLogsOneLineNamingTheFileAndTheReason)
{
    testsupport::ScratchDirectory scratch;
    sf::Image picture;
    picture.create(16, 16, sf::Color::Red);
    ASSERT_TRUE(picture.saveToFile(scratch.path("whole.png")));
    // Binary mode keeps the bytes as they are; a text conversion on some platforms would change
    // the picture.
    std::ifstream wholeFile(scratch.path("whole.png"), std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(wholeFile)), std::istreambuf_iterator<char>());
    // Half of the bytes leave a file that exists and can be read but not decoded, so the reason
    // comes from SFML.
    const std::string cutPicture = scratch.write("cut.png", whole.substr(0, whole.size() / 2));
    // A picture's failure is logged once: the worker's case reads a file of its own.
    const std::string cutOnWorker = scratch.write("cut-on-worker.png", whole.substr(0, whole.size() / 2));
    // Used both as a sound and as a font. Each kind logs its own line for this same file.
    const std::string noise = scratch.write("noise.bin", "neither a sound nor a font");
    std::filesystem::create_directory(scratch.path("folder.png"));
    // A well-formed block with no frame list, so the failure is the lack of frames and not a
    // broken syntax.
    const std::string noFrames = scratch.write("still.anm", "Animation still\n{\nloops -1\n}\n");
    // Promises 8 frames and ends right after the opening brace, hence "after 0 of 8 frames" in the
    // expected line.
    const std::string cutAnimation = scratch.write("cut.anm", "Animation cut\n{\nloops -1\nFrames 8\n{\n");
    const std::string noRegions = scratch.write("blank.anm", "\n\n");
    // Has no extension: each case appends its own. The background case also adds "-background",
    // because "none.png" has already been logged by the first case and would give no second line.
    const std::string none = scratch.path("none");

    // The lambdas below capture this by reference, so it has to live until the loop has run them.
    ombel::ResourceRequest onWorker;
    onWorker.name = "worker";
    onWorker.path = cutOnWorker;

    const struct
    {
        const char* what;
        // Wrapped in a function so that the load runs inside the capture, not while the table is
        // being built.
        std::function<bool()> load;
        std::string line; ///< the whole line, or its start when it ends with ": "
    } cases[] = {
        {"missing picture", [&] { return manager->loadImage("a", none + ".png", nullptr, false, "G") != nullptr; },
         "Unable to load picture " + none + ".png: missing\n"},
        {"cut picture", [&] { return manager->loadImage("b", cutPicture, nullptr, false, "G") != nullptr; },
         "Unable to load picture " + cutPicture + ": "},
        {"picture folder",
         [&] { return manager->loadImage("c", scratch.path("folder.png"), nullptr, false, "G") != nullptr; },
         "Unable to load picture " + scratch.path("folder.png") + ": a directory, not a file\n"},
        {"missing picture in the background",
         [&] { return manager->loadImage("d", none + "-background.png", nullptr, true, "G") != nullptr; },
         "Unable to load picture " + none + "-background.png: missing\n"},
        {"cut picture on the worker", [&] { return manager->loadImageThreaded(onWorker, 1.f, 0.f).get() != nullptr; },
         "Unable to load picture " + cutOnWorker + ": "},
        {"missing sprite sheet", [&] { return manager->loadImage("e", none + ".txt", nullptr, false, "G") != nullptr; },
         "Unable to load sprite sheet " + none + ".txt: missing\n"},
        {"missing animation", [&] { return manager->loadAnimation(none + ".anm", "G"); },
         "Unable to load animation " + none + ".anm: missing\n"},
        {"animation without frames", [&] { return manager->loadAnimation(noFrames, "G"); },
         "Unable to load animation " + noFrames + ": no frame could be read\n"},
        {"animation cut in its frame list", [&] { return manager->loadAnimation(cutAnimation, "G"); },
         "Unable to load animation " + cutAnimation +
             ": block \"cut\" ends inside its frame list, after 0 of 8 frames\n"},
        {"animation atlas without regions", [&] { return manager->loadAnimation(noRegions, "G"); },
         "Unable to load animation " + noRegions + ": no animation could be read\n"},
        {"noise as a sound", [&] { return manager->loadSound("s", noise, "G"); },
         "Unable to load sound " + noise + ": "},
        {"missing music", [&] { return manager->loadMusic("m", none + ".ogg", "G"); },
         "Unable to load music " + none + ".ogg: missing\n"},
        {"noise as a font", [&] { return manager->loadFont("f", noise, "G"); }, "Unable to load font " + noise + ": "},
    };
    for (const auto& c : cases)
    {
        // GoogleTest allows one capture per stream at a time, so each one started here is ended
        // before the next case.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const bool loaded = c.load();
        const std::string errors = testing::internal::GetCapturedStderr();
        testing::internal::GetCapturedStdout();
        // Checked only after both captures have ended, since GoogleTest prints its failures to the
        // standard output.
        EXPECT_FALSE(loaded) << c.what;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << c.what << ":\n" << errors;
        // An expected text ending in ": " is compared as a beginning, because the reason after it
        // is SFML's wording; the line count above still limits it to one line. The size test keeps
        // size() - 2 from wrapping around on a short text.
        if (c.line.size() >= 2 && c.line.compare(c.line.size() - 2, 2, ": ") == 0)
            EXPECT_EQ(errors.compare(0, c.line.size(), c.line), 0) << c.what << ":\n" << errors;
        else
            EXPECT_EQ(errors, c.line) << c.what;
    }
}

} // namespace

namespace
{

// A picture that does not load is logged the first time only, whichever name, screen or path of loading asks for
// it; each request still tries it.
TEST_F(DataManagerTest, AFailedPictureIsLoggedOnceWhateverAsksForIt)
{
    testsupport::ScratchDirectory scratch;
    const std::string none = scratch.path("none.png");
    // Just the eight bytes of the PNG signature: the file is recognised but holds no picture.
    const std::string cut = scratch.write("cut.png", std::string("\x89PNG\r\n\x1a\n", 8));
    testing::internal::CaptureStderr();
    // Each file is named four times, twice to loadImage under different names and groups and twice
    // in one loadImages list. The two files together must still give two lines.
    for (const std::string& file : {none, cut})
    {
        EXPECT_EQ(manager->loadImage("first", file, nullptr, false, "G"), nullptr);
        EXPECT_EQ(manager->loadImage("second", file, nullptr, false, "Menu"), nullptr);
        manager->loadImages({file, file}, "Section");
        EXPECT_FALSE(static_cast<bool>(manager->getImage(file)));
    }
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 2) << errors;
    // Searching backwards from position 0 tests for a beginning. The missing file comes first
    // because the loop asks for it first.
    EXPECT_EQ(errors.rfind("Unable to load picture " + none + ": missing\n", 0), 0u) << errors;
    EXPECT_NE(errors.find("Unable to load picture " + cut + ": "), std::string::npos) << errors;
}

// loadImages makes the same images as loadImage one by one, with any number of decoding threads: every picture
// whole under its file name and in the group, a duplicate loaded once, one already loaded kept, and a cut or
// missing file reported once, as loadImage reports it.
TEST_F(DataManagerTest, LoadImagesMatchesLoadImageWithAnyThreads)
{
    testsupport::ScratchDirectory scratch;
    std::vector<std::string> files;
    std::vector<sf::Image> pictures;
    for (int i = 0; i < 6; ++i)
    {
        sf::Image picture;
        // Sizes and colours differ for each picture, from 4 by 3 to 9 by 8 and from red 0 to red
        // 150, so pictures swapped between threads would be noticed.
        picture.create(4 + i, 3 + i, sf::Color(static_cast<sf::Uint8>(30 * i), 90, 200, 255));
        // A nearly transparent pixel shows whether colours under a low alpha survive loading
        // unchanged.
        picture.setPixel(1, 1, sf::Color(9, 8, 7, 6));
        files.push_back(scratch.path("p" + std::to_string(i) + ".png"));
        ASSERT_TRUE(picture.saveToFile(files.back()));
        pictures.push_back(picture);
    }
    const std::string cut = scratch.write("cut.png", std::string("\x89PNG\r\n\x1a\n", 8));
    const std::string none = scratch.path("none.png");
    // The failing files are named twice: each is tried, and reported, once.
    const std::vector<std::string> list = {files[0], files[1], cut,      files[2], files[1], none,
                                           files[3], files[4], files[5], cut,      none};

    for (const unsigned threads : {1u, 2u, 4u, 0u})
    {
        // Every thread count starts from an empty manager. Without this the pictures would already
        // be loaded, and the failures, logged once per manager, would print nothing in the second
        // round.
        testsupport::destroyResourceSingletons();
        manager = DataManager::getInstance();
        // Loaded beforehand in another group, so that the batch meets a picture that already
        // exists. The raw address kept below proves it was not replaced.
        ASSERT_NE(manager->loadImage(files[4], files[4], nullptr, false, "Kept"), nullptr);
        const ombel::Resource* kept = manager->getImage(files[4]).get();
        testing::internal::CaptureStderr();
        manager->loadImages(list, "Section", threads);
        const std::string errors = testing::internal::GetCapturedStderr();
        const std::string cutLine = "Unable to load picture " + cut + ": ";
        const std::string missingLine = "Unable to load picture " + none + ": missing\n";
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 2) << threads << "\n" << errors;
        // The cut file comes before the missing one in the list, and the lines must follow that
        // order whichever thread finishes first.
        EXPECT_EQ(errors.compare(0, cutLine.size(), cutLine), 0) << threads << "\n" << errors;
        EXPECT_GE(errors.size(), missingLine.size());
        // Compares the end of the text. Taking the smaller size keeps the subtraction from
        // wrapping around, which would make substr throw when the output is too short.
        EXPECT_EQ(errors.substr(errors.size() - std::min(errors.size(), missingLine.size())), missingLine) << threads;
        EXPECT_EQ(manager->getImage(files[4]).get(), kept) << threads;
        for (std::size_t i = 0; i < files.size(); ++i)
        {
            auto* image = dynamic_cast<ombel::Image*>(manager->getImage(files[i]).get());
            ASSERT_NE(image, nullptr) << threads << " " << i;
            // Reads the pixels back from the texture, so the upload is checked as well as the
            // decoding.
            const sf::Image shown = image->getTexture().copyToImage();
            // Has to stop the test on a mismatch, because the comparison below reads as many bytes
            // from the original as the loaded picture has: 4 per pixel, 48 for the first.
            ASSERT_EQ(shown.getSize(), pictures[i].getSize()) << threads << " " << i;
            EXPECT_TRUE(std::equal(shown.getPixelsPtr(), shown.getPixelsPtr() + shown.getSize().x * shown.getSize().y * 4,
                                   pictures[i].getPixelsPtr()))
                << threads << " " << i;
        }
        // Six pictures load, but files[4] stays in "Kept", which leaves five.
        EXPECT_EQ(manager->getImagesOfGroup("Section").size(), 5u) << threads;
    }
}

} // namespace
