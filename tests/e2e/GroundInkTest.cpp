#include "tests/e2e/GroundInk.h"

#include "datagen/AssetTable.h"
#include "datagen/LevelProducer.h"
#include "datagen/levels/GroundPainter.h"
#include "datagen/levels/LevelLayout.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

using e2e::GroundInk;
using e2e::offbody::Box;
using e2e::offbody::Role;

/// A section's ground pictures written by the data generator (with their masks) into a folder of their own, and the
/// pictures as the check reads them off the loaded section: each file, its world box and its whole rectangle.
class WrittenSection
{
public:
    explicit WrittenSection(const std::string& section)
        : m_folder(testing::TempDir() + std::to_string(::getpid()) + "_ground_ink_" + section)
    {
        std::filesystem::remove_all(m_folder);
        const datagen::LevelLayout layout = datagen::LevelLayout::of(section);
        for (const datagen::PaintedElement& element : datagen::GroundPainter::elements(layout))
        {
            if (element.zone < 0)
                continue;
            const std::string path = datagen::LevelProducer::picturePath(section, element.file);
            datagen::AssetRow row;
            row.kind = datagen::AssetKind::Image;
            row.path = path;
            row.action = "backdrop";
            EXPECT_TRUE(datagen::LevelProducer::write(row, m_folder)) << path;
            m_pictures.push_back(
                {m_folder + "/" + datagen::AssetTable::relativePath(path),
                 Box{static_cast<float>(element.x), static_cast<float>(element.y),
                     static_cast<float>(element.x + element.width), static_cast<float>(element.y + element.height)},
                 sf::IntRect(0, 0, element.width / element.scale, element.height / element.scale)});
        }
    }
    ~WrittenSection() { std::filesystem::remove_all(m_folder); }
    WrittenSection(const WrittenSection&) = delete;
    WrittenSection& operator=(const WrittenSection&) = delete;

    const std::vector<GroundInk::Picture>& pictures() const { return m_pictures; }

private:
    std::string m_folder;
    std::vector<GroundInk::Picture> m_pictures;
};

/// The stairway's ground as the check reads it, written and read once for the suite.
class GroundInkTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        stairway = new WrittenSection("level3Stairs");
        ground = new GroundInk;
        ground->read(stairway->pictures());
        whole = new std::vector<e2e::InkBoxes::Alpha>;
        for (const GroundInk::Picture& picture : stairway->pictures())
            whole->push_back(e2e::InkBoxes::decode(picture.path));
    }
    static void TearDownTestSuite()
    {
        delete whole;
        delete ground;
        delete stairway;
        whole = nullptr;
        ground = nullptr;
        stairway = nullptr;
    }

    /// Whether the pictures' own alpha inks a world point, as the section's ink was read before the masks.
    static bool pictureInks(float x, float y)
    {
        for (std::size_t i = 0; i < stairway->pictures().size(); ++i)
        {
            const Box& box = stairway->pictures()[i].box;
            const e2e::InkBoxes::Alpha& alpha = (*whole)[i];
            if (x < box.left || x >= box.right || y < box.top || y >= box.bottom)
                continue;
            const float scale = static_cast<float>(alpha.width) / (box.right - box.left);
            if (alpha.inked(static_cast<int>((x - box.left) * scale), static_cast<int>((y - box.top) * scale)))
                return true;
        }
        return false;
    }

    static WrittenSection* stairway;
    static GroundInk* ground;
    static std::vector<e2e::InkBoxes::Alpha>* whole;
};

WrittenSection* GroundInkTest::stairway = nullptr;
GroundInk* GroundInkTest::ground = nullptr;
std::vector<e2e::InkBoxes::Alpha>* GroundInkTest::whole = nullptr;

// The stairway's pictures draw the castle's brick wall over every point of its world; its masks ink the steps and
// the walls at the world's ends, not the brick wall behind them.
TEST_F(GroundInkTest, TheStairwaysStepsAreGroundAndItsBrickWallIsNot)
{
    ASSERT_EQ(ground->masked(), stairway->pictures().size());
    const struct
    {
        const char* what;
        float x, y;
        bool ground;
    } points[] = {
        {"the first step's earth", 300.5f, 650.5f, true}, {"the first step's grass", 300.5f, 560.5f, true},
        {"the fourth step's top", 1200.5f, 400.5f, true}, {"the west wall", 10.5f, 300.5f, true},
        {"the east wall", 2550.5f, 100.5f, true},         {"the wall above the first step", 300.5f, 558.5f, false},
        {"the wall in mid-air", 620.5f, 330.5f, false},   {"the wall above the last step", 2200.5f, 100.5f, false},
        {"the exit's mark", 2520.5f, 200.5f, false},
    };
    for (const auto& point : points)
    {
        EXPECT_EQ(ground->inked(point.x, point.y), point.ground) << point.what;
        EXPECT_TRUE(pictureInks(point.x, point.y)) << point.what << ": drawn by the section's pictures";
    }
}

