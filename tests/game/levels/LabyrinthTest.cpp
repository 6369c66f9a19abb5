/*
 * Builds the maze level through its fixture and checks what it sets up, how its parts behave and
 * how the hero leaves it. A test calls buildMaze first, then either sets fields and calls one step
 * of the level directly, or advances the whole game with frame. Requests for another level are
 * read back through pendingSwitch and nextLevel. Random numbers come from scriptedRand and sprite
 * draws are collected in draws, so a test prepares or empties them around the step it looks at.
 */
#include "game/levels/Labyrinth.h"

#include "Core/DataManager.h"
#include "Core/SFMLManager.h"
#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/Sensor.h"
#include "game/common/ProgramState.h"
#include "game/common/SoundPlayer.h"
#include "game/enemies/Werewolf.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerTop.h"
#include "game/levels/labyrinth/MazeBats.h"
#include "game/states/GameManager.h"
#include "game/states/LevelTransition.h"
#include "game/ui/Dialog.h"
#include "graphics/Sprite.h"
#include "levels/support/MazeFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{

// Counts the bodies of a physics group. A group the manager answers with null counts as 0, so a
// baseline can be taken before the level has put anything there.
std::size_t bodiesIn(int group)
{
    kinra::PhysicGroup* found = kinra::PhysicManager::getInstance()->getGroup(group);
    return found != nullptr ? found->getObjects().size() : 0;
}

class LabyrinthTest : public testsupport::MazeFixture
{
};

TEST_F(LabyrinthTest, BuildsTheHeroTheCastAndTheBodiesAndTakesItsOwnAway)
{
    const std::size_t exits = bodiesIn(PhysicsGroup::LevelExits);
    const std::size_t walls = bodiesIn(PhysicsGroup::MazeWalls);
    const std::size_t clouds = bodiesIn(PhysicsGroup::MazeClouds);
    // Going in with one point makes the 3 expected below prove that the build sets the health
    // rather than leaving an old value.
    currentPlayer()->health = 1;
    Labyrinth* maze = buildMaze();
    PlayerTop* player = hero();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->body->getPosition(), kinra::Vector2<float>(120.f, 170.f));
    EXPECT_EQ(player->health, 3);
    EXPECT_TRUE(player->hasBow);
    EXPECT_EQ(player->mazeArrows, 0.f);

    GameManager* game = GameManager::getInstance();
    ASSERT_EQ(game->characters.size(), 18u);
    const auto* first = dynamic_cast<Werewolf*>(game->characters.front());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->body->getPosition(), kinra::Vector2<float>(480.f, 730.f));
    EXPECT_EQ(game->triggers.size(), 1u);
    EXPECT_EQ(maze->walls.size(), 4u);
    EXPECT_EQ(maze->clouds.size(), 6u);
    EXPECT_EQ(maze->silverArrows.size(), 7u);
    EXPECT_EQ(maze->bats->flights.size(), 6u);
    EXPECT_EQ(bodiesIn(PhysicsGroup::LevelExits), exits + 1);
    EXPECT_EQ(bodiesIn(PhysicsGroup::MazeWalls), walls + 4);
    EXPECT_EQ(bodiesIn(PhysicsGroup::MazeClouds), clouds + 6);

    dropLevel();
    EXPECT_EQ(bodiesIn(PhysicsGroup::LevelExits), exits);
    EXPECT_EQ(bodiesIn(PhysicsGroup::MazeWalls), walls);
    EXPECT_EQ(bodiesIn(PhysicsGroup::MazeClouds), clouds);
    EXPECT_TRUE(game->characters.empty());
    EXPECT_TRUE(game->triggers.empty());
}

