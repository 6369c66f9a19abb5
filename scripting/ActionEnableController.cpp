/*
 * Tells the rest of the game, through one event, that the player's controls are to be switched on
 * or off. The action changes no controls itself: the event's listeners have to react to it.
 */
#include "scripting/ActionEnableController.h"

#include "Core/Event.h"
#include "Core/EventManager.h"
#include "Core/EventType.h"
#include "scripting/ActionText.h"
#include "utils/StreamFunctions.h"

#include <string>

namespace ombel
{

void ActionEnableController::update(float /*dt*/)
{
    // Keeps the event to one per start; a restart clears the flag, so a replay sends it again.
    if (isFinished())
        return;
    const int type = m_enable ? EventType::ControllerEnabled : EventType::ControllerDisabled;
    EventManager::getInstance()->notify(Event(this, type));
    setFinished(true);
}

void ActionEnableController::printHeader(std::ostream& stream) const
{
    stream << "ActionEnableController\n{\n";
}

void ActionEnableController::print(std::ostream& stream) const
{
    stream << "\tenable ";
    writeBool(stream, m_enable) << "\n";
}

void ActionEnableController::read(std::istream& stream)
{
    std::string word;
    while (stream >> word && word != "}")
        if (word == "enable")
            m_enable = actiontext::readOneFlag(stream);
}

} // namespace ombel
