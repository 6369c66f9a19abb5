#ifndef GAME_QUESTOBJECT_H
#define GAME_QUESTOBJECT_H

#include <memory>

namespace kinra
{
class BoundingShape;
class Sensor;
} // namespace kinra

namespace ombel
{
class Sprite;
}

/// One of the village's three quest objects: its picture (drawn indoors until taken) and its pick-up sensor.
/// Made and released by the village; the sensor owns its shape (shape is a view of it).
struct QuestObject
{
    QuestObject();
    ~QuestObject();

    std::unique_ptr<ombel::Sprite> picture;
    kinra::BoundingShape* shape = nullptr;
    /// Owned by the village, which releases it before the record goes.
    kinra::Sensor* sensor = nullptr;
    bool taken = false;
};

#endif
