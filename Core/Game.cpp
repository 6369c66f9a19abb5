/*
 * Drives the program from start-up to shutdown. init reads the configuration, sets up the
 * managers, opens the window and applies the view; run then repeats frame, update and draw while
 * m_running holds; quit takes the managers down. Window events only leave a note, in m_running or
 * m_pendingWindowSize, which run and update act on at a fixed point of the pass. A deriving game
 * takes part through hooks such as onInit, onUpdate and onQuit, and the current cutscene is
 * started, advanced and deleted here.
 */
#include "Core/Game.h"

#include "Core/DataManager.h"
#include "Core/Entity.h"
#include "Core/EntityGroup.h"
#include "Core/Event.h"
#include "Core/EventManager.h"
#include "Core/EventType.h"
#include "Core/FrameObserver.h"
#include "Core/IdentifiableRegistry.h"
#include "Core/Image.h"
#include "Core/InputManager.h"
#include "Core/Map.h"
#include "Core/MapBackgroundQueue.h"
#include "Core/MapLayer.h"
#include "Core/MapManager.h"
#include "Core/ResourceBackgroundQueue.h"
#include "Core/SFMLManager.h"
#include "Core/Scene.h"
#include "Core/WarpZone.h"
#include "Core/Zone.h"
#include "Core/ZoneLayerParallax.h"
#include "Physics/PhysicManager.h"
#include "Physics/TrigTable.h"
#include "effects/CircleEmitter.h"
#include "effects/ColourFaderAffector.h"
#include "effects/DirectionRandomizerAffector.h"
#include "effects/LightManager.h"
#include "effects/LinearForceAffector.h"
#include "effects/ParticleManager.h"
#include "effects/ParticleSystem.h"
#include "effects/PointEmitter.h"
#include "effects/RectangleEmitter.h"
#include "effects/RingEmitter.h"
#include "effects/RotationAffector.h"
#include "effects/ScaleAffector.h"
#include "graphics/Animation.h"
#include "graphics/AnimationModel.h"
#include "graphics/Background.h"
#include "graphics/Color.h"
#include "graphics/ScreenPostFX.h"
#include "graphics/Shape.h"
#include "graphics/Sprite.h"
#include "graphics/Text.h"
#include "gui/GuiLayer.h"
#include "scripting/Cutscene.h"
#include "scripting/StatManager.h"
#include "utils/LoadingFailed.h"
#include "utils/Logger.h"
#include "utils/ScriptLoader.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <filesystem>
#include <memory>
#include <utility>

