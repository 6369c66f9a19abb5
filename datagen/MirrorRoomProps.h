#ifndef DATAGEN_MIRRORROOMPROPS_H
#define DATAGEN_MIRRORROOMPROPS_H

#include "datagen/AssetRow.h"
#include "datagen/Canvas.h"

namespace datagen
{

/// The mirror room's props seen from above, unlabelled: a mirror ("mir") a silvered bar in a frame of its key colour;
/// the window's curtain ("Rideau1", and the frames of "Rideau" opening and "Rideau_Inverse" closing) a drape across the
/// picture's top band, the part that lies over the window, gathered to both sides as it opens; the trap door ("Trappe")
/// a wooden hatch whose frames swing it open over a dark hole.
class MirrorRoomProps
{
public:
    /// Draws frame index of such a row (0 for a still image) into canvas, the row's size, with the row's key colour;
    /// false, drawing nothing, for any other row.
    static bool draw(const AssetRow& row, int index, Rgba key, Canvas& canvas);
};

} // namespace datagen

#endif
