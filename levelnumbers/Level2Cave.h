#ifndef LEVELNUMBERS_LEVEL2CAVE_H
#define LEVELNUMBERS_LEVEL2CAVE_H

#include "levelnumbers/LevelShapes.h"

/// The cave's numbers that its pictures are drawn from.
namespace levelnumbers::cave
{

/// The pointed stalactites, each placed by its picture's corner and falling Fall below its body's home: a field from
/// (FieldFirstX, FieldY) every FieldStep up to FieldLastX, of kinds drawn at random (2 to 4), then single ones of
/// SingleKind.
namespace stalactites
{
inline constexpr int FieldFirstX = 2150;
inline constexpr int FieldLastX = 3750;
inline constexpr int FieldStep = 40;
inline constexpr float FieldY = 1920.f;
inline constexpr float Fall = 290.f;
inline constexpr int SingleKind = 3;
inline constexpr Point Singles[] = {{800.f, 670.f}, {1100.f, 460.f}, {840.f, 1050.f}, {1100.f, 850.f}};
} // namespace stalactites

/// The bands that kill the hero (size, then centre): the spike pit's floor and the start's shaft.
inline constexpr Rect DeathBands[] = {{500.f, 50.f, 1950.f, 2750.f}, {200.f, 25.f, 195.f, 2150.f}};

/// The three falling planks, turned by their angles (degrees), in the level's order.
namespace planks
{
struct Plank
{
    Rect rect;
    float angle;
};
inline constexpr Plank Planks[] = {{{250.f, 20.f, 4150.f, 3220.f}, -44.f},
                                   {{250.f, 20.f, 4030.f, 2970.f}, 44.f},
                                   {{250.f, 20.f, 4150.f, 2620.f}, -44.f}};
/// A touched plank's picture: its first CrackFrames frames show it whole, then cracking within its outline, one for
/// each equal share of the time its body holds; the frames after them, played once its body goes, fall apart.
inline constexpr int CrackFrames = 5;
} // namespace planks

/// The two gates, closed, and the heights of their centres from which an opening gate goes: each rises into a slot
/// of rock above it.
namespace gates
{
inline constexpr Rect KeyGate = {50.f, 200.f, 4330.f, 3500.f};
inline constexpr float KeyGateTop = 3210.f;
inline constexpr Rect LeverGate = {50.f, 340.f, 5020.f, 1600.f};
inline constexpr float LeverGateTop = 1350.f;
} // namespace gates

/// The elevator's two side walls, beside its platform at the shaft's foot: each is drawn by a picture of its size.
namespace elevator
{
inline constexpr Rect Walls[] = {{20.f, 700.f, 5740.f, 3240.f}, {20.f, 700.f, 6148.f, 3240.f}};
} // namespace elevator

/// The end soldiers, each placed by its picture's corner: its picture 200 x 200, its body 50 x 120 centred on the
/// picture, so its feet lie FeetBelow under its place. Two on each of the galleries west (x 5320-5730) and east (x
/// 6158-6400) of the elevator shaft, the last on the arrival ledge; each gallery's top is where its soldiers' feet are.
namespace soldiers
{
inline constexpr Point Places[] = {{5450.f, 3260.f}, {6200.f, 3260.f}, {5450.f, 2600.f}, {6200.f, 2600.f},
                                   {5450.f, 2000.f}, {6200.f, 2000.f}, {6200.f, 1500.f}};
inline constexpr float FeetBelow = 160.f;
/// The body's centre right of the place.
inline constexpr float BodyRight = 100.f;
} // namespace soldiers

/// The rolling rock: its round body, and the kill zone around it that its picture covers.
namespace rock
{
inline constexpr float Radius = 90.f;
inline constexpr float KillRadius = 110.f;
} // namespace rock

/// The giant spider's body where it hangs over its arena, and the top of the thread it hangs by, inside the rock of
/// the corridor's floor above it: the thread reaches from there down to the body wherever the body is.
namespace spider
{
inline constexpr Rect Body = {200.f, 100.f, 3000.f, 2640.f};
inline constexpr float ThreadTop = 2507.f;
} // namespace spider

} // namespace levelnumbers::cave

#endif
