/*
 * Paints outdoor scenery and house interiors into a canvas that shows a window of the world.
 * Shapes are given in world units and become pixels through the window's origin and its scale, the
 * world units per pixel. The outdoor textures hash world coordinates instead of drawing random
 * numbers, so a pattern runs on from one window to the next and repeats exactly on every run.
 * Outdoors, paintUnder comes before paintOver, because later painting covers earlier; caveRock and
 * interior each paint a scene of their own.
 */
#include "datagen/levels/DecorPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace datagen
{

namespace
{

const Rgba LawnLight{86, 138, 58, 255};
const Rgba LawnDark{74, 122, 50, 255};
const Rgba Tuft{46, 88, 34, 255};
const Rgba FlowerYellow{236, 214, 80, 255};
const Rgba FlowerWhite{236, 236, 226, 255};
const Rgba Dirt{172, 142, 96, 255};
const Rgba DirtRim{132, 106, 70, 255};
const Rgba BackStone{70, 72, 86, 255};
const Rgba BackMortar{44, 46, 56, 255};
const Rgba WallStone{138, 134, 124, 255};
const Rgba WallMortar{92, 88, 82, 255};
// The only colour in this table that is not opaque.
const Rgba Shadow{10, 20, 10, 80};
const Rgba Plaster{224, 208, 168, 255};
const Rgba Timber{104, 68, 40, 255};
const Rgba Plinth{124, 114, 100, 255};
const Rgba Glass{52, 64, 92, 255};
const Rgba DoorWood{120, 72, 36, 255};
const Rgba Brass{230, 190, 70, 255};
const Rgba Step{172, 166, 150, 255};
const Rgba Planks{146, 102, 62, 255};
const Rgba InnerWall{98, 86, 74, 255};
const Rgba Rug{140, 44, 44, 255};
const Rgba RugBorder{190, 152, 70, 255};
const Rgba Soot{30, 24, 22, 255};
const Rgba Fire{250, 150, 40, 255};
const Rgba FireCore{255, 236, 150, 255};
const Rgba WaterTop{64, 126, 178, 255};
const Rgba WaterDeep{28, 62, 104, 255};
const Rgba Foam{176, 214, 232, 255};
/// Tiles, thatch, shingles and slate: each house takes one by its name.
const Rgba RoofColours[] = {{156, 64, 48, 255}, {176, 146, 78, 255}, {118, 82, 54, 255}, {86, 94, 112, 255}};

/// Path rims reach this far beyond the path.
constexpr float PathRim = 6.f;
/// Walls indoors are this thick, as the colliders are.
constexpr float WallThickness = 20.f;

// Mixes two cell numbers into 32 bits. Negative numbers wrap to unsigned, so cells left of or
// above the origin work as well. Callers take different bits of one result for independent
// choices, such as position and kind; changing a constant here redraws all the hashed textures.
std::uint32_t hashOf(int x, int y)
{
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

std::uint32_t hashOf(const std::string& text)
{
    std::uint32_t h = 2166136261u;
    // Reading the bytes as unsigned char gives the same hash whether plain char is signed or not.
    for (unsigned char c : text)
        h = (h ^ c) * 16777619u;
    return h;
}

// Rounds down instead of towards zero: -1 in cells of 8 is cell -1, where a plain cast would give
// 0 and make the cell at the origin twice as wide.
int cell(float value, float size)
{
    return static_cast<int>(std::floor(value / size));
}

// Keeps a pattern's phase going across the origin: fmod(-5, 20) is -5, which becomes 15. The size
// must be above 0.
float positiveMod(float value, float size)
{
    const float m = std::fmod(value, size);
    return m < 0.f ? m + size : m;
}

/// Calls paint(px, py, wx, wy) for each canvas pixel whose centre lies in the world box, with that centre.
template <typename Paint>
void eachPixel(const Canvas& canvas, const WorldWindow& window, float x, float y, float width, float height,
               Paint paint)
{
    // Pixel centres lie at px + 0.5, hence the - 0.5 before rounding up. With the window at 0,
    // scale 2 and x = 10, ceil(4.5) = 5 is the first pixel, its centre at 11; pixel 4 has its
    // centre at 9, outside the box.
    const int x0 = std::max(0, static_cast<int>(std::ceil((x - window.left) / window.scale - 0.5f)));
    const int y0 = std::max(0, static_cast<int>(std::ceil((y - window.top) / window.scale - 0.5f)));
    // The end is exclusive and found by the same formula, so two boxes that share an edge neither
    // overlap nor leave a gap. The clamping keeps paint inside the canvas, and a box wholly
    // outside it gives an empty range.
    const int x1 =
        std::min(canvas.width(), static_cast<int>(std::ceil((x + width - window.left) / window.scale - 0.5f)));
    const int y1 =
        std::min(canvas.height(), static_cast<int>(std::ceil((y + height - window.top) / window.scale - 0.5f)));
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px)
            paint(px, py, window.left + (static_cast<float>(px) + 0.5f) * window.scale,
                  window.top + (static_cast<float>(py) + 0.5f) * window.scale);
}

// Converts the box to canvas coordinates without rounding, so fractional edges are left to
// fillRect.
void rect(Canvas& canvas, const WorldWindow& window, float x, float y, float width, float height, Rgba colour)
{
    canvas.fillRect((x - window.left) / window.scale, (y - window.top) / window.scale, width / window.scale,
                    height / window.scale, colour);
}

/// Grass in a diamond checker of two greens, speckled, with tufts and a few flowers.
void lawn(Canvas& canvas, const WorldWindow& window, const Decor& decor)
{
    eachPixel(canvas, window, decor.x, decor.y, decor.width, decor.height,
              [&](int px, int py, float wx, float wy)
              {
                  // The two sums number diagonal bands that cross in diamonds 64 wide and 32 high.
                  // The point (32, 0) gives 0 and 0, an even sum and the light green; (64, 16)
                  // gives 1 and 0, the dark one. The parity test holds for negative sums too.
                  const int u = cell(wx / 64.f + wy / 32.f, 1.f);
                  const int v = cell(wx / 64.f - wy / 32.f, 1.f);
                  Rgba colour = ((u + v) & 1) != 0 ? LawnDark : LawnLight;
                  // Each 8-unit square gets one of 16 brightness steps from 0.94 to 1.06.
                  colour = colour.scaled(0.94f +
                                         0.12f * static_cast<float>(hashOf(cell(wx, 8.f), cell(wy, 8.f)) % 16u) / 15.f);
                  const int cx = cell(wx, 48.f);
                  const int cy = cell(wy, 48.f);
                  // One plant place per 48-unit cell. The added constants keep this hash from
                  // repeating the speckle's values for the same cell numbers.
                  const std::uint32_t k = hashOf(cx + 7919, cy - 104729);
                  // The place lies 8 to 39 units into the cell. A pixel looks only at its own
                  // cell, so a plant that crossed the border would be cut off there.
                  const float tx = static_cast<float>(cx * 48 + 8 + static_cast<int>(k % 32u));
                  const float ty = static_cast<float>(cy * 48 + 8 + static_cast<int>((k >> 8) % 32u));
                  // Offsets from the plant are counted in pixels, so a plant keeps its pixel size
                  // at any scale.
                  const int dx = cell(wx - tx, window.scale);
                  const int dy = cell(wy - ty, window.scale);
                  // Of ten kinds, 0 to 3 are a tuft, a V of three pixels; 4 is a flower of one
                  // pixel; the other five leave the grass bare.
                  const unsigned kind = (k >> 16) % 10u;
                  if (kind < 4u && ((dx == 0 && dy == 0) || (dy == -1 && (dx == -1 || dx == 1))))
                      colour = Tuft;
                  else if (kind == 4u && dx == 0 && dy == 0)
                      colour = ((k >> 24) & 1u) != 0 ? FlowerYellow : FlowerWhite;
                  canvas.set(px, py, colour);
              });
}

/// Water darkening with depth under a pale line on its surface, streaked with ripples that run on across screens. Its
/// edges are rounded to the canvas's pixels as the ground's rectangles are, so that it meets the banks beside it.
void water(Canvas& canvas, const WorldWindow& window, const Decor& decor)
{
    constexpr float FoamDepth = 4.f;
    const auto edge = [&](float world, float origin)
    { return static_cast<int>(std::lround((world - origin) / window.scale)); };
    const int x0 = std::max(0, edge(decor.x, window.left));
    const int x1 = std::min(canvas.width(), edge(decor.x + decor.width, window.left));
    const int y0 = std::max(0, edge(decor.y, window.top));
    const int y1 = std::min(canvas.height(), edge(decor.y + decor.height, window.top));
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px)
        {
            const float wx = window.left + (static_cast<float>(px) + 0.5f) * window.scale;
            // Measured at the pixel's top edge and from the water's own surface, not from the
            // window, so a window that starts below the surface shows no foam. At scale 2, with
            // the surface on a pixel edge, the rows at depth 0 and 2 are foam and the row at 4 is
            // water.
            const float depth = window.top + static_cast<float>(py) * window.scale - decor.y;
            if (depth < FoamDepth)
            {
                canvas.set(px, py, Foam);
                continue;
            }
            // The mixing share grows from 0 at the surface to 1 at the bottom; the inner max keeps
            // the divisor at 1 or more for very shallow water.
            Rgba colour = WaterTop.mixed(WaterDeep, std::min(1.f, depth / std::max(1.f, decor.height)));
            // Thin streaks, one row of RippleRow a stretch of RippleLength, some lit.
            constexpr float RippleRow = 20.f;
            constexpr float RippleLength = 120.f;
            const float wy = decor.y + depth;
            const std::uint32_t h = hashOf(cell(wx, RippleLength), cell(wy, RippleRow));
            // About one cell in three carries a streak, on the first pixel row of its ripple row
            // and 72 of its 120 units long. The hash shifts it, wrapping within the cell: a shift
            // of 60 lights units 0 to 12 and 60 to 120.
            if (h % 3u == 0u && positiveMod(wy, RippleRow) < window.scale &&
                positiveMod(wx + static_cast<float>(h % 64u), RippleLength) < RippleLength * 0.6f)
                colour = colour.scaled(1.2f);
            canvas.set(px, py, colour);
        }
}

void pathSurface(Canvas& canvas, const WorldWindow& window, const Decor& decor)
{
    eachPixel(canvas, window, decor.x, decor.y, decor.width, decor.height,
              [&](int px, int py, float wx, float wy)
              {
                  // Grains of 4 units, shaded from 0.92 to 1.06. The offsets give them other hash
                  // values than the textures that use plain cell numbers.
                  const std::uint32_t h = hashOf(cell(wx, 4.f) + 31, cell(wy, 4.f) - 17);
                  canvas.set(px, py, Dirt.scaled(0.92f + 0.14f * static_cast<float>(h % 16u) / 15.f));
              });
}

/// Blocks of stone in staggered courses, courses across the given axis.
void masonry(Canvas& canvas, const WorldWindow& window, const Decor& decor, float blockLength, float course,
             bool alongX, Rgba stone, Rgba mortar)
{
    // At least one world unit, but nearly a pixel when the scale is coarse, since thinner joints
    // would slip between pixel centres and vanish in places.
    const float joint = std::max(1.f, window.scale * 0.9f);
    eachPixel(canvas, window, decor.x, decor.y, decor.width, decor.height,
              [&](int px, int py, float wx, float wy)
              {
                  const float along = alongX ? wx : wy;
                  const float across = alongX ? wy : wx;
                  const int row = cell(across, course);
                  // Odd courses move by half a block: with blocks of 64, course 0 has its upright
                  // joints at 0 and 64, course 1 at 32 and 96.
                  const float shifted = along + ((row & 1) != 0 ? blockLength / 2.f : 0.f);
                  const bool joints = positiveMod(across, course) < joint || positiveMod(shifted, blockLength) < joint;
                  // Hashes the shifted position, the one the joints use, so the shade changes only
                  // at a joint and never inside a block.
                  const std::uint32_t h = hashOf(cell(shifted, blockLength), row);
                  canvas.set(px, py, joints ? mortar : stone.scaled(0.9f + 0.2f * static_cast<float>(h % 8u) / 7.f));
              });
}

// Paints one house from the back forwards: shadow, then for each stretch of front its roof, wall,
// windows, door and step, and the chimney last. The stretches share the back line at decor.y but
// may end at different feet. They have to be listed from left to right, as the side wall between
// two of them is placed at the second one's left edge.
void house(Canvas& canvas, const WorldWindow& window, const Decor& decor)
{
    // The divisor must match the number of entries in RoofColours.
    const Rgba roof = RoofColours[hashOf(decor.name) % 4u];
    // The wall's height: 76 at most, and less for shallow houses, where a height of 100 gives 42.
    const float front = std::min(76.f, 0.42f * decor.height);
    float lowest = decor.y;
    for (const HouseFront& f : decor.fronts)
        lowest = std::max(lowest, f.foot);
    rect(canvas, window, decor.x + decor.width, decor.y + 14.f, 14.f, lowest - decor.y - 14.f, Shadow);
    for (std::size_t i = 0; i < decor.fronts.size(); ++i)
    {
        const HouseFront& f = decor.fronts[i];
        const float span = f.to - f.from;
        const float eaves = f.foot - front;
        // The ridge lies 42% of the way down the roof: with the back at 0, a foot at 276 and a
        // wall of 76, the eaves are at 200 and the ridge at 84.
        const float ridge = decor.y + (eaves - decor.y) * 0.42f;
        // The roof: its far slope lit, its near slope in shade, courses of tiles, the ridge and the eaves' shadow.
        rect(canvas, window, f.from, decor.y, span, ridge - decor.y, roof.scaled(1.12f));
        rect(canvas, window, f.from, ridge, span, eaves - ridge, roof.scaled(0.9f));
        // Course lines fall every 14 units but stay off the ridge band and the eaves' shadow; in
        // the case above, the line at 84 is left out.
        for (float y = decor.y + 14.f; y < eaves - 6.f; y += 14.f)
            if (std::fabs(y - ridge) > 4.f)
                rect(canvas, window, f.from, y, span, 2.f, roof.scaled(0.62f));
        rect(canvas, window, f.from, ridge - 2.f, span, 4.f, roof.scaled(1.35f));
        rect(canvas, window, f.from, eaves - 4.f, span, 4.f, roof.scaled(0.45f));
        // The front wall: plaster between timber posts, windows in the bays clear of the door.
        rect(canvas, window, f.from, eaves, span, front, Plaster);
        rect(canvas, window, f.from, eaves, span, 6.f, Timber);
        rect(canvas, window, f.from, f.foot - 8.f, span, 8.f, Plinth);
        // Bays are about 90 wide and there is at least one: a span of 200 gives 2 bays of 100.
        const int bays = std::max(1, static_cast<int>(std::lround(span / 90.f)));
        const float bay = span / static_cast<float>(bays);
        for (int b = 0; b <= bays; ++b)
        {
            // Posts are centred on the bay borders, and the clamp pulls the outer two inside the
            // wall: a span of 200 puts them at 0, 96 and 192. std::clamp needs the span to be 8 or
            // more.
            const float post = std::clamp(f.from + static_cast<float>(b) * bay - 4.f, f.from, f.to - 8.f);
            rect(canvas, window, post, eaves, 8.f, front - 8.f, Timber);
        }
        for (int b = 0; b < bays; ++b)
        {
            const float centre = f.from + (static_cast<float>(b) + 0.5f) * bay;
            // A window reaches 16 to each side of its centre, and 6 more are kept free beside the
            // door. With the centre at 50 and a door from 70 to 100, 72 > 70 and 28 < 100, so this
            // bay stays blank.
            if (centre + 22.f > f.doorLeft && centre - 22.f < f.doorRight)
                continue;
            const float top = eaves + front * 0.25f;
            const float height = front * 0.38f;
            rect(canvas, window, centre - 16.f, top, 32.f, height, Timber);
            rect(canvas, window, centre - 12.f, top + 4.f, 24.f, height - 8.f, Glass);
            rect(canvas, window, centre - 1.f, top, 2.f, height, Timber);
        }
        // The door fills the doorway, a step before it.
        const float door = std::min(front - 12.f, 56.f);
        const float width = f.doorRight - f.doorLeft;
        // The frame goes down first, 4 wider on each side and 4 higher, and the door painted over
        // it leaves only that rim.
        rect(canvas, window, f.doorLeft - 4.f, f.foot - door - 4.f, width + 8.f, door + 4.f, Timber.scaled(0.7f));
        rect(canvas, window, f.doorLeft, f.foot - door, width, door, DoorWood);
        for (float x = f.doorLeft + 11.f; x < f.doorRight - 6.f; x += 11.f)
            rect(canvas, window, x, f.foot - door, 2.f, door, DoorWood.scaled(0.7f));
        rect(canvas, window, f.doorRight - 12.f, f.foot - door * 0.5f, 5.f, 5.f, Brass);
        // The step lies below the foot line, so the picture of a house reaches 8 units beyond its
        // front.
        rect(canvas, window, f.doorLeft - 4.f, f.foot, width + 8.f, 8.f, Step);
        // Where two stretches of the front stand at different depths, the side wall between them.
        if (i + 1 < decor.fronts.size() && decor.fronts[i + 1].foot != f.foot)
        {
            const HouseFront& next = decor.fronts[i + 1];
            // The strip starts at the wall top of the stretch standing further back. With feet at
            // 300 and then 260 and a wall of 76, it runs from 184 to 300; the next stretch,
            // painted afterwards, covers it down to 260.
            const float top = std::min(f.foot, next.foot) - front;
            rect(canvas, window, next.from, top, WallThickness, std::max(f.foot, next.foot) - top,
                 Plaster.scaled(0.78f));
        }
    }
    // A chimney on the far slope.
    const float chimney = decor.x + decor.width * 0.72f;
    rect(canvas, window, chimney, decor.y + 4.f, 22.f, 34.f, Rgba{128, 70, 56, 255});
    rect(canvas, window, chimney, decor.y + 4.f, 22.f, 6.f, Soot);
}

} // namespace

