// PlayerTop: the top-view hero's controls in the maze and the mirror room, bow, footsteps, death and pictures; with
// the head-up display's maze stars and the camera travel that stops him.
#include "game/entities/PlayerTop.h"

#include "Core/DataManager.h"
#include "Physics/DynamicObject.h"
#include "datagen/AssetTable.h"
#include "game/common/ProgramState.h"
#include "game/common/SoundPlayer.h"
#include "game/entities/Arrow.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/states/Camera.h"
#include "game/states/CameraPath.h"
#include "game/states/GameManager.h"
#include "game/states/LevelTransition.h"
#include "game/states/StateManager.h"
#include "game/ui/HudLayout.h"
#include "graphics/Sprite.h"
#include "support/TopWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{

using testsupport::keys;

/// Degrees in [0, 360), as the sprite keeps them.
float turn(float degrees)
{
    // fmod keeps the sign of its first operand, so the remainder lies between -360 and 360, and
    // one added turn brings a negative one into range: -30 gives 330 and -210 gives 150.
    const float wrapped = std::fmod(degrees, 360.f);
    return wrapped < 0.f ? wrapped + 360.f : wrapped;
}

// Fixture that starts every test with a top-view hero in the maze and the bow in hand. The maze
// and mirror helpers each set the state flag and the update hook again, so one test may alternate
// between the two rooms.
class PlayerTopTest : public testsupport::TopWorld
{
protected:
    void SetUp() override
    {
        TopWorld::SetUp();
        testsupport::registerFakeImage("Player_Arret", 40, 40);
        for (const char* name : {"PlayerTOP", "PlayerTOPARROW", "animation_PlayerTopMirr"})
            testsupport::registerFakeAnimation(name, 4, 100.f, 40, 40);
        // A fatal failure inside SetUp keeps the test body from running, so the tests can use hero
        // without checking it again.
        hero = enter<PlayerTop>(STATE_LABYRINTH, GROUP_TOP_VIEW);
        ASSERT_NE(hero, nullptr);
        hero->hasBow = true;
        // The view stays where it is: the mouse's world position does not follow the hero.
        cameraFollowLocked = 1;
        GameManager::getInstance()->cameraReset = 0;
    }

    void TearDown() override
    {
        // The lock is a global that outlives the fixture, so it is undone here or later tests
        // would run with a view that does not follow.
        cameraFollowLocked = 0;
        TopWorld::TearDown();
    }

    /// Frames in the maze: the maze level's controls run before the game's update.
    void maze(int frames, const PlayerActions& actions = {}, const std::vector<sf::Event>& events = {})
    {
        StateManager::getInstance()->currentStateFlag = STATE_LABYRINTH;
        // The hook stays installed after this call and reads hero afresh in each frame, so no
        // frames may run once hero has been set to null, unless the hook is replaced first.
        beforeUpdate = [this]() { hero->updateMaze(); };
        run(frames, actions, events);
    }

    /// Frames in the mirror room: the hero's own update runs its controls.
    void mirror(int frames, const PlayerActions& actions = {}, const std::vector<sf::Event>& events = {})
    {
        StateManager::getInstance()->currentStateFlag = STATE_LEVEL_MIRROR;
        // A hook left over from an earlier maze call would run the maze controls in this room as
        // well.
        beforeUpdate = nullptr;
        run(frames, actions, events);
    }

    /// Puts the hero's body offset from the mouse's world point, at rest.
    void placeFromMouse(const kinra::Vector2<float>& offset)
    {
        // The mouse is fixed at one window point before its world position is read. The offset is
        // body minus mouse, so {100, 0} leaves the mouse 100 to the left of the hero.
        input({testsupport::mouseMoved(640, 360)});
        placePlayer(mouseWorld() + offset);
    }

    // Picks the arrows out of the shared objects list by their dynamic type. The pointers are
    // borrowed and dangle once the list's entities are deleted, so call it again after each shot.
    std::vector<Arrow*> arrows() const
    {
        std::vector<Arrow*> found;
        for (Entity* entity : GameManager::getInstance()->objects)
            if (auto* arrow = dynamic_cast<Arrow*>(entity))
                found.push_back(arrow);
        return found;
    }

