#include "game/levels/Level2Forest.h"

#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/Sensor.h"
#include "datagen/levels/LevelLayout.h"
#include "game/common/ProgramState.h"
#include "game/entities/EntityDraw.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerScroll.h"
#include "game/entities/Pnj.h"
#include "game/levels/LevelKit.h"
#include "game/states/GameManager.h"
#include "game/states/LevelTransition.h"
#include "graphics/Sprite.h"
#include "support/GeneratedPictures.h"
#include "support/Ink.h"
#include "support/LevelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace
{

std::size_t bodiesIn(int group)
{
    kinra::PhysicGroup* found = kinra::PhysicManager::getInstance()->getGroup(group);
    return found != nullptr ? found->getObjects().size() : 0;
}

class Level2ForestTest : public testsupport::LevelFixture
{
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        // Screens over the whole path (7 x 3), so that the hero is never out of zone.
        useSectionText(testsupport::screensSection("level2-1", 7, 3));
        hero = currentScrollPlayer();
        ASSERT_NE(hero, nullptr);
    }

    Level2Forest* buildForest() { return build<Level2Forest>(STATE_LEVEL2_FOREST); }

    /// Puts the hero's body at rest at centre, without gravity, and without the level's characters (whose
    /// attacks would blur the count).
    void holdHeroAt(float x, float y)
    {
        testsupport::deleteCharacters();
        kinra::PhysicManager::getInstance()->setGravity(kinra::Vector2<float>(0.f, 0.f));
        hero->body->setPosition(kinra::Vector2<float>(x, y), true);
        hero->body->setLinearVelocity(kinra::Vector2<float>(0.f, 0.f));
    }

    PlayerScroll* hero = nullptr;
};

TEST_F(Level2ForestTest, BarrierClosesOnlyPastItsLineAndStaysClosed)
{
    struct Row
    {
        float x;
        bool active;
    };
    const Row rows[] = {{106.f, false}, {5700.f, false}, {5700.1f, true}, {5700.f, true}, {100.f, true}};
    Level2Forest* forest = buildForest();
    ASSERT_FALSE(forest->barrier->isActive());
    for (const Row& row : rows)
    {
        hero->x = row.x;
        forest->update();
        EXPECT_EQ(forest->barrier->isActive(), row.active) << "x " << row.x;
    }
}

/// The top of the forest's designed ground under x.
float designedGroundUnder(float x)
{
    const datagen::LevelLayout layout = datagen::LevelLayout::of("level2-1");
    float top = static_cast<float>(layout.worldHeight());
    for (const datagen::GroundRect& rect : layout.rects())
        if (x >= rect.x && x < rect.x + rect.width && rect.y > 0.f)
            top = std::min(top, rect.y);
    return top;
}

// The barrier is drawn only while it stands, from the frame it closes: with the generated picture's size, its drawn
// box lies within 3 px of its collider's sides and top (above the screen) and of the designed ground under it.
TEST_F(Level2ForestTest, TheBarrierIsDrawnOverItsColliderAboveTheGroundOnlyWhileItStands)
{
    const datagen::AssetRow* picture = testsupport::generatedRow("Wall_lvl1_f");
    ASSERT_NE(picture, nullptr);
    testsupport::registerGenerated(*picture);
    Level2Forest* forest = buildForest();
    const auto barrierDraws = [&]()
    {
        draws.clear();
        forest->draw();
        return drawsOf("barrier");
    };
    EXPECT_TRUE(barrierDraws().empty()) << "the open barrier is drawn before the level's first update";
    for (const float x : {106.f, 5700.f})
    {
        hero->x = x;
        forest->update();
        EXPECT_TRUE(barrierDraws().empty()) << "the open barrier is drawn with the hero at x " << x;
    }

    hero->x = 5700.1f;
    forest->update();
    const std::vector<DrawRecord> standing = barrierDraws();
    ASSERT_EQ(standing.size(), 1u) << "the closed barrier is drawn " << standing.size() << " times";
    const DrawRecord& drawn = standing.front();
    EXPECT_TRUE(drawn.shows);
    // Its picture's top left corner at the recorded position, scaled as recorded; its drawn pixels as generated.
    const testsupport::WorldBox inked = testsupport::worldBoxOf(drawn, testsupport::inkOfFrames(*picture).front());
    const float left = inked.left;
    const float right = inked.right;
    const float top = inked.top;
    const float bottom = inked.bottom;
    const kinra::Vector2<float> centre = forest->barrier->getPosition();
    const kinra::Vector2<float> size = testsupport::boundingSize(forest->barrier);
    const float ground = designedGroundUnder(centre.x);
    EXPECT_FLOAT_EQ(ground, 480.f);
    const float tolerance = 3.f;
    EXPECT_TRUE(std::fabs(left - (centre.x - size.x / 2.f)) <= tolerance &&
                std::fabs(right - (centre.x + size.x / 2.f)) <= tolerance)
        << "drawn from x " << left << " to " << right << ", its collider from " << centre.x - size.x / 2.f << " to "
        << centre.x + size.x / 2.f;
    EXPECT_TRUE(std::fabs(top - (centre.y - size.y / 2.f)) <= tolerance && std::fabs(bottom - ground) <= tolerance)
        << "drawn from y " << top << " to " << bottom << ", its collider's top " << centre.y - size.y / 2.f
        << ", the ground " << ground;

    // Closed for the rest of the level, wherever the hero goes.
    hero->x = 106.f;
    forest->update();
    EXPECT_EQ(barrierDraws().size(), 1u);
}

