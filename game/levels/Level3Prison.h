#ifndef GAME_LEVEL3PRISON_H
#define GAME_LEVEL3PRISON_H

#include "game/states/ScrollView.h"

#include <array>
#include <memory>
#include <vector>

class Entity;
class Particles;
class Survivor;

namespace ombel
{
class Sprite;
}

/// The prison corridor: three cells, each shut by a door and lit by a torch, and fifteen demoniac guards walking in
/// to posts in front of them. Every fifth guard destroyed opens the next cell, whose two prisoners go free 2 s of
/// window frame time apart; once the six are out a last, tougher guard comes in and the way out opens at x 3700.
/// Built by the state manager once the section "level3" is current, under gravity (0, 0); it makes its own prison
/// hero. No bodies and no contact callbacks of its own: everything runs in its update. Main thread only.
class Level3Prison : public ScrollView
{
public:
    static constexpr int CellCount = 3;
    static constexpr int PrisonerCount = 6;
    /// Guards sent in per cell.
    static constexpr int GuardsPerCell = 5;
    /// progress once the last guard has been sent in; the exit needs it.
    static constexpr int LastGuardSent = 7;
    /// The player's x from which the level asks for the stairway (compared as a double).
    static constexpr double ExitLine = 3700.0;
    /// Window frame time gathered between two releases.
    static constexpr float ReleaseDelay = 2.f;

    /// Makes the current player a fresh prison hero at (120, 616), sets the counters to 0, loads the resources,
    /// then makes the doors, the flame, the fire, the three guard groups, two health bonuses and the six prisoners.
    Level3Prison();
    /// unloadResources, then the lists emptied by IngameState (doors, bonuses, prisoners, guards).
    ~Level3Prison() override;

    /// Loads "Door", the flame animation and "dot_fire" into group "General".
    void loadResources() override;
    /// Deletes the flame sprite and the fire, then releases the three resources.
    void unloadResources() override;
    /// The flames, the fire, the last guard at progress 6, the cells, the characters ordered by y, the exit, then
    /// GameManager::update.
    void update() override;

    /// Sends in the five guards of cell: each walks in from x 3820 (y 520 + draw % 200) to a post of the cell's base
    /// x + draw % 170, the post drawn first. Owned by the game manager's characters.
    void spawnGuardGroup(int cell);
    /// Adds the last frame's window frame time to releaseTimer; from ReleaseDelay on, the timer goes back to 0
    /// (the excess dropped), prisoner index goes free and progress grows by 1. The window's frame time also runs
    /// while the game is paused.
    void releasePrisoner(int index);
    /// Opens each cell whose count of destroyed guards is reached once the cell before it is empty, and steps the
    /// release of its next prisoner; progress is read afresh for each cell, so one call frees at most one prisoner
    /// of a cell.
    void updateCells();
    /// The one flame sprite drawn at the three torch points, over the drawn frame.
    void drawTorchFlames();
    /// 0 to 2 new sparks at each torch point, then the fire aged, moved and drawn over the drawn frame.
    void updateTorchFire();

    /// Orders list by the entities' y, smallest first, by exchanges of strictly greater y (equal y are never
    /// exchanged; the result is not stable).
    static void orderByY(std::vector<Entity*>& list);

    /// 0 at construction; prisoners released so far (0 to 6); LastGuardSent once the last guard is in.
    int progress = 0;
    /// Window frame time gathered towards the next release, in seconds.
    float releaseTimer = 0.f;
    /// The torches' flame; owned.
    std::unique_ptr<ombel::Sprite> flameSprite;
    /// The cell doors in cell order; owned by the game manager's objects, which keep them as long as the level.
    std::array<Entity*, CellCount> cellDoors{};
    /// The torches' fire, in no game manager list; owned.
    std::unique_ptr<Particles> fireParticles;
    /// The prisoners, two a cell in cell order; owned by the game manager's characters, which keep them as long as
    /// the level (nothing ends a survivor).
    std::array<Survivor*, PrisonerCount> prisoners{};
};

#endif
