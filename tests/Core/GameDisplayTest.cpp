/*
 * Runs the engine against a real X server and judges it by what ends up in a saved screenshot or
 * on the screen itself. A test writes or reuses an ombel.cfg, starts a scripted game, and lets its
 * update hook draw into the window manager's render texture. The loop then takes that texture
 * through post-effects, tint and scaling to the window, and pixels are read back and compared. The
 * engine's singletons are shared state, so the fixture destroys them after each test. Tests that
 * need another definition set it before init, and screen contents are read between run and quit,
 * while the window is still open.
 */
#include "Core/FrameObserver.h"
#include "Core/SFMLManager.h"
#include "Physics/PhysicManager.h"
#include "graphics/ScreenPostFX.h"
#include "graphics/Sprite.h"
#include "gui/GuiLayer.h"
#include "support/FramePhaseNames.h"
#include "support/GameTestSupport.h"
#include "support/ScriptTestSupport.h"
#include "support/display/DisplayTestSupport.h"
#include "utils/ScriptLoader.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace
{

using ombel::SFMLManager;
using testsupport::ScriptedGame;

/// The engine started for real in a 640 x 360 window.
class GameDisplayTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // No DISPLAY at all counts as a skip, while a DISPLAY that is set but dead is a failure.
        // Both macros return from SetUp, so the configuration below is not written in either case.
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "needs an X display";
        ASSERT_TRUE(testsupport::displayAnswers()) << "the X server on DISPLAY does not answer";
        files.write("ombel.cfg", "<ombel><graphic><screen width=\"640\" height=\"360\" bpp=\"32\" "
                                 "fullscreen=\"false\" /></graphic></ombel>");
    }

    // GoogleTest calls TearDown even when SetUp skipped or failed, so this can run without an
    // engine having been started.
    void TearDown() override { testsupport::destroyEngine(); }

    bool init() { return game.init(files.path("ombel.cfg"), files.path("resources.cfg")); }

    testsupport::ScriptFixture files;
    // Declared after files and therefore destroyed before it; both go after TearDown has destroyed
    // the engine.
    ScriptedGame game;
};

TEST_F(GameDisplayTest, OnInitFalseLeavesNoPassToRun)
{
    // A false onInit does not make init fail: it still returns true and the window is there. The
    // effect shows in run, which returns without a single update, and quit still has the window
    // manager to destroy.
    game.initResult = false;
    EXPECT_TRUE(init());
    EXPECT_EQ(game.inits, 1);
    ASSERT_NE(SFMLManager::getInstance()->getWindow(), nullptr);

    game.run();
    EXPECT_EQ(game.updates, 0);

    EXPECT_TRUE(game.quit());
    EXPECT_EQ(SFMLManager::getExistingInstance(), nullptr);
}

TEST_F(GameDisplayTest, ALoadTeachesTheLoaderThePhysicsClassesOfAWorldMadeBeforeIt)
{
    // The order is the point of the test. The physics world is made first, then the script loader
    // is destroyed along with whatever had been registered in it. The new loader can know the
    // physics classes again if load registers them for a world that already exists.
    kinra::PhysicManager::getInstance();
    tools::ScriptLoader::destroyInstance();
    game.useFiles(files.path("ombel.cfg"), files.path("resources.cfg"));
    (void)game.load();
    EXPECT_TRUE(tools::ScriptLoader::getInstance()->getClassFactory().contains("DynamicObject"));
    EXPECT_TRUE(tools::ScriptLoader::getInstance()->getClassFactory().contains("BoundingConvex"));
}

