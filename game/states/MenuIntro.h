#ifndef GAME_MENUINTRO_H
#define GAME_MENUINTRO_H

#include "game/states/MenuState.h"

#include <array>
#include <cstdint>
#include <memory>

namespace ombel
{
class Sprite;
}

/// The title screen: over 5725 ms of game time the backdrop fades in, the logo grows, bounces and rises, and
/// pictures of the four main-menu buttons fade in; then, or at once on Escape pressed, a left release or joystick
/// 0's button 0 pressed, it asks for the main menu. Sets both volumes to 100 when built. Main thread only.
class MenuIntro : public MenuState
{
public:
    /// Loads the eight pictures, makes the "bgMenu" backdrop (never drawn), sets the sound and music volumes to
    /// 100 and builds the sprites.
    MenuIntro();
    /// Deletes the sprites, then releases the pictures.
    ~MenuIntro() override;

    /// The eight pictures, at once into group "General".
    void loadResources() override;
    void unloadResources() override;
    /// Counts the frame's game time, then sets the colours, the logo's scale and place, and asks for the main menu
    /// when the timeline is over or skipped.
    void update() override;
    /// Nothing before the first update; then backdrop, logo, button pictures and swords. No cursor.
    void draw() override;

    /// Owned, never null.
    std::unique_ptr<ombel::Sprite> fondSprite;
    std::unique_ptr<ombel::Sprite> logoSprite;
    std::array<std::unique_ptr<ombel::Sprite>, 4> buttonSprites;
    /// Kept fully transparent.
    std::array<std::unique_ptr<ombel::Sprite>, 2> swordSprites;
    /// Milliseconds of game time since the screen was made.
    std::int32_t elapsedMs = 0;

private:
    void animateLogo(int t);
    void fadeInButtons(int t);
    /// Whether this frame's input skips the screen.
    static bool skipRequested();
};

#endif
