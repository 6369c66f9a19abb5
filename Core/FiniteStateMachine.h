#ifndef OMBEL_FINITESTATEMACHINE_H
#define OMBEL_FINITESTATEMACHINE_H

#include <map>

namespace ombel
{

/// A set of active states numbered by bytes, each with a phase and the time spent in it, for a class to derive.
/// The deriving class implements onState, called with phase Entering when a state is entered, Running on each
/// update while it runs and Leaving when it is left. A requested change takes effect at the next update. Entering
/// a state that is already active changes nothing: it is not restarted. Callbacks may enter, leave, remove or clear
/// any state; an update visits the states in ascending order and resumes after a callback at the first state above
/// the one just visited. Main thread only.
class FiniteStateMachine
{
public:
    static constexpr unsigned char Leaving = 0;
    static constexpr unsigned char Running = 1;
    static constexpr unsigned char Entering = 2;
    /// The phase answered for a state that is not active.
    static constexpr unsigned char Inactive = 3;
    /// The request value meaning no request.
    static constexpr unsigned char NoRequest = 255;

    FiniteStateMachine() = default;
    virtual ~FiniteStateMachine() = default;

    /// Advances every active state by the window manager's frame time: applies a pending request (every state is
    /// left, the tables emptied, the requested state entered), then visits the states in ascending order: an
    /// entering one becomes running, a leaving one is removed, a running one gets its callback.
    virtual void update();
    /// The deriving class's callback.
    virtual void onState(unsigned char phase, unsigned char state) = 0;

    /// Requests a change for the next update, replacing an earlier request; NoRequest withdraws it.
    void changeState(unsigned char state) { m_requested = state; }
    /// Nothing when the state is active; otherwise it becomes active with time 0 and phase Entering, and its
    /// callback runs at once.
    void enterState(unsigned char state);
    /// When the state is active (leaving included): its callback with Leaving, then phase Leaving.
    void leaveState(unsigned char state);
    /// leaveState for every active state in ascending order.
    void leaveAllStates();
    /// Empties the tables without any callback.
    void clearStates();
    /// Erases the state without any callback.
    void removeState(unsigned char state);

    bool isInState(unsigned char state) const { return m_phases.count(state) != 0; }
    /// Inactive when the state is not active.
    unsigned char getPhase(unsigned char state) const;
    /// Seconds accumulated in the state; 0 when it has none.
    float getTimeInState(unsigned char state) const;
    unsigned char getRequestedState() const { return m_requested; }

private:
    /// Visits the states in ascending order, resuming above the state just visited, so that visit may change the
    /// tables.
    template <typename Visit>
    void visitFrom(Visit visit);

    unsigned char m_requested = NoRequest;
    std::map<unsigned char, float> m_times;
    std::map<unsigned char, unsigned char> m_phases;
};

} // namespace ombel

#endif
