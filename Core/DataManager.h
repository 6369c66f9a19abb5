#ifndef OMBEL_DATAMANAGER_H
#define OMBEL_DATAMANAGER_H

#include "Core/PictureDecodeAhead.h"
#include "Core/Resource.h"
#include "Core/ResourceStore.h"
#include "Physics/Vector2.h"
#include "utils/RecursiveMutex.h"
#include "utils/SharedCounted.h"
#include "utils/Singleton.h"

#include <SFML/Graphics/Texture.hpp>

#include <cstddef>
#include <iosfwd>
#include <istream>
#include <list>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sf
{
class Font;
class Music;
class SoundBuffer;
} // namespace sf

namespace tools
{
class TimeSource;
}

namespace ombel
{

class Animation;
class AnimationModel;
class ResourceBackgroundQueue;
struct ResourceRequest;

/// The resource manager: keeps every loaded image, animation, animation model, sound, music and font by name,
/// remembers the group each name was loaded under, holds the groups declared by the resource list and loads
/// or releases a group by name. Used by the main thread, the resource worker and loading threads: one
/// re-entrant lock serialises every operation on its tables, and it never posts to the background queue
/// while holding it.
///
/// Requests flow one way: the manager decides between loading at once and posting to the background queue,
/// which it makes with itself as the queue's store; the queue's worker decodes through that store.
///
/// Ownership: the manager owns every table entry (images through their shared handles). A raw pointer it
/// returns (animation, model, sound, music, font) stays valid until that entry is unloaded or released
/// (unload*, unloadGroup, releaseAll, destroyInstance); a handle keeps its image alive on its own.
class DataManager : public ResourceStore, public tools::Singleton<DataManager, tools::Teardown::Published>
{
public:
    /// Group entries: kind ("image", "font", "sound", "music", "anim") -> (name, file).
    using GroupEntries = std::multimap<std::string, std::pair<std::string, std::string>>;

    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;

    // Getters: copies taken under the lock; null or empty when absent or when the name rule fails.

    /// Needs the name registered (in any group); the group is not used.
    tools::SharedCounted<Resource> getImage(std::string name, const std::string& group = std::string());
    /// getImage(name).
    tools::SharedCounted<Resource> findImage(const std::string& name) override;
    /// Whether the image table has an entry of name, registered or not.
    bool containsImage(const std::string& name) const;
    /// Needs the name registered only when group is not empty.
    Animation* getAnimation(std::string name, const std::string& group = std::string());
    AnimationModel* getAnimationModel(std::string name, const std::string& group = std::string());
    sf::SoundBuffer* getSound(std::string name, const std::string& group = std::string());
    sf::Music* getMusic(std::string name, const std::string& group = std::string());
    /// Needs the name registered under exactly this group.
    sf::Font* getFont(std::string name, const std::string& group = std::string());

    // Adders: true when inserted, false when the name is present (the entry stays). None registers the name.

    /// The image is owned by a handle from here on: when the name exists it is destroyed.
    bool insertImage(const std::string& name, Resource* image);
    /// Takes animation under its own name and returns it, or, when the name is taken, deletes it (sparing the
    /// images the registered one shows) and returns the registered one. Null gives null. The name is not
    /// registered in a group.
    Animation* adoptAnimation(std::unique_ptr<Animation> animation);
    /// When the name exists the caller keeps the object; otherwise the manager owns it.
    bool addAnimation(const std::string& name, Animation* animation);
    /// Deletes refused (owned by the caller until then), an animation refused under a taken name, sparing the
    /// images that kept (may be null; read during the call) shows.
    static void deleteRefusedAnimation(Animation* refused, const Animation* kept);
    /// The same rule for the objects below: owned by the manager when added, kept by the caller when refused.
    bool addAnimationModel(const std::string& name, AnimationModel* model);
    bool addSound(const std::string& name, sf::SoundBuffer* sound);
    bool addMusic(const std::string& name, sf::Music* music);
    bool addFont(const std::string& name, sf::Font* font);

