#include "Core/DataManager.h"
#include "Core/Image.h"
#include "Core/ResourceBackgroundQueue.h"
#include "support/FrameClock.h"
#include "support/ResourceTestSupport.h"
#include "support/display/RequireDisplay.h"
#include "support/png/LibpngCodec.h"
#include "support/png/PngCorpus.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Sleep.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

using ombel::DataManager;
using ombel::Resource;
using ombel::ResourceBackgroundQueue;
using ombel::ResourceResult;
using testsupport::RecordingListener;

sf::Image pattern(unsigned width, unsigned height)
{
    sf::Image image;
    image.create(width, height);
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x)
            image.setPixel(x, y, sf::Color(x * 37 % 256, y * 53 % 256, (x + y) * 11 % 256, 255 - x % 7));
    return image;
}

void expectPixels(const sf::Texture& texture, const sf::Image& expected)
{
    const sf::Image got = texture.copyToImage();
    ASSERT_EQ(got.getSize(), expected.getSize());
    for (unsigned y = 0; y < expected.getSize().y; ++y)
        for (unsigned x = 0; x < expected.getSize().x; ++x)
            ASSERT_EQ(got.getPixel(x, y).toInteger(), expected.getPixel(x, y).toInteger()) << x << "," << y;
}

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

/// Where the engine's image load and SFML's texture load of the file differ: empty when both load it into the same
/// pixels, else what differs.
std::string differenceFromSfml(const std::string& path)
{
    ombel::Image image;
    sf::Texture sfml;
    const bool loaded = image.loadFromFile(path);
    if (loaded != sfml.loadFromFile(path))
        return loaded ? "only the engine loads it" : "only SFML loads it";
    if (!loaded)
        return {};
    const sf::Image ours = image.getTexture().copyToImage();
    const sf::Image theirs = sfml.copyToImage();
    if (ours.getSize() != theirs.getSize())
        return "sizes differ";
    const std::size_t bytes = std::size_t(ours.getSize().x) * ours.getSize().y * 4;
    const sf::Uint8* a = ours.getPixelsPtr();
    const sf::Uint8* b = theirs.getPixelsPtr();
    if (bytes == 0 || std::memcmp(a, b, bytes) == 0)
        return {};
    const std::size_t at = static_cast<std::size_t>(std::mismatch(a, a + bytes, b).first - a) / 4;
    return "pixel " + std::to_string(at % ours.getSize().x) + "," + std::to_string(at / ours.getSize().x) + " differs";
}

class ImageDisplayTest : public testing::Test
{
protected:
    void SetUp() override { KEOLI_REQUIRE_DISPLAY(); }
    void TearDown() override { testsupport::destroyResourceSingletons(); }

    testsupport::ScratchDirectory scratch;
};

TEST_F(ImageDisplayTest, LoadGivesSfmlsPixelsOnThePngDecodersCorpus)
{
    for (const testsupport::PngFormat& format : testsupport::conformanceFormats())
    {
        SCOPED_TRACE(testsupport::formatName(format));
        const std::string path = scratch.path("corpus.png");
        const std::vector<std::uint8_t> file = testsupport::writeWithLibpng(format);
        writeBytes(path, file);
        if (format.quirk == testsupport::Quirk::None)
        {
            EXPECT_EQ(differenceFromSfml(path), "");
            continue;
        }
        // Outside the format (a colour key with bits above the depth, a palette longer than the depth indexes),
        // SFML's reader and libpng disagree: the load gives libpng's pixels.
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        std::vector<std::uint8_t> expected;
        ASSERT_TRUE(testsupport::LibpngCodec::readRgba(file, width, height,
                                                       [&expected](std::size_t size)
                                                       {
                                                           expected.resize(size);
                                                           return expected.data();
                                                       }));
        ombel::Image image;
        ASSERT_TRUE(image.loadFromFile(path));
        const sf::Image loaded = image.getTexture().copyToImage();
        ASSERT_EQ(loaded.getSize(), sf::Vector2u(width, height));
        EXPECT_EQ(std::memcmp(loaded.getPixelsPtr(), expected.data(), expected.size()), 0);
    }
}

