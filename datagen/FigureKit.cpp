#include "datagen/FigureKit.h"

#include <cmath>
#include <vector>

namespace datagen
{

namespace
{

constexpr float Pi = 3.14159265f;

/// Maps figure units (x -0.5..0.5 across, y 0 top..1 bottom, the figure facing +x) to canvas pixels: mirrored for
/// a figure facing left, raised by the lift, turned about the bottom centre.
class Pen
{
public:
    Pen(Canvas& canvas, bool facesLeft, float lift, float turn)
        : m_canvas(canvas), m_mirror(facesLeft ? -1.f : 1.f), m_lift(lift), m_cos(std::cos(turn)), m_sin(std::sin(turn))
    {
    }

    Point2 map(float x, float y) const
    {
        const float w = static_cast<float>(m_canvas.width());
        const float h = static_cast<float>(m_canvas.height());
        // Relative to the pivot (bottom centre), in pixels.
        const float px = m_mirror * x * w * 0.9f;
        const float py = (y - 1.f - m_lift) * h * 0.9f;
        const float rx = px * m_cos - py * m_sin * m_mirror;
        const float ry = px * m_sin * m_mirror + py * m_cos;
        return Point2{w * 0.5f + rx, h * 0.97f + ry};
    }

    void ellipse(float cx, float cy, float rx, float ry, Rgba colour) const
    {
        std::vector<Point2> points;
        for (int i = 0; i < 20; ++i)
        {
            const float angle = 2.f * Pi * static_cast<float>(i) / 20.f;
            points.push_back(map(cx + rx * std::cos(angle), cy + ry * std::sin(angle)));
        }
        m_canvas.fillPolygon(points, colour);
    }

    void limb(float x0, float y0, float x1, float y1, float thickness, Rgba colour) const
    {
        const Point2 a = map(x0, y0);
        const Point2 b = map(x1, y1);
        const float pixels =
            std::max(1.f, thickness * static_cast<float>(std::min(m_canvas.width(), m_canvas.height())));
        m_canvas.drawLine(a.x, a.y, b.x, b.y, pixels, colour);
    }

