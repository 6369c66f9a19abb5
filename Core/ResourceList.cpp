/*
 * Turns an XML resource list into calls on the manager by walking root, sections, categories and
 * entries. Base paths are joined on the way down and the nearest group name wins, so each visited
 * entry arrives with its final path and group. The visitor for the section then either starts a
 * directory scan or declares a single resource. Included lists go through read again, and
 * m_reading holds the chain of open lists so that a cycle stops.
 */
#include "Core/ResourceList.h"

#include "Core/DataManager.h"
#include "utils/Logger.h"

#include <tinyxml.h>

#include <algorithm>
#include <filesystem>

namespace ombel
{

namespace
{

// A missing attribute and an empty one give the same empty string, so callers test only for
// emptiness.
std::string attributeOf(const TiXmlElement* element, const char* name)
{
    const char* value = element->Attribute(name);
    return value != nullptr ? std::string(value) : std::string();
}

/// The element's own group, else fallback.
std::string groupOf(const TiXmlElement* element, const std::string& fallback)
{
    // Only a missing attribute falls back; groupName="" is taken as given and yields an empty
    // group.
    const char* value = element->Attribute("groupName");
    return value != nullptr ? std::string(value) : fallback;
}

/// One entry of a resource list section, with its path and group resolved.
struct ResourceEntry
{
    std::string category;
    // The entry's tag, which picks how it is handled: path for a scan, or image, anim, font, sound
    // or music for a single resource.
    std::string kind;
    // As written in the list, without the bases. It shows whether the entry named anything, since
    // path may be filled by the bases alone.
    std::string dir;
    std::string group;
    std::string path;
    // Belongs to the document being read, so it is valid during the visit only.
    const TiXmlElement* element;
};

/// Visits every entry of every category of section: the path joins base, the section's, the category's and the
/// entry's parts; the group is the entry's, else the category's, else sectionGroup.
template <typename Visit>
void forEachEntry(const TiXmlElement* section, const std::string& base, const std::string& sectionGroup, Visit visit)
{
    // The parts are joined as plain text with no separator added: "data/", "gfx/", "ui/" and
    // "hero.png" give "data/gfx/ui/hero.png", but a base of "data" would give
    // "datagfx/ui/hero.png".
    const std::string sectionBase = attributeOf(section, "basePath");
    for (const TiXmlElement* category = section->FirstChildElement(); category != nullptr;
         category = category->NextSiblingElement())
    {
        const std::string categoryName = category->Value();
        const std::string categoryBase = attributeOf(category, "basePath");
        const std::string categoryGroup = groupOf(category, sectionGroup);
        for (const TiXmlElement* entry = category->FirstChildElement(); entry != nullptr;
             entry = entry->NextSiblingElement())
        {
            const std::string dir = attributeOf(entry, "dir");
            visit(ResourceEntry{categoryName, entry->Value(), dir, groupOf(entry, categoryGroup),
                                base + sectionBase + categoryBase + dir, entry});
        }
    }
}

// Brings different spellings of one file to one key, so "lists/../main.xml" and "main.xml" match
// in the cycle check. If the path cannot be resolved, the spelling itself is the key.
std::string resourceListKey(const std::string& file)
{
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(file, error);
    return error ? file : canonical.string();
}

} // namespace

ResourceList::ResourceList(DataManager& manager) : m_manager(manager) {}

bool ResourceList::read(const std::string& file)
{
    const std::string key = resourceListKey(file);
    // Compares with the open chain only, not with every list read so far. If A includes B twice, B
    // is read twice; if B includes A, that include is skipped.
    if (std::find(m_reading.begin(), m_reading.end(), key) != m_reading.end())
    {
        tools::Logger::print(stdout, "Resource list %s includes itself; include skipped\n", file.c_str());
        return false;
    }

    TiXmlDocument document;
    if (!document.LoadFile(file.c_str()))
        return false;
    const TiXmlNode* rootNode = document.FirstChild("resources");
    const TiXmlElement* root = rootNode != nullptr ? rootNode->ToElement() : nullptr;
    // A file that parses but has no resources element declares nothing and still counts as read.
    if (root == nullptr)
        return true;

    // Pushed after the early returns, so those need no matching pop.
    m_reading.push_back(key);
    const std::string rootBase = attributeOf(root, "basePath");
    const std::string rootGroup = groupOf(root, "General");

    for (const TiXmlElement* section = root->FirstChildElement(); section != nullptr;
         section = section->NextSiblingElement())
    {
        // A section with any other name is passed over silently.
        const std::string sectionName = section->Value();
        if (sectionName == "graphic")
        {
            forEachEntry(section, rootBase, groupOf(section, rootGroup),
                         [this](const ResourceEntry& entry)
                         {
                             if (entry.kind == "path")
                             {
                                 // Images and fonts get default extensions when none is given;
                                 // animations pass the value on as it is, even when empty.
                                 const std::string ext = attributeOf(entry.element, "ext");
                                 if (entry.category == "animations")
                                     m_manager.addAnimationsFromDirectory(entry.path, ext, entry.group);
                                 else if (entry.category == "images")
                                     m_manager.addImagesFromDirectory(entry.path, ext.empty() ? "jpg|png|gif" : ext,
                                                                      entry.group);
                                 else if (entry.category == "fonts")
                                     m_manager.addFontsFromDirectory(entry.path, ext.empty() ? "ttf" : ext,
                                                                     entry.group);
                             }
                             else if (entry.kind == "image" && entry.category == "images" && !entry.dir.empty())
                             {
                                 std::string name = attributeOf(entry.element, "name");
                                 if (name.empty())
                                 {
                                     // Without a name, the part of dir after the last slash
                                     // serves, extension included: "ui/hero.png" becomes
                                     // "hero.png". A dir with no slash declares nothing, and the
                                     // return leaves only this visit, so the walk goes on with the
                                     // next entry.
                                     const std::string::size_type slash = entry.dir.rfind('/');
                                     if (slash == std::string::npos)
                                         return;
                                     name = entry.dir.substr(slash + 1);
                                 }
                                 if (!name.empty())
                                     m_manager.addToGroup("image", name, entry.path, entry.group);
                             }
                             else if (entry.kind == "anim" && entry.category == "animations" && !entry.dir.empty())
                             {
                                 // An animation is registered under its full path, and a name
                                 // attribute on it is not read.
                                 m_manager.addToGroup("anim", entry.path, entry.path, entry.group);
                             }
                             else if (entry.kind == "font" && entry.category == "fonts" && !entry.dir.empty())
                             {
                                 // Unlike an image, a font gets no name from its file, so an
                                 // unnamed one is skipped.
                                 const std::string name = attributeOf(entry.element, "name");
                                 if (!name.empty())
                                     m_manager.addToGroup("font", name, entry.path, entry.group);
                             }
                         });
        }
        else if (sectionName == "audio")
        {
            // An audio section's own group is not read: its categories fall back to the root's.
            forEachEntry(section, rootBase, rootGroup,
                         [this](const ResourceEntry& entry)
                         {
                             if (entry.kind == "path")
                             {
                                 const std::string ext = attributeOf(entry.element, "ext");
                                 if (entry.category == "sounds")
                                     m_manager.addSoundsFromDirectory(entry.path, ext.empty() ? "wav|ogg|mp3" : ext,
                                                                      entry.group);
                                 else if (entry.category == "musics")
                                     m_manager.addMusicsFromDirectory(entry.path, ext.empty() ? "wav|ogg|mp3" : ext,
                                                                      entry.group);
                             }
                             else if (entry.kind == "sound" || entry.kind == "music")
                             {
                                 // The tag alone picks the type here, whatever the category: a
                                 // music element inside sounds is still declared as music.
                                 const std::string name = attributeOf(entry.element, "name");
                                 if (!name.empty())
                                     m_manager.addToGroup(entry.kind, name, entry.path, entry.group);
                             }
                         });
        }
        else if (sectionName == "resourceFile")
        {
            // The path is used as written, without this list's bases. The included list starts
            // again from its own root base and group, inheriting neither.
            if (const char* included = section->Attribute("path"))
                static_cast<void>(read(included)); // a list that cannot be read adds nothing
        }
    }
    // Takes the list off the open chain, so a later include of it is read again.
    m_reading.pop_back();
    return true;
}

} // namespace ombel
