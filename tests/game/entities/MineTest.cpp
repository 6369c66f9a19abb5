/*
 * Tests the mine's beams, countdown, collapse and boulder, and the stones it drops, on fake or
 * generated pictures with scripted random draws. Time advances in frames of 25 ms: the fixture's
 * hook places the player, updates the mine and counts the stones that update added to the shared
 * objects list. Contacts are made by calling the static callbacks directly with a body of the
 * wanted group, so no collision has to be staged. Expected values follow from whole milliseconds,
 * so changing the frame length, an interval or the order of random draws shifts many of the
 * numbers below.
 */
#include "game/entities/Mine.h"
#include "Physics/BoundingConvex.h"
#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/Sensor.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/FallingStone.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/states/Camera.h"
#include "game/states/GameManager.h"
#include "graphics/AnimationControl.h"
#include "graphics/Sprite.h"
#include "support/EntitySupport.h"
#include "support/GeneratedPictures.h"
#include "support/Ink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

/// A frame of 25 ms, exact in binary after the truncation to milliseconds.
constexpr float Frame = 0.025f;

// Owns the mine and plays the level's part of driving it. Tests call run to advance time and read
// the stones dropped per frame; they set playerX rather than the player's own x, which the hook
// overwrites each frame.
class MineTest : public testsupport::EntityFixture
{
protected:
    void SetUp() override
    {
        EntityFixture::SetUp();
        kinra::PhysicManager::getInstance()->setGravity(kinra::Vector2<float>(0.f, 5300.f));
        testsupport::registerFakeAnimation("POUTRE", 8, 100.f, 80, 220);
        // The size grows with the picture's number so that a test can tell which one was used:
        // number 8 is 112 x 106, which the boulder shows doubled as 224 x 212.
        for (int i = 1; i <= 12; ++i)
            testsupport::registerFakeImage("roche_mine" + std::to_string(i), 96 + 2 * i, 90 + 2 * i);
        // Built after the pictures are registered, since the constructor already makes the beams
        // and the boulder from them.
        mine = std::make_unique<Mine>();
        // The level updates the mine from its own update; the player stands at playerX when it runs.
        beforeUpdate = [this]()
        {
            player()->x = playerX;
            // The list is measured right around the mine's update, so objects added or removed
            // elsewhere in the frame do not disturb the count.
            const std::size_t before = GameManager::getInstance()->objects.size();
            mine->update();
            stonesThisFrame = GameManager::getInstance()->objects.size() - before;
        };
    }

    void TearDown() override
    {
        // The mine has to go while the fixture's world still exists; as a plain member it would
        // otherwise live until after the base class's TearDown.
        mine.reset();
        EntityFixture::TearDown();
    }

    static Player* player() { return currentPlayer(); }

    /// Runs frames frames; the stones each dropped.
    std::vector<std::size_t> run(int frames, float dt = Frame)
    {
        // Entry i is the number of stones dropped in frame i of this call, so index 0 is the first
        // frame after whatever the test did before calling.
        std::vector<std::size_t> stones;
        for (int i = 0; i < frames; ++i)
        {
            tick(dt);
            stones.push_back(stonesThisFrame);
        }
        return stones;
    }

    static std::size_t sum(const std::vector<std::size_t>& counts)
    {
        std::size_t total = 0;
        for (std::size_t n : counts)
            total += n;
        return total;
    }

    /// A body of the sword sensors' group; owned by the test.
    std::unique_ptr<kinra::Sensor> sword()
    {
        auto body = std::make_unique<kinra::Sensor>(new kinra::BoundingConvex(10.f, 10.f));
        // The group id is written to the field directly. The callbacks read it from there, and the
        // body stays solely with the unique_ptr; setPhysicGroupId would also enter it in the
        // group's list, as EntityTest shows.
        body->physicGroupId = PhysicsGroup::PlayerSword;
        return body;
    }

    std::vector<std::string> countdownDraws() const
    {
        std::vector<std::string> shown;
        // rfind with position 0 matches only at the start of the string, so this is a prefix test;
        // the prefix "countdown " is 10 characters long, which is what substr then skips.
        for (const DrawRecord& record : draws)
            if (record.kind.rfind("countdown ", 0) == 0)
                shown.push_back(record.kind.substr(10));
        return shown;
    }

