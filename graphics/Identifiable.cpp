/*
 * Gives script objects their ids and carries these to and from text. Construction and renewal draw
 * on the id pool, while text input goes through one parser whose callers differ in what they keep
 * when it fails. Destruction tells the registry, so that it does not hold on to a dead object.
 */
#include "graphics/Identifiable.h"

#include "Core/IdentifiableRegistry.h"
#include "graphics/IdPool.h"
#include "utils/StringFunctions.h"

namespace ombel
{

namespace
{

// On failure id is left untouched, so the value the caller put there beforehand becomes the
// result.
bool parseId(std::uint64_t& id, const std::string& text)
{
    unsigned long long value = id;
    if (!tools::fromString<unsigned long long>(value, text, std::dec))
        return false;
    id = value;
    return true;
}

} // namespace

Identifiable::Identifiable() : m_id(IdPool::nextFreeId()) {}

Identifiable::Identifiable(const Identifiable& other) : tools::Scriptable(other), m_id(IdPool::nextFreeId()) {}

Identifiable& Identifiable::operator=(const Identifiable& other)
{
    tools::Scriptable::operator=(other);
    return *this;
}

Identifiable::~Identifiable()
{
    if (!m_filed)
        return;
    // The pointer may be null; then there is no registry to leave.
    if (IdentifiableRegistry* registry = IdentifiableRegistry::getExistingInstance())
        registry->forget(this);
}

void Identifiable::setId(std::uint64_t id, bool reserve)
{
    if (reserve)
        IdPool::reserve(id);
    m_id = id;
}

std::uint64_t Identifiable::renewId()
{
    m_id = IdPool::nextFreeId();
    return m_id;
}

void Identifiable::reserveId(std::uint64_t id)
{
    IdPool::reserve(id);
}

std::uint64_t Identifiable::newId()
{
    return IdPool::nextFreeId();
}

void Identifiable::setAttribute(const std::string& key, const std::string& value)
{
    if (key != "id")
    {
        tools::Scriptable::setAttribute(key, value);
        return;
    }
    std::uint64_t id = ~std::uint64_t(0);
    parseId(id, value);
    setId(id, true);
}

void Identifiable::readIdValue(std::istream& stream)
{
    std::string value;
    stream >> value;
    std::uint64_t id = ~std::uint64_t(0);
    parseId(id, value);
    setId(id, false);
}

std::ostream& operator<<(std::ostream& stream, const Identifiable& object)
{
    return stream << "id " << object.m_id << '\n';
}

std::istream& operator>>(std::istream& stream, Identifiable& object)
{
    std::string word;
    // A number that does not parse leaves the current id in place, unlike readIdValue, which falls
    // back to all bits set.
    if (stream >> word && word == "id" && stream >> word)
        parseId(object.m_id, word);
    return stream;
}

} // namespace ombel
