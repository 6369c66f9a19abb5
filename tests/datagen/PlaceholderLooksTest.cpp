// Covers PictureProducer, FigureKit, ItemKit, SceneryKit and ScreenArt through the generated tree: roles read apart,
// the characters the hero talks to each have their own look, hit looks flash at most three times a second,
// items have their own shapes, the head-up display's icons theirs, menu buttons carry their action, scenery carries
// no name, what scenes find by its key colour shows a patch of it, the maze's clouds are shadows, the houses open on
// their doors; the contact sheets of the placeholders and of the village are written beside the test program.
#include "datagen/AssetTable.h"
#include "datagen/ItemKit.h"
#include "datagen/Label.h"
#include "datagen/PngOut.h"
#include "datagen/ScreenArt.h"
#include "support/GeneratedTree.h"
#include "support/Look.h"
#include "support/PlaceholderSheet.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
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
// Between two allies the hero talks to, within their role's hues.
constexpr double MinAllyHueGap = 15.0;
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
    // The first level's falling boulder is scenery (a prop), not an item.
    EXPECT_GE(counts[Role::Item], 13);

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

// The characters the hero talks to each have their own look (build, dress, head gear, what they hold, colour): the old
// lady, the blacksmith, the forest's peasant, Nanmor and the village's archer differ two by two in hue and outline.
TEST_F(PlaceholderLooksTest, TalkingCharactersEachHaveTheirOwnLook)
{
    const std::pair<const char*, const char*> characters[] = {
        {"old lady", "Asset/Entity/Character/Pnj/lvl1/OldLady.png"},
        {"blacksmith", "Asset/Entity/Character/Pnj/lvl1/GluttonWarrior.png"},
        {"peasant", "Asset/Entity/Character/Pnj/lvl2/Pnj2_1.png"},
        {"Nanmor", "Asset/Entity/Character/Pnj/Mirroir/dial_pnj_mir.png"},
        {"archer", "Asset/Entity/Character/Pnj/Iso/pnj_iso.png"},
    };
    std::vector<std::pair<const char*, Look>> looks;
    for (const auto& [name, file] : characters)
    {
        looks.emplace_back(name, lookOf(file));
        EXPECT_GT(looks.back().second.pixels, 0) << name;
    }
    for (const auto& a : looks)
        for (const auto& b : looks)
        {
            if (&a >= &b)
                continue;
            const double hue = Look::hueGap(a.second, b.second);
            const double outline = Look::outlineGap(a.second, b.second);
            EXPECT_GE(hue, MinAllyHueGap)
                << a.first << " and " << b.first << ": hues " << a.second.hue << " and " << b.second.hue;
            EXPECT_GE(outline, MinOutlineGap) << a.first << " and " << b.first;
        }
}

