/*
 * Runs the main menu, which doubles as the pause menu. The constructor makes five buttons but
 * hands four to the elements, choosing between new and continue by whether StateManager holds a
 * saved state. Each update first settles the selection from the mouse, then lets Return act on it,
 * then updates the elements, so Return uses the selection of the same frame.
 */
#include "game/states/MenuChoice.h"

#include "Core/DataManager.h"
#include "Core/InputManager.h"
#include "Core/KeyState.h"
#include "Core/Keyboard.h"
#include "Core/SFMLManager.h"
#include "game/common/DataPaths.h"
#include "game/common/ProgramState.h"
#include "game/states/StateManager.h"
#include "game/ui/Button.h"
#include "graphics/Sprite.h"

#include <SFML/Window/Keyboard.hpp>

#include <memory>

namespace
{

const char* const HoverSound = "SE_menu_mouse_on_button";

} // namespace

MenuChoice::MenuChoice()
{
    // New and continue share one position, so only one of them may become an element.
    newButton = switchButton("new", "new.png", kinra::Vector2<float>(462.f, 250.f), STATE_INTRO);
    continueButton = switchButton("continue", "continue.png", kinra::Vector2<float>(462.f, 250.f), STATE_RESUME);
    creditButton = switchButton("credit", "credits.png", kinra::Vector2<float>(462.f, 462.f), STATE_CREDITS);
    optionButton = switchButton("option", "option.png", kinra::Vector2<float>(462.f, 356.f), STATE_MENU_OPTION);
    quitButton = switchButton("quit", "quit.png", kinra::Vector2<float>(462.f, 568.f), STATE_QUIT);

    loadResources();
    showBackdrop("bgMenu");

    // The new cursor is made before the screen's own goes, so the field never points at a deleted sprite.
    auto menuCursor = std::make_unique<ombel::Sprite>(ombel::DataManager::getInstance()->getImage("cursor"));
    delete cursor;
    cursor = menuCursor.release();

    menuSound.addSound(HoverSound, dataFile("Audio/SE/menu/se_menu_mouse_on_button.ogg"));
    menuSound.selectSound(HoverSound);
    menuSound.setVolume(ombel::SFMLManager::getInstance()->getSoundVolume());
    previousSelection = 0;

    // Decided once, when the menu is made; m_unused then records the choice for the menu's whole
    // life.
    const bool levelAside = StateManager::getInstance()->savedState != nullptr;
    addElement(levelAside ? continueButton : newButton);
    m_unused.reset(levelAside ? newButton : continueButton);
    addElement(optionButton);
    addElement(creditButton);
    addElement(quitButton);
}

MenuChoice::~MenuChoice()
{
    unloadResources();
}

void MenuChoice::loadResources()
{
    loadMenuBackground();
}

void MenuChoice::unloadResources()
{
    releaseMenuBackground();
}

Button* MenuChoice::firstButton() const
{
    // Whichever button m_unused holds is the one not shown, so the other is the first.
    return m_unused.get() == newButton ? continueButton : newButton;
}

void MenuChoice::updateSelection()
{
    // Compared before the new hover is read, so a change made below is heard at the next update.
    if (previousSelection != selection)
    {
        menuSound.play();
        previousSelection = selection;
    }
    // The list order gives the selection numbers and must match Choices in update. A negative
    // result, no button hovered, keeps the last selection.
    const int hovered = hoveredIndex({firstButton(), optionButton, creditButton, quitButton});
    if (hovered >= 0)
        selection = hovered;
}

void MenuChoice::update()
{
    updateSelection();
    const ombel::Keyboard* keyboard = ombel::InputManager::getInstance()->getKeyboard(0);
    if (keyboard != nullptr && keyboard->getKeyState(sf::Keyboard::Return) == ombel::KeyState::Pressed)
    {
        static constexpr int Choices[] = {STATE_INTRO, STATE_MENU_OPTION, STATE_CREDITS, STATE_QUIT};
        StateManager* states = StateManager::getInstance();
        // Choices[0] is the new game, so continue has to be caught before the table is used.
        if (selection == 0 && firstButton() == continueButton)
            states->changeState(STATE_RESUME);
        else if (selection >= 0 && selection <= 3)
            states->changeState(Choices[selection]);
    }
    updateElements();
}

void MenuChoice::draw()
{
    drawMenu();
}
