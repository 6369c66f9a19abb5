// The map file: Map::saveToFile, Map::loadFromFile, Map::read through the script loader, MapLayer's block.
#include "Core/Entity.h"
#include "Core/Map.h"
#include "Core/MapLayer.h"
#include "Core/WarpZone.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/Segment.h"
#include "effects/ParticleSystem.h"
#include "graphics/Shape.h"
#include "graphics/Sprite.h"
#include "graphics/Text.h"
#include "support/MapTestSupport.h"
#include "utils/ScriptLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using ombel::Map;
using ombel::MapLayer;
using Vec = kinra::Vector2<float>;

namespace
{

// A path that cannot be opened gives an empty vector rather than an error, so callers assert the
// size before they index. getline drops the line ends: an empty line inside the file becomes an
// empty string, while the final newline adds no element.
std::vector<std::string> linesOf(const std::string& path)
{
    std::ifstream file(path);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(file, line))
        lines.push_back(line);
    return lines;
}

/// A scratch directory and the map classes registered with the script loader.
class MapFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test's own name is part of the path, which keeps the tests of this fixture out of
        // each other's files.
        directory = std::filesystem::temp_directory_path() /
                    ("keoli-mapfile-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that ended before TearDown may have left; remove_all does not fail
        // when there is nothing to remove. Without it a stale "forest" could satisfy a test whose
        // save wrote nothing.
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
        testsupport::registerMapClasses();
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    std::string path(const std::string& name) const { return (directory / name).string(); }

    /// A map with a sprite, a shape, a text, a physic group, a particle system, two adjacency entries (one with
    /// a limit) and a transform.
    static void fill(Map& map)
    {
        // The name doubles as the file name when saveToFile gets an empty second argument, which
        // is why the round trips then open path("forest").
        map.setName("forest");
        map.setSize(640.f, 480.f);
        // Layer 2 is made before layer 5, yet the loaded map lists 5 first. The round trip
        // therefore looks for the filled layer at index 1, not 0.
        MapLayer* layer = map.makeLayer(2);
        map.makeLayer(5);
        // The graphics made here are not deleted by the tests: the layer owns them once they are
        // added.
        auto* sprite = new ombel::Sprite();
        // The sprite writer writes the initial position.
        sprite->setInitialPosition(Vec(12.f, 34.f));
        layer->addSprite(sprite, true);
        auto* entity = new ombel::Entity();
        entity->setDynamicObject(new kinra::DynamicObject(new kinra::BoundingConvex(6, 6)));
        entity->setInitialPosition(Vec(7.f, 8.f));
        layer->addSprite(entity, true);
        layer->addShape(new ombel::Shape(), 0);
        layer->addText(new ombel::Text("hello"), true);
        // ASSERT_TRUE returns from the enclosing function, so fill has to stay void. The helper
        // supplies what the round trip looks up later: a physic group with id 3 holding one
        // object, and a particle system named "smoke".
        ASSERT_TRUE(testsupport::addGroupAndSmoke(*layer));
        // The layer and the map are moved after the graphics are on them. The loaded sprite is
        // still expected at (12, 34), so neither (3, 4) nor (100, 200) may leak into the positions
        // that are written.
        layer->sf::Transformable::setPosition(3.f, 4.f);
        testsupport::addNeighbours(map, 480.f);
        map.sf::Transformable::setPosition(100.f, 200.f);
        map.setScale(2.f, 2.f);
    }

    std::filesystem::path directory;
};

// Compared string by string, tabs included. The last, empty element is the blank line that ends
// the banner, so the first line of real content has index 8.
const std::vector<std::string> Banner = {"//_______________________________________________________________",
                                         "//|",
                                         "//|",
                                         "//|\t\t\tOmbel Map from Editor",
                                         "//|",
                                         "//|",
                                         "//|_______________________________________________________________",
                                         ""};

} // namespace

TEST_F(MapFileTest, BannerThenTheMapHeaderWithoutDependencies)
{
    Map map(3);
    map.setName("forest");
    ASSERT_TRUE(map.saveToFile(directory.string(), ""));
    const auto lines = linesOf(path("forest"));
    ASSERT_GT(lines.size(), Banner.size());
    // With no dependencies the map header follows the banner at once, at index 8, without a
    // further blank line.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 8), Banner);
    EXPECT_EQ(lines[8], "Map forest");
    EXPECT_EQ(lines[9], "{");
    EXPECT_EQ(lines[10], "\tid 3");
}

TEST_F(MapFileTest, DependencyLinesThenAnEmptyLine)
{
    Map map;
    map.setName("deps");
    // Added as b then a, but expected in the file as a then b: the lines come out sorted, not in
    // the order of the calls.
    map.addDependency("b.txt");
    map.addDependency("a.txt");
    // The second argument overrides the map name for the file only; the header inside still reads
    // "Map deps".
    ASSERT_TRUE(map.saveToFile(directory.string(), "out"));
    const auto lines = linesOf(path("out"));
    // Eight banner lines, two dependencies and one empty line put the header at index 11, so at
    // least twelve lines are needed before indexing.
    ASSERT_GT(lines.size(), 11u);
    EXPECT_EQ(lines[8], "dependency \"a.txt\"");
    EXPECT_EQ(lines[9], "dependency \"b.txt\"");
    EXPECT_EQ(lines[10], "");
    EXPECT_EQ(lines[11], "Map deps");
}

