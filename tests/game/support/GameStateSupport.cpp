/*
 * Gives each test a fresh game and the means to drive and watch it. The fixture resets everything
 * before and after a test, puts a fake display and a stepped clock under the window manager, and
 * runs frames by hand through input and frame. DataTree moves the process into a temporary
 * directory tree, and DrawnFrame paints off screen and reads the pixels back. The recording entity
 * and state write to a journal that they can share, so a test can check the order of events across
 * objects.
 */
#include "support/GameStateSupport.h"

#include "Core/EventManager.h"
#include "Core/Game.h"
#include "Core/InputManager.h"
#include "Core/Joystick.h"
#include "Core/SFMLManager.h"
#include "game/common/AudioTrace.h"
#include "game/common/SoundBufferCache.h"
#include "game/enemies/Boss.h"
#include "game/enemies/DemoniacGuard.h"
#include "game/enemies/GiantSpider.h"
#include "game/enemies/Guard_ISO.h"
#include "game/entities/Entity.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/states/BgmManager.h"
#include "game/states/Camera.h"
#include "game/states/GameManager.h"
#include "game/states/Hud.h"
#include "game/states/LevelRegistry.h"
#include "game/states/LevelTransition.h"
#include "game/states/LoadingState.h"
#include "game/states/StateManager.h"
#include "game/states/StateRegistry.h"
#include "graphics/Animation.h"
#include "graphics/AnimationFrame.h"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <cmath>

#include <random>

