// Covers MapManager, Zone, ZoneLayerParallax, Scene and WorldMap.
#include "Core/MapManager.h"
#include "Core/Entity.h"
#include "Core/Event.h"
#include "Core/EventObserver.h"
#include "Core/EventType.h"
#include "Core/Map.h"
#include "Core/MapLayer.h"
#include "Core/Scene.h"
#include "Core/WarpZone.h"
#include "Core/WorldMap.h"
#include "Core/Zone.h"
#include "Core/ZoneLayerParallax.h"
#include "Physics/DynamicObject.h"
#include "graphics/Sprite.h"
#include "support/ResourceTestSupport.h"
#include "utils/ScriptLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using ombel::Event;
using ombel::EventType;
using ombel::Map;
using ombel::MapManager;
using ombel::Scene;
using ombel::Sprite;
using ombel::Zone;
using Vec = kinra::Vector2<float>;

/// Counts its deletions and the onSetCurrent calls it receives.
class CountedMap : public Map
{
public:
    // The counter is not owned and must outlive the map. Tests pass the fixture's deleted member,
    // which still exists when TearDown destroys the manager and the maps in it.
    CountedMap(int id, int* deleted, const std::string& name = std::string()) : Map(id), m_deleted(deleted)
    {
        setName(name);
    }
    /// Counts into the same counter: a prototype standing for "Map" makes every map read counted.
    CountedMap(const CountedMap& other) : Map(other), m_deleted(other.m_deleted) {}
    ~CountedMap() override { ++*m_deleted; }
    // The script factory makes maps by cloning its prototype, so without this override the maps
    // read from a file would be plain Map objects and go uncounted.
    CountedMap* clone() const override { return new CountedMap(*this); }
    void onSetCurrent(Map* previous) override
    {
        ++setCurrentCalls;
        lastPrevious = previous;
    }

    int setCurrentCalls = 0;
    Map* lastPrevious = nullptr;

private:
    int* m_deleted;
};

// One event as it arrived. data is kept to be compared as a pointer; the name it may point to is
// copied into payloadName.
struct Heard
{
    int type;
    void* data;
    ombel::EventObservable* source;
    std::string payloadName;
};

class Recorder : public ombel::EventObserver
{
public:
    void onEvent(const Event& event) override
    {
        std::string name;
        // The cast holds for the two scene events, whose data is a string; a MapChanged event
        // carries a map there. The text is copied during the call, so the record does not depend
        // on how long the sender keeps it.
        if (event.type == EventType::SceneLeaving || event.type == EventType::SceneChanged)
            name = *static_cast<std::string*>(event.data);
        heard.push_back({event.type, event.data, event.source, name});
    }
    void listenTo(ombel::EventObservable& observable)
    {
        for (int type : {int(EventType::MapChanged), int(EventType::SceneLeaving), int(EventType::SceneChanged)})
            observable.addObserver(type, this);
    }
    std::vector<Heard> heard;
};

class MapManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { maps = MapManager::getInstance(); }
    void TearDown() override { MapManager::destroyInstance(); }

    /// A registered map owned by the manager.
    CountedMap* add(int id, const std::string& name = std::string())
    {
        auto* map = new CountedMap(id, &deleted, name);
        EXPECT_TRUE(maps->registerMap(map));
        return map;
    }
    /// A scene of one zone per list of ids; owned by the caller.
    Scene* scene(const std::string& name, const std::vector<std::vector<int>>& zones)
    {
        // Maps are named after scene and id, so map 2 of scene "forest" is "forest2". They are not
        // registered until the scene is, and an empty list of zones makes a scene without zones.
        Scene* made = new Scene();
        made->setName(name);
        for (const std::vector<int>& ids : zones)
        {
            Zone* zone = new Zone();
            for (int id : ids)
                zone->addMap(new CountedMap(id, &deleted, name + std::to_string(id)));
            made->addZone(zone);
        }
        return made;
    }

    MapManager* maps = nullptr;
    int deleted = 0;
};

