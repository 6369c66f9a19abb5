// The boss arena: a walled floor; the platforms are the level's own bodies, painted here as stone slabs over them.
#include "datagen/levels/LevelDesigns.h"

namespace datagen
{

namespace
{

/// The level's platforms as it places its bodies: width, centre; all 30 px high.
struct ArenaPlatform
{
    float width;
    float x;
    float y;
};
constexpr float PlatformHeight = 30.f;
const ArenaPlatform ArenaPlatforms[] = {{170.f, 285.f, 470.f},  {150.f, 775.f, 560.f},  {265.f, 958.f, 250.f},
                                        {265.f, 1592.f, 250.f}, {150.f, 1955.f, 560.f}, {160.f, 2235.f, 350.f}};

} // namespace

LevelLayout LevelDesigns::arena()
{
    LevelLayout layout("levelBoss", 2560, 720);
    layout.addGrid(2, 1);
    layout.finishZones();
    layout.addRect("floor", 0, 700, 2560, 20);
    layout.addRect("wallWest", 0, 0, 20, 700);
    layout.addRect("wallEast", 2540, 0, 20, 700);
    // No collider: the level's bodies are the platforms, on while the hero falls onto them.
    for (const ArenaPlatform& platform : ArenaPlatforms)
    {
        Decor slab;
        slab.kind = DecorKind::StoneWall;
        slab.x = platform.x - platform.width / 2.f;
        slab.y = platform.y - PlatformHeight / 2.f;
        slab.width = platform.width;
        slab.height = PlatformHeight;
        layout.addDecor(slab);
    }
    addSky(layout);
    return layout;
}

} // namespace datagen
