#ifndef GAME_TRUNKS_H
#define GAME_TRUNKS_H

#include "game/entities/Entity.h"

/// A log (kind 1) or plank (kind 0) drifting down the first level's river: 1.5 px a frame from x 11460 to 15210,
/// then back to the head of the river. It carries the player standing on it; a log sinks under the player (gravity
/// from y 2750), stops at 2900 and floats back up to 2681 once left alone. Steps are per frame. Main thread only.
class Trunks : public Entity
{
public:
    /// Kind drawn at random; the kind's image loaded and shown; the body (no gravity, user datum this trunk) in the
    /// trunks' group, placed as placeEntity does.
    Trunks(float x, float y, float z);
    ~Trunks() override;

    /// Drift, float up, stop sinking; the picture centred on the body at depth 99.
    void update() override;

    /// Body callback: a log is pushed down 0.2 (gravity on below 2750) and carries the player 1.0 to the right; a
    /// plank carries it 0.8. Once per reported contact.
    static int onContact(kinra::PhysicObject* self, kinra::PhysicObject* other);

    /// 1 log, 0 plank.
    float kind;
    /// A contact was reported since the last update.
    bool touched = false;
};

#endif
