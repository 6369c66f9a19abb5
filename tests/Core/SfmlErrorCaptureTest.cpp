/*
 * Checks where text written to sf::err() ends up, with and without an SfmlErrorCapture on the
 * writing thread. The fixture installs the redirection and hooks the logger's printing into
 * collect, which appends what is printed to one shared string for the tests to compare. The mutex
 * guards that string while collect runs, since one test also writes from a second thread.
 */
#include "Core/SfmlErrorCapture.h"

#include "support/ResourceTestSupport.h"
#include "utils/Logger.h"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/System/Err.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

namespace
{

std::mutex logged_mutex;
std::string logged;

// The prefix records which stream the logger chose, so a line sent to stdout would fail the
// comparisons. Text past 1023 characters is cut in the string, though the full length is returned.
int collect(std::FILE* file, const char* format, std::va_list arguments)
{
    char buffer[1024];
    const int written = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    std::lock_guard<std::mutex> lock(logged_mutex);
    logged += (file == stderr ? "err: " : "out: ") + std::string(buffer);
    return written;
}

class SfmlErrorCaptureTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ombel::SfmlErrorCapture::install();
        // The string is global and would otherwise carry one test's lines into the next.
        logged.clear();
        tools::Logger::getInstance()->setPrintHook(collect);
    }
    void TearDown() override { tools::Logger::getInstance()->setPrintHook(nullptr); }
};

} // namespace

// SFML's own error lines reach the log like ours, unless a capture on the writing thread holds them; the innermost
// capture holds them, and another thread's lines are not held by this thread's capture.
TEST_F(SfmlErrorCaptureTest, LinesGoToTheLogUnlessTheirThreadHoldsThem)
{
    sf::err() << "free line" << std::endl;
    {
        ombel::SfmlErrorCapture outer;
        sf::err() << "outer line" << std::endl;
        {
            ombel::SfmlErrorCapture inner;
            sf::err() << "inner " << 1 << std::endl;
            // Joining here fixes the order of the logged lines and lets the test read the string
            // at the end without the lock.
            std::thread([] { sf::err() << "other thread" << std::endl; }).join();
            sf::err() << "inner 2\n";
            // Held lines are joined with "; " and the last newline is dropped.
            EXPECT_EQ(inner.text(), "inner 1; inner 2");
        }
        EXPECT_EQ(outer.text(), "outer line");
    }
    sf::err() << "free again" << std::endl;
    EXPECT_EQ(logged, "err: free line\nerr: other thread\nerr: free again\n");
}

// A file SFML refuses gives one line: ours, naming the kind and the file, with SFML's words as the reason.
TEST_F(SfmlErrorCaptureTest, AFailedLoadIsOneLineNamingKindFileAndReason)
{
    testsupport::ScratchDirectory scratch;
    const std::string noise = scratch.write("noise.ogg", "not a sound, not a font");
    const std::string missing = scratch.path("none.ttf");

    sf::SoundBuffer sound;
    EXPECT_FALSE(ombel::SfmlErrorCapture::load("sound", noise, [&] { return sound.loadFromFile(noise); }));
    sf::Font font;
    EXPECT_FALSE(ombel::SfmlErrorCapture::load("font", missing, [&] { return font.loadFromFile(missing); }));
    // A loader that succeeds logs nothing, so the count below stays at two lines for two failures.
    EXPECT_TRUE(ombel::SfmlErrorCapture::load("font", missing, [] { return true; }));

    const std::string soundLine = "err: Unable to load sound " + noise + ": ";
    ASSERT_EQ(logged.compare(0, soundLine.size(), soundLine), 0) << logged;
    EXPECT_NE(logged.find(noise, soundLine.size()), std::string::npos) << "SFML's reason names the file too";
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 2) << logged;
    const std::string fontLine = "err: Unable to load font " + missing + ": missing\n";
    // The min keeps the start from wrapping below zero when the log is shorter than the expected
    // line; the comparison then fails instead of substr throwing.
    EXPECT_EQ(logged.substr(logged.size() - std::min(logged.size(), fontLine.size())), fontLine);
}