TEST_F(MapManagerTest, RegistrationRefusesTakenIdsAndNamesAndUnregistersOnlyWhatItHolds)
{
    CountedMap* first = add(1, "cave");
    struct Case
    {
        const char* what;
        int id;
        const char* name;
        bool accepted;
    };
    const Case cases[] = {
        {"taken id", 1, "other", false},
        {"taken name", 2, "cave", false},
        {"free id and name", 3, "forest", true},
        {"free id, no name", 4, "", true},
    };
    for (const Case& c : cases)
    {
        auto* map = new CountedMap(c.id, &deleted, c.name);
        EXPECT_EQ(maps->registerMap(map), c.accepted) << c.what;
        if (!c.accepted)
        {
            // A refused map stays with the caller and must not replace the holder of its id. The
            // two refusals here raise deleted to 2, which is why the last check below compares
            // with a count taken beforehand.
            EXPECT_NE(maps->getMap(c.id), map) << c.what;
            delete map; // the caller kept it
        }
    }
    EXPECT_EQ(maps->getMap(1), first);
    EXPECT_EQ(maps->getMapByName("cave"), first);
    EXPECT_EQ(maps->getMapsByName().size(), 2u);
    EXPECT_FALSE(maps->registerMap(nullptr));

    // A stranger with a registered id and name removes nothing.
    CountedMap stranger(1, &deleted, "cave");
    // The manager has to compare the object and not its id or name, or the stranger would throw
    // out map 1.
    maps->unregisterMap(&stranger);
    EXPECT_EQ(maps->getMap(1), first);
    EXPECT_EQ(maps->getMapByName("cave"), first);

    // Being current does not keep a map from being unregistered. The manager clears its current
    // map as well, so getCurrentMap() does not return the map that the test deletes below.
    maps->setCurrentMap(first);
    maps->unregisterMap(1);
    EXPECT_EQ(maps->getMap(1), nullptr);
    EXPECT_EQ(maps->getMapByName("cave"), nullptr);
    EXPECT_EQ(maps->getCurrentMap(), nullptr);
    maps->unregisterMap(99);
    const int before = deleted;
    delete first;
    EXPECT_EQ(deleted, before + 1);
}

TEST_F(MapManagerTest, ScenesWithoutZonesOrWithATakenNameAreRefused)
{
    Scene* empty = scene("empty", {});
    EXPECT_FALSE(maps->registerScene(empty));
    EXPECT_EQ(maps->getScene("empty"), nullptr);
    // A scene refused for having no zones stays with the caller, unlike the one refused for its
    // name further down, which registerScene deletes together with maps 7 and 8.
    delete empty;

    EXPECT_TRUE(maps->registerScene(scene("forest", {{1, 2}, {3}})));
    EXPECT_NE(maps->getMap(3), nullptr);
    EXPECT_EQ(maps->getMapByName("forest2"), maps->getMap(2));

    deleted = 0;
    EXPECT_FALSE(maps->registerScene(scene("forest", {{7, 8}})));
    EXPECT_EQ(deleted, 2) << "the refused scene goes with its maps";
    EXPECT_EQ(maps->getMap(7), nullptr);
}

TEST_F(MapManagerTest, UnloadingTakesScenesApartAndTheDestructorDeletesWhatIsLeft)
{
    maps->registerScene(scene("forest", {{1, 2}, {3}}));
    maps->registerScene(scene("cave", {{4}}));
    // The current map ends up as 4 in "cave", while the previous map 1 and the current zone belong
    // to "forest".
    maps->setCurrentMap(maps->getMap(1));
    maps->setCurrentMap(maps->getMap(4));
    maps->setCurrentZone(maps->getMap(1)->getZone());

    // Unloading "forest" deletes maps 1, 2 and 3 and clears the previous map and the zone, which
    // pointed into it. The current map is in "cave" and stays.
    maps->unloadScene("forest");
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(maps->getScene("forest"), nullptr);
    EXPECT_EQ(maps->getMap(2), nullptr);
    EXPECT_EQ(maps->getPreviousMap(), nullptr);
    EXPECT_EQ(maps->getCurrentZone(), nullptr);
    EXPECT_NE(maps->getCurrentMap(), nullptr);
    maps->unloadScene("nothing");

    maps->registerScene(scene("desert", {{5}}));
    // Maps 4 and 5 join the three already deleted, which makes 5. Map 6 below belongs to no scene,
    // and unloadAll deletes it along with map 7.
    maps->unloadAllScenes();
    EXPECT_EQ(deleted, 5);
    EXPECT_EQ(maps->getCurrentMap(), nullptr);
    EXPECT_TRUE(maps->getScenes().empty());

    add(6);
    maps->registerScene(scene("swamp", {{7}}));
    maps->unloadAll();
    EXPECT_EQ(deleted, 7);
    EXPECT_TRUE(maps->getMapsByName().empty());

    add(8);
    maps->registerScene(scene("hill", {{9}}));
    MapManager::destroyInstance();
    EXPECT_EQ(deleted, 9) << "registered maps and the scenes left go with the manager";
    maps = MapManager::getInstance();
}

