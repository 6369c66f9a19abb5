// Dialog with a box picture (needs X for the textures): stretched over its rectangle, left unscaled when the
// picture is missing, released by its path when a box goes, and drawn until the box is finished.
#include "Core/DataManager.h"
#include "Core/SFMLManager.h"
#include "game/states/GameManager.h"
#include "game/ui/Dialog.h"
#include "graphics/Sprite.h"
#include "support/GameStateSupport.h"
#include "support/display/RequireDisplay.h"

#include <gtest/gtest.h>

namespace
{

const sf::Color BoxColour(0, 0, 255);

class DialogDisplayTest : public testsupport::GameStateFixture
{
protected:
    void SetUp() override
    {
        GameStateFixture::SetUp();
        tree.writeImage("Asset/Interface/Dialbox/box.png", 80, 20, BoxColour);
    }

    static std::unique_ptr<Dialog> box(const std::string& picture, int displayTimeMs = -1)
    {
        return std::make_unique<Dialog>("box", kinra::Vector2<float>(250.f, 600.f), kinra::Vector2<float>(800.f, 100.f),
                                        "text", 1, 28, displayTimeMs, picture, true);
    }

    testsupport::DataTree tree;
    const std::string boxPath = "../../../Data/Asset/Interface/Dialbox/box.png";
};

TEST_F(DialogDisplayTest, StretchesTheBoxPictureOverItsRectangle)
{
    KEOLI_REQUIRE_DISPLAY();
    std::unique_ptr<Dialog> dialog = box(boxPath);
    ASSERT_NE(dialog->graphic, nullptr);
    EXPECT_FLOAT_EQ(dialog->graphic->getScale().x, 10.f);
    EXPECT_FLOAT_EQ(dialog->graphic->getScale().y, 5.f);
}

TEST_F(DialogDisplayTest, AMissingBoxPictureIsNotScaled)
{
    KEOLI_REQUIRE_DISPLAY();
    std::unique_ptr<Dialog> dialog = box("../../../Data/Asset/Interface/Dialbox/missing.png");
    ASSERT_NE(dialog->graphic, nullptr);
    EXPECT_FLOAT_EQ(dialog->graphic->getScale().x, 1.f);
    EXPECT_FLOAT_EQ(dialog->graphic->getScale().y, 1.f);
}

TEST_F(DialogDisplayTest, ABoxGoingReleasesThePictureByPathWhileAnotherKeepsShowingIt)
{
    KEOLI_REQUIRE_DISPLAY();
    std::unique_ptr<Dialog> first = box(boxPath);
    std::unique_ptr<Dialog> second = box(boxPath);
    first.reset();
    EXPECT_TRUE(ombel::DataManager::getInstance()->getImage(boxPath).get() == nullptr);
    ASSERT_NE(second->graphic->getTexture(), nullptr);
    EXPECT_EQ(second->graphic->getTexture()->getSize(), sf::Vector2u(80, 20));
}

TEST_F(DialogDisplayTest, DrawsUntilFinished)
{
    KEOLI_REQUIRE_DISPLAY();
    ombel::SFMLManager::getInstance()->openWindow();
    sf::RenderTexture* texture = ombel::SFMLManager::getInstance()->getRenderTexture();
    ASSERT_NE(texture, nullptr);
    display->pointer = sf::Vector2i(-5, -5);
    GameManager::getInstance()->frameTime = 0.025f;
    std::unique_ptr<Dialog> dialog = box(boxPath, 10);
    const auto draw = [&dialog]() { dialog->draw(); };
    dialog->update();
    EXPECT_EQ(testsupport::DrawnFrame(draw).at(260.f, 610.f), sf::Color::Black) << "finished after 25 ms";
    std::unique_ptr<Dialog> lasting = box(boxPath);
    lasting->update();
    const auto drawLasting = [&lasting]() { lasting->draw(); };
    EXPECT_EQ(testsupport::DrawnFrame(drawLasting).at(260.f, 610.f), BoxColour);
}

} // namespace
