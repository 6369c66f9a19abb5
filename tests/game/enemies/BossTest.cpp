// The mage boss: its making, resources, gauges, contacts and keys, spell scores, casts, demon form, changes of form
// and death.
#include "game/enemies/Boss.h"
#include "Core/DataManager.h"
#include "Core/SFMLManager.h"
#include "Physics/BoundingShape.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicManager.h"
#include "Physics/Sensor.h"
#include "datagen/AssetTable.h"
#include "datagen/PictureProducer.h"
#include "game/common/ProgramState.h"
#include "game/common/SoundBufferCache.h"
#include "game/enemies/Ball.h"
#include "game/enemies/EffectSprite.h"
#include "game/enemies/Lightning.h"
#include "game/enemies/MinionSorceress.h"
#include "game/enemies/Pool.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/entities/PlayerScroll.h"
#include "game/levels/LevelBoss.h"
#include "game/states/Camera.h"
#include "game/states/GameManager.h"
#include "game/states/StateManager.h"
#include "graphics/Sprite.h"
#include "support/EntitySupport.h"
#include "support/EventInjection.h"
#include "support/GeneratedPictures.h"
#include "support/Ink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// Drives the boss through counted ticks and checks his phase, timers, mana, body, pictures and
// recorded draws. The base fixture registers fake animations before it makes the boss, and its
// hook pins the hero, updates the boss and draws him, in that order, so a test builds a scene by
// writing the boss's fields and the hero's offset and then stepping. Two derived fixtures swap in
// generated pictures where real sizes matter, for the gauges and for the demon. The boss is one
// shared instance, so loops over cases remake him or set again what they depend on. The step of
// 1/64 s is exact in a float, so ticks add up without drift: 0.75 s is 48 of them.
constexpr float Dt = 1.f / 64.f;

// The frame count decides how long a cast, stroke or charge lasts, while the sizes feed the
// expected gauge places. Seven frames of mage_thunder at 0.05 s make 0.35 s, or 22.4 ticks, so
// that cast ends on the 23rd; with a whole number of ticks, float rounding could move the end by
// one.
struct FakeAnimation
{
    const char* name;
    int frames;
    unsigned width;
    unsigned height;
};
/// The boss's animations in loading order, with frame counts chosen so that no length falls on a whole frame of Dt.
const FakeAnimation BossAnimations[] = {
    {"mage_idle", 8, 200, 260},
    {"mage_thunder", 7, 200, 260},
    {"mage_fireball", 6, 200, 260},
    {"mage_teleportation", 9, 200, 260},
    {"mage_teleportation_bis", 8, 200, 260},
    {"mage_demise", 12, 200, 260},
    {"effect_fireball", 8, 200, 200},
    {"effect_thunder", 8, 200, 200},
    {"effect_demise", 8, 200, 200},
    {"tattoos_idle", 8, 200, 260},
    {"tattoos_thunder", 8, 200, 260},
    {"tattoos_fireball", 8, 200, 260},
    {"tattoos_teleportation", 8, 200, 260},
    {"tattoos_teleportation_bis", 8, 200, 260},
    {"tattoos_demise", 8, 200, 260},
    {"demon_idle", 8, 250, 300},
    {"demon_chase", 8, 250, 300},
    {"demon_charge", 9, 250, 300},
    {"demon_sword", 15, 250, 300},
    {"health_banner", 8, 300, 30},
    {"mana_banner", 8, 300, 30},
};
// Pictures for the objects that casts put on the character list. They are registered beside the
// boss's own because the tests let real casts run and then look for the balls, pools and lightning
// they made.
const FakeAnimation SpellAnimations[] = {
    {"birth_fireball", 8, 64, 64}, {"ignite_fireball", 10, 64, 64}, {"fireball", 8, 64, 64},
    {"lightning", 8, 60, 1440},    {"pool_fire", 8, 40, 60},        {"pool_electricity", 8, 200, 60},
};

/// Ticks a length in seconds lasts at Dt, counting the tick that starts it.
int ticksFor(float seconds)
{
    // Rounds up because a length ends on the first tick that reaches it: twelve frames of 0.05 s
    // are 38.4 ticks, so 39.
    return static_cast<int>(std::ceil(seconds * 64.f));
}

// Counts by dynamic type over the game manager's list, so objects of a class derived from T count
// too. The list is shared by the whole program, so a count means something only after the
// characters of earlier cases have been deleted, as freshBoss does.
template <typename T>
int countOf()
{
    int count = 0;
    for (Entity* entity : GameManager::getInstance()->characters)
        count += dynamic_cast<T*>(entity) != nullptr ? 1 : 0;
    return count;
}

// Gives the earliest match in list order, or null when there is none. The pointer is borrowed from
// the list and must not be kept past the character's removal, so callers check the count first and
// read the fields at once.
template <typename T>
T* firstOf()
{
    for (Entity* entity : GameManager::getInstance()->characters)
        if (auto* found = dynamic_cast<T*>(entity))
            return found;
    return nullptr;
}

/// The boss with its fake resources, the fight's pairs, and the hero kept still where each test wants it. Each tick
/// updates and draws the boss as the boss level does, before the game manager's update.
class BossTest : public testsupport::EntityFixture
{
protected:
    void SetUp() override
    {
        EntityFixture::SetUp();
        // The fakes must exist before the boss is made further down, because he takes his
        // animations and images by these names as he is built.
        for (const FakeAnimation& animation : BossAnimations)
            testsupport::registerFakeAnimation(animation.name, animation.frames, 100.f, animation.width,
                                               animation.height);
        for (const FakeAnimation& animation : SpellAnimations)
            testsupport::registerFakeAnimation(animation.name, animation.frames, 100.f, animation.width,
                                               animation.height);
        testsupport::registerFakeImage("MOTIF", 360, 120);
        testsupport::registerFakeImage("CACH_BANNER", 300, 30);
        testsupport::registerFakeImage("Ball", 20, 20);
        // Registered here for each test; one test calls this a second time to show that repeating
        // it adds nothing.
        LevelBoss::registerFightPairs();
        hero = dynamic_cast<PlayerScroll*>(currentPlayer());
        // A fatal check, since the next lines and the per-tick hook use the hero without looking
        // for null.
        ASSERT_NE(hero, nullptr);
        // Gravity would pull the hero off his spot between two pins, during the physics step.
        hero->body->gravityEnabled = false;
        boss = Boss::getInstance();
        // Captures the fixture and not the boss, so that the hook follows the boss pointer when
        // freshBoss replaces him in the middle of a test.
        beforeUpdate = [this]()
        {
            // The pin comes first so that the boss decides on the distance the test asked for.
            // Placed after the update, a new offset would count one tick late and the tick counts
            // would be off by one.
            pinHero();
            boss->update();
            boss->draw();
        };
    }

    void TearDown() override
    {
        // Balls, pools and sorceresses left by a cast go before the base fixture takes down what
        // it set up.
        testsupport::deleteCharacters();
        EntityFixture::TearDown();
    }

    /// A new boss in place of the one there (the characters deleted too).
    void freshBoss()
    {
        // The characters go before the boss does. Pointers to the old boss, his bodies or his
        // sprites are dead after this call, so tests fetch them again through boss and body(). The
        // hero's offset is kept.
        testsupport::deleteCharacters();
        Boss::destroyInstance();
        boss = Boss::getInstance();
    }

    /// Keeps the hero at offset from the boss's body centre (or at a fixed point), without velocity.
    void pinHero()
    {
        // heroOffset has two meanings: an offset from the boss while heroFromBoss holds, otherwise
        // a point in the world. As an offset it follows the boss, so the distance stays the same
        // however far he moves.
        const kinra::Vector2<float> spot = heroFromBoss ? body()->getPosition() + heroOffset : heroOffset;
        hero->body->setPosition(spot, true);
        // Without this, speed gained from contacts would carry the hero away from the spot in the
        // physics step.
        hero->body->setLinearVelocity(kinra::Vector2<float>(0.f, 0.f));
    }

    // Only records the offset; the hero moves at the next step, in the hook. It also ends a fixed
    // placement made by clearing heroFromBoss.
    void keepHeroAt(float dx, float dy)
    {
        heroFromBoss = true;
        heroOffset = kinra::Vector2<float>(dx, dy);
    }

    void step(const std::vector<sf::Event>& events = {}) { tick(Dt, {}, events); }

    /// Ticks until done holds (at most limit); the ticks run.
    int runUntil(const std::function<bool()>& done, int limit = 2000)
    {
        int ticks = 0;
        // The condition is tested before each tick, so the result is 0 if it already holds, and
        // limit if it never comes true. Running out of ticks raises no failure here; the caller's
        // check of the count or of the phase has to show it. Callers that have already made the
        // first step of an action add 1 to the result.
        while (!done() && ticks < limit)
        {
            step();
            ++ticks;
        }
        return ticks;
    }

    // An unchecked cast that relies on the boss's first body being his dynamic one; the sword
    // sensor, when there is one, comes after it.
    kinra::DynamicObject* body() const { return static_cast<kinra::DynamicObject*>(boss->bodies.front()); }
    std::string shows() const { return boss->graphic->getAnimationName(); }

    /// The boss as the demon, chasing with its cool-down over.
    void becomeDemon()
    {
        // Sets up the last moment of the change of form instead of waiting three seconds. The
        // fatal check below leaves only this helper, so a test that failed here still runs on.
        boss->phase = BOSS_TO_DEMON;
        // Half a tick short of the end, so the next step passes three seconds by half a tick, and
        // the outcome does not hang on an exact comparison.
        boss->actionTimer = 3.f - Dt / 2.f;
        // Half mana lies between the two limits: it is too little to turn him back into the mage
        // and too much to count as spent.
        boss->mana = 50.f;
        keepHeroAt(400.f, 0.f);
        step();
        ASSERT_EQ(boss->phase, BOSS_DEMON_CHASE);
        // The change leaves a cool-down of -0.6 s in this timer. Clearing it lets a test start a
        // charge or a change of form on its very next step.
        boss->actionTimer = 0.f;
        boss->swordTimer = 0.f;
    }

