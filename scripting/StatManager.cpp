/*
 * Saves typed values as words separated by white space and reads them back. The setStat overloads
 * all go through store, which refuses what the word-based reader could not restore. read hands
 * each group to readGroup, which parses by type code and calls setStat again, so loaded data pass
 * the same checks. The codes and the layout used by write and readGroup must therefore change
 * together.
 */
#include "scripting/StatManager.h"

#include "utils/Logger.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <locale>
#include <sstream>

namespace ombel
{

namespace
{

/// Switches a stream to the classic locale and its float precision to max_digits10 for its lifetime.
class ClassicFormat
{
public:
    // imbue and precision each return the setting they replace, so the initialisers switch the
    // stream and save its former state in one step.
    explicit ClassicFormat(std::ios& stream)
        : m_stream(stream), m_locale(stream.imbue(std::locale::classic())),
          m_precision(stream.precision(std::numeric_limits<float>::max_digits10))
    {
    }
    ~ClassicFormat()
    {
        m_stream.imbue(m_locale);
        m_stream.precision(m_precision);
    }
    ClassicFormat(const ClassicFormat&) = delete;
    ClassicFormat& operator=(const ClassicFormat&) = delete;

private:
    std::ios& m_stream;
    std::locale m_locale;
    std::streamsize m_precision;
};

/// Whether a name or string value reads back as the one word it was written as.
bool isWord(const std::string& text)
{
    if (text.empty())
        return false;
    for (char c : text)
    {
        // The range from '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage
        // return. With the space, these are the characters at which operator>> would split the
        // text into several words.
        if (c == '{' || c == '}' || c == ' ' || (c >= '\t' && c <= '\r'))
            return false;
    }
    return true;
}

bool isFinite(float value)
{
    return std::isfinite(value);
}
bool isFinite(int)
{
    return true;
}
bool isFinite(const std::string&)
{
    return true;
}
// An int component cast to float is finite, so this can fail only for float vectors.
template <typename T>
bool isFinite(const kinra::Vector2<T>& value)
{
    return std::isfinite(static_cast<float>(value.x)) && std::isfinite(static_cast<float>(value.y));
}

// Chosen over the template below for a std::string, since a non-template function wins an equal
// match.
bool isWordValue(const std::string& value)
{
    return isWord(value);
}
template <typename T>
bool isWordValue(const T&)
{
    return true;
}

/// Parses the start of word as a number in the classic locale.
template <typename T>
bool parseNumber(const std::string& word, T& value)
{
    // Only the front of the word has to parse: "3.7" read as an int gives 3. value is written on
    // success alone.
    std::istringstream stream(word);
    stream.imbue(std::locale::classic());
    T parsed{};
    if (!(stream >> parsed))
        return false;
    value = parsed;
    return true;
}

/// Reads the words of a vector block up to "}": "x" and "y" each set from the next word, others ignored.
template <typename T>
bool readVector(std::istream& stream, kinra::Vector2<T>& value)
{
    std::string word;
    while (stream >> word)
    {
        if (word == "}")
            return true;
        // In "{ x 3 y 4 }" the opening brace is passed over as an unknown word, x and y take 3 and
        // 4, and the closing brace ends the block. A component that is not named keeps the value
        // it had.
        T* target = word == "x" ? &value.x : word == "y" ? &value.y : nullptr;
        if (target == nullptr)
            continue;
        if (!(stream >> word) || !parseNumber(word, *target))
            return false;
        value.resetCaches();
    }
    return false;
}

} // namespace

StatManager::~StatManager() = default;

template <typename T>
bool StatManager::store(const std::string& group, const std::string& name, const T& value)
{
    // The group name "StatManager" is refused because read takes that word before a "{" as the
    // opening of the store block, not as a group.
    if (!isWord(group) || group == "StatManager" || !isWord(name) || !isWordValue(value) || !isFinite(value))
    {
        tools::Logger::print(stderr, "StatManager : stat '%s' of group '%s' refused, it would not read back\n",
                             name.c_str(), group.c_str());
        return false;
    }
    // Must come after the checks, since operator[] creates a missing group and entry at once. A
    // new entry is a null pointer and so takes the make_unique branch.
    std::unique_ptr<BaseStat>& stat = m_groups[group][name];
    if (stat != nullptr && stat->getType() == typeid(T))
        stat->setValue(&value);
    else
        stat = std::make_unique<Stat<T>>(name, value);
    return true;
}

bool StatManager::setStat(const std::string& group, const std::string& name, int value)
{
    return store(group, name, value);
}

bool StatManager::setStat(const std::string& group, const std::string& name, float value)
{
    return store(group, name, value);
}

bool StatManager::setStat(const std::string& group, const std::string& name, const std::string& value)
{
    return store(group, name, value);
}

bool StatManager::setStat(const std::string& group, const std::string& name, const kinra::Vector2<float>& value)
{
    return store(group, name, value);
}

bool StatManager::setStat(const std::string& group, const std::string& name, const kinra::Vector2<int>& value)
{
    return store(group, name, value);
}

const BaseStat* StatManager::findStat(const std::string& group, const std::string& name) const
{
    auto stats = m_groups.find(group);
    if (stats == m_groups.end())
        return nullptr;
    auto stat = stats->second.find(name);
    return stat != stats->second.end() ? stat->second.get() : nullptr;
}

void StatManager::clear()
{
    m_groups.clear();
}

// A new value type needs a code here, a branch in both write and readGroup, and a setStat
// overload.
const char* StatManager::codeOf(const BaseStat& stat)
{
    const std::type_info& type = stat.getType();
    if (type == typeid(int))
        return "i";
    if (type == typeid(float))
        return "d";
    if (type == typeid(std::string))
        return "s";
    if (type == typeid(kinra::Vector2<float>))
        return "v2d";
    if (type == typeid(kinra::Vector2<int>))
        return "v2i";
    return "";
}

void StatManager::write(std::ostream& stream) const
{
    ClassicFormat format(stream);
    stream << "StatManager\n{\n";
    // Both maps are ordered by name, so equal contents give the same order of output whatever the
    // order of insertion.
    for (const auto& group : m_groups)
    {
        stream << group.first << "\n{\n";
        for (const auto& entry : group.second)
        {
            const BaseStat& stat = *entry.second;
            const std::string code = codeOf(stat);
            stream << '\t' << stat.getName() << ' ';
            if (code == "i")
                stream << "i " << *static_cast<const int*>(stat.getValue());
            else if (code == "d")
                stream << "d " << *static_cast<const float*>(stat.getValue());
            else if (code == "s")
                stream << "s " << *static_cast<const std::string*>(stat.getValue());
            else if (code == "v2d")
                stream << "v2d " << *static_cast<const kinra::Vector2<float>*>(stat.getValue());
            else if (code == "v2i")
                stream << "v2i " << *static_cast<const kinra::Vector2<int>*>(stat.getValue());
            stream << '\n';
        }
        stream << "}\n";
    }
    stream << "}\n";
}

bool StatManager::readVector2Int(std::istream& stream, kinra::Vector2<int>& value)
{
    return readVector(stream, value);
}

bool StatManager::readGroup(std::istream& stream, const std::string& group)
{
    std::string name;
    std::string code;
    // Each turn takes a name, a code and a value: "hp i 5" stores the int 5 under hp. The number
    // is extracted from the stream itself, which relies on the classic locale set by read.
    while (stream >> name)
    {
        if (name == "}")
            return true;
        if (name == "{")
            continue;
        if (!(stream >> code))
            return false;
        if (code == "i")
        {
            int value = 0;
            if (!(stream >> value))
                return false;
            // The result is ignored on purpose of the format: a refused entry is logged and
            // dropped, and reading goes on with the next name.
            setStat(group, name, value);
        }
        else if (code == "d")
        {
            float value = 0;
            if (!(stream >> value))
                return false;
            setStat(group, name, value);
        }
        else if (code == "s")
        {
            std::string value;
            if (!(stream >> value))
                return false;
            setStat(group, name, value);
        }
        else if (code == "v2d")
        {
            kinra::Vector2<float> value;
            if (!readVector(stream, value))
                return false;
            setStat(group, name, value);
        }
        else if (code == "v2i")
        {
            kinra::Vector2<int> value;
            if (!readVector(stream, value))
                return false;
            setStat(group, name, value);
        }
        // Any other code drops the entry; the words after it are read as further names.
    }
    return false;
}

void StatManager::read(std::istream& stream)
{
    // Done before anything is read, so an empty stream leaves an empty store.
    clear();
    ClassicFormat format(stream);
    std::string word;
    std::string next;
    while (stream >> word)
    {
        // This brace closes the outer level, as readGroup consumes the one that ends each group.
        // Whatever follows stays in the stream for the caller.
        if (word == "}")
            return;
        if (word == "{")
            continue;
        if (!(stream >> next))
            return;
        // Both words are dropped here; next is not tried as a group name of its own.
        if (next != "{")
            continue;
        // The store block's contents follow the same rules as the outer level.
        if (word == "StatManager")
            continue;
        if (!readGroup(stream, word))
            return;
    }
}

} // namespace ombel
