/*
 * Runs a game and the engine singletons under a test's control. GameFixture builds the engine with
 * a fake display, a fake clock and an event queue, and destroyEngine() takes it down;
 * freshEngine() does both within one test. ScriptedGame counts its hook calls and answers from
 * preset results.
 */
#include "support/GameTestSupport.h"

#include "Core/EventManager.h"
#include "Core/SFMLManager.h"
#include "scripting/TextManager.h"

#include <memory>

namespace testsupport
{

void ScriptedGame::useFiles(const std::string& configFile, const std::string& resourcesFile)
{
    m_configFile = configFile;
    m_resourcesFile = resourcesFile;
}

bool ScriptedGame::onInit()
{
    ++inits;
    return initResult;
}

bool ScriptedGame::onUpdate()
{
    ++updates;
    eventsSeen.push_back(ombel::EventManager::getInstance()->getEvents().size());
    if (updateHook)
        updateHook(updates);
    // Checked before the scripted results, so even a true for frame 100 cannot keep the loop
    // going.
    if (updates >= MaxFrames)
    {
        ADD_FAILURE() << "the loop did not stop";
        return false;
    }
    // With results {true, false}, frame 1 reads index 0, frame 2 reads index 1, and frame 3 is
    // past the list and gives true. The size test comes first to keep the index in range.
    return updates > static_cast<int>(updateResults.size()) || updateResults[static_cast<std::size_t>(updates - 1)];
}

bool ScriptedGame::onQuit()
{
    ++quits;
    if (quitHook)
        quitHook();
    return true;
}

void destroyEngine()
{
    ombel::Game engine;
    engine.endCutscene();
    engine.shutdown();
    ombel::TextManager::getInstance().setLanguage("");
}

sf::Event resized(unsigned int width, unsigned int height)
{
    sf::Event event{};
    event.type = sf::Event::Resized;
    event.size.width = width;
    event.size.height = height;
    return event;
}

GameDisplay::~GameDisplay()
{
    if (onDestroy)
        onDestroy();
}

void GameFixture::SetUp()
{
    makeEngine();
}

void GameFixture::TearDown()
{
    destroyEngine();
}

void GameFixture::makeEngine()
{
    window = ombel::SFMLManager::getInstance();
    auto fake = std::make_unique<GameDisplay>();
    // Taken before the move empties fake; the window manager then owns the display, and this
    // pointer dangles once it is deleted.
    display = fake.get();
    window->setDisplayInfo(std::move(fake));
    window->setTimeSource(&clock);
    windowEvents.install();
}

void GameFixture::freshEngine()
{
    destroyEngine();
    // Events left over would otherwise reach the new engine.
    windowEvents.clear();
    makeEngine();
}

void GameFixture::queue(const std::vector<sf::Event>& events)
{
    windowEvents.queue(events);
}

void GameFixture::load(ScriptedGame& game)
{
    game.useFiles(configPath(), files.path("resources.cfg"));
    // Tests of a failing load look at the game's state themselves.
    (void)game.load();
}

} // namespace testsupport
