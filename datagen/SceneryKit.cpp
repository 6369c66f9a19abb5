#include "datagen/SceneryKit.h"

#include "datagen/Pen.h"
#include "datagen/levels/SkullOutline.h"
#include "levelnumbers/Level1.h"
#include "levelnumbers/Level2Cave.h"
#include "levelnumbers/Stalactites.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace datagen
{

namespace
{

constexpr float Pi = 3.14159265f;

struct NamedShape
{
    const char* name;
    SceneryKit::Shape shape;
};

const NamedShape kShapes[] = {
    {"Rocher", SceneryKit::Shape::Boulder},
    {"Stalactite", SceneryKit::Shape::FallingBoulder},
    {"water_sewer_trap", SceneryKit::Shape::WaterGush},
    {"Stalactite1", SceneryKit::Shape::Stalactite},
    {"Stalactite2", SceneryKit::Shape::Stalactite},
    {"Stalactite3", SceneryKit::Shape::Stalactite},
    {"STALACTITE1", SceneryKit::Shape::Stalactite},
    {"STALACTITE2", SceneryKit::Shape::Stalactite},
    {"STALACTITE3", SceneryKit::Shape::Stalactite},
    {"CampFire", SceneryKit::Shape::Campfire},
    {"campfire", SceneryKit::Shape::Campfire},
    {"Wall_lvl1_f", SceneryKit::Shape::BreakableWall},
    {"Wall_lvl1", SceneryKit::Shape::BreakableWall},
    {"Anim_Skull", SceneryKit::Shape::Skull},
    {"Orop", SceneryKit::Shape::Spit},
    {"Bridge", SceneryKit::Shape::Drawbridge},
    {"ArenaSlab", SceneryKit::Shape::Slab},
    {"POUTRE", SceneryKit::Shape::Beam},
    {"Fall_planche", SceneryKit::Shape::FallingPlank},
    {"Levier_Ferme", SceneryKit::Shape::Lever},
    {"Levier_Ouvert", SceneryKit::Shape::Lever},
    {"Gate", SceneryKit::Shape::Gate},
    {"Gate_tall", SceneryKit::Shape::Gate},
    {"Door", SceneryKit::Shape::CellDoor},
    {"Bloc_glace", SceneryKit::Shape::IceBlock},
    {"background_silver_x3", SceneryKit::Shape::SilverStars},
    {"nuage1", SceneryKit::Shape::CloudShadow},
    {"Torch", SceneryKit::Shape::Torch},
    {"anim_flamme", SceneryKit::Shape::Torch},
    {"pool_electricity", SceneryKit::Shape::Crackle},
    {"araignee_fil", SceneryKit::Shape::Thread},
    {"birth_fireball", SceneryKit::Shape::Fireball},
    {"ignite_fireball", SceneryKit::Shape::Fireball},
    {"fireball", SceneryKit::Shape::Fireball},
    {"lightning", SceneryKit::Shape::Bolt},
    {"pool_fire", SceneryKit::Shape::PoolFlame},
    {"roche_mine8", SceneryKit::Shape::RockBlock},
};

/// Names that share a shape by their beginning: the mine's falling stones, the skull's stages, the boss's tattoos.
const NamedShape kPrefixes[] = {
    {"roche_mine", SceneryKit::Shape::Rock},
    {"Crane", SceneryKit::Shape::Skull},
    {"tattoos_", SceneryKit::Shape::Tattoos},
};

const Rgba Stone{120, 114, 106, 255};
const Rgba Wood{134, 90, 52, 255};
const Rgba Iron{72, 74, 84, 255};
const Rgba Bone{226, 218, 196, 255};
const Rgba Flame{250, 150, 40, 255};
const Rgba FlameCore{255, 240, 170, 255};
const Rgba Ice{150, 210, 240, 200};
const Rgba Silver{214, 220, 232, 255};
const Rgba Silk{214, 216, 226, 255};
const Rgba Dark{28, 24, 26, 255};

/// The breakable wall's face closes the first level's tunnel, from its rock to its floor, in its pictures' top rows
/// (they reach lower, their origins being between rock and floor), as wide as its body in their middle columns (the
/// columns beside it clear), where the picture is centred on the body.
const int BreakableWallFace = levelnumbers::level1::wall::FaceHeight;
const int BreakableWallWidth = levelnumbers::level1::wall::FaceWidth;

/// How high a broken prop's rubble piles, in its picture's pixels: the wall's (scale 1) and the skull's (scale 1.3),
/// each about 30 px in the world, below the hero's knees.
const int WallRubble = 30;
const int SkullRubble = 24;
/// The rubble's stones, in pixels.
const int RubbleStone = 10;
/// How far the rubble's sides spread, in its picture's pixels: the wall's into the clear columns beside its face.
const float WallSpread = 30.f;
const float SkullSpread = 12.f;
/// A broken beam's pile, in its picture's pixels (about 25 px in the world at its scales), its sides not spread.
const int BeamRubble = 40;
/// A pointed stalactite shatters into a pile this low on its point's row, spread this far.
const int ShardsRubble = 12;
const float ShardsSpread = 16.f;
/// The falling plank's slant (radians) and half length, centred on its picture.
const float PlankAngle = 44.f * Pi / 180.f;
const float PlankHalfLength = 125.f;
/// How far the halves of a falling plank part along it and drop, in pixels, by the time they are gone.
const float PlankParting = 24.f;
const float PlankDrop = 48.f;

/// A pen for a prop standing on the canvas's bottom edge, in a box as wide as the canvas and height times as tall,
/// however tall the canvas: the rows above it are clear.
Pen onBottomEdge(Canvas& canvas, float height)
{
    const float width = static_cast<float>(canvas.width());
    return Pen(canvas, false, 0.f, 0.f, width, width * height, static_cast<float>(canvas.height()));
}

/// A star of five points centred on (cx, cy) in pixels.
void star(Canvas& canvas, float cx, float cy, float radius, Rgba colour)
{
    std::vector<Point2> points;
    for (int i = 0; i < 10; ++i)
    {
        const float angle = -Pi / 2.f + Pi * static_cast<float>(i) / 5.f;
        const float r = (i % 2 == 0) ? radius : radius * 0.45f;
        points.push_back(Point2{cx + r * std::cos(angle), cy + r * std::sin(angle)});
    }
    canvas.fillPolygon(points, colour);
}

/// A flame of colour body standing on (x, base), height units tall, leaning by sway; t moves its flicker.
void flame(const Pen& pen, float x, float base, float height, float width, float t, Rgba body)
{
    const float flicker = 0.12f * std::sin(2.f * Pi * t * 3.f);
    const float sway = 0.25f * width * std::sin(2.f * Pi * t * 2.f);
    const float top = base - height * (1.f + flicker);
    pen.polygon({{x - width, base},
                 {x - 0.6f * width, base - 0.45f * height},
                 {x + sway, top},
                 {x + 0.6f * width, base - 0.45f * height},
                 {x + width, base}},
                body);
    pen.ellipse(x, base - 0.05f * height, width, 0.18f * height, body);
    pen.polygon(
        {{x - 0.5f * width, base}, {x + 0.5f * sway, base - 0.7f * height * (1.f + flicker)}, {x + 0.5f * width, base}},
        FlameCore);
}

/// A boulder of the pose's colour, shaded darker at its rim and lit at its top left.
void rock(const Pen& pen, const Pose& pose)
{
    // An uneven outline stretched to reach every edge of its picture, which the game draws as large as the stone's
    // box-shaped body.
    const float middle = 1.f - (Pen::Baseline - 0.5f) / Pen::Span;
    constexpr float Reach = 0.5f / Pen::Span - 0.005f;
    std::vector<Point2> outline;
    Point2 low{0.f, 0.f};
    Point2 high{0.f, 0.f};
    for (int i = 0; i < 9; ++i)
    {
        const float angle = 2.f * Pi * static_cast<float>(i) / 9.f;
        const float r = 0.4f + 0.08f * static_cast<float>((pose.variant >> (i * 3)) % 5u) / 4.f;
        outline.push_back(Point2{r * std::cos(angle), r * std::sin(angle)});
        low = Point2{std::min(low.x, outline.back().x), std::min(low.y, outline.back().y)};
        high = Point2{std::max(high.x, outline.back().x), std::max(high.y, outline.back().y)};
    }
    for (Point2& p : outline)
        p = Point2{-Reach + 2.f * Reach * (p.x - low.x) / (high.x - low.x),
                   middle - Reach + 2.f * Reach * (p.y - low.y) / (high.y - low.y)};
    pen.polygon(outline, pose.colour.scaled(0.7f));
    std::vector<Point2> face;
    for (const Point2& p : outline)
        face.push_back(Point2{p.x * 0.82f - 0.04f, middle + (p.y - middle) * 0.82f - 0.04f});
    pen.polygon(face, pose.colour);
    pen.ellipse(-0.14f, 0.36f, 0.1f, 0.06f, pose.colour.scaled(1.25f));
}

/// A block of rock of the pose's colour filling its picture (the mine's boulder, its body a box as large as it is
/// drawn): its edges dented by up to 1.2 % of its side, its corners rounded by 5 %; shaded darker at its rim and lit at
/// its top left.
void rockBlock(Canvas& canvas, const Pose& pose)
{
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    const float side = std::min(w, h);
    const float round = 0.05f * side;
    const float dent = 0.012f * side;
    const Point2 corners[] = {{w - round, round}, {w - round, h - round}, {round, h - round}, {round, round}};
    std::vector<Point2> outline;
    constexpr int ArcPoints = 4;
    constexpr int EdgePoints = 6;
    for (int c = 0; c < 4; ++c)
    {
        // Clockwise on screen from the top right corner's arc.
        const float start = -Pi / 2.f + Pi / 2.f * static_cast<float>(c);
        for (int i = 0; i <= ArcPoints; ++i)
        {
            const float angle = start + Pi / 2.f * static_cast<float>(i) / ArcPoints;
            outline.push_back(Point2{corners[c].x + round * std::cos(angle), corners[c].y + round * std::sin(angle)});
        }
        const Point2 from = outline.back();
        const Point2 to = corners[(c + 1) % 4];
        const float nextStart = start + Pi / 2.f;
        const Point2 end{to.x + round * std::cos(nextStart), to.y + round * std::sin(nextStart)};
        // The edge's inward normal, dented by 0, a half or a whole dent.
        const Point2 inward{std::cos(nextStart + Pi) * dent, std::sin(nextStart + Pi) * dent};
        for (int i = 1; i < EdgePoints; ++i)
        {
            const float f = static_cast<float>(i) / EdgePoints;
            const float depth = static_cast<float>((pose.variant >> ((c * EdgePoints + i) % 30)) % 3u) / 2.f;
            outline.push_back(Point2{from.x + (end.x - from.x) * f + inward.x * depth,
                                     from.y + (end.y - from.y) * f + inward.y * depth});
        }
    }
    canvas.fillPolygon(outline, pose.colour.scaled(0.7f));
    // Facets from a point above and left of the middle to the rim's inner edge, lit from the top left, split by cracks.
    const Point2 peak{0.42f * w, 0.4f * h};
    std::vector<Point2> inner;
    for (const Point2& p : outline)
        inner.push_back(Point2{w / 2.f + (p.x - w / 2.f) * 0.88f, h / 2.f + (p.y - h / 2.f) * 0.88f});
    constexpr int Facets = 7;
    const float crack = std::max(1.f, side / 70.f);
    const std::size_t count = inner.size();
    for (int f = 0; f < Facets; ++f)
    {
        const std::size_t first = count * static_cast<std::size_t>(f) / Facets;
        const std::size_t last = count * static_cast<std::size_t>(f + 1) / Facets;
        std::vector<Point2> facet{peak};
        for (std::size_t i = first; i <= last; ++i)
            facet.push_back(inner[i % count]);
        const Point2& mid = inner[(first + last) / 2 % count];
        const float light = std::cos(std::atan2(mid.y - peak.y, mid.x - peak.x) + 3.f * Pi / 4.f);
        // The facets facing the light in the pose's colour itself, the key colour its face is found by.
        canvas.fillPolygon(facet, pose.colour.scaled(std::min(1.f, 0.9f + 0.2f * light)));
        const Point2& edge = inner[first % count];
        canvas.drawLine(peak.x, peak.y, edge.x, edge.y, crack, pose.colour.scaled(0.62f));
    }
    canvas.fillEllipse(0.32f * w, 0.28f * h, 0.1f * w, 0.06f * h, pose.colour.scaled(1.25f));
}

/// A round rock centred on its picture, its outline at radius to radius + 0.015 units, so that it covers its round
/// body however it is turned: the rolling rock's at 0.5 (its picture's width is 0.9 / 0.5 times the radius of its
/// kill zone, around its body), the falling boulder's at half its picture's side (its picture as large as its body's
/// circle).
void boulder(const Pen& pen, const Pose& pose, float radius)
{
    // The unit y of the canvas's middle row: the bottom line lies at 97 % of the height, units span 90 % of it.
    const float middle = 1.f - (Pen::Baseline - 0.5f) / Pen::Span;
    std::vector<Point2> outline;
    constexpr int Points = 24;
    for (int i = 0; i < Points; ++i)
    {
        const float angle = 2.f * Pi * static_cast<float>(i) / static_cast<float>(Points);
        const float r = radius + 0.005f * static_cast<float>((pose.variant >> (i % 10 * 3)) % 4u);
        outline.push_back(Point2{r * std::cos(angle), middle + r * std::sin(angle)});
    }
    pen.polygon(outline, pose.colour.scaled(0.7f));
    std::vector<Point2> face;
    for (const Point2& p : outline)
        face.push_back(Point2{p.x * 0.82f - 0.04f, middle + (p.y - middle) * 0.82f - 0.04f});
    pen.polygon(face, pose.colour);
    pen.ellipse(-0.16f, middle - 0.2f, 0.12f, 0.07f, pose.colour.scaled(1.25f));
}

/// The pointed kind an animation shows, or null.
const levelnumbers::stalactites::Pointed* pointedKind(const std::string& name)
{
    for (const levelnumbers::stalactites::Pointed& kind : levelnumbers::stalactites::PointedKinds)
        if (name == kind.animation)
            return &kind;
    return nullptr;
}

/// A pointed stalactite as its body hangs in a picture of levelnumbers::stalactites::PointedPicture's size: its base
/// along the top row from the left edge, its point where its body's is, so that the picture lies over the body.
void pointedStalactite(Canvas& canvas, const levelnumbers::stalactites::Pointed& kind)
{
    const float sx = static_cast<float>(canvas.width()) / levelnumbers::stalactites::PointedPicture.x;
    const float sy = static_cast<float>(canvas.height()) / levelnumbers::stalactites::PointedPicture.y;
    const float base = kind.points[1].x * sx;
    const float point = kind.points[2].x * sx;
    const float bottom = kind.points[2].y * sy;
    // A blunt point, so that its row holds ink.
    canvas.fillPolygon({{0.f, 0.f}, {base, 0.f}, {point + 1.5f, bottom}, {point - 1.5f, bottom}}, Stone.scaled(0.8f));
    canvas.fillPolygon({{0.f, 0.f}, {0.45f * base, 0.f}, {point, 0.85f * bottom}}, Stone);
    for (int i = 1; i < 4; ++i)
    {
        const float y = 0.2f * static_cast<float>(i) * bottom;
        const float half = 0.5f * base * (1.f - y / bottom);
        canvas.drawLine(point - 0.8f * half, y, point + 0.7f * half, y + 2.f, 1.f, Stone.scaled(0.6f));
    }
}

void stalactite(const Pen& pen)
{
    pen.polygon({{-0.45f, 0.f}, {0.45f, 0.f}, {0.05f, 1.f}}, Stone.scaled(0.8f));
    pen.polygon({{-0.45f, 0.f}, {-0.05f, 0.f}, {0.02f, 0.85f}}, Stone);
    for (int i = 1; i < 4; ++i)
    {
        const float y = 0.2f * static_cast<float>(i);
        pen.limb(-0.4f + 0.4f * y, y, 0.4f - 0.35f * y, y + 0.03f, 0.04f, Stone.scaled(0.6f));
    }
}

/// A camp fire on its ring of stones: crossed logs, burning (t moves its flames) or laid unlit with a log across.
void campfire(const Pen& pen, float t, bool lit)
{
    for (int i = 0; i < 7; ++i)
    {
        const float x = -0.42f + 0.14f * static_cast<float>(i);
        pen.ellipse(x, 0.93f, 0.07f, 0.05f, Stone.scaled(0.9f + 0.05f * static_cast<float>(i % 3)));
    }
    pen.limb(-0.32f, 0.92f, 0.28f, 0.7f, 0.1f, Wood.scaled(0.8f));
    pen.limb(0.32f, 0.92f, -0.28f, 0.7f, 0.1f, Wood);
    if (!lit)
    {
        pen.limb(-0.3f, 0.84f, 0.3f, 0.84f, 0.08f, Wood.scaled(0.9f));
        pen.ellipse(0.f, 0.89f, 0.16f, 0.03f, Dark);
        return;
    }
    flame(pen, -0.1f, 0.84f, 0.55f, 0.16f, t, Flame);
    flame(pen, 0.12f, 0.84f, 0.42f, 0.14f, t + 0.37f, Flame);
}

/// Redraws the picture split down the middle, the halves drawn apart and faded by t (0..1).
void splitApart(Canvas& canvas, float t)
{
    if (t <= 0.f)
        return;
    const Canvas whole = canvas;
    canvas.fill(Rgba{});
    const int half = whole.width() / 2;
    const int gap = static_cast<int>(std::lround(0.15f * t * static_cast<float>(whole.width())));
    const int drop = static_cast<int>(std::lround(0.1f * t * static_cast<float>(whole.height())));
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x)
        {
            const int tx = x < half ? x - gap : x + gap;
            const int ty = x < half ? y + drop : y + drop / 2;
            canvas.set(tx, ty, whole.at(x, y));
        }
    canvas.fade(1.f - 0.6f * t);
}

/// Breaks the picture into stones that fall by t (0..1, whole at 0) onto the floor under its drawn part, turning into
/// rough chunks of their colour, until at 1 they lie in a pile pile pixels high, its sides spread by up to spread.
void crumble(Canvas& canvas, float t, int pile, float spread)
{
    if (t <= 0.f)
        return;
    int left = canvas.width(), right = -1, top = canvas.height(), floor = -1;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.at(x, y).a > 0)
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                floor = y + 1;
            }
    if (floor < 0)
        return;
    const Canvas whole = canvas;
    canvas.fill(Rgba{});
    // Each stone's height over the floor shrinks from its own to the pile's share of it; the fall quickens.
    const float fall = t * t;
    const float tallest = static_cast<float>(std::max(floor - top - RubbleStone, 1));
    const float kept = std::clamp(static_cast<float>(pile - RubbleStone) / tallest, 0.f, 1.f);
    const float middle = 0.5f * static_cast<float>(left + right);
    const float half = 0.5f * static_cast<float>(RubbleStone);
    for (int y0 = top; y0 < floor; y0 += RubbleStone)
        for (int x0 = left; x0 <= right; x0 += RubbleStone)
        {
            const int x1 = std::min(x0 + RubbleStone, right + 1);
            const int y1 = std::min(y0 + RubbleStone, floor);
            // The stone's colour: the mean of its drawn pixels.
            float r = 0.f, g = 0.f, b = 0.f;
            int drawn = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    if (const Rgba pixel = whole.at(x, y); pixel.a > 0)
                    {
                        r += pixel.r;
                        g += pixel.g;
                        b += pixel.b;
                        ++drawn;
                    }
            if (drawn == 0)
                continue;
            // Stones from high up land furthest out, lower on the pile's flanks.
            const float height = static_cast<float>(floor - y1);
            const float across =
                (static_cast<float>(x0) + half - middle) / std::max(middle - static_cast<float>(left), 1.f);
            const float landing = height * kept * (1.f - 0.7f * std::min(std::fabs(across) * height / tallest, 1.f));
            const int dy = static_cast<int>(std::lround((height - landing) * fall));
            const unsigned hash = static_cast<unsigned>(x0) * 73856093u ^ static_cast<unsigned>(y0) * 19349663u;
            const float jitter = static_cast<float>(static_cast<int>(hash % 7u) - 3);
            const float out = across * spread * height / tallest;
            const int dx = static_cast<int>(std::lround((out + jitter) * fall));
            const float cx = 0.5f * static_cast<float>(x0 + x1) + static_cast<float>(dx);
            const float cy = 0.5f * static_cast<float>(y0 + y1) + static_cast<float>(dy);
            std::vector<Point2> outline;
            for (int i = 0; i < 6; ++i)
            {
                const float angle = Pi / 3.f * static_cast<float>(i) + 0.3f * static_cast<float>(hash % 5u);
                const float radius = half * (0.7f + 0.1f * static_cast<float>((hash >> (2 * i)) % 4u));
                outline.push_back(Point2{cx + radius * std::cos(angle), cy + radius * std::sin(angle)});
            }
            const float shade = 0.7f + 0.1f * static_cast<float>(hash % 4u);
            canvas.fillPolygon(outline, Rgba{static_cast<std::uint8_t>(r / static_cast<float>(drawn)),
                                             static_cast<std::uint8_t>(g / static_cast<float>(drawn)),
                                             static_cast<std::uint8_t>(b / static_cast<float>(drawn)), 255}
                                            .scaled(shade));
            // The block over its chunk, fading.
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    if (const Rgba pixel = whole.at(x, y); pixel.a > 0)
                        canvas.blend(x + dx, y + dy,
                                     pixel.withAlpha(static_cast<std::uint8_t>(std::lround(pixel.a * (1.f - t)))));
        }
}

