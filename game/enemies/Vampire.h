#ifndef GAME_VAMPIRE_H
#define GAME_VAMPIRE_H

#include "Physics/Vector2.h"
#include "game/enemies/Enemy.h"

#include <string>
#include <vector>

/// A puppet of the mirror room: no body, nothing hurts it and it hurts nothing. The room writes where it stands
/// (position), whether it walks and its standing turn; it shows "Vampire_Walk" turned WalkRotation while walking and
/// "Vampire_Stand" turned by standRotation otherwise, each from its first frame at every change. Its entity
/// position follows position. Main thread only.
class Vampire : public Enemy
{
public:
    /// Health 1, drawn at (x, y); loads its two animations and shows "Vampire_Stand".
    Vampire(float x, float y);
    ~Vampire() override;

    /// Its two animation files, as the game opens them.
    static std::vector<std::string> assetFiles();

    /// Its entity position onto position, then think.
    void update() override;
    /// Centred on position.
    void draw() override;
    /// Shows the animation walking asks for, and turns the standing one by standRotation.
    void think() override;

    static const char* const StandAnimation;
    static const char* const WalkAnimation;

    /// Where the sprite is drawn; written by the room.
    kinra::Vector2<float> position;
    /// Degrees, while standing.
    float standRotation = 0.f;
    bool walking = false;
};

#endif
