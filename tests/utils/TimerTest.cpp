/*
 * Tests tools::Timer against a FrameClock whose ticks move only when told, so elapsed times and
 * sleeps do not depend on the machine. The clock runs at 1,000,000 ticks a second and starts at
 * 5,000,000. Throttling is judged by the sleeps the clock records, and each sleep also moves the
 * clock forward. Printed text is caught by redirecting std::cout, and the last test alone uses the
 * real steady clock.
 */
#include "utils/Timer.h"
#include "support/FrameClock.h"
#include "utils/SteadyTimeSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

/// Redirects std::cout into a string for its lifetime.
class CoutCapture
{
public:
    CoutCapture() : m_previous(std::cout.rdbuf(m_text.rdbuf())) {}
    // The old buffer goes back before m_text is destroyed; otherwise std::cout would be left with
    // a dangling buffer.
    ~CoutCapture() { std::cout.rdbuf(m_previous); }
    std::string text() const { return m_text.str(); }

private:
    // Must be declared before m_previous, whose initialiser already hands this stream's buffer to
    // std::cout.
    std::ostringstream m_text;
    std::streambuf* m_previous;
};

class TimerTest : public ::testing::Test
{
protected:
    testsupport::FrameClock clock{1000000, 5000000};
    // Declared after clock because it takes its address; it is therefore also destroyed first.
    tools::Timer timer{&clock};
};

TEST_F(TimerTest, ElapsedCountsFromTheLastStart)
{
    timer.start();
    clock.advanceMilliseconds(250);
    EXPECT_DOUBLE_EQ(timer.getElapsedSeconds(), 0.25);
    EXPECT_DOUBLE_EQ(timer.getElapsedMilliseconds(), 250.0);

    timer.restart();
    clock.advanceMilliseconds(12.5);
    EXPECT_DOUBLE_EQ(timer.getElapsedMilliseconds(), 12.5);
    timer.stop();
    EXPECT_DOUBLE_EQ(timer.getElapsedMilliseconds(), 12.5);
}

TEST_F(TimerTest, UnstartedTimerCountsFromZero)
{
    // Without a start the whole reading counts: 5,000,000 ticks at 1,000,000 a second are 5 s.
    EXPECT_DOUBLE_EQ(timer.getElapsedSeconds(), 5.0);
}

TEST_F(TimerTest, ThrottleSleepsTheRestOfThePauseOnceTheBudgetIsSpent)
{
    struct Case
    {
        double sliceMilliseconds;
        std::vector<unsigned> sleeps;
        bool restarted;
    };
    const Case cases[] = {
        {10.0, {}, false},  // within the budget: nothing happens
        {16.7, {}, false},  // equal to the budget still counts as within
        {20.0, {13}, true}, // the rest up to 33 ms
        {32.5, {0}, true},  // less than a millisecond left: only yields
        {40.0, {1}, true},  // past the pause: at least 1 ms
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sliceMilliseconds);
        testsupport::FrameClock source{1000000, 5000000};
        tools::Timer throttled(&source);
        throttled.start();
        source.advanceMilliseconds(c.sliceMilliseconds);

        // The budget is 16.7 ms and the pause 33 ms. A slice of 20 ms leaves 33 - 20 = 13 ms to
        // sleep; 32.5 ms leaves 0.5 ms, whose fraction is dropped.
        throttled.throttle(0.0167f, 0.033f);

        EXPECT_EQ(source.sleeps, c.sleeps);
        const double expectedElapsed = c.restarted ? 0.0 : c.sliceMilliseconds;
        EXPECT_NEAR(throttled.getElapsedMilliseconds(), expectedElapsed, 1e-9);
    }
}

TEST_F(TimerTest, ThrottleRestartsAfterItsSleepSoTheNextSliceStartsAfresh)
{
    timer.start();
    clock.advanceMilliseconds(20);
    timer.throttle(0.0167f, 0.033f);
    ASSERT_EQ(clock.sleeps, std::vector<unsigned>{13});

    // The next slice is measured from the end of the sleep, not from the throttle call.
    clock.advanceMilliseconds(10);
    // Had the 13 ms of sleep counted, the slice would be 23 ms and over the budget; measured from
    // the restart it is 10 ms.
    timer.throttle(0.0167f, 0.033f);
    EXPECT_EQ(clock.sleeps.size(), 1u);
    // The throttle that did nothing did not restart the timer either, so the slice grows to 10 +
    // 30 = 40 ms, past the pause, and the sleep is 1 ms.
    clock.advanceMilliseconds(30);
    timer.throttle(0.0167f, 0.033f);
    EXPECT_EQ(clock.sleeps, (std::vector<unsigned>{13, 1}));
}

TEST_F(TimerTest, ThrottleWritesNothingInNormalUse)
{
    CoutCapture capture;
    timer.start();
    clock.advanceMilliseconds(20);
    timer.throttle(0.0167f, 0.033f);
    EXPECT_EQ(capture.text(), "");
}

TEST_F(TimerTest, ThrottleReportsARestLongerThanThePause)
{
    // A counter that went backwards makes the rest longer than the pause.
    timer.start();
    clock.advanceMilliseconds(-500);
    CoutCapture capture;
    // Elapsed time is -0.5 s, so the budget has to be lower still, here -1 s, to count as spent.
    // The rest is then 0.5 - (-0.5) = 1 s, or 1000 ms, which is reported and still slept.
    timer.throttle(-1.f, 0.5f);
    EXPECT_EQ(capture.text(), "Sleep Wrong Diff 1000");
    EXPECT_EQ(clock.sleeps, std::vector<unsigned>{1000});
}

TEST_F(TimerTest, PrintElapsedWritesATimerLine)
{
    timer.start();
    clock.advanceMilliseconds(12.5);
    {
        CoutCapture capture;
        timer.printElapsed("load");
        EXPECT_EQ(capture.text(), "[Timer] load : 12.5\n");
    }
    {
        CoutCapture capture;
        // An empty label selects another format, with the value first and a fixed text after it.
        timer.printElapsed("");
        EXPECT_EQ(capture.text(), "[Timer] 12.5, 63src\\ombel\\utils\\Timer\n");
    }
}

TEST(SteadyTimeSource, CountsNanosecondsForwardAndIsTheTimersDefault)
{
    tools::SteadyTimeSource& steady = tools::SteadyTimeSource::getDefault();
    EXPECT_EQ(&steady, &tools::SteadyTimeSource::getDefault());
    EXPECT_EQ(steady.frequency(), 1000000000);
    const int64_t before = steady.now();
    steady.sleepMilliseconds(0);
    EXPECT_GE(steady.now(), before);

    // Made without a source, this timer runs on real time, so only the sign of the lapse can be
    // checked.
    tools::Timer timer;
    timer.start();
    EXPECT_GE(timer.getElapsedSeconds(), 0.0);
}

} // namespace