    const tools::SharedCounted<ombel::Resource> still() const
    {
        // Tests compare this resource by address with the one in the sprite, which tells the still
        // image from an animation without looking at pixels.
        return ombel::DataManager::getInstance()->getImage("Player_Arret", "General");
    }

    /// What source was told to do, plays and stops only, in order; the recorder's list is emptied.
    std::vector<std::string> playsAndStops(const void* source)
    {
        std::vector<std::string> kept;
        // rfind with position 0 is a starts-with test: whatever follows "play" in an event is cut
        // off by the four-letter substr, while "stop" has to match in full. Other events are
        // dropped.
        for (const std::string& event : audio.take(source))
            if (event.rfind("play", 0) == 0 || event == "stop")
                kept.push_back(event.substr(0, 4));
        return kept;
    }

    // Borrowed from the game. Tests that switch the player kind set it to null, because the switch
    // deletes this hero.
    PlayerTop* hero = nullptr;
};

TEST_F(PlayerTopTest, EveryFileIsGeneratedUnderTheExactPath)
{
    const std::vector<std::string> files = PlayerTop::assetFiles();
    // Parallel to the list under test, index by index, so the order of the asset files is checked
    // too. The size assertion below keeps names[i] within its eight entries.
    const char* const names[] = {
        "Keoli", "Player_Arret", "Arret_Top", "PlayerTOP", "PlayerTOPARROW", "PlayerTOPF", "animation_PlayerTopMirr",
        "pas"};
    ASSERT_EQ(files.size(), 8u);
    for (std::size_t i = 0; i < files.size(); ++i)
    {
        const datagen::AssetRow* row = datagen::AssetTable::standard().find(files[i]);
        ASSERT_NE(row, nullptr) << files[i];
        EXPECT_EQ(row->names.front(), names[i]) << files[i];
    }
    // The hex escape ends by itself at the t, which is no hex digit. A letter from a to f in that
    // place would be read as part of the escape.
    EXPECT_NE(files[1].find("arr\xEAt.png"), std::string::npos) << "the still image's name is one byte 0xEA";
}

TEST_F(PlayerTopTest, TheSwitchMakesABoxBodyInThePlayersGroupWithoutGravityAndNoPicture)
{
    ASSERT_EQ(hero->bodies.size(), 1u);
    EXPECT_EQ(hero->bodies.front(), hero->body);
    EXPECT_EQ(hero->body->getPhysicGroupId(), PhysicsGroup::PlayerBody);
    EXPECT_EQ(testsupport::boundingSize(hero->body), kinra::Vector2<float>(20.f, 20.f));
    EXPECT_EQ(hero->body->getPosition(), kinra::Vector2<float>(1250.f, 1200.f));
    EXPECT_FALSE(hero->body->isGravityApplied());
    EXPECT_FLOAT_EQ(hero->body->getMaxSpeed(), 100000.f);
    EXPECT_FLOAT_EQ(hero->body->getEnvironmentResistance(), 0.5f);
    EXPECT_FLOAT_EQ(hero->body->bouncingCoef, 0.1f);
    EXPECT_TRUE(hero->footsteps->sound.getLoop());
    EXPECT_EQ(hero->health, 3);
    EXPECT_EQ(hero->arrows, 10);

    // Without a picture: placed as of size 0 and nothing drawn.
    EXPECT_EQ(hero->graphic, nullptr);
    placePlayer({700.f, 500.f});
    maze(1);
    EXPECT_EQ(kinra::Vector2<float>(hero->x, hero->y), kinra::Vector2<float>(700.f, 500.f));
    EXPECT_TRUE(draws.empty());

    // With his 40 x 40 picture: the entity half its size right of and below the body's centre, the centred sprite
    // on the body.
    hero->loadLevelSprite();
    maze(1);
    EXPECT_EQ(kinra::Vector2<float>(hero->x, hero->y), kinra::Vector2<float>(720.f, 520.f));
    EXPECT_EQ(hero->graphic->getPosition(1), kinra::Vector2<float>(700.f, 500.f));
    ASSERT_FALSE(draws.empty());
}

