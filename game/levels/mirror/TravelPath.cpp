/*
 * Wraps a CameraPath that reads its points from a vector kept here, so a travel can be restarted
 * without setting them again.
 */
#include "game/levels/mirror/TravelPath.h"

#include "game/states/CameraPath.h"

#include <algorithm>

TravelPath::TravelPath(int segments)
    : m_segments(segments),
      m_points(static_cast<std::size_t>(std::max(segments, 0) + 1), kinra::Vector2<float>(0.f, 0.f))
{
    remake();
}

TravelPath::~TravelPath() = default;

void TravelPath::setPoint(std::size_t index, kinra::Vector2<float> point)
{
    if (index < m_points.size())
        m_points[index] = point;
}

void TravelPath::remake()
{
    // The path gets a raw pointer into m_points, which stays valid because the vector is never
    // resized after construction.
    m_path = std::make_unique<CameraPath>(m_segments, m_points.data(), Speed);
}

bool TravelPath::running() const
{
    // A fresh path at index 0 with t at 0 does not count as running.
    return !m_path->isFinished() && (m_path->index > 0 || m_path->t > 0.f);
}