TEST_F(MapFileTest, AnAdjacencyEntryWithoutAZoneWritesABareWarpZone)
{
    Map map;
    // Gives the side a target id but no warp zone, so the writer has to make up the block from the
    // adjacency entry alone.
    map.setNeighbourId(Map::Right, 7);
    std::ostringstream block;
    map.print(block);
    // The block is matched as one string, so field order and indentation count, while the text
    // around it is free. The 7 after WarpZone is the neighbour's id, and direction 2 is the value
    // of Map::Right.
    EXPECT_NE(block.str().find("adjacencyInfos\n{\n\t\tWarpZone 7\n\t\t{\n\t\t\tdirection 2\n\t\t\tactive 0\n\t\t\t"
                               "invNormal 0\n\t\t}\n}\n"),
              std::string::npos)
        << block.str();
}

TEST_F(MapFileTest, SaveRefusesNoFileNameAndAMapNameLeavingTheDirectory)
{
    Map map;
    // The map has no name yet, so an empty second argument leaves nothing to call the file.
    EXPECT_FALSE(map.saveToFile(directory.string(), ""));
    // The backslash is refused too, even on systems where it does not separate directories.
    for (const char* name : {"../escape", "a/b", "a\\b", ".."})
    {
        map.setName(name);
        EXPECT_FALSE(map.saveToFile(directory.string(), "")) << name;
    }
    // "../escape" would land beside the scratch directory, not in it. The return value alone would
    // not show that nothing was written there.
    EXPECT_FALSE(std::filesystem::exists(directory.parent_path() / "escape"));
    map.setName("plain");
    // "made" does not exist beforehand: saving creates the target directory.
    EXPECT_TRUE(map.saveToFile((directory / "made").string(), ""));
    EXPECT_TRUE(std::filesystem::exists(directory / "made" / "plain"));
}

TEST_F(MapFileTest, RoundTripThroughLoadFromFile)
{
    Map map(4);
    fill(map);
    ASSERT_TRUE(map.saveToFile(directory.string(), ""));

    // Made without an id or a name, so the values checked below have to come from the file.
    Map loaded;
    ASSERT_TRUE(loaded.loadFromFile(path("forest")));
    EXPECT_EQ(loaded.getId(), 4);
    EXPECT_EQ(loaded.getName(), "forest");
    EXPECT_EQ(loaded.getPath(), path("forest"));
    EXPECT_EQ(loaded.getSize(), Vec(640.f, 480.f));
    EXPECT_EQ(loaded.getAdjacency(), (std::map<int, int>{{Map::Right, 7}, {Map::Left, 9}}));
    EXPECT_EQ(loaded.getPosition(), sf::Vector2f(100.f, 200.f));
    EXPECT_EQ(loaded.getScale(), sf::Vector2f(2.f, 2.f));
    ASSERT_EQ(loaded.getLayerCount(), 2);
    EXPECT_EQ(loaded.getLayers()[0]->getId(), 5);
    const MapLayer* layer = loaded.getLayers()[1];
    EXPECT_EQ(layer->getId(), 2);
    EXPECT_EQ(layer->getPosition(), sf::Vector2f(3.f, 4.f));
    ASSERT_EQ(layer->getSprites().size(), 2u);
    // The entity is found by its type, not by an id, so the test does not depend on the ids the
    // loaded graphics carry or on their order in the table.
    const ombel::Entity* entity = nullptr;
    for (const auto& entry : layer->getSprites())
    {
        if (const auto* found = dynamic_cast<const ombel::Entity*>(entry.second))
            entity = found;
        else
            EXPECT_EQ(entry.second->sf::Sprite::getPosition(), sf::Vector2f(12.f, 34.f));
    }
    ASSERT_NE(entity, nullptr);
    EXPECT_NE(entity->getDynamicObject(), nullptr);
    EXPECT_EQ(entity->sf::Sprite::getPosition(), sf::Vector2f(7.f, 8.f));
    EXPECT_EQ(layer->getShapes().size(), 1u);
    ASSERT_EQ(layer->getTexts().size(), 1u);
    EXPECT_EQ(layer->getTexts().begin()->second->getString(), "hello");
    ASSERT_NE(layer->getPhysicGroup(3), nullptr);
    EXPECT_EQ(layer->getPhysicGroup(3)->getObjects().size(), 1u);
    EXPECT_NE(layer->getParticleSystem("smoke"), nullptr);
    // Border warps after the load: the left zone keeps its target, the right one has none.
    ASSERT_NE(loaded.getWarpZone(Map::Left), nullptr);
    EXPECT_EQ(loaded.getWarpZone(Map::Left)->getTarget(), 9);
    EXPECT_EQ(loaded.getWarpZone(Map::Right)->getTarget(), -1);
    EXPECT_EQ(loaded.getWarpZones().size(), 4u);
}

