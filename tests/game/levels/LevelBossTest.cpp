/*
 * Exercises the boss arena: its six platforms, the pictures painted and drawn around them, the
 * hero's starting state, the reset on a rebuild, the debug keys and what goes when the level is
 * dropped. The fixture builds the level from a short section text, and the tests read results back
 * from the hero, the Boss singleton, the physics groups or the recorded draws. Boss and the
 * physics manager are shared state that outlives a level, which is why several tests build twice
 * or reload the section and then count again. Within a test, state is spoiled before a build
 * whenever the build is expected to set it.
 */
#include "game/levels/LevelBoss.h"

#include "Core/DataManager.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "datagen/levels/GroundPainter.h"
#include "datagen/levels/LevelLayout.h"
#include "game/common/ProgramState.h"
#include "game/enemies/Boss.h"
#include "game/entities/EntityDraw.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerScroll.h"
#include "game/states/LevelRegistry.h"
#include "support/EventInjection.h"
#include "support/GameStateSupport.h"
#include "support/GeneratedPictures.h"
#include "support/Ink.h"
#include "support/LevelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace
{

// A group that does not exist counts as empty, so a test can expect 0 without knowing whether the
// group was ever created.
std::size_t bodiesIn(int group)
{
    kinra::PhysicGroup* found = kinra::PhysicManager::getInstance()->getGroup(group);
    return found != nullptr ? found->getObjects().size() : 0;
}

/// How often group lists other among the groups it meets.
int pairCount(int group, int other)
{
    // The lookup goes one way: it reads the list held by group and does not look at the list held
    // by other, so the argument order matters.
    kinra::PhysicGroup* found = kinra::PhysicManager::getInstance()->getGroup(group);
    if (found == nullptr)
        return 0;
    const auto& pairs = found->getInteractingGroups();
    // Counting instead of searching tells a pair registered twice (2) from one registered properly
    // (1); 0 means that the pair or the whole group is missing.
    return static_cast<int>(
        std::count_if(pairs.begin(), pairs.end(), [other](const auto& pair) { return pair.first == other; }));
}

class LevelBossTest : public testsupport::LevelFixture
{
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        useSectionText("name=levelBoss;physic_group_id=3;svg_count=2;svg_0_x=0;svg_0_y=0;svg_0_file=NULL;"
                       "svg_1_x=1280;svg_1_y=0;svg_1_file=NULL;");
        hero = currentScrollPlayer();
        // A fatal failure in SetUp keeps the test body from running, so the tests use hero without
        // checking it again.
        ASSERT_NE(hero, nullptr);
    }

    void TearDown() override
    {
        // The level must go before the boss: dropping an arena switches the boss's body off, so
        // the singleton has to be still there. Destroying it afterwards keeps health, phase and
        // bodies from reaching the next test.
        LevelFixture::TearDown();
        Boss::destroyInstance();
    }

    LevelBoss* buildArena() { return build<LevelBoss>(STATE_LEVEL_BOSS); }

    // Borrowed from the fixture and not deleted here. It is fetched before the arena is built, and
    // the tests read it again after the build.
    PlayerScroll* hero = nullptr;
};

