#ifndef TESTS_GAME_ENEMIES_LEDGESTATE_H
#define TESTS_GAME_ENEMIES_LEDGESTATE_H

#include "game/enemies/CaveLedgeSource.h"
#include "support/GameStateSupport.h"

namespace testsupport
{

/// A recording screen state standing for the cave: it gives the end soldiers ledge, a collider it does not own
/// (null: none).
class LedgeState : public RecordingState, public CaveLedgeSource
{
public:
    explicit LedgeState(const kinra::PhysicObject* ledge);

    const kinra::PhysicObject* ledgeCollider() const override { return ledge; }

    const kinra::PhysicObject* ledge;
};

} // namespace testsupport

#endif
