#ifndef GAME_PLAYERISO_H
#define GAME_PLAYERISO_H

#include "game/entities/Player.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sf
{
class Sound;
}

/// The hero of the isometric village: walks or runs (Left Shift) in eight directions on the keys Z, Q, S and D of
/// keyboard 0, shoots arrows toward the mouse with the right button, and freezes in an arrest pose once his health
/// falls below 1 with the controls on, which ends the attempt. His body (group PlayerBody) is placed by the level; the
/// entity stands above the body's centre by a fraction of the sprite's height. Speeds, body size and the lift are the
/// constants at the top of PlayerISO.cpp (WalkSpeed, RunDivisor, BodyWidth, BodyHeight, LiftDivisor); the animations
/// follow WalkRows. Main thread only.
class PlayerISO : public Player
{
public:
    /// A new player with from's hit points and arrows (from is read during the call only), then init.
    explicit PlayerISO(const Player& from);
    ~PlayerISO() override;

    /// Loads the 21 animations and the bow sound, builds the body, shows "AnimStandFace" and sets the flags as made.
    void init();

    /// With the controls on: move, then shoot. Always: checkCaught.
    void update() override;
    /// The keys' velocity on the body (a zero one is not written), the walking and standing animations, then the
    /// entity above the body.
    void move();
    /// On a right-button press with arrows left: the shooting animation of the mouse's sector, the bow sound, and
    /// an arrow toward the mouse (ArrowScale, group PlayerArrows) in the game manager's objects.
    void shoot();
    /// With health below 1 and the controls on: the arrest pose, unarmed, controls off, frozen.
    void checkCaught();

    /// The animation files the hero loads, as init opens them.
    static std::vector<std::string> assetFiles();

    /// 1 once the village character who hands the hero his weapon has done so: arrows kill guards and the exit
    /// opens; at 0 they only strike. A byte: arrows act on exactly these two values and on no other.
    std::uint8_t armed = 0;
    /// armed.
    std::optional<int> arrowArming() const override;
    /// Movement and shooting run; the village's talking character clears it while it talks.
    bool controlsEnabled = true;
    /// Caught: arrest pose, no controls; the village level restarts and clears it.
    bool frozen = false;
    /// The bow sound on the buffer "Tir" (none when it could not be loaded). Owned.
    std::unique_ptr<sf::Sound> shotSound;
};

#endif
