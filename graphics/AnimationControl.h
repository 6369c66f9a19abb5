#ifndef OMBEL_ANIMATIONCONTROL_H
#define OMBEL_ANIMATIONCONTROL_H

#include "Core/Resource.h"
#include "Physics/Vector2.h"
#include "utils/SharedCounted.h"

#include <string>

namespace ombel
{

class Animation;
class AnimationFrame;

/// Playback state of one animation for one drawable: the shown frame, the time spent on it, the loops left,
/// the played range, direction and speed. The animation is not owned: it must outlive the control (the resource
/// manager or the drawable's children keep it); the frames and images handed out are the animation's.
class AnimationControl
{
public:
    /// Frames one update may pass at most; the time left beyond them is dropped.
    static const int MaxAdvancesPerUpdate = 4096;

    AnimationControl() = default;
    explicit AnimationControl(Animation* animation);
    AnimationControl(const std::string& name, Animation* animation);

    /// Stores the animation; when it is ready, starts it from the range start with its loops.
    void setAnimation(Animation* animation);
    /// Advances by the window manager's frame time.
    void update();
    /// Advances by frameTime seconds.
    void update(float frameTime);
    bool isFinished() const;

    void play() { m_playing = true; }
    void pause() { m_playing = false; }
    bool isPlaying() const { return m_playing; }
    bool hasFrameChanged() const { return m_frameChanged; }
    /// Back to the first frame (the last when reversed).
    void rewind();
    /// The animation's loops, from the range start for the direction.
    void restart();
    void resetLoops();
    void setReverse(bool reverse) { m_reverse = reverse; }
    void setSpeed(float speed) { m_speed = speed; }
    float getSpeed() const { return m_speed; }
    void setLoops(int loops) { m_loopsLeft = loops; }
    int getLoops() const { return m_loopsLeft; }
    void setStartFrame(int frame) { m_startFrame = frame; }
    int getStartFrame() const { return m_startFrame; }
    void setEndFrame(int frame) { m_endFrame = frame; }
    int getEndFrame() const { return m_endFrame; }
    void setEndAndLoops(int endFrame, int loops);
    /// Only for 0 <= frame < the frame count.
    void setCurrentFrame(int frame);
    int getCurrentFrame() const { return m_currentFrame; }
    float getElapsed() const { return m_elapsed; }

    AnimationFrame* getCurrentAnimationFrame() const;
    tools::SharedCounted<Resource> getCurrentFrameImage() const;
    int getCurrentFramePause() const;
    int getFrameWidth(int index) const;
    int getFrameHeight(int index) const;
    /// Both at once; (0, 0) without an animation.
    kinra::Vector2<int> getFrameDimensions(int index) const;
    Animation* getAnimation() const { return m_animation; }
    bool isAnimationReady() const;
    std::string getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }

private:
    int firstFrame() const;
    int lastFrame() const;
    /// The current frame's pause divided by the speed's magnitude.
    float threshold() const;
    void advance(float threshold);
    /// One frame towards the stop frame (stopEdge when unset) by step (+1 or -1); there a loop ends and play
    /// goes on from the restart frame (restartEdge when unset), or stops when no loop is left.
    void advanceTowards(float threshold, int stopFrame, int stopEdge, int restartFrame, int restartEdge, int step);

    int m_currentFrame = 0;
    int m_loopsLeft = 0;
    bool m_playing = false;
    bool m_frameChanged = false;
    bool m_reverse = false;
    float m_elapsed = 0.f;
    float m_speed = 1.f;
    int m_endFrame = -1;
    Animation* m_animation = nullptr;
    int m_startFrame = -1;
    std::string m_name;
};

} // namespace ombel

#endif