TEST_F(MapFileTest, RoundTripThroughTheScriptLoader)
{
    Map map(4);
    fill(map);
    ASSERT_TRUE(map.saveToFile(directory.string(), ""));

    // The returned pointer owns the map; the cast below only looks at it, so object has to outlive
    // loaded.
    std::unique_ptr<tools::Scriptable> object = tools::ScriptLoader::getInstance()->loadFile(path("forest"));
    auto* loaded = dynamic_cast<Map*>(object.get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getName(), "forest");
    EXPECT_EQ(loaded->getId(), 4);
    EXPECT_EQ(loaded->getLayerCount(), 2);
    EXPECT_EQ(loaded->getAdjacency().size(), 2u);
    // The loader path builds no border warps: only the zone with a limit is stored.
    EXPECT_EQ(loaded->getWarpZones().size(), 1u);
    EXPECT_EQ(loaded->getPosition(), sf::Vector2f(100.f, 200.f));
}

TEST_F(MapFileTest, LoadFromFileFailsOnAMissingFileOrADirectoryAndChangesNothing)
{
    Map map(2);
    map.setName("kept");
    EXPECT_FALSE(map.loadFromFile(path("missing")));
    // Tested apart from the missing file because on some systems opening a directory as a stream
    // succeeds and only reading from it fails.
    EXPECT_FALSE(map.loadFromFile(directory.string()));
    EXPECT_EQ(map.getName(), "kept");
    EXPECT_EQ(map.getPath(), "");
}

TEST_F(MapFileTest, ErrorLinesForMissingBraces)
{
    struct Case
    {
        const char* text;
        const char* message;
    };
    // Each text has a stray word where an opening brace is due. The message names the keyword
    // before it; for a MapLayer it adds the id, and a fault inside a layer's block is reported by
    // the layer, as "Layer 4", not by the map.
    const Case cases[] = {
        {"Map m\n{\nsize x 3 y 4 }\n}\n", "Error while loading Map : invalid syntax near size, '{' missing\n"},
        {"Map m\n{\nlayers x\n}\n", "Error while loading Map : invalid syntax near layers, '{' missing\n"},
        {"Map m\n{\nadjacencyInfos x\n}\n",
         "Error while loading Map : invalid syntax near adjacencyInfos, '{' missing\n"},
        {"Map m\n{\nlayers\n{\nMapLayer 4 x\n}\n}\n",
         "Error while loading Map : invalid syntax near MapLayer 4, '{' missing\n"},
        {"Map m\n{\nlayers\n{\nMapLayer 4\n{\nEntityGroup 2 x\n}\n}\n}\n",
         "Error while loading Layer 4 : invalid syntax near EntityGroup, '{' missing\n"},
    };
    for (const Case& c : cases)
    {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is loaded.
        std::ofstream(path("broken")) << c.text;
        Map map;
        testing::internal::CaptureStderr();
        // A syntax error does not make the load fail: it is reported on stderr only, and the
        // result stays true.
        EXPECT_TRUE(map.loadFromFile(path("broken")));
        EXPECT_NE(testing::internal::GetCapturedStderr().find(c.message), std::string::npos) << c.text;
    }
}

TEST_F(MapFileTest, ReaderQuirksAndMends)
{
    // A size without brace gives (0, 0); an "id" layer header works; a comment line at top level is skipped;
    // "Shape {" and "Text {" read back; a registered block followed by "}" ends only its layer.
    const char* text = "// a comment Map ignored\n"
                       "Map named\n{\nid 6\nsize x\n"
                       "layers\n{\n"
                       "id 3\n{\nShape\n{\n}\nText\n{\nstring hi\n}\nParticleSystem\n{\nname fire\n}\n}\n"
                       "MapLayer 1\n{\nSprite 12\n{\n}\n}\n"
                       "}\n"
                       "rotation 30\n}\n";
    std::ofstream(path("quirks")) << text;
    Map map;
    // Captured only to keep the complaint about the missing brace after "size" out of the test
    // output; the text is thrown away.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(map.loadFromFile(path("quirks")));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(map.getName(), "named");
    EXPECT_EQ(map.getId(), 6);
    EXPECT_EQ(map.getSize(), Vec(0.f, 0.f));
    ASSERT_EQ(map.getLayerCount(), 2);
    const MapLayer* three = map.getLayers()[0];
    EXPECT_EQ(three->getId(), 3);
    EXPECT_EQ(three->getShapes().size(), 1u);
    EXPECT_EQ(three->getTexts().size(), 1u);
    EXPECT_NE(three->getParticleSystem("fire"), nullptr);
    const MapLayer* one = map.getLayers()[1];
    EXPECT_EQ(one->getId(), 1);
    // The sprite keeps the id written in its header, so it is found under 12.
    EXPECT_NE(one->getSprite(12), nullptr);
    // The rotation stands after the closing brace of the layers block. It is read only if each
    // nested block has consumed exactly its own braces.
    EXPECT_EQ(map.getRotation(), 30.f);
}
