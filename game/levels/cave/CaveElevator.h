#ifndef GAME_CAVEELEVATOR_H
#define GAME_CAVEELEVATOR_H

#include <array>

class DeferredBodyChanges;

namespace kinra
{
class ColliderObject;
} // namespace kinra

namespace ombel
{
class Sprite;
}

/// The cave's elevator: a platform in the level colliders' group (the ledge the end soldiers walk on), two side
/// walls in no group until the ride starts, and the platform and chain pictures. Once started it waits 2 s of game
/// time, then rises one unit a frame with its walls until the platform reaches its arrival height; the walls then
/// leave their group (which stays registered). It rides once per build. Owned by the level; main thread only.
class CaveElevator
{
public:
    /// Makes the platform, then the walls, then the two pictures (images "Plateforme" and "PlateformeChaine").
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
    /// Puts both pictures on the platform.
    void placeSprites();
    void drawPlatform() const;
    void drawChain() const;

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
    bool m_riding = false;
    bool m_arrived = false;
    float m_delay;
};

#endif
