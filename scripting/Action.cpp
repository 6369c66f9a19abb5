/*
 * By default a step only clears its finished flag when started, and does nothing when updated or
 * stopped.
 */
#include "scripting/Action.h"

namespace ombel
{

void Action::start()
{
    m_finished = false;
}

void Action::update(float /*dt*/) {}

void Action::stop() {}

} // namespace ombel