// Paints what lies beneath everything else, in three passes over the list. Lawns, back walls and
// water come first in list order, so that paths end up on top wherever they stand in the list;
// stone walls and houses are left to paintOver.
void DecorPainter::paintUnder(Canvas& canvas, const std::vector<Decor>& decor, const WorldWindow& window)
{
    for (const Decor& piece : decor)
    {
        if (piece.kind == DecorKind::Lawn)
            lawn(canvas, window, piece);
        else if (piece.kind == DecorKind::BackWall)
            masonry(canvas, window, piece, 64.f, 32.f, true, BackStone, BackMortar);
        else if (piece.kind == DecorKind::Water)
            water(canvas, window, piece);
    }
    // All rims come before any path surface. Where two paths cross or touch, the surfaces then
    // cover each other's rims and join without a line between them.
    for (const Decor& piece : decor)
        if (piece.kind == DecorKind::Path)
            rect(canvas, window, piece.x - PathRim, piece.y - PathRim, piece.width + 2.f * PathRim,
                 piece.height + 2.f * PathRim, DirtRim);
    for (const Decor& piece : decor)
        if (piece.kind == DecorKind::Path)
            pathSurface(canvas, window, piece);
}

void DecorPainter::paintOver(Canvas& canvas, const std::vector<Decor>& decor, const WorldWindow& window)
{
    for (const Decor& piece : decor)
    {
        // Courses follow the wall's longer side; a square piece counts as running along x.
        if (piece.kind == DecorKind::StoneWall)
            masonry(canvas, window, piece, 32.f, 16.f, piece.width >= piece.height, WallStone, WallMortar);
        else if (piece.kind == DecorKind::House)
            house(canvas, window, piece);
    }
}