TEST_F(PlayerTopTest, TheLevelsPictureComesWithTheState)
{
    struct Case
    {
        int flag;
        const char* animation;
        bool stillImage;
    };
    // An empty animation name together with the still image marks the maze. The mirror room has it
    // the other way round, and its picture must differ from the still one.
    const Case cases[] = {
        {STATE_LABYRINTH, "", true},
        {STATE_LEVEL_MIRROR, "animation_PlayerTopMirr", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flag);
        StateManager::getInstance()->currentStateFlag = c.flag;
        hero->loadLevelSprite();
        ASSERT_NE(hero->graphic, nullptr);
        EXPECT_EQ(hero->graphic->getAnimationName(), c.animation);
        EXPECT_EQ(hero->graphic->getImage().get() == still().get(), c.stillImage);
        EXPECT_EQ(hero->graphic->getRelativeOrigin(), kinra::Vector2<float>(0.5f, 0.5f));
    }
    // Another state keeps the picture.
    const ombel::Sprite* kept = hero->graphic;
    StateManager::getInstance()->currentStateFlag = STATE_LEVEL1;
    hero->loadLevelSprite();
    EXPECT_EQ(hero->graphic, kept);
}

TEST_F(PlayerTopTest, TheDirectionTableGivesBothRoomsTheirSpeedsAndTheMazeItsTurns)
{
    // One set of held keys with what each room makes of it: both rooms write a velocity, but a
    // rotation is expected for the maze only.
    struct Case
    {
        const char* held;
        kinra::Vector2<float> mazeVelocity;
        float mazeRotation;
        kinra::Vector2<float> mirrorVelocity;
    };
    // The first matching line wins.
    const Case cases[] = {
        {"DL", {-200.f, 200.f}, 45.f, {-350.f, 350.f}},    {"DLR", {-200.f, 200.f}, 45.f, {-350.f, 350.f}},
        {"UDLR", {-200.f, 200.f}, 45.f, {-350.f, 350.f}},  {"DR", {200.f, 200.f}, -45.f, {350.f, 350.f}},
        {"UL", {-200.f, -200.f}, 135.f, {-350.f, -350.f}}, {"UR", {200.f, -200.f}, -135.f, {350.f, -350.f}},
        {"UD", {0.f, 300.f}, 0.f, {0.f, 500.f}},           {"D", {0.f, 300.f}, 0.f, {0.f, 500.f}},
        {"U", {0.f, -300.f}, 180.f, {0.f, -500.f}},        {"LR", {-300.f, 0.f}, 90.f, {-500.f, 0.f}},
        {"L", {-300.f, 0.f}, 90.f, {-500.f, 0.f}},         {"R", {300.f, 0.f}, -90.f, {500.f, 0.f}},
    };
    StateManager::getInstance()->currentStateFlag = STATE_LABYRINTH;
    hero->loadLevelSprite();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.held);
        // Each case starts from the same spot at rest, so the walks of earlier cases do not add
        // up.
        placePlayer({2000.f, 2000.f});
        // 7 degrees is none of the expected angles, so a sprite that was not turned fails the
        // check below.
        hero->graphic->setRotation(7.f);
        maze(1, keys(c.held));
        EXPECT_EQ(hero->body->getLinearVelocity(), c.mazeVelocity);
        // The table holds signed angles while the sprite reports 0 to 360, so -45 is compared as
        // 315.
        EXPECT_FLOAT_EQ(hero->graphic->getRotation(), turn(c.mazeRotation));
        EXPECT_TRUE(hero->moving);
        EXPECT_FALSE(hero->aiming);

        placePlayer({2000.f, 2000.f});
        // Set by hand before the mirror frame, so that a write of false by the mirror controls
        // would show.
        hero->moving = true;
        mirror(1, keys(c.held));
        EXPECT_EQ(hero->body->getLinearVelocity(), c.mirrorVelocity);
        EXPECT_TRUE(hero->moving) << "the mirror room keeps its own flag";
    }
    EXPECT_EQ(PlayerTop::findDirection(keys("")), nullptr);
    // J, A and S are held keys without a direction, so the lookup gives null just as it does for
    // no keys at all.
    EXPECT_EQ(PlayerTop::findDirection(keys("JAS")), nullptr);
}

