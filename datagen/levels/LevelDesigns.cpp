#include "datagen/levels/LevelDesigns.h"

namespace datagen
{

LevelLayout LevelDesigns::layout(const std::string& name)
{
    using Design = LevelLayout (*)();
    static const struct
    {
        const char* section;
        Design design;
    } designs[] = {{"level1", level1},     {"labyrinth", labyrinth}, {"mirror", mirror},
                   {"level2-1", forest},   {"level2-2", cave},       {"level3ISO", village},
                   {"level3", prison},     {"level3Stairs", stairway}, {"levelBoss", arena}};
    for (const auto& entry : designs)
        if (name == entry.section)
            return entry.design();
    return LevelLayout(name, LevelLayout::ScreenWidth, LevelLayout::ScreenHeight);
}

void LevelDesigns::addSky(LevelLayout& layout)
{
    layout.addFarLayer(200);
    layout.addFarLayer(150);
}

} // namespace datagen
