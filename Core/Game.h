#ifndef OMBEL_GAME_H
#define OMBEL_GAME_H

#include "Core/EventObserver.h"
#include "Core/FrameBlit.h"
#include "Physics/Vector2.h"

#include <functional>
#include <string>
#include <vector>

class TiXmlElement;

namespace ombel
{

class FrameObserver;
class ScreenPostFX;

/// The engine's application class. A game derives it, fills the hooks onInit, onUpdate and onQuit, and calls
/// init, run and quit in that order. init reads the configuration, makes the engine managers in a fixed order
/// and opens the window; run is the main loop (frame, update, draw) until the running flag drops; quit lets the
/// game release its things, then tears the managers down in a fixed order. Main thread only.
class Game : public EventObserver
{
public:
    /// Time source of the physics step, in seconds.
    using TimeFunction = std::function<float()>;

    Game();
    ~Game() override;

    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    /// Event 160 on the event manager (payload: std::string* cutscene file name) plays that cutscene.
    void onEvent(const Event& event) override;
    /// Closed stops the loop; Resized records the new size for the update step unless in fullscreen.
    void onWindowEvent(const sf::Event& event) override;

    /// Runs once after the window, the GUI layer and the input devices exist; false ends the loop before its
    /// first pass.
    virtual bool onInit();
    /// Runs once per frame, first in the update step; false ends the loop after the frame.
    virtual bool onUpdate();
    /// Runs before any engine manager is destroyed.
    virtual bool onQuit();
    /// Reads the resource list; its result does not stop start-up.
    [[nodiscard]] virtual bool loadResources();
    /// Deletes the current cutscene, if any.
    virtual void endCutscene();
    /// Files the engine's script classes in the script loader under their keys.
    virtual void registerPrototypes();
    /// Reads the configuration file and hands its values to their managers. Throws tools::LoadingFailed when
    /// the file cannot be loaded or parsed.
    [[nodiscard]] virtual bool readConfig();
    /// Writes the configuration file from the present settings; false when it cannot be saved.
    [[nodiscard]] virtual bool writeDefaultConfig();
    /// Called by writeDefaultConfig before saving, to append a game's own elements to the root (the document's,
    /// valid during the call only).
    virtual void writeConfigExtras(TiXmlElement* root);
    /// Called last by readConfig with the root element (null when the document has none; the document's, valid
    /// during the call only).
    virtual void readConfigExtras(TiXmlElement* root);

    /// Stores both file names, reads the configuration, makes the managers, opens the window and runs
    /// onInit. Returns true; a failure leaves the running flag down.
    bool init(const std::string& configFile, const std::string& resourcesFile);
    /// Start-up from the resource workers on: workers, window, GUI render target, input devices, onInit.
    bool initWindow();
    /// The configuration (regenerated when it cannot be read), then the managers up to the resource list.
    [[nodiscard]] bool load();
    /// Applies the current camera's view and holds the physics world still for one step.
    bool initView();

    /// The main loop: frame, update and draw in every pass while the running flag is up.
    void run();
    /// Frame clock, input ageing, window events, optional window clear, physics step.
    bool frame();
    /// onUpdate, background resources, the current cutscene, a pending window resize. Returns onUpdate's result.
    bool update();
    /// Light map, GUI layer, post-effects, the letterboxed and tinted frame in the window (copied when it fills the
    /// window untinted), the screenshot, the GUI overlay, then presents the window.
    bool draw();

    /// onQuit, then shutdown.
    bool quit();
    /// Destroys the engine managers in their fixed order: the resource and map queues first (their worker threads
    /// join before the stores they serve go), the window before the physics world, the registries last.
    bool shutdown();

    /// Without one, the physics step receives the window manager's frame time.
    void setTimeFunction(TimeFunction timeFunction);
    /// The next draw saves a capture of width x height to path; the image format follows the extension.
    void requestScreenshot(const std::string& path, unsigned int width, unsigned int height);
    /// Clear the window to opaque black at the start of each frame (off by default).
    void setClearWindow(bool clear) { m_clearWindow = clear; }
    bool isClearWindow() const { return m_clearWindow; }
    /// Installs observer around the frame's phases (not owned; null removes it). It must stay alive until removed
    /// or the game goes.
    void setFrameObserver(FrameObserver* observer) { m_frameObserver = observer; }

protected:
    /// The engine configuration file ("ombel.cfg") and the resource list ("resources.cfg").
    std::string m_configFile;
    std::string m_resourcesFile;
    /// Run in list order over the frame by the draw step when shaders are available; not owned: the derived game
    /// keeps each alive while it is listed.
    std::vector<ScreenPostFX*> m_postEffects;

private:
    /// Loads the named cutscene from the cutscene folder and makes it current.
    void startCutscene(const std::string& name);

    bool m_screenshotRequested;
    std::string m_screenshotPath;
    unsigned int m_screenshotWidth;
    unsigned int m_screenshotHeight;
    /// -1 in either component: no resize pending.
    kinra::Vector2<float> m_pendingWindowSize;
    TimeFunction m_timeFunction;
    bool m_clearWindow;
    bool m_running;
    FrameObserver* m_frameObserver = nullptr;
    FrameBlit m_frameBlit;
};

} // namespace ombel

#endif
