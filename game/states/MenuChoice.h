#ifndef GAME_MENUCHOICE_H
#define GAME_MENUCHOICE_H

#include "game/states/MenuState.h"

#include <memory>

/// The main menu, also the pause menu: new game (continue while a level is put aside), options, credits and
/// quit. Return acts on the button last under the mouse; a hover sound plays the frame after the mouse reaches
/// another button. Main thread only.
class MenuChoice : public MenuState
{
public:
    /// The five buttons, the "bgMenu" backdrop, a fresh cursor and the hover sound at the sound volume; the
    /// elements are continue (with a level put aside) or new, then option, credit and quit.
    MenuChoice();
    /// Releases "bgMenu"; the button left out of the elements goes with the menu.
    ~MenuChoice() override;

    void loadResources() override;
    void unloadResources() override;
    /// updateSelection, Return acting on the selection, then the elements until one acts.
    void update() override;
    void draw() override;
    /// Plays the hover sound when the selection changed since the previous update, then selects the first
    /// button under the mouse (0 new or continue, 1 option, 2 credit, 3 quit).
    void updateSelection() override;

    /// Never null. Exactly one of newButton and continueButton is an element; the other is held by the menu.
    /// The elements own the rest.
    Button* newButton = nullptr;
    Button* continueButton = nullptr;
    Button* creditButton = nullptr;
    Button* optionButton = nullptr;
    Button* quitButton = nullptr;

private:
    /// The first button, continue or new.
    Button* firstButton() const;

    /// Owns the one of new and continue that is not an element.
    std::unique_ptr<Button> m_unused;
};

#endif
