/*
 * Moves the process into a throwaway folder and back, so enter and leave pair up around code that
 * uses relative paths.
 */
#include "support/display/ScratchDataFolder.h"

#include "support/GeneratedTree.h"

#include <random>
#include <system_error>

namespace testsupport
{

void ScratchDataFolder::enter(const std::string& tree, const std::string& prefix)
{
    std::random_device random;
    m_root = std::filesystem::temp_directory_path() / (prefix + std::to_string(random()));
    m_previous = std::filesystem::current_path();
    std::filesystem::current_path(freshFolder(m_root, tree));
}

void ScratchDataFolder::leave()
{
    std::error_code ignored;
    // Leaves the folder before removing it; an empty path means enter stopped earlier.
    if (!m_previous.empty())
        std::filesystem::current_path(m_previous, ignored);
    if (!m_root.empty())
        std::filesystem::remove_all(m_root, ignored);
}

} // namespace testsupport
