#include "datagen/ScreenArt.h"

#include "datagen/AssetTable.h"
#include "datagen/ControlList.h"
#include "datagen/Label.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace datagen
{

namespace
{

constexpr float Pi = 3.14159265f;
const Rgba White{255, 255, 255, 255};
const Rgba Black{0, 0, 0, 255};
const Rgba Gold{245, 195, 60, 255};

struct ButtonText
{
    const char* file;
    const char* text;
};

const ButtonText kButtons[] = {
    {"new.png", "New game"}, {"continue.png", "Continue"}, {"option.png", "Options"},  {"credits.png", "Credits"},
    {"quit.png", "Quit"},    {"control.png", "Controls"},  {"sound.png", "Sound"},     {"language.png", "Language"},
    {"return.png", "Back"},  {"none.png", "No language"},  {"english.png", "English"}, {"french.png", "Français"},
};

/// The mirror room's shadow overlays (drawn unscaled from the room's corner): a soft dark pool over each vampire's
/// corner, clear elsewhere, so that the rest of the room and the hero keep their colours.
struct ShadowPool
{
    float x;
    float y;
};
const ShadowPool kShadowPools[] = {{300.f, 300.f}, {800.f, 300.f}};
constexpr float ShadowRadius = 300.f;
constexpr float ShadowDepth = 150.f;

void shadowPool(Canvas& canvas, int index)
{
    const ShadowPool& pool = kShadowPools[index];
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
        {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - pool.x, static_cast<float>(y) + 0.5f - pool.y);
            const float t = std::clamp(1.f - d / ShadowRadius, 0.f, 1.f);
            const float alpha = ShadowDepth * t * t * (3.f - 2.f * t);
            canvas.set(x, y, Rgba{8, 8, 26, static_cast<std::uint8_t>(std::lround(alpha))});
        }
}

std::vector<Point2> scaled(const std::vector<Point2>& points, float sx, float sy, float dx = 0.f, float dy = 0.f)
{
    std::vector<Point2> out;
    for (const Point2& p : points)
        out.push_back(Point2{p.x * sx + dx, p.y * sy + dy});
    return out;
}

/// The polygon with an outline of width pixels around it.
void outlined(Canvas& canvas, const std::vector<Point2>& points, Rgba fill, Rgba outline, float width)
{
    for (int i = 0; i < 8; ++i)
    {
        const float angle = Pi * static_cast<float>(i) / 4.f;
        canvas.fillPolygon(scaled(points, 1.f, 1.f, width * std::cos(angle), width * std::sin(angle)), outline);
    }
    canvas.fillPolygon(points, fill);
}

/// Text with its top-left at (x, y) over its shadow.
void shadowed(Canvas& canvas, const std::string& text, int x, int y, float height, Rgba colour)
{
    Label::draw(canvas, text, x + 1, y + 1, height, Black.withAlpha(colour.a));
    Label::draw(canvas, text, x, y, height, colour);
}

/// Big text centred in the box with an outline of the given width.
void outlinedText(Canvas& canvas, const std::string& text, int x, int y, int width, int height, Rgba colour,
                  Rgba outline, int stroke)
{
    const float size = Label::fittingHeight({text}, width - 2 * stroke, height - 2 * stroke, 400.f);
    if (size < Label::MinHeight)
        return;
    const int left = x + (width - Label::measure(text, size)) / 2;
    const int top = y + (height - static_cast<int>(size)) / 2;
    for (int dy = -stroke; dy <= stroke; ++dy)
        for (int dx = -stroke; dx <= stroke; ++dx)
            if (dx * dx + dy * dy <= stroke * stroke)
                Label::draw(canvas, text, left + dx, top + dy, size, outline);
    Label::draw(canvas, text, left, top, size, colour);
}

void stackedButton(Canvas& canvas, const std::string& text, int states, Rgba key)
{
    const int stateHeight = canvas.height() / states;
    const float width = static_cast<float>(canvas.width());
    for (int state = 0; state < states; ++state)
    {
        const float y = static_cast<float>(state * stateHeight);
        // Normal, hovered (lighter, a light rim) and pressed (darker, the text lower).
        const float shade = state == 1 ? 1.25f : state == 2 ? 0.7f : 1.f;
        canvas.fillRect(0.f, y, width, static_cast<float>(stateHeight), key.scaled(0.5f));
        canvas.fillRect(4.f, y + 4.f, width - 8.f, static_cast<float>(stateHeight - 8), key.scaled(shade));
        if (state == 1)
        {
            const Rgba rim = White.withAlpha(200);
            canvas.fillRect(4.f, y + 4.f, width - 8.f, 3.f, rim);
            canvas.fillRect(4.f, y + static_cast<float>(stateHeight) - 7.f, width - 8.f, 3.f, rim);
        }
        const int drop = state == 2 ? 3 : 0;
        Label::drawFitted(canvas, text, 32, static_cast<int>(y) + 12 + drop, canvas.width() - 64, stateHeight - 24,
                          White, 46.f);
    }
}

/// The controls screen: a heading, then a line an action with its keys and mouse buttons, then its gamepad
/// inputs, each in a chip; cheats dimmed. The lines end above the return button's place (y 543).
void controls(Canvas& canvas, Rgba key)
{
    ScreenArt::backdrop(canvas, key);
    Label::drawCentred(canvas, {"Controls"}, 340, 18, 600, 64, White, 56.f);
    const int actionX = 70;
    const int keysX = 400;
    const int padX = 850;
    const int top = 130;
    const int step = 30;
    const float textSize = 21.f;
    const Rgba heading{255, 230, 160, 255};
    shadowed(canvas, "Keyboard and mouse", keysX, 94, 20.f, heading);
    shadowed(canvas, "Gamepad", padX, 94, 20.f, heading);
    const std::vector<ControlLine>& lines = ControlList::lines();
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        const ControlLine& line = lines[i];
        const int y = top + static_cast<int>(i) * step;
        const bool cheat = line.text.rfind("Cheat", 0) == 0;
        const Rgba ink = cheat ? Rgba{190, 190, 190, 255} : White;
        if (i % 2 == 0)
            canvas.fillRect(static_cast<float>(actionX - 12), static_cast<float>(y - 3), 1164.f,
                            static_cast<float>(step), Rgba{0, 0, 0, 50});
        shadowed(canvas, line.text, actionX, y, textSize, ink);
        for (const bool gamepad : {false, true})
        {
            int x = gamepad ? padX : keysX;
            for (const std::string& label : ControlList::labels(line, gamepad))
            {
                const int width = Label::measure(label, 18.f) + 16;
                canvas.fillRect(static_cast<float>(x), static_cast<float>(y - 1), static_cast<float>(width), 25.f,
                                ink.scaled(0.85f));
                canvas.fillRect(static_cast<float>(x + 1), static_cast<float>(y), static_cast<float>(width - 2), 23.f,
                                key.scaled(cheat ? 0.35f : 0.45f));
                Label::drawCentred(canvas, {label}, x, y, width, 24, ink, 18.f);
                x += width + 8;
            }
        }
    }
}

