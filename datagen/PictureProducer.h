#ifndef DATAGEN_PICTUREPRODUCER_H
#define DATAGEN_PICTUREPRODUCER_H

#include "datagen/AssetRow.h"
#include "datagen/Canvas.h"

#include <string>

namespace datagen
{

/// Draws the pictures of the table's rows: still images (with the few whose use asks for a particular look) and the
/// frames of animations, each labelled with its name, action and frame number where there is room.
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
