#ifndef DATAGEN_ITEMKIT_H
#define DATAGEN_ITEMKIT_H

#include "datagen/Canvas.h"
#include "datagen/FigureKit.h"

#include <string>

namespace datagen
{

/// The things the hero picks up, carries or shoots, each drawn in its own shape over the whole canvas; they bob
/// and a glint runs over them from frame to frame.
class ItemKit
{
public:
    enum class Shape
    {
        Gem, ///< anything not listed
        Arrow,
        ArrowBundle,
        Potion,
        Key,
        Flint,
        Log,
        Plank,
        Bottle,
        Drumstick,
        Roast,
        Orb
    };

    /// The shape of the item registered under that name.
    static Shape shapeOf(const std::string& name);
    static void draw(Canvas& canvas, Shape shape, const Pose& pose);
};

} // namespace datagen

#endif
