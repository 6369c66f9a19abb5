/*
 * Plays a list of actions in order, and copies, writes and reads that list. After start, each
 * update drives the action at m_index and moves on when it reports finished; passing the end calls
 * finish, which resets the index and sets the flags that canPlay looks at. The cutscene owns its
 * actions through raw pointers, so adding, copying and clearing must keep one owner for each.
 * Copying and writing reach an action through its Scriptable side, found by dynamic_cast.
 */
#include "scripting/Cutscene.h"

#include "scripting/Action.h"
#include "scripting/ActionBreak.h"
#include "scripting/ActionChangeEntityAnimation.h"
#include "scripting/ActionChangeEntityPosition.h"
#include "scripting/ActionDialog.h"
#include "scripting/ActionEnableController.h"
#include "scripting/ActionEntityChangeState.h"
#include "scripting/ActionEntityChangeVelocity.h"
#include "scripting/ActionEntityFlip.h"
#include "scripting/ActionEntitySeek.h"
#include "scripting/ActionSetStat.h"
#include "scripting/ActionShakeCamera.h"
#include "utils/Logger.h"
#include "utils/StreamFunctions.h"

#include <memory>
#include <string>

namespace ombel
{

namespace
{

/// A new action of the class named word, null for any other word.
std::unique_ptr<tools::Scriptable> makeAction(const std::string& word)
{
    // The words are the class names that the actions print as block headers. A new action class
    // needs a branch here before a cutscene can read it.
    if (word == "ActionDialog")
        return std::make_unique<ActionDialog>();
    if (word == "ActionBreak")
        return std::make_unique<ActionBreak>();
    if (word == "ActionShakeCamera")
        return std::make_unique<ActionShakeCamera>();
    if (word == "ActionEnableController")
        return std::make_unique<ActionEnableController>();
    if (word == "ActionSetStat")
        return std::make_unique<ActionSetStat>();
    if (word == "ActionEntityChangeVelocity")
        return std::make_unique<ActionEntityChangeVelocity>();
    if (word == "ActionEntityChangeState")
        return std::make_unique<ActionEntityChangeState>();
    if (word == "ActionEntityFlip")
        return std::make_unique<ActionEntityFlip>();
    if (word == "ActionEntitySeek")
        return std::make_unique<ActionEntitySeek>();
    if (word == "ActionChangeEntityAnimation")
        return std::make_unique<ActionChangeEntityAnimation>();
    if (word == "ActionChangeEntityPosition")
        return std::make_unique<ActionChangeEntityPosition>();
    return nullptr;
}

} // namespace

// A plain pointer without ownership; the destructor does not reset it, so setCurrent must replace
// it before the cutscene it points to is deleted.
Cutscene* Cutscene::s_current = nullptr;

Cutscene::Cutscene(const Cutscene& other)
    : tools::Scriptable(other), m_index(other.m_index), m_playOnce(other.m_playOnce), m_started(other.m_started),
      m_finished(other.m_finished), m_optionFlag1(other.m_optionFlag1), m_optionFlag2(other.m_optionFlag2)
{
    for (const Action* action : other.m_actions)
    {
        const auto* script = dynamic_cast<const tools::Scriptable*>(action);
        std::unique_ptr<tools::Scriptable> copy(script != nullptr ? script->clone() : nullptr);
        // Action and Scriptable are separate bases, so the cast goes across the object and yields
        // null when it has no Action side. The unique_ptr still owns the copy at this point and
        // deletes it in that case.
        auto* copied = dynamic_cast<Action*>(copy.get());
        if (copied == nullptr)
        {
            tools::Logger::print(stderr, "Cutscene copy: an action that is not a script object is left out\n");
            continue;
        }
        copy.release();
        m_actions.push_back(copied);
    }
    // Left-out actions make the list shorter. An index of 3 from a finished walk over three
    // actions becomes 2 when only two were copied, which still means past the end.
    if (m_index > m_actions.size())
        m_index = m_actions.size();
}

Cutscene::~Cutscene()
{
    clearActions();
}

Cutscene* Cutscene::clone() const
{
    return new Cutscene(*this);
}

void Cutscene::start()
{
    m_index = 0;
    m_started = true;
    m_finished = false;
    startCurrentAction();
}

void Cutscene::finish()
{
    m_index = 0;
    m_finished = true;
    // With playOnce m_started stays true, and together with m_finished it makes canPlay false.
    // Otherwise it is cleared and canPlay stays true.
    if (!m_playOnce)
        m_started = false;
}

void Cutscene::startCurrentAction()
{
    if (m_index < m_actions.size())
        m_actions[m_index]->start();
}

// Moves on by at most one action per call, so three actions that finish at once take three
// updates. The flags are not tested here; isPlaying tells the caller whether an update is due.
void Cutscene::update(float dt)
{
    if (m_index < m_actions.size())
    {
        Action* action = m_actions[m_index];
        action->update(dt);
        if (action->isFinished())
        {
            // Stop comes before the next start, so an action's cleanup cannot undo what its
            // successor sets up. ActionEntitySeek::stop, for one, clears the entity's behaviours,
            // including a seek just added by the next action.
            action->stop();
            ++m_index;
            startCurrentAction();
        }
    }
    // Checked after the step above, so the last action and the cutscene finish in the same call.
    // An empty cutscene finishes in its first update.
    if (m_index >= m_actions.size())
        finish();
}

void Cutscene::stopAllActions()
{
    for (Action* action : m_actions)
        action->stop();
}

void Cutscene::addAction(Action* action)
{
    if (action != nullptr)
        m_actions.push_back(action);
}

void Cutscene::clearActions()
{
    for (Action* action : m_actions)
        delete action;
    m_actions.clear();
}

void Cutscene::printHeader(std::ostream& stream) const
{
    stream << "Cutscene\n{\n";
}

void Cutscene::print(std::ostream& stream) const
{
    stream << "\tplayOnce ";
    writeBool(stream, m_playOnce) << "\n";
    for (const Action* action : m_actions)
    {
        const auto* script = dynamic_cast<const tools::Scriptable*>(action);
        if (script == nullptr)
            continue;
        // The header opens the block and print fills only its body, so these three calls must keep
        // this order.
        script->printHeader(stream);
        script->print(stream);
        script->printFooter(stream);
    }
}

void Cutscene::read(std::istream& stream)
{
    std::string word;
    while (stream >> word && word != "}")
    {
        if (word == "playOnce")
        {
            readBool(stream, m_playOnce);
            continue;
        }
        std::unique_ptr<tools::Scriptable> made = makeAction(word);
        if (made == nullptr)
            continue;
        // The action's read consumes its own closing "}", so the loop here sees only the one that
        // ends the cutscene. Actions are appended to those already in the list.
        made->read(stream);
        auto* action = dynamic_cast<Action*>(made.get());
        made.release();
        m_actions.push_back(action);
    }
}

} // namespace ombel
