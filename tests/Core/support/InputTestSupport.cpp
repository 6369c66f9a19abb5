/*
 * Sets up the engine singletons on a fake display and an event queue, plays single input frames
 * and destroys the singletons afterwards.
 */
#include "InputTestSupport.h"

#include "Core/EventManager.h"
#include "Core/InputManager.h"
#include "Core/SFMLManager.h"

namespace testsupport
{

void InputFixture::SetUp()
{
    // The display shares both pointers with the fixture, so later setFocus and setPointer calls
    // reach it.
    ombel::SFMLManager::getInstance()->setDisplayInfo(std::make_unique<FakeDisplay>(m_focus, m_pointer));
    m_events.install();
}

void InputFixture::TearDown()
{
    ombel::InputManager::destroyInstance();
    ombel::EventManager::destroyInstance();
    ombel::SFMLManager::destroyInstance();
}

void InputFixture::queue(const std::vector<sf::Event>& events)
{
    m_events.queue(events);
}

void InputFixture::frame(const std::vector<sf::Event>& events)
{
    // Runs before the pump, so this frame's events are not aged until the next call.
    ombel::InputManager::getInstance()->update();
    queue(events);
    ombel::EventManager::getInstance()->pollEvents();
    ombel::EventManager::getInstance()->clearEvents();
}

} // namespace testsupport