TEST_F(MapManagerTest, SetCurrentMapCallsTheHookAndSendsNoEvent)
{
    CountedMap* first = add(1);
    CountedMap* second = add(2);
    Recorder recorder;
    recorder.listenTo(*first);
    recorder.listenTo(*maps);
    maps->setCurrentMap(first);
    maps->setCurrentMap(second);
    EXPECT_EQ(maps->getPreviousMap(), first);
    EXPECT_EQ(second->lastPrevious, first);
    EXPECT_TRUE(maps->isMapChanged());
    // Setting no map also forgets the previous one, though second was current until now. Unlike
    // moveEntityToMap, setCurrentMap changes the pointers and runs the hook without telling the
    // observers.
    maps->setCurrentMap(nullptr);
    EXPECT_EQ(maps->getPreviousMap(), nullptr);
    EXPECT_TRUE(recorder.heard.empty());
}

/// Two registered maps 1 and 2 side by side; the player stands on map 1's layer 3.
class MapMoveTest : public MapManagerTest
{
protected:
    void SetUp() override
    {
        MapManagerTest::SetUp();
        first = add(1);
        second = add(2);
        // Map 2 starts at world x 1000, so the player's world position 1200 is 200 inside it. In
        // getPosition and setPosition the second argument 0 means world coordinates and 1
        // map-local ones.
        second->setPosition(1000.f, 0.f);
        player = new Sprite();
        first->setPlayer(player, 3, true);
        player->setPosition(Vec(1200.f, 50.f), 0);
        maps->setCurrentMap(first);
        recorder.listenTo(*first);
        recorder.listenTo(*second);
        recorder.listenTo(*maps);
    }

    CountedMap* first = nullptr;
    CountedMap* second = nullptr;
    Sprite* player = nullptr;
    Recorder recorder;
};

TEST_F(MapMoveTest, APlayerMoveSendsMapChangedThroughTheMapLeftAndKeepsTheWorldPosition)
{
    // No sprite means the player, layer -1 keeps the present layer id and no position keeps the
    // world position.
    maps->moveEntityToMap(2, nullptr, -1, false, nullptr);
    // The recorder listens to both maps and to the manager, yet the move reaches it once, with the
    // manager as source and the new map as data.
    ASSERT_EQ(recorder.heard.size(), 1u);
    EXPECT_EQ(recorder.heard[0].type, EventType::MapChanged);
    EXPECT_EQ(recorder.heard[0].data, second);
    EXPECT_EQ(recorder.heard[0].source, maps);
    EXPECT_EQ(maps->getCurrentMap(), second);
    EXPECT_EQ(maps->getPreviousMap(), first);
    EXPECT_EQ(second->getPlayer(), player);
    EXPECT_EQ(second->getPlayerLayerId(), 3);
    EXPECT_EQ(second->lastPrevious, first);
    EXPECT_EQ(player->getPosition(0), Vec(1200.f, 50.f));
    EXPECT_EQ(player->getPosition(1), Vec(200.f, 50.f));

    // A position given to the map at hand is map-local.
    const Vec local(10.f, 20.f);
    // Here the layer is given, so 5 replaces the layer the player was on, and the position sets
    // the local coordinates instead of keeping the world ones.
    maps->moveEntityToMap(first, nullptr, 5, false, &local);
    EXPECT_EQ(first->getPlayerLayerId(), 5);
    EXPECT_EQ(player->getPosition(1), local);
}

TEST_F(MapMoveTest, MovesToAbsentMapsChangeNothing)
{
    Sprite* other = new Sprite();
    first->getLayer(1, true)->addSprite(other, true);
    maps->moveEntityToMap(42, other, -1, false, nullptr);
    maps->moveEntityToMap(42, nullptr, -1, false, nullptr); // no world map
    ombel::WorldMap world;
    maps->setWorldMap(&world);
    maps->moveEntityToMap(42, nullptr, -1, false, nullptr); // not described either
    maps->moveEntityToMap(nullptr, nullptr, -1, false, nullptr);
    EXPECT_TRUE(recorder.heard.empty());
    EXPECT_EQ(maps->getCurrentMap(), first);
    // A move without a target must give up before it detaches anything: both sprites are still on
    // the very layers they started on.
    EXPECT_EQ(player->getMapLayer(), first->getLayer(3, false));
    EXPECT_EQ(other->getMapLayer(), first->getLayer(1, false));
    maps->setWorldMap(nullptr);

    // Another sprite keeps its layer id and sends nothing.
    maps->moveEntityToMap(2, other, -1, false, nullptr);
    EXPECT_TRUE(recorder.heard.empty());
    EXPECT_EQ(other->getMapLayer(), second->getLayer(1, false));
    EXPECT_EQ(maps->getCurrentMap(), first);
}

