/*
 * Builds a screen of four buttons over the shared backdrop and leaves the clicks to their actions.
 * Three of them write 0, 1 or 2 into the state manager and stay here, while the fourth asks for
 * the options menu. The constructor hands the buttons to the element list, whose destructor in
 * MotherState deletes them.
 */
#include "game/states/MenuLanguage.h"

#include "game/common/ProgramState.h"
#include "game/states/StateManager.h"
#include "game/ui/Button.h"

namespace
{

/// A language button: sets the state manager's language and consumes the click.
Button* languageButton(const std::string& name, float y, int language)
{
    auto* button = new Button(name, MenuState::menuFile(name + ".png"), kinra::Vector2<float>(462.f, y), 3);
    button->action = [language]()
    {
        StateManager::getInstance()->language = language;
        return true;
    };
    return button;
}

} // namespace

MenuLanguage::MenuLanguage()
{
    noneButton = languageButton("none", 250.f, 0);
    englishButton = languageButton("english", 356.f, 1);
    frenchButton = languageButton("french", 462.f, 2);
    returnButton = switchButton("return", "return.png", kinra::Vector2<float>(462.f, 568.f), STATE_MENU_OPTION);
    // Loads the picture before showBackdrop looks it up by name.
    loadResources();
    showBackdrop("bgMenu");
    for (Button* button : {noneButton, englishButton, frenchButton, returnButton})
        addElement(button);
}

MenuLanguage::~MenuLanguage()
{
    unloadResources();
}

void MenuLanguage::loadResources()
{
    loadMenuBackground();
}

void MenuLanguage::unloadResources()
{
    releaseMenuBackground();
}

void MenuLanguage::update()
{
    updateElements();
}

void MenuLanguage::draw()
{
    drawMenu();
}

void MenuLanguage::updateSelection()
{
    // With one button listed, a hover can only give index 0.
    followHover(lastSelection, {returnButton});
}
