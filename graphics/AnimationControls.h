#ifndef OMBEL_ANIMATIONCONTROLS_H
#define OMBEL_ANIMATIONCONTROLS_H

#include "graphics/AnimationControl.h"

#include <map>
#include <memory>
#include <string>

namespace ombel
{

class Animation;

/// The playback states of one drawable, one per name, and the current one among them (or none). Owns the
/// controls: a pointer it hands out stays valid until that name is replaced, clear or the set's destruction.
/// The animations the controls play are not owned. The playback commands act on the current control and do
/// nothing without one. Main thread only.
class AnimationControls
{
public:
    using Map = std::map<std::string, std::unique_ptr<AnimationControl>>;

    AnimationControls() = default;
    AnimationControls(const AnimationControls&) = delete;
    AnimationControls& operator=(const AnimationControls&) = delete;

    /// The control stored under name, else null.
    AnimationControl* find(const std::string& name) const;
    /// Stores control under name, deleting one stored there (which stops being current). Returns it.
    AnimationControl* add(const std::string& name, std::unique_ptr<AnimationControl> control);
    /// Stores a new control of animation (not owned; null allowed) under name, as add does. Returns it.
    AnimationControl* add(const std::string& name, Animation* animation);
    /// Every stored control by name.
    const Map& all() const { return m_controls; }
    bool empty() const { return m_controls.empty(); }
    /// Deletes every control; none is current.
    void clear();

    AnimationControl* current() const { return m_current; }
    /// Makes control (one of this set, or null) current; the previous one is left as it is.
    void setCurrent(AnimationControl* control) { m_current = control; }

    void play();
    void pause();
    /// Pauses a playing control, plays a paused one.
    void togglePause();
    /// Only for 0 <= frame < the frame count.
    void setFrame(int frame);
    void setSpeed(float speed);
    /// Back to the first frame (the last when reversed); false without a current control.
    bool rewind();
    /// Size of the current frame's image; 0 without a current control.
    int currentFrameWidth() const;
    int currentFrameHeight() const;

private:
    Map m_controls;
    AnimationControl* m_current = nullptr;
};

} // namespace ombel

#endif
