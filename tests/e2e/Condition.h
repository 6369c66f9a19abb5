#ifndef TESTS_E2E_CONDITION_H
#define TESTS_E2E_CONDITION_H

#include <functional>
#include <string>
#include <vector>

namespace e2e
{

class Probes;

/// A route's test on the game: terms PROBE OP VALUE joined by "and", all of which must hold. OP is ==, !=, <, <=,
/// > or >=; VALUE is a number, a state flag name (its value: "next == STATE_LEVEL1") or a word ("player.kind ==
/// scroll"). Two numbers compare as numbers; otherwise only == and != hold, on the texts.
class Condition
{
public:
    /// The probe names a condition may use.
    using KnownProbe = std::function<bool(const std::string&)>;

    /// Reads words[from, to); false with what is wrong in error.
    [[nodiscard]] bool parse(const std::vector<std::string>& words, std::size_t from, std::size_t to,
                             const KnownProbe& known, std::string& error);

    /// Whether every term holds now; reading gets "probe value" of each term read, until the first that fails.
    bool holds(const Probes& probes, std::string& reading) const;
    /// True before a successful parse.
    bool empty() const { return m_terms.empty(); }
    /// The condition as written.
    std::string text() const;

private:
    struct Term
    {
        std::string probe;
        std::string op;
        std::string value;
        /// VALUE as written (a flag name before its value).
        std::string written;
    };
    static bool compare(const std::string& actual, const std::string& op, const std::string& wanted);

    std::vector<Term> m_terms;
};

} // namespace e2e

#endif
