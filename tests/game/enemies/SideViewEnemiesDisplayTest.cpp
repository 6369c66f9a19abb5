// The end soldier, the rat, the ice dragon and the wild boar on the generated data, drawn for real against the
// side-view hero: each scene checks the kind's art against the manifest's key colour and keeps screenshots in
// build/game-artifacts/SideViewEnemiesDisplayTest/.
#include "Core/SFMLManager.h"
#include "Physics/BoundingConvex.h"
#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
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
        : Entity(box.left + box.width / 2.f, box.top + box.height / 2.f, 100.f),
          shape(sf::Vector2f(box.width, box.height))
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

    /// Plays frames frames of dt one at a time without keys while the watched entity stays listed, probing its
    /// sprite for file's key colour (the generated frames flash or fade, so one frame may show little of it); the
    /// frame showing the most is saved as the screenshot name. Returns that most.
    int playShowing(const Entity& entity, const std::string& file, int frames, float dt, const std::string& name,
                    int tolerance = 24)
    {
        int most = -1;
        for (int frame = 0; frame < frames && watchedListed(); ++frame)
        {
            play({}, 1, dt);
            if (!watchedListed())
                break;
            const int shown = keyPixels(entity, file, tolerance);
            if (shown > most)
            {
                most = shown;
                saveScreenshot(name);
            }
        }
        return most;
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
    // The hero, facing the mouse over the soldier, walks to the step; the soldier walks to him and strikes.
    aim = V(1250.f, 900.f);
    const testsupport::SceneRun approach = play({hold(0, 30, "R")}, 50, Frame);
    ASSERT_EQ(approach.leftListFrame(), -1);
    EXPECT_EQ(soldier->graphic->getAnimationName(), "EndSoldierAttack");
    EXPECT_EQ(soldier->walkStep, 0.f) << "rooted by its strike";
    EXPECT_EQ(approach.hurtFrames().size(), 1u) << "its sword cost the hero 1";
    EXPECT_GT(playShowing(*soldier, SoldierStrike, 8, Frame, "end_soldier_strike"), 200);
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
    play({}, 12, RatFrame);
    EXPECT_GT(playShowing(*rat, RatWarCry, 8, RatFrame, "rat_warcry"), 100);
    EXPECT_EQ(rat->graphic->getAnimationName(), "rat_warcry");
    // Frames of 1/32 s: the leap strictly after 1.0 s (from the 34th update), the charge from 1.2 s.
    play({}, 32, RatFrame);
    EXPECT_EQ(leapFrame, 33);
    EXPECT_GT(playShowing(*rat, RatCharge, 8, RatFrame, "rat_charge"), 100);
    EXPECT_EQ(rat->graphic->getAnimationName(), "rat_hit");
    EXPECT_TRUE(rat->charging);
    // Shot: an arrow at the rat's body.
    aim = rat->bodies.front()->getPosition();
    for (int frame = 0; frame < 32 && rat->health >= 100; ++frame)
        play({hold(0, 0, "S")}, 1, RatFrame);
    ASSERT_LT(rat->health, 100) << "the arrow hit it";
    // A whole loop of the dying animation (0.8 s), before the fade.
    EXPECT_GT(playShowing(*rat, RatDying, 26, RatFrame, "rat_dying"), 50);
    EXPECT_EQ(rat->graphic->getAnimationName(), "rat_dying");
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
    aim = V(1600.f, 900.f);
    const float heroStart = hero->body->getPosition().x;
    const testsupport::SceneRun blast = play({}, 24, Frame);
    EXPECT_TRUE(dragon->blowing);
    EXPECT_TRUE(blast.hurtFrames().empty()) << "the blast does no damage";
    EXPECT_LT(hero->body->getPosition().x, heroStart - 20.f) << "pushed away";
    EXPECT_GT(playShowing(*dragon, DragonBlow, 8, Frame, "ice_dragon_blast"), 200);
    EXPECT_GT(pixelsNear(dragon->breathSprite->getGlobalBounds(), key(DragonBlast), 40), 200);
    // The hero walks back to 90 from its centre and stands there: bitten once.
    int bites = 0;
    int framesBitten = 0;
    for (int frame = 0; frame < 200 && framesBitten < 48; ++frame)
    {
        const float gap = dragon->bodies.front()->getPosition().x - hero->body->getPosition().x;
        play(gap > 90.f ? testsupport::InputScript{hold(0, 0, "R")} : testsupport::InputScript{}, 1, Frame);
        bites += dragon->biteTimer == 1.2f ? 1 : 0;
        framesBitten += bites > 0 ? 1 : 0;
    }
    EXPECT_FALSE(dragon->blowing);
    ASSERT_EQ(bites, 1) << "one bite in 1.2 s";
    EXPECT_EQ(hero->health, 2);
    EXPECT_GT(playShowing(*dragon, DragonBite, 8, Frame, "ice_dragon_bite"), 200);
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
    // Its body (150 x 100) made half its picture (200 x 160) right of and below the place: just over the ground.
    placeEntity(boar, 4800.f, 865.f, 0.f);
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
    EXPECT_GT(playShowing(*boar, BoarStun, 8, Frame, "wild_boar_stunned"), 200);
}

} // namespace