    std::unique_ptr<Mine> mine;
    std::size_t stonesThisFrame = 0;
    /// Outside the mine unless a test moves it.
    float playerX = 17000.f;
};

TEST(MineCountdownText, SecondsAndHundredthsTruncated)
{
    // Digits are cut, not rounded: 11975 ms is 11 s and 975 ms, shown as 97 hundredths, and 9 ms
    // shows as zero although time is left.
    const struct
    {
        int ms;
        const char* text;
    } cases[] = {{12000, "12:00"}, {11975, "11:97"}, {10000, "10:00"}, {9999, "09:99"}, {1000, "01:00"},
                 {25, "00:02"},    {10, "00:01"},    {9, "00:00"},     {0, "00:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(Mine::countdownText(c.ms), c.text) << c.ms;
    // The text's corner sits 165 left of and 320 above the view's centre: 640 - 165 = 475 and 360
    // - 320 = 40.
    EXPECT_EQ(Mine::countdownPosition(kinra::Vector2<float>(640.f, 360.f)), kinra::Vector2<float>(475.f, 40.f));
}

TEST_F(MineTest, BuildsThreeBeamsATriggerAndABoulderThatBlocksLikeAWall)
{
    std::vector<Entity*>& objects = GameManager::getInstance()->objects;
    // The order matters to the checks below: the beams take places 0 to 2 and the boulder place 3.
    ASSERT_EQ(objects.size(), 4u) << "three beams and the boulder";
    const float beamScales[] = {0.6f, 0.8f, 0.65f};
    for (std::size_t i = 0; i < 3; ++i)
    {
        const MineBeam& beam = mine->beams[i];
        EXPECT_EQ(beam.mine, mine.get());
        EXPECT_EQ(beam.entity, objects[i]);
        EXPECT_EQ(beam.entity->graphic, beam.sprite);
        EXPECT_EQ(beam.entity->z, FrontOfPlayerDepth);
        EXPECT_EQ(beam.sprite->getAnimationName(), "POUTRE");
        EXPECT_FALSE(beam.sprite->getAnimationControl()->isPlaying()) << "paused on its first frame";
        EXPECT_FLOAT_EQ(static_cast<const sf::Transformable&>(*beam.sprite).getScale().x, beamScales[i]);
        EXPECT_EQ(beam.sensor->getPhysicGroupId(), PhysicsGroup::Mine);
        // The sensors share one size although the three pictures are scaled differently, so a
        // beam's scale can change without altering where a sword reaches it.
        EXPECT_EQ(testsupport::boundingSize(beam.sensor), kinra::Vector2<float>(50.f, 210.f));
        EXPECT_EQ(beam.sensor->getPosition(), kinra::Vector2<float>(beam.entity->x, beam.entity->y));
        // The record is the sensor's datum, and it is no entity.
        EXPECT_EQ(beam.sensor->getUserData(), &beam);
        // A body's datum may be something other than an Entity. fromUserData must answer null
        // here, or code handling contacts would treat a MineBeam record as an entity.
        EXPECT_EQ(Entity::fromUserData(beam.sensor->getUserData()), nullptr);
    }
    EXPECT_EQ(mine->rockTrigger->getPhysicGroupId(), PhysicsGroup::CaveTriggers);
    EXPECT_EQ(mine->rockTrigger->getPosition(), kinra::Vector2<float>(16184.f, 1626.f));
    EXPECT_EQ(mine->rock, objects[3]);
    EXPECT_EQ(mine->rockCollider->getPhysicGroupId(), PhysicsGroup::LevelColliders);
    // As large as roche_mine8 is drawn: its own size scaled by 2.
    EXPECT_EQ(testsupport::boundingSize(mine->rockCollider), kinra::Vector2<float>(224.f, 212.f));
    EXPECT_EQ(mine->rockCollider->getPosition(), kinra::Vector2<float>(16700.f, 1446.f));
    EXPECT_EQ(mine->type, EntityType::Plain);
}

TEST_F(MineTest, TheCountdownShowsFromItsFirstFrameToZeroAtTheViewCentre)
{
    mine->startCollapse();
    std::vector<kinra::Vector2<float>> expected;
    // The fixture's hook is copied first because the new hook replaces it and still has to call
    // it.
    auto level = beforeUpdate;
    beforeUpdate = [&]()
    {
        // The view may move from one frame to the next, so the expected corner is worked out
        // afresh in each frame, just before the mine updates.
        const sf::FloatRect view = cameraView();
        expected.push_back(
            Mine::countdownPosition(kinra::Vector2<float>(view.left + view.width / 2.f, view.top + view.height / 2.f)));
        level();
    };
    // Ten frames more than the countdown needs: 12000 - 490 x 25 = -250, which shows that the time
    // keeps running below zero while the text has stopped.
    run(490);
    const std::vector<std::string> shown = countdownDraws();
    ASSERT_EQ(shown.size(), 480u) << "11975 down to 0 in steps of 25";
    EXPECT_EQ(shown.front(), "11:97");
    EXPECT_EQ(shown[shown.size() - 2], "00:02");
    EXPECT_EQ(shown.back(), "00:00");
    // Zero may appear only at the very end. The last step before it is 25 ms, which still reads
    // "00:02".
    for (std::size_t i = 0; i + 1 < shown.size(); ++i)
        EXPECT_NE(shown[i], "00:00") << i;
    std::size_t frame = 0;
    for (const DrawRecord& record : draws)
        if (record.kind.rfind("countdown ", 0) == 0)
        {
            // Draw number n is matched with the view of frame n, which works because the text is
            // drawn once in each frame from the first one on. The last ten expected corners go
            // unused.
            EXPECT_EQ(record.position, expected[frame++]);
        }
    EXPECT_EQ(mine->state, 2);
    EXPECT_EQ(mine->timeLeftMs, -250);
}

TEST_F(MineTest, StonesDropEvery350MsThen70DuringTheCountdownThen14ForOneSecondAfter)
{
    // The first update drops one at once (timer 350 + 25), then one every 14 frames.
    std::vector<std::size_t> intact = run(55);
    EXPECT_EQ(intact[0], 1u);
    // After the first stone 25 ms are left on the timer. Index 12 brings it to 25 + 12 x 25 = 325,
    // still short; index 13 reaches exactly 350 and drops one.
    EXPECT_EQ(intact[12], 0u);
    EXPECT_EQ(intact[13], 1u);
    EXPECT_EQ(sum(intact), 4u) << "350 + 55 x 25 = 1725 ms";
    // The remainder is kept rather than reset: 1725 - 1400 = 325 ms carry over into the next
    // stage.
    EXPECT_EQ(mine->stoneTimerMs, 1725 - 4 * 350);

    mine->startCollapse();
    // Starting the countdown divides the interval by five, 350 to 70, and the collapse does so
    // again, 70 to 14.
    EXPECT_EQ(mine->stoneIntervalMs, 70);
    const int carried = mine->stoneTimerMs;
    // The countdown: 480 frames, the last of which collapses (interval 14 from then on).
    std::vector<std::size_t> countdown = run(479);
    // With 325 ms carried, (325 + 11975) / 70 gives 175 whole stones and leaves 50 ms.
    EXPECT_EQ(static_cast<int>(sum(countdown)), (carried + 479 * 25) / 70);
    // The timer carried from before drops its stones at once; then one at most a frame.
    for (std::size_t i = 1; i < countdown.size(); ++i)
        EXPECT_LE(countdown[i], 1u) << i;
    // 479 frames use up 11975 of the 12000 ms, so 25 ms remain and the collapse is due in the next
    // frame.
    EXPECT_EQ(mine->state, 1);

    const int beforeCollapse = mine->stoneTimerMs;
    // Collapse at 0, then stones while the time left is -1000 or more: 41 frames.
    std::vector<std::size_t> after = run(41);
    EXPECT_EQ(mine->state, 2);
    EXPECT_EQ(mine->stoneIntervalMs, 14);
    EXPECT_EQ(mine->stoneScaleMin, 200);
    // The 50 ms left over plus 41 x 25 = 1025 make 1075, and 1075 / 14 gives 76 stones.
    EXPECT_EQ(static_cast<int>(sum(after)), (beforeCollapse + 41 * 25) / 14);
    for (std::size_t i = 1; i < after.size(); ++i)
    {
        // With less than 14 ms left over, a frame brings the timer to between 25 and 38 ms, which
        // is one or two intervals. Index 0 is left out because it also works off the larger
        // remainder of the previous stage.
        EXPECT_GE(after[i], 1u) << i;
        EXPECT_LE(after[i], 2u) << i;
    }
    // One second after the collapse no stone drops any more.
    EXPECT_EQ(sum(run(120)), 0u);
}

TEST_F(MineTest, StoneSizesFollowTheStage)
{
    // The rows must run in this order, since one mine is taken from intact through the countdown
    // to the collapse. The bounds are hundredths: 25 up to but not including 55 gives 0.25 to
    // 0.54.
    const struct
    {
        int stage;
        float smallest;
        float largest;
    } stages[] = {{0, 0.10f, 0.29f}, {1, 0.25f, 0.54f}, {2, 2.00f, 3.44f}};
    for (const auto& stage : stages)
    {
        if (stage.stage == 1)
            mine->startCollapse();
        if (stage.stage == 2)
        {
            // Shortens the countdown to one frame, so the run below brings it to 0 and collapses
            // the mine.
            mine->timeLeftMs = 25;
            run(1);
        }
        // 19, 29 and 144 are the last offsets of ranges with 20, 30 and 145 sizes, so each reaches
        // the top of one stage; 1000 lies beyond them all and must still be brought into range.
        for (int r : {0, 19, 29, 144, 1000})
        {
            // Draws are taken in the order zone, place within the zone, size, picture, sideways
            // speed. An extra rand call in between would shift every value after it.
            scriptedRand = {0, 0, r, 0, 0};
            const std::size_t before = GameManager::getInstance()->objects.size();
            // Passes just the milliseconds missing from a full interval, so exactly one stone
            // drops whatever the timer held, and the scripted draws are enough.
            mine->spawnStones(mine->stoneIntervalMs - mine->stoneTimerMs);
            ASSERT_EQ(GameManager::getInstance()->objects.size(), before + 1);
            auto* stone = dynamic_cast<FallingStone*>(GameManager::getInstance()->objects.back());
            ASSERT_NE(stone, nullptr);
            EXPECT_GE(stone->scale, stage.smallest - 1e-5f) << stage.stage << " " << r;
            EXPECT_LE(stone->scale, stage.largest + 1e-5f) << stage.stage << " " << r;
        }
    }
}

TEST_F(MineTest, StonesDropInTheirZones)
{
    const struct
    {
        int zone;
        int offset;
        kinra::Vector2<float> at;
    } cases[] = {{0, 0, {15730.f, 2413.f}},
                 {1, 242, {16202.f, 2642.f}},
                 {7, 259, {16677.f, 1558.f}},
                 {12, 301, {16221.f, 1877.f}}};
    for (const auto& c : cases)
    {
        // The last draw has 150 subtracted to give the sideways speed, so 150 means none. No frame
        // runs before the check, so the position read is the one the stone was created at.
        scriptedRand = {c.zone, c.offset, 0, 0, 150};
        mine->spawnStones(mine->stoneIntervalMs - mine->stoneTimerMs);
        auto* stone = dynamic_cast<FallingStone*>(GameManager::getInstance()->objects.back());
        ASSERT_NE(stone, nullptr);
        EXPECT_EQ(stone->body->getPosition(), c.at) << c.zone;
    }
}

TEST_F(MineTest, ASwordBreaksEachBeamOnceAndAnyBeamStartsTheOneCountdown)
{
    auto blade = sword();
    kinra::Sensor other(new kinra::BoundingConvex(10.f, 10.f));
    other.physicGroupId = PhysicsGroup::PlayerBody;
    // The beam comes first and the body that touched it second; it is the second one's group that
    // decides.
    Mine::onBeamHit(mine->beams[1].sensor, &other);
    EXPECT_EQ(mine->state, 0) << "only a sword breaks a beam";

    Mine::onBeamHit(mine->beams[1].sensor, blade.get());
    EXPECT_EQ(mine->state, 1);
    EXPECT_EQ(mine->timeLeftMs, 12000);
    EXPECT_EQ(Camera::getInstance()->shaking, 1);
    EXPECT_TRUE(mine->beams[1].sprite->getAnimationControl()->isPlaying());
    // With the sensor inactive and its callback cleared, the same beam cannot be broken again by a
    // later swing.
    EXPECT_FALSE(mine->beams[1].sensor->isActive());
    EXPECT_EQ(mine->beams[1].sensor->collisionCallback, nullptr);
    run(10);

    // A second beam breaks and plays its animation, but the running countdown keeps its time,
    // interval and stone sizes: dividing again would have made the interval 14.
    Mine::onBeamHit(mine->beams[2].sensor, blade.get());
    EXPECT_EQ(mine->timeLeftMs, 12000 - 250) << "not restarted";
    EXPECT_EQ(mine->stoneIntervalMs, 70) << "not divided again";
    EXPECT_EQ(mine->stoneScaleMin, 25);
    EXPECT_EQ(mine->stoneScaleMax, 55);
    EXPECT_TRUE(mine->beams[2].sprite->getAnimationControl()->isPlaying());
    EXPECT_FALSE(mine->beams[0].sprite->getAnimationControl()->isPlaying());
}

TEST_F(MineTest, TheCollapseKillsAPlayerStillInsideTheMine)
{
    const struct
    {
        float x;
        bool dies;
    } cases[] = {{16699.f, true}, {16699.99f, true}, {16700.f, false}, {18000.f, false}};
    // The limit is strict: 16699.99 is still inside and 16700, the x where the boulder stands, is
    // already out.
    for (const auto& c : cases)
    {
        // Reset first, because assigning the new mine directly would construct it while the old
        // one and its bodies still exist.
        mine.reset();
        mine = std::make_unique<Mine>();
        // Restored for each row, since an earlier one may have killed the player.
        player()->health = 3;
        mine->startCollapse();
        // Two frames' worth: the first run leaves 25 ms with nothing decided yet, the second
        // reaches 0 and collapses.
        mine->timeLeftMs = 50;
        playerX = c.x;
        run(1);
        EXPECT_EQ(mine->state, 1) << c.x;
        EXPECT_EQ(player()->health, 3);
        run(1);
        EXPECT_EQ(mine->state, 2) << c.x;
        EXPECT_EQ(Camera::getInstance()->shaking, 0);
        EXPECT_EQ(player()->health, c.dies ? 0 : 3) << c.x;
    }
}

TEST_F(MineTest, TheBoulderFallsFromItsTriggerOrOneSecondBeforeTheEndAndStopsPastItsFloor)
{
    kinra::Sensor walker(new kinra::BoundingConvex(10.f, 10.f));
    walker.physicGroupId = PhysicsGroup::PlayerBody;
    // Some frames pass before the trigger to show that the boulder does not move by itself, even
    // with the fixture's gravity set.
    run(4);
    EXPECT_EQ(mine->rockCollider->getPosition().y, 1446.f) << "resting";
    Mine::onRockTrigger(mine->rockTrigger, &walker);
    EXPECT_EQ(mine->rockState, 1);
    // 120 a second: 3 a frame; 1446 + 3 x 60 = 1626, the first y at or past 1624.
    run(59);
    // After 59 frames y is 1446 + 177 = 1623, one short of the floor at 1624; the 60th frame
    // passes it and stops the boulder.
    EXPECT_EQ(mine->rockState, 1);
    run(1);
    EXPECT_EQ(mine->rockState, 2);
    EXPECT_NEAR(mine->rockCollider->getPosition().y, 1626.f, 0.01f);
    run(10);
    EXPECT_NEAR(mine->rockCollider->getPosition().y, 1626.f, 0.01f) << "the overshoot stays";
    // The entity and its picture must follow the collider, or the player would be blocked by a
    // boulder shown somewhere else.
    EXPECT_EQ(mine->rock->y, mine->rockCollider->getPosition().y);
    EXPECT_EQ(mine->rock->graphic->getPosition(1), mine->rockCollider->getPosition());
    // Touching the trigger again after the fall must not start a second one.
    Mine::onRockTrigger(mine->rockTrigger, &walker);
    EXPECT_EQ(mine->rockState, 2);

    // Without the trigger, 1 s before the end.
    mine.reset();
    mine = std::make_unique<Mine>();
    mine->startCollapse();
    // 440 frames use 11000 ms. With exactly 1000 left the boulder still rests; the next frame
    // leaves 975 and starts it, so the comparison is strict.
    run(440);
    EXPECT_EQ(mine->timeLeftMs, 1000);
    EXPECT_EQ(mine->rockState, 0);
    run(1);
    EXPECT_EQ(mine->rockState, 1);
}

TEST_F(MineTest, TheLevelDeletesTheMineAndThenTheSectionUnloadFindsNoBoulder)
{
    kinra::PhysicManager* world = kinra::PhysicManager::getInstance();
    mine->startCollapse();
    run(5);
    kinra::ColliderObject* collider = mine->rockCollider;
    // The ids are noted while the bodies exist; after the reset the pointers must not be read, and
    // the groups can only be searched by id.
    const int colliderId = collider->getPhysicObjectId();
    const int triggerId = mine->rockTrigger->getPhysicObjectId();
    const int beamId = mine->beams[0].sensor->getPhysicObjectId();
    mine.reset();
    // The hook dereferences the mine, so it has to be removed before any further frame runs.
    beforeUpdate = nullptr;
    // The mine was deleted in mid-countdown, so the collapse never came to stop the shaking and
    // its destructor must do it.
    EXPECT_EQ(Camera::getInstance()->shaking, 0);
    EXPECT_EQ(world->getGroup(PhysicsGroup::LevelColliders)->getObject(colliderId), nullptr);
    EXPECT_EQ(world->getGroup(PhysicsGroup::CaveTriggers)->getObject(triggerId), nullptr);
    EXPECT_EQ(world->getGroup(PhysicsGroup::Mine)->getObject(beamId), nullptr);
    // The section swap: the colliders' group is emptied, deleted and made again (a second delete of the boulder
    // would show under the address sanitizer).
    kinra::PhysicGroup* colliders = world->getGroup(PhysicsGroup::LevelColliders);
    // The group pointer is fetched beforehand, since the manager no longer knows the group after
    // this call and leaves clearing and deleting it to the caller.
    world->removeGroup(PhysicsGroup::LevelColliders);
    colliders->clear();
    delete colliders;
    world->createGroup(PhysicsGroup::LevelColliders);
    // The stones and pictures the mine left in the objects list go with the level; a frame still runs.
    run(3);
}

// Tests single stones without a mine. Each picture is 100 x 80, so the body's size does not depend
// on which one is drawn; ground and walker stand in as the other party of a contact.
class FallingStoneTest : public testsupport::EntityFixture
{
protected:
    void SetUp() override
    {
        EntityFixture::SetUp();
        kinra::PhysicManager::getInstance()->setGravity(kinra::Vector2<float>(0.f, 5300.f));
        for (int i = 1; i <= 12; ++i)
            testsupport::registerFakeImage("roche_mine" + std::to_string(i), 100, 80);
        ground.physicGroupId = PhysicsGroup::LevelColliders;
        walker.physicGroupId = PhysicsGroup::PlayerBody;
    }

    /// A stone of scale bound / 100 (r = 0), picture 1, no sideways speed; in the objects list.
    FallingStone* make(int scaleHundredths)
    {
        scriptedRand = {0, 0, 150};
        // The two bounds are one hundredth apart, so the range holds a single size and the stone
        // gets exactly the requested scale.
        auto* stone = new FallingStone(kinra::Vector2<float>(500.f, 100.f), scaleHundredths + 1, scaleHundredths);
        GameManager::getInstance()->objects.push_back(stone);
        return stone;
    }
    static int alpha(const FallingStone* stone) { return stone->graphic->sf::Sprite::getColor().a; }
    // Compares addresses only and never reads through the argument, so it can be asked about a
    // stone that a tick may already have deleted.
    static bool listed(const FallingStone* stone)
    {
        for (const Entity* entity : GameManager::getInstance()->objects)
            if (entity == stone)
                return true;
        return false;
    }

    kinra::ColliderObject ground{new kinra::BoundingConvex(10.f, 10.f)};
    kinra::DynamicObject walker{new kinra::BoundingConvex(10.f, 10.f)};
};

TEST_F(FallingStoneTest, ScalePictureAndAHalfSizeBodyOfMassOneTenth)
{
    scriptedRand = {7, 4, 299};
    FallingStone stone(kinra::Vector2<float>(300.f, 200.f), 30, 10);
    // The larger bound comes first and the smallest size second: 10 + 7 = 17 hundredths.
    EXPECT_FLOAT_EQ(stone.scale, 0.17f);
    // Half of the 100 x 80 picture; the scale of 0.17 does not enter this figure.
    EXPECT_EQ(testsupport::boundingSize(stone.body), kinra::Vector2<float>(50.f, 40.f));
    EXPECT_FLOAT_EQ(stone.body->getMass(), 0.1f);
    EXPECT_EQ(stone.body->getPhysicGroupId(), PhysicsGroup::FallingStones);
    EXPECT_EQ(stone.body->getPosition(), kinra::Vector2<float>(300.f, 200.f));
    // The third draw gives the speed: 299 - 150 = 149.
    EXPECT_EQ(stone.body->getLinearVelocity(), kinra::Vector2<float>(149.f, 0.f));
    EXPECT_FLOAT_EQ(stone.body->maxSpeed, 600.f);
    EXPECT_TRUE(stone.body->gravityEnabled);
    EXPECT_EQ(Entity::fromUserData(stone.body->getUserData()), &stone);

    // The bound below the smallest counts by its distance; equal ones give the smallest.
    scriptedRand = {40, 0, 0};
    FallingStone reversed(kinra::Vector2<float>(0.f, 0.f), 55, 200);
    // The distance between 55 and 200 is 145; a draw of 40 fits within it, so the size is 200 + 40
    // = 240 hundredths.
    EXPECT_FLOAT_EQ(reversed.scale, 2.4f);
    scriptedRand = {40, 0, 0};
    FallingStone equal(kinra::Vector2<float>(0.f, 0.f), 30, 30);
    // Equal bounds leave a range of zero, which must not be used as a divisor; the draw of 40 has
    // no effect.
    EXPECT_FLOAT_EQ(equal.scale, 0.3f);
}

/// The stones' pictures with their generated sizes.
class StonePictureTest : public testsupport::EntityFixture
{
protected:
    void SetUp() override
    {
        EntityFixture::SetUp();
        for (int i = 1; i <= 12; ++i)
            testsupport::registerGenerated(*testsupport::generatedRow("roche_mine" + std::to_string(i)));
    }
};

// What the hero meets is what he sees: every stone, whatever its picture and scale (a pebble before the countdown, a
// boulder after the collapse), is drawn as large as its body within 3 px on every side, and stands on its body from
// the frame it is made, before its first update.
TEST_F(StonePictureTest, AStoneIsDrawnOverItsBodyFromItsBirth)
{
    const kinra::Vector2<float> at(700.f, 300.f);
    // The sizes are the smallest and largest before the countdown, the largest during it and the
    // largest after the collapse.
    for (int picture = 1; picture <= 12; ++picture)
        for (const int hundredths : {10, 29, 54, 344})
        {
            // The picture draw counts from 0, so picture 1 needs a draw of 0.
            scriptedRand = {0, picture - 1, 150};
            FallingStone stone(at, hundredths + 1, hundredths);
            ASSERT_EQ(stone.graphic->getImage()->getName(), "roche_mine" + std::to_string(picture));
            EXPECT_EQ(kinra::Vector2<float>(stone.x, stone.y), at) << "made at (" << stone.x << ", " << stone.y << ")";
            stone.draw();
            const testsupport::WorldBox body = testsupport::bodyBoxOf(*stone.body);
            const testsupport::WorldBox ink = testsupport::worldBoxOf(
                *stone.graphic,
                testsupport::inkOfFrames(*testsupport::generatedRow(stone.graphic->getImage()->getName())).front());
            // Measured in both directions, because one alone would accept a picture much smaller
            // than the body, or a body much smaller than the picture.
            EXPECT_LE(testsupport::beyondBox(body, ink), 3.f) << picture << " at scale " << stone.scale;
            EXPECT_LE(testsupport::beyondBox(ink, body), 3.f) << picture << " at scale " << stone.scale;
        }
}

TEST_F(FallingStoneTest, ASmallStoneFadesFromOneToThreeSecondsAfterLandingALargeOneStays)
{
    FallingStone* small = make(20);
    FallingStone* large = make(200);
    // 20 frames make 500 ms, the age from which touching the ground counts as landing.
    for (int i = 0; i < 20; ++i)
        tick(Frame);
    FallingStone::onContact(small->body, &ground);
    FallingStone::onContact(large->body, &ground);
    ASSERT_TRUE(small->landed);
    EXPECT_EQ(small->lifeMs, 0);
    // Without gravity the stones stay where they are; otherwise they would fall on, as nothing
    // real lies beneath them.
    small->body->gravityEnabled = false;
    large->body->gravityEnabled = false;
    // Landing set the clock to 0, so the steps end at 1000, 1500, 2000, 2500 and 2975 ms. Alpha
    // loses about 64 every 500 ms after the first second, and the last step is one frame short of
    // removal.
    const struct
    {
        int frames;
        int alpha;
    } steps[] = {{40, 255}, {20, 192}, {20, 128}, {20, 64}, {19, 4}};
    for (const auto& step : steps)
    {
        for (int i = 0; i < step.frames; ++i)
            tick(Frame);
        EXPECT_EQ(alpha(small), step.alpha) << small->lifeMs;
        EXPECT_TRUE(listed(small));
    }
    tick(Frame);
    EXPECT_FALSE(listed(small)) << "gone at 3 s";
    EXPECT_EQ(alpha(large), 255);
    EXPECT_TRUE(listed(large));
}

TEST_F(FallingStoneTest, AStoneTouchingTheGroundYoungerThanHalfASecondSlidesOn)
{
    FallingStone* stone = make(20);
    stone->body->gravityEnabled = false;
    stone->body->setLinearVelocity(kinra::Vector2<float>(120.f, 40.f));
    stone->lifeMs = 499;
    FallingStone::onContact(stone->body, &ground);
    EXPECT_FALSE(stone->landed);
    EXPECT_EQ(stone->body->getLinearVelocity(), kinra::Vector2<float>(120.f, 40.f));
    stone->lifeMs = 500;
    FallingStone::onContact(stone->body, &ground);
    EXPECT_TRUE(stone->landed);
    EXPECT_EQ(stone->lifeMs, 0);
    // Only the sideways speed is cleared; the vertical 40 is kept, so the stone can still fall or
    // settle.
    EXPECT_EQ(stone->body->getLinearVelocity(), kinra::Vector2<float>(0.f, 40.f));
    // Landed, any later contact stops it again and does not restart the clock.
    stone->lifeMs = 100;
    stone->body->setLinearVelocity(kinra::Vector2<float>(-30.f, 10.f));
    FallingStone::onContact(stone->body, &ground);
    EXPECT_EQ(stone->lifeMs, 100);
    EXPECT_EQ(stone->body->getLinearVelocity(), kinra::Vector2<float>(0.f, 10.f));
}

TEST_F(FallingStoneTest, ThePlayerKicksAStoneAwayWithoutHarm)
{
    // From a speed of 50 either way the stone goes where the player is heading, whatever the draw:
    // the first two rows script the draw that would send it the other way. Below 50 the draw
    // decides, odd to the right and even to the left, as the rows for 49, -49 and 0 show.
    const struct
    {
        float playerSpeed;
        int rand;
        float direction;
    } cases[] = {{50.f, 0, 1.f}, {-50.f, 1, -1.f}, {49.f, 1, 1.f}, {-49.f, 0, -1.f}, {0.f, 2, -1.f}};
    FallingStone* stone = make(20);
    const int health = currentPlayer()->health;
    for (const auto& c : cases)
    {
        walker.setLinearVelocity(kinra::Vector2<float>(c.playerSpeed, 0.f));
        scriptedRand = {c.rand};
        FallingStone::onContact(stone->body, &walker);
        // y grows downward, so -500 throws the stone up.
        EXPECT_EQ(stone->body->getLinearVelocity(), kinra::Vector2<float>(c.direction * 300.f, -500.f))
            << c.playerSpeed;
    }
    EXPECT_EQ(currentPlayer()->health, health);
    EXPECT_FALSE(stone->landed);
}

TEST_F(FallingStoneTest, AStoneFallingOutOfTheLevelGoes)
{
    FallingStone* stone = make(20);
    // With gravity on, the tick would push the stone past 7200 and the exact limit could not be
    // tested: 7200 stays, 7201 goes.
    stone->body->gravityEnabled = false;
    stone->body->setPosition(kinra::Vector2<float>(500.f, 7200.f), true);
    tick(Frame);
    EXPECT_TRUE(listed(stone));
    stone->body->setPosition(kinra::Vector2<float>(500.f, 7201.f), true);
    tick(Frame);
    EXPECT_FALSE(listed(stone));
}

} // namespace