void heart(Canvas& canvas, Rgba key)
{
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    const std::vector<Point2> shape = {{0.5f, 0.92f}, {0.08f, 0.5f}, {0.04f, 0.3f},  {0.12f, 0.12f}, {0.3f, 0.08f},
                                       {0.5f, 0.24f}, {0.7f, 0.08f}, {0.88f, 0.12f}, {0.96f, 0.3f},  {0.92f, 0.5f}};
    outlined(canvas, scaled(shape, w, h), key, key.scaled(0.45f), 1.5f);
    canvas.fillEllipse(0.28f * w, 0.28f * h, 0.08f * w, 0.07f * h, White.withAlpha(190));
}

/// A diagonal arrow from the bottom-left to the top-right: full, or empty (its outline only, dimmed), in the square at
/// the picture's right end (its side the picture's height). The rest stays clear: the head-up display centres the
/// picture just right of the arrow count, which the clear part covers.
void hudArrow(Canvas& canvas, Rgba key, bool empty)
{
    const float h = static_cast<float>(canvas.height());
    const float left = static_cast<float>(canvas.width()) - h;
    const Rgba outline = key.scaled(0.4f);
    const Rgba fill = empty ? key.withAlpha(90) : key;
    const std::vector<Point2> head = {{0.95f, 0.05f}, {0.5f, 0.16f}, {0.84f, 0.5f}};
    const std::vector<Point2> shaft = {{0.14f, 0.8f}, {0.2f, 0.86f}, {0.74f, 0.32f}, {0.68f, 0.26f}};
    const std::vector<Point2> feathers = {{0.06f, 0.7f}, {0.2f, 0.68f}, {0.32f, 0.8f}, {0.3f, 0.94f}, {0.14f, 0.86f}};
    for (const auto* part : {&shaft, &feathers, &head})
        outlined(canvas, scaled(*part, h, h, left), fill, outline, 1.5f);
}

