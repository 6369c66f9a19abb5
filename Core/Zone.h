#ifndef OMBEL_ZONE_H
#define OMBEL_ZONE_H

#include "utils/Scriptable.h"

#include <string>

namespace ombel
{

/// A named set of adjacent maps. Read from script blocks through its registered prototype.
class Zone : public tools::Scriptable
{
public:
    Zone() = default;

    /// A new copy, owned by the caller.
    Zone* clone() const override;

    std::string getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }

private:
    std::string m_name;
};

} // namespace ombel

#endif
