// LevelSection parsing, parallax and screen finders, and LevelRegistry's names, on section texts without loading;
// section and list files that cannot be read or are cut short, and sections that do not load for want of ground.
#include "game/states/LevelSection.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/states/Camera.h"
#include "game/states/GameManager.h"
#include "game/states/IngameState.h"
#include "game/states/LevelRegistry.h"
#include "support/GameStateSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{

/// Five elements of depths 200, 100, 99, 98, 0; element 3 has no x; two screens sharing the edge x = 1280.
const std::string FixtureText = "name=fixture;physic_group_id=3;element_count=5;"
                                "element_0_x=10;element_0_y=20;element_0_z=200;element_0_width=64;element_0_height=32;"
                                "element_0_origin_x=100;element_0_origin_y=40;element_0_file=a.png;element_0_anim=NULL;"
                                "element_1_x=30;element_1_y=40;element_1_z=100;element_1_origin_x=500;"
                                "element_2_x=50;element_2_y=60;element_2_z=99;element_2_origin_x=500;"
                                "element_3_y=80;element_3_z=98;element_3_origin_x=100;element_3_origin_y=0;"
                                "element_4_x=70;element_4_y=90;element_4_z=0;"
                                "svg_count=2;svg_0_x=0;svg_0_y=0;svg_0_direction=2;svg_0_file=s0.svg;"
                                "svg_1_x=1280;svg_1_y=0;svg_1_direction=8;svg_1_file=s1.svg;";

// Gives the first element of a depth. The depth must be present, since at throws for an unknown
// key.
const LevelElement& elementAt(const LevelSection& section, int depth)
{
    return section.getLayers().at(depth).front();
}

TEST(LevelSectionParseTest, ReadsElementsByDepthAndScreensInFileOrder)
{
    const auto section = LevelSection::fromText(FixtureText);
    EXPECT_EQ(section->getName(), "fixture");
    EXPECT_EQ(section->getPhysicGroupId(), 3);
    ASSERT_EQ(section->getLayers().size(), 5u);
    const LevelElement& far = elementAt(*section, 200);
    // Depth 200: f = 1, so the base is the position less the origin.
    EXPECT_EQ(far.baseX, -90.f);
    // The same rule on the other axis: 20 - 40 = -20.
    EXPECT_EQ(far.baseY, -20.f);
    EXPECT_EQ(far.width, 64.f);
    EXPECT_EQ(far.height, 32.f);
    EXPECT_EQ(far.file, "a.png");
    // The word NULL is kept as plain text by the parser; it does not become an empty string.
    EXPECT_EQ(far.anim, "NULL");
    // Parsing makes no sprite; that is left to the loading of the graphics.
    EXPECT_EQ(far.sprite, nullptr);
    // The base is the position less f times the origin, with f = depth / 100 - 1. Here f is 0, so
    // the origin of 500 has no effect and x stays 30.
    EXPECT_EQ(elementAt(*section, 100).baseX, 30.f) << "f = 0 at depth 100";
    // 50 + 0.01 * 500 = 55. The parallax treats this same depth as fixed, so the two uses of f
    // must not be merged without care.
    EXPECT_EQ(elementAt(*section, 99).baseX, 55.f) << "parsing keeps f = -0.01 at depth 99";
    // f is -0.02 here, so the base is 0 + 0.02 * 100 = 2.
    EXPECT_EQ(elementAt(*section, 98).baseX, 2.f) << "a missing x reads 0";
    ASSERT_EQ(section->getZones().size(), 2u);
    EXPECT_EQ(section->getZones()[1].x, 1280);
    EXPECT_EQ(section->getZones()[1].direction, 8);
    EXPECT_EQ(section->getZones()[1].file, "s1.svg");
    EXPECT_EQ(section->getZones()[1].loaded, 0);
}

