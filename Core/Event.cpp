/*
 * Builds events with flag false; without a payload argument, data is null.
 */
#include "Core/Event.h"

namespace ombel
{

Event::Event(EventObservable* source, int type) : type(type), data(nullptr), flag(false), source(source) {}

Event::Event(EventObservable* source, int type, void* data) : type(type), data(data), flag(false), source(source) {}

} // namespace ombel