    /// The last draw of kind since the fixture started, or null.
    const DrawRecord* lastDraw(const std::string& kind) const
    {
        // Searches from the newest record back, so after several steps it gives the latest one.
        // The result points into draws and should be read before the next step or clear changes
        // that list.
        for (auto it = draws.rbegin(); it != draws.rend(); ++it)
            if (it->kind == kind)
                return &*it;
        return nullptr;
    }

    Boss* boss = nullptr;
    PlayerScroll* hero = nullptr;
    bool heroFromBoss = true;
    // At 450 px the mage neither backs off nor comes nearer, so a test that sets no offset has a
    // boss who stands still.
    kinra::Vector2<float> heroOffset{450.f, 0.f};
};

// ---- making and resources ----

TEST_F(BossTest, AFreshBossIsTheMageAtFullHealthAndManaInItsGroup)
{
    EXPECT_EQ(Boss::getInstance(), boss);
    EXPECT_EQ(boss->phase, BOSS_MAGE);
    EXPECT_EQ(boss->health, 298);
    EXPECT_EQ(boss->mana, 100.f);
    EXPECT_EQ(boss->decisionTimer, 0.75f);
    EXPECT_EQ(boss->actionTimer, 0.f);
    EXPECT_EQ(boss->lastChoices, (Boss::Choices{-1, -1, -1}));
    EXPECT_EQ(boss->type, 0);
    EXPECT_EQ(boss->z, 100.f);
    // Fatal because body() takes the first element of this list without a check.
    ASSERT_EQ(boss->bodies.size(), 1u);
    EXPECT_EQ(body()->getPosition(), kinra::Vector2<float>(1280.f, 250.f));
    EXPECT_EQ(body()->getPhysicGroupId(), PhysicsGroup::BossBody);
    EXPECT_EQ(body()->getUserData(), nullptr);
    EXPECT_EQ(body()->collisionCallback, &Boss::onBossContact);
    EXPECT_EQ(testsupport::boundingSize(body()), kinra::Vector2<float>(55.f, 210.f));
    EXPECT_EQ(body()->maxSpeed, 500.f);
    EXPECT_FALSE(body()->gravityEnabled);
    EXPECT_EQ(body()->getMass(), 100.f);
    EXPECT_EQ(shows(), "mage_idle");
    EXPECT_EQ(boss->tattoos->getAnimationName(), "tattoos_idle");
    // In no list of the game manager.
    EXPECT_TRUE(GameManager::getInstance()->characters.empty());
}

TEST_F(BossTest, ItLoadsItsFilesAsTheGeneratorWritesThemAndDecodesTheFireballSoundsAhead)
{
    // The order counts as well as the set: the file at each index must carry the name at the same
    // index in the list below.
    const std::vector<std::string> files = Boss::assetFiles();
    const char* const names[] = {"mage_idle",
                                 "mage_thunder",
                                 "mage_fireball",
                                 "mage_teleportation",
                                 "mage_teleportation_bis",
                                 "mage_demise",
                                 "effect_fireball",
                                 "effect_thunder",
                                 "effect_demise",
                                 "tattoos_idle",
                                 "tattoos_thunder",
                                 "tattoos_fireball",
                                 "tattoos_teleportation",
                                 "tattoos_teleportation_bis",
                                 "tattoos_demise",
                                 "demon_idle",
                                 "demon_chase",
                                 "demon_charge",
                                 "demon_sword",
                                 "MOTIF",
                                 "CACH_BANNER",
                                 "health_banner",
                                 "mana_banner"};
    // Fatal, so that the loop cannot read past the end of names if a file is added to the boss.
    ASSERT_EQ(files.size(), std::size(names));
    for (std::size_t i = 0; i < files.size(); ++i)
    {
        const datagen::AssetRow* row = datagen::AssetTable::standard().find(files[i]);
        ASSERT_NE(row, nullptr) << files[i];
        // A row can carry several names. The first is the one compared, since it is the name the
        // boss must ask for after loading the file.
        EXPECT_EQ(row->names.front(), names[i]) << files[i];
    }
    for (const std::string& file : Boss::soundFiles())
    {
        EXPECT_NE(datagen::AssetTable::standard().find(file), nullptr) << file;
    }
}

TEST_F(BossTest, ItDecodesTheFireballSoundsWithItsResources)
{
    // The sounds have to be on disk before the boss is made again, as his making is what decodes
    // them. The loop below strips the data folder's prefix because the tree takes paths relative
    // to its own root.
    testsupport::DataTree tree;
    const std::vector<std::string> files = Boss::soundFiles();
    ASSERT_EQ(files.size(), 4u);
    for (const std::string& file : files)
        tree.writeSound(file.substr(std::string("../../../Data/").size()), 0.2f);
    // The fixture has already made one boss, and other tests share the cache; without the clear, a
    // buffer left by them would satisfy the check.
    SoundBufferCache::getInstance()->clear();
    freshBoss();
    for (const std::string& file : files)
        EXPECT_TRUE(SoundBufferCache::getInstance()->contains(file)) << file;
}

TEST_F(BossTest, TheStateManagersEndDestroysTheBoss)
{
    ASSERT_NE(Boss::getExistingInstance(), nullptr);
    // getExistingInstance is asked before and after because, unlike getInstance, it does not make
    // a new boss, which would hide the destruction.
    StateManager::getInstance()->onQuit();
    EXPECT_EQ(Boss::getExistingInstance(), nullptr);
    // The object is gone, so the fixture's pointer is cleared; no step may follow in this test,
    // since the hook would use it.
    boss = nullptr;
}

// ---- gauges ----

TEST(BossGauges, PlacesFollowTheViewAndTheSpriteSizes)
{
    struct Case
    {
        Boss::Gauge gauge;
        int width;
        int height;
        kinra::Vector2<float> place;
    };
    // View centred at x 1920 in a window 1280 wide: the gauges' left edges at 1920 + 640 - 650 (+ 10 for covers).
    const Case cases[] = {
        {Boss::Gauge::HealthBanner, 300, 30, {2060.f, 65.f}},
        {Boss::Gauge::HealthCover, 300, 30, {2070.f, 65.f}},
        {Boss::Gauge::HealthMotif, 360, 120, {2090.f, 110.f}},
        {Boss::Gauge::ManaBanner, 300, 30, {2060.f, 110.f}},
        {Boss::Gauge::ManaCover, 300, 30, {2070.f, 110.f}},
        {Boss::Gauge::ManaMotif, 360, 120, {2090.f, 245.f}},
        // Odd sizes halve toward zero: 301 / 2 = 150, 31 / 2 = 15, 93 / 2 = 46.
        {Boss::Gauge::HealthBanner, 301, 31, {2060.f, 65.f}},
        {Boss::Gauge::ManaCover, 301, 31, {2070.f, 111.f}},
    };
    // The health banner shows the sum: its x is 1910 plus half of 300, so 2060, and its y is 50
    // plus half of 30, so 65. One more pixel each way leaves both unchanged. The mana cover does
    // not follow that rule in y: a height of 31 instead of 30 moves it from 110 to 111.
    for (const Case& c : cases)
    {
        EXPECT_EQ(Boss::gaugePlace(c.gauge, 1920.f, 1280, c.width, c.height), c.place)
            << static_cast<int>(c.gauge) << " " << c.width << "x" << c.height;
    }
    // An odd window width halves toward zero too.
    EXPECT_EQ(Boss::gaugePlace(Boss::Gauge::HealthBanner, 1920.f, 1281, 300, 30), kinra::Vector2<float>(2060.f, 65.f));
}

TEST_F(BossTest, CoversShowTheLostHealthAndTheSpentMana)
{
    struct Case
    {
        int health;
        float mana;
        bool healthCover;
        float healthScale;
        bool manaCover;
        float manaScale;
    };
    // The health cover's scale is the lost share, 1 - 149 / 298 = 0.5. The mana cover's is the
    // spent share less 0.1, so 50 mana gives 0.4, and it appears only below 90: at 90 there is
    // none, at 89 it is 0.01 wide. Values below zero are held at a full cover.
    const Case cases[] = {
        {298, 100.f, false, 0.f, false, 0.f}, {297, 90.f, true, 1.f - 297.f / 298.f, false, 0.f},
        {149, 50.f, true, 0.5f, true, 0.4f},  {10, 89.f, true, 1.f - 10.f / 298.f, true, 1.f - 0.89f - 0.1f},
        {0, 0.f, true, 1.f, true, 1.f},       {-40, -20.f, true, 1.f, true, 1.f},
    };
    for (const Case& c : cases)
    {
        // A new boss for each case, because a case with no health left starts his death.
        freshBoss();
        // Keeps him from choosing a spell, whose price would change the mana before the gauges are
        // drawn.
        boss->decisionTimer = 100.f;
        boss->health = c.health;
        boss->mana = c.mana;
        // Without the clear, lastDraw could find a cover from the previous case and hide that this
        // one drew none.
        draws.clear();
        step();
        const DrawRecord* health = lastDraw("healthCover");
        const DrawRecord* mana = lastDraw("manaCover");
        EXPECT_EQ(health != nullptr, c.healthCover) << c.health;
        EXPECT_EQ(mana != nullptr, c.manaCover) << c.mana;
        if (health != nullptr)
        {
            EXPECT_NEAR(health->scale.x, c.healthScale, 1e-5f) << c.health;
            EXPECT_EQ(health->scale.y, 1.f);
        }
        if (mana != nullptr)
        {
            EXPECT_NEAR(mana->scale.x, c.manaScale, 1e-5f) << c.mana;
        }
        // These four belong to the gauges themselves and have to be drawn whatever the values,
        // including those of a dying boss.
        for (const char* always : {"healthBanner", "healthMotif", "manaBanner", "manaMotif"})
        {
            EXPECT_NE(lastDraw(always), nullptr) << always;
        }
    }
}

