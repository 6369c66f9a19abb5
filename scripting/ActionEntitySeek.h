#ifndef OMBEL_ACTIONENTITYSEEK_H
#define OMBEL_ACTIONENTITYSEEK_H

#include "scripting/EntityAction.h"
#include "utils/Scriptable.h"

#include <memory>

namespace ombel
{

class Seek;

/// Steers an entity to a point. The action keeps its seek as a template: start hands the entity a clone (target
/// shifted by the entity's map position in the LOCAL basis) and the action is finished once that clone reports its
/// target reached. Stop clears the entity's behaviours, which deletes the clone. Without seek or entity it
/// finishes at once (with a log line when the entity is missing).
class ActionEntitySeek : public EntityAction, public tools::Scriptable
{
public:
    static constexpr int World = 0;
    static constexpr int Local = 1;

    ActionEntitySeek();
    /// seek: the template, owned by the action (may be null).
    ActionEntitySeek(const std::string& entityName, std::unique_ptr<Seek> seek, int destinationBasis, bool flipLookX,
                     bool flipLookY, bool noGravity);
    /// entity: not owned, watched through its lifetime token.
    ActionEntitySeek(Entity* entity, std::unique_ptr<Seek> seek, int destinationBasis, bool flipLookX, bool flipLookY,
                     bool noGravity);
    /// Clones the template; the copy has handed no clone to any entity.
    ActionEntitySeek(const ActionEntitySeek& other);
    ActionEntitySeek& operator=(const ActionEntitySeek&) = delete;
    ~ActionEntitySeek() override;

    ActionEntitySeek* clone() const override { return new ActionEntitySeek(*this); }

    void start() override;
    void update(float dt) override;
    void stop() override;

    /// The template (owned by the action), null when none was read.
    const Seek* getSeek() const { return m_seek.get(); }
    /// The clone handed to the entity at the last start (owned by the entity's mind), null when none.
    const Seek* getActiveSeek() const { return m_activeSeek; }

    void printHeader(std::ostream& stream) const override;
    void print(std::ostream& stream) const override;
    /// "Seek" block, "destinationBasis" (LOCAL or WORLD), "flipLookX", "flipLookY" (true only for "1"),
    /// "noGravity" (no value), "entityName"; words up to "}".
    void read(std::istream& stream) override;

private:
    std::unique_ptr<Seek> m_seek;
    Seek* m_activeSeek = nullptr;
    int m_destinationBasis = World;
    bool m_flipLookX = false;
    bool m_flipLookY = false;
    bool m_noGravity = false;
};

} // namespace ombel

#endif
