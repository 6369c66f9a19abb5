#ifndef TESTS_GAME_MENUSUPPORT_H
#define TESTS_GAME_MENUSUPPORT_H

#include "Physics/Vector2.h"
#include "support/AudioRecorder.h"
#include "support/GameStateSupport.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Window/Event.hpp>

#include <string>
#include <vector>

class MotherState;

namespace testsupport
{

/// Colour of each menu picture the fixture writes, by file name below "Asset/Menu/".
sf::Color menuColour(const std::string& file);

/// The menu pictures (each of one colour, buttons 356 x 300 in three frames), the click and hover sounds, the
/// game's frame time 25 ms, and window points for world points.
class MenuFixture : public GameStateFixture
{
protected:
    void SetUp() override;

    /// Learns how window points map to world points (again after a screen or a window changed the view) and leaves
    /// the pointer at the window's corner, on no button.
    void mapPointer();
    /// A mouse move to the world point (x, y).
    sf::Event moveTo(float x, float y) const;
    /// One frame of screen: input of events, then its draw and update, as the state manager runs them.
    void step(MotherState& screen, const std::vector<sf::Event>& events = {});
    /// Press and release of the left button at the world point (x, y): two steps.
    void click(MotherState& screen, float x, float y);
    /// The switch asked for so far (0 when none), dropped.
    int takeSwitch();
    /// How many times source played since the last call.
    int playsOf(const void* source);

    DataTree tree;
    AudioRecorder recorder;

private:
    kinra::Vector2<float> m_origin;
    kinra::Vector2<float> m_scale{1.f, 1.f};
};

} // namespace testsupport

#endif