TEST(LevelSectionParseTest, ExtremeNumbersStayFiniteAndHugeCountsAreRefused)
{
    // The lowest depth gives an f of about -21 million, and multiplied by the largest origin this
    // is about 4.6e16. That is far beyond an int but well within a float, so the sum has to be
    // done in floating point, and the base comes out positive.
    const auto deep = LevelSection::fromText("element_count=1;element_0_z=-2147483648;element_0_origin_x=2147483647;");
    const LevelElement& element = deep->getLayers().at(INT_MIN).front();
    EXPECT_TRUE(std::isfinite(element.baseX));
    EXPECT_GT(element.baseX, 0.f);
    // The first count fits a 32-bit int and the second does not. Either must leave its list empty,
    // without first making room for that many entries.
    const auto huge = LevelSection::fromText("element_count=2000000000;svg_count=99999999999;");
    EXPECT_TRUE(huge->getLayers().empty());
    EXPECT_TRUE(huge->getZones().empty());
    const auto empty = LevelSection::fromText("");
    EXPECT_EQ(empty->getName(), "");
    EXPECT_TRUE(empty->getZones().empty());
}

TEST(LevelSectionParseTest, AMissingFileIsAnEmptySection)
{
    LevelSection section("/nonexistent/keoli/section.txt");
    EXPECT_EQ(section.getName(), "");
    EXPECT_TRUE(section.getLayers().empty());
}

/// Every key a section gives, for one element and one screen.
const std::string WholeText =
    "name=whole;physic_group_id=3;element_count=1;element_0_x=0;element_0_y=0;element_0_z=100;"
    "element_0_width=8;element_0_height=8;element_0_origin_x=0;element_0_origin_y=0;"
    "element_0_file=../a.png;element_0_anim=NULL;"
    "svg_count=1;svg_0_x=0;svg_0_y=0;svg_0_direction=0;svg_0_file=s.svg;";

// A section file that cannot be read or lacks a value is one line naming the file and why; a whole one says nothing.
TEST(LevelSectionParseTest, AnUnreadableOrCutFileSaysWhy)
{
    const testsupport::DataTree tree;
    const std::filesystem::path folder = tree.dataPath("Level");
    std::filesystem::create_directories(folder);
    // The stream is a temporary, closed at the end of its statement, so the text is on disk before
    // the path is handed back.
    const auto write = [&folder](const char* name, const std::string& text)
    {
        std::ofstream(folder / name) << text;
        return (folder / name).string();
    };
    // The first cut keeps 18 characters from the start of element_0_file, so the text ends in the
    // middle of a value, at "element_0_file=../". The second stops just before the key svg_0_file,
    // so a screen is counted but has no file.
    const struct
    {
        std::string path;
        std::string reason; ///< empty: nothing logged
        std::string name;
    } cases[] = {
        {(folder / "none.txt").string(), "missing", ""},
        {write("empty.txt", ""), "empty", ""},
        {write("cut.txt", WholeText.substr(0, WholeText.find("element_0_file") + 18)),
         "incomplete, no value for svg_count", "whole"},
        {write("noscreen.txt", WholeText.substr(0, WholeText.find("svg_0_file"))),
         "incomplete, no value for svg_0_file", "whole"},
        {write("whole.txt", WholeText), "", "whole"},
    };
    for (const auto& c : cases)
    {
        // Both streams are captured around the constructor alone: the message has to go to the
        // error stream, and the standard output has to stay empty.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const LevelSection section(c.path);
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.path;
        EXPECT_EQ(errors, c.reason.empty() ? "" : "Unable to load level section " + c.path + ": " + c.reason + "\n");
        // The name stands before both cuts, so it is still read from an incomplete file. An
        // incomplete section can therefore be found by name even though it cannot be loaded.
        EXPECT_EQ(section.getName(), c.name) << c.path;
    }
}

TEST(LevelSectionParallaxTest, FarLayersFollowTheCameraAndNearOnesMoveAgainstIt)
{
    const auto section = LevelSection::fromText(FixtureText);
    // The camera travels (100, 50) from the reference view.
    section->updateParallaxAt(740.f, 410.f);
    // Each offset is f times the travel: at depth 98, -0.02 * 100 = -2 and -0.02 * 50 = -1. Depth
    // 99 is the exception and stays at 0, although its f of -0.01 would give -1 and -0.5.
    const struct
    {
        int depth;
        float dx;
        float dy;
    } cases[] = {{200, 100.f, 50.f}, {100, 0.f, 0.f}, {99, 0.f, 0.f}, {98, -2.f, -1.f}, {0, -100.f, -50.f}};
    for (const auto& c : cases)
    {
        const LevelElement& element = elementAt(*section, c.depth);
        // The difference from the base leaves only the parallax, whatever position and origin the
        // element has.
        EXPECT_FLOAT_EQ(element.drawnX - element.baseX, c.dx) << c.depth;
        EXPECT_FLOAT_EQ(element.drawnY - element.baseY, c.dy) << c.depth;
    }
}