TEST_F(BossTest, GaugesAreDrawnWhereTheLayoutPutsThemAfterTheBossPictures)
{
    // The view stays where it is, off the hero.
    cameraFollowLocked = 1;
    GameManager::getInstance()->cameraReset = 0;
    Camera::getInstance()->setCenter(kinra::Vector2<float>(1900.f, 360.f));
    // Lost health brings the health cover into the picture. The mana stays full, so no mana cover
    // is drawn, and it is left out of the expected order.
    boss->health = 100;
    step();
    const sf::FloatRect view = cameraView();
    // The centre is read back from the view and the width from the window, so the expected places
    // hold for whatever window the tests run in.
    const float cx = view.left + view.width / 2.f;
    const int width = ombel::SFMLManager::getInstance()->getWindowWidth();
    ASSERT_NE(lastDraw("healthCover"), nullptr);
    EXPECT_EQ(lastDraw("healthCover")->position, Boss::gaugePlace(Boss::Gauge::HealthCover, cx, width, 300, 30));
    EXPECT_EQ(lastDraw("manaMotif")->position, Boss::gaugePlace(Boss::Gauge::ManaMotif, cx, width, 360, 120));
    const std::vector<std::string> expected = {"boss",        "tattoos",     "effect",     "healthBanner",
                                               "healthCover", "healthMotif", "manaBanner", "manaMotif"};
    std::vector<std::string> order;
    // Other draws of the same tick, such as the hero's, are dropped, so that only the relative
    // order of the listed pictures is compared. Later draws cover earlier ones, so a gauge drawn
    // before the boss could vanish behind him.
    for (const DrawRecord& record : draws)
        if (std::find(expected.begin(), expected.end(), record.kind) != expected.end())
            order.push_back(record.kind);
    EXPECT_EQ(order, expected);
}

/// The boss with its gauges' generated pictures (their sizes as the generator writes them) in place of the fakes.
class BossGaugeLayoutTest : public BossTest
{
protected:
    void SetUp() override
    {
        BossTest::SetUp();
        // The boss built on the fakes goes first, before the animations his sprites show are
        // unloaded. The new one, made after the registrations, takes the generated pictures.
        Boss::destroyInstance();
        ombel::DataManager* data = ombel::DataManager::getInstance();
        for (const char* name : {"health_banner", "mana_banner"})
            data->unloadAnimation(name);
        for (const char* name : {"health_banner", "mana_banner", "MOTIF", "CACH_BANNER"})
        {
            const datagen::AssetRow* row = testsupport::generatedRow(name);
            ASSERT_NE(row, nullptr) << name;
            testsupport::registerGenerated(*row);
        }
        boss = Boss::getInstance();
        const datagen::AssetRow& motif = *testsupport::generatedRow("MOTIF");
        // Confirms that the generated sizes have replaced the fakes' 360 by 120 and 300 by 30.
        // Otherwise the layout test could judge the wrong pictures.
        ASSERT_EQ(boss->healthMotif->getDimensions(), kinra::Vector2<int>(motif.width, motif.height));
        const datagen::AssetRow& bar = *testsupport::generatedRow("health_banner");
        ASSERT_EQ(boss->healthBanner->getDimensions(), kinra::Vector2<int>(bar.width, bar.height));
    }
};

/// The box holding the ink of every frame.
testsupport::Ink inkOfAll(const std::vector<testsupport::Ink>& inks)
{
    // Starts from a box turned inside out, which the first ink replaces on all four sides. Inks
    // (5, 2, 90, 20) and (3, 4, 88, 25), given as left, top, right, bottom, make (3, 2, 90, 25).
    // An empty list gives the inside-out box back.
    testsupport::Ink all{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), -1, -1};
    for (const testsupport::Ink& ink : inks)
    {
        all.left = std::min(all.left, ink.left);
        all.top = std::min(all.top, ink.top);
        all.right = std::max(all.right, ink.right);
        all.bottom = std::max(all.bottom, ink.bottom);
    }
    return all;
}

// Used in the failure messages, so that a wrong layout can be read as coordinates.
std::string text(const testsupport::WorldBox& box)
{
    std::ostringstream out;
    out << "x " << box.left << ".." << box.right << ", y " << box.top << ".." << box.bottom;
    return out.str();
}

TEST_F(BossGaugeLayoutTest, EachFrameRimsItsBarAndEachCoverHidesTheLostPartOfTheFill)
{
    // A frame's rim lies round the fill on every side, at most this wide; a cover's edges lie this near the lost
    // part's.
    constexpr float WidestRim = 12.f;
    constexpr float CoverTolerance = 3.f;
    struct Case
    {
        const char* name;
        int health;
        float mana;
        /// The part of each fill its cover hides, from the fill's left edge. The mana cover hides 0.1 of the fill less
        /// than the spent mana (at half mana the last 30 px of the spent half still show) and only below 90 mana.
        float healthHidden;
        float manaHidden;
    };
    // The boss is not remade between these cases, so the one without health comes last: it starts
    // his death, while the other two need him alive.
    const Case cases[] = {
        {"full", Boss::FullHealth, Boss::FullMana, 0.f, 0.f},
        {"half", Boss::FullHealth / 2, Boss::FullMana / 2.f, 0.5f, 0.4f},
        {"none", 0, 0.f, 1.f, 1.f},
    };
    struct Gauge
    {
        const char* bar;
        const char* frame;
        const char* cover;
        const char* barPictures;
        bool health;
    };
    const Gauge gauges[] = {{"healthBanner", "healthMotif", "healthCover", "health_banner", true},
                            {"manaBanner", "manaMotif", "manaCover", "mana_banner", false}};
    const datagen::AssetRow& frameRow = *testsupport::generatedRow("MOTIF");
    const datagen::Canvas framePicture = datagen::PictureProducer::picture(frameRow);
    const testsupport::Ink frameInk = testsupport::Ink::of(framePicture);
    const testsupport::Ink coverInk = inkOfAll(testsupport::inkOfFrames(*testsupport::generatedRow("CACH_BANNER")));
    for (const Case& c : cases)
    {
        boss->health = c.health;
        boss->mana = c.mana;
        boss->decisionTimer = 100.f;
        // Each case judges only its own draws, which matters for the full gauge, where the absence
        // of a cover is what is checked.
        draws.clear();
        step();
        for (const Gauge& gauge : gauges)
        {
            SCOPED_TRACE(std::string(c.name) + " " + gauge.bar);
            const DrawRecord* bar = lastDraw(gauge.bar);
            const DrawRecord* frame = lastDraw(gauge.frame);
            ASSERT_NE(bar, nullptr);
            ASSERT_NE(frame, nullptr);
            // Takes the ink of all the bar's frames together, so the rim has to enclose the fill
            // at any moment of its animation and not just in the frame drawn on this tick.
            const testsupport::WorldBox fill = testsupport::worldBoxOf(
                *bar, inkOfAll(testsupport::inkOfFrames(*testsupport::generatedRow(gauge.barPictures))));
            const testsupport::WorldBox rim = testsupport::worldBoxOf(*frame, frameInk);
            // Each value is how far the rim reaches beyond the fill on one side. Zero or less
            // means the fill shows past its frame there.
            const float sides[] = {fill.left - rim.left, rim.right - fill.right, fill.top - rim.top,
                                   rim.bottom - fill.bottom};
            for (const float side : sides)
            {
                EXPECT_GT(side, 0.f) << "frame " << text(rim) << " round fill " << text(fill);
                EXPECT_LE(side, WidestRim) << "frame " << text(rim) << " round fill " << text(fill);
            }
            // The frame's inside is clear over the fill.
            int over = 0;
            for (int y = 0; y < framePicture.height(); ++y)
                for (int x = 0; x < framePicture.width(); ++x)
                {
                    // Half a pixel is added to test each pixel at its middle, so a pixel that
                    // merely touches the fill's edge is not counted as lying over it.
                    const float px = frame->position.x + static_cast<float>(x) + 0.5f;
                    const float py = frame->position.y + static_cast<float>(y) + 0.5f;
                    if (framePicture.at(x, y).a > 0 && px > fill.left && px < fill.right && py > fill.top &&
                        py < fill.bottom)
                        ++over;
                }
            EXPECT_EQ(over, 0) << "frame pixels over the fill " << text(fill);

            const float hidden = gauge.health ? c.healthHidden : c.manaHidden;
            const DrawRecord* cover = lastDraw(gauge.cover);
            // A full gauge must have no cover at all, not one of zero width. The rest of the loop
            // body needs a cover to measure, so it is skipped.
            if (hidden == 0.f)
            {
                EXPECT_EQ(cover, nullptr) << "a cover over a full gauge";
                continue;
            }
            ASSERT_NE(cover, nullptr);
            const testsupport::WorldBox black = testsupport::worldBoxOf(*cover, coverInk);
            // The lost part starts at the fill's left edge and takes its share of the width. A
            // fill 300 px wide at half mana is expected to be covered over 0.4 * 300 = 120 px.
            const testsupport::WorldBox lost{fill.left, fill.left + hidden * (fill.right - fill.left), fill.top,
                                             fill.bottom};
            EXPECT_NEAR(black.left, lost.left, CoverTolerance) << "cover " << text(black) << ", lost " << text(lost);
            EXPECT_NEAR(black.right, lost.right, CoverTolerance) << "cover " << text(black) << ", lost " << text(lost);
            EXPECT_NEAR(black.top, lost.top, CoverTolerance) << "cover " << text(black) << ", lost " << text(lost);
            EXPECT_NEAR(black.bottom, lost.bottom, CoverTolerance)
                << "cover " << text(black) << ", lost " << text(lost);
        }
    }
}

// ---- contacts and keys ----

