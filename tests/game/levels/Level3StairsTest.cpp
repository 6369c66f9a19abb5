/*
 * Checks the stairs level once it is built and while it updates: where its exit begins, how the
 * hero is placed and equipped, and how its torches look. The fixture sets the section text and
 * fetches the scroll player first; each test then builds the level itself, so it can prepare the
 * hero or a file on disk beforehand. Results are read back from the hero, the pending switch and
 * the entity lists of GameManager.
 */
#include "game/levels/Level3Stairs.h"

#include "game/common/ProgramState.h"
#include "game/enemies/Bandit.h"
#include "game/entities/Bonus.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PlayerScroll.h"
#include "game/entities/Torch.h"
#include "game/states/GameManager.h"
#include "game/states/LevelTransition.h"
#include "graphics/Sprite.h"
#include "support/GameStateSupport.h"
#include "support/LevelFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace
{

// Picks out the entities of one type by dynamic_cast and keeps the list's order, which the torch
// test needs for its checks by index. A null entry fails the cast and is skipped. The pointers are
// borrowed from the list.
template <typename T>
std::vector<T*> listed(const std::vector<Entity*>& list)
{
    std::vector<T*> found;
    for (Entity* entity : list)
        if (auto* one = dynamic_cast<T*>(entity))
            found.push_back(one);
    return found;
}

class Level3StairsTest : public testsupport::LevelFixture
{
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        useSectionText("name=level3Stairs;physic_group_id=3;svg_count=3;svg_0_x=0;svg_0_y=0;svg_0_file=NULL;"
                       "svg_1_x=1280;svg_1_y=0;svg_1_file=NULL;svg_2_x=2560;svg_2_y=0;svg_2_file=NULL;");
        hero = currentScrollPlayer();
        ASSERT_NE(hero, nullptr);
    }

    Level3Stairs* buildStairs() { return build<Level3Stairs>(STATE_LEVEL3_STAIRS); }

    PlayerScroll* hero = nullptr;
};

TEST_F(Level3StairsTest, ExitOpensFromItsLineOn)
{
    struct Row
    {
        float x;
        int pending;
    };
    // The rows share one level and the pending switch is not cleared between them, so the row that
    // opens the exit has to come last. 2499.9 and 2500 fix the limit as inclusive.
    const Row rows[] = {{300.f, 0}, {2499.9f, 0}, {2500.f, STATE_LOADING}};
    Level3Stairs* stairs = buildStairs();
    for (const Row& row : rows)
    {
        hero->x = row.x;
        stairs->update();
        EXPECT_EQ(pendingSwitch(), row.pending) << "x " << row.x;
    }
    EXPECT_EQ(nextLevel, STATE_LEVEL_BOSS);
    // Bandits left alive keep nobody in.
    EXPECT_EQ(listed<Bandit>(GameManager::getInstance()->characters).size(), 12u);
}

TEST_F(Level3StairsTest, HeroIsPlacedAndFullyEquipped)
{
    // Raised before the build, so that finding both false afterwards shows that building the level
    // clears them.
    hero->leftCornerContact = true;
    hero->rightCornerContact = true;
    buildStairs();
    EXPECT_FLOAT_EQ(hero->x, 300.f);
    EXPECT_FLOAT_EQ(hero->y, 200.f);
    EXPECT_EQ(hero->health, 4);
    EXPECT_EQ(hero->arrows, 20);
    EXPECT_TRUE(hero->hasBow);
    EXPECT_TRUE(hero->hasSword);
    EXPECT_TRUE(hero->hasDoubleJump);
    EXPECT_FALSE(hero->leftCornerContact);
    EXPECT_FALSE(hero->rightCornerContact);
}

TEST_F(Level3StairsTest, TorchesAreTintedAndShowTheFlameLoadedBeforeThem)
{
    // A flame file of one frame, read by the level before the first torch is made.
    testsupport::DataTree tree;
    const std::filesystem::path flame = tree.dataPath("Asset/Item/Animation_Flamme/Flamme.anm");
    std::filesystem::create_directories(flame.parent_path());
    std::ofstream(flame) << "Animation Torch\n{\nisSpriteSheet 0\nloops -1\nFrames 1\n{\nf0.png -1 -1 -1 100\n}\n}\n";

    buildStairs();
    const std::vector<Torch*> torches = listed<Torch>(GameManager::getInstance()->objects);
    ASSERT_EQ(torches.size(), 12u);
    const float firstPlaces[][2] = {{49.f, 237.f}, {176.f, 233.f}};
    for (std::size_t i = 0; i < torches.size(); ++i)
    {
        ASSERT_NE(torches[i]->graphic, nullptr);
        EXPECT_EQ(torches[i]->graphic->getAnimationName(), "Torch") << i;
        const sf::Color tint = torches[i]->graphic->sf::Sprite::getColor();
        // Only the first torch has a tint of its own; the other eleven share the second one.
        const sf::Color expected = i == 0 ? sf::Color(255, 50, 255, 200) : sf::Color(245, 121, 255, 200);
        EXPECT_EQ(tint, expected) << i;
        EXPECT_FLOAT_EQ(torches[i]->z, 100.f);
        if (i < 2)
        {
            EXPECT_FLOAT_EQ(torches[i]->x, firstPlaces[i][0]);
            EXPECT_FLOAT_EQ(torches[i]->y, firstPlaces[i][1]);
        }
    }
    EXPECT_FLOAT_EQ(torches.back()->y, -2.f);
    EXPECT_EQ(listed<Bonus>(GameManager::getInstance()->objects).size(), 2u);
}

} // namespace
