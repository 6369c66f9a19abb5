/*
 * Checks the main loop, start-up, shut-down and the playing of cutscenes through a fixture whose
 * window events, clock and display the tests control. A test loads a scripted game, queues events
 * or sets update results, and looks at the engine from the update hook while a frame is in
 * progress. The shut-down test plants objects in several managers whose destruction logs which
 * singletons still exist, which turns the order of destruction into text that can be compared. The
 * cutscene tests send event 160 and follow the result through the current cutscene and a count of
 * live instances. Engine state is global, so table-driven loop tests renew it for each case.
 */
#include "Core/Game.h"
#include "Core/DataManager.h"
#include "Core/Entity.h"
#include "Core/EntityGroup.h"
#include "Core/Event.h"
#include "Core/EventManager.h"
#include "Core/EventType.h"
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
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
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
#include "graphics/Shape.h"
#include "graphics/Sprite.h"
#include "graphics/Text.h"
#include "gui/GuiLayer.h"
#include "scripting/Cutscene.h"
#include "scripting/StatManager.h"
#include "support/GameTestSupport.h"
#include "support/InputTestSupport.h"
#include "support/ScriptTestSupport.h"
#include "utils/ScriptLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{

using ombel::EventManager;
using ombel::SFMLManager;
using testsupport::ScriptedGame;

using GameTest = testsupport::GameFixture;

// Main loop

TEST_F(GameTest, TheLoopFinishesTheFrameThatStopsIt)
{
    const sf::Event closed = testsupport::plainEvent(sf::Event::Closed);
    const sf::Event key = testsupport::keyPressed(sf::Keyboard::A);
    struct Case
    {
        const char* name;
        /// Window events by frame number.
        std::map<int, std::vector<sf::Event>> events;
        // Running out of results does not stop the loop: the first case has none and still reaches
        // its second frame, where the close ends it.
        std::vector<bool> updateResults;
        int frames;
    };
    const Case cases[] = {
        {"a close in the second frame", {{1, {key}}, {2, {key, closed}}}, {}, 2},
        {"onUpdate false in the third frame", {{3, {key}}}, {true, true, false}, 3},
        {"a close and onUpdate false in the first frame", {{1, {closed}}}, {false}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        freshEngine();
        ScriptedGame game;
        load(game);
        // A copy, because operator[] adds an empty list for a frame that has no entry, which the
        // const table would not allow.
        std::map<int, std::vector<sf::Event>> events = c.events;
        game.updateResults = c.updateResults;
        // By the time the hook runs, the current frame has already taken its events, so what is
        // queued here belongs to the next one. The events of frame 1 have no earlier hook and are
        // queued before the run.
        game.updateHook = [&](int frame) { queue(events[frame + 1]); };
        queue(events[1]);

        game.run();

        EXPECT_EQ(game.updates, c.frames);
        // The stopping frame's update saw that frame's events, and its draw step ran: it empties the list.
        ASSERT_FALSE(game.eventsSeen.empty());
        // In the first case the last update has to see two events, the key and the close: the key
        // sharing the frame with the close is not lost.
        EXPECT_EQ(game.eventsSeen.back(), events[c.frames].size());
        EXPECT_TRUE(EventManager::getInstance()->getEvents().empty());
    }
}

TEST_F(GameTest, ResizesOfAFrameApplyOnceWithTheLastSizeInItsUpdateStep)
{
    ScriptedGame game;
    load(game);
    std::vector<sf::VideoMode> seen;
    game.updateResults = {true, false};
    game.updateHook = [&](int frame)
    {
        // The hook runs before the resize is applied in the same update step. Frame 1 therefore
        // still records 1920 x 1080, although both resizes have arrived, and frame 2 records 1000
        // x 700, the later of the two.
        seen.push_back(window->getVideoMode());
        // Something else sets the mode: the applied resize must not come back.
        if (frame == 2)
            window->setVideoMode(800, 600, false, 32);
    };
    queue({testsupport::resized(900, 500), testsupport::resized(1000, 700)});

    game.run();

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], sf::VideoMode(1920, 1080, 32));
    EXPECT_EQ(seen[1], sf::VideoMode(1000, 700, 32));
    // If the size from frame 1 were kept as pending, the update step of frame 2 would apply it
    // again after the hook and replace 800 x 600.
    EXPECT_EQ(window->getVideoMode(), sf::VideoMode(800, 600, 32));
}

