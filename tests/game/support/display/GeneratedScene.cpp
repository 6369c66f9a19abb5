/*
 * Plays scripted frames of a side-view scene into the off-screen texture and records the health of
 * the player and of one watched entity after each. SetUp enters the data folder, builds the scroll
 * world and arms the hero; a test then adds an entity, calls play and reads the SceneRun or the
 * pixels of the last picture. The view play stores in m_view is what later turns world areas into
 * pixels, so the pixel counts need a played frame first.
 */
#include "support/display/GeneratedScene.h"

#include "Core/DataManager.h"
#include "Core/SFMLManager.h"
#include "Physics/DynamicObject.h"
#include "game/common/DataPaths.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/entities/PlayerScroll.h"
#include "game/states/Camera.h"
#include "game/states/GameManager.h"
#include "game/states/StateManager.h"
#include "graphics/Sprite.h"
#include "support/EventInjection.h"
#include "support/GeneratedTree.h"
#include "support/display/GeneratedResources.h"
#include "support/display/RequireDisplay.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace testsupport
{

namespace
{

const sf::Color Backdrop(32, 36, 48);
const sf::Color Ground(72, 72, 80);
/// The floor of ScrollWorld, as painted.
const sf::FloatRect Floor(0.f, 1000.f, 2000.f, 100.f);
/// The view's centre above the current player's position.
constexpr float FocusLift = 100.f;

sf::RenderTexture* target()
{
    return ombel::SFMLManager::getInstance()->getRenderTexture();
}

} // namespace

// Each frame is compared with the one before it, the first with startHealth. From a start of 5,
// healths of 5, 4, 4, 3 give frames 1 and 3. A rise is not reported but becomes the new level to
// compare with.
std::vector<int> SceneRun::hurtFrames() const
{
    std::vector<int> hurt;
    int before = startHealth;
    for (std::size_t i = 0; i < frames.size(); ++i)
    {
        if (frames[i].health < before)
            hurt.push_back(static_cast<int>(i));
        before = frames[i].health;
    }
    return hurt;
}

int SceneRun::leftListFrame() const
{
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (!frames[i].listed)
            return static_cast<int>(i);
    return -1;
}

// Starts at frame 1, since no watched health is recorded before frame 0. The -1 of an unlisted
// entity is excluded on both sides: healths of 3, 2, -1 give frame 1 only.
std::vector<int> SceneRun::blowFrames() const
{
    std::vector<int> blows;
    for (std::size_t i = 1; i < frames.size(); ++i)
        if (frames[i].watchedHealth >= 0 && frames[i - 1].watchedHealth >= 0 &&
            frames[i].watchedHealth < frames[i - 1].watchedHealth)
            blows.push_back(static_cast<int>(i));
    return blows;
}

void GeneratedScene::SetUp()
{
    KEOLI_REQUIRE_DISPLAY();
    const std::string tree = generatedTree();
    ASSERT_FALSE(tree.empty()) << "the data tree could not be generated";
    colours = manifestColours(tree);
    ASSERT_FALSE(colours.empty());
    m_folder.enter(tree, "keoli-scene-");
    ScrollWorld::SetUp();
    // A fatal failure in the base SetUp returns only from there; without this check the lines
    // below would use a hero that may not exist.
    if (HasFatalFailure())
        return;
    hero->hasSword = true;
    hero->hasBow = true;
    hero->arrows = 10;
    makeCurrentState();
    place(Spot::Floor);
}

void GeneratedScene::TearDown()
{
    ScrollWorld::TearDown();
    m_folder.leave();
}

void GeneratedScene::loadResources()
{
    loadGeneratedResources();
}

void GeneratedScene::loadAnimationFile(const std::string& file)
{
    EXPECT_TRUE(ombel::DataManager::getInstance()->loadAnimation(std::string(DataRoot) + file, "General")) << file;
}

void GeneratedScene::addEntity(std::unique_ptr<Entity> entity, bool toObjects)
{
    GameManager* world = GameManager::getInstance();
    std::vector<Entity*>& list = toObjects ? world->objects : world->characters;
    // Address and list are noted before ownership passes to the list. Adding another entity moves
    // the watch to that one.
    m_watched = entity.get();
    m_watchedList = &list;
    list.push_back(entity.release());
}

// The pointer is compared and never dereferenced, because the entity may already have been
// deleted. False as long as nothing has been added.
bool GeneratedScene::watchedListed() const
{
    return m_watchedList != nullptr &&
           std::find(m_watchedList->begin(), m_watchedList->end(), m_watched) != m_watchedList->end();
}

SceneRun GeneratedScene::play(const InputScript& script, int frames, float dt)
{
    SceneRun run;
    run.startHealth = currentPlayer()->health;
    sf::RenderTexture* picture = target();
    for (int frame = 0; frame < frames; ++frame)
    {
        // Called before focus and aim are read, so a change made here takes effect in the same
        // frame.
        if (eachFrame)
            eachFrame(frame);
        const kinra::Vector2<float> centre = playerPosition();
        // World y grows downwards, so subtracting the lift puts the centre above the player: a
        // position of y 950 gives a centre of y 850.
        Camera::getInstance()->setCenter(focus.value_or(kinra::Vector2<float>(centre.x, centre.y - FocusLift)));
        m_view = picture->getView();
        std::vector<sf::Event> events;
        if (aim)
        {
            // Mouse events carry pixels, not world points, so the aim goes through this frame's
            // view: a point at the view's centre becomes pixel (640, 360).
            const sf::Vector2i pixel = picture->mapCoordsToPixel(sf::Vector2f(aim->x, aim->y), m_view);
            events.push_back(mouseMoved(pixel.x, pixel.y));
        }
        // Backdrop and floor are painted before the tick, which draws the entities on top of them.
        picture->clear(Backdrop);
        sf::RectangleShape floor(sf::Vector2f(Floor.width, Floor.height));
        floor.setPosition(Floor.left, Floor.top);
        floor.setFillColor(Ground);
        picture->draw(floor);
        tick(dt, actionsAt(script, frame), events);
        // SFML updates the texture's contents on display(); picture() and the pixel counts read
        // them afterwards.
        picture->display();
        const bool listed = watchedListed();
        // The watched pointer may only be followed while it is listed, hence the check before the
        // cast.
        const auto* character = listed ? dynamic_cast<const Character*>(m_watched) : nullptr;
        run.frames.push_back(
            SceneRun::Frame{currentPlayer()->health, listed, character != nullptr ? character->health : -1});
    }
    return run;
}

sf::Image GeneratedScene::picture() const
{
    return target()->getTexture().copyToImage();
}

datagen::Rgba GeneratedScene::key(const std::string& file) const
{
    const auto found = colours.find(file);
    EXPECT_NE(found, colours.end()) << file << " is not in the manifest";
    // The failure is not fatal: the test goes on with a default colour.
    return found != colours.end() ? found->second : datagen::Rgba{};
}

// Maps the area's corners to pixels and clips them to the picture, the right and bottom edges
// excluded: columns -5 to 10 are read as 0 to 9. With a tolerance of 24, a channel of 100 accepts
// 76 to 124; red, green and blue must all fit, and alpha is not compared.
int GeneratedScene::pixelsNear(const sf::FloatRect& area, datagen::Rgba colour, int tolerance) const
{
    const sf::Image shot = picture();
    const sf::RenderTexture* texture = target();
    const sf::Vector2i first = texture->mapCoordsToPixel(sf::Vector2f(area.left, area.top), m_view);
    const sf::Vector2i last =
        texture->mapCoordsToPixel(sf::Vector2f(area.left + area.width, area.top + area.height), m_view);
    // Signed sizes, because the mapped corners can be negative when the area reaches outside the
    // view.
    const int width = static_cast<int>(shot.getSize().x);
    const int height = static_cast<int>(shot.getSize().y);
    int count = 0;
    for (int y = std::max(first.y, 0); y < std::min(last.y, height); ++y)
    {
        for (int x = std::max(first.x, 0); x < std::min(last.x, width); ++x)
        {
            const sf::Color pixel = shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            if (std::abs(pixel.r - colour.r) <= tolerance && std::abs(pixel.g - colour.g) <= tolerance &&
                std::abs(pixel.b - colour.b) <= tolerance)
                ++count;
        }
    }
    return count;
}

int GeneratedScene::keyPixels(const Entity& entity, const std::string& file, int tolerance) const
{
    if (entity.graphic == nullptr)
        return 0;
    return pixelsNear(entity.graphic->getGlobalBounds(), key(file), tolerance);
}

void GeneratedScene::saveScreenshot(const std::string& name) const
{
    std::string suite = ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
    // Drops the prefix of a parameterised suite: "Kinds/SceneTest" becomes "SceneTest". Without a
    // slash, rfind gives npos, which wraps to 0 when 1 is added, and the whole name stays.
    suite = suite.substr(suite.rfind('/') + 1);
    const std::filesystem::path folder = std::filesystem::path(KEOLI_GAME_ARTIFACTS) / suite;
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / (name + ".png");
    EXPECT_TRUE(picture().saveToFile(file.string())) << file;
}

} // namespace testsupport
