#ifndef GAME_CAMERAZONESOURCE_H
#define GAME_CAMERAZONESOURCE_H

struct CameraZone;

/// Where the camera finds the screen holding a point. The level registry is the source (it installs itself for its
/// whole life); without one the camera sees no screen. Main thread only.
class CameraZoneSource
{
public:
    virtual ~CameraZoneSource() = default;

    /// The first screen of the current level section holding (x, y); null when none does or no section is current.
    /// Owned by the source; good until the section changes.
    virtual const CameraZone* zoneAt(float x, float y) const = 0;

    /// The installed source, or null.
    static const CameraZoneSource* current();
    /// Installs source (not owned; null removes it). The source must stay alive until it is removed or replaced.
    static void install(const CameraZoneSource* source);

protected:
    CameraZoneSource() = default;
    CameraZoneSource(const CameraZoneSource&) = default;
    CameraZoneSource& operator=(const CameraZoneSource&) = default;
};

#endif