TEST_F(BossTest, SwordAndArrowsHurtOnlyTheMage)
{
    // The sensors have no owner and never enter a physics step here. The contact function is
    // called by hand and tells them apart by their group alone.
    kinra::Sensor sword(nullptr);
    sword.setPhysicGroupId(PhysicsGroup::PlayerSword);
    kinra::Sensor arrow(nullptr);
    arrow.setPhysicGroupId(PhysicsGroup::PlayerArrows);
    const int phases[] = {BOSS_DYING,         BOSS_CAST_TELEPORT, BOSS_CAST_SUMMON,  BOSS_CAST_FIRE_WAVE,
                          BOSS_CAST_FIREBALL, BOSS_CAST_THUNDER,  BOSS_MAGE,         BOSS_TO_MAGE,
                          BOSS_TO_DEMON,      BOSS_DEMON_SWORD,   BOSS_DEMON_CHARGE, BOSS_DEMON_CHASE,
                          BOSS_DEMON_IDLE};
    for (int phase : phases)
    {
        boss->phase = phase;
        boss->health = 200;
        const bool mage = phase > 1;
        Boss::onBossContact(body(), &sword);
        // The sword takes 5 and each arrow 3: from 200 to 195, then to 189 after two arrows. Two
        // arrows in a row both count, so a hit gives the boss no moment of protection.
        EXPECT_EQ(boss->health, mage ? 195 : 200) << phase;
        Boss::onBossContact(body(), &arrow);
        Boss::onBossContact(body(), &arrow);
        EXPECT_EQ(boss->health, mage ? 189 : 200) << phase;
    }
}

TEST_F(BossTest, AChargeEndsAtItsFirstTouchOfThePlayer)
{
    boss->phase = BOSS_DEMON_CHARGE;
    const int before = hero->health;
    Boss::onBossContact(body(), hero->body);
    EXPECT_EQ(hero->health, before - 1);
    EXPECT_EQ(boss->phase, BOSS_DEMON_CHASE);
    // A charge that touches the hero leaves a cool-down of one second, longer than the 0.8 s after
    // a charge that merely runs out.
    EXPECT_EQ(boss->actionTimer, -1.f);
    EXPECT_EQ(shows(), "demon_chase");
    // No step has run since the contact, so the contact itself must put the new picture on the
    // body; waiting for the next update would be too late for this check.
    EXPECT_EQ(boss->graphic->getPosition(1), body()->getPosition());
    // Chasing, a touch does nothing.
    Boss::onBossContact(body(), hero->body);
    EXPECT_EQ(hero->health, before - 1);
}

TEST_F(BossTest, KillKeysWorkInTheirFormsWhenHeld)
{
    struct Case
    {
        int phase;
        sf::Keyboard::Key key;
        bool kills;
    };
    // B works in the mage's phases, casts included, and A in the demon's. The change into the mage
    // still counts as the demon's, so A kills there.
    const Case cases[] = {
        {BOSS_MAGE, sf::Keyboard::B, true},        {BOSS_MAGE, sf::Keyboard::A, false},
        {BOSS_DEMON_CHASE, sf::Keyboard::A, true}, {BOSS_DEMON_CHASE, sf::Keyboard::B, false},
        {BOSS_TO_MAGE, sf::Keyboard::A, true},     {BOSS_CAST_THUNDER, sf::Keyboard::B, true},
    };
    for (const Case& c : cases)
    {
        freshBoss();
        boss->decisionTimer = 100.f;
        boss->phase = c.phase;
        // Half mana starts no change of form, so the kill key is the one thing that can move a
        // case out of its phase.
        boss->mana = 50.f;
        keepHeroAt(400.f, 0.f);
        // The frame of the press reads Pressed, not held.
        step({testsupport::keyPressed(c.key)});
        EXPECT_EQ(boss->health, 298) << c.phase;
        // No new event is sent: the key is now held from the step before, and that is what the
        // boss reacts to. Health and phase change within the same update.
        step();
        EXPECT_EQ(boss->phase == BOSS_DYING, c.kills) << c.phase << " " << c.key;
        EXPECT_EQ(boss->health <= 0, c.kills) << c.phase << " " << c.key;
        // The release keeps the key from still being held in the next case, where it could kill
        // the boss a tick too soon.
        step({testsupport::keyReleased(c.key)});
    }
}

TEST_F(BossTest, ThePicturesFaceThePlayerAndLeftAtTheSameX)
{
    boss->decisionTimer = 100.f;
    // Zero is the edge case: with the hero straight below, the pictures stay unflipped, as they do
    // when he is on the left.
    const std::pair<float, bool> cases[] = {{10.f, true}, {0.f, false}, {-10.f, false}};
    for (const auto& [dx, flipped] : cases)
    {
        // The hero is far below so that the distance stays near 450 px, where the mage does not
        // move and the sign of dx alone decides.
        keepHeroAt(dx, 450.f);
        step();
        EXPECT_EQ(boss->graphic->isFlipX(), flipped) << dx;
        EXPECT_EQ(boss->tattoos->isFlipX(), flipped) << dx;
    }
}

// ---- spell scores ----

TEST(BossScores, TablesRepetitionsGatesAndTies)
{
    struct Case
    {
        float y;
        int distance;
        Boss::Choices remembered;
        float mana;
        Boss::Scores scores;
        int chosen;
    };
    const Boss::Choices none{-1, -1, -1};
    const Case cases[] = {
        // The worked examples.
        {500.f, 250, none, 100.f, {1, 3, 2, 7, 0}, Boss::Teleport},
        {300.f, 800, none, 100.f, {8, 5, 7, 4, 9}, Boss::Summon},
        {300.f, 800, {Boss::Summon, -1, -1}, 100.f, {11, 5, 6, 4, -1}, Boss::Fireball},
        {200.f, 250, {Boss::Fireball, -1, -1}, 5.f, {-1, 0, 0, 0, 0}, Boss::Fireball},
        // Height bands at D 500 (+3, +3, +5, +3, +3).
        {480.f, 500, none, 100.f, {6, 8, 6, 5, 5}, Boss::FireWave},
        {479.9f, 500, none, 100.f, {6, 5, 8, 6, 7}, Boss::Thunder},
        {240.f, 500, none, 100.f, {6, 5, 8, 6, 7}, Boss::Thunder},
        {239.9f, 500, none, 100.f, {5, 5, 9, 6, 5}, Boss::Thunder},
        {0.f, 500, none, 100.f, {5, 5, 9, 6, 5}, Boss::Thunder},
        {-0.1f, 500, none, 100.f, {3, 3, 5, 3, 3}, Boss::Thunder},
        // Distance bands, no height row.
        {-1.f, 200, none, 100.f, {0, 0, 0, 10, 0}, Boss::Teleport},
        {-1.f, 201, none, 100.f, {-2, -2, 1, 5, -2}, Boss::Teleport},
        {-1.f, 300, none, 100.f, {-2, -2, 1, 5, -2}, Boss::Teleport},
        {-1.f, 301, none, 100.f, {3, 3, 5, 3, 3}, Boss::Thunder},
        {-1.f, 700, none, 100.f, {3, 3, 5, 3, 3}, Boss::Thunder},
        {-1.f, 701, none, 100.f, {5, 3, 4, 1, 5}, Boss::Fireball}, // a tie goes to the earlier spell
        // Each repetition row, then several at once.
        {-1.f, 500, {Boss::Fireball, -1, -1}, 100.f, {2, 3, 5, 3, 3}, Boss::Thunder},
        {-1.f, 500, {Boss::FireWave, -1, -1}, 100.f, {3, -17, 5, 3, 3}, Boss::Thunder},
        {-1.f, 500, {Boss::Thunder, -1, -1}, 100.f, {3, 3, 3, 3, 3}, Boss::Fireball},
        {-1.f, 500, {Boss::Teleport, -1, -1}, 100.f, {3, 3, 8, 0, 3}, Boss::Thunder},
        {-1.f, 500, {Boss::Summon, -1, -1}, 100.f, {6, 3, 4, 3, -7}, Boss::Fireball},
        {-1.f, 500, {Boss::Thunder, Boss::Thunder, Boss::Thunder}, 100.f, {3, 3, -1, 3, 3}, Boss::Fireball},
        {-1.f, 500, {Boss::Teleport, Boss::Summon, -1}, 100.f, {6, 3, 7, 0, -7}, Boss::Thunder},
        // Each gate, just below and at its mana.
        {-1.f, 500, none, 3.4f, {0, 0, 0, 0, 0}, Boss::Fireball},
        {-1.f, 500, none, 3.5f, {3, 0, 0, 0, 0}, Boss::Fireball},
        {-1.f, 500, none, 5.4f, {3, 0, 0, 0, 0}, Boss::Fireball},
        {-1.f, 500, none, 5.5f, {3, 0, 0, 3, 0}, Boss::Fireball},
        {-1.f, 500, none, 5.9f, {3, 0, 0, 3, 0}, Boss::Fireball},
        {-1.f, 500, none, 6.f, {3, 0, 5, 3, 0}, Boss::Thunder},
        {-1.f, 500, none, 13.9f, {3, 0, 5, 3, 0}, Boss::Thunder},
        {-1.f, 500, none, 14.f, {3, 3, 5, 3, 0}, Boss::Thunder},
        {-1.f, 500, none, 19.9f, {3, 3, 5, 3, 0}, Boss::Thunder},
        {-1.f, 500, none, 20.f, {3, 3, 5, 3, 3}, Boss::Thunder},
        {-1.f, 500, none, -20.f, {0, 0, 0, 0, 0}, Boss::Fireball},
        // Every score at most 0: the fireball.
        {-1.f, 250, {Boss::Fireball, Boss::Fireball, Boss::Fireball}, 5.4f, {-5, 0, 0, 0, 0}, Boss::Fireball},
    };
    // A score is a height row plus a distance row plus one row for each remembered spell. At y 300
    // and distance 800, {3, 2, 3, 3, 4} and {5, 3, 4, 1, 5} give {8, 5, 7, 4, 9}. Remembering a
    // summon adds {3, 0, -1, 0, -10}, hence {11, 5, 6, 4, -1}. A spell the mana cannot pay for
    // scores 0.
    for (const Case& c : cases)
    {
        const Boss::Scores scores = Boss::spellScores(c.y, c.distance, c.remembered, c.mana);
        EXPECT_EQ(scores, c.scores) << "y " << c.y << " D " << c.distance << " mana " << c.mana;
        // The pick is fed the expected scores and not the computed ones, so the two functions are
        // judged apart. A spell needs a score above 0 to win; with {-1, 0, 0, 0, 0} the fireball
        // is taken as the fallback although its own score is the lowest.
        EXPECT_EQ(Boss::pickSpell(c.scores), c.chosen) << "y " << c.y << " D " << c.distance << " mana " << c.mana;
    }
}