TEST_F(PlayerTopTest, ReleasingEveryKeyWritesNoVelocityAndKeepsTheTurn)
{
    StateManager::getInstance()->currentStateFlag = STATE_LABYRINTH;
    hero->loadLevelSprite();
    placePlayer({2000.f, 2000.f});
    // One frame with D writes a downward velocity of 300. The frame without keys that follows must
    // neither repeat that nor set it to 0, which leaves the resistance as the only thing slowing
    // him.
    maze(1, keys("D"));
    maze(1);
    const float slowed = hero->body->getLinearVelocity().y;
    EXPECT_EQ(hero->body->getLinearVelocity().x, 0.f);
    EXPECT_GT(slowed, 0.f) << "still moving";
    EXPECT_LT(slowed, 300.f) << "slowed by the world's resistance";
    EXPECT_FALSE(hero->moving);
    EXPECT_FLOAT_EQ(hero->graphic->getRotation(), 0.f);

    mirror(1);
    EXPECT_GT(hero->body->getLinearVelocity().y, 0.f) << "the mirror room writes no zero either";
    // Lower than the speed the maze frame left behind, so the resistance carries on here and the
    // room's own walking speed of 500 was not written.
    EXPECT_LT(hero->body->getLinearVelocity().y, slowed);
}

TEST_F(PlayerTopTest, TheSpriteTurnsToTheMouseLessThirtyDegreesInTheMazeOnly)
{
    struct Case
    {
        /// Body position minus the mouse's.
        kinra::Vector2<float> offset;
        // Measured without a side: 0 with the mouse below, 180 above, and 90 for both left and
        // right. The side shows only in the sign of the rotations.
        float aimAngle;
        // The signed angle less 30. Left gives 90 - 30 = 60, right -90 - 30 = -120, and above -180
        // - 30 = -210, which the sprite reports as 150.
        float mazeRotation;
        float mirrorRotation;
    };
    const Case cases[] = {
        {{100.f, 0.f}, 90.f, 60.f, 90.f},      // the mouse to the left
        {{-100.f, 0.f}, 90.f, -120.f, -90.f},  // to the right
        {{0.f, -100.f}, 0.f, -30.f, 0.f},      // below
        {{0.f, 100.f}, 180.f, -210.f, -180.f}, // above
        {{0.f, 0.f}, 0.f, -30.f, 0.f},         // on the body's centre: angle 0, never NaN
    };
    StateManager::getInstance()->currentStateFlag = STATE_LABYRINTH;
    hero->loadLevelSprite();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y);
        placeFromMouse(c.offset);
        maze(1, keys("S"));
        maze(1); // the bow drawn last frame turns to the mouse
        ASSERT_TRUE(hero->aiming);
        EXPECT_EQ(hero->graphic->getAnimationName(), "PlayerTOPARROW");
        EXPECT_NEAR(hero->aimAngle, c.aimAngle, 0.001f);
        EXPECT_NEAR(hero->graphic->getRotation(), turn(c.mazeRotation), 0.001f);
        // The offsets are 100 long along a single axis, so dividing by 100 gives the unit vector
        // from body to mouse. With the mouse on the centre it is the zero vector, and a negative
        // zero compares equal to 0.
        EXPECT_EQ(hero->getAimDirection(), kinra::Vector2<float>(-c.offset.x / 100.f, -c.offset.y / 100.f));

        // Placed again so that both rooms are measured from the same offset, whatever the two maze
        // frames did to the body.
        placeFromMouse(c.offset);
        mirror(1);
        EXPECT_NEAR(hero->aimAngle, c.aimAngle, 0.001f);
        EXPECT_NEAR(hero->graphic->getRotation(), turn(c.mirrorRotation), 0.001f);
        EXPECT_FALSE(std::isnan(hero->graphic->getRotation()));
    }
}

