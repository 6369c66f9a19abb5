// Covers PictureProducer, FigureKit, ItemKit and ScreenArt through the generated tree: roles read apart, items have
// their own shapes, the head-up display's icons theirs, menu buttons carry their action; the contact sheet of the
// placeholders is written beside the test program.
#include "datagen/AssetTable.h"
#include "datagen/ItemKit.h"
#include "datagen/PngOut.h"
#include "datagen/ScreenArt.h"
#include "support/GeneratedTree.h"
#include "support/Look.h"
#include "support/PlaceholderSheet.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace
{

using datagen::AssetKind;
using datagen::AssetRow;
using datagen::AssetTable;
using datagen::Role;
using testsupport::Look;

// Hues far enough apart to tell at a glance: between the hero, enemies and allies, and between them and items.
constexpr double MinCharacterHueGap = 40.0;
constexpr double MinItemHueGap = 20.0;
// Silhouettes that differ in at least this share of their grid, on average.
constexpr double MinOutlineGap = 0.12;
constexpr double MinItemOutlineGap = 0.1;

bool isPicture(const AssetRow& row)
{
    return row.kind == AssetKind::Image || row.kind == AssetKind::AnimationFile ||
           row.kind == AssetKind::AnimationFolder || row.kind == AssetKind::AnimationAtlas;
}

std::string nameOf(const AssetRow& row)
{
    return row.names.empty() ? row.path : row.names.front();
}

class PlaceholderLooksTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_FALSE(testsupport::generatedTree().empty()) << "generation failed"; }

    struct Measured
    {
        const AssetRow* row;
        Look look;
    };

    /// The look of the first picture of every row of those roles.
    static std::vector<Measured> measure(const std::set<Role>& roles)
    {
        std::vector<Measured> measured;
        for (const AssetRow& row : AssetTable::standard().rows())
        {
            if (isPicture(row) && roles.count(row.role) != 0)
                measured.push_back(
                    Measured{&row, Look::of(testsupport::firstPicture(row, testsupport::generatedTree()))});
        }
        return measured;
    }

    static Look lookOf(const std::string& file)
    {
        const AssetRow* row = AssetTable::standard().find(std::string(AssetTable::DataPrefix) + file);
        EXPECT_NE(row, nullptr) << file;
        return row != nullptr ? Look::of(testsupport::firstPicture(*row, testsupport::generatedTree())) : Look{};
    }
};

// The first frames of the hero, of every enemy kind (the boss included), of every ally and of every item: two of
// different roles always differ by hue and by silhouette.
TEST_F(PlaceholderLooksTest, RolesReadApartByHueAndOutline)
{
    const std::vector<Measured> measured = measure({Role::Hero, Role::Enemy, Role::Ally, Role::Item});
    std::map<Role, int> counts;
    for (const Measured& m : measured)
    {
        ++counts[m.row->role];
        // Only the invisible stand-in of a character shows no figure at all.
        if (m.look.pixels == 0)
        {
            EXPECT_EQ(AssetTable::fileName(m.row->path), "pnj_iso_invisible.png");
        }
    }
    EXPECT_GT(counts[Role::Hero], 50);
    EXPECT_GT(counts[Role::Enemy], 60);
    EXPECT_GE(counts[Role::Ally], 8);
    EXPECT_GE(counts[Role::Item], 14);

    int pairs = 0;
    for (const Measured& a : measured)
        for (const Measured& b : measured)
        {
            if (a.row->role >= b.row->role || a.look.pixels == 0 || b.look.pixels == 0)
                continue;
            ++pairs;
            const bool item = a.row->role == Role::Item || b.row->role == Role::Item;
            const std::string which = nameOf(*a.row) + " (" + datagen::roleName(a.row->role) + ") and " +
                                      nameOf(*b.row) + " (" + datagen::roleName(b.row->role) + ")";
            EXPECT_GE(Look::hueGap(a.look, b.look), item ? MinItemHueGap : MinCharacterHueGap) << which;
            EXPECT_GE(Look::outlineGap(a.look, b.look), MinOutlineGap) << which;
        }
    EXPECT_GT(pairs, 8000);
}

TEST_F(PlaceholderLooksTest, ItemsHaveEachTheirShape)
{
    const std::vector<Measured> items = measure({Role::Item});
    for (const Measured& a : items)
        for (const Measured& b : items)
        {
            const datagen::ItemKit::Shape shapeA = datagen::ItemKit::shapeOf(nameOf(*a.row));
            const datagen::ItemKit::Shape shapeB = datagen::ItemKit::shapeOf(nameOf(*b.row));
            if (a.row < b.row && shapeA != shapeB)
            {
                EXPECT_GE(Look::outlineGap(a.look, b.look), MinItemOutlineGap)
                    << nameOf(*a.row) << " and " << nameOf(*b.row);
            }
        }
    // Only the three arrows share a shape; nothing falls back to the plain gem.
    std::map<datagen::ItemKit::Shape, int> shapes;
    for (const Measured& item : items)
        ++shapes[datagen::ItemKit::shapeOf(nameOf(*item.row))];
    EXPECT_EQ(shapes[datagen::ItemKit::Shape::Arrow], 3);
    EXPECT_EQ(shapes.count(datagen::ItemKit::Shape::Gem), 0u);
    EXPECT_EQ(shapes.size(), items.size() - 2);
}

