#ifndef LEVELNUMBERS_LEVEL1_H
#define LEVELNUMBERS_LEVEL1_H

#include "levelnumbers/LevelShapes.h"

/// The first level's numbers that its pictures are drawn from.
namespace levelnumbers::level1
{

/// The ice cave's boulders: each is placed by its picture's corner at Place and falls Fall below its body's home.
namespace stalactites
{
inline constexpr int Kind = 1;
struct Row
{
    float fall;
    Point place;
};
inline constexpr Row Rows[] = {{350.f, {7380.f, 320.f}}, {540.f, {6500.f, 50.f}}, {355.f, {6640.f, 1301.f}}};
} // namespace stalactites

/// The dragon skull: its wall and sword sensor, a pentagon about Centre in the level's order (the tall right side,
/// the floor, the low left side, the slope up to the top); the ramp, turned by RampAngle degrees, and the step beside
/// it; its picture's middle and scale (the picture's origin in its middle).
namespace skull
{
inline constexpr Point Pentagon[] = {{215.f, -96.f}, {215.f, 95.f}, {-190.f, 95.f}, {-190.f, 0.f}, {0.f, -83.f}};
inline constexpr Point Centre = {10320.f, 2000.f};
inline constexpr Rect Ramp = {7.f, 500.f, 10200.f, 1670.f};
inline constexpr float RampAngle = -45.f;
inline constexpr Rect Step = {7.f, 400.f, 10375.f, 1635.f};
inline constexpr Point Picture = {10440.f, 1965.f};
inline constexpr float Scale = 1.3f;
} // namespace skull

/// The drawbridge: its plank standing (size, then centre), which turns about its foot (the middle of its lower side)
/// towards smaller x by DegreesPerMs a millisecond for FallMs, then lies down.
namespace drawbridge
{
inline constexpr Rect Plank = {15.f, 480.f, 7740.f, 1740.f};
inline constexpr float DegreesPerMs = -0.045f;
inline constexpr int FallMs = 1800;
} // namespace drawbridge

/// The river: the trunks drift along their lane (their bodies' middle line) from its head to its end, where they go
/// back to its head; its water fills the air between its banks, from just under the lane down to its bed.
namespace river
{
inline constexpr float Head = 11460.f;
inline constexpr float End = 15210.f;
inline constexpr float Lane = 2680.f;
/// The hazard band lying on its bed: its height and its middle's y.
inline constexpr float BedBandHeight = 50.f;
inline constexpr float BedBandY = 3000.f;
} // namespace river

/// The bands that hurt the hero, a health point a second (size, then centre): the upper way's spike strip and spiked
/// pit, the spiked pit before the skull, and the river's bed from its head to its end.
namespace hazards
{
inline constexpr Rect Bands[] = {
    {522.f, 50.f, 8531.f, 520.f},
    {870.f, 50.f, 9560.f, 700.f},
    {1000.f, 50.f, 9931.f, 2500.f},
    {river::End - river::Head, river::BedBandHeight, (river::Head + river::End) / 2.f, river::BedBandY}};
} // namespace hazards

/// The breakable wall closing the wall tunnel: its body (size, then centre), from the tunnel's rock, which comes down
/// to its top, to below the tunnel's floor; its picture's origin (the middle of its width, this share of its height
/// down: the body's top on the picture's top).
namespace wall
{
inline constexpr Rect Body = {45.f, 250.f, 6390.f, 1900.f};
inline constexpr float Depth = 100.f;
inline constexpr float Top = Body.y - Body.height / 2.f;
inline constexpr float Floor = 2000.f;
inline constexpr float PictureOriginY = 0.35f;
/// The stone wall picture's face, which shows it: the picture's top rows, from the body's top to the floor, and its
/// middle columns, as wide as the body (the rows below and the columns beside it clear).
inline constexpr int FaceWidth = static_cast<int>(Body.width);
inline constexpr int FaceHeight = static_cast<int>(Floor - Top);
} // namespace wall

/// The mine: three beams, each a sword's sensor of BeamSensor (width, height) about its centre and the beams' picture
/// drawn there at its scale; the boulder, a square picture of RockSide px drawn at RockScale about Rock, its body as
/// large, which falls until its centre reaches RockStopY.
namespace mine
{
struct Beam
{
    Point centre;
    float scale;
};
inline constexpr Beam Beams[] = {{{16072.f, 2737.f}, 0.6f}, {{16079.f, 1993.f}, 0.8f}, {{16064.f, 1615.f}, 0.65f}};
inline constexpr Point BeamSensor = {50.f, 210.f};
/// The beams' smallest (largest false) or largest scale.
constexpr float beamScale(bool largest)
{
    float scale = Beams[0].scale;
    for (const Beam& beam : Beams)
        scale = (largest ? beam.scale > scale : beam.scale < scale) ? beam.scale : scale;
    return scale;
}
inline constexpr float BeamScaleMin = beamScale(false);
inline constexpr float BeamScaleMax = beamScale(true);
/// The beams' picture, its timber filling it: as tall as the sensor where it is drawn largest (drawn smaller, its
/// sensor's ends lie in the rock of its gallery, which is as high as the beam is drawn), and as wide as the sensor at
/// the mean of the extreme scales (drawn within 4 px of the sensor's sides at each).
inline constexpr int BeamPictureWidth = static_cast<int>(2.f * BeamSensor.x / (BeamScaleMin + BeamScaleMax));
inline constexpr int BeamPictureHeight = static_cast<int>(BeamSensor.y / BeamScaleMax);
inline constexpr Point Rock = {16700.f, 1446.f};
inline constexpr float RockStopY = 1624.f;
inline constexpr int RockSide = 100;
inline constexpr float RockScale = 2.f;
/// The boulder's drawn side, and its body's.
inline constexpr float RockDrawnSide = static_cast<float>(RockSide) * RockScale;
} // namespace mine

} // namespace levelnumbers::level1

#endif