TEST_F(PlayerTopTest, AMovementKeyPutsTheBowAwayAndTheSpriteWalksOrStands)
{
    StateManager::getInstance()->currentStateFlag = STATE_LABYRINTH;
    hero->loadLevelSprite();
    placePlayer({2000.f, 2000.f});
    maze(1, keys("S"));
    EXPECT_EQ(hero->graphic->getAnimationName(), "PlayerTOPARROW");
    EXPECT_TRUE(hero->graphic->getAnimationControl()->isPlaying()) << "the drawn bow animates";

    // The direction key alone ends the aiming. The sprite goes straight from the bow animation to
    // the walking one, which is already playing in this frame.
    maze(1, keys("R"));
    EXPECT_FALSE(hero->aiming);
    EXPECT_EQ(hero->graphic->getAnimationName(), "PlayerTOP");
    EXPECT_TRUE(hero->graphic->getAnimationControl()->isPlaying());

    maze(1);
    EXPECT_FALSE(hero->graphic->getAnimationControl()->isPlaying());
    EXPECT_EQ(hero->graphic->getImage().get(), still().get()) << "the still image while standing";
}

TEST_F(PlayerTopTest, ShotsTakeTheMazeStockFirstThenArrows)
{
    StateManager::getInstance()->currentStateFlag = STATE_LABYRINTH;
    hero->loadLevelSprite();
    // Three maze arrows for four shots: the stock goes 2, 1, 0 while the ordinary arrows stay at
    // 10, and the fourth shot takes one of those, leaving 9.
    hero->mazeArrows = 3.f;
    hero->arrows = 10;
    placeFromMouse({-300.f, -200.f});
    maze(1, keys("S"));
    EXPECT_TRUE(arrows().empty()) << "drawing the bow shoots nothing";

    for (int shot = 1; shot <= 4; ++shot)
    {
        SCOPED_TRACE(shot);
        // The arrow of the previous shot is removed so that exactly one is found below. The list
        // is cleared after the deletes because it would otherwise keep dangling pointers for the
        // next frame.
        testsupport::deleteCharacters();
        for (Entity* entity : GameManager::getInstance()->objects)
            delete entity;
        GameManager::getInstance()->objects.clear();
        scriptedRand = {0}; // no spark
        // Only A is held. The bow is still drawn from the frame with S, since no movement key has
        // put it away.
        maze(1, keys("A"));
        const std::vector<Arrow*> shots = arrows();
        ASSERT_EQ(shots.size(), 1u);
        const Arrow* arrow = shots.front();
        EXPECT_EQ(arrow->mazeArrow, shot <= 3);
        EXPECT_EQ(hero->mazeArrows, shot <= 3 ? 3.f - static_cast<float>(shot) : 0.f);
        EXPECT_EQ(hero->arrows, shot <= 3 ? 10 : 9);
        EXPECT_EQ(arrow->bodies.front()->getPhysicGroupId(), PhysicsGroup::PlayerArrows);
        const sf::Vector2f scale = static_cast<const sf::Transformable&>(*arrow->graphic).getScale();
        EXPECT_EQ(scale, sf::Vector2f(0.5f, 0.5f));
        // Made 65 up and left of the hero toward the mouse moved 75 down and right; the body half the picture
        // further, not moved yet.
        const kinra::Vector2<float> mouse = mouseWorld();
        const kinra::Vector2<float> start(hero->x - 65.f, hero->y - 65.f);
        const kinra::Vector2<float> half(static_cast<float>(arrow->graphic->getWidth() / 2),
                                         static_cast<float>(arrow->graphic->getHeight() / 2));
        EXPECT_EQ(arrow->bodies.front()->getPosition(), start + half);
        // With the hero's body 300 left of and 200 above the mouse, his entity is 20 further right
        // and down, so the vector is (280 + 75, 180 + 75) = (355, 255). Its length is about 437,
        // which makes the velocity roughly (812, 583).
        kinra::Vector2<float> direction(mouse.x - hero->x + 75.f, mouse.y - hero->y + 75.f);
        direction.normalize();
        EXPECT_NEAR(arrow->velocity.x, direction.x * 1000.f, 0.01f);
        EXPECT_NEAR(arrow->velocity.y, direction.y * 1000.f, 0.01f);
    }
}

