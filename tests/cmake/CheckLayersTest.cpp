// Tests of cmake/CheckLayers.cmake: an include planted in a scratch copy of the tree fails the check, naming the
// file, when it goes against the layers, and is let through when the layers allow it; an include closing a cycle
// among the game's units fails it, showing the cycle, and so does a listed cycle that was broken or grown.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace fs = std::filesystem;

namespace
{

// The folders the check reads.
const char* const kScanned[] = {"utils", "Physics", "Core",    "graphics", "gui",      "effects",
                                "scripting", "video", "datagen", "game",  "tests/e2e"};

// How one run of the check ended and what it printed, as filled in by ScratchTree::check().
struct CheckRun
{
    // Stays -1 when the command could not be started or did not exit normally; a normal exit gives
    // 0 to 255, so -1 is never a code of the check itself.
    int exitCode = -1;
    std::string output;
};

/// A copy of the check and of the .h and .cpp files it reads, in a fresh folder deleted with the object.
class ScratchTree
{
public:
    // Copies the source tree as it stands when the test runs, so the tests judge the current
    // includes and write only to the copy. A copy that fails throws, which GoogleTest reports as a
    // failure of that test.
    ScratchTree()
    {
        // mkdtemp replaces the six X in place and creates the folder, hence a writable string;
        // tests running side by side get separate trees.
        std::string pattern = (fs::temp_directory_path() / "keoli-layers-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("no scratch folder");
        m_root = pattern;
        const fs::path source = KEOLI_SOURCE_DIR;
        for (const char* folder : kScanned)
        {
            // The iterator throws on a folder that does not exist, so a name in kScanned has to go
            // when its folder leaves the source tree.
            for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source / folder))
            {
                const fs::path extension = entry.path().extension();
                if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
                    continue;
                // Keeps the path below the source root, so source/game/ui/Button.h becomes
                // m_root/game/ui/Button.h: the tests expect the check to name files relative to
                // the root.
                const fs::path target = m_root / fs::relative(entry.path(), source);
                fs::create_directories(target.parent_path());
                fs::copy_file(entry.path(), target);
            }
        }
        // The script lies outside the scanned folders and is copied by itself. Running the copy
        // lets listCycle() change its list without touching the real one.
        fs::create_directories(m_root / "cmake");
        fs::copy_file(source / "cmake/CheckLayers.cmake", m_root / "cmake/CheckLayers.cmake");
    }
    ~ScratchTree()
    {
        // With an error code, remove_all reports a failed deletion here instead of throwing; an
        // exception leaving a destructor would end the whole test program.
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }
    // Each object owns its folder: the destructor of a copy would delete it while the first object
    // still used it.
    ScratchTree(const ScratchTree&) = delete;
    ScratchTree& operator=(const ScratchTree&) = delete;

    /// Puts line first in file (relative to the root), making the file and its folders when missing.
    void plant(const std::string& file, const std::string& line) const
    {
        const fs::path path = m_root / file;
        // The old text is read before the file is opened for writing, since opening the ofstream
        // empties it. For a missing file it stays empty.
        std::string text;
        if (fs::exists(path))
        {
            std::ifstream in(path);
            std::ostringstream read;
            read << in.rdbuf();
            text = read.str();
        }
        // Needed for files in folders the constructor does not copy, such as
        // tests/shared/Figures.h.
        fs::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the text is written out
        // before check() starts another process. Planting x in a file with the lines a and b gives
        // x, a, b.
        std::ofstream(path) << line << "\n" << text;
    }

    /// Deletes the first line of file (relative to the root) equal to line; false when there is none.
    bool erase(const std::string& file, const std::string& line) const
    {
        const fs::path path = m_root / file;
        std::ifstream in(path);
        std::string text;
        bool erased = false;
        for (std::string read; std::getline(in, read);)
        {
            if (!erased && read == line)
                erased = true;
            else
                text += read + "\n";
        }
        in.close();
        std::ofstream(path) << text;
        return erased;
    }

