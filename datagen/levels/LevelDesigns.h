#ifndef DATAGEN_LEVELS_LEVELDESIGNS_H
#define DATAGEN_LEVELS_LEVELDESIGNS_H

#include "datagen/levels/LevelLayout.h"

#include <string>

namespace datagen
{

/// The designed ground of each section: the forest, the stairway and the boss arena in full; the other sections
/// their screens and a floor under each start.
class LevelDesigns
{
public:
    /// The layout of section name; an empty layout (no screen) for an unknown name.
    static LevelLayout layout(const std::string& name);

    static LevelLayout forest();
    static LevelLayout stairway();
    static LevelLayout arena();
    /// The screens of a section without a design yet, a floor under each of its starts.
    static LevelLayout provisional(const std::string& name);
};

} // namespace datagen

#endif
