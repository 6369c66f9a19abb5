/*
 * Hands the base the name "cave" and a newly made string vector, then stores the ledge pointer.
 */
#include "enemies/support/LedgeState.h"

#include <memory>
#include <string>
#include <vector>

namespace testsupport
{

LedgeState::LedgeState(const kinra::PhysicObject* ledge)
    : RecordingState("cave", std::make_shared<std::vector<std::string>>()), ledge(ledge)
{
}

} // namespace testsupport
