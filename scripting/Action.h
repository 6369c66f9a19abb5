#ifndef OMBEL_ACTION_H
#define OMBEL_ACTION_H

namespace ombel
{

/// One step of a cutscene. The cutscene starts it when it reaches it, updates it once a frame until it reports
/// finished, then stops it. Concrete actions also derive tools::Scriptable (second base) for their text block.
class Action
{
public:
    Action() = default;
    Action(const Action&) = default;
    Action& operator=(const Action&) = default;
    virtual ~Action() = default;

    /// Clears the finished flag, so that a replayed cutscene plays the action again.
    virtual void start();
    virtual void update(float dt);
    virtual void stop();
    virtual bool isFinished() const { return m_finished; }
    virtual void setFinished(bool finished) { m_finished = finished; }

private:
    bool m_finished = false;
};

} // namespace ombel

#endif
