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
    const bool gone = !alive || health <= 0 || dying();
    pairs.open(kindName(), BodyPictures::CharacterBody | (gone ? BodyPictures::Gone : BodyPictures::None));
    for (const kinra::PhysicObject* body : bodies)
        pairs.body(body);
    return true;
}