void pointer(Canvas& canvas, Rgba key)
{
    const std::vector<Point2> shape = {{1.f, 1.f},    {1.f, 24.f},  {7.f, 18.5f}, {11.5f, 28.f},
                                       {15.5f, 26.f}, {11.f, 17.f}, {19.f, 17.f}};
    const float s = static_cast<float>(canvas.width()) / 32.f;
    outlined(canvas, scaled(shape, s, s, 1.f, 1.f), key, Black, 1.5f);
}

void star(Canvas& canvas, Rgba key)
{
    std::vector<Point2> shape;
    const float cx = canvas.width() / 2.f;
    const float cy = canvas.height() / 2.f + 1.f;
    for (int i = 0; i < 10; ++i)
    {
        const float angle = -Pi / 2.f + Pi * static_cast<float>(i) / 5.f;
        const float radius = (i % 2 == 0 ? 0.46f : 0.2f) * static_cast<float>(canvas.width());
        shape.push_back(Point2{cx + radius * std::cos(angle), cy + radius * std::sin(angle)});
    }
    outlined(canvas, shape, key, key.scaled(0.35f), 1.f);
}

void nextArrow(Canvas& canvas, Rgba key)
{
    const std::vector<Point2> shape = {{0.08f, 0.36f}, {0.52f, 0.36f}, {0.52f, 0.14f}, {0.94f, 0.5f},
                                       {0.52f, 0.86f}, {0.52f, 0.64f}, {0.08f, 0.64f}};
    outlined(canvas, scaled(shape, static_cast<float>(canvas.width()), static_cast<float>(canvas.height())), key,
             key.scaled(0.35f), 2.f);
}

/// A speech bubble with "!": someone has something to say.
void talkMark(Canvas& canvas, Rgba key)
{
    const float w = static_cast<float>(canvas.width());
    outlined(canvas, {{0.35f * w, 0.6f * w}, {0.65f * w, 0.6f * w}, {0.5f * w, 0.98f * w + 10.f}}, key,
             key.scaled(0.4f), 1.f);
    canvas.fillEllipse(w / 2.f, 0.5f * w, 0.48f * w, 0.48f * w, key.scaled(0.4f));
    canvas.fillEllipse(w / 2.f, 0.5f * w, 0.44f * w, 0.44f * w, key);
    canvas.fillRect(w / 2.f - 2.5f, 0.2f * w, 5.f, 0.38f * w, Black);
    canvas.fillRect(w / 2.f - 2.5f, 0.68f * w, 5.f, 5.f, Black);
}

void sword(Canvas& canvas, Rgba key)
{
    const float w = static_cast<float>(canvas.width());
    canvas.drawLine(0.22f * w, 0.78f * w, 0.9f * w, 0.1f * w, 0.1f * w, Rgba{215, 222, 232, 255});
    canvas.drawLine(0.12f * w, 0.62f * w, 0.38f * w, 0.88f * w, 0.09f * w, key);
    canvas.drawLine(0.06f * w, 0.94f * w, 0.24f * w, 0.76f * w, 0.08f * w, key.scaled(0.6f));
}

/// A round badge with "+" or "-": a volume step up or down, as wide as the picture's narrower side, in its middle.
void volumeStep(Canvas& canvas, Rgba key, bool up)
{
    const float cx = static_cast<float>(canvas.width()) / 2.f;
    const float cy = static_cast<float>(canvas.height()) / 2.f;
    const float d = static_cast<float>(std::min(canvas.width(), canvas.height()));
    canvas.fillEllipse(cx, cy, d * 0.48f, d * 0.48f, key.scaled(0.45f));
    canvas.fillEllipse(cx, cy, d * 0.42f, d * 0.42f, key);
    canvas.fillRect(cx - d * 0.28f, cy - d * 0.07f, d * 0.56f, d * 0.14f, White);
    if (up)
        canvas.fillRect(cx - d * 0.07f, cy - d * 0.28f, d * 0.14f, d * 0.56f, White);
}

