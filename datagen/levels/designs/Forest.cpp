// The forest: a long floor to the pit, the pit's ledges, the steps up to the exit.
#include "datagen/levels/GroundPainter.h"
#include "datagen/levels/LevelDesigns.h"
#include "levelnumbers/Level2Forest.h"

namespace datagen
{

LevelLayout LevelDesigns::forest()
{
    LevelLayout layout("level2-1", 8960, 720);
    layout.addGrid(7, 1);
    layout.finishZones();
    namespace forest = levelnumbers::forest;
    layout.addRect("wallWest", 0, 0, 20, forest::FloorTop);
    layout.addRect("floor", 0, forest::FloorTop, 6560, 720 - forest::FloorTop);
    // The pit has no floor: its platforms, two of them under the thorns.
    layout.addRect("pitLedge1", 6660, 460, 140, 30);
    layout.addRect("pitLedge2", 6900, 426, 300, 30);
    layout.addRect("pitLedge3", 7260, 434, 240, 30);
    layout.addRect("pitLedge4", 7580, 460, 180, 30);
    layout.addRect("floorEast", 7840, 480, 160, 240);
    layout.addRect("step400", 8000, 400, 150, 320);
    layout.addRect("step340", 8150, 340, 810, 380);
    layout.addRect("wallEast", 8600, 0, 360, 340);
    // Each thorn bush grows from its ledge: painted from its band's top down into the ledge (which hides that part),
    // its foot meets the ledge's top whatever the rows the ground pictures are painted on.
    for (const levelnumbers::Rect& thorns : forest::Thorns)
        layout.addMark(MarkKind::Thorns, thorns.x - thorns.width / 2.f, thorns.y - thorns.height / 2.f, thorns.width,
                       thorns.height + static_cast<float>(GroundPainter::Scale));
    layout.addMark(MarkKind::Exit, 8334, 153, 50, 100);
    addSky(layout);
    // Grass in front, below the floor's top.
    layout.addNearLayer(90, 0, 690, 9856, 30);
    return layout;
}

} // namespace datagen