/// A wall of stone blocks in courses over the whole canvas, cracked.
void brickWall(Canvas& canvas)
{
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    canvas.fillRect(0.f, 0.f, w, h, Stone.scaled(0.55f));
    const float course = h / 14.f;
    for (int row = 0; row < 14; ++row)
    {
        const float y = static_cast<float>(row) * course;
        const float shift = (row % 2) != 0 ? w / 6.f : 0.f;
        for (float x = -w / 3.f + shift; x < w; x += w / 3.f)
            canvas.fillRect(x + 2.f, y + 2.f, w / 3.f - 4.f, course - 4.f,
                            Stone.scaled(0.9f + 0.06f * static_cast<float>((row + static_cast<int>(x)) % 3)));
    }
    canvas.drawLine(w * 0.3f, h * 0.2f, w * 0.55f, h * 0.45f, 3.f, Dark);
    canvas.drawLine(w * 0.55f, h * 0.45f, w * 0.4f, h * 0.7f, 3.f, Dark);
    canvas.drawLine(w * 0.4f, h * 0.7f, w * 0.6f, h * 0.9f, 3.f, Dark);
}

/// The breakable wall: its face in the canvas's top rows (at most BreakableWallFace) and middle columns (at most
/// BreakableWallWidth), the rest clear; crumbling by t (0..1) while it breaks, into rubble on the face's foot.
void breakableWall(Canvas& canvas, float t)
{
    Canvas bricks(std::min(canvas.width(), BreakableWallWidth), std::min(canvas.height(), BreakableWallFace));
    brickWall(bricks);
    Canvas face(canvas.width(), bricks.height());
    face.draw(bricks, (face.width() - bricks.width()) / 2, 0);
    crumble(face, t, WallRubble, WallSpread);
    canvas.draw(face, 0, 0);
}

