/*
 * Keeps named images, animations, animation models, sounds, musics and fonts in one table per
 * kind, and loads, shares and frees them by name. Images are held by counted handles; the other
 * tables own raw pointers that are deleted on unload or in releaseAll. addToGroup only lists a
 * name and its file; loadGroup or a direct load makes the object, and registerName ties the name
 * to a group so that the getters that check the registry find it. Image loads and unloads become
 * requests, run at once or posted to the background queue. Methods call each other while holding
 * m_mutex, so the same thread must be able to lock it again.
 */
#include "Core/DataManager.h"

#include "Core/AtlasReader.h"
#include "Core/Image.h"
#include "Core/PictureDecodeAhead.h"
#include "Core/ResourceBackgroundQueue.h"
#include "Core/ResourceList.h"
#include "Core/ResourceRequest.h"
#include "Core/SFMLManager.h"
#include "Core/SfmlErrorCapture.h"
#include "graphics/Animation.h"
#include "graphics/AnimationModel.h"
#include "graphics/SpriteSheetAnimationFrame.h"
#include "graphics/SpriteSheetFrame.h"
#include "utils/FileFunctions.h"
#include "utils/LoadFailure.h"
#include "utils/Logger.h"
#include "utils/ScopedLock.h"
#include "utils/StringFunctions.h"
#include "utils/TextBlock.h"

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Font.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