TEST_F(MapMoveTest, WarpZonesMoveThePlayerOnlyToRealTargets)
{
    first->setSize(1000.f, 720.f);
    first->setNeighbourId(Map::Left, -1);
    first->buildBorderWarps();
    first->getWarpZone(Map::Right)->setTarget(2);
    first->getWarpZone(Map::Left)->setTarget(-1);

    // Three warps that must do nothing: -1 is no direction, the left zone has the target -1, and
    // no target was set for the corner Up | Right.
    maps->useWarpZone(-1, nullptr, -1);
    maps->useWarpZone(Map::Left, nullptr, -1);
    maps->useWarpZone(Map::Up | Map::Right, nullptr, -1);
    EXPECT_TRUE(recorder.heard.empty());
    EXPECT_EQ(maps->getCurrentMap(), first);

    maps->useWarpZone(Map::Right, nullptr, -1);
    EXPECT_EQ(maps->getCurrentMap(), second);
    EXPECT_EQ(second->getPlayer(), player);
    EXPECT_EQ(player->getPosition(0), Vec(1200.f, 50.f));
    ASSERT_EQ(recorder.heard.size(), 1u);
    EXPECT_EQ(recorder.heard[0].type, EventType::MapChanged);
}

TEST_F(MapMoveTest, AWarpStopsTheMovedBodysContacts)
{
    first->buildBorderWarps();
    first->getWarpZone(Map::Right)->setTarget(2);
    auto* hero = new ombel::Entity();
    auto* body = new kinra::DynamicObject();
    hero->setDynamicObject(body);
    first->setPlayer(hero, 3, true);
    kinra::DynamicObject other;
    body->addContact(&other, Vec(1.f, 0.f), Vec(0.f, 0.f), Vec(2.f, 0.f), Vec(), Vec(), 0.f);
    body->setCorrectionAccumulator(Vec(2.f, 1.f));

    // The contact refers to other, which stays behind and dies with this test body, while the hero
    // lives on until TearDown. Keeping the contact or the correction would carry the collisions of
    // the old place into map 2.
    maps->useWarpZone(Map::Right, nullptr, -1);
    EXPECT_EQ(second->getPlayer(), hero);
    EXPECT_EQ(body->getContactCount(), 0u);
    EXPECT_EQ(body->getCorrectionAccumulator(), Vec(0.f, 0.f));
}

TEST_F(MapMoveTest, APendingWarpKeepsACopyOfItsPosition)
{
    {
        // The position goes out of scope before it is read back, so the checks below would read a
        // dead object if the manager kept the pointer.
        const Vec position(5.f, 6.f);
        maps->setPendingWarp(2, &position);
    }
    ASSERT_NE(maps->getPendingWarpPosition(), nullptr);
    EXPECT_EQ(*maps->getPendingWarpPosition(), Vec(5.f, 6.f));
    EXPECT_EQ(maps->getPendingWarpMapId(), 2);
    maps->setPendingWarp(-1, nullptr);
    EXPECT_EQ(maps->getPendingWarpPosition(), nullptr);
}

TEST_F(MapManagerTest, DirectionHelpers)
{
    struct Case
    {
        int neighbourMask;
        int mask;
        std::vector<int> expanded;
    };
    // With neighbour mask 4, mask 12 yields its single directions 4 and 8 and also the corner 4 |
    // 8 = 12. With neighbour mask 0 no corners are added, so 15 yields 1, 2, 4 and 8 alone. An
    // empty mask yields nothing.
    const Case cases[] = {
        {7, 15, {1, 2, 3, 4, 6, 8, 12}}, {0, 15, {1, 2, 4, 8}}, {1, 5, {1, 4}}, {4, 12, {4, 8, 12}}, {4, 0, {}},
    };
    for (const Case& c : cases)
    {
        maps->setNeighbourMask(c.neighbourMask);
        EXPECT_EQ(maps->expandDirections(c.mask), c.expanded) << c.neighbourMask << "/" << c.mask;
    }
    // The result is the complement within four bits: 5 is 0101 and gives 1010, which is 10.
    EXPECT_EQ(MapManager::invertDirections(5), 10);
    EXPECT_EQ(MapManager::invertDirections(0), 15);

    maps->setTrackedPosition(Vec(3.f, 4.f));
    maps->setTrackedEntity(nullptr);
    EXPECT_EQ(maps->getTrackedPosition(), Vec(0.f, 0.f));
}

