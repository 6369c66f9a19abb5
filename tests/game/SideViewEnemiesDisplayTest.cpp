// The end soldier, the rat, the ice dragon and the wild boar on the generated data, drawn for real against the
// side-view hero: each scene checks the kind's art against the manifest's key colour and keeps screenshots in
// build/game-artifacts/SideViewEnemiesDisplayTest/.
#include "Core/SFMLManager.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "Physics/ColliderObject.h"
#include "enemies/support/LedgeState.h"
#include "game/enemies/EndSoldier.h"
#include "game/enemies/IceDragon.h"
#include "game/enemies/Rat.h"
#include "game/enemies/WildBoar.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerScroll.h"
#include "game/states/GameManager.h"
#include "graphics/Sprite.h"
#include "support/display/GeneratedScene.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

using testsupport::hold;
using V = kinra::Vector2<float>;

const char* const SoldierStrike = "Asset/Entity/Mob/EndSoldier/EndSoldierAttack/EndSoldierAttack.anm";
const char* const RatWarCry = "Asset/Entity/Mob/Animations_rat/rat_warcry/rat_warcry.anm";
const char* const RatCharge = "Asset/Entity/Mob/Animations_rat/rat_hit/rat_hit.anm";
const char* const RatDying = "Asset/Entity/Mob/Animations_rat/rat_dying/rat_dying.anm";
const char* const DragonBlow = "Asset/Entity/Mob/Mob_Glace/Mob_Glace_Souffle/Mob_Glace_Souffle.anm";
const char* const DragonBlast = "Asset/Entity/Mob/Mob_Glace/Souffle/Souffle.anm";
const char* const DragonBite = "Asset/Entity/Mob/Mob_Glace/Mob_Glace_Attaque/Mob_Glace_Attaque.anm";
const char* const BoarStun = "Asset/Entity/Mob/Animations_Boar/Boar_hit_and_recovers/Boar_hit.anm";

constexpr float Frame = 0.025f;
/// Binary-exact frames for the rat's timings.
constexpr float RatFrame = 0.03125f;

/// Level geometry of a scene's own: a collider of the level colliders' group, painted grey behind the entities.
class Block : public Entity
{
public:
    explicit Block(const sf::FloatRect& box)
        : Entity(box.left + box.width / 2.f, box.top + box.height / 2.f, 100.f), shape(sf::Vector2f(box.width, box.height))
    {
        auto* collider = new kinra::ColliderObject(new kinra::BoundingConvex(box.width, box.height));
        collider->setPosition(V(x, y), true);
        addBody(collider, PhysicsGroup::LevelColliders);
        shape.setPosition(box.left, box.top);
        shape.setFillColor(sf::Color(96, 96, 104));
    }

    void draw() override
    {
        if (sf::RenderTexture* target = ombel::SFMLManager::getInstance()->getRenderTexture())
            target->draw(shape);
    }

    sf::RectangleShape shape;
};

class SideViewEnemiesDisplayTest : public testsupport::GeneratedScene
{
protected:
    /// A block handed to the game manager's objects, which own it.
    Block* addBlock(const sf::FloatRect& box)
    {
        auto* block = new Block(box);
        GameManager::getInstance()->objects.push_back(block);
        return block;
    }

};

TEST_F(SideViewEnemiesDisplayTest, AnEndSoldierOnItsLedgeStrikesTheHeroThenFallsToHisSword)
{
    // A step 40 high on the floor, its centre as the cave's ledge.
    Block* ledge = addBlock(sf::FloatRect(1046.f, 960.f, 408.f, 40.f));
    makeCurrentState(std::nullopt, std::make_unique<testsupport::LedgeState>(ledge->bodies.front()));
    loadAnimationFile(SoldierStrike);
    EndSoldier* soldier = add(std::make_unique<EndSoldier>());
    // Placed as a level does: the body's centre half the sprite (200 x 200) right of and below the point.
    placeEntity(soldier, 1080.f, 799.f, 0.f);
    // The hero walks to the step; the soldier walks to him and strikes.
    const testsupport::SceneRun approach = play({hold(0, 30, "R")}, 50, Frame);
    ASSERT_EQ(approach.leftListFrame(), -1);
    EXPECT_EQ(soldier->graphic->getAnimationName(), "EndSoldierAttack");
    EXPECT_EQ(soldier->walkStep, 0.f) << "rooted by its strike";
    EXPECT_EQ(approach.hurtFrames().size(), 1u) << "its sword cost the hero 1";
    EXPECT_GT(keyPixels(*soldier, SoldierStrike), 200);
    saveScreenshot("end_soldier_strike");
    // Two sword hits remove it.
    const testsupport::SceneRun fight = play({hold(0, 20, "A")}, 40, Frame);
    EXPECT_NE(fight.leftListFrame(), -1);
    saveScreenshot("end_soldier_gone");
}

