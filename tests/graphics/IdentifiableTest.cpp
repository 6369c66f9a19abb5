/*
 * Checks how objects get their identifiers from a shared pool, which hands out ascending numbers
 * and passes over reserved ones. Objects draw from it when created or copied, while ids can also
 * be set directly, parsed from an attribute or read from a stream, and these paths differ in
 * whether they reserve. Tests place the pool's counter with restartAt before they predict an id,
 * since any new object moves it. The last test loads scripts on two threads while both create
 * objects.
 */
#include "graphics/Identifiable.h"
#include "graphics/IdPool.h"
#include "support/ResourceTestSupport.h"
#include "utils/ScriptLoader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{

using ombel::Identifiable;
using ombel::IdPool;

// The pool is process-wide: each test works in an id range of its own.
constexpr std::uint64_t rangeBase(int test)
{
    // Gives a test 2^40 ids, so test 3 starts at 3 * 2^40 and cannot reach the range of test 4.
    return std::uint64_t(test) << 40;
}

// The largest id, and also the one an id attribute falls back to when its text is no valid number.
constexpr std::uint64_t allBits = ~std::uint64_t(0);

bool isReserved(std::uint64_t id)
{
    // Moves the shared counter: after the call it stands past the tested id. A caller that goes on
    // to predict ids must call restartAt again. The query itself reserves nothing, so it can be
    // repeated.
    IdPool::restartAt(id);
    return IdPool::nextFreeId() != id;
}

struct Item : Identifiable
{
    // The copy constructor draws a new id, so a clone does not share the id of its source.
    Item* clone() const override { return new Item(*this); }
};

TEST(IdPool, NextFreeIdSkipsReservedIds)
{
    const std::uint64_t base = rangeBase(1);
    for (std::uint64_t offset : {1, 2, 4, 2})
        IdPool::reserve(base + offset); // reserving twice changes nothing

    struct Case
    {
        std::uint64_t restart;
        std::vector<std::uint64_t> expected;
    };
    // With 1, 2 and 4 reserved, a start at base gives 0, then jumps to 3, then 5 and 6. Starting
    // on a reserved id moves on to the next free one.
    const Case cases[] = {
        {base, {base, base + 3, base + 5, base + 6}},
        {base + 1, {base + 3, base + 5}},
        {base + 2, {base + 3}},
        {base + 4, {base + 5}},
    };
    for (const Case& c : cases)
    {
        IdPool::restartAt(c.restart);
        for (std::uint64_t expected : c.expected)
            EXPECT_EQ(IdPool::nextFreeId(), expected) << "restart at " << c.restart - base;
    }
}

TEST(IdPool, HandedOutIdsAreNotReservedAndTheCounterWraps)
{
    const std::uint64_t base = rangeBase(2);
    IdPool::restartAt(base);
    EXPECT_EQ(IdPool::nextFreeId(), base);
    // The same id comes out twice because handing it out leaves no reservation; uniqueness rests
    // on the counter moving forward.
    IdPool::restartAt(base);
    EXPECT_EQ(IdPool::nextFreeId(), base);

    // From the next-to-largest id: the free ones of the two largest, then past the largest to the first free id from
    // 0. The pool is the process's: objects of earlier tests keep the ids they took (an id of all bits among them).
    std::vector<std::uint64_t> expected;
    // The expected list has to be complete before the counter is placed for the real check,
    // because isReserved and the probe from 0 both move it.
    for (const std::uint64_t id : {allBits - 1, allBits})
        if (!isReserved(id))
            expected.push_back(id);
    IdPool::restartAt(0);
    expected.push_back(IdPool::nextFreeId());
    IdPool::restartAt(allBits - 1);
    for (const std::uint64_t id : expected)
        EXPECT_EQ(IdPool::nextFreeId(), id);
}