/// The top of a convex outline at x (its smallest y there).
float topOf(const std::vector<Point2>& outline, float x)
{
    float top = 1e9f;
    for (std::size_t i = 0; i < outline.size(); ++i)
    {
        const Point2& a = outline[i];
        const Point2& b = outline[(i + 1) % outline.size()];
        if (a.x != b.x && x >= std::min(a.x, b.x) && x <= std::max(a.x, b.x))
            top = std::min(top, a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y));
    }
    return top;
}

/// The dragon's skull over its collider's pentagon (SkullOutline), its outline the pentagon's: the snout over the
/// low left side, the jaw on the floor, the cranium over the tall right side; stage cracks show how broken it is.
void skull(Canvas& canvas, int stage)
{
    const std::vector<Point2> outline = SkullOutline::inPicture(canvas.width(), canvas.height());
    Point2 low = outline[0];
    Point2 high = outline[0];
    Point2 centre{};
    for (const Point2& p : outline)
    {
        low = Point2{std::min(low.x, p.x), std::min(low.y, p.y)};
        high = Point2{std::max(high.x, p.x), std::max(high.y, p.y)};
        centre = Point2{centre.x + p.x / 5.f, centre.y + p.y / 5.f};
    }
    const float width = high.x - low.x;
    const float height = high.y - low.y;
    // Points by shares of the pentagon's box.
    const auto at = [&](float s, float t) { return Point2{low.x + s * width, low.y + t * height}; };
    canvas.fillPolygon(outline, Bone.scaled(0.75f));
    std::vector<Point2> face;
    for (const Point2& p : outline)
        face.push_back(Point2{centre.x + 0.96f * (p.x - centre.x), centre.y + 0.95f * (p.y - centre.y)});
    canvas.fillPolygon(face, Bone);
    // The cranium's dome and a horn lying back along it, the brow and the eye, the cheek.
    const Point2 dome = at(0.8f, 0.32f);
    canvas.fillEllipse(dome.x, dome.y, 0.14f * width, 0.24f * height, Bone.scaled(1.06f));
    const Point2 hornRoot = at(0.62f, 0.17f);
    const Point2 hornTip = at(0.96f, 0.1f);
    canvas.drawLine(hornRoot.x, hornRoot.y, hornTip.x, hornTip.y, 0.05f * height, Bone.scaled(0.7f));
    const Point2 eye = at(0.72f, 0.36f);
    canvas.fillEllipse(eye.x, eye.y, 0.06f * width + 3.f, 0.12f * height + 3.f, Bone.scaled(0.8f));
    canvas.fillEllipse(eye.x, eye.y, 0.06f * width, 0.12f * height, Dark);
    const Point2 cheek0 = at(0.62f, 0.52f);
    const Point2 cheek1 = at(0.9f, 0.64f);
    canvas.drawLine(cheek0.x, cheek0.y, cheek1.x, cheek1.y, 3.f, Bone.scaled(0.8f));
    // The snout: its nostril, the mouth from its tip back to the jaw's hinge, the upper teeth over it.
    const Point2 nostril = at(0.05f, 0.6f);
    canvas.fillEllipse(nostril.x, nostril.y, 0.015f * width, 0.03f * height, Dark);
    canvas.fillPolygon({at(0.f, 0.74f), at(0.64f, 0.7f), at(0.f, 0.86f)}, Dark);
    for (int i = 0; i < 9; ++i)
    {
        const float s = 0.03f + 0.065f * static_cast<float>(i);
        const float gum = 0.74f - 0.04f * s / 0.64f;
        canvas.fillPolygon({at(s, gum), at(s + 0.03f, gum), at(s + 0.015f, gum + 0.06f)}, Bone.scaled(1.1f));
    }
    const Point2 hinge = at(0.7f, 0.74f);
    canvas.fillEllipse(hinge.x, hinge.y, 0.02f * width, 0.035f * height, Dark);
    // Cracks from the top edge down.
    for (int i = 0; i < stage; ++i)
    {
        const float s = 0.22f + 0.14f * static_cast<float>(i);
        const Point2 start = at(s, 0.f);
        const float y0 = topOf(outline, start.x) + 3.f;
        const Point2 bend{start.x + 0.03f * width, y0 + 0.18f * height};
        const Point2 end{start.x - 0.01f * width, y0 + 0.36f * height};
        canvas.drawLine(start.x, y0, bend.x, bend.y, 2.f, Dark);
        canvas.drawLine(bend.x, bend.y, end.x, end.y, 2.f, Dark);
    }
}

