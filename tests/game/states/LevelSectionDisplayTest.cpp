// LevelRegistry::switchTo and LevelSection loading and drawing on a real window: pictures and animations of the old
// section released and the new ones loaded, colliders moved to their screens in a new group each time, and the
// layers painted far then near, highest depth first, depth 0 never.
#include "Core/DataManager.h"
#include "Core/SFMLManager.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/PhysicObject.h"
#include "game/states/Camera.h"
#include "game/states/LevelRegistry.h"
#include "game/states/LevelSection.h"
#include "graphics/Sprite.h"
#include "support/GameStateSupport.h"
#include "support/display/RequireDisplay.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

namespace
{

// The section texts name their files under this root, while the tests write them through
// tree.dataPath. Both must lead to the same folder, or the loads would find nothing.
const std::string Root = "../../../Data/";

// Writes small sections with plain coloured pictures into a data tree, then loads them through the
// registry or straight from text, so that a pixel's colour tells which layer was painted there.
class LevelSectionDisplayTest : public testsupport::GameStateFixture
{
protected:
    void write(const std::string& relative, const std::string& text)
    {
        // An output stream does not create missing folders, so the parent path has to exist before
        // the file is opened.
        std::filesystem::create_directories(tree.dataPath(relative).parent_path());
        std::ofstream(tree.dataPath(relative), std::ios::binary) << text;
    }

    /// Section A: a still picture, an animation and one screen at (1280, 720) with a 30 x 40 rectangle at
    /// (10, 20); section B: a still picture and one screen with two shapes.
    void writeSections()
    {
        // The picture is 32 x 16 but its element asks for 64 x 64, so the sprite must be scaled by
        // 2 across and by 4 down. A single factor for both axes would fail the size checks.
        tree.writeImage("Level/A/a.png", 32, 16, sf::Color::Red);
        tree.writeImage("Level/A/f0.png", 8, 8, sf::Color::Green);
        write("Level/A/walk.anm",
              "Animation walkA\n{\nisSpriteSheet 0\nloops -1\nFrames 1\n{\nf0.png -1 -1 -1 100\n}\n}\n");
        write("Level/A/s.svg", "<svg width=\"1280\" height=\"720\"><rect id=\"r\" x=\"10\" y=\"20\" width=\"30\" "
                               "height=\"40\"/></svg>");
        // Sections A and B use the same physics group, 3, so a switch has to replace that group's
        // contents and cannot simply fill another one. Depth 150 puts the picture in a far layer,
        // depth 50 puts the animation in a near one.
        write("Level/A/section.txt", "name=A;physic_group_id=3;element_count=2;"
                                     "element_0_x=0;element_0_y=0;element_0_origin_x=0;element_0_origin_y=0;element_0_z=150;element_0_width=64;element_0_height=64;element_0_file=" +
                                         Root + "Level/A/a.png;element_0_anim=NULL;" +
                                         "element_1_x=0;element_1_y=0;element_1_origin_x=0;element_1_origin_y=0;element_1_z=50;element_1_width=16;element_1_height=16;"
                                         "element_1_file=" +
                                         Root +
                                         "Level/A/walk.anm;element_1_anim=walkA;"
                                         "svg_count=1;svg_0_x=1280;svg_0_y=720;svg_0_direction=0;svg_0_file=" +
                                         Root + "Level/A/s.svg;");
        tree.writeImage("Level/B/b.png", 16, 16, sf::Color::Blue);
        // One rectangle and one polygon, hence the two colliders expected after switching to B.
        write("Level/B/s.svg", "<svg width=\"1280\" height=\"720\"><rect id=\"g\" x=\"0\" y=\"600\" width=\"1280\" "
                               "height=\"120\"/><polygon id=\"p\" points=\"0,0 10,0 10,10\"/></svg>");
        write("Level/B/section.txt", "name=B;physic_group_id=3;element_count=1;element_0_x=0;element_0_y=0;element_0_origin_x=0;element_0_origin_y=0;element_0_z=100;element_0_width=16;"
                                     "element_0_height=16;element_0_file=" +
                                         Root +
                                         "Level/B/b.png;element_0_anim=NULL;"
                                         "svg_count=1;svg_0_x=0;svg_0_y=0;svg_0_direction=0;svg_0_file=" +
                                         Root + "Level/B/s.svg;");
        write("Level/levels", "parallaxe_count=2;parallaxe_0_file=" + Root +
                                  "Level/A/section.txt;parallaxe_1_file=" + Root + "Level/B/section.txt;");
    }

    // Needs group 3 to exist, so it is called only after a switch has succeeded. The ids are
    // copied and can be compared after the group itself has been replaced.
    std::set<int> colliderIds()
    {
        std::set<int> ids;
        for (const auto& entry : kinra::PhysicManager::getInstance()->getGroup(3)->getObjects())
            ids.insert(entry.first);
        return ids;
    }

