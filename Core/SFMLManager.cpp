/*
 * Opens the window and the off-screen render texture, works out how the second fits into the
 * first, and runs the frame clock, the screen fade and the named cameras. Settings such as title,
 * style, video mode and definition are stored first and take effect when openWindow makes the
 * objects. Each change of video mode or definition ends in updateLetterbox, which announces the
 * new viewport. Every frame begins with updateFrameTime, whose result also drives the fade. Camera
 * changes reach the render texture through getRenderTexture, so sprites already queued are drawn
 * with the old view.
 */
#include "Core/SFMLManager.h"

#include "Core/Camera.h"
#include "Core/DisplayInfo.h"
#include "Core/Event.h"
#include "Core/EventManager.h"
#include "Core/EventType.h"
#include "Core/Viewport.h"
#include "graphics/ColorTransition.h"
#include "graphics/SpriteBatch.h"
#include "utils/ScopedLock.h"
#include "utils/SteadyTimeSource.h"

#include <SFML/Graphics/Texture.hpp>
#include <SFML/OpenGL.hpp>

#include <algorithm>
#include <functional>

namespace ombel
{

namespace
{

/// Longest step a fade advances by in one frame, however long the frame was.
constexpr float MaxFadeStep = 0.016f;

} // namespace

// m_timeSource is declared before m_clockOrigin and so is initialised first; the origin is read
// through it, so swapping the two declarations would call now() on an unset pointer. The window,
// render texture and definition stay null until openWindow or setDefinition.
SFMLManager::SFMLManager()
    : m_title("Ombel"), m_window(nullptr), m_renderTexture(nullptr), m_currentCamera(nullptr),
      m_timeSource(&tools::SteadyTimeSource::getDefault()), m_clockOrigin(m_timeSource->now()), m_startTime(0.f),
      m_previousTime(0.f), m_currentTime(0.f), m_frameTime(0.f), m_style(Titlebar | Resize | Close),
      m_contextSettings(0, 0, 0, 2, 0), m_videoMode(1920, 1080, 32), m_definition(nullptr), m_viewportOffsetX(0.f),
      m_viewportOffsetY(0.f), m_viewportScaleX(1.f), m_viewportScaleY(1.f), m_soundVolume(1.f), m_musicVolume(1.f),
      m_framerateLimit(60), m_fadeColor(255, 255, 255, 255), m_fade(nullptr), m_display(new DisplayInfo()),
      m_defaultView(new Camera())
{
    // The letterbox of a definition equal to the video mode: the picture fills the window at scale 1.
}

// The sprite batch is reset by hand because it is bound to the render texture: left to its own
// destructor, it would go only after this body had deleted the texture. The cameras in m_cameras
// are not owned and are left alone.
SFMLManager::~SFMLManager()
{
    delete m_fade;
    delete m_definition;
    m_spriteBatch.reset();
    delete m_renderTexture;
    delete m_window;
}

// m_display is never left null, which is why the other methods use it without a check. The
// previous object is deleted here, ending any reference taken from getDisplayInfo.
void SFMLManager::setDisplayInfo(std::unique_ptr<DisplayInfo> display)
{
    m_display = display != nullptr ? std::move(display) : std::make_unique<DisplayInfo>();
}

DisplayInfo& SFMLManager::getDisplayInfo() const
{
    return *m_display;
}

void SFMLManager::setTimeSource(tools::TimeSource* source)
{
    m_timeSource = source != nullptr ? source : &tools::SteadyTimeSource::getDefault();
    // The origin has to come from the source that later readings use, since tick counts of two
    // sources need not share a zero or a unit.
    m_clockOrigin = m_timeSource->now();
}

// m_window is passed on as it is, so a DisplayInfo receives null here while no window exists.
bool SFMLManager::hasFocus() const
{
    return m_display->hasFocus(m_window);
}

sf::Vector2i SFMLManager::getPointerPosition() const
{
    return m_display->getPointerPosition(m_window);
}

void SFMLManager::setPointerPosition(const sf::Vector2i& position)
{
    m_display->setPointerPosition(m_window, position);
}

bool SFMLManager::isPointerInWindow() const
{
    const sf::Vector2i pointer = getPointerPosition();
    const sf::Vector2u size =
        m_window != nullptr ? m_window->getSize() : sf::Vector2u(m_videoMode.width, m_videoMode.height);
    return pointer.x >= 0 && pointer.y >= 0 && static_cast<unsigned int>(pointer.x) < size.x &&
           static_cast<unsigned int>(pointer.y) < size.y;
}

void SFMLManager::openWindow()
{
    if (m_definition == nullptr)
    {
        // From here on the definition no longer follows the video mode. Opened at 1920x1080 and
        // later switched to 1280x720, the game still draws into a 1920x1080 texture, shown at a
        // scale of about 0.667.
        m_definition = new sf::VideoMode(m_videoMode);
    }
    makeWindow();
    // Opening again with a render texture in place keeps it and its batch; only the window is
    // remade.
    if (m_renderTexture == nullptr)
    {
        m_renderTexture = new sf::RenderTexture();
        m_renderTexture->create(m_definition->width, m_definition->height, sf::ContextSettings());
        m_spriteBatch = std::make_unique<SpriteBatch>(*m_renderTexture);
    }
}

void SFMLManager::makeWindow()
{
    if (m_window == nullptr)
    {
        m_window = new sf::RenderWindow(m_videoMode, m_title, m_style, m_contextSettings);
    }
    else
    {
        // The existing object is reused, so pointers obtained from getWindow stay valid when the
        // video mode changes.
        m_window->create(m_videoMode, m_title, m_style, m_contextSettings);
    }
    m_window->setVerticalSyncEnabled(true);
    // Making the window again resets its limit.
    m_window->setFramerateLimit(m_framerateLimit);
    if (!isFullscreen())
    {
        // SFML places a new window itself, not always on the screen; the top-left corner stays on the desktop.
        const sf::VideoMode desktop = m_display->getDesktopMode();
        // The casts to int come before the subtraction, because unsigned values would wrap when
        // the window is larger than the desktop. A 1280x720 window on a 1920x1080 desktop lands at
        // (320, 180); one 2000 wide gives x = -40, raised to 0.
        const int x = (static_cast<int>(desktop.width) - static_cast<int>(m_videoMode.width)) / 2;
        const int y = (static_cast<int>(desktop.height) - static_cast<int>(m_videoMode.height)) / 2;
        m_window->setPosition(sf::Vector2i(std::max(x, 0), std::max(y, 0)));
    }
}

void SFMLManager::closeWindow()
{
    if (m_window != nullptr)
    {
        m_window->close();
    }
}

// The batch goes before the texture it draws into. Both pointers are nulled so that openWindow
// makes new objects, and the definition is kept, so the next render texture gets the same size.
void SFMLManager::destroyWindow()
{
    m_spriteBatch.reset();
    delete m_renderTexture;
    m_renderTexture = nullptr;
    delete m_window;
    m_window = nullptr;
}

sf::RenderTexture* SFMLManager::getRenderTexture()
{
    // Queued sprites are drawn before the caller can change the view or the pixels under them.
    // Code that only needs to look at the texture reads m_renderTexture instead, as
    // getCurrentCamera does, and so causes no flush.
    if (m_spriteBatch != nullptr)
        m_spriteBatch->flush();
    return m_renderTexture;
}

// Returns with the mutex held, even when the window is null; each call needs one unlockWindow on
// the same thread. An sf::Mutex is recursive, so nested pairs on one thread do not block.
sf::RenderWindow* SFMLManager::lockWindow()
{
    m_windowMutex.lock();
    return m_window;
}

sf::RenderWindow* SFMLManager::unlockWindow()
{
    m_windowMutex.unlock();
    return m_window;
}

void SFMLManager::setTitle(const std::string& title)
{
    if (m_window == nullptr)
    {
        m_title = title;
    }
}

// Takes these five fields only; anything else in ContextSettings keeps the manager's value. An
// open window is not touched until makeWindow runs again.
void SFMLManager::setContextSettings(const sf::ContextSettings& settings)
{
    m_contextSettings.depthBits = settings.depthBits;
    m_contextSettings.stencilBits = settings.stencilBits;
    m_contextSettings.antialiasingLevel = settings.antialiasingLevel;
    m_contextSettings.majorVersion = settings.majorVersion;
    m_contextSettings.minorVersion = settings.minorVersion;
}

void SFMLManager::setFramerateLimit(unsigned int fps)
{
    m_framerateLimit = fps;
    if (m_window != nullptr)
    {
        m_window->setFramerateLimit(fps);
    }
}

bool SFMLManager::setVideoMode(unsigned int width, unsigned int height, bool fullscreen, unsigned int bitsPerPixel)
{
    sf::VideoMode requested(width, height, bitsPerPixel);
    bool result = false;
    bool chosen = false;
    if (fullscreen)
    {
        std::vector<sf::VideoMode> modes = m_display->getFullscreenModes();
        if (!modes.empty())
        {
            // sf::VideoMode orders by bits per pixel first, then width, then height, so the front
            // is the largest mode of the greatest depth and serves as the fallback below.
            std::sort(modes.begin(), modes.end(), std::greater<sf::VideoMode>());
            m_style |= Fullscreen;
            // The requested size at the greatest depth offered also counts as a match. As deeper
            // modes come first, a request for 1280x720 at 16 bits yields 32 bits when both are
            // offered and 32 is the greatest.
            const sf::VideoMode alternative(width, height, modes.front().bitsPerPixel);
            for (const sf::VideoMode& mode : modes)
            {
                if (mode == requested)
                {
                    result = true;
                    break;
                }
                if (mode == alternative)
                {
                    requested = alternative;
                    result = true;
                    break;
                }
            }
            if (!result)
            {
                requested = modes.front();
            }
            chosen = true;
        }
    }
    else
    {
        // A windowed size does not depend on the fullscreen modes offered.
        m_style &= ~static_cast<unsigned int>(Fullscreen);
        const sf::VideoMode desktop = m_display->getDesktopMode();
        // One side too large is enough to take the whole desktop mode, depth included: 2560x1000
        // on a 1920x1080 desktop becomes 1920x1080.
        if (width > desktop.width || height > desktop.height)
        {
            requested = desktop;
        }
        result = true;
        chosen = true;
    }

    // When fullscreen was asked and no mode is offered, chosen stays false, and the style and
    // video mode keep their old values.
    if (chosen)
    {
        m_videoMode = requested;
        if (m_window != nullptr && result)
        {
            makeWindow();
        }
    }
    updateLetterbox();
    return result;
}

bool SFMLManager::isNewWindowSize(unsigned int width, unsigned int height) const
{
    return width != m_videoMode.width || height != m_videoMode.height;
}

// openWindow reads this size only when it makes the render texture. The letterbox uses it at once.
void SFMLManager::setDefinition(unsigned int width, unsigned int height, unsigned int bitsPerPixel)
{
    delete m_definition;
    m_definition = new sf::VideoMode(width, height, bitsPerPixel);
    updateLetterbox();
}

sf::VideoMode SFMLManager::getDefinition() const
{
    return m_definition != nullptr ? *m_definition : m_videoMode;
}

kinra::Vector2<int> SFMLManager::getDefinitionSize() const
{
    const sf::Vector2u size = definitionSize();
    return kinra::Vector2<int>(static_cast<int>(size.x), static_cast<int>(size.y));
}

sf::Vector2u SFMLManager::definitionSize() const
{
    const sf::VideoMode definition = getDefinition();
    return sf::Vector2u(definition.width, definition.height);
}

void SFMLManager::getViewport(float& offsetX, float& offsetY, float& scaleX, float& scaleY) const
{
    offsetX = m_viewportOffsetX;
    offsetY = m_viewportOffsetY;
    scaleX = m_viewportScaleX;
    scaleY = m_viewportScaleY;
}

// The smaller of the two ratios is the scale, so the whole definition fits and the other axis gets
// equal bars. A 1024x768 definition in 1920x1080 has ratios 1.875 and 1.40625: it is shown 1440
// wide with an offset of 240 left and right. The divisions need a definition with neither side
// zero.
void SFMLManager::updateLetterbox()
{
    const sf::Vector2u definition = definitionSize();
    const float videoWidth = static_cast<float>(m_videoMode.width);
    const float videoHeight = static_cast<float>(m_videoMode.height);
    const float definitionWidth = static_cast<float>(definition.x);
    const float definitionHeight = static_cast<float>(definition.y);
    const float rw = videoWidth / definitionWidth;
    const float rh = videoHeight / definitionHeight;
    float scale;
    if (rw > rh)
    {
        scale = rh;
        m_viewportOffsetX = (videoWidth - definitionWidth * rh) / 2.f;
        m_viewportOffsetY = 0.f;
    }
    else
    {
        scale = rw;
        m_viewportOffsetX = 0.f;
        m_viewportOffsetY = (videoHeight - definitionHeight * rw) / 2.f;
    }
    m_viewportScaleX = scale;
    m_viewportScaleY = scale;
    EventManager* events = EventManager::getExistingInstance();
    if (events != nullptr)
    {
        // The event carries a pointer to this local, which is valid only until the block ends.
        Viewport viewport{kinra::Vector2<float>(m_viewportOffsetX, m_viewportOffsetY),
                          kinra::Vector2<float>(m_viewportScaleX, m_viewportScaleY)};
        events->notify(Event(nullptr, EventType::ViewportChanged, &viewport));
    }
}

// Previous and current ticks become equal, so the next updateFrameTime measures from this moment
// and leaves out time spent before it, such as loading.
void SFMLManager::restartClock()
{
    m_currentTicks = elapsedTicks();
    m_previousTicks = m_currentTicks;
    const float now = ticksToSeconds(m_currentTicks);
    m_startTime = now;
    m_previousTime = now;
    m_currentTime = now;
}

void SFMLManager::updateFrameTime()
{
    // Measured in whole ticks: the difference of two float second counts loses up to a millisecond per frame.
    m_previousTicks = m_currentTicks;
    m_currentTicks = elapsedTicks();
    m_previousTime = m_currentTime;
    m_currentTime = ticksToSeconds(m_currentTicks);
    m_frameTime = ticksToSeconds(m_currentTicks - m_previousTicks);

    if (m_fade != nullptr)
    {
        // The end is tested before advancing, so a fade that finishes during one frame is removed
        // in the next, and isFading stays true until then.
        if (m_fade->isFinished())
        {
            // A fade that never ran (no duration) still ends on its end colour.
            m_fadeColor = m_fade->getEndColor();
            delete m_fade;
            m_fade = nullptr;
        }
        else
        {
            // A frame of 0.05 s moves the fade by 0.016 s only, so a long frame stretches the fade
            // instead of skipping through it.
            m_fade->advance(std::min(m_frameTime, MaxFadeStep));
            m_fadeColor = m_fade->getColor();
        }
    }
}

// Reads the time source at the moment of the call, unlike getCurrentTime, which stays the same for
// the whole frame.
float SFMLManager::getElapsedSeconds() const
{
    return ticksToSeconds(elapsedTicks());
}

int64_t SFMLManager::elapsedTicks() const
{
    return m_timeSource->now() - m_clockOrigin;
}

float SFMLManager::ticksToSeconds(int64_t ticks) const
{
    // Dividing as double keeps large tick counts exact enough; only the quotient is narrowed to
    // float.
    return static_cast<float>(static_cast<double>(ticks) / static_cast<double>(m_timeSource->frequency()));
}

void SFMLManager::fadeTo(const Color& color, float duration)
{
    delete m_fade;
    // Starting from m_fadeColor lets a fade that interrupts another continue from the colour last
    // reached, without a jump.
    m_fade = new ColorTransition(m_fadeColor, color, duration);
}

void SFMLManager::flushGL(bool /*wait*/)
{
    tools::ScopedLock lock(&m_glMutex);
    glFlush();
}

void SFMLManager::prepareTextureThreads()
{
    // Made while this thread has no context active, the texture runs the check under SFML's context lock. A texture
    // that cannot be made leaves the check to the next one, as before.
    sf::Texture probe;
    static_cast<void>(probe.create(1, 1));
}

void SFMLManager::addCamera(const std::string& name, Camera* camera)
{
    // emplace leaves an existing entry alone, so replacing a camera takes a removeCamera first.
    // setDefaultCamera, in contrast, overwrites its entry.
    m_cameras.emplace(name, camera);
}

Camera* SFMLManager::getCamera(const std::string& name) const
{
    const auto found = m_cameras.find(name);
    return found != m_cameras.end() ? found->second : nullptr;
}

void SFMLManager::useCamera(const std::string& name)
{
    const auto found = m_cameras.find(name);
    if (found == m_cameras.end())
    {
        return;
    }
    // The choice is kept even without a render texture; applyCurrentView can apply it once there
    // is one.
    m_currentCamera = found->second;
    if (sf::RenderTexture* texture = getRenderTexture())
    {
        m_currentCamera->applyTo(*texture);
    }
}

void SFMLManager::removeCamera(const std::string& name)
{
    const auto found = m_cameras.find(name);
    if (found == m_cameras.end())
    {
        return;
    }
    // The pointer is copied because erase invalidates the iterator. The comparison is by camera,
    // not by name, so removing one of two names of the current camera also ends its being current.
    const Camera* removed = found->second;
    m_cameras.erase(found);
    if (removed != m_currentCamera)
    {
        return;
    }
    // Counted after the erase: with A, B and C and A current, removing A selects B; with only A
    // and B, none is current, though B stays registered.
    if (m_cameras.size() >= 2)
    {
        m_currentCamera = m_cameras.begin()->second;
    }
    else
    {
        m_currentCamera = nullptr;
    }
    applyCurrentView();
}

void SFMLManager::setDefaultCamera(Camera* camera)
{
    // The camera must not be null once a render texture exists. Without a texture it becomes
    // current but is not registered under a name.
    if (sf::RenderTexture* texture = getRenderTexture())
    {
        camera->applyTo(*texture);
        m_cameras["DefaultCamera"] = camera;
    }
    m_currentCamera = camera;
}

void SFMLManager::applyCurrentView()
{
    sf::RenderTexture* texture = getRenderTexture();
    if (texture == nullptr)
    {
        return;
    }
    if (m_currentCamera != nullptr)
    {
        m_currentCamera->applyTo(*texture);
    }
    else
    {
        texture->setView(texture->getDefaultView());
    }
}

Camera* SFMLManager::getCurrentCamera()
{
    if (m_currentCamera != nullptr)
    {
        return m_currentCamera;
    }
    // The shared fallback is rewritten on every call that finds no current camera, so changes a
    // caller makes to it do not last.
    sf::View& view = *m_defaultView;
    if (m_renderTexture != nullptr)
    {
        view = m_renderTexture->getDefaultView();
    }
    else
    {
        const sf::Vector2u size = definitionSize();
        view.reset(sf::FloatRect(0.f, 0.f, static_cast<float>(size.x), static_cast<float>(size.y)));
    }
    return m_defaultView.get();
}

} // namespace ombel
