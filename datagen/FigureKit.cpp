#include "datagen/FigureKit.h"

#include "datagen/Pen.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace datagen
{

namespace
{

constexpr float Pi = 3.14159265f;
/// A hit look turns pale and back in turns this long: two and a half flashes a second, under the three a second
/// that may be shown.
constexpr int HitFlashMs = 200;

struct Motion
{
    float t = 0.f;     ///< 0..1 through the animation
    float swing = 0.f; ///< -1..1, limbs
    float bob = 0.f;   ///< 0..1, body height
    float sweep = 0.f; ///< attack arc angle, radians
};

/// The hero: slim and upright, a hood pointing back, a cape trailing behind, a long sword held forward.
void hero(const Pen& pen, const Motion& m, Rgba body, Rgba limb)
{
    const float rise = m.bob * 0.03f;
    const float leg = 0.16f * m.swing;
    const float flutter = 0.05f * m.swing;
    pen.polygon({{-0.02f, 0.27f - rise}, {0.05f, 0.27f - rise}, {-0.05f, 0.86f}, {-0.32f - flutter, 0.88f}},
                limb.scaled(0.85f));
    pen.limb(-0.03f, 0.6f, -0.03f - leg, 0.98f, 0.06f, limb);
    pen.limb(0.03f, 0.6f, 0.03f + leg, 0.98f, 0.06f, limb);
    pen.polygon({{-0.08f, 0.28f - rise}, {0.08f, 0.28f - rise}, {0.07f, 0.63f}, {-0.07f, 0.63f}}, body);
    pen.ellipse(0.01f, 0.17f - rise, 0.075f, 0.075f, body.scaled(1.15f));
    pen.polygon({{-0.07f, 0.15f - rise}, {0.05f, 0.09f - rise}, {-0.04f, 0.08f - rise}, {-0.2f, 0.03f - rise}}, limb);
    pen.ellipse(0.05f, 0.16f - rise, 0.02f, 0.02f, Rgba{255, 255, 255, 255});
    // Sword arm: raised forward, sweeping while attacking.
    const float angle = m.sweep != 0.f ? m.sweep : -0.45f + 0.15f * m.swing;
    const float dx = std::sin(angle + Pi / 2);
    const float dy = -std::cos(angle + Pi / 2);
    const float handX = 0.03f + 0.17f * dx;
    const float handY = 0.33f - rise + 0.17f * dy;
    pen.limb(0.03f, 0.33f - rise, handX, handY, 0.045f, limb);
    pen.limb(handX, handY, handX + 0.3f * dx, handY + 0.3f * dy, 0.035f, body.scaled(1.4f));
    pen.limb(handX - 0.05f * dy, handY + 0.05f * dx, handX + 0.05f * dy, handY - 0.05f * dx, 0.03f, limb);
    pen.limb(-0.02f, 0.33f - rise, -0.08f - 0.08f * m.swing, 0.56f, 0.045f, limb);
}

/// The hero rolling, drawn on the whole picture: tucked into a crouch filling the middle 48 % of its width and 49 %
/// of its height (where the game's rolled body lies, half as tall as he stands, on the picture's middle): his cape
/// rounding his back, his hood and head bowed forward, his knees drawn up, his sword arm along them; the head rocks
/// over the roll.
void heroRolled(const Pen& pen, const Motion& m, Rgba body, Rgba limb)
{
    // The picture's middle row and the crouch's half width and half height, in the units of a pen laid out on the
    // whole picture.
    const float middle = 1.f - (Pen::Baseline - 0.5f) / Pen::Span;
    const float w = 0.24f / Pen::Span;
    const float h = 0.245f / Pen::Span;
    const auto at = [&](float x, float y) { return Point2{x * w, middle + y * h}; };
    pen.polygon({at(-1.f, -0.2f), at(-0.3f, -1.f), at(0.2f, -0.8f), at(-0.2f, 1.f), at(-1.f, 0.8f)},
                limb.scaled(0.85f));
    pen.polygon({at(-0.6f, 0.1f), at(1.f, 0.3f), at(1.f, 1.f), at(-0.7f, 1.f)}, limb);
    pen.polygon({at(-0.5f, -0.5f), at(0.3f, -0.6f), at(0.5f, 0.3f), at(-0.4f, 0.4f)}, body);
    const float rock = 0.1f * std::sin(2.f * Pi * m.t);
    pen.ellipse(0.45f * w, middle + (-0.6f + rock) * h, 0.32f * w, 0.3f * h, body.scaled(1.15f));
    pen.limb(0.f, middle + 0.05f * h, 0.9f * w, middle + 0.15f * h, 0.035f, body.scaled(1.4f));
}

/// Where an enemy's stroke reaches, shown as a see-through fan in every frame of its strike: out to edge (the unit x
/// of its picture's front edge, less a margin; 0: no fan), no higher than top (the unit y of its picture's top, less a
/// margin); down to its belt, or, given a floor (the unit y of the row above its ground; 0: none), on down to the
/// ground in front of it, from that edge back to under its shoulder.
struct Stroke
{
    float edge = 0.f;
    float top = 0.f;
    float floor = 0.f;
};

/// An enemy: broad spiked shoulders, the head hunched forward between them, legs apart, a heavy weapon; the
/// variant picks its build, head gear and weapon; striking, its stroke's fan behind it.
void brute(const Pen& pen, const Motion& m, Rgba body, Rgba limb, unsigned variant, const Stroke& stroke)
{
    const float build = 0.2f + 0.03f * static_cast<float>(variant % 3);
    const float rise = m.bob * 0.02f;
    if (stroke.edge > 0.f)
    {
        constexpr float Highest = -0.65f;
        constexpr float Lowest = 0.8f;
        constexpr int Steps = 12;
        const Point2 shoulder{build * 0.6f, 0.36f - rise};
        const float reach = stroke.edge - shoulder.x;
        // From above the head over to straight ahead, then down to the belt or to the ground.
        const float last = stroke.floor > 0.f ? 0.f : Lowest;
        std::vector<Point2> fan{shoulder};
        for (int i = 0; i <= Steps; ++i)
        {
            const float angle = Highest + (last - Highest) * static_cast<float>(i) / Steps;
            fan.push_back(Point2{shoulder.x + reach * std::cos(angle),
                                 std::max(stroke.top, shoulder.y + reach * std::sin(angle))});
        }
        if (stroke.floor > 0.f)
        {
            fan.push_back(Point2{stroke.edge, stroke.floor});
            fan.push_back(Point2{shoulder.x, stroke.floor});
        }
        pen.polygon(fan, limb.withAlpha(120));
    }
    const float leg = 0.12f * m.swing;
    pen.limb(-0.1f, 0.6f, -0.17f - leg, 0.98f, 0.09f, limb);
    pen.limb(0.1f, 0.6f, 0.17f + leg, 0.98f, 0.09f, limb);
    pen.polygon({{-build, 0.31f - rise}, {build, 0.31f - rise}, {0.12f, 0.66f}, {-0.12f, 0.66f}}, body);
    for (const float side : {-1.f, 1.f})
        pen.polygon({{side * (build + 0.03f), 0.35f - rise},
                     {side * (build - 0.09f), 0.31f - rise},
                     {side * (build + 0.05f), 0.17f - rise}},
                    limb);
    const float headY = 0.27f - rise;
    pen.ellipse(0.1f, headY, 0.09f, 0.085f, body.scaled(1.15f));
    switch ((variant / 3) % 3)
    {
        case 1: // horns
            pen.polygon({{0.03f, headY - 0.05f}, {0.07f, headY - 0.07f}, {-0.04f, headY - 0.19f}}, limb);
            pen.polygon({{0.13f, headY - 0.07f}, {0.17f, headY - 0.05f}, {0.24f, headY - 0.19f}}, limb);
            break;
        case 2: // crested helmet
            pen.polygon({{0.01f, headY - 0.02f}, {0.19f, headY - 0.02f}, {0.17f, headY - 0.1f}, {0.03f, headY - 0.1f}},
                        limb);
            pen.polygon({{0.04f, headY - 0.09f}, {0.16f, headY - 0.09f}, {0.06f, headY - 0.2f}}, limb);
            break;
        default: // spiked skull cap
            for (int i = 0; i < 3; ++i)
            {
                const float x = 0.04f + 0.06f * static_cast<float>(i);
                pen.polygon({{x - 0.025f, headY - 0.06f}, {x + 0.025f, headY - 0.06f}, {x, headY - 0.16f}}, limb);
            }
            break;
    }
    pen.ellipse(0.15f, headY - 0.01f, 0.022f, 0.022f, Rgba{255, 60, 40, 255});
    // Weapon arm: swings while walking, sweeps while attacking; a club, an axe or a spear.
    const float angle = m.sweep != 0.f ? m.sweep : 0.5f * m.swing;
    const float dx = std::sin(angle + Pi / 2);
    const float dy = -std::cos(angle + Pi / 2);
    const float handX = build * 0.6f + 0.16f * dx;
    const float handY = 0.36f - rise + 0.16f * dy;
    pen.limb(build * 0.6f, 0.36f - rise, handX, handY, 0.07f, limb);
    switch ((variant / 9) % 3)
    {
        case 1: // axe
            pen.limb(handX, handY, handX + 0.25f * dx, handY + 0.25f * dy, 0.035f, limb.scaled(0.8f));
            pen.polygon({{handX + 0.2f * dx, handY + 0.2f * dy},
                         {handX + 0.27f * dx + 0.1f * dy, handY + 0.27f * dy - 0.1f * dx},
                         {handX + 0.16f * dx + 0.12f * dy, handY + 0.16f * dy - 0.12f * dx}},
                        limb);
            break;
        case 2: // spear
            pen.limb(handX - 0.1f * dx, handY - 0.1f * dy, handX + 0.38f * dx, handY + 0.38f * dy, 0.03f,
                     limb.scaled(0.8f));
            pen.polygon({{handX + 0.36f * dx - 0.03f * dy, handY + 0.36f * dy + 0.03f * dx},
                         {handX + 0.36f * dx + 0.03f * dy, handY + 0.36f * dy - 0.03f * dx},
                         {handX + 0.46f * dx, handY + 0.46f * dy}},
                        limb);
            break;
        default: // club
            pen.limb(handX, handY, handX + 0.24f * dx, handY + 0.24f * dy, 0.07f, limb);
            break;
    }
    pen.limb(-build * 0.6f, 0.36f - rise, -build * 0.6f - 0.06f - 0.06f * m.swing, 0.6f, 0.07f, limb);
}

/// An ally: a long robe down to the ground, a wide-brimmed hat, a walking staff; no weapon.
void robed(const Pen& pen, const Motion& m, Rgba body, Rgba limb)
{
    const float sway = 0.04f * m.swing;
    const float rise = m.bob * 0.02f;
    pen.limb(0.22f, 0.16f - rise, 0.22f + sway * 0.5f, 0.98f, 0.03f, limb.scaled(0.8f));
    pen.ellipse(0.22f, 0.15f - rise, 0.035f, 0.035f, limb);
    pen.polygon({{-0.08f, 0.3f - rise}, {0.08f, 0.3f - rise}, {0.28f + sway, 0.98f}, {-0.28f + sway, 0.98f}}, body);
    pen.limb(0.05f, 0.36f - rise, 0.2f, 0.5f - rise, 0.07f, limb);
    pen.ellipse(0.f, 0.21f - rise, 0.085f, 0.085f, body.scaled(1.2f));
    pen.ellipse(0.f, 0.13f - rise, 0.2f, 0.03f, limb);
    pen.ellipse(0.f, 0.1f - rise, 0.09f, 0.055f, limb);
    pen.ellipse(0.04f, 0.21f - rise, 0.02f, 0.02f, Rgba{255, 255, 255, 255});
}

// The allies the hero talks to: each its own build, dress, head gear and what it holds, in its row's colour.
const Rgba Skin{226, 184, 148, 255};
const Rgba Wood{130, 90, 50, 255};
const Rgba Iron{90, 92, 98, 255};
const Rgba Straw{222, 196, 120, 255};
const Rgba Linen{236, 230, 212, 255};
const Rgba Grey{205, 205, 205, 255};
const Rgba Red{200, 50, 40, 255};
const Rgba Eye{255, 255, 255, 255};

/// The old lady: small and stooped, a long skirt, a shawl, a kerchief, leaning on a crooked cane.
void oldLady(const Pen& pen, const Motion& m, Rgba body, Rgba limb)
{
    const float rise = m.bob * 0.015f;
    pen.polygon({{-0.12f, 0.5f}, {0.1f, 0.5f}, {0.24f, 0.98f}, {-0.3f, 0.98f}}, body);
    pen.polygon({{-0.15f, 0.54f - rise}, {0.1f, 0.54f - rise}, {0.15f, 0.37f - rise}, {-0.03f, 0.3f - rise}}, body);
    pen.polygon({{-0.18f, 0.33f - rise}, {0.13f, 0.35f - rise}, {-0.07f, 0.58f - rise}}, limb);
    pen.limb(0.06f, 0.38f - rise, 0.21f, 0.52f, 0.05f, limb);
    pen.limb(0.22f, 0.5f, 0.27f, 0.98f, 0.025f, Wood);
    pen.limb(0.22f, 0.5f, 0.16f, 0.47f, 0.025f, Wood);
    pen.ellipse(0.1f, 0.24f - rise, 0.085f, 0.06f, limb);
    pen.polygon({{0.02f, 0.25f - rise}, {-0.05f, 0.33f - rise}, {0.05f, 0.29f - rise}}, limb);
    pen.ellipse(0.15f, 0.28f - rise, 0.045f, 0.045f, Skin);
    pen.ellipse(0.17f, 0.27f - rise, 0.015f, 0.015f, Eye);
}

/// The blacksmith: broad and heavy, a leather apron, a skullcap and a beard, a hammer raised over his shoulder.
void blacksmith(const Pen& pen, const Motion& m, Rgba body, Rgba limb)
{
    const float rise = m.bob * 0.015f;
    pen.limb(-0.12f, 0.62f, -0.15f, 0.98f, 0.11f, limb);
    pen.limb(0.12f, 0.62f, 0.15f, 0.98f, 0.11f, limb);
    pen.polygon({{-0.3f, 0.28f - rise}, {0.3f, 0.28f - rise}, {0.24f, 0.68f}, {-0.24f, 0.68f}}, body);
    pen.polygon({{-0.12f, 0.38f - rise}, {0.18f, 0.38f - rise}, {0.2f, 0.8f}, {-0.12f, 0.8f}}, limb.scaled(0.8f));
    pen.limb(-0.26f, 0.33f - rise, -0.31f, 0.62f, 0.1f, limb);
    pen.limb(0.26f, 0.33f - rise, 0.37f, 0.22f - rise, 0.1f, limb);
    pen.limb(0.37f, 0.24f - rise, 0.22f, 0.05f - rise, 0.035f, Wood);
    pen.polygon({{0.13f, 0.02f - rise}, {0.3f, 0.02f - rise}, {0.3f, 0.1f - rise}, {0.13f, 0.1f - rise}}, Iron);
    pen.ellipse(0.04f, 0.2f - rise, 0.085f, 0.075f, Skin);
    pen.ellipse(0.03f, 0.155f - rise, 0.09f, 0.045f, limb);
    pen.polygon({{-0.01f, 0.22f - rise}, {0.12f, 0.22f - rise}, {0.06f, 0.31f - rise}}, limb.scaled(0.8f));
    pen.ellipse(0.09f, 0.195f - rise, 0.018f, 0.018f, Eye);
}

/// The forest's peasant: slim, a dress under a linen apron, a wide straw hat, a basket on her arm.
void peasant(const Pen& pen, const Motion& m, Rgba body, Rgba limb)
{
    const float rise = m.bob * 0.015f;
    pen.limb(-0.05f, 0.84f, -0.06f, 0.98f, 0.05f, limb);
    pen.limb(0.05f, 0.84f, 0.07f, 0.98f, 0.05f, limb);
    pen.polygon({{-0.1f, 0.33f - rise}, {0.1f, 0.33f - rise}, {0.21f, 0.87f}, {-0.21f, 0.87f}}, body);
    pen.polygon({{-0.01f, 0.45f - rise}, {0.11f, 0.45f - rise}, {0.17f, 0.8f}, {0.01f, 0.8f}}, Linen);
    pen.limb(-0.06f, 0.37f - rise, -0.13f, 0.58f, 0.05f, limb);
    pen.limb(0.06f, 0.37f - rise, 0.21f, 0.52f, 0.05f, limb);
    pen.limb(0.15f, 0.58f, 0.23f, 0.47f, 0.02f, Wood);
    pen.limb(0.23f, 0.47f, 0.36f, 0.57f, 0.02f, Wood);
    pen.ellipse(0.26f, 0.61f, 0.12f, 0.065f, Wood);
    pen.ellipse(0.23f, 0.56f, 0.03f, 0.025f, Red);
    pen.ellipse(0.29f, 0.56f, 0.03f, 0.025f, Red);
    pen.ellipse(0.02f, 0.26f - rise, 0.07f, 0.065f, Skin);
    pen.ellipse(0.02f, 0.205f - rise, 0.22f, 0.028f, Straw);
    pen.ellipse(0.02f, 0.18f - rise, 0.08f, 0.045f, Straw);
    pen.ellipse(0.07f, 0.26f - rise, 0.016f, 0.016f, Eye);
}

/// Nanmor, the vampires' captive: thin, in a ragged tunic and a pointed hood, his chained hands raised.
void nanmor(const Pen& pen, const Motion& m, Rgba body, Rgba limb)
{
    const float rise = m.bob * 0.015f;
    pen.limb(-0.05f, 0.62f, -0.09f, 0.98f, 0.05f, limb);
    pen.limb(0.05f, 0.62f, 0.09f, 0.98f, 0.05f, limb);
    pen.polygon({{-0.11f, 0.3f - rise},
                 {0.11f, 0.3f - rise},
                 {0.15f, 0.7f},
                 {0.09f, 0.64f},
                 {0.04f, 0.72f},
                 {-0.02f, 0.64f},
                 {-0.08f, 0.72f},
                 {-0.15f, 0.66f}},
                body);
    for (const float side : {-1.f, 1.f})
    {
        pen.limb(side * 0.08f, 0.35f - rise, side * 0.25f, 0.1f - rise, 0.05f, limb);
        pen.ellipse(side * 0.26f, 0.08f - rise, 0.03f, 0.03f, Skin);
        pen.limb(side * 0.22f, 0.15f - rise, side * 0.27f, 0.13f - rise, 0.03f, Iron);
    }
    pen.limb(-0.22f, 0.16f - rise, 0.22f, 0.16f - rise, 0.012f, Iron);
    pen.polygon({{-0.1f, 0.32f - rise},
                 {0.1f, 0.32f - rise},
                 {0.1f, 0.2f - rise},
                 {0.01f, 0.11f - rise},
                 {-0.1f, 0.19f - rise}},
                limb);
    pen.ellipse(0.04f, 0.23f - rise, 0.05f, 0.05f, Skin);
    pen.ellipse(0.06f, 0.22f - rise, 0.015f, 0.015f, Eye);
}

/// The village's old archer: lean, a belted tunic, a peg leg, a feathered cap, a quiver on his back and his bow.
void archer(const Pen& pen, const Motion& m, Rgba body, Rgba limb)
{
    const float rise = m.bob * 0.015f;
    pen.polygon({{-0.21f, 0.27f - rise}, {-0.13f, 0.25f - rise}, {-0.08f, 0.52f}, {-0.16f, 0.54f}}, Wood);
    pen.limb(-0.18f, 0.27f - rise, -0.21f, 0.18f - rise, 0.025f, Linen);
    pen.limb(-0.15f, 0.26f - rise, -0.15f, 0.17f - rise, 0.025f, Linen);
    pen.limb(-0.04f, 0.62f, -0.06f, 0.98f, 0.06f, limb);
    pen.limb(0.05f, 0.62f, 0.06f, 0.8f, 0.06f, limb);
    pen.limb(0.06f, 0.8f, 0.07f, 0.98f, 0.025f, Wood);
    pen.polygon({{-0.11f, 0.3f - rise}, {0.11f, 0.3f - rise}, {0.14f, 0.66f}, {-0.14f, 0.66f}}, body);
    pen.limb(-0.13f, 0.52f, 0.13f, 0.52f, 0.03f, Wood);
    pen.limb(-0.06f, 0.36f - rise, -0.1f, 0.56f, 0.05f, limb);
    // The bow: a bent stave before him and its string.
    const int segments = 8;
    for (int i = 0; i < segments; ++i)
    {
        const float s0 = static_cast<float>(i) / segments;
        const float s1 = static_cast<float>(i + 1) / segments;
        pen.limb(0.24f + 0.09f * std::sin(Pi * s0), 0.12f + 0.66f * s0, 0.24f + 0.09f * std::sin(Pi * s1),
                 0.12f + 0.66f * s1, 0.025f, Wood);
    }
    pen.limb(0.24f, 0.12f, 0.24f, 0.78f, 0.008f, Linen);
    pen.limb(0.07f, 0.36f - rise, 0.31f, 0.45f, 0.05f, limb);
    pen.ellipse(0.02f, 0.21f - rise, 0.07f, 0.065f, Skin);
    pen.polygon({{-0.01f, 0.23f - rise}, {0.1f, 0.23f - rise}, {0.04f, 0.32f - rise}}, Grey);
    pen.polygon({{-0.08f, 0.19f - rise}, {0.13f, 0.17f - rise}, {0.07f, 0.1f - rise}, {-0.04f, 0.12f - rise}}, limb);
    pen.limb(-0.04f, 0.14f - rise, -0.16f, 0.04f - rise, 0.025f, Red);
    pen.ellipse(0.07f, 0.2f - rise, 0.016f, 0.016f, Eye);
}

/// An ally in its own look, else robed.
void ally(const Pen& pen, const Motion& m, Rgba body, Rgba limb, AllyLook look)
{
    switch (look)
    {
        case AllyLook::OldLady:
            oldLady(pen, m, body, limb);
            break;
        case AllyLook::Blacksmith:
            blacksmith(pen, m, body, limb);
            break;
        case AllyLook::Peasant:
            peasant(pen, m, body, limb);
            break;
        case AllyLook::Nanmor:
            nanmor(pen, m, body, limb);
            break;
        case AllyLook::Archer:
            archer(pen, m, body, limb);
            break;
        case AllyLook::Robed:
            robed(pen, m, body, limb);
            break;
    }
}

/// Attacking with bite above 0 (the unit y its jaws reach), the head lunges forward and down to it.
void quadruped(const Pen& pen, const Motion& m, Rgba body, Rgba limb, float bite)
{
    const float leg = 0.1f * m.swing;
    for (const float x : {-0.3f, -0.18f, 0.18f, 0.3f})
    {
        const float s = (x < 0.f ? -1.f : 1.f) * (x == -0.3f || x == 0.18f ? 1.f : -1.f);
        pen.limb(x, 0.6f, x + leg * s, 0.98f, 0.06f, limb);
    }
    pen.limb(-0.38f, 0.45f, -0.48f, 0.35f + 0.1f * m.swing, 0.04f, limb);
    pen.ellipse(0.f, 0.55f - m.bob * 0.03f, 0.4f, 0.17f, body);
    // Attacking, the head thrusts forward from where it rests, never drawn back behind it.
    const float head = m.sweep != 0.f ? 0.1f * std::max(0.f, std::sin(m.sweep)) : 0.f;
    if (bite > 0.f)
    {
        const float x = 0.3f + head;
        pen.limb(0.3f, 0.5f, x, bite - 0.1f, 0.07f, body);
        pen.ellipse(x, bite - 0.08f, 0.12f, 0.08f, body.scaled(1.15f));
        pen.ellipse(x + 0.06f, bite - 0.11f, 0.025f, 0.025f, Rgba{255, 255, 255, 255});
        return;
    }
    pen.ellipse(0.38f + head, 0.38f, 0.13f, 0.12f, body.scaled(1.15f));
    pen.ellipse(0.44f + head, 0.35f, 0.025f, 0.025f, Rgba{255, 255, 255, 255});
}

/// Wings on a round body filling the middle of a whole picture's box (where the game centres the flyer's round or
/// square body, as tall as its picture is drawn at the game's scale), its head at the front.
void flyer(const Pen& pen, const Motion& m, Rgba body, Rgba limb)
{
    const float flap = 0.3f * m.swing;
    const float c = 1.f - (Pen::Baseline - 0.5f) / Pen::Span;
    pen.polygon({{-0.1f, c - 0.05f}, {-0.5f, c - 0.22f - flap}, {-0.25f, c + 0.05f}}, limb);
    pen.polygon({{0.1f, c - 0.05f}, {0.5f, c - 0.22f - flap}, {0.25f, c + 0.05f}}, limb);
    pen.ellipse(0.f, c, 0.43f, 0.43f, body);
    pen.ellipse(0.2f, c - 0.12f, 0.1f, 0.09f, body.scaled(1.2f));
    pen.ellipse(0.25f, c - 0.14f, 0.025f, 0.025f, Rgba{255, 255, 255, 255});
}

void crawler(const Pen& pen, const Motion& m, Rgba body, Rgba limb)
{
    for (int i = 0; i < 4; ++i)
    {
        const float x = -0.25f + 0.17f * static_cast<float>(i);
        const float step = 0.06f * m.swing * ((i % 2) != 0 ? 1.f : -1.f);
        pen.limb(x, 0.62f, x - 0.08f + step, 0.75f, 0.04f, limb);
        pen.limb(x - 0.08f + step, 0.75f, x - 0.12f + step, 0.98f, 0.035f, limb);
    }
    pen.ellipse(-0.08f, 0.6f - m.bob * 0.03f, 0.3f, 0.15f, body);
    pen.ellipse(0.28f, 0.62f, 0.12f, 0.1f, body.scaled(1.2f));
    pen.ellipse(0.34f, 0.6f, 0.025f, 0.025f, Rgba{255, 40, 40, 255});
}

/// A thick tentacle standing on the bottom line up to the top of its picture's box, as wide as the body the game gives
/// it; attacking, it lashes a long arm toward smaller x, out of its box, waving over the strike zone beside it.
void tentacle(const Pen& pen, const Motion& m, Rgba body, Rgba limb, bool lashing)
{
    // Up to the picture's top rows: its bottom line lies about 3 rows above the picture's bottom, a unit 0.9 of its
    // height.
    constexpr float top = -0.09f;
    const int segments = 12;
    for (int i = 0; i <= segments; ++i)
    {
        const float share = static_cast<float>(i) / segments;
        const float sway = 0.03f * std::sin(2.f * Pi * m.t + 0.6f * static_cast<float>(i)) * share;
        const float halfWidth = 0.46f - 0.1f * share;
        const float y = 1.f - 0.07f - share * (0.93f - top - 0.07f);
        pen.ellipse(sway, y, halfWidth, 0.07f, body.scaled(1.f + 0.03f * static_cast<float>(i)));
    }
    if (!lashing)
        return;
    const float wave = 0.22f * std::sin(2.f * Pi * m.t);
    const float middle = 0.45f;
    pen.limb(0.f, middle, -1.2f, middle + 0.5f * wave, 0.3f, limb);
    pen.limb(-1.2f, middle + 0.5f * wave, -2.2f, middle + wave, 0.22f, limb);
    pen.ellipse(-2.15f, middle + wave, 0.12f, 0.06f, body);
}

/// A round egg filling its picture about the picture's middle (a round body under it), trembling a little as it
/// hatches; an eye showing through.
void blob(const Pen& pen, const Motion& m, Rgba body, Rgba)
{
    const float middle = 1.f - (Pen::Baseline - 0.5f) / Pen::Span;
    const float squash = 0.015f * m.swing;
    pen.ellipse(0.f, middle, 0.47f + squash, 0.47f - squash, body);
    pen.ellipse(0.15f, middle - 0.12f, 0.05f, 0.05f, Rgba{20, 20, 20, 255});
}

void item(const Pen& pen, const Motion& m, Rgba body, Rgba limb)
{
    const float lift = 0.05f * m.swing;
    pen.polygon({{0.f, 0.05f - lift}, {0.4f, 0.5f - lift}, {0.f, 0.95f - lift}, {-0.4f, 0.5f - lift}}, limb);
    pen.polygon({{0.f, 0.15f - lift}, {0.3f, 0.5f - lift}, {0.f, 0.85f - lift}, {-0.3f, 0.5f - lift}}, body);
    pen.ellipse(-0.1f, 0.35f - lift, 0.05f, 0.05f, Rgba{255, 255, 255, 200});
}

void prop(const Pen& pen, const Motion& m, Rgba body, Rgba limb, bool breaking)
{
    const float gap = breaking ? 0.15f * m.t : 0.f;
    pen.polygon({{-0.48f - gap, 0.02f}, {-gap, 0.02f}, {-gap, 1.f}, {-0.48f - gap, 1.f}}, body);
    pen.polygon({{gap, 0.02f + gap}, {0.48f + gap, 0.02f + gap}, {0.48f + gap, 1.f}, {gap, 1.f}}, body.scaled(0.9f));
    for (int i = 1; i < 5; ++i)
    {
        const float y = 0.2f * static_cast<float>(i);
        pen.limb(-0.45f, y, 0.45f, y, 0.02f, limb);
    }
}

void effect(const Pen& pen, const Motion& m, Rgba body, Rgba)
{
    const int spikes = 7;
    std::vector<Point2> star;
    const float pulse = 0.3f + 0.12f * (0.5f + 0.5f * m.swing);
    for (int i = 0; i < spikes * 2; ++i)
    {
        const float angle = Pi * static_cast<float>(i) / spikes + 2.f * Pi * m.t / spikes;
        const float radius = (i % 2) == 0 ? pulse + 0.15f : pulse * 0.45f;
        star.push_back(Point2{radius * std::cos(angle), 0.5f + radius * std::sin(angle)});
    }
    // See-through points around a solid heart of the same colour.
    pen.polygon(star, body.withAlpha(220));
    std::vector<Point2> heart;
    for (const Point2& p : star)
        heart.push_back(Point2{p.x * 0.6f, 0.5f + (p.y - 0.5f) * 0.6f});
    pen.polygon(heart, body);
    pen.ellipse(0.f, 0.5f, pulse * 0.4f, pulse * 0.4f, Rgba{255, 250, 200, 240});
}

void ui(const Pen& pen, const Motion& m, Rgba body, Rgba limb)
{
    pen.polygon({{-0.5f, 0.f}, {0.5f, 0.f}, {0.5f, 1.f}, {-0.5f, 1.f}}, limb);
    pen.polygon({{-0.45f, 0.06f}, {0.45f, 0.06f}, {0.45f, 0.94f}, {-0.45f, 0.94f}}, body.scaled(1.f + 0.1f * m.swing));
}

/// The box a figure is laid out in: its size, the pixel row its bottom line lies on and how far right of the
/// canvas's centre its centre line lies.
struct Placement
{
    float boxWidth = 0.f;
    float boxHeight = 0.f;
    float baseline = 0.f;
    float shift = 0.f;
};

/// Whether an action strikes: the weapon sweeps, a flash at mid-course.
bool strikes(const std::string& action)
{
    return action == "attack" || action == "slash" || action == "smash";
}

/// The unit y of a pixel row of a figure placed by placement, raised by lift.
float unitRow(float row, const Placement& placement, float lift)
{
    return 1.f + lift + (row - placement.baseline) / (Pen::Span * placement.boxHeight);
}

void drawPlaced(Canvas& canvas, const Pose& pose, const Placement& placement)
{
    const int frames = pose.frames > 0 ? pose.frames : 1;
    Motion m;
    m.t = static_cast<float>(pose.frame) / static_cast<float>(frames);
    float lift = 0.f;
    float turn = 0.f;
    const std::string& action = pose.action;
    if (action == "walk")
    {
        m.swing = std::sin(2.f * Pi * m.t);
        m.bob = std::fabs(std::sin(2.f * Pi * m.t));
    }
    else if (strikes(action))
    {
        m.sweep = -1.f + 2.2f * m.t;
        m.swing = std::sin(2.f * Pi * m.t);
    }
    else if (action == "jump")
    {
        // Played once, the jump springs up and comes down over the rest of its frames, no two alike, the last
        // landed; looped, the pose of a figure the game moves through the air (the hero jumping or falling), its
        // feet kept on its body's bottom: its legs tuck, it rises no higher in its picture.
        const float rise =
            pose.once && frames > 1 ? std::sqrt(static_cast<float>(pose.frame) / static_cast<float>(frames - 1)) : m.t;
        lift = pose.once ? 0.1f * std::sin(Pi * rise) : 0.f;
        m.swing = pose.once ? 0.5f * std::sin(Pi * rise) : 0.4f + 0.1f * std::sin(2.f * Pi * m.t);
    }
    else if (action == "death")
    {
        // A tentacle sinks in place, its body standing until it is gone: it fades without falling.
        turn = pose.figure == Figure::Tentacle ? 0.f : -0.5f * Pi * m.t;
        m.swing = 0.2f;
    }
    else
    {
        m.swing = std::sin(2.f * Pi * m.t);
        m.bob = 0.5f + 0.5f * std::sin(2.f * Pi * m.t);
    }
    const Pen pen(canvas, pose.facesLeft, lift, turn, placement.boxWidth, placement.boxHeight, placement.baseline,
                  placement.shift);
    const Rgba body = pose.colour;
    const Rgba limb = pose.colour.scaled(0.65f);
    if (action == "roll" && pose.figure == Figure::Humanoid && pose.role == Role::Hero)
    {
        heroRolled(Pen(canvas, pose.facesLeft, 0.f, 0.f), m, body, limb);
        return;
    }
    switch (pose.figure)
    {
        case Figure::Humanoid:
            if (pose.role == Role::Hero)
                hero(pen, m, body, limb);
            else if (pose.role == Role::Ally)
                ally(pen, m, body, limb, pose.look);
            else
            {
                // A stroke reaches the picture's front edge, 2 px short of it (a figure drawn back from the
                // picture's centre, away from the way it faces, reaches that much farther).
                Stroke stroke;
                if (action == "slash" || action == "smash")
                {
                    const float back = pose.facesLeft ? placement.shift : -placement.shift;
                    stroke.edge =
                        (static_cast<float>(canvas.width()) / 2.f + back - 2.f) / (Pen::Span * placement.boxWidth);
                    // Nor above its top row but one.
                    stroke.top = unitRow(2.f, placement, lift);
                }
                // A smash down to the row above its ground.
                if (action == "smash" && pose.ground > 0)
                    stroke.floor = unitRow(static_cast<float>(pose.ground - 1), placement, lift);
                brute(pen, m, body, limb, pose.variant, stroke);
            }
            break;
        case Figure::Quadruped:
        {
            // The unit y of the row biteBelow rows under the ground.
            const float bite = action == "attack" && pose.biteBelow > 0
                                   ? unitRow(static_cast<float>(pose.ground + pose.biteBelow), placement, lift)
                                   : 0.f;
            quadruped(pen, m, body, limb, bite);
            break;
        }
        case Figure::Flyer:
            flyer(pen, m, body, limb);
            break;
        case Figure::Crawler:
            crawler(pen, m, body, limb);
            break;
        case Figure::Tentacle:
            tentacle(pen, m, body, limb, action == "attack");
            break;
        case Figure::Blob:
            blob(pen, m, body, limb);
            break;
        case Figure::Item:
            item(pen, m, body, limb);
            break;
        case Figure::Effect:
            effect(pen, m, body, limb);
            break;
        case Figure::Ui:
            ui(pen, m, body, limb);
            break;
        case Figure::Prop:
        case Figure::None:
            prop(pen, m, body, limb, action == "death" || action == "break");
            break;
    }
    if (strikes(action) && pose.frame == frames / 2)
        canvas.flash(Rgba{255, 255, 255, 255}, 0.35f);
    else if (action == "hit" && ((pose.frame * pose.frameMs) / HitFlashMs) % 2 == 1)
        canvas.flash(Rgba{255, 255, 255, 255}, 0.8f);
    if (action == "death")
        canvas.fade(1.f - 0.75f * m.t);
}

/// The lowest row holding a pixel that is not fully transparent; -1 for a blank canvas.
int lowestDrawnRow(const Canvas& canvas)
{
    const std::vector<std::uint8_t>& pixels = canvas.pixels();
    const std::size_t rowBytes = static_cast<std::size_t>(canvas.width()) * 4;
    for (int y = canvas.height() - 1; y >= 0; --y)
        for (std::size_t i = static_cast<std::size_t>(y) * rowBytes + 3;
             i < (static_cast<std::size_t>(y) + 1) * rowBytes; i += 4)
            if (pixels[i] != 0)
                return y;
    return -1;
}

/// The whole canvas with no ground. With one, the reference pose is drawn once into a scratch canvas tall enough
/// to hold it, its bottom line on a known row, and the measured distance from there to its lowest drawn row gives
/// the baseline that puts that row just above the ground.
Placement placementOf(const Canvas& canvas, const Pose& pose)
{
    const float width = static_cast<float>(canvas.width());
    const float height = static_cast<float>(canvas.height());
    if (pose.ground <= 0)
        return Placement{width, height, height * Pen::Baseline};
    // As tall as fits: the box whose default baseline is the ground, no taller than the canvas.
    const int fits = static_cast<int>(std::lround(static_cast<float>(pose.ground) / Pen::Baseline));
    const int box = pose.figureHeight > 0 ? pose.figureHeight : std::min(canvas.height(), fits);
    const float boxWidth = pose.figureWidth > 0 ? static_cast<float>(pose.figureWidth) : width;
    Pose reference;
    reference.figure = pose.figure;
    reference.role = pose.role;
    reference.variant = pose.variant;
    reference.look = pose.look;
    reference.facesLeft = pose.facesLeft;
    reference.colour = pose.colour;
    reference.action = "idle";
    Canvas scratch(canvas.width(), 2 * box);
    const Placement measured{boxWidth, static_cast<float>(box), static_cast<float>(box)};
    drawPlaced(scratch, reference, measured);
    const int lowest = lowestDrawnRow(scratch);
    const float shift = static_cast<float>(pose.figureShift);
    if (lowest < 0)
        return Placement{boxWidth, measured.boxHeight, static_cast<float>(pose.ground), shift};
    return Placement{boxWidth, measured.boxHeight, measured.baseline + static_cast<float>(pose.ground - 1 - lowest),
                     shift};
}

} // namespace

void FigureKit::draw(Canvas& canvas, const Pose& pose)
{
    drawPlaced(canvas, pose, placementOf(canvas, pose));
}

} // namespace datagen
