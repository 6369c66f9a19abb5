#include "datagen/PictureProducer.h"

#include "datagen/AssetTable.h"
#include "datagen/FigureKit.h"
#include "datagen/Label.h"
#include "datagen/PathSeed.h"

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

/// A vertical gradient from top to bottom colour.
void gradient(Canvas& canvas, Rgba top, Rgba bottom)
{
    for (int y = 0; y < canvas.height(); ++y)
    {
        const Rgba colour = top.mixed(bottom, static_cast<float>(y) / static_cast<float>(std::max(1, canvas.height())));
        canvas.fillRect(0.f, static_cast<float>(y), static_cast<float>(canvas.width()), 1.f, colour);
    }
}

/// The row's colour and the variant of its character.
void characterLook(const AssetRow& row, Pose& pose)
{
    pose.colour = AssetTable::keyColour(row);
    pose.variant = static_cast<unsigned>(PathSeed::of(AssetTable::entityKey(row.path)) >> 24);
}

void labelTop(Canvas& canvas, const std::vector<std::string>& lines)
{
    const int band = std::max(1, canvas.height() * 2 / 5);
    Label::drawCentred(canvas, lines, 0, 0, canvas.width(), band, White, 28.f);
}

Canvas stackedButton(const AssetRow& row, Rgba key)
{
    Canvas canvas(row.width, row.height);
    const int states = row.frames;
    const int stateHeight = row.height / states;
    static const char* const stateNames[] = {"", "hover", "pressed"};
    for (int state = 0; state < states; ++state)
    {
        const float y = static_cast<float>(state * stateHeight);
        const Rgba face =
            key.scaled(1.f + 0.25f * static_cast<float>(state == 1) - 0.3f * static_cast<float>(state == 2));
        canvas.fillRect(0.f, y, static_cast<float>(row.width), static_cast<float>(stateHeight), key.scaled(0.5f));
        canvas.fillRect(4.f, y + 4.f, static_cast<float>(row.width - 8), static_cast<float>(stateHeight - 8), face);
        std::vector<std::string> lines{title(row)};
        if (state > 0 && state < 3)
            lines.push_back(stateNames[state]);
        Label::drawCentred(canvas, lines, 8, static_cast<int>(y) + 6, row.width - 16, stateHeight - 12, White, 36.f);
    }
    return canvas;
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
    if (row.width >= 1280 && row.height >= 720)
    {
        // Backdrops and overlays covering the view.
        const bool overlay = name == "pauseScreen.png" || name.rfind("Ombre", 0) == 0;
        if (overlay)
            canvas.fill(Rgba{10, 10, 30, 150});
        else
            gradient(canvas, key.scaled(0.6f), key.scaled(0.25f));
        Label::drawCentred(canvas, {title(row)}, 0, canvas.height() / 3, canvas.width(), canvas.height() / 3, White,
                           96.f);
        return true;
    }
    if (name.rfind("plateforme_plan", 0) == 0)
    {
        // Platform near the bottom of a tall picture, its chain above it.
        const float platformY = static_cast<float>(canvas.height()) - 70.f;
        canvas.fillRect(canvas.width() / 2.f - 3.f, 0.f, 6.f, platformY, key.scaled(0.6f));
        if (name == "plateforme_plan_2.png")
            canvas.fillRect(canvas.width() / 2.f - 150.f, platformY, 300.f, 40.f, key);
        Label::drawCentred(canvas, {title(row)}, 0, static_cast<int>(platformY) - 60, canvas.width(), 50, White, 40.f);
        return true;
    }
    return false;
}

} // namespace

Canvas PictureProducer::picture(const AssetRow& row)
{
    const Rgba key = AssetTable::keyColour(row);
    if (row.frames > 1)
        return stackedButton(row, key);
    Canvas canvas(row.width, row.height);
    if (special(row, key, canvas))
        return canvas;
    Pose pose;
    pose.figure = row.figure;
    pose.action = row.action;
    pose.facesLeft = row.facesLeft;
    characterLook(row, pose);
    FigureKit::draw(canvas, pose);
    labelTop(canvas, {title(row)});
    return canvas;
}

Canvas PictureProducer::frame(const AssetRow& row, int index)
{
    Canvas canvas(row.width, row.height);
    Pose pose;
    pose.figure = row.figure;
    pose.action = row.action;
    pose.frame = index;
    pose.frames = row.frames;
    pose.facesLeft = row.facesLeft;
    characterLook(row, pose);
    FigureKit::draw(canvas, pose);
    labelTop(canvas, {title(row), row.action + " " + std::to_string(index + 1)});
    return canvas;
}

Canvas PictureProducer::backdrop(const std::string& name, int groundTop)
{
    Canvas canvas(1280, 720);
    gradient(canvas, Rgba{70, 110, 170, 255}, Rgba{150, 180, 210, 255});
    canvas.fillRect(0.f, static_cast<float>(groundTop), 1280.f, static_cast<float>(720 - groundTop),
                    Rgba{90, 70, 50, 255});
    Label::drawCentred(canvas, {name}, 0, 200, 1280, 160, White, 120.f);
    return canvas;
}

} // namespace datagen