TEST_F(GameTest, AResizeInFullscreenChangesNothing)
{
    ScriptedGame game;
    load(game);
    // The display is given the mode that the test then asks for, so the switch to fullscreen can
    // succeed before the resize arrives.
    display->modes = {sf::VideoMode(1920, 1080, 32), sf::VideoMode(1280, 720, 32)};
    ASSERT_TRUE(window->setVideoMode(1280, 720, true, 32));
    game.updateResults = {true, false};
    queue({testsupport::resized(800, 600)});

    game.run();

    // A second frame is needed for the check to mean something: in a window, a resize received in
    // frame 1 has taken effect by the update of frame 2.
    EXPECT_EQ(game.updates, 2);
    EXPECT_EQ(window->getVideoMode(), sf::VideoMode(1280, 720, 32));
    EXPECT_TRUE(window->isFullscreen());
}

TEST_F(GameTest, ThePhysicsStepReceivesTheTimeFunctionsValueElseTheFrameTime)
{
    struct Case
    {
        const char* name;
        bool timeFunction;
        float value;
        /// Distance the body covers in the first and the second frame.
        float firstMove;
        float secondMove;
    };
    // Frames last 0.04 s from the second frame on; the body moves at 100 units per second.
    const Case cases[] = {
        {"no time function: the frame time", false, 0.f, 0.f, 4.f},
        {"a time function's value", true, 0.02f, 2.f, 2.f},
        {"a paused game's 0", true, 0.f, 0.f, 0.f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        freshEngine();
        ScriptedGame game;
        load(game);
        if (c.timeFunction)
            game.setTimeFunction([&c] { return c.value; });
        kinra::PhysicManager* world = kinra::PhysicManager::getInstance();
        world->step(0.f);
        // Not deleted here: the body goes into a group of the physics world, which deletes its
        // bodies.
        auto* body = new kinra::DynamicObject(new kinra::BoundingConvex(10.f, 10.f));
        body->setPosition(kinra::Vector2<float>(0.f, 0.f), false);
        body->setLinearVelocity(kinra::Vector2<float>(100.f, 0.f));
        world->createGroup(1)->addObject(body);

        std::vector<float> positions;
        game.updateResults = {true, false};
        game.updateHook = [&](int /*frame*/)
        {
            // The physics step comes before the update, so the first position already contains the
            // first frame's move. The clock is advanced afterwards and counts for the second
            // frame: without a time function the moves are 0 and then 100 * 0.04 = 4.
            positions.push_back(body->getPosition().x);
            clock.advanceSeconds(0.04);
        };
        game.run();

        ASSERT_EQ(positions.size(), 2u);
        EXPECT_NEAR(positions[0], c.firstMove, 1e-3f);
        // Positions add up, so the second frame's distance is the difference between the two
        // entries.
        EXPECT_NEAR(positions[1] - positions[0], c.secondMove, 1e-3f);
    }
}

// Start-up and shut-down

TEST_F(GameTest, LoadRegistersTheEngineClassesUnderTheirKeys)
{
    tools::ScriptLoader::Factory& factory = tools::ScriptLoader::getInstance()->getClassFactory();
    // An existing entry is replaced.
    factory.add("Sprite", std::make_unique<testsupport::Node>(), true);
    ScriptedGame game;
    load(game);

    const std::pair<const char*, const std::type_info*> classes[] = {
        {"Sprite", &typeid(ombel::Sprite)},
        {"Shape", &typeid(ombel::Shape)},
        {"Text", &typeid(ombel::Text)},
        {"Background", &typeid(ombel::Background)},
        {"Color", &typeid(ombel::Color)},
        {"Image", &typeid(ombel::Image)},
        {"Animation", &typeid(ombel::Animation)},
        {"AnimationModel", &typeid(ombel::AnimationModel)},
        {"ZoneLayerParallax", &typeid(ombel::ZoneLayerParallax)},
        {"Zone", &typeid(ombel::Zone)},
        {"Scene", &typeid(ombel::Scene)},
        {"Map", &typeid(ombel::Map)},
        {"MapLayer", &typeid(ombel::MapLayer)},
        {"WarpZone", &typeid(ombel::Map::WarpZone)},
        {"Entity", &typeid(ombel::Entity)},
        {"EntityGroup", &typeid(ombel::EntityGroup)},
        {"ParticleSystem", &typeid(ombel::ParticleSystem)},
        {"PointEmitter", &typeid(ombel::PointEmitter)},
        {"RectangleEmitter", &typeid(ombel::RectangleEmitter)},
        {"CircleEmitter", &typeid(ombel::CircleEmitter)},
        {"RingEmitter", &typeid(ombel::RingEmitter)},
        {"LinearForceAffector", &typeid(ombel::LinearForceAffector)},
        {"DirectionRandomizerAffector", &typeid(ombel::DirectionRandomizerAffector)},
        {"ScaleAffector", &typeid(ombel::ScaleAffector)},
        {"ColourFaderAffector", &typeid(ombel::ColourFaderAffector)},
        {"RotationAffector", &typeid(ombel::RotationAffector)},
        {"Cutscene", &typeid(ombel::Cutscene)},
    };
    for (const auto& entry : classes)
    {
        SCOPED_TRACE(entry.first);
        const std::unique_ptr<tools::Scriptable> made = factory.instantiate(entry.first);
        ASSERT_NE(made, nullptr);
        // typeid of a dereferenced polymorphic pointer gives the type of the object itself, not of
        // Scriptable.
        EXPECT_EQ(typeid(*made), *entry.second);
        const std::unique_ptr<tools::Scriptable> copy(made->clone());
        // The clone is checked as well because a class that inherits clone without overriding it
        // would be instantiated correctly and then copied as its base class.
        EXPECT_EQ(typeid(*copy), *entry.second);
        EXPECT_NE(copy.get(), made.get());
    }
    // The physics world registered its own classes too.
    EXPECT_TRUE(factory.contains("RectangleFloat"));
    // The particle manager has its factories.
    EXPECT_EQ(ombel::ParticleManager::getInstance()->getEmitterFactories().size(), 4u);
}

/// Which engine singletons exist at the moment of the call, in shut-down order.
std::string existing()
{
    // getExistingInstance reports a manager without making one, so asking does not change the
    // answer. The subscriptions entry is no singleton: it tells whether the event manager still
    // has observers for Closed, and tests for the manager first because that may be gone already.
    const std::pair<const char*, bool> singletons[] = {
        {"resources", ombel::ResourceBackgroundQueue::getExistingInstance() != nullptr},
        {"mapqueue", ombel::MapBackgroundQueue::getExistingInstance() != nullptr},
        {"particles", ombel::ParticleManager::getExistingInstance() != nullptr},
        {"maps", ombel::MapManager::getExistingInstance() != nullptr},
        {"gui", ombel::GuiLayer::getExistingInstance() != nullptr},
        {"subscriptions", EventManager::getExistingInstance() != nullptr &&
                              EventManager::getExistingInstance()->getObservers(ombel::EventType::Closed) != nullptr},
        {"physics", kinra::PhysicManager::getExistingInstance() != nullptr},
        {"lights", ombel::LightManager::getExistingInstance() != nullptr},
        {"input", ombel::InputManager::getExistingInstance() != nullptr},
        {"events", EventManager::getExistingInstance() != nullptr},
        {"data", ombel::DataManager::getExistingInstance() != nullptr},
        {"window", SFMLManager::getExistingInstance() != nullptr},
        {"stats", ombel::StatManager::getExistingInstance() != nullptr},
        {"registry", ombel::IdentifiableRegistry::getExistingInstance() != nullptr},
    };
    std::string names;
    for (const auto& singleton : singletons)
    {
        // Names are joined by single spaces with none in front, as in "stats registry"; the
        // expected strings depend on this exact form.
        if (singleton.second)
            names += names.empty() ? singleton.first : std::string(" ") + singleton.first;
    }
    return names;
}

/// Records what exists when the script loader deletes its prototypes.
class ShutdownProbe : public tools::Scriptable
{
public:
    explicit ShutdownProbe(std::vector<std::string>* log) : m_log(log) {}
    ~ShutdownProbe() override
    {
        // Clones carry a null log and stay silent, so one line appears for the prototype however
        // many copies were made.
        if (m_log != nullptr)
            m_log->push_back("script loader: " + existing());
    }
    ShutdownProbe* clone() const override { return new ShutdownProbe(nullptr); }

private:
    std::vector<std::string>* m_log;
};

/// Records what exists when the physics world deletes its bodies.
class ProbeBody : public kinra::DynamicObject
{
public:
    ProbeBody(std::vector<std::string>* log) : kinra::DynamicObject(new kinra::BoundingConvex(1.f, 1.f)), m_log(log) {}
    // The entry is written before the base class destructor runs, while the physics world is in
    // the middle of deleting its bodies.
    ~ProbeBody() override { m_log->push_back("physics: " + existing()); }

private:
    std::vector<std::string>* m_log;
};

TEST_F(GameTest, QuitRunsOnQuitThenDestroysTheManagersInOrder)
{
    ScriptedGame game;
    load(game);
    // These three calls make sure that every manager named in existing() is there before quit, so
    // that each one's disappearance can be observed.
    ombel::MapBackgroundQueue::getInstance();
    ombel::MapManager::getInstance();
    ombel::StatManager::getInstance();

    // The probes below write to this local from their destructors, which run inside quit.
    std::vector<std::string> log;
    game.quitHook = [&] { log.push_back("onQuit: " + existing()); };
    // The factory takes ownership of the prototype, so its destructor runs when the script loader
    // is destroyed.
    tools::ScriptLoader::getInstance()->getClassFactory().add("ShutdownProbe", std::make_unique<ShutdownProbe>(&log),
                                                              true);
    kinra::PhysicManager::getInstance()->createGroup(1)->addObject(new ProbeBody(&log));
    {
        // The event manager keeps the only reference to this probe in its event source.
        const auto eventsProbe = std::shared_ptr<int>(new int(0),
                                                      [&log](int* value)
                                                      {
                                                          log.push_back("event manager: " + existing());
                                                          delete value;
                                                      });
        // The lambda holds a copy of the shared pointer. When the enclosing block ends the local
        // one is gone, and the deleter runs once the event manager lets go of its source.
        EventManager::getInstance()->setEventSource([eventsProbe](sf::Event&) { return false; });
    }
    display->onDestroy = [&log] { log.push_back("window manager: " + existing()); };
    const std::string all = "resources mapqueue particles maps gui subscriptions physics lights input events data "
                            "window stats registry";
    ASSERT_EQ(existing(), all);

    EXPECT_TRUE(game.quit());

    // Each line is a snapshot, and a manager is already missing from the one taken during its own
    // destruction. The script loader goes after the two background queues, for example, and the
    // physics world after the particles, maps, GUI and subscriptions, while lights and input still
    // exist.
    const std::vector<std::string> expected = {
        "onQuit: " + all,
        "script loader: particles maps gui subscriptions physics lights input events data window stats registry",
        "physics: lights input events data window stats registry",
        "event manager: data window stats registry",
        "window manager: stats registry",
    };
    EXPECT_EQ(log, expected);
    EXPECT_EQ(existing(), "");
    EXPECT_EQ(game.quits, 1);
}

// Cutscenes (event 160)

/// A cutscene that counts its live instances.
class CountedCutscene : public ombel::Cutscene
{
public:
    CountedCutscene() { ++live; }
    // clone goes through the copy constructor, so copies have to be counted here too. Otherwise
    // their destruction would lower the count without a matching rise.
    CountedCutscene(const CountedCutscene& other) : ombel::Cutscene(other) { ++live; }
    ~CountedCutscene() override { --live; }
    CountedCutscene* clone() const override { return new CountedCutscene(*this); }

    static int live;
};

int CountedCutscene::live = 0;

/// Cutscene files in "../../data/cutscenes/" of a working directory two levels below the scratch directory.
class GameCutsceneTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        const std::filesystem::path root = files.path("");
        std::filesystem::create_directories(root / "data" / "cutscenes");
        std::filesystem::create_directories(root / "run" / "here");
        files.write("data/cutscenes/intro.txt", "CountedCutscene\n{\n}\n");
        files.write("data/cutscenes/outro.txt", "CountedCutscene\n{\n}\n");
        // A valid script whose object is not a cutscene, for the case where loading works but
        // there is nothing to play.
        files.write("data/cutscenes/node.txt", "Node\n{\n}\n");
        // Lies outside the cutscene folder with valid content, so refusing it has to come from its
        // path and not from a missing or broken file.
        files.write("intro.txt", "CountedCutscene\n{\n}\n");
        // The working directory belongs to the whole process, so it is remembered here and
        // restored in TearDown for the tests that follow.
        previous = std::filesystem::current_path();
        std::filesystem::current_path(root / "run" / "here");
        load(game);
        // The prototype held by the factory is itself a live instance. In the tests below a count
        // of 1 therefore means no cutscene, and 2 means one cutscene beside the prototype.
        tools::ScriptLoader::getInstance()->getClassFactory().add("CountedCutscene",
                                                                  std::make_unique<CountedCutscene>(), true);
    }

    void TearDown() override
    {
        std::filesystem::current_path(previous);
        GameFixture::TearDown();
        // Checked after the base class has torn down, because the prototype lives as long as the
        // script loader.
        EXPECT_EQ(CountedCutscene::live, 0) << "every cutscene and the prototype are deleted";
    }

    void play(std::string* name) { EventManager::getInstance()->notify(ombel::Event(nullptr, 160, name)); }
    // The event carries a pointer to this parameter, which is valid for the duration of the call.
    // Passing nullptr selects the pointer overload, since that conversion ranks above building a
    // string; a literal such as "intro.txt" can match this one alone.
    void play(std::string name) { play(&name); }

    ScriptedGame game;
    std::filesystem::path previous;
};

