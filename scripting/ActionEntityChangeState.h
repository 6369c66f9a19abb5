#ifndef OMBEL_ACTIONENTITYCHANGESTATE_H
#define OMBEL_ACTIONENTITYCHANGESTATE_H

#include "scripting/EntityAction.h"
#include "utils/Scriptable.h"

namespace ombel
{

/// Requests a state (the low 8 bits of state) of an entity that is also a FiniteStateMachine when started. It is
/// finished at its first update, or, with isDoneWhenLeaveState, at the first update that finds the machine out of
/// that state. Without entity it finishes with a log line; on an entity that is no state machine, at once.
class ActionEntityChangeState : public EntityAction, public tools::Scriptable
{
public:
    ActionEntityChangeState() = default;
    ActionEntityChangeState(const std::string& entityName, int state, bool isDoneWhenLeaveState);
    /// entity: not owned, watched through its lifetime token.
    ActionEntityChangeState(Entity* entity, int state, bool isDoneWhenLeaveState);

    ActionEntityChangeState* clone() const override { return new ActionEntityChangeState(*this); }

    void start() override;
    void update(float dt) override;

    void printHeader(std::ostream& stream) const override;
    void print(std::ostream& stream) const override;
    /// "state" (number), "isDoneWhenLeaveState" (true only for "1"), "entityName"; words up to "}".
    void read(std::istream& stream) override;

private:
    int m_state = 0;
    bool m_isDoneWhenLeaveState = false;
};

} // namespace ombel

#endif
