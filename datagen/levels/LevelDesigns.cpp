/*
 * Looks up a section by name in one static table, Designs, which pairs each name with the function
 * that builds its layout. The list of names is read from the same table, so names and designs stay
 * in step and one new row extends both.
 */
#include "datagen/levels/LevelDesigns.h"

namespace datagen
{

namespace
{

/// One row per section, in the level list's order.
const struct
{
    const char* section;
    LevelLayout (*design)();
} Designs[] = {
    {"level1", LevelDesigns::level1}, {"labyrinth", LevelDesigns::labyrinth},   {"level2-1", LevelDesigns::forest},
    {"mirror", LevelDesigns::mirror}, {"level2-2", LevelDesigns::cave},         {"level3ISO", LevelDesigns::village},
    {"level3", LevelDesigns::prison}, {"level3Stairs", LevelDesigns::stairway}, {"levelBoss", LevelDesigns::arena}};

} // namespace

const std::vector<std::string>& LevelDesigns::sectionNames()
{
    // Filled on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> names = []
    {
        std::vector<std::string> made;
        for (const auto& row : Designs)
            made.emplace_back(row.section);
        return made;
    }();
    return names;
}

LevelLayout LevelDesigns::layout(const std::string& name)
{
    for (const auto& row : Designs)
        if (name == row.section)
            return row.design();
    // An unknown name is no error: the result has a one-screen world size but an empty zone list.
    return LevelLayout(name, LevelLayout::ScreenWidth, LevelLayout::ScreenHeight);
}

void LevelDesigns::addSky(LevelLayout& layout)
{
    layout.setBackdrop(Backdrop::Sky);
    layout.addFarLayer(200);
    layout.addFarLayer(150);
}

void LevelDesigns::addRock(LevelLayout& layout)
{
    layout.setBackdrop(Backdrop::Rock);
    layout.addFarLayer(200);
    layout.addFarLayer(150);
}

} // namespace datagen