TEST(ZoneTest, ParallaxEntriesMoveResetAndReplace)
{
    Zone zone;
    ombel::ZoneLayerParallax* entry = zone.getOrAddParallax(2);
    entry->ratio = Vec(0.5f, 0.f);
    // Each axis is scaled by its own ratio: 10 * 0.5 = 5 and 4 * 0 = 0.
    zone.moveParallax(Vec(10.f, 4.f));
    EXPECT_EQ(entry->offset, Vec(5.f, 0.f));
    zone.resetParallax(7);
    zone.resetParallax(2);
    EXPECT_EQ(entry->offset, Vec(0.f, 0.f));

    auto* replacement = new ombel::ZoneLayerParallax();
    // The layer field decides which entry is replaced. The zone owns its entries, so entry must
    // not be used after setParallax.
    replacement->layer = 2;
    zone.setParallax(replacement); // the old entry is deleted (ASan)
    EXPECT_EQ(zone.getParallax(2), replacement);
    EXPECT_TRUE(zone.hasParallax());
    zone.removeParallax(2);
    EXPECT_FALSE(zone.hasParallax());
}

std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

/// Scene files in a scratch directory, which is the working directory meanwhile; the script classes registered.
class SceneFileTest : public MapManagerTest
{
protected:
    void SetUp() override
    {
        MapManagerTest::SetUp();
        maps->setPreloadResources(false);
        tools::ScriptLoader::Factory& factory = tools::ScriptLoader::getInstance()->getClassFactory();
        // The keys are the block names used in the scene text, and the loader clones the prototype
        // registered under a block's name. A later add under the same name replaces it, as the
        // test with CountedMap does.
        factory.add("Map", std::make_unique<Map>(), true);
        factory.add("MapLayer", std::make_unique<ombel::MapLayer>(), true);
        factory.add("WarpZone", std::make_unique<Map::WarpZone>(), true);
        factory.add("Scene", std::make_unique<Scene>(), true);
        factory.add("Zone", std::make_unique<Zone>(), true);
        factory.add("ZoneLayerParallax", std::make_unique<ombel::ZoneLayerParallax>(), true);
        previousDirectory = std::filesystem::current_path();
        // The working directory is shared by the whole process, and the relative paths in the
        // scene text are resolved against it. TearDown goes back before the scratch directory is
        // removed with the fixture.
        std::filesystem::current_path(scratch.path(""));
        std::filesystem::create_directory("maps");
        std::filesystem::create_directory("out");
        for (const auto& [id, folder, name] : {std::tuple<int, const char*, const char*>{5, "maps", "cave"},
                                               std::tuple<int, const char*, const char*>{6, "", "hut"}})
        {
            // Writes maps/cave.map with id 5 and hut.map with id 6. The scene text names the files
            // but not these ids, so finding them later shows that the files were read.
            Map map(id);
            map.setName(name);
            map.setSize(640.f, 480.f);
            EXPECT_TRUE(map.saveToFile(folder, std::string(name) + ".map"));
        }
        scratch.write("forest.scene", "Scene\n{\n\tsceneName forest\n"
                                      "\tZone\n\t{\n\t\tzoneName east\n"
                                      "\t\tZoneLayerParallax\n\t\t{\n\t\t\tlayer 2\n\t\t\tratio { x 0.5 y 0 }\n\t\t}\n"
                                      "\t\tZoneLayerParallax\n\t\t{\n\t\t\tlayer 2\n\t\t\tratio { x 0.25 y 1 }\n"
                                      "\t\t\tresetOffset no\n\t\t}\n"
                                      "\t\tMap cave.map maps\\cave.map\n\t}\n"
                                      "\tZone\n\t{\n\t\tzoneName west\n"
                                      "\t\tZoneLayerParallax\n\t\t{\n\t\t\tlayer x\n\t\t\tresetOffset 0\n\t\t}\n"
                                      "\t\tMap hut hut.map\n\t\tMap missing nothing.map\n"
                                      "\t\tMap inline\n\t\t{\n\t\t\tid 9\n\t\t}\n\t}\n}\n");
    }
    void TearDown() override
    {
        std::filesystem::current_path(previousDirectory);
        MapManagerTest::TearDown();
        // The loader is a singleton too. A CountedMap prototype left in its factory would carry a
        // pointer to this fixture's counter into the next test.
        tools::ScriptLoader::destroyInstance();
    }

