#ifndef OMBEL_BUTTON_H
#define OMBEL_BUTTON_H

#include "graphics/Color.h"
#include "gui/GUIContainer.h"
#include "gui/UserInteract.h"

#include <string>

namespace ombel
{

class TextElement;

/// A clickable container. Each refresh makes its hit shape its absolute rectangle (window pixels). It follows the
/// pointer and turns presses, releases, holds and moves into events 153 to 160, each sent to the button's own
/// observers, then to its hook, then to its callbacks; a sender or handler stops at once when one of them destroys
/// the button. Hold times are seconds of frame time from the window manager. Main thread only.
class Button : public GUIContainer, public UserInteract
{
public:
    /// Hold time after which a press turns from phase one into phase two (seconds of frame time).
    static constexpr float kFirstPhaseLength = 50.f;
    /// Hold time after which a held press completes a cycle and starts phase one again.
    static constexpr float kHoldCycle = 1500.f;

    Button(const std::string& name, int layer, const kinra::Vector2<float>& relativeSize,
           const kinra::Vector2<float>& relativePosition, kinra::Vector2<float> spare1, kinra::Vector2<float> spare2);
    ~Button() override;

    /// The hit shape becomes the absolute rectangle, then the container refresh.
    void refresh() override;
    std::string getTypeName() const override { return "Button"; }
    /// Advances the hold timing when enabled, ends a release's pulse, then the container update.
    void updateIfDirty() override;
    /// (1, 1/n): buttons share a container as a column.
    kinra::Vector2<float> getShareRatio(int n) const override;
    /// (0, index/n).
    kinra::Vector2<float> getShareOffset(int n) const override;

    /// Adds a label "<button>/<labelName>" (whole button, centred across, one line) showing text in colour and
    /// returns it, owned by the button. Null, with nothing added, when the button already has a child of that name.
    TextElement* setText(const std::string& text, const Color& colour, const std::string& labelName);

    void releaseShape() override;
    void onMousePressed(const sf::Event& event) override;
    void onMouseReleased(const sf::Event& event) override;
    void onMouseMoved(const sf::Event& event) override;

    // Senders: state change, then observers, hook and callbacks. False when the button was destroyed meanwhile.
    bool sendPress();
    bool sendClick();
    bool sendHoldRelease();
    bool sendLongHoldRelease();
    bool sendHoverOn();
    bool sendHoverOff();
    /// Then 158.
    bool sendPointerLeft();
    /// Then 157.
    bool sendPointerEntered();

    bool isOutside() const { return m_outside; }
    bool isInside() const { return m_inside; }
    bool isPhaseOne() const { return m_phaseOne; }
    bool isPhaseTwo() const { return m_phaseTwo; }
    bool isHovered() const { return m_hovered; }
    bool isReleasedInside() const { return m_releasedInside; }
    bool isRepeatPulse() const { return m_repeatPulse; }
    float getHoldTimer() const { return m_holdTimer; }

protected:
    // Hooks, each called with the event just sent; empty by default.
    virtual void onHoldRelease(Event& event);
    virtual void onPointerEntered(Event& event);
    virtual void onPointerLeft(Event& event);
    virtual void onHoverOn(Event& event);
    virtual void onHoverOff(Event& event);
    virtual void onLongHoldRelease(Event& event);
    virtual void onPress(Event& event);
    virtual void onClick(Event& event);

private:
    bool send(int type, void (Button::*hook)(Event&));

    float m_holdCycle = kHoldCycle;
    float m_holdTimer = 0.f;
    float m_firstPhaseLength = kFirstPhaseLength;
    bool m_outside = true;
    bool m_inside = false;
    bool m_phaseOne = false;
    bool m_phaseTwo = false;
    bool m_hovered = false;
    bool m_releasedInside = false;
    bool m_repeatPulse = false;
};

} // namespace ombel

#endif
