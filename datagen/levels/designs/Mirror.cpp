// The mirror room, seen from above: outer walls with the hero's alcove on the right, blocks A to G where the beam's
// walls stand, and on the floor the three marks, the fixed mirror's place, the window and the exit under the trap
// door.
#include "datagen/levels/LevelDesigns.h"

namespace datagen
{

LevelLayout LevelDesigns::mirror()
{
    LevelLayout layout("mirror", 1280, 1440);
    layout.addGrid(1, 2);
    layout.finishZones();
    // Outer walls; the left one also holds the stray beam wall at x 12.
    layout.addRect("wallWest", 0, 0, 52, 1440);
    layout.addRect("wallNorth", 52, 0, 1228, 61);
    layout.addRect("wallSouth", 52, 1400, 1228, 40);
    layout.addRect("wallEast", 1236, 61, 44, 1069);
    layout.addRect("wallEastLow", 1235, 1308, 45, 92);
    // The alcove x 1236-1274, y 1130-1308, closed on the right; its beam walls reach 13 px into the room.
    layout.addRect("alcoveBack", 1274, 1130, 6, 178);
    layout.addRect("alcoveLipTop", 1223, 1122, 13, 8);
    layout.addRect("alcoveLipBottom", 1226, 1308, 10, 8);
    // Blocks; F starts at x 986, where its beam walls start, so that it meets E.
    layout.addRect("blockB", 52, 61, 220, 100);
    layout.addRect("blockA", 52, 335, 93, 228);
    layout.addRect("blockC", 52, 922, 772, 86);
    layout.addRect("blockD", 550, 420, 312, 183);
    // D's left beam wall (x 592) stands 10 px above its top.
    layout.addRect("blockDPost", 588, 410, 8, 10);
    layout.addRect("blockE", 907, 350, 87, 92);
    layout.addRect("blockF", 986, 420, 250, 163);
    layout.addRect("blockG", 52, 1008, 98, 392);
    // Marks, the fixed mirror's place and the window, then the exit.
    layout.addMark(MarkKind::Sign, 999, 1033, 128, 128);
    layout.addMark(MarkKind::Sign, 999, 731, 128, 128);
    layout.addMark(MarkKind::Sign, 246, 726, 128, 128);
    layout.addMark(MarkKind::Sign, 557, 1065, 64, 64);
    layout.addMark(MarkKind::Sign, 320, 1360, 200, 40);
    layout.addMark(MarkKind::Exit, 1150, 100, 100, 100);
    // Seen from above; the ground around the room shows only while the intro's camera looks past the walls.
    layout.setLook(GroundLook::RoomFromAbove);
    layout.addFarLayer(200);
    return layout;
}

} // namespace datagen