    /// The loaded scene's structure in one comparable text.
    std::string structure(const std::string& name)
    {
        Scene* loaded = maps->getScene(name);
        if (loaded == nullptr)
            return "no scene";
        std::ostringstream text;
        for (Zone* zone : loaded->getZones())
        {
            text << zone->getName() << ":";
            for (const auto& [layer, entry] : zone->getParallaxEntries())
                text << " p" << layer << "(" << entry->ratio.x << "," << entry->ratio.y << "," << entry->resetOffset
                     << ")";
            // The last two digits are checks: the map points back to this zone, and the manager
            // finds it under its id. 11 means both hold.
            for (Map* map : zone->getMaps())
                text << " m" << map->getId() << "[" << map->getName() << "|" << map->getPath() << "|"
                     << (map->getZone() == zone) << (maps->getMap(map->getId()) == map) << "]";
            text << ";";
        }
        return text.str();
    }

    testsupport::ScratchDirectory scratch;
    std::filesystem::path previousDirectory;
};

TEST_F(SceneFileTest, ScenesReadWriteAndReadBackTheSameStructure)
{
    // The second entry for layer 2 replaces the first, giving 0.25 and 1. Layer x reads as -1.
    // resetOffset no leaves the flag at 1, while 0 clears it. The backslash becomes a slash, and
    // the missing map file adds no map but does not stop the scene.
    const std::string expected = "east: p2(0.25,1,1) m5[cave|maps/cave.map|11];"
                                 "west: p-1(0,0,0) m6[hut|hut.map|11] m9[inline||11];";
    ASSERT_TRUE(maps->loadScene("forest.scene", "text"));
    EXPECT_EQ(maps->getScene("forest")->getFileName(), "forest.scene");
    EXPECT_EQ(structure("forest"), expected);

    const std::string written = (std::ostringstream() << *maps->getScene("forest")).str();
    EXPECT_NE(written.find("Map cave.map maps/cave.map\n"), std::string::npos) << written;
    EXPECT_NE(written.find("Map hut hut.map\n"), std::string::npos) << written;
    EXPECT_NE(written.find("Map inline\n{\n"), std::string::npos) << written;

    EXPECT_TRUE(maps->writeSceneFiles("out/"));
    EXPECT_TRUE(maps->getScene("forest")->saveToFile("saved", ""));
    EXPECT_EQ(readFile("saved/forest.scene").rfind("//", 0), 0u);
    for (const char* path : {"out/forest.scene", "saved/forest.scene"})
    {
        // The scene name and map ids must be free before the file is read again, or registration
        // refuses them. Map paths are relative to the working directory and not to the scene file,
        // so copies in two other folders load the same maps.
        maps->unloadAll();
        ASSERT_TRUE(maps->loadScene(path, "text")) << path;
        EXPECT_EQ(structure("forest"), expected) << path;
    }
    EXPECT_FALSE(maps->loadScene("maps/cave.map", "text")) << "not a scene";
}

TEST_F(SceneFileTest, MapsReadIntoAZoneThatIsDroppedGoWithItAndOthersAreDeletedOnce)
{
    tools::ScriptLoader::getInstance()->getClassFactory().add("Map", std::make_unique<CountedMap>(0, &deleted), true);
    const std::string zone = "Zone\n{\nMap hut hut.map\nMap inline\n{\nid 9\n}\n}\n";
    const std::string scene = "Scene\n{\nsceneName plain\n" + zone + "}\n";
    struct Case
    {
        const char* what;
        std::string text;
        bool loads;
        int deletedByLoad;
    };
    // Each text holds one hut and one inline map, so 2 deletions are due per case. In the first
    // three no registered scene takes them and they go during loading; in the last they go with
    // unloadAll.
    for (const Case& c :
         {Case{"a file holding a zone, not a scene", zone, false, 2},
          Case{"a scene the loader reads before the file's last block",
               scene + "Scene\n{\nsceneName last\nZone\n{\n}\n}\n", true, 2},
          Case{"a scene nested in a zone", "Scene\n{\nsceneName outer\nZone\n{\n" + scene + "}\n}\n", true, 2},
          Case{"a scene registered", scene, true, 0}})
    {
        deleted = 0;
        scratch.write("case.scene", c.text);
        EXPECT_EQ(maps->loadScene("case.scene", "text"), c.loads) << c.what;
        EXPECT_EQ(deleted, c.deletedByLoad) << c.what;
        maps->unloadAll();
        // A total below 2 would mean a leaked map, one above 2 a double deletion.
        EXPECT_EQ(deleted, 2) << c.what << ": each map deleted once";
    }

    deleted = 0;
    scratch.write("case.scene", scene);
    {
        // The first reading's scene is kept, the second's two maps are deleted at once, and the
        // end of the block deletes the first two: 2 + 2 = 4.
        ombel::WorldMap world;
        world.loadScene("case.scene");
        world.loadScene("case.scene");
        EXPECT_EQ(deleted, 2) << "the second reading, refused under a taken file name";
    }
    EXPECT_EQ(deleted, 4) << "the world map deletes the maps of the scene it took, once";
}

