/*
 * Gives derived spells their entity type and starts them alive.
 */
#include "game/enemies/Spell.h"

#include "game/entities/EntityConstants.h"

Spell::Spell() : Entity(0.f, 0.f, 0.f)
{
    type = EntityType::Spell;
    alive = true;
}

Spell::~Spell() = default;
