#ifndef GAME_WEB_H
#define GAME_WEB_H

#include "Physics/Vector2.h"
#include "game/entities/Entity.h"

namespace kinra
{
class BoundingCircle;
class DynamicObject;
class PhysicObject;
} // namespace kinra

/// The giant spider's sticky ball, which holds the hero in place while the spider attacks: a body of Radius in the
/// SpiderWebs group, kept outside bodies, flying at a constant velocity and drawn as a white disc. It holds the
/// side-view hero for HoldTime and is gone at its first contact. The spider pushes it into the game manager's
/// characters, which own it. Main thread only.
class Web : public Entity
{
public:
    /// Its body's centre and the entity at position (the game manager finds it there before its first update),
    /// flying at velocity (px/s).
    Web(kinra::Vector2<float> position, kinra::Vector2<float> velocity);
    /// Releases body (out of the physics world), then the entity.
    ~Web() override;

    /// Gives the body velocity again, then puts the entity on the body's centre at depth 0.
    void update() override;
    /// body's shape as an opaque white disc.
    void draw() override;
    /// Its body, drawn as its shape: no picture.
    void declareBodyPictures(BodyPictures& pairs) const override;

    /// The body's contact callback: the player's body (PlayerBody) sets the side-view hero's stuck timer to HoldTime
    /// (another kind of player: nothing); any contact removes the web.
    static int onWebContact(kinra::PhysicObject* self, kinra::PhysicObject* other);

    /// Pixels per second.
    kinra::Vector2<float> velocity;
    /// Owned by body.
    kinra::BoundingCircle* shape = nullptr;
    /// Owned; not in bodies.
    kinra::DynamicObject* body = nullptr;
};

#endif
