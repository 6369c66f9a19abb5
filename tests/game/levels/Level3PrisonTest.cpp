/*
 * Checks the prison level from its build to its exit. Deleting guards raises the global
 * demoniacGuardsDestroyed; the level compares it with each cell's count, hides the door, and then
 * releases prisoners one by one on window time while progress climbs to 6. One more update sends a
 * last guard, and from then on the hero may leave past a line. Random draws come from scriptedRand
 * in the order the level asks for them, so a change in that order shifts the values the tests
 * expect. Time is driven by frame() and clock.frameStep, so the pause can be tested apart from the
 * window's clock.
 */
#include "game/levels/Level3Prison.h"

#include "Physics/PhysicManager.h"
#include "datagen/AssetTable.h"
#include "datagen/levels/LevelLayout.h"
#include "game/common/DataPaths.h"
#include "game/common/ProgramState.h"
#include "game/enemies/DemoniacGuard.h"
#include "game/entities/Bonus.h"
#include "game/entities/EntityServices.h"
#include "game/entities/Particles.h"
#include "game/entities/PlayerJail.h"
#include "game/entities/Survivor.h"
#include "game/states/GameManager.h"
#include "game/states/LevelTransition.h"
#include "graphics/Sprite.h"
#include "support/LevelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace
{

// Picks the entities of one class out of a mixed list, in the list's order, which the index checks
// below rely on. The pointers still belong to the list's owner.
template <typename T>
std::vector<T*> listed(const std::vector<Entity*>& list)
{
    std::vector<T*> found;
    for (Entity* entity : list)
        if (auto* one = dynamic_cast<T*>(entity))
            found.push_back(one);
    return found;
}

const char* const DoorPicture = "Level/Level3/Background/Asset/Porte_01.png";

/// A window frame of 0.5 s: four of them gather exactly the 2.0 s of a release.
constexpr long long HalfSecond = 500000;

// Gives each test a level with no gravity, three screens and pictures of known size, and the
// helpers to delete guards and read the doors.
class Level3PrisonTest : public testsupport::LevelFixture
{
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        // Without gravity no body falls while the frames run, so places change only through the
        // level's own code.
        kinra::PhysicManager::getInstance()->setGravity(kinra::Vector2<float>(0.f, 0.f));
        // The three screens start 1280 apart, at 0, 1280 and 2560.
        useSectionText("name=level3;physic_group_id=3;svg_count=3;svg_0_x=0;svg_0_y=0;svg_0_file=NULL;"
                       "svg_1_x=1280;svg_1_y=0;svg_1_file=NULL;svg_2_x=2560;svg_2_y=0;svg_2_file=NULL;");
        // Registered before any test builds the level, under the names it asks for; the arguments
        // give the frame count, frame time and size.
        testsupport::registerFakeAnimation("GuardWalking", 4, 100.f, 460, 320);
        testsupport::registerFakeAnimation("GuardStanding", 4, 100.f, 460, 320);
        testsupport::registerFakeAnimation("Prisoner_01", 4, 100.f, 100, 140);
        testsupport::registerFakeAnimation("Prisoner_02", 4, 100.f, 100, 140);
        testsupport::registerFakeAnimation("anim_flamme", 8, 100.f, 40, 60);
        // The door at its generated size.
        const datagen::AssetRow* door = datagen::AssetTable::standard().find(dataFile(DoorPicture));
        // A missing row ends SetUp here, before its width and height are read.
        ASSERT_NE(door, nullptr);
        testsupport::registerFakeImage("Door", static_cast<unsigned>(door->width), static_cast<unsigned>(door->height));
        testsupport::registerFakeImage("dot_fire", 16, 16);
    }

    Level3Prison* buildPrison() { return build<Level3Prison>(STATE_LEVEL3_PRISON); }

    // Returns the live list by reference, so erasing from it changes the game; a test that wants a
    // snapshot must copy it.
    static std::vector<Entity*>& characters() { return GameManager::getInstance()->characters; }

    /// Deletes count guards from the characters (each one counted by its destructor).
    static void destroyGuards(int count)
    {
        // Walks the list from the front and stops early if it holds fewer guards than asked for.
        // Prisoners are stepped over.
        std::vector<Entity*>& list = characters();
        for (auto it = list.begin(); it != list.end() && count > 0;)
        {
            if (dynamic_cast<DemoniacGuard*>(*it) == nullptr)
            {
                ++it;
                continue;
            }
            // The destructor is what raises the counter, so the guard is really deleted and not
            // just unlisted. Erasing right after keeps a dead pointer out of the list, and the
            // iterator it returns is the next one to look at.
            delete *it;
            it = list.erase(it);
            --count;
        }
    }

    // True stands for a closed door: opening hides the sprite, while the door entity stays in the
    // level's array.
    static std::vector<bool> doorsShown(const Level3Prison& prison)
    {
        std::vector<bool> shown;
        for (const Entity* door : prison.cellDoors)
            shown.push_back(door->graphic->isVisible());
        return shown;
    }
};

