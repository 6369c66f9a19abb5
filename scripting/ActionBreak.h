#ifndef OMBEL_ACTIONBREAK_H
#define OMBEL_ACTIONBREAK_H

#include "scripting/Action.h"
#include "utils/Scriptable.h"

namespace ombel
{

/// Waits: finishes in the update in which the frame times since its start reach its time.
class ActionBreak : public Action, public tools::Scriptable
{
public:
    ActionBreak() = default;
    /// time in seconds; one that is not finite is taken as 0.
    explicit ActionBreak(float time);

    ActionBreak* clone() const override { return new ActionBreak(*this); }

    /// Restarts the wait from the full time.
    void start() override;
    void update(float dt) override;

    float getTime() const { return m_time; }
    float getRemainingTime() const { return m_remaining; }

    void printHeader(std::ostream& stream) const override;
    void print(std::ostream& stream) const override;
    /// "time" and a number; words up to "}".
    void read(std::istream& stream) override;

private:
    float m_time = 0.f;
    float m_remaining = 0.f;
};

} // namespace ombel

#endif