TEST_F(LevelBossTest, PlatformsCarryTheHeroOnlyWhileHeFallsDuringTheFight)
{
    // The field on is the state forced before the call and after is the state expected from it; vy
    // is positive when the hero falls.
    struct Row
    {
        bool on;
        float vy;
        float y;
        int phase;
        bool after;
    };
    // The rows pin a band in which the state is kept: platforms that are on stay on at -100 and go
    // off at -100.1, while platforms that are off stay off at 500 and come on at 500.1. Height 520
    // switches them off at speed 0, yet a fall at 600 keeps them on even there. The form changes
    // and the demon's idle phase force them off whatever the speed.
    const Row rows[] = {
        {true, -100.f, 300.f, BOSS_MAGE, true},        {true, -100.1f, 300.f, BOSS_MAGE, false},
        {true, 0.f, 519.9f, BOSS_MAGE, true},          {true, 0.f, 520.f, BOSS_MAGE, false},
        {true, 0.f, 300.f, BOSS_TO_DEMON, false},      {false, 600.f, 300.f, BOSS_TO_DEMON, false},
        {false, 500.f, 300.f, BOSS_MAGE, false},       {false, 500.1f, 300.f, BOSS_MAGE, true},
        {true, 600.f, 520.f, BOSS_MAGE, true},         {false, 600.f, 300.f, BOSS_TO_MAGE, false},
        {false, 600.f, 300.f, BOSS_DEMON_IDLE, false}, {false, 600.f, 300.f, BOSS_CAST_THUNDER, true},
    };
    LevelBoss* arena = buildArena();
    ASSERT_EQ(arena->platforms.size(), 6u);
    for (const Row& row : rows)
    {
        // Every platform is set by hand first, so no row depends on what the row before it left.
        for (kinra::DynamicObject* platform : arena->platforms)
            platform->setActive(row.on);
        // Speed, height and phase are passed directly, so neither the hero's real movement nor the
        // boss's own phase plays a part.
        arena->switchPlatforms(row.vy, row.y, row.phase);
        for (kinra::DynamicObject* platform : arena->platforms)
            EXPECT_EQ(platform->isActive(), row.after)
                << "on " << row.on << " vy " << row.vy << " y " << row.y << " phase " << row.phase;
    }
}

TEST_F(LevelBossTest, PlatformsAreStillOffAndInTheirGroup)
{
    LevelBoss* arena = buildArena();
    // Listed in the order of the platforms vector, since each width is compared by index.
    const float widths[] = {170.f, 150.f, 265.f, 265.f, 150.f, 160.f};
    ASSERT_EQ(arena->platforms.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i)
    {
        const kinra::DynamicObject* platform = arena->platforms[i];
        EXPECT_FALSE(platform->isActive());
        EXPECT_EQ(platform->getPhysicGroupId(), PhysicsGroup::BossPlatforms);
        const kinra::Vector2<float> size = testsupport::boundingSize(platform);
        EXPECT_NEAR(size.x, widths[i], 0.01f);
        EXPECT_NEAR(size.y, 30.f, 0.01f);
    }
    EXPECT_EQ(bodiesIn(PhysicsGroup::BossPlatforms), 6u);
}

/// A platform's box: left, top, right, bottom.
struct Box
{
    float left;
    float top;
    float right;
    float bottom;
};

// Takes the body's position as the centre of its box and y as growing downwards. A 170 by 30 body
// at (400, 300) gives left 315, top 285, right 485 and bottom 315.
Box boxOf(const kinra::PhysicObject* body)
{
    const kinra::Vector2<float> centre = body->getPosition();
    const kinra::Vector2<float> size = testsupport::boundingSize(body);
    return Box{centre.x - size.x / 2.f, centre.y - size.y / 2.f, centre.x + size.x / 2.f, centre.y + size.y / 2.f};
}

// A platform holds only while the hero falls during the fight: nothing the section paints (the ground pictures, their
// bands and the near layers) lies where a platform stands, so that nothing looks like a floor while it is off.
TEST_F(LevelBossTest, TheSectionPaintsNothingWhereThePlatformsStand)
{
    LevelBoss* arena = buildArena();
    const datagen::LevelLayout layout = datagen::LevelLayout::of("levelBoss");
    int looked = 0;
    for (const datagen::PaintedElement& element : datagen::GroundPainter::elements(layout))
    {
        // The hero is placed at z 100 in this level; elements with a greater depth are left out of
        // the check.
        if (element.depth > 100)
            continue;
        const datagen::Canvas picture = datagen::GroundPainter::paint(layout, element);
        // World units per picture pixel; the casts keep the division from truncating. An element
        // 1280 wide painted on 640 pixels gives 2, so the middle of pixel 10 lies 21 units right
        // of the element's x.
        const float perPixelX = static_cast<float>(element.width) / static_cast<float>(picture.width());
        const float perPixelY = static_cast<float>(element.height) / static_cast<float>(picture.height());
        for (std::size_t i = 0; i < arena->platforms.size(); ++i)
        {
            const Box box = boxOf(arena->platforms[i]);
            int painted = 0;
            // Every painted pixel whose middle lies inside the platform's box.
            for (int py = 0; py < picture.height(); ++py)
                for (int px = 0; px < picture.width(); ++px)
                {
                    const float wx = static_cast<float>(element.x) + (static_cast<float>(px) + 0.5f) * perPixelX;
                    const float wy = static_cast<float>(element.y) + (static_cast<float>(py) + 0.5f) * perPixelY;
                    // A pixel whose middle falls exactly on an edge counts as outside, so a
                    // picture may touch a platform's box.
                    if (wx <= box.left || wx >= box.right || wy <= box.top || wy >= box.bottom)
                        continue;
                    // Counts every pixel tested, transparent or not, as proof that pictures and
                    // platforms were really compared.
                    ++looked;
                    // Any alpha above 0 counts, however faint.
                    painted += picture.at(px, py).a > 0 ? 1 : 0;
                }
            EXPECT_EQ(painted, 0) << element.file << " paints " << painted << " pixels over platform " << i << " ("
                                  << box.left << ", " << box.top << ") to (" << box.right << ", " << box.bottom << ")";
        }
    }
    // Without this, a layout that no longer overlaps the platforms would pass with nothing
    // compared.
    EXPECT_GT(looked, 0) << "no painted picture covers a platform";
}