namespace ombel
{

namespace
{

/// Where the cutscene files named by event 160 are read from.
const char* const CutsceneFolder = "../../data/cutscenes/";

// T must be default-constructible; the prototype is handed over to the factory, which knows it by
// key.
template <typename T>
void addPrototype(tools::ScriptLoader::Factory& factory, const char* key)
{
    factory.add(key, std::make_unique<T>(), true);
}

/// Copies a configuration file about to be regenerated to "<file>.bad", so that what the player wrote survives;
/// nothing for a file that does not exist or is no regular file.
void keepReplacedConfig(const std::string& file)
{
    // The error_code overloads report a failing file operation without throwing. That matters
    // because load calls this inside a catch handler, and an exception raised there would not
    // reach the catch (...) beside it.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return;
    const std::string kept = file + ".bad";
    // An earlier copy is overwritten, so only the latest replaced configuration is kept.
    if (std::filesystem::copy_file(file, kept, std::filesystem::copy_options::overwrite_existing, error))
        tools::Logger::print(stdout, "Keeping a copy of %s as %s\n", file.c_str(), kept.c_str());
    else
        tools::Logger::print(stderr, "Unable to keep a copy of %s as %s: %s\n", file.c_str(), kept.c_str(),
                             error.message().c_str());
}

/// Whether a cutscene name stays inside the cutscene folder: relative, without a ".." component.
bool staysInCutsceneFolder(const std::string& name)
{
    const std::filesystem::path path(name);
    if (path.has_root_path())
        return false;
    // Whole components are compared, not characters: "intro..end" passes, while "a/../b" is
    // refused although it would end up inside the folder.
    for (const std::filesystem::path& part : path)
    {
        if (part == "..")
            return false;
    }
    return true;
}

} // namespace

// A pending size of (-1, -1) means that no resize is waiting; update tests for it and puts it
// back. m_running starts true because the start-up steps only combine their results with it.
Game::Game()
    : m_configFile("ombel.cfg"), m_resourcesFile("resources.cfg"), m_screenshotRequested(false),
      m_screenshotPath("./screenshot.jpg"), m_screenshotWidth(128), m_screenshotHeight(128),
      m_pendingWindowSize(-1.f, -1.f), m_clearWindow(false), m_running(true)
{
}

// The post-effects are not the Game's to delete.
Game::~Game() = default;

void Game::onEvent(const Event& event)
{
    if (event.type != EventType::ButtonPointerEntered)
        return;
    // The data pointer carries no type: whoever raises this event where the game listens must pass
    // a std::string or null.
    const auto* name = static_cast<const std::string*>(event.data);
    if (name == nullptr)
        return;
    startCutscene(*name);
}

void Game::startCutscene(const std::string& name)
{
    // The name is checked before anything else changes, so a refused one leaves the current
    // cutscene playing.
    if (!staysInCutsceneFolder(name))
    {
        tools::Logger::print(stderr, "Cutscene refused: %s leaves %s\n", name.c_str(), CutsceneFolder);
        return;
    }
    std::unique_ptr<tools::Scriptable> loaded = tools::ScriptLoader::getInstance()->loadFile(CutsceneFolder + name);
    // The cutscene being played is replaced, also when the file yields none.
    endCutscene();
    // The cast gives null both when nothing was loaded and when the file holds an object of
    // another class; loaded then deletes that object on return.
    auto* cutscene = dynamic_cast<Cutscene*>(loaded.get());
    if (cutscene == nullptr)
        return;
    // From here the current-cutscene pointer is the owner, and endCutscene is what deletes the
    // object.
    loaded.release();
    Cutscene::setCurrent(cutscene);
    cutscene->start();
}

void Game::onWindowEvent(const sf::Event& event)
{
    if (event.type == sf::Event::Closed)
    {
        m_running = false;
    }
    else if (event.type == sf::Event::Resized)
    {
        if (!SFMLManager::getInstance()->isFullscreen())
        {
            // The size is only noted here and applied by update, so several resizes in one pass
            // cost at most one rebuild, with the last size. In full screen the event is ignored.
            m_pendingWindowSize.x = static_cast<float>(event.size.width);
            m_pendingWindowSize.y = static_cast<float>(event.size.height);
        }
    }
}

// The default hooks answer true, which lets the game go on. A false from onInit keeps run from
// making a pass; a false from onUpdate ends the loop after that pass's draw.
bool Game::onInit()
{
    return true;
}

bool Game::onUpdate()
{
    return true;
}

bool Game::onQuit()
{
    return true;
}

bool Game::loadResources()
{
    return DataManager::getInstance()->loadResourceFile(m_resourcesFile);
}

void Game::endCutscene()
{
    // The pointer is cleared before the delete, so that code reached from the destructor does not
    // find a dying cutscene. Without a current cutscene the delete of null does nothing.
    Cutscene* current = Cutscene::getCurrent();
    Cutscene::setCurrent(nullptr);
    delete current;
}

void Game::registerPrototypes()
{
    // The strings identify the classes to the factory, not the C++ names: Map::WarpZone, for one,
    // is known as plain WarpZone.
    tools::ScriptLoader::Factory& factory = tools::ScriptLoader::getInstance()->getClassFactory();
    addPrototype<Sprite>(factory, "Sprite");
    addPrototype<Shape>(factory, "Shape");
    addPrototype<Text>(factory, "Text");
    addPrototype<Background>(factory, "Background");
    addPrototype<Color>(factory, "Color");
    addPrototype<Image>(factory, "Image");
    addPrototype<Animation>(factory, "Animation");
    addPrototype<AnimationModel>(factory, "AnimationModel");
    addPrototype<ZoneLayerParallax>(factory, "ZoneLayerParallax");
    addPrototype<Zone>(factory, "Zone");
    addPrototype<Scene>(factory, "Scene");
    addPrototype<Map>(factory, "Map");
    addPrototype<MapLayer>(factory, "MapLayer");
    addPrototype<Map::WarpZone>(factory, "WarpZone");
    addPrototype<Entity>(factory, "Entity");
    addPrototype<EntityGroup>(factory, "EntityGroup");
    addPrototype<ParticleSystem>(factory, "ParticleSystem");
    addPrototype<PointEmitter>(factory, "PointEmitter");
    addPrototype<RectangleEmitter>(factory, "RectangleEmitter");
    addPrototype<CircleEmitter>(factory, "CircleEmitter");
    addPrototype<RingEmitter>(factory, "RingEmitter");
    addPrototype<LinearForceAffector>(factory, "LinearForceAffector");
    addPrototype<DirectionRandomizerAffector>(factory, "DirectionRandomizerAffector");
    addPrototype<ScaleAffector>(factory, "ScaleAffector");
    addPrototype<ColourFaderAffector>(factory, "ColourFaderAffector");
    addPrototype<RotationAffector>(factory, "RotationAffector");
    addPrototype<Cutscene>(factory, "Cutscene");
}

void Game::writeConfigExtras(TiXmlElement* /*root*/) {}

void Game::readConfigExtras(TiXmlElement* /*root*/) {}

bool Game::init(const std::string& configFile, const std::string& resourcesFile)
{
    m_configFile = configFile;
    m_resourcesFile = resourcesFile;
    const bool loaded = load();
    // The result of init is initView's alone. A failed load or a false from onInit is kept in
    // m_running, so that run returns without a pass.
    m_running = m_running && loaded;
    m_running = initWindow();
    const bool viewed = initView();
    m_running = m_running && viewed;
    return viewed;
}

bool Game::initWindow()
{
    DataManager::getInstance()->getBackgroundQueue()->startWorkers();
    SFMLManager::getInstance()->openWindow();
    GuiLayer::getInstance()->createRenderTarget();
    InputManager::getInstance()->initDevices();
    // After a failed load the window, the GUI target and the input devices are still set up; only
    // onInit is skipped.
    return m_running && onInit();
}

bool Game::load()
{
    // The GUI layer follows the window's letterbox from the first one the configuration sets.
    GuiLayer::getInstance();
    // Ends up false only when the first readConfig returns false: both handlers set it to true, so
    // a configuration that throws does not stop start-up.
    bool result = true;
    try
    {
        result = readConfig();
    }
    catch (const tools::LoadingFailed& failure)
    {
        tools::Logger::print(stdout, "%s\n", failure.what());
        tools::Logger::print(stdout, "Generating %s with default config\n", m_configFile.c_str());
        keepReplacedConfig(m_configFile);
        // The file just written holds the settings in use: reading it back gives true or throws.
        if (writeDefaultConfig())
            static_cast<void>(readConfig());
        else
            tools::Logger::print(stdout, "Warning : unable to write %s, starting with the default config\n",
                                 m_configFile.c_str());
        result = true;
    }
    catch (...)
    {
        tools::Logger::print(stdout, "Unknown exception caught\n");
        result = true;
    }

    // The getInstance calls with an unused result are there to bring the managers into being at
    // this point, before the game needs them.
    DataManager::getInstance()->getBackgroundQueue()->allocateWorkers();
    SFMLManager::getInstance();
    InputManager::getInstance();
    LightManager::getInstance();
    IdentifiableRegistry::getInstance();
    // The world may outlive a loader made anew: the loader learns its classes either way.
    kinra::PhysicManager::getInstance()->registerPrototypes();
    registerPrototypes();
    EventManager* events = EventManager::getInstance();
    // These are the three types that onWindowEvent and onEvent handle. The table does not own its
    // observers, so the entries must be gone before this object is; shutdown clears them with
    // removeAll.
    events->addObserver(EventType::Closed, this);
    events->addObserver(EventType::Resized, this);
    events->addObserver(EventType::ButtonPointerEntered, this);
    DataManager::getInstance();
    ParticleManager::getInstance()->registerFactories();
    kinra::TrigTable::getInstance();
    // The list only declares resource groups: without it the screens still load their files by path, and start-up
    // goes on.
    static_cast<void>(loadResources());
    return result;
}

bool Game::initView()
{
    SFMLManager::getInstance()->applyCurrentView();
    kinra::PhysicManager::getInstance()->pauseOneStep();
    return true;
}

void Game::run()
{
    SFMLManager::getInstance()->restartClock();
    while (m_running)
    {
        // Every step runs in every pass; the flag is tested before the next one.
        const bool framed = frame();
        // The old flag must stay in the expression: a Closed event may have set it to false during
        // the step, and assigning framed alone would undo that.
        m_running = m_running && framed;
        const bool updated = update();
        m_running = m_running && updated;
        const bool drawn = draw();
        m_running = m_running && drawn;
    }
}

bool Game::frame()
{
    SFMLManager* window = SFMLManager::getInstance();
    window->updateFrameTime();
    InputManager::getInstance()->update();
    EventManager::getInstance()->pollEvents();
    if (m_clearWindow && window->getWindow() != nullptr)
        window->getWindow()->clear(sf::Color::Black);
    // m_timeFunction replaces the time for the physics step only; cutscenes and state machines go
    // on using the window manager's frame time.
    const float dt = m_timeFunction ? m_timeFunction() : window->getFrameTime();
    if (m_frameObserver != nullptr)
        m_frameObserver->phaseStarted(FrameObserver::Phase::PhysicsStep);
    kinra::PhysicManager::getInstance()->step(dt);
    if (m_frameObserver != nullptr)
        m_frameObserver->phaseEnded(FrameObserver::Phase::PhysicsStep);
    return true;
}

bool Game::update()
{
    // The answer is kept until the end, so the background queue, the cutscene and a waiting resize
    // are served even when the game asks to stop.
    const bool result = onUpdate();
    DataManager::getInstance()->getBackgroundQueue()->update();

    SFMLManager* window = SFMLManager::getInstance();
    if (Cutscene* cutscene = Cutscene::getCurrent())
    {
        cutscene->update(window->getFrameTime());
        // endCutscene deletes the object, so cutscene must not be used after it.
        if (cutscene->isFinished())
            endCutscene();
    }

    if (m_pendingWindowSize.x != -1.f && m_pendingWindowSize.y != -1.f)
    {
        // A float holds whole numbers exactly up to 16777216, so a width such as 1920 comes back
        // unchanged from its stay in m_pendingWindowSize.
        const auto width = static_cast<unsigned int>(static_cast<int>(m_pendingWindowSize.x));
        const auto height = static_cast<unsigned int>(static_cast<int>(m_pendingWindowSize.y));
        // A window reports its own size when it is made: rebuilding it for that would make it report again.
        if (window->isNewWindowSize(width, height))
            window->setVideoMode(width, height, window->isFullscreen(), window->getVideoMode().bitsPerPixel);
        // Reset also when the size was not new; otherwise the same size would be tested again in
        // each pass.
        m_pendingWindowSize = kinra::Vector2<float>(-1.f, -1.f);
    }
    return result;
}

namespace
{

/// Whether the frame sprite would cover the window pixel for pixel, untinted: the window's own view, the frame at
/// scale 1 from its corner, an opaque white fade.
bool showsFrameUnchanged(const sf::RenderWindow& window, const sf::Color& fade, float offsetX, float offsetY,
                         float scaleX, float scaleY)
{
    // The comparisons are exact on purpose, as a blit can neither tint, move nor scale. A frame
    // shown at scale 2 in a window twice its size, or with a half-transparent fade, has to go
    // through the sprite.
    const sf::View& view = window.getView();
    const sf::View& own = window.getDefaultView();
    return fade == sf::Color::White && offsetX == 0.f && offsetY == 0.f && scaleX == 1.f && scaleY == 1.f &&
           view.getCenter() == own.getCenter() && view.getSize() == own.getSize() &&
           view.getRotation() == own.getRotation() && view.getViewport() == own.getViewport();
}

} // namespace

// The order decides what ends up in which picture. The lights are drawn into the scene and so pass
// through the post-effects; the GUI layer's sprite goes into the window last, after the
// post-effects and the screenshot, so neither of them includes it.
bool Game::draw()
{
    if (m_frameObserver != nullptr)
        m_frameObserver->phaseStarted(FrameObserver::Phase::Composition);
    LightManager* lights = LightManager::getInstance();
    SFMLManager* manager = SFMLManager::getInstance();
    // The frame's end: the sprites still batched go out here.
    sf::RenderTexture* scene = manager->getRenderTexture();
    sf::RenderWindow* window = manager->getWindow();
    if (lights->isEnabled() && scene != nullptr)
    {
        lights->update();
        lights->renderLightmap();
        lights->draw(*scene);
    }
    GuiLayer* gui = GuiLayer::getInstance();
    gui->render();

    // Without a window there is no frame to show.
    if (scene != nullptr && window != nullptr)
    {
        sf::RenderTexture* source = scene;
        if (sf::Shader::isAvailable())
        {
            // Each effect takes the picture left by the one before, and its own render texture
            // becomes the next source: with effects A and B the window shows B's. Without shader
            // support the scene itself is shown.
            for (ScreenPostFX* effect : m_postEffects)
            {
                effect->apply(source);
                source = &effect->getRenderTexture();
            }
        }
        // SFML requires display before a render texture's contents are read; the sprite, the blit
        // and the screenshot all read this one.
        source->display();

        float offsetX, offsetY, scaleX, scaleY;
        manager->getViewport(offsetX, offsetY, scaleX, scaleY);
        const sf::Color fade = manager->getFadeColor();
        const sf::Texture& texture = source->getTexture();
        // The sprite refers to the texture without owning it. It is set up even when the blit
        // succeeds, because the screenshot uses it again.
        sf::Sprite frame(texture);
        frame.setScale(scaleX, scaleY);
        frame.setPosition(offsetX, offsetY);
        frame.setColor(fade);
        // The blit is tried only when the tests before it pass, and when copy itself answers false
        // the sprite is drawn after all. Either way the window is filled once.
        if (!(showsFrameUnchanged(*window, fade, offsetX, offsetY, scaleX, scaleY) && !m_clearWindow &&
              m_frameBlit.copy(*window, texture)))
            window->draw(frame);

        if (m_screenshotRequested)
        {
            if (m_frameObserver != nullptr)
                m_frameObserver->phaseStarted(FrameObserver::Phase::Screenshot);
            // Cleared before the attempt, so a request is tried once even when the capture cannot
            // be created.
            m_screenshotRequested = false;
            sf::RenderTexture capture;
            const sf::Vector2u size = texture.getSize();
            // The size test also guards the divisions below against zero.
            if (size.x > 0 && size.y > 0 && capture.create(m_screenshotWidth, m_screenshotHeight))
            {
                // Each axis is scaled on its own, so the proportions may change: a 1280 by 720
                // frame saved at 128 by 128 gets the scales 0.1 and about 0.178. The fade colour
                // set above stays on the sprite and shows in the picture.
                frame.setScale(static_cast<float>(m_screenshotWidth) / static_cast<float>(size.x),
                               static_cast<float>(m_screenshotHeight) / static_cast<float>(size.y));
                frame.setPosition(0.f, 0.f);
                capture.clear(sf::Color::Black);
                capture.draw(frame);
                capture.display();
                capture.getTexture().copyToImage().saveToFile(m_screenshotPath);
            }
            if (m_frameObserver != nullptr)
                m_frameObserver->phaseEnded(FrameObserver::Phase::Screenshot);
        }

        // A blank layer's transparent texture would leave the frame as it is: skipping it saves a full-window pass.
        sf::Sprite* overlay = gui->getSprite();
        if (overlay != nullptr && !gui->isBlank())
        {
            // The layer fades and moves with the frame; its scale is not set here and stays as the
            // layer left it.
            overlay->setColor(fade);
            overlay->setPosition(offsetX, offsetY);
            window->draw(*overlay);
        }

        // Cleared only now because without post-effects the scene's own texture is what was shown
        // and captured above. Clearing at the end of the pass also keeps whatever the next frame
        // and update draw into the scene.
        scene->clear(sf::Color::Black);
    }
    if (m_frameObserver != nullptr)
    {
        m_frameObserver->phaseEnded(FrameObserver::Phase::Composition);
        m_frameObserver->phaseStarted(FrameObserver::Phase::Present);
    }
    if (scene != nullptr && window != nullptr)
        window->display();
    if (m_frameObserver != nullptr)
        m_frameObserver->phaseEnded(FrameObserver::Phase::Present);
    // Done last, so that the events of this pass stay available to all its steps.
    EventManager::getInstance()->clearEvents();
    return true;
}

bool Game::quit()
{
    // The game's hook runs while the managers still exist; its answer does not hold up the
    // shutdown.
    onQuit();
    return shutdown();
}

bool Game::shutdown()
{
    // The background queues go first, before the managers and the data they could still be working
    // for.
    ResourceBackgroundQueue::destroyInstance();
    MapBackgroundQueue::destroyInstance();
    // getExistingInstance may answer null, which keeps a shutdown after a partial start from
    // making a manager just to close it.
    if (SFMLManager* window = SFMLManager::getExistingInstance())
        window->closeWindow();
    tools::ScriptLoader::destroyInstance();
    ParticleManager::destroyInstance();
    MapManager::destroyInstance();
    GuiLayer::destroyInstance();
    // Only the subscriptions go here. The event manager itself outlasts the physics, light and
    // input managers destroyed below.
    if (EventManager* events = EventManager::getExistingInstance())
        events->removeAll();
    if (DataManager* data = DataManager::getExistingInstance())
        data->releaseAll();
    // The window was closed above but is destroyed only here, after releaseAll has let go of the
    // loaded data.
    if (SFMLManager* window = SFMLManager::getExistingInstance())
        window->destroyWindow();
    kinra::PhysicManager::destroyInstance();
    LightManager::destroyInstance();
    InputManager::destroyInstance();
    EventManager::destroyInstance();
    DataManager::destroyInstance();
    SFMLManager::destroyInstance();
    StatManager::destroyInstance();
    IdentifiableRegistry::destroyInstance();
    return true;
}

void Game::setTimeFunction(TimeFunction timeFunction)
{
    m_timeFunction = std::move(timeFunction);
}

void Game::requestScreenshot(const std::string& path, unsigned int width, unsigned int height)
{
    // Nothing is captured yet: the next draw that has a scene and a window takes the picture. A
    // second request before then replaces the first.
    m_screenshotPath = path;
    m_screenshotWidth = width;
    m_screenshotHeight = height;
    m_screenshotRequested = true;
}

} // namespace ombel