/// A roast on a spit between two forked stands.
void waterGush(const Pen& pen)
{
    // Round, from edge to edge of its picture, about the canvas's middle row (as the boulder).
    const float middle = 1.f - (Pen::Baseline - 0.5f) / Pen::Span;
    pen.ellipse(0.f, middle, 0.54f, 0.54f, Rgba{200, 225, 255, 200});
    pen.ellipse(0.f, middle, 0.38f, 0.38f, Rgba{225, 240, 255, 230});
    pen.ellipse(-0.12f, middle - 0.14f, 0.12f, 0.1f, Rgba{255, 255, 255, 255});
}

void spit(const Pen& pen)
{
    for (const float x : {-0.4f, 0.4f})
    {
        pen.limb(x, 1.f, x, 0.45f, 0.05f, Wood.scaled(0.8f));
        pen.limb(x, 0.5f, x - 0.07f, 0.36f, 0.04f, Wood.scaled(0.8f));
        pen.limb(x, 0.5f, x + 0.07f, 0.36f, 0.04f, Wood.scaled(0.8f));
    }
    pen.ellipse(0.f, 0.45f, 0.28f, 0.2f, Rgba{150, 82, 40, 255});
    pen.ellipse(-0.08f, 0.38f, 0.1f, 0.06f, Rgba{196, 120, 60, 255});
    pen.limb(-0.48f, 0.45f, 0.48f, 0.45f, 0.04f, Wood.scaled(0.6f));
}

