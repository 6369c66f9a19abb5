/*
 * Shows a picture and a pulsing icon while a second thread switches the level section. The
 * constructor loads the pictures, pauses the physics world and starts the thread; update polls
 * loadingDone and then asks for the target level or the main menu; the destructor joins the thread
 * before it frees anything. The two sides share only two atomics: m_sectionLoaded carries the
 * result, and loadingDone publishes it.
 */
#include "game/states/LoadingState.h"

#include "Core/DataManager.h"
#include "Core/SFMLManager.h"
#include "Physics/PhysicManager.h"
#include "game/common/DataPaths.h"
#include "game/common/ProgramState.h"
#include "game/states/Camera.h"
#include "game/states/GameManager.h"
#include "game/states/LevelRegistry.h"
#include "game/states/LevelTransition.h"
#include "game/states/StateManager.h"
#include "game/states/StateRegistry.h"
#include "graphics/Sprite.h"
#include "utils/Logger.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Window/Context.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

std::atomic<bool> loadingDone{false};

namespace
{

const char* const SharedGroup = "General";
const char* const BackgroundName = "chargement";
const char* const IconName = "loadingScreenIcon";
/// Game time the screen shows at least.
constexpr int MinimumShowMs = 5000;

// Empty until setLoaderBody is called; the constructor reads an empty body as loaderThread.
LoadingState::LoaderBody& loaderBody()
{
    static LoadingState::LoaderBody body;
    return body;
}

kinra::Vector2<float> screenCentre()
{
    return kinra::Vector2<float>(640.f, 360.f);
}

} // namespace

std::string sectionNameFor(int target)
{
    const LevelRow* level = StateRegistry::getInstance()->levelOf(target);
    return level != nullptr ? level->section : std::string();
}

bool loaderThread(int target)
{
    const std::string name = sectionNameFor(target);
    // A target without a section counts as loaded, so the screen still goes on to it after the
    // minimum time.
    if (name.empty())
        return true;
    // The section's pictures are made on this thread: it needs an OpenGL context of its own while it works.
    sf::Context context;
    return LevelRegistry::getInstance()->switchTo(name);
}

void LoadingState::setLoaderBody(LoaderBody body)
{
    loaderBody() = std::move(body);
}

LoadingState::LoadingState()
{
    // The flag is global and may still be true from an earlier loading screen. It is cleared
    // before the thread starts, or update would take the old result for this one.
    loadingDone.store(false, std::memory_order_relaxed);
    ombel::DataManager* data = ombel::DataManager::getInstance();
    const std::string folder = dataFile("Level/Loading/");
    data->loadImage(BackgroundName, folder + "chargement.png", nullptr, false, SharedGroup);
    data->loadImage(IconName, folder + "LoadingIcon.png", nullptr, false, SharedGroup);
    m_background = std::make_unique<ombel::Sprite>(data->getImage(BackgroundName));
    m_background->setPosition(kinra::Vector2<float>(0.f, 0.f), 1);
    m_icon = std::make_unique<ombel::Sprite>(data->getImage(IconName));
    m_icon->setPosition(kinra::Vector2<float>(1050.f, 620.f), 1);
    m_icon->setScale(0.15f, 0.15f);
    Camera::getInstance()->setCenter(screenCentre());

    m_target = nextLevel;
    kinra::PhysicManager::getInstance()->setPaused(true);
    LoaderBody body = loaderBody() ? loaderBody() : LoaderBody(&loaderThread);
    const int target = m_target;
    // The thread writes into this object through the pointer, which stays valid because the
    // destructor joins before the members go.
    std::atomic<bool>* loaded = &m_sectionLoaded;
    m_thread = std::thread(
        [body, target, loaded]()
        {
            // The result is stored first: the release store after it, paired with the acquire load
            // in update, makes it visible once loadingDone reads true, so relaxed order is enough
            // here.
            loaded->store(body(target), std::memory_order_relaxed);
            loadingDone.store(true, std::memory_order_release);
        });
}

LoadingState::~LoadingState()
{
    // The thread may still be using the resource tables and the physics groups: it goes first.
    if (m_thread.joinable())
        m_thread.join();
    m_icon.reset();
    m_background.reset();
    if (ombel::DataManager* data = ombel::DataManager::getExistingInstance())
        data->unloadImage(IconName, nullptr, false);
    if (kinra::PhysicManager* world = kinra::PhysicManager::getExistingInstance())
        world->setPaused(false);
}

void LoadingState::update()
{
    Camera::getInstance()->setCenter(screenCentre());
    // Made from the pause menu the game is still paused: the screen's clock keeps it from waiting for ever.
    const float seconds = GameManager::getInstance()->getScreenTime();
    // Whole milliseconds only, the fraction of each frame being dropped: 0.0167 s adds 16. A
    // negative, infinite or NaN time adds 0.
    const double step =
        std::isfinite(seconds) && seconds > 0.f ? std::trunc(static_cast<double>(seconds) * 1000.0) : 0.0;
    // Added as doubles and capped at INT32_MAX, so the counter stops there instead of overflowing.
    m_elapsed = static_cast<std::int32_t>(std::min<double>(static_cast<double>(m_elapsed) + step, INT32_MAX));
    if (!loadingDone.load(std::memory_order_acquire))
        return;
    // Tested before the minimum time, so a failed load does not wait for it. The request is
    // repeated at each update until the screen is replaced, while the log line is written once.
    if (!m_sectionLoaded.load(std::memory_order_relaxed))
    {
        // A level without its section would have no ground: the player goes back to the main menu.
        if (!std::exchange(m_refusalLogged, true))
            tools::Logger::print(stderr, "Level section \"%s\" could not be loaded: back to the main menu\n",
                                 sectionNameFor(m_target).c_str());
        StateManager::getInstance()->changeState(STATE_MENU_CHOICE);
        return;
    }
    if (m_elapsed >= MinimumShowMs)
        StateManager::getInstance()->changeState(m_target);
}

std::uint8_t LoadingState::iconAlpha(int elapsed)
{
    // One pulse lasts 300 pi, about 942 ms. At 0 the sum is 256, which the clamp brings to 255; at
    // 236 ms the cosine is just below 0 and the result is 127.
    const double alpha = std::trunc(std::cos(static_cast<double>(elapsed) / 150.0) * 128.0 + 128.0);
    return static_cast<std::uint8_t>(std::clamp(alpha, 0.0, 255.0));
}

void LoadingState::draw()
{
    ombel::SFMLManager* window = ombel::SFMLManager::getExistingInstance();
    sf::RenderTexture* target = window != nullptr ? window->getRenderTexture() : nullptr;
    if (target == nullptr)
        return;
    target->draw(*m_background);
    m_icon->setColor(sf::Color(255, 255, 255, iconAlpha(m_elapsed)));
    target->draw(*m_icon);
}
