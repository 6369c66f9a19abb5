#include "datagen/levels/LevelDesigns.h"

namespace datagen
{

namespace
{

/// Sky and hills behind every section.
void addSky(LevelLayout& layout)
{
    layout.addFarLayer(200);
    layout.addFarLayer(150);
}

} // namespace

LevelLayout LevelDesigns::layout(const std::string& name)
{
    if (name == "level2-1")
        return forest();
    if (name == "level3Stairs")
        return stairway();
    if (name == "levelBoss")
        return arena();
    return provisional(name);
}

LevelLayout LevelDesigns::forest()
{
    LevelLayout layout("level2-1", 8960, 720);
    layout.addGrid(7, 1);
    layout.finishZones();
    layout.addRect("wallWest", 0, 0, 20, 480);
    layout.addRect("floor", 0, 480, 6560, 240);
    // The pit has no floor: its platforms, two of them under the thorns.
    layout.addRect("pitLedge1", 6660, 460, 140, 30);
    layout.addRect("pitLedge2", 6900, 426, 300, 30);
    layout.addRect("pitLedge3", 7260, 434, 240, 30);
    layout.addRect("pitLedge4", 7580, 460, 180, 30);
    layout.addRect("floorEast", 7840, 480, 160, 240);
    layout.addRect("step400", 8000, 400, 150, 320);
    layout.addRect("step340", 8150, 340, 810, 380);
    layout.addRect("wallEast", 8600, 0, 360, 340);
    layout.addMark(MarkKind::Hazard, 6981, 349, 117, 77);
    layout.addMark(MarkKind::Hazard, 7320, 357, 117, 77);
    layout.addMark(MarkKind::Sign, 5588, 0, 30, 720);
    layout.addMark(MarkKind::Exit, 8334, 153, 50, 100);
    addSky(layout);
    // Grass in front, below the floor's top.
    layout.addNearLayer(90, 0, 690, 9856, 30);
    return layout;
}

LevelLayout LevelDesigns::stairway()
{
    LevelLayout layout("level3Stairs", 2560, 720);
    layout.addGrid(2, 1);
    layout.finishZones();
    struct Step
    {
        float from;
        float to;
        float top;
    };
    const Step steps[] = {{0, 720, 560},     {720, 900, 500},   {900, 1100, 440}, {1100, 1450, 400},
                          {1450, 1650, 360}, {1650, 1900, 320}, {1900, 2560, 300}};
    int index = 0;
    for (const Step& step : steps)
        layout.addRect("step" + std::to_string(index++), step.from, step.top, step.to - step.from, 720 - step.top);
    layout.addRect("wallWest", 0, 0, 20, 560);
    layout.addRect("wallEast", 2540, 0, 20, 300);
    layout.addMark(MarkKind::Exit, 2500, 160, 40, 140);
    addSky(layout);
    return layout;
}

LevelLayout LevelDesigns::arena()
{
    LevelLayout layout("levelBoss", 2560, 720);
    layout.addGrid(2, 1);
    layout.finishZones();
    layout.addRect("floor", 0, 700, 2560, 20);
    layout.addRect("wallWest", 0, 0, 20, 700);
    layout.addRect("wallEast", 2540, 0, 20, 700);
    addSky(layout);
    return layout;
}

LevelLayout LevelDesigns::provisional(const std::string& name)
{
    if (name == "level1")
    {
        LevelLayout layout(name, 19200, 3600);
        layout.addGrid(15, 5);
        layout.finishZones();
        layout.addRect("outskirts", 0, 1840, 1400, 60);
        layout.addRect("outskirtsStep", 1400, 1990, 100, 60);
        layout.addRect("outskirtsLow", 1500, 2140, 1900, 60);
        layout.addRect("iceCave", 7740, 1980, 1060, 60);
        layout.addRect("mineLedge", 15250, 1740, 310, 60);
        layout.addRect("batCave", 16700, 1740, 400, 60);
        addSky(layout);
        return layout;
    }
    if (name == "labyrinth")
    {
        LevelLayout layout(name, 2560, 1440);
        layout.addGrid(2, 2);
        layout.finishZones();
        layout.addRect("wallWest", 0, 0, 16, 1440);
        layout.addRect("wallEast", 2544, 0, 16, 1440);
        layout.addRect("wallNorthWest", 16, 0, 1884, 16);
        layout.addRect("wallNorthEast", 2100, 0, 444, 16);
        layout.addRect("wallSouth", 16, 1424, 2528, 16);
        layout.addMark(MarkKind::Exit, 1900, 0, 200, 50);
        addSky(layout);
        return layout;
    }
    if (name == "mirror")
    {
        LevelLayout layout(name, 1280, 1440);
        layout.addGrid(1, 2);
        layout.finishZones();
        layout.addRect("wallWest", 0, 0, 52, 1440);
        layout.addRect("wallNorth", 52, 0, 1228, 61);
        layout.addRect("wallSouth", 52, 1400, 1228, 40);
        layout.addRect("wallEast", 1274, 61, 6, 1339);
        addSky(layout);
        return layout;
    }
    if (name == "level2-2")
    {
        LevelLayout layout(name, 6400, 3600);
        layout.addGrid(5, 5);
        layout.finishZones();
        layout.addRect("startFloor", 0, 300, 700, 60);
        addSky(layout);
        return layout;
    }
    if (name == "level3ISO")
    {
        LevelLayout layout(name, 5120, 3600);
        layout.addGrid(4, 5);
        layout.finishZones();
        layout.addRect("wallWest", 0, 0, 16, 3600);
        layout.addRect("wallEast", 5104, 0, 16, 3600);
        layout.addRect("wallNorth", 16, 0, 5088, 16);
        layout.addRect("wallSouth", 16, 3584, 5088, 16);
        addSky(layout);
        return layout;
    }
    if (name == "level3")
    {
        LevelLayout layout(name, 3840, 720);
        layout.addGrid(3, 1);
        layout.finishZones();
        layout.addRect("backWall", 60, 0, 3780, 470);
        layout.addRect("floor", 60, 712, 3780, 8);
        layout.addRect("wallWest", 0, 0, 60, 720);
        addSky(layout);
        return layout;
    }
    return LevelLayout(name, 1280, 720);
}

} // namespace datagen
