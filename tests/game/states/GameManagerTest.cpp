// GameManager: list updates and removals, the input lock, view culling and the depth split, the pause, pause-menu,
// heal, debug and warp keys, and the animation pause over the lists.
#include "game/states/GameManager.h"
#include "Core/InputManager.h"
#include "Core/Mouse.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/states/Camera.h"
#include "game/states/MotherState.h"
#include "game/states/StateManager.h"
#include "graphics/Animation.h"
#include "graphics/AnimationControl.h"
#include "graphics/Sprite.h"
#include "support/GameStateSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

using testsupport::keyPressed;
using testsupport::RecordingEntity;

namespace
{

using Journal = std::vector<std::string>;

// Drives the real GameManager singleton with recording entities: a test fills the lists through
// add, runs frames through step, then reads in the journal what was updated, drawn or deleted, and
// in what order.
class GameManagerTest : public testsupport::GameStateFixture
{
protected:
    void SetUp() override
    {
        GameStateFixture::SetUp();
        world = GameManager::getInstance();
        world->cameraReset = 0;
    }

    /// One frame of a level: input, actions, then the game manager's update.
    void step(const std::vector<sf::Event>& events = {})
    {
        // The events go in first, then become actions, and the update reads those actions last, so
        // a key passed to step takes effect within that same step.
        input(events);
        StateManager::getInstance()->mapInput();
        world->update();
    }

    // The defaults put an entity at the centre of a 1280 x 720 view whose corner is the origin, at
    // depth 100. The returned pointer is for setting the entity up and must not be used once an
    // update has deleted it.
    RecordingEntity* add(std::vector<Entity*>& list, const std::string& label, float x = 640.f, float y = 360.f,
                         float z = 100.f)
    {
        auto* entity = new RecordingEntity(label, journal, x, y, z);
        list.push_back(entity);
        return entity;
    }

    bool has(const std::string& line) const { return std::count(journal->begin(), journal->end(), line) > 0; }