#ifdef KEOLI_GAMEDATA_DIR
TEST_F(ImageDisplayTest, LoadGivesSfmlsPixelsOnEveryPictureOfTheGeneratedData)
{
    namespace fs = std::filesystem;
    const fs::path data = fs::path(KEOLI_GAMEDATA_DIR) / "Data";
    ASSERT_TRUE(fs::is_directory(data)) << "build the gamedata target first";
    std::vector<fs::path> pictures;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(data))
        if (entry.is_regular_file() && entry.path().extension() == ".png")
            pictures.push_back(entry.path());
    std::sort(pictures.begin(), pictures.end());
    ASSERT_FALSE(pictures.empty());
    for (const fs::path& picture : pictures)
        EXPECT_EQ(differenceFromSfml(picture.string()), "") << picture;
}
#endif

TEST_F(ImageDisplayTest, LoadReadsEveryFormatSfmlReadsAndFailsWhereSfmlFails)
{
    const sf::Image picture = pattern(19, 11);
    for (const char* name : {"picture.png", "picture.jpg", "picture.bmp", "picture.tga"})
        ASSERT_TRUE(picture.saveToFile(scratch.path(name))) << name;
    // The engine's decoder checks the zlib stream's checksum, SFML's reader does not: SFML loads it.
    std::ifstream in(scratch.path("picture.png"), std::ios::binary);
    std::vector<std::uint8_t> checksum((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(checksum.size(), 20u);
    checksum[checksum.size() - 12 - 4 - 1] ^= 0xFF; // the checksum's last byte, before the data chunk's CRC and IEND
    writeBytes(scratch.path("picture-checksum.png"), checksum);
    ombel::Image decoderOnly;
    ASSERT_FALSE(decoderOnly.loadFromFileThrottled(scratch.path("picture-checksum.png"), 1.f, 1.f));
    scratch.write("broken.png", "\x89PNG\r\n\x1a\n but nothing after");
    scratch.write("text.png", "not a picture");
    std::filesystem::create_directory(scratch.path("folder.png"));
    for (const char* name : {"picture.png", "picture.jpg", "picture.bmp", "picture.tga", "picture-checksum.png",
                             "broken.png", "text.png", "folder.png", "none.png"})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(differenceFromSfml(scratch.path(name)), "");
        ombel::Image image;
        const bool loaded = image.loadFromFile(scratch.path(name));
        EXPECT_EQ(image.getPath(), scratch.path(name));
        EXPECT_EQ(loaded, std::string(name).rfind("picture", 0) == 0);
    }
}

TEST_F(ImageDisplayTest, ThrottledLoadSlicesTheDecodeAndFillsTheTexture)
{
    const sf::Image expected = pattern(40, 30);
    ASSERT_TRUE(expected.saveToFile(scratch.path("pattern.png")));

    // Each clock read moves 5 ms: a 12 ms budget is spent every few steps, and each slice then sleeps to 33 ms.
    auto slow = testsupport::FrameClock::stepping(5, 1000);
    ombel::Image sliced;
    ASSERT_TRUE(sliced.loadFromFileThrottled(scratch.path("pattern.png"), 0.012f, 0.033f, &slow));
    EXPECT_EQ(sliced.getPath(), scratch.path("pattern.png"));
    ASSERT_FALSE(slow.sleeps.empty());
    for (unsigned sleep : slow.sleeps)
        EXPECT_LT(sleep, 33u);
    expectPixels(sliced.getTexture(), expected);

    // A decode within its budget is never slept on.
    testsupport::FrameClock still(1000);
    ombel::Image whole;
    ASSERT_TRUE(whole.loadFromFileThrottled(scratch.path("pattern.png"), 0.012f, 0.033f, &still));
    EXPECT_TRUE(still.sleeps.empty());
    expectPixels(whole.getTexture(), expected);
}

TEST_F(ImageDisplayTest, ThrottledLoadFailsOnWhatItCannotDecodeOrUpload)
{
    const sf::Image expected = pattern(8, 8);
    ASSERT_TRUE(expected.saveToFile(scratch.path("pattern.jpg")));
    ombel::Image image;
    EXPECT_FALSE(image.loadFromFileThrottled(scratch.path("pattern.jpg"), 1.f, 1.f));
    EXPECT_TRUE(image.loadFromFile(scratch.path("pattern.jpg"))) << "SFML's own loader reads JPEG";
    EXPECT_FALSE(image.loadFromFileThrottled(scratch.path("missing.png"), 1.f, 1.f));

    // Wider than any texture the driver can make: decoded, but the texture cannot be created.
    const unsigned tooWide = sf::Texture::getMaximumSize() * 2;
    sf::Image strip;
    strip.create(tooWide, 1, sf::Color::Red);
    ASSERT_TRUE(strip.saveToFile(scratch.path("strip.png")));
    EXPECT_FALSE(image.loadFromFileThrottled(scratch.path("strip.png"), 1.f, 1.f));
}

TEST_F(ImageDisplayTest, SynchronousLoadRegistersTheImageUnderItsGroup)
{
    ASSERT_TRUE(pattern(4, 4).saveToFile(scratch.path("hero.png")));
    ASSERT_TRUE(pattern(4, 4).saveToFile(scratch.path("hero-hd.png")));
    DataManager* manager = DataManager::getInstance();
    Resource* hero = manager->loadImage("hero", scratch.path("hero.png"), nullptr, false, "General");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getPath(), scratch.path("hero.png")) << "a synchronous load never takes the HD file";
    EXPECT_EQ(manager->getImage("hero", "Other").get(), hero);
    EXPECT_EQ(manager->loadImage("hero", scratch.path("hero-hd.png"), nullptr, false, "General"), hero);

    manager->addToGroup("image", "a", scratch.path("hero.png"), "Level");
    manager->addToGroup("image", "b", scratch.path("hero-hd.png"), "Level");
    manager->addToGroup("font", "f", scratch.path("none.ttf"), "Level");
    manager->loadGroup("Level", "sound"); // a kind the group lacks selects everything
    EXPECT_EQ(manager->getImagesOfGroup("Level").size(), 2u);
    manager->unloadGroup("Level");
    EXPECT_FALSE(manager->getImage("a"));
    EXPECT_TRUE(manager->getImagesOfGroup("Level").empty());
    EXPECT_EQ(manager->getGroups().at("Level").size(), 3u) << "the declared entries stay";

    EXPECT_EQ(manager->unloadImage("hero", nullptr, false), 1);
    EXPECT_FALSE(manager->getImage("hero"));
}

