/*
 * Turns SFML mouse events into state the game can poll: button states, a pointer position in
 * window pixels and a wheel movement. onWindowEvent only records what arrives; update, run once
 * per frame, ages the button states and ends the frame's movement, so readers of the movement must
 * run before it. The getters convert on demand, either from window pixels through the letterbox
 * into the view, or by mapping a pixel displacement through the same view. That view is looked up
 * at each call, so a camera change shows in the next query without a new event.
 */
#include "Core/Mouse.h"

#include "Core/Camera.h"
#include "Core/EventManager.h"
#include "Core/EventType.h"
#include "Core/KeyState.h"
#include "Core/SFMLManager.h"

#include <SFML/Graphics/View.hpp>
#include <SFML/Window/Mouse.hpp>

namespace ombel
{

namespace
{

/// The main render texture's current view and size; before the render texture exists, the window manager's
/// current camera (or default view) and the definition size stand in.
void currentView(sf::View& view, sf::Vector2f& targetSize)
{
    SFMLManager* window = SFMLManager::getInstance();
    if (const sf::RenderTexture* texture = window->getRenderTexture())
    {
        view = texture->getView();
        targetSize = sf::Vector2f(static_cast<float>(texture->getSize().x), static_cast<float>(texture->getSize().y));
        return;
    }
    view = *window->getCurrentCamera();
    const sf::VideoMode definition = window->getDefinition();
    targetSize = sf::Vector2f(static_cast<float>(definition.width), static_cast<float>(definition.height));
}

/// sf::RenderTarget::mapPixelToCoords for a target of the given size.
sf::Vector2f mapPixelToCoords(const sf::View& view, const sf::Vector2f& targetSize, int x, int y)
{
    // The viewport is given as fractions of the target; adding 0.5 before the cast rounds to whole
    // pixels. A viewport width of 0.5 on a 1280 wide target gives 640.
    const sf::FloatRect& ratio = view.getViewport();
    const int left = static_cast<int>(0.5f + targetSize.x * ratio.left);
    const int top = static_cast<int>(0.5f + targetSize.y * ratio.top);
    const int width = static_cast<int>(0.5f + targetSize.x * ratio.width);
    const int height = static_cast<int>(0.5f + targetSize.y * ratio.height);
    // Pixels become the -1 to 1 range of the view's transform, with y flipped because pixel rows
    // count downward. In a 1280 wide viewport at left 0, x = 320 gives -0.5; y equal to top gives
    // 1.
    const sf::Vector2f normalized(-1.f + 2.f * static_cast<float>(x - left) / static_cast<float>(width),
                                  1.f - 2.f * static_cast<float>(y - top) / static_cast<float>(height));
    return view.getInverseTransform().transformPoint(normalized);
}

} // namespace

Mouse::Mouse() : m_wheelDelta(0)
{
    // From the start where the pointer is, as a move would report it, without a movement.
    if (const SFMLManager* window = SFMLManager::getExistingInstance())
    {
        const sf::Vector2i pointer = window->getPointerPosition();
        m_position = kinra::Vector2<float>(static_cast<float>(pointer.x), static_cast<float>(pointer.y));
        m_previousPosition = m_position;
    }
    EventManager* events = EventManager::getInstance();
    // The same four types are handled in onWindowEvent and removed in the destructor; a type added
    // here needs both.
    events->addObserver(EventType::MouseButtonPressed, this);
    events->addObserver(EventType::MouseButtonReleased, this);
    events->addObserver(EventType::MouseMoved, this);
    events->addObserver(EventType::MouseWheelMoved, this);
}

Mouse::~Mouse()
{
    if (EventManager* events = EventManager::getExistingInstance())
    {
        events->removeObserver(EventType::MouseButtonPressed, this);
        events->removeObserver(EventType::MouseButtonReleased, this);
        events->removeObserver(EventType::MouseMoved, this);
        events->removeObserver(EventType::MouseWheelMoved, this);
    }
}

void Mouse::onWindowEvent(const sf::Event& event)
{
    switch (event.type)
    {
        case sf::Event::MouseWheelMoved:
            m_wheelDelta = event.mouseWheel.delta;
            break;
        case sf::Event::MouseButtonPressed:
            m_states[event.mouseButton.button] = KeyState::Pressed;
            break;
        case sf::Event::MouseButtonReleased:
            release(m_states, event.mouseButton.button);
            break;
        case sf::Event::MouseMoved:
            m_previousPosition = m_position;
            m_position =
                kinra::Vector2<float>(static_cast<float>(event.mouseMove.x), static_cast<float>(event.mouseMove.y));
            break;
        default:
            break;
    }
}

void Mouse::update()
{
    ageKeepingNone(m_states);
    // Ends the movement: until the next MouseMoved event both positions are equal and the movement
    // getters return zero.
    m_previousPosition = m_position;
}

void Mouse::releaseAll()
{
    // No increment in the loop head, since erase already returns the next entry.
    for (auto it = m_states.begin(); it != m_states.end();)
    {
        if (it->second == KeyState::Pressed || it->second == KeyState::Held)
        {
            it->second = KeyState::Released;
            ++it;
        }
        else
        {
            it = m_states.erase(it);
        }
    }
    m_wheelDelta = 0;
}

void Mouse::clear()
{
    m_states.clear();
    m_wheelDelta = 0;
}

int Mouse::getButtonState(int button) const
{
    return stateOf(m_states, button);
}

int Mouse::getLeftButtonState() const
{
    return getButtonState(sf::Mouse::Left);
}

int Mouse::getRightButtonState() const
{
    return getButtonState(sf::Mouse::Right);
}

kinra::Vector2<float> Mouse::getPosition(bool viewRelative) const
{
    SFMLManager* window = SFMLManager::getInstance();
    float offsetX = 0;
    float offsetY = 0;
    float scaleX = 0;
    float scaleY = 0;
    window->getViewport(offsetX, offsetY, scaleX, scaleY);
    const sf::VideoMode definition = window->getDefinition();
    const float definitionWidth = static_cast<float>(definition.width);
    const float definitionHeight = static_cast<float>(definition.height);

    sf::View view;
    sf::Vector2f targetSize;
    currentView(view, targetSize);
    const sf::Vector2f& viewSize = view.getSize();

    // The divisor is window pixels per view unit. With scaleX 1.5, a definition 1280 wide and a
    // view 640 wide it is 3, so a pointer 300 pixels right of offsetX lies 100 units into the
    // view.
    float x = (m_position.x - offsetX) / (scaleX * definitionWidth / viewSize.x);
    float y = (m_position.y - offsetY) / ((definitionHeight / viewSize.y) * scaleY);
    if (!viewRelative)
    {
        // Adds the view's top-left corner: a view 640 wide centred on x = 1000 starts at 680,
        // which turns 100 into 780.
        x += view.getCenter().x - viewSize.x / 2;
        y += view.getCenter().y - viewSize.y / 2;
    }
    return kinra::Vector2<float>(x, y);
}

kinra::Vector2<float> Mouse::getMovement() const
{
    return m_position - m_previousPosition;
}

int Mouse::takeWheelDelta()
{
    const int delta = m_wheelDelta;
    m_wheelDelta = 0;
    return delta;
}

float Mouse::getMovementX() const
{
    return mapPixelMovement(static_cast<int>(m_position.x - m_previousPosition.x), 0).x;
}

float Mouse::getMovementLeft() const
{
    const float movement = getMovementX();
    return movement < 0 ? movement : 0;
}

float Mouse::getMovementUp() const
{
    // Window y grows downward, so the subtraction is reversed to make upward positive: from y =
    // 200 to 180 gives 20 pixels.
    const float movement = mapPixelMovement(0, static_cast<int>(m_previousPosition.y - m_position.y)).y;
    return movement > 0 ? movement : 0;
}

float Mouse::getMovementDown() const
{
    const float movement = mapPixelMovement(0, static_cast<int>(m_previousPosition.y - m_position.y)).y;
    return movement < 0 ? movement : 0;
}

sf::Vector2f Mouse::mapPixelMovement(int dx, int dy) const
{
    // Example: a view 640 wide filling a 1280 wide target halves the distance, so dx = 10 gives 5.
    sf::View view;
    sf::Vector2f targetSize;
    currentView(view, targetSize);
    // Mapped as two positions and subtracted, so that the view's position does not count as movement.
    return mapPixelToCoords(view, targetSize, dx, dy) - mapPixelToCoords(view, targetSize, 0, 0);
}

} // namespace ombel
