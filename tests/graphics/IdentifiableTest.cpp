#include "graphics/Identifiable.h"
#include "graphics/IdPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using ombel::Identifiable;
using ombel::IdPool;

// The pool is process-wide: each test works in an id range of its own.
constexpr std::uint64_t rangeBase(int test)
{
    return std::uint64_t(test) << 40;
}

constexpr std::uint64_t allBits = ~std::uint64_t(0);

bool isReserved(std::uint64_t id)
{
    IdPool::restartAt(id);
    return IdPool::nextFreeId() != id;
}

struct Item : Identifiable
{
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
    IdPool::restartAt(base);
    EXPECT_EQ(IdPool::nextFreeId(), base);

    IdPool::restartAt(allBits - 1);
    EXPECT_EQ(IdPool::nextFreeId(), allBits - 1);
    EXPECT_EQ(IdPool::nextFreeId(), allBits);
    EXPECT_EQ(IdPool::nextFreeId(), 0u);
}

TEST(Identifiable, NewObjectsAndCopiesTakeFreshUnreservedIds)
{
    const std::uint64_t base = rangeBase(3);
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
    assigned = original;
    EXPECT_EQ(assigned.getId(), assignedId);
    EXPECT_EQ(assigned.getObjectName(), "hero");

    EXPECT_FALSE(isReserved(base));
    EXPECT_FALSE(isReserved(base + 2));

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
    EXPECT_FALSE(isReserved(base + 3));
    std::string rest;
    in >> rest;
    EXPECT_EQ(rest, "next");
}

TEST(Identifiable, StreamInputKeepsTheIdWithoutAnIdLine)
{
    for (const std::string text : {"name 5", "id abc", "id", ""})
    {
        Item item;
        const std::uint64_t id = item.getId();
        std::istringstream in(text);
        in >> item;
        EXPECT_EQ(item.getId(), id) << '"' << text << '"';
    }
}

} // namespace
