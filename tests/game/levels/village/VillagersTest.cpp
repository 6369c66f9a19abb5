/*
 * Checks the villagers made for the village and the talk boxes for their lines. Both follow one
 * table order, so a villager's index gives its behaviour and where its boxes start. Making the
 * villagers also appends them to the game manager's characters.
 */
#include "game/levels/village/Villagers.h"

#include "game/entities/Pnj.h"
#include "game/states/GameManager.h"
#include "support/EntitySupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using VillagersTest = testsupport::EntityFixture;

TEST_F(VillagersTest, MakesTheVillagersInTableOrderEachWithItsLines)
{
    // The list may already hold entities, so the new ones are found from this offset.
    const std::size_t before = GameManager::getInstance()->characters.size();
    const std::array<Pnj*, Villagers::Count> made = Villagers::make();
    const std::vector<Entity*>& characters = GameManager::getInstance()->characters;
    ASSERT_EQ(characters.size(), before + Villagers::Count);
    for (std::size_t i = 0; i < made.size(); ++i)
    {
        ASSERT_NE(made[i], nullptr) << i;
        EXPECT_EQ(characters[before + i], made[i]) << i;
        // Behaviours follow the index from 7: the first villager has 7, the eleventh 17.
        EXPECT_EQ(made[i]->behaviour, 7 + static_cast<int>(i));
        EXPECT_EQ(made[i]->dialogs.size(), i == 0 ? 6u : 1u) << "the old archer has six lines";
    }
    EXPECT_FLOAT_EQ(made[0]->x, 880.f);
    EXPECT_FLOAT_EQ(made[0]->y, 810.f);
    EXPECT_FLOAT_EQ(made[10]->x, 3260.f);
    EXPECT_FLOAT_EQ(made[10]->y, 3085.f);
}

TEST_F(VillagersTest, TheBoxesAreEveryLineInTableOrderInItsVillagersBox)
{
    const std::vector<TalkBox> boxes = Villagers::talkBoxes();
    ASSERT_EQ(boxes.size(), 16u);
    struct Row
    {
        std::size_t index;
        const char* key;
        float height;
    };
    // Boxes 0 to 5 are the first villager's six lines; after that each villager has one, so box 6
    // is the second villager's and box 15 the eleventh's: 6 + 10 = 16.
    const Row rows[] = {{0, "dial_pnj_1", 220.f},
                        {5, "dial_pnj_6", 220.f},
                        {6, "dial_pnj_1-1", 220.f},
                        {7, "dial_pnj_2-1", 150.f},
                        {15, "dial_pnj_10-1", 150.f}};
    for (const Row& row : rows)
    {
        EXPECT_EQ(boxes[row.index].key, row.key) << row.index;
        EXPECT_EQ(boxes[row.index].size.x, 1280.f) << row.index;
        EXPECT_EQ(boxes[row.index].size.y, row.height) << row.index;
    }
}

} // namespace