TEST_F(LabyrinthTest, WallsEncloseTheFieldInWorldUnitsWhateverTheWindowSize)
{
    struct Row
    {
        unsigned width;
        unsigned height;
    };
    const Row rows[] = {{1280, 720}, {1920, 1080}};
    for (const Row& row : rows)
    {
        // The result is discarded on purpose: the ASSERT on the window's width is what makes sure
        // this row runs at its own width.
        static_cast<void>(ombel::SFMLManager::getInstance()->setVideoMode(row.width, row.height, false, 32));
        ASSERT_EQ(ombel::SFMLManager::getInstance()->getWindowWidth(), static_cast<int>(row.width));
        Labyrinth* maze = buildMaze();
        ASSERT_EQ(maze->walls.size(), 4u);
        // Left, right, top and bottom: centre and size.
        const float expected[4][4] = {{0.f, 720.f, 1.f, 1440.f},
                                      {2560.f, 720.f, 1.f, 1440.f},
                                      {1280.f, 0.f, 2560.f, 1.f},
                                      {1280.f, 1440.f, 2560.f, 1.f}};
        // The field is 2560 by 1440, so the left wall's centre lies at y 1440 / 2 = 720 and the
        // top wall's at x 2560 / 2 = 1280. One table serves both window sizes, so walls scaled
        // with the window would fail.
        for (std::size_t i = 0; i < 4; ++i)
        {
            const kinra::ColliderObject* wall = maze->walls[i];
            EXPECT_EQ(wall->getPosition(), kinra::Vector2<float>(expected[i][0], expected[i][1]))
                << row.width << " wall " << i;
            EXPECT_EQ(testsupport::boundingSize(wall), kinra::Vector2<float>(expected[i][2], expected[i][3]))
                << row.width << " wall " << i;
            EXPECT_EQ(wall->getPhysicGroupId(), PhysicsGroup::MazeWalls);
        }
    }
}

TEST_F(LabyrinthTest, WerewolvesHuntOutsideEveryCloudRimIncludedAndACloudTouchCalmsThem)
{
    Labyrinth* maze = buildMaze();
    testsupport::deleteCharacters();
    auto* wolf = new Werewolf();
    GameManager::getInstance()->characters.push_back(wolf);
    struct Row
    {
        float x;
        float y;
        bool hunting;
    };
    // (400, 200) lies on the rims of clouds 0 and 1; (200, 250) inside cloud 0; (2400, 100) under no cloud.
    const Row rows[] = {{400.f, 200.f, true}, {200.f, 250.f, false}, {2400.f, 100.f, true}, {399.f, 200.f, false}};
    for (const Row& row : rows)
    {
        wolf->x = row.x;
        wolf->y = row.y;
        // Switched off before each call, so in a true row updateMoonlight must have switched it
        // on. At (400, 200) the wolf is on two rims and still counts as outside; one unit to the
        // left, at 399, he is covered and the flag stays off.
        wolf->hunting = false;
        maze->updateMoonlight();
        EXPECT_EQ(wolf->hunting, row.hunting) << row.x << "," << row.y;
    }

    wolf->hunting = true;
    Labyrinth::onCloudContact(maze->clouds[3], wolf->body);
    EXPECT_FALSE(wolf->hunting);

    // Through the world: a body inside cloud 2 is calmed in the step, while its position lies under the cloud.
    wolf->x = 800.f;
    wolf->y = 800.f;
    wolf->hunting = true;
    // For updateMoonlight the rows above moved only x and y. A contact in the world depends on
    // where the body is, so the body has to be moved as well.
    wolf->body->setPosition(kinra::Vector2<float>(800.f, 800.f), true);
    frame();
    frame();
    EXPECT_FALSE(wolf->hunting);
}