TEST_F(GroundInkTest, APictureWithoutAMaskInksNothing)
{
    GroundInk unmasked;
    std::vector<GroundInk::Picture> pictures = stairway->pictures();
    for (GroundInk::Picture& picture : pictures)
        picture.path += ".elsewhere.png";
    unmasked.read(pictures);
    EXPECT_EQ(unmasked.masked(), 0u);
    EXPECT_FALSE(unmasked.inked(300.5f, 650.5f));
    unmasked.read(stairway->pictures());
    EXPECT_TRUE(unmasked.inked(300.5f, 650.5f));
    unmasked.clear();
    EXPECT_FALSE(unmasked.inked(300.5f, 650.5f));
}

/// The lines the driver traces for findings on a body named name.
std::string traced(const std::vector<e2e::offbody::Finding>& findings, const std::string& name)
{
    std::string lines;
    for (const e2e::offbody::Finding& finding : findings)
    {
        lines += lines.empty() ? "" : "\n";
        if (finding.kind == e2e::offbody::Kind::Undrawn)
            lines += "offbody undrawn " + name;
        else if (finding.kind == e2e::offbody::Kind::Bare)
            lines += "offbody " + name + " bare " + std::to_string(std::lround(finding.px));
        else
            lines += "offbody " + name + " " + e2e::offbody::sideName(finding.side) + " " +
                     std::to_string(std::lround(finding.px));
    }
    return lines;
}

/// A deliberate fault on the stairway, or its sound counterpart, as one frame of the running game shows it.
struct StairwayFault
{
    const char* name;
    Role role;
    Box body;
    /// Its own picture's ink; empty: it has none.
    Box ink;
    /// The name the check gives it: its picture's, or its group's and centre's.
    const char* traceName;
    const char* expected;
};

// The bandit's strike sensor (135 x 10, 60 px ahead of its body's centre) of a bandit standing on the third step
// (top 440) at x 1000, facing right; its strike picture's ink reaching 5 px past the sensor's end.
constexpr Box StrikeSensor{992.5f, 385.f, 1127.5f, 395.f};
constexpr Box StrikePicture{974.f, 335.f, 1132.5f, 440.f};

Box moved(const Box& box, float dx)
{
    return Box{box.left + dx, box.top, box.right + dx, box.bottom};
}

const StairwayFault StairwayFaults[] = {
    // A 40 x 60 solid no picture shows (group 3, the level's colliders): standing on the first step (its lowest
    // 4 px by the step's grass), in mid-air before the wall, half in the step, and, sound, inside it.
    {"PicturelessSolidOnTheFirstStep",
     Role::Solid,
     {300.f, 500.f, 340.f, 560.f},
     {},
     "3@320,530",
     "offbody 3@320,530 bare 56"},
    {"PicturelessSolidInMidAir",
     Role::Solid,
     {600.f, 300.f, 640.f, 360.f},
     {},
     "3@620,330",
     "offbody undrawn 3@620,330"},
    {"PicturelessSolidHalfInTheStep",
     Role::Solid,
     {300.f, 530.f, 340.f, 590.f},
     {},
     "3@320,560",
     "offbody 3@320,560 bare 39"},
    {"PicturelessSolidInsideTheStep", Role::Solid, {300.f, 600.f, 340.f, 660.f}, {}, "3@320,630", ""},
    // The strike sensor under its picture, and moved 30 px either way.
    {"StrikeSensorUnderItsPicture", Role::Hurting, StrikeSensor, StrikePicture, "Bandit_Attaque", ""},
    {"StrikeSensorThirtyPxAhead", Role::Hurting, moved(StrikeSensor, 30.f), StrikePicture, "Bandit_Attaque",
     "offbody Bandit_Attaque right 25"},
    {"StrikeSensorThirtyPxBehind", Role::Hurting, moved(StrikeSensor, -30.f), StrikePicture, "Bandit_Attaque",
     "offbody Bandit_Attaque left 12"},
};

class GroundInkFaultTest : public GroundInkTest, public testing::WithParamInterface<StairwayFault>
{
};

// Over the stairway's ground as the check reads it, a body in front of the brick wall that no picture of its own
// shows is found, and so is a strike sensor beyond its picture: read whole, the pictures inked all of them.
TEST_P(GroundInkFaultTest, IsFoundInFrontOfTheBrickWall)
{
    const StairwayFault& c = GetParam();
    e2e::offbody::Look look;
    look.role = c.role;
    look.shape.box = c.body;
    look.drawn = !c.ink.empty();
    look.ink = c.ink;
    const Box view{0.f, 0.f, 1280.f, 720.f};
    const e2e::offbody::Inked inked = [](float x, float y) { return ground->inked(x, y); };
    EXPECT_EQ(traced(e2e::offbody::judge(look, view, inked, "Owner", c.traceName), c.traceName), c.expected);
    // The pictures read whole, as the check read them before: the wall inked every point.
    const e2e::offbody::Inked read = [](float x, float y) { return pictureInks(x, y); };
    EXPECT_EQ(traced(e2e::offbody::judge(look, view, read, "Owner", c.traceName), c.traceName), "");
}

INSTANTIATE_TEST_SUITE_P(Faults, GroundInkFaultTest, testing::ValuesIn(StairwayFaults),
                         [](const testing::TestParamInfo<StairwayFault>& info)
                         { return std::string(info.param.name); });

} // namespace
