// The boss fight on the generated data, drawn for real: the mage shot, a fireball on the hero, a sorceress struck, a
// charge, the kill key's ending, the health gauge's cover, and a screenshot of each picture of the fight, each probed
// against the generator's key colour.
#include "Physics/DynamicObject.h"
#include "game/common/ProgramState.h"
#include "game/enemies/Ball.h"
#include "game/enemies/Boss.h"
#include "game/enemies/EffectSprite.h"
#include "game/enemies/Lightning.h"
#include "game/enemies/MinionSorceress.h"
#include "game/enemies/Pool.h"
#include "game/entities/PlayerScroll.h"
#include "game/levels/LevelBoss.h"
#include "game/states/Camera.h"
#include "game/states/GameManager.h"
#include "game/states/StateManager.h"
#include "graphics/Sprite.h"
#include "support/EventInjection.h"
#include "support/GeneratedPictures.h"
#include "support/display/GeneratedScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace
{

using testsupport::hold;
using Vec = kinra::Vector2<float>;

/// The spells' animations, loaded by the boss level.
const char* const SpellFiles[] = {
    "Asset/Entity/Spell/Fireball/fireball.anm",
    "Asset/Entity/Spell/Fireball/ignite/ignite_fireball.anm",
    "Asset/Entity/Spell/Fireball/birth/birth_fireball.anm",
    "Asset/Entity/Spell/Thunder/lightning.anm",
    "Asset/Entity/Spell/Pool/Fire/pool_fire.anm",
    "Asset/Entity/Spell/Pool/Electricity/pool_electricity.anm",
};
const std::string MiniBoss = "Asset/Entity/Character/Enemy/MiniBoss/";
/// Pixels of a key colour that make a picture count as shown.
constexpr int MinimumArt = 50;

/// The boss level's part of each frame: the boss's update, then its draw (not during the changes of form), before
/// the game manager's update.
class BossFightDisplayTest : public testsupport::GeneratedScene
{
protected:
    void SetUp() override
    {
        GeneratedScene::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        for (const char* file : SpellFiles)
            loadAnimationFile(file);
        LevelBoss::registerFightPairs();
        boss = Boss::getInstance();
        LevelBoss::resetBoss();
        boss->phase = BOSS_MAGE;
        // No spell unless a scene casts one.
        boss->decisionTimer = 1000.f;
        beforeUpdate = [this]()
        {
            boss->update();
            if (boss->phase != BOSS_TO_MAGE && boss->phase != BOSS_TO_DEMON)
                boss->draw();
        };
    }

    void TearDown() override
    {
        testsupport::deleteCharacters();
        GeneratedScene::TearDown();
    }

    Vec heroCentre() const { return hero->body->getPosition(); }
    kinra::PhysicObject* bossBody() const { return boss->bodies.front(); }
    void placeBoss(Vec centre) { bossBody()->setPosition(centre, true); }

    /// The key colour's pixels of file inside a square of half side around centre in the last picture.
    int artAround(Vec centre, float half, const std::string& file) const
    {
        return pixelsNear(sf::FloatRect(centre.x - half, centre.y - half, 2.f * half, 2.f * half), key(file));
    }

    Boss* boss = nullptr;
};

TEST_F(BossFightDisplayTest, ArrowsHurtTheMageByThreeAStep)
{
    placeBoss(heroCentre() + Vec(400.f, -60.f));
    aim = bossBody()->getPosition();
    play({hold(5, 40, "S")}, 80);
    EXPECT_LT(boss->health, Boss::FullHealth);
    EXPECT_EQ((Boss::FullHealth - boss->health) % 3, 0) << boss->health;
    EXPECT_EQ(boss->phase, BOSS_MAGE);
    EXPECT_GE(artAround(bossBody()->getPosition(), 100.f, MiniBoss + "mage_idle/mage_idle.anm"), MinimumArt);
    saveScreenshot("mage");
}

TEST_F(BossFightDisplayTest, AFireballHurtsTheHeroOnce)
{
    placeBoss(heroCentre() + Vec(450.f, -150.f));
    Ball* ball = Ball::cast(boss);
    ASSERT_NE(ball, nullptr);
    // The ball's picture in each state: birth, ignite, flight.
    const char* const pictures[] = {"Asset/Entity/Spell/Fireball/birth/birth_fireball.anm",
                                    "Asset/Entity/Spell/Fireball/ignite/ignite_fireball.anm",
                                    "Asset/Entity/Spell/Fireball/fireball.anm"};
    int flying = 0;
    eachFrame = [&](int)
    {
        const auto& characters = GameManager::getInstance()->characters;
        if (flying == 0 && std::find(characters.begin(), characters.end(), ball) != characters.end())
        {
            const int state = std::clamp(ball->effect->state, 0, 2);
            flying = artAround(ball->effect->sprite->getPosition(1), 40.f, pictures[state]);
            if (flying > 0)
                saveScreenshot("fireball");
        }
    };
    const testsupport::SceneRun run = play({}, 160);
    ASSERT_EQ(run.hurtFrames().size(), 1u);
    EXPECT_EQ(hero->health, run.startHealth - 1);
    const auto& characters = GameManager::getInstance()->characters;
    EXPECT_EQ(std::find(characters.begin(), characters.end(), ball), characters.end());
    EXPECT_GT(flying, 0);
}

TEST_F(BossFightDisplayTest, AStruckSorceressIsGoneTheUpdateAfter)
{
    placeBoss(heroCentre() + Vec(700.f, -300.f));
    auto sorceress = std::make_unique<MinionSorceress>();
    // On the side the hero faces.
    sorceress->bodies.front()->setPosition(heroCentre() + Vec(-80.f, -40.f), true);
    MinionSorceress* raw = add(std::move(sorceress));
    const Vec spot = raw->bodies.front()->getPosition();
    int art = 0;
    int current = 0;
    int hitFrame = -1;
    eachFrame = [&](int frame)
    {
        current = frame;
        // Held within the sword's reach (she would keep her distance).
        if (!watchedListed())
            return;
        raw->bodies.front()->setPosition(spot, true);
        raw->bodies.front()->setLinearVelocity(Vec(0.f, 0.f));
        if (frame == 4)
        {
            art = artAround(spot, 100.f, MiniBoss + "mage_teleportation/mage_teleportation_bis.anm");
            saveScreenshot("sorceress");
        }
    };
    // The sword's contact, seen after the frame's physics step: she is hit.
    const std::function<void()> level = beforeUpdate;
    beforeUpdate = [&]()
    {
        if (hitFrame < 0 && watchedListed() && raw->lifeTime > 99.f)
            hitFrame = current;
        level();
    };
    const testsupport::SceneRun run = play({hold(6, 8, "A")}, 40);
    EXPECT_GE(hitFrame, 6);
    EXPECT_EQ(run.leftListFrame(), hitFrame);
    EXPECT_GE(art, MinimumArt);
}

TEST_F(BossFightDisplayTest, TheDemonsChargeHurtsTheHeroAndEnds)
{
    boss->mana = 50.f;
    boss->phase = BOSS_TO_DEMON;
    boss->actionTimer = 2.99f;
    play({}, 1);
    ASSERT_EQ(boss->phase, BOSS_DEMON_CHASE);
    placeBoss(Vec(heroCentre().x + 650.f, 880.f));
    boss->actionTimer = 0.f;
    int art = 0;
    eachFrame = [&](int frame)
    {
        // A charge runs only its frames x 50 ms: once started, it is brought within reach of the hero.
        if (frame == 1 && boss->phase == BOSS_DEMON_CHARGE)
            placeBoss(Vec(heroCentre().x + 250.f, bossBody()->getPosition().y));
        if (frame == 3)
        {
            art = artAround(bossBody()->getPosition(), 110.f, MiniBoss + "demon/charge/demon_charge.anm");
            saveScreenshot("demon");
        }
    };
    const testsupport::SceneRun run = play({}, 40);
    ASSERT_FALSE(run.hurtFrames().empty());
    EXPECT_EQ(hero->health, run.startHealth - 1);
    EXPECT_TRUE(boss->phase == BOSS_DEMON_CHASE || boss->phase == BOSS_DEMON_IDLE) << boss->phase;
    EXPECT_GE(art, MinimumArt);
}

TEST_F(BossFightDisplayTest, HoldingBEndsTheFightAfterTheDemise)
{
    placeBoss(heroCentre() + Vec(450.f, -150.f));
    add(std::make_unique<MinionSorceress>());
    Ball::cast(boss);
    eachFrame = [&](int frame)
    {
        if (frame == 0)
            windowEvents.queue({testsupport::keyPressed(sf::Keyboard::B)});
    };
    play({}, 2);
    EXPECT_EQ(boss->phase, BOSS_DYING);
    EXPECT_TRUE(GameManager::getInstance()->characters.empty());
    EXPECT_EQ(StateManager::getInstance()->getPendingSwitch(), 0);
    eachFrame = nullptr;
    play({}, 40);
    EXPECT_EQ(StateManager::getInstance()->getPendingSwitch(), STATE_ENDING);
    EXPECT_FALSE(bossBody()->isActive());
}

TEST_F(BossFightDisplayTest, TheHealthCoverHidesTheLostHalf)
{
    placeBoss(heroCentre() + Vec(450.f, -150.f));
    boss->health = Boss::FullHealth / 2;
    const Vec centre(1600.f, 360.f);
    focus = centre;
    play({}, 2);
    const datagen::AssetRow& coverPicture = *testsupport::generatedRow("CACH_BANNER");
    const datagen::AssetRow& bannerPicture = *testsupport::generatedRow("health_banner");
    const Vec cover =
        Boss::gaugePlace(Boss::Gauge::HealthCover, centre.x, 1280, coverPicture.width, coverPicture.height);
    const Vec banner =
        Boss::gaugePlace(Boss::Gauge::HealthBanner, centre.x, 1280, bannerPicture.width, bannerPicture.height);
    // The cover, scaled to half its width, over the banner's left part; the banner's right part shows.
    EXPECT_GE(pixelsNear(sf::FloatRect(cover.x + 20.f, cover.y + 10.f, 100.f, 20.f), datagen::Rgba{0, 0, 0, 255}, 8),
              1500);
    EXPECT_GE(pixelsNear(sf::FloatRect(banner.x + 200.f, banner.y + 10.f, 80.f, 20.f),
                         key(MiniBoss + "banner/health_banner/banner_health.anm")),
              1000);
    saveScreenshot("gauges");
}

TEST_F(BossFightDisplayTest, LightningShowsItsArtOnceItFallsIntoView)
{
    placeBoss(heroCentre() + Vec(700.f, -300.f));
    const Vec strike = heroCentre() + Vec(-400.f, 0.f);
    // The arena's view: the column's picture hangs from above the screen to the floor.
    focus = Vec(strike.x + 300.f, 360.f);
    ASSERT_NE(Lightning::strike(strike), nullptr);
    int art = 0;
    eachFrame = [&](int frame)
    {
        if (frame == 14)
        {
            art = pixelsNear(sf::FloatRect(strike.x - 30.f, 100.f, 60.f, 500.f),
                             key("Asset/Entity/Spell/Thunder/lightning.anm"), 32);
            saveScreenshot("lightning");
        }
    };
    play({}, 20);
    EXPECT_GE(art, MinimumArt);
}

TEST_F(BossFightDisplayTest, AFirePoolShowsItsFlames)
{
    placeBoss(heroCentre() + Vec(700.f, -300.f));
    Pool::spawn(0, 250, Vec(heroCentre().x + 400.f, 990.f), true);
    play({}, 30);
    EXPECT_GE(pixelsNear(sf::FloatRect(heroCentre().x + 250.f, 900.f, 300.f, 150.f),
                         key("Asset/Entity/Spell/Pool/Fire/pool_fire.anm"), 32),
              MinimumArt);
    saveScreenshot("pool");
}

} // namespace
