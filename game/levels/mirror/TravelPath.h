#ifndef GAME_TRAVELPATH_H
#define GAME_TRAVELPATH_H

#include "Physics/Vector2.h"

#include <cstddef>
#include <memory>
#include <vector>

class CameraPath;

/// A camera travel of the mirror room over points it owns (segments + 1 of them, at the origin until set), at the
/// room's travel speed. Making it, and making it anew, turns following on for the game camera (CameraPath). Main
/// thread only.
class TravelPath
{
public:
    /// A travel of segments (none below 1: parked at once), made at once.
    explicit TravelPath(int segments);
    ~TravelPath();

    TravelPath(const TravelPath&) = delete;
    TravelPath& operator=(const TravelPath&) = delete;

    /// Point index (0 to segments; others are ignored); the path reads it at its next update.
    void setPoint(std::size_t index, kinra::Vector2<float> point);
    /// A new path over the same points, not started: the travel runs again from its first point.
    void remake();
    /// Started and not finished.
    bool running() const;

    CameraPath& path() { return *m_path; }
    const CameraPath& path() const { return *m_path; }

    /// Segments per second of game time.
    static constexpr float Speed = 0.4f;

private:
    int m_segments;
    std::vector<kinra::Vector2<float>> m_points;
    std::unique_ptr<CameraPath> m_path;
};

#endif
