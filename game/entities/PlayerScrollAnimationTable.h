#ifndef GAME_PLAYERSCROLLANIMATIONTABLE_H
#define GAME_PLAYERSCROLLANIMATIONTABLE_H

#include <string>

/// What the side-view hero's animation choice reads: the hero's fields and action bytes of one frame, copied.
struct HeroSnapshot
{
    /// The graphic's current animation name ("" for a still image).
    std::string current;
    float vx = 0.f;
    float vy = 0.f;
    /// The mean of the recent vertical speeds; NaN when there are none, so that every comparison fails.
    float meanVerticalSpeed = 0.f;
    bool moveLeft = false;
    bool moveRight = false;
    bool moveUp = false;
    bool moveDown = false;
    bool shoot = false;
    int actionState = 0;
    int contactState = 0;
    bool moving = false;
    bool hasSword = false;
    bool swordDrawn = false;
    bool hasBow = false;
    int arrows = 0;
    bool firstStrike = false;
    bool secondStrike = false;
    float strikeWindUp = 0.f;
    float bowDrawTime = -1.f;
    float shootCooldown = 0.f;
    float bowWalkFireTime = 0.f;
    float swordIdleTime = 0.f;
    float clingTimer = 0.f;
    float fallTime = 0.f;
    float timeSinceJump = 9.f;
    float timeSinceDoubleJump = 9.f;
    float timeSinceSlide = 9.f;
    float timeSinceRoll = 9.f;
    float timeSinceImpact = 9.f;
};

/// What the hero does on top of the new animation when a row is taken; bits of AnimationChoice::effects.
namespace HeroEffect
{
inline constexpr unsigned None = 0;
/// timeSinceSlide = 0 and bowDrawTime = -1.
inline constexpr unsigned StartSlide = 1u << 0;
/// timeSinceDoubleJump = 0.
inline constexpr unsigned StartDoubleJump = 1u << 1;
/// timeSinceJump = 0.
inline constexpr unsigned StartJump = 1u << 2;
/// fallTime = 0.
inline constexpr unsigned EndFall = 1u << 3;
/// One hit point lost, stuckTimer = 1.0, timeSinceImpact = 0.
inline constexpr unsigned HardLanding = 1u << 4;
/// swordDrawn = false.
inline constexpr unsigned PutSwordAway = 1u << 5;
/// bowDrawTime = 0.28.
inline constexpr unsigned DrawBowStanding = 1u << 6;
/// bowDrawTime = 1.08.
inline constexpr unsigned DrawBowWalking = 1u << 7;
} // namespace HeroEffect

/// The row taken: its number (1 to 37; 0 when none holds and the graphic stays), its animation (null for none)
/// and its HeroEffect bits.
struct AnimationChoice
{
    int row = 0;
    const char* animation = nullptr;
    unsigned effects = HeroEffect::None;
};

/// The hero's ordered animation table: the first row whose conditions hold and whose animation is not the current
/// one. Pure; the names are those the hero loads.
AnimationChoice chooseHeroAnimation(const HeroSnapshot& hero);

#endif
