#ifndef DATAGEN_SCENERYKIT_H
#define DATAGEN_SCENERYKIT_H

#include "datagen/Canvas.h"
#include "datagen/FigureKit.h"

#include <string>

namespace datagen
{

/// The things levels place and the overlays drawn on the boss, each drawn in a shape that says what it is, without
/// a label, over the whole canvas. A breaking one splits apart and fades over its frames; the breakable wall and the
/// dragon skull crumble into rubble on their floor.
class SceneryKit
{
public:
    enum class Shape
    {
        None, ///< no look of its own
        Rock,
        /// A block of rock filling its picture: the mine's boulder, whose body is as large as it is drawn.
        RockBlock,
        /// A rock that rolls, turning about its picture's centre: round, filling its picture.
        Boulder,
        /// The first level's falling boulder: round, as large as its picture, which is as large as its body's
        /// circle.
        FallingBoulder,
        Stalactite,
        Campfire,
        BreakableWall,
        Skull,
        Spit,
        Drawbridge,
        /// Opaque over its whole picture, stretched by the level over its body.
        Slab,
        Beam,
        FallingPlank,
        Lever,
        Gate,
        CellDoor,
        IceBlock,
        SilverStars,
        CloudShadow,
        Torch,
        Tattoos,
        /// An electric crackle filling its picture's width, its glow over the middle half of its height.
        Crackle,
        /// A gush of water filling its picture, pale so that the game's tints show: a jet's body is its picture.
        WaterGush,
        /// A silk thread down the middle of its picture, from its top row to its bottom row, stretched by the game
        /// over the length it hangs.
        Thread,
        /// A ball of fire, round, as large as its picture: the fireball's body is the circle its picture holds.
        Fireball,
        /// A lightning bolt from its picture's top row to its bottom row in a glow filling its width: the column's
        /// body is its picture.
        Bolt,
        /// Flames from a burning patch's floor, its picture's bottom row, up to its top row, over its whole width:
        /// the patch is as tall as its picture.
        PoolFlame
    };

    /// The shape of the picture registered under that name.
    static Shape shapeOf(const std::string& name);
    /// Draws the picture registered under that name: the pose gives the frame, the action and the picture's key
    /// colour, in which a clear part of a thing looked for on screen is drawn (a rock's face, a beam's straps, a
    /// torch's flame) and the shapes with no material colour of their own; false, drawing nothing, for a name with no
    /// look here.
    static bool draw(Canvas& canvas, const std::string& name, const Pose& pose);
};

} // namespace datagen

#endif
