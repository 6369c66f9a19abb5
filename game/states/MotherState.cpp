/*
 * Runs a screen's widgets and its cursor picture. In a frame, the joystick may move the system
 * pointer, the cursor picture is then set to the mouse position, and the widgets are updated until
 * one reports that it acted. Drawing goes through the same list in the same order and ends with
 * the cursor, so later widgets cover earlier ones and the cursor covers them all. The image
 * "cursor" must be loaded before a screen is made, or the system pointer is shown in its place.
 */
#include "game/states/MotherState.h"

#include "Core/DataManager.h"
#include "Core/InputManager.h"
#include "Core/Joystick.h"
#include "Core/Mouse.h"
#include "Core/SFMLManager.h"
#include "game/states/Camera.h"
#include "game/states/ScreenHost.h"
#include "game/ui/Gui_Element.h"
#include "graphics/Sprite.h"

namespace
{

/// The pointer's step for one axis: a sixth of a position beyond 40 either way, else 0.
float joystickStep(float position)
{
    // The dead zone keeps a stick at rest from drifting: 40 gives 0, 60 gives 10 and -60 gives
    // -10.
    return position > 40.f || position < -40.f ? position / 6.f : 0.f;
}

} // namespace

MotherState::MotherState() : cursor(new ombel::Sprite(ombel::DataManager::getInstance()->getImage("cursor")))
{
    Camera* camera = Camera::getInstance(kinra::Vector2<float>(640.f, 360.f), kinra::Vector2<float>(1280.f, 720.f));
    // Sets the centre again, whatever place an earlier screen left the camera at.
    camera->setCenter(kinra::Vector2<float>(640.f, 360.f));
    if (sf::RenderWindow* window = ombel::SFMLManager::getInstance()->getWindow())
        window->setMouseCursorVisible(!hasCursorPicture());
    const sf::Vector2f& centre = camera->getCenter();
    cursor->setPosition(kinra::Vector2<float>(centre.x, centre.y), 1);
}

MotherState::~MotherState()
{
    // Goes backwards so that an element added later, which may refer to an earlier one, is deleted
    // first.
    for (auto element = elements.rbegin(); element != elements.rend(); ++element)
        delete *element;
    elements.clear();
    delete cursor;
}

bool MotherState::hasCursorPicture() const
{
    const sf::FloatRect bounds = cursor->getLocalBounds();
    return bounds.width > 0.f && bounds.height > 0.f;
}

void MotherState::update()
{
    // The pointer is moved before the cursor is placed, and both before the widgets test the
    // mouse.
    moveCursorByJoystick();
    placeCurrentCursor();
    updateElements();
}

void MotherState::updateElements()
{
    for (Gui_Element* element : elements)
        if (element != nullptr && element->update())
            break;
}

void MotherState::draw()
{
    for (Gui_Element* element : elements)
        if (element != nullptr)
            element->draw();
    drawCursor();
}

void MotherState::addElement(Gui_Element* element)
{
    if (element != nullptr)
        elements.push_back(element);
}

void MotherState::moveCursorByJoystick()
{
    const ombel::Joystick* joystick = ombel::InputManager::getInstance()->getJoystick(0);
    if (joystick == nullptr)
        return;
    const float dx = joystickStep(joystick->getAxisPosition(4));
    const float dy = joystickStep(joystick->getAxisPosition(3));
    if (dx == 0.f && dy == 0.f)
        return;
    ombel::SFMLManager* window = ombel::SFMLManager::getInstance();
    const sf::Vector2i pointer = window->getPointerPosition();
    // The sum is cut to whole pixels: from x 300, an axis at 50 adds 8.33 and gives 308.
    window->setPointerPosition(sf::Vector2i(static_cast<int>(static_cast<float>(pointer.x) + dx),
                                            static_cast<int>(static_cast<float>(pointer.y) + dy)));
}

void MotherState::placeCurrentCursor()
{
    const ScreenHost* host = ScreenHost::current();
    // Works on the host's current screen, which need not be the object whose update called this
    // static method.
    if (const MotherState* state = host != nullptr ? host->screen() : nullptr)
        state->placeCursorAtMouse();
}

void MotherState::placeCursorAtMouse() const
{
    if (const ombel::Mouse* mouse = ombel::InputManager::getInstance()->getMouse(0))
        cursor->setPosition(mouse->getPosition(false), 1);
}

void MotherState::drawCursor()
{
    sf::RenderTexture* target = ombel::SFMLManager::getInstance()->getRenderTexture();
    if (target != nullptr && isMouseInWindow())
        target->draw(*cursor);
}

bool isMouseInWindow()
{
    // Only looks for an existing manager, so the question itself never creates one.
    const ombel::SFMLManager* window = ombel::SFMLManager::getExistingInstance();
    return window != nullptr && window->getWindow() != nullptr && window->isPointerInWindow();
}