TEST_F(GameDisplayTest, ThreeFramesAndAScreenshotThroughTheFadeTint)
{
    ASSERT_TRUE(init());
    SFMLManager* window = SFMLManager::getInstance();
    ASSERT_NE(window->getWindow(), nullptr);
    EXPECT_EQ(window->getRenderTexture()->getSize(), sf::Vector2u(640, 360));
    ASSERT_NE(ombel::GuiLayer::getInstance()->getSprite(), nullptr);
    EXPECT_EQ(ombel::GuiLayer::getInstance()->getSprite()->getTexture()->getSize(), sf::Vector2u(640, 360));
    // The native handle identifies the window. It is compared after the run, because a window that
    // was closed and made again in between would normally have a different one.
    const sf::WindowHandle handle = window->getWindow()->getSystemHandle();
    // The tint multiplies each channel: 200 * 128 / 255 is about 100.4, 100 gives 50.2 and 50
    // gives 25.1. The checks below allow a difference of 1 for rounding.
    window->setFadeColor(ombel::Color(128, 128, 128, 255));

    const std::string shot = files.path("shot.png");
    bool servedBeforeTheLastFrame = false;
    // One result per update. The false in third place ends the loop after frame 3, so a request
    // made in frame 2 has a whole further frame in which it could wrongly be served again.
    game.updateResults = {true, true, false};
    game.updateHook = [&](int frame)
    {
        sf::RectangleShape scene(sf::Vector2f(640.f, 360.f));
        scene.setFillColor(sf::Color(200, 100, 50));
        window->getRenderTexture()->draw(scene);
        if (frame == 2)
            game.requestScreenshot(shot, 1280, 720);
        if (frame == 3)
        {
            // The update of frame 3 runs before that frame is composed, so a file found here was
            // written during frame 2. Moving it away frees the requested path: a file there after
            // the run would mean a second save.
            servedBeforeTheLastFrame = std::filesystem::exists(shot);
            std::filesystem::rename(shot, files.path("kept.png"));
        }
    };

    game.run();

    EXPECT_EQ(game.updates, 3);
    EXPECT_TRUE(servedBeforeTheLastFrame);
    EXPECT_FALSE(std::filesystem::exists(shot)) << "a request is served once";
    // The window reports its own size when made; that is no reason to rebuild it.
    EXPECT_EQ(window->getWindow()->getSystemHandle(), handle);

    sf::Image image;
    ASSERT_TRUE(image.loadFromFile(files.path("kept.png")));
    EXPECT_EQ(image.getSize(), sf::Vector2u(1280, 720));
    // The first pixel, the middle and the last pixel. Together they show that the 640 x 360
    // picture was stretched over the whole 1280 x 720 image and not placed in one corner of it.
    for (const sf::Vector2u at : {sf::Vector2u(0, 0), sf::Vector2u(640, 360), sf::Vector2u(1279, 719)})
    {
        const sf::Color pixel = image.getPixel(at.x, at.y);
        SCOPED_TRACE(testing::Message() << at.x << "," << at.y << ": " << int(pixel.r) << " " << int(pixel.g) << " "
                                        << int(pixel.b) << " " << int(pixel.a));
        // 200, 100 and 50 tinted by 128 / 255.
        EXPECT_NEAR(pixel.r, 100, 1);
        EXPECT_NEAR(pixel.g, 50, 1);
        EXPECT_NEAR(pixel.b, 25, 1);
        EXPECT_EQ(pixel.a, 255);
    }

    EXPECT_TRUE(game.quit());
}

/// Journals the phases, and at a screenshot's end whether its file is there.
class ShotJournal : public ombel::FrameObserver
{
public:
    // The journal is held by reference, so the vector has to outlive the observer; the test
    // declares it first for that reason.
    ShotJournal(std::vector<std::string>& journal, std::string shot) : m_journal(journal), m_shot(std::move(shot)) {}
    void phaseStarted(Phase phase) override
    {
        m_journal.push_back(std::string(testsupport::phaseName(phase)) + " start");
    }
    void phaseEnded(Phase phase) override
    {
        // The file is looked up at the moment the phase ends. A screenshot written later would
        // give "screenshot end" without " saved" and fail the comparison in the test.
        m_journal.push_back(std::string(testsupport::phaseName(phase)) + " end" +
                            (phase == Phase::Screenshot && std::filesystem::exists(m_shot) ? " saved" : ""));
    }

private:
    std::vector<std::string>& m_journal;
    std::string m_shot;
};