class BackgroundLoadDisplayTest : public ImageDisplayTest
{
protected:
    void SetUp() override
    {
        ImageDisplayTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        queue = ombel::DataManager::getInstance()->getBackgroundQueue();
        ResourceBackgroundQueue::Graphics graphics = queue->getGraphics();
        graphics.windowReady = [] { return true; };
        queue->setGraphics(graphics);
        queue->allocateWorkers();
        queue->startWorkers();
    }

    /// Runs frames until the listener heard something; a bounded wait, not a timing check.
    void updateUntilHeard(const RecordingListener& listener)
    {
        for (int frame = 0; frame < 2000 && listener.heard.empty(); ++frame)
        {
            queue->update();
            sf::sleep(sf::milliseconds(5));
        }
    }

    ResourceBackgroundQueue* queue = nullptr;
};

TEST_F(BackgroundLoadDisplayTest, TheListenerGetsTheDecodedImageWithItsPixels)
{
    const sf::Image expected = pattern(33, 17);
    ASSERT_TRUE(expected.saveToFile(scratch.path("hero-hd.png")));
    ASSERT_TRUE(pattern(2, 2).saveToFile(scratch.path("hero.png")));

    RecordingListener listener;
    DataManager* manager = DataManager::getInstance();
    Resource* hero = manager->loadImage("hero", scratch.path("hero.png"), &listener, true, "General");
    ASSERT_NE(hero, ResourceBackgroundQueue::notQueued());
    ombel::Image* image = dynamic_cast<ombel::Image*>(hero);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getPath(), scratch.path("hero-hd.png")) << "HD mode 0 prefers the HD file";

    updateUntilHeard(listener);
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].status, ResourceResult::Loaded);
    EXPECT_EQ(manager->getImage("hero").get(), hero);
    expectPixels(image->getTexture(), expected);
    hero->removeListener(&listener);
}

TEST_F(BackgroundLoadDisplayTest, AFailedLoadReachesTheListenerAndFreesTheName)
{
    scratch.write("broken.png", "\x89PNG\r\n\x1a\n but nothing after");
    RecordingListener listener;
    DataManager* manager = DataManager::getInstance();
    Resource* broken = manager->loadImage("broken", scratch.path("broken.png"), &listener, true, "General");
    ASSERT_NE(broken, ResourceBackgroundQueue::notQueued());
    updateUntilHeard(listener);
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].status, ResourceResult::LoadFailed);
    EXPECT_FALSE(manager->getImage("broken"));
}

