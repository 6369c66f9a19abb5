/*
 * Keeps the ends, normal and line of a segment in step with its centre and turn. The owner changes
 * x, y or angle and then calls updateGeometry, which places the sprite and recomputes the rest;
 * until then the old values stay.
 */
#include "game/entities/Mirror.h"

#include "Core/DataManager.h"
#include "game/common/Vecteur.h"
#include "graphics/Sprite.h"

#include <cmath>

namespace
{

const char* const Picture = "mir";
constexpr double Pi = 3.14159;
/// The made segment's first end is at this turn, in radians (0.1 degree).
constexpr double MadeTurn = 0.0017453278;

double radians(float degrees)
{
    return degrees * Pi / 180.0;
}

} // namespace

Mirror::Mirror(float x, float y, float half)
    : x(x), y(y), normal(std::make_unique<Vecteur>(Point(), Point())),
      sprite(std::make_unique<ombel::Sprite>(ombel::DataManager::getInstance()->getImage(Picture, "General"))),
      halfLength(static_cast<int>(half))
{
    const float h = static_cast<float>(halfLength);
    const double s = std::sin(radians(angle));
    const double c = std::cos(radians(angle));
    endA = Point(static_cast<float>(x + h * std::sin(MadeTurn)), static_cast<float>(h * std::cos(MadeTurn) - y));
    endB = Point(static_cast<float>(x - h * s), static_cast<float>(-h * c - y));
    // The ends are subtracted the other way round than in updateGeometry because endA has the
    // larger y here; dx comes out positive in both.
    normal->setX(endA.getY() - endB.getY());
    normal->setY(endB.getX() - endA.getX());
    updateLine();
    sprite->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
}

Mirror::~Mirror() = default;

// With centre (100, 200), half length 50 and angle 90, the ends are about (150, 200) and (50, 200)
// and the normal (0, 100): as long as the segment, not of unit length.
void Mirror::updateGeometry()
{
    sprite->setPosition(kinra::Vector2<float>(x, y), 1);
    sprite->setRotation(angle);
    const float h = static_cast<float>(halfLength);
    const double s = std::sin(radians(angle));
    const double c = std::cos(radians(angle));
    endA = Point(static_cast<float>(x + h * s), static_cast<float>(y - h * c));
    endB = Point(static_cast<float>(x - h * s), static_cast<float>(y + h * c));
    normal->setX(endB.getY() - endA.getY());
    normal->setY(endA.getX() - endB.getX());
    updateLine();
}

void Mirror::updateLine()
{
    // Needs ends of different x and must run after both are set.
    slope = (endA.getY() - endB.getY()) / (endA.getX() - endB.getX());
    intercept = endA.getY() - endA.getX() * slope;
}