TEST_F(SideViewEnemiesDisplayTest, ARatCriesLeapsChargesAndIsShotThenGoes2Point2SecondsLater)
{
    Rat* rat = add(std::make_unique<Rat>());
    placeEntity(rat, 1220.f, 924.f, 0.f);
    // Frames counted across the plays; the first frame whose update began the dying.
    int frames = 0;
    int leapFrame = -1;
    int dyingFrame = -1;
    eachFrame = [&](int)
    {
        if (watchedListed())
        {
            if (leapFrame < 0 && rat->bodies.front()->getLinearVelocity().y < -400.f)
                leapFrame = frames - 1;
            if (dyingFrame < 0 && rat->graphic->getAnimationName() == "rat_dying")
                dyingFrame = frames - 1;
        }
        ++frames;
    };
    play({}, 20, RatFrame);
    EXPECT_EQ(rat->graphic->getAnimationName(), "rat_warcry");
    EXPECT_GT(keyPixels(*rat, RatWarCry), 100);
    saveScreenshot("rat_warcry");
    // Frames of 1/32 s: the leap strictly after 1.0 s (from the 34th update), the charge from 1.2 s.
    play({}, 40, RatFrame);
    EXPECT_EQ(leapFrame, 33);
    EXPECT_EQ(rat->graphic->getAnimationName(), "rat_hit");
    EXPECT_TRUE(rat->charging);
    EXPECT_GT(keyPixels(*rat, RatCharge), 100);
    saveScreenshot("rat_charge");
    // Shot: an arrow at the rat's body.
    aim = rat->bodies.front()->getPosition();
    play({hold(0, 30, "S")}, 40, RatFrame);
    ASSERT_LT(rat->health, 100) << "the arrow hit it";
    EXPECT_EQ(rat->graphic->getAnimationName(), "rat_dying");
    EXPECT_GT(keyPixels(*rat, RatDying), 50);
    saveScreenshot("rat_dying");
    const int before = frames;
    const testsupport::SceneRun after = play({}, 120, RatFrame);
    ASSERT_NE(after.leftListFrame(), -1);
    ASSERT_NE(dyingFrame, -1);
    // Removed by the 71st update of its dying, the first past 2.2 s.
    EXPECT_EQ(before + after.leftListFrame() - dyingFrame, 70);
}

TEST_F(SideViewEnemiesDisplayTest, AnIceDragonsBlastPushesTheHeroWithoutDamageItsBiteCostsOneThenItIsStruck)
{
    // It lists itself; taken out and handed over again only to be watched.
    IceDragon* dragon = new IceDragon();
    GameManager::getInstance()->characters.pop_back();
    add(std::unique_ptr<IceDragon>(dragon));
    placeEntity(dragon, 1070.f, 849.f, 0.f);
    const float heroStart = hero->body->getPosition().x;
    const testsupport::SceneRun blast = play({}, 30, Frame);
    EXPECT_TRUE(dragon->blowing);
    EXPECT_TRUE(blast.hurtFrames().empty()) << "the blast does no damage";
    EXPECT_LT(hero->body->getPosition().x, heroStart - 20.f) << "pushed away";
    EXPECT_GT(keyPixels(*dragon, DragonBlow), 200);
    EXPECT_GT(pixelsNear(dragon->breathSprite->getGlobalBounds(), key(DragonBlast)), 200);
    saveScreenshot("ice_dragon_blast");
    // The blast ends; the hero walks back into reach and is bitten once.
    int bites = 0;
    eachFrame = [&](int) { bites += dragon->biteTimer == 1.2f ? 1 : 0; };
    const testsupport::SceneRun back = play({hold(0, 200, "R")}, 120, Frame);
    (void)back;
    ASSERT_GE(bites, 1);
    EXPECT_EQ(hero->health, 2);
    EXPECT_GT(keyPixels(*dragon, DragonBite), 200);
    saveScreenshot("ice_dragon_bite");
    eachFrame = nullptr;
    const testsupport::SceneRun struck = play({hold(0, 20, "A")}, 30, Frame);
    EXPECT_NE(struck.leftListFrame(), -1) << "one hit removes it";
}

TEST_F(SideViewEnemiesDisplayTest, ABoarKnocksTheHeroBackAndIsStunnedAgainstAWall)
{
    // Ground of its own in the stretch where it charges, a wall behind the hero.
    addBlock(sf::FloatRect(3800.f, 1000.f, 2000.f, 100.f));
    addBlock(sf::FloatRect(4080.f, 700.f, 100.f, 300.f));
    hero->body->setPosition(V(4400.f, 932.f), true);
    WildBoar* boar = add(std::make_unique<WildBoar>());
    placeEntity(boar, 4800.f, 880.f, 0.f);
    int stunnedAt = -1;
    eachFrame = [&](int frame)
    {
        if (stunnedAt < 0 && watchedListed() && boar->stunned)
            stunnedAt = frame;
    };
    const testsupport::SceneRun run = play({}, 70, Frame);
    ASSERT_NE(stunnedAt, -1);
    EXPECT_EQ(run.hurtFrames().size(), 1u);
    EXPECT_LT(hero->body->getPosition().x, 4300.f) << "knocked back";
    EXPECT_NEAR(boar->bodies.front()->getPosition().x, 4255.f, 3.f) << "against the wall";
    EXPECT_EQ(boar->graphic->getAnimationName(), "Boar_hit");
    EXPECT_GT(keyPixels(*boar, BoarStun), 200);
    saveScreenshot("wild_boar_stunned");
}

} // namespace