// Each platform is drawn as the slab's picture over its body (the picture's ink within 3 px of the body's box) on
// every frame its body is on, and on no other.
TEST_F(LevelBossTest, EachSlabIsDrawnOverItsBodyExactlyWhileItHolds)
{
    const datagen::AssetRow* picture = testsupport::generatedRow("ArenaSlab");
    EXPECT_NE(picture, nullptr) << "no slab picture is generated";
    if (picture != nullptr)
        testsupport::registerGenerated(*picture);
    // A missing picture has already failed the test above; empty ink lets the remaining checks run
    // and report too.
    const testsupport::Ink ink = picture != nullptr ? testsupport::inkOfFrames(*picture).front() : testsupport::Ink{};
    LevelBoss* arena = buildArena();
    ASSERT_EQ(arena->platforms.size(), 6u);
    // A fresh build leaves the boss in BOSS_TO_MAGE, a phase that forces the platforms off.
    Boss::getInstance()->phase = BOSS_MAGE;

    struct Row
    {
        const char* what;
        std::function<void()> act;
    };
    // The steps build on each other, so their order matters. The numbers of platforms on after
    // each are 0, 6, 0, 1, 2 and 0: the fifth step adds platform 5 while platform 2 is still on
    // from the fourth.
    const Row rows[] = {
        {"built", [] {}},
        {"the hero falling fast", [&] { arena->switchPlatforms(600.f, 300.f, BOSS_MAGE); }},
        {"the hero rising", [&] { arena->switchPlatforms(-200.f, 300.f, BOSS_MAGE); }},
        {"platform 2 alone on", [&] { arena->platforms[2]->setActive(true); }},
        {"platforms 2 and 5 on", [&] { arena->platforms[5]->setActive(true); }},
        {"the change to the demon", [&] { arena->switchPlatforms(0.f, 300.f, BOSS_TO_DEMON); }},
    };
    for (const Row& row : rows)
    {
        row.act();
        // Records pile up from frame to frame; clearing them leaves just the slabs of the draw
        // that follows.
        draws.clear();
        arena->draw();
        std::vector<DrawRecord> slabs = drawsOf("slab");
        std::size_t on = 0;
        for (std::size_t i = 0; i < arena->platforms.size(); ++i)
        {
            const kinra::DynamicObject* platform = arena->platforms[i];
            if (!platform->isActive())
                continue;
            ++on;
            const Box box = boxOf(platform);
            // Looks for a visible record whose ink matches all four edges, so a slab of the right
            // size in the wrong place does not count.
            const auto over = std::find_if(slabs.begin(), slabs.end(),
                                           [&](const DrawRecord& drawn)
                                           {
                                               const testsupport::WorldBox inked = testsupport::worldBoxOf(drawn, ink);
                                               return drawn.shows && std::fabs(inked.left - box.left) <= 3.f &&
                                                      std::fabs(inked.right - box.right) <= 3.f &&
                                                      std::fabs(inked.top - box.top) <= 3.f &&
                                                      std::fabs(inked.bottom - box.bottom) <= 3.f;
                                           });
            EXPECT_TRUE(over != slabs.end())
                << row.what << ": platform " << i << " holds, no slab drawn over (" << box.left << ", " << box.top
                << ") to (" << box.right << ", " << box.bottom << ")";
        }
        // The search above covers just the platforms that are on; equal totals rule out a slab
        // drawn over one that is off, or drawn twice.
        EXPECT_EQ(slabs.size(), on) << row.what << ": " << slabs.size() << " slabs drawn, " << on << " platforms hold";
    }
}