/// The drawbridge's plank, as thick as its body (16 px) down the middle of its picture, from top to bottom: the
/// picture turns about its bottom centre, the plank's foot, as the body does.
void drawbridge(Canvas& canvas)
{
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    constexpr float Thickness = 16.f;
    const float left = (w - Thickness) / 2.f;
    for (int board = 0; board < 2; ++board)
        canvas.fillRect(left + Thickness * static_cast<float>(board) / 2.f, 0.f, Thickness / 2.f, h,
                        Wood.scaled(0.9f + 0.1f * static_cast<float>(board)));
    for (float y = h * 0.08f; y < h; y += h / 6.f)
    {
        canvas.fillRect(left, y, Thickness, 8.f, Iron);
        canvas.fillEllipse(w / 2.f, y + 4.f, 2.5f, 2.5f, Silver);
    }
}

/// A mine's prop: an upright timber filling its picture from edge to edge (the game draws it from its gallery's ceiling
/// to its floor, over its sensor), a cap and a foot at its ends, held by straps of the colour strap.
void beam(Canvas& canvas, Rgba strap)
{
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    canvas.fillRect(0.f, 0.f, w, h, Wood.scaled(0.75f));
    const float edge = std::max(1.f, w / 12.f);
    canvas.fillRect(edge, 0.f, w - 2.f * edge, h, Wood);
    const float end = std::max(2.f, h / 20.f);
    canvas.fillRect(0.f, 0.f, w, end, Wood.scaled(0.6f));
    canvas.fillRect(0.f, h - end, w, end, Wood.scaled(0.6f));
    canvas.drawLine(w * 0.35f, h * 0.12f, w * 0.35f, h * 0.8f, 1.5f, Wood.scaled(0.65f));
    canvas.drawLine(w * 0.62f, h * 0.25f, w * 0.62f, h * 0.9f, 1.5f, Wood.scaled(0.65f));
    for (const float y : {0.18f, 0.5f, 0.82f})
        canvas.fillRect(0.f, h * y, w, std::max(2.f, h / 30.f), strap);
}

/// A plank rising to the right, nailed at both ends.
/// The cave's plank as its body lies: 250 x 20 px, rising 44 degrees to the right, its middle on the picture's middle
/// (the level puts the picture's centre on the body's); a square picture.
void fallingPlank(const Pen& pen, const Canvas& canvas)
{
    const float side = static_cast<float>(canvas.width());
    // Pixels a unit, and the unit y of the middle row.
    const float unit = Pen::Span * side;
    const float middle = 1.f - (Pen::Baseline - 0.5f) / Pen::Span;
    const float dx = PlankHalfLength * std::cos(PlankAngle) / unit;
    const float dy = PlankHalfLength * std::sin(PlankAngle) / unit;
    pen.limb(-dx, middle + dy, dx, middle - dy, 20.f / side, Wood);
    pen.limb(-0.96f * dx, middle + 0.92f * dy, 0.96f * dx, middle - 1.f * dy, 4.f / side, Wood.scaled(1.2f));
    pen.ellipse(-0.8f * dx, middle + 0.8f * dy, 0.025f, 0.025f, Iron);
    pen.ellipse(0.8f * dx, middle - 0.8f * dy, 0.025f, 0.025f, Iron);
}

