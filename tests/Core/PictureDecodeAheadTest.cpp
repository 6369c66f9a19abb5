#include "Core/PictureDecodeAhead.h"
#include "support/ResourceTestSupport.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <pthread.h>
#include <sched.h>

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

    /// Every picture taken in list order equals its file; the files the decoder refuses come out empty.
    void expectTakenInOrder(PictureDecodeAhead& ahead, const std::string& label) const
    {
        std::size_t picture = 0;
        for (std::size_t i = 0; i < paths.size(); ++i)
        {
            const PictureDecodeAhead::Picture taken = ahead.take(i);
            if (paths[i].find("cut") != std::string::npos || paths[i].find("none") != std::string::npos)
            {
                EXPECT_EQ(taken.pixels, nullptr) << label << " " << i;
                continue;
            }
            const sf::Image& wanted = expected[picture++];
            ASSERT_NE(taken.pixels, nullptr) << label << " " << i;
            ASSERT_EQ(taken.width, static_cast<int>(wanted.getSize().x)) << label << " " << i;
            ASSERT_EQ(taken.height, static_cast<int>(wanted.getSize().y)) << label << " " << i;
            EXPECT_EQ(std::memcmp(taken.pixels.get(), wanted.getPixelsPtr(), std::size_t(taken.width) * taken.height * 4),
                      0)
                << label << " " << i;
        }
        EXPECT_EQ(ahead.take(paths.size()).pixels, nullptr) << label;
    }

    testsupport::ScratchDirectory scratch;
    std::vector<std::string> paths;
    std::vector<sf::Image> expected;
};

/// The engine's decoder, recording which thread decoded which file. With held > 0, the first decode of each
/// worker waits at a gate until the taking thread (taker) starts its releaseAfter-th decode: those workers then
/// keep the first pictures claimed and not ready while the taker asks for them.
class RecordingDecoder
{
public:
    RecordingDecoder(const std::vector<std::string>& paths, std::size_t held, std::size_t releaseAfter)
        : m_paths(paths), m_held(held), m_releaseAfter(releaseAfter), m_open(held == 0)
    {
    }

    PictureDecodeAhead::Decoder decoder()
    {
        return [this](const std::string& path) { return decode(path); };
    }

    /// Blocks until held workers wait at the gate.
    void awaitHeldWorkers()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_waiting >= m_held; });
    }

    /// Opens the gate; true when the taker opened it, false when it was still shut.
    bool open()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const bool opened = m_open;
        m_open = true;
        m_changed.notify_all();
        return opened;
    }

    /// Indices each thread decoded, the taker's under the key taker, and how often each index was decoded.
    std::map<std::thread::id, std::set<std::size_t>> byThread;
    std::map<std::size_t, int> count;
    const std::thread::id taker = std::this_thread::get_id();

private:
    PictureDecodeAhead::Picture decode(const std::string& path)
    {
        const std::size_t index = std::size_t(std::find(m_paths.begin(), m_paths.end(), path) - m_paths.begin());
        const std::thread::id self = std::this_thread::get_id();
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            byThread[self].insert(index);
            ++count[index];
            if (self == taker && byThread[self].size() == m_releaseAfter)
            {
                m_open = true;
                m_changed.notify_all();
            }
            if (self != taker && byThread[self].size() == 1 && !m_open)
            {
                ++m_waiting;
                m_changed.notify_all();
                // Guard against a hang when the taker waits instead of decoding: the test then fails on the record.
                m_changed.wait_for(lock, std::chrono::seconds(30), [this] { return m_open; });
            }
        }
        return PictureDecodeAhead::decodePng(path);
    }

    const std::vector<std::string>& m_paths;
    const std::size_t m_held;
    const std::size_t m_releaseAfter;
    bool m_open;
    std::size_t m_waiting = 0;
    std::mutex m_mutex;
    std::condition_variable m_changed;
};