void DecorPainter::caveRock(Canvas& canvas, const WorldWindow& window, Rgba stone)
{
    // Rocks of uneven shapes: each pixel takes the shade of the nearest of points jittered about a grid, and a
    // crack where two such points are about as near.
    constexpr float Size = 110.f;
    const float width = static_cast<float>(canvas.width()) * window.scale;
    const float height = static_cast<float>(canvas.height()) * window.scale;
    // The box is the canvas itself in world units, so every pixel gets painted.
    eachPixel(canvas, window, window.left, window.top, width, height,
              [&](int px, int py, float wx, float wy)
              {
                  const int cx = cell(wx, Size);
                  const int cy = cell(wy, Size);
                  float nearest = INFINITY;
                  float second = INFINITY;
                  std::uint32_t rock = 0;
                  // The nearest point may lie across a cell border, so the eight neighbouring
                  // cells are searched as well. Each point stays between 0.15 and 0.85 of its
                  // cell, which keeps points of adjoining cells from falling together.
                  for (int dy = -1; dy <= 1; ++dy)
                      for (int dx = -1; dx <= 1; ++dx)
                      {
                          // Bits 0 to 5 place the point in x, bits 8 to 13 in y, and bits 16 to 18
                          // choose the shade.
                          const std::uint32_t h = hashOf(cx + dx, cy + dy);
                          const float x =
                              (static_cast<float>(cx + dx) + 0.15f + 0.7f * static_cast<float>(h % 64u) / 63.f) * Size;
                          const float y =
                              (static_cast<float>(cy + dy) + 0.15f + 0.7f * static_cast<float>((h >> 8) % 64u) / 63.f) *
                              Size;
                          const float d = std::hypot(wx - x, wy - y);
                          if (d < nearest)
                          {
                              // The old nearest point becomes the second before it is overwritten;
                              // the crack test needs both distances.
                              second = nearest;
                              nearest = d;
                              rock = h;
                          }
                          else if (d < second)
                              second = d;
                      }
                  // The shade comes from the nearest point's hash, so a whole rock has one tone,
                  // from 0.8 to 1.12.
                  Rgba colour = stone.scaled(0.8f + 0.32f * static_cast<float>((rock >> 16) % 8u) / 7.f);
                  // Grit.
                  if (hashOf(cell(wx, 8.f), cell(wy, 8.f)) % 11u == 0u)
                      colour = colour.scaled(0.85f);
                  // A step across the border between two rocks lengthens one distance and shortens
                  // the other, so the difference grows twice as fast as the step. A limit of two
                  // pixels therefore gives a crack about one pixel wide to each side.
                  canvas.set(px, py, second - nearest < 2.f * window.scale ? stone.scaled(0.5f) : colour);
              });
}

