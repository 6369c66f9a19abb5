/*
 * Shows a picture cut into frames stacked from top to bottom and runs an action when the left
 * mouse button is released over it. The constructor measures the picture and fixes the frame
 * height, update picks a frame from the mouse, and draw shows the last one picked. A picture
 * without area is replaced by a labelled rectangle that follows the same frame numbers.
 */
#include "game/ui/Button.h"

#include "Core/DataManager.h"
#include "Core/InputManager.h"
#include "Core/KeyState.h"
#include "Core/Mouse.h"
#include "Core/SFMLManager.h"
#include "game/common/DataPaths.h"
#include "graphics/Sprite.h"
#include "graphics/Text.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Text.hpp>

#include <algorithm>
#include <cmath>

namespace
{

int leftButtonState()
{
    const ombel::Mouse* mouse = ombel::InputManager::getInstance()->getMouse(0);
    return mouse == nullptr ? ombel::KeyState::None : mouse->getLeftButtonState();
}

} // namespace

Button::Button(std::string name, std::string image, kinra::Vector2<float> position, int frameCount)
    : Gui_Element(std::move(name), position, kinra::Vector2<float>(1.f, 1.f), true), frameCount(frameCount)
{
    clickSound.addSound("se_menu_mouse_click", dataFile("Audio/SE/menu/se_menu_mouse_click.ogg"));
    clickSound.selectSound("se_menu_mouse_click");
    clickSound.setVolume(ombel::SFMLManager::getInstance()->getMusicVolume() / 1.25f);

    ombel::DataManager* data = ombel::DataManager::getInstance();
    // The parameter was moved into the base, so only this->name still holds the text; it is also
    // the image's key.
    data->loadImage(this->name, image, nullptr, false, "General");
    graphic = new ombel::Sprite(data->getImage(this->name));

    const sf::FloatRect bounds = graphic->getLocalBounds();
    m_placeholder = !(bounds.width > 0.f && bounds.height > 0.f);
    // A picture 300 high with 3 frames gives 100 per frame; the lower bound of 1 prevents a
    // division by zero.
    m_frameHeight = m_placeholder ? PlaceholderHeight : bounds.height / static_cast<float>(std::max(1, frameCount));
    size = kinra::Vector2<float>(m_placeholder ? PlaceholderWidth : bounds.width, m_frameHeight);
    showFrame(1);
}

void Button::showFrame(int frame)
{
    m_shownFrame = frame;
    graphic->setTextureRect(sf::IntRect(0, static_cast<int>(static_cast<float>(frame) * m_frameHeight),
                                        static_cast<int>(size.x), static_cast<int>(m_frameHeight)));
}

// The click sound plays once per hold: Held over the button sets clickPlayed, and only None over
// it clears the flag. Leaving and coming back with the button still down is therefore silent.
bool Button::update()
{
    const int state = leftButtonState();
    if (isMouseOver())
    {
        if (frameCount >= 2 && state == ombel::KeyState::None)
        {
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
    // The action's own result is passed on; without an action a release returns false.
    if (isMouseOver() && state == ombel::KeyState::Released && action)
        return action();
    return false;
}

void Button::draw()
{
    sf::RenderTexture* target = ombel::SFMLManager::getInstance()->getRenderTexture();
    if (target == nullptr)
        return;
    if (m_placeholder)
    {
        drawPlaceholder(*target);
        return;
    }
    graphic->setPosition(position, 1);
    target->draw(*graphic);
}

void Button::drawPlaceholder(sf::RenderTarget& target) const
{
    // Normal, hovered and pressed shades, as a picture's frames would be.
    static const sf::Color Shades[] = {sf::Color(170, 170, 170), sf::Color(255, 255, 255), sf::Color(110, 110, 110)};
    const sf::Color shade = Shades[m_shownFrame >= 0 && m_shownFrame <= 2 ? m_shownFrame : 0];
    constexpr float Border = 3.f;
    // The outline grows outwards, so the rectangle is inset by its thickness: at 200 wide the fill
    // takes 194 and the border ends exactly at 200.
    sf::RectangleShape frame(sf::Vector2f(size.x - 2.f * Border, size.y - 2.f * Border));
    frame.setPosition(position.x + Border, position.y + Border);
    frame.setFillColor(sf::Color(0, 0, 0, 160));
    frame.setOutlineColor(shade);
    frame.setOutlineThickness(Border);
    target.draw(frame);

    sf::Text label(sf::String::fromUtf8(name.begin(), name.end()), ombel::Text::getDefaultFont(), 28);
    label.setFillColor(shade);
    const sf::FloatRect bounds = label.getLocalBounds();
    // Text bounds need not start at 0, hence the subtraction: width 200, text 80 and left 2 give
    // an offset of 58. Rounding keeps the glyphs on whole pixels.
    label.setPosition(std::round(position.x + (size.x - bounds.width) / 2.f - bounds.left),
                      std::round(position.y + (size.y - bounds.height) / 2.f - bounds.top));
    target.draw(label);
}
