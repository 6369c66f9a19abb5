#ifndef DATAGEN_LEVELS_ROOMPAINTER_H
#define DATAGEN_LEVELS_ROOMPAINTER_H

#include "datagen/Canvas.h"
#include "datagen/levels/GroundPainter.h"
#include "datagen/levels/LevelLayout.h"

namespace datagen
{

/// The pictures of a room seen from above (GroundLook::RoomFromAbove), at GroundPainter's quarter scale. A screen's
/// picture is opaque: flagstones, then the marks on them (a ring for a square mark, a lit patch for another, steps
/// going down for the exit, a red patch for a hazard), then the walls, stone from above with a dark rim and a
/// shadow cast on the floor below and to the right. A far layer is plain dark ground: it shows only where no screen
/// is.
class RoomPainter
{
public:
    /// Paints element of layout into canvas, which has the element's painted size.
    static void paint(const LevelLayout& layout, const PaintedElement& element, Canvas& canvas);
};

} // namespace datagen

#endif
