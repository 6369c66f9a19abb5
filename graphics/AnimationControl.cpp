/*
 * Moves a playback position through an animation's frames by accumulating elapsed milliseconds.
 * setAnimation picks the frame to begin on and loads the loop count; from then on update adds
 * time, compares it with threshold and calls advance, which hands the played range to
 * advanceTowards in the order the direction needs. m_elapsed carries surplus time from one frame
 * to the next, and play stops when m_loopsLeft reaches 0. threshold reads m_animation unchecked,
 * so its callers test for null first.
 */
#include "graphics/AnimationControl.h"

#include "Core/SFMLManager.h"
#include "graphics/Animation.h"

#include <cmath>

namespace ombel
{

AnimationControl::AnimationControl(Animation* animation)
{
    if (animation != nullptr)
        m_name = animation->getName();
    setAnimation(animation);
}

AnimationControl::AnimationControl(const std::string& name, Animation* animation) : m_name(name)
{
    setAnimation(animation);
}

int AnimationControl::firstFrame() const
{
    return m_animation != nullptr ? m_animation->getFirstIndex() : 0;
}

// Relies on consecutive indices: a first index of 3 with 4 frames gives 3 + 4 - 1 = 6.
int AnimationControl::lastFrame() const
{
    return m_animation != nullptr ? m_animation->getFirstIndex() + m_animation->getFrameCount() - 1 : 0;
}

void AnimationControl::setAnimation(Animation* animation)
{
    m_animation = animation;
    // An animation that is not ready is still stored, but the frame, loops and playing flag keep
    // their former values.
    if (animation == nullptr || !animation->isReady())
        return;
    if (m_startFrame != -1 && !m_reverse)
        m_currentFrame = m_startFrame;
    else if (m_endFrame != -1 && m_reverse)
        m_currentFrame = m_endFrame;
    else
        m_currentFrame = m_reverse ? lastFrame() : firstFrame();
    m_loopsLeft = animation->getLoops();
    // An endless count of -1 passes the test; a single frame or a loop count of 0 leaves the
    // control stopped.
    m_playing = m_loopsLeft != 0 && animation->getFrameCount() > 1;
    m_elapsed = 0.f;
    m_frameChanged = true;
    m_reverse = false;
}

void AnimationControl::update()
{
    update(SFMLManager::getInstance()->getFrameTime());
}

float AnimationControl::threshold() const
{
    // A negative speed plays at its magnitude: a negative threshold would never be passed.
    return static_cast<float>(m_animation->getFramePause(m_currentFrame)) / std::fabs(m_speed);
}

void AnimationControl::update(float frameTime)
{
    m_frameChanged = false;
    // The near-zero speed band means a standstill and also keeps threshold from dividing by zero
    // here.
    if (m_animation == nullptr || !m_playing || m_loopsLeft == 0 || (m_speed > -0.0001f && m_speed < 0.0001f))
        return;
    m_elapsed += frameTime * 1000.f;
    float limit = threshold();
    if (!(m_elapsed > limit))
        return;
    advance(limit);
    // A frame without a pause (or a missing one) is passed at most once per update, and no update passes
    // more than a bounded number of frames.
    int advances = 1;
    // One long update can pass several frames: with 250 ms elapsed and pauses of 100 at speed 1,
    // the call above leaves 150, one turn here leaves 50, and the loop ends. The limit is read
    // again each turn because pauses differ between frames.
    while (m_loopsLeft != 0 && limit > 0.f)
    {
        limit = threshold();
        if (!(m_elapsed > limit) || limit <= 0.f)
            break;
        if (advances == MaxAdvancesPerUpdate)
        {
            m_elapsed = 0.f;
            break;
        }
        advance(limit);
        ++advances;
    }
}

void AnimationControl::advance(float limit)
{
    m_frameChanged = true;
    // Reversed play swaps the roles of the range: the start frame becomes the stop and the end
    // frame the restart point.
    if (m_reverse)
        advanceTowards(limit, m_startFrame, firstFrame(), m_endFrame, lastFrame(), -1);
    else
        advanceTowards(limit, m_endFrame, lastFrame(), m_startFrame, firstFrame(), 1);
}

void AnimationControl::advanceTowards(float limit, int stopFrame, int stopEdge, int restartFrame, int restartEdge,
                                      int step)
{
    if (m_currentFrame == (stopFrame != -1 ? stopFrame : stopEdge))
    {
        // A negative count is never decremented, so it cannot reach 0 and the loops go on without
        // end.
        if (m_loopsLeft > 0)
            --m_loopsLeft;
        if (m_loopsLeft == 0)
        {
            // Leaves the time at the full pause, which isFinished requires before it reports the
            // end.
            m_elapsed = limit;
            m_playing = false;
            return;
        }
        m_currentFrame = restartFrame != -1 ? restartFrame : restartEdge;
    }
    else
    {
        // The range may run across the edge: with frames 0 to 3, start 2 and end 1, forward play
        // shows 2, 3, 0, 1, because stepping to 4 gives (4 - 3) * 1 > 0.
        m_currentFrame += step;
        // Past the animation's own edge while a stop frame is set: wrap to the other edge.
        if (stopFrame != -1 && (m_currentFrame - stopEdge) * step > 0)
            m_currentFrame = restartEdge;
    }
    // Subtracting instead of zeroing keeps the surplus, so timing does not drift with the update
    // rate.
    m_elapsed -= limit;
}

bool AnimationControl::isFinished() const
{
    if (m_animation == nullptr)
        return false;
    // The negated form also returns false for NaN, which a pause of 0 at speed 0 produces.
    if (!(m_elapsed >= threshold()))
        return false;
    if (m_loopsLeft < 0)
        return m_reverse ? m_currentFrame == firstFrame() : m_currentFrame >= lastFrame();
    if (m_reverse)
        return !m_playing && m_currentFrame == firstFrame();
    return !m_playing && m_currentFrame >= lastFrame();
}

void AnimationControl::rewind()
{
    m_currentFrame = m_reverse ? lastFrame() : firstFrame();
    m_frameChanged = true;
}

// Unlike rewind, honours the start and end frames and reloads the loops. It leaves m_playing
// alone, so a control whose loops ran out also needs play().
void AnimationControl::restart()
{
    resetLoops();
    if (m_startFrame != -1 && !m_reverse)
        m_currentFrame = m_startFrame;
    else if (m_endFrame != -1 && m_reverse)
        m_currentFrame = m_endFrame;
    else
        m_currentFrame = m_reverse ? lastFrame() : firstFrame();
}

void AnimationControl::resetLoops()
{
    if (m_animation != nullptr)
        m_loopsLeft = m_animation->getLoops();
}

void AnimationControl::setEndAndLoops(int endFrame, int loops)
{
    m_endFrame = endFrame;
    m_loopsLeft = loops;
}

void AnimationControl::setCurrentFrame(int frame)
{
    if (m_animation != nullptr && frame >= 0 && frame < m_animation->getFrameCount())
        m_currentFrame = frame;
}

AnimationFrame* AnimationControl::getCurrentAnimationFrame() const
{
    return m_animation != nullptr ? m_animation->getFrame(m_currentFrame) : nullptr;
}

tools::SharedCounted<Resource> AnimationControl::getCurrentFrameImage() const
{
    return m_animation != nullptr ? m_animation->getFrameImage(m_currentFrame) : tools::SharedCounted<Resource>();
}

int AnimationControl::getCurrentFramePause() const
{
    return m_animation != nullptr ? m_animation->getFramePause(m_currentFrame) : 0;
}

int AnimationControl::getFrameWidth(int index) const
{
    return m_animation != nullptr ? m_animation->getFrameWidth(index) : 0;
}

int AnimationControl::getFrameHeight(int index) const
{
    return m_animation != nullptr ? m_animation->getFrameHeight(index) : 0;
}

kinra::Vector2<int> AnimationControl::getFrameDimensions(int index) const
{
    return m_animation != nullptr ? m_animation->getFrameDimensions(index) : kinra::Vector2<int>(0, 0);
}

bool AnimationControl::isAnimationReady() const
{
    return m_animation != nullptr && m_animation->isReady();
}

} // namespace ombel