    /// Makes entry ("<units>|<reason>") the one cycle listed in the copied check; false when the check lists some
    /// already.
    bool listCycle(const std::string& entry) const
    {
        const fs::path path = m_root / "cmake/CheckLayers.cmake";
        std::ifstream in(path);
        std::ostringstream read;
        read << in.rdbuf();
        in.close();
        std::string text = read.str();
        // The exact spelling of the empty list in the script. Reformatting that line there, or
        // giving it an entry, makes this method return false, and so does a second call on the
        // same tree.
        const std::string empty = "set(known_cycles)";
        const std::size_t at = text.find(empty);
        if (at == std::string::npos)
            return false;
        // The entry lands inside a quoted CMake argument, so it must hold no double quote; a
        // semicolon would split it into two list items.
        text.replace(at, empty.size(), "set(known_cycles \"" + entry + "\")");
        std::ofstream(path) << text;
        return true;
    }

    // Runs the copied script on the scratch tree and waits for its end, so planting and listing
    // have to come before the call.
    CheckRun check() const
    {
        // CMake needs -D before -P for the script to see the variable. The quotes keep paths with
        // spaces whole in the shell, and 2>&1 is there because popen reads only standard output
        // while CMake writes its errors to standard error.
        const std::string command = std::string("\"") + KEOLI_CMAKE_COMMAND + "\" -DSOURCE_DIR=\"" +
                                    m_root.string() + "\" -P \"" + (m_root / "cmake/CheckLayers.cmake").string() +
                                    "\" 2>&1";
        CheckRun run;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr)
            return run;
        // fgets stores at most 4095 characters a time; a longer line arrives in pieces that the
        // appending joins again. Reading to the end before pclose keeps the script from losing its
        // reader while it still prints.
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
            run.output += buffer;
        const int status = pclose(pipe);
        // pclose gives a wait status, not the exit code: on Linux an exit with 1 arrives as 256,
        // which WEXITSTATUS turns back into 1. An end by a signal gives -1.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

private:
    fs::path m_root;
};

/// Whether a line of output names both file and the include of included.
bool reports(const std::string& output, const std::string& file, const std::string& included)
{
    // Both texts must stand on one line: "graphics/Sprite.cpp" on one and "includes
    // scripting/StatManager.h" on the next do not count. The word "includes" before the path is
    // part of the script's message, so rewording it there breaks the tests.
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line.find(file) != std::string::npos && line.find("includes " + included) != std::string::npos)
            return true;
    return false;
}

struct Plant
{
    // Becomes the last part of the test's name, so GoogleTest wants it unique within its suite and
    // made of letters and digits.
    const char* name;
    const char* file;
    const char* line;
    /// The included file as the check names it.
    const char* included;
};

// GoogleTest finds this through the namespace of Plant, so it has to stay beside the type; a
// failing test then shows the file and the planted line.
void PrintTo(const Plant& plant, std::ostream* stream)
{
    *stream << plant.file << ": " << plant.line;
}

class AgainstTheLayers : public ::testing::TestWithParam<Plant>
{
};

// The exit code alone could come from another fault in the copied tree, so the report must also
// tie the failure to the planted file and include.
TEST_P(AgainstTheLayers, FailsNamingTheFile)
{
    const Plant& plant = GetParam();
    const ScratchTree tree;
    tree.plant(plant.file, plant.line);
    const CheckRun run = tree.check();
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(reports(run.output, plant.file, plant.included)) << run.output;
}

