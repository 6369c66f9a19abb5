/*
 * Works out how a character's bodies are declared: openFigure picks flags from its life state and
 * opens the pair, and declareBodyPictures then adds the graphic.
 */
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
    // Dying is tested first, so a dying body carries both Gone and Dying; with health still at its
    // default 0 it counts as Gone.
    unsigned flags = BodyPictures::CharacterBody;
    if (dying())
        flags |= BodyPictures::Gone | BodyPictures::Dying;
    else if (!alive || health <= 0)
        flags |= BodyPictures::Gone;
    return openPair(pairs, flags);
}
