// Covers the isometric and prison heroes of the other heroes' scenes: the village hero running, shooting unarmed and
// armed at a guard, caught by an alerted guard, a far guard moving undrawn; the prison hero fighting two demoniac
// guards and dying. Drawn on the generated data, a screenshot per kind.
#include "Core/DataManager.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "game/common/DataPaths.h"
#include "game/common/ProgramState.h"
#include "game/enemies/DemoniacGuard.h"
#include "game/enemies/Guard_ISO.h"
#include "game/entities/Arrow.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerISO.h"
#include "game/entities/PlayerJail.h"
#include "game/states/GameManager.h"
#include "game/states/LevelTransition.h"
#include "game/states/StateManager.h"
#include "graphics/Sprite.h"
#include "support/EventInjection.h"
#include "support/display/GeneratedScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Vec = kinra::Vector2<float>;

const std::string IsoFolder = "Asset/Entity/Player/PlayerIso/";
const std::string GuardFolder = "Asset/Entity/Character/Enemy/Guard_iso/";
const std::string RunRight = IsoFolder + "AnimGoLeft/AnimGoRight";
const std::string Caught = IsoFolder + "keoli_arrestation_laterale/AnimFreezeRight";
const std::string GuardSide = GuardFolder + "garde_marche_laterale/AnimGuard_laterale";
const std::string GuardFront = GuardFolder + "garde_marche_frontale/AnimGuard_bas";
const std::string GuardImage = GuardFolder + "garde_marche_frontale/garde_marche_frontale0001.png";
const std::string DemonWalk = "Asset/Entity/Character/Enemy/Demoniac_Guard/Walking/GuardWalking.anm";
const std::string HeroDeath = "Asset/Entity/Player/Player_2D/Death/player_death.anm";
const std::string HeroSword = "Asset/Entity/Player/Player_2D/Attaque_epee/sortie_coup/sword_out_hit.anm";

/// The village's spot: above the side-view level's colliders, clear of them.
const Vec VillageSpot(600.f, -500.f);
/// The prison hero's spot, on the prison's floor strip and clear of the side-view level's ledge.
const Vec PrisonSpot(600.f, 600.f);

class VillagePrisonHeroesDisplayTest : public testsupport::GeneratedScene
{
protected:
    /// The village: no gravity, its state flag, the isometric hero at VillageSpot, the guards' animations and
    /// picture, and the guards' circles sensing the hero's body.
    PlayerISO* enterVillage()
    {
        kinra::PhysicManager::getInstance()->setGravity(Vec(0.f, 0.f));
        makeCurrentState(STATE_LEVEL3);
        switchPlayerKind(GROUP_ISOMETRIC);
        auto* iso = currentPlayerAs<PlayerISO>();
        EXPECT_NE(iso, nullptr);
        if (iso == nullptr)
            return nullptr;
        Guard_ISO::loadAnimations();
        EXPECT_TRUE(ombel::DataManager::getInstance()->loadImage("guard_iso", std::string(DataRoot) + GuardImage,
                                                                 nullptr, false, "General"));
        iso->bodies.front()->setPosition(VillageSpot, true);
        return iso;
    }

    /// A guard of route at position walking along direction, handed to the characters and watched. Called after
    /// the first guard exists, pairs the circles with the hero's body as the village does.
    Guard_ISO* addGuard(const Vec& position, const Vec& direction, int route)
    {
        auto guard = std::make_unique<Guard_ISO>();
        guard->route = route;
        guard->direction = direction;
        guard->restDirection = direction;
        placeEntity(guard.get(), position.x, position.y, 0.f);
        guard->bodies[Guard_ISO::MainBody]->setPosition(position, true);
        kinra::PhysicManager::getInstance()
            ->getGroup(PhysicsGroup::GuardDetection)
            ->addInteractingGroup(PhysicsGroup::PlayerBody, false);
        return add(std::move(guard));
    }

    /// Queues events for the next frame's pump.
    void send(const std::vector<sf::Event>& events) { windowEvents.queue(events); }

    static int arrowsIn(const std::vector<Entity*>& list)
    {
        return static_cast<int>(std::count_if(list.begin(), list.end(),
                                              [](const Entity* entity) { return dynamic_cast<const Arrow*>(entity); }));
    }
};

