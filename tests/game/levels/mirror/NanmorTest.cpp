/*
 * Checks that each add function makes a Pnj, lists it last with the game manager and gives it the
 * expected behaviour, line count and place, and that the talk boxes come in a fixed order.
 */
#include "game/levels/mirror/Nanmor.h"

#include "game/entities/Pnj.h"
#include "game/states/GameManager.h"
#include "support/EntitySupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using NanmorTest = testsupport::EntityFixture;

TEST_F(NanmorTest, TheCallingAndTheThankfulNanmorStandInOnePlaceWithTheirOwnLines)
{
    struct Row
    {
        Pnj* (*add)();
        int behaviour;
        std::size_t lines;
    };
    // One row for each maker: their 2 + 1 lines add up to the three boxes checked in the next
    // test.
    const Row rows[] = {{&Nanmor::addCalling, 5, 2u}, {&Nanmor::addThankful, 6, 1u}};
    for (const Row& row : rows)
    {
        Pnj* made = row.add();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(GameManager::getInstance()->characters.back(), made) << "listed by the game manager";
        EXPECT_EQ(made->behaviour, row.behaviour);
        EXPECT_EQ(made->dialogs.size(), row.lines);
        EXPECT_FLOAT_EQ(made->x, Nanmor::X);
        EXPECT_FLOAT_EQ(made->y, Nanmor::Y);
    }
}

TEST_F(NanmorTest, HisBoxesAreTheCallTheRulesAndTheThanksInOneSize)
{
    const std::vector<TalkBox> boxes = Nanmor::talkBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    const char* const keys[] = {"dial_pnj_1", "Help", "dial_pnj_end_1"};
    for (std::size_t i = 0; i < boxes.size(); ++i)
    {
        EXPECT_EQ(boxes[i].key, keys[i]);
        EXPECT_EQ(boxes[i].size, kinra::Vector2<float>(850.f, 200.f)) << keys[i];
    }
}

} // namespace
