// MotherState, IngameState and isMouseInWindow: the element pass, ownership, the cursor at the pointer from the first
// frame, the joystick cursor and what a level screen deletes.
#include "Core/InputManager.h"
#include "Core/Mouse.h"
#include "Physics/BoundingConvex.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/Sensor.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/states/GameManager.h"
#include "game/states/IngameState.h"
#include "game/states/ScrollView.h"
#include "game/states/StateManager.h"
#include "game/ui/Gui_Element.h"
#include "graphics/Sprite.h"
#include "support/GameStateSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using testsupport::RecordingEntity;

namespace
{

using Journal = std::vector<std::string>;

/// An element whose update returns a fixed answer and records itself.
class RecordingElement : public Gui_Element
{
public:
    RecordingElement(std::string label, bool answer, std::shared_ptr<Journal> journal)
        : Gui_Element(label, kinra::Vector2<float>(0.f, 0.f), kinra::Vector2<float>(10.f, 10.f), false), answer(answer),
          journal(std::move(journal))
    {
    }
    // The body runs before the base class is destroyed, so the name can still be read here.
    ~RecordingElement() override { journal->push_back("delete " + name); }

    bool update() override
    {
        journal->push_back("update " + name);
        return answer;
    }

    bool answer;
    // Shared with the fixture, because the deletions are written while the screen is being
    // destroyed and are read after it is gone.
    std::shared_ptr<Journal> journal;
};

class ScreenStateTest : public testsupport::GameStateFixture
{
protected:
    bool has(const std::string& line) const { return std::count(journal->begin(), journal->end(), line) > 0; }

    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

TEST_F(ScreenStateTest, TheFirstElementReturningTrueEndsThePass)
{
    {
        // The inner block ends the screen's life before the last check, which is how the test sees
        // that the screen owns its elements. The null element is not stored, so three remain.
        MotherState state;
        state.addElement(new RecordingElement("a", false, journal));
        state.addElement(nullptr);
        state.addElement(new RecordingElement("b", true, journal));
        state.addElement(new RecordingElement("c", true, journal));
        EXPECT_EQ(state.elements.size(), 3u);
        state.update();
        // The "c" element also answers true but is not asked, because "b" has already ended the
        // pass.
        const Journal expected = {"update a", "update b"};
        EXPECT_EQ(*journal, expected);
        journal->clear();
    }
    // Elements are deleted from the last to the first, the reverse of the order in which they were
    // added.
    const Journal deleted = {"delete c", "delete b", "delete a"};
    EXPECT_EQ(*journal, deleted);
}

TEST_F(ScreenStateTest, NoWindowMeansThePointerIsNotOverIt)
{
    // The point would lie inside any normal window, so the answer false comes from the missing
    // window and not from the pointer's place.
    display->pointer = sf::Vector2i(10, 10);
    EXPECT_FALSE(isMouseInWindow());
}

// The mouse was made with the pointer at the display's (100, 100): the screen's cursor goes there on the first
// frame, before the mouse has moved, not to the window's corner.
TEST_F(ScreenStateTest, TheCursorStandsAtThePointerBeforeTheMouseMoves)
{
    StateManager::getInstance()->currentState = new MotherState;
    // A frame without a mouse event: the cursor's place has to come from where the pointer was
    // when the mouse was made.
    input();
    MotherState::placeCurrentCursor();
    const kinra::Vector2<float> cursor = StateManager::getInstance()->currentState->cursor->getPosition(1);
    const ombel::Mouse* mouse = ombel::InputManager::getInstance()->getMouse(0);
    // The expected place is not written as a number. The mouse is moved to the same display point
    // by an event, and what it then reports is compared with the cursor.
    input({testsupport::mouseMoved(100, 100)});
    const kinra::Vector2<float> atPointer = mouse->getPosition(false);
    input({testsupport::mouseMoved(0, 0)});
    const kinra::Vector2<float> atCorner = mouse->getPosition(false);
    EXPECT_FLOAT_EQ(cursor.x, atPointer.x);
    EXPECT_FLOAT_EQ(cursor.y, atPointer.y);
    // Guards the two checks above: if the mouse reported the corner for every point, they would
    // pass without showing anything.
    EXPECT_FALSE(cursor == atCorner) << "the cursor stands at the window's corner";
}

TEST_F(ScreenStateTest, TheJoystickMovesThePointerBeyondItsDeadZone)
{
    connectJoystick();
    display->pointer = sf::Vector2i(100, 100);
    (*axes)[4] = 60.f;
    (*axes)[3] = -45.f;
    MotherState::moveCursorByJoystick();
    // Axis 4 moves the pointer sideways and axis 3 up and down: 60 gives +10 in x, and -45 gives
    // -8 in y.
    EXPECT_EQ(display->pointer, sf::Vector2i(110, 92));
    (*axes)[4] = 40.f;
    (*axes)[3] = -40.f;
    MotherState::moveCursorByJoystick();
    // A deflection of 40 in either direction still belongs to the dead zone, so the pointer stays
    // where the first call left it.
    EXPECT_EQ(display->pointer, sf::Vector2i(110, 92));
}

TEST_F(ScreenStateTest, ALevelScreenDeletesItsEntitiesAndTriggersAndSparesThePlayer)
{
    GameManager* world = GameManager::getInstance();
    Player* player = currentPlayer();
    // The group is made before any sensor is given its number, so that the test can watch a sensor
    // enter the group and leave it again.
    kinra::PhysicGroup* group = kinra::PhysicManager::getInstance()->createGroup(4);
    {
        ScrollView level;
        // The world's lists hold plain pointers. From here on the level screen is responsible for
        // deleting what they point to, so the test must not delete it again.
        world->characters.push_back(new RecordingEntity("enemy", journal));
        world->objects.push_back(new RecordingEntity("bonus", journal));
        auto* sensor = new kinra::Sensor(new kinra::BoundingConvex(10.f, 10.f));
        sensor->setPhysicGroupId(4);
        world->triggers.push_back(sensor);
        world->triggers.push_back(new kinra::Sensor(new kinra::BoundingConvex(5.f, 5.f)));
        // The second sensor was given no group, so just one is counted. The count also makes the
        // empty group at the end meaningful.
        ASSERT_EQ(group->getObjects().size(), 1u);
    }
    EXPECT_TRUE(has("delete enemy"));
    EXPECT_TRUE(has("delete bonus"));
    EXPECT_TRUE(world->characters.empty());
    EXPECT_TRUE(world->objects.empty());
    EXPECT_TRUE(world->triggers.empty());
    // Deleting the sensor has to take it out of its group too, or the group would keep a pointer
    // to a deleted object.
    EXPECT_TRUE(group->getObjects().empty());
    EXPECT_EQ(currentPlayer(), player);
}

} // namespace