TEST_F(BackgroundLoadDisplayTest, ShuttingDownMidDecodeJoinsTheWorker)
{
    ASSERT_TRUE(pattern(1024, 1024).saveToFile(scratch.path("large.png")));
    DataManager* manager = DataManager::getInstance();
    Resource* large = manager->loadImage("large", scratch.path("large.png"), nullptr, true, "General");
    ASSERT_NE(large, ResourceBackgroundQueue::notQueued());
    for (int wait = 0; wait < 2000 && queue->hasPendingRequests(); ++wait)
        sf::sleep(sf::milliseconds(1));

    ResourceBackgroundQueue::destroyInstance();
    EXPECT_EQ(ResourceBackgroundQueue::getExistingInstance(), nullptr);
    // The image stays registered and undelivered; releasing the manager afterwards is safe.
    EXPECT_EQ(manager->getImage("large").get(), large);
}

// The worker may make the process's first texture, the main thread its next one. SFML checks the texture size limit
// once, under a lock of its own that it takes before its context lock; the main thread makes textures under the
// context lock and then takes the limit's. Starting the worker runs that check on the main thread first, so the
// worker never holds the limit's lock while it waits for the context lock (the thread sanitizer would report it).
TEST_F(BackgroundLoadDisplayTest, TheWorkerMayMakeTheFirstTextureAndTheMainThreadTheNext)
{
    const sf::Image expected = pattern(6, 5);
    ASSERT_TRUE(expected.saveToFile(scratch.path("first.png")));
    RecordingListener listener;
    Resource* first =
        DataManager::getInstance()->loadImage("first", scratch.path("first.png"), &listener, true, "General");
    ASSERT_NE(first, ResourceBackgroundQueue::notQueued());
    updateUntilHeard(listener);
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].status, ResourceResult::Loaded);
    first->removeListener(&listener);

    sf::Texture next;
    ASSERT_TRUE(next.create(3, 3));
    expectPixels(dynamic_cast<ombel::Image*>(first)->getTexture(), expected);
}

// The worker makes and deletes textures in its own context while the main thread makes, draws into and deletes
// render textures and lets images go. SFML takes its render-texture lock and its context lock in either order,
// but only a thread that makes, uses or deletes a render texture (the main thread), or that deletes the last
// OpenGL resource of the process, holds the render-texture lock: the two threads never wait on each other.
// The thread sanitizer sees every acquisition of both locks here; a lock order broken across the threads would be
// reported, or would hang this test.
TEST_F(BackgroundLoadDisplayTest, WorkerTexturesAndMainThreadRenderTexturesComeAndGoTogether)
{
    constexpr int kFiles = 4;
    for (int i = 0; i < kFiles; ++i)
        ASSERT_TRUE(pattern(8 + i, 8).saveToFile(scratch.path("tile" + std::to_string(i) + ".png")));

    DataManager* manager = DataManager::getInstance();
    const auto name = [](int round) { return "tile" + std::to_string(round % kFiles); };
    for (int round = 0; round < 48; ++round)
    {
        manager->loadImage(name(round), scratch.path(name(round) + ".png"), nullptr, true, "General");
        if (round % 3 == 2)
            manager->unloadImage(name(round + 1), nullptr, true); // the worker deletes the texture
        if (round % 4 == 3)
            manager->unloadImage(name(round + 2), nullptr, false); // this thread deletes it
        {
            sf::RenderTexture target;
            ASSERT_TRUE(target.create(16, 16));
            target.clear(sf::Color::Black);
            const tools::SharedCounted<Resource> shown = manager->getImage(name(round + 3));
            const auto* image = dynamic_cast<const ombel::Image*>(shown.get());
            if (const sf::Texture* texture = image != nullptr ? image->findTexture() : nullptr)
                target.draw(sf::Sprite(*texture));
            target.display();
        }
        queue->update();
    }
    for (int wait = 0; wait < 5000 && (queue->hasPendingRequests() || queue->anyWorkerBusy()); ++wait)
    {
        queue->update();
        sf::sleep(sf::milliseconds(1));
    }
    for (int frame = 0; frame < 2 * kFiles; ++frame)
        queue->update();
    EXPECT_FALSE(queue->hasPendingRequests());

    // Whatever is still registered was delivered whole.
    for (int i = 0; i < kFiles; ++i)
    {
        const tools::SharedCounted<Resource> left = manager->getImage(name(i));
        const auto* image = dynamic_cast<const ombel::Image*>(left.get());
        if (image != nullptr && image->findTexture() != nullptr && image->findTexture()->getNativeHandle() != 0)
        {
            EXPECT_EQ(image->getSize(), sf::Vector2u(8 + i, 8)) << name(i);
        }
    }
}

} // namespace