TEST(BossScores, TattooGlowFollowsTheMagnitudeOfMana)
{
    // The four values fit 51 plus 2.04 for each point of mana, cut to a whole number: 20 mana
    // gives 51 + 40.8, so 91. The sign is dropped, so a debt of 20 glows like a store of 20.
    EXPECT_EQ(Boss::tattooAlpha(100.f), 255);
    EXPECT_EQ(Boss::tattooAlpha(0.f), 51);
    EXPECT_EQ(Boss::tattooAlpha(-20.f), 91);
    EXPECT_EQ(Boss::tattooAlpha(20.f), 91);
}

// ---- the mage's timeline ----

TEST_F(BossTest, ChoicesComeAfterThreeQuartersOfASecondThenEverySecondOfTheMagePhase)
{
    // 450 px to the right at the boss's height: thunder, and the mage keeps still.
    keepHeroAt(450.f, 0.f);
    EXPECT_EQ(runUntil([this] { return boss->phase != BOSS_MAGE; }), 48);
    EXPECT_EQ(boss->phase, BOSS_CAST_THUNDER);
    // The height row {3, 2, 3, 3, 4} for the hero at y 250 plus the distance row {3, 3, 5, 3, 3}
    // for 450 px.
    EXPECT_EQ(boss->scores, (Boss::Scores{6, 5, 8, 6, 7}));
    // The newest choice stands first and -1 marks an empty place; the next choice pushes this one
    // back.
    EXPECT_EQ(boss->lastChoices, (Boss::Choices{Boss::Thunder, -1, -1}));
    EXPECT_EQ(boss->mana, 94.f);
    EXPECT_EQ(shows(), "mage_thunder");
    EXPECT_EQ(boss->tattoos->getAnimationName(), "tattoos_thunder");
    EXPECT_EQ(boss->effect->sprite->getAnimationName(), "effect_thunder");
    runUntil([this] { return boss->phase == BOSS_MAGE; });
    step();
    // The scores outlive the cast and are cleared once the mage phase runs again, so they are read
    // here one step after the return.
    EXPECT_EQ(boss->scores, (Boss::Scores{0, 0, 0, 0, 0}));
    // The second choice, a full second of the mage phase after the return (the return's frame not counted).
    EXPECT_EQ(runUntil([this] { return boss->phase != BOSS_MAGE; }), 63);
    // From the same spot the summon now wins: the remembered thunder lowers its own score from 8
    // to 6, below the summon's 7.
    EXPECT_EQ(boss->lastChoices, (Boss::Choices{Boss::Summon, Boss::Thunder, -1}));
}

TEST_F(BossTest, EachCastLastsItsFramesAndActsAtItsMoment)
{
    struct Case
    {
        const char* name;
        kinra::Vector2<float> heroOffset;
        float mana;
        int phase;
        /// Ticks from the choice's tick (counted) to the return to the mage.
        int length;
        /// The tick of the action, counted the same way.
        int action;
        // True once the cast has had its effect. The counts can be absolute because freshBoss
        // empties the character list before each case.
        std::function<bool()> acted;
        float manaAfter;
        int phaseAfter;
    };
    const Case cases[] = {
        {"fireball",
         {450.f, 0.f},
         5.f,
         BOSS_CAST_FIREBALL,
         ticksFor(6 * 0.1f),
         1,
         [] { return countOf<Ball>() == 1; },
         1.5f,
         BOSS_TO_DEMON},
        {"fire wave",
         {450.f, 250.f},
         100.f,
         BOSS_CAST_FIRE_WAVE,
         ticksFor(6 * 0.05f),
         ticksFor(6 * 0.05f),
         [] { return countOf<Pool>() == 1; },
         86.f,
         BOSS_MAGE},
        {"thunder",
         {450.f, 0.f},
         100.f,
         BOSS_CAST_THUNDER,
         ticksFor(7 * 0.05f),
         ticksFor(7 * 0.05f),
         [] { return countOf<Lightning>() == 1; },
         94.f,
         BOSS_MAGE},
        {"teleport",
         {150.f, 0.f},
         100.f,
         BOSS_CAST_TELEPORT,
         ticksFor(9 * 0.05f),
         ticksFor(9 * 0.025f),
         [this] { return body()->getPosition().y == 225.f; },
         89.f,
         BOSS_MAGE},
        {"summon",
         {800.f, 50.f},
         100.f,
         BOSS_CAST_SUMMON,
         ticksFor(9 * 0.05f),
         ticksFor(9 * 0.025f),
         [] { return countOf<MinionSorceress>() == 3; },
         60.f,
         BOSS_MAGE},
    };
    for (const Case& c : cases)
    {
        freshBoss();
        // The offset is what selects the spell. 150 px to the side gives teleport 10 + 3 = 13, far
        // ahead of the rest, while (450, 250) puts the hero at y 500, where the fire wave leads
        // with 8. The fireball case relies on its 5 mana instead, which is too little for the
        // other four.
        keepHeroAt(c.heroOffset.x, c.heroOffset.y);
        boss->mana = c.mana;
        // One tick left, so the choice falls in the first step, and that step is tick 1 of the
        // cast.
        boss->decisionTimer = Dt;
        int tick = 0;
        int actedAt = 0;
        int returnedAt = 0;
        while (tick < 200 && returnedAt == 0)
        {
            step();
            ++tick;
            if (tick == 1)
            {
                EXPECT_EQ(boss->phase, c.phase) << c.name;
            }
            // Tested before the phase because the two can fall on the same tick: thunder strikes
            // on tick 23, which is also the tick that returns him to the mage.
            if (actedAt == 0 && c.acted())
                actedAt = tick;
            if (boss->phase != c.phase)
                returnedAt = tick;
        }
        EXPECT_EQ(actedAt, c.action) << c.name;
        EXPECT_EQ(returnedAt, c.length) << c.name;
        EXPECT_EQ(boss->phase, c.phaseAfter) << c.name;
        // The whole price by the end of the cast. Summon takes 40 and teleport 11, twice the mana
        // needed to choose them. The fireball leaves 5 - 3.5 = 1.5, so little that the mage goes
        // straight into the change of form.
        EXPECT_NEAR(boss->mana, c.manaAfter, 1e-4f) << c.name;
        EXPECT_EQ(shows(), "mage_idle") << c.name;
        EXPECT_EQ(boss->tattoos->getAnimationName(), "tattoos_idle") << c.name;
        EXPECT_FALSE(boss->castEffectDone) << c.name;
    }
}

