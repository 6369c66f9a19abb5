#ifndef KINRA_DETAIL_SHAPEACCESS_H
#define KINRA_DETAIL_SHAPEACCESS_H

#include "Physics/Convex.h"
#include "Physics/GeomShape.h"
#include "Physics/PoundedPoint.h"

#include <vector>

namespace kinra::detail
{

/// The library's own mutable access to a shape's centre and points. Unlike the public getters it does not mark
/// the shape escaped; a caller that changes what the broad phase reads records the write (WriteBarrier).
class ShapeAccess
{
public:
    template <typename T>
    static PoundedPoint<T>& centre(GeomShape<T>& shape)
    {
        return shape.m_center;
    }
    template <typename T>
    static std::vector<PoundedPoint<T>>& points(Convex<T>& convex)
    {
        return convex.m_points;
    }
};

} // namespace kinra::detail

#endif
