/*
 * Keeps the level sections by name and lets at most one of them be current. The list file gives
 * section paths, each path is parsed into a section, and switchTo later loads one by name. The
 * current pointer only refers to a section the map owns, so it must be cleared before that section
 * is deleted. Camera zone queries are passed on to the current section.
 */
#include "game/states/LevelRegistry.h"

#include "game/common/KeyValueText.h"
#include "game/states/LevelSection.h"
#include "utils/LoadFailure.h"

#include <utility>

LevelRegistry::LevelRegistry()
{
    CameraZoneSource::install(this);
}

LevelRegistry::~LevelRegistry()
{
    // Another source may have been installed since; only this object's own registration is taken
    // back.
    if (CameraZoneSource::current() == this)
        CameraZoneSource::install(nullptr);
}

const CameraZone* LevelRegistry::zoneAt(float x, float y) const
{
    return m_current != nullptr ? m_current->findZoneAt(x, y) : nullptr;
}

void LevelRegistry::loadList(const std::string& path)
{
    const std::string text = readFileToString(path);
    if (text.empty())
        tools::LoadFailure::report("level list", path);
    const std::vector<std::string> files = listedFiles(text);
    bool complete = true;
    for (std::size_t i = 0; i < files.size(); ++i)
    {
        // An entry the list gives no value (a cut file) names no section; the first is logged.
        if (files[i] != "NULL")
            addSection(files[i]);
        else if (std::exchange(complete, false))
            tools::LoadFailure::report("level list", path,
                                       "incomplete, no value for " + listedFileKey(static_cast<int>(i)));
    }
}

std::string LevelRegistry::listedFileKey(int index)
{
    return "parallaxe_" + intToString(index) + "_file";
}

std::vector<std::string> LevelRegistry::listedFiles(const std::string& text)
{
    std::vector<std::string> files;
    const int count = getCountValue(text, "parallaxe_count");
    // A count of 3 reads parallaxe_0_file to parallaxe_2_file. Entries without a value stay in the
    // result, so that a position still matches its key's index in loadList.
    for (int i = 0; i < count; ++i)
        files.push_back(getValue(text, listedFileKey(i)));
    return files;
}

void LevelRegistry::addSection(const std::string& path)
{
    addSection(std::make_unique<LevelSection>(path));
}

void LevelRegistry::addSection(std::unique_ptr<LevelSection> section)
{
    if (section == nullptr)
        return;
    std::unique_ptr<LevelSection>& slot = m_sections[section->getName()];
    // The unload has to come before the assignment below, which deletes the old section while
    // m_current would still point to it.
    if (slot != nullptr && slot.get() == m_current)
        unloadCurrent();
    slot = std::move(section);
}

bool LevelRegistry::switchTo(const std::string& name)
{
    // Unloading comes before the lookup, so an unknown name also ends with no current section, and
    // asking for the current name loads it afresh.
    unloadCurrent();
    m_current = findSection(name);
    if (m_current == nullptr)
        return false;
    if (!m_current->load())
    {
        m_current = nullptr;
        return false;
    }
    return true;
}

void LevelRegistry::unloadCurrent()
{
    if (m_current == nullptr)
        return;
    m_current->unloadGraphics();
    m_current->unloadColliders();
    m_current->setLoaded(false);
    // Cleared last, since the three calls above go through it.
    m_current = nullptr;
}

LevelSection* LevelRegistry::findSection(const std::string& name) const
{
    const auto found = m_sections.find(name);
    return found == m_sections.end() ? nullptr : found->second.get();
}
