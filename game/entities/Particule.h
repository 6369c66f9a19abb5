#ifndef GAME_PARTICULE_H
#define GAME_PARTICULE_H

#include "game/entities/Entity.h"

#include <SFML/Graphics/Color.hpp>

#include <array>
#include <string>

/// One piece of debris or one drop of the cave's traps, in the game manager's objects list. The body form rides a
/// physics body the level places, launches and gives onContact; the free form moves by velocity every frame, may
/// fade and dies below its floor line. Both die when their lifetime runs out. Main thread only.
class Particule : public Entity
{
public:
    /// Body form: a body of the picture's size in group (made when missing), user datum this particule. velocity
    /// is kept but not read by this form.
    Particule(const std::string& imageName, bool animated, float lifetime, int group, float vx, float vy, float vz);
    /// Free form: no body; floorY 0 means no floor line.
    Particule(const std::string& imageName, bool animated, float lifetime, float vx, float vy, float vz, bool fading,
              int floorY);
    ~Particule() override;

    /// Follows the body (its picture centred on it) or steps by velocity, fades, and dies below the floor line or at
    /// the end of its lifetime.
    void update() override;
    /// The picture tinted with colour, opaque white while colour's alpha is 0; not sent to the renderer while it lies
    /// wholly out of view (drawGraphicInView). The body form's picture is first centred on its body where the last
    /// physics step left it, so that it is drawn where it acts.
    void draw() override;

    /// Contact callback for the body form: the player's body loses its sideways speed (PlayerKnockVelocity) and the
    /// particule ends; a level collider ends it; any contact sets hit and clears the callback, so it counts once.
    static int onContact(kinra::PhysicObject* self, kinra::PhysicObject* other);

    bool hit = false;
    /// Set by the level.
    sf::Color colour = sf::Color(0, 0, 0, 0);
    bool fading = false;
    /// Seconds left.
    float lifetime;
    bool hasBody;
    /// Per-frame x, y, z step of the free form.
    std::array<float, 3> velocity;
    /// 0: no floor line.
    float floorY = 0.f;

private:
    void makeGraphic(const std::string& imageName, bool animated);
    /// Shows a still picture (not an animation, whose frames may differ in size).
    bool m_still = false;
    /// The still picture's size once known (0 x 0 until then): the free form moves every frame without asking the
    /// sprite again.
    kinra::Vector2<int> m_stillSize;
};

#endif
