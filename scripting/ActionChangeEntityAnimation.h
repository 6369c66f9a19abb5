#ifndef OMBEL_ACTIONCHANGEENTITYANIMATION_H
#define OMBEL_ACTIONCHANGEENTITYANIMATION_H

#include "scripting/EntityAction.h"
#include "utils/Scriptable.h"

#include <string>

namespace ombel
{

/// Plays a named animation of the entity when started (reverse, start and end frames, loops). With
/// waitAnimationEnd it is finished once the entity's current animation stops playing; otherwise at its first
/// update. An animation that could not be played finishes it with a log line when waiting.
class ActionChangeEntityAnimation : public EntityAction, public tools::Scriptable
{
public:
    ActionChangeEntityAnimation() = default;
    ActionChangeEntityAnimation(const std::string& entityName, const std::string& animationName, bool waitAnimationEnd,
                                int loops, int startFrame, int endFrame, bool reverse);
    /// entity: not owned, watched through its lifetime token.
    ActionChangeEntityAnimation(Entity* entity, const std::string& animationName, bool waitAnimationEnd, int loops,
                                int startFrame, int endFrame, bool reverse);

    ActionChangeEntityAnimation* clone() const override { return new ActionChangeEntityAnimation(*this); }

    void start() override;
    void update(float dt) override;

    void printHeader(std::ostream& stream) const override;
    void print(std::ostream& stream) const override;
    /// "animationName", "waitAnimationEnd" and "reverse" (false only for "0"), "loops", "startFrame", "endFrame"
    /// (numbers), "entityName"; words up to "}".
    void read(std::istream& stream) override;

private:
    std::string m_animationName;
    bool m_waitAnimationEnd = false;
    int m_loops = 0;
    int m_startFrame = 0;
    int m_endFrame = -1;
    bool m_reverse = false;
    /// Whether the last start played the animation.
    bool m_played = false;
};

} // namespace ombel

#endif
