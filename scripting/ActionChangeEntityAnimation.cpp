/*
 * Starts an animation on an entity and, if asked, holds the cutscene until it ends. The start
 * looks the entity up, plays the animation by name, adjusts the control it gets back and notes
 * whether that worked; the updates then decide from that note and from the entity's current
 * control when the step is over. The entity is looked up again at each unfinished update, because
 * it may disappear during the wait.
 */
#include "scripting/ActionChangeEntityAnimation.h"

#include "Core/Entity.h"
#include "graphics/AnimationControl.h"
#include "scripting/ActionText.h"
#include "utils/StreamFunctions.h"

namespace ombel
{

ActionChangeEntityAnimation::ActionChangeEntityAnimation(const std::string& entityName,
                                                         const std::string& animationName, bool waitAnimationEnd,
                                                         int loops, int startFrame, int endFrame, bool reverse)
    : EntityAction(entityName), m_animationName(animationName), m_waitAnimationEnd(waitAnimationEnd), m_loops(loops),
      m_startFrame(startFrame), m_endFrame(endFrame), m_reverse(reverse)
{
}

ActionChangeEntityAnimation::ActionChangeEntityAnimation(Entity* entity, const std::string& animationName,
                                                         bool waitAnimationEnd, int loops, int startFrame, int endFrame,
                                                         bool reverse)
    : EntityAction(entity), m_animationName(animationName), m_waitAnimationEnd(waitAnimationEnd), m_loops(loops),
      m_startFrame(startFrame), m_endFrame(endFrame), m_reverse(reverse)
{
}

void ActionChangeEntityAnimation::start()
{
    EntityAction::start();
    // Cleared before the early returns below, so that a replay which plays nothing is not taken
    // for the earlier, successful one.
    m_played = false;
    Entity* entity = getEntity();
    if (entity == nullptr || m_animationName.empty())
        return;
    AnimationControl* control = entity->playAnimation(m_animationName);
    if (control == nullptr)
        return;
    // Only switches reverse on; when it is false the control keeps the direction it already has.
    if (m_reverse)
        control->setReverse(true);
    // Start frame 0, end frame -1 and loops 0 are the defaults and mean "not given": the control's
    // own values are left alone.
    if (m_startFrame != 0)
        control->setStartFrame(m_startFrame);
    if (m_endFrame != -1)
        control->setEndFrame(m_endFrame);
    control->restart();
    if (m_loops != 0)
        control->setLoops(m_loops);
    control->play();
    m_played = true;
}

void ActionChangeEntityAnimation::update(float /*dt*/)
{
    if (isFinished())
        return;
    Entity* entity = getEntity();
    // Without a wait, or with the entity gone, nothing is left to wait for, so the step ends
    // without a log line.
    if (!m_waitAnimationEnd || entity == nullptr)
    {
        setFinished(true);
        return;
    }
    // This is the entity's current control, not the one started above: if something else plays
    // another animation meanwhile, the wait lasts until that one stops.
    const AnimationControl* control = entity->getAnimationControl();
    if (!m_played || control == nullptr)
        return finishMissing("ActionChangeEntityAnimation", "animation");
    if (!control->isPlaying())
        setFinished(true);
}

void ActionChangeEntityAnimation::printHeader(std::ostream& stream) const
{
    stream << "ActionChangeEntityAnimation\n{\n";
}

void ActionChangeEntityAnimation::print(std::ostream& stream) const
{
    actiontext::writeEntityName(stream, getEntityName());
    if (!m_animationName.empty())
        stream << "\tanimationName " << m_animationName << "\n";
    stream << "\twaitAnimationEnd ";
    writeBool(stream, m_waitAnimationEnd) << "\n";
    stream << "\tloops " << m_loops << "\n\tstartFrame " << m_startFrame << "\n\tendFrame " << m_endFrame
           << "\n\treverse ";
    writeBool(stream, m_reverse) << "\n";
}

void ActionChangeEntityAnimation::read(std::istream& stream)
{
    std::string word;
    while (stream >> word && word != "}")
    {
        if (word == "animationName")
        {
            // The name is a single word, ended by the first blank. If the stream ends here, the
            // earlier name is kept.
            if (stream >> word)
                m_animationName = word;
        }
        else if (word == "waitAnimationEnd")
            readBool(stream, m_waitAnimationEnd);
        else if (word == "loops")
            actiontext::readNumber(stream, m_loops);
        else if (word == "startFrame")
            actiontext::readNumber(stream, m_startFrame);
        else if (word == "endFrame")
            actiontext::readNumber(stream, m_endFrame);
        else if (word == "reverse")
            readBool(stream, m_reverse);
        else if (word == "entityName")
            readEntityName(stream);
    }
}

} // namespace ombel
