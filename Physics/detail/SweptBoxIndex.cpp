#include "Physics/detail/SweptBoxIndex.h"

#include "Physics/BoundingShape.h"
#include "Physics/Circle.h"
#include "Physics/ColliderObject.h"
#include "Physics/Convex.h"
#include "Physics/DynamicObject.h"
#include "Physics/Rectangle.h"
#include "Physics/Segment.h"
#include "Physics/Sensor.h"
#include "Physics/Triangle.h"
#include "Physics/detail/WriteBarrier.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <typeinfo>
#include <utility>

namespace kinra
{

namespace
{

constexpr float kInfinity = std::numeric_limits<float>::infinity();
/// The bounds of an empty box: no comparison with them holds, so it overlaps nothing, not even an unbounded box.
constexpr float kNoBound = std::numeric_limits<float>::quiet_NaN();

/// Widening of a box beyond its shape: a unit plus a thousandth of the magnitudes involved, far above the
/// rounding of the exact tests at any coordinate.
float margin(float x, float y, float reach, float dx, float dy)
{
    return 1.0f + 0.001f * (std::fabs(x) + std::fabs(y) + reach + std::fabs(dx) + std::fabs(dy));
}

/// The polygon of a geometric shape, as the polygon tests find it; null for a circle or another shape.
const Convex<float>* polygonOf(const GeomShape<float>* shape)
{
    // The library's own shape classes are told apart without a cast search.
    const std::type_info* type = &typeid(*shape);
    if (type == &typeid(Circle<float>))
        return nullptr;
    if (type == &typeid(Convex<float>) || type == &typeid(Rectangle<float>) || type == &typeid(Segment<float>) ||
        type == &typeid(Triangle<float>))
        return static_cast<const Convex<float>*>(shape);
    return dynamic_cast<const Convex<float>*>(shape);
}

bool sameBits(float a, float b)
{
    return a == b || std::memcmp(&a, &b, sizeof(float)) == 0;
}

} // namespace

bool SweptBoxIndex::Entry::sameAs(const Entry& other) const
{
    return body == other.body && active == other.active && plainClass == other.plainClass && escaped == other.escaped &&
           hasContacts == other.hasContacts && x == other.x && y == other.y && sameBits(radius, other.radius) &&
           sameBits(maxSpeed, other.maxSpeed) && sameBits(minX, other.minX) && sameBits(minY, other.minY) &&
           sameBits(maxX, other.maxX) && sameBits(maxY, other.maxY);
}

bool SweptBoxIndex::isPlainClass(const PhysicObject& body)
{
    // Identity of the type records (no name comparison): a class seen through another copy of the record is
    // only taken for an unknown one, which is safe.
    const std::type_info* type = &typeid(body);
    return type == &typeid(DynamicObject) || type == &typeid(ColliderObject) || type == &typeid(Sensor);
}

void SweptBoxIndex::capture(PhysicObject* body, float dt, Entry& entry)
{
    entry.body = body;
    entry.readAt = detail::WriteBarrier::count();
    Vector2<float> position(0, 0);
    body->getPositionTo(position);
    entry.x = position.x;
    entry.y = position.y;
    entry.radius = body->getRadius();
    entry.maxSpeed = body->getMaxSpeed();
    entry.active = body->isActive();
    entry.plainClass = isPlainClass(*body);
    entry.escaped = body->isEscaped();
    entry.hasContacts = body->getContactCount() != 0;

    BoundingShape* shape = nullptr;
    body->getBoundingShapeTo(shape);
    if (shape == nullptr || shape->getShape() == nullptr)
    {
        // Without geometric shape the exact test finds nothing.
        entry.minX = entry.minY = entry.maxX = entry.maxY = kNoBound;
        return;
    }

    // Where the exact test puts the shape: its centre moved by the body's rotated offset.
    const PoundedPoint<float>& centre = std::as_const(*shape->getShape()).getCenter();
    const Vector2<float> offset = body->getRotatedOffset();
    const float cx = centre.x + offset.x;
    const float cy = centre.y + offset.y;

    // Reach from the centre: the radius the circle tests use, and for a polygon its farthest corner (turning
    // keeps distances to the centre).
    float reach = std::fabs(shape->getRadius());
    if (const Convex<float>* convex = polygonOf(shape->getShape()))
    {
        float farthest = 0;
        for (const PoundedPoint<float>& point : convex->getPoints())
            farthest = std::max(farthest, point.x * point.x + point.y * point.y);
        reach = std::max(reach, std::sqrt(farthest));
    }

    Vector2<float> velocity(0, 0);
    body->getLinearVelocityTo(velocity);
    const float dx = velocity.x * dt;
    const float dy = velocity.y * dt;
    const float grow = reach + margin(cx, cy, reach, dx, dy);
    entry.minX = std::min(cx, cx + dx) - grow;
    entry.maxX = std::max(cx, cx + dx) + grow;
    entry.minY = std::min(cy, cy + dy) - grow;
    entry.maxY = std::max(cy, cy + dy) + grow;
    if (!std::isfinite(entry.minX) || !std::isfinite(entry.maxX) || !std::isfinite(entry.minY) ||
        !std::isfinite(entry.maxY))
    {
        entry.minX = entry.minY = -kInfinity;
        entry.maxX = entry.maxY = kInfinity;
    }
}

bool SweptBoxIndex::overlap(const Entry& first, const Entry& second)
{
    return first.minX <= second.maxX && second.minX <= first.maxX && first.minY <= second.maxY &&
           second.minY <= first.maxY;
}

void SweptBoxIndex::build(const Entry* entries, std::size_t count)
{
    m_entries = entries;
    m_count = count;
    m_wide.clear();
    m_normal.clear();
    m_sizes.clear();
    m_cellStart.clear();
    m_cellItems.clear();
    m_columns = 0;
    m_rows = 0;

    const auto bounded = [](const Entry& entry)
    {
        return std::isfinite(entry.minX) && std::isfinite(entry.maxX) && std::isfinite(entry.minY) &&
               std::isfinite(entry.maxY);
    };
    for (std::size_t i = 0; i < count; ++i)
    {
        const Entry& entry = entries[i];
        if (bounded(entry) && entry.minX <= entry.maxX && entry.minY <= entry.maxY)
            m_sizes.push_back(std::max(entry.maxX - entry.minX, entry.maxY - entry.minY));
    }
    // Boxes much larger than the typical one would fill many cells; they are checked one by one.
    float limit = kInfinity;
    if (!m_sizes.empty())
    {
        auto middle = m_sizes.begin() + static_cast<std::ptrdiff_t>(m_sizes.size() / 2);
        std::nth_element(m_sizes.begin(), middle, m_sizes.end());
        m_cellSize = std::max(*middle, 1.0f);
        limit = 4 * m_cellSize;
    }

    float lowX = kInfinity, highX = -kInfinity, lowY = kInfinity, highY = -kInfinity;
    for (std::size_t i = 0; i < count; ++i)
    {
        const Entry& entry = entries[i];
        if (!(entry.minX <= entry.maxX && entry.minY <= entry.maxY))
            continue; // an empty box meets nothing
        if (!bounded(entry) || !(std::max(entry.maxX - entry.minX, entry.maxY - entry.minY) <= limit))
        {
            m_wide.push_back(static_cast<std::uint32_t>(i));
            continue;
        }
        m_normal.push_back(static_cast<std::uint32_t>(i));
        lowX = std::min(lowX, entry.minX);
        highX = std::max(highX, entry.maxX);
        lowY = std::min(lowY, entry.minY);
        highY = std::max(highY, entry.maxY);
    }
    if (m_normal.empty())
        return;

    // No more cells than a few per box: a sparse scene gets larger cells.
    const double most = 4.0 * static_cast<double>(m_normal.size()) + 64.0;
    double columns = std::ceil((static_cast<double>(highX) - lowX) / m_cellSize) + 1;
    double rows = std::ceil((static_cast<double>(highY) - lowY) / m_cellSize) + 1;
    if (columns * rows > most)
    {
        const double grow = std::sqrt(columns * rows / most);
        m_cellSize = static_cast<float>(m_cellSize * grow);
        columns = std::ceil((static_cast<double>(highX) - lowX) / m_cellSize) + 1;
        rows = std::ceil((static_cast<double>(highY) - lowY) / m_cellSize) + 1;
    }
    m_originX = lowX;
    m_originY = lowY;
    m_columns = static_cast<int>(std::min(columns, most));
    m_rows = static_cast<int>(std::min(rows, most));

    // Count, then file each box in every cell it covers.
    const std::size_t cells = static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows);
    m_cellStart.assign(cells + 1, 0);
    for (const std::uint32_t i : m_normal)
    {
        const Entry& entry = entries[i];
        const int x1 = cellOf(entry.maxX, m_originX, m_columns);
        const int y1 = cellOf(entry.maxY, m_originY, m_rows);
        for (int y = cellOf(entry.minY, m_originY, m_rows); y <= y1; ++y)
            for (int x = cellOf(entry.minX, m_originX, m_columns); x <= x1; ++x)
                ++m_cellStart[static_cast<std::size_t>(y) * m_columns + x + 1];
    }
    for (std::size_t c = 0; c < cells; ++c)
        m_cellStart[c + 1] += m_cellStart[c];
    m_cellItems.resize(m_cellStart[cells]);
    std::vector<std::uint32_t>& next = m_fill;
    next.assign(m_cellStart.begin(), m_cellStart.end() - 1);
    for (const std::uint32_t i : m_normal)
    {
        const Entry& entry = entries[i];
        const int x1 = cellOf(entry.maxX, m_originX, m_columns);
        const int y1 = cellOf(entry.maxY, m_originY, m_rows);
        for (int y = cellOf(entry.minY, m_originY, m_rows); y <= y1; ++y)
            for (int x = cellOf(entry.minX, m_originX, m_columns); x <= x1; ++x)
                m_cellItems[next[static_cast<std::size_t>(y) * m_columns + x]++] = i;
    }
}