TEST_F(SceneFileTest, NamesThatLeaveTheFolderAreRefusedAndThePackListsNamedMapsWithAPath)
{
    Scene* named = scene("../up", {{1}});
    EXPECT_FALSE(named->saveToFile("saved", ""));
    // Registering accepts the name, since no file is involved, while both ways of writing a scene
    // file refuse it. From out as from saved, ../up.scene would land in the working directory,
    // which is where the test looks.
    ASSERT_TRUE(maps->registerScene(named));
    EXPECT_FALSE(maps->writeSceneFiles("out/"));
    EXPECT_FALSE(std::filesystem::exists("up.scene"));

    maps->getMap(1)->setPath("maps/one.map");
    add(2, "pathless");
    // Both modes write the same text. Map 2 has no path and is left out, while map 1 appears under
    // its name, made of the scene name and the id.
    EXPECT_TRUE(maps->writePackFile("pack", "binary"));
    EXPECT_TRUE(maps->writePackFile("pack.txt", "text"));
    const std::string expected = "// " + std::string(91, '_') + "\n//|\n//|\t\t\t\t\t\t\t\tScene File\n//|\n//|" +
                                 std::string(90, '_') + "\nNode Root\n{\n\t../up1 maps/one.map\n}\n";
    EXPECT_EQ(readFile("pack"), expected);
    EXPECT_EQ(readFile("pack.txt"), expected);
    EXPECT_FALSE(maps->writePackFile("out", "text")) << "a directory";
}

TEST_F(SceneFileTest, APlayerMoveIntoAnotherSceneSwitchesScenesThroughTheWorldMap)
{
    ASSERT_TRUE(maps->registerScene(scene("desert", {{1}})));
    Map* desert = maps->getMap(1);
    Sprite* player = new Sprite();
    desert->setPlayer(player, 0, true);
    player->setPosition(Vec(30.f, 40.f), 0);
    maps->setCurrentMap(desert);
    Recorder recorder;
    recorder.listenTo(*desert);
    recorder.listenTo(*maps);

    ombel::WorldMap world;
    Scene* described = new Scene();
    described->setName("forest");
    described->setFileName("forest.scene");
    Zone* zone = new Zone();
    // This map 5 is the world map's description, telling which scene file holds the id. The map
    // the player ends up on is another object, read from maps/cave.map through forest.scene.
    zone->addMap(world.createMap(5));
    described->addZone(zone);
    ASSERT_TRUE(world.addScene("forest.scene", described));
    world.rebuildIndex();
    maps->setWorldMap(&world);

    deleted = 0;
    maps->moveEntityToMap(5, nullptr, -1, false, nullptr);
    // The order matters to observers: leaving the scene, changing the map, then the scene change.
    // Both scene events name the scene left, "desert", not the one entered.
    ASSERT_EQ(recorder.heard.size(), 3u);
    EXPECT_EQ(recorder.heard[0].type, EventType::SceneLeaving);
    EXPECT_EQ(recorder.heard[0].payloadName, "desert");
    EXPECT_EQ(recorder.heard[1].type, EventType::MapChanged);
    EXPECT_EQ(recorder.heard[1].data, maps->getMap(5));
    EXPECT_EQ(recorder.heard[2].type, EventType::SceneChanged);
    EXPECT_EQ(recorder.heard[2].payloadName, "desert");
    // The count covers map 1 alone: maps read from files are plain Map objects under this
    // fixture's prototypes.
    EXPECT_EQ(deleted, 1) << "the old scene's map is gone";
    EXPECT_EQ(maps->getScene("desert"), nullptr);
    EXPECT_EQ(maps->getCurrentMap(), maps->getMap(5));
    // The map left has been deleted with its scene, so there is no previous map to return. The
    // player was moved off it before that and survives with its world position.
    EXPECT_EQ(maps->getPreviousMap(), nullptr);
    EXPECT_EQ(maps->getMap(5)->getPlayer(), player);
    EXPECT_EQ(player->getPosition(0), Vec(30.f, 40.f));
    maps->setWorldMap(nullptr);
}