/// A pixel of the falling plank's picture in the plank's own terms: along it (toward its upper end) and across it
/// (toward its underside), from the picture's centre.
struct AlongPlank
{
    float along;
    float across;
};

AlongPlank alongPlank(const Canvas& canvas, int x, int y)
{
    const float px = static_cast<float>(x) + 0.5f - 0.5f * static_cast<float>(canvas.width());
    const float py = static_cast<float>(y) + 0.5f - 0.5f * static_cast<float>(canvas.height());
    const float c = std::cos(PlankAngle);
    const float s = std::sin(PlankAngle);
    return AlongPlank{px * c - py * s, px * s + py * c};
}

/// Where the plank cracks across: a zigzag about its middle.
float crackLine(float across)
{
    return 1.5f * std::sin(0.5f * across);
}

/// Darkens the plank's own pixels along its crack, a wedge from its top face down by share (0..1) of its thickness:
/// the picture's ink stays where it was.
void crackPlank(Canvas& canvas, float share)
{
    if (share <= 0.f)
        return;
    // Half the plank's thickness, and a little more so that a whole crack runs through.
    const float reach = -10.f + 22.f * share;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
        {
            const Rgba pixel = canvas.at(x, y);
            const AlongPlank p = alongPlank(canvas, x, y);
            const float width = 1.f + 0.15f * (reach - p.across);
            if (pixel.a > 0 && p.across < reach && std::fabs(p.along - crackLine(p.across)) <= width)
                canvas.set(x, y, Dark.withAlpha(pixel.a));
        }
}

/// The cracked plank's halves parted along it, dropped and faded by t (0..1); gone at 1.
void plankFalls(Canvas& canvas, float t)
{
    const Canvas whole = canvas;
    canvas.fill(Rgba{});
    if (t >= 1.f)
        return;
    const float c = std::cos(PlankAngle);
    const float s = std::sin(PlankAngle);
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x)
        {
            const Rgba pixel = whole.at(x, y);
            if (pixel.a == 0)
                continue;
            const AlongPlank p = alongPlank(whole, x, y);
            // The upper half slides up its slope and drops less than the lower one.
            const float way = p.along < crackLine(p.across) ? -1.f : 1.f;
            const float drop = PlankDrop * t * t * (way < 0.f ? 1.f : 0.6f);
            const int tx = x + static_cast<int>(std::lround(way * PlankParting * t * c));
            const int ty = y + static_cast<int>(std::lround(-way * PlankParting * t * s + drop));
            canvas.set(tx, ty, pixel);
        }
    canvas.fade(1.f - t);
}

void lever(const Pen& pen, bool open)
{
    const float tip = open ? 0.34f : -0.34f;
    pen.limb(0.f, 0.8f, tip, 0.12f, 0.08f, Iron.scaled(1.3f));
    pen.ellipse(tip, 0.12f, 0.12f, 0.08f, Rgba{200, 50, 40, 255});
    pen.polygon({{-0.4f, 0.76f}, {0.4f, 0.76f}, {0.46f, 1.f}, {-0.46f, 1.f}}, Stone);
}

/// A floating stone slab over the whole canvas, every pixel opaque (the level stretches it over its platform's body):
/// a dark rim, a lit top edge and the joints of its blocks.
/// Silk down the picture's middle columns, the side columns a fainter sheen.
void thread(Canvas& canvas)
{
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    canvas.fillRect(0.f, 0.f, w, h, Silk.withAlpha(90));
    canvas.fillRect(w / 4.f, 0.f, w / 2.f, h, Silk);
}

void slab(Canvas& canvas)
{
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    canvas.fillRect(0.f, 0.f, w, h, Stone.scaled(0.5f));
    const float rim = std::max(1.f, h / 10.f);
    canvas.fillRect(rim, rim, w - 2.f * rim, h - 2.f * rim, Stone);
    canvas.fillRect(rim, rim, w - 2.f * rim, std::max(1.f, h / 6.f), Stone.scaled(1.3f));
    const float block = std::max(h * 2.f, 1.f);
    for (float x = block; x < w - rim; x += block)
        canvas.fillRect(x - 1.f, rim, 2.f, h - 2.f * rim, Stone.scaled(0.6f));
}

void gate(Canvas& canvas)
{
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    for (int bar = 0; bar < 4; ++bar)
    {
        const float x = w * (0.14f + 0.24f * static_cast<float>(bar));
        canvas.fillRect(x - 3.f, 0.f, 6.f, h - 10.f, Iron);
        canvas.fillPolygon({{x - 4.f, h - 12.f}, {x + 4.f, h - 12.f}, {x, h}}, Iron);
    }
    // The bands end with the outer bars, as wide as the gate's body.
    for (const float y : {0.08f, 0.45f, 0.82f})
        canvas.fillRect(4.f, h * y, w - 8.f, 7.f, Iron.scaled(1.25f));
}

void cellDoor(Canvas& canvas)
{
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    canvas.fillRect(0.f, 0.f, w, h, Iron);
    for (int board = 0; board < 4; ++board)
        canvas.fillRect(8.f + (w - 16.f) * static_cast<float>(board) / 4.f + 1.f, 8.f, (w - 16.f) / 4.f - 2.f, h - 16.f,
                        Wood.scaled(0.8f + 0.06f * static_cast<float>(board % 2)));
    canvas.fillRect(w * 0.25f, h * 0.12f, w * 0.5f, h * 0.2f, Dark);
    for (int bar = 1; bar < 4; ++bar)
        canvas.fillRect(w * 0.25f + w * 0.5f * static_cast<float>(bar) / 4.f - 2.f, h * 0.12f, 4.f, h * 0.2f, Iron);
    for (const float y : {0.45f, 0.8f})
        canvas.fillRect(8.f, h * y, w - 16.f, 6.f, Iron.scaled(1.2f));
    canvas.fillEllipse(w * 0.8f, h * 0.6f, 5.f, 5.f, Silver);
}