// Hearts red; the arrow icon, the pointer and the heart of their own shape and colour.
TEST_F(PlaceholderLooksTest, HeadUpDisplayIconsHaveTheirOwnShapeAndColour)
{
    const Look heart = lookOf("Asset/Interface/Hud/heart.png");
    EXPECT_LE(std::min(heart.hue, 360.0 - heart.hue), 15.0) << "hearts are red";
    const std::pair<const char*, Look> icons[] = {
        {"heart", heart},
        {"arrow", lookOf("Asset/Interface/Hud/arrow.png")},
        {"pointer", lookOf("Asset/Interface/Hud/cursor.png")},
        {"maze star", lookOf("Level/Labyrinth/Background/etoile.png")},
        {"next level", lookOf("Asset/Interface/fleche.png")},
    };
    for (const auto& a : icons)
        for (const auto& b : icons)
        {
            if (&a >= &b)
                continue;
            EXPECT_GE(Look::outlineGap(a.second, b.second), MinItemOutlineGap) << a.first << " and " << b.first;
            // The star is silver: its pale colour is its own.
            if (std::string(a.first) != "maze star" && std::string(b.first) != "maze star")
            {
                EXPECT_GE(Look::hueGap(a.second, b.second), MinItemHueGap) << a.first << " and " << b.first;
            }
        }
}

// Each button of a menu says what it does, in type that fits the button; the left edge of every state stays plain
// face colour (the screens' probes read it).
TEST_F(PlaceholderLooksTest, MenuButtonsCarryTheirAction)
{
    std::set<std::string> texts;
    int buttons = 0;
    for (const AssetRow& row : AssetTable::standard().rows())
    {
        if (row.kind != AssetKind::Image || row.frames != 3)
            continue;
        ++buttons;
        const std::string text = datagen::ScreenArt::buttonText(AssetTable::fileName(row.path));
        EXPECT_FALSE(text.empty()) << row.path;
        EXPECT_TRUE(texts.insert(text).second) << text;
        sf::Image image;
        ASSERT_TRUE(image.loadFromFile(testsupport::generatedTree() + "/" + AssetTable::relativePath(row.path)));
        const datagen::Rgba key = AssetTable::keyColour(row);
        const unsigned stateHeight = image.getSize().y / 3;
        for (unsigned state = 0; state < 3; ++state)
        {
            int ink = 0;
            for (unsigned y = state * stateHeight + 8; y < (state + 1) * stateHeight - 8; ++y)
                for (unsigned x = 8; x < image.getSize().x - 8; ++x)
                {
                    const sf::Color c = image.getPixel(x, y);
                    const bool white = c.r > 240 && c.g > 240 && c.b > 240;
                    ink += white ? 1 : 0;
                    if (white)
                    {
                        EXPECT_TRUE(x >= 30 && x < image.getSize().x - 30) << row.path << " " << x << "," << y;
                    }
                }
            EXPECT_GT(ink, 200) << row.path << " state " << state;
            const float shade = state == 1 ? 1.25f : state == 2 ? 0.7f : 1.f;
            const sf::Color face = image.getPixel(20, state * stateHeight + stateHeight / 2);
            EXPECT_EQ(face, sf::Color(key.scaled(shade).r, key.scaled(shade).g, key.scaled(shade).b)) << row.path;
        }
    }
    EXPECT_EQ(buttons, 12);
}

// The elevator's platform and chain pictures are as large as a backdrop but drawn over the shaft and the hero riding
// it: clear but for the chain, the platform and the label.
TEST_F(PlaceholderLooksTest, ElevatorPicturesLeaveTheShaftSeen)
{
    for (const char* file : {"Asset/Item/plateforme_plan_2.png", "Asset/Item/plateforme_plan_99.png"})
    {
        const AssetRow* row = AssetTable::standard().find(std::string(AssetTable::DataPrefix) + file);
        ASSERT_NE(row, nullptr) << file;
        const datagen::Canvas picture = testsupport::firstPicture(*row, testsupport::generatedTree());
        ASSERT_GE(picture.width(), 1280) << file;
        ASSERT_GE(picture.height(), 720) << file;
        int opaque = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                opaque += picture.at(x, y).a != 0 ? 1 : 0;
        EXPECT_LT(opaque, picture.width() * picture.height() / 20) << file;
        EXPECT_EQ(picture.at(picture.width() / 4, picture.height() / 2).a, 0) << file << ": the shaft beside the chain";
    }
}

TEST_F(PlaceholderLooksTest, ContactSheetOfThePlaceholders)
{
    const datagen::Canvas sheet = testsupport::placeholderSheet(testsupport::generatedTree());
    const std::string file = testsupport::generatedTree() + "_contact_sheet.png";
    ASSERT_TRUE(datagen::PngOut::write(sheet, file));
    sf::Image written;
    ASSERT_TRUE(written.loadFromFile(file));
    EXPECT_EQ(written.getSize().x, 1800u);
    EXPECT_GT(written.getSize().y, 4000u);
}

} // namespace
