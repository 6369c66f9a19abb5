#include "Core/PictureDecodeAhead.h"
#include "support/ResourceTestSupport.h"
#include "utils/Handler.h"
#include "utils/Thread.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{

using ombel::PictureDecodeAhead;

/// Seven files: five pictures of distinct sizes and colours, a file cut in half and a missing one.
struct Files
{
    Files()
    {
        for (int i = 0; i < 5; ++i)
        {
            sf::Image picture;
            picture.create(8 + i, 5 + 2 * i, sf::Color(static_cast<sf::Uint8>(40 * i), 200, 7, 255));
            picture.setPixel(0, 0, sf::Color(1, 2, 3, 4));
            const std::string path = scratch.path("p" + std::to_string(i) + ".png");
            EXPECT_TRUE(picture.saveToFile(path));
            paths.push_back(path);
            expected.push_back(picture);
        }
        paths.insert(paths.begin() + 2, scratch.write("cut.png", std::string("\x89PNG\r\n\x1a\n", 8)));
        paths.push_back(scratch.path("none.png"));
    }

    testsupport::ScratchDirectory scratch;
    std::vector<std::string> paths;
    std::vector<sf::Image> expected;
};

// Every picture comes out whole and in its place, whatever the number of workers and the look-ahead; the files
// the decoder refuses come out empty.
TEST(PictureDecodeAheadTest, TakesEachPictureInListOrderWithAnyWorkersAndWindow)
{
    const Files files;
    const struct
    {
        int workers;
        std::size_t window;
    } cases[] = {{0, 1}, {0, 8}, {1, 1}, {3, 1}, {3, 2}, {3, 16}};
    for (const auto& c : cases)
    {
        PictureDecodeAhead ahead(files.paths, c.window);
        std::vector<std::unique_ptr<tools::Thread>> workers;
        for (int i = 0; i < c.workers; ++i)
        {
            workers.push_back(std::make_unique<tools::Thread>());
            workers.back()->setHandler(new tools::Handler<PictureDecodeAhead>(&ahead, &PictureDecodeAhead::work));
            ASSERT_TRUE(workers.back()->start(nullptr));
        }
        std::size_t picture = 0;
        for (std::size_t i = 0; i < files.paths.size(); ++i)
        {
            const PictureDecodeAhead::Picture taken = ahead.take(i);
            const bool refused = files.paths[i].find("cut") != std::string::npos ||
                                 files.paths[i].find("none") != std::string::npos;
            if (refused)
            {
                EXPECT_EQ(taken.pixels, nullptr) << c.workers << " " << c.window << " " << i;
                continue;
            }
            const sf::Image& expected = files.expected[picture++];
            ASSERT_NE(taken.pixels, nullptr) << c.workers << " " << c.window << " " << i;
            ASSERT_EQ(taken.width, static_cast<int>(expected.getSize().x));
            ASSERT_EQ(taken.height, static_cast<int>(expected.getSize().y));
            EXPECT_EQ(std::memcmp(taken.pixels.get(), expected.getPixelsPtr(), std::size_t(taken.width) * taken.height * 4),
                      0)
                << c.workers << " " << c.window << " " << i;
        }
        ahead.stop();
        for (const auto& worker : workers)
            worker->join();
    }
}

// Workers stopped before the list is done end without decoding the rest; nothing is left waiting.
TEST(PictureDecodeAheadTest, StoppedWorkersEndEarly)
{
    const Files files;
    PictureDecodeAhead ahead(files.paths, 1);
    tools::Thread worker;
    worker.setHandler(new tools::Handler<PictureDecodeAhead>(&ahead, &PictureDecodeAhead::work));
    ASSERT_TRUE(worker.start(nullptr));
    EXPECT_NE(ahead.take(0).pixels, nullptr);
    ahead.stop();
    worker.join();
    EXPECT_EQ(ahead.take(files.paths.size()).pixels, nullptr);
}

} // namespace
