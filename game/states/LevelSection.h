#ifndef GAME_LEVELSECTION_H
#define GAME_LEVELSECTION_H

#include "game/states/CameraZone.h"
#include "game/states/LevelElement.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

/// A level section read from its key-value file: its pictures by depth (100 and more behind the entities,
/// below 100 in front), its screens with their collision shapes, and the physics group that gets those shapes.
/// Parsing needs nothing else; loading needs the resource manager (and a display for pictures) and the physics
/// world. Loading and unloading run on the loading thread while the world is held; drawing, parallax and the
/// finders on the main thread.
class LevelSection
{
public:
    /// Depths at or above it are drawn behind the entities.
    static constexpr int SplitDepth = 100;

    /// Parses the file at path (used unchanged); an unreadable file gives an empty section. A file that cannot be
    /// read, or lacks a value the section needs, is logged as a failed load and leaves the section incomplete.
    explicit LevelSection(const std::string& path);
    /// Parses a section text made by code: values it lacks take the format's defaults, unchecked (the section is
    /// complete).
    static std::unique_ptr<LevelSection> fromText(const std::string& text);
    ~LevelSection();

    LevelSection(const LevelSection&) = delete;
    LevelSection& operator=(const LevelSection&) = delete;

    /// Pictures, then colliders; marks the section loaded. False, with nothing left loaded, when the section is
    /// incomplete (nothing is loaded) or a screen's shapes file did not load: the level would have no ground.
    [[nodiscard]] bool load();
    /// Loads every element's image or animation into group "General" and makes its sprite, scaled to the
    /// element's size. An element without a file gets a sprite without a picture.
    void loadGraphics();
    /// Deletes the sprites and releases their images and animations.
    void unloadGraphics();
    /// Reads each screen's SVG shapes, moved to the screen's corner, into the section's physics group; a file
    /// that does not load is logged and gives no collider. False when a screen's file did not load; a screen
    /// whose file the section does not name has no shapes.
    [[nodiscard]] bool loadColliders();
    /// Replaces the section's physics group by a new empty one; the old one is cleared and deleted.
    void unloadColliders();
    void setLoaded(bool loaded) { m_loaded = loaded ? 1 : 0; }
    bool isLoaded() const { return m_loaded != 0; }
    /// Whether parsing found every value the section needs in a readable file.
    bool isComplete() const { return m_complete; }

    /// Moves every element for the game camera's centre.
    void updateParallax();
    /// Moves every element for a view centred on (cx, cy).
    void updateParallaxAt(float cx, float cy);
    /// Places the elements of depth z for the game camera's view as it is now, then draws those inside it through the
    /// main render texture's sprite batch; nothing for depth 0. Placed at the draw, a layer never trails a camera that
    /// moved since the last placement.
    void drawLayer(int z);
    /// The depths from SplitDepth up, highest first: the backdrop, then the ground.
    void drawFar();
    /// The depths above SplitDepth (the backdrop behind the ground), highest first.
    void drawBackdrop();
    /// The depths below SplitDepth, highest first.
    void drawNear();

    /// The first screen holding the game camera's centre, or null. Owned by the section.
    const CameraZone* findCameraZone() const;
    /// The first screen holding the current player's position, or null. Owned by the section.
    const CameraZone* findPlayerZone() const;
    /// The first screen whose closed area holds (x, y), or null. Owned by the section.
    const CameraZone* findZoneAt(float x, float y) const;

    const std::string& getName() const { return m_name; }
    int getPhysicGroupId() const { return m_physicGroupId; }
    const std::map<int, std::vector<LevelElement>>& getLayers() const { return m_layers; }
    const std::vector<CameraZone>& getZones() const { return m_zones; }

private:
    LevelSection() = default;
    /// Reads text into the section; returns the first key the section needs that text gives no value ("" when
    /// none is missing).
    std::string parse(const std::string& text);

    std::string m_name;
    int m_physicGroupId = 0;
    std::map<int, std::vector<LevelElement>> m_layers;
    std::vector<CameraZone> m_zones;
    std::uint8_t m_loaded = 0;
    bool m_complete = false;
};

#endif
