#ifndef GAME_MINEBEAM_H
#define GAME_MINEBEAM_H

namespace kinra
{
class Sensor;
}
namespace ombel
{
class Sprite;
}

class Entity;
class Mine;

/// One of the mine's three beams. The record is its sensor's user datum, which is therefore no entity
/// (Entity::fromUserData answers null for it). Owned by its Mine.
struct MineBeam
{
    /// The beam's picture holder; owned by the game manager's objects list, which may delete it first.
    Entity* entity = nullptr;
    /// entity's graphic, owned by it.
    ombel::Sprite* sprite = nullptr;
    /// Owned by the mine, released by its destructor; in the mine's physics group.
    kinra::Sensor* sensor = nullptr;
    /// The mine holding this record.
    Mine* mine = nullptr;
};

#endif
