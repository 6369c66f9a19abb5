// The offbody check over levels built on the generated data tree, against deliberate faults built by the test: a
// slab of the arena drawn while its platform is off ("bodiless"), the first level's mine boulder drawn at twice its
// body's size (its picture beyond its body on every side); and their sound counterparts, which trace nothing of
// theirs.
#include "tests/e2e/OffBodyCheck.h"

#include "Physics/DynamicObject.h"
#include "Physics/PhysicObject.h"
#include "game/common/ProgramState.h"
#include "game/entities/BodyPicturesSource.h"
#include "game/entities/Mine.h"
#include "game/levels/Level1.h"
#include "game/levels/LevelBoss.h"
#include "game/levels/level1/MineHandOff.h"
#include "game/states/Camera.h"
#include "game/states/LevelRegistry.h"
#include "game/states/StateManager.h"
#include "game/states/StateRegistry.h"
#include "graphics/Sprite.h"
#include "support/display/GeneratedLevelFixture.h"
#include "tests/e2e/BodyShapes.h"
#include "tests/e2e/TraceRecorder.h"
#include "tests/shared/PictureNames.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

void registerGameStates(StateRegistry& registry);

namespace
{

class OffBodyCheckDisplayTest : public testsupport::GeneratedLevelFixture
{
protected:
    OffBodyCheckDisplayTest() : GeneratedLevelFixture("keoli-offbody-") {}

    void SetUp() override
    {
        GeneratedLevelFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        registerGameStates(*StateRegistry::getInstance());
    }

    /// The level made by make built on the generated section under flag, as the check finds it after the loading
    /// screen.
    MotherState* open(const char* section, int flag, const std::function<MotherState*()>& make)
    {
        LevelRegistry* registry = LevelRegistry::getInstance();
        registry->loadList(LevelList);
        EXPECT_TRUE(registry->switchTo(section)) << section;
        dropLevel();
        StateManager::getInstance()->currentStateFlag = flag;
        MotherState* state = make();
        StateManager::getInstance()->currentState = state;
        m_check.sectionLoaded();
        m_check.switched();
        return state;
    }

    /// The first pair owner declares, its first picture and its first body; false when none.
    static bool pairOf(const MotherState* level, const std::string& owner, const ombel::Sprite*& picture,
                       const kinra::PhysicObject*& body)
    {
        BodyPictures pairs;
        dynamic_cast<const BodyPicturesSource&>(*level).declareBodyPictures(pairs);
        for (std::size_t i = 0; i < pairs.size(); ++i)
            if (pairs[i].owner != nullptr && owner == pairs[i].owner && pairs[i].pictureCount > 0 &&
                pairs[i].bodyCount > 0)
            {
                picture = pairs.picturesOf(pairs[i])[0];
                body = pairs.bodiesOf(pairs[i])[0];
                return true;
            }
        return false;
    }

    /// A frame as the check sees it: an update that places the pictures, then a draw of picture alone with the view
    /// centred on centre; the lines the check traced in it.
    std::vector<std::string> checkedFrame(const ombel::Sprite& picture, kinra::Vector2<float> centre)
    {
        m_check.beforeUpdate();
        m_check.afterUpdate();
        Camera::getInstance()->setCenter(centre);
        m_check.drawn(picture);
        const std::size_t first = m_trace.size();
        m_check.afterDraw();
        std::vector<std::string> lines;
        // Less each line's frame number.
        for (std::size_t i = first; i < m_trace.size(); ++i)
            lines.push_back(m_trace.written()[i].substr(m_trace.written()[i].find(' ') + 1));
        return lines;
    }

    e2e::TraceRecorder m_trace;
    e2e::OffBodyCheck m_check{m_trace};
};

/// The lines of lines that hold text.
std::vector<std::string> holding(const std::vector<std::string>& lines, const std::string& text)
{
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos)
            found.push_back(line);
    return found;
}

std::string listed(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += "\n  " + line;
    return text;
}

// A slab drawn while its platform is off shows a floor that is not there: "bodiless". Drawn while it holds, over its
// body, it traces nothing.
TEST_F(OffBodyCheckDisplayTest, ASlabDrawnWhileItsPlatformIsOffIsBodiless)
{
    auto* arena = static_cast<LevelBoss*>(open("levelBoss", STATE_LEVEL_BOSS, [] { return new LevelBoss(); }));
    const ombel::Sprite* slab = nullptr;
    const kinra::PhysicObject* platform = nullptr;
    ASSERT_TRUE(pairOf(arena, "ArenaPlatform", slab, platform)) << "the arena declares no platform with its slab";
    ASSERT_FALSE(platform->isActive()) << "the platforms are built off";
    const std::string name = picturenames::shown(*slab);
    const kinra::Vector2<float> centre = platform->getPosition();

    const std::vector<std::string> off = checkedFrame(*slab, centre);
    EXPECT_EQ(holding(off, name), std::vector<std::string>{"offbody bodiless " + name}) << listed(off);

    arena->platforms.front()->setActive(true);
    const std::vector<std::string> on = checkedFrame(*slab, centre);
    EXPECT_TRUE(holding(on, name).empty()) << listed(on);
}

// The mine's boulder drawn at twice its body's size shows rock that stops nothing on every side; drawn at its body's
// size it traces nothing.
TEST_F(OffBodyCheckDisplayTest, TheMineBoulderDrawnAtTwiceItsBodysSizeReachesBeyondItOnEverySide)
{
    auto* level = static_cast<Level1*>(open("level1", STATE_LEVEL1, [] { return new Level1(); }));
    const ombel::Sprite* shown = nullptr;
    const kinra::PhysicObject* body = nullptr;
    ASSERT_TRUE(pairOf(level, "MineBoulder", shown, body)) << "the first level declares no boulder with its picture";
    ombel::Sprite& boulder = *level->mine->mine().rock->graphic;
    ASSERT_EQ(&boulder, shown);
    e2e::offbody::Box box{};
    ASSERT_TRUE(e2e::offbody::boxOf(*body, box));
    const std::string name = picturenames::shown(boulder);
    // The scale that lays the whole picture over the body's box, and twice it.
    const float fits = (box.right - box.left) / static_cast<float>(boulder.getWidth());
    const kinra::Vector2<float> centre = body->getPosition();

    // Scaled, then placed on its body as the mine's update places it; nothing else of the level runs meanwhile.
    boulder.setScale(2.f * fits, 2.f * fits);
    boulder.setPosition(centre, 1);
    const std::vector<std::string> twice = checkedFrame(boulder, centre);
    for (const char* side : {" left -", " right -", " top -", " bottom -"})
        EXPECT_EQ(holding(twice, name + side).size(), 1u) << side << listed(twice);

    boulder.setScale(fits, fits);
    boulder.setPosition(centre, 1);
    const std::vector<std::string> fitting = checkedFrame(boulder, centre);
    EXPECT_TRUE(holding(fitting, name).empty()) << listed(fitting);
}

} // namespace
