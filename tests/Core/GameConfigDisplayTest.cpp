/*
 * Feeds configuration files to a game and checks what reaches the window, data, input and text
 * managers, what is logged and what is written back. The managers are singletons, so values carry
 * over from one read to the next and the tables reset them, or note the length of the log, before
 * each case. The later tests go through load, which also covers missing, damaged and unwritable
 * files, and an exception thrown during the read.
 */
#include "Core/DataManager.h"
#include "Core/InputManager.h"
#include "Core/SFMLManager.h"
#include "scripting/TextManager.h"
#include "support/GameTestSupport.h"

#include <tinyxml.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using ombel::SFMLManager;
using testsupport::ScriptedGame;

/// The settings a configuration read hands to the managers.
struct Settings
{
    sf::VideoMode mode;
    bool fullscreen;
    // A set of bits in SFML's values: Titlebar is 1, Resize 2 and Close 4, so 7 is all three.
    unsigned int style;
    unsigned int depth, stencil, antialiasing;
    int hdMode;
    float sound, music;
    std::string language;
    /// The key bound to action 1.
    int key;

    bool operator==(const Settings& o) const
    {
        // The floats are compared exactly, since each value should arrive as the same float that
        // the test writes down.
        return mode == o.mode && fullscreen == o.fullscreen && style == o.style && depth == o.depth &&
               stencil == o.stencil && antialiasing == o.antialiasing && hdMode == o.hdMode && sound == o.sound &&
               music == o.music && language == o.language && key == o.key;
    }
};

// Lets a failed comparison print the settings in readable form instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Settings& s)
{
    return out << s.mode.width << "x" << s.mode.height << "x" << s.mode.bitsPerPixel << (s.fullscreen ? " full" : "")
               << " style " << s.style << " context " << s.depth << "/" << s.stencil << "/" << s.antialiasing << " hd "
               << s.hdMode << " volumes " << s.sound << "/" << s.music << " language '" << s.language << "' key "
               << s.key;
}

Settings current()
{
    SFMLManager* window = SFMLManager::getInstance();
    const sf::ContextSettings& context = window->getContextSettings();
    // The values follow the declaration order of the fields, so a field added or moved there has
    // to be matched here. Action 1 must have a binding, as its shortcut is dereferenced.
    return {window->getVideoMode(),
            window->isFullscreen(),
            window->getStyle(),
            context.depthBits,
            context.stencilBits,
            context.antialiasingLevel,
            ombel::DataManager::getInstance()->getHdMode(),
            window->getSoundVolume(),
            window->getMusicVolume(),
            ombel::TextManager::getInstance().getLanguage(),
            ombel::InputManager::getInstance()->getShortcut(1)->key};
}

// A file that cannot be opened gives an empty string, not an error.
std::string readFile(const std::string& path)
{
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

/// A game that remembers the root element readConfig hands to readConfigExtras.
class RootRecordingGame : public ScriptedGame
{
public:
    // "(none)" stands for a call with a null root, which keeps it apart from the empty name left
    // when the method was not called at all.
    void readConfigExtras(TiXmlElement* root) override { rootName = root != nullptr ? root->ValueStr() : "(none)"; }

    std::string rootName;
};

class GameConfigTest : public testsupport::GameFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since this override replaces it and the lines below
        // use its files and managers.
        GameFixture::SetUp();
        game.useFiles(configPath(), files.path("resources.cfg"));
        // Action 1 on device 2, device id 0, key 5: the binding that the tests expect to find
        // again or see replaced.
        ombel::InputManager::getInstance()->addShortcut(1, 2, 0, 5);
    }

    RootRecordingGame game;
};

