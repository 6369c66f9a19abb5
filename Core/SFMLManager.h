#ifndef OMBEL_SFMLMANAGER_H
#define OMBEL_SFMLMANAGER_H

#include "Physics/Vector2.h"
#include "graphics/Color.h"
#include "utils/Mutex.h"
#include "utils/Singleton.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Mutex.hpp>
#include <SFML/Window/ContextSettings.hpp>
#include <SFML/Window/VideoMode.hpp>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace tools
{
class TimeSource;
}

namespace ombel
{

class Camera;
class ColorTransition;
class DisplayInfo;
class SpriteBatch;

/// Owner of the game window, of the main off-screen render texture every scene object draws into and of the sprite
/// batch that gathers the sprites drawn into it. Keeps the window settings, computes the letterbox that shows the
/// render texture in the window, measures the frame time, runs the screen fade and keeps the named cameras. Main thread
/// only, except flushGL.
class SFMLManager : public tools::Singleton<SFMLManager>
{
public:
    /// Window style bits (the sf::Style values).
    enum StyleBits : unsigned int
    {
        Titlebar = 1,
        Resize = 2,
        Close = 4,
        Fullscreen = 8
    };

    SFMLManager();
    virtual ~SFMLManager();

    SFMLManager(const SFMLManager&) = delete;
    SFMLManager& operator=(const SFMLManager&) = delete;

    // Display and clock sources

    /// Replaces the source of video modes, desktop mode and focus; null restores the one backed by SFML.
    void setDisplayInfo(std::unique_ptr<DisplayInfo> display);
    /// Owned by the manager; valid until the next setDisplayInfo.
    DisplayInfo& getDisplayInfo() const;
    /// Replaces the clock's time base (not owned; null restores the steady clock); the clock reads 0 from now on.
    void setTimeSource(tools::TimeSource* source);
    /// Whether the window has the input focus; false while no window exists.
    bool hasFocus() const;
    /// The pointer's position relative to the window, from the display.
    sf::Vector2i getPointerPosition() const;
    /// Moves the pointer to position, relative to the window, through the display.
    void setPointerPosition(const sf::Vector2i& position);
    /// Whether the pointer lies over the window: 0 <= x < width and 0 <= y < height of the window's size (the
    /// video mode's while no window exists).
    bool isPointerInWindow() const;

    // Window

    /// Freezes the definition, makes the window (centred on the desktop unless fullscreen) and, when none exists
    /// yet, the main render texture.
    void openWindow();
    /// Closes the window when it exists; the object stays.
    void closeWindow();
    /// Deletes the window and the main render texture.
    void destroyWindow();
    /// Owned by the manager; valid until destroyWindow or destroyInstance. Null before openWindow.
    sf::RenderWindow* getWindow() const { return m_window; }
    /// For drawing into the main render texture directly, reading it or changing its view: the batch's queued sprites
    /// are sent first, so that what follows lands above them. Owned by the manager; valid until destroyWindow or
    /// destroyInstance. Null before openWindow.
    sf::RenderTexture* getRenderTexture();
    /// The batch of the main render texture, made with it: sprites drawn through it go out together (SpriteBatch);
    /// the frame's drawing flushes it when done. Owned by the manager; valid until destroyWindow or destroyInstance.
    /// Null before openWindow.
    SpriteBatch* getSpriteBatch() const { return m_spriteBatch.get(); }
    /// Take and release the GL lock; both return the window (as getWindow).
    sf::RenderWindow* lockWindow();
    sf::RenderWindow* unlockWindow();

    /// Ignored once a window exists.
    void setTitle(const std::string& title);
    std::string getTitle() const { return m_title; }

    void setStyle(unsigned int style) { m_style = style; }
    unsigned int getStyle() const { return m_style; }
    bool isFullscreen() const { return (m_style & Fullscreen) != 0; }

    void setContextSettings(const sf::ContextSettings& settings);
    /// The manager's own settings, changed in place; they apply to the next window made.
    sf::ContextSettings& getContextSettings() { return m_contextSettings; }

    /// Stores the limit and applies it to an open window.
    void setFramerateLimit(unsigned int fps);
    unsigned int getFramerateLimit() const { return m_framerateLimit; }

    /// Chooses the video mode (a fullscreen mode the display offers, or a windowed size within the desktop),
    /// rebuilds an open window (as openWindow makes it) and recomputes the letterbox. False when the requested
    /// fullscreen mode was replaced by the best offered one, or when a fullscreen mode was asked and the display offers
    /// none.
    bool setVideoMode(unsigned int width, unsigned int height, bool fullscreen, unsigned int bitsPerPixel);
    /// The manager's own; it changes with the next setVideoMode.
    const sf::VideoMode& getVideoMode() const { return m_videoMode; }
    int getWindowWidth() const { return static_cast<int>(m_videoMode.width); }
    int getWindowHeight() const { return static_cast<int>(m_videoMode.height); }
    kinra::Vector2<int> getWindowSize() const { return kinra::Vector2<int>(getWindowWidth(), getWindowHeight()); }
    /// Whether a window size differs from the video mode's, i.e. whether a resize to it needs a rebuild.
    /// A new window reports its own size as a resize, which must not rebuild it.
    bool isNewWindowSize(unsigned int width, unsigned int height) const;

