#ifndef TESTS_DATAGEN_GENERATEDTREE_H
#define TESTS_DATAGEN_GENERATEDTREE_H

#include "datagen/Rgba.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace testsupport
{

/// The standard tree, generated once per test program (--jobs 4) into a folder beside the program and reused by
/// its tests (and the test processes ctest runs in parallel, under a file lock) while its stamp is newer than the
/// program. Empty when generation failed.
const std::string& generatedTree();

/// Every regular file below folder, as paths relative to it, sorted.
std::vector<std::string> filesBelow(const std::string& folder);
/// The whole file, or empty.
std::string readBytes(const std::string& path);

/// A fresh folder under root, emptied first: "Data" links to the tree's data, the working directory three levels
/// below holds the tree's configuration files (1280 x 720, windowed). With linkEachFile, "Data" is a folder tree of
/// its own whose files link to the tree's, so that a file can be removed or replaced without touching the shared
/// tree. Returns the working directory.
std::filesystem::path freshFolder(const std::filesystem::path& root, const std::filesystem::path& tree,
                                  bool linkEachFile = false);

/// The manifest's key colour of each file of the tree, by its path below "Data/".
std::map<std::string, datagen::Rgba> manifestColours(const std::filesystem::path& tree);

} // namespace testsupport

#endif
