/*
 * Runs the active states of a deriving class through entering, running and leaving. m_times and
 * m_phases hold the same keys, so a state must be added to or erased from both together. Callbacks
 * may change the tables, so the code searches again by state number after a callback instead of
 * keeping an iterator.
 */
#include "Core/FiniteStateMachine.h"

#include "Core/SFMLManager.h"

namespace ombel
{

template <typename Visit>
void FiniteStateMachine::visitFrom(Visit visit)
{
    auto entry = m_phases.begin();
    while (entry != m_phases.end())
    {
        const unsigned char state = entry->first;
        visit(state);
        // With states 1, 3 and 5, a visit to 3 that removes 5 and enters 2 and 4 goes on with 4; 2
        // waits for the next pass.
        entry = m_phases.upper_bound(state);
    }
}

void FiniteStateMachine::update()
{
    const float dt = SFMLManager::getInstance()->getFrameTime();
    if (m_requested != NoRequest)
    {
        leaveAllStates();
        clearStates();
        // Read after the leaving callbacks, whose changeState therefore still counts now, and
        // cleared before enterState, so that a request made by the entering callback is kept for
        // the next update.
        const unsigned char requested = m_requested;
        m_requested = NoRequest;
        enterState(requested);
    }
    // A state entered just above is visited in this same update: it gains dt and turns Running,
    // and its first Running callback comes one update later.
    visitFrom(
        [this, dt](unsigned char state)
        {
            m_times[state] += dt;
            const unsigned char phase = m_phases[state];
            if (phase == Entering)
                m_phases[state] = Running;
            else if (phase == Leaving)
                removeState(state);
            else
                onState(phase, state);
        });
}

void FiniteStateMachine::enterState(unsigned char state)
{
    if (isInState(state))
        return;
    m_times[state] = 0.f;
    m_phases[state] = Entering;
    onState(Entering, state);
}

void FiniteStateMachine::leaveState(unsigned char state)
{
    if (!isInState(state))
        return;
    onState(Leaving, state);
    // The callback may have removed the state: it is not brought back.
    auto entry = m_phases.find(state);
    if (entry != m_phases.end())
        entry->second = Leaving;
}

void FiniteStateMachine::leaveAllStates()
{
    visitFrom([this](unsigned char state) { leaveState(state); });
}

void FiniteStateMachine::clearStates()
{
    m_times.clear();
    m_phases.clear();
}

void FiniteStateMachine::removeState(unsigned char state)
{
    m_times.erase(state);
    m_phases.erase(state);
}

unsigned char FiniteStateMachine::getPhase(unsigned char state) const
{
    auto entry = m_phases.find(state);
    return entry != m_phases.end() ? entry->second : Inactive;
}

float FiniteStateMachine::getTimeInState(unsigned char state) const
{
    auto entry = m_times.find(state);
    return entry != m_times.end() ? entry->second : 0.f;
}

} // namespace ombel
