#ifndef TESTS_CORE_RESOURCETESTSUPPORT_H
#define TESTS_CORE_RESOURCETESTSUPPORT_H

#include "Core/Resource.h"
#include "Core/ResourceResult.h"

#include <string>
#include <vector>

namespace testsupport
{

/// Records every result a resource hands it.
class RecordingListener : public ombel::Resource::Listener
{
public:
    struct Heard
    {
        ombel::Resource* resource;
        std::string name;
        int status;
        bool holdsResource;
    };

    void onResourceEvent(const ombel::ResourceResult& result) override;

    std::vector<Heard> heard;
};

/// A scratch directory of its own, removed with its files at destruction.
class ScratchDirectory
{
public:
    ScratchDirectory();
    ~ScratchDirectory();

    /// directory + "/" + name, written with text.
    std::string write(const std::string& name, const std::string& text) const;
    std::string path(const std::string& name) const { return m_directory + "/" + name; }

private:
    std::string m_directory;
};

/// Drops the resource manager and the background queue.
void destroyResourceSingletons();

} // namespace testsupport

#endif