// The last two cases plant includes already refused above in another spelling. From graphics/,
// "../scripting/StatManager.h" leads to scripting/StatManager.h, and the report must use that
// resolved name, not the text of the line.
INSTANTIATE_TEST_SUITE_P(
    CheckLayers, AgainstTheLayers,
    ::testing::Values(
        Plant{"GameIncludesDatagen", "game/states/Hud.cpp", "#include \"datagen/Rgba.h\"", "datagen/Rgba.h"},
        Plant{"DatagenIncludesGame", "datagen/Canvas.cpp", "#include \"game/common/ProgramState.h\"",
              "game/common/ProgramState.h"},
        Plant{"DatagenIncludesEngine", "datagen/Canvas.cpp", "#include \"Core/Image.h\"", "Core/Image.h"},
        Plant{"GraphicsIncludesScripting", "graphics/Sprite.cpp", "#include \"scripting/StatManager.h\"",
              "scripting/StatManager.h"},
        Plant{"GuiIncludesEffects", "gui/Button.cpp", "#include \"effects/ParticleSystem.h\"",
              "effects/ParticleSystem.h"},
        Plant{"EffectsIncludeGui", "effects/Light.cpp", "#include \"gui/GuiLayer.h\"", "gui/GuiLayer.h"},
        Plant{"GraphicsIncludesMapFile", "graphics/Sprite.cpp", "#include \"Core/Scene.h\"", "Core/Scene.h"},
        Plant{"EffectsIncludeMapFile", "effects/Light.cpp", "#include \"Core/MapManager.h\"",
              "Core/MapManager.h"},
        Plant{"ShellIncludesMapFile", "Core/DataManager.cpp", "#include \"Core/MapManager.h\"",
              "Core/MapManager.h"},
        Plant{"MapFileIncludesScripting", "Core/MapLayer.cpp", "#include \"scripting/Cutscene.h\"",
              "scripting/Cutscene.h"},
        Plant{"MapFileIncludesGui", "Core/Map.cpp", "#include \"gui/GuiLayer.h\"", "gui/GuiLayer.h"},
        Plant{"ShellIncludesEngineRoot", "Core/InputManager.cpp", "#include \"Core/Game.h\"", "Core/Game.h"},
        Plant{"ToolsIncludeKinra", "utils/Timer.cpp", "#include \"Physics/Vector2.h\"", "Physics/Vector2.h"},
        Plant{"KinraIncludesEngine", "Physics/PhysicGroup.cpp", "#include \"Core/DataManager.h\"",
              "Core/DataManager.h"},
        Plant{"EngineIncludesGame", "scripting/Cutscene.cpp", "#include \"game/states/GameManager.h\"",
              "game/states/GameManager.h"},
        Plant{"VideoIncludesEngine", "video/VideoSprite.cpp", "#include \"graphics/Sprite.h\"",
              "graphics/Sprite.h"},
        Plant{"EntitiesIncludeScreenState", "game/entities/Character.cpp", "#include \"game/states/MenuState.h\"",
              "game/states/MenuState.h"},
        Plant{"EntitiesIncludeLevels", "game/entities/Character.cpp", "#include \"game/levels/Cave.h\"",
              "game/levels/Cave.h"},
        Plant{"EnemiesIncludeScreenState", "game/enemies/Bat.cpp", "#include \"game/states/StateManager.h\"",
              "game/states/StateManager.h"},
        Plant{"EnemiesIncludeLevels", "game/enemies/Bat.cpp", "#include \"game/levels/Cave.h\"",
              "game/levels/Cave.h"},
        Plant{"ScreenStateIncludesLevels", "game/states/Hud.cpp", "#include \"game/levels/Cave.h\"",
              "game/levels/Cave.h"},
        Plant{"CommonIncludesScreenState", "game/common/PlayerActions.h", "#include \"game/states/GameManager.h\"",
              "game/states/GameManager.h"},
        Plant{"CommonIncludesUi", "game/common/SoundPlayer.cpp", "#include \"game/ui/Button.h\"", "game/ui/Button.h"},
        Plant{"UiIncludesEntities", "game/ui/Dialog.cpp", "#include \"game/entities/Pnj.h\"", "game/entities/Pnj.h"},
        Plant{"UiIncludesScreenState", "game/ui/Dialog.cpp", "#include \"game/states/StateManager.h\"",
              "game/states/StateManager.h"},
        Plant{"EntitiesIncludeEnemies", "game/entities/Character.cpp", "#include \"game/enemies/Bat.h\"",
              "game/enemies/Bat.h"},
        Plant{"SharedTestHeadersIncludeTheDriver", "tests/shared/Figures.h", "#include \"tests/e2e/Script.h\"",
              "tests/e2e/Script.h"},
        Plant{"DatagenIncludesTheGame", "datagen/SceneryKit.cpp", "#include \"game/entities/Entity.h\"",
              "game/entities/Entity.h"},
        Plant{"AngleBrackets", "game/entities/Character.cpp", "#include <game/states/MenuState.h>",
              "game/states/MenuState.h"},
        Plant{"RelativePath", "graphics/Sprite.cpp", "#include \"../scripting/StatManager.h\"",
              "scripting/StatManager.h"}),
    [](const ::testing::TestParamInfo<Plant>& info) { return std::string(info.param.name); });

