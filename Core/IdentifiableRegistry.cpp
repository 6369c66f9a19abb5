/*
 * Keeps two tables over the same unowned objects, one by name and one by id key. add fills both,
 * while removeByName and remove work out the key from the object's present id, so a filed object's
 * id must not change outside add. Destroying the registry drops the entries and leaves the objects
 * alone.
 */
#include "Core/IdentifiableRegistry.h"

#include "graphics/Identifiable.h"

#include <cstdint>

namespace ombel
{

IdentifiableRegistry::~IdentifiableRegistry()
{
    clear();
}

int IdentifiableRegistry::keyOf(unsigned long long id)
{
    // Ids 5 and 4294967301 (2^32 + 5) both give key 5, the clash that add resolves.
    return static_cast<int>(static_cast<std::uint32_t>(id));
}

void IdentifiableRegistry::add(const std::string& name, Identifiable* object)
{
    if (object == nullptr || m_names.count(name) != 0)
        return;
    if (object->getId() == ~std::uint64_t(0))
        object->renewId();
    else
    {
        Identifiable::reserveId(object->getId());
        auto taken = m_ids.find(keyOf(object->getId()));
        if (taken != m_ids.end() && taken->second != object)
        {
            // The newcomer keeps its id and the earlier holder is renumbered. Its old entry has to
            // go first, since the emplace below never overwrites a key.
            Identifiable* other = taken->second;
            m_ids.erase(taken);
            m_ids.emplace(keyOf(other->renewId()), other);
        }
    }
    m_names.emplace(name, object);
    m_ids.emplace(keyOf(object->getId()), object);
    object->m_filed = true;
}

Identifiable* IdentifiableRegistry::findByName(const std::string& name) const
{
    auto found = m_names.find(name);
    return found != m_names.end() ? found->second : nullptr;
}

Identifiable* IdentifiableRegistry::findById(int id) const
{
    auto found = m_ids.find(id);
    return found != m_ids.end() ? found->second : nullptr;
}

void IdentifiableRegistry::removeByName(const std::string& name)
{
    auto found = m_names.find(name);
    if (found == m_names.end())
        return;
    m_ids.erase(keyOf(found->second->getId()));
    m_names.erase(found);
}

void IdentifiableRegistry::remove(const Identifiable* object)
{
    for (auto entry = m_names.begin(); entry != m_names.end(); ++entry)
    {
        if (entry->second == object)
        {
            m_ids.erase(keyOf(object->getId()));
            m_names.erase(entry);
            return;
        }
    }
}

void IdentifiableRegistry::forget(const Identifiable* object)
{
    // Compares pointers without reading the object, so it can run during that object's
    // destruction.
    for (auto entry = m_names.begin(); entry != m_names.end();)
        entry = entry->second == object ? m_names.erase(entry) : std::next(entry);
    for (auto entry = m_ids.begin(); entry != m_ids.end();)
        entry = entry->second == object ? m_ids.erase(entry) : std::next(entry);
}

void IdentifiableRegistry::clear()
{
    m_ids.clear();
    m_names.clear();
}

} // namespace ombel
