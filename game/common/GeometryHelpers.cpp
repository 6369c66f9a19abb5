/*
 * Approximates square roots and distances, tests intervals and rectangles for overlap, and draws a
 * physics shape into the off-screen texture. The distances all go through trickRoot and share its
 * small error, while the rectangle test is one interval test per axis. No state is kept between
 * calls.
 */
#include "game/common/GeometryHelpers.h"

#include "Core/SFMLManager.h"
#include "Physics/BoundingShape.h"
#include "Physics/PhysicObject.h"
#include "graphics/Color.h"
#include "graphics/Shape.h"

#include <cstdint>
#include <cstring>

namespace
{

/// x times the refined inverse square root of x.
float trickRoot(float x)
{
    std::int32_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    // Shifting halves the exponent and subtracting negates it, a first guess at 1/sqrt(x). For x =
    // 4 the guess is about 0.483, the Newton step makes it about 0.499, and the returned product
    // is about 1.997.
    bits = 0x5f3759df - (bits >> 1);
    float y = 0.f;
    std::memcpy(&y, &bits, sizeof y);
    y = y * (1.5f - (0.5f * x) * y * y);
    return x * y;
}

bool inside(float value, float low, float high)
{
    return low <= value && value <= high;
}

} // namespace

float fastSqrt(float x)
{
    return trickRoot(x);
}

float distance2D(float x1, float y1, float x2, float y2)
{
    const float dx = x1 - x2;
    const float dy = y1 - y2;
    return trickRoot(dx * dx + dy * dy);
}

float distance3D(float x1, float y1, float z1, float x2, float y2, float z2)
{
    const float dx = x1 - x2;
    const float dy = y1 - y2;
    const float dz = z1 - z2;
    return trickRoot(dx * dx + dy * dy + dz * dz);
}

bool rangesOverlap(float a1, float a2, float b1, float b2)
{
    // Partial overlap is caught by the single-end tests: [0, 5] and [3, 8] pass because 5 lies in
    // the second interval.
    return (inside(b1, a1, a2) && inside(b2, a1, a2)) || (inside(a1, b1, b2) && inside(a2, b1, b2)) ||
           inside(a1, b1, b2) || inside(a2, b1, b2);
}

bool rectsOverlap(float x1, float y1, float w1, float h1, float x2, float y2, float w2, float h2)
{
    return rangesOverlap(x1, x1 + w1, x2, x2 + w2) && rangesOverlap(y1, y1 + h1, y2, y2 + h2);
}

void drawPhysicShape(const kinra::PhysicObject* object, float rotation, ombel::Color colour)
{
    if (object == nullptr)
        return;
    kinra::BoundingShape* bounds = nullptr;
    object->getBoundingShapeTo(bounds);
    sf::RenderTexture* target = ombel::SFMLManager::getInstance()->getRenderTexture();
    if (bounds == nullptr || bounds->getShape() == nullptr || target == nullptr)
        return;
    ombel::Shape outline(*bounds->getShape());
    outline.setRotation(rotation);
    outline.setFillColor(colour);
    target->draw(outline);
}
