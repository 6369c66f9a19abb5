#ifndef TESTS_GAME_KINDHEADERS_H
#define TESTS_GAME_KINDHEADERS_H

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace testsupport
{

/// The classes a folder's headers declare, each with the names of the classes it derives, added to bases.
using KindBases = std::map<std::string, std::vector<std::string>>;
void readKinds(const std::filesystem::path& folder, KindBases& bases);

/// Whether the class name is base or derives it, by the bases read.
bool derives(const std::string& name, const std::string& base, const KindBases& bases);

} // namespace testsupport

#endif