// What the hero meets is what he sees: the boss's body stays in the world while he changes form (drifting as it
// moved), so the boss is drawn on it in every phase, the changes too.
TEST_F(LevelBossTest, BossIsDrawnInEveryPhaseWhileHisBodyIsInTheWorld)
{
    const int phases[] = {BOSS_TO_MAGE, BOSS_TO_DEMON, BOSS_MAGE, BOSS_DEMON_IDLE};
    LevelBoss* arena = buildArena();
    Boss* boss = Boss::getInstance();
    for (const int phase : phases)
    {
        boss->phase = phase;
        // The draws are not cleared here, so the boss must add at least one record to those of the
        // earlier phases.
        const std::size_t before = drawsOf("boss").size();
        arena->update();
        // Fatal because the drawing rule is about a body in the world; with the body off, the next
        // check would prove nothing.
        ASSERT_TRUE(boss->bodies.front()->isActive()) << "phase " << phase;
        EXPECT_GT(drawsOf("boss").size(), before) << "phase " << phase;
    }
}

TEST_F(LevelBossTest, HeroIsPlacedAndEquipped)
{
    // Health and arrows are run down before the build, so the 3 and 10 expected below must come
    // from the build.
    hero->health = 1;
    hero->arrows = 0;
    buildArena();
    EXPECT_FLOAT_EQ(hero->x, 450.f);
    EXPECT_FLOAT_EQ(hero->y, 560.f);
    EXPECT_FLOAT_EQ(hero->z, 100.f);
    EXPECT_EQ(hero->health, 3);
    EXPECT_EQ(hero->arrows, 10);
    EXPECT_TRUE(hero->hasSword);
    EXPECT_TRUE(hero->hasBow);
    EXPECT_TRUE(hero->hasDoubleJump);
}

TEST_F(LevelBossTest, RebuildStartsTheFightAgainWithoutExtraBodies)
{
    buildArena();
    // Both boss groups are summed as the baseline, so a body left behind in either one shows after
    // the second build.
    const std::size_t bossBodies = bodiesIn(PhysicsGroup::BossBody) + bodiesIn(PhysicsGroup::BossAttack);
    Boss* boss = Boss::getInstance();
    boss->health = 12;
    boss->mana = 3.f;
    boss->phase = BOSS_DEMON_SWORD;
    // Stands for an attack still in flight when the level restarts; the second build has to remove
    // it from the boss's list and from the world.
    boss->addBody(new kinra::DynamicObject(new kinra::BoundingConvex(10.f, 10.f)), PhysicsGroup::BossAttack);

    buildArena();
    EXPECT_EQ(boss->health, 298);
    EXPECT_FLOAT_EQ(boss->mana, 100.f);
    EXPECT_EQ(boss->phase, BOSS_TO_MAGE);
    // One body in the boss's own list, and below an unchanged total in the physics groups:
    // checking both catches a body dropped from one but kept in the other.
    EXPECT_EQ(boss->bodies.size(), 1u);
    EXPECT_TRUE(boss->bodies.front()->isActive());
    EXPECT_EQ(bodiesIn(PhysicsGroup::BossBody) + bodiesIn(PhysicsGroup::BossAttack), bossBodies);
    EXPECT_EQ(bodiesIn(PhysicsGroup::BossPlatforms), 6u);
}

TEST_F(LevelBossTest, FightPairsAreListedOnceAfterTwoBuilds)
{
    buildArena();
    buildArena();
    for (const PhysicsGroup::Pair& pair : PhysicsGroup::FightPairs)
        EXPECT_EQ(pairCount(pair.first, pair.second), 1) << pair.first << " - " << pair.second;
}

