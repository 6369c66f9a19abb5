#ifndef GAME_MENUCONTROL_H
#define GAME_MENUCONTROL_H

#include "game/states/MenuState.h"

#include <cstdint>

/// The controls screen: a picture of the controls and a return button to the options menu. Main thread only.
class MenuControl : public MenuState
{
public:
    /// The return button and the "fondControl" backdrop.
    MenuControl();
    /// Releases "fondControl" (through unloadResources, then once more: a no-op).
    ~MenuControl() override;

    void loadResources() override;
    void unloadResources() override;
    /// updateSelection, then the elements until one acts.
    void update() override;
    void draw() override;
    /// Selects 0 while the return button is under the mouse.
    void updateSelection() override;

    /// Owned by the elements; never null.
    Button* returnButton = nullptr;
    std::int32_t lastSelection = 0;
};

#endif
