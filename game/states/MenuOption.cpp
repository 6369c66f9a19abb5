/*
 * Builds a menu whose four buttons each ask the state manager for another screen. The buttons
 * carry the whole behaviour: update walks the element list, and the clicked button's action makes
 * the request. The element list owns the buttons, so the destructor gives back only the backdrop
 * picture.
 */
#include "game/states/MenuOption.h"

#include "game/common/ProgramState.h"
#include "game/ui/Button.h"

MenuOption::MenuOption()
{
    controlButton = switchButton("control", "control.png", kinra::Vector2<float>(462.f, 250.f), STATE_MENU_CONTROL);
    soundButton = switchButton("sound", "sound.png", kinra::Vector2<float>(462.f, 356.f), STATE_MENU_SOUND);
    languageButton = switchButton("language", "language.png", kinra::Vector2<float>(462.f, 462.f), STATE_MENU_LANGUAGE);
    returnButton = switchButton("return", "return.png", kinra::Vector2<float>(462.f, 568.f), STATE_MENU_CHOICE);
    loadResources();
    showBackdrop("bgMenu");
    for (Button* button : {controlButton, soundButton, languageButton, returnButton})
        addElement(button);
}

MenuOption::~MenuOption()
{
    unloadResources();
}

void MenuOption::loadResources()
{
    loadMenuBackground();
}

void MenuOption::unloadResources()
{
    releaseMenuBackground();
}

void MenuOption::update()
{
    updateElements();
}

void MenuOption::draw()
{
    drawMenu();
}

void MenuOption::updateSelection()
{
    // The order here fixes the selection's numbers, so a new button changes the index of those
    // after it.
    followHover(lastSelection, {controlButton, soundButton, languageButton, returnButton});
}
