/*
 * Drives a state machine with scripted calls and frames of fixed length, then compares the
 * callbacks it made and the states it is left in. In the journal, phase 2 is a state being
 * entered, 1 one that runs and 0 one being left. Time comes from a fake clock through the window
 * manager, so the clock has to advance and the frame time be refreshed before the machine updates.
 */
#include "Core/FiniteStateMachine.h"
#include "Core/SFMLManager.h"
#include "support/FrameClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{

using ombel::FiniteStateMachine;

/// Records every callback as "phase:state"; a reaction may run inside a callback.
class Recorder : public FiniteStateMachine
{
public:
    void onState(unsigned char phase, unsigned char state) override
    {
        // Both bytes are promoted to int, so the entry holds digits, as in "2:4". It is written
        // before the reaction runs, so callbacks nested in the reaction are listed after it.
        trace.push_back(std::to_string(phase) + ":" + std::to_string(state));
        if (reaction)
            reaction(*this, phase, state);
    }

    std::vector<std::string> trace;
    std::function<void(Recorder&, unsigned char, unsigned char)> reaction;
};

class FiniteStateMachineTest : public testing::Test
{
protected:
    void SetUp() override
    {
        window = ombel::SFMLManager::getInstance();
        // The manager gets the address of a fixture member. TearDown destroys the manager before
        // that member goes away.
        window->setTimeSource(&clock);
    }

    void TearDown() override { ombel::SFMLManager::destroyInstance(); }

    /// One frame of 25 ms, then the machine's update.
    void frame(FiniteStateMachine& machine)
    {
        // Ticks are microseconds: 25000 of them make the 0.025 s that the scripts count as one
        // frame.
        clock.ticks += 25000;
        window->updateFrameTime();
        machine.update();
    }

    testsupport::FrameClock clock;
    ombel::SFMLManager* window = nullptr;
};

/// A script of calls and frames ("u" is one update), and what it leaves.
struct Script
{
    const char* name;
    std::function<void(Recorder&)> setUp;
    // A letter picks the call and the digits after it are the state, so "c4" is changeState(4).
    std::vector<std::string> steps;
    std::vector<std::string> trace;
    /// state -> (phase, frames of time)
    std::map<int, std::pair<int, int>> states;
};

