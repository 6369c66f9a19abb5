#ifndef GAME_MENUOPTION_H
#define GAME_MENUOPTION_H

#include "game/states/MenuState.h"

#include <cstdint>

/// The options menu: controls, sound and language screens, and return to the main menu. Answers only clicks on
/// its buttons. Main thread only.
class MenuOption : public MenuState
{
public:
    /// The four buttons and the "bgMenu" backdrop.
    MenuOption();
    /// Releases "bgMenu".
    ~MenuOption() override;

    void loadResources() override;
    void unloadResources() override;
    /// The elements until one acts.
    void update() override;
    void draw() override;
    /// Selects the first button under the mouse (0 control, 1 sound, 2 language, 3 return); silent, and not
    /// called by the menu's update.
    void updateSelection() override;

    /// Owned by the elements; never null.
    Button* controlButton = nullptr;
    Button* soundButton = nullptr;
    Button* languageButton = nullptr;
    Button* returnButton = nullptr;
    std::int32_t lastSelection = 0;
};

#endif