    // Name registry and groups

    /// Records a successful load of name under group. replaceGroup (images) moves an already registered
    /// name to group; otherwise the first group stays.
    void registerName(const std::string& name, const std::string& group, bool replaceGroup);
    /// Forgets one (group, name) pair and the name's group; nothing when the name is not registered.
    void unregisterName(const std::string& name);
    /// Declares an entry of a group, making the group when new.
    void addToGroup(const std::string& kind, const std::string& name, const std::string& file,
                    const std::string& group);
    /// Loads the group's entries of kind (every entry when it has none of that kind).
    void loadGroup(const std::string& group, const std::string& kind = std::string());
    /// Releases the group's entries of kind (every entry when it has none of that kind); entries stay declared.
    void unloadGroup(const std::string& group, const std::string& kind = std::string());
    std::map<std::string, tools::SharedCounted<Resource>> getImagesOfGroup(const std::string& group);
    std::map<std::string, Animation*> getAnimationsOfGroup(const std::string& group);
    /// A copy of the declared groups.
    std::map<std::string, GroupEntries> getGroups() const;

    /// Reads a resource list (declares its groups; loads only animation folders met by a directory scan) and
    /// the lists it includes. False without a message when it cannot be read; false as well for a list that
    /// is already being read (an include cycle).
    [[nodiscard]] bool loadResourceFile(const std::string& file);
    /// Declares one entry per file of directory whose extension is one of the "|"-separated extensions.
    void addImagesFromDirectory(const std::string& directory, const std::string& extensions, const std::string& group);
    void addFontsFromDirectory(const std::string& directory, const std::string& extensions, const std::string& group);
    void addSoundsFromDirectory(const std::string& directory, const std::string& extensions, const std::string& group);
    void addMusicsFromDirectory(const std::string& directory, const std::string& extensions, const std::string& group);
    /// Loads directory at once when it is an animation folder, then declares its files of the extensions
    /// ("infoAnim" when none) as animation entries.
    void addAnimationsFromDirectory(const std::string& directory, const std::string& extensions,
                                    const std::string& group);

    // Atlases

    /// Reads a sprite-sheet atlas: every region becomes an image drawing part of the page. False when the file
    /// cannot be opened.
    [[nodiscard]] bool loadSpriteSheet(const std::string& file, const std::string& group);
    /// Reads an animation atlas from stream: every region becomes a frame of the animation of its name.
    [[nodiscard]] bool loadAnimationSheet(std::istream& stream, const std::string& file, const std::string& group);

    // Animations, sounds, musics, fonts and animation models

    /// Loads an animation file, an animation folder or an animation atlas; true when an animation was added
    /// or an atlas gave at least one. A file that cannot be opened or gives no frame (a cut file) is logged the
    /// first time only, whichever loader asks for it (each request still tries it), as loadImage logs a picture.
    [[nodiscard]] bool loadAnimation(const std::string& file, const std::string& group);
    /// Releases an animation by name, or every animation of an atlas (and the page it loaded) by its file.
    void unloadAnimation(const std::string& name);
    /// False when the file does not load or the name is taken. A file that does not load is logged as by
    /// loadAnimation; musics and fonts alike.
    [[nodiscard]] bool loadSound(const std::string& name, const std::string& file, const std::string& group);
    [[nodiscard]] bool loadMusic(const std::string& name, const std::string& file, const std::string& group);
    [[nodiscard]] bool loadFont(const std::string& name, const std::string& file, const std::string& group);
    [[nodiscard]] bool loadAnimationModel(const std::string& file, const std::string& group);
    void unloadSound(const std::string& name);
    /// Stops a playing music before deleting it.
    void unloadMusic(const std::string& name);
    void unloadFont(const std::string& name);
    void unloadAnimationModel(const std::string& name);

    // Images

