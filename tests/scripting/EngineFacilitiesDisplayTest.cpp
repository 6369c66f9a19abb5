// Covers how Game, MapManager, Entity, ParticleSystem, LightManager, GuiLayer and Cutscene meet in the real loop.
#include "Core/DataManager.h"
#include "Core/Entity.h"
#include "Core/Event.h"
#include "Core/EventManager.h"
#include "Core/IdentifiableRegistry.h"
#include "Core/InputManager.h"
#include "Core/Map.h"
#include "Core/MapLayer.h"
#include "Core/MapManager.h"
#include "Core/SFMLManager.h"
#include "Core/Shortcut.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "effects/LightManager.h"
#include "gui/GUISheet.h"
#include "gui/GuiLayer.h"
#include "gui/TextElement.h"
#include "gui/Textbox.h"
#include "scripting/ActionDialog.h"
#include "scripting/Cutscene.h"
#include "scripting/StatManager.h"
#include "scripting/TextManager.h"
#include "support/GameTestSupport.h"
#include "support/display/DisplayTestSupport.h"
#include "support/display/RequireDisplay.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace
{

using Vec = kinra::Vector2<float>;

// The particle check at the end of the test relies on the blue channels: grass, hero and box have
// 60, 30 and 90, all under its threshold of 100, while sparks have 255.
const sf::Color Grass(40, 160, 60);
const sf::Color HeroRed(220, 30, 30);
const sf::Color SparkBlue(60, 60, 255);
const sf::Color BoxBlue(20, 20, 90);

// Must match the body's centre in MapText. The sprite's position there is relative to the map, so
// (20, 140) plus the map's (100, 40) gives the same point.
const Vec HeroStart(120.f, 180.f);
// Target and distance repeat the Seek block of IntroText and must change with it. The target is on
// the hero's own row, so the path is horizontal.
const Vec SeekTarget(260.f, 180.f);
const float ActivateDistance = 20.f;
// On the same row as the target and 70 px to its right, so that the hero ends up between the light
// and the ground on its left.
const Vec LightAt(330.f, 180.f);
const float LightRadius = 160.f;
// The emitter's (420, 250) in MapText plus the map's position (100, 40).
const Vec EmitterAt(520.f, 290.f);
/// Speeds up to 40 px/s for at most 1 s, pushed 10 px/s² upwards, drawn as circles of radius up to 1.5.
const float EmitterReach = 40.f + 5.f + 3.f;

/// The map's three layers: a background (0), the entity "hero" (1) and a particle system (2).
const char* const MapText = R"(Map meadow
{
	id 1
	size { x 640 y 360 }
	layers
	{
		MapLayer 0
		{
			Background
			{
				filename background.png
			}
		}
		MapLayer 1
		{
			Entity
			{
				Sprite
				{
					filename ../../images/hero.png
					origin { x 16 y 16 }
					position { x 20 y 140 }
				}
				DynamicObject
				{
					BoundingConvex
					{
						RectangleFloat
						{
							pointList
							{
								poundedPoint { pound 1 x -16 y -16 }
								poundedPoint { pound 1 x 16 y -16 }
								poundedPoint { pound 1 x 16 y 16 }
								poundedPoint { pound 1 x -16 y 16 }
							}
							center { pound 4 x 120 y 180 }
						}
					}
					maxSpeed 200
				}
			}
		}
		MapLayer 2
		{
			ParticleSystem
			{
				name sparks
				active 1
				allowedParticles 400
				PointEmitter
				{
					emissionRate 200
					direction { x 0 y -1 z 0 }
					angle 60
					minSpeed 20
					maxSpeed 40
					minTTL 0.5
					maxTTL 1
					colourRangeStart { r 60 g 60 b 255 a 255 }
					colourRangeEnd { r 60 g 60 b 255 a 255 }
					durationMin 100
					durationMax 100
					enabled 1
					position { x 420 y 250 z 0 }
				}
				LinearForceAffector
				{
					force { x 0 y -10 z 0 }
				}
			}
		}
	}
	position { x 100 y 40 }
}
)";

