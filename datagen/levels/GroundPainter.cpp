/*
 * Lists the pictures a level section needs and paints each of them, with a mask telling ground
 * from hazard for side-view screens. The list comes first: elements() fixes the place, drawn size,
 * zone and scale of every picture, and paint() and mask() read those fields back to size the
 * canvas and choose a painter. Screens are painted at a quarter of their size; rows where that
 * grid would misplace an edge are cleared and painted again at full size as bands. No state is
 * kept between calls, so bands and layer sizes are derived again each time and need the same
 * layout that produced the element.
 */
#include "datagen/levels/GroundPainter.h"

#include "datagen/levels/DecorPainter.h"
#include "datagen/levels/RoomPainter.h"
#include "datagen/levels/ScreenCutter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <utility>

namespace datagen
{

namespace
{

// The longest side of a layer tile in drawn pixels: 2048 * 4 = 8192, which paints as exactly
// MaxSide pixels.
constexpr int MaxDrawn = GroundPainter::MaxSide * GroundPainter::Scale;
const Rgba Earth{96, 72, 52, 255};
const Rgba Grass{88, 140, 60, 255};
const Rgba HazardColour{200, 40, 40, 230};
/// The glow filling a hazard's band behind its spikes: the hero is hurt anywhere in it, between the spikes' points too.
const Rgba HazardGlow{170, 30, 30, 110};
const Rgba Bramble{46, 70, 34, 255};
const Rgba BrambleLeaf{70, 104, 44, 255};
const Rgba Thorn{196, 176, 130, 255};
const Rgba ExitColour{250, 210, 60, 170};
const Rgba SignColour{90, 150, 240, 110};
/// Grass covers this many world rows under an open top.
constexpr float GrassDepth = 4.f;

// Rounds a size that is not negative up to a multiple of Scale, so that dividing it by the scale
// in paint() loses no pixels: 1281 becomes 1284, while 1280 stays.
int roundedUp(int value)
{
    return (value + GroundPainter::Scale - 1) / GroundPainter::Scale * GroundPainter::Scale;
}

/// A stable number of a name (FNV-1a).
std::uint32_t seedOf(const std::string& name)
{
    std::uint32_t hash = 2166136261u;
    // The bytes are read as unsigned, since a signed char above 127 would be sign-extended and
    // change the hash from platform to platform. The multiplication wraps at 32 bits, which
    // unsigned arithmetic defines. A changed hash would recolour the sky and move the hills of
    // every level.
    for (unsigned char c : name)
        hash = (hash ^ c) * 16777619u;
    return hash;
}

/// Splits a band of drawn size width x height at (x, y) into tiles of at most MaxDrawn a side.
void addTiles(std::vector<PaintedElement>& out, const std::string& prefix, int& counter, int depth, int layer, int x,
              int y, int width, int height)
{
    // A width of 10000 gives tiles of 8192 and 1808. The counter belongs to the caller and runs on
    // through the layers, so two layers sharing a prefix never share a file name. A band without
    // width or height adds nothing.
    for (int top = 0; top < height; top += MaxDrawn)
        for (int left = 0; left < width; left += MaxDrawn)
        {
            PaintedElement element;
            element.file = prefix + std::to_string(counter++) + ".png";
            element.depth = depth;
            element.x = x + left;
            element.y = y + top;
            element.width = std::min(MaxDrawn, width - left);
            element.height = std::min(MaxDrawn, height - top);
            element.layer = layer;
            out.push_back(element);
        }
}

// Whether any decor overlaps the screen. The comparisons are strict, so decor that merely touches
// the screen's border does not count.
bool holdsDecor(const LevelLayout& layout, const LevelZone& zone)
{
    const float left = static_cast<float>(zone.x);
    const float top = static_cast<float>(zone.y);
    return std::any_of(layout.decor().begin(), layout.decor().end(),
                       [&](const Decor& decor)
                       {
                           return decor.x < left + LevelLayout::ScreenWidth && decor.x + decor.width > left &&
                                  decor.y < top + LevelLayout::ScreenHeight && decor.y + decor.height > top;
                       });
}

// Turns a length in world pixels into painted pixels of a quarter-size picture: 100 becomes 25.
float q(float drawn)
{
    return drawn / static_cast<float>(GroundPainter::Scale);
}

/// Whether a mark is painted under the ground pieces, so that it shows only over the air.
bool underTheGround(MarkKind kind)
{
    // The choice also decides what the mask sees: paintGround() and paintBand() paint these kinds
    // in the HazardMarks pass, while the others are painted for Everything alone.
    return kind == MarkKind::Hazard || kind == MarkKind::Thorns;
}

/// A thorn bush filling its band (canvas pixels): a dense tangle of stems with leaves, thorns sticking out of it.
void paintThorns(Canvas& canvas, float x, float y, float w, float h)
{
    canvas.fillRect(x, y, w, h, Bramble);
    // Stems stand 5 pixels apart, and the min and max calls keep the ends of stems and thorns
    // within the band's sides. With x = 0 and w = 12 the stems start at 0, 5 and 10, and the last
    // leans to 12 instead of 14.
    for (float stem = x; stem < x + w; stem += 5.f)
    {
        const float tip = std::min(stem + 4.f, x + w);
        canvas.drawLine(stem, y + h, tip, y, 1.f, BrambleLeaf);
        canvas.fillEllipse(stem + 2.f, y + h / 3.f, 1.5f, 1.f, BrambleLeaf);
        canvas.drawLine(tip, y + h / 2.f, std::min(tip + 1.5f, x + w), y + h / 2.f - 1.f, 0.6f, Thorn);
        canvas.drawLine(stem + 1.f, y + h / 4.f, std::max(stem - 0.5f, x), y + h / 4.f - 1.f, 0.6f, Thorn);
    }
}

/// The marks painted under the ground pieces (under), or those over everything.
void paintMarks(Canvas& canvas, const LevelLayout& layout, float left, float top, bool under)
{
    for (const PaintedMark& mark : layout.marks())
    {
        // paintGround() and paintBand() call this twice, once on each side of the ground pieces;
        // every mark passes this test in exactly one of the two calls.
        if (underTheGround(mark.kind) != under)
            continue;
        const float x = q(mark.x - left);
        const float y = q(mark.y - top);
        const float w = q(mark.width);
        const float h = q(mark.height);
        // Marks wholly outside the screen are skipped; those crossing its border go on with their
        // full extent, so their pattern starts at the mark's own edge on both screens.
        if (x + w < 0.f || y + h < 0.f || x > canvas.width() || y > canvas.height())
            continue;
        switch (mark.kind)
        {
            case MarkKind::Hazard:
                // A row of spikes along the band's foot, over a glow filling the band.
                canvas.fillRect(x, y, w, h, HazardGlow);
                // Each spike is 4 painted pixels wide, 16 in the world. A band of width 10 gets
                // spikes at 0, 4 and 8, the last with its base cut short at 10.
                for (float spike = x; spike < x + w; spike += 4.f)
                    canvas.fillPolygon({{spike, y + h}, {spike + 2.f, y}, {std::min(spike + 4.f, x + w), y + h}},
                                       HazardColour);
                break;
            case MarkKind::Thorns:
                paintThorns(canvas, x, y, w, h);
                break;
            case MarkKind::Exit:
                canvas.fillRect(x, y, w, h, ExitColour);
                break;
            case MarkKind::Sign:
                canvas.fillRect(x, y, w, h, SignColour);
                break;
        }
    }
}

/// The stretches of a rectangle's top open to the air: below the world's top and under no other rectangle.
std::vector<std::pair<float, float>> openStretches(const LevelLayout& layout, const GroundRect& rect)
{
    std::vector<std::pair<float, float>> open;
    // A top at or above the world's upper edge has no air over it to show, so it gets no stretch
    // and no grass.
    if (rect.y <= 0.f)
        return open;
    open.emplace_back(rect.x, rect.x + rect.width);
    for (const GroundRect& other : layout.rects())
    {
        // Rectangles starting level with this one or lower cannot cover its top, which also leaves
        // out the rectangle itself. One whose foot just touches the top does cover it; one ending
        // higher leaves air between.
        if (other.y >= rect.y || other.y + other.height < rect.y)
            continue;
        std::vector<std::pair<float, float>> left;
        // Cuts the other rectangle's span out of each stretch, keeping what is left on either
        // side. A stretch 0 to 100 under a rectangle from 40 to 60 becomes 0 to 40 and 60 to 100.
        for (const auto& stretch : open)
        {
            if (other.x > stretch.first)
                left.emplace_back(stretch.first, std::min(stretch.second, other.x));
            if (other.x + other.width < stretch.second)
                left.emplace_back(std::max(stretch.first, other.x + other.width), stretch.second);
        }
        open.clear();
        // Drops the empty or reversed pieces the cut can leave, so the callers get only stretches
        // with a width.
        for (const auto& stretch : left)
            if (stretch.first < stretch.second)
                open.push_back(stretch);
    }
    return open;
}

/// Earth over the screen's cut pieces and the solids the level places, and grass on the open tops, on a canvas whose
/// pixel (0, 0) shows the screen's point (0, top) and spans scale world pixels.
void paintPieces(Canvas& canvas, const LevelLayout& layout, const LevelZone& zone, float top, float scale)
{
    // Cut pieces are already in the screen's coordinates, so only top is taken off. The placed
    // solids and the layout's rectangles further down are in world coordinates and need the zone's
    // corner taken off too.
    for (const CutPiece& piece : ScreenCutter::cut(layout, zone))
    {
        if (piece.isRect)
        {
            canvas.fillRect(piece.x / scale, (piece.y - top) / scale, piece.width / scale, piece.height / scale, Earth);
            continue;
        }
        std::vector<Point2> points;
        for (const Point2& point : piece.points)
            points.push_back(Point2{point.x / scale, (point.y - top) / scale});
        canvas.fillPolygon(points, Earth);
    }
    for (const GroundPolygon& solid : layout.placedSolids())
    {
        std::vector<Point2> points;
        for (const Point2& point : solid.points)
            points.push_back(Point2{(point.x - static_cast<float>(zone.x)) / scale,
                                    (point.y - static_cast<float>(zone.y) - top) / scale});
        canvas.fillPolygon(points, Earth);
    }
    const float width = static_cast<float>(LevelLayout::ScreenWidth);
    for (const GroundRect& rect : layout.rects())
    {
        const float y = rect.y - static_cast<float>(zone.y);
        // Grass is painted only on the screen that holds the top itself; a rectangle reaching in
        // from the screen above shows plain earth here.
        if (y < 0.f || y >= static_cast<float>(LevelLayout::ScreenHeight))
            continue;
        for (const auto& stretch : openStretches(layout, rect))
        {
            const float left = std::max(0.f, stretch.first - static_cast<float>(zone.x));
            const float right = std::min(width, stretch.second - static_cast<float>(zone.x));
            // The grass goes over the earth already painted, so this loop has to come last. It
            // takes one row at scale 4 and four rows at scale 1, and less on a rectangle thinner
            // than GrassDepth.
            if (left < right)
                canvas.fillRect(left / scale, (y - top) / scale, (right - left) / scale,
                                std::min(GrassDepth, rect.height) / scale, Grass);
        }
    }
}

/// Rows of a screen's picture painted again at full size: first and count in painted rows.
struct Band
{
    int first = 0;
    int count = 0;
};

/// The bands of a side-view screen: the painted rows a horizontal edge of a cut rectangle crosses off the grid,
/// with the row below each such top, which its grass reaches into, and every row a solid the level places crosses.
std::vector<Band> bandsOf(const LevelLayout& layout, const LevelZone& zone)
{
    std::vector<Band> bands;
    if (layout.look() != GroundLook::SideView)
        return bands;
    const int scale = GroundPainter::Scale;
    std::set<int> rows;
    for (const GroundPolygon& solid : layout.placedSolids())
    {
        // Starting from infinities, a solid without points keeps right at minus infinity and is
        // skipped by the test below. That test must stay ahead of the conversions to int, which
        // are undefined for an infinite value.
        float left = INFINITY;
        float right = -INFINITY;
        float high = INFINITY;
        float low = -INFINITY;
        for (const Point2& point : solid.points)
        {
            left = std::min(left, point.x);
            right = std::max(right, point.x);
            high = std::min(high, point.y - static_cast<float>(zone.y));
            low = std::max(low, point.y - static_cast<float>(zone.y));
        }
        if (right <= static_cast<float>(zone.x) || left >= static_cast<float>(zone.x + LevelLayout::ScreenWidth))
            continue;
        // Every row the solid touches is taken, within the screen. A solid from 301 to 310 gives
        // first = 75 and last = 78, so rows 75, 76 and 77; one wholly above or below the screen
        // gives an empty range.
        const int first = std::max(0, static_cast<int>(std::floor(high / static_cast<float>(scale))));
        const int last = std::min(LevelLayout::ScreenHeight / scale, static_cast<int>(std::ceil(low / scale)));
        for (int row = first; row < last; ++row)
            rows.insert(row);
    }
    for (const CutPiece& piece : ScreenCutter::cut(layout, zone))
    {
        if (!piece.isRect)
            continue;
        for (const float edge : {piece.y, piece.y + piece.height})
        {
            // An edge at 302 falls inside row 75, which spans 300 to 304, so that row needs full
            // size. An edge at 300 lies on the grid and a quarter-size picture already shows it
            // exactly. Edges on the screen's border need no band either.
            const int row = static_cast<int>(std::floor(edge / static_cast<float>(scale)));
            if (edge <= 0.f || edge >= static_cast<float>(LevelLayout::ScreenHeight) ||
                static_cast<float>(row * scale) == edge)
                continue;
            rows.insert(row);
            // Grass under a top at 302 runs down to 306 and so enters row 76. A lower edge has no
            // grass and needs its own row alone.
            if (edge == piece.y)
                rows.insert(row + 1);
        }
    }
    for (const int row : rows)
    {
        // The set is sorted, so the first row past the screen ends the loop. Such a row appears
        // when a top lies in the last painted row and adds the one below.
        if (row >= LevelLayout::ScreenHeight / scale)
            break;
        // Ascending order lets each row either extend the last band or open a new one: rows 75, 76
        // and 80 become the bands 75 with count 2 and 80 with count 1.
        if (!bands.empty() && bands.back().first + bands.back().count == row)
            ++bands.back().count;
        else
            bands.push_back(Band{row, 1});
    }
    return bands;
}

/// What a screen's picture or band paints: all it shows, or, for its mask, the ground alone or the hazard marks alone.
enum class Shown
{
    Everything,
    Ground,
    HazardMarks
};

// Paints a whole screen at quarter size, from back to front: lower decor, hazards, ground, upper
// decor, other marks. The order makes the ground hide the hazards behind it. The band rows are
// cleared last with set(), for the masks as well, so picture and mask stay clear on the same rows.
void paintGround(Canvas& canvas, const LevelLayout& layout, const LevelZone& zone, Shown shown)
{
    const WorldWindow window{static_cast<float>(zone.x), static_cast<float>(zone.y),
                             static_cast<float>(GroundPainter::Scale)};
    if (shown == Shown::Everything)
        DecorPainter::paintUnder(canvas, layout.decor(), window);
    if (shown != Shown::Ground)
        paintMarks(canvas, layout, static_cast<float>(zone.x), static_cast<float>(zone.y), true);
    if (shown != Shown::HazardMarks)
        paintPieces(canvas, layout, zone, 0.f, static_cast<float>(GroundPainter::Scale));
    if (shown == Shown::Everything)
    {
        DecorPainter::paintOver(canvas, layout.decor(), window);
        paintMarks(canvas, layout, static_cast<float>(zone.x), static_cast<float>(zone.y), false);
    }
    // The bands' rows are left clear for the bands.
    for (const Band& band : bandsOf(layout, zone))
        for (int y = band.first; y < band.first + band.count; ++y)
            for (int x = 0; x < canvas.width(); ++x)
                canvas.set(x, y, Rgba{});
}

/// A band at full size from the screen's painted row first: the decor and the marks as the screen's picture shows
/// them, the ground (and the solids the level places) on its own rows.
void paintBand(Canvas& canvas, const LevelLayout& layout, const LevelZone& zone, int first, Shown shown)
{
    const int scale = GroundPainter::Scale;
    const WorldWindow window{static_cast<float>(zone.x), static_cast<float>(zone.y), static_cast<float>(scale)};
    // Both helper canvases cover the whole screen at quarter size and use the same window as
    // paintGround(), so decor and marks come out pixel for pixel alike and no seam shows at the
    // band's border.
    Canvas under(LevelLayout::ScreenWidth / scale, LevelLayout::ScreenHeight / scale);
    if (shown == Shown::Everything)
        DecorPainter::paintUnder(under, layout.decor(), window);
    if (shown != Shown::Ground)
        paintMarks(under, layout, static_cast<float>(zone.x), static_cast<float>(zone.y), true);
    Canvas over(under.width(), under.height());
    if (shown == Shown::Everything)
    {
        DecorPainter::paintOver(over, layout.decor(), window);
        paintMarks(over, layout, static_cast<float>(zone.x), static_cast<float>(zone.y), false);
    }
    // Enlarges the lower canvas by repeating each pixel 4 by 4. For first = 75, band row 6 reads
    // painted row 76. set() replaces the pixel, so this must come before the ground is painted.
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            canvas.set(x, y, under.at(x / scale, first + y / scale));
    if (shown != Shown::HazardMarks)
        paintPieces(canvas, layout, zone, static_cast<float>(first * scale), 1.f);
    // Upper decor and marks are blended on after the ground, keeping paintGround()'s order; using
    // set() here would wipe the ground wherever the upper canvas is clear.
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            canvas.blend(x, y, over.at(x / scale, first + y / scale));
}

/// A screen's picture, or a band of its rows.
void paintScreen(Canvas& canvas, const LevelLayout& layout, const PaintedElement& element, Shown shown)
{
    const LevelZone& zone = layout.zones().at(static_cast<std::size_t>(element.zone));
    // A scale of 1 is what identifies a band. Its first row is recovered from its position,
    // undoing the zone.y + band.first * Scale of elements(), so the two formulas must change
    // together.
    if (element.scale == 1)
        paintBand(canvas, layout, zone, (element.y - zone.y) / GroundPainter::Scale, shown);
    else
        paintGround(canvas, layout, zone, shown);
}

// An opaque colour made from the three low bytes of the name's hash, so a level keeps its tint on
// every run and its sky and hills share it.
Rgba tintOf(const LevelLayout& layout)
{
    const std::uint32_t seed = seedOf(layout.name());
    return Rgba{static_cast<std::uint8_t>(seed & 0xFF), static_cast<std::uint8_t>((seed >> 8) & 0xFF),
                static_cast<std::uint8_t>((seed >> 16) & 0xFF), 255};
}

// Fills the canvas with a vertical gradient, one row at a time. The gradient spans one canvas,
// which suits depth 200: coverage() gives just the view's size there, so the sky is a single tile.
void paintSky(Canvas& canvas, const LevelLayout& layout)
{
    const Rgba tint = tintOf(layout);
    const Rgba high = Rgba{60, 90, 150, 255}.mixed(tint, 0.2f);
    const Rgba low = Rgba{160, 185, 215, 255}.mixed(tint, 0.2f);
    for (int y = 0; y < canvas.height(); ++y)
        canvas.fillRect(0.f, static_cast<float>(y), static_cast<float>(canvas.width()), 1.f,
                        high.mixed(low, static_cast<float>(y) / static_cast<float>(std::max(1, canvas.height()))));
}

/// Rolling hills in the lower part of the layer's last view height.
void paintHills(Canvas& canvas, const LevelLayout& layout, const PaintedElement& element, int layerHeight)
{
    const Rgba colour = Rgba{70, 100, 80, 255}.mixed(tintOf(layout), 0.15f);
    // A shift from 0 to 6.27, nearly a full turn of the sine, gives each name its own skyline.
    const float phase = static_cast<float>(seedOf(layout.name()) % 628) / 100.f;
    for (int column = 0; column < canvas.width(); ++column)
    {
        // The position is counted from the layer's left edge, not the tile's, so the skyline meets
        // at tile borders. The two waves add up to at most 100, keeping the ridge between 200 and
        // 400 drawn pixels above the layer's foot.
        const float x = static_cast<float>(element.x + column * GroundPainter::Scale);
        const float top = static_cast<float>(layerHeight) - 300.f + 70.f * std::sin(x / 610.f + phase) +
                          30.f * std::sin(x / 170.f + 2.f * phase);
        const float local = q(top - static_cast<float>(element.y));
        // A ridge above this tile gives a negative local, which is held at 0 so that the column is
        // filled from the top.
        canvas.fillRect(static_cast<float>(column), std::max(0.f, local), 1.f,
                        static_cast<float>(canvas.height()) - std::max(0.f, local), colour);
    }
}

/// A cave's rock behind everything, the nearer layer a shade lighter.
void paintRock(Canvas& canvas, const PaintedElement& element)
{
    const Rgba stone = element.depth >= 200 ? Rgba{40, 38, 46, 255} : Rgba{62, 58, 64, 255};
    DecorPainter::caveRock(canvas,
                           WorldWindow{static_cast<float>(element.x), static_cast<float>(element.y),
                                       static_cast<float>(GroundPainter::Scale)},
                           stone);
}

/// Tufts of grass over a dark band.
void paintTufts(Canvas& canvas, const PaintedElement& element)
{
    const Rgba dark{40, 70, 35, 255};
    const Rgba light{70, 120, 50, 255};
    const float height = static_cast<float>(canvas.height());
    canvas.fillRect(0.f, height * 0.5f, static_cast<float>(canvas.width()), height * 0.5f, dark);
    for (int column = 0; column < canvas.width(); column += 3)
    {
        // Blades reach from 0.4 to 0.9 of the height, so the taller ones rise out of the dark
        // lower half. The column is counted from the world's left, so a band's tiles do not repeat
        // the same tufts.
        const float blade = height * (0.4f + 0.5f * std::fabs(std::sin(static_cast<float>(element.x / 4 + column))));
        canvas.drawLine(static_cast<float>(column), height, static_cast<float>(column) + 1.f, height - blade, 1.f,
                        light);
    }
}

} // namespace

// A deeper layer scrolls less and so needs less picture. Depth 100 needs the whole world, depth
// 200 only the view; at depth 150, a world of 5000 and a view of 1280 need 1280 + 3720 * 0.5 =
// 3140.
int GroundPainter::coverage(int depth, int worldSize, int viewSize)
{
    const float f = static_cast<float>(depth - 100) / 100.f;
    const float travel = static_cast<float>(worldSize - viewSize);
    return roundedUp(viewSize + static_cast<int>(std::ceil(travel * (1.f - f))));
}

std::vector<PaintedElement> GroundPainter::elements(const LevelLayout& layout)
{
    std::vector<PaintedElement> out;
    for (std::size_t j = 0; j < layout.zones().size(); ++j)
    {
        const LevelZone& zone = layout.zones()[j];
        // Screens with neither cut pieces nor decor get no picture. File names use the screen's
        // own index, so a skipped screen leaves a gap in the numbers and the others keep theirs.
        if (ScreenCutter::cut(layout, zone).empty() && !holdsDecor(layout, zone))
            continue;
        PaintedElement element;
        element.file = "ground" + std::to_string(j) + ".png";
        element.depth = layout.groundDepth();
        element.x = zone.x;
        element.y = zone.y;
        element.width = LevelLayout::ScreenWidth;
        element.height = LevelLayout::ScreenHeight;
        element.zone = static_cast<int>(j);
        out.push_back(element);
        for (const Band& band : bandsOf(layout, zone))
        {
            // A band copies the picture's depth, column, width and zone, and changes only its
            // name, rows and scale. Its canvas is therefore 1280 wide where the screen's picture
            // has 320.
            PaintedElement rows = element;
            rows.file = "edges" + std::to_string(j) + "-" + std::to_string(band.first) + ".png";
            rows.y = zone.y + band.first * Scale;
            rows.height = band.count * Scale;
            rows.scale = 1;
            out.push_back(rows);
        }
    }
    int counter = 0;
    for (std::size_t k = 0; k < layout.farLayers().size(); ++k)
    {
        const int depth = layout.farLayers()[k].depth;
        addTiles(out, "far", counter, depth, static_cast<int>(k), 0, 0,
                 coverage(depth, layout.worldWidth(), LevelLayout::ScreenWidth),
                 coverage(depth, layout.worldHeight(), LevelLayout::ScreenHeight));
    }
    // Near tiles count from 0 again; their different prefix keeps the names apart.
    counter = 0;
    for (std::size_t k = 0; k < layout.nearLayers().size(); ++k)
    {
        const PictureLayer& band = layout.nearLayers()[k];
        addTiles(out, "near", counter, band.depth, static_cast<int>(k), static_cast<int>(band.x),
                 static_cast<int>(band.y), roundedUp(static_cast<int>(band.width)),
                 roundedUp(static_cast<int>(band.height)));
    }
    return out;
}

Canvas GroundPainter::paint(const LevelLayout& layout, const PaintedElement& element)
{
    // The canvas has the painted size: a tile drawn 1808 wide is painted 452 wide at scale 4.
    Canvas canvas(element.width / element.scale, element.height / element.scale);
    // This test comes before the others because RoomPainter handles every element of such a room,
    // ground and layers alike.
    if (layout.look() == GroundLook::RoomFromAbove)
    {
        RoomPainter::paint(layout, element, canvas);
        return canvas;
    }
    if (element.zone >= 0)
    {
        paintScreen(canvas, layout, element, Shown::Everything);
        return canvas;
    }
    // What remains is a layer. Near depths are settled first, since the backdrop concerns far
    // layers only; a rock backdrop then replaces both sky and hills.
    if (element.depth < LevelLayout::NearDepth)
        paintTufts(canvas, element);
    else if (layout.backdrop() == Backdrop::Rock)
        paintRock(canvas, element);
    else if (element.depth >= 200)
        paintSky(canvas, layout);
    else
        paintHills(canvas, layout, element, coverage(element.depth, layout.worldHeight(), LevelLayout::ScreenHeight));
    return canvas;
}

bool GroundPainter::masked(const LevelLayout& layout, const PaintedElement& element)
{
    return element.zone >= 0 && layout.look() == GroundLook::SideView;
}

// Paints the ground and the hazard marks on two separate canvases through the same code as the
// picture, so their shapes agree with it, then reduces both to the mask's flat colours.
Canvas GroundPainter::mask(const LevelLayout& layout, const PaintedElement& element)
{
    Canvas canvas(element.width / element.scale, element.height / element.scale);
    if (!masked(layout, element))
        return canvas;
    Canvas marks(canvas.width(), canvas.height());
    paintScreen(canvas, layout, element, Shown::Ground);
    paintScreen(marks, layout, element, Shown::HazardMarks);
    // Ground is tested first because it hides the hazards in the picture too. Any alpha above 0
    // counts, so the translucent glow between spikes is hazard as well. Each pixel is read before
    // it is overwritten, which lets the ground canvas become the mask.
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            canvas.set(x, y, canvas.at(x, y).a > 0 ? MaskGround : marks.at(x, y).a > 0 ? MaskHazard : Rgba{});
    return canvas;
}

} // namespace datagen