TEST_F(LabyrinthTest, APickUpIsTakenOnlyStrictlyInsideItsBox)
{
    Labyrinth* maze = buildMaze();
    PlayerTop* player = hero();
    // Pick-up 0 at (300, 250) gives 3.
    struct Row
    {
        float dx;
        float dy;
        bool taken;
    };
    // The box runs from 10 to 70 across and from 20 to 70 down, edges excluded. Each edge is tried
    // exactly and half a unit inside, while the other offset stays at 40 or, for the vertical
    // edges, dx stays at 40.
    const Row rows[] = {{10.f, 40.f, false}, {10.5f, 40.f, true}, {70.f, 40.f, false}, {69.5f, 40.f, true},
                        {40.f, 20.f, false}, {40.f, 20.5f, true}, {40.f, 70.f, false}, {40.f, 69.5f, true},
                        {-5.f, 40.f, false}, {40.f, -5.f, false}};
    Labyrinth::SilverArrow& pickUp = maze->silverArrows[0];
    for (const Row& row : rows)
    {
        // A taken pick-up is hidden, so it is put back before each row along with the hint flag
        // and the arrow count; otherwise one row would decide the next.
        pickUp.sprite->setUpdateEnabled(true);
        pickUp.sprite->setVisible(true);
        maze->silverHint = false;
        player->mazeArrows = 0.f;
        player->x = 300.f + row.dx;
        player->y = 250.f + row.dy;
        maze->pickUpSilverArrows();
        EXPECT_EQ(player->mazeArrows, row.taken ? 3.f : 0.f) << row.dx << "," << row.dy;
        EXPECT_EQ(maze->silverHint, row.taken);
        EXPECT_EQ(pickUp.sprite->isVisible(), !row.taken);
    }
    // Taken once only.
    player->x = 340.f;
    player->y = 290.f;
    // Offset (40, 40) is inside the box and the last row left the count at 0. The first call gives
    // 3, the second finds the pick-up spent, so the total is 3 and not 6.
    maze->pickUpSilverArrows();
    maze->pickUpSilverArrows();
    EXPECT_EQ(player->mazeArrows, 3.f);
}

TEST_F(LabyrinthTest, ASecondPickUpDuringTheHintKeepsTheBoxWhichIsRenewedOnceFinished)
{
    Labyrinth* maze = buildMaze();
    testsupport::deleteCharacters();
    // The hero's entity lies 20 right of and below his body: (330, 290) is inside pick-up 0's box.
    holdHeroAt(310.f, 270.f);
    frame();
    frame();
    EXPECT_EQ(hero()->mazeArrows, 3.f);
    ASSERT_TRUE(maze->silverHint);
    const Dialog* box = maze->silverArrowDialog.get();
    // Pick-up 1 at (655, 725) gives 3 more.
    holdHeroAt(665.f, 745.f);
    // The hero's entity is now at (685, 765), 30 right of and 40 below pick-up 1, the same offset
    // as before at pick-up 0.
    frame();
    frame();
    EXPECT_EQ(hero()->mazeArrows, 6.f);
    EXPECT_TRUE(maze->silverHint);
    EXPECT_EQ(maze->silverArrowDialog.get(), box);
    // 4 s after the first pick-up the box is done and a fresh one waits.
    for (int i = 0; i < 200 && maze->silverHint; ++i)
        frame();
    // The loop gives up after 200 frames, so a hint that never ended fails here instead of hanging
    // the test.
    EXPECT_FALSE(maze->silverHint);
    ASSERT_NE(maze->silverArrowDialog, nullptr);
    EXPECT_FALSE(maze->silverArrowDialog->isFinished());
    EXPECT_EQ(maze->silverArrowDialog->elapsedMs, 0);
}

TEST_F(LabyrinthTest, APlainArrowHitShowsItsHintUntilFinishedThenClearsTheMark)
{
    Labyrinth* maze = buildMaze();
    testsupport::deleteCharacters();
    hero()->plainArrowHitEnemy = 1;
    frame();
    const Dialog* box = maze->plainArrowDialog.get();
    EXPECT_GT(box->elapsedMs, 0);
    for (int i = 0; i < 200 && hero()->plainArrowHitEnemy == 1; ++i)
        frame();
    EXPECT_EQ(hero()->plainArrowHitEnemy, 0);
    EXPECT_EQ(maze->plainArrowDialog->elapsedMs, 0);
}

