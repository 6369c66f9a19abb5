// PlayerTop, Werewolf, Vampire and Mirror on the generated data, drawn for real: the maze and the mirror room.
#include "Core/DataManager.h"
#include "Core/SFMLManager.h"
#include "Physics/BoundingConvex.h"
#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicManager.h"
#include "game/common/DataPaths.h"
#include "game/common/ProgramState.h"
#include "game/common/SoundPlayer.h"
#include "game/enemies/Vampire.h"
#include "game/enemies/Werewolf.h"
#include "game/entities/Mirror.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/entities/PlayerTop.h"
#include "game/states/Camera.h"
#include "game/states/GameManager.h"
#include "game/states/Hud.h"
#include "game/states/LevelTransition.h"
#include "game/states/StateManager.h"
#include "graphics/Sprite.h"
#include "support/display/GeneratedScene.h"

#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace
{

using testsupport::hold;

const char* const HeroStill = "Asset/Entity/Player/PlayerTop/PlayerTopMaze/arr\xEAt.png";
const char* const HeroWalk = "Asset/Entity/Player/PlayerTop/PlayerTopMaze/PlayerTOP";
const char* const HeroBow = "Asset/Entity/Player/PlayerTop/PlayerTopMaze/PlayerTOPARROW";
const char* const HeroMirror = "Asset/Entity/Player/PlayerTop/PlayerTOPMirr/PlayerTOPWalk.anm";
const char* const WolfRun = "Asset/Entity/Mob/Wolf/Run_Wolf/Anim_Run_Wolf";
const char* const ManWalk = "Asset/Entity/Mob/Wolf/Walk_Men/Anim_Men";
const char* const VampireWalk = "Asset/Entity/Mob/Animation_vampire/vampire_walk/Vampire_Walk.anm";
const char* const MirrorPicture = "Asset/Item/miroir.png";
const char* const Star = "Level/Labyrinth/Background/etoile.png";

/// The maze and the mirror room, away from the side-view scene's floor and walls: the top-view hero on the
/// generated files, without gravity.
class OtherHeroesDisplayTest : public testsupport::GeneratedScene
{
protected:
    void SetUp() override
    {
        GeneratedScene::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        kinra::PhysicManager::getInstance()->setGravity(kinra::Vector2<float>(0.f, 0.f));
        cameraFollowLocked = 1;
    }

    void TearDown() override
    {
        cameraFollowLocked = 0;
        walls.reset();
        GeneratedScene::TearDown();
    }

    /// Enters a top-view level: its flag, the top-view hero with its level's picture, his body at centre.
    PlayerTop* enter(int flag, const kinra::Vector2<float>& centre)
    {
        makeCurrentState(flag);
        switchPlayerKind(GROUP_TOP_VIEW);
        hero = nullptr; // the side-view hero is gone
        top = currentPlayerAs<PlayerTop>();
        EXPECT_NE(top, nullptr);
        if (top == nullptr)
            return nullptr;
        top->loadLevelSprite();
        top->body->setPosition(centre, true);
        focus = centre;
        if (flag == STATE_LABYRINTH)
        {
            top->health = 3;
            top->hasBow = true;
            beforeUpdate = [this]() { top->updateMaze(); };
        }
        return top;
    }

    /// A maze wall from its edges.
    void addWall(float left, float upper, float right, float lower)
    {
        if (!walls)
            walls = std::make_unique<Entity>(0.f, 0.f, 0.f);
        auto* wall = new kinra::ColliderObject(new kinra::BoundingConvex(right - left, lower - upper));
        wall->setPosition(kinra::Vector2<float>((left + right) / 2.f, (upper + lower) / 2.f), true);
        walls->addBody(wall, PhysicsGroup::LevelColliders);
    }

    /// A werewolf placed as the maze places one: entity and body at centre.
    std::unique_ptr<Werewolf> werewolfAt(const kinra::Vector2<float>& centre, bool hunting)
    {
        auto wolf = std::make_unique<Werewolf>();
        wolf->setPosition(centre.x, centre.y, 0.f);
        wolf->body->setPosition(centre, true);
        wolf->hunting = hunting;
        return wolf;
    }

    /// The top-left corner of the view the last frame was drawn through.
    kinra::Vector2<float> viewCorner() const
    {
        const kinra::Vector2<float> centre = focus.value_or(kinra::Vector2<float>(0.f, 0.f));
        return centre - kinra::Vector2<float>(640.f, 360.f);
    }

    /// Draws the head-up display over the last frame.
    void drawHud()
    {
        Hud::getInstance()->draw();
        ombel::SFMLManager::getInstance()->getRenderTexture()->display();
    }

    PlayerTop* top = nullptr;
    std::unique_ptr<Entity> walls;
};

TEST_F(OtherHeroesDisplayTest, TheMazeHeroWalksDownLeftIntoAWallAndTwoStarsShowHisMazeArrows)
{
    ASSERT_NE(enter(STATE_LABYRINTH, {6300.f, 5000.f}), nullptr);
    // A corner: a wall on his left, one below him.
    addWall(6000.f, 4600.f, 6100.f, 5300.f);
    addWall(6000.f, 5200.f, 6600.f, 5300.f);
    play({}, 2);
    EXPECT_GT(keyPixels(*top, HeroStill), 20) << "the still image while standing";

    const testsupport::SceneRun run = play({hold(0, 79, "DL")}, 80);
    EXPECT_EQ(run.hurtFrames(), std::vector<int>());
    const kinra::Vector2<float> centre = top->body->getPosition();
    EXPECT_NEAR(centre.x, 6110.f, 1.f) << "against the left wall";
    EXPECT_NEAR(centre.y, 5190.f, 1.f) << "against the wall below";
    EXPECT_TRUE(top->moving);
    EXPECT_TRUE(top->footstepPlaying);
    EXPECT_EQ(top->graphic->getAnimationName(), "PlayerTOP");
    EXPECT_FLOAT_EQ(top->graphic->getRotation(), 45.f);
    EXPECT_GT(keyPixels(*top, HeroWalk), 20) << "the walk animation shows, turned";

    top->mazeArrows = 1.5f;
    drawHud();
    saveScreenshot("maze_hero");
    const kinra::Vector2<float> corner = viewCorner();
    const datagen::Rgba star = key(Star);
    // Stars 32 wide every 20 px: the first alone up to +320, the second alone from +332, a third from +352.
    EXPECT_GT(pixelsNear(sf::FloatRect(corner.x + 300.f, corner.y + 15.f, 20.f, 32.f), star, 12), 20);
    EXPECT_GT(pixelsNear(sf::FloatRect(corner.x + 332.f, corner.y + 15.f, 20.f, 32.f), star, 12), 20);
    EXPECT_EQ(pixelsNear(sf::FloatRect(corner.x + 352.f, corner.y + 15.f, 40.f, 32.f), star, 12), 0)
        << "two stars for 1.5 maze arrows";

    // Outside the maze the stars are not drawn.
    play({}, 1);
    StateManager::getInstance()->currentStateFlag = STATE_LEVEL_MIRROR;
    drawHud();
    EXPECT_EQ(pixelsNear(sf::FloatRect(corner.x + 300.f, corner.y + 15.f, 92.f, 32.f), star, 12), 0);
}

TEST_F(OtherHeroesDisplayTest, AMazeArrowRemovesAWerewolf)
{
    ASSERT_NE(enter(STATE_LABYRINTH, {6300.f, 5000.f}), nullptr);
    top->mazeArrows = 1.f;
    const kinra::Vector2<float> wolfCentre(6600.f, 5000.f);
    Werewolf* wolf = add(werewolfAt(wolfCentre, false));
    // The man stands still; no spark behind the arrow.
    scriptedRand = std::deque<int>(400, 0);
    aim = wolfCentre;
    play({}, 2);
    EXPECT_GT(keyPixels(*wolf, ManWalk), 20) << "the man shows";

    testsupport::SceneRun run = play({hold(0, 0, "S"), hold(2, 2, "A")}, 5);
    EXPECT_EQ(top->graphic->getAnimationName(), "PlayerTOPARROW");
    EXPECT_GT(keyPixels(*top, HeroBow), 10) << "the bow drawn";
    EXPECT_EQ(top->mazeArrows, 0.f);
    EXPECT_EQ(top->arrows, 10) << "the maze stock went first";
    saveScreenshot("maze_arrow");
    EXPECT_EQ(run.leftListFrame(), -1) << "still flying";

    run = play({}, 30);
    EXPECT_GE(run.leftListFrame(), 0) << "the werewolf is gone";
}

TEST_F(OtherHeroesDisplayTest, AHuntingWerewolfCatchesTheWalkingHeroAndTheMazeReloadsSilently)
{
    ASSERT_NE(enter(STATE_LABYRINTH, {6300.f, 5000.f}), nullptr);
    // He walks down against a wall: footsteps on, going nowhere.
    addWall(6000.f, 5020.f, 6600.f, 5100.f);
    Werewolf* wolf = add(werewolfAt({6450.f, 4950.f}, true));
    const SoundPlayer* steps = top->footsteps.get();
    scriptedRand = std::deque<int>(400, 0);

    int runFrame = -1;
    bool ranShot = false;
    int frames = 0;
    while (top->health > 0 && frames < 200)
    {
        play({hold(0, 0, "D")}, 1);
        if (runFrame < 0 && wolf->graphic->getAnimationName() == "Anim_Run_Wolf")
        {
            runFrame = frames;
            EXPECT_GT(wolf->chaseTime, 1.5f);
        }
        // The picture shows the frame before the update: the run turned toward the hero a few frames on.
        if (runFrame >= 0 && frames == runFrame + 3 && top->health > 0)
        {
            ranShot = true;
            EXPECT_TRUE(top->footstepPlaying);
            EXPECT_GT(keyPixels(*wolf, WolfRun), 20) << "the wolf runs";
            saveScreenshot("werewolf_hunt");
        }
        ++frames;
    }
    ASSERT_EQ(top->health, 0) << "caught";
    EXPECT_TRUE(ranShot);
    audio.events.clear();
    // The next frame asks for the maze again (the wolf, still on him, catches him again meanwhile: the rebuilt maze
    // restores his health).
    play({hold(0, 0, "D")}, 1);
    EXPECT_EQ(nextLevel, STATE_LABYRINTH);
    EXPECT_EQ(StateManager::getInstance()->getPendingSwitch(), STATE_LOADING);
    EXPECT_FALSE(top->footstepPlaying);
    const std::vector<std::string> events = audio.take(steps);
    EXPECT_NE(std::find(events.begin(), events.end(), "stop"), events.end()) << "the footsteps stopped";
}

TEST_F(OtherHeroesDisplayTest, InTheMirrorRoomFourKeysGiveTheFirstDiagonalAndAWalkingVampireTurns)
{
    ASSERT_NE(enter(STATE_LEVEL_MIRROR, {500.f, 420.f}), nullptr);
    Vampire* vampire = add(std::make_unique<Vampire>(800.f, 420.f));
    // The room loads the mirrors' picture.
    ombel::DataManager::getInstance()->loadImage("mir", std::string(DataRoot) + MirrorPicture, nullptr, false,
                                                 "General");
    Mirror mirror(650.f, 300.f, 64.f);
    mirror.angle = 45.f;
    mirror.updateGeometry();
    aim = kinra::Vector2<float>(800.f, 420.f);
    play({}, 2);
    EXPECT_GT(keyPixels(*vampire, "Asset/Entity/Mob/Animation_vampire/vampire_stand/Vampire_Stand.anm"), 20);

    vampire->walking = true;
    play({hold(0, 0, "UDLR")}, 1);
    EXPECT_EQ(top->body->getLinearVelocity(), kinra::Vector2<float>(-350.f, 350.f));
    EXPECT_EQ(top->graphic->getAnimationName(), "animation_PlayerTopMirr");
    EXPECT_EQ(vampire->graphic->getAnimationName(), Vampire::WalkAnimation);
    EXPECT_FLOAT_EQ(vampire->graphic->getRotation(), 270.f) << "-90 degrees";
    play({hold(0, 0, "UDLR")}, 1);
    EXPECT_NEAR(top->aimAngle, 90.f, 10.f) << "the mouse to his right";
    EXPECT_NEAR(top->graphic->getRotation(), 360.f - top->aimAngle, 0.01f);

    sf::RenderTexture* target = ombel::SFMLManager::getInstance()->getRenderTexture();
    target->draw(*mirror.sprite);
    target->display();
    saveScreenshot("mirror_room");
    EXPECT_GT(keyPixels(*top, HeroMirror), 20) << "the hero faces the mouse";
    EXPECT_GT(keyPixels(*vampire, VampireWalk), 20) << "the vampire walks, turned";
    EXPECT_GT(pixelsNear(mirror.sprite->getGlobalBounds(), key(MirrorPicture)), 20) << "the mirror, turned";
}

} // namespace
