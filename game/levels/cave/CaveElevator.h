#ifndef GAME_CAVEELEVATOR_H
#define GAME_CAVEELEVATOR_H

#include <array>

class DeferredBodyChanges;

class BodyPictures;
namespace kinra
{
class ColliderObject;
} // namespace kinra

namespace ombel
{
class Sprite;
}

/// The cave's elevator: a platform in the level colliders' group (the ledge the end soldiers walk on), two side
/// walls in no group until the ride starts, the platform and chain pictures and a picture over each wall. Once
/// started it waits 2 s of game time, then rises one unit a frame with its walls until the platform reaches its
/// arrival height; the walls then leave their group (which stays registered). The walls are drawn only while they
/// are solid (in their group). It rides once per build. Owned by the level; main thread only.
class CaveElevator
{
public:
    /// Makes the platform, then the walls, then the pictures (images "Plateforme", "PlateformeChaine" and, over each
    /// wall, "PlateformeParoi").
    CaveElevator();
    /// Releases the platform and the walls (before the level's section replaces the colliders' group), then the
    /// pictures.
    ~CaveElevator();
    CaveElevator(const CaveElevator&) = delete;
    CaveElevator& operator=(const CaveElevator&) = delete;

    /// Starts the ride: the walls join the cave puzzle group through changes, which must carry it out or drop it
    /// before the walls go. False, doing nothing, once riding or arrived.
    bool start(DeferredBodyChanges& changes);
    /// The wait, then the rise, then the arrival; nothing unless riding. Read once a frame while not paused.
    void update();
    /// Puts the platform's and the chain's pictures on the platform, each wall's over its wall.
    void placeSprites();
    void drawPlatform() const;
    void drawChain() const;
    /// The walls' pictures, while the walls are solid.
    void drawWalls() const;
    /// Its pairs: the platform ("CaveElevator") and each wall ("CaveElevatorSide") shown by its picture.
    void declareBodyPictures(BodyPictures& pairs) const;
    /// Whether the walls are in their group: from the change start asked for until the arrival.
    bool wallsSolid() const;

    bool riding() const { return m_riding; }
    bool arrived() const { return m_arrived; }
    /// Seconds still to wait before the rise.
    float delay() const { return m_delay; }
    /// Owned; lives as long as the elevator.
    const kinra::ColliderObject* platform() const { return m_platform; }
    kinra::ColliderObject* platform() { return m_platform; }
    const std::array<kinra::ColliderObject*, 2>& walls() const { return m_walls; }
    const ombel::Sprite* platformSprite() const { return m_platformSprite; }

private:
    kinra::ColliderObject* m_platform = nullptr;
    std::array<kinra::ColliderObject*, 2> m_walls{};
    ombel::Sprite* m_platformSprite = nullptr;
    ombel::Sprite* m_chainSprite = nullptr;
    std::array<ombel::Sprite*, 2> m_wallSprites{};
    bool m_riding = false;
    bool m_arrived = false;
    float m_delay;
};

#endif
