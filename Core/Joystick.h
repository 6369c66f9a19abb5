#ifndef OMBEL_JOYSTICK_H
#define OMBEL_JOYSTICK_H

#include "Core/BaseInput.h"
#include "Physics/Vector2.h"

#include <functional>
#include <map>

namespace ombel
{

/// Button and direction states of one joystick, and the last position reported per axis. States 0-31 are
/// buttons, 32 + axis the axis pushed below -25 and 40 + axis the axis pushed above 25. The input manager
/// hands it the button and move events of its id.
class Joystick : public BaseInput
{
public:
    /// The live position of an axis, from -100 to 100: (joystick id, axis number).
    using AxisSource = std::function<float(unsigned int id, unsigned int axis)>;

    /// id: SFML's joystick index (0-7).
    explicit Joystick(int id);
    ~Joystick() override = default;

    void onWindowEvent(const sf::Event& event) override;
    /// Erases the entries marked none, turns pressed into held, released into none and a button or direction
    /// pressed and released within the last frame into released.
    void update() override;
    /// Erases every button and direction state.
    void clear();

    int getId() const { return m_id; }
    /// KeyState of a button or direction; None when it has no state.
    int getButtonState(int index) const;

    /// Asked live of the axis source (SFML by default) for this joystick, not taken from the stored positions;
    /// 0 for an id or axis outside SFML's tables.
    float getAxisPosition(int axis) const;
    /// Replaces where getAxisPosition reads; an empty source restores SFML.
    void setAxisSource(AxisSource source) { m_axisSource = std::move(source); }
    unsigned int getButtonCount() const;
    bool hasAxis(int axis) const;

    /// The stored positions of axis U (x) and axis R (y), 0 when never reported, as a unit vector; a stick at
    /// rest gives (0, 0).
    kinra::Vector2<float> getRightStick() const;

private:
    float storedPosition(int axis) const;

    std::map<int, int> m_states;
    std::map<int, float> m_axes;
    int m_id;
    AxisSource m_axisSource;
};

} // namespace ombel

#endif
