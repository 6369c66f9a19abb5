#ifndef GAME_GIANTSPIDERLEG_H
#define GAME_GIANTSPIDERLEG_H

namespace kinra
{
class BoundingConvex;
class Sensor;
} // namespace kinra

/// One leg of the giant spider: a turned rectangle sensed by the sword, fixed from the body's rest centre.
struct GiantSpiderLeg
{
    /// Owned by sensor.
    kinra::BoundingConvex* shape = nullptr;
    /// Owned by the spider, which releases it from its group when destroyed.
    kinra::Sensor* sensor = nullptr;
    float offsetX = 0.f;
    float offsetY = 0.f;
    /// Degrees.
    float angle = 0.f;
};

#endif
