#include "Physics/TrigTable.h"

#include "utils/Singleton.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>

namespace kinra
{

namespace
{
constexpr float PI = 3.14159f;

/// Stands for a made table: making it fills the entries, seeds the runtime library's random numbers and registers
/// the exit-time clean-up, after which the next use makes it again.
class TableMaker : public tools::Singleton<TableMaker>
{
    friend class tools::Singleton<TableMaker>;
    TableMaker();
};

void forgetTable()
{
    TableMaker::destroyInstance();
}

TableMaker::TableMaker()
{
    TrigTable::fill();
    std::srand(static_cast<unsigned>(static_cast<std::uint32_t>(std::time(nullptr))));
    std::atexit(&forgetTable);
}

} // namespace

float TrigTable::table[TrigTable::SIZE] = {};

const float* TrigTable::getInstance()
{
    TableMaker::getInstance();
    return table;
}

void TrigTable::fill()
{
    for (int i = 0; i < SIZE; ++i)
        table[i] = static_cast<float>(std::cos(i * static_cast<double>(PI) / 180));
    table[0] = 1;
    table[60] = 0.5f;
    table[90] = 0;
}

int TrigTable::reduce(float angle)
{
    // Reducing before truncating keeps huge and non-finite angles defined; fmod is exact, so every other
    // angle truncates to the same whole degree. An angle within a full turn is its own remainder (NaN fails
    // the comparison and takes the fmod path).
    float reduced = angle;
    if (!(angle > -360.0f && angle < 360.0f))
    {
        reduced = std::fmod(angle, 360.0f);
        if (std::isnan(reduced))
            reduced = 0;
    }
    int degrees = static_cast<int>(reduced) % 360;
    if (degrees > 180)
        degrees -= 360;
    else if (degrees < -180)
        degrees += 360;
    return degrees;
}

float TrigTable::sin(float angle)
{
    const float* entries = getInstance();
    const int b = reduce(angle);
    if (b == 180 || b == -180)
        return 0;
    if (b >= 0)
        return b <= 90 ? entries[90 - b] : entries[b - 90];
    return b >= -90 ? -entries[90 + b] : -entries[-b - 90];
}

float TrigTable::cos(float angle)
{
    const float* entries = getInstance();
    const int b = reduce(angle);
    if (b == 180 || b == -180)
        return -1;
    if (b >= 0)
        return b <= 90 ? entries[b] : -entries[180 - b];
    return b >= -90 ? entries[-b] : -entries[180 + b];
}

float TrigTable::acos(float x)
{
    const float* entries = getInstance();
    const float a = std::fabs(x);
    int i = 0;
    while (i < SIZE - 1 && entries[i] > a)
        ++i;
    if (entries[i] == a)
        return static_cast<float>(i);
    if (entries[i] < a)
    {
        if (i == 0)
            return 0;
        if (i == SIZE - 1)
            return 90;
        return i - 0.5f;
    }
    return 0;
}

float TrigTable::getAngle(Vector2<float> vector, bool inRadians)
{
    const float squared = vector.getSquaredLength();
    if (squared > 1.0001f || squared < 0.9999f)
        vector.normalize();
    const float x = vector.x;
    const float y = vector.y;
    float degrees;
    if (y > 0)
        degrees = x >= 0 ? acos(x) : 180 - acos(-x);
    else if (y == 0)
        degrees = x >= 0 ? 0.0f : 180.0f;
    else
        degrees = x >= 0 ? -acos(x) : acos(x) - 180;
    if (inRadians)
        return degrees * PI / 180;
    return degrees;
}

} // namespace kinra