namespace testsupport
{

void resetGame()
{
    // The pending switch is dropped through the existing manager, before that manager is
    // destroyed.
    if (StateManager* states = StateManager::getExistingInstance())
        states->clearPendingSwitch();
    StateManager::destroyInstance();
    if (GameManager* world = GameManager::getExistingInstance())
    {
        // Every entry of both lists is deleted, so an entity may stand in only one of them, and
        // only once. The lists are then emptied so that no dangling pointer is left when the
        // manager is destroyed.
        for (std::vector<Entity*>* list : {&world->characters, &world->objects})
        {
            for (Entity* entity : *list)
                delete entity;
            list->clear();
        }
        for (kinra::PhysicObject* body : world->triggers)
            releaseBody(body);
        world->triggers.clear();
    }
    GameManager::destroyInstance();
    PlayerKindRegistry::destroyInstance();
    Boss::destroyInstance();
    StateRegistry::destroyInstance();
    Camera::destroyInstance();
    Hud::destroyInstance();
    BgmManager::destroyInstance();
    SoundBufferCache::destroyInstance();
    AudioTrace::setRecorder(nullptr);
    LevelRegistry::destroyInstance();
    LoadingState::setLoaderBody(nullptr);
    // These are globals that no destroyInstance call above is handed, so each is set back by hand;
    // otherwise one test's progress would carry over to the next.
    loadingDone.store(false);
    nextLevel = 0;
    cameraFollowLocked = 0;
    spiderFightState = 0;
    spiderDefeated = false;
    demoniacGuardsDestroyed = 0;
    guardAlerted = false;
    // The engine's own teardown, in its order.
    ombel::Game engine;
    engine.shutdown();
}

DataTree::DataTree() : m_previous(std::filesystem::current_path())
{
    std::random_device random;
    // The random number keeps test processes that run at the same time out of each other's trees.
    m_root = std::filesystem::temp_directory_path() / ("keoli-game-" + std::to_string(random()));
    // Three levels below the root, so that "../../../Data" leads from the working directory to the
    // tree's Data.
    m_cwd = m_root / "run" / "game" / "cwd";
    std::filesystem::create_directories(m_cwd);
    std::filesystem::create_directories(m_root / "Data");
    // The working directory belongs to the whole process, so two of these objects should live at
    // once only if they end in reverse order.
    std::filesystem::current_path(m_cwd);
}

DataTree::~DataTree()
{
    // The overloads taking an error code report failure without throwing, which a destructor must
    // not do. The old directory is restored first, because the current one lies inside the tree to
    // be removed.
    std::error_code ignored;
    std::filesystem::current_path(m_previous, ignored);
    std::filesystem::remove_all(m_root, ignored);
}

void DataTree::writeImage(const std::string& relative, unsigned int width, unsigned int height, sf::Color colour) const
{
    const std::filesystem::path file = dataPath(relative);
    std::filesystem::create_directories(file.parent_path());
    sf::Image image;
    image.create(width, height, colour);
    ASSERT_TRUE(image.saveToFile(file.string())) << file;
}

void DataTree::writeSound(const std::string& relative, float seconds, float pitch) const
{
    const std::filesystem::path file = dataPath(relative);
    std::filesystem::create_directories(file.parent_path());
    constexpr unsigned int Rate = 22050;
    // Half a second gives 0.5 * 22050 = 11025 samples; a fraction of a sample is cut off.
    std::vector<sf::Int16> samples(static_cast<std::size_t>(seconds * Rate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<sf::Int16>(8000.0 * std::sin(6.283185307 * pitch * static_cast<double>(i) / Rate));
    sf::SoundBuffer sound;
    ASSERT_TRUE(sound.loadFromSamples(samples.data(), samples.size(), 1, Rate));
    ASSERT_TRUE(sound.saveToFile(file.string())) << file;
}

DrawnFrame::DrawnFrame(const std::function<void()>& draw)
{
    ombel::SFMLManager* window = ombel::SFMLManager::getInstance();
    // The window is opened only when there is no texture yet. If there is still none afterwards,
    // draw is not run and the frame stays invalid.
    if (window->getRenderTexture() == nullptr)
        window->openWindow();
    sf::RenderTexture* texture = window->getRenderTexture();
    if (texture == nullptr)
        return;
    texture->clear(sf::Color::Black);
    draw();
    // Fetched again: the batched sprites go out first.
    texture = window->getRenderTexture();
    texture->display();
    m_picture = texture->getTexture().copyToImage();
    // Taken after draw, so at() looks points up through the view that the drawing left set.
    m_view = texture->getView();
    m_size = texture->getSize();
    m_valid = true;
}

sf::Color DrawnFrame::at(float x, float y) const
{
    // The view maps the world to -1..1 with y upwards, and the lines below turn that into pixels
    // with y downwards. For a 1280 x 720 texture and a full view centred on (640, 360), the point
    // (320, 180) becomes (-0.5, 0.5) and then pixel (320, 180).
    const sf::Vector2f normalised = m_view.getTransform().transformPoint(x, y);
    const sf::FloatRect viewport = m_view.getViewport();
    const float px = (normalised.x + 1.f) / 2.f * viewport.width * static_cast<float>(m_size.x) +
                     viewport.left * static_cast<float>(m_size.x);
    const float py = (-normalised.y + 1.f) / 2.f * viewport.height * static_cast<float>(m_size.y) +
                     viewport.top * static_cast<float>(m_size.y);
    // The fractions are cut off. The point must lie inside the picture and the frame must be
    // valid, as getPixel does not check its coordinates.
    return m_picture.getPixel(static_cast<unsigned>(px), static_cast<unsigned>(py));
}

void GameStateFixture::SetUp()
{
    // Also run before the test, so that state left by code outside this fixture does not leak in.
    resetGame();
    clock.frameStep = 25000;
    ombel::SFMLManager* window = ombel::SFMLManager::getInstance();
    window->setDisplayInfo(std::make_unique<FakeGameDisplay>(display));
    window->setTimeSource(&clock);
    windowEvents.install();
    ombel::InputManager::getInstance()->initDevices();
    StateManager::getInstance();
}

void GameStateFixture::TearDown()
{
    resetGame();
}

void GameStateFixture::input(const std::vector<sf::Event>& events)
{
    // The clock moves first, so that the frame time and the device update that follow work with
    // the new step.
    clock.step();
    ombel::SFMLManager::getInstance()->updateFrameTime();
    ombel::InputManager::getInstance()->update();
    // The previous frame's window events are dropped before this frame's are pumped, as the engine does.
    ombel::EventManager::getInstance()->clearEvents();
    windowEvents.queue(events);
    ombel::EventManager::getInstance()->pollEvents();
}

bool GameStateFixture::frame(const std::vector<sf::Event>& events)
{
    input(events);
    return StateManager::getInstance()->onUpdate();
}

void GameStateFixture::connectJoystick()
{
    // The joystick is obtained by running a frame with a connection event, so this call also uses
    // up one clock step.
    input({joystickConnected(0)});
    ombel::Joystick* joystick = ombel::InputManager::getInstance()->getJoystick(0);
    ASSERT_NE(joystick, nullptr);
    // The lambda holds its own share of the vector, so the axis source stays valid even if it
    // outlives the fixture, and values the test writes to axes show at the next read.
    std::shared_ptr<std::vector<float>> positions = axes;
    joystick->setAxisSource([positions](unsigned int, unsigned int axis)
                            { return axis < positions->size() ? (*positions)[axis] : 0.f; });
}

std::unique_ptr<ombel::Animation> namedAnimation(const std::string& name)
{
    auto animation = std::make_unique<ombel::Animation>();
    animation->setName(name);
    animation->setLoops(-1);
    for (int i = 0; i < 2; ++i)
    {
        auto* frame = new ombel::AnimationFrame();
        frame->setPause(100.f);
        animation->addFrame(i, frame);
    }
    animation->onReadEnd();
    return animation;
}

RecordingEntity::RecordingEntity(std::string label, std::shared_ptr<std::vector<std::string>> journal, float x, float y,
                                 float z)
    : Character(x, y, z), label(std::move(label)), journal(std::move(journal))
{
}

RecordingEntity::~RecordingEntity()
{
    journal->push_back("delete " + label);
}

void RecordingEntity::update()
{
    // Written before the callback runs, so whatever the callback records comes after this entry.
    journal->push_back("update " + label);
    if (onUpdate)
        onUpdate();
}

void RecordingEntity::draw()
{
    journal->push_back("draw " + label);
}

RecordingState::RecordingState(std::string label, std::shared_ptr<std::vector<std::string>> journal)
    : label(std::move(label)), journal(std::move(journal))
{
    // The members are named through this because the parameters of the same name have already been
    // moved from. The entry keeps the state flag as it stood during construction.
    this->journal->push_back("make " + this->label + " seeing " +
                             std::to_string(StateManager::getInstance()->currentStateFlag));
}

RecordingState::~RecordingState()
{
    journal->push_back("delete " + label);
}

void RecordingState::update()
{
    journal->push_back("update " + label);
    if (onUpdate)
        onUpdate();
}

} // namespace testsupport
