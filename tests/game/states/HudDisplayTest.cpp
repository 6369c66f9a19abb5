// Hud drawn into the render texture on generated pictures: hearts per health point, the full or the empty arrow
// icon once the player has the bow, the display made by the first in-game draw.
#include "Core/SFMLManager.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/states/Camera.h"
#include "game/states/Hud.h"
#include "game/states/IngameState.h"
#include "support/GameStateSupport.h"
#include "support/display/RequireDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

const sf::Color HeartColour(255, 0, 0);
const sf::Color ArrowColour(0, 0, 255);
const sf::Color EmptyArrowColour(0, 255, 255);

class HudDisplayTest : public testsupport::GameStateFixture
{
protected:
    void SetUp() override
    {
        GameStateFixture::SetUp();
        if (std::getenv("DISPLAY") == nullptr || !testsupport::displayAnswers())
            return;
        tree.writeImage("Asset/Interface/Hud/heart.png", 30, 30, HeartColour);
        tree.writeImage("Asset/Interface/Hud/arrow.png", 20, 40, ArrowColour);
        tree.writeImage("Asset/Interface/Hud/arrowEmpty.png", 20, 40, EmptyArrowColour);
        ombel::SFMLManager* window = ombel::SFMLManager::getInstance();
        window->openWindow();
        texture = window->getRenderTexture();
        display->pointer = sf::Vector2i(-5, -5);
    }

    /// The render texture after clearing it and drawing the display, at the view point (x, y).
    sf::Color drawnAt(float x, float y)
    {
        return testsupport::DrawnFrame([]() { Hud::getInstance()->draw(); }).at(x, y);
    }

    testsupport::DataTree tree;
    sf::RenderTexture* texture = nullptr;
};

TEST_F(HudDisplayTest, DrawsOneHeartPerHealthPoint)
{
    KEOLI_REQUIRE_DISPLAY();
    ASSERT_NE(texture, nullptr);
    Camera::getInstance()->setCenter(kinra::Vector2<float>(640.f, 360.f));
    currentPlayer()->health = 2;
    // Centred hearts at (30 / 1.5 + 50 i, 15 + 10).
    EXPECT_EQ(drawnAt(20.f, 25.f), HeartColour);
    EXPECT_EQ(drawnAt(70.f, 25.f), HeartColour);
    EXPECT_EQ(drawnAt(120.f, 25.f), sf::Color::Black);
}

TEST_F(HudDisplayTest, ShowsTheFullOrTheEmptyArrowIconOnlyWithTheBow)
{
    KEOLI_REQUIRE_DISPLAY();
    ASSERT_NE(texture, nullptr);
    Camera::getInstance()->setCenter(kinra::Vector2<float>(640.f, 360.f));
    Player* player = currentPlayer();
    const float iconY = 40.f / 1.75f;
    EXPECT_EQ(drawnAt(250.f, iconY), sf::Color::Black) << "no bow";
    player->hasBow = true;
    EXPECT_EQ(drawnAt(250.f, iconY), ArrowColour);
    player->arrows = 0;
    EXPECT_EQ(drawnAt(250.f, iconY), EmptyArrowColour);
}

TEST_F(HudDisplayTest, IsMadeByTheFirstInGameDraw)
{
    KEOLI_REQUIRE_DISPLAY();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(Hud::getExistingInstance(), nullptr);
    IngameState level;
    level.draw();
    EXPECT_NE(Hud::getExistingInstance(), nullptr);
}

} // namespace
