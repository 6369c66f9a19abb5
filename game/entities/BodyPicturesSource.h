#ifndef GAME_BODYPICTURESSOURCE_H
#define GAME_BODYPICTURESSOURCE_H

class BodyPictures;

/// A level that owns bodies apart from the game manager's lists (its mechanisms', its hazard bands, a character it
/// keeps out of them): it declares their (bodies, pictures) pairs, each mechanism its own. The entities of the lists
/// declare theirs themselves (Entity::declareBodyPictures).
class BodyPicturesSource
{
public:
    /// Adds the level's pairs to pairs; reads only.
    virtual void declareBodyPictures(BodyPictures& pairs) const = 0;

protected:
    ~BodyPicturesSource() = default;
};

#endif