    GameManager* world = nullptr;
    // Handed to the entities of both lists, so their lines stand in one sequence and the order
    // between lists can be checked too.
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

TEST_F(GameManagerTest, AnEntityAppendedDuringTheUpdateIsUpdatedNextFrame)
{
    RecordingEntity* spawner = add(world->characters, "spawner");
    // The hook grows the list while the update is walking it, then clears itself so that the
    // second step adds no other entity. push_back may move the vector's storage, so the walk must
    // not keep an iterator across an entity's update.
    spawner->onUpdate = [this, spawner]()
    {
        add(world->characters, "spawned");
        spawner->onUpdate = nullptr;
    };
    step();
    // The new entity lies behind the walk, which goes from the last entry to the first, so it
    // waits for the next frame.
    EXPECT_FALSE(has("update spawned"));
    step();
    EXPECT_TRUE(has("update spawned"));
}

TEST_F(GameManagerTest, ListsAreUpdatedFromTheLastEntryToTheFirst)
{
    add(world->characters, "c0");
    add(world->characters, "c1");
    add(world->objects, "o0");
    add(world->objects, "o1");
    step();
    // Characters come before objects, and index 1 before index 0 within each list.
    const Journal expected = {"update c1", "update c0", "update o1", "update o0"};
    EXPECT_EQ(*journal, expected);
}

TEST_F(GameManagerTest, AnEnemyAtNoHealthGoesAndOtherCharactersStay)
{
    RecordingEntity* enemy = add(world->characters, "enemy");
    // Type 2 marks an enemy. Its health is left as constructed, which has to count as none for the
    // deletion expected below.
    enemy->type = 2;
    RecordingEntity* villager = add(world->characters, "villager");
    // The villager has the same untouched health as the enemy, so only its type keeps it in the
    // list.
    villager->type = 64;
    RecordingEntity* object = add(world->objects, "object");
    object->type = 2;
    step();
    EXPECT_TRUE(has("delete enemy"));
    EXPECT_FALSE(has("delete villager"));
    EXPECT_FALSE(has("delete object")) << "objects are removed by their alive flag only";
    EXPECT_EQ(world->characters.size(), 1u);
    // The alive flag removes a character of whatever type, which the health rule alone would not
    // do here.
    villager->alive = false;
    step();
    EXPECT_TRUE(has("delete villager"));
    EXPECT_TRUE(world->characters.empty());
}

TEST_F(GameManagerTest, TheInputLockSkipsEnemiesButStillRemovesTheDead)
{
    world->inputLock = 1;
    RecordingEntity* enemy = add(world->characters, "enemy");
    enemy->type = 2;
    // With its health left as constructed this enemy would be deleted like the dying one, and the
    // skipped update could not be told from a removal.
    enemy->health = 2;
    RecordingEntity* dying = add(world->characters, "dying");
    dying->type = 2;
    RecordingEntity* gone = add(world->characters, "gone");
    gone->type = 2;
    // Health 5 rules out removal by health, so only the alive flag can take this one. The dying
    // enemy covers the other way: still alive by its flag, but without health.
    gone->health = 5;
    gone->alive = false;
    add(world->characters, "villager");
    step();
    EXPECT_FALSE(has("update enemy"));
    EXPECT_TRUE(has("update villager"));
    EXPECT_TRUE(has("delete dying"));
    EXPECT_TRUE(has("delete gone"));
    EXPECT_FALSE(has("delete enemy"));
}

TEST_F(GameManagerTest, DrawPassesCullByTheWholeViewAndSplitByDepth)
{
    Camera::getInstance()->setCenter(kinra::Vector2<float>(640.f, 360.f));
    // The horizontal limit is the whole view width of 1280 from the centre, not half of it: 1640 -
    // 640 = 1000 is drawn although it lies outside the view, and 1920 - 640 = 1280 is already too
    // far.
    add(world->characters, "near", 1640.f, 360.f, 100.f);
    add(world->characters, "far", 1920.f, 360.f, 100.f);
    add(world->objects, "front", 640.f, 360.f, 99.f);
    // Depth 100 is drawn behind and depth 99 in front. A depth strictly between them, such as
    // 99.5, is drawn by neither pass, which is why no line for it is expected below.
    add(world->objects, "between", 640.f, 360.f, 99.5f);
    world->drawBehindEntities();
    const Journal behind = {"draw near"};
    EXPECT_EQ(*journal, behind);
    journal->clear();
    world->drawFrontEntities();
    const Journal front = {"draw front"};
    EXPECT_EQ(*journal, front);
}

TEST_F(GameManagerTest, ThePauseKeyFreezesTimeAndUnpausingSnapsTheCamera)
{
    add(world->characters, "enemy");
    // A frame time other than 0 is needed for the elapsed time of 0 below to show the pause.
    world->frameTime = 0.025f;
    step({keyPressed(sf::Keyboard::F)});
    EXPECT_EQ(world->paused, 1);
    EXPECT_FLOAT_EQ(world->getElapsedTime(), 0.f);
    // The frame that handled the key may have left lines of its own; only the next, fully paused
    // frame is judged.
    journal->clear();
    step();
    EXPECT_TRUE(journal->empty()) << "no entity is updated while paused";
    world->cameraReset = 0;
    // The key has to go up before a second press can count as a new one and end the pause.
    step({testsupport::keyReleased(sf::Keyboard::F)});
    step({keyPressed(sf::Keyboard::F)});
    EXPECT_EQ(world->paused, 0);
    EXPECT_EQ(world->cameraReset, 1);
}

// The physics and the level run on the elapsed time, 0 while paused; the screens shown over a paused level (the
// loading screen, the cinematics) on the screen time, the frame time paused or not.
TEST_F(GameManagerTest, TheElapsedTimeStopsWhilePausedTheScreenTimeDoesNot)
{
    const struct
    {
        std::uint8_t paused;
        float elapsed;
    } cases[] = {{0, 0.025f}, {1, 0.f}};
    for (const auto& c : cases)
    {
        world->frameTime = 0.025f;
        world->paused = c.paused;
        EXPECT_FLOAT_EQ(world->getElapsedTime(), c.elapsed) << static_cast<int>(c.paused);
        EXPECT_FLOAT_EQ(world->getScreenTime(), 0.025f) << static_cast<int>(c.paused);
    }
}

TEST_F(GameManagerTest, ThePauseKeyIsInertWhileALevelIsAside)
{
    StateManager* states = StateManager::getInstance();
    // A saved state that is not null is what tells the manager that a level is aside; nothing else
    // is set on it.
    states->savedState = new MotherState();
    step({keyPressed(sf::Keyboard::F)});
    EXPECT_EQ(world->paused, 0);
}

TEST_F(GameManagerTest, EscapeAsksForThePauseMenu)
{
    step({keyPressed(sf::Keyboard::Escape)});
    // The update only files a request. The step does not carry the switch out, so the flag can
    // still be read as pending.
    EXPECT_EQ(StateManager::getInstance()->getPendingSwitch(), STATE_PAUSE);
}

TEST_F(GameManagerTest, TheHealKeyRaisesHealthUpToThree)
{
    // Health before and after one press: below three it rises by one, at three it stays, and 5
    // stays 5 instead of being brought down to three.
    const int cases[][2] = {{1, 2}, {2, 3}, {3, 3}, {5, 5}};
    for (const auto& c : cases)
    {
        currentPlayer()->health = c[0];
        step({keyPressed(sf::Keyboard::L)});
        EXPECT_EQ(currentPlayer()->health, c[1]) << c[0];
        step({testsupport::keyReleased(sf::Keyboard::L)});
    }
}

TEST_F(GameManagerTest, DebugKeysToggleTheirBytes)
{
    step({keyPressed(sf::Keyboard::F1), keyPressed(sf::Keyboard::F2)});
    EXPECT_EQ(world->debugDisplay, 1);
    EXPECT_EQ(world->showCollisionShapes, 1);
    // No release was sent, so both keys are still down in this step. The byte staying at 1 shows
    // that a toggle follows the press and not the held key.
    step();
    EXPECT_EQ(world->debugDisplay, 1);
}

TEST_F(GameManagerTest, TheWarpKeyPlacesAPlainPlayerAtTheMouse)
{
    PlayerKindRegistry::getInstance()->setFirst([]() { return std::make_unique<Player>(); });
    // Control goes down one step before T and is never released, so it is still held when T
    // arrives.
    step({keyPressed(sf::Keyboard::LControl), testsupport::mouseMoved(300, 200)});
    step({keyPressed(sf::Keyboard::T)});
    // Fetched after the warp, so that the checks read the player that is current now and not one
    // held from before.
    const Player* player = currentPlayer();
    // Read back from the mouse instead of written as (300, 200), so the test does not depend on
    // how window pixels map to its position.
    const kinra::Vector2<float> pointer = ombel::InputManager::getInstance()->getMouse(0)->getPosition(false);
    EXPECT_FLOAT_EQ(player->x, pointer.x);
    EXPECT_FLOAT_EQ(player->y, pointer.y);
    EXPECT_EQ(player->z, 100.f);
    EXPECT_EQ(player->graphic, nullptr);
}

TEST_F(GameManagerTest, AnimationPauseSkipsEntitiesWithoutAnimation)
{
    std::unique_ptr<ombel::Animation> walk = testsupport::namedAnimation("walk");
    RecordingEntity* animated = add(world->characters, "animated");
    animated->type = 2;
    animated->graphic = new ombel::Sprite(walk.get());
    // This object has no graphic, so each of the four calls below that walks the objects has to
    // pass over a null pointer.
    add(world->objects, "still");
    world->pauseAnimations();
    EXPECT_FALSE(animated->graphic->getAnimationControl()->isPlaying());
    world->resumeEnemyAnimations();
    EXPECT_TRUE(animated->graphic->getAnimationControl()->isPlaying());
    world->pauseEnemyAnimations();
    EXPECT_FALSE(animated->graphic->getAnimationControl()->isPlaying());
    world->resumeAnimations();
    EXPECT_TRUE(animated->graphic->getAnimationControl()->isPlaying());
    // The sprite goes before its animation.
    delete animated->graphic;
    // The entity stays in its list after the test body, so it must not keep a pointer to the
    // deleted sprite.
    animated->graphic = nullptr;
}

TEST_F(GameManagerTest, AResumePlaysOnlyTheAnimationsItsPausePaused)
{
    std::unique_ptr<ombel::Animation> walk = testsupport::namedAnimation("walk");
    struct Case
    {
        const char* name;
        std::vector<Entity*>* list;
        int type;
        // The animation was already paused before the world's pause. A resume must then leave it
        // paused, or a prop waiting to break would start playing by itself.
        bool heldBefore;
    };
    const Case cases[] = {
        {"an enemy walking", &world->characters, 2, false},
        {"an enemy held", &world->characters, 2, true},
        {"a prop playing", &world->objects, 0, false},
        {"a prop held until it breaks", &world->objects, 0, true},
    };
    std::vector<RecordingEntity*> entities;
    for (const Case& c : cases)
    {
        RecordingEntity* entity = add(*c.list, c.name);
        entity->type = c.type;
        entity->graphic = new ombel::Sprite(walk.get());
        if (c.heldBefore)
            entity->graphic->pauseAnimation();
        entities.push_back(entity);
    }
    // Entities are added in the order of the cases, so one index serves both arrays: 0 and 1 are
    // enemies, 2 and 3 are props.
    const auto playing = [&entities](std::size_t i)
    { return entities[i]->graphic->getAnimationControl()->isPlaying(); };
    // The pause key's pair, then the dialogue's (enemies only), then a dialogue's pause resumed by the key.
    world->pauseAnimations();
    for (std::size_t i = 0; i < entities.size(); ++i)
        EXPECT_FALSE(playing(i)) << cases[i].name;
    world->resumeAnimations();
    for (std::size_t i = 0; i < entities.size(); ++i)
        EXPECT_EQ(playing(i), !cases[i].heldBefore) << cases[i].name;
    world->pauseEnemyAnimations();
    EXPECT_FALSE(playing(0));
    // Entity 2 is a prop in the objects list, which the pause for enemies leaves alone.
    EXPECT_TRUE(playing(2));
    world->resumeEnemyAnimations();
    for (std::size_t i = 0; i < entities.size(); ++i)
        EXPECT_EQ(playing(i), !cases[i].heldBefore) << cases[i].name;
    world->pauseEnemyAnimations();
    // The full resume must also restart what the narrower enemy pause stopped, and again leave
    // entities 1 and 3 paused.
    world->resumeAnimations();
    for (std::size_t i = 0; i < entities.size(); ++i)
        EXPECT_EQ(playing(i), !cases[i].heldBefore) << cases[i].name;
    // A graphic put in place of a paused one was not paused here: it stays as its entity left it.
    world->pauseAnimations();
    ombel::Sprite* replaced = entities[0]->graphic;
    // The new sprite is made while the old one still exists, so the two cannot share an address
    // and the new one cannot be taken for the sprite that was paused.
    entities[0]->graphic = new ombel::Sprite(walk.get());
    entities[0]->graphic->pauseAnimation();
    delete replaced;
    world->resumeAnimations();
    EXPECT_FALSE(playing(0));
    EXPECT_TRUE(playing(2));
    // The sprites go before their animation.
    for (RecordingEntity* entity : entities)
    {
        delete entity->graphic;
        entity->graphic = nullptr;
    }
}

TEST_F(GameManagerTest, AnEntityDeletedWhileItsAnimationIsPausedIsForgotten)
{
    std::unique_ptr<ombel::Animation> walk = testsupport::namedAnimation("walk");
    RecordingEntity* enemy = add(world->characters, "enemy");
    enemy->type = 2;
    enemy->health = 0;
    enemy->graphic = new ombel::Sprite(walk.get());
    world->pauseEnemyAnimations();
    // Deleted by the update though its input is locked; a new one takes its place in the list.
    world->inputLock = 1;
    // The enemy is removed here between a pause and its resume, so whatever the pause remembered
    // about it must go too.
    step();
    world->inputLock = 0;
    EXPECT_TRUE(has("delete enemy"));
    RecordingEntity* next = add(world->characters, "next");
    next->type = 2;
    next->graphic = new ombel::Sprite(walk.get());
    // The new entity or its sprite may be given the address of a deleted one. If the pause still
    // remembered that address, the resume below would start an animation that it never paused.
    next->graphic->pauseAnimation();
    world->resumeEnemyAnimations();
    EXPECT_FALSE(next->graphic->getAnimationControl()->isPlaying());
    delete next->graphic;
    next->graphic = nullptr;
}

} // namespace