TEST_F(Level3PrisonTest, BuildsItsHeroGuardsPrisonersDoorsAndBonuses)
{
    // A value no new level should have, so the 0 read below proves that the build resets the
    // counter.
    demoniacGuardsDestroyed = 9;
    // The first guard's post is drawn before its y.
    scriptedRand = {7, 150};
    // The two scripted draws go to the first guard: 950 + 7 = 957 for his post and 520 + 150 = 670
    // for his y. The other guards are checked by range only.
    Level3Prison* prison = buildPrison();

    EXPECT_EQ(prison->progress, 0);
    EXPECT_FLOAT_EQ(prison->releaseTimer, 0.f);
    EXPECT_EQ(demoniacGuardsDestroyed, 0);
    auto* hero = currentPlayerAs<PlayerJail>();
    ASSERT_NE(hero, nullptr);
    EXPECT_FLOAT_EQ(hero->x, 120.f);
    EXPECT_FLOAT_EQ(hero->y, 616.f);
    EXPECT_EQ(hero->health, 3);

    const std::vector<DemoniacGuard*> guards = listed<DemoniacGuard>(characters());
    ASSERT_EQ(guards.size(), 15u);
    EXPECT_FLOAT_EQ(guards[0]->targetX, 957.f);
    EXPECT_FLOAT_EQ(guards[0]->y, 670.f);
    const float postBases[] = {950.f, 2230.f, 3510.f};
    for (std::size_t i = 0; i < guards.size(); ++i)
    {
        // Guards come in groups of five per post: indices 0 to 4 use 950, 5 to 9 use 2230 and 10
        // to 14 use 3510.
        const float base = postBases[i / 5];
        EXPECT_GE(guards[i]->targetX, base) << i;
        EXPECT_LE(guards[i]->targetX, base + 169.f) << i;
        EXPECT_FLOAT_EQ(guards[i]->x, 3820.f) << i;
        EXPECT_GE(guards[i]->y, 520.f) << i;
        EXPECT_LE(guards[i]->y, 719.f) << i;
        EXPECT_EQ(guards[i]->health, 1) << i;
    }

    const std::vector<Survivor*> prisoners = listed<Survivor>(characters());
    ASSERT_EQ(prisoners.size(), 6u);
    const float prisonerX[] = {810.f, 810.f, 2323.f, 2323.f, 3479.f, 3479.f};
    for (std::size_t i = 0; i < prisoners.size(); ++i)
    {
        // The level's own array and the character list must hold the same prisoners in the same
        // order, two to a cell.
        EXPECT_EQ(prisoners[i], prison->prisoners[i]) << i;
        EXPECT_FLOAT_EQ(prisoners[i]->x, prisonerX[i]) << i;
        EXPECT_FLOAT_EQ(prisoners[i]->y, 420.f) << i;
        EXPECT_FALSE(prisoners[i]->active) << i;
    }

    const std::vector<Entity*>& objects = GameManager::getInstance()->objects;
    ASSERT_EQ(objects.size(), 5u);
    const float doorX[] = {715.f, 2220.f, 3368.f};
    for (std::size_t i = 0; i < 3; ++i)
    {
        // The doors come first in the object list, ahead of the two bonuses.
        EXPECT_EQ(objects[i], prison->cellDoors[i]);
        EXPECT_FLOAT_EQ(objects[i]->x, doorX[i]);
        EXPECT_FLOAT_EQ(objects[i]->y, 244.f);
        EXPECT_FLOAT_EQ(objects[i]->z, 100.f);
        // Without bodies the doors can't block anyone; they are only drawn.
        EXPECT_TRUE(objects[i]->bodies.empty());
        ASSERT_NE(objects[i]->graphic, nullptr);
        EXPECT_TRUE(objects[i]->graphic->isVisible());
    }
    const std::vector<Bonus*> bonuses = listed<Bonus>(objects);
    ASSERT_EQ(bonuses.size(), 2u);
    EXPECT_EQ(bonuses[0]->kind, Bonus::HealthKind);
    EXPECT_EQ(bonuses[1]->kind, Bonus::HealthKind);

    // The first update orders the characters by y.
    frame();
    // 15 guards and 6 prisoners; the hero is not in this list.
    ASSERT_EQ(characters().size(), 21u);
    EXPECT_TRUE(std::is_sorted(characters().begin(), characters().end(),
                               [](const Entity* a, const Entity* b) { return a->y < b->y; }));
    EXPECT_EQ(pendingSwitch(), 0);
}