    void polygon(const std::vector<Point2>& units, Rgba colour) const
    {
        std::vector<Point2> points;
        for (const Point2& p : units)
            points.push_back(map(p.x, p.y));
        m_canvas.fillPolygon(points, colour);
    }

private:
    Canvas& m_canvas;
    float m_mirror;
    float m_lift;
    float m_cos;
    float m_sin;
};

struct Motion
{
    float t = 0.f;     ///< 0..1 through the animation
    float swing = 0.f; ///< -1..1, limbs
    float bob = 0.f;   ///< 0..1, body height
    float sweep = 0.f; ///< attack arc angle, radians
};

void humanoid(const Pen& pen, const Motion& m, Rgba body, Rgba limb, unsigned variant)
{
    const float build = 0.11f + 0.02f * static_cast<float>(variant % 4);
    const float rise = m.bob * 0.03f;
    const float leg = 0.18f * m.swing;
    pen.limb(-0.05f, 0.62f, -0.05f - leg, 0.98f, 0.07f, limb);
    pen.limb(0.05f, 0.62f, 0.05f + leg, 0.98f, 0.07f, limb);
    if ((variant / 4) % 2 == 1)
        pen.polygon({{-build, 0.3f - rise}, {build, 0.3f - rise}, {build + 0.1f, 0.78f}, {-build - 0.1f, 0.78f}}, body);
    else
        pen.ellipse(0.f, 0.45f - rise, build + 0.02f, 0.2f, body);
    pen.ellipse(0.f, 0.17f - rise, 0.11f, 0.1f, body.scaled(1.2f));
    switch ((variant / 8) % 4)
    {
        case 1: // pointed hat
            pen.polygon({{-0.13f, 0.12f - rise}, {0.13f, 0.12f - rise}, {0.02f, -0.08f - rise}}, limb);
            break;
        case 2: // horns
            pen.limb(-0.06f, 0.1f - rise, -0.14f, 0.f - rise, 0.03f, limb);
            pen.limb(0.06f, 0.1f - rise, 0.14f, 0.f - rise, 0.03f, limb);
            break;
        case 3: // helmet
            pen.polygon({{-0.13f, 0.15f - rise}, {0.13f, 0.15f - rise}, {0.1f, 0.05f - rise}, {-0.1f, 0.05f - rise}},
                        limb);
            break;
        default:
            break;
    }
    pen.ellipse(0.06f, 0.15f - rise, 0.025f, 0.025f, Rgba{255, 255, 255, 255});
    // Weapon arm: swings while walking, sweeps while attacking.
    const float reach = 0.3f + 0.05f * static_cast<float>((variant / 32) % 3);
    const float angle = m.sweep != 0.f ? m.sweep : 0.6f * m.swing;
    pen.limb(0.02f, 0.33f, 0.02f + reach * std::sin(angle + Pi / 2), 0.33f - reach * std::cos(angle + Pi / 2), 0.05f,
             limb);
    pen.limb(-0.02f, 0.33f, -0.1f - 0.1f * m.swing, 0.58f, 0.05f, limb);
}

void quadruped(const Pen& pen, const Motion& m, Rgba body, Rgba limb)
{
    const float leg = 0.1f * m.swing;
    for (const float x : {-0.3f, -0.18f, 0.18f, 0.3f})
    {
        const float s = (x < 0.f ? -1.f : 1.f) * (x == -0.3f || x == 0.18f ? 1.f : -1.f);
        pen.limb(x, 0.6f, x + leg * s, 0.98f, 0.06f, limb);
    }
    pen.limb(-0.38f, 0.45f, -0.48f, 0.35f + 0.1f * m.swing, 0.04f, limb);
    pen.ellipse(0.f, 0.55f - m.bob * 0.03f, 0.4f, 0.17f, body);
    const float head = m.sweep != 0.f ? 0.1f * std::sin(m.sweep) : 0.f;
    pen.ellipse(0.38f + head, 0.38f, 0.13f, 0.12f, body.scaled(1.15f));
    pen.ellipse(0.44f + head, 0.35f, 0.025f, 0.025f, Rgba{255, 255, 255, 255});
}

void flyer(const Pen& pen, const Motion& m, Rgba body, Rgba limb)
{
    const float flap = 0.3f * m.swing;
    pen.polygon({{-0.05f, 0.5f}, {-0.45f, 0.3f - flap}, {-0.2f, 0.55f}}, limb);
    pen.polygon({{0.05f, 0.5f}, {0.45f, 0.3f - flap}, {0.2f, 0.55f}}, limb);
    pen.ellipse(0.f, 0.55f - m.bob * 0.05f, 0.18f, 0.13f, body);
    pen.ellipse(0.2f, 0.45f - m.bob * 0.05f, 0.09f, 0.08f, body.scaled(1.2f));
    pen.ellipse(0.24f, 0.43f - m.bob * 0.05f, 0.02f, 0.02f, Rgba{255, 255, 255, 255});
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

void tentacle(const Pen& pen, const Motion& m, Rgba body, Rgba)
{
    const int segments = 10;
    float x = 0.f;
    for (int i = 0; i < segments; ++i)
    {
        const float y = 1.f - static_cast<float>(i) / segments * 0.95f;
        const float sway =
            0.15f * std::sin(2.f * Pi * m.t + 0.6f * static_cast<float>(i)) * static_cast<float>(i) / segments;
        const float radius = 0.2f * (1.f - 0.07f * static_cast<float>(i));
        pen.ellipse(x + sway, y - 0.05f, radius, 0.06f, body.scaled(1.f + 0.03f * static_cast<float>(i)));
    }
    (void)x;
}

void blob(const Pen& pen, const Motion& m, Rgba body, Rgba)
{
    const float squash = 0.06f * m.swing;
    pen.ellipse(0.f, 0.6f + squash, 0.4f + squash, 0.38f - squash, body);
    pen.ellipse(0.15f, 0.45f + squash, 0.05f, 0.05f, Rgba{20, 20, 20, 255});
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
    pen.polygon(star, body.withAlpha(220));
    pen.ellipse(0.f, 0.5f, pulse * 0.4f, pulse * 0.4f, Rgba{255, 250, 200, 240});
}

void ui(const Pen& pen, const Motion& m, Rgba body, Rgba limb)
{
    pen.polygon({{-0.5f, 0.f}, {0.5f, 0.f}, {0.5f, 1.f}, {-0.5f, 1.f}}, limb);
    pen.polygon({{-0.45f, 0.06f}, {0.45f, 0.06f}, {0.45f, 0.94f}, {-0.45f, 0.94f}}, body.scaled(1.f + 0.1f * m.swing));
}

} // namespace

void FigureKit::draw(Canvas& canvas, const Pose& pose)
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
    else if (action == "attack")
    {
        m.sweep = -1.f + 2.2f * m.t;
        m.swing = std::sin(2.f * Pi * m.t);
    }
    else if (action == "jump")
    {
        lift = 0.1f * std::sin(Pi * m.t);
        m.swing = 0.5f;
    }
    else if (action == "death")
    {
        turn = -0.5f * Pi * m.t;
        m.swing = 0.2f;
    }
    else
    {
        m.swing = std::sin(2.f * Pi * m.t);
        m.bob = 0.5f + 0.5f * std::sin(2.f * Pi * m.t);
    }
    const Pen pen(canvas, pose.facesLeft, lift, turn);
    const Rgba body = pose.colour;
    const Rgba limb = pose.colour.scaled(0.65f);
    switch (pose.figure)
    {
        case Figure::Humanoid:
            humanoid(pen, m, body, limb, pose.variant);
            break;
        case Figure::Quadruped:
            quadruped(pen, m, body, limb);
            break;
        case Figure::Flyer:
            flyer(pen, m, body, limb);
            break;
        case Figure::Crawler:
            crawler(pen, m, body, limb);
            break;
        case Figure::Tentacle:
            tentacle(pen, m, body, limb);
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
    if (action == "attack" && pose.frame == frames / 2)
        canvas.flash(Rgba{255, 255, 255, 255}, 0.35f);
    else if (action == "hit" && (pose.frame % 2) == 0)
        canvas.flash(Rgba{255, 255, 255, 255}, 0.8f);
    if (action == "death")
        canvas.fade(1.f - 0.75f * m.t);
}

} // namespace datagen
