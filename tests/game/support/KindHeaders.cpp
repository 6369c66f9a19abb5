/*
 * Reads class declarations out of header text with regular expressions and answers inheritance
 * questions from the result. readKinds adds one folder's classes per call to a map from class to
 * direct bases, and derives climbs that map.
 */
#include "support/KindHeaders.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace testsupport
{

void readKinds(const std::filesystem::path& folder, KindBases& bases)
{
    // A class without a base list does not match, so it gets no entry and derives ends its climb
    // there.
    const std::regex declaration(R"(class\s+(\w+)\s*(?:final\s*)?:\s*([^{;]+)\{)");
    // Namespace qualifiers are dropped: "public kinra::PhysicObject" is stored as PhysicObject.
    const std::regex base(R"((?:public|protected|private)\s+(?:\w+::)*(\w+))");
    for (const auto& file : std::filesystem::directory_iterator(folder))
    {
        if (file.path().extension() != ".h")
            continue;
        std::ifstream in(file.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        for (std::sregex_iterator it(source.begin(), source.end(), declaration), end; it != end; ++it)
        {
            const std::string list = (*it)[2];
            for (std::sregex_iterator b(list.begin(), list.end(), base); b != std::sregex_iterator(); ++b)
                bases[(*it)[1]].push_back((*b)[1]);
        }
    }
}

bool derives(const std::string& name, const std::string& base, const KindBases& bases)
{
    if (name == base)
        return true;
    const auto found = bases.find(name);
    if (found == bases.end())
        return false;
    // Each parent is climbed in turn, so indirect bases count too.
    return std::any_of(found->second.begin(), found->second.end(),
                       [&](const std::string& parent) { return derives(parent, base, bases); });
}

} // namespace testsupport
