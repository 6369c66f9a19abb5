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

/// The guard of the isometric village (health 1, type 256). Routes 1 to 5 patrol 2 a frame, turning at their
/// waypoints; routes 6 and more stand. Once the village is alerted, a guard sees the hero within 200 in front of it
/// (angle below 90) and chases him 6 a frame, catches him within 5 (his health goes to 0), and gives up when he is
/// behind it or farther than 200 (a standing guard then faces restDirection). It moves its body (20 x 18, group 6)
/// directly; its detection circle (radius 200, group 22) follows it and is on exactly while the village is not
/// alerted. Drawn only near the camera's centre. An armed hero's arrow kills it. Main thread only.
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
    /// The detection circle on while the village is not alerted; the sprite drawn when within 645 x 365 of the
    /// camera's centre (strictly).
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
    /// 1 to 5: patrol route; 6 or more: standing guard. Set by the level.
    int route = 0;
    /// Where the village puts the guard back when the hero is indoors; set by the level.
    kinra::Vector3<float> homePosition;
};

#endif
