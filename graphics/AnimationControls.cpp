/*
 * Keeps a drawable's playback controls by name and forwards commands to the one marked current.
 * m_controls owns the objects while m_current merely points at one of them, so code that deletes a
 * control must also clear that pointer when it matches. Adding a control does not select it; until
 * setCurrent is called with one, commands do nothing and sizes are 0.
 */
#include "graphics/AnimationControls.h"

namespace ombel
{

AnimationControl* AnimationControls::find(const std::string& name) const
{
    const auto found = m_controls.find(name);
    return found != m_controls.end() ? found->second.get() : nullptr;
}

AnimationControl* AnimationControls::add(const std::string& name, std::unique_ptr<AnimationControl> control)
{
    // Taken before the move below, which leaves control empty.
    AnimationControl* added = control.get();
    std::unique_ptr<AnimationControl>& slot = m_controls[name];
    // Must precede the assignment, which deletes the old control and would leave m_current
    // dangling. A new name has a null slot, which matches only when nothing is current.
    if (slot.get() == m_current)
        m_current = nullptr;
    slot = std::move(control);
    return added;
}

AnimationControl* AnimationControls::add(const std::string& name, Animation* animation)
{
    return add(name, std::make_unique<AnimationControl>(name, animation));
}

void AnimationControls::clear()
{
    m_current = nullptr;
    m_controls.clear();
}

void AnimationControls::play()
{
    if (m_current != nullptr)
        m_current->play();
}

void AnimationControls::pause()
{
    if (m_current != nullptr)
        m_current->pause();
}

void AnimationControls::togglePause()
{
    if (m_current == nullptr)
        return;
    if (m_current->isPlaying())
        m_current->pause();
    else
        m_current->play();
}

void AnimationControls::setFrame(int frame)
{
    if (m_current != nullptr)
        m_current->setCurrentFrame(frame);
}

void AnimationControls::setSpeed(float speed)
{
    if (m_current != nullptr)
        m_current->setSpeed(speed);
}

bool AnimationControls::rewind()
{
    if (m_current == nullptr)
        return false;
    m_current->rewind();
    return true;
}

int AnimationControls::currentFrameWidth() const
{
    return m_current != nullptr ? m_current->getFrameWidth(m_current->getCurrentFrame()) : 0;
}

int AnimationControls::currentFrameHeight() const
{
    return m_current != nullptr ? m_current->getFrameHeight(m_current->getCurrentFrame()) : 0;
}

} // namespace ombel
