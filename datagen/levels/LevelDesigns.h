#ifndef DATAGEN_LEVELS_LEVELDESIGNS_H
#define DATAGEN_LEVELS_LEVELDESIGNS_H

#include "datagen/levels/LevelLayout.h"

#include <string>
#include <vector>

namespace datagen
{

/// The designed ground of each section, one file per section in datagen/levels/designs/.
class LevelDesigns
{
public:
    /// The designed sections' names, in the level list's order: one row each in LevelDesigns.cpp.
    static const std::vector<std::string>& sectionNames();
    /// The layout of section name; an empty layout (no screen) for an unknown name.
    static LevelLayout layout(const std::string& name);

    static LevelLayout level1();
    static LevelLayout labyrinth();
    static LevelLayout mirror();
    static LevelLayout forest();
    static LevelLayout cave();
    static LevelLayout village();
    static LevelLayout prison();
    static LevelLayout stairway();
    static LevelLayout arena();

    /// Sky and hills behind a section: its far layers.
    static void addSky(LevelLayout& layout);
    /// A cave's rock behind a section, in every view: its far layers.
    static void addRock(LevelLayout& layout);
};

} // namespace datagen

#endif
