#ifndef TOOLS_PROTOTYPEFACTORY_H
#define TOOLS_PROTOTYPEFACTORY_H

#include <map>
#include <memory>

namespace tools
{

/// A registry of prototypes by name that makes new objects by cloning them. It owns every prototype it keeps.
template <typename Base, typename Key>
class PrototypeFactory
{
public:
    PrototypeFactory() = default;
    PrototypeFactory(const PrototypeFactory&) = delete;
    PrototypeFactory& operator=(const PrototypeFactory&) = delete;
    virtual ~PrototypeFactory() = default;

    /// Registers prototype under name. A name already taken is replaced when replace is set; otherwise the
    /// new prototype is discarded and false is returned. A null prototype is refused.
    bool add(const Key& name, std::unique_ptr<Base> prototype, bool replace)
    {
        if (!prototype)
            return false;
        auto found = m_prototypes.find(name);
        if (found == m_prototypes.end())
        {
            m_prototypes.emplace(name, std::move(prototype));
            return true;
        }
        if (!replace)
            return false;
        found->second = std::move(prototype);
        return true;
    }

    /// A new clone of the prototype registered under name, or null when there is none.
    std::unique_ptr<Base> instantiate(const Key& name) const
    {
        auto found = m_prototypes.find(name);
        if (found == m_prototypes.end())
            return nullptr;
        return std::unique_ptr<Base>(found->second->clone());
    }

    bool contains(const Key& name) const { return m_prototypes.count(name) != 0; }

    void clear() { m_prototypes.clear(); }

private:
    std::map<Key, std::unique_ptr<Base>> m_prototypes;
};

} // namespace tools

#endif
