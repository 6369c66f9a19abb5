// Survivor: the look drawn at random, hidden until freed, the fade in game time, the walk in units a frame.
#include "game/entities/Survivor.h"

#include "game/entities/EntityConstants.h"
#include "game/states/GameManager.h"
#include "graphics/Sprite.h"
#include "support/EntitySupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Registers both prisoner animations before a test builds a Survivor, since the constructor
// already picks its look by name. The fixture owns the one that freed() returns, so the reference
// holds until the next freed() call or the end of the test.
class SurvivorTest : public testsupport::EntityFixture
{
protected:
    void SetUp() override
    {
        EntityFixture::SetUp();
        testsupport::registerFakeAnimation("Prisoner_01", 4, 100.f, 100, 140);
        testsupport::registerFakeAnimation("Prisoner_02", 4, 100.f, 100, 140);
    }

    /// A survivor freed at (x, y), already faded in when opaque.
    Survivor& freed(float x, float y, bool opaque)
    {
        survivor = std::make_unique<Survivor>();
        survivor->setPosition(x, y, 100.f);
        survivor->active = true;
        // 253 is just past the 252 limit, so the very first update walks.
        if (opaque)
            survivor->alpha = 253.f;
        return *survivor;
    }

    std::unique_ptr<Survivor> survivor;
};

TEST_F(SurvivorTest, LookByTheDrawModuloSix)
{
    // The last two rows wrap round: 6 gives the look of 0, and 11 that of 5.
    const struct
    {
        int draw;
        const char* look;
    } rows[] = {{0, "Prisoner_01"}, {1, "Prisoner_02"}, {4, "Prisoner_01"},
                {5, "Prisoner_02"}, {6, "Prisoner_01"}, {11, "Prisoner_02"}};
    for (const auto& row : rows)
    {
        // Queued before construction, because the constructor consumes the draw.
        scriptedRand.push_back(row.draw);
        Survivor survivor;
        EXPECT_EQ(survivor.graphic->getAnimationName(), row.look) << "draw " << row.draw;
        EXPECT_TRUE(survivor.graphic->isFlipX());
        EXPECT_EQ(survivor.graphic->sf::Sprite::getColor().a, 0);
        EXPECT_EQ(survivor.type, EntityType::Survivor);
        EXPECT_EQ(survivor.health, 300);
        EXPECT_TRUE(survivor.bodies.empty());
        EXPECT_FALSE(survivor.active);
    }
}

TEST_F(SurvivorTest, HiddenUntilFreed)
{
    // Opaque on purpose: with full alpha, only the cleared active flag can explain the missing
    // draw and the unchanged y.
    Survivor& figure = freed(700.f, 420.f, true);
    figure.active = false;
    for (int i = 0; i < 5; ++i)
        figure.update();
    EXPECT_EQ(figure.y, 420.f);
    draws.clear();
    figure.draw();
    EXPECT_TRUE(draws.empty());
}

TEST_F(SurvivorTest, FadesInThenWalks)
{
    // Half-second frames: 71 of opacity each, the walk from the frame past 252.
    Survivor& figure = freed(700.f, 420.f, false);
    GameManager::getInstance()->frameTime = 0.5f;
    // The fourth step goes from 213 to 284, past 252, and the same update already moves y by 5.
    // The field is not clamped at 255.
    const float expectedAlpha[] = {71.f, 142.f, 213.f, 284.f};
    for (int frame = 0; frame < 4; ++frame)
    {
        figure.update();
        EXPECT_FLOAT_EQ(figure.alpha, expectedAlpha[frame]);
        EXPECT_EQ(figure.y, frame < 3 ? 420.f : 425.f) << "frame " << frame;
    }
    EXPECT_EQ(figure.z, 0.f) << "in front of the player once it walks";
    draws.clear();
    figure.draw();
    ASSERT_EQ(draws.size(), 1u);
    // Stored in eight bits unclamped, 284 would wrap to 28 and the figure would look almost
    // transparent.
    EXPECT_EQ(draws[0].colour.a, 255) << "the opacity drawn stays 255";
    figure.update();
    EXPECT_FLOAT_EQ(figure.alpha, 284.f) << "the fade stops past 253";
}

TEST_F(SurvivorTest, WalksDownOutOfTheCellThenLeftAtAnyFrameRate)
{
    Survivor& figure = freed(700.f, 420.f, true);
    // A tiny frame time shows that the walk ignores it: 37 updates of 5 take y from 420 to exactly
    // 605.
    GameManager::getInstance()->frameTime = 0.001f;
    for (int frame = 0; frame < 37; ++frame)
        figure.update();
    EXPECT_EQ(figure.y, 605.f);
    EXPECT_EQ(figure.x, 700.f);
    // With frames a hundred times longer the step is still 5, now to the left: 700 to 690 in two
    // updates.
    GameManager::getInstance()->frameTime = 0.1f;
    figure.update();
    figure.update();
    EXPECT_EQ(figure.y, 605.f);
    EXPECT_EQ(figure.x, 690.f);
}

TEST_F(SurvivorTest, StandsStillWhilePausedBeforeItsFadeEnds)
{
    Survivor& figure = freed(700.f, 420.f, false);
    GameManager::getInstance()->paused = 1;
    figure.update();
    EXPECT_EQ(figure.alpha, 0.f);
    EXPECT_EQ(figure.y, 420.f);
}

} // namespace