// A driver times the screenshots it asks for apart from the frame's composition: the pass that takes one announces
// it, saved by its end, inside the composition; the other passes do not.
TEST_F(GameDisplayTest, AScreenshotIsAnnouncedInsideTheCompositionOfItsPassOnly)
{
    ASSERT_TRUE(init());
    const std::string shot = files.path("shot.png");
    std::vector<std::string> journal;
    ShotJournal observer(journal, shot);
    // The game is a fixture member and outlives this local observer, so the pointer is taken back
    // with nullptr straight after the run.
    game.setFrameObserver(&observer);
    game.updateResults = {true, false};
    game.updateHook = [&](int frame)
    {
        if (frame == 1)
            game.requestScreenshot(shot, 64, 36);
    };

    game.run();
    game.setFrameObserver(nullptr);

    // The first pass gives eight entries, with the screenshot pair nested in the composition, and
    // the second gives six. The whole list is compared, so a phase that is extra, absent or out of
    // order fails the test.
    const std::vector<std::string> expected = {
        "physics start",     "physics end",     "composition start", "screenshot start", "screenshot end saved",
        "composition end",   "present start",   "present end",       "physics start",    "physics end",
        "composition start", "composition end", "present start",     "present end"};
    EXPECT_EQ(journal, expected);
    EXPECT_TRUE(game.quit());
}

