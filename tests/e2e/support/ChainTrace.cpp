/*
 * Turns a driver's text trace into per-level records in one pass, then compares them with an
 * expected chain of levels. The constructor keeps the text of every line of two or more words in
 * m_lines and sorts what it recognises into visits, switches, censuses, leftovers and failures.
 * Since games() grows as m_openings fills, the order of the lines decides which game and which
 * visit a line belongs to. Afterwards fromLoading cuts one game out of m_lines, while faults works
 * on the collected records alone.
 */
#include "support/ChainTrace.h"

#include "game/common/ProgramState.h"
#include "tests/e2e/StateNames.h"

#include <cstdlib>
#include <sstream>

namespace testsupport
{

namespace
{

std::vector<std::string> words(const std::string& text)
{
    std::istringstream stream(text);
    std::vector<std::string> result;
    for (std::string word; stream >> word;)
        result.push_back(word);
    return result;
}

/// The value after key in a line of "key value" pairs, or empty.
std::string valueOf(const std::vector<std::string>& w, const std::string& key, std::size_t from)
{
    // Steps over whole pairs, so a value spelled like the key is not taken for it, and a last key
    // without a value is passed over. In "12 probes next 7" read from 2, "next" matches at i = 2
    // and "7" is returned.
    for (std::size_t i = from; i + 1 < w.size(); i += 2)
    {
        if (w[i] == key)
            return w[i + 1];
    }
    return {};
}

/// Whether flag names a row of the level table.
bool isLevel(const std::string& flag)
{
    int value = 0;
    // The name has to resolve first: an unknown one counts as no level and isLevelFlag is not
    // asked.
    return ::e2e::stateFlagFromName(flag, value) && isLevelFlag(value);
}

} // namespace

ChainTrace::ChainTrace(const std::string& trace, std::string (*nameOf)(int flag))
{
    std::istringstream lines(trace);
    // Set by a switch to STATE_LOADING and cleared by the next probes line or any other switch, so
    // a loading screen's first probes line alone can name the successor.
    bool loadingProbes = false;
    for (std::string line; std::getline(lines, line);)
    {
        const std::vector<std::string> w = words(line);
        if (w.size() < 2)
            continue;
        m_lastFrame = std::atoi(w[0].c_str());
        // The search for the second word starts past the length of the first, so the same
        // characters inside the frame number do not match.
        m_lines.push_back({m_lastFrame, line.substr(line.find(w[1], w[0].size()))});
        // A new game's opening video ends the last game's visit.
        Visit* visit = m_visits.empty() || m_visits.back().game != games() - 1 ? nullptr : &m_visits.back();
        const std::string& what = w[1];
        if (what == "switch" && w.size() >= 4)
        {
            const std::string& flag = w[2];
            m_switches.push_back(flag);
            if (flag == "STATE_INTRO")
                m_openings.push_back(m_lines.size() - 1);
            loadingProbes = flag == "STATE_LOADING";
            // Counts the loading screens of all games; faults sets the total against the number of
            // censuses.
            m_loadings += loadingProbes ? 1 : 0;
            if (isLevel(flag) && visit != nullptr && visit->flag == flag && visit->successor == flag)
            {
                // The level rebuilt by its own request.
                ++visit->reloads;
                // The request is used up. Left in place, it would make a later switch to this
                // level look like one more reload.
                visit->successor = "-";
            }
            else if (isLevel(flag))
            {
                // Any other switch to a level opens a new visit, even one to the same flag when
                // the level had not asked for itself.
                Visit next;
                next.game = games() - 1;
                next.flag = flag;
                next.className = w[3];
                next.firstFrame = m_lastFrame;
                m_visits.push_back(next);
            }
            else if (flag == "STATE_ENDING" && visit != nullptr && visit->successor == "-")
                visit->successor = flag;
        }
        else if (what == "probes" && loadingProbes)
        {
            loadingProbes = false;
            const std::string next = valueOf(w, "next", 2);
            if (visit != nullptr && !next.empty())
                visit->successor = nameOf(std::atoi(next.c_str()));
        }
        else if (what == "track" && w.size() == 3 && visit != nullptr && visit->track == "-")
            visit->track = w[2];
        else if (what == "shot" && w.size() == 3 && visit != nullptr)
        {
            // "NN-name.png"
            const std::string& file = w[2];
            // For "03-entry.png" dash is 2 and dot is 8, so the five characters from index 3,
            // "entry", are the name. A file that does not fit this form is left out of both lists,
            // which keeps shots and shotFiles at matching indexes.
            const std::size_t dash = file.find('-');
            const std::size_t dot = file.rfind(".png");
            if (dash != std::string::npos && dot != std::string::npos && dot > dash)
            {
                visit->shots.push_back(file.substr(dash + 1, dot - dash - 1));
                visit->shotFiles.push_back(file);
            }
        }
        else if (what == "census")
            m_censuses.push_back(line.substr(line.find("census")));
        else if (what == "leftover")
            m_leftovers.push_back(line.substr(line.find("leftover") + std::string("leftover ").size()));
        else if (what == "failed:")
            m_failures.push_back(line);
        else if (what == "exit" && w.size() == 3)
            m_exitCode = std::atoi(w[2].c_str());
    }
}

std::string ChainTrace::lineValue(const std::string& line, const std::string& key)
{
    return valueOf(words(line), key, 2);
}

bool ChainTrace::emptyCensus(const std::string& line)
{
    // Stored census lines start at the word "census", without the frame, hence pairs from index 1.
    // "census entities 2 boss 1 strays 0 player 1" passes, since 2 == 1 + 1; with boss 0 the same
    // line fails. A missing key gives an empty value and fails too.
    const std::vector<std::string> w = words(line);
    const std::string entities = valueOf(w, "entities", 1);
    const std::string boss = valueOf(w, "boss", 1);
    const std::string strays = valueOf(w, "strays", 1);
    const std::string player = valueOf(w, "player", 1);
    return !entities.empty() && !boss.empty() && strays == "0" && !player.empty() && player != "0" &&
           std::atoi(entities.c_str()) == 1 + std::atoi(boss.c_str());
}

std::vector<std::string> ChainTrace::fromLoading(int game) const
{
    std::vector<std::string> lines;
    if (game < 0 || game >= games())
        return lines;
    const auto index = static_cast<std::size_t>(game);
    // A trace without an opening is one game from its first line; otherwise lines ahead of the
    // first opening fall outside every game's range.
    const std::size_t start = m_openings.empty() ? 0 : m_openings[index];
    const std::size_t end = index + 1 < m_openings.size() ? m_openings[index + 1] : m_lines.size();
    int loading = -1;
    for (std::size_t i = start; i < end; ++i)
    {
        const Line& line = m_lines[i];
        // Only the first loading screen sets the origin; later ones in the same game are ordinary
        // lines.
        if (loading < 0 && line.text.rfind("switch STATE_LOADING ", 0) == 0)
            loading = line.frame;
        // The loading switch itself comes out with frame 0. If it was traced at frame 120, a line
        // of frame 135 starts with "15".
        if (loading >= 0 && line.text.rfind("shot ", 0) != 0)
            lines.push_back(std::to_string(line.frame - loading) + " " + line.text);
    }
    return lines;
}

std::vector<std::string> ChainTrace::faults(const std::vector<ChainLevel>& chain) const
{
    std::vector<std::string> found = m_failures;
    std::vector<const Visit*> firstGame;
    for (const Visit& visit : m_visits)
    {
        if (visit.game == 0)
            firstGame.push_back(&visit);
    }
    // Runs to the longer of the two lists, so both missing levels and surplus visits are reported.
    for (std::size_t i = 0; i < chain.size() || i < firstGame.size(); ++i)
    {
        if (i >= firstGame.size())
        {
            found.push_back(std::string(chain[i].flag) + ": never entered");
            continue;
        }
        const Visit& visit = *firstGame[i];
        if (i >= chain.size())
        {
            found.push_back(visit.flag + " entered past the chain's end, frame " + std::to_string(visit.firstFrame));
            continue;
        }
        const ChainLevel& level = chain[i];
        const std::string at = visit.flag + " (frame " + std::to_string(visit.firstFrame) + ")";
        // Visits are matched by position alone. After a wrong flag the other fields are not
        // compared, and a skipped level shifts each visit behind it, so one omission can give
        // several of these messages.
        if (visit.flag != level.flag)
        {
            found.push_back("level " + std::to_string(i + 1) + ": " + at + " where " + level.flag + " was due");
            continue;
        }
        if (visit.className != level.className)
            found.push_back(at + ": built " + visit.className + ", not " + level.className);
        if (visit.successor != level.successor)
            found.push_back(at + ": asked for " + visit.successor + ", not " + level.successor);
        if (visit.track != level.track)
            found.push_back(at + ": track " + visit.track + ", not " + level.track);
        if (visit.reloads != level.reloads)
            found.push_back(at + ": " + std::to_string(visit.reloads) + " reloads, the route announces " +
                            std::to_string(level.reloads));
        for (const char* shot : {"entry", "exit"})
        {
            bool taken = false;
            for (const std::string& name : visit.shots)
                taken = taken || name == shot;
            if (!taken)
                found.push_back(at + ": no shot " + shot);
        }
    }
    // From here on the checks cover the whole trace, not just the first game.
    if (static_cast<int>(m_censuses.size()) != m_loadings)
        found.push_back(std::to_string(m_loadings) + " loading screens, " + std::to_string(m_censuses.size()) +
                        " censuses");
    for (const std::string& census : m_censuses)
    {
        if (!emptyCensus(census))
            found.push_back("between two levels: " + census);
    }
    for (const std::string& leftover : m_leftovers)
        found.push_back("between two levels: " + leftover);
    return found;
}

} // namespace testsupport