void iceBlock(const Pen& pen)
{
    pen.polygon({{-0.46f, 0.14f}, {0.38f, 0.06f}, {0.48f, 0.9f}, {-0.4f, 1.f}}, Ice);
    pen.polygon({{-0.46f, 0.14f}, {0.38f, 0.06f}, {0.3f, 0.22f}, {-0.36f, 0.28f}}, Ice.mixed(Silver, 0.5f));
    pen.limb(-0.3f, 0.4f, -0.1f, 0.7f, 0.03f, Rgba{255, 255, 255, 200});
    pen.limb(0.1f, 0.35f, 0.2f, 0.5f, 0.03f, Rgba{255, 255, 255, 160});
}

/// A soft shadow: overlapping round blobs, darkest inside, fading to nothing before the edges.
void cloudShadow(Canvas& canvas)
{
    struct Blob
    {
        float x, y, r;
    };
    const Blob blobs[] = {{0.5f, 0.5f, 0.4f},    {0.32f, 0.46f, 0.18f}, {0.68f, 0.44f, 0.2f},
                          {0.46f, 0.32f, 0.18f}, {0.6f, 0.66f, 0.2f},   {0.38f, 0.64f, 0.17f}};
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
        {
            float depth = 0.f;
            for (const Blob& blob : blobs)
            {
                const float dx = (static_cast<float>(x) + 0.5f) / w - blob.x;
                const float dy = (static_cast<float>(y) + 0.5f) / h - blob.y;
                const float s = std::clamp((1.f - std::sqrt(dx * dx + dy * dy) / blob.r) / 0.55f, 0.f, 1.f);
                depth = std::max(depth, s * s * (3.f - 2.f * s));
            }
            canvas.set(x, y, Rgba{6, 8, 24, static_cast<std::uint8_t>(std::lround(235.f * depth))});
        }
}

/// A torch on its wall bracket: the handle, its cup and a flickering flame of colour fire with a glow.
void torch(const Pen& pen, float t, Rgba fire)
{
    for (int ring = 0; ring < 4; ++ring)
    {
        const float size = 1.f - 0.2f * static_cast<float>(ring);
        pen.ellipse(0.f, 0.3f, 0.48f * size, 0.26f * size, Rgba{255, 220, 140, 22});
    }
    pen.polygon({{-0.2f, 0.74f}, {0.2f, 0.74f}, {0.2f, 0.94f}, {-0.2f, 0.94f}}, Iron);
    pen.limb(0.f, 0.98f, 0.f, 0.46f, 0.14f, Wood.scaled(0.75f));
    pen.polygon({{-0.22f, 0.4f}, {0.22f, 0.4f}, {0.14f, 0.5f}, {-0.14f, 0.5f}}, Iron.scaled(1.2f));
    flame(pen, 0.f, 0.42f, 0.38f, 0.2f, t, fire);
}

/// Glowing marks over the boss's body: a ring on the chest and chevrons on the belly, pulsing.
void tattoos(const Pen& pen, const Pose& pose, float t)
{
    const Rgba glow = pose.colour.mixed(Rgba{255, 255, 255, 255}, 0.5f)
                          .withAlpha(static_cast<std::uint8_t>(150 + 80 * (0.5f + 0.5f * std::sin(2.f * Pi * t))));
    for (int i = 0; i < 12; ++i)
    {
        const float a0 = 2.f * Pi * static_cast<float>(i) / 12.f;
        const float a1 = 2.f * Pi * static_cast<float>(i + 1) / 12.f;
        pen.limb(0.07f * std::cos(a0), 0.4f + 0.05f * std::sin(a0), 0.07f * std::cos(a1), 0.4f + 0.05f * std::sin(a1),
                 0.015f, glow);
    }
    for (int i = 0; i < 3; ++i)
    {
        const float y = 0.5f + 0.045f * static_cast<float>(i);
        pen.limb(-0.08f, y, 0.f, y + 0.03f, 0.015f, glow);
        pen.limb(0.f, y + 0.03f, 0.08f, y, 0.015f, glow);
    }
}

/// The electric pool, which the game stretches over its body (25 px high about its centre): a see-through glow from
/// edge to edge over the middle half of the picture's height, and a bright zig-zag arc through it, moving from frame
/// to frame.
void crackle(const Pen& pen, float t, Rgba colour)
{
    const float middle = 1.f - (Pen::Baseline - 0.5f) / Pen::Span;
    constexpr float Edge = 0.5f / Pen::Span;
    constexpr float Glow = 0.25f / Pen::Span;
    pen.polygon({{-Edge, middle - Glow}, {Edge, middle - Glow}, {Edge, middle + Glow}, {-Edge, middle + Glow}},
                colour.withAlpha(110));
    constexpr int Teeth = 14;
    const Rgba bright{235, 245, 255, 255};
    float lastX = -Edge;
    float lastY = middle;
    for (int i = 1; i <= Teeth; ++i)
    {
        const float x = -Edge + 2.f * Edge * static_cast<float>(i) / Teeth;
        const float y = middle + 0.7f * Glow * std::sin(2.f * Pi * (t + 0.37f * static_cast<float>(i * i)));
        pen.limb(lastX, lastY, x, y, 0.06f, bright);
        lastX = x;
        lastY = y;
    }
}

/// A ball of fire filling its picture's circle: its body in its key colour, a bright core flickering off its centre.
void fireball(Canvas& canvas, float t, Rgba colour)
{
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    const float radius = 0.5f * std::min(w, h);
    canvas.fillEllipse(0.5f * w, 0.5f * h, radius, radius, colour);
    const float turn = 2.f * Pi * t;
    const float core = radius * (0.45f + 0.1f * std::sin(turn));
    canvas.fillEllipse(0.5f * w + 0.15f * radius * std::cos(turn), 0.5f * h - 0.15f * radius * std::sin(turn), core,
                       core, FlameCore);
}

/// A bolt zigzagging from the top row to the bottom row in its key colour, over a see-through glow filling the
/// picture, its bends moving down over the frames.
void bolt(Canvas& canvas, float t, Rgba colour)
{
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    canvas.fillRect(0.f, 0.f, w, h, colour.withAlpha(110));
    constexpr int Bends = 24;
    const float step = h / static_cast<float>(Bends);
    const float shift = t * 2.f * step;
    float lastX = 0.5f * w;
    float lastY = 0.f;
    for (int i = 1; i <= Bends + 2; ++i)
    {
        const float y = std::min(h, static_cast<float>(i) * step - shift + step);
        const float x = w * (i % 2 == 0 ? 0.25f : 0.75f);
        canvas.drawLine(lastX, lastY, x, y, 0.35f * w, colour);
        canvas.drawLine(lastX, lastY, x, y, 0.12f * w, Rgba{240, 248, 255, 255});
        lastX = x;
        lastY = y;
        if (y >= h)
            break;
    }
}