int SweptBoxIndex::cellOf(float v, float origin, int count) const
{
    const float cell = (v - origin) / m_cellSize;
    if (!(cell >= 0))
        return 0;
    if (cell >= static_cast<float>(count))
        return count - 1;
    return std::min(static_cast<int>(cell), count - 1);
}

void SweptBoxIndex::query(const Entry& probe, std::vector<std::uint32_t>& out) const
{
    out.clear();
    if (!(probe.minX <= probe.maxX && probe.minY <= probe.maxY))
        return;
    for (const std::uint32_t position : m_wide)
    {
        if (overlap(probe, m_entries[position]))
            out.push_back(position);
    }
    if (m_columns > 0)
    {
        const int x0 = cellOf(probe.minX, m_originX, m_columns);
        const int x1 = cellOf(probe.maxX, m_originX, m_columns);
        const int y1 = cellOf(probe.maxY, m_originY, m_rows);
        for (int y = cellOf(probe.minY, m_originY, m_rows); y <= y1; ++y)
        {
            for (int x = x0; x <= x1; ++x)
            {
                const std::size_t cell = static_cast<std::size_t>(y) * m_columns + x;
                for (std::uint32_t k = m_cellStart[cell]; k < m_cellStart[cell + 1]; ++k)
                {
                    const std::uint32_t position = m_cellItems[k];
                    if (overlap(probe, m_entries[position]))
                        out.push_back(position);
                }
            }
        }
    }
    // A box covering several cells is found once per cell.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

} // namespace kinra
