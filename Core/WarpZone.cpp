/*
 * Implements a map border record that owns its limit segment and has a text form. Copying,
 * assigning and cloning each duplicate the segment, so that no two zones delete the same one. The
 * printed block starts with the target id on its header line, and read expects the stream just
 * after the "WarpZone" word.
 */
#include "Core/WarpZone.h"

#include "Physics/Segment.h"
#include "utils/Logger.h"
#include "utils/StreamFunctions.h"

#include <string>

namespace ombel
{

Map::WarpZone::WarpZone() : m_target(-1), m_direction(-1), m_invNormal(false), m_active(false) {}

Map::WarpZone::WarpZone(const WarpZone& other)
    : tools::Scriptable(other), m_target(other.m_target), m_direction(other.m_direction),
      m_limit(other.m_limit ? other.m_limit->clone() : nullptr), m_invNormal(other.m_invNormal),
      m_active(other.m_active)
{
}

Map::WarpZone& Map::WarpZone::operator=(const WarpZone& other)
{
    if (this == &other)
        return *this;
    tools::Scriptable::operator=(other);
    m_target = other.m_target;
    m_direction = other.m_direction;
    // The clone is made before reset deletes the old segment; when other has no limit, this zone
    // loses its own.
    m_limit.reset(other.m_limit ? other.m_limit->clone() : nullptr);
    m_invNormal = other.m_invNormal;
    m_active = other.m_active;
    return *this;
}

Map::WarpZone::~WarpZone() = default;

Map::WarpZone* Map::WarpZone::clone() const
{
    return new WarpZone(*this);
}

void Map::WarpZone::setLimit(kinra::Segment<float>* limit)
{
    // The previous segment is deleted here, so limit must not be the one this zone already holds,
    // nor one that something else will delete.
    m_limit.reset(limit);
}

void Map::WarpZone::print(std::ostream& stream) const
{
    stream << "\t\tWarpZone " << m_target << "\n";
    stream << "\t\t{\n";
    stream << "\t\t\tdirection " << m_direction << "\n";
    // Without a segment no limit line is written, and reading such a block leaves the reader's
    // present limit as it was.
    if (m_limit)
    {
        stream << "\t\t\tlimit ";
        m_limit->print(stream);
    }
    stream << "\t\t\tactive " << (m_active ? 1 : 0) << "\n";
    stream << "\t\t\tinvNormal " << (m_invNormal ? 1 : 0) << "\n";
    stream << "\t\t}\n";
}

void Map::WarpZone::read(std::istream& stream)
{
    std::string word;
    // The target comes before the brace, as in "WarpZone 12 {". The "{" itself matches no key
    // below and is passed over by the loop.
    if (stream >> word)
        m_target = std::atoi(word.c_str());
    while (stream >> word && word != "}")
    {
        if (word == "direction")
        {
            stream >> word;
            m_direction = std::atoi(word.c_str());
        }
        else if (word == "limit")
        {
            std::string type;
            stream >> type;
            // The type may be one word, "SegmentFloat", or two, "Segment float"; in the second
            // form the next word decides.
            if (type == "Segment")
                stream >> type;
            if (type == "SegmentFloat" || type == "float")
            {
                // The new segment is filled first and only then replaces the old one.
                auto limit = std::make_unique<kinra::Segment<float>>();
                limit->read(stream);
                m_limit = std::move(limit);
            }
            else
            {
                // Unknown limit type: its block, if any, is skipped by brace counting.
                tools::Logger::print(stderr, "Error while loading WarpZone : unknown limit type %s skipped\n",
                                     type.c_str());
                int depth = 0;
                // Remembers the place before the next word, because that word may already be the
                // zone's next key and not a block.
                std::streampos before = stream.tellg();
                if (stream >> word && word == "{")
                {
                    // Counting keeps an inner "}" from ending the skip: "{ a { b } c }" goes
                    // through depths 1, 2, 1 and 0.
                    depth = 1;
                    while (depth > 0 && stream >> word)
                    {
                        if (word == "{")
                            ++depth;
                        else if (word == "}")
                            --depth;
                    }
                }
                else if (!stream.fail())
                {
                    // Gives the word back: in "limit Circle active 1", "active" is then read again
                    // by the outer loop as a key.
                    stream.seekg(before);
                }
            }
        }
        else if (word == "active")
        {
            stream >> word;
            // Any word other than "1" means inactive, "true" included.
            m_active = word == "1";
        }
        else if (word == "invNormal")
        {
            ombel::readBool(stream, m_invNormal);
        }
    }
}

} // namespace ombel
