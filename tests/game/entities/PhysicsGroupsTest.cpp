// PhysicsGroups.h: the named groups, and the start-up groups and pairs as the physics world has always been set up.
#include "game/entities/PhysicsGroups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <tuple>
#include <vector>

namespace
{

bool isNamed(int group)
{
    // A number that is not in the list leaves the search at its end, which gives false.
    return std::find(std::begin(PhysicsGroup::All), std::end(PhysicsGroup::All), group) != std::end(PhysicsGroup::All);
}

TEST(PhysicsGroupsTest, TheNamedGroupsAreListedOnceEachInNumberOrder)
{
    // Finds the first neighbours that do not strictly rise, so a repeated group is caught as well
    // as one out of order: both 4, 4 and 5, 4 satisfy a >= b.
    const auto notAfter = std::adjacent_find(std::begin(PhysicsGroup::All), std::end(PhysicsGroup::All),
                                             [](int a, int b) { return a >= b; });
    // The message is built only when the check fails. Then notAfter points at a real element, so
    // the end is not dereferenced.
    EXPECT_EQ(notAfter, std::end(PhysicsGroup::All)) << "at " << *notAfter;
}

TEST(PhysicsGroupsTest, EveryGroupTheStartupTablesUseIsNamed)
{
    for (int group : PhysicsGroup::Startup)
        EXPECT_TRUE(isNamed(group)) << group;
    // The pairs carry their own group numbers, so both sides are checked apart from the list of
    // start-up groups.
    for (const PhysicsGroup::Pair& pair : PhysicsGroup::StartupPairs)
    {
        EXPECT_TRUE(isNamed(pair.first)) << pair.first;
        EXPECT_TRUE(isNamed(pair.second)) << pair.second;
    }
}

TEST(PhysicsGroupsTest, StartupGroupsAreTheKnownListInOrder)
{
    // Compared place by place, so moving a group fails the test even if the set stays the same: 10
    // stands between 7 and 8, and 20 comes after 28.
    const std::vector<int> expected = {3,  1,  2,  4,  5,  6,  7,  10, 8,  9,  11, 12, 13, 16, 17, 18,
                                       14, 15, 19, 21, 23, 24, 25, 26, 27, 28, 20, 33, 34, 35, 36, 39};
    EXPECT_EQ(std::vector<int>(std::begin(PhysicsGroup::Startup), std::end(PhysicsGroup::Startup)), expected);
}

TEST(PhysicsGroupsTest, StartupPairsAreTheKnownListInOrderWithTheirFlags)
{
    using Row = std::tuple<int, int, bool>;
    // Each row is first group, second group, colliding flag. The order inside a pair counts too:
    // {1, 3} would not match {3, 1}.
    const std::vector<Row> expected = {
        {8, 20, false}, {8, 17, false},  {8, 3, false},   {8, 6, false},   {8, 5, false},   {9, 1, false},
        {9, 3, false},  {1, 3, true},    {6, 3, true},    {10, 1, false},  {7, 3, false},   {2, 3, false},
        {4, 1, false},  {5, 1, false},   {1, 11, false},  {1, 12, true},   {14, 1, false},  {13, 1, false},
        {1, 16, true},  {1, 17, true},   {17, 16, true},  {17, 17, true},  {17, 18, false}, {17, 3, true},
        {15, 1, false}, {1, 19, true},   {6, 19, true},   {21, 3, true},   {23, 6, false},  {21, 1, true},
        {27, 1, true},  {2, 27, false},  {1, 35, true},   {23, 35, false}, {1, 24, true},   {23, 20, false},
        {25, 3, true},  {1, 25, true},   {23, 25, false}, {23, 26, false}, {28, 3, false},  {34, 3, true},
        {34, 1, false}, {23, 33, false}, {1, 33, true},   {36, 3, false},  {36, 1, false},  {23, 38, false},
        {1, 39, false}, {39, 39, true}};
    std::vector<Row> actual;
    // Copied into tuples because these compare and print member by member.
    for (const PhysicsGroup::Pair& pair : PhysicsGroup::StartupPairs)
        actual.emplace_back(pair.first, pair.second, pair.colliding);
    EXPECT_EQ(actual, expected);
}

} // namespace

namespace
{

// A hurting group meets the player's body as a sensor: its pair with his body reports contacts and pushes nothing.
TEST(PhysicsGroupsTest, EveryHurtingGroupMeetsThePlayersBodyWithoutAPush)
{
    for (int group : PhysicsGroup::HurtingGroups)
    {
        EXPECT_TRUE(isNamed(group)) << group;
        bool met = false;
        const auto look = [&](const PhysicsGroup::Pair& pair)
        {
            // A pair may name the two groups either way round, so both orders are tried.
            if ((pair.first == group && pair.second == PhysicsGroup::PlayerBody) ||
                (pair.second == group && pair.first == PhysicsGroup::PlayerBody))
            {
                met = true;
                EXPECT_FALSE(pair.colliding) << group;
            }
        };
        // Both tables are gone through to the end without stopping at a match, so a colliding pair
        // in the second is found even if the first holds a good one.
        std::for_each(std::begin(PhysicsGroup::StartupPairs), std::end(PhysicsGroup::StartupPairs), look);
        std::for_each(std::begin(PhysicsGroup::FightPairs), std::end(PhysicsGroup::FightPairs), look);
        // Without this, a hurting group that has no pair with the player's body would pass, as the
        // flag check would not run.
        EXPECT_TRUE(met) << group << " never meets the player's body";
    }
}

} // namespace