/// Three tongues of flame in its key colour rising from a bed of embers along the bottom row, the middle one to the
/// top row, swaying over the frames; a bright core low.
void poolFlame(Canvas& canvas, float t, Rgba colour)
{
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    const float sway = 0.08f * w * std::sin(2.f * Pi * t);
    canvas.fillRect(0.f, 0.6f * h, w, 0.4f * h, colour.scaled(0.8f));
    for (const auto& [at, height] :
         {std::make_pair(0.2f, 0.75f), std::make_pair(0.5f, 1.f), std::make_pair(0.8f, 0.7f)})
    {
        const float x = at * w;
        canvas.fillPolygon({{x - 0.2f * w, h}, {x + 0.2f * w, h}, {x + sway, (1.f - height) * h}}, colour);
    }
    // The middle tongue's tip on the top row.
    canvas.fillRect(0.5f * w + sway - 1.f, 0.f, 2.f, 0.2f * h, colour);
    canvas.fillEllipse(0.5f * w, 0.8f * h, 0.2f * w, 0.15f * h, FlameCore);
}

} // namespace

SceneryKit::Shape SceneryKit::shapeOf(const std::string& name)
{
    for (const NamedShape& entry : kShapes)
        if (name == entry.name)
            return entry.shape;
    for (const NamedShape& entry : kPrefixes)
        if (name.rfind(entry.name, 0) == 0)
            return entry.shape;
    return Shape::None;
}

bool SceneryKit::draw(Canvas& canvas, const std::string& name, const Pose& pose)
{
    const Shape shape = shapeOf(name);
    if (shape == Shape::None)
        return false;
    const int frames = pose.frames > 0 ? pose.frames : 1;
    const float t = static_cast<float>(pose.frame) / static_cast<float>(frames);
    // A breaking prop's progress, whole on the first frame and fallen on the last.
    const float fall = frames > 1 ? static_cast<float>(pose.frame) / static_cast<float>(frames - 1) : 1.f;
    const Pen pen(canvas, false, 0.f, 0.f);
    switch (shape)
    {
        case Shape::None:
            break;
        case Shape::Rock:
            rock(pen, pose);
            break;
        case Shape::RockBlock:
            rockBlock(canvas, pose);
            break;
        case Shape::Boulder:
            boulder(pen, pose, 0.5f);
            break;
        case Shape::FallingBoulder:
            // Its outline's chords within a quarter of a pixel of the picture's edge.
            boulder(pen, pose, 0.5f / Pen::Span);
            break;
        case Shape::Stalactite:
            if (const levelnumbers::stalactites::Pointed* kind = pointedKind(name))
            {
                // It shatters on its point's row, the ground it falls onto.
                pointedStalactite(canvas, *kind);
                if (pose.action == "break")
                    crumble(canvas, fall, ShardsRubble, ShardsSpread);
                return true;
            }
            stalactite(pen);
            break;
        case Shape::Campfire:
            campfire(onBottomEdge(canvas, 5.f / 6.f), t, name != "CampFire");
            break;
        case Shape::BreakableWall:
            // Crumbles its face only.
            breakableWall(canvas, pose.action == "break" ? fall : 0.f);
            return true;
        case Shape::Skull:
        {
            // The still stages are numbered by how broken they are; it crumbles from the last.
            const char last = name.empty() ? '0' : name.back();
            const int stage = last >= '0' && last <= '9' ? last - '0' : 0;
            const bool crumbling = pose.action == "break";
            skull(canvas, crumbling ? 5 : stage);
            if (crumbling)
                crumble(canvas, fall, SkullRubble, SkullSpread);
            return true;
        }
        case Shape::Spit:
            spit(onBottomEdge(canvas, 3.f / 4.f));
            break;
        case Shape::WaterGush:
            waterGush(pen);
            break;
        case Shape::Drawbridge:
            drawbridge(canvas);
            break;
        case Shape::Beam:
            // It breaks into a pile of splinters on its foot, its gallery's floor.
            beam(canvas, pose.colour);
            if (pose.action == "break")
                crumble(canvas, fall, BeamRubble, 0.f);
            return true;
        case Shape::FallingPlank:
            fallingPlank(pen, canvas);
            if (pose.action == "break")
            {
                // It holds whole, then cracking, then falls apart once its body goes.
                const int cracks = levelnumbers::cave::planks::CrackFrames;
                if (pose.frame < cracks)
                    crackPlank(canvas, static_cast<float>(pose.frame) / static_cast<float>(cracks - 1));
                else
                {
                    crackPlank(canvas, 1.f);
                    plankFalls(canvas, static_cast<float>(pose.frame - cracks + 1) /
                                           static_cast<float>(std::max(frames - cracks, 1)));
                }
            }
            return true;
        case Shape::Lever:
            lever(pen, name == "Levier_Ouvert");
            break;
        case Shape::Gate:
            gate(canvas);
            break;
        case Shape::Slab:
            slab(canvas);
            break;
        case Shape::CellDoor:
            cellDoor(canvas);
            break;
        case Shape::IceBlock:
            iceBlock(pen);
            break;
        case Shape::SilverStars:
            for (int i = 0; i < 3; ++i)
                star(canvas, static_cast<float>(canvas.width()) * (0.18f + 0.32f * static_cast<float>(i)),
                     static_cast<float>(canvas.height()) * 0.5f, static_cast<float>(canvas.height()) * 0.45f, Silver);
            break;
        case Shape::CloudShadow:
            cloudShadow(canvas);
            break;
        case Shape::Torch:
            torch(pen, t, pose.colour);
            break;
        case Shape::Tattoos:
            tattoos(pen, pose, t);
            break;
        case Shape::Crackle:
            crackle(pen, t, pose.colour);
            break;
        case Shape::Thread:
            thread(canvas);
            break;
        case Shape::Fireball:
            fireball(canvas, t, pose.colour);
            break;
        case Shape::Bolt:
            bolt(canvas, t, pose.colour);
            break;
        case Shape::PoolFlame:
            poolFlame(canvas, t, pose.colour);
            break;
    }
    if (pose.action == "break")
        splitApart(canvas, t);
    return true;
}

} // namespace datagen
