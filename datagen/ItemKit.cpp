#include "datagen/ItemKit.h"

#include "datagen/Pen.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace datagen
{

namespace
{

constexpr float Pi = 3.14159265f;

struct NamedShape
{
    const char* name;
    ItemKit::Shape shape;
};

const NamedShape kShapes[] = {
    {"arrow", ItemKit::Shape::Arrow},         {"arrow_silver", ItemKit::Shape::Arrow},
    {"arrowSpider", ItemKit::Shape::Arrow},   {"ArrowBonus", ItemKit::Shape::ArrowBundle},
    {"HealthBonus", ItemKit::Shape::Potion},  {"Key", ItemKit::Shape::Key},
    {"silex", ItemKit::Shape::Flint},         {"Trunk", ItemKit::Shape::Log},
    {"Wood", ItemKit::Shape::Plank},          {"AnimBouteille", ItemKit::Shape::Bottle},
    {"AnimJambe", ItemKit::Shape::Drumstick}, {"AnimObjet3", ItemKit::Shape::Roast},
    {"BOULE_BLANCHE", ItemKit::Shape::Orb},
};

const Rgba White{255, 255, 255, 255};

/// An arrow along +x from tail to tip, in units; its head a share of its length, its head and feathers spread that
/// share of its length either side of the shaft.
void arrow(const Pen& pen, float x0, float y0, float x1, float y1, float thickness, Rgba shaft, Rgba head,
           float spread = 0.12f)
{
    const float dx = x1 - x0;
    const float dy = y1 - y0;
    pen.limb(x0, y0, x1 - 0.2f * dx, y1 - 0.2f * dy, thickness, shaft);
    const float nx = -dy * spread;
    const float ny = dx * spread;
    pen.polygon({{x1, y1}, {x1 - 0.25f * dx + nx, y1 - 0.25f * dy + ny}, {x1 - 0.25f * dx - nx, y1 - 0.25f * dy - ny}},
                head);
    pen.polygon({{x0, y0},
                 {x0 + 0.15f * dx, y0 + 0.15f * dy},
                 {x0 + 0.05f * dx + nx, y0 + 0.05f * dy + ny},
                 {x0 - 0.05f * dx + nx, y0 - 0.05f * dy + ny}},
                head.scaled(0.8f));
    pen.polygon({{x0, y0},
                 {x0 + 0.15f * dx, y0 + 0.15f * dy},
                 {x0 + 0.05f * dx - nx, y0 + 0.05f * dy - ny},
                 {x0 - 0.05f * dx - nx, y0 - 0.05f * dy - ny}},
                head.scaled(0.8f));
}

} // namespace

ItemKit::Shape ItemKit::shapeOf(const std::string& name)
{
    for (const NamedShape& entry : kShapes)
    {
        if (name == entry.name)
            return entry.shape;
    }
    return Shape::Gem;
}

void ItemKit::draw(Canvas& canvas, Shape shape, const Pose& pose)
{
    const int frames = pose.frames > 0 ? pose.frames : 1;
    const float t = static_cast<float>(pose.frame) / static_cast<float>(frames);
    const float bob = shape == Shape::Arrow ? 0.f : 0.04f * std::sin(2.f * Pi * t);
    const Pen pen(canvas, false, bob, 0.f);
    const Rgba body = pose.colour;
    const Rgba dark = body.scaled(0.6f);
    const Rgba light = body.mixed(White, 0.45f);
    switch (shape)
    {
        case Shape::Arrow:
            // A shot's body is its picture less 5 px wide and as high: the head's point and the feathers' ends
            // reach its ends, the broad head and the feathers its top and bottom rows within 3 px.
            arrow(pen, -0.45f, 0.5f, 0.5f, 0.5f, 0.25f, dark, body, 0.36f);
            break;
        case Shape::ArrowBundle:
            for (int i = -1; i <= 1; ++i)
            {
                const float o = 0.12f * static_cast<float>(i);
                arrow(pen, -0.4f + o, 0.9f, 0.3f + o, 0.08f, 0.05f, dark, body);
            }
            pen.limb(-0.2f, 0.58f, 0.12f, 0.46f, 0.1f, light);
            break;
        case Shape::Potion:
            // A round flask, a little red draught at its bottom.
            pen.ellipse(0.f, 0.66f, 0.36f, 0.31f, dark);
            pen.ellipse(0.f, 0.66f, 0.3f, 0.25f, body);
            pen.ellipse(0.f, 0.8f, 0.16f, 0.09f, Rgba{220, 30, 50, 255});
            pen.polygon({{-0.1f, 0.4f}, {0.1f, 0.4f}, {0.1f, 0.16f}, {-0.1f, 0.16f}}, dark);
            pen.polygon({{-0.14f, 0.16f}, {0.14f, 0.16f}, {0.14f, 0.04f}, {-0.14f, 0.04f}}, light);
            break;
        case Shape::Key:
            for (int i = 0; i < 12; ++i)
            {
                const float a0 = 2.f * Pi * static_cast<float>(i) / 12.f;
                const float a1 = 2.f * Pi * static_cast<float>(i + 1) / 12.f;
                pen.limb(-0.26f + 0.16f * std::cos(a0), 0.5f + 0.2f * std::sin(a0), -0.26f + 0.16f * std::cos(a1),
                         0.5f + 0.2f * std::sin(a1), 0.14f, body);
            }
            pen.limb(-0.06f, 0.5f, 0.46f, 0.5f, 0.14f, body);
            pen.limb(0.3f, 0.5f, 0.3f, 0.76f, 0.12f, body);
            pen.limb(0.42f, 0.5f, 0.42f, 0.7f, 0.12f, body);
            break;
        case Shape::Flint:
            // A leaning shard of stone.
            pen.polygon({{-0.34f, 0.96f}, {-0.12f, 0.04f}, {0.38f, 0.6f}, {0.1f, 0.96f}}, dark);
            pen.polygon({{-0.12f, 0.04f}, {0.38f, 0.6f}, {0.f, 0.62f}}, light);
            pen.polygon({{-0.12f, 0.04f}, {0.f, 0.62f}, {-0.2f, 0.9f}}, body);
            break;
        case Shape::Log:
            // A round log from edge to edge of its picture (units span 90 % of it), its top where it is stood on, a
            // knot on its bark, its cut end showing rings.
            pen.polygon({{-0.5f, 0.4f}, {0.5f, 0.4f}, {0.5f, 0.96f}, {-0.5f, 0.96f}}, dark);
            pen.ellipse(-0.5f, 0.68f, 0.05f, 0.28f, dark);
            pen.ellipse(-0.16f, 0.5f, 0.04f, 0.06f, body.scaled(0.5f));
            pen.limb(-0.48f, 0.58f, 0.44f, 0.58f, 0.06f, body);
            pen.limb(-0.48f, 0.8f, 0.44f, 0.8f, 0.06f, body);
            pen.ellipse(0.49f, 0.68f, 0.06f, 0.28f, light);
            pen.ellipse(0.49f, 0.68f, 0.03f, 0.14f, body);
            break;
        case Shape::Plank:
            // A plank from edge to edge of its picture, its top where it is stood on, broken off in a jagged end.
            pen.polygon({{-0.55f, 0.3f},
                         {0.26f, 0.3f},
                         {0.55f, 0.46f},
                         {0.32f, 0.58f},
                         {0.5f, 0.74f},
                         {0.16f, 0.94f},
                         {-0.55f, 0.94f}},
                        body);
            pen.limb(-0.5f, 0.52f, 0.14f, 0.5f, 0.08f, dark);
            pen.limb(-0.46f, 0.74f, 0.18f, 0.76f, 0.08f, dark);
            break;
        case Shape::Bottle:
            pen.polygon({{-0.24f, 0.42f}, {0.24f, 0.42f}, {0.24f, 0.96f}, {-0.24f, 0.96f}}, dark);
            pen.ellipse(0.f, 0.42f, 0.24f, 0.12f, dark);
            pen.polygon({{-0.08f, 0.34f}, {0.08f, 0.34f}, {0.08f, 0.06f}, {-0.08f, 0.06f}}, dark);
            pen.polygon({{-0.18f, 0.58f}, {0.18f, 0.58f}, {0.18f, 0.82f}, {-0.18f, 0.82f}}, light);
            break;
        case Shape::Drumstick:
            pen.limb(-0.4f, 0.8f, -0.08f, 0.55f, 0.12f, light);
            pen.ellipse(-0.42f, 0.74f, 0.06f, 0.08f, light);
            pen.ellipse(-0.36f, 0.88f, 0.06f, 0.08f, light);
            pen.ellipse(0.14f, 0.4f, 0.3f, 0.3f, body);
            break;
        case Shape::Roast:
            // A tied roast, its bone standing out to one side.
            pen.limb(0.1f, 0.62f, 0.42f, 0.24f, 0.12f, light);
            pen.ellipse(0.44f, 0.18f, 0.05f, 0.08f, light);
            pen.ellipse(0.36f, 0.18f, 0.05f, 0.08f, light);
            pen.ellipse(-0.14f, 0.66f, 0.32f, 0.3f, dark);
            pen.ellipse(-0.16f, 0.62f, 0.26f, 0.22f, body);
            pen.limb(-0.24f, 0.38f, -0.24f, 0.94f, 0.06f, light);
            pen.limb(-0.04f, 0.38f, -0.04f, 0.94f, 0.06f, light);
            break;
        case Shape::Orb:
        {
            // A pale ball, a four-pointed sparkle beside it.
            pen.ellipse(-0.14f, 0.6f, 0.3f, 0.3f, dark);
            pen.ellipse(-0.16f, 0.58f, 0.25f, 0.25f, body.mixed(White, 0.3f));
            const float cx = 0.32f;
            const float cy = 0.6f;
            pen.polygon({{cx, cy - 0.16f},
                         {cx + 0.04f, cy - 0.04f},
                         {cx + 0.16f, cy},
                         {cx + 0.04f, cy + 0.04f},
                         {cx, cy + 0.16f},
                         {cx - 0.04f, cy + 0.04f},
                         {cx - 0.16f, cy},
                         {cx - 0.04f, cy - 0.04f}},
                        body);
            break;
        }
        case Shape::Gem:
            pen.polygon({{0.f, 0.05f}, {0.4f, 0.5f}, {0.f, 0.95f}, {-0.4f, 0.5f}}, dark);
            pen.polygon({{0.f, 0.15f}, {0.3f, 0.5f}, {0.f, 0.85f}, {-0.3f, 0.5f}}, body);
            break;
    }
    // A glint runs over the item from frame to frame.
    const Point2 glint = pen.map(-0.35f + 0.7f * t, 0.4f);
    const float radius = std::max(1.5f, 0.08f * static_cast<float>(std::min(canvas.width(), canvas.height())));
    for (int y = static_cast<int>(glint.y - radius); y <= static_cast<int>(glint.y + radius); ++y)
        for (int x = static_cast<int>(glint.x - radius); x <= static_cast<int>(glint.x + radius); ++x)
        {
            const float dx = static_cast<float>(x) + 0.5f - glint.x;
            const float dy = static_cast<float>(y) + 0.5f - glint.y;
            if (dx * dx + dy * dy <= radius * radius && canvas.at(x, y).a > 0)
                canvas.set(x, y, canvas.at(x, y).mixed(White, 0.6f).withAlpha(canvas.at(x, y).a));
        }
}

} // namespace datagen