/// The relative luminance (0 to 1) of a frame's figure: its opaque pixels' mean, the sRGB channels made linear.
double figureLuminance(const datagen::Canvas& picture)
{
    const auto linear = [](int channel)
    {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    double sum = 0.0;
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
        {
            const datagen::Rgba p = picture.at(x, y);
            if (p.a < 128)
                continue;
            sum += 0.2126 * linear(p.r) + 0.7152 * linear(p.g) + 0.0722 * linear(p.b);
            ++count;
        }
    return count > 0 ? sum / count : 0.0;
}

// A hit look played at its own frame time, looped as the game loops it: a flash is a pair of opposite changes of the
// figure's luminance of a tenth or more (the darker side below 0.8); no second of play holds more than three.
TEST_F(PlaceholderLooksTest, HitLooksFlashAtMostThreeTimesASecond)
{
    constexpr int PlayMs = 3000;
    constexpr int WindowMs = 1000;
    constexpr int MaxFlashes = 3;
    int checked = 0;
    for (const AssetRow& row : AssetTable::standard().rows())
    {
        if (!isPicture(row) || row.action != "hit")
            continue;
        ++checked;
        ASSERT_GT(row.frames, 1) << row.path;
        ASSERT_GT(row.pause, 0) << row.path;
        std::vector<double> luminance;
        for (int frame = 0; frame < row.frames; ++frame)
            luminance.push_back(figureLuminance(testsupport::framePicture(row, testsupport::generatedTree(), frame)));
        // The times at which the shown frame's luminance changes by a flash's step.
        std::vector<int> changes;
        for (int shown = 1; shown * row.pause < PlayMs; ++shown)
        {
            const double before = luminance[static_cast<std::size_t>((shown - 1) % row.frames)];
            const double after = luminance[static_cast<std::size_t>(shown % row.frames)];
            if (std::fabs(after - before) >= 0.1 && std::min(before, after) < 0.8)
                changes.push_back(shown * row.pause);
        }
        int most = 0;
        for (std::size_t first = 0; first < changes.size(); ++first)
        {
            std::size_t last = first;
            while (last < changes.size() && changes[last] < changes[first] + WindowMs)
                ++last;
            most = std::max(most, static_cast<int>(last - first));
        }
        EXPECT_LE(most, 2 * MaxFlashes) << row.path << ": " << most << " changes of luminance in a second, "
                                        << row.pause << " ms a frame";
    }
    EXPECT_GE(checked, 5);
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

// The blacksmith's fire (image "CampFire") waits unlit for the flint: wood and stones, no flame; the burning fire
// (animation "campfire") shows its flames.
TEST_F(PlaceholderLooksTest, TheUnlitCampFireShowsNoFlame)
{
    const auto flamePixels = [](const char* file)
    {
        const AssetRow* row = AssetTable::standard().find(std::string(AssetTable::DataPrefix) + file);
        EXPECT_NE(row, nullptr) << file;
        if (row == nullptr)
            return -1;
        const datagen::Canvas picture = testsupport::firstPicture(*row, testsupport::generatedTree());
        int flame = 0;
        int logsAndStones = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
            {
                const datagen::Rgba pixel = picture.at(x, y);
                // A flame is bright red-orange to yellow; the logs and stones stay darker.
                flame += pixel.a != 0 && pixel.r >= 200 ? 1 : 0;
                logsAndStones += pixel.a != 0 && pixel.r >= 100 && pixel.r < 200 && pixel.b < pixel.g ? 1 : 0;
            }
        EXPECT_GT(logsAndStones, 0) << file << " shows no wood or stone";
        return flame;
    };
    EXPECT_EQ(flamePixels("Asset/Item/feu_de_camp.png"), 0) << "the unlit fire burns";
    EXPECT_GT(flamePixels("Asset/Item/animation_feu/Feu_de_camp.anm"), 0) << "the burning fire shows no flame";
}

// The mirror room's two shadow overlays (drawn from the room's corner) darken the corner of their own vampire, at
// (300, 300) and (800, 300), and leave clear where the hero starts, the marks, the window and the hearts' corner.
TEST_F(PlaceholderLooksTest, MirrorRoomShadowsDarkenOnlyTheirVampiresCorner)
{
    const struct
    {
        const char* file;
        int x;
        int y;
    } overlays[] = {{"Asset/Interface/Ombre1.png", 300, 300}, {"Asset/Interface/Ombre2.png", 800, 300}};
    for (const auto& overlay : overlays)
    {
        const AssetRow* row = AssetTable::standard().find(std::string(AssetTable::DataPrefix) + overlay.file);
        ASSERT_NE(row, nullptr) << overlay.file;
        const datagen::Canvas picture = testsupport::firstPicture(*row, testsupport::generatedTree());
        ASSERT_EQ(picture.width(), 1280);
        ASSERT_EQ(picture.height(), 1440);
        EXPECT_GE(picture.at(overlay.x, overlay.y).a, 120) << overlay.file;
        for (const auto& [x, y] : {std::pair{1250, 1200}, {1063, 1097}, {1063, 795}, {310, 790}, {425, 1380}, {20, 20}})
            EXPECT_EQ(picture.at(x, y).a, 0) << overlay.file << " at " << x << "," << y;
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

// Text as the generator writes it: opaque white over a black shadow one pixel down and right.
int labelPixels(const datagen::Canvas& picture)
{
    int count = 0;
    for (int y = 0; y + 1 < picture.height(); ++y)
        for (int x = 0; x + 1 < picture.width(); ++x)
        {
            const datagen::Rgba p = picture.at(x, y);
            const datagen::Rgba shadow = picture.at(x + 1, y + 1);
            if (p == datagen::Rgba{255, 255, 255, 255} && shadow.a == 255 && shadow.r < 40 && shadow.g < 40 &&
                shadow.b < 40)
                ++count;
        }
    return count;
}

/// The mirror room's pictures have a look of their own, drawn elsewhere.
bool mirrorRoomPicture(const AssetRow& row)
{
    for (const char* part :
         {"/Mirror/", "/miroir.png", "/Fx/lum.png", "Animation_rideau", "Animation_Rideau_Reverse", "animation_trappe"})
        if (row.path.find(part) != std::string::npos)
            return true;
    return false;
}

// Props and effects say what they are by their look: none carries its resource, file or animation name.
TEST_F(PlaceholderLooksTest, SceneryCarriesNoName)
{
    int checked = 0;
    for (const AssetRow& row : AssetTable::standard().rows())
    {
        if (!isPicture(row) || row.role != Role::Scenery || row.figure == datagen::Figure::Ui ||
            row.action == "backdrop" || mirrorRoomPicture(row))
            continue;
        ++checked;
        EXPECT_LT(labelPixels(testsupport::firstPicture(row, testsupport::generatedTree())), 12) << row.path;
    }
    EXPECT_GT(checked, 60);
    // The detector sees a label where there is one.
    datagen::Canvas labelled(200, 100, datagen::Rgba{80, 80, 80, 255});
    datagen::Label::drawCentred(labelled, {"nuage1"}, 0, 0, 200, 100, datagen::Rgba{255, 255, 255, 255}, 40.f);
    EXPECT_GE(labelPixels(labelled), 12);
}

// The game's scene tests find these props and effects on screen by their key colour: each picture keeps a clear,
// solid patch of it, whatever its look.
TEST_F(PlaceholderLooksTest, PicturesFoundByTheirKeyColourShowASolidPatchOfIt)
{
    constexpr int MinimumPatch = 100;
    for (const char* file : {"Asset/Item/animation_poutre/Poutre.anm", "Asset/Fx/roche_mine/roche8.png",
                             "Asset/Item/Animation_Flamme/Flamme.anm", "Asset/Item/miroir.png",
                             "Asset/Entity/Spell/Fireball/birth/birth_fireball.anm",
                             "Asset/Entity/Spell/Fireball/ignite/ignite_fireball.anm",
                             "Asset/Entity/Spell/Fireball/fireball.anm"})
    {
        const AssetRow* row = AssetTable::standard().find(std::string(AssetTable::DataPrefix) + file);
        ASSERT_NE(row, nullptr) << file;
        const datagen::Rgba key = AssetTable::keyColour(*row);
        const datagen::Canvas picture = testsupport::firstPicture(*row, testsupport::generatedTree());
        int patch = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
            {
                const datagen::Rgba p = picture.at(x, y);
                patch += p.a == 255 && std::abs(p.r - key.r) <= 2 && std::abs(p.g - key.g) <= 2 &&
                                 std::abs(p.b - key.b) <= 2
                             ? 1
                             : 0;
            }
        EXPECT_GE(patch, MinimumPatch) << file;
    }
}

// The maze draws its clouds white at alpha 100 over the hero: a cloud is a dark, soft shadow, clear at its edges,
// under which the hero still stands out from the floor.
TEST_F(PlaceholderLooksTest, MazeCloudsAreSoftShadowsTheHeroShowsThrough)
{
    const AssetRow* cloudRow =
        AssetTable::standard().find(std::string(AssetTable::DataPrefix) + "Level/Labyrinth/Background/test_1.png");
    ASSERT_NE(cloudRow, nullptr);
    const datagen::Canvas cloud = testsupport::firstPicture(*cloudRow, testsupport::generatedTree());
    ASSERT_GT(cloud.width(), 0);
    int maxAlpha = 0;
    for (int y = 0; y < cloud.height(); ++y)
        for (int x = 0; x < cloud.width(); ++x)
        {
            const datagen::Rgba p = cloud.at(x, y);
            maxAlpha = std::max<int>(maxAlpha, p.a);
            if (x == 0 || y == 0 || x == cloud.width() - 1 || y == cloud.height() - 1)
            {
                EXPECT_EQ(p.a, 0) << x << "," << y;
            }
            if (p.a > 0)
            {
                EXPECT_LT(p.r + p.g + p.b, 120) << x << "," << y;
            }
        }
    EXPECT_EQ(cloud.at(cloud.width() / 2, cloud.height() / 2).a, maxAlpha) << "darkest in the middle";
    EXPECT_GT(maxAlpha, 150) << "a shadow, not a haze";
    // Softness: from the middle out, the shadow thins over many steps.
    std::set<int> steps;
    for (int x = cloud.width() / 2; x < cloud.width(); ++x)
        steps.insert(cloud.at(x, cloud.height() / 2).a);
    EXPECT_GT(steps.size(), 20u);

    // The standing maze hero over the maze's floor, then under the cloud's darkest part as the game blends it.
    const AssetRow* heroRow = AssetTable::standard().find(std::string(AssetTable::DataPrefix) +
                                                          "Asset/Entity/Player/PlayerTop/PlayerTopMaze/arret.png");
    ASSERT_NE(heroRow, nullptr);
    const datagen::Canvas hero = testsupport::firstPicture(*heroRow, testsupport::generatedTree());
    const AssetRow* floorRow = AssetTable::standard().find("../../../Data/Level/Sections/labyrinth/far0.png");
    ASSERT_NE(floorRow, nullptr);
    const datagen::Canvas far = testsupport::firstPicture(*floorRow, testsupport::generatedTree());
    const datagen::Rgba floor = far.at(far.width() / 2, far.height() / 2);
    const double shade = maxAlpha / 255.0 * 100.0 / 255.0;
    auto luma = [](double r, double g, double b) { return 0.299 * r + 0.587 * g + 0.114 * b; };
    auto shaded = [shade](double channel, double shadow) { return channel * (1.0 - shade) + shadow * shade; };
    const datagen::Rgba dark = cloud.at(cloud.width() / 2, cloud.height() / 2);
    const double floorLuma = luma(floor.r, floor.g, floor.b);
    const double floorShaded = luma(shaded(floor.r, dark.r), shaded(floor.g, dark.g), shaded(floor.b, dark.b));
    double contrast = 0.0, contrastShaded = 0.0;
    int opaque = 0;
    for (int y = 0; y < hero.height(); ++y)
        for (int x = 0; x < hero.width(); ++x)
        {
            const datagen::Rgba p = hero.at(x, y);
            if (p.a < 255)
                continue;
            ++opaque;
            contrast += std::fabs(luma(p.r, p.g, p.b) - floorLuma);
            contrastShaded +=
                std::fabs(luma(shaded(p.r, dark.r), shaded(p.g, dark.g), shaded(p.b, dark.b)) - floorShaded);
        }
    ASSERT_GT(opaque, 100);
    EXPECT_LE(shade, 0.4) << "the hero shows through";
    EXPECT_GT(contrastShaded / opaque, 20.0) << "the hero stands out from the floor under a cloud";
    EXPECT_GT(contrastShaded, 0.55 * contrast);
}

// Each house's inside shows its walls where the colliders are and its doorways open, where the doors are.
TEST_F(PlaceholderLooksTest, HouseInsidesOpenOnTheirDoors)
{
    struct Door
    {
        const char* picture;
        int left, top; // the house's corner
        int x, y, slant;
    };
    const Door doors[] = {
        {"AnimMaisonSolo", 2330, 1200, 2398, 1384, 1},     {"AnimMaison_04_solo", 2110, 1795, 2170, 1980, 1},
        {"AnimMaisonSolo2", 700, 2900, 755, 3210, 1},      {"AnimMaison_03_solo", 4385, 2600, 4438, 2855, 1},
        {"AnimTaverne", 2690, 1790, 3030, 2072, 0},        {"AnimMaisonSolo2", 700, 2900, 913, 3165, 0},
        {"AnimMaison_05_solo", 3190, 2420, 3363, 2595, 0},
    };
    for (const Door& door : doors)
    {
        const AssetRow* row = nullptr;
        for (const AssetRow& candidate : AssetTable::standard().rows())
            if (!candidate.names.empty() && candidate.names.front() == door.picture)
                row = &candidate;
        ASSERT_NE(row, nullptr) << door.picture;
        const datagen::Canvas inside = testsupport::firstPicture(*row, testsupport::generatedTree());
        const int doorway = (door.slant == 1 ? door.x - 15 : door.x + 15) - door.left;
        const int band = door.y - door.top;
        const int wall = door.slant == 1 ? doorway + 60 : doorway - 60;
        const datagen::Rgba open = inside.at(doorway, band);
        const datagen::Rgba solid = inside.at(wall, band);
        const datagen::Rgba northWall = inside.at(doorway, 10);
        EXPECT_EQ(open.a, 255) << door.picture;
        EXPECT_EQ(solid, northWall) << door.picture << ": the south wall beside the door is wall";
        EXPECT_NE(open, solid) << door.picture << " " << door.x << ": the doorway is open";
    }
}

TEST_F(PlaceholderLooksTest, ContactSheetOfTheVillage)
{
    const datagen::Canvas sheet = testsupport::villageSheet(testsupport::generatedTree());
    const std::string file = testsupport::generatedTree() + "_village_sheet.png";
    ASSERT_TRUE(datagen::PngOut::write(sheet, file));
    sf::Image written;
    ASSERT_TRUE(written.loadFromFile(file));
    EXPECT_EQ(written.getSize().x, 1800u);
    EXPECT_GT(written.getSize().y, 1800u);
}

} // namespace
