#ifndef DATAGEN_LEVELS_SKULLOUTLINE_H
#define DATAGEN_LEVELS_SKULLOUTLINE_H

#include "datagen/Canvas.h"
#include "levelnumbers/Level1.h"

#include <vector>

namespace datagen
{

/// The first level's dragon skull as the level places it (levelnumbers/Level1.h): its pictures are drawn over its
/// collider's pentagon.
struct SkullOutline
{
    /// The pentagon's points in the pixels of a picture of that size as the level draws it.
    static std::vector<Point2> inPicture(int width, int height);
};

} // namespace datagen

#endif