// The order matters: seeking leaves the hero moving, so its velocity is set to zero before the
// dialogue waits for a key. The dialogue comes last, so dismissing it also ends the cutscene. Its
// "intro_lines 3" names the text file entry and the group that SetUp() writes.
const char* const IntroText = R"(Cutscene
{
	playOnce 0
	ActionBreak
	{
		time 0.25
	}
	ActionEntitySeek
	{
		entityName hero
		destinationBasis WORLD
		Seek
		{
			currentTarget { x 260 y 180 }
			activateDistance 20
		}
	}
	ActionEntityChangeVelocity
	{
		entityName hero
		x_component 0
		y_component 0
	}
	ActionSetStat
	{
		statSection "story"
		statName "chapter"
		statType "int"
		statValue "12"
	}
	ActionDialog
	{
		translation intro_lines 3
	}
}
)";

// The channels are promoted to int before subtracting, so a darker actual colour gives a negative
// difference and does not wrap round. Alpha is not compared.
bool near(const sf::Color& actual, const sf::Color& expected, int tolerance)
{
    return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance;
}

/// The colour multiplied by a grey level, as the light map does.
sf::Color dimmed(const sf::Color& colour, int grey)
{
    // Integer division rounds down: Grass at grey 128 becomes (20, 80, 30), for example 160 * 128
    // / 255 = 80. Callers allow a small tolerance for a renderer that rounds differently.
    const auto scale = [grey](sf::Uint8 channel) { return static_cast<sf::Uint8>(channel * grey / 255); };
    return sf::Color(scale(colour.r), scale(colour.g), scale(colour.b));
}

// std::to_string prints the channels as numbers, whereas streaming an 8-bit channel would print a
// character.
std::string describe(const sf::Color& colour)
{
    return std::to_string(colour.r) + " " + std::to_string(colour.g) + " " + std::to_string(colour.b) + " " +
           std::to_string(colour.a);
}

/// A scratch root holding images, texts, the map, the scene and the cutscene folder, with the engine started in a
/// 640 x 360 window from root/a/b (the cutscene folder is "../../data/cutscenes/" from there). Frames last 1/40 s.
class EngineFacilitiesTest : public testsupport::GameFixture
{
protected:
    void SetUp() override
    {
        // Stands before any set-up work. If the test ends here, previous is still empty, which
        // TearDown() takes into account.
        KEOLI_REQUIRE_DISPLAY();
        GameFixture::SetUp();
        root = files.path("");
        // The working folder is two levels down, so that the "../../" paths used by the engine and
        // the written files lead back to the scratch root.
        for (const char* folder : {"a/b", "data/cutscenes", "images", "texts", "maps"})
            std::filesystem::create_directories(root / folder);
        writeImage("background.png", 640, 360, Grass);
        writeImage("hero.png", 32, 32, HeroRed);
        writeImage("textboxBackground.png", 64, 64, BoxBlue);
        writeImage("textbox_border_angle.png", 32, 32, sf::Color(200, 200, 0));
        writeImage("textbox_border_bord.png", 32, 32, sf::Color(200, 200, 0));
        // The window has the size of the map and of the light map made in the test, so pixel
        // positions can be compared without scaling.
        files.write("ombel.cfg", "<ombel><graphic><screen width=\"640\" height=\"360\" bpp=\"32\" "
                                 "fullscreen=\"false\" /></graphic></ombel>");
        std::string images;
        for (const char* image : {"background.png", "hero.png", "textboxBackground.png", "textbox_border_angle.png",
                                  "textbox_border_bord.png"})
            images += "<image dir=\"" + std::string(image) + "\" name=\"" + image + "\"/>";
        files.write("resources.cfg", "<resources basePath=\"../../images/\"><graphic><images>" + images +
                                         "</images></graphic></resources>");
        files.write("texts/intro.xml", "<texts><group id=\"3\"><t id=\"en\" text=\"Onwards\"/></group></texts>");
        files.write("texts/languages.xml", "<languages><l id=\"en\" name=\"English\"/></languages><traductions>"
                                           "<c name=\"intro_lines\" file=\"" +
                                               files.path("texts/intro.xml") + "\"/></traductions>");
        files.write("maps/meadow.map", MapText);
        files.write("meadow.scene", "Scene\n{\n\tsceneName meadow\n\tZone\n\t{\n\t\tzoneName field\n"
                                    "\t\tMap meadow ../../maps/meadow.map\n\t}\n}\n");
        // The file name is exactly the name the test later sends to start the cutscene, with no
        // extension.
        files.write("data/cutscenes/intro", IntroText);
        // The old folder must be stored before the change, since TearDown() has no other way to
        // find it.
        previous = std::filesystem::current_path();
        std::filesystem::current_path(root / "a" / "b");
    }