// A type of its own although it adds nothing: a TEST_P runs for the values given to its fixture,
// and these cases expect the opposite result.
class WithinTheLayers : public ::testing::TestWithParam<Plant>
{
};

// The tree may fail for includes of its own; the planted one is never among them.
TEST_P(WithinTheLayers, PassesThePlantedInclude)
{
    const Plant& plant = GetParam();
    const ScratchTree tree;
    tree.plant(plant.file, plant.line);
    const CheckRun run = tree.check();
    EXPECT_FALSE(reports(run.output, plant.file, plant.included)) << run.output;
    // A missing report could also mean that the file was given no layer at all; this rules that
    // out.
    EXPECT_EQ(run.output.find(std::string(plant.file) + " has no layer"), std::string::npos) << run.output;
}

// Several cases are the reverse of a refused one: entities may include ui, enemies may include
// entities and levels may include states, but not the other way round. A change of direction in
// the layers has to move cases between the two lists.
INSTANTIATE_TEST_SUITE_P(
    CheckLayers, WithinTheLayers,
    ::testing::Values(
        Plant{"EntitiesIncludeUi", "game/entities/Pnj.cpp", "#include \"game/ui/Dialog.h\"", "game/ui/Dialog.h"},
        Plant{"UiIncludesCommon", "game/ui/Button.cpp", "#include \"game/common/SoundPlayer.h\"",
              "game/common/SoundPlayer.h"},
        Plant{"EntitiesIncludePlainValues", "game/entities/Character.cpp",
              "#include \"game/common/PlayerActions.h\"", "game/common/PlayerActions.h"},
        Plant{"EnemiesIncludeEntities", "game/enemies/Bat.cpp", "#include \"game/entities/Character.h\"",
              "game/entities/Character.h"},
        Plant{"LevelsIncludeScreenStates", "game/levels/Cave.cpp", "#include \"game/states/GameManager.h\"",
              "game/states/GameManager.h"},
        Plant{"MapFileIncludesEffects", "Core/Map.cpp", "#include \"effects/ParticleSystem.h\"",
              "effects/ParticleSystem.h"},
        Plant{"ScriptingIncludesGuiAndMaps", "scripting/Cutscene.cpp", "#include \"Core/MapLayer.h\"",
              "Core/MapLayer.h"},
        Plant{"ScreenStateIncludesVideo", "game/states/Hud.cpp", "#include \"video/VideoSprite.h\"",
              "video/VideoSprite.h"},
        Plant{"TheDriverReadsTheGeneratorsNames", "tests/e2e/Script.cpp", "#include \"datagen/LevelProducer.h\"",
              "datagen/LevelProducer.h"},
        Plant{"SharedTestHeadersReadTheGroups", "tests/shared/Figures.h",
              "#include \"game/entities/PhysicsGroups.h\"", "game/entities/PhysicsGroups.h"}),
    [](const ::testing::TestParamInfo<Plant>& info) { return std::string(info.param.name); });

class WithoutLayer : public ::testing::TestWithParam<Plant>
{
};

// A file the check cannot place must fail by itself, even though the planted include is of a plain
// utils header.
TEST_P(WithoutLayer, FailsNamingTheFile)
{
    const Plant& plant = GetParam();
    const ScratchTree tree;
    tree.plant(plant.file, plant.line);
    const CheckRun run = tree.check();
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find(std::string(plant.file) + " has no layer"), std::string::npos) << run.output;
}

// plant() makes these files when they are missing. The first shows that lying in Core is not
// enough to get a layer, the second that lying under game is not. The included field is not read
// by this suite.
INSTANTIATE_TEST_SUITE_P(
    CheckLayers, WithoutLayer,
    ::testing::Values(Plant{"UnlistedCoreFile", "Core/Planted.cpp", "#include \"utils/Timer.h\"", ""},
                      Plant{"UnlistedGameFolder", "game/widgets/Planted.cpp", "#include \"utils/Timer.h\"", ""}),
    [](const ::testing::TestParamInfo<Plant>& info) { return std::string(info.param.name); });

struct Cycle
{
    const char* name;
    const char* file;
    const char* line;
    /// The shortest loop the check shows.
    const char* shown;
};

void PrintTo(const Cycle& cycle, std::ostream* stream)
{
    *stream << cycle.file << ": " << cycle.line;
}