    /// Replaces the size of the main render texture and recomputes the letterbox.
    void setDefinition(unsigned int width, unsigned int height, unsigned int bitsPerPixel);
    /// The definition, or the video mode while none is set.
    sf::VideoMode getDefinition() const;
    kinra::Vector2<int> getDefinitionSize() const;

    /// Window position of the shown render texture's top-left corner and its scale (both axes equal).
    void getViewport(float& offsetX, float& offsetY, float& scaleX, float& scaleY) const;
    /// Fits the definition into the video mode, centred, then raises ViewportChanged on the event manager (when
    /// it exists).
    void updateLetterbox();

    // Frame clock and fade

    /// Sets the start, previous and current times to the clock's present reading.
    void restartClock();
    /// Measures the last frame and advances the fade; first thing of every frame.
    void updateFrameTime();
    float getFrameTime() const { return m_frameTime; }
    /// Seconds since the manager was made.
    float getElapsedSeconds() const;
    float getStartTime() const { return m_startTime; }
    float getPreviousTime() const { return m_previousTime; }
    float getCurrentTime() const { return m_currentTime; }

    Color getFadeColor() const { return m_fadeColor; }
    void setFadeColor(const Color& color) { m_fadeColor = color; }
    /// Replaces any running fade by one from the present fade colour to color over duration seconds.
    void fadeTo(const Color& color, float duration);
    bool isFading() const { return m_fade != nullptr; }

    /// The loudest volume SFML plays (its full volume); volumes lie from 0 to it.
    static constexpr float MaxVolume = 100.f;
    /// Whether value is a volume: finite, from 0 to MaxVolume.
    static bool isVolume(double value) { return value >= 0.0 && value <= static_cast<double>(MaxVolume); }

    float getSoundVolume() const { return m_soundVolume; }
    /// Ignored when factor is not a volume.
    void setSoundVolume(float factor)
    {
        if (isVolume(factor))
            m_soundVolume = factor;
    }
    float getMusicVolume() const { return m_musicVolume; }
    /// Ignored when factor is not a volume.
    void setMusicVolume(float factor)
    {
        if (isVolume(factor))
            m_musicVolume = factor;
    }

    /// Flushes OpenGL under the GL lock; for worker threads after they made or deleted textures, called while
    /// their context is still active. The argument is not used.
    void flushGL(bool wait);
    /// Main thread, before starting a worker thread that makes textures (needs a display). SFML checks the texture
    /// size limit once, under a lock it takes before its context lock, whereas making a texture takes the context
    /// lock first: a worker running that check while the main thread makes a texture could wait on it forever.
    /// This runs the check here, by making a texture while no worker runs.
    static void prepareTextureThreads();

    // Cameras (not owned: a camera must stay until it is removed, or until the manager is destroyed)

    /// An existing name keeps its camera.
    void addCamera(const std::string& name, Camera* camera);
    /// The camera added under name, null when none.
    Camera* getCamera(const std::string& name) const;
    /// Makes the named camera current and applies its view; an unknown name changes nothing.
    void useCamera(const std::string& name);
    /// When the current camera is removed, the first remaining one in name order becomes current if two or
    /// more remain; otherwise none is current and the render texture shows its default view.
    void removeCamera(const std::string& name);
    /// Makes the camera current; with a render texture, applies it and registers it as "DefaultCamera".
    void setDefaultCamera(Camera* camera);
    /// Sets the render texture's view to the current camera's, or to its default view without one.
    void applyCurrentView();
    /// The current camera; without one, a camera holding the render texture's default view (the definition's
    /// rectangle before the render texture exists), owned by the manager and valid until the next call. Never
    /// null.
    Camera* getCurrentCamera();

private:
    /// Makes or remakes the window from the video mode, title, style and context settings, with vertical
    /// synchronisation and the frame limit; a window that is not fullscreen is centred on the desktop.
    void makeWindow();
    sf::Vector2u definitionSize() const;
    /// Ticks of the time source since the clock's origin.
    int64_t elapsedTicks() const;
    float ticksToSeconds(int64_t ticks) const;

    friend class tools::Singleton<SFMLManager>;

    std::string m_title;
    sf::RenderWindow* m_window;
    sf::RenderTexture* m_renderTexture;
    /// Bound to m_renderTexture: made after it, gone before it.
    std::unique_ptr<SpriteBatch> m_spriteBatch;
    std::map<std::string, Camera*> m_cameras;
    Camera* m_currentCamera;
    tools::TimeSource* m_timeSource;
    int64_t m_clockOrigin;
    int64_t m_previousTicks = 0;
    int64_t m_currentTicks = 0;
    float m_startTime;
    float m_previousTime;
    float m_currentTime;
    float m_frameTime;
    unsigned int m_style;
    sf::ContextSettings m_contextSettings;
    sf::VideoMode m_videoMode;
    sf::VideoMode* m_definition;
    float m_viewportOffsetX;
    float m_viewportOffsetY;
    float m_viewportScaleX;
    float m_viewportScaleY;
    sf::Mutex m_windowMutex;
    float m_soundVolume;
    float m_musicVolume;
    unsigned int m_framerateLimit;
    Color m_fadeColor;
    ColorTransition* m_fade;
    tools::Mutex m_glMutex;
    std::unique_ptr<DisplayInfo> m_display;
    std::unique_ptr<Camera> m_defaultView;
};

} // namespace ombel

#endif
