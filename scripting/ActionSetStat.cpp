/*
 * Writes one value, held as text, into the shared StatManager. Section, name, type and value stay
 * strings until update, which picks the number type from m_type and lets setParsed convert and
 * store the value. The outcome does not affect the flow: the action finishes after one update
 * either way, so a bad value cannot hold up a cutscene.
 */
#include "scripting/ActionSetStat.h"

#include "scripting/ActionText.h"
#include "scripting/StatManager.h"
#include "utils/Logger.h"
#include "utils/StringFunctions.h"

#include <cmath>

namespace ombel
{

namespace
{

/// Parses text as T and stores it; false (logged) when the text is not a number or the store refuses it.
template <typename T>
bool setParsed(const std::string& section, const std::string& name, const std::string& text)
{
    T value{};
    if (!tools::fromString(value, text, std::dec))
        return false;
    // Only floating-point types can hold NaN or infinity, so the check is compiled for them alone.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value))
            return false;
    // The type of value follows T, so the int and float branches of update hand the store
    // different argument types.
    return StatManager::getInstance()->setStat(section, name, value);
}

} // namespace

ActionSetStat::ActionSetStat(const std::string& section, const std::string& name, const std::string& type,
                             const std::string& value)
    : m_section(section), m_name(name), m_type(type), m_value(value)
{
}

void ActionSetStat::update(float /*dt*/)
{
    if (isFinished())
        return;
    // Starts true so that an unknown type passes without a log line. Type "int" with value "12"
    // goes through setParsed<int>; type "bool" matches neither branch and leaves the store
    // untouched.
    bool set = true;
    if (m_type == "int")
        set = setParsed<int>(m_section, m_name, m_value);
    else if (m_type == "float")
        set = setParsed<float>(m_section, m_name, m_value);
    if (!set)
        tools::Logger::print(stderr, "ActionSetStat: stat %s/%s not set to \"%s\"\n", m_section.c_str(), m_name.c_str(),
                             m_value.c_str());
    setFinished(true);
}

void ActionSetStat::printHeader(std::ostream& stream) const
{
    stream << "ActionSetStat\n{\n";
}

void ActionSetStat::print(std::ostream& stream) const
{
    actiontext::writeQuoted(stream, "statSection", m_section);
    actiontext::writeQuoted(stream, "statName", m_name);
    actiontext::writeQuoted(stream, "statType", m_type);
    actiontext::writeQuoted(stream, "statValue", m_value);
}

void ActionSetStat::read(std::istream& stream)
{
    std::string word;
    while (stream >> word && word != "}")
    {
        if (word == "statSection")
            m_section = actiontext::readQuoted(stream);
        else if (word == "statName")
            m_name = actiontext::readQuoted(stream);
        else if (word == "statType")
            m_type = actiontext::readQuoted(stream);
        else if (word == "statValue")
            m_value = actiontext::readQuoted(stream);
    }
}

} // namespace ombel