TEST_F(PlayerTopTest, WithoutArrowsOrWithoutTheBowDrawnNothingIsShot)
{
    StateManager::getInstance()->currentStateFlag = STATE_LABYRINTH;
    hero->loadLevelSprite();
    placeFromMouse({-300.f, -200.f});
    maze(1, keys("A"));
    EXPECT_TRUE(arrows().empty()) << "the bow is not drawn";

    // The ordinary arrows decide whether he can shoot at all: with none left, five maze arrows
    // allow no shot and are not used up.
    hero->arrows = 0;
    hero->mazeArrows = 5.f;
    maze(1, keys("SA"));
    EXPECT_TRUE(arrows().empty());
    EXPECT_EQ(hero->mazeArrows, 5.f);

    hero->arrows = 1;
    hero->mazeArrows = 0.f;
    scriptedRand = {0};
    maze(1, keys("SA"));
    EXPECT_EQ(arrows().size(), 1u) << "drawn and shot in the same frame";
    EXPECT_EQ(hero->arrows, 0);
}

TEST_F(PlayerTopTest, FootstepsLoopFromTheFirstStepAndStopOnTheFirstFrameWithoutADirection)
{
    StateManager::getInstance()->currentStateFlag = STATE_LABYRINTH;
    hero->loadLevelSprite();
    placePlayer({2000.f, 2000.f});
    const SoundPlayer* steps = hero->footsteps.get();
    // Forgets what was recorded while the world was set up, so the lists below hold only what the
    // walk causes.
    audio.events.clear();
    maze(1, keys("D"));
    EXPECT_TRUE(hero->footstepPlaying);
    maze(5, keys("DL"));
    maze(3, keys("R"));
    EXPECT_EQ(playsAndStops(steps), std::vector<std::string>({"play"})) << "one start while walking";
    maze(1);
    EXPECT_FALSE(hero->footstepPlaying);
    // Two more idle frames must not send a second stop, as the list checked next holds exactly
    // one.
    maze(2);
    EXPECT_EQ(playsAndStops(steps), std::vector<std::string>({"stop"}));
    maze(1, keys("U"));
    EXPECT_EQ(playsAndStops(steps), std::vector<std::string>({"play"}));
}

TEST_F(PlayerTopTest, DeathInTheMazeRestoresThreeAndReloadsItWithTheFootstepsStopped)
{
    StateManager::getInstance()->currentStateFlag = STATE_LABYRINTH;
    hero->loadLevelSprite();
    placePlayer({2000.f, 2000.f});
    maze(2, keys("D"));
    ASSERT_TRUE(hero->footstepPlaying);
    audio.events.clear();
    hero->health = 0;
    // D is still held in the frame of his death, so the stop comes from the death and not from a
    // released key.
    maze(1, keys("D"));
    EXPECT_EQ(hero->health, 3);
    // The maze is named as the level to load next, while the pending switch goes to the loading
    // screen, which comes in between.
    EXPECT_EQ(nextLevel, STATE_LABYRINTH);
    EXPECT_EQ(StateManager::getInstance()->getPendingSwitch(), STATE_LOADING);
    EXPECT_FALSE(hero->footstepPlaying);
    EXPECT_EQ(playsAndStops(hero->footsteps.get()), std::vector<std::string>({"stop"}))
        << "the loop does not play on through the loading screen";
}

