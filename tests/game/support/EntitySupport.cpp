/*
 * Builds a game world for entity tests without real art. Animations and images are registered from
 * blank PNGs of which only the size is read, so entities find their resources by name. The fixture
 * then puts recorders on drawing and sound and a scripted source on random numbers, and tick plays
 * one frame through physics, drawing and update in a fixed order. What a frame did is read back
 * from draws and audio, which keep growing until a test empties them. The free functions at the
 * end inspect bodies and replace or remove entities.
 */
#include "support/EntitySupport.h"

#include "Core/DataManager.h"
#include "Core/Image.h"
#include "Core/SFMLManager.h"
#include "Physics/BoundingConvex.h"
#include "Physics/BoundingShape.h"
#include "Physics/PhysicManager.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/states/GameManager.h"
#include "game/states/StateManager.h"
#include "graphics/Animation.h"
#include "graphics/AnimationFrame.h"
#include "graphics/SpriteBatch.h"

#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <random>

namespace testsupport
{

namespace
{

/// A PNG of that size in the temporary folder, written once per process.
std::string pictureOfSize(unsigned width, unsigned height)
{
    // Made on first use, removed when the test program ends.
    struct Folder
    {
        std::filesystem::path path;
        Folder()
        {
            // A random suffix gives test programs running at the same time separate folders, so
            // one that ends doesn't delete the pictures of another.
            std::random_device random;
            path = std::filesystem::temp_directory_path() / ("keoli-fake-frames-" + std::to_string(random()));
            std::filesystem::create_directories(path);
        }
        ~Folder()
        {
            // The overload taking an error code reports a failed removal there instead of
            // throwing, which in a destructor would end the program.
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder made;
    const std::filesystem::path& folder = made.path;
    // The size is the whole key: each request for 45 by 135 shares "45x135.png", whatever the
    // animation or image is called.
    const std::filesystem::path file = folder / (std::to_string(width) + "x" + std::to_string(height) + ".png");
    if (!std::filesystem::exists(file))
    {
        sf::Image pixels;
        pixels.create(width, height, sf::Color::White);
        EXPECT_TRUE(pixels.saveToFile(file.string()));
    }
    return file.string();
}

/// A new image knowing its size only; owned by the caller.
ombel::Image* sizedImage(const std::string& name, unsigned width, unsigned height)
{
    auto* image = new ombel::Image(name, "");
    // A failed read marks the test as failed but doesn't stop it, and the image is still returned.
    EXPECT_TRUE(image->readSize(pictureOfSize(width, height)));
    return image;
}

const char* const HeroAnimations[] = {
    "walk_sword_down",       "walk_without_sword",
    "walk_sword_up",         "slide_without_sword",
    "slide_sword_down",      "slide_sword_up",
    "roll_sword_down",       "SLIDING_SWORD_UP",
    "roll_without_sword",    "doubleJump_without_sword",
    "doubleJump_sword_down", "doubleJump_sword_up",
    "impact_sword_down",     "impact_without_sword",
    "fall_without_sword",    "fall_sword_down",
    "fall_sword_up",         "player_death",
    "jump_without_sword",    "jump_sword_down",
    "jump_sword_up",         "Player_climbingUp",
    "Player_climbingDown",   "sword_rotat_stand",
    "sword_rotat_walk",      "sword_horiz_stand",
    "sword_horiz_walk",      "sword_out_hit",
    "sword_out_hit_walk",    "sword_release_stand",
    "sword_down_stand",      "without_sword_stand",
    "sword_put_away_stand",  "Bow_stand_prepare",
    "Bow_stand_fire",        "Bow_walk_ready",
    "Bow_walk_fire",         "Bow_walk_prepare",
};

} // namespace

// Gives the frames consecutive indices from 0 and the same pause, then hands over to the overload
// below: 3 frames of 125 become indices 0, 1 and 2. A count of zero or less registers an animation
// without frames.
void registerFakeAnimation(const std::string& name, int frames, float pause, unsigned width, unsigned height)
{
    std::vector<FakeFrame> indexed;
    for (int i = 0; i < frames; ++i)
        indexed.push_back(FakeFrame{i, pause});
    registerFakeAnimation(name, indexed, width, height);
}

void registerFakeAnimation(const std::string& name, const std::vector<FakeFrame>& frames, unsigned width,
                           unsigned height)
{
    auto animation = std::make_unique<ombel::Animation>();
    animation->setName(name);
    animation->setLoops(-1);
    // One counted image serves all the frames, so the picture's size is read once per animation,
    // not once per frame.
    const tools::SharedCounted<ombel::Resource> image(static_cast<ombel::Resource*>(sizedImage("", width, height)));
    for (const FakeFrame& given : frames)
    {
        auto* frame = new ombel::AnimationFrame();
        frame->setPause(given.pause);
        frame->setImage(image);
        // A refused frame, such as one whose index is already taken, stays with this function and
        // must be deleted here; an accepted one belongs to the animation.
        if (!animation->addFrame(given.index, frame))
            delete frame;
    }
    animation->onReadEnd();
    ombel::DataManager::getInstance()->adoptAnimation(std::move(animation));
}

void registerFakeImage(const std::string& name, unsigned width, unsigned height)
{
    ombel::DataManager* data = ombel::DataManager::getInstance();
    data->insertImage(name, sizedImage(name, width, height));
    data->registerName(name, "General", false);
}

void registerHeroResources()
{
    // Four frames of 125 ms make one pass of 500 ms, for each name alike.
    for (const char* name : HeroAnimations)
        registerFakeAnimation(name, 4, 125.f, 45, 135);
    registerFakeImage("arrow", 40, 10);
    registerFakeImage("PlayerStick", 45, 135);
}

void EntityFixture::SetUp()
{
    GameStateFixture::SetUp();
    // A running world: no pending one-step pause.
    kinra::PhysicManager::getInstance()->setPaused(false);
    // Comes after the base set-up, which makes the game, and before loadResources, which an
    // override may use to build on these groups.
    StateManager::getInstance()->setupCollisionGroups();
    loadResources();
    setDrawRecorder([this](const DrawRecord& record) { draws.push_back(record); });
    // The recorder installed itself when the fixture was constructed, but the base set-up may have
    // reset the game since, so it is installed again.
    audio.install();
    // With scriptedRand holding 3 and 7, the next calls give 3, then 7, then values from
    // std::rand. Values can be added during a test, as the queue is looked at on each call.
    setGameRandSource(
        [this]()
        {
            if (scriptedRand.empty())
                return std::rand();
            const int value = scriptedRand.front();
            scriptedRand.pop_front();
            return value;
        });
}

void EntityFixture::loadResources()
{
    registerHeroResources();
}

void EntityFixture::TearDown()
{
    // Both callbacks hold a pointer to this fixture, so they are removed before it is destroyed
    // and before the base class tears the game down.
    setDrawRecorder(nullptr);
    setGameRandSource(nullptr);
    GameStateFixture::TearDown();
}

void EntityFixture::tick(float dt, const PlayerActions& actions, const std::vector<sf::Event>& events)
{
    input(events);
    // Physics lags one frame behind: the first tick steps by 0, and the second by the elapsed time
    // the first one's update left. A test that expects a body to move therefore needs at least two
    // ticks.
    kinra::PhysicManager::getInstance()->step(previousElapsed);
    GameManager* world = GameManager::getInstance();
    world->frameTime = dt;
    // Written after the input events, so the actions passed in replace whatever the state manager
    // held for this frame.
    StateManager::getInstance()->playerActions = actions;
    world->drawBehindEntities();
    currentPlayer()->draw();
    world->drawFrontEntities();
    // As the state manager ends a state's draw: the batched sprites go out.
    if (ombel::SpriteBatch* batch = ombel::SFMLManager::getInstance()->getSpriteBatch())
        batch->flush();
    if (beforeUpdate)
        beforeUpdate();
    world->update();
    // Read after the update and kept for the next step; it is the world's own elapsed time, not dt
    // itself.
    previousElapsed = world->getElapsedTime();
}

std::vector<DrawRecord> EntityFixture::drawsOf(const std::string& kind) const
{
    std::vector<DrawRecord> found;
    std::copy_if(draws.begin(), draws.end(), std::back_inserter(found),
                 [&kind](const DrawRecord& record) { return record.kind == kind; });
    return found;
}

std::vector<const void*> EntityFixture::takePlays()
{
    std::vector<const void*> sources;
    // Plays of all sources are kept in one sequence, and a source that played twice appears twice.
    // Loads, opens, stops and volume changes are dropped with the rest when the list is cleared,
    // so call audio.take first if they matter.
    for (const AudioEvent& event : audio.events)
        if (event.kind == AudioEvent::Kind::Play)
            sources.push_back(event.source);
    audio.events.clear();
    return sources;
}

void EntityFixture::makeCurrentState(std::optional<int> flag, std::unique_ptr<MotherState> state)
{
    StateManager* states = StateManager::getInstance();
    // The manager holds a plain pointer, so the old state is deleted here and the new one released
    // to it. Pointers a test kept to the old state are invalid from here on.
    delete states->currentState;
    if (state == nullptr)
        state = std::make_unique<RecordingState>("level", std::make_shared<std::vector<std::string>>());
    states->currentState = state.release();
    // Without a flag the previous one stays, even though the state object has changed.
    if (flag)
        states->currentStateFlag = *flag;
}

kinra::Vector2<float> boundingSize(const kinra::PhysicObject* body)
{
    // The body fills in this pointer, and the size is read straight through it, so body must have
    // a bounding shape.
    kinra::BoundingShape* shape = nullptr;
    body->getBoundingShapeTo(shape);
    float width = 0.f;
    float height = 0.f;
    shape->getShape()->getBoundingRectangle().getSize(width, height);
    return kinra::Vector2<float>(width, height);
}

std::vector<kinra::Vector2<float>> worldPointsOf(const kinra::PhysicObject* body)
{
    kinra::BoundingShape* shape = nullptr;
    body->getBoundingShapeTo(shape);
    const kinra::BoundingConvex* convex = kinra::BoundingConvex::asConvex(shape);
    std::vector<kinra::Vector2<float>> points;
    if (convex != nullptr)
        convex->getWorldPoints(points);
    return points;
}

void deleteCharacters()
{
    std::vector<Entity*>& characters = GameManager::getInstance()->characters;
    // The loop walks the live list, so an entity's destructor must not add to it or remove from
    // it. Clearing afterwards keeps the game manager from meeting deleted entities.
    for (Entity* entity : characters)
        delete entity;
    characters.clear();
}

Player* switchToBodilessPlayer()
{
    constexpr int BodilessKind = 0x200;
    // The factory is set before the switch, which needs it to make the new player. It builds a
    // plain Player even when the current one is of a derived class.
    PlayerKindRegistry::getInstance()->set(BodilessKind,
                                           [](const Player& from) { return std::make_unique<Player>(from); });
    switchPlayerKind(BodilessKind);
    return currentPlayer();
}

} // namespace testsupport