void selector(Canvas& canvas, Rgba key)
{
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    canvas.fill(key.scaled(0.5f));
    canvas.fillRect(2.f, 2.f, w - 4.f, h - 4.f, key);
}

/// The slider's groove, its line SliderRaise px above the picture's centre, with a tick every ten steps of volume
/// where the selector stands for it; the long ticks reach SliderReach px above and below the line.
constexpr float SliderRaise = 2.f;
constexpr float SliderReach = 10.f;
void slider(Canvas& canvas, Rgba key)
{
    const float w = static_cast<float>(canvas.width());
    const float line = static_cast<float>(canvas.height()) / 2.f - SliderRaise;
    canvas.fillRect(0.f, line - 4.f, w, 8.f, key.scaled(0.35f));
    canvas.fillRect(2.f, line - 2.f, w - 4.f, 4.f, key.scaled(0.8f));
    for (int step = 0; step <= 10; ++step)
    {
        const float x = 12.f + 27.5f * static_cast<float>(step);
        const float reach = step % 5 == 0 ? SliderReach : SliderReach - 3.f;
        canvas.fillRect(x - 1.f, line - reach, 2.f, 2.f * reach, key.scaled(0.8f));
    }
}

/// The ring of dots of the loading icon round a full disc.
void spinner(Canvas& canvas, Rgba key)
{
    const float c = canvas.width() / 2.f;
    const float size = static_cast<float>(canvas.width());
    canvas.fillEllipse(c, c, size * 0.2f, size * 0.2f, key);
    for (int i = 0; i < 12; ++i)
    {
        const float angle = 2.f * Pi * static_cast<float>(i) / 12.f;
        canvas.fillEllipse(c + size * 0.36f * std::cos(angle), c + size * 0.36f * std::sin(angle), size * 0.065f,
                           size * 0.065f, key.withAlpha(static_cast<std::uint8_t>(90 + 165 * i / 11)));
    }
}

/// The box a dialogue's text is written in: dark, with a rim of the key colour and round corner studs, both within
/// 16 px of each corner, which the game draws at their own size whatever the box's.
void dialogueBox(Canvas& canvas, Rgba key)
{
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    canvas.fillRect(0.f, 0.f, w, h, key.scaled(0.6f));
    canvas.fillRect(4.f, 4.f, w - 8.f, h - 8.f, Rgba{22, 26, 40, 230});
    for (const float x : {10.f, w - 10.f})
        for (const float y : {10.f, h - 10.f})
            canvas.fillEllipse(x, y, 4.f, 4.f, key);
}

/// The boss's gauges share one box: the frame's rim is its outer GaugeRim pixels, the fill and the black cover's band
/// its inside.
constexpr float GaugeRim = 5.f;

/// The frame over a gauge: a rim round the box with studs at its corners, its inside clear for the fill.
void gaugeFrame(Canvas& canvas, Rgba key)
{
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    const Rgba rim = key.scaled(0.7f);
    canvas.fillRect(0.f, 0.f, w, GaugeRim, rim);
    canvas.fillRect(0.f, h - GaugeRim, w, GaugeRim, rim);
    canvas.fillRect(0.f, GaugeRim, GaugeRim, h - 2.f * GaugeRim, rim);
    canvas.fillRect(w - GaugeRim, GaugeRim, GaugeRim, h - 2.f * GaugeRim, rim);
    canvas.fillRect(1.f, 1.f, w - 2.f, 1.f, key);
    for (const float x : {0.f, w - GaugeRim})
        for (const float y : {0.f, h - GaugeRim})
            canvas.fillRect(x, y, GaugeRim, GaugeRim, key);
}

/// A gauge's fill over the frame's inside, its shade breathing over the frames, a lighter band along its top.
void gaugeFill(Canvas& canvas, Rgba key, int index, int frames)
{
    const float w = static_cast<float>(canvas.width()) - 2.f * GaugeRim;
    const float h = static_cast<float>(canvas.height()) - 2.f * GaugeRim;
    const float t = static_cast<float>(index) / static_cast<float>(std::max(1, frames));
    canvas.fillRect(GaugeRim, GaugeRim, w, h, key.scaled(1.f + 0.1f * std::sin(2.f * Pi * t)));
    canvas.fillRect(GaugeRim, GaugeRim + 2.f, w, h / 4.f, White.withAlpha(60));
}

