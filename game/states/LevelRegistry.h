#ifndef GAME_LEVELREGISTRY_H
#define GAME_LEVELREGISTRY_H

#include "game/states/CameraZoneSource.h"
#include "utils/Singleton.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class LevelSection;

/// Every level section by name, read at start-up, and the one current (loaded) section. switchTo runs on the
/// loading thread while the physics world is held and the main thread draws only the loading screen; the rest
/// on the main thread. The camera's zone source while it lives.
class LevelRegistry : public tools::Singleton<LevelRegistry>, public CameraZoneSource
{
public:
    /// Reads the level list at path and adds each section file it names. A list that cannot be read, or an entry
    /// it gives no value (skipped), is logged as a failed load.
    void loadList(const std::string& path);
    /// The section files a level list text names, in list order.
    static std::vector<std::string> listedFiles(const std::string& text);
    /// Parses the section file at path and keeps it under its name; a section already under that name is
    /// replaced (deleted, and no longer current).
    void addSection(const std::string& path);
    /// Keeps section under its name, as addSection.
    void addSection(std::unique_ptr<LevelSection> section);
    /// Unloads the current section, then makes the section of that name current and loads it; true when it is
    /// loaded. An unknown name, and a section that does not load (LevelSection::load, unloaded again), leave no
    /// current section and give false; the registry logs neither, its caller says what the failure leads to.
    [[nodiscard]] bool switchTo(const std::string& name);
    /// Unloads the current section (its pictures and colliders), leaving none current; nothing without one.
    void unloadCurrent();

    /// The current section, or null (none at start, none after a switch that failed). Owned by the registry.
    LevelSection* getCurrentSection() const { return m_current; }
    /// The section of that name, or null. Owned by the registry.
    LevelSection* findSection(const std::string& name) const;
    std::size_t getSectionCount() const { return m_sections.size(); }

    /// The current section's screen holding (x, y) (LevelSection::findZoneAt); null without a current section.
    const CameraZone* zoneAt(float x, float y) const override;

private:
    friend class tools::Singleton<LevelRegistry>;
    /// The list's key of the section file at index.
    static std::string listedFileKey(int index);

    /// Installs itself as the camera's zone source.
    LevelRegistry();
    /// Removes itself as the zone source, when it still is.
    ~LevelRegistry() override;

    std::map<std::string, std::unique_ptr<LevelSection>> m_sections;
    LevelSection* m_current = nullptr;
};

#endif
