#ifndef GAME_ENDSOLDIER_H
#define GAME_ENDSOLDIER_H

#include "game/enemies/Enemy.h"

#include <string>
#include <vector>

/// The sword soldier guarding a ledge of the cave (no death animation), holding the ledge against the player. It
/// turns toward the player (a band on either side keeps its facing, so it does not flicker), strikes while the
/// player is near on x, walks toward the player while over the ledge's span, and jumps back once off that span and
/// not above the ledge. Distances, steps and jumps are the constants at the top of EndSoldier.cpp (TurnDistance,
/// ReachDistance, LedgeHalfSpan, AboveLedge, WalkStep, StrikeReach, JumpLeft, ...).
/// Its first strike roots it: later walking steps only play the walk. While it shows its strike with the hurt sensor
/// on, the sensor lies StrikeReach ahead on the side it faces, also once it has turned away from where it last
/// struck. The ledge comes from the current screen state (CaveLedgeSource); without one it only turns, places its
/// sprite and strikes. Its picture is drawn on its body (Entity::drawnOnMainBody). Main thread only.
class EndSoldier : public Enemy
{
public:
    /// Indices of bodies.
    enum BodyIndex
    {
        MainBody = 0,
        HurtSensor = 1,
        BodyCount = 2
    };

    /// At rest at its Body row's start until the level places it; loads its six animation files and shows it standing.
    EndSoldier();
    ~EndSoldier() override;

    /// One frame: turn, place the sprite (and the sensor under a strike it shows), then strike, walk or jump by the
    /// player's distance and the ledge.
    void update() override;
    /// The walking step: the walk shown, the body moved walkStep the way it faces, the hurt sensor ahead of it.
    void think() override;
    /// Roots the soldier and strikes: the hurt sensor on, StrikeReach ahead of the body.
    void strike();
    /// Leaps back toward the ledge: the hurt sensor off, the body's whole velocity set.
    void jump();

    /// The files the constructor loads, as it spells them.
    static std::vector<std::string> assetFiles();

    /// Distance walked a walking step; 0 from the first strike on.
    float walkStep;
    /// The sprite's flip: true once the player was last seen to the right.
    bool facing = false;

private:
    /// Puts the sprite map-local beside the body's centre, by its flip.
    void placeSprite();
    /// Puts the hurt sensor SensorDrop below the body's centre, rightReach to its right when facing right, else
    /// leftReach to its left.
    void placeHurtSensor(float rightReach, float leftReach);
};

#endif
