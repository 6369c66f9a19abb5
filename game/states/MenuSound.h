#ifndef GAME_MENUSOUND_H
#define GAME_MENUSOUND_H

#include "game/states/MenuState.h"
#include "graphics/Sprite.h"
#include "graphics/Text.h"

#include <cstdint>

/// The sound screen: arrow buttons step the music and sound-effect volumes of the window manager by 10 within 0
/// to 100; each volume shows as a number (refreshed by the update, so one frame behind a click) and as a selector
/// on a slider; return goes back to the options menu. Main thread only.
class MenuSound : public MenuState
{
public:
    /// The buttons, the texts (white, default font, size 20) with the current volumes, the "bgMenu" backdrop and
    /// the slider and selector sprites.
    MenuSound();
    /// Releases its three pictures.
    ~MenuSound() override;

    /// "bgMenu", "img_Selector" and "img_Slider", at once into group "General".
    void loadResources() override;
    void unloadResources() override;
    /// The numbers from the current volumes, updateSelection, then the elements until one acts.
    void update() override;
    /// Backdrop, both sliders with their label and number, the selectors at volume x 2.75 + 512, the buttons and
    /// the cursor.
    void draw() override;
    /// Selects the first button under the mouse: 0 return, 1 "Music+", 2 "Music-", 3 "Sound+", 4 "Sound-".
    void updateSelection() override;

    /// The selector's x for a volume of 0 to 100.
    static float selectorX(float volume);

    /// Owned by the elements; never null.
    Button* returnButton = nullptr;
    Button* musicUpButton = nullptr;
    Button* musicDownButton = nullptr;
    Button* soundUpButton = nullptr;
    Button* soundDownButton = nullptr;
    ombel::Text musicLabel;
    ombel::Text musicValue;
    ombel::Text soundLabel;
    ombel::Text soundValue;
    std::int32_t lastSelection = 0;
    ombel::Sprite sliderSprite;
    ombel::Sprite musicSelector;
    ombel::Sprite soundSelector;
};

#endif