// Three rounds of the five spells, each cast chosen by the hero's spot, then the death, a frame at a time as the
// arena runs them (the world's draw, the boss's update and draw, the world's update): no fight picture is ever drawn
// in the head-up display's corner of the view, and on every frame the mana cover is drawn below 90 mana at the width
// of the spent mana.
TEST_F(BossTest, AFightDrawsNoFightPictureInTheHudCornerAndTheManaCoverFollowsTheMana)
{
    // With the camera free, the view would follow the hero from spot to spot, and the corner fixed
    // below would no longer be the screen's.
    cameraFollowLocked = 1;
    GameManager::getInstance()->cameraReset = 0;
    Camera::getInstance()->setCenter(kinra::Vector2<float>(640.f, 360.f));
    const kinra::Vector2<float> bossSpot(1280.f, 250.f);
    // Hero spots around bossSpot, away from the distance bands' edges.
    const kinra::Vector2<float> spots[] = {{1430.f, 250.f}, {1530.f, 250.f}, {1730.f, 250.f}, {2080.f, 250.f},
                                           {1430.f, 500.f}, {1730.f, 500.f}, {2080.f, 500.f}, {1730.f, 100.f},
                                           {2080.f, 100.f}, {1280.f, 500.f}, {1100.f, 250.f}, {900.f, 300.f}};
    const std::vector<std::string> fightPictures = {"boss", "tattoos", "effect", "ball", "sorceress"};
    const sf::FloatRect view = cameraView();
    const sf::FloatRect hudCorner(view.left, view.top, 300.f, 100.f);
    // From here on heroOffset is a point in the world, so the hero stays put while the boss
    // teleports or drifts.
    heroFromBoss = false;
    std::vector<std::string> faults;
    int frame = 0;
    std::size_t seen = 0;
    // One tick with its checks. Faults are collected instead of asserted, so a single run lists
    // all bad frames together and not just the first.
    const auto checkedStep = [&]()
    {
        step();
        ++frame;
        bool coverDrawn = false;
        // seen carries over from call to call, so each record is judged once, on the tick that
        // drew it and against the mana of that tick.
        for (; seen < draws.size(); ++seen)
        {
            const DrawRecord& record = draws[seen];
            const bool fight =
                std::find(fightPictures.begin(), fightPictures.end(), record.kind) != fightPictures.end();
            // Records that show nothing are passed over, so a sprite without a visible picture may
            // sit anywhere.
            if (fight && record.shows && hudCorner.contains(record.position.x, record.position.y))
                faults.push_back("frame " + std::to_string(frame) + ": " + record.kind + " at " +
                                 std::to_string(record.position.x) + " " + std::to_string(record.position.y));
            if (record.kind != "manaCover")
                continue;
            coverDrawn = true;
            const float spent = boss->mana <= 0.f ? 1.f : 1.f - boss->mana / Boss::FullMana - 0.1f;
            if (std::fabs(record.scale.x - spent) > 1e-5f)
                faults.push_back("frame " + std::to_string(frame) + ": mana cover " + std::to_string(record.scale.x) +
                                 " for mana " + std::to_string(boss->mana));
        }
        // Checked on both sides: a cover missing below 90 mana is a fault, and so is one drawn at
        // 90 or more.
        if (coverDrawn != (boss->mana < 90.f))
            faults.push_back("frame " + std::to_string(frame) + ": mana cover " + (coverDrawn ? "" : "not ") +
                             "drawn for mana " + std::to_string(boss->mana));
    };

    std::array<int, Boss::SpellCount> casts{};
    for (int round = 0; round < 3; ++round)
    {
        // One round of all five spells costs 3.5 + 14 + 6 + 11 + 40 = 74.5, which leaves 25.5.
        // Refilled each round, the mage can pay for any order of spells and never runs low enough
        // to turn into the demon.
        boss->mana = Boss::FullMana;
        std::vector<int> left = {Boss::Fireball, Boss::FireWave, Boss::Thunder, Boss::Teleport, Boss::Summon};
        while (!left.empty())
        {
            // The spots were laid out around this point, and teleports, summons and his own
            // walking move him. He is put back and stopped before each choice so that the distance
            // worked out below is the one he sees.
            body()->setPosition(bossSpot, true);
            body()->setLinearVelocity(kinra::Vector2<float>(0.f, 0.f));
            // The first spell left that a spot chooses, after what the boss remembers.
            const kinra::Vector2<float>* chosen = nullptr;
            int spell = -1;
            for (std::size_t i = 0; i < left.size() && chosen == nullptr; ++i)
            {
                // Asks the boss's own scoring which spell each spot would bring, with his present
                // memory and mana. What he remembers changes the scores, so a spell's spot can
                // differ between rounds and cannot be fixed in a table.
                for (const kinra::Vector2<float>& spot : spots)
                {
                    const kinra::Vector2<float> d = spot - bossSpot;
                    const int distance = static_cast<int>(std::sqrt(d.x * d.x + d.y * d.y));
                    if (chosen == nullptr &&
                        Boss::pickSpell(Boss::spellScores(spot.y, distance, boss->lastChoices, boss->mana)) == left[i])
                    {
                        chosen = &spot;
                        spell = left[i];
                    }
                }
                // The index still points at the chosen spell here, and the outer loop ends right
                // after, so erasing does not upset the walk through the list.
                if (chosen != nullptr)
                    left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            }
            ASSERT_NE(chosen, nullptr) << "no spot chooses a spell left in round " << round;
            heroOffset = *chosen;
            // The choice falls in the very next step, before the boss can move away from the spot
            // the scores were worked out for.
            boss->decisionTimer = Dt;
            checkedStep();
            ASSERT_GT(boss->phase, BOSS_MAGE) << "spell " << spell << " in round " << round;
            ASSERT_EQ(boss->lastChoices[0], spell) << "round " << round;
            ++casts[static_cast<std::size_t>(spell)];
            // Left alone, the mage chooses again after one second of his phase, 64 ticks, which
            // would fall inside the 120 ticks of waiting below.
            boss->decisionTimer = 100.f;
            for (int wait = 0; wait < 200 && boss->phase != BOSS_MAGE; ++wait)
                checkedStep();
            // The fireball ignites and flies before the next cast.
            for (int wait = 0; wait < 120; ++wait)
                checkedStep();
        }
    }
    // The death pictures are judged for the corner too. Five ticks are well within the 39 that the
    // dying lasts, so the phase can still be checked after them.
    boss->health = 0;
    for (int wait = 0; wait < 5; ++wait)
        checkedStep();
    EXPECT_EQ(boss->phase, BOSS_DYING);
    EXPECT_EQ(casts, (std::array<int, Boss::SpellCount>{3, 3, 3, 3, 3}));
    std::string all;
    for (const std::string& fault : faults)
        all += fault + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
}

TEST_F(BossTest, ACastOfAnAnimationWithoutFramesLastsOneFrame)
{
    // The old animation has to go before its name is registered again, and the boss is then remade
    // so that he takes the one without frames.
    ombel::DataManager::getInstance()->unloadAnimation("mage_thunder");
    testsupport::registerFakeAnimation("mage_thunder", 0, 100.f, 200, 260);
    freshBoss();
    keepHeroAt(450.f, 0.f);
    boss->decisionTimer = Dt;
    step();
    ASSERT_EQ(boss->phase, BOSS_CAST_THUNDER);
    // The 1 stands for the step that made the choice. An animation with no frames counts as one
    // frame of 0.05 s, 3.2 ticks, so the cast ends on the fourth and cannot hang or end at once.
    EXPECT_EQ(runUntil([this] { return boss->phase == BOSS_MAGE; }) + 1, ticksFor(0.05f));
}

TEST_F(BossTest, ASummonOnTwentyManaLeavesMinusTwentyAndDimTattoos)
{
    keepHeroAt(800.f, 50.f);
    boss->mana = 20.f;
    boss->decisionTimer = Dt;
    step();
    ASSERT_EQ(boss->phase, BOSS_CAST_SUMMON);
    // Half of the price is taken at the choice, so 20 mana is just enough to choose a summon.
    EXPECT_EQ(boss->mana, 0.f);
    runUntil([this] { return boss->castEffectDone; });
    // The other half is taken in the middle of the cast without a check of what is left, so mana
    // can go below zero.
    EXPECT_EQ(boss->mana, -20.f);
    step();
    EXPECT_EQ(boss->tattoos->sf::Sprite::getColor().a, 91);
    // The cast's end leaves the mage with negative mana, who turns into the demon at once.
    runUntil([this] { return boss->phase != BOSS_CAST_SUMMON; });
    EXPECT_EQ(boss->phase, BOSS_TO_DEMON);
}

TEST_F(BossTest, TheSummonsChosenSorceressTakesTheBossPlace)
{
    // A summon after a thunder, the player 450 px away: the mage stands still until the middle of the cast.
    keepHeroAt(450.f, 50.f);
    // The thunder in memory makes the summon win at this distance, 7 against 6. At 450 px the mage
    // does not walk, so his place at the middle of the cast is still his starting one.
    boss->lastChoices = {Boss::Thunder, -1, -1};
    boss->decisionTimer = Dt;
    scriptedRand.push_back(1); // r = 1 % 3 + 1 = 2
    runUntil([this] { return boss->castEffectDone; });
    const std::vector<Entity*>& characters = GameManager::getInstance()->characters;
    std::vector<MinionSorceress*> sorceresses;
    for (Entity* entity : characters)
        if (auto* sorceress = dynamic_cast<MinionSorceress*>(entity))
            sorceresses.push_back(sorceress);
    ASSERT_EQ(sorceresses.size(), 3u);
    EXPECT_EQ(sorceresses[0]->bodies.front()->getPosition(), kinra::Vector2<float>(700.f, 250.f));
    EXPECT_EQ(sorceresses[2]->bodies.front()->getPosition(), kinra::Vector2<float>(1800.f, 350.f));
    // The second sorceress, the one the scripted number picks, stands where the boss was. The boss
    // himself is found at (1200, 200), so the two cannot be told apart by place alone.
    EXPECT_EQ(sorceresses[1]->bodies.front()->getPosition(), kinra::Vector2<float>(1280.f, 250.f));
    EXPECT_EQ(body()->getPosition(), kinra::Vector2<float>(1200.f, 200.f));
}

TEST_F(BossTest, TeleportJumpsByTheViewAndTheArenaEdges)
{
    struct Case
    {
        float from;
        float viewCentre;
        float to;
    };
    // Valid for windows 1280 and 1920 wide.
    const Case cases[] = {
        {2400.f, 1920.f, 1280.f}, {1000.f, 1920.f, 2285.f}, {1000.f, 640.f, 275.f}, {300.f, 640.f, 1280.f}};
    for (const Case& c : cases)
    {
        freshBoss();
        // The jump depends on the view, so it is locked; otherwise the camera would follow the
        // hero, who is pinned beside the boss.
        cameraFollowLocked = 1;
        GameManager::getInstance()->cameraReset = 0;
        Camera::getInstance()->setCenter(kinra::Vector2<float>(c.viewCentre, 360.f));
        // Fatal because the expected landing points hold for this centre; a view stopped at some
        // other place would make them meaningless.
        ASSERT_EQ(cameraView().left + cameraView().width / 2.f, c.viewCentre);
        body()->setPosition(kinra::Vector2<float>(c.from, 250.f), true);
        // At 150 px teleport scores 13 and wins. The pin follows the boss, so this holds from any
        // starting x.
        keepHeroAt(150.f, 0.f);
        boss->decisionTimer = Dt;
        step();
        ASSERT_EQ(boss->phase, BOSS_CAST_TELEPORT);
        // At this distance the walking mage would be backing away at 150 px a second, so a zero
        // velocity shows that the cast has stopped him.
        EXPECT_EQ(body()->getLinearVelocity(), kinra::Vector2<float>(0.f, 0.f));
        runUntil([this] { return boss->castEffectDone; });
        EXPECT_EQ(body()->getPosition(), kinra::Vector2<float>(c.to, 225.f)) << c.from << " " << c.viewCentre;
    }
}

