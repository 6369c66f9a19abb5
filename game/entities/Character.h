#ifndef GAME_CHARACTER_H
#define GAME_CHARACTER_H

#include "game/entities/Entity.h"

/// An entity that can be hurt: its hit points (what 0 and below mean is each kind's).
class Character : public Entity
{
public:
    Character(float x, float y, float z);
    ~Character() override;

    /// Whether it has started its dying sequence: its figure falls and fades on a body that no longer fights. The
    /// kinds that die through EnemyDeath say so; the others die at once.
    virtual bool dying() const { return false; }
    /// Declares its bodies, its first the main one, as shown by its graphic (its figure); gone while dead or dying.
    void declareBodyPictures(BodyPictures& pairs) const override;

    int health = 0;

protected:
    /// Opens its figure's pair with its bodies (declareBodyPictures without the pictures); nothing without a body.
    /// False when nothing was opened.
    bool openFigure(BodyPictures& pairs) const;
};

#endif
