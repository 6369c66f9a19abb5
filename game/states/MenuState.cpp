/*
 * Gives the menus their common parts: picture loading by name, buttons that request a screen, the
 * backdrop and the hover selection. A menu loads its pictures, calls showBackdrop, then adds its
 * buttons, which MotherState updates, draws and deletes. Pictures go by name through the data
 * manager, so a release must use the name given at loading.
 */
#include "game/states/MenuState.h"

#include "Core/DataManager.h"
#include "Core/SFMLManager.h"
#include "game/common/DataPaths.h"
#include "game/states/StateManager.h"
#include "game/ui/Button.h"
#include "graphics/Background.h"

#include <SFML/Graphics/RenderTexture.hpp>

MenuState::MenuState() = default;

// Defined here because the unique_ptr to Background needs the complete type to delete it, and the
// header only declares it.
MenuState::~MenuState() = default;

std::string MenuState::menuFile(const std::string& file)
{
    return dataFile("Asset/Menu/") + file;
}

void MenuState::loadMenuImage(const std::string& name, const std::string& file)
{
    // A picture that does not load leaves its sprites without a texture; the resource manager reports it.
    ombel::DataManager::getInstance()->loadImage(name, file, nullptr, false, "General");
}

void MenuState::releaseMenuImage(const std::string& name)
{
    // Asks for an existing manager only, so a menu deleted after it does not create a new one just
    // to release a picture.
    if (ombel::DataManager* data = ombel::DataManager::getExistingInstance())
        data->unloadImage(name, nullptr, false);
}

Button* MenuState::switchButton(const std::string& name, const std::string& file, kinra::Vector2<float> position,
                                int flag)
{
    auto* button = new Button(name, menuFile(file), position, 3);
    button->action = requestAction(flag);
    return button;
}

std::function<bool()> MenuState::requestAction(int flag)
{
    // The flag is captured by value because the action runs long after this call has returned.
    return [flag]()
    {
        StateManager::getInstance()->changeState(flag);
        return true;
    };
}

void MenuState::loadMenuBackground()
{
    loadMenuImage("bgMenu", menuFile("background.png"));
}

void MenuState::releaseMenuBackground()
{
    releaseMenuImage("bgMenu");
}

void MenuState::showBackdrop(const std::string& name)
{
    // The image must already be loaded under this name. A second call deletes the previous
    // backdrop.
    background = std::make_unique<ombel::Background>(ombel::DataManager::getInstance()->getImage(name));
}

void MenuState::drawMenu()
{
    drawBackdrop();
    drawElementsAndCursor();
}

void MenuState::drawBackdrop()
{
    sf::RenderTexture* target = ombel::SFMLManager::getInstance()->getRenderTexture();
    if (target != nullptr && background != nullptr)
        target->draw(*background);
}

void MenuState::drawElementsAndCursor()
{
    placeCursorAtMouse();
    // The qualified name calls the base version directly. A virtual call would enter the menu's
    // own draw, which leads back here without end.
    MotherState::draw();
}

int MenuState::hoveredIndex(std::initializer_list<const Button*> buttons)
{
    int index = 0;
    for (const Button* button : buttons)
    {
        if (button != nullptr && button->isMouseOver())
            return index;
        // A null entry still counts, so the other buttons keep their indexes.
        ++index;
    }
    return -1;
}

void MenuState::followHover(std::int32_t& lastSelection, std::initializer_list<const Button*> buttons)
{
    // Copied before the hover is read, so lastSelection trails by one call: with both at 0 and the
    // mouse on button 2, this call leaves 0 and 2, the next one 2 and 2.
    if (lastSelection != selection)
        lastSelection = selection;
    const int hovered = hoveredIndex(buttons);
    if (hovered >= 0)
        selection = hovered;
}
