#ifndef TESTS_DATAGEN_GENERATEDTREE_H
#define TESTS_DATAGEN_GENERATEDTREE_H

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

} // namespace testsupport

#endif