// Paints the room at one pixel per world unit, the house's top-left corner at pixel (0, 0). Floor,
// rug and hearth come first and the walls last, so the walls cover the edges of the floor. The
// house needs at least one front, and the fronts have to run from left to right, since the first
// sets the left wall's length and the last the right one's.
void DecorPainter::interior(Canvas& canvas, const Decor& house, int frame)
{
    const WorldWindow window{house.x, house.y, 1.f};
    const float right = house.x + house.width;
    // Planks, each board's joints staggered.
    for (const HouseFront& f : house.fronts)
        eachPixel(canvas, window, f.from, house.y, f.to - f.from, f.foot - house.y,
                  [&](int px, int py, float wx, float wy)
                  {
                      const int board = cell(wy - house.y, 16.f);
                      // Each board moves its joints by 47: board 0 has them at 0 and 120, board 1
                      // at 73, board 2 at 26.
                      const bool seam = positiveMod(wy - house.y, 16.f) < 1.f ||
                                        positiveMod(wx - house.x + static_cast<float>(board) * 47.f, 120.f) < 1.f;
                      canvas.set(px, py, seam ? Planks.scaled(0.6f) : Planks.scaled((board & 1) != 0 ? 0.94f : 1.f));
                  });
    // A rug in the middle and a hearth against the north wall, its fire changing with the frame.
    const float inner = house.fronts.front().foot - house.y;
    // Rug and border are sized by the first stretch's depth, even when others reach further down.
    rect(canvas, window, house.x + house.width * 0.3f, house.y + inner * 0.35f, house.width * 0.4f, inner * 0.32f,
         RugBorder);
    rect(canvas, window, house.x + house.width * 0.3f + 6.f, house.y + inner * 0.35f + 6.f, house.width * 0.4f - 12.f,
         inner * 0.32f - 12.f, Rug);
    const float hearth = house.x + house.width * 0.18f;
    rect(canvas, window, hearth, house.y + WallThickness, 64.f, 30.f, InnerWall.scaled(0.8f));
    rect(canvas, window, hearth + 10.f, house.y + WallThickness, 44.f, 22.f, Soot);
    const float flame = (frame % 2) == 0 ? 14.f : 18.f;
    // Only the top of the fire moves, as its lower edge stays 22 below the wall. The core starts 2
    // below the flame's tip and ends 4 above its base at either height.
    rect(canvas, window, hearth + 16.f, house.y + WallThickness + 22.f - flame, 32.f, flame, Fire);
    rect(canvas, window, hearth + 24.f, house.y + WallThickness + 24.f - flame, 16.f, flame - 6.f, FireCore);
    // The walls where the colliders stand, the doorways open.
    const Rgba wall = InnerWall;
    rect(canvas, window, house.x, house.y, house.width, WallThickness, wall);
    rect(canvas, window, house.x, house.y, WallThickness, house.fronts.front().foot - house.y, wall);
    rect(canvas, window, right - WallThickness, house.y, WallThickness, house.fronts.back().foot - house.y, wall);
    for (std::size_t i = 0; i < house.fronts.size(); ++i)
    {
        const HouseFront& f = house.fronts[i];
        // The front wall is drawn in two parts, left and right of the doorway, and the gap between
        // them gets darker planks as a threshold.
        rect(canvas, window, f.from, f.foot - WallThickness, f.doorLeft - f.from, WallThickness, wall);
        rect(canvas, window, f.doorRight, f.foot - WallThickness, f.to - f.doorRight, WallThickness, wall);
        rect(canvas, window, f.doorLeft, f.foot - WallThickness, f.doorRight - f.doorLeft, WallThickness,
             Planks.scaled(0.75f));
        if (i + 1 < house.fronts.size() && house.fronts[i + 1].foot != f.foot)
        {
            const HouseFront& next = house.fronts[i + 1];
            // Closes the step between two stretches: with feet at 300 and 260, the wall runs from
            // 240 to 300 and meets both front walls.
            const float top = std::min(f.foot, next.foot) - WallThickness;
            rect(canvas, window, next.from, top, WallThickness, std::max(f.foot, next.foot) - top, wall);
        }
    }
    // The walls' top edges catch the light.
    rect(canvas, window, house.x, house.y + WallThickness - 3.f, house.width, 3.f, wall.scaled(1.3f));
}

} // namespace datagen
