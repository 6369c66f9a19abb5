#ifndef OMBEL_STATMANAGER_H
#define OMBEL_STATMANAGER_H

#include "Physics/Vector2.h"
#include "scripting/BaseStat.h"
#include "scripting/Stat.h"
#include "utils/Singleton.h"

#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <string>

namespace ombel
{

/// The store of named, typed values (stats) in named groups, written and read as a "StatManager" block. Value types
/// and their text codes: int "i", float "d", std::string "s", kinra::Vector2<float> "v2d", kinra::Vector2<int>
/// "v2i". Text is written and read in the classic "C" locale; floats are written with enough digits to read back
/// exactly. Main thread only.
class StatManager : public tools::Singleton<StatManager>
{
public:
    StatManager(const StatManager&) = delete;
    StatManager& operator=(const StatManager&) = delete;

    /// Stores value under group and name, making the group when missing; a stat of another type under the name is
    /// replaced. Refused (false, a log line, nothing changed) when a name or a string value is empty or holds white
    /// space, "{" or "}", when the group is named "StatManager", or when a float is not finite: such a stat would not
    /// read back.
    bool setStat(const std::string& group, const std::string& name, int value);
    bool setStat(const std::string& group, const std::string& name, float value);
    bool setStat(const std::string& group, const std::string& name, const std::string& value);
    bool setStat(const std::string& group, const std::string& name, const kinra::Vector2<float>& value);
    bool setStat(const std::string& group, const std::string& name, const kinra::Vector2<int>& value);

    /// Copies the stat's value into value when the stat exists with type T; false otherwise.
    template <typename T>
    bool getStat(const std::string& group, const std::string& name, T& value) const
    {
        const BaseStat* stat = findStat(group, name);
        if (stat == nullptr || stat->getType() != typeid(T))
            return false;
        value = *static_cast<const T*>(stat->getValue());
        return true;
    }

    /// Deletes every stat and group.
    void clear();
    /// Writes the store as a "StatManager" block.
    void write(std::ostream& stream) const;
    /// Replaces the store's contents with the stats of a block. Reading ends at the end of the stream, at an outer
    /// "}" or at a value that does not parse; the stats read before stay.
    void read(std::istream& stream);

    /// Reads the words of an int vector block up to "}": "x" and "y" each set from the next word; other words are
    /// ignored. False, value partly set, at the end of the stream or at a number that does not parse.
    [[nodiscard]] static bool readVector2Int(std::istream& stream, kinra::Vector2<int>& value);

    /// The text code of a stat's type; empty for a type without one.
    static const char* codeOf(const BaseStat& stat);

private:
    StatManager() = default;
    virtual ~StatManager();

    friend class tools::Singleton<StatManager>;

    const BaseStat* findStat(const std::string& group, const std::string& name) const;
    template <typename T>
    bool store(const std::string& group, const std::string& name, const T& value);
    /// Reads the stats of a group up to its "}"; false when reading must end.
    [[nodiscard]] bool readGroup(std::istream& stream, const std::string& group);

    std::map<std::string, std::map<std::string, std::unique_ptr<BaseStat>>> m_groups;
};

} // namespace ombel

#endif
