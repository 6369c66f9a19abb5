#ifndef OMBEL_IDENTIFIABLE_H
#define OMBEL_IDENTIFIABLE_H

#include "utils/Scriptable.h"

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

namespace ombel
{

/// A script object with a 64-bit id. A new object takes the id pool's next free id; a copy takes a fresh one,
/// as ids are never copied. An object filed in the IdentifiableRegistry leaves it when destroyed.
class Identifiable : public tools::Scriptable
{
public:
    Identifiable();
    Identifiable(const Identifiable& other);
    /// Copies the script part; the id stays.
    Identifiable& operator=(const Identifiable& other);
    ~Identifiable() override;

    /// Stores id, reserving it in the id pool first when reserve is set.
    void setId(std::uint64_t id, bool reserve);
    std::uint64_t getId() const { return m_id; }
    /// Takes a fresh id from the pool; returns it.
    std::uint64_t renewId();

    static void reserveId(std::uint64_t id);
    static std::uint64_t newId();

    /// "id": the value as an unsigned decimal number, all bits set when it is not one; reserved and stored.
    /// Other keys go to tools::Scriptable.
    void setAttribute(const std::string& key, const std::string& value) override;
    /// Reads the next word as the id (all bits set when it is not an unsigned decimal number) without reserving it.
    void readIdValue(std::istream& stream);

    /// Writes "id <n>" and a line break.
    friend std::ostream& operator<<(std::ostream& stream, const Identifiable& object);
    /// Reads one word; when it is "id", reads the number after it into the id without reserving it.
    friend std::istream& operator>>(std::istream& stream, Identifiable& object);

private:
    friend class IdentifiableRegistry;

    std::uint64_t m_id;
    /// Set once the registry filed the object (a copy starts unfiled).
    bool m_filed = false;
};

} // namespace ombel

#endif