    /// Loads file under name into group, at once or on the resource worker. listener (not owned) must stay
    /// until it removes itself from the image; (background, choosing the HD
    /// variant). Returns the image (the one already loaded under the name, if any); for a background load the
    /// queue did not take, the queue's not-queued value; null when the file is missing or cannot be loaded.
    /// A ".txt" file is read as a sprite-sheet atlas: the result is then only a mark of success (not null, no
    /// image, ResourceBackgroundQueue::notQueued()), the regions being reached by their names. A file that does
    /// not load is logged the first time only, whichever screen asks for it (each request still tries it).
    Resource* loadImage(const std::string& name, const std::string& file, Resource::Listener* listener, bool background,
                        const std::string& group);
    /// The same with a plain callback in place of the listener: no atlas, no HD variant, no existence test.
    Resource* loadImage(const std::string& name, const std::string& file, Resource::Callback callback, bool background,
                        const std::string& group);
    /// Without listener nor callback.
    Resource* loadImage(const std::string& name, const std::string& file, std::nullptr_t, bool background,
                        const std::string& group);
    /// Releases the image of name (a ".txt" atlas name releases its ".png" page) with its region images.
    /// listener: as for loadImage.
    /// Returns the image's unload result, 0 when no image has that name.
    int unloadImage(const std::string& name, Resource::Listener* listener, bool background);
    /// The same with a plain callback: no ".txt" mapping, region images are not released.
    int unloadImage(const std::string& name, Resource::Callback callback, bool background);
    int unloadImage(const std::string& name, std::nullptr_t, bool background);
    /// loadImage(file, file, nullptr, false, group) once for each file in order (a file named again is not tried
    /// again), on the calling thread (the one owning
    /// the OpenGL context), with the PNG files not loaded yet decoded ahead by PictureDecodeAhead on up to
    /// maxThreads threads (the calling one among them; 0: one per core the calling thread may run on, at most
    /// PictureDecodeAhead::MaxThreads). A file the engine's decoder refuses loads as loadImage does (SFML, the same
    /// failure report).
    void loadImages(const std::vector<std::string>& files, const std::string& group, unsigned maxThreads = 0);
    /// Loads resource (owned by a handle; the manager joins it) at once, or in the background: registers it
    /// undecoded under its name and posts a load to the background queue. Returns resource when loaded (at
    /// once) or queued, null when a load at once failed, ResourceBackgroundQueue::notQueued() when the queue
    /// did not take the request.
    Resource* requestLoad(Resource& resource, bool background);
    /// Releases resource at once (1), or posts an unload (1 when queued, else 0); the request holds the
    /// resource until its listeners have heard the result.
    int requestUnload(Resource& resource, bool background);
    /// The background queue, made on first use with this manager as its store (owned by the queue class
    /// until ResourceBackgroundQueue::destroyInstance, which must come before this manager's).
    ResourceBackgroundQueue* getBackgroundQueue();

    /// Adjusts file to the HD mode; true when the file name now fits it.
    bool resolveHdVariant(std::string& file);
    /// Puts the request's handle in the image table; false when the name is present.
    bool registerImage(const ResourceRequest& request);
    /// Decodes the request's image at once and registers it; the handle, empty on failure.
    tools::SharedCounted<Resource> loadImageNow(const ResourceRequest& request);
    /// Removes the request's image from the table and forgets its name; always true. A table entry that holds
    /// another image (loaded again under the name meanwhile) stays.
    bool unloadImageNow(const ResourceRequest& request) override;
    /// Worker thread, without the lock: decodes the request's file into a new image of its own (the
    /// registered image is filled on the main thread when the result is delivered). The new image's handle,
    /// empty on failure. time drives the slicing (null: the steady clock).
    tools::SharedCounted<Resource> loadImageThreaded(const ResourceRequest& request, float budget, float pause,
                                                     tools::TimeSource* time = nullptr) override;
    /// Forgets name when its table entry is image, so that a later load makes and queues a new one.
    void discardImage(const std::string& name, const Resource* image) override;
    /// unloadImage(name) at once, then unregisterName(name).
    void dropImage(const std::string& name) override;

