#ifndef GAME_INGAMESTATE_H
#define GAME_INGAMESTATE_H

#include "game/states/MotherState.h"

/// A screen that shows a level: it owns the game manager's entities and trigger bodies while it lives, and paints
/// the level in the shared order.
class IngameState : public MotherState
{
public:
    IngameState() = default;
    /// Empties the game manager's lists (GameManager::clearLists) and clears the input lock of a talk left
    /// unfinished, then deletes the screen's own parts. The player is left alone.
    ~IngameState() override;

    /// drawWorld, then drawOverlay.
    void draw() override;

protected:
    /// The section's far layers, the level's own pictures (drawLevelPictures), entities behind the player, the
    /// player, entities in front, the near layers and the collision shapes when asked.
    void drawWorld();
    /// What a level draws of its own over the section's far layers, behind the entities: nothing here.
    virtual void drawLevelPictures() {}
    /// What lies over the world: the head-up display with the open boxes, the cursor, and the pause picture while
    /// paused with the camera near the player.
    void drawOverlay();
};

#endif