TEST_F(BossTest, TheMageKeepsHisDistance)
{
    // A choice would replace his walking with a cast and spoil the velocities of the later cases.
    boss->decisionTimer = 100.f;
    struct Case
    {
        kinra::Vector2<float> offset;
        kinra::Vector2<float> velocity;
    };
    // He backs away at 350 px or less, comes nearer at 550 px or more, and stands still between.
    // With the hero at 300 on the right he goes left, so -150; with the hero 600 to the left he
    // goes left as well, this time toward him. At distance zero there is no direction, and the
    // velocity has to be zero and not the result of a division by zero.
    const Case cases[] = {
        {{300.f, 0.f}, {-150.f, 0.f}}, {{350.f, 0.f}, {-150.f, 0.f}},  {{0.f, 400.f}, {0.f, 0.f}},
        {{0.f, 550.f}, {0.f, 150.f}},  {{-600.f, 0.f}, {-150.f, 0.f}}, {{0.f, 0.f}, {0.f, 0.f}},
    };
    for (const Case& c : cases)
    {
        keepHeroAt(c.offset.x, c.offset.y);
        step();
        const kinra::Vector2<float> velocity = body()->getLinearVelocity();
        EXPECT_NEAR(velocity.x, c.velocity.x, 0.01f) << c.offset.x << " " << c.offset.y;
        EXPECT_NEAR(velocity.y, c.velocity.y, 0.01f) << c.offset.x << " " << c.offset.y;
    }
}

// ---- the demon ----

TEST_F(BossTest, TheChangesOfFormTakeThreeSeconds)
{
    boss->decisionTimer = 100.f;
    // 3.5 is the highest mana known here to start the change: reaching it is enough, it need not
    // fall below.
    boss->mana = 3.5f;
    keepHeroAt(400.f, 0.f);
    step();
    ASSERT_EQ(boss->phase, BOSS_TO_DEMON);
    // Three seconds of 64 ticks, counted from the step after the one that entered the phase.
    EXPECT_EQ(runUntil([this] { return boss->phase != BOSS_TO_DEMON; }), 192);
    EXPECT_EQ(boss->phase, BOSS_DEMON_CHASE);
    EXPECT_EQ(testsupport::boundingSize(body()), kinra::Vector2<float>(125.f, 220.f));
    EXPECT_TRUE(body()->gravityEnabled);
    EXPECT_EQ(body()->maxSpeed, 1000.f);
    EXPECT_EQ(shows(), "demon_chase");
    EXPECT_EQ(boss->tattoos->getAnimation(), nullptr);

    // Mana back, the cool-down over: the change into the mage.
    boss->actionTimer = 0.f;
    boss->mana = 99.9f;
    step();
    ASSERT_EQ(boss->phase, BOSS_TO_MAGE);
    // The demon gains about 0.2 on each update, so 99.9 passes the top and is held at 100, which
    // starts the change.
    EXPECT_EQ(boss->mana, 100.f);
    EXPECT_EQ(runUntil([this] { return boss->phase != BOSS_TO_MAGE; }), 192);
    EXPECT_EQ(boss->phase, BOSS_MAGE);
    // The returning mage has a place of his own, unlike a fresh boss, who starts at (1280, 250).
    EXPECT_EQ(body()->getPosition(), kinra::Vector2<float>(640.f, 200.f));
    EXPECT_EQ(testsupport::boundingSize(body()), kinra::Vector2<float>(55.f, 210.f));
    EXPECT_FALSE(body()->gravityEnabled);
    EXPECT_EQ(body()->maxSpeed, 500.f);
    EXPECT_EQ(shows(), "mage_idle");
    EXPECT_EQ(boss->tattoos->getAnimationName(), "tattoos_idle");
}

TEST_F(BossTest, TheDemonIsPlacedAtItsSpotWithItsCoolDown)
{
    // Done by hand and not through becomeDemon, which clears the very cool-down this test reads.
    boss->phase = BOSS_TO_DEMON;
    boss->actionTimer = 3.f - Dt / 2.f;
    boss->mana = 50.f;
    keepHeroAt(400.f, 0.f);
    step();
    ASSERT_EQ(boss->phase, BOSS_DEMON_CHASE);
    EXPECT_EQ(boss->actionTimer, -0.6f);
    EXPECT_EQ(body()->getPosition(), kinra::Vector2<float>(1280.f, 450.f));
    EXPECT_EQ(boss->x, 1280.f);
    EXPECT_EQ(boss->y, 450.f);
}

TEST_F(BossTest, TheDemonRegainsManaByFramesNotSeconds)
{
    // Twice the step length has to give the same number of updates. From 3.5 to 100 is 96.5, and
    // at 0.2 an update that takes 482.5, so 483; the margin of one allows for rounding in the sum.
    for (float dt : {1.f / 64.f, 1.f / 32.f})
    {
        freshBoss();
        boss->phase = BOSS_DEMON_CHASE;
        // Far enough below zero to outlast the run: 483 updates of 1/32 s add up to about 15 s. It
        // does not hold back the change of form, which the loop waits for.
        boss->actionTimer = -1000.f; // no stroke nor charge
        boss->mana = 3.5f;
        keepHeroAt(400.f, 0.f);
        int frames = 0;
        while (boss->phase != BOSS_TO_MAGE && frames < 1000)
        {
            tick(dt);
            ++frames;
        }
        EXPECT_NEAR(frames, 483, 1) << dt;
    }
}

TEST_F(BossTest, AStrokeMakesOneSensorAndOnePoolTowardThePlayer)
{
    struct Case
    {
        float dx;
        bool hit;
        float sensorSide;
        int poolDirection;
    };
    // The sensor goes to the hero's side, and the pool's direction has the opposite sign. With the
    // hero straight below, both are 0, so the sensor stands on the demon himself.
    const Case cases[] = {
        {220.f, false, 1.f, -1}, {-220.f, false, -1.f, 1}, {0.f, false, 0.f, 0}, {220.f, true, 1.f, -1}};
    for (const Case& c : cases)
    {
        freshBoss();
        becomeDemon();
        // The sword has a timer of its own beside the cool-down; with this much on it, the stroke
        // starts on the next step.
        boss->swordTimer = 2.f;
        // Beside the demon on x, far below: in reach of the stroke, out of the sensor.
        keepHeroAt(c.dx, 400.f);
        step();
        ASSERT_EQ(boss->phase, BOSS_DEMON_SWORD) << c.dx;
        EXPECT_EQ(shows(), "demon_sword");
        EXPECT_EQ(boss->swordTimer, 0.f);
        int sensorsMade = 0;
        int sensorAt = 0;
        bool hadSensor = false;
        // Starts at 1 because the step above, which began the stroke, is its first tick.
        int tick = 1;
        const int health = hero->health;
        while (boss->phase == BOSS_DEMON_SWORD && tick < 100)
        {
            // The demon has one body, so a second one is the sword's sensor. Comparing with the
            // tick before catches the moment it appears, and would catch a second sensor in the
            // same stroke.
            const bool has = boss->bodies.size() == 2;
            if (has && !hadSensor)
            {
                ++sensorsMade;
                sensorAt = tick;
                kinra::PhysicObject* sensor = boss->bodies[Boss::SwordSensor];
                EXPECT_EQ(sensor->getPhysicGroupId(), PhysicsGroup::BossAttack);
                EXPECT_EQ(sensor->getPosition(), kinra::Vector2<float>(boss->x + 90.f * c.sensorSide, boss->y));
                // The contact is given by hand, since the hero is kept out of the sensor's reach.
                // The hit case then shows that a sensor taken away early is not made again.
                if (c.hit)
                    Boss::onBossAttackContact(sensor, hero->body);
            }
            hadSensor = has;
            step();
            ++tick;
        }
        // Fifteen frames set both moments: the sensor comes at 15 * 0.01 = 0.15 s, tick 10, and
        // the stroke ends at 15 * 0.02 = 0.3 s, tick 20.
        EXPECT_EQ(sensorsMade, 1) << c.dx;
        EXPECT_EQ(sensorAt, ticksFor(15 * 0.01f)) << c.dx;
        EXPECT_EQ(tick, ticksFor(15 * 0.02f)) << c.dx;
        EXPECT_EQ(hero->health, c.hit ? health - 1 : health) << c.dx;
        // Cleared at the end of the stroke; left set, it would count against the next one.
        EXPECT_FALSE(boss->attackHit);
        EXPECT_EQ(boss->bodies.size(), 1u);
        EXPECT_EQ(boss->phase, BOSS_DEMON_CHASE);
        EXPECT_EQ(boss->actionTimer, -1.f);
        ASSERT_EQ(countOf<Pool>(), 1) << c.dx;
        EXPECT_EQ(firstOf<Pool>()->direction, c.poolDirection) << c.dx;
        EXPECT_EQ(firstOf<Pool>()->length, 250);
        EXPECT_TRUE(firstOf<Pool>()->fire);
    }
}

/// The boss with the demon's generated pictures (their sizes as the generator writes them) in place of the fakes.
class DemonPictureTest : public BossTest
{
protected:
    void SetUp() override
    {
        BossTest::SetUp();
        // The boss goes before the animations his sprites may be showing are unloaded, and is made
        // again once the generated ones are in their place.
        Boss::destroyInstance();
        ombel::DataManager* data = ombel::DataManager::getInstance();
        for (const char* name : DemonPictures)
        {
            data->unloadAnimation(name);
            const datagen::AssetRow* row = testsupport::generatedRow(name);
            ASSERT_NE(row, nullptr) << name;
            testsupport::registerGenerated(*row);
        }
        boss = Boss::getInstance();
    }

    static constexpr const char* DemonPictures[] = {"demon_idle", "demon_chase", "demon_charge", "demon_sword"};
};

// What hurts the hero is what he sees: while a stroke's sensor stands, toward the hero on either side, it lies under
// every frame of the stroke's picture, as generated, within 3 px on every side.
TEST_F(DemonPictureTest, ItsSwordSensorLiesUnderItsStroke)
{
    const std::vector<testsupport::Ink> inks = testsupport::inkOfFrames(*testsupport::generatedRow("demon_sword"));
    for (const float dx : {220.f, -220.f})
    {
        SCOPED_TRACE(dx > 0.f ? "hero to the right" : "hero to the left");
        freshBoss();
        becomeDemon();
        boss->swordTimer = 2.f;
        // 220 px to the side starts the stroke and chooses the sensor's side; 400 px down keeps
        // the hero from touching it, which would remove the sensor before it has been judged over
        // its whole life.
        keepHeroAt(dx, 400.f);
        int judged = 0;
        for (int tick = 0; tick < 40; ++tick)
        {
            step();
            if (boss->bodies.size() != 2)
                continue;
            ASSERT_EQ(shows(), "demon_sword");
            const testsupport::WorldBox sensor = testsupport::bodyBoxOf(*boss->bodies[Boss::SwordSensor]);
            // Compares with all the frames of the stroke and not just the one now showing, since
            // the sensor can stand while any of them is on screen. The picture's own position and
            // flip are used, so both sides are really tested.
            for (std::size_t i = 0; i < inks.size(); ++i)
                EXPECT_LE(testsupport::beyondBox(sensor, testsupport::worldBoxOf(*boss->graphic, inks[i])), 3.f)
                    << "frame " << i;
            // Shows that the sensor did appear; if it never did, the loop would pass without
            // having compared anything.
            ++judged;
        }
        EXPECT_GT(judged, 0);
    }
}