TEST_F(Level2ForestTest, HeroIsEquippedAndPlacedWhateverHeHadBefore)
{
    for (const bool before : {false, true})
    {
        hero->hasSword = before;
        hero->hasBow = before;
        hero->hasDoubleJump = before;
        buildForest();
        EXPECT_TRUE(hero->hasSword);
        EXPECT_TRUE(hero->hasBow);
        EXPECT_TRUE(hero->hasDoubleJump);
        EXPECT_FLOAT_EQ(hero->x, 106.f);
        EXPECT_FLOAT_EQ(hero->y, 200.f);
    }
}

TEST_F(Level2ForestTest, ThornsCostOnePointWithinTheInvulnerabilityTime)
{
    buildForest();
    holdHeroAt(7039.5f, 387.f);
    hero->invulnerabilityTimer = 2.f;
    const int before = hero->health;
    // 0.75 s on the thorns: less than the second of invulnerability.
    for (int i = 0; i < 30; ++i)
        frame();
    EXPECT_EQ(hero->health, before - 1);
}

TEST_F(Level2ForestTest, DeathTrapStartsTheDeathOnce)
{
    buildForest();
    holdHeroAt(7200.f, 1440.f);
    frame();
    frame();
    ASSERT_NE(hero->graphic, nullptr);
    EXPECT_EQ(hero->graphic->getAnimationName(), "player_death");
    EXPECT_EQ(pendingSwitch(), 0);

    // Touching it again before the death's first frame does not start it anew.
    holdHeroAt(7200.f, 1440.f);
    hero->deathTime = 0.f;
    hero->replaceAnimation("walk_sword_down");
    LevelKit::onDeathTrapContact(nullptr, nullptr);
    const ombel::Sprite* started = hero->graphic;
    hero->deathPosition[0] = -1.f;
    LevelKit::onDeathTrapContact(nullptr, nullptr);
    EXPECT_EQ(hero->graphic, started);
    EXPECT_FLOAT_EQ(hero->deathPosition[0], -1.f);
}

TEST_F(Level2ForestTest, ExitAsksForTheMirrorRoom)
{
    buildForest();
    holdHeroAt(8359.f, 203.f);
    frame();
    frame();
    EXPECT_EQ(pendingSwitch(), STATE_LOADING);
    EXPECT_EQ(nextLevel, STATE_LEVEL_MIRROR);
}

TEST_F(Level2ForestTest, BuildsItsCastAndTakesItsOwnBodiesAway)
{
    const std::size_t exits = bodiesIn(PhysicsGroup::LevelExits);
    const std::size_t objects = bodiesIn(PhysicsGroup::LevelObjects);
    Level2Forest* forest = buildForest();
    GameManager* game = GameManager::getInstance();
    // Boar, two rats, bee, tent bandit, peasant, bandit; two bonuses; death trap and two thorn patches.
    EXPECT_EQ(game->characters.size(), 7u);
    EXPECT_EQ(game->objects.size(), 2u);
    EXPECT_EQ(game->triggers.size(), 3u);
    ASSERT_NE(forest->peasant, nullptr);
    EXPECT_EQ(forest->peasant->dialogs.size(), 4u);
    EXPECT_EQ(forest->peasant->behaviour, 4);
    EXPECT_EQ(bodiesIn(PhysicsGroup::LevelExits), exits + 1);
    EXPECT_EQ(bodiesIn(PhysicsGroup::LevelObjects), objects + 1);

    dropLevel();
    EXPECT_EQ(bodiesIn(PhysicsGroup::LevelExits), exits);
    EXPECT_EQ(bodiesIn(PhysicsGroup::LevelObjects), objects);
    EXPECT_TRUE(game->characters.empty());
    EXPECT_TRUE(game->triggers.empty());
}

} // namespace