    void TearDown() override
    {
        // The advance inputs are static and outlive the test, so they would still be registered
        // for the next one.
        ombel::ActionDialog::clearAdvanceInputs();
        // GoogleTest calls TearDown() even after SetUp() stopped early. An empty path means that
        // the folder was not changed, and setting an empty path would throw.
        if (!previous.empty())
            std::filesystem::current_path(previous);
        GameFixture::TearDown();
    }

    // Returns void because the ASSERT macros leave the function with a plain return.
    void writeImage(const std::string& name, unsigned int width, unsigned int height, const sf::Color& colour)
    {
        sf::Image image;
        image.create(width, height, colour);
        ASSERT_TRUE(image.saveToFile(files.path("images/" + name)));
    }

    std::filesystem::path root;
    std::filesystem::path previous;
};

TEST_F(EngineFacilitiesTest, ACutsceneMovesTheLitEntityOnItsMapAndSpeaksThroughTheGuiLayer)
{
    testsupport::ScriptedGame game;
    load(game);
    ASSERT_TRUE(game.initWindow());
    ombel::SFMLManager* window = ombel::SFMLManager::getInstance();
    ASSERT_NE(window->getRenderTexture(), nullptr);
    ASSERT_EQ(window->getRenderTexture()->getSize(), sf::Vector2u(640, 360));
    ombel::DataManager::getInstance()->loadGroup("General");
    // Without gravity the hero is moved by the cutscene alone, which makes the final check for
    // zero velocity possible.
    kinra::PhysicManager::getInstance()->setGravity(Vec(0.f, 0.f));

    // The scene's map, made current and put into play; the update hook runs the map manager's frame.
    ombel::MapManager* maps = ombel::MapManager::getInstance();
    ASSERT_TRUE(maps->loadScene("../../meadow.scene", "text"));
    ombel::Map* map = maps->getMapByName("meadow");
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->getLayerCount(), 3);
    maps->setCurrentMap(map);
    map->init();
    ombel::MapLayer* heroLayer = map->getLayer(1, false);
    ASSERT_NE(heroLayer, nullptr);
    // Exactly one sprite makes begin() valid and leaves no doubt about which entity is the hero.
    ASSERT_EQ(heroLayer->getSprites().size(), 1u);
    auto* hero = dynamic_cast<ombel::Entity*>(heroLayer->getSprites().begin()->second);
    ASSERT_NE(hero, nullptr);
    kinra::DynamicObject* body = hero->getDynamicObject();
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->getPosition(), HeroStart);
    // The test puts the body into a physics group itself, and it does so before the loop starts.
    kinra::PhysicManager::getInstance()->createGroup(1)->addObject(body);
    // The cutscene's actions refer to the entity by this name, so it has to be registered before
    // the cutscene starts in frame 1.
    ombel::IdentifiableRegistry::getInstance()->add("hero", hero);

    // Lights: a grey ambient, a point light beside the target, the hero's body casting a shadow.
    ombel::LightManager* lights = ombel::LightManager::getInstance();
    {
        // The scope object is confined to this block, so it covers the making of the light map and
        // nothing after it.
        [[maybe_unused]] const testsupport::DriverAllocationScope scope;
        ASSERT_TRUE(lights->makeLightmap(640, 360));
    }
    lights->setLightmapPosition(Vec(0.f, 0.f));
    // A fade lasting 0 seconds sets the ambient level at once. The pixel checks use the same 128.
    lights->fadeAmbientTo(ombel::Color(128, 128, 128, 255), 0.f);
    // With a radius of 160 the light reaches from x = 170 to x = 490 on its own row. The emitter
    // is about 219 px away, so its particles, which stay within 48 px, remain outside.
    lights->makePointLight(LightAt, 255.f, LightRadius, 128, ombel::Color(255, 255, 255, 255));
    ASSERT_TRUE(lights->addObstacle(body));
    lights->setEnabled(true);

    // Texts and the advance input.
    ombel::TextManager& texts = ombel::TextManager::getInstance();
    ASSERT_TRUE(texts.loadLanguages("languages.xml", files.path("texts/")));
    texts.setLanguage("en");
    // Input 1 links three places: the Space key here, the dialogue's advance input, and the key
    // press queued by the update hook.
    ombel::InputManager::getInstance()->addShortcut(1, ombel::Shortcut::Keyboard, 0, sf::Keyboard::Space);
    ombel::ActionDialog::addAdvanceInput(1);

    const std::string shot = files.path("shot.png");
    ombel::Textbox* box = nullptr;
    sf::Image shownGui;
    sf::Image hiddenGui;
    std::string shownText;
    bool playingWhileShown = false;
    // Tracks the hook's progress: 0 until the box is seen, then the number of the frame in which
    // it was seen, and -1 once both GUI images are taken.
    int shownAt = 0;
    // The hook captures the locals by reference, so it may run just while this function is active,
    // which holds for the run() call.
    game.updateHook = [&](int frame)
    {
        // Time advances by a fixed step, so the script depends on frames and not on the speed of
        // the machine: the break of 0.25 seconds lasts 10 frames.
        clock.advanceSeconds(0.025);
        maps->update();
        if (frame == 1)
        {
            // The event carries the address of this local string, which is valid until the block
            // ends. The cutscene is therefore expected to be current as soon as notify() returns.
            std::string name = "intro";
            ombel::EventManager::getInstance()->notify(ombel::Event(nullptr, 160, &name));
            ASSERT_NE(ombel::Cutscene::getCurrent(), nullptr);
            return;
        }
        // The box may not exist yet, so the lookup is repeated each frame until it succeeds.
        // Casting a null result simply gives null again.
        if (box == nullptr)
            box =
                dynamic_cast<ombel::Textbox*>(ombel::GuiLayer::getInstance()->getRoot()->findChild("cutscene_textbox"));
        if (box == nullptr || shownAt == -1)
            return;
        // The box became visible in the last frame's cutscene update and was drawn by that frame's draw step.
        if (shownAt == 0 && box->isVisible())
        {
            shownAt = frame;
            // Image, text and playing state are taken at once, before the key press queued at the
            // end of this branch can close the box.
            shownGui = ombel::GuiLayer::getInstance()->getRenderTexture()->getTexture().copyToImage();
            shownText = box->getTextElement() != nullptr ? box->getTextElement()->getText() : "";
            playingWhileShown = ombel::Cutscene::getCurrent() != nullptr;
            game.requestScreenshot(shot, 640, 360);
            queue({testsupport::keyPressed(sf::Keyboard::Space)});
        }
        else if (shownAt != 0 && frame == shownAt + 2)
        {
            // Waiting two frames leaves one full frame to handle the key and draw the GUI again,
            // as the texture read here shows the previous frame's drawing.
            hiddenGui = ombel::GuiLayer::getInstance()->getRenderTexture()->getTexture().copyToImage();
            shownAt = -1;
            // Fills one result per frame so far, all true except the last, so that this frame's
            // update reports false and run() returns.
            game.updateResults.assign(static_cast<std::size_t>(frame), true);
            game.updateResults.back() = false;
        }
    };

    game.run();

    // The cutscene ran to its end and is gone.
    ASSERT_EQ(shownAt, -1) << "the dialogue box was never shown";
    EXPECT_TRUE(playingWhileShown);
    EXPECT_EQ(ombel::Cutscene::getCurrent(), nullptr);
    const Vec at = body->getPosition();
    EXPECT_LE(std::hypot(at.x - SeekTarget.x, at.y - SeekTarget.y), ActivateDistance) << at.x << ", " << at.y;
    EXPECT_EQ(body->getLinearVelocity(), Vec(0.f, 0.f));
    int chapter = 0;
    EXPECT_TRUE(ombel::StatManager::getInstance()->getStat("story", "chapter", chapter));
    EXPECT_EQ(chapter, 12);

    // The box with its translated line over its background while waiting, nothing there once the key was pressed.
    EXPECT_EQ(shownText, "Onwards");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isVisible());
    ASSERT_EQ(shownGui.getSize(), sf::Vector2u(640, 360));
    ASSERT_EQ(hiddenGui.getSize(), sf::Vector2u(640, 360));
    // The box covers (102, 252) to (525, 342); its text element starts a quarter of the box to the right.
    int textPixels = 0;
    // Stays 9 px inside the box at top and bottom. The text begins near 102 + 423 / 4, about 208,
    // so x starts at 210. The tolerance of 60 accepts softened glyph edges but not the yellow
    // border, whose blue is 0.
    for (unsigned int y = 261; y < 333; ++y)
        for (unsigned int x = 210; x < 500; ++x)
            textPixels += near(shownGui.getPixel(x, y), sf::Color::White, 60) ? 1 : 0;
    EXPECT_GT(textPixels, 20) << "the line's glyphs";
    // x = 180 is left of where the text starts, so the plain background must show here.
    EXPECT_TRUE(near(shownGui.getPixel(180, 300), BoxBlue, 2)) << describe(shownGui.getPixel(180, 300));
    for (const sf::Vector2u inBox : {sf::Vector2u(180, 300), sf::Vector2u(300, 290), sf::Vector2u(420, 320)})
        EXPECT_EQ(hiddenGui.getPixel(inBox.x, inBox.y), sf::Color(0, 0, 0, 0)) << inBox.x << ", " << inBox.y;

    // The lit frame: the map under the light map, taken in the frame the box appeared.
    sf::Image frame;
    ASSERT_TRUE(frame.loadFromFile(shot));
    const int ambient = 128;
    EXPECT_EQ(frame.getPixel(50, 20), sf::Color::Black) << "outside the map, which starts at (100, 40)";
    // About 314 px from the light, almost twice its radius.
    const sf::Color far = frame.getPixel(620, 60);
    EXPECT_TRUE(near(far, dimmed(Grass, ambient), 3)) << "ambient only, far from the light: " << describe(far);
    const sf::Color lit = frame.getPixel(330, 120);
    EXPECT_TRUE(near(lit, Grass, 3)) << "lit by the light 60 px away: " << describe(lit);
    // At 130 px this point is within the light's radius, so without the hero in between it would
    // be brighter than the ambient level.
    const sf::Color shadow = frame.getPixel(200, 180);
    EXPECT_TRUE(near(shadow, dimmed(Grass, ambient), 3)) << "in the hero's shadow: " << describe(shadow);
    // The position was read after the run but fits the earlier screenshot, because the hero was
    // stopped before the dialogue opened. Lit and ambient red are both accepted, since the hero is
    // itself an obstacle to the light.
    const sf::Color heroPixel =
        frame.getPixel(static_cast<unsigned int>(std::lround(at.x)), static_cast<unsigned int>(std::lround(at.y)));
    EXPECT_TRUE(near(heroPixel, HeroRed, 3) || near(heroPixel, dimmed(HeroRed, ambient), 3))
        << "the hero's sprite: " << describe(heroPixel);
    // Only particles are blue; they stay within the emitter's reach.
    int sparks = 0;
    int strays = 0;
    for (unsigned int y = 0; y < 360; ++y)
    {
        for (unsigned int x = 0; x < 640; ++x)
        {
            // The limit allows for dimming: at the ambient level a spark's blue is 255 * 128 / 255
            // = 128, still over 100, while fully lit grass has 60.
            if (frame.getPixel(x, y).b < 100)
                continue;
            // The unsigned coordinates become float before subtracting, so pixels left of or above
            // the emitter do not wrap round. The reach adds up 40 px of travel, 5 px from the push
            // (half of 10 times 1 squared) and 3 px to cover the circle's radius.
            const bool within = std::hypot(x - EmitterAt.x, y - EmitterAt.y) <= EmitterReach;
            (within ? sparks : strays) += 1;
        }
    }
    EXPECT_GT(sparks, 0);
    EXPECT_EQ(strays, 0);

    // The body was registered by pointer, so it is taken out while it still exists. The result
    // also shows that it was registered during the whole run.
    EXPECT_TRUE(lights->removeObstacle(body));
}

} // namespace
