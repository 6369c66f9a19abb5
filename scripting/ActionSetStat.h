#ifndef OMBEL_ACTIONSETSTAT_H
#define OMBEL_ACTIONSETSTAT_H

#include "scripting/Action.h"
#include "utils/Scriptable.h"

#include <string>

namespace ombel
{

/// Sets one stat of the stat store in its first update: type "int" or "float", the value parsed from its text;
/// other types set nothing. A value that does not parse, or a stat the store refuses, is logged. Then finished.
class ActionSetStat : public Action, public tools::Scriptable
{
public:
    ActionSetStat() = default;
    ActionSetStat(const std::string& section, const std::string& name, const std::string& type,
                  const std::string& value);

    ActionSetStat* clone() const override { return new ActionSetStat(*this); }

    void update(float dt) override;

    void printHeader(std::ostream& stream) const override;
    void print(std::ostream& stream) const override;
    /// statSection, statName, statType, statValue: each the quoted rest of its line; words up to "}".
    void read(std::istream& stream) override;

private:
    std::string m_section;
    std::string m_name;
    std::string m_type;
    std::string m_value;
};

} // namespace ombel

#endif
