/*
 * Rolls once per call for a falling drop and, when the roll succeeds, puts one at a randomly
 * picked ceiling point.
 */
#include "game/levels/level1/WaterDrops.h"

#include "game/entities/EntityServices.h"
#include "game/entities/WaterDrop.h"

#include <memory>

const float WaterDrops::Points[PointCount][2] = {
    {6522.f, 1823.f}, {6975.f, 1869.f}, {6719.f, 1362.f}, {6606.f, 1433.f}, {6610.f, 938.f},
    {6518.f, 986.f},  {7123.f, 1190.f}, {7456.f, 921.f},  {7401.f, 1199.f}, {7297.f, 391.f},
    {7462.f, 480.f},  {6850.f, 581.f},  {6756.f, 659.f},  {6746.f, 98.f},   {6654.f, 124.f},
    {9568.f, 128.f},  {9830.f, 370.f},  {9943.f, 401.f},  {9810.f, 90.f},   {10163.f, 117.f}};

void WaterDrops::spawn()
{
    // Both numbers are drawn before the test, so a call uses two draws even when no drop comes.
    const int r1 = gameRand() % 100;
    const int r2 = gameRand() % PointCount;
    if (r1 < Chance)
        addObject(std::make_unique<WaterDrop>(kinra::Vector2<float>(Points[r2][0], Points[r2][1])));
}