    testsupport::DataTree tree;
};

TEST_F(LevelSectionDisplayTest, SwitchingReleasesTheOldSectionAndLoadsTheNewOne)
{
    KEOLI_REQUIRE_DISPLAY();
    writeSections();
    ombel::DataManager* data = ombel::DataManager::getInstance();
    LevelRegistry* registry = LevelRegistry::getInstance();
    registry->loadList(Root + "Level/levels");
    ASSERT_EQ(registry->getSectionCount(), 2u);

    ASSERT_TRUE(registry->switchTo("A"));
    LevelSection* a = registry->findSection("A");
    ASSERT_EQ(registry->getCurrentSection(), a);
    EXPECT_TRUE(a->isLoaded());
    EXPECT_TRUE(static_cast<bool>(data->getImage(Root + "Level/A/a.png")));
    EXPECT_NE(data->getAnimation("walkA"), nullptr);
    const LevelElement& picture = a->getLayers().at(150).front();
    ASSERT_NE(picture.sprite, nullptr);
    EXPECT_EQ(picture.sprite->getGlobalBounds().width, 64.f) << "scaled to the element's size";
    EXPECT_EQ(picture.sprite->getGlobalBounds().height, 64.f);
    ASSERT_EQ(colliderIds().size(), 1u);
    const kinra::PhysicObject* box = kinra::PhysicManager::getInstance()->getGroup(3)->getObjects().begin()->second;
    // The rectangle's centre is (10 + 30 / 2, 20 + 40 / 2) = (25, 40) within its screen, and the
    // screen stands at (1280, 720), which gives (1305, 760).
    EXPECT_EQ(box->getPosition(), kinra::Vector2<float>(1305.f, 760.f)) << "moved to the screen's corner";
    EXPECT_EQ(box->getPhysicGroupId(), 3);
    EXPECT_EQ(a->getZones().front().loaded, 1);
    // Taken before the switch, since the colliders of A are gone afterwards.
    const std::set<int> idsOfA = colliderIds();

    ASSERT_TRUE(registry->switchTo("B"));
    EXPECT_FALSE(a->isLoaded());
    // Unloading keeps the section and its layers in the registry and clears only the sprites, so
    // the pointer a stays usable and A could be loaded again.
    EXPECT_EQ(a->getLayers().at(150).front().sprite, nullptr);
    EXPECT_FALSE(static_cast<bool>(data->getImage(Root + "Level/A/a.png")));
    EXPECT_EQ(data->getAnimation("walkA"), nullptr);
    EXPECT_TRUE(static_cast<bool>(data->getImage(Root + "Level/B/b.png")));
    const std::set<int> idsOfB = colliderIds();
    EXPECT_EQ(idsOfB.size(), 2u);
    // The two sections have no collider id in common, so nothing of A's ground can be left in the
    // group.
    for (int id : idsOfA)
        EXPECT_EQ(idsOfB.count(id), 0u);

    // Switching to the section that is already current is a full reload. Its pictures must be
    // present afterwards, so releasing the old ones must not take away what was just loaded.
    ASSERT_TRUE(registry->switchTo("B"));
    EXPECT_TRUE(registry->getCurrentSection()->isLoaded());
    EXPECT_TRUE(static_cast<bool>(data->getImage(Root + "Level/B/b.png")));
    EXPECT_NE(registry->getCurrentSection()->getLayers().at(100).front().sprite, nullptr);
    const std::set<int> idsReloaded = colliderIds();
    EXPECT_EQ(idsReloaded.size(), 2u);
    for (int id : idsOfB)
        EXPECT_EQ(idsReloaded.count(id), 0u) << "a new group with new colliders";
}

TEST_F(LevelSectionDisplayTest, LayersArePaintedFarThenNearHighestFirstAndDepthZeroNever)
{
    KEOLI_REQUIRE_DISPLAY();
    // Depths 200 and 100 share one place, 99 and 98 share another, and 0 stands alone. Each square
    // shows the last colour painted on it, which gives the order within a pair.
    const struct
    {
        int depth;
        int x;
        sf::Color colour;
    } layers[] = {{200, 0, sf::Color::Red},
                  {100, 0, sf::Color::Green},
                  {99, 200, sf::Color::Blue},
                  {98, 200, sf::Color::White},
                  {0, 400, sf::Color::Yellow}};
    std::string text = "name=order;physic_group_id=3;element_count=5;";
    // The 5 has to match both the array above and the element_count in the text.
    for (int i = 0; i < 5; ++i)
    {
        const std::string file = "Level/O/" + std::to_string(i) + ".png";
        tree.writeImage(file, 10, 10, layers[i].colour);
        const std::string key = "element_" + std::to_string(i) + "_";
        text += key + "x=" + std::to_string(layers[i].x) + ";" + key + "y=0;" + key +
                "z=" + std::to_string(layers[i].depth) + ";" + key + "width=100;" + key + "height=100;" + key +
                "file=" + Root + file + ";" + key + "anim=NULL;";
    }
    auto section = LevelSection::fromText(text);
    section->loadGraphics();
    // This centre is the reference view, where the camera's travel is 0. The parallax adds nothing
    // and the layers stand at the x given in the table.
    Camera::getInstance()->setCenter(kinra::Vector2<float>(640.f, 360.f));
    section->updateParallax();
    const testsupport::DrawnFrame frame(
        [&section]()
        {
            section->drawFar();
            section->drawNear();
        });
    ASSERT_TRUE(frame.isValid());
    EXPECT_EQ(frame.at(50, 50), sf::Color::Green) << "100 over 200";
    EXPECT_EQ(frame.at(250, 50), sf::Color::White) << "98 over 99";
    EXPECT_EQ(frame.at(450, 50), sf::Color::Black) << "depth 0 is not drawn";
    // This section was never handed to the registry, whose switch would otherwise release its
    // graphics, so the test does it.
    section->unloadGraphics();
}

TEST_F(LevelSectionDisplayTest, LayersArePlacedForTheViewTheyAreDrawnIn)
{
    KEOLI_REQUIRE_DISPLAY();
    // A far layer exactly the view's size, a world layer and a near one, placed for one view; the camera then moves
    // by a running hero's frame, and by a snap, before the draw.
    tree.writeImage("Level/P/far.png", 8, 8, sf::Color::Red);
    tree.writeImage("Level/P/near.png", 8, 8, sf::Color::Blue);
    // Element 0 gives no position, which reads as 0. At depth 200 it follows the camera in full
    // and so has to cover the whole view wherever the camera goes.
    auto section = LevelSection::fromText(
        "name=placed;physic_group_id=3;element_count=2;element_0_z=200;element_0_width=1280;element_0_height=720;"
        "element_0_file=" +
        Root +
        "Level/P/far.png;element_0_anim=NULL;element_1_x=2000;element_1_z=50;element_1_width=100;"
        "element_1_height=100;element_1_file=" +
        Root + "Level/P/near.png;element_1_anim=NULL;");
    section->loadGraphics();
    // 14 either way leaves a thin strip bare if the layer lags behind. 1500 is more than the
    // view's width of 1280, so a lagging layer would be out of sight altogether.
    for (const float step : {14.f, -14.f, 1500.f})
    {
        Camera::getInstance()->setCenter(kinra::Vector2<float>(3000.f, 360.f));
        section->updateParallax();
        // The camera moves after the parallax was computed, so the positions from updateParallax
        // are out of date by the step when the drawing starts.
        Camera::getInstance()->setCenter(kinra::Vector2<float>(3000.f + step, 360.f));
        const testsupport::DrawnFrame frame(
            [&section]()
            {
                // The view must be applied before drawing, or the layer would be painted for the
                // camera's earlier position.
                Camera::getInstance()->apply();
                section->drawFar();
            });
        ASSERT_TRUE(frame.isValid());
        const float left = 3000.f + step - 640.f;
        // The samples lie half a pixel inside each edge, and near the middle. The layer is exactly
        // as wide as the view, so a lag of a few pixels shows only at an edge.
        for (const float x : {left + 0.5f, left + 639.5f, left + 1279.5f})
            EXPECT_EQ(frame.at(x, 360.f), sf::Color::Red) << "step " << step << ", x " << x - left;
        // The near layer's element moves against the camera: half its travel from the reference view.
        const LevelElement& nearElement = section->getLayers().at(50).front();
        section->drawNear();
        // Depth 50 gives a factor of 50 / 100 - 1 = -0.5. With a step of 14 the camera has
        // travelled 3014 - 640 = 2374 from the reference view, so the element is drawn at 2000 -
        // 1187 = 813. The reference taken above sees the value that drawNear has just written.
        EXPECT_FLOAT_EQ(nearElement.drawnX, 2000.f - 0.5f * (3000.f + step - 640.f));
    }
    section->unloadGraphics();
}

TEST_F(LevelSectionDisplayTest, APictureWithoutSizeIsNotScaled)
{
    KEOLI_REQUIRE_DISPLAY();
    auto section =
        LevelSection::fromText("element_count=2;element_0_width=64;element_0_height=64;element_0_file=" + Root +
                               "Level/missing.png;element_0_anim=NULL;element_1_width=64;"
                               "element_1_height=64;element_1_file=" +
                               Root + "Level/missing.anm;element_1_anim=nothing;");
    section->loadGraphics();
    // Neither element gives a depth, so both land in layer 0.
    for (const LevelElement& element : section->getLayers().at(0))
    {
        ASSERT_NE(element.sprite, nullptr);
        // A file that is missing leaves a picture of size 0, and 64 divided by 0 would be an
        // infinite scale. The sprite is still made, with its scale left at 1.
        EXPECT_EQ(element.sprite->getScale(), sf::Vector2f(1.f, 1.f)) << element.file;
    }
    section->unloadGraphics();
}

} // namespace