TEST(LevelSectionZoneTest, ClosedRangesFindTheFirstScreenOnASharedEdge)
{
    const auto section = LevelSection::fromText(FixtureText);
    // The finders return pointers into the section's own list, so the addresses are compared and
    // not the contents.
    const CameraZone* zones = section->getZones().data();
    // The range tested is [1280, 1281], which touches the first screen's right edge and also lies
    // in the second screen. The earlier one in the file wins.
    EXPECT_EQ(section->findZoneAt(1280.f, 100.f), &zones[0]);
    // One pixel further, [1281, 1282] no longer touches the first screen.
    EXPECT_EQ(section->findZoneAt(1281.f, 100.f), &zones[1]);
    EXPECT_EQ(section->findZoneAt(-1.f, 100.f), &zones[0]) << "[x, x + 1] touches the left edge";
    // [-1.5, -0.5] ends before the left edge at 0, so no screen is found and the result is null,
    // which callers have to expect.
    EXPECT_EQ(section->findZoneAt(-1.5f, 100.f), nullptr);
    EXPECT_EQ(section->findZoneAt(100.f, 721.f), nullptr);
}

using LevelSectionStateTest = testsupport::GameStateFixture;

TEST_F(LevelSectionStateTest, FindersUseTheCameraCentreAndThePlayer)
{
    const auto section = LevelSection::fromText(FixtureText);
    // The camera stands on the shared edge, which belongs to the first screen, and the player
    // stands inside the second. The two finders must therefore give different answers, and using
    // the wrong point would show.
    Camera::getInstance()->setCenter(kinra::Vector2<float>(1280.f, 360.f));
    currentPlayer()->x = 1500.f;
    currentPlayer()->y = 10.f;
    EXPECT_EQ(section->findCameraZone(), &section->getZones()[0]);
    EXPECT_EQ(section->findPlayerZone(), &section->getZones()[1]);
}

TEST_F(LevelSectionStateTest, ARepeatedNameKeepsTheLaterSection)
{
    LevelRegistry* registry = LevelRegistry::getInstance();
    registry->addSection(LevelSection::fromText("name=twice;physic_group_id=3;"));
    registry->addSection(LevelSection::fromText("name=twice;physic_group_id=12;"));
    ASSERT_NE(registry->findSection("twice"), nullptr);
    // The two sections differ only in their group id, so 12 shows that the later one was kept.
    EXPECT_EQ(registry->findSection("twice")->getPhysicGroupId(), 12);
    EXPECT_EQ(registry->getSectionCount(), 1u);
}

