#ifndef OMBEL_CUTSCENE_H
#define OMBEL_CUTSCENE_H

#include "utils/Scriptable.h"

#include <cstddef>
#include <istream>
#include <ostream>
#include <vector>

namespace ombel
{

class Action;

/// A scripted sequence of actions played one after the other, one step a frame. Read from a "Cutscene" block
/// through its registered prototype; the engine plays one cutscene at a time: the current one.
class Cutscene : public tools::Scriptable
{
public:
    Cutscene() = default;
    /// Takes the flags and the index; every action is cloned, so each is owned by one cutscene.
    Cutscene(const Cutscene& other);
    Cutscene& operator=(const Cutscene&) = delete;
    /// Deletes every action.
    ~Cutscene() override;

    Cutscene* clone() const override;

    /// Index 0, started, not finished; starts the first action.
    virtual void start();
    /// Index 0, finished; without playOnce it may be started again.
    virtual void finish();
    /// Starts the action at the current index, when there is one.
    virtual void startCurrentAction();
    /// Updates the current action; a finished one is stopped and the next one started (first updated in the next
    /// frame). Past the last action the cutscene finishes.
    virtual void update(float dt);
    virtual void stopAllActions();

    virtual void setPlayOnce(bool playOnce) { m_playOnce = playOnce; }
    virtual void setFinished(bool finished) { m_finished = finished; }
    virtual void setOptionFlag1(bool flag) { m_optionFlag1 = flag; }
    virtual void setOptionFlag2(bool flag) { m_optionFlag2 = flag; }
    virtual bool isPlayOnce() const { return m_playOnce; }
    virtual bool isFinished() const { return m_finished; }
    virtual bool getOptionFlag1() const { return m_optionFlag1; }
    virtual bool isPlaying() const { return m_started && !m_finished; }
    /// False only when played once already with playOnce.
    virtual bool canPlay() const { return !(m_playOnce && m_started && m_finished); }
    /// Appends action (null refused); the cutscene owns it. An action must be a tools::Scriptable to be copied or
    /// written with the cutscene.
    virtual void addAction(Action* action);
    /// Deletes every action.
    virtual void clearActions();

    bool isStarted() const { return m_started; }
    bool getOptionFlag2() const { return m_optionFlag2; }
    std::size_t getCurrentIndex() const { return m_index; }
    std::size_t getActionCount() const { return m_actions.size(); }
    /// The action at index (owned by the cutscene), null past the end.
    Action* getAction(std::size_t index) const { return index < m_actions.size() ? m_actions[index] : nullptr; }

    /// "Cutscene" and "{" lines.
    void printHeader(std::ostream& stream) const override;
    /// playOnce, then every action's block.
    void print(std::ostream& stream) const override;
    /// Words up to "}" or the end: an action class name reads that action's block, "playOnce" a bool, others are
    /// skipped.
    void read(std::istream& stream) override;

    /// The cutscene being played, or null (not owned here).
    static Cutscene* getCurrent() { return s_current; }
    static void setCurrent(Cutscene* cutscene) { s_current = cutscene; }

private:
    static Cutscene* s_current;

    std::vector<Action*> m_actions;
    std::size_t m_index = 0;
    bool m_playOnce = false;
    bool m_started = false;
    bool m_finished = false;
    bool m_optionFlag1 = true;
    bool m_optionFlag2 = false;
};

} // namespace ombel

#endif
