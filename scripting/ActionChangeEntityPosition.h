#ifndef OMBEL_ACTIONCHANGEENTITYPOSITION_H
#define OMBEL_ACTIONCHANGEENTITYPOSITION_H

#include "Physics/Vector2.h"
#include "scripting/EntityAction.h"
#include "utils/Scriptable.h"

#include <optional>

namespace ombel
{

class Map;
class MapLayer;

/// Moves an entity. Start puts it on a layer: with a destination map (looked up by id in the map manager at
/// start) on that map's layer destinationLayer (made when missing; the entity's own layer id when -1); without
/// one, on the named layer of its own map, or on the layer it is on when none is named. In the LOCAL basis the
/// destination is shifted by the position of that map. The first update sets the world position; finished (also
/// without entity). Only an entity its layer owns as a sprite changes layer.
class ActionChangeEntityPosition : public EntityAction, public tools::Scriptable
{
public:
    static constexpr int World = 0;
    static constexpr int Local = 1;

    ActionChangeEntityPosition() = default;
    /// destinationMap: a map id, or none; destinationLayer -1: none named.
    ActionChangeEntityPosition(const std::string& entityName, const kinra::Vector2<float>& destinationPosition,
                               int destinationBasis, std::optional<int> destinationMap, int destinationLayer);
    /// entity: not owned, watched through its lifetime token.
    ActionChangeEntityPosition(Entity* entity, const kinra::Vector2<float>& destinationPosition, int destinationBasis,
                               std::optional<int> destinationMap, int destinationLayer);

    ActionChangeEntityPosition* clone() const override { return new ActionChangeEntityPosition(*this); }

    void start() override;
    void update(float dt) override;

    /// The world position the update sets (valid after start).
    const kinra::Vector2<float>& getTargetPosition() const { return m_targetPosition; }

    void printHeader(std::ostream& stream) const override;
    void print(std::ostream& stream) const override;
    /// "destinationPosition" (vector block), "destinationBasis" (LOCAL or WORLD), "destinationMap" (id; a layer
    /// still -1 becomes 0), "destinationLayer" (number), "entityName"; words up to "}".
    void read(std::istream& stream) override;

private:
    /// Puts entity on map's layer of id layerId (made when missing), taking it off its current layer.
    static void moveToLayer(Entity& entity, Map& map, int layerId);

    kinra::Vector2<float> m_destinationPosition{0.f, 0.f};
    int m_destinationBasis = Local;
    std::optional<int> m_destinationMap;
    int m_destinationLayer = -1;
    kinra::Vector2<float> m_targetPosition{0.f, 0.f};
};

} // namespace ombel

#endif