// A guard drawn low starts with its footprint (its body, 30 high on its place) on the floor, above the floor's front
// edge, and takes as many draws as any other, so the draws after it are the same.
TEST_F(Level3PrisonTest, EveryGuardStartsWithItsFootprintOnTheFloor)
{
    // Each guard draws its post (here its index) and then its y.
    const int yDraws[] = {199, 177, 178, 176, 0};
    // Thirty draws in all, two for each of the fifteen guards.
    for (int guard = 0; guard < 15; ++guard)
    {
        scriptedRand.push_back(guard);
        scriptedRand.push_back(yDraws[guard % 5]);
    }
    buildPrison();

    const datagen::LevelLayout layout = datagen::LevelLayout::of("level3");
    const auto floor = std::find_if(layout.rects().begin(), layout.rects().end(),
                                    [](const datagen::GroundRect& rect) { return rect.id == "floor"; });
    // Checked before floor is read, as the search gives the end iterator when no rectangle has
    // that id.
    ASSERT_NE(floor, layout.rects().end());
    const std::vector<DemoniacGuard*> guards = listed<DemoniacGuard>(characters());
    ASSERT_EQ(guards.size(), 15u);
    const float postBases[] = {950.f, 2230.f, 3510.f};
    const float expectedY[] = {697.f, 697.f, 697.f, 696.f, 520.f};
    for (std::size_t i = 0; i < guards.size(); ++i)
    {
        // The post draw is the guard's own index, so one extra draw for a lowered guard would
        // shift the posts of those after him and show up here.
        EXPECT_FLOAT_EQ(guards[i]->targetX, postBases[i / 5] + static_cast<float>(i)) << i;
        // Draws above 177 are held at 520 + 177 = 697: both 199 and 178 end there, while 176 still
        // gives 696.
        EXPECT_FLOAT_EQ(guards[i]->y, expectedY[i % 5]) << i;
        const kinra::PhysicObject* body = guards[i]->bodies.front();
        // A body is centred on its y, so half its height is added to reach the feet: 697 + 15 =
        // 712 for the lowest guard.
        EXPECT_LE(guards[i]->y + testsupport::boundingSize(body).y / 2.f, floor->y) << i;
    }
}
TEST_F(Level3PrisonTest, ItsCellDoorsStandOnTheFloor)
{
    // The doors as generated: their bottom edge on the foot of the designed back wall, where the prisoners stand.
    const datagen::LevelLayout layout = datagen::LevelLayout::of("level3");
    float wallFoot = 0.f;
    for (const datagen::GroundRect& rect : layout.rects())
        if (rect.id == "backWall")
            wallFoot = rect.y + rect.height;
    Level3Prison* prison = buildPrison();
    for (const Entity* door : prison->cellDoors)
    {
        const ombel::Sprite& sprite = *door->graphic;
        // The sprite's position is its top edge, so adding the picture's height gives the bottom
        // one. This is why SetUp registers the door at its generated size.
        EXPECT_FLOAT_EQ(sprite.getPosition(1).y + static_cast<float>(sprite.getDimensions().y), wallFoot) << door->x;
    }
}