TEST_F(GameCutsceneTest, APlayedCutsceneRunsUntilItFinishes)
{
    // An event without a name is ignored: no cutscene becomes current.
    play(nullptr);
    EXPECT_EQ(ombel::Cutscene::getCurrent(), nullptr);

    play("intro.txt");
    ombel::Cutscene* current = ombel::Cutscene::getCurrent();
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(current->isPlaying()) << "started; a cutscene without actions finishes at its first update";
    EXPECT_EQ(CountedCutscene::live, 2);

    // Deleted in the update step in which it reports finished.
    game.update();
    EXPECT_EQ(ombel::Cutscene::getCurrent(), nullptr);
    EXPECT_EQ(CountedCutscene::live, 1);
}

TEST_F(GameCutsceneTest, ANewCutsceneReplacesTheCurrentOne)
{
    play("intro.txt");
    ombel::Cutscene* first = ombel::Cutscene::getCurrent();
    play("outro.txt");
    EXPECT_NE(ombel::Cutscene::getCurrent(), nullptr);
    // By now the first cutscene has been deleted, so its pointer is compared and not followed.
    EXPECT_NE(ombel::Cutscene::getCurrent(), first);
    EXPECT_EQ(CountedCutscene::live, 2) << "the replaced cutscene is deleted";

    // A file that yields no cutscene leaves none current.
    play("node.txt");
    // The failed load also ends the cutscene that was running: outro.txt is deleted and the
    // prototype alone remains.
    EXPECT_EQ(ombel::Cutscene::getCurrent(), nullptr);
    EXPECT_EQ(CountedCutscene::live, 1);
}

TEST_F(GameCutsceneTest, ANameLeavingTheCutsceneFolderIsRefused)
{
    play("intro.txt");
    ombel::Cutscene* current = ombel::Cutscene::getCurrent();
    // An absolute path, a climb out to a file that does exist, and a path that leaves the folder
    // and comes back. The last one resolves to data/cutscenes/intro.txt, which could be played by
    // its plain name, and is refused all the same for stepping outside on the way.
    const std::string outside[] = {
        files.path("intro.txt"),
        "../../intro.txt",
        "sub/../../cutscenes/intro.txt",
    };
    for (const std::string& name : outside)
    {
        SCOPED_TRACE(name);
        play(name);
        // Unlike a file that yields no cutscene, a refused name leaves the running one in place.
        EXPECT_EQ(ombel::Cutscene::getCurrent(), current);
        // The message quotes the name exactly as it was given, not in a resolved form.
        EXPECT_NE(testsupport::ScriptFixture::messages().find("Cutscene refused: " + name), std::string::npos);
    }
    EXPECT_EQ(CountedCutscene::live, 2);
}

} // namespace
