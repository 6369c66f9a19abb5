#ifndef GAME_PLAYERACTIONS_H
#define GAME_PLAYERACTIONS_H

#include <cstdint>

/// The play actions of one frame, each 0 or 1, refilled once a frame by StateManager::mapInput.
struct PlayerActions
{
    std::uint8_t moveLeft = 0;
    std::uint8_t moveRight = 0;
    std::uint8_t moveUp = 0;
    std::uint8_t moveDown = 0;
    std::uint8_t jump = 0;
    std::uint8_t attack = 0;
    std::uint8_t shoot = 0;
    std::uint8_t interact = 0;
    std::uint8_t togglePause = 0;
    std::uint8_t openPauseMenu = 0;
    std::uint8_t cheatHeal = 0;
    std::uint8_t cheatWarp = 0;
    std::uint8_t interactHeld = 0;
};

#endif
