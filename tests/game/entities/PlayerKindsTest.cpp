// PlayerKinds.cpp, PlayerTop and PlayerISO: the kind each group of levels gets, and what a bodiless kind means to
// the player services; the prison's fresh hero.
#include "game/common/ProgramState.h"
#include "game/entities/PlayerISO.h"
#include "game/entities/PlayerJail.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/entities/PlayerScroll.h"
#include "game/entities/PlayerTop.h"
#include "support/EntitySupport.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace
{

class PlayerKindsTest : public testsupport::EntityFixture
{
};

// Health and arrows pass from the old hero to the new one, so 1 and 4 reappear; the bow and the
// items set on the first hero must not.
TEST_F(PlayerKindsTest, EachGroupGetsItsKindCarryingHitPointsAndArrowsOnly)
{
    const struct
    {
        int mask;
        // A reference is enough, since type_info objects live until the program ends.
        const std::type_info& kind;
    } rows[] = {
        {GROUP_TOP_VIEW, typeid(PlayerTop)},
        {GROUP_ISOMETRIC, typeid(PlayerISO)},
        {GROUP_SIDE_VIEW, typeid(PlayerScroll)},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.kind.name());
        // Starts each row from reset players, so the kind made by the row before has no part in
        // the result.
        PlayerKindRegistry::getInstance()->resetPlayers();
        Player* first = currentPlayer();
        first->health = 1;
        first->arrows = 4;
        first->hasBow = true;
        first->addItem(1);
        switchPlayerKind(row.mask);
        Player* made = currentPlayer();
        ASSERT_NE(made, first);
        // typeid on the dereferenced pointer compares the exact dynamic type, so a class derived
        // from the expected one would fail.
        EXPECT_EQ(typeid(*made), row.kind);
        EXPECT_EQ(made->health, 1);
        EXPECT_EQ(made->arrows, 4);
        EXPECT_FALSE(made->hasBow);
        EXPECT_TRUE(made->items.empty());
        EXPECT_EQ(made->type, 1);
    }
}

TEST_F(PlayerKindsTest, TheTopViewAndIsometricKindsStartWithTheirFlagsDown)
{
    switchPlayerKind(GROUP_TOP_VIEW);
    auto* top = currentPlayerAs<PlayerTop>();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->plainArrowHitEnemy, 0);
    EXPECT_EQ(top->mazeArrows, 0.f);
    EXPECT_FALSE(top->moving);
    EXPECT_FALSE(top->aiming);
    EXPECT_FALSE(top->footstepPlaying);
    EXPECT_EQ(top->bodies.size(), 1u) << "its own box body";
    // Asking for a kind the current hero does not have gives null, so callers must test the
    // result.
    EXPECT_EQ(currentPlayerAs<PlayerISO>(), nullptr);
    EXPECT_EQ(currentScrollPlayer(), nullptr);
}

// hurtPlayer leaves this kind's health at its starting 3.
TEST_F(PlayerKindsTest, TheIsometricKindIsHurtOnlyDirectly)
{
    switchPlayerKind(GROUP_ISOMETRIC);
    auto* iso = currentPlayerAs<PlayerISO>();
    ASSERT_NE(iso, nullptr);
    EXPECT_EQ(iso->armed, 0);
    hurtPlayer(1);
    EXPECT_EQ(iso->health, 3) << "only the side-view hero is hurt this way";
}

// Unlike the other groups, the prison drops health 1 and arrows 4 and starts again at 3 and 10.
// The second pass begins with a prison hero already in place, which shows that switching from
// prison to prison also makes a new one.
TEST_F(PlayerKindsTest, ThePrisonGetsAFreshHeroEachTime)
{
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        Player* before = currentPlayer();
        before->health = 1;
        before->arrows = 4;
        before->addItem(1);
        switchPlayerKind(GROUP_PRISON);
        Player* made = currentPlayer();
        ASSERT_NE(made, before);
        EXPECT_EQ(typeid(*made), typeid(PlayerJail));
        EXPECT_EQ(made->health, 3);
        EXPECT_EQ(made->arrows, 10);
        EXPECT_TRUE(made->items.empty());
        EXPECT_EQ(made->type, 1);
    }
}

} // namespace
