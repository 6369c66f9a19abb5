// The village: border walls, six hollow houses whose south walls open on their doors, the exit corner open.
#include "datagen/levels/LevelDesigns.h"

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

/// A hollow house: its box and its south wall pieces (one, or two stepped ones joined by an upright).
struct House
{
    const char* name;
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
        {"houseA", 2330, 1200, 2730, 1394, {{2330, 2730, {2398, 1384, 1}}}},
        {"houseB", 2110, 1795, 2560, 1990, {{2110, 2560, {2170, 1980, 1}}}},
        {"tavern", 2690, 1790, 3130, 2082, {{2690, 3130, {3030, 2072, 0}}}},
        {"houseD", 3190, 2420, 3600, 2605, {{3190, 3600, {3363, 2595, 0}}}},
        {"houseC", 4385, 2600, 4850, 2865, {{4385, 4850, {4438, 2855, 1}}}},
        {"houseE", 700, 2900, 1150, 3220, {{700, 830, {755, 3210, 1}}, {830, 1150, {913, 3165, 0}}}},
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
    for (const House& house : houses())
        for (const SouthWall& piece : house.south)
            layout.addMark(MarkKind::Sign, doorwayLeft(piece.door), piece.door.y - DoorBand,
                           doorwayRight(piece.door) - doorwayLeft(piece.door), 2.f * DoorBand);
    // The exit corner: the hero's body from x 4950 on, up to y 280.
    layout.addMark(MarkKind::Exit, 4950, 16, 154, 264);
    addSky(layout);
    return layout;
}

} // namespace datagen