TEST_F(LevelSectionStateTest, AnUnknownNameLeavesNoSectionAndAFrameStillRuns)
{
    LevelRegistry* registry = LevelRegistry::getInstance();
    // The screen's shapes file is given as NULL, and the section still loads. This differs from a
    // file that is named but cannot be read, which makes the switch fail.
    registry->addSection(LevelSection::fromText("name=known;physic_group_id=3;svg_count=1;svg_0_file=NULL;"));
    EXPECT_TRUE(registry->switchTo("known"));
    ASSERT_NE(registry->getCurrentSection(), nullptr);
    // The loading screen says what the failure leads to; the registry says nothing.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // The failed switch must also drop the section that was current, so the known one does not
    // stay in place under a wrong name.
    EXPECT_FALSE(registry->switchTo("unknown"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(registry->getCurrentSection(), nullptr);
    IngameState level;
    // The player is put far to the right of the view, so any following by the camera would show in
    // its centre.
    currentPlayer()->x = 2000.f;
    // No camera snap is pending, so the update and the draw below run as an ordinary frame with no
    // section to take screens from.
    GameManager::getInstance()->cameraReset = 0;
    GameManager::getInstance()->frameTime = 0.025f;
    GameManager::getInstance()->update();
    level.draw();
    // Without a current section there are no screens to follow, so the centre stays where it was
    // although the player is at 2000.
    EXPECT_EQ(Camera::getInstance()->getCenter(), sf::Vector2f(640.f, 360.f));
}

// A section whose file is cut short, or one of whose screens has no readable shapes file, does not load: the switch
// gives false, leaves no section current and no collider behind, and the shapes file is named in one line.
TEST_F(LevelSectionStateTest, ASectionWithoutItsGroundDoesNotLoad)
{
    testsupport::DataTree tree;
    const std::string floor = tree.dataPath("floor.svg").string();
    std::ofstream(floor) << "<svg width=\"1280\" height=\"720\"><rect id=\"g\" x=\"0\" y=\"600\" width=\"1280\" "
                            "height=\"120\"/></svg>";
    // The text ends open after "svg_1_file=", so that each case can supply its own file for the
    // second screen. The first screen has its floor in the case where the second one fails.
    const std::string screens = "svg_count=2;svg_0_x=0;svg_0_y=0;svg_0_direction=2;svg_0_file=" + floor +
                                ";svg_1_x=1280;svg_1_y=0;svg_1_direction=8;svg_1_file=";
    const std::string head = "physic_group_id=3;element_count=0;";
    // The order of the cases matters: the whole section loads first, so group 3 holds colliders
    // when the failing ones run, and their switch has to clear them. The cut keeps 40 characters
    // of the screens, which ends the text inside the key svg_0_direction.
    const struct
    {
        const char* name;
        std::string text;
        bool loads;
        std::string logged; ///< by the switch
    } cases[] = {
        {"whole", head + screens + floor + ";", true, ""},
        {"shapes", head + screens + floor + ".gone;", false,
         "Unable to load collision shapes " + floor + ".gone: missing\n"},
        {"cut", head + screens.substr(0, 40), false, ""},
    };
    LevelRegistry* registry = LevelRegistry::getInstance();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = tree.dataPath(std::string(c.name) + ".txt").string();
        std::ofstream(path) << "name=" << c.name << ";" << c.text;
        // Reading the cut file logs a line of its own. It is captured and dropped here, so that
        // only what the switch logs is compared below.
        testing::internal::CaptureStderr();
        registry->addSection(path);
        testing::internal::GetCapturedStderr();

        testing::internal::CaptureStderr();
        EXPECT_EQ(registry->switchTo(c.name), c.loads);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.logged);
        EXPECT_EQ(registry->getCurrentSection() != nullptr, c.loads);
        // A section that fails to load stays in the registry, so the lookup still finds it and
        // only its loaded state differs.
        EXPECT_EQ(registry->findSection(c.name)->isLoaded(), c.loads);
        // A missing group and an empty one both count as no ground. In the shapes case the first
        // screen's file is readable, so colliders made from it must not be left behind when the
        // second fails.
        const kinra::PhysicGroup* ground = kinra::PhysicManager::getInstance()->getGroup(3);
        EXPECT_EQ(ground != nullptr && !ground->getObjects().empty(), c.loads);
    }
}

// A list entry without a value adds no section and is logged once; the entries around it still load.
TEST_F(LevelSectionStateTest, AListEntryWithoutAValueIsSkippedAndLogged)
{
    testsupport::DataTree tree;
    std::ofstream(tree.dataPath("whole.txt")) << WholeText;
    const std::string list = tree.dataPath("levels").string();
    // The count says 3 but only entry 1 has a value. Entries 0 and 2 both lack one, and the single
    // expected line names the first of them.
    std::ofstream(list) << "parallaxe_count=3;parallaxe_1_file=" << tree.dataPath("whole.txt").string() << ";";
    testing::internal::CaptureStderr();
    LevelRegistry::getInstance()->loadList(list);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Unable to load level list " + list + ": incomplete, no value for parallaxe_0_file\n");
    EXPECT_EQ(LevelRegistry::getInstance()->getSectionCount(), 1u);
    EXPECT_NE(LevelRegistry::getInstance()->findSection("whole"), nullptr);
}

} // namespace
