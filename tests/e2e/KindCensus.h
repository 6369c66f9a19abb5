#ifndef TESTS_E2E_KINDCENSUS_H
#define TESTS_E2E_KINDCENSUS_H

#include "tests/e2e/OffBody.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace e2e
{

/// The kinds of bodies each level makes that the offbody check judges, against those it judged in view: a kind is an
/// owner (an entity's class, a level body's name) with the role its bodies are judged in (a figure, a solid, a
/// hurting body). The check tells it, a frame of a level at a time, each kind living in the level (made) and each body
/// it judged in view (judged). Main thread only.
class KindCensus
{
public:
    /// A kind of a level: the frames it lived on, and how many times one of its bodies was judged in view.
    struct Count
    {
        std::string owner;
        offbody::Role role = offbody::Role::Character;
        long frames = 0;
        long judged = 0;
        /// The frame it was last counted living on.
        long lastFrame = -1;
    };

    /// The frames that follow, up to the next call, are of the level of this state flag; one frame a call.
    void frame(int level);
    /// A body of owner, judged in role, lives in the level this frame. The same pointer must name the same owner for
    /// the census's life (the check names owners by their class names and the level bodies' names, both stable).
    void made(const char* owner, offbody::Role role);
    /// The check judged a body of owner, in role, in view.
    void judged(const char* owner, offbody::Role role);

    /// The level counted last (its state flag), -1 before any.
    int level() const { return m_level; }
    /// The levels counted, by state flag, in ascending order.
    std::vector<int> levels() const;
    /// The kinds level made, by owner then role (figure, solid, hurting).
    std::vector<Count> counts(int level) const;
    /// "kinds LEVEL OWNER ROLE FRAMES JUDGED" for each kind level made (LEVEL the state flag's name), by owner.
    std::vector<std::string> lines(int level) const;
    /// "OWNER ROLE" of each kind level made that was never judged in view, by owner.
    std::vector<std::string> neverJudged(int level) const;

    /// How many times the check judged a body of owner in role in view in the level counted last.
    long judgedNow(const std::string& owner, offbody::Role role) const;

    /// "figure", "solid" or "hurting".
    static const char* roleName(offbody::Role role);
    /// The role of a name roleName gives; false for another name.
    static bool roleFromName(const std::string& name, offbody::Role& role);

private:
    /// The current level's count of owner in role, made when missing.
    Count& countOf(const char* owner, offbody::Role role);

    int m_level = -1;
    long m_frame = 0;
    /// Counts by level, then by owner's text and role.
    std::map<int, std::map<std::pair<std::string, int>, Count>> m_counts;
    /// The current level's counts by owner's pointer and role.
    std::map<std::pair<const char*, int>, Count*> m_current;
};

} // namespace e2e

#endif
