#ifndef OMBEL_BASESTAT_H
#define OMBEL_BASESTAT_H

#include <string>
#include <typeinfo>

namespace ombel
{

/// A named value of the stat store; the type tag tells which value type the stat holds.
class BaseStat
{
public:
    BaseStat(const std::string& name, const std::type_info& type) : m_name(name), m_type(&type) {}
    virtual ~BaseStat() = default;

    BaseStat(const BaseStat&) = delete;
    BaseStat& operator=(const BaseStat&) = delete;

    /// Copies the value value points to, which must be of the stat's type; nothing for null.
    virtual void setValue(const void* value) = 0;
    /// The stored value, of the stat's type; lives as long as the stat.
    virtual const void* getValue() const = 0;

    const std::string& getName() const { return m_name; }
    const std::type_info& getType() const { return *m_type; }

private:
    std::string m_name;
    const std::type_info* m_type;
};

} // namespace ombel

#endif
