// Dialog with a box picture (needs X for the textures): stretched over its rectangle, left unscaled when the
// picture is missing, released by its path when a box goes, and drawn until the box is finished; every dialogue box
// of the game, drawn with the generated box picture and font, shows its text inside the box's frame, centred top to
// bottom, and its round corner studs keep their shape at every box size.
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
#include <functional>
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

/// The extent of the pixels of colour within the square of side span at a corner of rect (dx, dy: -1 from the left or
/// top edge, 1 from the right or bottom one), clipped to the rect's near half.
struct Blot
{
    int width = 0;
    int height = 0;
};

Blot blotAtCorner(const std::function<sf::Color(int, int)>& pixel, const sf::FloatRect& rect, int dx, int dy,
                  sf::Color colour)
{
    constexpr int Span = 40;
    const int spanX = std::min(Span, static_cast<int>(rect.width / 2.f));
    const int spanY = std::min(Span, static_cast<int>(rect.height / 2.f));
    const int left = dx < 0 ? static_cast<int>(rect.left) : static_cast<int>(rect.left + rect.width) - spanX;
    const int top = dy < 0 ? static_cast<int>(rect.top) : static_cast<int>(rect.top + rect.height) - spanY;
    int minX = left + spanX, maxX = left - 1, minY = top + spanY, maxY = top - 1;
    for (int y = top; y < top + spanY; ++y)
        for (int x = left; x < left + spanX; ++x)
        {
            const sf::Color p = pixel(x, y);
            if (std::abs(p.r - colour.r) > 8 || std::abs(p.g - colour.g) > 8 || std::abs(p.b - colour.b) > 8)
                continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    return Blot{std::max(0, maxX - minX + 1), std::max(0, maxY - minY + 1)};
}

// The box picture's round corner studs, drawn at every size of the game's dialogue boxes (the maze's one-line box,
// the village's short and tall ones, the largest among them): each of the four is as wide as it is tall, as in the
// picture itself, whatever the box's proportions.
TEST_F(GeneratedDialogDisplayTest, CornerStudsKeepTheirShapeAtEveryBoxSize)
{
    const std::string picture = dataFile("Asset/Interface/Dialbox/dial_pnj1.png");
    sf::Image art;
    ASSERT_TRUE(art.loadFromFile(picture));
    // The studs are drawn in the picture's key colour, centred 10 px in from each corner.
    const sf::Color stud = art.getPixel(10, 10);
    const Blot own =
        blotAtCorner([&art](int x, int y) { return art.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)); },
                     sf::FloatRect(0.f, 0.f, static_cast<float>(art.getSize().x), static_cast<float>(art.getSize().y)),
                     -1, -1, stud);
    ASSERT_GE(own.width, 6);
    ASSERT_EQ(own.width, own.height) << "the picture's own stud is round";

    std::vector<kinra::Vector2<float>> sizes;
    for (const TalkBox& talk : allTalkBoxes())
        if (std::find(sizes.begin(), sizes.end(), talk.size) == sizes.end())
            sizes.push_back(talk.size);
    const kinra::Vector2<float> expected[] = {{500.f, 50.f}, {1280.f, 150.f}, {1280.f, 220.f}, {900.f, 325.f}};
    for (const kinra::Vector2<float>& size : expected)
        EXPECT_NE(std::find(sizes.begin(), sizes.end(), size), sizes.end()) << size.x << " x " << size.y;
    for (const kinra::Vector2<float>& size : sizes)
    {
        Dialog dialog("studs", kinra::Vector2<float>(0.f, 0.f), size, "", 1, 24, -1, picture, true);
        ASSERT_NE(dialog.graphic, nullptr);
        const testsupport::DrawnFrame frame([&dialog]() { dialog.draw(); });
        ASSERT_TRUE(frame.isValid());
        const sf::FloatRect rect(0.f, 0.f, size.x, size.y);
        for (const int dx : {-1, 1})
            for (const int dy : {-1, 1})
            {
                const Blot blot =
                    blotAtCorner([&frame](int x, int y)
                                 { return frame.at(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f); },
                                 rect, dx, dy, stud);
                const std::string where = std::to_string(static_cast<int>(size.x)) + " x " +
                                          std::to_string(static_cast<int>(size.y)) + (dx < 0 ? ", left" : ", right") +
                                          (dy < 0 ? " top" : " bottom");
                EXPECT_LE(std::abs(blot.width - own.width), 1) << where << ": " << blot.width << " x " << blot.height;
                EXPECT_LE(std::abs(blot.height - own.height), 1) << where << ": " << blot.width << " x " << blot.height;
            }
    }
}

} // namespace
