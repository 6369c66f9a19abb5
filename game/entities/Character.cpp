#include "game/entities/Character.h"

#include "game/entities/BodyPictures.h"

Character::Character(float x, float y, float z) : Entity(x, y, z) {}

Character::~Character() = default;

void Character::declareBodyPictures(BodyPictures& pairs) const
{
    if (openFigure(pairs))
        pairs.picture(graphic);
}

bool Character::openFigure(BodyPictures& pairs) const
{
    if (bodies.empty())
        return false;
    unsigned flags = BodyPictures::CharacterBody;
    if (dying())
        flags |= BodyPictures::Gone | BodyPictures::Dying;
    else if (!alive || health <= 0)
        flags |= BodyPictures::Gone;
    pairs.open(kindName(), flags);
    for (const kinra::PhysicObject* body : bodies)
        pairs.body(body);
    return true;
}
