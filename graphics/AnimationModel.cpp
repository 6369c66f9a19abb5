/*
 * Fills a table from keys to sets of animation names and answers lookups in it. The entries come
 * from a model file, where loadFromFile finds each block and hands its body to read, or from
 * setAttribute, one key at a time. Both ways split names at blanks and add to what the table
 * already holds. Lookups return copies, so a caller's set does not follow later changes.
 */
#include "graphics/AnimationModel.h"

#include "graphics/Animation.h"
#include "utils/Logger.h"
#include "utils/StringFunctions.h"
#include "utils/TextBlock.h"

#include <fstream>
#include <istream>
#include <ostream>

namespace ombel
{

AnimationModel::AnimationModel(const std::string& path)
{
    m_loaded = loadFromFile(path);
}

AnimationModel* AnimationModel::clone() const
{
    return new AnimationModel(*this);
}

void AnimationModel::print(std::ostream&) const {}

void AnimationModel::read(std::istream& stream)
{
    std::string line;
    while (stream)
    {
        tools::getLine(stream, line);
        // Ends the loop only when the stream has failed and gave no text, so a last line that did
        // bring text is still parsed.
        if (!stream && line.empty())
            break;
        tools::trim(line);
        if (!line.empty() && line[0] == '}')
        {
            m_loaded = true;
            return;
        }
        // A line without a blank has a key but no names, or is empty, and adds nothing.
        const std::string::size_type blank = line.find(' ');
        if (blank == std::string::npos)
            continue;
        std::string key = line.substr(0, blank);
        tools::trim(key);
        if (key.empty())
            continue;
        std::string rest = line.substr(blank + 1);
        // Takes one name per round: "walk left right" has the key "walk", then gives "left" and
        // "right". Trimming again each round absorbs runs of blanks.
        while (true)
        {
            tools::trim(rest);
            const std::string::size_type next = rest.find(' ');
            std::string name = rest.substr(0, next);
            tools::trim(name);
            if (!name.empty())
            {
                m_table[key].insert(name);
                ++m_count;
            }
            if (next == std::string::npos)
                break;
            rest = rest.substr(next + 1);
        }
    }
}

void AnimationModel::setAttribute(const std::string& key, const std::string& value)
{
    if (key == "AnimationModel")
    {
        tools::Logger::print(stdout, "Create AnimationModel %s\n", value.c_str());
        m_name = value;
        return;
    }
    if (key.empty())
        return;
    for (std::string piece : tools::split(" ", value))
    {
        tools::trim(piece);
        if (piece.empty())
            continue;
        m_table[key].insert(piece);
        ++m_count;
    }
}

std::set<std::string> AnimationModel::getAnimations(const std::string& key) const
{
    // Uses find because operator[] would insert the missing key.
    const auto found = m_table.find(key);
    return found != m_table.end() ? found->second : std::set<std::string>();
}

std::set<std::string> AnimationModel::getFirstAnimations() const
{
    // std::map sorts its keys, so the first is the smallest string, not the first one read: "idle"
    // comes before "walk".
    return m_table.empty() ? std::set<std::string>() : m_table.begin()->second;
}

bool AnimationModel::addAnimation(const std::string& key, const Animation* animation)
{
    if (animation == nullptr)
        return false;
    return m_table[key].insert(animation->getName()).second;
}

bool AnimationModel::addAnimation(const std::string& key, const std::string& name)
{
    if (name.empty())
        return false;
    return m_table[key].insert(name).second;
}

bool AnimationModel::removeAnimation(const std::string& key, const std::string& name)
{
    const auto found = m_table.find(key);
    if (found == m_table.end())
        return false;
    if (found->second.erase(name) != 0)
    {
        --m_count;
        return true;
    }
    if (found->second.empty())
        m_table.erase(found);
    return false;
}

bool AnimationModel::loadFromFile(const std::string& path)
{
    std::ifstream stream(path);
    if (!stream.is_open())
    {
        // The table and the name keep their earlier contents when the file cannot be opened.
        m_loaded = false;
        return false;
    }
    int lineNumber = 0;
    std::string line;
    while (stream)
    {
        tools::getLine(stream, line);
        if (!stream && line.empty())
            break;
        if (line.find("AnimationModel") != std::string::npos)
        {
            std::string trimmed = line;
            tools::trim(trimmed);
            const std::string::size_type blank = trimmed.find(' ');
            std::string name = blank != std::string::npos ? trimmed.substr(blank + 1) : std::string();
            m_name = tools::trim(name);
            std::string open;
            // Extraction skips line breaks, so the "{" may stand on the name's line or on a later
            // one.
            stream >> open;
            if (open == "{")
                read(stream);
            else
                tools::Logger::print(stdout, "Error while parsing AnimationModel, missing { at %d in %s\n", lineNumber,
                                     path.c_str());
        }
        ++lineNumber;
    }
    m_loaded = true;
    return true;
}

} // namespace ombel
