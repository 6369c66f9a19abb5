/*
 * Implements a menu button whose states are frames stacked vertically in one image. The
 * constructor measures a frame, update picks one from the mouse position and left button and may
 * run the action, and draw places the sprite and renders it. clickPlayed carries the press from
 * one update to the next.
 */
#include "game/states/Button.h"

#include "Core/DataManager.h"
#include "Core/InputManager.h"
#include "Core/KeyState.h"
#include "Core/Mouse.h"
#include "Core/SFMLManager.h"
#include "game/states/DataPaths.h"
#include "graphics/Sprite.h"

#include <algorithm>

namespace
{

// With no mouse the button reads as idle, so hovering still works and no click can happen.
int leftButtonState()
{
    const ombel::Mouse* mouse = ombel::InputManager::getInstance()->getMouse(0);
    return mouse == nullptr ? ombel::KeyState::None : mouse->getLeftButtonState();
}

} // namespace

Button::Button(std::string name, std::string image, kinra::Vector2<float> position, int frameCount)
    : Gui_Element(std::move(name), position, kinra::Vector2<float>(1.f, 1.f), true), frameCount(frameCount)
{
    clickSound.addSound("se_menu_mouse_click", std::string(DataRoot) + "Audio/SE/menu/se_menu_mouse_click.ogg");
    clickSound.selectSound("se_menu_mouse_click");
    // The volume is read once, here: a music volume of 50 gives 40.
    clickSound.setVolume(ombel::SFMLManager::getInstance()->getMusicVolume() / 1.25f);

    ombel::DataManager* data = ombel::DataManager::getInstance();
    // this->name is needed, since the parameter was moved into the base class and no longer holds
    // the name.
    data->loadImage(this->name, image, nullptr, false, "General");
    graphic = new ombel::Sprite(data->getImage(this->name));

    const sf::FloatRect bounds = graphic->getLocalBounds();
    // An image 300 high with 3 frames gives 100 per frame, so frame 2 starts at 200. The max
    // avoids dividing by zero.
    m_frameHeight = bounds.height / static_cast<float>(std::max(1, frameCount));
    size = kinra::Vector2<float>(bounds.width, m_frameHeight);
    showFrame(1);
}

void Button::showFrame(int frame)
{
    graphic->setTextureRect(sf::IntRect(0, static_cast<int>(static_cast<float>(frame) * m_frameHeight),
                                        static_cast<int>(size.x), static_cast<int>(m_frameHeight)));
}

bool Button::update()
{
    const int state = leftButtonState();
    if (isMouseOver())
    {
        if (frameCount >= 2 && state == ombel::KeyState::None)
        {
            // Rearmed only when hovered and idle, so sliding off and back during one press does
            // not repeat the sound.
            clickPlayed = false;
            showFrame(1);
        }
        if (frameCount >= 3 && state == ombel::KeyState::Held)
        {
            showFrame(2);
            if (!clickPlayed)
            {
                clickSound.play();
                clickPlayed = true;
            }
        }
    }
    else
    {
        showFrame(0);
    }
    // On the release frame neither test above matches, so the previous picture stays while the
    // action runs.
    if (isMouseOver() && state == ombel::KeyState::Released && action)
        return action();
    return false;
}

void Button::draw()
{
    sf::RenderTexture* target = ombel::SFMLManager::getInstance()->getRenderTexture();
    if (target == nullptr)
        return;
    graphic->setPosition(position, 1);
    target->draw(*graphic);
}
