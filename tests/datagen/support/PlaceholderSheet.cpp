/*
 * Reads the pictures of a generated tree back from disk and lays them out as two contact sheets.
 * Pictures on disk come in through load; framePicture finds the file behind an asset table row,
 * compose stacks several files into one 1280 by 720 screen, and addRows walks the table and adds
 * the rows that a predicate accepts. placeholderSheet and villageSheet open a section, add the
 * canvases that belong to it, go on to the next and render at the end. Nothing is kept between
 * calls, so each sheet shows the tree as it is on disk at that moment.
 */
#include "support/PlaceholderSheet.h"

#include "datagen/AnimationOut.h"
#include "datagen/AssetTable.h"
#include "datagen/LevelProducer.h"
#include "datagen/VideoComposer.h"
#include "datagen/levels/GroundPainter.h"
#include "datagen/levels/LevelLayout.h"
#include "support/ContactSheet.h"

#include <SFML/Graphics/Image.hpp>

#include <functional>

namespace testsupport
{

namespace
{

using datagen::AssetKind;
using datagen::AssetRow;
using datagen::AssetTable;
using datagen::Canvas;

// A failed read comes back as a 0 by 0 canvas, not as an exception, so a caller has to tell it by
// its size. Otherwise each pixel is copied with its alpha, which later drawing needs to lay one
// picture over another.
Canvas load(const std::string& file)
{
    sf::Image image;
    if (!image.loadFromFile(file))
        return Canvas(0, 0);
    Canvas canvas(static_cast<int>(image.getSize().x), static_cast<int>(image.getSize().y));
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
        {
            const sf::Color c = image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            canvas.set(x, y, datagen::Rgba{c.r, c.g, c.b, c.a});
        }
    return canvas;
}

// The result has the size asked for, and its pixel (column, row) is the picture's (x + column, y +
// row). The rectangle is not clipped here, so callers pass one that lies inside the picture.
Canvas crop(const Canvas& picture, int x, int y, int width, int height)
{
    Canvas out(width, height);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            out.set(column, row, picture.at(x + column, y + row));
    return out;
}

std::string caption(const AssetRow& row)
{
    // An image goes by its file name even when it has names; an animation goes by its first name,
    // and by its file name only when it has none.
    const std::string name =
        row.names.empty() || row.kind == AssetKind::Image ? AssetTable::fileName(row.path) : row.names.front();
    // The search from position 0 is a "starts with" test. A name that begins with the data prefix
    // is itself a path, so only its file name is kept for the caption.
    return name.rfind(AssetTable::DataPrefix, 0) == 0 ? AssetTable::fileName(name) : name;
}

/// A picture placed on a screen: its top-left, its top third only for a three-state button.
struct Placed
{
    std::string file;
    float x;
    float y;
    bool topThird = false;
    // Applied after the cut to the top third, so it multiplies the size of what is left of the
    // picture.
    float scale = 1.f;
    // Makes x and y the picture's centre instead of its top-left.
    bool centred = false;
};

// Draws the pictures in list order, each over those before it, so a backdrop has to come first and
// an overlay last.
Canvas compose(const std::string& tree, const std::vector<Placed>& pictures)
{
    Canvas screen(1280, 720, datagen::Rgba{0, 0, 0, 255});
    for (const Placed& placed : pictures)
    {
        Canvas picture = load(tree + "/Data/" + placed.file);
        // The cut comes before scaling and centring, which then work on the one visible state. The
        // division drops the remainder: a picture 300 high keeps its rows 0 to 99.
        if (placed.topThird)
            picture = crop(picture, 0, 0, picture.width(), picture.height() / 3);
        // A scale of 4 asks for 1280 by 720 from a 320 by 180 picture. Fractions of a pixel are
        // cut off, and a scale of exactly 1 skips the resizing.
        if (placed.scale != 1.f)
            picture = ContactSheet::fitted(picture, static_cast<int>(picture.width() * placed.scale),
                                           static_cast<int>(picture.height() * placed.scale));
        // The half size is taken from the cut and scaled picture. One 300 wide and centred on 640
        // starts at 490.
        const float x = placed.centred ? placed.x - picture.width() / 2.f : placed.x;
        const float y = placed.centred ? placed.y - picture.height() / 2.f : placed.y;
        screen.draw(picture, static_cast<int>(x), static_cast<int>(y));
    }
    return screen;
}

std::vector<Placed> menu(const std::string& backdrop, const std::vector<std::string>& buttons)
{
    std::vector<Placed> placed{{backdrop, 0.f, 0.f}};
    // The buttons stand in one column with their left edge at 462 and 106 between their tops: four
    // of them start at 250, 356, 462 and 568. The final true keeps only the top state of each.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        placed.push_back(Placed{"Asset/Menu/" + buttons[i], 462.f, 250.f + 106.f * static_cast<float>(i), true});
    return placed;
}

// Goes through the rows in table order and puts the accepted ones in the section opened last. A
// row that no section's predicate accepts is simply absent from the sheet, so a new sort of row
// needs a predicate that takes it.
void addRows(ContactSheet& sheet, const std::string& tree, const std::function<bool(const AssetRow&)>& wanted)
{
    for (const AssetRow& row : AssetTable::standard().rows())
    {
        const bool picture = row.kind == AssetKind::Image || row.kind == AssetKind::AnimationFile ||
                             row.kind == AssetKind::AnimationFolder || row.kind == AssetKind::AnimationAtlas;
        // Backdrop rows are held back even when the predicate would accept them: placeholderSheet
        // adds them itself, with a caption made from their path.
        if (picture && row.action != "backdrop" && wanted(row))
            sheet.add(firstPicture(row, tree), caption(row));
    }
}

// Bosses carry the same role as other enemies, so the folder in the path tells them apart. The
// Enemies and Boss sections use this test and its opposite, which keeps a row out of both at once.
bool boss(const AssetRow& row)
{
    return row.path.find("/MiniBoss/") != std::string::npos;
}

} // namespace

Canvas firstPicture(const AssetRow& row, const std::string& tree)
{
    return framePicture(row, tree, 0);
}

Canvas framePicture(const AssetRow& row, const std::string& tree, int frame)
{
    const std::string file = tree + "/" + AssetTable::relativePath(row.path);
    switch (row.kind)
    {
        case AssetKind::Image:
            // A still image has a frame 0 only. The three states of a button stay together in that
            // one picture and are not frames here.
            return frame == 0 ? load(file) : Canvas(0, 0);
        case AssetKind::AnimationFile:
            // The row's path names a file, and the frames lie beside it in the same folder.
            return load(AssetTable::folderOf(file) + "/" + datagen::AnimationOut::frameName(row, frame));
        case AssetKind::AnimationFolder:
            // Here the row's path is itself the folder that holds the frames.
            return load(file + "/" + datagen::AnimationOut::frameName(row, frame));
        case AssetKind::AnimationAtlas:
            // The frames stand in one line from the page's left edge: frame 2 of a row 48 wide is
            // cut from x 96.
            return crop(load(AssetTable::folderOf(file) + "/" + datagen::AnimationOut::pageName(row)),
                        frame * row.width, 0, row.width, row.height);
        default:
            // Other kinds, videos among them, have no picture file to read here.
            return Canvas(0, 0);
    }
}

Canvas placeholderSheet(const std::string& tree)
{
    using datagen::Figure;
    using datagen::Role;
    ContactSheet sheet(1800);
    sheet.section("Screens as the game composes them", 320, 180);
    std::vector<Placed> title{{"Asset/Menu/fond.png", 0.f, 0.f},
                              {"Asset/Menu/logo.png", 640.f, 140.f, false, 1.f, true}};
    // The same column as menu makes, but appended after the logo, so the buttons are drawn over
    // both the backdrop and the logo.
    for (int i = 0; i < 4; ++i)
        title.push_back(Placed{"Asset/Menu/" + std::string(i == 0   ? "new.png"
                                                           : i == 1 ? "option.png"
                                                           : i == 2 ? "credits.png"
                                                                    : "quit.png"),
                               462.f, 250.f + 106.f * static_cast<float>(i), true});
    sheet.add(compose(tree, title), "Title");
    sheet.add(compose(tree, menu("Asset/Menu/background.png", {"new.png", "option.png", "credits.png", "quit.png"})),
              "Main menu");
    sheet.add(
        compose(tree, menu("Asset/Menu/background.png", {"continue.png", "option.png", "credits.png", "quit.png"})),
        "Pause menu");
    sheet.add(
        compose(tree, menu("Asset/Menu/background.png", {"control.png", "sound.png", "language.png", "return.png"})),
        "Options");
    sheet.add(compose(tree, menu("Asset/Menu/background.png", {"none.png", "english.png", "french.png", "return.png"})),
              "Language");
    // Drawn from back to front: each selector follows the gslider pictures and so lies on top of
    // them. The second line of controls repeats the first 50 lower, as 450 and 500, 447 and 497,
    // or 435 and 485.
    sheet.add(compose(tree, {{"Asset/Menu/background.png", 0.f, 0.f},
                             {"Asset/Menu/gslider.png", 650.f, 450.f, false, 1.f, true},
                             {"Asset/Menu/gslider.png", 650.f, 500.f, false, 1.f, true},
                             {"Asset/Menu/selector.png", 704.f, 447.f, false, 1.f, true},
                             {"Asset/Menu/selector.png", 787.f, 497.f, false, 1.f, true},
                             {"Asset/Menu/sword+.png", 820.f, 435.f},
                             {"Asset/Menu/sword-.png", 450.f, 430.f},
                             {"Asset/Menu/sword+.png", 820.f, 485.f},
                             {"Asset/Menu/sword-.png", 450.f, 480.f},
                             {"Asset/Menu/return.png", 462.f, 543.f, true}}),
              "Sound");
    sheet.add(compose(tree, {{"Asset/Menu/fondControl.png", 0.f, 0.f}, {"Asset/Menu/return.png", 462.f, 543.f, true}}),
              "Controls");
    sheet.add(compose(tree, {{"Level/Loading/chargement.png", 0.f, 0.f},
                             {"Level/Loading/LoadingIcon.png", 1050.f, 620.f, false, 0.15f}}),
              "Loading");
    // The two section pictures are enlarged four times to fill the screen, while the interface
    // pictures keep their own size. pauseScreen.png comes last because it has to cover the level
    // and the hearts alike.
    sheet.add(compose(tree, {{"Level/Sections/level2-1/far0.png", 0.f, 0.f, false, 4.f},
                             {"Level/Sections/level2-1/ground0.png", 0.f, 0.f, false, 4.f},
                             {"Asset/Interface/Hud/heart.png", 27.f, 10.f},
                             {"Asset/Interface/Hud/heart.png", 77.f, 10.f},
                             {"Asset/Interface/Hud/heart.png", 127.f, 10.f},
                             {"Asset/Interface/Hud/arrow.png", 210.f, 3.f},
                             {"Asset/Interface/pauseScreen.png", 0.f, 0.f}}),
              "A level, paused");

    sheet.section("Menu buttons: normal, hovered, pressed", 178, 150);
    // The whole file is shown here, without compose's cut to the top third, so all three states of
    // a button are visible.
    addRows(sheet, tree, [](const AssetRow& row) { return row.kind == AssetKind::Image && row.frames == 3; });
    sheet.section("Head-up display, pointer and icons", 80, 80);
    addRows(sheet, tree,
            [](const AssetRow& row)
            {
                // Both sides must be 64 or less, and the boxes' predicate below wants one side
                // over 64. A 64 by 64 image belongs here, a 65 by 20 one there.
                return row.figure == Figure::Ui && row.kind == AssetKind::Image && row.frames == 1 && row.width <= 64 &&
                       row.height <= 64;
            });
    // Added by hand, because the boxes' predicate refuses paths that hold LoadingIcon.
    sheet.add(load(tree + "/Data/Level/Loading/LoadingIcon.png"), "loadingScreenIcon");
    sheet.section("Boxes and gauges", 275, 90);
    addRows(sheet, tree,
            [](const AssetRow& row)
            {
                // Pictures 1280 wide or more are left to the full-view section at the end.
                return row.figure == Figure::Ui && row.frames == 1 && (row.width > 64 || row.height > 64) &&
                       row.width < 1280 && row.path.find("LoadingIcon") == std::string::npos;
            });
    addRows(sheet, tree, [](const AssetRow& row) { return row.figure == Figure::Ui && row.kind != AssetKind::Image; });
    sheet.section("Hero", 110, 110);
    addRows(sheet, tree, [](const AssetRow& row) { return row.role == Role::Hero; });
    sheet.section("Enemies", 110, 110);
    addRows(sheet, tree, [](const AssetRow& row) { return row.role == Role::Enemy && !boss(row); });
    sheet.section("Boss", 110, 110);
    addRows(sheet, tree, [](const AssetRow& row) { return row.role == Role::Enemy && boss(row); });
    sheet.section("Allies", 110, 110);
    addRows(sheet, tree, [](const AssetRow& row) { return row.role == Role::Ally; });
    sheet.section("Items", 90, 90);
    addRows(sheet, tree, [](const AssetRow& row) { return row.role == Role::Item; });
    sheet.section("Props and effects", 110, 110);
    addRows(sheet, tree,
            [](const AssetRow& row)
            { return row.role == Role::Scenery && row.figure != Figure::Ui && row.width < 1280; });
    sheet.section("Cinematics, halfway", 320, 180);
    // Videos are not read from the tree: the composer paints the frame anew from the row's path.
    // The middle one is taken by whole division, so 101 frames give frame 50.
    for (const AssetRow& row : AssetTable::standard().rows())
        if (row.kind == AssetKind::Video)
            sheet.add(datagen::VideoComposer::frame(row.path, datagen::VideoComposer::frameCount(row.path) / 2),
                      AssetTable::fileName(row.path));
    sheet.section("Full-view pictures and level stand-ins", 320, 180);
    addRows(sheet, tree,
            [](const AssetRow& row) { return row.kind == AssetKind::Image && row.width >= 1280 && row.height >= 720; });
    // The caption is what follows "Sections/", whose length is the 9 added: a path ending in
    // Sections/level2-1/far0.png reads level2-1/far0.png. Each backdrop path must therefore
    // contain that folder.
    for (const AssetRow& row : AssetTable::standard().rows())
        if (row.action == "backdrop")
            sheet.add(load(tree + "/" + AssetTable::relativePath(row.path)),
                      row.path.substr(row.path.find("Sections/") + 9));
    return sheet.render();
}

Canvas villageSheet(const std::string& tree)
{
    const std::string section = "level3ISO";
    const datagen::LevelLayout layout = datagen::LevelLayout::of(section);
    const int scale = datagen::GroundPainter::Scale;
    // The ground pictures on a quarter-size map of the world; the bands painted at full size lie over them.
    Canvas map(layout.worldWidth() / scale, layout.worldHeight() / scale, datagen::Rgba{0, 0, 0, 255});
    // Kept in the order GroundPainter lists them, which is the painting order: the views below
    // blend them in that same order.
    std::vector<std::pair<datagen::PaintedElement, Canvas>> grounds;
    for (const datagen::PaintedElement& element : datagen::GroundPainter::elements(layout))
    {
        // Elements with a negative zone are left out of the map and of the views.
        if (element.zone < 0)
            continue;
        Canvas picture =
            load(tree + "/" + AssetTable::relativePath(datagen::LevelProducer::picturePath(section, element.file)));
        // Picture pixels to one map pixel. With a Scale of 4, an element drawn four times its size
        // has a step of 1 and one painted at full size a step of 4. An element's scale must divide
        // Scale and not exceed it, or the step would be wrong or zero.
        const int step = scale / element.scale;
        Canvas quarter(picture.width() / step, picture.height() / step);
        // Takes one pixel from the middle of each block instead of averaging: with a step of 4,
        // map column 1 reads picture column 6.
        for (int y = 0; y < quarter.height(); ++y)
            for (int x = 0; x < quarter.width(); ++x)
                quarter.set(x, y, picture.at(x * step + step / 2, y * step + step / 2));
        map.draw(quarter, element.x / scale, element.y / scale);
        // The move comes last, since the picture is still sampled above and is empty of use
        // afterwards.
        grounds.emplace_back(element, std::move(picture));
    }
    // A view of the world at full size, its top-left at (left, top), each ground pixel drawn its element's scale.
    auto view = [&grounds](int left, int top)
    {
        Canvas out(1280, 720, datagen::Rgba{0, 0, 0, 255});
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x)
                for (const auto& ground : grounds)
                {
                    const datagen::PaintedElement& element = ground.first;
                    const int dx = left + x - element.x;
                    const int dy = top + y - element.y;
                    // The offsets are in world pixels and are tested before the division, because
                    // -1 / 4 is 0 in C++ and would repeat the first column outside the element.
                    // With a scale of 4, offsets 8 to 11 all read picture column 2.
                    if (dx >= 0 && dy >= 0 && dx < element.width && dy < element.height)
                        out.blend(x, y, ground.second.at(dx / element.scale, dy / element.scale));
                }
        return out;
    };
    ContactSheet sheet(1800);
    sheet.section("The village's ground, a quarter of its size", 1280, 900);
    sheet.add(map, "level3ISO ground pictures");
    sheet.section("The first views: the camera's first place, then centred on the start", 870, 490);
    sheet.add(view(0, 0), "the world's corner");
    // Half the view is taken from the centre to get its top-left corner: (190, 470).
    sheet.add(view(830 - 640, 830 - 360), "centred on (830, 830)");
    sheet.section("Inside the houses", 465, 320);
    addRows(sheet, tree,
            [](const AssetRow& row) {
                return row.path.find("/Level3ISO/Background/") != std::string::npos &&
                       row.role == datagen::Role::Scenery;
            });
    return sheet.render();
}

} // namespace testsupport
