/*
 * Checks that a torch is a plain entity showing one unscaled animation, centred on its point, and
 * that an update leaves it in place before it is drawn.
 */
#include "game/entities/Torch.h"
#include "game/entities/EntityConstants.h"
#include "graphics/Sprite.h"
#include "support/EntitySupport.h"

#include <gtest/gtest.h>

namespace
{

class TorchTest : public testsupport::EntityFixture
{
};

TEST_F(TorchTest, AFlameThatStaysWhereItWasPlaced)
{
    testsupport::registerFakeAnimation("Torch", 8, 100.f, 40, 60);
    Torch torch;
    EXPECT_EQ(torch.type, EntityType::Plain);
    EXPECT_EQ(torch.graphic->getAnimationName(), "Torch");
    EXPECT_EQ(static_cast<const sf::Transformable&>(*torch.graphic).getScale(), sf::Vector2f(1.f, 1.f));
    // The fake picture is 40 by 60, so its corner lies 20 left of and 30 above the point: 480,
    // 270.
    ASSERT_TRUE(torch.setPosition(500.f, 300.f, BehindPlayerDepth));
    const kinra::Vector2<float> placed = torch.graphic->getPosition(1);
    EXPECT_EQ(placed, kinra::Vector2<float>(480.f, 270.f)) << "centred on the point";
    torch.update();
    EXPECT_EQ(torch.graphic->getPosition(1), placed);
    torch.draw();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws.back().kind, "torch");
    EXPECT_EQ(draws.back().position, placed);
}

} // namespace
