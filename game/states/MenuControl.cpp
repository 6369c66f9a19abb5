/*
 * Shows one backdrop picture and a button that leads back to the options menu. The constructor
 * loads the picture before showBackdrop uses it by name, and each update follows the mouse before
 * the elements act.
 */
#include "game/states/MenuControl.h"

#include "game/common/ProgramState.h"
#include "game/ui/Button.h"

namespace
{

const char* const Backdrop = "fondControl";

} // namespace

MenuControl::MenuControl()
{
    returnButton = switchButton("return", "return.png", kinra::Vector2<float>(462.f, 543.f), STATE_MENU_OPTION);
    loadResources();
    showBackdrop(Backdrop);
    addElement(returnButton);
}

MenuControl::~MenuControl()
{
    unloadResources();
    releaseMenuImage(Backdrop);
}

void MenuControl::loadResources()
{
    loadMenuImage(Backdrop, menuFile("fondControl.png"));
}

void MenuControl::unloadResources()
{
    releaseMenuImage(Backdrop);
}

void MenuControl::update()
{
    updateSelection();
    updateElements();
}

void MenuControl::draw()
{
    drawMenu();
}

void MenuControl::updateSelection()
{
    followHover(lastSelection, {returnButton});
}
