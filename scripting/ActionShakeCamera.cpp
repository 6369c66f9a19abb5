/*
 * Turns a stored set of shake settings into a single event and does no shaking of its own. The
 * settings come from the constructor or from read, and update passes them on by address through
 * the shared EventManager.
 */
#include "scripting/ActionShakeCamera.h"

#include "Core/Event.h"
#include "Core/EventManager.h"
#include "Core/EventType.h"
#include "scripting/ActionText.h"

#include <string>

namespace ombel
{

void ActionShakeCamera::update(float /*dt*/)
{
    if (isFinished())
        return;
    // The event carries a pointer into this action, not a copy of the settings. A receiver that
    // keeps the pointer must not use it once the action has been deleted.
    EventManager::getInstance()->notify(Event(nullptr, EventType::CameraShake, &m_parameters));
    setFinished(true);
}

void ActionShakeCamera::printHeader(std::ostream& stream) const
{
    stream << "ActionShakeCamera\n{\n";
}

void ActionShakeCamera::print(std::ostream& stream) const
{
    stream << "\tamplificationR " << m_parameters.amplificationR << "\n";
    stream << "\tamplificationOffset " << m_parameters.amplificationOffset << "\n";
    stream << "\tshakeTime " << m_parameters.shakeTime << "\n";
    stream << "\tfrequency " << m_parameters.frequency << "\n";
    stream << "\tminRotation " << m_parameters.minRotation << "\n";
    stream << "\tmaxRotation " << m_parameters.maxRotation << "\n";
    // The two XY values are written with their own stream operator, and read takes them back with
    // the matching extraction operator instead of readNumber.
    stream << "\tminXY " << m_parameters.minXY << "\n";
    stream << "\tmaxXY " << m_parameters.maxXY << "\n";
}

void ActionShakeCamera::read(std::istream& stream)
{
    std::string word;
    // Keys may come in any order, and a missing one keeps its current value. With "shakeTime abc"
    // the word abc is consumed, shakeTime stays as it was and reading goes on with the next key.
    while (stream >> word && word != "}")
    {
        if (word == "amplificationR")
            actiontext::readNumber(stream, m_parameters.amplificationR);
        else if (word == "amplificationOffset")
            actiontext::readNumber(stream, m_parameters.amplificationOffset);
        else if (word == "shakeTime")
            actiontext::readNumber(stream, m_parameters.shakeTime);
        else if (word == "frequency")
            actiontext::readNumber(stream, m_parameters.frequency);
        else if (word == "minRotation")
            actiontext::readNumber(stream, m_parameters.minRotation);
        else if (word == "maxRotation")
            actiontext::readNumber(stream, m_parameters.maxRotation);
        else if (word == "minXY")
            stream >> m_parameters.minXY;
        else if (word == "maxXY")
            stream >> m_parameters.maxXY;
    }
}

} // namespace ombel
