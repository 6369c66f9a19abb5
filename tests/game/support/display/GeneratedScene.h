#ifndef TESTS_GAME_DISPLAY_GENERATEDSCENE_H
#define TESTS_GAME_DISPLAY_GENERATEDSCENE_H

#include "datagen/Rgba.h"
#include "support/ScrollWorld.h"
#include "support/display/ScratchDataFolder.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/View.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testsupport
{

/// The current player and the watched entity after each frame of GeneratedScene::play.
struct SceneRun
{
    struct Frame
    {
        /// The current player's.
        int health;
        /// The watched entity is still in the list it was handed to.
        bool listed;
        /// The watched entity's health while listed, when it is a Character; else -1.
        int watchedHealth;
    };

    /// The current player's health before the first frame.
    int startHealth = 0;
    std::vector<Frame> frames;

    /// The frames (from 0) at which the current player's health dropped.
    std::vector<int> hurtFrames() const;
    /// The first frame after which the watched entity is no longer listed; -1 while it stays.
    int leftListFrame() const;
    /// The frames at which the watched character's health dropped while it stayed listed (a blow that removes it
    /// shows in leftListFrame only).
    std::vector<int> blowFrames() const;
};

/// A side-view scene on the generated data tree, drawn for real (an X server is needed; the test is skipped
/// without DISPLAY):
/// - the working directory is a scratch folder three levels below a link to the generated Data, so constructors
///   load the generated files; the game's shared pictures and animations (those loaded at start) and the bonus
///   pictures are loaded, and the window manager's off-screen texture (1280 x 720) is made;
/// - the ScrollWorld level (floor top y 1000, x 0 to 2000, a wall at x 0 to 100) with the real side-view hero
///   standing on the floor at x 1000 with the sword, the bow and 10 arrows, and a current recording screen state,
///   whose cursor is the bow's target (makeCurrentState(flag) sets another state flag);
/// - each frame of play: the view centred on focus, the mouse over aim, the picture cleared and the floor painted,
///   then EntityFixture::tick (physics step, entities drawn into the picture, GameManager::update).
/// An entity handed over with add is watched: each frame tells whether it is still in its list. Another kind of
/// player may be made current (switchPlayerKind): play follows the current player, and ScrollWorld's hero is then
/// gone.
class GeneratedScene : public ScrollWorld
{
protected:
    void SetUp() override;
    void TearDown() override;
    /// The game's shared resources from the generated files instead of the fakes, with the off-screen texture.
    void loadResources() override;

    /// Loads an animation file given below the data folder ("Asset/..."), as a level does for the kinds whose
    /// animations it loads.
    void loadAnimationFile(const std::string& file);
    /// Hands entity to GameManager's characters (its objects with toObjects), which own it from then on, and
    /// watches it. The pointer returned is valid while the entity is listed.
    template <class T>
    T* add(std::unique_ptr<T> entity, bool toObjects = false)
    {
        T* raw = entity.get();
        addEntity(std::unique_ptr<Entity>(entity.release()), toObjects);
        return raw;
    }
    void addEntity(std::unique_ptr<Entity> entity, bool toObjects);
    /// Whether the watched entity is in the list it was handed to (compared by address only).
    bool watchedListed() const;

    /// Runs frames frames of dt with the script's held keys, frame numbers counting from 0 for this call.
    SceneRun play(const InputScript& script, int frames, float dt = 0.025f);

    /// The last frame's picture.
    sf::Image picture() const;
    /// The pixels of the last frame inside the world area whose every channel lies within tolerance of colour.
    int pixelsNear(const sf::FloatRect& area, datagen::Rgba colour, int tolerance = 24) const;
    /// The manifest's key colour of file (below "Data/"); a failure when the manifest lacks it.
    datagen::Rgba key(const std::string& file) const;
    /// pixelsNear the manifest's key colour of file inside entity's sprite as last placed; 0 without a sprite.
    int keyPixels(const Entity& entity, const std::string& file, int tolerance = 24) const;
    /// Saves the last frame's picture as <build>/game-artifacts/<test suite>/<name>.png.
    void saveScreenshot(const std::string& name) const;

    /// Run at the start of each frame of play with its number (from 0 for the call), while the picture still shows
    /// the previous frame: a scene moving its aim, probing the picture...
    std::function<void(int)> eachFrame;
    /// The view's centre; the current player's position 100 px up when unset.
    std::optional<kinra::Vector2<float>> focus;
    /// The world point the mouse is moved over each frame; it stays where it is when unset.
    std::optional<kinra::Vector2<float>> aim;
    /// The manifest's key colour of each generated file, by its path below "Data/".
    std::map<std::string, datagen::Rgba> colours;

private:
    ScratchDataFolder m_folder;
    const Entity* m_watched = nullptr;
    const std::vector<Entity*>* m_watchedList = nullptr;
    /// The view the last frame was drawn through.
    sf::View m_view;
};

} // namespace testsupport

#endif
