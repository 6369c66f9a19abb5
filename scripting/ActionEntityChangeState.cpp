/*
 * Puts an entity that is a state machine into a state and can hold the cutscene until the machine
 * has left it. The start makes the request; the updates look the entity up afresh and only compare
 * its state, without asking for it again.
 */
#include "scripting/ActionEntityChangeState.h"

#include "Core/Entity.h"
#include "Core/FiniteStateMachine.h"
#include "scripting/ActionText.h"
#include "utils/StreamFunctions.h"

#include <string>

namespace ombel
{

ActionEntityChangeState::ActionEntityChangeState(const std::string& entityName, int state, bool isDoneWhenLeaveState)
    : EntityAction(entityName), m_state(state), m_isDoneWhenLeaveState(isDoneWhenLeaveState)
{
}

ActionEntityChangeState::ActionEntityChangeState(Entity* entity, int state, bool isDoneWhenLeaveState)
    : EntityAction(entity), m_state(state), m_isDoneWhenLeaveState(isDoneWhenLeaveState)
{
}

void ActionEntityChangeState::start()
{
    EntityAction::start();
    // The cast gives null for a missing entity as well as for one that is no state machine, so
    // neither gets a request. Only the low 8 bits count: state 258 asks for state 2.
    if (auto* machine = dynamic_cast<FiniteStateMachine*>(getEntity()))
        machine->changeState(static_cast<unsigned char>(m_state & 0xFF));
}

void ActionEntityChangeState::update(float /*dt*/)
{
    if (isFinished())
        return;
    Entity* entity = getEntity();
    if (entity == nullptr)
        return finishMissing("ActionEntityChangeState", "entity");
    const auto* machine = dynamic_cast<const FiniteStateMachine*>(entity);
    // Compares the same low 8 bits as were requested at start. An entity that is no state machine
    // has no state to leave, so it does not wait here.
    if (m_isDoneWhenLeaveState && machine != nullptr && machine->isInState(static_cast<unsigned char>(m_state & 0xFF)))
        return;
    setFinished(true);
}

void ActionEntityChangeState::printHeader(std::ostream& stream) const
{
    stream << "ActionEntityChangeState\n{\n";
}

void ActionEntityChangeState::print(std::ostream& stream) const
{
    actiontext::writeEntityName(stream, getEntityName());
    stream << "\tstate " << m_state << "\n\tisDoneWhenLeaveState ";
    writeBool(stream, m_isDoneWhenLeaveState) << "\n";
}

void ActionEntityChangeState::read(std::istream& stream)
{
    std::string word;
    while (stream >> word && word != "}")
    {
        if (word == "state")
            actiontext::readNumber(stream, m_state);
        else if (word == "isDoneWhenLeaveState")
            m_isDoneWhenLeaveState = actiontext::readOneFlag(stream);
        else if (word == "entityName")
            readEntityName(stream);
    }
}

} // namespace ombel
