// The village: a lawn, border walls, six hollow houses whose south walls open on their doors, paths joining the
// start, the doors and the open exit corner.
#include "datagen/levels/LevelDesigns.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace datagen
{

namespace
{

constexpr float Wall = 20.f;
/// A doorway is this wide; it reaches this far on the side the door opens to, and DoorwayBack on the other.
constexpr float DoorwayReach = 38.f;
constexpr float DoorwayBack = 8.f;
/// The south wall's band around the door's y.
constexpr float DoorBand = 10.f;

/// A door: its position and the side it opens to (slant 1 up-left, 0 up-right).
struct Door
{
    float x;
    float y;
    int slant;
};

/// A south wall piece from x to right at its door's band, with the door's doorway cut out.
struct SouthWall
{
    float from;
    float to;
    Door door;
};

/// A hollow house: its box and its south wall pieces (one, or two stepped ones joined by an upright), and the
/// picture the level shows inside it.
struct House
{
    const char* name;
    const char* picture;
    float left;
    float top;
    float right;
    float bottom;
    std::vector<SouthWall> south;
};

float doorwayLeft(const Door& door)
{
    return door.slant == 1 ? door.x - DoorwayReach : door.x - DoorwayBack;
}

float doorwayRight(const Door& door)
{
    return door.slant == 1 ? door.x + DoorwayBack : door.x + DoorwayReach;
}

const std::vector<House>& houses()
{
    static const std::vector<House> table{
        {"houseA", "AnimMaisonSolo", 2330, 1200, 2730, 1394, {{2330, 2730, {2398, 1384, 1}}}},
        {"houseB", "AnimMaison_04_solo", 2110, 1795, 2560, 1990, {{2110, 2560, {2170, 1980, 1}}}},
        {"tavern", "AnimTaverne", 2690, 1790, 3130, 2082, {{2690, 3130, {3030, 2072, 0}}}},
        {"houseD", "AnimMaison_05_solo", 3190, 2420, 3600, 2605, {{3190, 3600, {3363, 2595, 0}}}},
        {"houseC", "AnimMaison_03_solo", 4385, 2600, 4850, 2865, {{4385, 4850, {4438, 2855, 1}}}},
        {"houseE", "AnimMaisonSolo2", 700, 2900, 1150, 3220, {{700, 830, {755, 3210, 1}}, {830, 1150, {913, 3165, 0}}}},
    };
    return table;
}

void addHouse(LevelLayout& layout, const House& house)
{
    const std::string name = house.name;
    // The side walls reach down to the south wall piece at their side.
    const float westBottom = house.south.front().door.y - DoorBand;
    const float eastBottom = house.south.back().door.y - DoorBand;
    layout.addRect(name + "North", house.left, house.top, house.right - house.left, Wall);
    layout.addRect(name + "West", house.left, house.top + Wall, Wall, westBottom - house.top - Wall);
    layout.addRect(name + "East", house.right - Wall, house.top + Wall, Wall, eastBottom - house.top - Wall);
    int index = 0;
    for (const SouthWall& piece : house.south)
    {
        const std::string id = name + "South" + std::to_string(index++);
        const float top = piece.door.y - DoorBand;
        const float height = 2.f * DoorBand;
        layout.addRect(id + "a", piece.from, top, doorwayLeft(piece.door) - piece.from, height);
        layout.addRect(id + "b", doorwayRight(piece.door), top, piece.to - doorwayRight(piece.door), height);
    }
    // Stepped south walls meet on an upright from the higher band down to the lower one.
    if (house.south.size() == 2)
    {
        const SouthWall& low = house.south[0];
        const SouthWall& high = house.south[1];
        const float top = high.door.y - DoorBand;
        layout.addRect(name + "Step", high.from, top, Wall, low.door.y + DoorBand - top);
    }
}

/// The house's decor: its box and each south wall piece with its doorway and its outer edge.
Decor houseDecor(const House& house)
{
    Decor decor;
    decor.kind = DecorKind::House;
    decor.x = house.left;
    decor.y = house.top;
    decor.width = house.right - house.left;
    decor.height = house.bottom - house.top;
    decor.name = house.picture;
    for (const SouthWall& piece : house.south)
        decor.fronts.push_back(HouseFront{piece.from, piece.to, doorwayLeft(piece.door), doorwayRight(piece.door),
                                          piece.door.y + DoorBand});
    return decor;
}

/// A path's centre line, level or upright, from (x0, y0) to (x1, y1).
struct PathLine
{
    float x0;
    float y0;
    float x1;
    float y1;
};

constexpr float PathHalfWidth = 28.f;

/// Two roads from the start's yard to the exit corner (the upper one across the first view), a third road past the
/// tavern, and the spurs to the doors.
const PathLine kPaths[] = {
    {830, 790, 830, 1480},    {830, 1480, 4700, 1480},  {4700, 1480, 4700, 148},  {4700, 148, 5104, 148},
    {830, 710, 830, 420},     {830, 420, 4700, 420},    {2383, 1394, 2383, 1480}, {2625, 1480, 2625, 2138},
    {1250, 2138, 3700, 2138}, {2155, 1990, 2155, 2138}, {3045, 2082, 3045, 2138}, {1250, 1480, 1250, 3262},
    {740, 3262, 1250, 3262},  {740, 3220, 740, 3262},   {928, 3175, 928, 3262},   {3700, 2138, 3700, 2680},
    {3378, 2680, 4300, 2680}, {3378, 2605, 3378, 2680}, {4300, 2680, 4300, 2920}, {4300, 2920, 4423, 2920},
    {4423, 2865, 4423, 2920},
};

Decor box(DecorKind kind, float x, float y, float width, float height)
{
    Decor decor;
    decor.kind = kind;
    decor.x = x;
    decor.y = y;
    decor.width = width;
    decor.height = height;
    return decor;
}

} // namespace

LevelLayout LevelDesigns::village()
{
    LevelLayout layout("level3ISO", 5120, 3600);
    layout.addGrid(4, 5);
    layout.finishZones();
    layout.addRect("wallWest", 0, 0, 16, 3600);
    layout.addRect("wallEast", 5104, 0, 16, 3600);
    layout.addRect("wallNorth", 16, 0, 5088, 16);
    layout.addRect("wallSouth", 16, 3584, 5088, 16);
    for (const House& house : houses())
        addHouse(layout, house);
    // The lawn covers the whole world, so the village needs no far layer.
    layout.addDecor(box(DecorKind::Lawn, 0, 0, 5120, 3600));
    // The yard where the hero starts, by the old archer.
    layout.addDecor(box(DecorKind::Path, 700, 690, 280, 200));
    for (const PathLine& line : kPaths)
        layout.addDecor(
            box(DecorKind::Path, std::min(line.x0, line.x1) - PathHalfWidth, std::min(line.y0, line.y1) - PathHalfWidth,
                std::abs(line.x1 - line.x0) + 2.f * PathHalfWidth, std::abs(line.y1 - line.y0) + 2.f * PathHalfWidth));
    for (const GroundRect& wall : layout.rects())
        if (wall.id.rfind("wall", 0) == 0)
            layout.addDecor(box(DecorKind::StoneWall, wall.x, wall.y, wall.width, wall.height));
    for (const House& house : houses())
        layout.addDecor(houseDecor(house));
    // The exit corner: the hero's body from x 4950 on, up to y 280.
    layout.addMark(MarkKind::Exit, 4950, 16, 154, 264);
    return layout;
}

} // namespace datagen
