#ifndef GAME_ENTITY_H
#define GAME_ENTITY_H

#include "Physics/PhysicObject.h"

#include <cstddef>
#include <string>
#include <vector>

namespace ombel
{
class Sprite;
}

class BodyPictures;

/// A live object of a level: a position with a depth (BehindPlayerDepth or more behind the player, FrontOfPlayerDepth
/// or less in front), one picture, the physics bodies it owns (the first is the main body), a type code (one of
/// EntityType's bits) and an alive flag. The game manager's lists own the level's entities and draw those in the view:
/// an entity is found there by its position, or by its main body when its picture is drawn on it (drawnOnMainBody),
/// or by a body reaching the view. Main thread only; not copyable.
class Entity
{
public:
    Entity(float x, float y, float z);
    /// Releases the bodies from the last to the first (out of their physics group first), then the graphic.
    virtual ~Entity();

    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    /// Moves the graphic to (x, y); nothing without a graphic.
    virtual void update();
    /// Draws the graphic into the off-screen texture; nothing without a graphic or a render texture.
    virtual void draw();
    /// Declares its (bodies, pictures) pairs: with a body, one pair of every body shown by the graphic, owned by its
    /// class (kindName). A kind shown otherwise declares its own. Reads only.
    virtual void declareBodyPictures(BodyPictures& pairs) const;
    /// Its class's name, as the declarations name their owners; lives as long as the program.
    const char* kindName() const;

    /// Stores the position and centres the graphic on it (half sizes rounded toward zero); without a graphic
    /// only the position is stored. A coordinate that is not finite is refused: false, nothing changes.
    bool setPosition(float x, float y, float z);
    /// setPosition with the graphic's size given by a caller that knows it (a still picture keeps its size).
    bool setPosition(float x, float y, float z, kinra::Vector2<int> graphicSize);

    /// Appends body (taking ownership) to bodies, sets its contact callback and, with ownerAsUserData, this entity
    /// as its user data (else none), then files it in group (made when missing).
    void addBody(kinra::PhysicObject* body, int group, kinra::PhysicObject::CollisionCallback callback = nullptr,
                 bool ownerAsUserData = false);
    /// Moves bodies[first + i] to the main body's centre plus offsets[i], with grid re-filing; bodies missing
    /// at either end are skipped.
    void placeBodiesFromMain(const std::vector<kinra::Vector2<float>>& offsets, std::size_t first = 1);
    /// The point its picture stands around, by which the game manager finds it in the view: its main body's centre
    /// while drawnOnMainBody (whatever the body's state), else its position.
    kinra::Vector2<float> viewPoint() const;
    /// Shows the animation name (a new sprite from the resource manager, any group) when the graphic shows
    /// another one; the old sprite is deleted and its horizontal flip kept. True when the sprite was replaced.
    bool setAnimation(const std::string& name);
    /// Replaces the graphic by a new sprite of the animation name, whatever it showed, standing where the old one was
    /// placed; the old one is deleted.
    void replaceAnimation(const std::string& name);

    /// The live entity whose address data is, else null (a destroyed entity, another object, null).
    static Entity* fromUserData(void* data);
    /// The number of entities alive: the table fromUserData reads (checks from outside the game).
    static std::size_t liveCount();

    float x;
    float y;
    float z;
    /// Owned; may be null.
    ombel::Sprite* graphic = nullptr;
    /// Owned, main body first.
    std::vector<kinra::PhysicObject*> bodies;
    int type = 0;
    bool alive = true;
    /// Its picture is drawn on its main body, which moves: the game manager looks for it in the view where that body
    /// is (viewPoint), not at its position, which the kind need not keep. Set by such a kind when made.
    bool drawnOnMainBody = false;

protected:
    /// Opens its pair under kindName with flags (BodyPictures::Flags) and every body, for the pictures to follow;
    /// false, nothing opened, without a body.
    bool openPair(BodyPictures& pairs, unsigned flags = 0) const;
};

/// setPosition, then the main body's centre half a graphic size right of and below (x, y); without a graphic or a
/// main body only the position is stored; a refused position moves nothing. entity must not be null.
void placeEntity(Entity* entity, float x, float y, float z);

/// Clears body's collision callback, takes it out of the physics world's grid and of its group when that group
/// exists, then deletes it. Null does nothing.
void releaseBody(kinra::PhysicObject* body);

#endif