// Four destroyed guards open nothing and five open the first cell. Ten and fifteen open no more
// than that, because the first cell still holds its prisoners.
TEST_F(Level3PrisonTest, EachCellOpensAtItsCountOnceTheCellBeforeIsEmpty)
{
    struct Row
    {
        int destroyed;
        std::vector<bool> shown;
    };
    const Row rows[] = {
        {4, {true, true, true}}, {5, {false, true, true}}, {10, {false, true, true}}, {15, {false, true, true}}};
    for (const Row& row : rows)
    {
        // Built anew for each row, which puts all fifteen guards back and the counter at 0.
        Level3Prison* prison = buildPrison();
        destroyGuards(row.destroyed);
        EXPECT_EQ(demoniacGuardsDestroyed, row.destroyed);
        frame();
        EXPECT_EQ(doorsShown(*prison), row.shown) << row.destroyed << " destroyed";
        EXPECT_EQ(prison->progress, 0);
        // A cell that opened gathers the frame's window time towards its first release.
        EXPECT_FLOAT_EQ(prison->releaseTimer, row.destroyed >= 5 ? 0.025f : 0.f) << row.destroyed;
    }
}

TEST_F(Level3PrisonTest, ReleasesFollowTwoSecondsOfWindowFrameTimeEvenWhilePaused)
{
    Level3Prison* prison = buildPrison();
    // All guards are gone from the start, so a cell waits only for the one before it to empty.
    destroyGuards(15);
    // The game is paused: its frame time is 0, the window's 0.5 s.
    GameManager::getInstance()->paused = 1;
    // The clock counts in microseconds: 500000 a frame is 0.5 s.
    clock.frameStep = HalfSecond;

    std::vector<int> releaseFrames;
    std::vector<std::vector<bool>> doorsAtRelease;
    std::vector<float> timerAtRelease;
    // With the first release at frame 4 and gaps of 4, 3, 4, 3 and 4 frames, the sixth falls on
    // frame 22, the last one run.
    for (int f = 1; f <= 22; ++f)
    {
        // A change of progress across one frame marks a release; doors and timer are read straight
        // after it, before the next update can alter them.
        const int before = prison->progress;
        frame(0.f);
        if (prison->progress != before)
        {
            releaseFrames.push_back(f);
            doorsAtRelease.push_back(doorsShown(*prison));
            timerAtRelease.push_back(prison->releaseTimer);
        }
    }
    // Each release ends at the first update whose gathered window time reaches 2.0 s. The update that empties a cell
    // opens the next one and already gathers its own frame for the next prisoner, so those intervals are one frame
    // shorter.
    EXPECT_EQ(releaseFrames, (std::vector<int>{4, 8, 11, 15, 18, 22}));
    // 0.5 appears after the second and the fourth release, the ones that empty a cell and already
    // count their frame for the next. After the sixth there is no further cell, so the timer stays
    // at 0.
    EXPECT_EQ(timerAtRelease, (std::vector<float>{0.f, 0.5f, 0.f, 0.5f, 0.f, 0.f}));
    const std::vector<std::vector<bool>> doors = {{false, true, true},   {false, false, true},  {false, false, true},
                                                  {false, false, false}, {false, false, false}, {false, false, false}};
    EXPECT_EQ(doorsAtRelease, doors);
    for (std::size_t i = 0; i < prison->prisoners.size(); ++i)
        EXPECT_TRUE(prison->prisoners[i]->active) << i;
    EXPECT_EQ(prison->progress, 6);
}

