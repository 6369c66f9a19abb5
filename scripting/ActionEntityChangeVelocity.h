#ifndef OMBEL_ACTIONENTITYCHANGEVELOCITY_H
#define OMBEL_ACTIONENTITYCHANGEVELOCITY_H

#include "scripting/EntityAction.h"
#include "utils/Scriptable.h"

namespace ombel
{

/// Replaces the given components of the entity's body velocity in its first update, then is finished. Without
/// entity or body it finishes with a log line.
class ActionEntityChangeVelocity : public EntityAction, public tools::Scriptable
{
public:
    ActionEntityChangeVelocity() = default;
    /// A component that is not given or not finite is kept.
    ActionEntityChangeVelocity(const std::string& entityName, float x, bool hasX, float y, bool hasY);
    /// entity: not owned, watched through its lifetime token.
    ActionEntityChangeVelocity(Entity* entity, float x, bool hasX, float y, bool hasY);

    ActionEntityChangeVelocity* clone() const override { return new ActionEntityChangeVelocity(*this); }

    void update(float dt) override;

    void printHeader(std::ostream& stream) const override;
    void print(std::ostream& stream) const override;
    /// "x_component", "y_component" (numbers), "entityName"; words up to "}".
    void read(std::istream& stream) override;

private:
    void setComponents(float x, bool hasX, float y, bool hasY);

    float m_x = 0.f;
    bool m_hasX = false;
    float m_y = 0.f;
    bool m_hasY = false;
};

} // namespace ombel

#endif