namespace ombel
{

namespace
{

/// Empties a table of owned objects from its first key on.
template <typename T>
void deleteAll(std::map<std::string, T*>& table)
{
    // The entry leaves the table before its object is deleted, so code run by a destructor cannot
    // find a pointer to a dying object. Starting again from begin() each time keeps the loop valid
    // even if a destructor changes the table.
    while (!table.empty())
    {
        T* object = table.begin()->second;
        table.erase(table.begin());
        delete object;
    }
}

// Returns false and changes nothing when the name is taken; the object then still belongs to the
// caller.
template <typename T>
bool insertNew(std::map<std::string, T*>& table, const std::string& name, T* object)
{
    return table.emplace(name, object).second;
}

// Null for an unknown name. The table keeps ownership, so the pointer is good only until that name
// is unloaded.
template <typename T>
T* find(const std::map<std::string, T*>& table, const std::string& name)
{
    const auto found = table.find(name);
    return found != table.end() ? found->second : nullptr;
}

} // namespace

// With mode 0, resolveHdVariant looks for files carrying the suffix; modes 2 and 3 make it strip
// the suffix instead.
DataManager::DataManager() : m_gridCellSize(1.f, 1.f), m_hdMode(0), m_hdSuffix("-hd") {}

DataManager::~DataManager()
{
    releaseAll();
}

// Getters

bool DataManager::isRegistered(const std::string& name) const
{
    // Takes no lock itself; the getters below call it with m_mutex held.
    return m_invGroupMapping.count(name) != 0;
}

// An image can be in the table and still not be found here: a background load enters the table
// before it is posted, but its name is registered only after posting. The group argument plays no
// part.
tools::SharedCounted<Resource> DataManager::getImage(std::string name, const std::string&)
{
    tools::ScopedLock lock(&m_mutex);
    if (!isRegistered(name))
        return tools::SharedCounted<Resource>();
    const auto found = m_images.find(name);
    return found != m_images.end() ? found->second : tools::SharedCounted<Resource>();
}

tools::SharedCounted<Resource> DataManager::findImage(const std::string& name)
{
    return getImage(name);
}

// Looks at the table alone, so it is already true for an image whose background load is still
// pending and whose name is not yet registered.
bool DataManager::containsImage(const std::string& name) const
{
    tools::ScopedLock lock(&m_mutex);
    return m_images.count(name) != 0;
}

// An empty group skips the registry check, which is how an animation added without registerName
// can be found. With a group given, the name must be registered, but in whichever group: the two
// are not compared.
Animation* DataManager::getAnimation(std::string name, const std::string& group)
{
    tools::ScopedLock lock(&m_mutex);
    if (!group.empty() && !isRegistered(name))
        return nullptr;
    return find(m_anims, name);
}

AnimationModel* DataManager::getAnimationModel(std::string name, const std::string&)
{
    tools::ScopedLock lock(&m_mutex);
    return isRegistered(name) ? find(m_animModels, name) : nullptr;
}

sf::SoundBuffer* DataManager::getSound(std::string name, const std::string&)
{
    tools::ScopedLock lock(&m_mutex);
    return isRegistered(name) ? find(m_sounds, name) : nullptr;
}

sf::Music* DataManager::getMusic(std::string name, const std::string&)
{
    tools::ScopedLock lock(&m_mutex);
    return isRegistered(name) ? find(m_musics, name) : nullptr;
}

// Unlike the getters above, this one compares the group. A font first registered in "menu" is not
// found when asked for in "game", even though its object is in the table.
sf::Font* DataManager::getFont(std::string name, const std::string& group)
{
    tools::ScopedLock lock(&m_mutex);
    const auto registered = m_invGroupMapping.find(name);
    if (registered == m_invGroupMapping.end() || registered->second != group)
        return nullptr;
    return find(m_fonts, name);
}

// Adders

bool DataManager::insertImage(const std::string& name, Resource* image)
{
    // When the name is taken, this handle may be the image's last. It is declared before the lock,
    // so it is let go only after the mutex has been released.
    tools::SharedCounted<Resource> handle(image);
    tools::ScopedLock lock(&m_mutex);
    return m_images.emplace(name, handle).second;
}

// Takes ownership in every case and returns whichever animation the table holds under that name:
// the new one, or the earlier one after the new one has been deleted. The name is not registered,
// so until it is, getAnimation finds it only with an empty group.
Animation* DataManager::adoptAnimation(std::unique_ptr<Animation> animation)
{
    if (animation == nullptr)
        return nullptr;
    tools::ScopedLock lock(&m_mutex);
    const std::string name = animation->getName();
    if (addAnimation(name, animation.get()))
        return animation.release();
    Animation* kept = find(m_anims, name);
    deleteRefusedAnimation(animation.release(), kept);
    return kept;
}

bool DataManager::addAnimation(const std::string& name, Animation* animation)
{
    tools::ScopedLock lock(&m_mutex);
    return insertNew(m_anims, name, animation);
}

// As with sounds, musics and fonts below, the table owns the object only when this returns true.
// The registry is left alone, so the matching getter returns null until registerName has been
// called for the name.
bool DataManager::addAnimationModel(const std::string& name, AnimationModel* model)
{
    tools::ScopedLock lock(&m_mutex);
    return insertNew(m_animModels, name, model);
}

bool DataManager::addSound(const std::string& name, sf::SoundBuffer* sound)
{
    tools::ScopedLock lock(&m_mutex);
    return insertNew(m_sounds, name, sound);
}

bool DataManager::addMusic(const std::string& name, sf::Music* music)
{
    tools::ScopedLock lock(&m_mutex);
    return insertNew(m_musics, name, music);
}

bool DataManager::addFont(const std::string& name, sf::Font* font)
{
    tools::ScopedLock lock(&m_mutex);
    return insertNew(m_fonts, name, font);
}

// Registry and groups

void DataManager::registerName(const std::string& name, const std::string& group, bool replaceGroup)
{
    tools::ScopedLock lock(&m_mutex);
    m_groupMapping.emplace(group, name);
    // Decides which group wins for a name that is already registered. With "hero" in "town" and
    // then registered in "cave", true moves it to "cave" (used for images) and false keeps "town"
    // (used for the other kinds). The pair of group and name is added above in both cases.
    if (replaceGroup)
        m_invGroupMapping[name] = group;
    else
        m_invGroupMapping.emplace(name, group);
}

void DataManager::unregisterName(const std::string& name)
{
    tools::ScopedLock lock(&m_mutex);
    const auto registered = m_invGroupMapping.find(name);
    if (registered == m_invGroupMapping.end())
        return;
    // The search is limited to the name's present group, taken from the inverse table. That entry
    // must therefore be erased last, since its group is needed here.
    const auto range = m_groupMapping.equal_range(registered->second);
    for (auto pair = range.first; pair != range.second; ++pair)
    {
        if (pair->second == name)
        {
            m_groupMapping.erase(pair);
            // Erasing made the iterator invalid, so the loop has to end here instead of advancing
            // it.
            break;
        }
    }
    m_invGroupMapping.erase(registered);
}

// Only records what the group contains: nothing is loaded or registered until loadGroup. The kinds
// that loadGroup and unloadGroup act on are "image", "font", "sound", "music" and "anim"; an entry
// of another kind is passed over.
void DataManager::addToGroup(const std::string& kind, const std::string& name, const std::string& file,
                             const std::string& group)
{
    tools::ScopedLock lock(&m_mutex);
    m_groups[group].emplace(kind, std::make_pair(name, file));
}

// Returns a copy, so the callers can walk it while their loads and unloads change the manager's
// tables. An unknown group gives an empty list.
std::list<std::pair<std::string, std::pair<std::string, std::string>>>
DataManager::selectGroup(const std::string& group, const std::string& kind)
{
    std::list<std::pair<std::string, std::pair<std::string, std::string>>> selection;
    tools::ScopedLock lock(&m_mutex);
    const auto found = m_groups.find(group);
    if (found == m_groups.end())
        return selection;
    const GroupEntries& entries = found->second;
    auto range = entries.equal_range(kind);
    // A kind without entries selects the whole group. In a group of two images and one font,
    // "font" gives one entry, while "sound" gives all three, and a misspelt kind does the same.
    if (range.first == range.second)
        range = std::make_pair(entries.begin(), entries.end());
    selection.assign(range.first, range.second);
    return selection;
}

void DataManager::loadGroup(const std::string& group, const std::string& kind)
{
    tools::ScopedLock lock(&m_mutex);
    // The mutex stays held until the whole group is done, and every image is loaded in the
    // foreground, so other threads wait for all of it. An "image" entry may also be a .txt sprite
    // sheet, which loadImage recognises by its extension. An "anim" entry passes its name, not its
    // file, as the path to load.
    for (const auto& entry : selectGroup(group, kind))
    {
        const std::string& name = entry.second.first;
        const std::string& file = entry.second.second;
        // An entry that does not load is skipped.
        if (entry.first == "image")
            loadImage(name, file, nullptr, false, group);
        else if (entry.first == "font")
            static_cast<void>(loadFont(name, file, group));
        else if (entry.first == "sound")
            static_cast<void>(loadSound(name, file, group));
        else if (entry.first == "music")
            static_cast<void>(loadMusic(name, file, group));
        else if (entry.first == "anim")
            static_cast<void>(loadAnimation(name, group));
    }
}

void DataManager::unloadGroup(const std::string& group, const std::string& kind)
{
    tools::ScopedLock lock(&m_mutex);
    // Only the loaded objects go. The entries stay in m_groups, so a later loadGroup can bring the
    // same group back.
    for (const auto& entry : selectGroup(group, kind))
    {
        const std::string& name = entry.second.first;
        if (entry.first == "image")
            unloadImage(name, nullptr, false);
        else if (entry.first == "font")
            unloadFont(name);
        else if (entry.first == "sound")
            unloadSound(name);
        else if (entry.first == "music")
            unloadMusic(name);
        else if (entry.first == "anim")
            unloadAnimation(name);
    }
}

std::map<std::string, tools::SharedCounted<Resource>> DataManager::getImagesOfGroup(const std::string& group)
{
    std::map<std::string, tools::SharedCounted<Resource>> result;
    tools::ScopedLock lock(&m_mutex);
    const auto range = m_groupMapping.equal_range(group);
    // The group's names cover every kind of resource, so a font's name also gets an entry here,
    // with an empty handle. Callers have to test each handle before using it.
    for (auto pair = range.first; pair != range.second; ++pair)
        result[pair->second] = getImage(pair->second, group);
    return result;
}

std::map<std::string, Animation*> DataManager::getAnimationsOfGroup(const std::string& group)
{
    std::map<std::string, Animation*> result;
    tools::ScopedLock lock(&m_mutex);
    const auto range = m_groupMapping.equal_range(group);
    for (auto pair = range.first; pair != range.second; ++pair)
    {
        // Names in the group that have no animation are left out, so the pointers in the result
        // are not null.
        if (Animation* animation = getAnimation(pair->second, group))
            result[pair->second] = animation;
    }
    return result;
}

std::map<std::string, DataManager::GroupEntries> DataManager::getGroups() const
{
    tools::ScopedLock lock(&m_mutex);
    return m_groups;
}

// Resource list

bool DataManager::loadResourceFile(const std::string& file)
{
    tools::ScopedLock lock(&m_mutex);
    return ResourceList(*this).read(file);
}

void DataManager::addFilesFromDirectory(const std::string& kind, const std::string& directory,
                                        const std::string& extensions, const std::string& group)
{
    // Extensions are separated by "|": "png|jpg" scans the directory once for each of the two.
    for (const std::string& extension : tools::split("|", extensions))
    {
        std::vector<std::string> names;
        parseDirectoryFilesWithExt(directory, names, extension, false);
        // The directory is joined to the file name as it stands, so it must end with a separator:
        // "fonts/" and "a.ttf" give "fonts/a.ttf". The bare file name becomes the resource's name,
        // and the loader later puts its own base path in front of the file.
        for (const std::string& name : names)
            addToGroup(kind, name, directory + name, group);
    }
}

void DataManager::addImagesFromDirectory(const std::string& directory, const std::string& extensions,
                                         const std::string& group)
{
    addFilesFromDirectory("image", directory, extensions, group);
}

void DataManager::addFontsFromDirectory(const std::string& directory, const std::string& extensions,
                                        const std::string& group)
{
    addFilesFromDirectory("font", directory, extensions, group);
}

void DataManager::addSoundsFromDirectory(const std::string& directory, const std::string& extensions,
                                         const std::string& group)
{
    addFilesFromDirectory("sound", directory, extensions, group);
}

void DataManager::addMusicsFromDirectory(const std::string& directory, const std::string& extensions,
                                         const std::string& group)
{
    addFilesFromDirectory("music", directory, extensions, group);
}

void DataManager::addAnimationsFromDirectory(const std::string& directory, const std::string& extensions,
                                             const std::string& group)
{
    tools::ScopedLock lock(&m_mutex);
    // This one file is loaded at once, whereas the files found by the scan below are only listed
    // for loadGroup.
    if (fileIsInDirectory(directory, "infoAnim"))
        static_cast<void>(loadAnimation(directory + "infoAnim", group));
    std::vector<std::string> pieces = tools::split("|", extensions);
    // Without any extension, "infoAnim" itself serves as the extension to scan for.
    if (pieces.empty())
        pieces.push_back("infoAnim");
    for (const std::string& extension : pieces)
    {
        std::vector<std::string> names;
        parseDirectoryFilesWithExt(directory, names, extension, false);
        // The name is the full path here because loadGroup hands an animation's name to
        // loadAnimation as the file. Once loaded, the animation is known by the name it declares,
        // which unloadAnimation allows for.
        for (const std::string& name : names)
            addToGroup("anim", directory + name, directory + name, group);
    }
}

// Atlases

bool DataManager::loadSpriteSheet(const std::string& file, const std::string& group)
{
    tools::ScopedLock lock(&m_mutex);
    return AtlasReader(*this, group).readSpriteSheet(file);
}

bool DataManager::loadAnimationSheet(std::istream& stream, const std::string& file, const std::string& group)
{
    tools::ScopedLock lock(&m_mutex);
    AtlasReader::AnimationSheet sheet = AtlasReader(*this, group).readAnimationSheet(stream, file);
    // Remembers which animations came from this file so that unloadAnimation(file) can remove them
    // together. If the file is already known, the first list is kept.
    m_fileGroupedAnimations.emplace(file, std::move(sheet.animations));
    // An empty page name is not recorded, and unloadAnimation then has no picture to unload for
    // this file.
    if (!sheet.loadedPage.empty())
        m_animationSpriteSheets.emplace(file, sheet.loadedPage);
    // The result is always true, so loadAnimation judges success by whether the file has at least
    // one animation listed.
    return true;
}

// Animations, sounds, musics, fonts and animation models

void DataManager::deleteRefusedAnimation(Animation* refused, const Animation* kept)
{
    // Both animations may show the same pictures. Each frame of the refused one that shares an
    // image with any kept frame must forget it first, so that the deletion below no longer
    // involves a picture the kept animation uses. With nothing kept, the refused animation is
    // simply deleted.
    if (kept != nullptr)
    {
        for (const auto& entry : refused->getFrames())
        {
            for (const auto& keptEntry : kept->getFrames())
            {
                if (entry.second->getImage().get() == keptEntry.second->getImage().get())
                {
                    entry.second->forgetImage();
                    // One match is enough, and the frame no longer holds the image that the inner
                    // loop was comparing.
                    break;
                }
            }
        }
    }
    delete refused;
}

// Reads two formats: a file describing one animation, or an animation sheet that gives several.
// The first line decides which. The result is true only if an animation is available from the
// file, and false as well when its name was already taken.
bool DataManager::loadAnimation(const std::string& file, const std::string& group)
{
    std::ifstream stream;
    if (Animation::openFile(file, stream).empty())
    {
        reportLoadFailure("animation", file);
        return false;
    }
    // Peeks at the first line and then goes back, so that the sheet reader gets the stream from
    // its start. Reading a one-line file may leave the stream at its end with its flags set, and
    // clear() must come before seekg or the seek can fail.
    const std::istream::pos_type start = stream.tellg();
    std::string first;
    tools::getLine(stream, first);
    tools::trimLeft(first);
    tools::trimRight(first);
    stream.clear();
    stream.seekg(start);

    tools::ScopedLock lock(&m_mutex);
    // The word may stand anywhere in the first line. Without it the file is read as a sheet, and
    // the open stream is passed on; the single format below is opened again by path.
    if (first.find("Animation") == std::string::npos)
    {
        const bool read = loadAnimationSheet(stream, file, group);
        const auto sheet = m_fileGroupedAnimations.find(file);
        if (read && sheet != m_fileGroupedAnimations.end() && !sheet->second.empty())
            return true;
        reportLoadFailure("animation", file, "no animation could be read");
        return false;
    }

    bool loaded = false;
    // The constructor reports its outcome through loaded and its problems through the callback,
    // which goes to reportLoadFailure so that the same file is not reported over and over.
    auto* animation = new Animation(m_animationsBasePath + file, &loaded,
                                    [this](const std::string& path, const std::string& problem)
                                    { reportLoadFailure("animation", path, problem); });
    if (!loaded || !animation->isReady() || animation->getFrames().empty())
    {
        delete animation;
        // A file the animation refused has had its line.
        if (loaded)
            reportLoadFailure("animation", file, "no frame could be read");
        return false;
    }
    // The table is keyed by the name the animation declares, not by its file. If another file
    // already supplied that name, the earlier animation and its group stay, the new one is
    // deleted, and false is returned without a report.
    const std::string name = animation->getName();
    registerName(name, group, false);
    if (!m_anims.emplace(name, animation).second)
    {
        deleteRefusedAnimation(animation, m_anims[name]);
        return false;
    }
    return true;
}

// Accepts an animation's name, the file of an animation sheet, or the path of a single animation
// file. For a sheet it calls itself for each animation that came from it.
void DataManager::unloadAnimation(const std::string& name)
{
    tools::ScopedLock lock(&m_mutex);
    const auto grouped = m_fileGroupedAnimations.find(name);
    if (grouped != m_fileGroupedAnimations.end())
    {
        // Copied because the calls in the loop run this same method, which can erase entries from
        // the table the list lives in.
        const std::list<std::string> animations = grouped->second;
        for (const std::string& animation : animations)
            unloadAnimation(animation);
        // The page picture goes after the animations cut from it. Its name is copied before the
        // entry is erased, since the string would be destroyed with the entry.
        const auto sheet = m_animationSpriteSheets.find(name);
        if (sheet != m_animationSpriteSheets.end())
        {
            const std::string pageName = sheet->second;
            m_animationSpriteSheets.erase(sheet);
            unloadImage(pageName, nullptr, false);
        }
        m_fileGroupedAnimations.erase(name);
    }

    auto found = m_anims.find(name);
    // Single animations are stored under their declared name, but a group entry may know them by
    // path. When a name with a slash or backslash is not found, the file is read again for the
    // name it declares, so the file must still be there.
    if (found == m_anims.end() && name.find_first_of("/\\") != std::string::npos)
    {
        const std::string declared = Animation::readNameFromFile(name);
        if (!declared.empty())
            found = m_anims.find(declared);
    }
    if (found != m_anims.end())
    {
        Animation* animation = found->second;
        m_anims.erase(found);
        delete animation;
    }
    unregisterName(name);
}

namespace
{

/// Registers name in group and hands object to the table, unless the name is taken there (object then stays
/// with the caller).
template <typename T>
bool keepNamed(DataManager& manager, std::map<std::string, T*>& table, const std::string& name,
               const std::string& group, std::unique_ptr<T>& object)
{
    // An earlier registration keeps its group. If the table refuses the object, unique_ptr still
    // owns it and deletes it when the caller returns; release() comes only once the table holds
    // the pointer.
    manager.registerName(name, group, false);
    if (!table.emplace(name, object.get()).second)
        return false;
    object.release();
    return true;
}

/// Loads a new T with load (its SFML loader) and keeps it under name; when it does not load, report is called
/// with SFML's lines.
template <typename T, typename Load, typename Report>
bool loadNamed(DataManager& manager, std::map<std::string, T*>& table, const std::string& name,
               const std::string& group, Load load, Report report)
{
    std::unique_ptr<T> object(new T());
    // Must exist before the load runs, so that the lines SFML writes on failure are caught for the
    // report.
    const SfmlErrorCapture capture;
    if (!load(*object))
    {
        report(capture.text());
        return false;
    }
    // The name is checked only after the file has been read, so loading a taken name does the
    // whole load, discards the result and returns false without a report.
    return keepNamed(manager, table, name, group, object);
}

// An unknown name has no object to delete but is still taken out of the registry; unregisterName
// ignores a name it does not know.
template <typename T>
void unloadNamed(DataManager& manager, std::map<std::string, T*>& table, const std::string& name)
{
    const auto found = table.find(name);
    if (found != table.end())
    {
        T* object = found->second;
        table.erase(found);
        delete object;
    }
    manager.unregisterName(name);
}

} // namespace

bool DataManager::loadSound(const std::string& name, const std::string& file, const std::string& group)
{
    tools::ScopedLock lock(&m_mutex);
    const std::string path = m_soundsBasePath + file;
    // Both lambdas capture by reference, which holds because loadNamed calls them before it
    // returns.
    return loadNamed(
        *this, m_sounds, name, group, [&](sf::SoundBuffer& sound) { return sound.loadFromFile(path); },
        [&](const std::string& problem) { reportLoadFailure("sound", path, problem); });
}

bool DataManager::loadMusic(const std::string& name, const std::string& file, const std::string& group)
{
    tools::ScopedLock lock(&m_mutex);
    const std::string path = m_musicsBasePath + file;
    // sf::Music streams from the file while it plays, so the file must stay available for as long
    // as the music is in the table. Success here means it was opened, not read through.
    return loadNamed(
        *this, m_musics, name, group, [&](sf::Music& music) { return music.openFromFile(path); },
        [&](const std::string& problem) { reportLoadFailure("music", path, problem); });
}

bool DataManager::loadFont(const std::string& name, const std::string& file, const std::string& group)
{
    tools::ScopedLock lock(&m_mutex);
    const std::string path = m_fontsBasePath + file;
    // sf::Font goes on reading glyphs from the file as they are needed, so the file must stay in
    // place while the font is in use.
    return loadNamed(
        *this, m_fonts, name, group, [&](sf::Font& font) { return font.loadFromFile(path); },
        [&](const std::string& problem) { reportLoadFailure("font", path, problem); });
}

bool DataManager::loadAnimationModel(const std::string& file, const std::string& group)
{
    // The model is read before the lock is taken, so other threads can use the manager meanwhile.
    // No base path is added to the file, and the name comes from the model itself.
    std::unique_ptr<AnimationModel> model(new AnimationModel(file));
    if (!model->isLoaded())
        return false;
    tools::ScopedLock lock(&m_mutex);
    return keepNamed(*this, m_animModels, model->getName(), group, model);
}

void DataManager::unloadSound(const std::string& name)
{
    tools::ScopedLock lock(&m_mutex);
    unloadNamed(*this, m_sounds, name);
}

void DataManager::unloadMusic(const std::string& name)
{
    tools::ScopedLock lock(&m_mutex);
    const auto found = m_musics.find(name);
    // SFML plays a music on a thread of its own that reads from the object, so playback is stopped
    // before the object is destroyed. A paused music counts as not stopped too.
    if (found != m_musics.end() && found->second->getStatus() != sf::SoundSource::Stopped)
        found->second->stop();
    unloadNamed(*this, m_musics, name);
}

void DataManager::unloadFont(const std::string& name)
{
    tools::ScopedLock lock(&m_mutex);
    unloadNamed(*this, m_fonts, name);
}

void DataManager::unloadAnimationModel(const std::string& name)
{
    tools::ScopedLock lock(&m_mutex);
    unloadNamed(*this, m_animModels, name);
}

// Images

Resource* DataManager::loadImage(const std::string& name, const std::string& file, Resource::Listener* listener,
                                 bool background, const std::string& group)
{
    std::string path = file;
    // Only background loads look for the other variant, and path then becomes that file. A
    // resolved path skips the check below that the file exists.
    const bool resolved = background && resolveHdVariant(path);
    const std::string extension = getFileExtension(path);

    if (!resolved)
    {
        // Splits after the last slash: "img/hero.png" gives "img/" and "hero.png". A backslash is
        // considered only when there is no slash, and a bare file name gives an empty directory.
        std::string::size_type separator = path.rfind('/');
        if (separator == std::string::npos)
            separator = path.rfind('\\');
        const std::string directory = separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
        const std::string fileName = separator == std::string::npos ? path : path.substr(separator + 1);
        if (!fileIsInDirectory(directory, fileName))
        {
            reportLoadFailure(extension == "txt" ? "sprite sheet" : "picture", path);
            return nullptr;
        }
    }

    // A sprite sheet has no single image to return, so success is the queue's notQueued() marker.
    // Callers may test it against null but must not use it as a picture.
    if (extension == "txt")
        return loadSpriteSheet(path, group) ? ResourceBackgroundQueue::notQueued() : nullptr;
    return loadImageFile(name, path, listener, nullptr, background, group);
}

// Goes straight to loadImageFile: this overload does not look for a variant, check for the file
// beforehand or treat .txt as a sprite sheet.
Resource* DataManager::loadImage(const std::string& name, const std::string& file, Resource::Callback callback,
                                 bool background, const std::string& group)
{
    return loadImageFile(name, file, nullptr, callback, background, group);
}

// Sends a literal nullptr to the listener overload, so such a call gets its variant, existence and
// sprite sheet handling.
Resource* DataManager::loadImage(const std::string& name, const std::string& file, std::nullptr_t, bool background,
                                 const std::string& group)
{
    return loadImage(name, file, static_cast<Resource::Listener*>(nullptr), background, group);
}

Resource* DataManager::loadImageFile(const std::string& name, const std::string& path, Resource::Listener* listener,
                                     Resource::Callback callback, bool background, const std::string& group)
{
    tools::ScopedLock lock(&m_mutex);
    // The name alone decides. If it is in the table, that image is returned whatever its path, and
    // the listener, callback and group of this call are not used.
    const auto existing = m_images.find(name);
    if (existing != m_images.end())
        return existing->second.get();

    Image* image = new Image(name, path);
    // The first handle: every handle made from the image later joins this one's counter block.
    const tools::SharedCounted<Resource> keep(image);
    // Attached before the request is made, because a background load may finish before the posting
    // call has returned.
    if (listener != nullptr)
        image->addListener(listener);
    if (callback != nullptr)
        image->setCallback(callback);

    Resource* result = nullptr;
    if (background)
    {
        // Posting takes the queue's locks, which are never taken under this one.
        m_mutex.unlock();
        // The unlock gives back one level of the mutex only, so it is really free here only if the
        // caller did not hold it already. That makes background loading unsuitable from code
        // inside the lock.
        result = requestLoad(*image, true);
        m_mutex.lock();
    }
    else
    {
        result = requestLoad(*image, false);
    }

    // A failed load leaves the name unregistered. On success, true moves an already registered
    // name to this group, so the latest load decides the image's group.
    if (result != nullptr)
        registerName(name, group, true);
    return result;
}

int DataManager::unloadImage(const std::string& name, Resource::Listener* listener, bool background)
{
    std::string key = name;
    // A sprite sheet is unloaded through its page picture: "ui/menu.txt" becomes "ui/menu.png".
    // The page must therefore be in the table under the sheet's name with that extension.
    if (key.find(".txt") != std::string::npos)
        key = key.substr(0, key.rfind('.')) + ".png";
    return releaseImage(key, listener, nullptr, background, true);
}

// Uses the name exactly as given and leaves region images alone, unlike the listener overload.
int DataManager::unloadImage(const std::string& name, Resource::Callback callback, bool background)
{
    return releaseImage(name, nullptr, callback, background, false);
}

int DataManager::unloadImage(const std::string& name, std::nullptr_t, bool background)
{
    return unloadImage(name, static_cast<Resource::Listener*>(nullptr), background);
}

int DataManager::releaseImage(const std::string& key, Resource::Listener* listener, Resource::Callback callback,
                              bool background, bool releaseRegions)
{
    tools::ScopedLock lock(&m_mutex);
    const auto found = m_images.find(key);
    if (found == m_images.end())
        return 0;
    // This copy keeps the image alive after its table entry is gone, while the listener and
    // callback are attached and the request is carried out.
    const tools::SharedCounted<Resource> handle = found->second;
    if (listener != nullptr)
        handle->addListener(listener);
    if (callback != nullptr)
        handle->setCallback(callback);

    Image* image = dynamic_cast<Image*>(handle.get());
    // Done while the page is still in the table. Releasing regions may come back into the manager
    // by name, which works only because this thread can lock the mutex again.
    if (releaseRegions && image != nullptr && image->hasRegionImages())
        image->releaseRegionImages();

    if (!background)
    {
        // With the entry already gone, unloadImageNow finds no image and only unregisters the
        // name. The image itself lasts at least until the local handle goes out of scope.
        m_images.erase(key);
        return requestUnload(*handle, false);
    }

    // The entry stays until the worker's unloadImageNow removes it: the queue takes an unload only for a
    // name whose image is still in the table, and the request holds the image until its listeners are told.
    m_mutex.unlock();
    const int queued = requestUnload(*handle, true);
    m_mutex.lock();
    if (queued == 0)
    {
        const auto entry = m_images.find(key);
        // The mutex was free for a while, so another thread may have put a new image under this
        // key. The entry is removed only if it still holds the image this call began with.
        if (entry != m_images.end() && entry->second.get() == handle.get())
            m_images.erase(entry);
    }
    return queued;
}

Resource* DataManager::requestLoad(Resource& resource, bool background)
{
    ResourceRequest request;
    request.type = ResourceRequest::Load;
    request.resource = &resource;
    request.name = resource.getName();
    request.path = resource.getPath();
    // Joins the block of the handle that already holds the resource (made here when none does).
    request.handle = tools::SharedCounted<Resource>(&resource);
    if (background)
    {
        resource.setBackgroundLoad(true);
        SFMLManager::getInstance();
        // The image enters the table before it is posted, so a second request for the same name
        // finds it in loadImageFile instead of starting another load.
        if (!registerImage(request))
            tools::Logger::print(stdout, "[Resource] Image already registered\n");
        return getBackgroundQueue()->post(request);
    }
    const tools::SharedCounted<Resource> loaded = loadImageNow(request);
    // An empty handle, meaning a failed load, becomes null. On success the raw pointer stays good
    // after the local handle goes, because loadImageNow has put a handle in the table.
    return dynamic_cast<Image*>(loaded.get()) != nullptr ? loaded.get() : nullptr;
}

int DataManager::requestUnload(Resource& resource, bool background)
{
    ResourceRequest request;
    request.type = ResourceRequest::Unload;
    request.resource = &resource;
    request.name = resource.getName();
    request.path = resource.getPath();
    if (background)
    {
        // The request holds the resource until its listeners have heard the result.
        request.handle = tools::SharedCounted<Resource>(&resource);
        return getBackgroundQueue()->post(request) != ResourceBackgroundQueue::notQueued() ? 1 : 0;
    }
    // The foreground request carries no handle: the caller's keeps the image alive. unloadImageNow
    // returns true on each of its paths, so this gives 1.
    return unloadImageNow(request) ? 1 : 0;
}

ResourceBackgroundQueue* DataManager::getBackgroundQueue()
{
    return ResourceBackgroundQueue::getInstance(*this);
}

// Switches a path to the variant the mode asks for. With suffix "-hd", mode 2 or 3 turns
// "img/hero-hd.png" into "img/hero.png", and other modes do the reverse, provided the target
// exists. False leaves the path unchanged.
bool DataManager::resolveHdVariant(std::string& file)
{
    const std::string suffix = getHdSuffix();
    if (m_hdMode == 2 || m_hdMode == 3)
    {
        const std::string::size_type at = file.find(suffix);
        // Searching for an empty suffix succeeds at position 0, so it needs its own test.
        // Otherwise the same path would come out as a resolved one.
        if (suffix.empty() || at == std::string::npos)
            return false;
        const std::string standard = file.substr(0, at) + file.substr(at + suffix.size());
        if (!fileIsInDirectory(std::string(), standard))
            return false;
        file = standard;
        return true;
    }

    // A path that already carries the suffix, even in a directory name, is accepted as it is
    // without looking on disk.
    if (file.find(suffix) != std::string::npos)
        return true;
    std::string::size_type separator = file.rfind('/');
    if (separator == std::string::npos)
        separator = file.rfind('\\');
    if (separator == std::string::npos)
        return false;
    const std::string directory = file.substr(0, separator + 1);
    const std::string fileName = file.substr(separator + 1);
    // The dot is searched for in the file name only, so one in a directory, as in "v1.2/hero", is
    // not taken for an extension. For "hero.png" it is at 4, which splits the name into "hero" and
    // "png" around the suffix.
    const std::string::size_type dot = fileName.rfind('.');
    if (dot == std::string::npos)
        return false;
    const std::string hd = fileName.substr(0, dot) + suffix + "." + fileName.substr(dot + 1);
    if (!fileIsInDirectory(directory, hd))
        return false;
    file = directory + hd;
    return true;
}

// False when the name is taken; the handle already there stays.
bool DataManager::registerImage(const ResourceRequest& request)
{
    tools::ScopedLock lock(&m_mutex);
    return m_images.emplace(request.name, request.handle).second;
}

// Loads a batch in the foreground, with the PNG files decoded ahead. The pixels pass to
// loadImageNow through m_decodedAhead, keyed by full path; other files are read there in the usual
// way.
void DataManager::loadImages(const std::vector<std::string>& files, const std::string& group, unsigned maxThreads)
{
    std::vector<std::string> paths;
    {
        tools::ScopedLock lock(&m_mutex);
        for (const std::string& file : files)
        {
            const std::string path = m_imagesBasePath + file;
            // Skips pictures already in the table and repeats within the batch. The order of files
            // is kept, and the second loop depends on that.
            if (getFileExtension(file) == "png" && m_images.find(file) == m_images.end() &&
                std::find(paths.begin(), paths.end(), path) == paths.end())
                paths.push_back(path);
        }
    }
    PictureDecodeAhead ahead(paths, maxThreads);
    std::size_t next = 0;
    std::set<std::string> tried;
    for (const std::string& file : files)
    {
        if (!tried.insert(file).second)
            continue;
        const std::string path = m_imagesBasePath + file;
        // Since paths follows the order of files, one index is enough. For a.png, b.jpg, a.png,
        // c.png, paths holds a and c: a takes index 0, b matches nothing, the repeat is skipped by
        // tried, and c takes index 1.
        if (next < paths.size() && path == paths[next])
        {
            // The index advances even when a picture has no pixels, or each later file would miss
            // its match. Such a file is then read from disk by loadImageNow.
            PictureDecodeAhead::Picture picture = ahead.take(next++);
            if (picture.pixels)
            {
                tools::ScopedLock lock(&m_mutex);
                m_decodedAhead[path] = std::move(picture);
            }
        }
        loadImage(file, file, nullptr, false, group);
        tools::ScopedLock lock(&m_mutex);
        // Normally loadImageNow has already used the pixels. If loadImage returned earlier,
        // because the file is missing or the name has been loaded meanwhile, they are dropped here
        // instead of staying in memory.
        m_decodedAhead.erase(path);
    }
}

tools::SharedCounted<Resource> DataManager::loadImageNow(const ResourceRequest& request)
{
    Image* image = dynamic_cast<Image*>(request.resource);
    if (image == nullptr)
        return tools::SharedCounted<Resource>();
    tools::ScopedLock lock(&m_mutex);
    const std::string path = m_imagesBasePath + request.path;
    const auto ahead = m_decodedAhead.find(path);
    if (ahead != m_decodedAhead.end())
    {
        // The pixels are moved out and their entry erased, so they serve one load and are freed
        // when this block ends, whether the load succeeds or not.
        const PictureDecodeAhead::Picture picture = std::move(ahead->second);
        m_decodedAhead.erase(ahead);
        const SfmlErrorCapture capture;
        if (!image->loadFromPixels(path, picture.pixels.get(), static_cast<unsigned>(picture.width),
                                   static_cast<unsigned>(picture.height)))
        {
            reportLoadFailure("picture", path, capture.text());
            return tools::SharedCounted<Resource>();
        }
    }
    else
    {
        const SfmlErrorCapture capture;
        if (!image->loadFromFile(path))
        {
            reportLoadFailure("picture", path, capture.text());
            return tools::SharedCounted<Resource>();
        }
    }
    // Reached only after a successful load, so a foreground image that fails never enters the
    // table. It has no effect when the name is already there.
    registerImage(request);
    SFMLManager::getInstance()->flushGL(false);
    return request.handle;
}

bool DataManager::unloadImageNow(const ResourceRequest& request)
{
    tools::ScopedLock lock(&m_mutex);
    const auto found = m_images.find(request.name);
    if (found != m_images.end())
    {
        // The name now belongs to another image, so that image and its registration are left alone
        // and the request counts as done.
        if (request.resource != nullptr && found->second.get() != request.resource)
            return true;
        // The entry's handle may be the image's last: let it go after the tables are consistent.
        const tools::SharedCounted<Resource> released = found->second;
        m_images.erase(found);
        unregisterName(request.name);
        return true;
    }
    // This is the path of a foreground unload, where releaseImage has already removed the entry
    // and only the registration is left.
    unregisterName(request.name);
    return true;
}

// Decodes into a new image, not the request's resource, and touches neither the tables nor the
// request. The pixels can thus be prepared without holding the lock; the caller gets the only
// handle, or an empty one on failure.
tools::SharedCounted<Resource> DataManager::loadImageThreaded(const ResourceRequest& request, float budget, float pause,
                                                              tools::TimeSource* time)
{
    Image* decoded = new Image(request.name, request.path);
    tools::SharedCounted<Resource> handle(decoded);
    const std::string path = m_imagesBasePath + request.path;
    const SfmlErrorCapture capture;
    if (!decoded->loadFromFileThrottled(path, budget, pause, time))
    {
        reportLoadFailure("picture", path, capture.text());
        return tools::SharedCounted<Resource>();
    }
    return handle;
}

void DataManager::reportLoadFailure(const char* kind, const std::string& path, const std::string& problem)
{
    tools::ScopedLock lock(&m_mutex);
    // Each pair of kind and path is reported once in the manager's lifetime. A later failure of
    // the same file is silent, even if its problem text differs.
    if (m_reportedFailures.emplace(kind, path).second)
        tools::LoadFailure::report(kind, path, problem);
}

void DataManager::discardImage(const std::string& name, const Resource* image)
{
    tools::ScopedLock lock(&m_mutex);
    const auto found = m_images.find(name);
    // Compares the image as well as the name, so a newer image stored under the same name
    // survives.
    if (found == m_images.end() || found->second.get() != image)
        return;
    const tools::SharedCounted<Resource> released = found->second;
    m_images.erase(found);
    unregisterName(name);
}

// Release and diagnostics

void DataManager::dropImage(const std::string& name)
{
    unloadImage(name, nullptr, false);
    // Needed in addition to the unload: for "ui/menu.txt" that call works on "ui/menu.png", and
    // for a name with no image it returns before reaching the registry.
    unregisterName(name);
}

void DataManager::releaseAll()
{
    tools::ScopedLock lock(&m_mutex);
    // Destroying an image may call back into the manager (an atlas page releases its regions by name), so
    // the images leave the table before any is destroyed.
    std::map<std::string, tools::SharedCounted<Resource>> images;
    // Images still held by handles elsewhere survive this; the manager only gives up its own.
    images.swap(m_images);
    while (!images.empty())
        images.erase(images.begin());

    deleteAll(m_anims);
    deleteAll(m_animModels);
    deleteAll(m_sounds);
    // Stopped before deletion for the same reason as in unloadMusic.
    for (auto& music : m_musics)
    {
        if (music.second->getStatus() != sf::SoundSource::Stopped)
            music.second->stop();
    }
    deleteAll(m_musics);
    deleteAll(m_fonts);
}

void DataManager::dump(std::ostream& out)
{
    tools::ScopedLock lock(&m_mutex);
    const std::string stars(40, '*');
    out << stars << "\n";
    out << "DataManager content : \n\n";
    // The sizes are read under one lock, so the counts belong to the same moment. Only counts are
    // written, no names.
    const std::pair<const char*, std::size_t> lines[] = {
        {"Resource Groups : ", m_groups.size()},
        {"GroupMapping : ", m_groupMapping.size()},
        {"InvGroupMapping : ", m_invGroupMapping.size()},
        {"Images : ", m_images.size()},
        {"Anims : ", m_anims.size()},
        {"Anims Models : ", m_animModels.size()},
        {"file grouped animations : ", m_fileGroupedAnimations.size()},
        {"Animations sprite sheets : ", m_animationSpriteSheets.size()},
        {"Sounds : ", m_sounds.size()},
        {"Musics : ", m_musics.size()},
        {"Fonts : ", m_fonts.size()},
    };
    for (const auto& line : lines)
        out << line.first << line.second << " Elements\n";
    out << stars << "\n\n";
    out.flush();
}

void DataManager::dump()
{
    std::ostringstream text;
    dump(text);
    // The text goes through "%s" so that a percent sign in it is not read as a format.
    tools::Logger::print(stdout, "%s", text.str().c_str());
}

// Settings

const sf::Texture& DataManager::getDefaultTexture()
{
    tools::ScopedLock lock(&m_mutex);
    // Made on the first request, not in the constructor, because creating a texture needs a
    // graphics context. The reference stays good for as long as the manager lives.
    if (!m_defaultTexture)
    {
        m_defaultTexture = std::make_unique<sf::Texture>();
        m_defaultTexture->create(1, 1);
    }
    return *m_defaultTexture;
}

void DataManager::setGridCells(float columns, float rows)
{
    const sf::VideoMode& mode = SFMLManager::getInstance()->getVideoMode();
    // Cells are rounded down to whole pixels, so the grid never exceeds the screen but may leave a
    // strip uncovered: 1366 pixels in 10 columns gives 136 each and leaves 6. Both counts must be
    // above zero.
    m_gridCellSize = kinra::Vector2<float>(std::floor(static_cast<float>(mode.width) / columns),
                                           std::floor(static_cast<float>(mode.height) / rows));
}

// Takes the size as given, without the rounding that setGridCells does.
void DataManager::setGridCellSize(float x, float y)
{
    m_gridCellSize = kinra::Vector2<float>(x, y);
}

} // namespace ombel