/// The file's lines with their indentation trimmed.
std::vector<std::string> trimmedLines(const std::string& path)
{
    std::istringstream text(readFile(path));
    std::vector<std::string> lines;
    std::string line;
    // A line made of tabs alone has no other character to start from, so its own length is used
    // and the result is an empty line. Leading spaces are kept.
    while (std::getline(text, line))
        lines.push_back(line.substr(line.find_first_not_of('\t') == std::string::npos ? line.size()
                                                                                      : line.find_first_not_of('\t')));
    return lines;
}

TEST_F(SceneFileTest, TheWorldMapSavesAndLoadsItsScenesZonesAndMaps)
{
    ombel::WorldMap world;
    Scene* forest = new Scene();
    forest->setName("forest");
    Zone* zone = new Zone();
    zone->setName("edge");
    Map* map = world.createMap(3);
    // The backslash is saved as it stands and turned into a slash on loading, as the expectations
    // below show.
    map->setPath("maps\\three.map");
    map->setPosition(1280.f, 0.f);
    map->setSize(1280.f, 720.f);
    map->addWarpZone(nullptr, Map::Right, false, 4);
    zone->addMap(map);
    forest->addZone(zone);
    ASSERT_TRUE(world.addScene("forest.scene", forest));
    EXPECT_TRUE(world.save("", ""));
    const std::vector<std::string> expected = {"WorldMap",
                                               "{",
                                               "Scene forest",
                                               "{",
                                               "filename forest.scene",
                                               "Zone edge",
                                               "{",
                                               "Map 3",
                                               "{",
                                               "filename maps\\three.map",
                                               "position { x 1280 y 0 }",
                                               "size { x 1280 y 720 }",
                                               "adjacentMap 4 2",
                                               "}",
                                               "}",
                                               "}",
                                               "}"};
    EXPECT_EQ(trimmedLines("worldMap"), expected);

    ombel::WorldMap loaded;
    ASSERT_TRUE(loaded.load("worldMap"));
    ASSERT_NE(loaded.getMap(3), nullptr);
    EXPECT_EQ(loaded.getMap(3)->getPath(), "maps/three.map");
    EXPECT_EQ(loaded.getMap(3)->getSize(), Vec(1280.f, 720.f));
    EXPECT_EQ(loaded.getMap(3)->getPosition().x, 1280.f);
    ASSERT_NE(loaded.getMap(3)->getWarpZone(Map::Right), nullptr);
    EXPECT_EQ(loaded.getMap(3)->getWarpZone(Map::Right)->getTarget(), 4);
    EXPECT_EQ(loaded.getMap(3)->getZone()->getName(), "edge");
    EXPECT_EQ(loaded.getMap(3)->getZone()->getScene()->getName(), "forest");

    // Taken file names, blocks without "{" and blocks left open go (ASan checks they are deleted).
    scratch.write("odd", "WorldMap {\nScene a { filename x.scene Zone z { Map 1 { filename one } } }\n"
                         "Scene b { filename x.scene Zone y { Map 2 { } } }\n"
                         "Scene c { filename c.scene Zone w { Map 5 nobrace Map oops { } } Zone v nobrace }\n"
                         "Scene d { filename d.scene Zone u { Map 7 {\n");
    ombel::WorldMap odd;
    // Scenes a and c are kept. b claims the file name a already has, and d never closes. In c, map
    // 5 and zone v lack their brace, while map oops is kept as -1. That leaves zones z and w and
    // maps 1 and -1, the counts printed below.
    ASSERT_TRUE(odd.load("odd"));
    EXPECT_EQ(odd.getScenes().size(), 2u);
    EXPECT_NE(odd.getMap(1), nullptr);
    EXPECT_EQ(odd.getMap(2), nullptr);
    EXPECT_NE(odd.getMap(-1), nullptr) << "an id that does not parse reads -1";
    EXPECT_EQ(odd.getMap(7), nullptr);

    testing::internal::CaptureStdout();
    odd.printContent();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "WorldMap content : \n2 Scenes\n2 Zones\n2 Maps\n\n");
    ombel::WorldMap missing;
    EXPECT_FALSE(missing.load("nothing-here"));
}

} // namespace
