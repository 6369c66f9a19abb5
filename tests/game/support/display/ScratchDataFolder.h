#ifndef TESTS_GAME_DISPLAY_SCRATCHDATAFOLDER_H
#define TESTS_GAME_DISPLAY_SCRATCHDATAFOLDER_H

#include <filesystem>
#include <string>

namespace testsupport
{

/// The working directory moved to a fresh scratch folder three levels below a link to the generated Data
/// (freshFolder), so constructors and level lists load the generated files. Owns the folder from enter to leave.
class ScratchDataFolder
{
public:
    /// Makes <temporary folder>/<prefix><random number> on tree (generatedTree()) the working directory.
    void enter(const std::string& tree, const std::string& prefix);
    /// Back to the working directory enter found, the folder removed; nothing for what enter did not reach.
    void leave();

private:
    std::filesystem::path m_root;
    std::filesystem::path m_previous;
};

} // namespace testsupport

#endif
