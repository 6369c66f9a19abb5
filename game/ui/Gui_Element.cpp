/*
 * Gives a screen rectangle its place, hit test, click action and picture. The hit test and the
 * drawing both add screenOffset to the stored position, so an element is clicked where it is drawn
 * even when the camera moves. The stored position itself stays unchanged by this.
 */
#include "game/ui/Gui_Element.h"

#include "Core/InputManager.h"
#include "Core/KeyState.h"
#include "Core/Mouse.h"
#include "Core/SFMLManager.h"
#include "game/ui/GuiHost.h"
#include "graphics/Sprite.h"

Gui_Element::Gui_Element(std::string name, kinra::Vector2<float> position, kinra::Vector2<float> size,
                         bool screenAnchored)
    : name(std::move(name)), position(position), size(size), screenAnchored(screenAnchored)
{
}

Gui_Element::~Gui_Element()
{
    delete graphic;
}

kinra::Vector2<float> Gui_Element::screenOffset() const
{
    if (!screenAnchored)
        return kinra::Vector2<float>(0.f, 0.f);
    const GuiHost* host = GuiHost::current();
    const kinra::Vector2<float> centre = host != nullptr ? host->viewCentre() : kinra::Vector2<float>(640.f, 360.f);
    // A view centred on (1000, 500) gives (360, 140); the fallback centre above gives (0, 0).
    return kinra::Vector2<float>(centre.x - 640.f, centre.y - 360.f);
}

bool Gui_Element::isMouseOver() const
{
    const ombel::Mouse* mouse = ombel::InputManager::getInstance()->getMouse(0);
    if (mouse == nullptr)
        return false;
    const kinra::Vector2<float> offset = screenOffset();
    const kinra::Vector2<float> pointer = mouse->getPosition(false);
    const float left = position.x + offset.x;
    const float top = position.y + offset.y;
    // Both edges are outside: at left 100 with width 50, 101 to 149 hit, 100 and 150 miss.
    return left < pointer.x && pointer.x < left + size.x && top < pointer.y && pointer.y < top + size.y;
}

bool Gui_Element::update()
{
    const ombel::Mouse* mouse = ombel::InputManager::getInstance()->getMouse(0);
    // action is tested because calling an empty std::function throws.
    if (mouse == nullptr || !action || !isMouseOver() || mouse->getLeftButtonState() != ombel::KeyState::Released)
        return false;
    return action();
}

void Gui_Element::draw()
{
    sf::RenderTexture* target = ombel::SFMLManager::getInstance()->getRenderTexture();
    if (graphic == nullptr || target == nullptr)
        return;
    const kinra::Vector2<float> offset = screenOffset();
    graphic->setPosition(kinra::Vector2<float>(position.x + offset.x, position.y + offset.y), 1);
    target->draw(*graphic);
}