TEST_F(LevelBossTest, LevelColliderPairsComeBackWithTheNextBuildAfterASectionReload)
{
    buildArena();
    dropLevel();
    // The reload replaces the level colliders' group, and its pairs with it.
    ASSERT_TRUE(LevelRegistry::getInstance()->switchTo("levelBoss"));
    // Shows that the pair is really gone after the reload, so the counts below are the work of the
    // next build and not leftovers.
    EXPECT_EQ(pairCount(PhysicsGroup::LevelColliders, PhysicsGroup::BossLightning), 0);
    buildArena();
    for (const PhysicsGroup::Pair& pair : PhysicsGroup::FightPairs)
        EXPECT_EQ(pairCount(pair.first, pair.second), 1) << pair.first << " - " << pair.second;
}

TEST_F(LevelBossTest, DebugKeysActByKeyState)
{
    LevelBoss* arena = buildArena();
    Boss* boss = Boss::getInstance();
    // The key goes down in one frame and up in the next, so it is no longer held when the
    // following press starts.
    const auto press = [&](sf::Keyboard::Key key)
    {
        frame(0.025f, {}, {testsupport::keyPressed(key)});
        frame(0.025f, {}, {testsupport::keyReleased(key)});
    };

    // D or S alone: no change.
    boss->mana = 40.f;
    // The mana of 40 differs from both 0 and 100, the values the shortcuts set, so either one
    // firing without Control would show.
    press(sf::Keyboard::D);
    press(sf::Keyboard::S);
    EXPECT_FLOAT_EQ(boss->mana, 40.f);

    // With left Control held.
    frame(0.025f, {}, {testsupport::keyPressed(sf::Keyboard::LControl)});
    // Control went down in a frame of its own and stays held over both presses, until its release
    // below.
    press(sf::Keyboard::D);
    EXPECT_FLOAT_EQ(boss->mana, 0.f);
    press(sf::Keyboard::S);
    EXPECT_FLOAT_EQ(boss->mana, 100.f);
    frame(0.025f, {}, {testsupport::keyReleased(sf::Keyboard::LControl)});

    hero->health = 1;
    hero->arrows = 2;
    press(sf::Keyboard::K);
    EXPECT_EQ(hero->health, 3);
    EXPECT_EQ(hero->arrows, 10);

    // No switch may be pending yet, so that the request for the ending can be put down to the P
    // key.
    EXPECT_EQ(pendingSwitch(), 0);
    press(sf::Keyboard::P);
    EXPECT_EQ(pendingSwitch(), STATE_ENDING);
    (void)arena;
}

TEST_F(LevelBossTest, DestructorFreesPlatformsAndSpellAnimations)
{
    testsupport::DataTree tree;
    ombel::DataManager* data = ombel::DataManager::getInstance();
    std::vector<std::string> names;
    for (const std::string& file : LevelBoss::spellFiles())
    {
        // The folder's part below the data root, and the animation's name its stem.
        const std::string relative = file.substr(file.find("Data/") + 5);
        // Each spell file must contain "Data/": the 5 skips that text, so "Data/a/b.txt" becomes
        // "a/b.txt" below the temporary root and its stem "b" is the animation's name.
        const std::filesystem::path path = tree.dataPath(relative);
        // Opening an output stream does not create folders, so they have to exist first.
        std::filesystem::create_directories(path.parent_path());
        const std::string name = path.stem().string();
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete on disk before the arena is built.
        std::ofstream(path) << "Animation " << name << "\n";
        names.push_back(name);
    }
    buildArena();
    // Registered after the build, so that each name is present when the level is dropped.
    for (const std::string& name : names)
        testsupport::registerFakeAnimation(name, 8, 100.f, 64, 64);
    // Finding every animation first makes the null results after the drop mean that it was
    // removed, not that it never existed.
    for (const std::string& name : names)
        ASSERT_NE(data->getAnimation(name), nullptr) << name;

    dropLevel();
    EXPECT_EQ(bodiesIn(PhysicsGroup::BossPlatforms), 0u);
    for (const std::string& name : names)
        EXPECT_EQ(data->getAnimation(name), nullptr) << name;
    // The boss outlives the level and keeps his body in the list, but switched off.
    EXPECT_FALSE(Boss::getInstance()->bodies.front()->isActive());
}

} // namespace
