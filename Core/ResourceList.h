#ifndef OMBEL_RESOURCELIST_H
#define OMBEL_RESOURCELIST_H

#include <string>
#include <vector>

namespace ombel
{

class DataManager;

/// Reads a resource list (TinyXML: "graphic" and "audio" sections of categories, single entries and directory
/// scans, included lists) into a resource manager. It declares group entries only, except an animation folder
/// met by a scan, which the manager loads at once.
class ResourceList
{
public:
    /// Declares into manager (not owned; it must outlive the reader).
    explicit ResourceList(DataManager& manager);

    /// Reads file and the lists it includes, each read fresh. False without a message when file cannot be read;
    /// false with a log line for a list already being read by this reader (an include cycle).
    [[nodiscard]] bool read(const std::string& file);

private:
    DataManager& m_manager;
    /// The lists being read, outermost first, by canonical path.
    std::vector<std::string> m_reading;
};

} // namespace ombel

#endif