TEST_F(GameDisplayTest, AWindowOpensCentredAndShowsTheDefinitionWholeBetweenBars)
{
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    // The expected positions are worked out for this desktop: a 1280 x 1024 window is centred at
    // (1920 - 1280) / 2 = 320 and (1080 - 1024) / 2 = 28.
    ASSERT_EQ(sf::Vector2u(desktop.width, desktop.height), sf::Vector2u(1920, 1080))
        << "run under xvfb-run -s \"-screen 0 1920x1080x24\"";
    const sf::Color scene(200, 100, 50);
    const sf::Color bar = sf::Color::Black;
    struct Probe
    {
        unsigned x, y;
        sf::Color colour;
    };
    struct Case
    {
        unsigned width, height;
        // The width and height above are what the configuration asks for; window is the size
        // expected in return, which differs when the desktop is too small.
        sf::Vector2u window;
        sf::Vector2i position;
        std::vector<Probe> probes;
    };
    // The scale is the smaller of width / 1280 and height / 720, and what is left over is split
    // into two equal bars. For 800 x 600 that is min(0.625, 0.833) = 0.625, a picture 450 high and
    // bars of (600 - 450) / 2 = 75, so the scene covers rows 75 to 524. Probes sit on both sides
    // of such edges. At 1600 x 600 the edges fall at about 266.7 and 1333.3, so the probes keep
    // clear of the partly covered columns.
    const Case cases[] = {
        // 1280 x 720 at scale 1 between bars of 152 px.
        {1280,
         1024,
         {1280, 1024},
         {320, 28},
         {{640, 75, bar},
          {640, 151, bar},
          {640, 152, scene},
          {0, 512, scene},
          {1279, 871, scene},
          {640, 872, bar},
          {640, 1023, bar}}},
        // Taller than the desktop: the desktop's size, filled at scale 1.5.
        {1920, 1200, {1920, 1080}, {0, 0}, {{0, 0, scene}, {1919, 1079, scene}, {960, 540, scene}}},
        // Scale 0.625: 800 x 450 between bars of 75 px.
        {800,
         600,
         {800, 600},
         {560, 240},
         {{400, 30, bar},
          {400, 74, bar},
          {400, 75, scene},
          {0, 300, scene},
          {799, 524, scene},
          {400, 525, bar},
          {400, 599, bar}}},
        // Wider than 16:9: bars at the sides, the picture 1067 wide at scale 0.833.
        {1600,
         600,
         {1600, 600},
         {160, 240},
         {{100, 300, bar},
          {265, 300, bar},
          {268, 0, scene},
          {800, 300, scene},
          {1331, 599, scene},
          {1334, 300, bar},
          {1599, 300, bar}}},
        {1920, 1080, {1920, 1080}, {0, 0}, {{0, 0, scene}, {1919, 1079, scene}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        files.write("ombel.cfg", "<ombel><graphic><screen width=\"" + std::to_string(c.width) + "\" height=\"" +
                                     std::to_string(c.height) +
                                     "\" bpp=\"32\" fullscreen=\"false\" /></graphic></ombel>");
        ScriptedGame shown;
        SFMLManager* window = SFMLManager::getInstance();
        // Set before init, so the render texture is made at 1280 x 720 whatever size the window
        // gets. The drawing below uses these coordinates, not the window's.
        window->setDefinition(1280, 720, 32);
        ASSERT_TRUE(shown.init(files.path("ombel.cfg"), files.path("resources.cfg")));
        ASSERT_NE(window->getWindow(), nullptr);
        EXPECT_EQ(window->getWindow()->getSize(), c.window);
        EXPECT_EQ(window->getWindow()->getPosition(), c.position);
        EXPECT_EQ(window->getRenderTexture()->getSize(), sf::Vector2u(1280, 720));

        // A few frames, so the window is on the screen with the last one shown.
        shown.updateResults = {true, true, false};
        shown.updateHook = [window, scene](int)
        {
            sf::RectangleShape fill(sf::Vector2f(1280.f, 720.f));
            fill.setFillColor(scene);
            window->getRenderTexture()->draw(fill);
        };
        shown.run();
        // The pixels come from the screen, so scaling and bars are included. sf::Image::getPixel
        // does not check its coordinates, which is why the size is asserted before the probes are
        // read.
        const sf::Image screen = testsupport::readWindowFromScreen(window->getWindow()->getSystemHandle());
        ASSERT_EQ(screen.getSize(), c.window) << "the window is not wholly on the screen";
        for (const Probe& probe : c.probes)
            EXPECT_EQ(screen.getPixel(probe.x, probe.y).toInteger(), probe.colour.toInteger())
                << "at " << probe.x << "," << probe.y;

        EXPECT_TRUE(shown.quit());
        // The next case calls getInstance again and needs new managers that read the rewritten
        // configuration, with no window left over from this one.
        testsupport::destroyEngine();
    }
}

TEST_F(GameDisplayTest, AWindowOfTheDefinitionsSizeShowsTheFrameAsDrawn)
{
    files.write("ombel.cfg", "<ombel><graphic><screen width=\"1280\" height=\"720\" bpp=\"32\" "
                             "fullscreen=\"false\" /></graphic></ombel>");
    SFMLManager* window = SFMLManager::getInstance();
    window->setDefinition(1280, 720, 32);
    ASSERT_TRUE(init());
    ASSERT_EQ(window->getWindow()->getSize(), sf::Vector2u(1280, 720));
    const sf::Color back(200, 100, 50);
    const sf::Color top(0, 0, 200);
    const sf::Color left(0, 200, 0);
    game.updateResults = {true, true, false};
    game.updateHook = [&](int)
    {
        sf::RenderTexture* scene = window->getRenderTexture();
        scene->clear(back);
        // The top strip covers rows 0 to 99. The left strip is drawn after it, covers columns 0 to
        // 49 and wins in the corner. The probes at 99 and 100 and at 49 and 50 catch a shift of
        // one pixel, and a picture shown upside down would put the top colour at (1279, 719).
        sf::RectangleShape part(sf::Vector2f(1280.f, 100.f));
        part.setFillColor(top);
        scene->draw(part);
        part.setSize(sf::Vector2f(50.f, 720.f));
        part.setFillColor(left);
        scene->draw(part);
    };

    game.run();

    const sf::Image screen = testsupport::readWindowFromScreen(window->getWindow()->getSystemHandle());
    ASSERT_EQ(screen.getSize(), sf::Vector2u(1280, 720)) << "the window is not wholly on the screen";
    const struct
    {
        unsigned x, y;
        sf::Color colour;
    } probes[] = {{640, 0, top},   {640, 99, top},  {640, 100, back}, {0, 719, left},
                  {49, 400, left}, {50, 400, back}, {1279, 719, back}};
    for (const auto& probe : probes)
        EXPECT_EQ(screen.getPixel(probe.x, probe.y).toInteger(), probe.colour.toInteger())
            << "at " << probe.x << "," << probe.y;

    EXPECT_TRUE(game.quit());
}

/// A stage that records its input, then fills its texture with its colour or, without one, draws the input's
/// texture with red and blue swapped.
class RecordingEffect : public ombel::ScreenPostFX
{
public:
    explicit RecordingEffect(int id) : ScreenPostFX(640, 360, id) {}

    void apply(sf::RenderTexture* input) override
    {
        // One entry per call, so the list shows both how often the stage ran and which texture it
        // was given.
        inputs.push_back(input);
        sf::RenderTexture& output = getRenderTexture();
        if (fill)
        {
            output.clear(*fill);
        }
        else
        {
            // SFML updates a render texture's readable contents in display, so the input has to be
            // finished before it is drawn from. The output gets the same call below for whoever
            // reads it next.
            input->display();
            output.clear(sf::Color::Black);
            output.draw(sf::Sprite(input->getTexture()), &swap);
        }
        output.display();
    }

    std::optional<sf::Color> fill;
    sf::Shader swap;
    std::vector<sf::RenderTexture*> inputs;
};

TEST_F(GameDisplayTest, PostEffectsRunInListOrderAndTheLastOneIsShown)
{
    ASSERT_TRUE(init());
    if (!sf::Shader::isAvailable())
        GTEST_SKIP() << "no shader support: post-effects do not run";
    // Listed against their address order.
    RecordingEffect effects[2] = {RecordingEffect(2), RecordingEffect(1)};
    // The first stage to run has the higher address. A list kept in pointer order would run them
    // the other way round and be caught.
    RecordingEffect& first = effects[1];
    RecordingEffect& second = effects[0];
    first.fill = sf::Color(200, 0, 0);
    ASSERT_TRUE(second.swap.loadFromMemory("uniform sampler2D texture;\n"
                                           "void main() { gl_FragColor = texture2D(texture, gl_TexCoord[0].xy).bgra; }",
                                           sf::Shader::Fragment));
    // CurrentTexture binds the uniform to the texture of whatever is being drawn, here the sprite
    // made from the input.
    second.swap.setUniform("texture", sf::Shader::CurrentTexture);
    for (RecordingEffect* effect : {&first, &second})
    {
        ASSERT_EQ(effect->getRenderTexture().getSize(), sf::Vector2u(640, 360));
        game.addPostEffect(effect);
    }
    game.updateResults = {false};
    game.requestScreenshot(files.path("shot.png"), 64, 36);

    game.run();

    const std::vector<sf::RenderTexture*> scene = {SFMLManager::getInstance()->getRenderTexture()};
    EXPECT_EQ(first.inputs, scene);
    EXPECT_EQ(second.inputs, std::vector<sf::RenderTexture*>{&first.getRenderTexture()});
    // The window shows the second stage's output, made from the first one's.
    sf::Image image;
    ASSERT_TRUE(image.loadFromFile(files.path("shot.png")));
    // The first stage paints (200, 0, 0) and the second swaps red and blue, which gives (0, 0,
    // 200). In the opposite order the fill would come last and the pixel would be red.
    EXPECT_EQ(image.getPixel(32, 18), sf::Color(0, 0, 200));

    EXPECT_TRUE(game.quit());
}

} // namespace