TEST_F(FiniteStateMachineTest, Scripts)
{
    const auto none = [](Recorder&) {};
    // In the last column, {4, {1, 2}} means that state 4 ends in phase 1 with two frames of time.
    // The update that enters a requested state already counts as its first frame.
    const std::vector<Script> scripts = {
        {"a new machine has no state and no callback", none, {"u"}, {}, {}},
        {"a requested state is entered in the update, runs from the next one",
         none,
         {"c4", "u", "u"},
         {"2:4", "1:4"},
         {{4, {1, 2}}}},
        {"a request leaves every active state in ascending order, then enters",
         none,
         {"e4", "e1", "u", "c2", "u"},
         {"2:4", "2:1", "0:1", "0:4", "2:2"},
         {{2, {1, 1}}}},
        {"two requests before an update enter once", none, {"c3", "c3", "u"}, {"2:3"}, {{3, {1, 1}}}},
        {"entering an active state does nothing; a left state goes at the next update without callback",
         none,
         {"e5", "e5", "u", "l5", "u"},
         {"2:5", "0:5"},
         {}},
        {"a state entered directly runs from the second update after it",
         none,
         {"e7", "u", "u"},
         {"2:7", "1:7"},
         {{7, {1, 2}}}},
        {"a request of no state withdraws the request", none, {"c3", "c255", "u"}, {}, {}},
        {"a callback entering a higher state gets it visited in the same pass",
         [](Recorder& m)
         {
             // State 1 first runs in the second update and enters 6, which is still visited in
             // that pass and so counts this frame too. After three updates state 1 has 3 frames
             // and state 6 has 2, and entering 6 again does nothing.
             m.reaction = [](Recorder& self, unsigned char phase, unsigned char state)
             {
                 if (phase == 1 && state == 1)
                     self.enterState(6);
             };
         },
         {"e1", "u", "u", "u"},
         {"2:1", "1:1", "2:6", "1:1", "1:6"},
         {{1, {1, 3}}, {6, {1, 2}}}},
        {"a callback removing the state it runs in",
         [](Recorder& m)
         {
             // State 2 disappears in its first running callback, and the same pass must still go
             // on to state 3.
             m.reaction = [](Recorder& self, unsigned char phase, unsigned char state)
             {
                 if (phase == 1 && state == 2)
                     self.removeState(2);
             };
         },
         {"e2", "e3", "u", "u", "u"},
         {"2:2", "2:3", "1:2", "1:3", "1:3"},
         {{3, {1, 3}}}},
        {"a callback clearing every state ends the pass",
         [](Recorder& m)
         {
             // Here state 3 is cleared as well before its turn, so "1:3" never appears.
             m.reaction = [](Recorder& self, unsigned char phase, unsigned char state)
             {
                 if (phase == 1 && state == 2)
                     self.clearStates();
             };
         },
         {"e2", "e3", "u", "u", "u"},
         {"2:2", "2:3", "1:2"},
         {}},
        {"a leave callback removing its state is not brought back",
         [](Recorder& m)
         {
             // No update follows "a": both states must be gone as soon as leaveAllStates returns,
             // so it may not write a state back after its callback.
             m.reaction = [](Recorder& self, unsigned char phase, unsigned char state)
             {
                 if (phase == 0)
                     self.removeState(state);
             };
         },
         {"e2", "e3", "a"},
         {"2:2", "2:3", "0:2", "0:3"},
         {}},
    };
    for (const Script& script : scripts)
    {
        SCOPED_TRACE(script.name);
        Recorder machine;
        script.setUp(machine);
        for (const std::string& step : script.steps)
        {
            // "u" and "a" carry no digits and get 0, which their branches don't use.
            const auto state = static_cast<unsigned char>(step.size() > 1 ? std::stoi(step.substr(1)) : 0);
            switch (step[0])
            {
                case 'u':
                    frame(machine);
                    break;
                case 'c':
                    machine.changeState(state);
                    break;
                case 'e':
                    machine.enterState(state);
                    break;
                case 'l':
                    machine.leaveState(state);
                    break;
                case 'a':
                    machine.leaveAllStates();
                    break;
                default:
                    // Returns from the test body, so a mistyped step also ends the scripts after
                    // it.
                    FAIL() << step;
            }
        }
        EXPECT_EQ(machine.trace, script.trace);
        // Covers every key a state can have. The counter is an int because an unsigned char would
        // wrap from 255 to 0 and the loop would not end.
        for (int state = 0; state < 256; ++state)
        {
            const auto key = static_cast<unsigned char>(state);
            auto expected = script.states.find(state);
            if (expected == script.states.end())
            {
                EXPECT_FALSE(machine.isInState(key)) << state;
                continue;
            }
            EXPECT_TRUE(machine.isInState(key)) << state;
            EXPECT_EQ(machine.getPhase(key), expected->second.first) << state;
            // Three frames should give 0.075 s; the tolerance absorbs the rounding of summed
            // floats.
            EXPECT_NEAR(machine.getTimeInState(key), expected->second.second * 0.025f, 1e-5f) << state;
        }
    }
}

TEST_F(FiniteStateMachineTest, QueriesOnInactiveStates)
{
    Recorder machine;
    EXPECT_EQ(machine.getPhase(0), FiniteStateMachine::Inactive);
    EXPECT_FALSE(machine.isInState(0));
    EXPECT_EQ(machine.getTimeInState(0), 0.f);
    // Leaving a state that isn't active is ignored, without a callback.
    machine.leaveState(9);
    EXPECT_TRUE(machine.trace.empty());
}

TEST_F(FiniteStateMachineTest, LeftStateKeepsCountingTimeUntilRemoved)
{
    Recorder machine;
    machine.enterState(1);
    frame(machine);
    machine.leaveState(1);
    EXPECT_EQ(machine.getPhase(1), FiniteStateMachine::Leaving);
    // A state being left stays active, with its time intact, until the next update removes it.
    EXPECT_FLOAT_EQ(machine.getTimeInState(1), window->getFrameTime());
    frame(machine);
    EXPECT_FALSE(machine.isInState(1));
    EXPECT_EQ(machine.getTimeInState(1), 0.f);
}

} // namespace
