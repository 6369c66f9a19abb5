#ifndef OMBEL_MOUSE_H
#define OMBEL_MOUSE_H

#include "Core/BaseInput.h"
#include "Physics/Vector2.h"

#include <map>

namespace ombel
{

/// Button states of the mouse (SFML buttons), the pointer position in window pixels with its position at
/// the previous frame or move, and the last wheel movement. Subscribes itself to the event manager for button
/// pressed, button released, moved and wheel moved.
class Mouse : public BaseInput
{
public:
    /// Takes the pointer's position from the window manager's display (where the pointer is relative to the window)
    /// as both the position and the previous one; (0, 0) without a window manager.
    Mouse();
    ~Mouse() override;

    Mouse(const Mouse&) = delete;
    Mouse& operator=(const Mouse&) = delete;

    void onWindowEvent(const sf::Event& event) override;
    /// Erases the entries marked none, turns pressed into held, released into none (kept one more frame) and a
    /// button pressed and released within the last frame into released, then takes the position as the previous
    /// one.
    void update() override;
    /// For a window without focus: pressed and held buttons become released, the rest is erased, and the
    /// wheel movement is dropped.
    void releaseAll();
    /// Erases every state and drops the wheel movement.
    void clear();

    /// KeyState of a button; None when it has no state.
    int getButtonState(int button) const;
    int getLeftButtonState() const;
    int getRightButtonState() const;

    /// The pointer in the logical screen: through the window manager's letterbox and the main render
    /// texture's current view, in world coordinates, or relative to the view's top-left corner when
    /// viewRelative is true. The view's rotation is not taken into account.
    kinra::Vector2<float> getPosition(bool viewRelative) const;
    /// The pointer in window pixels.
    kinra::Vector2<float> getWindowPosition() const { return m_position; }
    /// Position minus previous position, in window pixels.
    kinra::Vector2<float> getMovement() const;
    /// Returns the last wheel movement and forgets it.
    int takeWheelDelta();

    /// The horizontal pixel movement scaled into the main render texture's view, with its sign.
    float getMovementX() const;
    /// getMovementX when negative, else 0.
    float getMovementLeft() const;
    /// The upward pixel movement (previous y minus y) scaled into the view, when positive, else 0.
    float getMovementUp() const;
    /// The upward pixel movement scaled into the view, when negative, else 0.
    float getMovementDown() const;

private:
    /// A pixel displacement of the render texture turned into a displacement in its current view.
    sf::Vector2f mapPixelMovement(int dx, int dy) const;

    std::map<int, int> m_states;
    kinra::Vector2<float> m_position;
    kinra::Vector2<float> m_previousPosition;
    int m_wheelDelta;
};

} // namespace ombel

#endif
