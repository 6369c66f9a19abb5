#ifndef GAME_STALACTITE_H
#define GAME_STALACTITE_H

#include "game/entities/Entity.h"

/// A falling-rock trap of the side-view levels, in the Stalactites physics group with a body and a sensor of the same
/// shape (no user data). Kind 1, a boulder, falls again and again: hangs until 1.0 s, shakes until 1.6 s, falls from
/// 1.7 s, rests and fades once fallLimit below its start, and is back at the start at 2.6 s. Kinds 2 to 4, pointed
/// stalactites, fall once 0.25 s after the hero passed beneath, shatter at fallLimit (their points all ending on one
/// row, whatever their lengths) and vanish 1.0 s after the trigger. A fall stops exactly fallLimit below the start, the
/// frame that passes it put back there. The sensor costs the hero 1 hit point and then switches itself off. Main thread
/// only.
class Stalactite : public Entity
{
public:
    /// A kind outside 1 to 4 is taken as the nearest one. The graphic is the image "Stalactite" (kind 1) or the
    /// animation "STALACTITE1" to "STALACTITE3" paused on its first frame; the entity is placed at (x, y, z) as
    /// placeEntity does, and startX, startY are the body's centre there.
    Stalactite(int kind, float fallLimit, float x, float y, float z);
    ~Stalactite() override;

    /// One frame of the kind's behaviour (see the class); the graphic follows the body.
    void update() override;
    /// Kind 1 always; kinds 2 to 4 until 1.0 s after the trigger.
    void draw() override;
    /// Its bodies shown by its graphic; a pointed one shattered at its fall's end is gone.
    void declareBodyPictures(BodyPictures& pairs) const override;

    /// The sensor's contact callback: the hero's body (PlayerBody) takes 1 hit point through its invulnerability and
    /// the sensor switches off; any other body is ignored.
    static int onStalactiteContact(kinra::PhysicObject* self, kinra::PhysicObject* other);

    bool triggered = false;
    /// The main body's centre at the start; the level sets it again after placing the stalactite.
    float startX = 0.f;
    float startY = 0.f;
    /// How far below startY the body may fall (px): the level's fall, and for a pointed kind as far again as its point
    /// lies above its picture's bottom row.
    float fallLimit;
    /// Kind 1: time in the current cycle; kinds 2 to 4: time since the trigger.
    float timer = 0.f;
    /// Opacity while not resting.
    int baseAlpha = 255;
    /// Kind 1: frames spent resting at the bottom in this cycle.
    int restFrames = 0;
    /// 1 to 4.
    int kind;

private:
    /// Puts body fallLimit below the start: a fall ends there whatever the frame's step.
    void stopAtLimit(kinra::PhysicObject& body) const;
    void updateBoulder(float dy);
    void updatePointed(float dy);
};

#endif
