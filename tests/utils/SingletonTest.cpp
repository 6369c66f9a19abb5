/*
 * Exercises the tools::Singleton template through small classes derived from it: creation by
 * racing threads, lookup without creation, destruction followed by re-creation, and what a
 * destructor still sees of its own instance. The constructor of Counted adds to a static counter,
 * so a test reads that counter next to the pointers it gets to tell how often an object was built.
 * Instance and counter both outlive a test, so the fixture destroys the one and zeroes the other
 * before each test. The teardown test uses two classes of its own, whose destructors leave what
 * they saw in namespace-level pointers.
 */
#include "utils/Singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{

/// Counts its constructions; the constructor yields a while so that racing callers overlap it.
class Counted : public tools::Singleton<Counted>
{
public:
    static std::atomic<int> constructions;
    int value = 7;

private:
    // The constructor is private, so the base template can build the object only as a friend.
    friend class tools::Singleton<Counted>;

    Counted()
    {
        constructions.fetch_add(1);
        for (int i = 0; i < 1000; ++i)
            std::this_thread::yield();
    }
};

std::atomic<int> Counted::constructions{0};

/// What the destructors below saw of their own published instance.
const void* seenByWatched = nullptr;
const void* seenByKept = nullptr;

class Watched : public tools::Singleton<Watched>
{
    friend class tools::Singleton<Watched>;
    ~Watched() { seenByWatched = getExistingInstance(); }
};

class Kept : public tools::Singleton<Kept, tools::Teardown::Published>
{
    friend class tools::Singleton<Kept, tools::Teardown::Published>;
    ~Kept() { seenByKept = getExistingInstance(); }
};

class SingletonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Counted::destroyInstance();
        Counted::constructions = 0;
    }
    void TearDown() override { Counted::destroyInstance(); }
};

TEST_F(SingletonTest, ThreadsRacingOnFirstCreationGetOneInstance)
{
    constexpr int Threads = 8;
    for (int round = 0; round < 20; ++round)
    {
        Counted::destroyInstance();
        Counted::constructions = 0;
        std::atomic<int> ready{0};
        std::atomic<bool> go{false};
        std::vector<Counted*> seen(Threads, nullptr);
        std::vector<std::thread> threads;
        for (int i = 0; i < Threads; ++i)
            threads.emplace_back(
                [&, i]
                {
                    ready.fetch_add(1);
                    // Every thread waits here until all eight have counted themselves in, so the
                    // getInstance calls start close together instead of one after the other.
                    while (!go.load())
                        std::this_thread::yield();
                    // Each thread writes only its own element, so the vector needs no lock; the
                    // joins order these writes before the reads below.
                    seen[i] = Counted::getInstance();
                    EXPECT_EQ(seen[i]->value, 7);
                });
        while (ready.load() < Threads)
            std::this_thread::yield();
        go = true;
        for (std::thread& thread : threads)
            thread.join();

        EXPECT_EQ(Counted::constructions.load(), 1) << "round " << round;
        for (Counted* instance : seen)
            EXPECT_EQ(instance, Counted::getExistingInstance()) << "round " << round;
    }
}

TEST_F(SingletonTest, GetExistingInstanceNeverCreates)
{
    EXPECT_EQ(Counted::getExistingInstance(), nullptr);
    EXPECT_EQ(Counted::getExistingInstance(), nullptr);
    EXPECT_EQ(Counted::constructions.load(), 0);

    Counted* made = Counted::getInstance();
    EXPECT_EQ(Counted::getExistingInstance(), made);
    EXPECT_EQ(Counted::getInstance(), made);
    EXPECT_EQ(Counted::constructions.load(), 1);
}

TEST_F(SingletonTest, DestroyThenGetMakesANewInstance)
{
    // 42 differs from the initial 7, so reading 7 afterwards shows a newly built object and not
    // the old one handed back.
    Counted::getInstance()->value = 42;
    Counted::destroyInstance();
    EXPECT_EQ(Counted::getExistingInstance(), nullptr);

    Counted* again = Counted::getInstance();
    EXPECT_EQ(again->value, 7);
    EXPECT_EQ(Counted::constructions.load(), 2);
}

TEST_F(SingletonTest, DestroyWithoutAnInstanceDoesNothing)
{
    Counted::destroyInstance();
    Counted::destroyInstance();
    EXPECT_EQ(Counted::getExistingInstance(), nullptr);
    EXPECT_EQ(Counted::constructions.load(), 0);
}

TEST(SingletonTeardown, TheDestructorSeesTheInstanceOnlyWhenTeardownKeepsItPublished)
{
    // A start value other than null gives the check below its meaning: only the destructor can
    // have put null there.
    seenByWatched = &seenByWatched;
    Watched::getInstance();
    Watched::destroyInstance();
    EXPECT_EQ(seenByWatched, nullptr);

    const Kept* kept = Kept::getInstance();
    Kept::destroyInstance();
    // kept is compared by address only, since its object is already destroyed.
    EXPECT_EQ(seenByKept, kept);
    EXPECT_EQ(Kept::getExistingInstance(), nullptr);
}

} // namespace
