#ifndef KINRA_TRIGTABLE_H
#define KINRA_TRIGTABLE_H

#include "Physics/Vector2.h"

namespace kinra
{

/// Process-wide table of the cosines of the whole degrees 0 to 90. Angles are degrees, truncated toward zero
/// to a whole degree. Making the table seeds the runtime library's random numbers with the calendar time.
class TrigTable
{
public:
    /// Number of entries: degrees 0 to 90.
    static constexpr int SIZE = 91;

    /// The table's entries; made on the first call (which also seeds srand and registers the clean-up).
    static const float* getInstance();

    /// Computes the entries: cos(i degrees) with TrigTable.cpp's PI; entries 0, 60 and 90 are exact.
    static void fill();

    /// Table sine and cosine of the angle in degrees.
    static float sin(float angle);
    static float cos(float angle);

    /// Angle in 0..90 degrees whose table cosine is |x|, to half a degree; 0 for a value that is not a number.
    static float acos(float x);

    /// Direction of the vector in degrees, (-180, 180], or the same in radians (through PI).
    static float getAngle(Vector2<float> vector, bool inRadians = false);

private:
    static int reduce(float angle);

    static float table[SIZE];
};

} // namespace kinra

#endif
