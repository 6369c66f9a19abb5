/*
 * Records resource notifications, manages scratch files and drops the resource singletons between
 * tests.
 */
#include "support/ResourceTestSupport.h"

#include "Core/DataManager.h"
#include "Core/ResourceBackgroundQueue.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace testsupport
{

void RecordingListener::onResourceEvent(const ombel::ResourceResult& result)
{
    // The handle is only compared, not stored, so a record does not keep its resource alive.
    heard.push_back({result.resource, result.name, result.status, result.handle.get() == result.resource});
}

ScratchDirectory::ScratchDirectory()
{
    // mkdtemp replaces the Xs in place, so it needs a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "keoli-resources-XXXXXX").string();
    m_directory = mkdtemp(pattern.data());
}

ScratchDirectory::~ScratchDirectory()
{
    // With an error code, remove_all reports a failure there instead of throwing from the
    // destructor.
    std::error_code error;
    std::filesystem::remove_all(m_directory, error);
}

std::string ScratchDirectory::write(const std::string& name, const std::string& text) const
{
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the path is returned.
    std::ofstream(path(name), std::ios::binary) << text;
    return path(name);
}

void destroyResourceSingletons()
{
    ombel::ResourceBackgroundQueue::destroyInstance();
    ombel::DataManager::destroyInstance();
}

} // namespace testsupport