TEST_F(Level3PrisonTest, TheLastGuardAndTheExitComeInTheUpdateAfterTheSixthRelease)
{
    Level3Prison* prison = buildPrison();
    destroyGuards(15);
    clock.frameStep = HalfSecond;
    PlayerJail* hero = currentPlayerAs<PlayerJail>();
    ASSERT_NE(hero, nullptr);
    // The hero stands on the exit line from the start, so only progress can be holding the way
    // shut.
    hero->x = 3700.f;
    // Paused, so that no guard walks at the hero before it is read.
    GameManager::getInstance()->paused = 1;
    int frames = 0;
    // The limit of 40 frames ends the loop if the releases never come; the assertion after it then
    // fails.
    while (prison->progress < 6 && frames < 40)
    {
        // No spark: only the last guard's y draw is scripted below.
        scriptedRand = {0, 0, 0};
        // One zero for each torch, meaning no sparks. The script is written again each frame
        // because the draws use it up.
        frame(0.f);
        ++frames;
    }
    ASSERT_EQ(prison->progress, 6);
    // The sixth release's own update keeps the way shut.
    EXPECT_EQ(pendingSwitch(), 0);
    // None is left, so the guard found after the next update must be the new one.
    EXPECT_EQ(listed<DemoniacGuard>(characters()).size(), 0u);

    // The torches draw first, then the guard: 520 + 77 = 597 is his y. His post at 3680 takes no
    // draw.
    scriptedRand = {0, 0, 0, 77};
    frame(0.f);
    EXPECT_EQ(prison->progress, Level3Prison::LastGuardSent);
    const std::vector<DemoniacGuard*> guards = listed<DemoniacGuard>(characters());
    ASSERT_EQ(guards.size(), 1u);
    EXPECT_EQ(guards[0]->health, 6);
    EXPECT_FLOAT_EQ(guards[0]->targetX, 3680.f);
    EXPECT_FLOAT_EQ(guards[0]->y, 597.f);
    // The exit is granted in the same update that sends the guard; nobody waits for him to arrive.
    EXPECT_EQ(pendingSwitch(), STATE_LOADING);
    EXPECT_EQ(nextLevel, STATE_LEVEL3_STAIRS);
}

// The line itself counts as passed: 3700 leaves and 3699.9 doesn't. Being far beyond it at x 5000
// is no help while progress is short of 7. The row that leaves comes last, since its request would
// still be pending for any row after it.
TEST_F(Level3PrisonTest, ExitNeedsTheLineAndTheLastGuardSentNotHisDeath)
{
    struct Row
    {
        float x;
        int progress;
        int pending;
    };
    // Progress 5 with the last release due: the update reaches 6 and stops there.
    const Row rows[] = {{3699.9f, 7, 0}, {5000.f, 5, 0}, {3700.f, 7, STATE_LOADING}};
    Level3Prison* prison = buildPrison();
    // The counter is set by hand and the guards are left alive, so the last check can show that
    // the exit doesn't look at them.
    demoniacGuardsDestroyed = 15;
    for (const Row& row : rows)
    {
        currentPlayer()->x = row.x;
        prison->progress = row.progress;
        prison->releaseTimer = 1.99f;
        prison->update();
        EXPECT_EQ(pendingSwitch(), row.pending) << "x " << row.x << " progress " << row.progress;
    }
    EXPECT_EQ(nextLevel, STATE_LEVEL3_STAIRS);
    // Fifteen guards are still alive: nobody has to beat them.
    EXPECT_EQ(listed<DemoniacGuard>(characters()).size(), 15u);
}

TEST_F(Level3PrisonTest, EqualYIsNeverExchanged)
{
    Level3Prison* prison = buildPrison();
    for (Entity* entity : characters())
        entity->y = 600.f;
    // A copy, as characters() refers to the list that the update reorders.
    const std::vector<Entity*> before = characters();
    prison->update();
    EXPECT_EQ(characters(), before);

    // In a mixed list too, equal entries with nothing smaller after them keep their order.
    Entity a(0.f, 5.f, 0.f);
    Entity b(0.f, 5.f, 0.f);
    Entity c(0.f, 9.f, 0.f);
    // The entities live on the stack and the list only points at them. Their second constructor
    // argument is y.
    std::vector<Entity*> list = {&a, &b, &c};
    Level3Prison::orderByY(list);
    EXPECT_EQ(list, (std::vector<Entity*>{&a, &b, &c}));
    list = {&c, &a, &b};
    Level3Prison::orderByY(list);
    // Only the largest entry's place is checked: a and b are equal and had to move past c, so
    // their order among themselves is left open.
    EXPECT_EQ(list[2], &c);
}

