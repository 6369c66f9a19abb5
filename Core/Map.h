#ifndef OMBEL_MAP_H
#define OMBEL_MAP_H

#include "Core/EventObservable.h"
#include "Physics/Vector2.h"
#include "utils/Scriptable.h"

#include <SFML/Graphics/Transformable.hpp>

#include <map>
#include <optional>
#include <string>

namespace ombel
{

class Zone;

/// A map of the world: its transform position is the world position of its origin, so graphics on the map
/// keep map-local coordinates. Read from script blocks through its registered prototype.
class Map : public tools::Scriptable, public sf::Transformable, public EventObservable
{
public:
    /// A warp zone of a map (Core/WarpZone.h).
    class WarpZone;

    /// Neighbour directions (bits).
    enum Direction : int
    {
        Up = 1,
        Right = 2,
        Down = 4,
        Left = 8
    };

    /// An empty map with id 0.
    Map();
    /// An empty map with that id; its name and path are empty.
    explicit Map(int id);
    ~Map() override;

    /// A new copy, owned by the caller.
    Map* clone() const override;

    /// Once per load (nothing when already initialised); may run on the map worker thread.
    void init();
    /// Nothing unless initialised.
    virtual void deinit();
    bool isInitialised() const { return m_initialised; }

    std::string getName() const { return m_name; }
    int getId() const { return m_id; }
    /// In world units: the size the map set, else the window size.
    kinra::Vector2<float> getSize() const;
    void setSize(const kinra::Vector2<float>& size) { m_size = size; }
    /// The zone owning the map (not owned by the map; it outlives the maps it owns), null when none.
    Zone* getZone() const { return m_zone; }
    /// Not owned.
    void setZone(Zone* zone) { m_zone = zone; }
    /// The adjacent map in direction when the map manager has it loaded (not owned), else null.
    Map* getNeighbour(int direction) const;
    /// Records the id of the map adjacent in direction (one direction bit).
    void setNeighbour(int direction, int mapId) { m_neighbours[direction] = mapId; }

private:
    int m_id;
    std::string m_name;
    std::string m_path;
    Zone* m_zone;
    std::optional<kinra::Vector2<float>> m_size;
    /// Direction bits to the id of the adjacent map.
    std::map<int, int> m_neighbours;
    bool m_initialised;
};

} // namespace ombel

#endif
