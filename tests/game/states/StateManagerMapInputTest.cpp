// StateManager::mapInput and PlayerActions: the thirteen action bytes over frames, the input lock, the joystick
// and the death freeze.
#include "game/entities/Player.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/states/GameManager.h"
#include "game/states/StateManager.h"
#include "graphics/Animation.h"
#include "graphics/Sprite.h"
#include "support/GameStateSupport.h"

#include <gtest/gtest.h>

using testsupport::keyPressed;
using testsupport::keyReleased;

namespace
{

// Tests feed events frame by frame and read the resulting bytes; keys stay down between calls
// until a release event is sent.
class MapInputTest : public testsupport::GameStateFixture
{
protected:
    /// One frame of input, then the mapping; returns the bytes.
    const PlayerActions& map(const std::vector<sf::Event>& events = {})
    {
        // The reference returned is to the manager's live bytes, so the next call changes what an
        // earlier result shows. Read it before mapping again.
        input(events);
        StateManager::getInstance()->mapInput();
        return StateManager::getInstance()->playerActions;
    }

    // A fixture member, so that the animation passed by raw pointer to the player's sprite
    // outlives the test body.
    std::unique_ptr<ombel::Animation> death;
};

// The press frame still reads 0 and the next one 1, while a release takes effect in its own frame.
TEST_F(MapInputTest, MovementCountsFromTheFrameAfterThePress)
{
    EXPECT_EQ(map({keyPressed(sf::Keyboard::Q)}).moveLeft, 0);
    EXPECT_EQ(map().moveLeft, 1);
    EXPECT_EQ(map().moveLeft, 1);
    EXPECT_EQ(map({keyReleased(sf::Keyboard::Q)}).moveLeft, 0);
    EXPECT_EQ(map({keyPressed(sf::Keyboard::Down)}).moveDown, 0);
    EXPECT_EQ(map().moveDown, 1);
}

// The key is still down in the second frame, where the byte is already 0: the press counts, not
// the holding. Each key is released before the next case.
TEST_F(MapInputTest, OneShotActionsLastOneFrame)
{
    struct Case
    {
        sf::Keyboard::Key key;
        std::uint8_t PlayerActions::*byte;
    };
    const Case cases[] = {{sf::Keyboard::Space, &PlayerActions::jump},
                          {sf::Keyboard::E, &PlayerActions::interact},
                          {sf::Keyboard::F, &PlayerActions::togglePause},
                          {sf::Keyboard::Escape, &PlayerActions::openPauseMenu},
                          {sf::Keyboard::L, &PlayerActions::cheatHeal}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(map({keyPressed(c.key)}).*c.byte, 1) << c.key;
        EXPECT_EQ(map().*c.byte, 0) << c.key;
        map({keyReleased(c.key)});
    }
    EXPECT_EQ(map({testsupport::mousePressed(sf::Mouse::Left)}).attack, 1);
    EXPECT_EQ(map().attack, 0);
    EXPECT_EQ(map({testsupport::mousePressed(sf::Mouse::Right)}).shoot, 1);
    EXPECT_EQ(map().shoot, 0);
}

TEST_F(MapInputTest, InteractHeldFollowsThePress)
{
    EXPECT_EQ(map({keyPressed(sf::Keyboard::E)}).interactHeld, 0);
    EXPECT_EQ(map().interactHeld, 1);
    EXPECT_EQ(map({keyReleased(sf::Keyboard::E)}).interactHeld, 0);
}

// With both keys pressed in one frame Control is not yet held, so nothing happens. T is then
// released alone, and its second press finds Control down and warps.
TEST_F(MapInputTest, WarpNeedsControlHeldBeforeT)
{
    EXPECT_EQ(map({keyPressed(sf::Keyboard::LControl), keyPressed(sf::Keyboard::T)}).cheatWarp, 0);
    map({keyReleased(sf::Keyboard::T)});
    EXPECT_EQ(map({keyPressed(sf::Keyboard::T)}).cheatWarp, 1);
    EXPECT_EQ(map().cheatWarp, 0);
}

TEST_F(MapInputTest, InputLockClearsMovementAndCombatButNotThePageAndPauseKeys)
{
    // Q and Control go down a frame early, so that without the lock the next frame would set
    // moveLeft, and cheatWarp with T. Their zeros therefore come from the lock.
    map({keyPressed(sf::Keyboard::Q), keyPressed(sf::Keyboard::LControl)});
    GameManager::getInstance()->inputLock = 1;
    const PlayerActions& actions =
        map({keyPressed(sf::Keyboard::Space), keyPressed(sf::Keyboard::E), keyPressed(sf::Keyboard::T),
             keyPressed(sf::Keyboard::Escape), testsupport::mousePressed(sf::Mouse::Left)});
    EXPECT_EQ(actions.moveLeft, 0);
    EXPECT_EQ(actions.jump, 0);
    EXPECT_EQ(actions.attack, 0);
    EXPECT_EQ(actions.cheatWarp, 0);
    EXPECT_EQ(actions.interact, 1);
    EXPECT_EQ(actions.openPauseMenu, 1);
}

// Axes act from the first frame, without the delay of the direction keys. Axis 2 serves two
// actions by its sign: -25 shoots and 25 warps. Button 6, by contrast, is a one-shot.
TEST_F(MapInputTest, JoystickAxesAndButtons)
{
    connectJoystick();
    (*axes)[0] = -60.f;
    (*axes)[1] = 60.f;
    (*axes)[2] = -25.f;
    for (int frame = 0; frame < 3; ++frame)
    {
        const PlayerActions& actions = map();
        EXPECT_EQ(actions.moveLeft, 1);
        EXPECT_EQ(actions.moveDown, 1);
        EXPECT_EQ(actions.shoot, 1) << "the trigger is a level, not an edge";
    }
    (*axes)[2] = 25.f;
    EXPECT_EQ(map().cheatWarp, 1);
    EXPECT_EQ(map({testsupport::joystickPressed(0, 6)}).openPauseMenu, 1);
    EXPECT_EQ(map().openPauseMenu, 0);
}

TEST_F(MapInputTest, DeathFreezesDirectionsAndDropsOneShots)
{
    map({keyPressed(sf::Keyboard::D), keyPressed(sf::Keyboard::E)});
    // By this second frame D and E count as held, so moveRight and interactHeld are 1 when the
    // death animation takes over, and openPauseMenu is a fresh one-shot.
    map({keyPressed(sf::Keyboard::Escape)});
    ASSERT_EQ(StateManager::getInstance()->playerActions.openPauseMenu, 1);
    death = testsupport::namedAnimation("player_death");
    // The player's graphic is a raw pointer, so the old one is deleted before the replacement is
    // stored.
    delete currentPlayer()->graphic;
    currentPlayer()->graphic = new ombel::Sprite(death.get());
    for (int frame = 0; frame < 3; ++frame)
    {
        // D is released in these frames, yet moveRight keeps its last value; Space is pressed, yet
        // jump stays 0.
        const PlayerActions& actions = map({keyReleased(sf::Keyboard::D), keyPressed(sf::Keyboard::Space)});
        EXPECT_EQ(actions.moveRight, 1);
        EXPECT_EQ(actions.interactHeld, 1);
        EXPECT_EQ(actions.openPauseMenu, 0);
        EXPECT_EQ(actions.jump, 0);
    }
}

} // namespace