TEST_F(PlayerTopTest, DeathInTheMirrorRoomReloadsItLeavingHealthToTheRoom)
{
    StateManager::getInstance()->currentStateFlag = STATE_LEVEL_MIRROR;
    hero->loadLevelSprite();
    hero->health = 0;
    mirror(1);
    // Unlike in the maze, the health stays at 0 here, so the room itself has to restore it.
    EXPECT_EQ(hero->health, 0);
    EXPECT_EQ(nextLevel, STATE_LEVEL_MIRROR);
    EXPECT_EQ(StateManager::getInstance()->getPendingSwitch(), STATE_LOADING);
}

TEST_F(PlayerTopTest, TheFootstepsStopWhenTheHeroIsDeleted)
{
    StateManager::getInstance()->currentStateFlag = STATE_LABYRINTH;
    placePlayer({2000.f, 2000.f});
    maze(1, keys("L"));
    // The address is taken before the switch deletes the hero. It serves only as the recorder's
    // key and, as a void pointer, cannot be dereferenced.
    const void* steps = hero->footsteps.get();
    audio.events.clear();
    switchPlayerKind(GROUP_SIDE_VIEW);
    hero = nullptr;
    EXPECT_EQ(playsAndStops(steps), std::vector<std::string>({"stop"}));
}

TEST_F(PlayerTopTest, AWallStopsTheWalk)
{
    addWall(1000.f, 0.f, 1100.f, 3000.f);
    StateManager::getInstance()->currentStateFlag = STATE_LABYRINTH;
    placePlayer({1300.f, 1500.f});
    maze(60, keys("L"));
    // The body is 20 wide, so touching the wall's side at 1100 puts its centre at 1110. Half a
    // unit of overlap is allowed, and the upper bound of 1120 shows that he did reach the wall.
    EXPECT_GE(hero->body->getPosition().x, 1100.f + 10.f - 0.5f) << "stopped at the wall's right side";
    EXPECT_LT(hero->body->getPosition().x, 1120.f);
    EXPECT_NEAR(hero->body->getPosition().y, 1500.f, 0.01f);
}

TEST_F(PlayerTopTest, ACameraTravelStopsTheTopViewHeroOnly)
{
    const kinra::Vector2<float> points[] = {{0.f, 0.f}, {100.f, 0.f}};
    CameraPath path(1, points, 1.f);
    // The path is updated directly without running a frame, so the frame time it advances by has
    // to be set by hand.
    GameManager::getInstance()->frameTime = 0.025f;
    hero->moving = true;
    path.update();
    EXPECT_FALSE(hero->moving);

    switchPlayerKind(GROUP_SIDE_VIEW);
    hero = nullptr;
    path.update(); // another kind of player: nothing to clear
    EXPECT_GT(path.t, 0.f);
}

TEST(MazeStarsTest, OneStarPerMazeArrowBegunFollowingTheView)
{
    const kinra::Vector2<float> centre(5000.f, 1200.f);
    // One and a half arrows round up to two stars. The view's corner is the centre less (640,
    // 360), here (4360, 840), and the stars start 300 right of and 15 below it, 20 apart.
    const std::vector<kinra::Vector2<float>> stars = layoutMazeStars(centre, 1.5f);
    ASSERT_EQ(stars.size(), 2u);
    EXPECT_EQ(stars[0], kinra::Vector2<float>(4360.f + 300.f, 840.f + 15.f));
    EXPECT_EQ(stars[1], kinra::Vector2<float>(4360.f + 320.f, 840.f + 15.f));
    EXPECT_EQ(layoutMazeStars(centre, 3.f).size(), 3u);
    // Values that give no usable count lay out nothing, including NaN and infinity, which could
    // not be turned into a number of stars.
    for (float none : {0.f, -2.f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        EXPECT_TRUE(layoutMazeStars(centre, none).empty()) << none;
}

} // namespace