TEST_F(BossTest, AHitStrokeLosesItsSensorOnTheNextUpdate)
{
    becomeDemon();
    boss->swordTimer = 2.f;
    keepHeroAt(220.f, 400.f);
    runUntil([this] { return boss->bodies.size() == 2; });
    Boss::onBossAttackContact(boss->bodies[Boss::SwordSensor], hero->body);
    EXPECT_TRUE(boss->attackHit);
    step();
    EXPECT_EQ(boss->bodies.size(), 1u);
    // The hit removes the sensor but not the stroke, whose picture plays on to its end.
    EXPECT_EQ(boss->phase, BOSS_DEMON_SWORD);
}

TEST_F(BossTest, AChargeRunsAtTheBodysTopSpeedUntilItsFramesRunOut)
{
    becomeDemon();
    // The same pin that makes him charge also keeps the hero 600 px ahead of him, so the charge
    // can never touch and must end by its frames.
    keepHeroAt(600.f, 0.f);
    step();
    ASSERT_EQ(boss->phase, BOSS_DEMON_CHARGE);
    EXPECT_EQ(shows(), "demon_charge");
    const kinra::Vector2<float> velocity = body()->getLinearVelocity();
    EXPECT_NEAR(velocity.x, 1000.f, 0.01f);
    EXPECT_EQ(velocity.y, 0.f);
    // Nine frames of 0.05 s are 28.8 ticks, so 29, counting the step that started the charge.
    EXPECT_EQ(runUntil([this] { return boss->phase != BOSS_DEMON_CHARGE; }) + 1, ticksFor(9 * 0.05f));
    EXPECT_EQ(boss->phase, BOSS_DEMON_CHASE);
    EXPECT_EQ(boss->actionTimer, -0.8f);
    EXPECT_EQ(shows(), "demon_chase");
}

TEST_F(BossTest, TheDemonChasesAndRestsNearThePlayer)
{
    becomeDemon();
    // With the cool-down over, 300 px is still too near for a charge, which 600 px starts, so he
    // walks.
    keepHeroAt(300.f, 0.f);
    step();
    EXPECT_EQ(boss->phase, BOSS_DEMON_CHASE);
    EXPECT_EQ(body()->getLinearVelocity().x, 150.f);
    // Near enough to rest. His sword timer has just been cleared, so no stroke begins here.
    keepHeroAt(50.f, 0.f);
    step();
    EXPECT_EQ(boss->phase, BOSS_DEMON_IDLE);
    EXPECT_EQ(body()->getLinearVelocity().x, 0.f);
    EXPECT_EQ(shows(), "demon_idle");
    keepHeroAt(-300.f, 0.f);
    step();
    EXPECT_EQ(boss->phase, BOSS_DEMON_CHASE);
    EXPECT_EQ(body()->getLinearVelocity().x, -150.f);
    EXPECT_EQ(shows(), "demon_chase");
}

// ---- death ----

TEST_F(BossTest, DeathClearsTheCharactersSinksAndAsksForTheEndingOnce)
{
    auto journal = std::make_shared<std::vector<std::string>>();
    GameManager::getInstance()->characters.push_back(new testsupport::RecordingEntity("a", journal));
    GameManager::getInstance()->characters.push_back(new testsupport::RecordingEntity("b", journal));
    boss->decisionTimer = 100.f;
    // Below zero, as a last blow can leave it: death has to come from any health of zero or less
    // and not from zero alone.
    boss->health = -30;
    step();
    EXPECT_EQ(boss->phase, BOSS_DYING);
    EXPECT_TRUE(GameManager::getInstance()->characters.empty());
    EXPECT_EQ(shows(), "mage_demise");
    EXPECT_EQ(boss->tattoos->getAnimationName(), "tattoos_demise");
    EXPECT_EQ(boss->effect->sprite->getAnimationName(), "effect_demise");
    // He sinks from the first tick of the death, at 100 px a second and straight down.
    EXPECT_EQ(body()->getLinearVelocity(), kinra::Vector2<float>(0.f, 100.f));
    int requests = 0;
    int ticks = 1;
    StateManager* states = StateManager::getInstance();
    // The request must not come before the last tick: asked for earlier, the change of state could
    // cut the sinking short. At the end of the loop the phase has changed and the request is
    // looked for once.
    while (boss->phase == BOSS_DYING && ticks < 100)
    {
        EXPECT_EQ(states->getPendingSwitch(), 0);
        step();
        ++ticks;
    }
    if (states->getPendingSwitch() == STATE_ENDING)
        ++requests;
    // Twelve frames of 0.05 s are 38.4 ticks, so 39, the first of them being the step that started
    // the death.
    EXPECT_EQ(ticks, ticksFor(12 * 0.05f));
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(boss->phase, BOSS_MAGE);
    EXPECT_EQ(shows(), "mage_idle");
    // Off and still: later levels' bodies no longer meet it.
    EXPECT_FALSE(body()->isActive());
    EXPECT_EQ(body()->getLinearVelocity(), kinra::Vector2<float>(0.f, 0.f));
}

// Killed in a stroke (the demon falls only to the makers' kill key), he loses his sword sensor with the death: the
// hero on it loses nothing while the mage sinks, nor by touching his sinking body.
TEST_F(BossTest, KilledInAStrokeHeDiesWithNothingThatHurts)
{
    becomeDemon();
    boss->swordTimer = 2.f;
    keepHeroAt(220.f, 400.f);
    runUntil([this] { return boss->bodies.size() == 2; });
    ASSERT_EQ(boss->phase, BOSS_DEMON_SWORD);
    // Copied now because the step of the death deletes the sensor, and its place is needed
    // afterwards.
    const kinra::Vector2<float> sword = boss->bodies[Boss::SwordSensor]->getPosition();
    boss->health = 0;
    const int health = hero->health;
    step();
    ASSERT_EQ(boss->phase, BOSS_DYING);
    EXPECT_EQ(boss->bodies.size(), 1u) << "the sword sensor outlived the stroke";
    // The hero is now fixed where the sword was, so a sensor left behind would reach him on each
    // tick of the sinking.
    heroFromBoss = false;
    heroOffset = sword;
    int ticks = 0;
    while (boss->phase == BOSS_DYING && ticks < 100)
    {
        // The body's contact is called by hand on each tick, so the test does not depend on the
        // two really meeting while the mage sinks.
        Boss::onBossContact(body(), hero->body);
        step();
        ++ticks;
    }
    // Shows that the loop ran for some ticks, without which the unchanged health would prove
    // nothing.
    EXPECT_GT(ticks, 1);
    EXPECT_EQ(hero->health, health);
}

// ---- the boss level's part ----

TEST_F(BossTest, TheLevelResetStartsTheFightAgain)
{
    becomeDemon();
    // Leaves the fight in the worst state to restart from: in a stroke with its sensor out, no
    // health, mana partly spent and the body switched off.
    boss->swordTimer = 2.f;
    keepHeroAt(220.f, 400.f);
    runUntil([this] { return boss->bodies.size() == 2; });
    boss->health = 0;
    boss->mana = 40.f;
    body()->setActive(false);
    LevelBoss::resetBoss();
    EXPECT_EQ(boss->health, 298);
    EXPECT_EQ(boss->mana, 100.f);
    // The reset starts the change into the mage and not the mage himself, so the fight opens with
    // three seconds of that change. No step has run, so these are the reset's own values.
    EXPECT_EQ(boss->phase, BOSS_TO_MAGE);
    EXPECT_EQ(boss->actionTimer, 0.f);
    EXPECT_EQ(boss->bodies.size(), 1u);
    EXPECT_TRUE(body()->isActive());
    EXPECT_EQ(body()->getPosition(), kinra::Vector2<float>(1280.f, 250.f));
}

TEST_F(BossTest, TheFightsPairsAreRegisteredOnce)
{
    kinra::PhysicManager* world = kinra::PhysicManager::getInstance();
    std::vector<std::size_t> sizes;
    for (const PhysicsGroup::Pair& pair : PhysicsGroup::FightPairs)
    {
        // A missing group is fatal because its list of interactions is read just below.
        kinra::PhysicGroup* group = world->getGroup(pair.first);
        ASSERT_NE(group, nullptr) << pair.first;
        bool listed = false;
        for (const kinra::PhysicGroup::Interaction& interaction : group->getInteractingGroups())
            if (interaction.first == pair.second)
                listed = interaction.second == pair.colliding;
        // The entry has to exist and carry the pair's own colliding value; a pair registered with
        // the other value counts as missing.
        EXPECT_TRUE(listed) << pair.first << " " << pair.second;
        sizes.push_back(group->getInteractingGroups().size());
    }
    // The sizes were read after the fixture's registration had finished, so they are complete even
    // for a group that heads several pairs. A second call that added its entries again would make
    // some list longer.
    LevelBoss::registerFightPairs();
    for (std::size_t i = 0; i < std::size(PhysicsGroup::FightPairs); ++i)
    {
        EXPECT_EQ(world->getGroup(PhysicsGroup::FightPairs[i].first)->getInteractingGroups().size(), sizes[i]);
    }
}

} // namespace
