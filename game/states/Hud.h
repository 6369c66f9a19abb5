#ifndef GAME_HUD_H
#define GAME_HUD_H

#include "game/states/FpsCounter.h"
#include "utils/Singleton.h"

#include <memory>

namespace ombel
{
class Sprite;
class Text;
} // namespace ombel

/// The head-up display over a level: hearts, the arrow icon and count once the player has the bow, the maze
/// hero's stars in the maze, and the frames-per-second number with the debug display. Made by the first in-game draw (needs a display: it loads
/// its pictures) and deleted by StateManager::onQuit; positions come from layoutHud. Main thread only.
class Hud : public tools::Singleton<Hud>
{
public:
    /// Draws into the window manager's render texture; nothing without one.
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
