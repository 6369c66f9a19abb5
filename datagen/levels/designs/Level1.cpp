// The first level: the outskirts, the wall tunnel, the ice cave (low way over the drawbridge, optional upper way),
// the skull, the river, the mine's three galleries, the bat cave and the exit. Blocks reach down to the world's
// bottom unless they are ledges.
#include "levelnumbers/Level1.h"
#include "datagen/levels/LevelDesigns.h"
#include "levelnumbers/Stalactites.h"

#include <cmath>

namespace datagen
{

namespace
{

namespace Boulders = levelnumbers::level1::stalactites;
namespace Bridge = levelnumbers::level1::drawbridge;
namespace Hazards = levelnumbers::level1::hazards;
namespace Mine = levelnumbers::level1::mine;
namespace River = levelnumbers::level1::river;
namespace Skull = levelnumbers::level1::skull;
namespace TunnelWall = levelnumbers::level1::wall;

constexpr float Bottom = 3600.f;
constexpr float Ledge = 30.f;
constexpr float Pi = 3.14159265f;

/// The corners of a rectangle of the level's numbers turned by degrees about its centre (clockwise on screen, y
/// down), as the physics turns a body: clockwise on screen from its top-left.
std::vector<Point2> turned(const levelnumbers::Rect& rect, float degrees)
{
    const float c = std::cos(degrees * Pi / 180.f);
    const float s = std::sin(degrees * Pi / 180.f);
    const Point2 units[] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    std::vector<Point2> corners;
    for (const Point2& unit : units)
    {
        const float dx = unit.x * rect.width;
        const float dy = unit.y * rect.height;
        corners.push_back(Point2{rect.x + c * dx - s * dy, rect.y + s * dx + c * dy});
    }
    return corners;
}

/// The wedge filling the angle between the skull's ramp and its step, from a floor at top down to the step's foot, its
/// slope on the ramp's middle line and its side on the step's: its corners clockwise on screen.
std::vector<Point2> skullWedge(float top)
{
    // The ramp's middle line runs along its turned length: (-sin, cos) of its angle.
    const float along = -std::sin(Skull::RampAngle * Pi / 180.f) / std::cos(Skull::RampAngle * Pi / 180.f);
    const auto rampX = [along](float y) { return Skull::Ramp.x + along * (y - Skull::Ramp.y); };
    const float foot = Skull::Step.y + Skull::Step.height / 2.f;
    return {Point2{rampX(top), top}, Point2{Skull::Step.x, top}, Point2{Skull::Step.x, foot},
            Point2{rampX(foot), foot}};
}

/// A block of ground from x0 to x1 with its top at top, down to the world's bottom.
void addBlock(LevelLayout& layout, const std::string& id, float x0, float x1, float top)
{
    layout.addRect(id, x0, top, x1 - x0, Bottom - top);
}

/// The top of the ground a boulder of the ice cave rests on: its fall below its body's home, whose picture (as
/// large as its body's circle) is placed by its corner.
float boulderRest(const Boulders::Row& boulder)
{
    return boulder.place.y + 2.f * levelnumbers::stalactites::BoulderRadius + boulder.fall;
}

/// The rock a boulder of the ice cave hangs from, width wide over its middle, from top down to its body's top.
void addBoulderHold(LevelLayout& layout, const std::string& id, const Boulders::Row& boulder, float top, float width)
{
    const float middle = boulder.place.x + levelnumbers::stalactites::BoulderRadius;
    layout.addRect(id, middle - width / 2.f, top, width, boulder.place.y - top);
}

/// A beam of the mine as it is drawn: its picture's top or its foot (top false), at its scale about its centre.
float beamEnd(const Mine::Beam& beam, bool top)
{
    const float half = beam.scale * static_cast<float>(Mine::BeamPictureHeight) / 2.f;
    return std::round(beam.centre.y + (top ? -half : half));
}

/// The rock over a beam of the mine, as wide as it is drawn, from its gallery's ceiling down to the beam's top, where
/// the beam is drawn shorter than its gallery is high.
void addBeamCap(LevelLayout& layout, const std::string& id, const Mine::Beam& beam, float ceiling)
{
    const float top = beamEnd(beam, true);
    if (top <= ceiling)
        return;
    const float half = std::round(beam.scale * static_cast<float>(Mine::BeamPictureWidth) / 2.f);
    layout.addRect(id, beam.centre.x - half, ceiling, 2.f * half, top - ceiling);
}

/// A ledge from x0 to x1 with its top at top.
void addLedge(LevelLayout& layout, const std::string& id, float x0, float x1, float top, float thickness = Ledge)
{
    layout.addRect(id, x0, top, x1 - x0, thickness);
}

} // namespace

LevelLayout LevelDesigns::level1()
{
    LevelLayout layout("level1", 19200, 3600);
    layout.addGrid(15, 5);
    layout.finishZones();

    // Outskirts, from the burnt village to the blacksmith's fire.
    layout.addRect("wallWest", 0, 0, 20, 1840);
    addBlock(layout, "outskirts", 0, 1400, 1840);
    addBlock(layout, "outskirtsStep", 1400, 1500, 1990);
    addBlock(layout, "outskirtsLow", 1500, 3400, 2140);
    addBlock(layout, "flintField", 3400, 5200, 2000);
    addBlock(layout, "campFire", 5200, 6150, 1860);

    // The wall tunnel: its rock comes down to the breakable wall's top, so the standing wall seals it.
    addBlock(layout, "tunnelFloor", 6150, 6900, TunnelWall::Floor);
    layout.addRect("tunnelRock", 6300, 760, 150, TunnelWall::Top - 760);

    // Ice cave, low way: the bridge's left bank, a slab over the way down into the pit (the fallen bridge closes
    // the pit's top, so the way back out is under the bank and up through the hole before it), the ledge under the
    // ice block (low enough for the fallen bridge to pass over a hero standing there), the far floor from the
    // bridge's foot; the pillar meets the upright plank's top. The fallen plank's tip (to the whole pixel) is the
    // bank's end.
    const float footX = Bridge::Plank.x;
    const float footY = Bridge::Plank.y + Bridge::Plank.height / 2.f;
    const float fallen = static_cast<float>(Bridge::FallMs) * Bridge::DegreesPerMs * Pi / 180.f;
    const float tipX = std::round(footX + Bridge::Plank.height * std::sin(fallen));
    const float tipY = std::round(footY - Bridge::Plank.height * std::cos(fallen));
    addLedge(layout, "leftBank", 7050, tipX, tipY, 85);
    addBlock(layout, "pitBottom", 6900, 7600, 2150);
    addBlock(layout, "iceBlockLedge", 7600, footX, 2125);
    addBlock(layout, "caveFloor", footX, 8800, footY);
    addBlock(layout, "caveFloorEast", 8800, 9900, 2040);
    layout.addRect("pillar", footX - 40, 620, 100, footY - Bridge::Plank.height - 620);

    // Ice cave, upper way (the small animal, the stalactites, the ice dragons' ledges). The climb zigzags from the
    // floor: 1700 west, 1400 east, 1100 west, 800 east, then onto the upper floor. The western shelf at 760 (a
    // dragon paces it) roofs the ledge at 1100, so that ledge reaches east under the gap between the shelf and the
    // ledge at 800, through which the hero rises.
    // The boulders land on the ground: a dip of the ledge at 1700 under the third, the trough at 720 under the first,
    // and a ledge at 640 over the western shelf under the second (the shelf's dragon passes below it). Each hangs from
    // rock: the first from a knob of rock over the trough (small, the hero leaping over the boulder above it), the
    // second from the world's top, the third from the ledge at 1100 above it.
    const auto& boulders = Boulders::Rows;
    addLedge(layout, "climb1700", 6550, 6635, 1700);
    addLedge(layout, "climb1700Dip", 6635, 6695, boulderRest(boulders[2]), 1730 - boulderRest(boulders[2]));
    addLedge(layout, "climb1700East", 6695, 6750, 1700);
    addLedge(layout, "climb1400", 6850, 7100, 1400);
    addLedge(layout, "climb1100", 6450, 6960, 1100);
    addLedge(layout, "climb800", 7000, 7100, 800);
    addLedge(layout, "upperWest", 6400, 6900, 760, 60);
    addLedge(layout, "boulderRest", 6480, 6570, boulderRest(boulders[1]), 20);
    addLedge(layout, "upper1", 7100, 7250, 560, 200);
    addLedge(layout, "stalactiteTrough", 7250, 7460, boulderRest(boulders[0]), 760 - boulderRest(boulders[0]));
    addLedge(layout, "upper2", 7460, 8270, 560, 200);
    addLedge(layout, "spikeStrip", 8270, 8792, 545, 215);
    addLedge(layout, "upper3", 8792, 9125, 560, 200);
    addLedge(layout, "spikePit", 9125, 9995, 725, 60);
    addLedge(layout, "pitPlatform", 9500, 9650, 560);
    addLedge(layout, "upper4", 9995, 10200, 560, 200);
    addLedge(layout, "highLedgeWest", 9700, 9900, 260);
    addLedge(layout, "highLedgeEast", 9950, 10150, 260);
    layout.addRect("upperCeiling", 9500, 0, 700, 75);
    addLedge(layout, "dragonLedge", 7300, 7600, 1000);
    addBoulderHold(layout, "troughCrag", boulders[0], boulders[0].place.y - 12.f, 20.f);
    addBoulderHold(layout, "shelfBoulderHold", boulders[1], 0.f, 70.f);
    addBoulderHold(layout, "climbBoulderHold", boulders[2], 1100.f + Ledge, 70.f);

    // The skull: the spiked pit, the ledge from which the sword reaches the skull's face, the shelf under the
    // skull, the rock from which the step hangs; the ramp and the step, bodies of the level's own, drawn as rock.
    addBlock(layout, "skullPit", 9900, 10000, 2525);
    addBlock(layout, "skullLedge", 10000, 10130, 2120);
    addBlock(layout, "skullShelf", 10130, 10800, 2095);
    layout.addRect("skullRock", 10350, 760, 450, 675);
    layout.addPlacedSolid("skullRamp", turned(Skull::Ramp, Skull::RampAngle));
    layout.addPlacedSolid("skullStep", turned(Skull::Step, 0.f));
    // The ramp comes down onto the step's foot: a hero falling off the upper way's end, or jumping over the ramp's
    // top, slides down it into their angle, where nothing would ground him. A wedge of rock fills the angle up to a
    // floor at 1770, 66 px wide between the ramp and the step.
    layout.addPolygon("skullWedge", skullWedge(1770.f));

    // The river: nothing solid in the trunks' lane above the bed, on which the hazard band lies; its water from 4
    // under the lane (about the middle of a log's and a plank's drawn wood, so that the trunks float half in it)
    // down to the bed, above the banks' tops: a levee as high as its surface at each bank's edge holds it.
    const float bed = River::BedBandY + River::BedBandHeight / 2.f;
    const float waterline = River::Lane + 4.f;
    const float bankTop = 2700.f;
    const float leveeWidth = 24.f;
    addBlock(layout, "riverLedge", 10800, 11000, 2400);
    addBlock(layout, "riverBank", 11000, River::Head, bankTop);
    addLedge(layout, "riverLevee", River::Head - leveeWidth, River::Head, waterline, bankTop - waterline);
    addBlock(layout, "riverBed", River::Head, River::End, bed);
    addBlock(layout, "farBank", River::End, 15560, bankTop);
    addLedge(layout, "farLevee", River::End, River::End + leveeWidth, waterline, bankTop - waterline);
    Decor water;
    water.kind = DecorKind::Water;
    water.x = River::Head;
    water.y = waterline;
    water.width = River::End - River::Head;
    water.height = bed - waterline;
    layout.addDecor(water);

    // The mine: the top gallery (from the third checkpoint's ledge to the bat cave's top), the middle gallery and
    // the bottom gallery, with two holes through both floors; the bottom gallery opens east onto the bat cave. Each
    // gallery's floor is its beam's foot, and its ceiling the beam's top, lowered by a cap of rock over the beam where
    // the gallery is higher; the top gallery's floor beyond its holes lies under the fourth checkpoint's start, as the
    // third's ledge does. The boulder hangs in a slot of the roof as large as it is, and lands on a step of the top
    // gallery's east floor.
    const Mine::Beam& bottomBeam = Mine::Beams[0];
    const Mine::Beam& middleBeam = Mine::Beams[1];
    const Mine::Beam& topBeam = Mine::Beams[2];
    const float roof = 1530.f;
    const float topCeiling = 1850.f;
    const float bottomCeiling = 2640.f;
    const float rockHalf = Mine::RockDrawnSide / 2.f;
    const float rockLeft = Mine::Rock.x - rockHalf;
    const float rockRight = Mine::Rock.x + rockHalf;
    layout.addRect("mineRoof", 15560, 1330, rockLeft - 15560, roof - 1330);
    layout.addRect("boulderSlotCap", rockLeft, 1330, rockRight - rockLeft, Mine::Rock.y - rockHalf - 1330);
    layout.addRect("boulderSlotEast", rockRight, 1330, 60, roof - 1330);
    const float checkpointFloor = 1740.f;
    const float topFloor = beamEnd(topBeam, false);
    addLedge(layout, "topFloorWest", 15250, 15600, checkpointFloor, topCeiling - checkpointFloor);
    addLedge(layout, "topFloor", 15700, 16500, topFloor, topCeiling - topFloor);
    const float boulderFloor = Mine::RockStopY + rockHalf;
    addLedge(layout, "boulderLanding", 16600, rockRight, boulderFloor, topCeiling - boulderFloor);
    addLedge(layout, "topFloorEast", rockRight, 17100, checkpointFloor, topCeiling - checkpointFloor);
    addBeamCap(layout, "topBeamCap", topBeam, roof);
    const float middleFloor = beamEnd(middleBeam, false);
    addLedge(layout, "middleFloorWest", 15560, 15600, middleFloor, 2400 - middleFloor);
    addLedge(layout, "middleFloor", 15700, 16500, middleFloor, 2400 - middleFloor);
    addLedge(layout, "middleFloorEast", 16600, 16700, middleFloor, 2400 - middleFloor);
    addBeamCap(layout, "middleBeamCap", middleBeam, topCeiling);
    layout.addRect("bottomCeilingLow", 15960, 2400, 243, bottomCeiling - 2400);
    addBeamCap(layout, "bottomBeamCap", bottomBeam, bottomCeiling);
    addBlock(layout, "bottomFloor", 15560, 16700, beamEnd(bottomBeam, false));

    // The bat cave and the exit.
    addLedge(layout, "batLedge2845", 16700, 17250, 2845);
    addLedge(layout, "batLedge2200", 17150, 17450, 2200);
    addLedge(layout, "batLedge2640", 17400, 17950, 2640);
    addLedge(layout, "batLedge3040", 17350, 17950, 3040);
    addLedge(layout, "batLedge3230", 17700, 17950, 3230);
    addBlock(layout, "batFloorWest", 16700, 17400, 3475);
    addBlock(layout, "batFloorDip", 17400, 17900, 3540);
    addBlock(layout, "batFloorEast", 17900, 18600, 3475);
    addBlock(layout, "exitFloor", 18600, 19200, 3420);
    layout.addRect("wallEast", 19180, 2880, 20, 540);

    // Hazard bands (shown over the air only) and the exit, as the level places them.
    for (const levelnumbers::Rect& band : Hazards::Bands)
        layout.addMark(MarkKind::Hazard, band.x - band.width / 2.f, band.y - band.height / 2.f, band.width,
                       band.height);
    layout.addMark(MarkKind::Exit, 18895, 3250, 50, 200);
    addSky(layout);
    return layout;
}

} // namespace datagen
