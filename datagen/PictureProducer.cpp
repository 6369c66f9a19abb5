#include "datagen/PictureProducer.h"

#include "datagen/AssetTable.h"
#include "datagen/FigureKit.h"
#include "datagen/ItemKit.h"
#include "datagen/Label.h"
#include "datagen/MirrorRoomProps.h"
#include "datagen/PathSeed.h"
#include "datagen/SceneryKit.h"
#include "datagen/ScreenArt.h"
#include "datagen/levels/DecorPainter.h"
#include "datagen/levels/LevelLayout.h"

#include <algorithm>
#include <cmath>

namespace datagen
{

namespace
{

const Rgba White{255, 255, 255, 255};

std::string title(const AssetRow& row)
{
    const std::string name = row.names.empty() ? AssetTable::fileName(row.path) : row.names.front();
    return name.rfind(AssetTable::DataPrefix, 0) == 0 ? AssetTable::fileName(name) : name;
}

/// The pose of a row's picture: its figure, role, action and colour, and the variant of its character.
Pose poseOf(const AssetRow& row, int frame, int frames)
{
    Pose pose;
    pose.figure = row.figure;
    pose.role = row.role;
    pose.action = row.action;
    pose.frame = frame;
    pose.frames = frames;
    pose.once = row.loops == 1;
    pose.frameMs = row.pause;
    pose.facesLeft = row.facesLeft;
    pose.colour = AssetTable::keyColour(row);
    pose.variant = static_cast<unsigned>(PathSeed::of(AssetTable::entityKey(row.path)) >> 24);
    pose.look = row.look;
    pose.ground = row.ground;
    pose.figureHeight = row.figureHeight;
    pose.figureWidth = row.figureWidth;
    pose.figureShift = row.figureShift;
    pose.biteBelow = row.biteBelow;
    return pose;
}

std::string nameOf(const AssetRow& row)
{
    return row.names.empty() ? std::string() : row.names.front();
}

/// The village house whose inside the picture of that name shows.
const Decor* houseNamed(const std::string& name)
{
    static const LevelLayout village = LevelLayout::of("level3ISO");
    for (const Decor& decor : village.decor())
        if (decor.kind == DecorKind::House && decor.name == name)
            return &decor;
    return nullptr;
}

/// Draws the row's look; false when it is the plain prop box, whose look says nothing.
bool drawFigure(Canvas& canvas, const AssetRow& row, const Pose& pose)
{
    if (row.figure == Figure::Item)
        ItemKit::draw(canvas, ItemKit::shapeOf(nameOf(row)), pose);
    else if (const Decor* house = row.role == Role::Scenery ? houseNamed(nameOf(row)) : nullptr)
        DecorPainter::interior(canvas, *house, pose.frame);
    else if (row.role != Role::Scenery || !SceneryKit::draw(canvas, nameOf(row), pose))
    {
        FigureKit::draw(canvas, pose);
        return row.role != Role::Scenery || (row.figure != Figure::Prop && row.figure != Figure::None);
    }
    return true;
}

/// The lines in the top two fifths of the canvas, inside a margin.
void labelTop(Canvas& canvas, const std::vector<std::string>& lines)
{
    const int band = std::max(1, canvas.height() * 2 / 5);
    const int margin = std::max(1, std::min(canvas.width(), canvas.height()) / 20);
    if (lines.size() == 1)
        Label::drawFitted(canvas, lines.front(), margin, margin, canvas.width() - 2 * margin, band - margin, White,
                          28.f);
    else
        Label::drawCentred(canvas, lines, margin, margin, canvas.width() - 2 * margin, band - margin, White, 28.f);
}

/// Pictures drawn unscaled over the whole view, and the other images whose use asks for a particular look; false
/// for an ordinary figure.
bool special(const AssetRow& row, Rgba key, Canvas& canvas)
{
    const std::string name = AssetTable::fileName(row.path);
    if (name == "blank.png")
    {
        canvas.fill(White);
        return true;
    }
    if (name == "Bandes.png")
    {
        const float band = 90.f;
        canvas.fillRect(0.f, 0.f, static_cast<float>(canvas.width()), band, Rgba{0, 0, 0, 255});
        canvas.fillRect(0.f, static_cast<float>(canvas.height()) - band, static_cast<float>(canvas.width()), band,
                        Rgba{0, 0, 0, 255});
        return true;
    }
    if (name == "Occulteur.png")
    {
        const float cx = canvas.width() / 2.f;
        const float cy = canvas.height() / 2.f;
        const float hole = 260.f;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
            {
                const float d = std::sqrt((x + 0.5f - cx) * (x + 0.5f - cx) + (y + 0.5f - cy) * (y + 0.5f - cy));
                const float opacity = std::clamp((d - hole) / 120.f, 0.f, 1.f);
                canvas.set(x, y, Rgba{0, 0, 8, static_cast<std::uint8_t>(std::lround(235.f * opacity))});
            }
        return true;
    }
    if (name == "lum.png")
    {
        for (int y = 0; y < canvas.height(); ++y)
        {
            const float edge = 1.f - std::fabs((y + 0.5f) / canvas.height() * 2.f - 1.f);
            canvas.fillRect(0.f, static_cast<float>(y), static_cast<float>(canvas.width()), 1.f,
                            Rgba{255, 250, 190, static_cast<std::uint8_t>(std::lround(255.f * edge))});
        }
        return true;
    }
    if (name == "img1.png")
    {
        canvas.fillEllipse(canvas.width() / 2.f, canvas.height() / 2.f, canvas.width() / 2.f, canvas.height() / 2.f,
                           White.withAlpha(160));
        canvas.fillEllipse(canvas.width() / 2.f, canvas.height() / 2.f, canvas.width() / 4.f, canvas.height() / 4.f,
                           White);
        return true;
    }
    if (name == "pnj_iso_invisible.png")
    {
        canvas.fill(key.withAlpha(6));
        return true;
    }
    if (name == "plateforme_paroi.png")
    {
        // The elevator's side wall: a post over the whole picture, banded, riveted.
        canvas.fill(key);
        const float w = static_cast<float>(canvas.width());
        for (float y = 0.f; y < static_cast<float>(canvas.height()); y += 50.f)
        {
            canvas.fillRect(0.f, y, w, 6.f, key.scaled(0.55f));
            canvas.fillRect(w / 2.f - 2.f, y + 20.f, 4.f, 4.f, key.scaled(1.2f));
        }
        return true;
    }
    if (name.rfind("plateforme_plan", 0) == 0)
    {
        // The platform near the bottom of a tall picture, or its chain above it; clear elsewhere, though as large as a
        // backdrop, since the level draws both over the elevator shaft and the hero. The level puts the picture's
        // corner 648 left of and 2105 above the platform's body (408 x 40): the platform is drawn over that body.
        const float platformY = static_cast<float>(canvas.height()) - 75.f;
        if (name == "plateforme_plan_2.png")
            canvas.fillRect(canvas.width() / 2.f - 204.f, platformY, 408.f, 40.f, key);
        else
            canvas.fillRect(canvas.width() / 2.f - 3.f, 0.f, 6.f, platformY, key.scaled(0.6f));
        return true;
    }
    if (row.width >= 1280 && row.height >= 720)
    {
        // A backdrop covering the view.
        ScreenArt::backdrop(canvas, key);
        Label::drawFitted(canvas, title(row), 40, canvas.height() / 3, canvas.width() - 80, canvas.height() / 3, White,
                          96.f);
        return true;
    }
    return false;
}

} // namespace

Canvas PictureProducer::picture(const AssetRow& row)
{
    const Rgba key = AssetTable::keyColour(row);
    Canvas canvas(row.width, row.height);
    if (ScreenArt::draw(row, key, canvas) || MirrorRoomProps::draw(row, 0, key, canvas) || special(row, key, canvas))
        return canvas;
    if (!drawFigure(canvas, row, poseOf(row, 0, 1)))
        labelTop(canvas, {title(row)});
    return canvas;
}

Canvas PictureProducer::frame(const AssetRow& row, int index)
{
    Canvas canvas(row.width, row.height);
    const Rgba key = AssetTable::keyColour(row);
    if (ScreenArt::drawFrame(row, index, key, canvas) || MirrorRoomProps::draw(row, index, key, canvas))
        return canvas;
    if (!drawFigure(canvas, row, poseOf(row, index, row.frames)))
        labelTop(canvas, {title(row), row.action + " " + std::to_string(index + 1)});
    return canvas;
}

} // namespace datagen
