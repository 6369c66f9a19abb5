// The cave, rock all round: the start and the single stalactites' ledges, the rock shaft and the bottom chamber, the
// spike pit, the stalactite corridor over the arena, the lower corridor with the key gate and the plank shaft, the
// top floor with the lever gate and two ladders, the soldiers' galleries beside the elevator shaft, the arrival
// ledge and the exit chimney.
#include "datagen/levels/LevelDesigns.h"
#include "levelnumbers/Level2Cave.h"

namespace datagen
{

LevelLayout LevelDesigns::cave()
{
    LevelLayout layout("level2-2", 6400, 3600);
    layout.addGrid(5, 5);
    layout.finishZones();

    // Start and zigzag ledges down to the rock shaft.
    layout.addRect("wallWestTop", 0, 0, 20, 300);
    layout.addRect("startFloor", 0, 300, 500, 60);
    layout.addRect("wallWest", 0, 360, 20, 3040);
    layout.addRect("bonusLedge", 250, 700, 200, 30);
    layout.addRect("wallZigzag", 1280, 0, 120, 1430);
    // The single stalactites east of the way down, each hanging from a ledge and landing on the next (their bodies
    // x 850-900, 1150-1200, 890-940, 1150-1200; bases at 755, 545, 1135, 935, points at 1215, 1005, 1595, 1395 once
    // fallen). The one at (1100, 460) hangs in a niche, its fall's column shared with the one at (1100, 850) below:
    // no hero stands beneath it, so it never falls.
    layout.addRect("single1Roof", 760, 725, 145, 30);
    layout.addRect("single1Floor", 760, 1215, 128, 30);
    layout.addRect("single2Roof", 1140, 0, 140, 545);
    layout.addRect("single2Niche", 1202, 545, 78, 640);
    layout.addRect("single4Roof", 1140, 915, 62, 20);
    layout.addRect("single3Roof", 902, 1105, 138, 30);
    layout.addRect("single4Floor", 1100, 1395, 180, 35);

    // Rock shaft (nothing solid at x 50-240 below y 2200) and the bottom chamber.
    layout.addRect("spikeLedge", 0, 2162, 300, 38);
    // The way down: the free column x 500-700 from the start floor's edge to the ledge at 1700, the ledge at 2100
    // on its left, then the column again down to the chamber (no fall of more than 1.75 s).
    layout.addRect("shaftLedge1700", 500, 1700, 200, 30);
    layout.addRect("shaftLedge2100", 300, 2100, 200, 30);
    layout.addRect("shaftLedge2500", 300, 2500, 200, 30);
    layout.addRect("shaftEast", 700, 1430, 180, 1270);
    layout.addRect("single3Floor", 880, 1595, 70, 1105);
    layout.addRect("shaftEastMiddle", 950, 1430, 200, 1270);
    layout.addRect("chamberFloor", 20, 3400, 1130, 200);
    layout.addRect("chamberStep3150", 1150, 3150, 250, 450);
    layout.addRect("chamberStep2900", 1400, 2900, 100, 700);
    layout.addRect("spiderLedge", 1500, 2650, 200, 40);
    layout.addRect("chamberEast", 1500, 2690, 200, 910);

    // Spike pit, its stepping stones and the nook below the corridor.
    layout.addRect("pitCeiling", 1400, 0, 700, 1890);
    layout.addRect("pitFloor", 1700, 2775, 550, 825);
    layout.addRect("stone2480", 1780, 2480, 120, 30);
    layout.addRect("stone2300", 1960, 2300, 100, 30);
    layout.addRect("nookLedge", 2250, 2780, 200, 820);

    // Stalactite corridor over the arena. The field's stalactites (bodies x 2200-3850) hang from its ceiling at 2005
    // and land on its floor at 2465, where their points rest once fallen; the hero passes under them, from the
    // stones to the drop at its east end. West of the field a chimney climbs to the tunnel of the bonus at 1648.
    layout.addRect("corridorCeilingWest", 2100, 0, 95, 1600);
    layout.addRect("tunnelRoof", 2195, 0, 615, 1600);
    layout.addRect("tunnelFloor", 2195, 1760, 615, 245);
    layout.addRect("corridorCeilingEast", 2810, 0, 1080, 2005);
    layout.addRect("corridorFloor", 2100, 2465, 1730, 50);
    // The drop (x 3830-3890) down to the ledge at 2660, from which the hero walks off west through the arena
    // trigger; the thin wall east of the drop keeps the arrows of the lane at 2494 out of the arena.
    layout.addRect("dropWall", 3890, 0, 10, 2660);
    layout.addRect("dropLedge", 3812, 2660, 88, 280);

    // Arena: its west wall, floor, the hole the arena wall closes, the landing below it.
    layout.addRect("arenaWallWest", 2450, 2515, 250, 1085);
    layout.addRect("arenaFloor", 2700, 2880, 800, 720);
    layout.addRect("arenaFloorLip", 3500, 2880, 77, 40);
    layout.addRect("lowerLanding", 3500, 3100, 400, 500);

    // Lower corridor, plank shaft, water wells. The key gate rises into the rock over its passage (x 4305-4360, up
    // to the step at 3080); past the gate the corridor ends at the foot of the step at 3320. East, it runs under the
    // ladder block to the second ladder's foot.
    layout.addRect("lowerFloor", 3900, 3560, 1480, 40);
    // The planks are no ground to jump from: steps east of the arrow lanes (x > 4240), 240 at most apart, climb
    // from the corridor past the gate (up the column between the gate's rock and the step at 3320, then over the
    // column onto the step at 3080) to the shaft's east column (x 4245-4330), open up to y 2250 beside the thin
    // ledge at 2450.
    layout.addRect("plankShaftCeiling", 3900, 1800, 400, 450);
    layout.addRect("ledge2450", 4330, 2450, 280, 20);
    layout.addRect("stepWest3080", 4305, 3080, 115, 20);
    layout.addRect("keyGateRock", 4305, 3100, 55, 300);
    layout.addRect("stepEast3320", 4420, 3320, 70, 240);
    layout.addRect("stepEast2850", 4400, 2850, 90, 30);
    layout.addRect("stepWest2660", 4245, 2660, 155, 20);
    layout.addRect("stepWallEast", 4490, 2470, 10, 850);
    layout.addRect("ledge2200", 4430, 2200, 170, 40);
    layout.addRect("wellBlock", 4610, 1800, 240, 1600);
    layout.addRect("sewerFloor", 4850, 2810, 110, 590);
    layout.addRect("ladderBlock", 4960, 1800, 240, 1600);

    // Top floor with the ladder holes; its ceiling, into which the lever gate rises.
    layout.addRect("topFloorWest", 3900, 1750, 530, 50);
    layout.addRect("topFloorMiddle", 4500, 1750, 700, 50);
    layout.addRect("topFloorEast", 5320, 1750, 380, 50);
    layout.addRect("topCeiling", 3900, 0, 1800, 1430);

    // Soldiers' galleries on both sides of the elevator shaft (free from y 1440 to 3560: the hero stands on the
    // arrived platform, whose top is at 1635, under the arrival ledge's ceiling height), each at its soldiers' feet.
    // The lowest ones are rock down to the bottom; the west one is the way from the second ladder to the elevator
    // (the hero jumps onto it clear of the second ladder's zone, x 5196-5316, and drops onto the platform at its
    // east end): a gallery at its soldier's feet over the lower floor would leave the hero 120 px under it.
    namespace soldiers = levelnumbers::cave::soldiers;
    const int feet3420 = static_cast<int>(soldiers::Places[1].y + soldiers::FeetBelow);
    const int feet2760 = static_cast<int>(soldiers::Places[2].y + soldiers::FeetBelow);
    const int feet2160 = static_cast<int>(soldiers::Places[4].y + soldiers::FeetBelow);
    layout.addRect("galleryWest2160", 5320, feet2160, 410, 40);
    layout.addRect("galleryWest2760", 5320, feet2760, 410, 40);
    layout.addRect("galleryWest3420", 5380, feet3420, 350, 3600 - feet3420);
    layout.addRect("shaftCeiling", 5700, 0, 458, 1440);
    layout.addRect("shaftFloor", 5730, 3560, 428, 40);
    layout.addRect("galleryEast3420", 6158, feet3420, 242, 3600 - feet3420);
    layout.addRect("galleryEast2760", 6158, feet2760, 242, 40);
    layout.addRect("galleryEast2160", 6158, feet2160, 242, 40);

    // Arrival ledge and the exit chimney (x 6240-6360, open up to y 1250).
    layout.addRect("arrivalLedge", 6158, 1670, 242, 40);
    layout.addRect("arrivalCeilingWest", 6158, 0, 82, 1440);
    layout.addRect("chimneyTop", 6240, 0, 120, 1250);
    layout.addRect("arrivalCeilingEast", 6360, 0, 40, 1440);

    for (const levelnumbers::Rect& band : levelnumbers::cave::DeathBands)
        layout.addMark(MarkKind::Hazard, band.x - band.width / 2.f, band.y - band.height / 2.f, band.width,
                       band.height);
    layout.addMark(MarkKind::Exit, 6250, 1355, 100, 50);

    // Rock hides whatever reaches into it: the ground is drawn in front of the level's things (the rolling rock's
    // kill zone reaching into the chamber's floor, the sewer traps' spray falling into the rock, a gate rising into
    // its slot, the giant spider's thread from inside the corridor's floor).
    layout.setGroundInFront(true);
    addRock(layout);
    return layout;
}

} // namespace datagen
