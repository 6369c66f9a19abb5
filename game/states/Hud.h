#ifndef GAME_HUD_H
#define GAME_HUD_H

#include "game/ui/FpsCounter.h"
#include "utils/Singleton.h"

#include <memory>

namespace ombel
{
class Sprite;
class Text;
} // namespace ombel

/// Draws the open box of every non-player character (Pnj) of the game manager's characters, in list order; other
/// characters, whatever their type, are passed over.
void drawNpcDialogs();
/// Updates then draws the open box of every quest object (Objects_Inventory) of the game manager's objects, in
/// list order: their boxes run in the draw pass.
void drawInventoryObjectDialogs();

/// The head-up display over a level: the open boxes of the characters and quest objects first, then hearts, the arrow
/// icon and count once the player has the bow, the maze hero's stars in the maze, and the frames-per-second number
/// with the debug display. Made by the first in-game draw (needs a display: it loads its pictures) and deleted by
/// StateManager::onQuit; positions come from layoutHud. Main thread only.
class Hud : public tools::Singleton<Hud>
{
public:
    /// The characters' and quest objects' boxes, then the rest into the window manager's render texture; nothing
    /// more without one.
    void draw();

    std::unique_ptr<ombel::Sprite> heartSprite;
    std::unique_ptr<ombel::Sprite> arrowSprite;
    std::unique_ptr<ombel::Sprite> emptyArrowSprite;
    /// Origin at its top-left corner.
    std::unique_ptr<ombel::Sprite> mazeStarSprite;
    std::unique_ptr<ombel::Text> arrowCountText;
    std::unique_ptr<ombel::Text> fpsText;
    FpsCounter fpsCounter;

private:
    friend class tools::Singleton<Hud>;
    /// Loads the four pictures into group "General" and makes the sprites and texts.
    Hud();
    ~Hud();
};

#endif
