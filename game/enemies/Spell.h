#ifndef GAME_SPELL_H
#define GAME_SPELL_H

#include "game/entities/Entity.h"

/// A short-lived entity of the boss fight with one body in its own group and a contact callback that hurts the
/// player: fireball, lightning column, pool. Made by its own static maker, which hands it to the game manager's
/// characters list; deleted by that list after the update at which its alive flag is cleared. Main thread only.
class Spell : public Entity
{
public:
    /// At (0, 0, 0), type spell, alive, no graphic, no body.
    Spell();
    ~Spell() override;
};

#endif
