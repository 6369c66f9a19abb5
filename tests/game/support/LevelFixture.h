#ifndef TESTS_GAME_LEVELFIXTURE_H
#define TESTS_GAME_LEVELFIXTURE_H

#include "game/states/StateManager.h"
#include "support/EntitySupport.h"

#include <memory>
#include <string>

namespace testsupport
{

/// A level section's text without ground: columns x rows screens of 1280 x 720 from the origin, no SVG file each.
std::string screensSection(const std::string& name, int columns, int rows);

/// A level under test: EntityFixture's world with side-view gravity (0, 5300), a current level section, and the
/// level built as StateManager::currentState under its flag. A switch the level asks for stays pending (read it
/// with pendingSwitch and nextLevel); nothing carries it out.
class LevelFixture : public EntityFixture
{
protected:
    void SetUp() override;
    /// Deletes the level before the game goes.
    void TearDown() override;

    /// Makes the section of text current (loaded: its colliders in its group).
    void useSectionText(const std::string& text);
    /// Makes the section file at path current, as useSectionText.
    void useSectionFile(const std::string& path);

    /// Deletes the current state, makes flag the current state flag, then builds Level as the current state.
    /// Owned by the state manager; lives until the next build or the end of the test.
    template <typename Level>
    Level* build(int flag)
    {
        dropLevel();
        StateManager::getInstance()->currentStateFlag = flag;
        auto* level = new Level();
        StateManager::getInstance()->currentState = level;
        return level;
    }
    /// Deletes the current state, if any.
    void dropLevel();

    /// One frame as the state manager runs a level: input events, the physics step by the previous frame's
    /// elapsed time, frame time dt, the action bytes, the entities drawn around the player, then the level's update.
    void frame(float dt = 0.025f, const PlayerActions& actions = {}, const std::vector<sf::Event>& events = {});

    /// The switch recorded this far, 0 when none.
    static int pendingSwitch();
};

} // namespace testsupport

#endif
