/*
 * Tallies for each level on how many frames an owner and role was present and how often it was
 * judged. frame has to be called first, as it sets the level and the frame number that made and
 * judged count under. Both reach their tally through countOf, which looks it up by pointer; the
 * reports read the full table instead, which is keyed by text and gives them their order.
 */
#include "tests/e2e/KindCensus.h"

#include "tests/e2e/StateNames.h"

namespace e2e
{

void KindCensus::frame(int level)
{
    ++m_frame;
    if (level == m_level)
        return;
    m_level = level;
    // These keys hold no level, so an entry left over would count the new level's bodies under the
    // old one.
    m_current.clear();
}

KindCensus::Count& KindCensus::countOf(const char* owner, offbody::Role role)
{
    const std::pair<const char*, int> key(owner, static_cast<int>(role));
    const auto found = m_current.find(key);
    if (found != m_current.end())
        return *found->second;
    // Reached when this pointer is new since the level changed. The text key finds any existing
    // count, so equal names at two addresses share one. The address stored below stays valid
    // because std::map nodes do not move and nothing is erased from m_counts.
    Count& count = m_counts[m_level][{owner, static_cast<int>(role)}];
    count.owner = owner;
    count.role = role;
    m_current.emplace(key, &count);
    return count;
}

void KindCensus::made(const char* owner, offbody::Role role)
{
    Count& count = countOf(owner, role);
    // Twelve bodies of a kind in one frame add 1 to frames. lastFrame starts at -1, which no frame
    // number equals, so the first call counts.
    if (count.lastFrame == m_frame)
        return;
    count.lastFrame = m_frame;
    ++count.frames;
}

void KindCensus::judged(const char* owner, offbody::Role role)
{
    ++countOf(owner, role).judged;
}

std::vector<int> KindCensus::levels() const
{
    std::vector<int> flags;
    for (const auto& level : m_counts)
        flags.push_back(level.first);
    return flags;
}

std::vector<KindCensus::Count> KindCensus::counts(int level) const
{
    std::vector<Count> kinds;
    const auto found = m_counts.find(level);
    if (found != m_counts.end())
        for (const auto& kind : found->second)
            kinds.push_back(kind.second);
    return kinds;
}

std::vector<std::string> KindCensus::lines(int level) const
{
    std::vector<std::string> text;
    for (const Count& kind : counts(level))
        text.push_back("kinds " + stateFlagName(level) + " " + kind.owner + " " + roleName(kind.role) + " " +
                       std::to_string(kind.frames) + " " + std::to_string(kind.judged));
    return text;
}

std::vector<std::string> KindCensus::neverJudged(int level) const
{
    std::vector<std::string> kinds;
    for (const Count& kind : counts(level))
        if (kind.judged == 0)
            kinds.push_back(kind.owner + " " + roleName(kind.role));
    return kinds;
}

long KindCensus::judgedNow(const std::string& owner, offbody::Role role) const
{
    // Uses find because operator[] would add an empty level, which levels() would then list.
    const auto level = m_counts.find(m_level);
    if (level == m_counts.end())
        return 0;
    const auto found = level->second.find({owner, static_cast<int>(role)});
    return found != level->second.end() ? found->second.judged : 0;
}

bool KindCensus::roleFromName(const std::string& name, offbody::Role& role)
{
    for (const offbody::Role each : {offbody::Role::Character, offbody::Role::Solid, offbody::Role::Hurting})
        if (name == roleName(each))
        {
            role = each;
            return true;
        }
    // role keeps its earlier value when no name matches.
    return false;
}

const char* KindCensus::roleName(offbody::Role role)
{
    switch (role)
    {
        case offbody::Role::Character:
            return "figure";
        case offbody::Role::Solid:
            return "solid";
        case offbody::Role::Hurting:
            return "hurting";
    }
    return "?";
}

} // namespace e2e
