/*
 * Turns pointer input into button events and keeps the hover and hold state behind them. Moves
 * keep m_inside and m_outside up to date, a press relies on them to start a hold, and a release
 * ends it; updateIfDirty() advances the hold with frame time. Senders that change state do so
 * before calling send(), so handlers see the new state. Since a handler may destroy the button,
 * senders return whether it still exists, and after false no member may be touched.
 */
#include "gui/Button.h"

#include "Core/Event.h"
#include "Core/EventType.h"
#include "Core/SFMLManager.h"
#include "Physics/Rectangle.h"
#include "gui/TextElement.h"

namespace ombel
{

Button::Button(const std::string& name, int layer, const kinra::Vector2<float>& relativeSize,
               const kinra::Vector2<float>& relativePosition, kinra::Vector2<float> spare1,
               kinra::Vector2<float> spare2)
    : GUIContainer(name, layer, relativeSize, relativePosition, spare1, spare2)
{
}

Button::~Button() = default;

void Button::refresh()
{
    const kinra::Vector2<float> size = getAbsoluteSize();
    // The rectangle is built from its centre, not its corner: position (100, 50) and size (40, 20)
    // give the centre (120, 60).
    const kinra::Vector2<float> centre = getAbsolutePosition() + size / 2.f;
    setHitShape(kinra::Rectangle<float>(centre, size));
    GUIContainer::refresh();
}

void Button::updateIfDirty()
{
    if (isEnabled() && (m_phaseOne || m_phaseTwo))
    {
        // The timer runs on through the change of phase, so both limits count from the start of
        // the cycle: above 50 the hold enters phase two, above 1500 it returns to phase one with
        // the timer at 0. The pulse set there lasts until the next counted update clears it.
        m_holdTimer += SFMLManager::getInstance()->getFrameTime();
        m_repeatPulse = false;
        if (m_phaseOne && m_holdTimer > m_firstPhaseLength)
        {
            m_phaseOne = false;
            m_phaseTwo = true;
        }
        if (m_phaseTwo && m_holdTimer > m_holdCycle)
        {
            m_phaseOne = true;
            m_repeatPulse = true;
            m_holdTimer = 0.f;
            m_phaseTwo = false;
        }
    }
    if (isEnabled())
        m_releasedInside = false;
    // Comes last because it may call refresh(), which for a button also renews the hit shape.
    GUIContainer::updateIfDirty();
}

kinra::Vector2<float> Button::getShareRatio(int n) const
{
    // n must not be 0. With n = 4, the button of index 2 gets the ratio (1, 0.25) and the offset
    // (0, 0.5).
    return kinra::Vector2<float>(1.f, 1.f / static_cast<float>(n));
}

kinra::Vector2<float> Button::getShareOffset(int n) const
{
    return kinra::Vector2<float>(0.f, static_cast<float>(getIndex()) / static_cast<float>(n));
}

TextElement* Button::setText(const std::string& text, const Color& colour, const std::string& labelName)
{
    // The button's name is put in front because findChild() also searches nested containers, where
    // equal label names in different buttons would otherwise clash.
    auto* label = new TextElement(getName() + "/" + labelName, 2147483647, kinra::Vector2<float>(1.f, 1.f),
                                  kinra::Vector2<float>(0.f, 0.f), kinra::Vector2<float>(), kinra::Vector2<float>());
    label->setColor(colour);
    label->setLineCount(1);
    label->setLineHeight(0.8f);
    label->setCharacterScale(0.8f);
    label->setAlignment(1, 0);
    if (!addChild(label))
    {
        // A refused child was not taken over by the container, so it is still owned here and must
        // be deleted.
        delete label;
        return nullptr;
    }
    label->setText(text);
    return label;
}

void Button::releaseShape()
{
    UserInteract::releaseShape();
    // Returns the flags to their initial values without sending any event, so observers get no
    // pointer-left or hover-off here. The dirty mark leads the next update to refresh(), which
    // sets a hit shape again.
    m_outside = true;
    m_inside = false;
    m_phaseOne = false;
    m_phaseTwo = false;
    m_hovered = false;
    m_releasedInside = false;
    m_repeatPulse = false;
    setDirty(true);
}

void Button::onMousePressed(const sf::Event& event)
{
    if (!isEnabled())
        return;
    const std::weak_ptr<const void> alive = getLifetime();
    UserInteract::onMousePressed(event);
    if (alive.expired())
        return;
    // These flags change through onMouseMoved(), so a press counts only after a move has reported
    // the pointer as inside.
    if (m_inside && !m_outside)
    {
        // The hold starts after the handlers have run, so during ButtonPressed they still see the
        // previous timer and phase.
        if (!sendPress())
            return;
        m_holdTimer = 0.f;
        m_phaseOne = true;
        m_phaseTwo = false;
        m_repeatPulse = true;
    }
}

void Button::onMouseReleased(const sf::Event&)
{
    if (!isEnabled() || getHitShape() == nullptr)
        return;
    if (isPointerInside())
    {
        if (!sendClick())
            return;
        // Checked separately because deactivate() returns no sign of life and the code below reads
        // members.
        const std::weak_ptr<const void> alive = getLifetime();
        deactivate();
        if (alive.expired())
            return;
    }
    // Follows the click, so a release inside sends ButtonClicked first and then the release event
    // of the current phase. The phase flags are cleared only afterwards, which lets handlers still
    // ask which phase ended.
    if (m_phaseOne)
    {
        if (!sendHoldRelease())
            return;
    }
    else if (m_phaseTwo)
    {
        if (!sendLongHoldRelease())
            return;
    }
    m_holdTimer = 0.f;
    m_phaseOne = false;
    m_phaseTwo = false;
    if (m_inside)
        m_releasedInside = true;
}

void Button::onMouseMoved(const sf::Event&)
{
    if (!isEnabled() || getHitShape() == nullptr)
        return;
    const bool contained = isPointerInside();
    if (!m_inside && m_outside && contained)
    {
        if (!sendPointerEntered())
            return;
    }
    else if (m_inside && !m_outside && !contained)
    {
        if (!sendPointerLeft())
            return;
    }
    updateIfDirty();
}

// Passes one Event object through observers, hook and callbacks in turn. The lifetime is tested
// after each stage, as the next one uses the button. The hooks are virtual, so calling through the
// member pointer reaches a derived class's override.
bool Button::send(int type, void (Button::*hook)(Event&))
{
    const std::weak_ptr<const void> alive = getLifetime();
    Event event(static_cast<EventObservable*>(this), type);
    notify(event);
    if (alive.expired())
        return false;
    (this->*hook)(event);
    if (alive.expired())
        return false;
    dispatch(event);
    return !alive.expired();
}

bool Button::sendPress()
{
    return send(EventType::ButtonPressed, &Button::onPress);
}

bool Button::sendClick()
{
    return send(EventType::ButtonClicked, &Button::onClick);
}

bool Button::sendHoldRelease()
{
    m_phaseOne = true;
    m_phaseTwo = false;
    return send(EventType::ButtonHoldReleased, &Button::onHoldRelease);
}

bool Button::sendLongHoldRelease()
{
    m_phaseOne = false;
    m_phaseTwo = true;
    return send(EventType::ButtonLongHoldReleased, &Button::onLongHoldRelease);
}

bool Button::sendHoverOn()
{
    m_hovered = true;
    return send(EventType::ButtonHoverOn, &Button::onHoverOn);
}

bool Button::sendHoverOff()
{
    m_hovered = false;
    return send(EventType::ButtonHoverOff, &Button::onHoverOff);
}

bool Button::sendPointerLeft()
{
    m_outside = true;
    m_inside = false;
    // The && skips sendHoverOff() once the button is gone; it would otherwise write m_hovered in a
    // destroyed object.
    return send(EventType::ButtonPointerLeft, &Button::onPointerLeft) && sendHoverOff();
}

bool Button::sendPointerEntered()
{
    m_outside = false;
    m_inside = true;
    return send(EventType::ButtonPointerEntered, &Button::onPointerEntered) && sendHoverOn();
}

void Button::onHoldRelease(Event&) {}
void Button::onPointerEntered(Event&) {}
void Button::onPointerLeft(Event&) {}
void Button::onHoverOn(Event&) {}
void Button::onHoverOff(Event&) {}
void Button::onLongHoldRelease(Event&) {}
void Button::onPress(Event&) {}
void Button::onClick(Event&) {}

} // namespace ombel
