#ifndef OMBEL_ACTIONENTITYFLIP_H
#define OMBEL_ACTIONENTITYFLIP_H

#include "scripting/EntityAction.h"
#include "utils/Scriptable.h"

namespace ombel
{

/// Sets the entity's horizontal and vertical flip in its first update; finished (also without entity).
class ActionEntityFlip : public EntityAction, public tools::Scriptable
{
public:
    ActionEntityFlip() = default;
    ActionEntityFlip(const std::string& entityName, bool flipX, bool flipY);
    /// entity: not owned, watched through its lifetime token.
    ActionEntityFlip(Entity* entity, bool flipX, bool flipY);

    ActionEntityFlip* clone() const override { return new ActionEntityFlip(*this); }

    void update(float dt) override;

    void printHeader(std::ostream& stream) const override;
    void print(std::ostream& stream) const override;
    /// "flipX", "flipY" (true only for "1"), "entityName"; words up to "}".
    void read(std::istream& stream) override;

private:
    bool m_flipX = true;
    bool m_flipY = true;
};

} // namespace ombel

#endif