// A torch's sparks are its draw modulo 3: {3, 4, 5} gives 0 + 1 + 2 = 3 and {5, 5, 5} gives 6.
// INT_MAX is one more than a multiple of 3, so the last row adds a single spark. Sparks of earlier
// rows are still alive, so the totals run 3, 6, 12, 13.
TEST_F(Level3PrisonTest, EachTorchSparksZeroToTwoAFrameOverTheDrawnFrame)
{
    Level3Prison* prison = buildPrison();
    struct Row
    {
        int draws[3];
        std::size_t added;
    };
    const Row rows[] = {{{0, 1, 2}, 3}, {{3, 4, 5}, 3}, {{5, 5, 5}, 6}, {{INT_MAX, 6, 9}, 1}};
    std::size_t total = 0;
    for (const Row& row : rows)
    {
        // Each torch's count, then four direction draws for each of its sparks.
        scriptedRand.clear();
        for (int draw : row.draws)
        {
            // The script must match the level's order, with a torch's sparks drawn before the next
            // torch's count. A draw of 5 means 2 sparks and so 8 direction draws.
            scriptedRand.push_back(draw);
            for (int i = 0; i < draw % 3 * 4; ++i)
                scriptedRand.push_back(i);
        }
        // The record of draws grows over the rows, so only what comes after this mark belongs to
        // the frame.
        const std::size_t drawsBefore = draws.size();
        frame();
        total += row.added;
        EXPECT_EQ(prison->fireParticles->particles.size(), total) << row.draws[0];

        // The frame's own drawing first, then three flames and the sparks.
        std::vector<std::string> kinds;
        for (std::size_t i = drawsBefore; i < draws.size(); ++i)
            kinds.push_back(draws[i].kind);
        const auto firstFlame = std::find(kinds.begin(), kinds.end(), "flame");
        ASSERT_NE(firstFlame, kinds.end());
        // Takes everything from the first flame to the end, so any other draw among or after the
        // flames and sparks makes the comparison fail.
        const std::vector<std::string> tail(firstFlame, kinds.end());
        std::vector<std::string> expected(3, "flame");
        expected.insert(expected.end(), total, "particle");
        EXPECT_EQ(tail, expected);
        EXPECT_GT(firstFlame - kinds.begin(), 0) << "the state's own drawing comes first";
    }
}

// One sprite is moved and drawn three times, so the positions are read from the records; the
// sprite itself could only tell the last one.
TEST_F(Level3PrisonTest, FlamesShareOneSpriteAtTheThreeTorches)
{
    Level3Prison* prison = buildPrison();
    ASSERT_NE(prison->flameSprite, nullptr);
    EXPECT_EQ(prison->flameSprite->getAnimationName(), "anim_flamme");
    const std::size_t before = draws.size();
    prison->drawTorchFlames();
    ASSERT_EQ(draws.size(), before + 3);
    const float torches[][2] = {{635.f, 270.f}, {2115.f, 290.f}, {3245.f, 270.f}};
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(draws[before + i].kind, "flame");
        EXPECT_FLOAT_EQ(draws[before + i].position.x, torches[i][0]) << i;
        EXPECT_FLOAT_EQ(draws[before + i].position.y, torches[i][1]) << i;
    }
}

TEST_F(Level3PrisonTest, GuardsDeletedWithTheLevelCountAndANewVisitStartsAgain)
{
    buildPrison();
    destroyGuards(3);
    dropLevel();
    // Three guards deleted by the test and the twelve deleted with the level make 15.
    EXPECT_EQ(demoniacGuardsDestroyed, 15);
    EXPECT_TRUE(characters().empty());
    EXPECT_TRUE(GameManager::getInstance()->objects.empty());

    Level3Prison* again = buildPrison();
    // The reset has to come after the old level's guards are gone. If the 15 were carried over,
    // the first cell of the new visit would open at once.
    EXPECT_EQ(demoniacGuardsDestroyed, 0);
    EXPECT_EQ(again->progress, 0);
    EXPECT_EQ(listed<DemoniacGuard>(characters()).size(), 15u);
    EXPECT_NE(currentPlayerAs<PlayerJail>(), nullptr);
}

} // namespace