TEST_F(LabyrinthTest, CloudsTakeOneDrawEachPerFrameAndWrapToTheRight)
{
    Labyrinth* maze = buildMaze();
    struct Row
    {
        float x;
        bool wraps;
    };
    // A step goes 1 to the left, and the result decides: -198 ends at -199 and stays, -199 reaches
    // -200 and wraps, -199.5 goes past it and wraps too.
    const Row rows[] = {{-198.f, false}, {-199.f, true}, {-199.5f, true}, {500.f, false}};
    for (const Row& row : rows)
    {
        maze->clouds[0]->setPosition(kinra::Vector2<float>(row.x, 300.f), true);
        const kinra::Vector2<float> second = maze->clouds[1]->getPosition();
        // One value for each of the six clouds, drawn even in rows where nothing wraps, plus a
        // spare. Cloud 0 takes the first: 1450 comes out as y 10, which is 1450 modulo the field's
        // height of 1440.
        scriptedRand = {1450, 11, 12, 13, 14, 15, 77};
        maze->moveClouds();
        // Six draws, the seventh value is left.
        ASSERT_EQ(scriptedRand.size(), 1u);
        EXPECT_EQ(maze->clouds[0]->getPosition(),
                  row.wraps ? kinra::Vector2<float>(2700.f, 10.f) : kinra::Vector2<float>(row.x - 1.f, 300.f))
            << row.x;
        // The picture shows where the sensor was before the step.
        EXPECT_EQ(maze->cloudSprites[0]->getPosition(1), kinra::Vector2<float>(row.x, 300.f));
        EXPECT_EQ(maze->clouds[1]->getPosition(), second - kinra::Vector2<float>(1.f, 0.f));
    }
    scriptedRand.clear();
}

TEST_F(LabyrinthTest, TheExitMarkerShowsLeftOfAndAboveTheExitEveryFrame)
{
    buildMaze();
    testsupport::deleteCharacters();
    for (int i = 0; i < 2; ++i)
    {
        // Emptied in each round, so the one marker found comes from this frame; a marker drawn
        // only in the first frame would fail the second round.
        draws.clear();
        frame();
        const std::vector<DrawRecord> markers = takeDraws("exitMarker");
        ASSERT_EQ(markers.size(), 1u);
        EXPECT_EQ(markers.front().position, kinra::Vector2<float>(1850.f, -50.f));
    }
}

TEST_F(LabyrinthTest, ADeadHeroAsksForTheMazeAgainAndTheSharedSilverArrowSurvives)
{
    ombel::DataManager* data = ombel::DataManager::getInstance();
    // The address is taken before any maze exists. Matching it at the end shows that the data
    // manager still hands out the same image after two mazes have come and gone.
    const ombel::Resource* shared = data->getImage("arrow_silver").get();
    ASSERT_NE(shared, nullptr);
    buildMaze();
    testsupport::deleteCharacters();
    hero()->health = 0;
    draws.clear();
    frame();
    EXPECT_EQ(pendingSwitch(), STATE_LOADING);
    EXPECT_EQ(nextLevel, STATE_LABYRINTH);
    // Nothing of the maze runs for a dead hero.
    EXPECT_TRUE(takeDraws("cloud").empty());

    dropLevel();
    buildMaze();
    dropLevel();
    EXPECT_EQ(data->getImage("arrow_silver").get(), shared);
}

TEST_F(LabyrinthTest, TheExitAsksForTheForestAfterTheFramesUpdate)
{
    buildMaze();
    testsupport::deleteCharacters();
    auto journal = std::make_shared<std::vector<std::string>>();
    auto* watcher = new testsupport::RecordingEntity("watcher", journal);
    watcher->onUpdate = [journal]() { journal->push_back("switch " + std::to_string(pendingSwitch())); };
    GameManager::getInstance()->characters.push_back(watcher);
    // The exit reaches down to y 50: a 20 x 20 body at y 61 stays clear of it, one at 59 touches it.
    holdHeroAt(2000.f, 61.f);
    frame();
    frame();
    EXPECT_EQ(pendingSwitch(), 0);
    // Half the body's height is 10, so at y 61 its upper edge was at 51, just clear of the exit's
    // edge at 50; at y 59 it is at 49 and overlaps.
    holdHeroAt(2000.f, 59.f);
    for (int i = 0; i < 3 && pendingSwitch() == 0; ++i)
    {
        // Emptied before each frame, and the loop stops at the frame that asked, so the entries
        // left are from that frame alone. A "switch 0" among them means the watcher was updated
        // while no request was pending.
        journal->clear();
        frame();
    }
    EXPECT_EQ(pendingSwitch(), STATE_LOADING);
    EXPECT_EQ(nextLevel, STATE_LEVEL2_FOREST);
    // The game's update ran in the frame that asked, before the request.
    EXPECT_NE(std::find(journal->begin(), journal->end(), "switch 0"), journal->end());
}

} // namespace