TEST_F(VillagePrisonHeroesDisplayTest, TheVillageHeroRunsAndOnlyAnArmedShotRemovesAGuard)
{
    PlayerISO* iso = enterVillage();
    ASSERT_NE(iso, nullptr);
    EXPECT_EQ(iso->graphic->getAnimationName(), "AnimStandFace");

    // Running right: D and Left Shift held.
    eachFrame = [this](int frame)
    {
        if (frame == 0)
            send({testsupport::keyPressed(sf::Keyboard::D), testsupport::keyPressed(sf::Keyboard::LShift)});
    };
    play({}, 20);
    EXPECT_EQ(iso->bodies.front()->getLinearVelocity(), Vec(405.f, 0.f));
    EXPECT_GT(iso->x, VillageSpot.x + 50.f);
    EXPECT_EQ(iso->graphic->getAnimationName(), "AnimGoRight");
    EXPECT_GT(keyPixels(*iso, RunRight), 150) << "the running hero shows on screen";
    saveScreenshot("village-hero-runs");

    eachFrame = [this](int frame)
    {
        if (frame == 0)
            send({testsupport::keyReleased(sf::Keyboard::D), testsupport::keyReleased(sf::Keyboard::LShift)});
    };
    play({}, 30);
    iso->bodies.front()->setLinearVelocity(Vec(0.f, 0.f));

    // A standing guard 300 to the right, level with the hero and looking away: the village is not alerted.
    const Vec heroAt(iso->x, iso->y);
    Guard_ISO* guard = addGuard(heroAt + Vec(300.f, 0.f), Vec(1.f, 0.f), 6);
    focus = heroAt + Vec(150.f, -50.f);
    aim = heroAt + Vec(300.f, 0.f);
    eachFrame = [this](int frame)
    {
        if (frame == 1)
            send({testsupport::mousePressed(sf::Mouse::Right)});
        if (frame == 2)
            send({testsupport::mouseReleased(sf::Mouse::Right)});
    };
    testsupport::SceneRun unarmed = play({}, 6);
    EXPECT_EQ(iso->arrows, 9);
    EXPECT_EQ(iso->graphic->getAnimationName(), "AnimShootRight");
    EXPECT_EQ(arrowsIn(GameManager::getInstance()->objects), 1);
    EXPECT_GT(keyPixels(*guard, GuardSide), 150) << "the guard shows on screen";
    saveScreenshot("village-unarmed-shot");
    eachFrame = nullptr;
    unarmed = play({}, 20);
    EXPECT_EQ(unarmed.leftListFrame(), -1) << "an unarmed hero's arrow spares the guard";
    EXPECT_TRUE(guard->alive);
    EXPECT_EQ(arrowsIn(GameManager::getInstance()->objects), 0) << "the arrow is spent on the guard";
    EXPECT_FALSE(guardAlerted);

    iso->armed = 1;
    eachFrame = [this](int frame)
    {
        if (frame == 0)
            send({testsupport::mousePressed(sf::Mouse::Right)});
        if (frame == 1)
            send({testsupport::mouseReleased(sf::Mouse::Right)});
    };
    const testsupport::SceneRun armed = play({}, 25);
    EXPECT_GE(armed.leftListFrame(), 5) << "an armed hero's arrow removes the guard";
    EXPECT_EQ(iso->arrows, 8);
}

TEST_F(VillagePrisonHeroesDisplayTest, AnAlertedGuardChasesAndCatchesTheVillageHero)
{
    PlayerISO* iso = enterVillage();
    ASSERT_NE(iso, nullptr);
    // The guard faces the hero; its circle reaches him at once.
    Guard_ISO* guard = addGuard(VillageSpot + Vec(150.f, 0.f), Vec(-1.f, 0.f), 6);
    focus = VillageSpot + Vec(75.f, -40.f);
    play({}, 5);
    EXPECT_TRUE(guardAlerted);
    EXPECT_TRUE(guard->chasing);
    EXPECT_LT(guard->x, VillageSpot.x + 150.f);
    EXPECT_GT(keyPixels(*guard, GuardSide), 150) << "the chasing guard shows on screen";
    saveScreenshot("village-guard-chases");

    const testsupport::SceneRun caught = play({}, 40);
    EXPECT_EQ(iso->health, 0);
    EXPECT_TRUE(iso->frozen);
    EXPECT_FALSE(iso->controlsEnabled);
    EXPECT_EQ(iso->graphic->getAnimationName(), "AnimFreezeRight");
    EXPECT_EQ(caught.hurtFrames().size(), 1u);
    saveScreenshot("village-hero-caught");
    // The guard stands over him; taken away, it leaves the whole pose to see.
    guard->alive = false;
    play({}, 2);
    EXPECT_GT(keyPixels(*iso, Caught), 150) << "the arrest pose shows on screen";
    saveScreenshot("village-hero-arrested");
}