    // Release and diagnostics

    /// Drops every loaded resource; names stay registered and groups declared.
    void releaseAll();
    /// Writes the size of every table.
    void dump(std::ostream& out);
    void dump();

    // Settings

    /// A 1 x 1 texture, made on first use, owned by the manager.
    const sf::Texture& getDefaultTexture();
    const kinra::Vector2<float>& getGridCellSize() const { return m_gridCellSize; }
    kinra::Vector2<float> getGridCellSizeCopy() const { return m_gridCellSize; }
    /// Cell size = the window's video mode divided into columns and rows, floored.
    void setGridCells(float columns, float rows);
    void setGridCellSize(float x, float y);
    /// 2 and 3 prefer standard files, any other value "-hd" files.
    void setHdMode(int mode) { m_hdMode = mode; }
    int getHdMode() const { return m_hdMode; }
    std::string getHdSuffix() const { return m_hdSuffix; }
    void setHdSuffix(const std::string& suffix) { m_hdSuffix = suffix; }

private:
    DataManager();
    ~DataManager() override;

    bool isRegistered(const std::string& name) const;
    /// Logs that the kind ("picture", "sprite sheet", "animation", "sound", "music", "font") of file at path did
    /// not load, with problem (what was wrong in it, SFML's lines), the first time only for that kind and path,
    /// whichever loader asks. Any thread.
    void reportLoadFailure(const char* kind, const std::string& path, const std::string& problem = "");
    /// Makes, loads and registers the image of path under name (the one already there, if any).
    Resource* loadImageFile(const std::string& name, const std::string& path, Resource::Listener* listener,
                            Resource::Callback callback, bool background, const std::string& group);
    /// Releases the image of key, with its region images when releaseRegions is set.
    int releaseImage(const std::string& key, Resource::Listener* listener, Resource::Callback callback, bool background,
                     bool releaseRegions);
    /// Declares one entry of kind per file of directory with one of the extensions.
    void addFilesFromDirectory(const std::string& kind, const std::string& directory, const std::string& extensions,
                               const std::string& group);
    /// The entries of group selected by kind, in table order.
    std::list<std::pair<std::string, std::pair<std::string, std::string>>> selectGroup(const std::string& group,
                                                                                       const std::string& kind);

    friend class tools::Singleton<DataManager, tools::Teardown::Published>;

    mutable tools::RecursiveMutex m_mutex;

    std::map<std::string, std::list<std::string>> m_fileGroupedAnimations;
    std::map<std::string, std::string> m_animationSpriteSheets;
    std::map<std::string, GroupEntries> m_groups;
    std::unique_ptr<sf::Texture> m_defaultTexture;
    std::multimap<std::string, std::string> m_groupMapping;
    std::map<std::string, std::string> m_invGroupMapping;
    std::string m_imagesBasePath;
    std::map<std::string, tools::SharedCounted<Resource>> m_images;
    /// Pictures decoded ahead by loadImages, by full path, taken by loadImageNow; empty outside loadImages.
    std::map<std::string, PictureDecodeAhead::Picture> m_decodedAhead;
    /// (kind, path) of the files whose failure has been logged.
    std::set<std::pair<std::string, std::string>> m_reportedFailures;
    std::string m_animationsBasePath;
    std::map<std::string, Animation*> m_anims;
    std::map<std::string, AnimationModel*> m_animModels;
    std::string m_soundsBasePath;
    std::string m_musicsBasePath;
    std::map<std::string, sf::SoundBuffer*> m_sounds;
    std::map<std::string, sf::Music*> m_musics;
    std::string m_fontsBasePath;
    std::map<std::string, sf::Font*> m_fonts;
    kinra::Vector2<float> m_gridCellSize;
    int m_hdMode;
    std::string m_hdSuffix;
};

} // namespace ombel

#endif
