// LevelKit's resource rows on a real display: loading a picture makes its texture, so these need OpenGL.
#include "game/levels/LevelKit.h"

#include "Core/DataManager.h"
#include "game/common/DataPaths.h"
#include "support/GameStateSupport.h"
#include "support/LevelFixture.h"
#include "support/display/RequireDisplay.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{

using LevelKitDisplayTest = testsupport::LevelFixture;

// Follows one row of each kind from file to data manager and back out, with a fourth row marked as
// kept to show that unloading skips it.
TEST_F(LevelKitDisplayTest, ResourceRowsLoadByKindAndUnloadKeepsTheKeptRows)
{
    KEOLI_REQUIRE_DISPLAY();
    testsupport::DataTree tree;
    tree.writeImage("Kit/wall.png", 8, 8, sf::Color::Red);
    tree.writeImage("Kit/door.png", 8, 8, sf::Color::Blue);
    tree.writeImage("Kit/glow0.png", 4, 4, sf::Color::White);
    tree.writeSound("Kit/bell.ogg", 0.1f);
    // The animation's name stands inside the file, while its row gives only a path. That is why
    // the lookups below use kitGlow.
    std::ofstream(tree.dataPath("Kit/glow.anm"))
        << "Animation kitGlow\n{\nisSpriteSheet 0\nloops -1\nFrames 1\n{\nglow0.png -1 -1 -1 100\n}\n}\n";
    const LevelKit::Resource rows[] = {
        LevelKit::image("kitWall", "Kit/wall.png"),
        LevelKit::animation("Kit/glow.anm"),
        LevelKit::sound("kitBell", "Kit/bell.ogg"),
        LevelKit::kept(LevelKit::image("kitDoor", "Kit/door.png")),
    };
    // The paths come back in row order, kept row included, before anything has been loaded.
    EXPECT_EQ(LevelKit::files(rows), (std::vector<std::string>{dataFile("Kit/wall.png"), dataFile("Kit/glow.anm"),
                                                               dataFile("Kit/bell.ogg"), dataFile("Kit/door.png")}));

    ombel::DataManager* data = ombel::DataManager::getInstance();
    LevelKit::load(rows);
    EXPECT_TRUE(data->containsImage("kitWall"));
    EXPECT_NE(data->getAnimation("kitGlow", ""), nullptr);
    EXPECT_NE(data->getSound("kitBell"), nullptr);
    EXPECT_TRUE(data->containsImage("kitDoor"));

    // The same rows are passed as for loading; only the kept door may survive.
    LevelKit::unload(rows);
    EXPECT_FALSE(data->containsImage("kitWall"));
    EXPECT_EQ(data->getAnimation("kitGlow", ""), nullptr);
    EXPECT_EQ(data->getSound("kitBell"), nullptr);
    EXPECT_TRUE(data->containsImage("kitDoor"));
    // The kept image would otherwise stay in the shared data manager and be seen by later tests.
    data->unloadImage("kitDoor", nullptr, false);
}

// The single-row load reports success as a bool, and a failed load must leave no entry under its
// key.
TEST_F(LevelKitDisplayTest, ARowLoadedAloneSaysWhetherItsFileLoaded)
{
    KEOLI_REQUIRE_DISPLAY();
    testsupport::DataTree tree;
    tree.writeImage("Kit/wall.png", 8, 8, sf::Color::Red);
    ombel::DataManager* data = ombel::DataManager::getInstance();
    EXPECT_TRUE(LevelKit::load(LevelKit::image("kitWall", "Kit/wall.png")));
    EXPECT_TRUE(data->containsImage("kitWall"));
    // This picture was never written to the tree, so the load has to fail.
    EXPECT_FALSE(LevelKit::load(LevelKit::image("kitMissing", "Kit/missing.png")));
    EXPECT_FALSE(data->containsImage("kitMissing"));
    // Checks the same answer for the sound kind, which loads by another route than images.
    EXPECT_FALSE(LevelKit::load(LevelKit::sound("kitSilent", "Kit/missing.ogg")));
    EXPECT_EQ(data->getSound("kitSilent"), nullptr);
    data->unloadImage("kitWall", nullptr, false);
}

} // namespace