/// The black cover over a gauge's lost part: the fill's band, as wide as the fill.
void gaugeCover(Canvas& canvas, Rgba key)
{
    canvas.fillRect(0.f, GaugeRim, static_cast<float>(canvas.width()),
                    static_cast<float>(canvas.height()) - 2.f * GaugeRim, key);
}

} // namespace

std::string ScreenArt::buttonText(const std::string& fileName)
{
    for (const ButtonText& entry : kButtons)
    {
        if (fileName == entry.file)
            return entry.text;
    }
    return std::string();
}

void ScreenArt::backdrop(Canvas& canvas, Rgba key)
{
    for (int y = 0; y < canvas.height(); ++y)
    {
        const Rgba colour = key.scaled(0.6f).mixed(
            key.scaled(0.25f), static_cast<float>(y) / static_cast<float>(std::max(1, canvas.height())));
        canvas.fillRect(0.f, static_cast<float>(y), static_cast<float>(canvas.width()), 1.f, colour);
    }
}

bool ScreenArt::draw(const AssetRow& row, Rgba key, Canvas& canvas)
{
    const std::string name = AssetTable::fileName(row.path);
    const std::string folder = AssetTable::fileName(AssetTable::folderOf(row.path));
    if (row.frames > 1 && !buttonText(name).empty())
        stackedButton(canvas, buttonText(name), row.frames, key);
    else if (name == "background.png")
    {
        backdrop(canvas, key);
        outlinedText(canvas, GameName, 340, 50, 600, 170, Gold, key.scaled(0.3f), 5);
    }
    else if (name == "fond.png")
        backdrop(canvas, key);
    else if (name == "logo.png")
    {
        outlinedText(canvas, GameName, 20, 10, canvas.width() - 40, canvas.height() - 50, key, key.scaled(0.3f), 6);
        canvas.drawLine(90.f, canvas.height() - 26.f, canvas.width() - 90.f, canvas.height() - 26.f, 8.f,
                        key.scaled(0.3f));
        canvas.drawLine(92.f, canvas.height() - 26.f, canvas.width() - 92.f, canvas.height() - 26.f, 4.f, key);
    }
    else if (name == "fondControl.png")
        controls(canvas, key);
    else if (name == "chargement.png")
    {
        backdrop(canvas, key);
        Label::drawCentred(canvas, {"Loading\xE2\x80\xA6"}, 240, 280, 800, 160, White, 110.f);
    }
    else if (name == "pauseScreen.png")
    {
        canvas.fill(Rgba{10, 10, 30, 150});
        Label::drawCentred(canvas, {"Paused"}, 240, 280, 800, 160, White, 110.f);
    }
    else if (name == "Ombre1.png" || name == "Ombre2.png")
        shadowPool(canvas, name == "Ombre1.png" ? 0 : 1);
    else if (name == "cursor.png")
        pointer(canvas, key);
    else if (name == "heart.png")
        heart(canvas, key);
    else if (folder == "Hud" && (name == "arrow.png" || name == "arrowEmpty.png"))
        hudArrow(canvas, key, name == "arrowEmpty.png");
    else if (name == "etoile.png")
        star(canvas, key);
    else if (name == "fleche.png")
        nextArrow(canvas, key);
    else if (name.rfind("questavailable", 0) == 0)
        talkMark(canvas, key);
    else if (folder == "Dialbox")
        dialogueBox(canvas, key);
    else if (name == "sword.png")
        sword(canvas, key);
    else if (name == "sword+.png" || name == "sword-.png")
        volumeStep(canvas, key, name == "sword+.png");
    else if (name == "selector.png")
        selector(canvas, key);
    else if (name == "gslider.png")
        slider(canvas, key);
    else if (name == "LoadingIcon.png")
        spinner(canvas, key);
    else if (name == "motif_00000.png")
        gaugeFrame(canvas, key);
    else if (name == "banner_noir.png")
        gaugeCover(canvas, key);
    else
        return false;
    return true;
}

bool ScreenArt::drawFrame(const AssetRow& row, int index, Rgba key, Canvas& canvas)
{
    const std::string name = AssetTable::fileName(row.path);
    if (name != "banner_health.anm" && name != "banner_mana.anm")
        return false;
    gaugeFill(canvas, key, index, row.frames);
    return true;
}

} // namespace datagen
