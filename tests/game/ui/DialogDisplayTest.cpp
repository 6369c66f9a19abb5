// Dialog with a box picture (needs X for the textures): stretched over its rectangle, left unscaled when the
// picture is missing, released by its path when a box goes, and drawn until the box is finished; every dialogue box
// of the game, drawn with the generated box picture and font, shows its text inside the box's frame, centred top to
// bottom.
#include "Core/DataManager.h"
#include "Core/SFMLManager.h"
#include "game/common/DataPaths.h"
#include "game/levels/LevelTalks.h"
#include "game/states/GameManager.h"
#include "game/ui/Dialog.h"
#include "graphics/Sprite.h"
#include "graphics/Text.h"
#include "support/GameStateSupport.h"
#include "support/GeneratedTree.h"
#include "support/display/GeneratedResources.h"
#include "support/display/RequireDisplay.h"
#include "support/display/ScratchDataFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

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

/// A dialogue box on the generated data: the game's shared resources (its font among them) and the box pictures.
class GeneratedDialogDisplayTest : public testsupport::GameStateFixture
{
protected:
    void SetUp() override
    {
        KEOLI_REQUIRE_DISPLAY();
        const std::string tree = testsupport::generatedTree();
        ASSERT_FALSE(tree.empty()) << "the data tree could not be generated";
        folder.enter(tree, "keoli-dialog-");
        GameStateFixture::SetUp();
        testsupport::loadGeneratedResources();
    }

    void TearDown() override
    {
        GameStateFixture::TearDown();
        folder.leave();
    }

    testsupport::ScratchDataFolder folder;
};

/// Where a drawn page's text falls in its box, in whole pixels of the picture.
struct PagePlace
{
    bool drawn = false;
    int topMargin = 0;
    int bottomMargin = 0;
    /// Text pixels over anything but the box picture's inner fill (its rim, its corner studs, outside it).
    int offTheFill = 0;
};

/// Draws dialog's current page with and without its text: the pixels that differ are the text's.
PagePlace placeOfPage(Dialog& dialog)
{
    PagePlace place;
    const testsupport::DrawnFrame shown([&dialog]() { dialog.draw(); });
    const sf::FloatRect box = dialog.graphic->getGlobalBounds();
    const sf::String page = dialog.textGraphic->getString();
    dialog.textGraphic->setString("");
    const testsupport::DrawnFrame bare([&dialog]() { dialog.draw(); });
    dialog.textGraphic->setString(page);
    if (!shown.isValid() || !bare.isValid())
        return place;
    const sf::Color fill = bare.at(box.left + box.width / 2.f, box.top + box.height / 2.f);
    const int left = static_cast<int>(box.left);
    const int top = static_cast<int>(box.top);
    const int width = static_cast<int>(box.width);
    const int height = static_cast<int>(box.height);
    int first = -1;
    int last = -1;
    for (int y = top - 4; y < top + height + 4; ++y)
        for (int x = left - 4; x < left + width + 4; ++x)
        {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            const sf::Color under = bare.at(px, py);
            if (shown.at(px, py) == under)
                continue;
            first = first < 0 ? y : first;
            last = y;
            const bool onFill = std::abs(under.r - fill.r) <= 6 && std::abs(under.g - fill.g) <= 6 &&
                                std::abs(under.b - fill.b) <= 6 && x >= left && x < left + width && y >= top &&
                                y < top + height;
            place.offTheFill += onFill ? 0 : 1;
        }
    place.drawn = first >= 0;
    place.topMargin = first - top;
    place.bottomMargin = top + height - 1 - last;
    return place;
}

// Every page of every dialogue box of the game (the maze's hint boxes among them), drawn over the maze's box picture
// (the generator draws every dialogue box picture alike): the text, told apart by drawing the box without it, lies on
// the picture's inner fill, clear of its rim and corner studs, and its top and bottom margins differ by 2 pixels at
// most.
TEST_F(GeneratedDialogDisplayTest, EveryPageShowsItsTextInsideTheFrameWithEvenMargins)
{
    const std::vector<TalkBox> boxes = allTalkBoxes();
    ASSERT_FALSE(boxes.empty());
    for (const TalkBox& talk : boxes)
    {
        Dialog dialog(talk.key, kinra::Vector2<float>(40.f, 40.f), talk.size, talk.text, talk.linesPerPage,
                      talk.characterSize, -1, dataFile("Asset/Interface/Dialbox/dial_pnj1.png"), true);
        ASSERT_NE(dialog.graphic, nullptr);
        for (dialog.update(); !dialog.isFinished(); dialog.currentLine += talk.linesPerPage, dialog.update())
        {
            const std::string where = talk.key + ", page from line " + std::to_string(dialog.currentLine) + " (" +
                                      std::to_string(static_cast<int>(talk.size.x)) + " x " +
                                      std::to_string(static_cast<int>(talk.size.y)) + ", size " +
                                      std::to_string(talk.characterSize) + ")";
            const PagePlace place = placeOfPage(dialog);
            ASSERT_TRUE(place.drawn) << where << ": no text drawn";
            EXPECT_EQ(place.offTheFill, 0) << where << ": text pixels off the box's inner fill";
            EXPECT_LE(std::abs(place.topMargin - place.bottomMargin), 2)
                << where << ": " << place.topMargin << " pixels above the text, " << place.bottomMargin << " below";
        }
    }
}

} // namespace
