#ifndef GAME_TRUNKS_H
#define GAME_TRUNKS_H

#include "game/entities/Entity.h"

/// A log (kind 1) or plank (kind 0) drifting down the first level's river, which the player crosses by riding it: it
/// drifts along the river, then goes back to its head. It carries the player standing on it; a log sinks under the
/// player, is stopped, and floats back up once left alone. The kinds are the Kinds rows; the river (its head, its end,
/// the trunks' lane) the first level's numbers (levelnumbers/Level1.h); drift and heights the constants at the top of
/// Trunks.cpp (DriftPerFrame, FloatY, SinkY, StopY). Steps are per frame. Main thread only.
class Trunks : public Entity
{
public:
    /// Kind drawn at random; the kind's image loaded and shown; the body (no gravity, user datum this trunk) in the
    /// trunks' group, placed as placeEntity does.
    Trunks(float x, float y, float z);
    ~Trunks() override;

    /// Drift, float up, stop sinking; the picture centred on the body at FrontOfPlayerDepth.
    void update() override;

    /// Body callback: a log is pushed down PushPerContact (gravity on below SinkY); each kind carries the player to
    /// the right by its row's carry. Once per reported contact.
    static int onContact(kinra::PhysicObject* self, kinra::PhysicObject* other);

    /// 1 log, 0 plank.
    float kind;
    /// A contact was reported since the last update.
    bool touched = false;
};

#endif