TEST(Identifiable, NewObjectsAndCopiesTakeFreshUnreservedIds)
{
    const std::uint64_t base = rangeBase(3);
    // Leaves a gap behind base, so the original takes base and the copy has to skip to base + 2.
    IdPool::reserve(base + 1);
    IdPool::restartAt(base);

    Item original;
    original.setAttribute("objectName", "hero");
    original.setAttribute("colour", "red");
    EXPECT_EQ(original.getId(), base);

    Item copy(original);
    EXPECT_EQ(copy.getId(), base + 2);
    EXPECT_EQ(copy.getObjectName(), "hero");
    EXPECT_EQ(copy.getUnknownAttributes(), original.getUnknownAttributes());

    Item assigned;
    const std::uint64_t assignedId = assigned.getId();
    // Unlike copy construction, assignment keeps the target's own id and takes over the name.
    assigned = original;
    EXPECT_EQ(assigned.getId(), assignedId);
    EXPECT_EQ(assigned.getObjectName(), "hero");

    EXPECT_FALSE(isReserved(base));
    EXPECT_FALSE(isReserved(base + 2));

    // The two reservation checks above moved the counter, so it is placed anew before the next ids
    // are predicted.
    IdPool::restartAt(base + 10);
    EXPECT_EQ(copy.renewId(), base + 10);
    EXPECT_EQ(copy.getId(), base + 10);
    EXPECT_EQ(Identifiable::newId(), base + 11);
}

TEST(Identifiable, SetIdReservesOnlyWhenAsked)
{
    const std::uint64_t base = rangeBase(4);
    Item item;
    item.setId(base, false);
    EXPECT_EQ(item.getId(), base);
    // Asks whether base is reserved, not whether it is in use: the pool may still hand out an id
    // set without reservation.
    EXPECT_FALSE(isReserved(base));

    item.setId(base + 1, true);
    EXPECT_EQ(item.getId(), base + 1);
    EXPECT_TRUE(isReserved(base + 1));

    Identifiable::reserveId(base + 2);
    EXPECT_TRUE(isReserved(base + 2));
}

TEST(Identifiable, IdAttributeIsParsedAndReserved)
{
    const std::uint64_t base = rangeBase(5);
    struct Case
    {
        std::string value;
        std::uint64_t expected;
    };
    // Leading blanks and trailing words are tolerated. Text without a number, empty text and a
    // number too large for 64 bits all yield the largest id, which then gets reserved like a valid
    // one.
    const Case cases[] = {
        {std::to_string(base + 42), base + 42},
        {" " + std::to_string(base + 7) + " trailing", base + 7},
        {"abc", allBits},
        {"", allBits},
        {"18446744073709551616", allBits}, // one past the largest id
    };
    for (const Case& c : cases)
    {
        Item item;
        item.setAttribute("id", c.value);
        EXPECT_EQ(item.getId(), c.expected) << '"' << c.value << '"';
        EXPECT_TRUE(isReserved(c.expected)) << '"' << c.value << '"';
    }

    // The object that would have got a reserved id gets the next one.
    IdPool::restartAt(base + 42);
    EXPECT_EQ(Item().getId(), base + 43);

    Item other;
    const std::uint64_t id = other.getId();
    // Attribute names are case-sensitive, so "ID" leaves the id alone and is stored as an unknown
    // attribute.
    other.setAttribute("ID", "5");
    EXPECT_EQ(other.getId(), id);
    EXPECT_EQ(other.getUnknownAttributes().at("ID"), "5");
}

TEST(Identifiable, StreamRoundTripDoesNotReserve)
{
    const std::uint64_t base = rangeBase(6);
    Item written;
    written.setId(base + 3, false);
    std::ostringstream out;
    out << written;
    EXPECT_EQ(out.str(), "id " + std::to_string(base + 3) + "\n");

    Item read;
    std::istringstream in(out.str() + "next");
    in >> read;
    EXPECT_EQ(read.getId(), base + 3);
    // Reading from a stream sets the id without reserving it, in contrast to the id attribute.
    EXPECT_FALSE(isReserved(base + 3));
    std::string rest;
    in >> rest;
    EXPECT_EQ(rest, "next");
}

