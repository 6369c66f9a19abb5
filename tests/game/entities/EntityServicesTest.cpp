// EntityServices' forwards to the game: the frame's actions, the current state (flag, object, cursor), the level
// request, the pause, the camera zones, the objects list, the camera and the volumes.
#include "game/entities/EntityServices.h"
#include "Core/SFMLManager.h"
#include "game/common/ProgramState.h"
#include "game/entities/PlayerScroll.h"
#include "game/states/Camera.h"
#include "game/states/GameManager.h"
#include "game/states/LevelTransition.h"
#include "game/states/MenuChoice.h"
#include "game/states/StateManager.h"
#include "graphics/Sprite.h"
#include "support/ScrollWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using EntityServicesTest = testsupport::ScrollWorld;

TEST_F(EntityServicesTest, TheStateManagersFrameIsWhatEntitiesRead)
{
    // The manager is a process-wide singleton, so the test writes straight into its fields and
    // reads them back through the free functions.
    StateManager* states = StateManager::getInstance();
    states->playerActions.jump = 1;
    states->currentStateFlag = STATE_LABYRINTH;
    EXPECT_EQ(playerActions().jump, 1);
    // Comparing addresses shows that playerActions hands out the manager's own record, so a later
    // change of the frame's actions is seen without asking again.
    EXPECT_EQ(&playerActions(), &states->playerActions);
    EXPECT_EQ(currentStateFlag(), STATE_LABYRINTH);

    EXPECT_EQ(currentState(), nullptr);
    EXPECT_EQ(currentStateAs<testsupport::RecordingState>(), nullptr);
    EXPECT_FALSE(cursorWorldPosition().has_value()) << "no state, no cursor";

    makeCurrentState();
    EXPECT_EQ(currentState(), states->currentState);
    EXPECT_EQ(currentStateAs<testsupport::RecordingState>(), states->currentState);
    // A cast to a class the current state does not have gives null, so callers must test the
    // result before using it.
    EXPECT_EQ(currentStateAs<MenuChoice>(), nullptr) << "a state of another class";
    states->currentState->cursor->setPosition(kinra::Vector2<float>(250.f, 125.f), 1);
    ASSERT_TRUE(cursorWorldPosition().has_value());
    EXPECT_EQ(*cursorWorldPosition(), kinra::Vector2<float>(250.f, 125.f));
}

TEST_F(EntityServicesTest, ALevelRequestAsksForTheLoadingScreenAndTheLastOfAFrameWins)
{
    // The return value tells the first request of the frame from a later one, not whether the
    // level is kept: the second call returns false and yet its level is the one stored.
    EXPECT_TRUE(requestLevel(STATE_LEVEL2_CAVE));
    EXPECT_FALSE(requestLevel(STATE_LEVEL1));
    EXPECT_EQ(nextLevel, STATE_LEVEL1);
    EXPECT_EQ(StateManager::getInstance()->getPendingSwitch(), STATE_LOADING);
}

TEST_F(EntityServicesTest, PauseAndTheCameraZonesComeFromTheWorld)
{
    GameManager* world = GameManager::getInstance();
    EXPECT_FALSE(gamePaused());
    world->paused = 1;
    EXPECT_TRUE(gamePaused());
    world->paused = 0;

    // The zone covers x 0 to 1280 and y 360 to 1080.
    hero->x = 2750.f;
    hero->y = 700.f;
    EXPECT_FALSE(playerOutsideCameraZones()) << "without a level section there is no zone to leave";
    withZone();
    EXPECT_TRUE(playerOutsideCameraZones());
    // x 1000 lies within 0 to 1280 and y 932 within 360 to 1080, so both axes are inside.
    hero->x = 1000.f;
    hero->y = 932.f;
    EXPECT_FALSE(playerOutsideCameraZones());
}

TEST_F(EntityServicesTest, AnAddedObjectBelongsToTheObjectsList)
{
    std::vector<Entity*>& objects = GameManager::getInstance()->objects;
    const std::size_t before = objects.size();
    // A null object is dropped, so the list never gains an entry that the frame's loops would
    // dereference.
    addObject(nullptr);
    EXPECT_EQ(objects.size(), before);
    auto entity = std::make_unique<Entity>(1.f, 2.f, 3.f);
    // The raw address is taken before the move, because the unique_ptr is empty afterwards.
    Entity* added = entity.get();
    addObject(std::move(entity));
    ASSERT_EQ(objects.size(), before + 1);
    EXPECT_EQ(objects.back(), added);
}

TEST_F(EntityServicesTest, CameraAndVolumesAreTheGamesOwn)
{
    Camera* camera = Camera::getInstance();
    camera->setCenter(kinra::Vector2<float>(1000.f, 500.f));
    const sf::FloatRect view = cameraView();
    // The view is 1280 x 720 around its centre: left 1000 - 640 = 360, top 500 - 360 = 140.
    EXPECT_EQ(view, sf::FloatRect(360.f, 140.f, 1280.f, 720.f));

    setCameraShaking(true);
    EXPECT_EQ(camera->shaking, 1);
    setCameraShaking(false);
    EXPECT_EQ(camera->shaking, 0);

    ombel::SFMLManager* window = ombel::SFMLManager::getInstance();
    window->setSoundVolume(30.f);
    window->setMusicVolume(70.f);
    EXPECT_EQ(soundVolume(), 30.f);
    EXPECT_EQ(musicVolume(), 70.f);
}

} // namespace
