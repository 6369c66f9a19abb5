#ifndef OMBEL_IDENTIFIABLEREGISTRY_H
#define OMBEL_IDENTIFIABLEREGISTRY_H

#include "utils/Singleton.h"
#include <map>
#include <string>

namespace ombel
{

class Identifiable;

/// The registry of named engine objects: objects filed under a name and under their id, so that scripted parts of
/// the engine find them. Ids are keyed by their low 32 bits, taken as an int; the registry keeps each key unique
/// among the objects it holds. The objects are not owned: a filed object takes itself out of both tables when it
/// is destroyed. Main thread only.
class IdentifiableRegistry : public tools::Singleton<IdentifiableRegistry>
{
public:
    IdentifiableRegistry(const IdentifiableRegistry&) = delete;
    IdentifiableRegistry& operator=(const IdentifiableRegistry&) = delete;

    /// Files object under name and under its id. Nothing for a null object or a name already filed. An object
    /// without id (all bits set) gets a fresh one; otherwise its id is reserved, and another object filed under the
    /// same key gets a fresh id and is filed again under it. object must outlive its entries or be removed first.
    void add(const std::string& name, Identifiable* object);
    /// The object filed under name, or null.
    Identifiable* findByName(const std::string& name) const;
    /// The object filed under the key of an id (its low 32 bits), or null.
    Identifiable* findById(int id) const;
    /// Erases the name and the id entry under its object's key; nothing for an unknown name.
    void removeByName(const std::string& name);
    /// Erases the first name entry (in name order) holding object and the id entry under its key; nothing when
    /// object is not filed under a name.
    void remove(const Identifiable* object);
    /// Erases every entry holding object, under any name or key; called by a filed object's destructor.
    void forget(const Identifiable* object);
    /// Empties both tables.
    void clear();

    /// The id table's key of an id: its low 32 bits as an int.
    static int keyOf(unsigned long long id);

private:
    IdentifiableRegistry() = default;
    virtual ~IdentifiableRegistry();

    friend class tools::Singleton<IdentifiableRegistry>;

    std::map<int, Identifiable*> m_ids;
    std::map<std::string, Identifiable*> m_names;
};

} // namespace ombel

#endif
