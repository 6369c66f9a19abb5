#ifndef OMBEL_ENTITY_H
#define OMBEL_ENTITY_H

#include "Physics/Vector2.h"
#include "graphics/Sprite.h"

#include <istream>
#include <memory>
#include <ostream>
#include <string>

namespace kinra
{
class DynamicObject;
}

namespace ombel
{

class Behavior;
class EntityGroup;
class Mind;

/// The engine's moving sprite: an optional physics body (world coordinates) and an optional steering mind
/// (owned). Each frame the mind's steering drives the body (or the sprite, without one) and the sprite follows
/// the body's world clone when its map is initialised.
///
/// Body ownership: a body held by a physics group (an entity group's) belongs to that group; the entity
/// deletes only a body no group holds. The world clone its map made of the body leaves through the physics
/// world's queue when the entity dies, so an entity may die on the map worker.
class Entity : public Sprite
{
public:
    Entity();
    /// The sprite's copy (fresh id), the speed factor, clones of the body and the mind; no group.
    Entity(const Entity& other);
    /// A copy of model (not null, read during the call); with withBody, a body sized to model's frame at its world
    /// position.
    Entity(Sprite* model, bool withBody);
    Entity& operator=(const Entity&) = delete;
    ~Entity() override;

    /// An entity made from model, which is deleted.
    static Entity* makeFromSprite(Sprite* model, bool withBody);

    /// A new copy, owned by the caller.
    Entity* clone() const override;

    // Body
    kinra::DynamicObject* getDynamicObject() const { return m_body; }
    /// Takes body; the old body is deleted unless a group holds it.
    void setDynamicObject(kinra::DynamicObject* body);
    /// Forgets the body; with remove, takes it out of the physics world and deletes it unless a group holds it.
    void releaseDynamicObject(bool remove);
    /// The world clone driving the body: the one the map recorded, else the body itself (null without one).
    kinra::DynamicObject* getDrivenBody() const;

    // Steering (the entity takes the behaviours it is given)
    void addBehavior(Behavior* behavior, float weight);
    void addReadBehavior(Behavior* behavior, float weight);
    void setBehavior(Behavior* behavior, float weight);
    void removeBehavior(Behavior* behavior);
    /// Takes the first active behaviour of that type name out and deletes it.
    void removeBehavior(const std::string& typeName);
    void clearBehaviors();
    Mind* getMind() const { return m_mind.get(); }
    void setSpeedFactor(float factor) { m_speedFactor = factor; }
    float getSpeedFactor() const { return m_speedFactor; }
    void setSteerByForce(bool byForce) { m_steerByForce = byForce; }
    bool isSteerByForce() const { return m_steerByForce; }
    /// The group holding the entity (not owned), null when none.
    EntityGroup* getGroup() const { return m_group; }
    void setGroup(EntityGroup* group) { m_group = group; }

    // Position
    /// mode 1 map-local, 0 world, other: body at p + map, sprite at p - map.
    void setPosition(const kinra::Vector2<float>& position, int mode) override;
    using Sprite::setPosition;
    kinra::Vector2<float> getBodyPosition(int mode) const;
    void setScale(float x, float y) override;
    void setScale(const kinra::Vector2<float>& scale) override { setScale(scale.x, scale.y); }
    using Sprite::setScale;

    // Frame
    void think();
    void animate() override;

    // Text form
    void print(std::ostream& stream) const override;
    void writeAttributes(std::ostream& stream) const;
    void read(std::istream& stream) override;
    /// A nested body block becomes the body; other children go to the sprite.
    void addChild(const std::string& childName, std::unique_ptr<tools::Scriptable> child) override;

private:
    /// Deletes body unless a group holds it.
    static void dropBody(kinra::DynamicObject* body);

    std::unique_ptr<Mind> m_mind;
    kinra::DynamicObject* m_body;
    EntityGroup* m_group;
    float m_speedFactor;
    bool m_steerByForce;
};

} // namespace ombel

#endif