// Takes cases whose planted include is allowed by the layers but leads back to its own unit. A
// unit is named by its path without extension, so a header and its source count as one.
class ClosingACycle : public ::testing::TestWithParam<Cycle>
{
};

TEST_P(ClosingACycle, FailsShowingTheCycle)
{
    const Cycle& cycle = GetParam();
    const ScratchTree tree;
    tree.plant(cycle.file, cycle.line);
    const CheckRun run = tree.check();
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find(cycle.shown), std::string::npos) << run.output;
    // Proves that the cycle alone made the check fail: a case that also broke the layers would be
    // a poor witness.
    EXPECT_EQ(run.output.find("Includes against the layers"), std::string::npos) << run.output;
}

// Each case adds one include and relies on the others being in the tree. In the third, GuiHost
// gets Button while Button already reaches GuiHost through Gui_Element. The expected loops start
// at the alphabetically first unit, not at the planted file.
INSTANTIATE_TEST_SUITE_P(
    CheckLayers, ClosingACycle,
    ::testing::Values(
        Cycle{"SourcesOfOneFolder", "game/common/AudioTrace.cpp", "#include \"game/common/SoundPlayer.h\"",
              "game/common/AudioTrace -> game/common/SoundPlayer -> game/common/AudioTrace"},
        Cycle{"Headers", "game/common/Point.h", "#include \"game/common/Vecteur.h\"",
              "game/common/Point -> game/common/Vecteur -> game/common/Point"},
        Cycle{"ThroughAThirdUnit", "game/ui/GuiHost.cpp", "#include \"game/ui/Button.h\"",
              "game/ui/Button -> game/ui/Gui_Element -> game/ui/GuiHost -> game/ui/Button"}),
    [](const ::testing::TestParamInfo<Cycle>& info) { return std::string(info.param.name); });

/// The pair of headers closed into a cycle by one planted include, and its entry in the list.
constexpr const char* kPairHeader = "game/common/Point.h";
constexpr const char* kPairInclude = "#include \"game/common/Vecteur.h\"";
// Units in alphabetical order with a space between them, then a bar and the reason.
constexpr const char* kPairEntry = "game/common/Point game/common/Vecteur|a point's header reads the vector's";

// Exit code 0 needs the rest of the copied tree to pass as well, so this test fails together with
// PassesTheTreeAsItIs.
TEST(CheckLayers, AListedCyclePasses)
{
    const ScratchTree tree;
    tree.plant(kPairHeader, kPairInclude);
    ASSERT_TRUE(tree.listCycle(kPairEntry));
    const CheckRun run = tree.check();
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("no include cycle but the 1 listed"), std::string::npos) << run.output;
}

// Nothing is planted, so Point does not include Vecteur and the entry describes a loop that is not
// there. The check must refuse it, which keeps stale entries out of the list.
TEST(CheckLayers, AListedCycleThatWasBrokenFails)
{
    const ScratchTree tree;
    ASSERT_TRUE(tree.listCycle(kPairEntry));
    const CheckRun run = tree.check();
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("no longer a cycle: game/common/Point game/common/Vecteur"), std::string::npos)
        << run.output;
}

// The listed pair is closed first, then two sources widen it: Point to Vecteur, Vecteur to
// KeyValueText, KeyValueText back to Point. The entry covers two of the three units, so it must
// not excuse the larger cycle.
TEST(CheckLayers, AListedCycleThatGrewFails)
{
    const ScratchTree tree;
    tree.plant(kPairHeader, kPairInclude);
    ASSERT_TRUE(tree.listCycle(kPairEntry));
    tree.plant("game/common/Vecteur.cpp", "#include \"game/common/KeyValueText.h\"");
    tree.plant("game/common/KeyValueText.cpp", "#include \"game/common/Point.h\"");
    const CheckRun run = tree.check();
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("3 units: game/common/KeyValueText game/common/Point game/common/Vecteur"),
              std::string::npos)
        << run.output;
}

// The check on the real includes: with nothing planted, a failure here means that the source tree
// itself breaks a rule, and the output says which.
TEST(CheckLayers, PassesTheTreeAsItIs)
{
    const ScratchTree tree;
    const CheckRun run = tree.check();
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

} // namespace
