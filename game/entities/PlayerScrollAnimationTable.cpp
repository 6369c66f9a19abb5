/*
 * Picks the side-view hero's animation for one frame by trying an ordered table of conditions
 * against a snapshot of his state. Small predicates answer questions such as sliding or falling,
 * and the table's lambdas combine them with the sword's state to choose between variants of one
 * movement. chooseHeroAnimation changes nothing itself: it returns effect bits, and the timers
 * those bits stand for must be back in the next snapshot, since they keep a jump or landing from
 * being taken twice. Row order is part of the logic, so moving a row can change the result.
 */
#include "game/entities/PlayerScrollAnimationTable.h"

#include "game/entities/PlayerScrollMotion.h"

#include <cmath>
#include <initializer_list>

namespace
{

using Snapshot = HeroSnapshot;
using Hero = PlayerScrollMotion;

// Scoped, so that its None stays apart from HeroEffect::None, which the rows below name without a
// prefix.
enum class Sword
{
    None,
    Sheathed,
    Drawn
};

Sword sword(const Snapshot& s)
{
    // Ownership is tested first: a snapshot with swordDrawn set but hasSword clear still gives
    // None, so exactly one of the three variants fits.
    if (!s.hasSword)
        return Sword::None;
    return s.swordDrawn ? Sword::Drawn : Sword::Sheathed;
}

bool showsAnyOf(const Snapshot& s, std::initializer_list<const char*> names)
{
    // The comparison is by text, since current is a std::string, and it is case-sensitive.
    for (const char* name : names)
        if (s.current == name)
            return true;
    return false;
}

bool noStrike(const Snapshot& s)
{
    return !s.firstStrike && !s.secondStrike;
}

/// Walking on the ground, no jump, landing, slide or roll just behind.
bool calm(const Snapshot& s)
{
    // A NaN mean speed fails the test against 99, so a hero without recent speeds is not calm. The
    // timers hold walking back for a quarter second after the other moves: 0.2 s after a hard
    // landing this is false, at 0.3 s the landing no longer matters.
    return s.timeSinceJump > 0.25f && s.timeSinceImpact > 0.25f && s.timeSinceDoubleJump > 0.25f &&
           s.timeSinceSlide > 0.25f && s.timeSinceRoll > Hero::RollAnimationTime && s.fallTime < 0.1f &&
           s.meanVerticalSpeed < 99.f && s.actionState != Hero::Climbing && s.contactState == Hero::OnGround &&
           s.moving;
}

bool idle(const Snapshot& s)
{
    // The two bow tests keep the standing rows from replacing a bow animation while the bow is
    // being drawn or the shot is cooling down.
    return s.actionState == Hero::Idle && !s.moving && s.contactState == Hero::OnGround && s.bowDrawTime < 0.f &&
           s.shootCooldown <= 0.f;
}

bool sliding(const Snapshot& s)
{
    return !s.moveLeft && !s.moveRight && s.actionState == Hero::EdgeSlide && std::fabs(s.vx) > 0.5f;
}

bool doubleJumpStarted(const Snapshot& s)
{
    // Exact equality is meant: vy matches while it still holds the launch value, and one step of
    // gravity ends the match. The timer, zeroed by StartDoubleJump, blocks a second start for 0.25
    // s.
    return s.vy == Hero::DoubleJumpSpeed && s.timeSinceDoubleJump > 0.25f && s.timeSinceSlide > 0.25f &&
           s.contactState == Hero::NoJumpLeft;
}

bool groundJumpStarted(const Snapshot& s)
{
    return s.vy == Hero::GroundJumpSpeed && s.timeSinceJump > 0.25f && s.timeSinceSlide > 0.25f;
}

bool anyJumpStarted(const Snapshot& s)
{
    // A wall jump is told from other launches by both components: vy of -2800 with vx of 900 or
    // -900.
    const bool wallJump = s.vy == Hero::WallJumpSpeed && (s.vx == Hero::WallJumpPush || s.vx == -Hero::WallJumpPush);
    return (s.vy == Hero::GroundJumpSpeed || wallJump) && s.timeSinceJump > 0.25f && s.timeSinceSlide > 0.25f;
}

bool rolling(const Snapshot& s)
{
    // calm asks for more than the same limit, so a walk row cannot hold during the roll animation.
    return s.timeSinceRoll < Hero::RollAnimationTime;
}

bool hardLanding(const Snapshot& s)
{
    // The body has stopped, yet the mean still remembers the fall: vy 0, mean 450 and fallTime 2
    // give a hard landing, while fallTime 1.5 does not. The row's EndFall clears fallTime, so the
    // landing is not counted again.
    return std::fabs(s.vy) < 1.f && s.meanVerticalSpeed > 300.f && s.clingTimer <= 0.f && s.fallTime > 1.75f;
}

bool falling(const Snapshot& s)
{
    // Below WallRight lie NoJumpLeft, InAir and OnGround, so contact with a wall rules the fall
    // out.
    return !showsAnyOf(s, {"player_slide", "Player_climbingDown", "Player_climbingUp"}) && s.fallTime > 0.1f &&
           s.actionState != Hero::Climbing && s.contactState < Hero::WallRight;
}

bool walkingWithSword(const Snapshot& s)
{
    // A bowWalkFireTime of exactly 0 passes, as does one above 1.5; 0.8 holds the walk back.
    return !showsAnyOf(s, {"Player_climbingDown", "Player_climbingUp", "Bow_walk_prepare", "Bow_walk_ready"}) &&
           calm(s) && noStrike(s) && (s.bowWalkFireTime > 1.5f || s.bowWalkFireTime == 0.f);
}

bool sweepWithDrawnSword(const Snapshot& s)
{
    return s.firstStrike && !s.secondStrike && s.current != "sword_out_hit" && s.strikeWindUp == 0.f && s.swordDrawn;
}

bool bowReady(const Snapshot& s)
{
    return s.shoot && s.arrows > 0 && s.shootCooldown <= 0.f && s.hasBow;
}

struct Row
{
    // Points to a string literal, so the pointer handed out in AnimationChoice stays valid for the
    // whole run.
    const char* animation;
    // A plain function pointer: the lambdas must capture nothing, which limits a condition to what
    // the snapshot holds.
    bool (*holds)(const Snapshot&);
    unsigned effects;
};

using namespace HeroEffect;

/// In order: the first row that holds, and whose animation is not the current one, is taken.
const Row Rows[] = {
    {"slide_without_sword", [](const Snapshot& s) { return sliding(s) && sword(s) == Sword::None; },
     StartSlide | EndFall},
    {"slide_sword_down", [](const Snapshot& s) { return sliding(s) && sword(s) == Sword::Sheathed; },
     StartSlide | EndFall},
    {"slide_sword_up", [](const Snapshot& s) { return sliding(s) && sword(s) == Sword::Drawn; }, StartSlide | EndFall},
    {"Bow_walk_ready", [](const Snapshot& s) { return s.hasBow && s.moving && s.bowDrawTime == 0.f; }, None},
    {"doubleJump_without_sword", [](const Snapshot& s) { return doubleJumpStarted(s) && sword(s) == Sword::None; },
     StartDoubleJump | EndFall},
    {"doubleJump_sword_down", [](const Snapshot& s) { return doubleJumpStarted(s) && sword(s) == Sword::Sheathed; },
     StartDoubleJump | EndFall},
    {"doubleJump_sword_up", [](const Snapshot& s) { return doubleJumpStarted(s) && sword(s) == Sword::Drawn; },
     StartDoubleJump | EndFall},
    {"jump_without_sword", [](const Snapshot& s) { return groundJumpStarted(s) && sword(s) == Sword::None; },
     StartJump | EndFall},
    {"jump_sword_down", [](const Snapshot& s) { return anyJumpStarted(s) && sword(s) == Sword::Sheathed; },
     StartJump | EndFall},
    {"jump_sword_up", [](const Snapshot& s) { return anyJumpStarted(s) && sword(s) == Sword::Drawn; },
     StartJump | EndFall},
    {"roll_without_sword", [](const Snapshot& s) { return rolling(s) && sword(s) == Sword::None; }, EndFall},
    {"roll_sword_down", [](const Snapshot& s) { return rolling(s) && sword(s) == Sword::Sheathed; }, EndFall},
    {"SLIDING_SWORD_UP", [](const Snapshot& s) { return rolling(s) && sword(s) == Sword::Drawn; }, EndFall},
    {"impact_without_sword", [](const Snapshot& s) { return hardLanding(s) && !s.hasSword; }, HardLanding | EndFall},
    {"impact_sword_down", [](const Snapshot& s) { return hardLanding(s) && s.hasSword; }, HardLanding | EndFall},
    {"Player_climbingUp", [](const Snapshot& s) { return s.actionState == Hero::Climbing && s.moveUp; }, None},
    {"Player_climbingDown", [](const Snapshot& s) { return s.actionState == Hero::Climbing && s.moveDown; }, None},
    {"fall_without_sword", [](const Snapshot& s) { return falling(s) && sword(s) == Sword::None; }, None},
    {"fall_sword_down", [](const Snapshot& s) { return falling(s) && sword(s) == Sword::Sheathed; }, None},
    {"fall_sword_up", [](const Snapshot& s) { return falling(s) && sword(s) == Sword::Drawn; }, None},
    {"walk_sword_down", [](const Snapshot& s) { return walkingWithSword(s) && sword(s) == Sword::Sheathed; }, None},
    {"walk_sword_up", [](const Snapshot& s) { return walkingWithSword(s) && sword(s) == Sword::Drawn; }, None},
    {"walk_without_sword",
     [](const Snapshot& s)
     {
         return !showsAnyOf(s, {"Player_climbingDown", "Player_climbingUp", "Bow_walk_ready", "Bow_stand_prepare"}) &&
                calm(s) && sword(s) == Sword::None;
     },
     None},
    {"sword_rotat_stand", [](const Snapshot& s) { return !s.moving && sweepWithDrawnSword(s); }, None},
    {"sword_rotat_walk", [](const Snapshot& s) { return s.moving && sweepWithDrawnSword(s); }, None},
    {"sword_out_hit", [](const Snapshot& s) { return !s.moving && s.firstStrike && !s.secondStrike && !s.swordDrawn; },
     None},
    {"sword_out_hit_walk",
     [](const Snapshot& s) { return s.moving && s.firstStrike && !s.secondStrike && !s.swordDrawn; }, None},
    {"sword_horiz_stand", [](const Snapshot& s) { return !s.moving && s.secondStrike && !s.firstStrike; }, None},
    {"sword_horiz_walk", [](const Snapshot& s) { return s.moving && s.secondStrike && !s.firstStrike; }, None},
    {"sword_release_stand", [](const Snapshot& s) { return idle(s) && noStrike(s) && sword(s) == Sword::Drawn; }, None},
    {"without_sword_stand", [](const Snapshot& s) { return idle(s) && sword(s) == Sword::None; }, None},
    {"sword_down_stand", [](const Snapshot& s) { return idle(s) && noStrike(s) && sword(s) == Sword::Sheathed; }, None},
    {"sword_put_away_stand",
     [](const Snapshot& s)
     {
         // While idle holds, sword_release_stand sits higher and is taken first. Once it is the
         // current animation it is skipped, and after more than 10 s this row gets its turn.
         return s.actionState == Hero::Idle && noStrike(s) && s.vx == 0.f && s.swordDrawn && !s.moving &&
                s.swordIdleTime > 10.f;
     },
     PutSwordAway},
    {"Bow_stand_prepare", [](const Snapshot& s) { return bowReady(s) && !s.moving && s.actionState == Hero::Idle; },
     DrawBowStanding},
    {"Bow_walk_prepare", [](const Snapshot& s) { return bowReady(s) && s.moving; }, DrawBowWalking},
    {"Bow_stand_fire",
     [](const Snapshot& s)
     {
         // A running cooldown excludes bowReady, so drawing and firing rows cannot hold together.
         // The name list ties the shot to a bow animation already showing.
         return s.hasBow && showsAnyOf(s, {"Bow_stand_prepare", "Bow_walk_ready"}) && s.actionState == Hero::Idle &&
                s.shootCooldown > 0.f;
     },
     None},
    {"Bow_walk_fire",
     [](const Snapshot& s)
     {
         return s.hasBow && showsAnyOf(s, {"Bow_stand_prepare", "Bow_walk_prepare", "Bow_walk_ready"}) && s.moving &&
                s.shootCooldown > 0.f;
     },
     None},
};

} // namespace

AnimationChoice chooseHeroAnimation(const HeroSnapshot& hero)
{
    int number = 0;
    for (const Row& row : Rows)
    {
        ++number;
        // A row whose animation is already showing is passed over, but the search goes on below
        // it. Conditions lower down must therefore exclude that situation themselves, or they take
        // over on the next frame. A hero walking with a sheathed sword and walk_sword_down showing
        // matches nothing further down, so the result is row 0 and the graphic stays.
        if (hero.current != row.animation && row.holds(hero))
            return AnimationChoice{number, row.animation, row.effects};
    }
    return AnimationChoice{};
}
