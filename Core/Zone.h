#ifndef OMBEL_ZONE_H
#define OMBEL_ZONE_H

#include "Physics/Vector2.h"
#include "utils/Scriptable.h"

#include <map>
#include <string>
#include <vector>

namespace ombel
{

class Map;
class Scene;
class ZoneLayerParallax;

/// A named set of adjacent maps of a scene, with a parallax entry per layer id. The maps are not owned (the map
/// manager deletes them), except those read from text until releaseReadMaps; the parallax entries are.
class Zone : public tools::Scriptable
{
public:
    Zone() = default;
    /// Takes the map list only: no name, scene or parallax entries, and none of the maps as its own.
    Zone(const Zone& other);
    Zone& operator=(const Zone&) = delete;
    /// Deletes the parallax entries and the maps read and not released.
    ~Zone() override;

    /// A new copy, owned by the caller.
    Zone* clone() const override;

    std::string getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    /// The owning scene (not owned), null until the zone is added to one.
    Scene* getScene() const { return m_scene; }
    void setScene(Scene* scene) { m_scene = scene; }
    std::vector<Map*> getMaps() const { return m_maps; }
    void setMaps(const std::vector<Map*>& maps) { m_maps = maps; }
    /// Tells map its zone and appends it; not owned.
    void addMap(Map* map);
    /// Hands the maps read from text (Map lines and Map blocks) over to the caller, who deletes them from then on
    /// (the map manager or a world map). Until then the zone owns them, so that a zone dropped after reading (a
    /// block the script loader discards, a file that holds no scene) takes its maps with it.
    void releaseReadMaps() { m_readMaps.clear(); }

    /// The entry of that layer id (owned by the zone), null when none.
    ZoneLayerParallax* getParallax(int layer) const;
    /// The entry, made with that layer and a zero offset when missing.
    ZoneLayerParallax* getOrAddParallax(int layer);
    /// Stores entry under its layer id; an entry it replaces is deleted.
    void setParallax(ZoneLayerParallax* entry);
    void removeParallax(int layer);
    void clearParallax();
    bool hasParallax() const { return !m_parallax.empty(); }
    const std::map<int, ZoneLayerParallax*>& getParallaxEntries() const { return m_parallax; }
    /// Every offset += delta times its ratio, per axis.
    void moveParallax(const kinra::Vector2<float>& delta);
    void resetParallax();
    void resetParallax(int layer);

    /// The block body: the name line, unknown attributes, the parallax blocks and one line per map ("Map", the
    /// file name, the path); a map without a path is written inline as its own Map block.
    void print(std::ostream& stream) const override;
    void read(std::istream& stream) override;
    /// A "Map" block joins the zone (border warps rebuilt); a "ZoneLayerParallax" block is stored under its layer.
    void addChild(const std::string& childName, std::unique_ptr<tools::Scriptable> child) override;
    /// "zoneName"; "Map" reads the map file named by the value's second word.
    void setAttribute(const std::string& key, const std::string& value) override;

    /// Called by the map manager when the player leaves the zone's scene.
    virtual void onLeave() {}

private:
    /// Rebuilds map's border warps, appends it and owns it until releaseReadMaps.
    void addReadMap(Map* map);

    std::string m_name;
    std::vector<Map*> m_maps;
    /// The maps read and not released: owned.
    std::vector<Map*> m_readMaps;
    Scene* m_scene = nullptr;
    std::map<int, ZoneLayerParallax*> m_parallax;
};

/// "Zone", "{", the body, "}".
std::ostream& operator<<(std::ostream& stream, const Zone& zone);

} // namespace ombel

#endif
