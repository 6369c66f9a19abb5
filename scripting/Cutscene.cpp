#include "scripting/Cutscene.h"

namespace ombel
{

Cutscene* Cutscene::s_current = nullptr;

Cutscene* Cutscene::clone() const
{
    return new Cutscene(*this);
}

void Cutscene::start()
{
    m_started = true;
}

void Cutscene::update(float /*dt*/) {}

bool Cutscene::isFinished() const
{
    return m_started;
}

} // namespace ombel