TEST_F(VillagePrisonHeroesDisplayTest, AGuardFarFromTheViewCentreMovesUndrawn)
{
    PlayerISO* iso = enterVillage();
    ASSERT_NE(iso, nullptr);
    focus = VillageSpot;
    Guard_ISO* near = addGuard(VillageSpot + Vec(500.f, 0.f), Vec(0.f, 1.f), 1);
    Guard_ISO* far = addGuard(VillageSpot + Vec(700.f, 0.f), Vec(0.f, 1.f), 1);
    draws.clear();
    play({}, 10);
    EXPECT_FLOAT_EQ(far->y, VillageSpot.y + 20.f) << "it patrols 2 a frame";
    EXPECT_FLOAT_EQ(near->y, VillageSpot.y + 20.f);
    const auto drawnAt = [this](const Guard_ISO* guard)
    {
        return std::any_of(draws.begin(), draws.end(),
                           [guard](const DrawRecord& record)
                           { return record.position.x == guard->graphic->getPosition(1).x; });
    };
    EXPECT_TRUE(drawnAt(near));
    EXPECT_FALSE(drawnAt(far));
    EXPECT_GT(keyPixels(*near, GuardFront), 150) << "the near guard walks down on screen";
    saveScreenshot("village-guards-near-and-far");
}

TEST_F(VillagePrisonHeroesDisplayTest, ThePrisonHeroFightsTwoGuardsAndDies)
{
    kinra::PhysicManager::getInstance()->setGravity(Vec(0.f, 0.f));
    makeCurrentState(STATE_LEVEL3_PRISON);
    switchPlayerKind(GROUP_PRISON);
    auto* jail = currentPlayerAs<PlayerJail>();
    ASSERT_NE(jail, nullptr);
    jail->setPosition(PrisonSpot.x, PrisonSpot.y, 100.f);
    const int destroyed = demoniacGuardsDestroyed;

    // A sturdy guard and, watched, a plain one, both coming from the right.
    auto sturdy = std::make_unique<DemoniacGuard>();
    sturdy->health = 3;
    sturdy->targetX = 650.f;
    sturdy->setPosition(PrisonSpot.x + 180.f, PrisonSpot.y + 40.f, 0.f);
    DemoniacGuard* second = sturdy.get();
    GameManager::getInstance()->characters.push_back(sturdy.release());
    auto plain = std::make_unique<DemoniacGuard>();
    plain->targetX = 650.f;
    plain->setPosition(PrisonSpot.x + 140.f, PrisonSpot.y, 0.f);
    add(std::move(plain));

    focus = PrisonSpot + Vec(100.f, -60.f);
    // A press in each of the next two runs, once both are near: the first removes the plain guard and hurts the
    // sturdy one, the second hurts it again; then the sturdy guard wins.
    const testsupport::InputScript presses = {testsupport::hold(12, 12, "A")};
    const testsupport::SceneRun fight = play(presses, 18);
    EXPECT_GE(fight.leftListFrame(), 12) << "the plain guard falls to the first press";
    EXPECT_EQ(demoniacGuardsDestroyed, destroyed + 1);
    EXPECT_EQ(second->health, 2);
    EXPECT_EQ(jail->graphic->getAnimationName(), "sword_out_hit");
    EXPECT_GT(keyPixels(*jail, HeroSword), 150) << "the sword attack shows on screen";
    EXPECT_GT(keyPixels(*second, DemonWalk), 150) << "the guard shows on screen";
    saveScreenshot("prison-hero-fights");

    play(presses, 20);
    EXPECT_EQ(second->health, 1);

    // Once the hero is down the guard is taken away, so that his death shows clear of its picture.
    int deathFrame = -1;
    for (int frame = 0; frame < 200 && StateManager::getInstance()->getPendingSwitch() == 0; ++frame)
    {
        if (jail->health < 1 && second != nullptr)
        {
            second->health = 0;
            second = nullptr;
        }
        play({}, 1);
        if (deathFrame < 0 && jail->graphic->getAnimationName() == "player_death")
            deathFrame = frame;
        // The guard is gone from the next frame on; the first picture of the fall shows the key colour.
        if (deathFrame >= 0 && frame == deathFrame + 2)
        {
            EXPECT_GT(keyPixels(*jail, HeroDeath), 150) << "the dying hero shows on screen";
            saveScreenshot("prison-hero-dies");
        }
    }
    EXPECT_EQ(jail->health, 0);
    ASSERT_GE(deathFrame, 0);
    EXPECT_EQ(demoniacGuardsDestroyed, destroyed + 2);
    EXPECT_EQ(StateManager::getInstance()->getPendingSwitch(), STATE_LOADING);
    EXPECT_EQ(nextLevel, STATE_LEVEL3_PRISON);
}

} // namespace
