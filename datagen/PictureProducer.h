#ifndef DATAGEN_PICTUREPRODUCER_H
#define DATAGEN_PICTUREPRODUCER_H

#include "datagen/AssetRow.h"
#include "datagen/Canvas.h"

#include <string>

namespace datagen
{

/// Draws the pictures of the table's rows: still images (with the few whose use asks for a particular look) and the
/// frames of animations. Each shows what it is by its look; only a prop with no look of its own is labelled with
/// its name (and an animation's frame with its action and number) where there is room.
class PictureProducer
{
public:
    /// The still image of an Image row (stacked button states included).
    static Canvas picture(const AssetRow& row);
    /// Frame index (0-based) of an animation row.
    static Canvas frame(const AssetRow& row, int index);
};

} // namespace datagen

#endif
