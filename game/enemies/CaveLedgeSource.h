#ifndef GAME_CAVELEDGESOURCE_H
#define GAME_CAVELEDGESOURCE_H

namespace kinra
{
class PhysicObject;
}

/// What the end soldier reads of the screen state it guards: the ledge collider it walks on. The cave level
/// implements it; the soldier finds it on the current screen state through currentLedgeSource() and reads the
/// collider's centre every frame. Main thread only.
class CaveLedgeSource
{
public:
    virtual ~CaveLedgeSource() = default;

    /// The ledge collider, owned by the state and living as long as it; null while there is none.
    virtual const kinra::PhysicObject* ledgeCollider() const = 0;
};

#endif
