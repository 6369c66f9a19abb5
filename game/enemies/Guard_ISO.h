#ifndef GAME_GUARD_ISO_H
#define GAME_GUARD_ISO_H

#include "Physics/Vector2.h"
#include "Physics/Vector3.h"
#include "game/enemies/Enemy.h"

#include <string>
#include <vector>

namespace kinra
{
class PhysicObject;
}

/// Set by the first guard's detection circle touching the hero; never cleared in the process's life. Main thread
/// only (the detection callback runs inside the physics step).
extern bool guardAlerted;

/// The guard of the isometric village, which the hero must slip past. Patrolling guards walk their route, turning at
/// its waypoints (the Turns table); the others stand. While the village is not alerted, each guard's detection
/// circle is on and the hero touching one alerts the whole village. Once alerted, a guard sees the hero in front of
/// it and near, chases him, catches him up close (his health goes to 0) and gives up when he is behind it or away (a
/// standing guard then faces restDirection). Distances, steps, the sight angle and the draw reach are the constants
/// at the top of Guard_ISO.cpp (LastPatrolRoute, PatrolStep, ChaseStep, SightDistance, CatchDistance, WakeDistance,
/// SideAngle, DrawReachX). It moves its body directly and is drawn only near the camera's centre. An armed hero's
/// arrow kills it. Main thread only.
class Guard_ISO : public Enemy
{
public:
    /// Indices of bodies.
    enum BodyIndex
    {
        MainBody = 0,
        DetectionCircle = 1,
        BodyCount = 2
    };

    /// At the origin until the level places it; the sprite on the image "guard_iso", centred.
    Guard_ISO();
    ~Guard_ISO() override;

    /// Loads the six walking animation files; the village calls it while it loads.
    static void loadAnimations();
    /// The files loadAnimations loads, as it spells them.
    static std::vector<std::string> assetFiles();

    /// think, then, once the village is alerted, seeing, chasing and catching the hero.
    void update() override;
    /// The detection circle on while the village is not alerted; the sprite drawn when within DrawReachX by
    /// DrawReachY of the camera's centre (strictly).
    void draw() override;
    /// The animation, the patrol turns, the step, then the entity, the circle and the sprite on the body.
    void think() override;
    /// The walking animation of direction.
    void updateAnimation();
    void setDirection(float x, float y);

    /// The detection circle's contact callback: alerts the village. The other body is not examined.
    static int onGuardIsoDetect(kinra::PhysicObject* self, kinra::PhysicObject* other);

    /// Where a standing guard turns back to when a chase ends; set by the level.
    kinra::Vector2<float> restDirection;
    /// The reference of the walking animation's angle.
    kinra::Vector2<float> axis;
    /// The unit walking (and looking) direction; set by the level, the waypoints and the chase.
    kinra::Vector2<float> direction;
    bool chasing = false;
    /// Up to LastPatrolRoute: a patrol route; above it: a standing guard. Set by the level.
    int route = 0;
    /// Where the village puts the guard back when the hero is indoors; set by the level.
    kinra::Vector3<float> homePosition;
};

#endif
