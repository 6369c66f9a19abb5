/*
 * Keeps one typed value behind the untyped BaseStat interface, whose users compare the stored type
 * before casting.
 */
#ifndef OMBEL_STAT_H
#define OMBEL_STAT_H

#include "scripting/BaseStat.h"

#include <string>
#include <typeinfo>

namespace ombel
{

/// A stat holding a value of type T.
template <typename T>
class Stat : public BaseStat
{
public:
    Stat(const std::string& name, const T& value) : BaseStat(name, typeid(T)), m_value(value) {}

    // value must point to a T, as the cast is unchecked; null leaves the stat unchanged.
    void setValue(const void* value) override
    {
        if (value != nullptr)
            m_value = *static_cast<const T*>(value);
    }
    const void* getValue() const override { return &m_value; }

    const T& get() const { return m_value; }
    void set(const T& value) { m_value = value; }

private:
    T m_value;
};

} // namespace ombel

#endif
