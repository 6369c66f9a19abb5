#ifndef GAME_WEREWOLF_H
#define GAME_WEREWOLF_H

#include "game/enemies/Enemy.h"

#include <memory>
#include <string>
#include <vector>

class SoundPlayer;

namespace kinra
{
class DynamicObject;
}

/// The maze's enemy: a man wandering slowly who, while the maze sets him hunting, turns into a wolf, waits, then
/// runs at the player; a player caught by him while he hunts dies at once (health 0, whatever the kind), so the
/// maze is a chase. One square body in the werewolves' group (no gravity, its speed capped, no contact callback,
/// the werewolf as user data); no hurt sensor. Distances, speeds and the wait are the constants at the top of
/// Werewolf.cpp (BodySize, MaxSpeed, KillDistance, RunDistance, WaitTime, RunSpeed). His sprite is drawn at the
/// body and turned toward the player, and his entity position follows the body. One arrow of the
/// player kills him. Main thread only.
class Werewolf : public Enemy
{
public:
    /// Hunting, as a man ("Anim_Men"), the body at (0, 0); loads his four animation folders, two still images and
    /// the cry "Wolf" (at the music volume / CryMusicDivisor until it first plays).
    Werewolf();
    ~Werewolf() override;

    /// The files he loads, as the game opens them: four animation folders, two images, the cry.
    static std::vector<std::string> assetFiles();

    /// His position onto his body (the maze's moonlight reads it), then chase while hunting, else wander.
    void update() override;
    /// The sprite on the body's centre.
    void draw() override;

    /// Two draws of gameRand() a frame; the first, modulo WanderDraws, may pick a velocity from WanderMoves, each
    /// asking for the walking man; otherwise the body keeps its velocity.
    void wander();
    /// Kills a player within KillDistance; once the chase has lasted more than WaitTime, runs at a player within
    /// RunDistance (the cry once per approach), turned toward him; beyond it the cry is allowed again. The velocity is
    /// otherwise kept.
    void chase();
    /// Plays the animation of the frame's form; the changes of form (to the wolf, back to the man) make a new
    /// sprite, and the change back to the man ends the chase time.
    void updateAnimation();
    /// A width x height box body at (x, y), appended to the bodies.
    void makeBody(float width, float height, float x, float y);

    /// Set and cleared by the maze only.
    bool hunting = true;
    /// This frame asks for the running wolf (chase) or the walking man (wander).
    bool wolfWanted = false;
    /// This frame ran the chase step.
    bool chasing = false;
    /// Degrees between the direction to the player and (0, 1), as of the last run.
    float facingAngle = 0.f;
    /// 1 while the wolf's sprite shows, 0 while the man's does.
    int transformed = 0;
    /// Seconds of chase since the last change back to the man.
    float chaseTime = 0.f;
    /// The cry "Wolf".
    std::unique_ptr<SoundPlayer> aggroSound;
    /// The cry played since the player was last farther than RunDistance.
    bool soundPlayed = false;
    /// The body, the only entry of bodies (which owns it).
    kinra::DynamicObject* body = nullptr;
};

#endif
