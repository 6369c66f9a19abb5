#ifndef OMBEL_CUTSCENE_H
#define OMBEL_CUTSCENE_H

#include "utils/Scriptable.h"

namespace ombel
{

/// A scripted sequence of actions run one after the other. Read from script blocks through its registered
/// prototype. The engine plays one cutscene at a time: the current one.
class Cutscene : public tools::Scriptable
{
public:
    Cutscene() = default;
    ~Cutscene() override = default;

    Cutscene* clone() const override;

    /// Begins at the first action.
    virtual void start();
    /// Runs the current action for dt seconds and moves on when it finishes.
    virtual void update(float dt);
    /// True once the last action has finished; a cutscene without actions is finished once started.
    virtual bool isFinished() const;

    /// The cutscene being played, or null (not owned here).
    static Cutscene* getCurrent() { return s_current; }
    static void setCurrent(Cutscene* cutscene) { s_current = cutscene; }

private:
    static Cutscene* s_current;

    bool m_started = false;
};

} // namespace ombel

#endif