TEST_F(GameConfigTest, ReadingHandsEachValueToItsManager)
{
    // What the settings are before each read: the window manager's, with both volumes at 0.5.
    const Settings before{sf::VideoMode(1920, 1080, 32), false, 7, 0, 0, 0, 0, 0.5f, 0.5f, "", 5};
    struct Case
    {
        const char* name;
        const char* xml;
        std::function<void(Settings&)> change;
        const char* root;
    };
    // Each case edits a copy of the starting settings, so a field its function leaves alone must
    // come through the read unchanged.
    const Case cases[] = {
        {"every element",
         "<ombel><graphic><screen width=\"1024\" height=\"768\" bpp=\"16\" fullscreen=\"false\" style=\"Titlebar\" />"
         "<depth>16</depth><stencil>4</stencil><antialiasing>2</antialiasing><definition mode=\"2\" /></graphic>"
         "<audio><sounds volume=\"0.25\" /><musics volume=\"0.75\" /></audio>"
         "<keys><shortcut action=\"1\" device=\"2\" deviceId=\"0\" key=\"17\" /></keys>"
         "<language><default_language>fr</default_language></language></ombel>",
         [](Settings& s)
         {
             s.mode = sf::VideoMode(1024, 768, 16);
             s.style = 1;
             s.depth = 16;
             s.stencil = 4;
             s.antialiasing = 2;
             s.hdMode = 2;
             s.sound = 0.25f;
             s.music = 0.75f;
             s.language = "fr";
             s.key = 17;
         },
         "ombel"},
        {"missing attributes and texts keep the reader's defaults",
         "<ombel><graphic><screen /><depth /><definition mode=\"x\" /></graphic><audio><sounds /></audio></ombel>",
         [](Settings& s)
         {
             // An empty screen element resets the mode to the reader's 1280 x 1024 but keeps style
             // 7. The sounds element without a volume gives 1, while the absent musics element
             // leaves 0.5.
             s.mode = sf::VideoMode(1280, 1024, 32);
             s.depth = 24;
             s.stencil = 8;
             s.sound = 1.f;
         },
         "ombel"},
        {"a depth that is not a number keeps its default",
         "<ombel><graphic><depth>deep</depth><stencil>-1</stencil><antialiasing>4</antialiasing></graphic></ombel>",
         [](Settings& s)
         {
             // Without a screen element the mode stays at 1920 x 1080. Both the word and the
             // negative number fall back, to 24 and 8, while the valid 4 is taken.
             s.depth = 24;
             s.stencil = 8;
             s.antialiasing = 4;
         },
         "ombel"},
        {"a blank before a bar keeps the first style token from matching",
         "<ombel><graphic><screen style=\"Titlebar | Close\" /></graphic></ombel>",
         [](Settings& s)
         {
             // The text is split at the bar into "Titlebar " and " Close". The trailing blank
             // spoils the first match, the leading one does not harm the second, and only 4 is
             // left.
             s.mode = sf::VideoMode(1280, 1024, 32);
             s.style = 4;
             s.depth = 24;
             s.stencil = 8;
         },
         "ombel"},
        {"None ends the style", "<ombel><graphic><screen style=\"None|Close\" /></graphic></ombel>",
         [](Settings& s)
         {
             // The tokens are taken in order and "None" stops there, so the Close behind it adds
             // nothing.
             s.mode = sf::VideoMode(1280, 1024, 32);
             s.style = 0;
             s.depth = 24;
             s.stencil = 8;
         },
         "ombel"},
        {"an empty style means no decorations", "<ombel><graphic><screen style=\"\" /></graphic></ombel>",
         [](Settings& s)
         {
             // An empty attribute is not a missing one: it sets 0, where a missing one would have
             // kept 7.
             s.mode = sf::VideoMode(1280, 1024, 32);
             s.style = 0;
             s.depth = 24;
             s.stencil = 8;
         },
         "ombel"},
        {"Fullscreen in the style sets nothing, and TRUE is not true",
         "<ombel><graphic><screen style=\"Resize|Fullscreen\" fullscreen=\"TRUE\" /></graphic></ombel>",
         [](Settings& s)
         {
             // Only Resize counts, giving 2. The fullscreen value is matched with its case, so
             // "TRUE" leaves the window mode windowed.
             s.mode = sf::VideoMode(1280, 1024, 32);
             s.style = 2;
             s.depth = 24;
             s.stencil = 8;
         },
         "ombel"},
        {"a declaration and a comment before the root element",
         "<?xml version=\"1.0\" ?>\n<!-- engine settings -->\n<config><audio><musics volume=\"0.1\" /></audio>"
         "<language><default_language>de</default_language></language></config>",
         [](Settings& s)
         {
             // The root may have any name. With no graphic element, depth and stencil stay at 0
             // instead of taking the reader's 24 and 8.
             s.music = 0.1f;
             s.language = "de";
         },
         "config"},
        {"a document with no element", "<!-- nothing -->", [](Settings&) {}, "(none)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SFMLManager* window = SFMLManager::getInstance();
        // Puts back every compared setting, since the previous case's values are still in the
        // managers.
        window->setVideoMode(1920, 1080, false, 32);
        window->setStyle(7);
        window->setContextSettings(sf::ContextSettings(0, 0, 0, 2, 0));
        window->setSoundVolume(0.5f);
        window->setMusicVolume(0.5f);
        ombel::DataManager::getInstance()->setHdMode(0);
        ombel::TextManager::getInstance().setLanguage("");
        ombel::InputManager::getInstance()->setShortcut(1, 2, 0, 5, false);
        files.write("ombel.cfg", c.xml);
        // Guards the reset itself: if a setting were left over, the comparison after the read
        // would mean nothing.
        ASSERT_EQ(current(), before);

        EXPECT_TRUE(game.readConfig());

        Settings expected = before;
        c.change(expected);
        EXPECT_EQ(current(), expected);
        EXPECT_EQ(game.rootName, c.root);
    }
}

TEST_F(GameConfigTest, WindowSizesThatAreNoNumberOrOutOfRangeTakeTheirDefaultsWithALoggedLine)
{
    struct Case
    {
        const char* width;
        const char* height;
        sf::VideoMode mode;
        // The expected lines without their common prefix, width before height.
        std::vector<std::string> logged;
    };
    // Each side is judged alone, so "-640" by "480" becomes 1280 x 480. The bounds are inclusive:
    // 320 x 180 is taken and 319 x 179 is not. Blanks around a number are accepted, a unit after
    // it is not, and a number too long for an integer is logged as it was typed.
    const Case cases[] = {
        {"0",
         "0",
         sf::VideoMode(1280, 1024, 32),
         {"width 0 is outside 320 to 16384, using 1280", "height 0 is outside 180 to 16384, using 1024"}},
        {"-640", "480", sf::VideoMode(1280, 480, 32), {"width -640 is outside 320 to 16384, using 1280"}},
        {"100000", "720", sf::VideoMode(1280, 720, 32), {"width 100000 is outside 320 to 16384, using 1280"}},
        {"1280",
         "99999999999999999999",
         sf::VideoMode(1280, 1024, 32),
         {"height 99999999999999999999 is outside 180 to 16384, using 1024"}},
        {"wide", "720", sf::VideoMode(1280, 720, 32), {"width \"wide\" is not a number, using 1280"}},
        {"800", "600px", sf::VideoMode(800, 1024, 32), {"height \"600px\" is not a number, using 1024"}},
        {"", "600", sf::VideoMode(1280, 600, 32), {"width \"\" is not a number, using 1280"}},
        {"319",
         "179",
         sf::VideoMode(1280, 1024, 32),
         {"width 319 is outside 320 to 16384, using 1280", "height 179 is outside 180 to 16384, using 1024"}},
        {"320", "180", sf::VideoMode(320, 180, 32), {}},
        {" 800 ", "600", sf::VideoMode(800, 600, 32), {}},
        // Within the range, a size larger than the desktop (2560 x 1600) is the desktop's.
        {"16384", "16384", sf::VideoMode(2560, 1600, 32), {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "width \"" << c.width << "\" height \"" << c.height << "\"");
        files.write("ombel.cfg", std::string("<ombel><graphic><screen width=\"") + c.width + "\" height=\"" + c.height +
                                     "\" bpp=\"32\" fullscreen=\"false\" /></graphic></ombel>");
        // The log keeps growing over the cases, so only the text after this length belongs to the
        // coming read.
        const std::size_t before = testsupport::ScriptFixture::messages().size();

        EXPECT_TRUE(game.readConfig());

        EXPECT_EQ(SFMLManager::getInstance()->getVideoMode(), c.mode);
        std::string expected;
        for (const std::string& line : c.logged)
            expected += configPath() + ": screen " + line + "\n";
        EXPECT_EQ(testsupport::ScriptFixture::messages().substr(before), expected);
    }
}

TEST_F(GameConfigTest, VolumesThatAreNoNumberOrNoVolumeTakeOneWithALoggedLine)
{
    struct Case
    {
        const char* volume;
        float used;
        const char* logged; ///< after "<file>: sounds volume ", "" when nothing is logged
    };
    // A volume out of range is replaced by 1.0, not clamped, so 100.5 does not become 100. Numbers
    // too large for a double, infinities and "nan" count as out of range, while text that is no
    // number gets the other message. Both ends, 0 and 100, are valid.
    const Case cases[] = {
        {"-1", 1.f, "-1 is outside 0 to 100, using 1.0"},
        {"100.5", 1.f, "100.5 is outside 0 to 100, using 1.0"},
        {"-1e30", 1.f, "-1e30 is outside 0 to 100, using 1.0"},
        {"1e300", 1.f, "1e300 is outside 0 to 100, using 1.0"},
        {"1e999", 1.f, "1e999 is outside 0 to 100, using 1.0"},
        {"nan", 1.f, "nan is outside 0 to 100, using 1.0"},
        {"-inf", 1.f, "-inf is outside 0 to 100, using 1.0"},
        {"inf", 1.f, "inf is outside 0 to 100, using 1.0"},
        {"loud", 1.f, "\"loud\" is not a number, using 1.0"},
        {"0.5x", 1.f, "\"0.5x\" is not a number, using 1.0"},
        {"", 1.f, "\"\" is not a number, using 1.0"},
        {"0", 0.f, ""},
        {" 0.25 ", 0.25f, ""},
        {"100", 100.f, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "volume \"" << c.volume << "\"");
        SFMLManager* window = SFMLManager::getInstance();
        // Starts from 0.5, which no case expects, so a volume that the read failed to set would
        // show.
        window->setSoundVolume(0.5f);
        window->setMusicVolume(0.5f);
        files.write("ombel.cfg", std::string("<ombel><audio><sounds volume=\"") + c.volume + "\" /><musics volume=\"" +
                                     c.volume + "\" /></audio></ombel>");
        const std::size_t before = testsupport::ScriptFixture::messages().size();

        EXPECT_TRUE(game.readConfig());

        EXPECT_EQ(window->getSoundVolume(), c.used);
        EXPECT_EQ(window->getMusicVolume(), c.used);
        std::string expected;
        if (*c.logged != '\0')
        {
            // Both elements carry the same bad text, so the same line is expected twice, sounds
            // first.
            for (const char* element : {"sounds", "musics"})
                expected += configPath() + ": " + element + " volume " + c.logged + "\n";
        }
        EXPECT_EQ(testsupport::ScriptFixture::messages().substr(before), expected);
    }
}

TEST_F(GameConfigTest, AConfigurationThatIsRegeneratedIsKeptBesideItAsBad)
{
    // The tag is cut off before it closes, so the parse fails and load has to regenerate the file.
    const std::string corrupt = "<ombel><graphic><screen width=\"1024\"";
    // An earlier copy is in the way and must be replaced by the file that is being given up now.
    files.write("ombel.cfg.bad", "an older copy");
    files.write("ombel.cfg", corrupt);

    EXPECT_TRUE(game.load());

    EXPECT_EQ(readFile(configPath() + ".bad"), corrupt);
    EXPECT_NE(readFile(configPath()).find("<screen width=\"1920\" height=\"1080\""), std::string::npos);
    const std::string& log = testsupport::ScriptFixture::messages();
    EXPECT_NE(log.find("Generating " + configPath() + " with default config\nKeeping a copy of " + configPath() +
                       " as " + configPath() + ".bad\n"),
              std::string::npos)
        << log;

    // A file that reads is not copied.
    std::filesystem::remove(configPath() + ".bad");
    // Starts again with new managers and a new game on the regenerated file. The old copy was
    // removed first, so if one exists afterwards this load has made it.
    freshEngine();
    RootRecordingGame again;
    again.useFiles(configPath(), files.path("resources.cfg"));
    EXPECT_TRUE(again.load());
    EXPECT_FALSE(std::filesystem::exists(configPath() + ".bad"));
}

TEST_F(GameConfigTest, AMissingFileIsRegeneratedWithTheDefaultsAndReadBack)
{
    // Without bindings the written file has no keys element, which the exact text below relies on.
    ombel::InputManager::getInstance()->clearShortcuts();
    EXPECT_TRUE(game.load());

    // The whole text is compared, so the indentation, the order of the elements and the six
    // decimals of the volumes are part of what is checked. The empty language is written as an
    // element without a child.
    EXPECT_EQ(readFile(configPath()), "<ombel>\n"
                                      "    <graphic>\n"
                                      "        <screen width=\"1920\" height=\"1080\" bpp=\"32\" fullscreen=\"false\" "
                                      "style=\"Titlebar|Resize|Close\" />\n"
                                      "        <depth>0</depth>\n"
                                      "        <stencil>0</stencil>\n"
                                      "        <antialiasing>0</antialiasing>\n"
                                      "        <definition mode=\"0\" />\n"
                                      "    </graphic>\n"
                                      "    <audio>\n"
                                      "        <sounds volume=\"1.000000\" />\n"
                                      "        <musics volume=\"1.000000\" />\n"
                                      "    </audio>\n"
                                      "    <language />\n"
                                      "</ombel>\n");
    EXPECT_EQ(testsupport::ScriptFixture::messages(), "Error while loading of " + configPath() +
                                                          "\n\nTinyXML : Unable to load config file\n"
                                                          "Generating " +
                                                          configPath() + " with default config\n");
    // Read back: the written context settings, not the reader's defaults.
    const sf::ContextSettings& context = SFMLManager::getInstance()->getContextSettings();
    // Zero proves that the new file was read: a missing or unreadable depth would have given 24,
    // and the stencil 8.
    EXPECT_EQ(context.depthBits, 0u);
    EXPECT_EQ(context.stencilBits, 0u);
    EXPECT_EQ(game.rootName, "ombel");
    EXPECT_FALSE(std::filesystem::exists(configPath() + ".bad")) << "there was nothing to keep";
}

// A language read, written and read again stays the same: runs of white space are one blank, also where a stray "&"
// or a reference between two of them was read away.
TEST_F(GameConfigTest, ALanguageReadsTheSameFromTheFileWrittenOfIt)
{
    const struct
    {
        // The text as it stands in the XML, including references, next to the language the reader
        // should make of it.
        const char* text;
        const char* read;
    } cases[] = {
        {"fr", "fr"},
        {"  de  & en ", "de en"},
        {"de&#32;&#32;en", "de en"},
        {"a\tb\n c", "a b c"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        files.write("ombel.cfg", std::string("<ombel><language><default_language>") + c.text +
                                     "</default_language></language></ombel>");
        ASSERT_TRUE(game.readConfig());
        EXPECT_EQ(ombel::TextManager::getInstance().getLanguage(), c.read);
        // Writes the language just read, so the second read shows whether the text still changes
        // on a round trip.
        ASSERT_TRUE(game.writeDefaultConfig());
        ASSERT_TRUE(game.readConfig());
        EXPECT_EQ(ombel::TextManager::getInstance().getLanguage(), c.read);
    }
}

TEST_F(GameConfigTest, WritingKeepsBindingsLanguageAndAStyleOfNoBitsOut)
{
    SFMLManager* window = SFMLManager::getInstance();
    // With no style bits the writer leaves the attribute out altogether, which the exact screen
    // element below confirms.
    window->setStyle(0);
    ombel::TextManager::getInstance().setLanguage("en");
    ombel::DataManager::getInstance()->setHdMode(3);
    ASSERT_TRUE(game.writeDefaultConfig());
    const std::string written = readFile(configPath());
    EXPECT_NE(written.find("<screen width=\"1920\" height=\"1080\" bpp=\"32\" fullscreen=\"false\" />"),
              std::string::npos);
    EXPECT_NE(written.find("<definition mode=\"3\" />"), std::string::npos);
    EXPECT_NE(written.find("<shortcut action=\"1\" device=\"2\" deviceId=\"0\" key=\"5\" />"), std::string::npos);
    EXPECT_NE(written.find("<language>\n        <default_language>en</default_language>\n    </language>"),
              std::string::npos);

    // Without a style attribute the style read back stays what it is.
    window->setStyle(5);
    (void)game.readConfig();
    // Had the writer put an empty style into the file, this read would have set 0 instead of
    // leaving 5.
    EXPECT_EQ(window->getStyle(), 5u);
}

TEST_F(GameConfigTest, ARefusedFullscreenModeIsWrittenBackAsTheModeTaken)
{
    // The display offers just these two modes and the file asks for 1000 x 500, so the requested
    // fullscreen mode cannot be had.
    display->modes = {sf::VideoMode(1280, 720, 32), sf::VideoMode(1920, 1080, 32)};
    files.write("ombel.cfg", "<ombel><graphic><screen width=\"1000\" height=\"500\" bpp=\"32\" fullscreen=\"true\" />"
                             "</graphic></ombel>");

    EXPECT_TRUE(game.readConfig());

    EXPECT_EQ(SFMLManager::getInstance()->getVideoMode(), sf::VideoMode(1920, 1080, 32));
    EXPECT_TRUE(SFMLManager::getInstance()->isFullscreen());
    // The read itself has rewritten the file, so the next start asks for a mode that the display
    // has.
    const std::string saved = readFile(configPath());
    EXPECT_NE(saved.find("<screen width=\"1920\" height=\"1080\" bpp=\"32\" fullscreen=\"true\" />"), std::string::npos)
        << saved;
}

TEST_F(GameConfigTest, StartUpGoesOnWithTheDefaultsWhenTheConfigurationCannotBeWritten)
{
    struct Case
    {
        const char* name;
        std::string path;
    };
    // A directory under the file's name cannot be read or written as a file. The second case fails
    // because its parent folder does not exist.
    std::filesystem::create_directory(files.path("folder.cfg"));
    const Case cases[] = {
        {"a directory", files.path("folder.cfg")},
        {"a missing directory", files.path("missing/ombel.cfg")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case needs new managers, as the mode checked at the end must be the default and not
        // one left over.
        freshEngine();
        RootRecordingGame start;
        start.useFiles(c.path, files.path("resources.cfg"));

        EXPECT_TRUE(start.load());

        const std::string& log = testsupport::ScriptFixture::messages();
        EXPECT_NE(log.find("Generating " + c.path + " with default config\nWarning : unable to write " + c.path +
                           ", starting with the default config\n"),
                  std::string::npos)
            << log;
        // An empty name, not "(none)", shows that the extras hook was not even called.
        EXPECT_EQ(start.rootName, "") << "nothing was read";
        EXPECT_EQ(SFMLManager::getInstance()->getVideoMode(), sf::VideoMode(1920, 1080, 32));
    }
}

TEST_F(GameConfigTest, AnyOtherExceptionOfTheFirstReadIsReportedAndStartUpGoesOn)
{
    class ThrowingGame : public ScriptedGame
    {
    public:
        // Throws from within the read, after the valid file has been parsed, so the exception
        // passes through readConfig up to load.
        void readConfigExtras(TiXmlElement* /*root*/) override { throw std::runtime_error("bad extras"); }
    };
    files.write("ombel.cfg", "<ombel />");
    ThrowingGame start;
    start.useFiles(configPath(), files.path("resources.cfg"));

    EXPECT_TRUE(start.load());
    // The log holds this line alone: the exception's own text is not repeated, and the file is not
    // regenerated.
    EXPECT_EQ(testsupport::ScriptFixture::messages(), "Unknown exception caught\n");
}

} // namespace