TEST(Identifiable, StreamInputKeepsTheIdWithoutAnIdLine)
{
    // Covers another keyword, a bad number, a missing number and an empty stream. Here "abc"
    // leaves the old id, whereas the attribute would set the largest one.
    for (const std::string text : {"name 5", "id abc", "id", ""})
    {
        Item item;
        const std::uint64_t id = item.getId();
        std::istringstream in(text);
        in >> item;
        EXPECT_EQ(item.getId(), id) << '"' << text << '"';
    }
}

// Loading threads: two threads read script files (objects made from templates of a dependency file, each
// reserving the id its file names) while making objects; run under the thread sanitizer it shows the loader's
// and the pool's locks.
TEST(IdPool, TwoLoadingThreadsReadScriptsAndMakeIdsTogether)
{
    const std::uint64_t base = rangeBase(7);
    // Ids named in the files start 2^30 above the counter's start, so the objects made in the
    // loops stay clearly below them.
    const std::uint64_t fileIds = base + (std::uint64_t(1) << 30);
    constexpr int Threads = 2;
    constexpr int Loads = 40;
    constexpr int ObjectsPerFile = 5;

    tools::ScriptLoader* loader = tools::ScriptLoader::getInstance();
    // Registered before any thread starts, because the templates in both files are built from this
    // class.
    loader->getClassFactory().add("Item", std::make_unique<Item>(), true);
    testsupport::ScratchDirectory scratch;
    std::vector<std::string> mains;
    for (int t = 0; t < Threads; ++t)
    {
        const std::string kind = "kind" + std::to_string(t);
        const std::string templates = scratch.write(kind + ".txt", "template Item " + kind + "\n{\n}\n");
        std::string text = "dependency \"" + templates + "\"\n";
        for (int i = 0; i < ObjectsPerFile; ++i)
        {
            // Numbers run on across the files: thread 0 names offsets 0 to 4 and thread 1 offsets
            // 5 to 9.
            const std::uint64_t id = fileIds + std::uint64_t(t * ObjectsPerFile + i);
            text += kind + " item" + std::to_string(i) + "\n{\nid " + std::to_string(id) + "\n}\n";
        }
        mains.push_back(scratch.write("main" + std::to_string(t) + ".txt", text));
    }

    IdPool::restartAt(base);
    // Sized before the threads start, so each thread appends to its own inner vector and the outer
    // ones do not reallocate.
    std::vector<std::vector<std::uint64_t>> made(Threads);
    std::vector<std::vector<std::uint64_t>> loaded(Threads);
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
    {
        threads.emplace_back(
            [&, t]
            {
                for (int load = 0; load < Loads; ++load)
                {
                    const std::unique_ptr<tools::Scriptable> last = loader->loadFile(mains[t]);
                    const auto* item = dynamic_cast<const Item*>(last.get());
                    // A failed load or an object of another type is recorded as the largest id,
                    // which makes the comparison after the join fail.
                    loaded[t].push_back(item != nullptr ? item->getId() : allBits);
                    for (int i = 0; i < 10; ++i)
                        made[t].push_back(Item().getId());
                }
            });
    }
    // The results may be read only after both threads have ended.
    for (std::thread& thread : threads)
        thread.join();

    std::set<std::uint64_t> distinct;
    std::size_t count = 0;
    for (int t = 0; t < Threads; ++t)
    {
        for (std::uint64_t id : made[t])
        {
            EXPECT_LT(id, fileIds);
            // An id given out twice would shrink the set below the count.
            distinct.insert(id);
            ++count;
        }
        // The last block of the file is handed out, with the id its file names.
        for (std::uint64_t id : loaded[t])
            EXPECT_EQ(id, fileIds + std::uint64_t(t * ObjectsPerFile + ObjectsPerFile - 1));
    }
    EXPECT_EQ(distinct.size(), count);
    // Reservations are checked last, since each check moves the counter that the threads were
    // drawing from.
    for (int i = 0; i < Threads * ObjectsPerFile; ++i)
        EXPECT_TRUE(isReserved(fileIds + std::uint64_t(i))) << i;
    // Drops the loader with its registered prototype and templates, so later tests start with a
    // new one.
    tools::ScriptLoader::destroyInstance();
}

} // namespace
