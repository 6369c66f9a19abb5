#ifndef DATAGEN_FIGUREKIT_H
#define DATAGEN_FIGUREKIT_H

#include "datagen/AssetRow.h"
#include "datagen/Canvas.h"

#include <string>

namespace datagen
{

/// What one picture of a figure shows.
struct Pose
{
    Figure figure = Figure::Prop;
    /// "walk" (limbs swing, body bobs), "attack" (sweep, flash at mid-course), "slash" (an enemy's attack showing
    /// its stroke's whole reach as a see-through fan), "smash" (a slash whose fan reaches on down to the ground in
    /// front of it), "roll" (the hero curled into a ball about the picture's middle), "hit" (pale for 200 ms, then
    /// 200 ms in its colour, from 200 ms in: two and a half flashes a second), "death" (falls and fades), "break" (a
    /// prop splits or crumbles), "jump", anything else idles (breathes).
    std::string action;
    int frame = 0;
    int frames = 1;
    /// The animation plays once: a jump springs up from a standing pose and comes down to stand on its last frame.
    bool once = false;
    /// Milliseconds each frame is shown (the row's pause); 0 for a still picture.
    int frameMs = 0;
    bool facesLeft = false;
    Rgba colour{128, 128, 128, 255};
    /// The humanoids of each role have their own silhouette: the hero, enemies, allies.
    Role role = Role::Scenery;
    /// Tells apart the characters of one family: build, head gear and weapon.
    unsigned variant = 0;
    /// An ally's own figure.
    AllyLook look = AllyLook::Robed;
    /// Where the figure stands and the size it keeps: a row's ground, figureHeight, figureWidth, figureShift and
    /// biteBelow (see AssetRow).
    int ground = 0;
    int figureHeight = 0;
    int figureWidth = 0;
    int figureShift = 0;
    int biteBelow = 0;
};

/// Silhouettes, one family a figure kind (and for humanoids one a role). An effect is a turning star, see-through
/// at its points and solid in the pose's colour at its heart.
class FigureKit
{
public:
    /// With no ground, the figure fills the whole canvas, feet near its bottom edge. With one, it is drawn at the
    /// size its figure height and width give and placed so that the lowest drawn row of its reference pose (same
    /// figure, role, variant, look, facing and colour; idle, frame 0 of 1) is the row above the ground; every frame of
    /// every action takes that placement.
    static void draw(Canvas& canvas, const Pose& pose);
};

} // namespace datagen

#endif
