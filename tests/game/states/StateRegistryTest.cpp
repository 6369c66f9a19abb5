// StateRegistry's level rows: handed over whole, they set their flags' factories and answer the look-ups by flag, by
// numpad key and of the row after a flag; values no row has find nothing.
#include "game/states/StateRegistry.h"
#include "game/states/MotherState.h"
#include "support/GameStateSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeindex>
#include <typeinfo>

namespace
{

/// A level screen told apart from the registry's fallback.
class RowMadeLevel : public MotherState
{
};

std::unique_ptr<MotherState> makeRowMadeLevel()
{
    return std::make_unique<RowMadeLevel>();
}

LevelRow rowOf(ePROGRAM_STATE flag, const char* name, int numpadKey)
{
    return LevelRow{flag,
                    name,
                    &makeRowMadeLevel,
                    "section",
                    numpadKey,
                    LevelGroup::SideView,
                    levelMusic(MusicAreaField::None, 1.f, "bgm_menu")};
}

using StateRegistryTest = testsupport::GameStateFixture;

TEST_F(StateRegistryTest, RowsSetTheirFlagsFactoriesAndReplaceTheRowsBefore)
{
    StateRegistry* registry = StateRegistry::getInstance();
    registry->setLevels({rowOf(STATE_LEVEL3, "first", 2)});
    registry->setLevels({rowOf(STATE_LEVEL_BOSS, "boss", 1), rowOf(STATE_LABYRINTH, "labyrinth", 0)});

    ASSERT_EQ(registry->levels().size(), 2u);
    EXPECT_STREQ(registry->levels()[0].name, "boss");
    EXPECT_STREQ(registry->levels()[1].name, "labyrinth");
    EXPECT_EQ(registry->levelOf(STATE_LEVEL3), nullptr);
    for (int flag : {STATE_LEVEL_BOSS, STATE_LABYRINTH})
    {
        std::unique_ptr<MotherState> made = registry->make(flag);
        ASSERT_NE(made, nullptr) << flag;
        EXPECT_EQ(std::type_index(typeid(*made)), std::type_index(typeid(RowMadeLevel))) << flag;
    }
}

TEST_F(StateRegistryTest, LooksUpRowsByFlagAndByNumpadKey)
{
    StateRegistry* registry = StateRegistry::getInstance();
    registry->setLevels({rowOf(STATE_LEVEL1, "one", 4), rowOf(STATE_LEVEL3_PRISON, "prison", 0)});
    const struct
    {
        int flag;
        const char* name; ///< null: no row
    } byFlag[] = {{STATE_LEVEL1, "one"},
                  {STATE_LEVEL3_PRISON, "prison"},
                  {STATE_LEVEL3, nullptr},
                  {STATE_MENU_CHOICE, nullptr},
                  {STATE_LEVEL1 | STATE_LEVEL3_PRISON, nullptr},
                  {0, nullptr}};
    for (const auto& c : byFlag)
    {
        const LevelRow* row = registry->levelOf(c.flag);
        if (c.name == nullptr)
        {
            EXPECT_EQ(row, nullptr) << c.flag;
            continue;
        }
        ASSERT_NE(row, nullptr) << c.flag;
        EXPECT_STREQ(row->name, c.name) << c.flag;
    }
    // Key 0 is a row's "no key": it jumps nowhere.
    const struct
    {
        int key;
        int flag; ///< 0: no row
    } byKey[] = {{4, STATE_LEVEL1}, {0, 0}, {1, 0}, {9, 0}, {-4, 0}};
    for (const auto& c : byKey)
    {
        const LevelRow* row = registry->levelOfNumpadKey(c.key);
        EXPECT_EQ(row != nullptr ? static_cast<int>(row->flag) : 0, c.flag) << c.key;
    }
}

// The row after a flag's is the next in the order handed over, whatever the flags' values.
TEST_F(StateRegistryTest, TheRowAfterAFlagIsTheNextInOrder)
{
    StateRegistry* registry = StateRegistry::getInstance();
    registry->setLevels(
        {rowOf(STATE_LEVEL3_PRISON, "prison", 0), rowOf(STATE_LEVEL1, "one", 4), rowOf(STATE_LEVEL_BOSS, "boss", 0)});
    const struct
    {
        int flag;
        int after; ///< 0: no row
    } cases[] = {{STATE_LEVEL3_PRISON, STATE_LEVEL1},
                 {STATE_LEVEL1, STATE_LEVEL_BOSS},
                 {STATE_LEVEL_BOSS, 0},
                 {STATE_LEVEL3, 0},
                 {STATE_MENU_CHOICE, 0},
                 {0, 0}};
    for (const auto& c : cases)
    {
        const LevelRow* row = registry->levelAfter(c.flag);
        EXPECT_EQ(row != nullptr ? static_cast<int>(row->flag) : 0, c.after) << c.flag;
    }
    registry->setLevels({});
    EXPECT_EQ(registry->levelAfter(STATE_LEVEL1), nullptr);
}

} // namespace
