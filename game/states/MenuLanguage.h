#ifndef GAME_MENULANGUAGE_H
#define GAME_MENULANGUAGE_H

#include "game/states/MenuState.h"

#include <cstdint>

/// The language screen: none, English or French sets the state manager's cinematic language (0, 1, 2) and stays;
/// return goes back to the options menu. Nothing shows the choice. Main thread only.
class MenuLanguage : public MenuState
{
public:
    /// The four buttons and the "bgMenu" backdrop.
    MenuLanguage();
    /// Releases "bgMenu".
    ~MenuLanguage() override;

    void loadResources() override;
    void unloadResources() override;
    /// The elements until one acts.
    void update() override;
    void draw() override;
    /// Selects 0 while the return button is under the mouse; not called by the menu's update.
    void updateSelection() override;

    /// Owned by the elements; never null.
    Button* noneButton = nullptr;
    Button* englishButton = nullptr;
    Button* frenchButton = nullptr;
    Button* returnButton = nullptr;
    std::int32_t lastSelection = 0;
};

#endif
