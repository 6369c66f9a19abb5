#ifndef KEOLI_BENCH_GAMERUN_H
#define KEOLI_BENCH_GAMERUN_H

#include <memory>

class Entity;
class PlayerScroll;

namespace benchsupport
{

/// The game started as the program starts it for a level, for one benchmark scene, and taken down as the program's
/// exit takes it down. Started: log messages dropped (quiet), a focused display with the pointer over the window,
/// the input devices; with window, the game's 1280 x 720 window (aborts without its off-screen texture); the physics
/// running with the game's collision groups; with window, the shared pictures and animations and the bonus pictures
/// from the working directory's data; side-view gravity (0, 5300). Taken down: a level left current (deleted), the
/// game's singletons, the floor, then the engine's. One run at a time.
class GameRun
{
public:
    explicit GameRun(bool window = false);
    ~GameRun();

    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    /// A level collider 100 px high, of width, whose top is at top, centred on x = centreX; owned by the run and
    /// removed with the game.
    void addFloor(float centreX, float width, float top);
    /// The current player, the side-view hero; aborts when there is none or it is of another kind. Owned by the game.
    static PlayerScroll* sideViewHero();

private:
    std::unique_ptr<Entity> m_floor;
};

} // namespace benchsupport

#endif
