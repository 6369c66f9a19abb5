#ifndef OMBEL_WARPZONE_H
#define OMBEL_WARPZONE_H

#include "Core/Map.h"

#include <istream>
#include <memory>
#include <ostream>

namespace ombel
{

/// A border of a map: a limit segment (owned; its points relative to its centre), the side beyond it, the
/// direction bit and the id of the map beyond (-1 none). Armed while the player is inside, it fires once when
/// the player is seen beyond.
class Map::WarpZone : public tools::Scriptable
{
public:
    WarpZone();
    /// Clones the limit.
    WarpZone(const WarpZone& other);
    /// Replaces the limit by a clone of other's.
    WarpZone& operator=(const WarpZone& other);
    ~WarpZone() override;

    /// A new copy, owned by the caller.
    WarpZone* clone() const override;

    /// The block after its "WarpZone" header word: target, then the body up to its "}".
    void print(std::ostream& stream) const override;
    void read(std::istream& stream) override;

    int getTarget() const { return m_target; }
    void setTarget(int target) { m_target = target; }
    int getDirection() const { return m_direction; }
    void setDirection(int direction) { m_direction = direction; }
    /// Owned by the zone; null when none.
    kinra::Segment<float>* getLimit() const { return m_limit.get(); }
    /// Takes ownership of limit (may be null).
    void setLimit(kinra::Segment<float>* limit);
    bool isInvNormal() const { return m_invNormal; }
    void setInvNormal(bool invNormal) { m_invNormal = invNormal; }
    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }

private:
    int m_target;
    int m_direction;
    std::unique_ptr<kinra::Segment<float>> m_limit;
    bool m_invNormal;
    bool m_active;
};

} // namespace ombel

#endif