// Every picture comes out whole and in its place, decoded once, whatever the cores, the look-ahead and the
// pictures not ready when asked for; the workers are bounded by the cores (the taking thread counts as one). When
// the next picture is held by a worker, the taking thread decodes the unclaimed ones within the window itself
// instead of waiting.
TEST(PictureDecodeAheadTest, TakesEachPictureOnceInListOrder)
{
    const Files files;
    const struct
    {
        const char* name;
        unsigned cores;
        std::size_t window;
        /// Workers whose first picture (of the first ones) is not ready until the taker has decoded releaseAfter.
        std::size_t held;
        std::size_t releaseAfter;
        /// Pictures the taking thread must have decoded itself.
        std::set<std::size_t> taker;
    } cases[] = {
        {"one core", 1, 1, 0, 0, {0, 1, 2, 3, 4, 5, 6}},
        {"one core, window 8", 1, 8, 0, 0, {0, 1, 2, 3, 4, 5, 6}},
        {"one core, default window", 1, 0, 0, 0, {0, 1, 2, 3, 4, 5, 6}},
        {"two cores", 2, 1, 0, 0, {}},
        {"two cores, default window", 2, 0, 0, 0, {}},
        {"four cores", 4, 1, 0, 0, {}},
        {"four cores, window 2", 4, 2, 0, 0, {}},
        {"four cores, window 16", 4, 16, 0, 0, {}},
        {"more cores than pictures", 16, 0, 0, 0, {}},
        {"next not ready", 2, 16, 1, 6, {1, 2, 3, 4, 5, 6}},
        {"next not ready, window 2", 2, 2, 1, 1, {1}},
        {"next two not ready", 3, 16, 2, 5, {2, 3, 4, 5, 6}},
    };
    for (const auto& c : cases)
    {
        RecordingDecoder recorder(files.paths, c.held, c.releaseAfter);
        {
            PictureDecodeAhead ahead(files.paths, c.cores, c.window, recorder.decoder());
            const std::size_t threads = std::min<std::size_t>({c.cores, PictureDecodeAhead::MaxThreads, files.paths.size()});
            EXPECT_EQ(ahead.workerCount(), threads - 1) << c.name;
            recorder.awaitHeldWorkers();
            files.expectTakenInOrder(ahead, c.name);
            if (c.held > 0)
            {
                EXPECT_TRUE(recorder.open()) << c.name << ": the taking thread waited for a held worker";
            }
        }
        for (std::size_t i = 0; i < files.paths.size(); ++i)
            EXPECT_EQ(recorder.count[i], 1) << c.name << " " << i;
        EXPECT_LE(recorder.byThread.size(), std::size_t(c.cores)) << c.name;
        const std::set<std::size_t>& byTaker = recorder.byThread[recorder.taker];
        EXPECT_TRUE(std::includes(byTaker.begin(), byTaker.end(), c.taker.begin(), c.taker.end())) << c.name;
        for (std::size_t i = 0; i < c.held; ++i)
            EXPECT_EQ(byTaker.count(i), 0u) << c.name << ": held picture " << i;
    }
}

// With no core count given, the workers follow the cores the constructing thread may run on (its affinity), not
// the machine's.
TEST(PictureDecodeAheadTest, WorkersFollowTheThreadsAffinity)
{
    const Files files;
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(sched_getaffinity(0, sizeof(allowed), &allowed), 0);
    std::vector<int> cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &allowed))
            cpus.push_back(cpu);
    for (const std::size_t cores : {std::size_t(1), std::size_t(2)})
    {
        if (cpus.size() < cores)
            continue;
        std::size_t workers = 99;
        std::thread pinned(
            [&]
            {
                cpu_set_t set;
                CPU_ZERO(&set);
                for (std::size_t i = 0; i < cores; ++i)
                    CPU_SET(cpus[i], &set);
                ASSERT_EQ(pthread_setaffinity_np(pthread_self(), sizeof(set), &set), 0);
                PictureDecodeAhead ahead(files.paths);
                workers = ahead.workerCount();
                files.expectTakenInOrder(ahead, std::to_string(cores) + " cores");
            });
        pinned.join();
        EXPECT_EQ(workers, cores - 1) << cores;
    }
}

// An object dropped before its list is taken ends its workers without decoding the rest.
TEST(PictureDecodeAheadTest, DroppedEarlyDecodesNoFurther)
{
    const Files files;
    RecordingDecoder recorder(files.paths, 0, 0);
    {
        PictureDecodeAhead ahead(files.paths, 2, 1, recorder.decoder());
        EXPECT_NE(ahead.take(0).pixels, nullptr);
    }
    int decoded = 0;
    for (const auto& entry : recorder.count)
        decoded += entry.second;
    EXPECT_LE(decoded, 2);
}

} // namespace
