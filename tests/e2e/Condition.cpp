/*
 * Turns the words of a script into terms and later tests them against the game's probes. parse
 * checks probe names, operators and values once, so holds can pass each term straight to compare,
 * which has no way to report an error. Probes are read as text at the moment of the call, so the
 * same condition can be asked again every frame while a wait lasts.
 */
#include "tests/e2e/Condition.h"

#include "tests/e2e/Probes.h"
#include "tests/e2e/StateNames.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace e2e
{

namespace
{

const char* const Operators[] = {"==", "!=", "<", "<=", ">", ">="};

/// A whole decimal number ("12", "-3.5", "1e3"), finite.
bool toNumber(const std::string& text, double& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // The end check refuses trailing text such as "12px". strtod also takes hexadecimal, so "0x10"
    // would read as 16; the letter search refuses it and it is left to isWord.
    return end == text.c_str() + text.size() && std::isfinite(value) && text.find_first_of("xXnN") == std::string::npos;
}

bool isWord(const std::string& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c)
                       {
                           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                  c == '.' || c == '_' || c == '-';
                       });
}

} // namespace

bool Condition::parse(const std::vector<std::string>& words, std::size_t from, std::size_t to, const KnownProbe& known,
                      std::string& error)
{
    m_terms.clear();
    to = std::min(to, words.size());
    // A term is three words and its "and" a fourth, hence the step of 4. With from 1 and to 8 the
    // terms start at 1 and 5, and 5 + 3 == 8 ends the parse. A trailing "and" starts one more
    // round, which fails the length check.
    for (std::size_t at = from;; at += 4)
    {
        if (at + 3 > to)
        {
            error = "a condition takes PROBE OP VALUE terms joined by and";
            return false;
        }
        Term term{words[at], words[at + 1], words[at + 2], words[at + 2]};
        if (!known(term.probe))
        {
            error = "unknown probe " + term.probe;
            return false;
        }
        if (std::find(std::begin(Operators), std::end(Operators), term.op) == std::end(Operators))
        {
            error = "unknown operator " + term.op + " (==, !=, <, <=, >, >=)";
            return false;
        }
        int flag = 0;
        double number = 0.0;
        // The flag's number replaces its name so that it compares with a numeric probe; written
        // keeps the name for text().
        if (stateFlagFromName(term.value, flag))
            term.value = std::to_string(flag);
        else if (!toNumber(term.value, number) && !isWord(term.value))
        {
            error = "bad value " + term.value;
            return false;
        }
        m_terms.push_back(term);
        if (at + 3 == to)
            return true;
        if (words[at + 3] != "and")
        {
            error = "terms of a condition are joined by and, not " + words[at + 3];
            return false;
        }
    }
}

bool Condition::holds(const Probes& probes, std::string& reading) const
{
    reading.clear();
    for (const Term& term : m_terms)
    {
        const std::string actual = probes.read(term.probe);
        // Added before the comparison, so the value that made a term fail is in the reading too.
        reading += (reading.empty() ? "" : " ") + term.probe + " " + actual;
        if (!compare(actual, term.op, term.value))
            return false;
    }
    return true;
}

std::string Condition::text() const
{
    std::string text;
    for (const Term& term : m_terms)
        text += (text.empty() ? "" : " and ") + term.probe + " " + term.op + " " + term.written;
    return text;
}

bool Condition::compare(const std::string& actual, const std::string& op, const std::string& wanted)
{
    double a = 0.0, b = 0.0;
    // Numbers compare by value, so "1.0" equals "1" although the texts differ.
    if (toNumber(actual, a) && toNumber(wanted, b))
    {
        if (op == "==")
            return a == b;
        if (op == "!=")
            return a != b;
        if (op == "<")
            return a < b;
        if (op == "<=")
            return a <= b;
        if (op == ">")
            return a > b;
        // Just >= is left: parse lets no other operator through.
        return a >= b;
    }
    if (op == "==")
        return actual == wanted;
    if (op == "!=")
        return actual != wanted;
    return false;
}

} // namespace e2e
