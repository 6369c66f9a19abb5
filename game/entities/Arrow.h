#ifndef GAME_ARROW_H
#define GAME_ARROW_H

#include "Physics/Vector2.h"
#include "game/entities/Entity.h"

#include <memory>

namespace kinra
{
class PhysicObject;
}

namespace sf
{
class Sound;
}

/// The projectile of every bow, of the cave's traps and of the cave spider: one body of its shooter's group flying
/// straight without gravity (sized by MazeWidth and MazeHeight in the maze, by the picture less MarginWidth elsewhere),
/// trailing sparks, sticking in level colliders and hurting what it meets by the level it is in. Outside the maze its
/// picture is centred on its body and turned about its centre. The kinds of shot are the PlainShot and SpiderShot
/// rows, the ranges and picture shifts the constants beside them in Arrow.cpp. The shooter
/// pushes it into the game manager's objects, which own it from then on. Main thread only.
class Arrow : public Entity
{
public:
    /// A player or trap arrow at (x, y, z) toward direction (normalised; a zero or non-finite vector gives a still
    /// arrow with angle 0) at PlainShot's speed, its body in group; the image "arrow". Binds the class-wide sounds.
    Arrow(float x, float y, float z, kinra::Vector2<float> direction, int group);
    /// The cave spider's shot (the SpiderShot row: its picture centred in the maze too, its own speed and
    /// lifetime once stuck, no sound bound). New, owned by the caller.
    static std::unique_ptr<Arrow> spiderShot(float x, float y, float z, kinra::Vector2<float> direction, int group);
    ~Arrow() override;

    /// One frame: the picture follows the body (centred on it; in the maze MazePictureShiftX right of and
    /// MazePictureShiftY below it, as the entity), the arrow
    /// dies once hit, out of range or stuck for its lifetime, sparks while flying (one when gameRand() % SparkOdds
    /// == 1), and a stuck arrow ages by the elapsed time and stops listening to contacts.
    void update() override;
    /// Outside the maze the picture is first put on the body where the last physics step left it, so that a fast
    /// arrow is drawn where it hits rather than one step behind; then the entity's draw.
    void draw() override;
    /// Whether the arrow is more than RangeX left or right of the current player, or more than RangeY above or
    /// below it (entity positions).
    bool isOutOfRange() const;
    /// A new spark at this arrow's position and angle, in the game manager's objects.
    void spawnTrail();

    /// The body's contact callback, other being the touched body, in this order:
    /// 1. a group with bit 0 or 3 (PlayerArrows, TrapArrows) on the player's body hurts the current player by 1;
    /// 2. a flying arrow on an enemy (EnemyBodies, Werewolf) is spent, unless already spent this step, and by the
    ///    current state: outside the maze and the village the owner loses 1 hit point; in the maze a maze arrow also
    ///    switches the owner's first body off, a plain one only tells the top-view player; in the village an armed
    ///    isometric player (armed 1) kills the owner outright (grunt sound), an unarmed one (0) hurts nothing (hit
    ///    sound); the owner counts only as a live Character, and other armed values or player kinds leave both
    ///    untouched. The callback then ends;
    /// 3. a level collider sticks the arrow: no speed;
    /// 4. anything else does nothing.
    static int onArrowContact(kinra::PhysicObject* self, kinra::PhysicObject* other);

    /// The class-wide sounds on the buffers "Grunt" and "Hit", made on first use; without a buffer they play nothing.
    static sf::Sound& gruntSound();
    static sf::Sound& hitSound();

    /// Struck a target: the next update removes it.
    bool hit = false;
    /// Touched a level collider: still, and aging.
    bool stuck = false;
    /// Seconds left once stuck.
    float lifetime = 2.f;
    /// Flight direction in degrees: atan2 of the velocity x 180 / HalfTurn.
    float angle = 0.f;
    /// Shot from the top-view player's maze stock (set by the shooter).
    bool mazeArrow = false;
    /// Pixels per second.
    kinra::Vector2<float> velocity;

    /// What tells the kinds of shot apart: picture, speed, lifetime, centring, sounds (defined with the code).
    struct Shot;

private:
    Arrow(const Shot& shot, float x, float y, float z, kinra::Vector2<float> direction, int group);
};

#endif
