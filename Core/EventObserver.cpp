/*
 * Gives both hooks empty bodies, so an observer overrides only those it needs.
 */
#include "Core/EventObserver.h"

namespace ombel
{

void EventObserver::onEvent(const Event&) {}

void EventObserver::onWindowEvent(const sf::Event&) {}

} // namespace ombel
