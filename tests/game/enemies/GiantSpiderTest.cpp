/*
 * Checks the giant spider from its hanging pose through its attacks to its fall and death, in an
 * arena built for it on top of the scroll world. Random choices come from scriptedRand, so a test
 * decides which attack is rolled. Tests advance the spider through whole world ticks when
 * contacts, gravity or drawing matter, through its update alone when just its timers do, or by
 * calling a contact or phase function directly. The spider's destruction releases its animations
 * and can change the fight state, so each new spider needs its pictures registered again, and a
 * test sets the fight state after making it.
 */
#include "game/enemies/GiantSpider.h"
#include "Core/DataManager.h"
#include "Physics/BoundingCircle.h"
#include "Physics/BoundingConvex.h"
#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/Sensor.h"
#include "datagen/AssetTable.h"
#include "game/common/ProgramState.h"
#include "game/enemies/EnemyKit.h"
#include "game/enemies/SpiderBomb.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/entities/PlayerScroll.h"
#include "game/entities/Web.h"
#include "game/states/GameManager.h"
#include "graphics/Sprite.h"
#include "levelnumbers/Level2Cave.h"
#include "support/EventInjection.h"
#include "support/ScrollWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{

using Vec = kinra::Vector2<float>;

// The order matters: the asset test compares these names by index with the files the spider asks
// for, with the thread's image added last. The bomb's names below are compared in the same way.
const char* const SpiderAnimations[] = {"araignee_standby_anim", "araignee_chute_anim", "araignee_stun_anim",
                                        "araignee_ponte_anim",   "araignee_toile_anim", "araignee_degats_anim"};
const char* const BombAnimations[] = {"SpiderBombExplo", "SpiderBombMarche", "SpiderEgg"};

/// The legs as they hang: offset from the body's rest centre and angle.
const struct
{
    float x;
    float y;
    float angle;
} LegPlaces[] = {{411.f, 3.f, -5.f},     {-411.f, 3.f, 5.f},     {411.f, -101.f, -18.f}, {-411.f, -101.f, 18.f},
                 {-289.f, -115.f, 25.f}, {289.f, -115.f, -25.f}, {-224.f, -126.f, 32.f}, {224.f, -126.f, -32.f}};

// The body's centre while it hangs. Leg places, picture, bomb and web are all expected relative to
// this point.
const Vec Rest(3000.f, 2640.f);

/// An arena under the spider (floor top y 3000, x 2000 to 4000) with a platform at its height (top y 2750, x 3150
/// to 3500): the hero stands on the platform within 300 of the spider, or on the floor beyond it.
class GiantSpiderTest : public testsupport::ScrollWorld
{
protected:
    // The bomb's pictures are registered here once, while the spider's are left to make(), which
    // must repeat them for each spider.
    void SetUp() override
    {
        ScrollWorld::SetUp();
        for (const char* name : BombAnimations)
            testsupport::registerFakeAnimation(name, 8, 70.f, 60, 50);
        addBox(2000.f, 3000.f, 4000.f, 3100.f);
        addBox(3150.f, 2750.f, 3500.f, 2800.f);
        // Rolls past the script choose nothing.
        setGameRandSource(
            [this]()
            {
                // 99 is not under 25, so it fails the first roll and no attack is chosen.
                if (scriptedRand.empty())
                    return 99;
                const int value = scriptedRand.front();
                scriptedRand.pop_front();
                return value;
            });
        stand(Near);
    }

    // The arena is released by hand, since as a member it would otherwise outlive
    // ScrollWorld::TearDown, and its bodies belong to the physics world. The characters go before
    // it.
    void TearDown() override
    {
        testsupport::deleteCharacters();
        arena.reset();
        ScrollWorld::TearDown();
    }

    // Takes the edges and places the body by its centre: the floor from y 3000 to 3100 is centred
    // at 3050. The arena entity owns the box.
    void addBox(float left, float top, float right, float bottom)
    {
        auto* box = new kinra::ColliderObject(new kinra::BoundingConvex(right - left, bottom - top));
        box->setPosition(Vec((left + right) / 2.f, (top + bottom) / 2.f), true);
        arena->addBody(box, PhysicsGroup::LevelColliders);
    }

    /// The hero's spots: on the platform (about 254 from the spider) or on the floor far right of it.
    static constexpr float Near = 3250.f;
    // At (3700, 2932.4) the hero is about 759 from the spider, well past the bite's 300.
    static constexpr float Far = 3700.f;
    void stand(float x)
    {
        // The exact comparison holds because callers pass the constants themselves. The body's
        // centre goes 67.6 above the surface, and its speed is cleared so that an earlier pull or
        // fall does not carry on.
        const float top = x == Near ? 2750.f : 3000.f;
        hero->body->setPosition(Vec(x, top - 67.6f), true);
        hero->body->setLinearVelocity(Vec(0.f, 0.f));
    }

    /// A spider in the characters list, its animations registered anew (its destruction releases them).
    GiantSpider* make()
    {
        for (const char* name : SpiderAnimations)
            testsupport::registerFakeAnimation(name, 8, 70.f, 400, 300);
        testsupport::registerFakeImage(GiantSpider::ThreadImage, 4, 32);
        auto* spider = new GiantSpider();
        GameManager::getInstance()->characters.push_back(spider);
        return spider;
    }

    /// The spider's update alone, with frame time dt.
    static void update(GiantSpider* spider, float dt)
    {
        // No physics step runs here, so the timers move on while nothing falls and no contact is
        // reported.
        GameManager::getInstance()->frameTime = dt;
        spider->update();
    }

    template <typename T>
    static std::vector<T*> listed()
    {
        // Finds objects by their real type and in list order. The result is a snapshot, so it must
        // be taken again after an update that may add or remove some.
        std::vector<T*> found;
        for (Entity* entity : GameManager::getInstance()->characters)
            if (auto* kind = dynamic_cast<T*>(entity))
                found.push_back(kind);
        return found;
    }

    // Compares addresses alone, so it still answers for a spider the game has already removed.
    static bool listed(const Entity* entity)
    {
        const std::vector<Entity*>& characters = GameManager::getInstance()->characters;
        return std::find(characters.begin(), characters.end(), entity) != characters.end();
    }

    /// A group-23 object, as the hero's sword sensors are.
    kinra::Sensor* sword()
    {
        // The arena owns the sensor, so it stays in the world until the test releases it or
        // TearDown drops the arena.
        auto* sensor = new kinra::Sensor(new kinra::BoundingCircle(5.f));
        arena->addBody(sensor, PhysicsGroup::PlayerSword, &PlayerScroll::onSwordContact);
        return sensor;
    }

    // The force a pull should put on the hero where he stands now: 2000 along the line from him to
    // the spider's body. It changes with his place, so it must be worked out afresh after he
    // moves.
    Vec pullOn(const GiantSpider* spider) const
    {
        return EnemyKit::unitDirection(spider->body.object->getPosition() - hero->body->getPosition()) * 2000.f;
    }

    std::unique_ptr<Entity> arena = std::make_unique<Entity>(0.f, 0.f, 0.f);
};

TEST_F(GiantSpiderTest, ItLoadsItsAnimationFilesAndTheBombsAsTheGeneratorWritesThem)
{
    std::vector<std::string> spider(std::begin(SpiderAnimations), std::end(SpiderAnimations));
    spider.emplace_back(GiantSpider::ThreadImage);
    const struct
    {
        std::vector<std::string> files;
        std::vector<std::string> names;
    } kinds[] = {{GiantSpider::assetFiles(), spider},
                 {SpiderBomb::assetFiles(), {std::begin(BombAnimations), std::end(BombAnimations)}}};
    for (const auto& kind : kinds)
    {
        // Equal sizes are required first, because the loop pairs files and names by index.
        ASSERT_EQ(kind.files.size(), kind.names.size());
        for (std::size_t i = 0; i < kind.files.size(); ++i)
        {
            const datagen::AssetRow* row = datagen::AssetTable::standard().find(kind.files[i]);
            ASSERT_NE(row, nullptr) << kind.files[i];
            EXPECT_EQ(row->names.front(), kind.names[i]);
        }
    }
}

TEST_F(GiantSpiderTest, ItHangsItsBodyAndEightTurnedLegsOutsideItsBodiesInTheirGroups)
{
    GiantSpider* spider = make();
    EXPECT_EQ(spider->type, EntityType::Enemy);
    EXPECT_EQ(spider->health, 5);
    EXPECT_EQ(spider->previousHealth, 5);
    EXPECT_EQ(spider->phase, GiantSpider::Idle);
    EXPECT_EQ(spider->phaseTimer, 0);
    EXPECT_EQ(spider->webCooldown, 5000);
    EXPECT_EQ(spider->eggCooldown, 8000);
    EXPECT_EQ(spider->pullCooldown, 10000);
    EXPECT_EQ(spider->biteCooldown, 3000);
    EXPECT_EQ(spider->invulnerableTime, 0);
    // The body and legs are held in the spider's own members, so code that walks bodies does not
    // reach them.
    EXPECT_TRUE(spider->bodies.empty());

    kinra::DynamicObject* body = spider->body.object;
    EXPECT_EQ(body->getPosition(), Rest);
    EXPECT_EQ(body->getPhysicGroupId(), PhysicsGroup::SpiderWebs);
    EXPECT_EQ(Entity::fromUserData(body->getUserData()), spider);
    EXPECT_FALSE(body->isGravityApplied());
    EXPECT_EQ(testsupport::boundingSize(body), Vec(200.f, 100.f));
    for (std::size_t i = 0; i < spider->legs.size(); ++i)
    {
        const GiantSpiderLeg& leg = spider->legs[i];
        // The legs are mirrored pairs about the body, each turned by its own angle, and
        // angleOffset must hold that same angle.
        EXPECT_EQ(leg.sensor->getPosition(), Rest + Vec(LegPlaces[i].x, LegPlaces[i].y)) << i;
        EXPECT_EQ(leg.sensor->getAngle(), LegPlaces[i].angle) << i;
        EXPECT_EQ(leg.sensor->angleOffset, LegPlaces[i].angle) << i;
        EXPECT_EQ(leg.sensor->getPhysicGroupId(), PhysicsGroup::SpiderLegs) << i;
        EXPECT_EQ(Entity::fromUserData(leg.sensor->getUserData()), spider) << i;
    }
    EXPECT_EQ(spider->graphic->getAnimationName(), "araignee_standby_anim");
    EXPECT_EQ(spider->graphic->getRelativeOrigin(), Vec(0.5f, 0.5f));
    // The hanging picture is centred 90 above the body: 2640 - 90 = 2550. It must be there from
    // construction and stay there after the first update.
    EXPECT_EQ(spider->graphic->getPosition(1), Vec(3000.f, 2550.f));

    update(spider, 0.125f);
    EXPECT_EQ(Vec(spider->x, spider->y), Rest);
    EXPECT_EQ(spider->z, 100.f) << "drawn behind the player";
    EXPECT_EQ(spider->graphic->getPosition(1), Vec(3000.f, 2550.f));
}

// Leg 0 is centred at (3411, 2643) and turned by -5 degrees. At x 3715, 304 px out, the turn lifts
// it by 304 * tan 5 = 26.6, to about 2616.4. A sword there must hit, while one at 2643, on the
// line of an unturned leg, must miss. The body row shows that a sword on the body costs nothing at
// full health.
TEST_F(GiantSpiderTest, ASwordOnALegsTurnedRectangleHurtsItThroughThePhysicsStep)
{
    const struct
    {
        const char* name;
        Vec at;
        int health;
    } rows[] = {
        {"on leg 0's far end, turned 5 degrees up", {3715.f, 2616.5f}, 4},
        {"where the far end would be unturned", {3715.f, 2643.f}, 5},
        {"on the body", {3000.f, 2640.f}, 5},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        testsupport::deleteCharacters();
        GiantSpider* spider = make();
        kinra::Sensor* blade = sword();
        blade->setPosition(row.at, true);
        tick(0.125f);
        tick(0.125f);
        EXPECT_EQ(spider->health, row.health);
        // Takes the blade out of both the world and the arena's list, so that it cannot strike the
        // next row's spider.
        releaseBody(blade);
        arena->bodies.pop_back();
    }
}

TEST_F(GiantSpiderTest, BeforeTheFightItNeitherAttacksNorCoolsAndALegHitLeavesItHurtUntilTheFight)
{
    GiantSpider* spider = make();
    // With everything ready and 200 rolls of 0 waiting, a spider in the fight would pull at once.
    // The fight state is then all that holds it back.
    spider->webCooldown = spider->eggCooldown = spider->pullCooldown = 0;
    for (int i = 0; i < 200; ++i)
        scriptedRand.push_back(0);
    run({}, 40, 0.125f);
    EXPECT_EQ(spider->phase, GiantSpider::Idle);
    EXPECT_EQ(spider->biteCooldown, 3000);
    EXPECT_EQ(scriptedRand.size(), 200u) << "no roll";
    EXPECT_TRUE(listed<SpiderBomb>().empty());
    EXPECT_TRUE(listed<Web>().empty());

    // The contact function is called directly, so the hit needs no overlap. It counts even before
    // the fight, but the hurt phase's 560 ms do not begin to run.
    GiantSpider::onGiantSpiderLegContact(spider->legs[3].sensor, sword());
    run({}, 40, 0.125f);
    EXPECT_EQ(spider->health, 4);
    EXPECT_EQ(spider->phase, GiantSpider::Hurt);
    EXPECT_EQ(spider->phaseTimer, 560);
    EXPECT_EQ(spider->graphic->getAnimationName(), "araignee_degats_anim");

    spiderFightState = 1;
    // Drops the rolls of 0, so that the spider stays idle once it has recovered instead of
    // choosing a pull.
    scriptedRand.clear();
    // Four updates make 500 ms, short of 560; the fifth makes 625 and ends the phase.
    run({}, 4, 0.125f);
    EXPECT_EQ(spider->phase, GiantSpider::Hurt);
    run({}, 1, 0.125f);
    EXPECT_EQ(spider->phase, GiantSpider::Idle) << "560 ms of the fight";
    EXPECT_EQ(spider->graphic->getAnimationName(), "araignee_standby_anim");
}

// The rows form one running story, each starting from the health the last one left. The hit at 875
// ms is ignored, and 125 ms later, at 1000, the next one counts. The body hit at health 3 and the
// leg touched by the player's body cost nothing and do not restart the wait, so the sword right
// after them counts. Legs stop at 1, where a sword on the body takes the last point.
TEST_F(GiantSpiderTest, LegHitsCountAtLeast1000MsApartDownTo1AndOnlyABodyHitAt1KillsIt)
{
    enum Part
    {
        Leg,
        Body
    };
    const struct
    {
        int afterMs;
        Part part;
        int group;
        int health;
    } rows[] = {
        {0, Leg, PhysicsGroup::PlayerSword, 4},    {875, Leg, PhysicsGroup::PlayerSword, 4},
        {125, Leg, PhysicsGroup::PlayerSword, 3},  {1000, Body, PhysicsGroup::PlayerSword, 3},
        {0, Leg, PhysicsGroup::PlayerBody, 3},     {0, Leg, PhysicsGroup::PlayerSword, 2},
        {1000, Leg, PhysicsGroup::PlayerSword, 1}, {1000, Leg, PhysicsGroup::PlayerSword, 1},
        {0, Body, PhysicsGroup::PlayerBody, 1},    {0, Body, PhysicsGroup::PlayerSword, 0},
    };
    GiantSpider* spider = make();
    // Taken off the list, so the unique_ptr is the one owner and the spider is still there to be
    // read at health 0.
    GameManager::getInstance()->characters.clear();
    std::unique_ptr<GiantSpider> owned(spider);
    int index = 0;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(index);
        for (int ms = 0; ms < row.afterMs; ms += 125)
            update(spider, 0.125f);
        Entity holder(0.f, 0.f, 0.f);
        auto* other = new kinra::Sensor(new kinra::BoundingCircle(5.f));
        holder.addBody(other, row.group);
        // Each row strikes another leg, which shows that the 1000 ms wait belongs to the whole
        // spider and not to a single leg.
        if (row.part == Leg)
            GiantSpider::onGiantSpiderLegContact(spider->legs[static_cast<std::size_t>(index) % 8].sensor, other);
        else
            GiantSpider::onGiantSpiderBodyContact(spider->body.object, other);
        EXPECT_EQ(spider->health, row.health);
        ++index;
    }
}

TEST_F(GiantSpiderTest, APullDragsTheHeroFor3000MsAndEndsInABiteWithin300OnceItsCooldownHasRunOut)
{
    const struct
    {
        const char* name;
        float heroX;
        int biteCooldown;
        int healthLost;
    } rows[] = {
        {"within 300, the bite ready", Near, 0, 1},
        {"within 300, the bite cooling: it stands still while pulling", Near, 125, 0},
        {"beyond 300", Far, 0, 0},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        testsupport::deleteCharacters();
        stand(row.heroX);
        // Lets the hero settle at his spot while no spider is in the list, before his health and
        // invulnerable time are set.
        run({}, 8, 0.125f);
        hero->health = 3;
        hero->invulnerabilityTimer = 0.f;
        GiantSpider* spider = make();
        spiderFightState = 1;
        spider->pullCooldown = 0;
        // The frame that chooses the pull still cools the bite by 125, so that much is added here.
        // After it the cooldown holds the row's value, 0 or 125, and keeps it through the pull.
        spider->biteCooldown = row.biteCooldown + 125;
        // The first 0 is under 25, so an attack is chosen; the second is under 15, so it is the
        // pull.
        scriptedRand = {0, 0};
        int pulls = 0;
        for (int frame = 0; frame < 40; ++frame)
        {
            // Held in place, so each frame's pull is on the same line.
            stand(row.heroX);
            tick(0.125f);
            // The second condition keeps a force of zero from passing as a pull.
            if (hero->body->getForce() == pullOn(spider) && !(hero->body->getForce() == Vec(0.f, 0.f)))
                ++pulls;
            if (frame == 0)
            {
                EXPECT_EQ(spider->phase, GiantSpider::Pulling);
                EXPECT_EQ(spider->pullCooldown, 10000);
            }
            // Frame 0 chooses the pull and sets 3000 ms. Frame 23 has used 23 * 125 = 2875 of
            // them, and frame 24 uses the last, ending the phase.
            if (frame == 23 || frame == 24)
            {
                EXPECT_EQ(spider->phase, frame == 23 ? GiantSpider::Pulling : GiantSpider::Idle);
            }
            if (frame == 24)
            {
                // A bite that lands sets its cooldown back to 3000, while a pull ending out of
                // reach or too early leaves it as it was.
                EXPECT_EQ(spider->biteCooldown == 3000, row.healthLost == 1) << "the bite's own cooldown";
            }
        }
        EXPECT_EQ(pulls, 25) << "on the frame it is chosen, then 3000 ms";
        EXPECT_EQ(hero->health, 3 - row.healthLost) << "directly, with no invulnerable time";
    }
}

// Spawning waits until the phase timer falls below 1000: an egg phase starts at 3280 and a web
// phase at 1680, leaving 2280 and 680 ms. At 125 ms the egg appears in frame 19, since 18 * 125 =
// 2250, and the phase ends in frame 27. A frame of 0.0625 s counts as 62 whole milliseconds: 27 *
// 62 = 1674 leaves the web phase running until frame 28.
TEST_F(GiantSpiderTest, EachEggPhaseMakesOneBombAfter2280MsAndEachWebPhaseOneWebAfter680Ms)
{
    const struct
    {
        const char* name;
        bool egg;
        float dt;
        /// Frames (from 1) of the spawn and of the phase's end.
        int spawn;
        int end;
    } rows[] = {
        {"egg, 125 ms", true, 0.125f, 19, 27},  {"egg, 62 ms", true, 0.0625f, 37, 53},
        {"egg, 250 ms", true, 0.25f, 10, 14},   {"web, 125 ms", false, 0.125f, 6, 14},
        {"web, 62 ms", false, 0.0625f, 11, 28}, {"web, 250 ms", false, 0.25f, 3, 7},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        testsupport::deleteCharacters();
        stand(Far);
        GiantSpider* spider = make();
        spiderFightState = 1;
        if (row.egg)
            spider->startEggPhase();
        else
            spider->startWebPhase();
        const int phase = spider->phase;
        // Starting a phase does not change the picture yet; the first update of the phase does.
        EXPECT_EQ(spider->graphic->getAnimationName(), "araignee_standby_anim");
        // Remembers each new entity by address, so one that is gone before frame 60 still counts.
        // The timer stays below 1000 for many frames, and just one entity may come of it.
        std::set<const Entity*> made;
        bool rightKind = false;
        int spawnedAt = 0;
        int endedAt = 0;
        // Sixty frames outlast the longest phase, 53 frames, so a late second spawn would be seen
        // too.
        for (int frame = 1; frame <= 60; ++frame)
        {
            tick(row.dt);
            for (Entity* entity : GameManager::getInstance()->characters)
                if (entity != spider && made.insert(entity).second && spawnedAt == 0)
                {
                    spawnedAt = frame;
                    rightKind =
                        row.egg ? dynamic_cast<SpiderBomb*>(entity) != nullptr : dynamic_cast<Web*>(entity) != nullptr;
                }
            if (spider->phase != phase && endedAt == 0)
                endedAt = frame;
            if (frame == 1)
            {
                EXPECT_EQ(spider->graphic->getAnimationName(), row.egg ? "araignee_ponte_anim" : "araignee_toile_anim");
            }
        }
        EXPECT_EQ(made.size(), 1u);
        EXPECT_TRUE(rightKind);
        EXPECT_EQ(spawnedAt, row.spawn);
        EXPECT_EQ(endedAt, row.end);
    }
}

TEST_F(GiantSpiderTest, TheEggIsThrownUpFromTheBodyAndTheWebFliesAt200TowardTheHero)
{
    GiantSpider* spider = make();
    spiderFightState = 1;
    spider->startEggPhase();
    // Set on the very limit: an update of no length leaves 1000 and spawns nothing, and one of a
    // millisecond leaves 999 and throws the bomb.
    spider->phaseTimer = 1000;
    scriptedRand = {1234};
    update(spider, 0.f);
    ASSERT_EQ(listed<SpiderBomb>().size(), 0u) << "at 1000 left, not yet";
    update(spider, 0.001f);
    std::vector<SpiderBomb*> bombs = listed<SpiderBomb>();
    ASSERT_EQ(bombs.size(), 1u);
    EXPECT_EQ(bombs.front()->body->getPosition(), Rest);
    // The roll of 1234 counts as 234, and taking 500 off makes the sideways speed -266. Bombs can
    // thus go to either side, while the upward speed is fixed at 1000.
    EXPECT_EQ(bombs.front()->body->getLinearVelocity(), Vec(234.f - 500.f, -1000.f));

    spider->startWebPhase();
    spider->phaseTimer = 999;
    update(spider, 0.f);
    std::vector<Web*> webs = listed<Web>();
    ASSERT_EQ(webs.size(), 1u);
    // The web starts 80 below the body's centre, so its aim is taken from there and not from the
    // body.
    const Vec start = Rest + Vec(0.f, 80.f);
    EXPECT_EQ(webs.front()->body->getPosition(), start);
    EXPECT_EQ(webs.front()->velocity, EnemyKit::unitDirection(hero->body->getPosition() - start) * 200.f);
}

// With no distance there is no direction to normalise. The unit vector must come out as zero, so
// the web hangs still and the pull adds nothing, instead of dividing by a length of 0.
TEST_F(GiantSpiderTest, AHeroOnTheWebsStartOrOnTheBodysCentreGetsNoVelocityAndNoForce)
{
    GiantSpider* spider = make();
    spiderFightState = 1;
    hero->body->setPosition(Rest + Vec(0.f, 80.f), true);
    spider->startWebPhase();
    spider->phaseTimer = 999;
    update(spider, 0.f);
    ASSERT_EQ(listed<Web>().size(), 1u);
    EXPECT_EQ(listed<Web>().front()->velocity, Vec(0.f, 0.f));

    // Clears what earlier steps may have left, so that the zero below speaks for this pull alone.
    hero->body->clearForces();
    hero->body->setPosition(Rest, true);
    spider->pullPlayer();
    EXPECT_EQ(hero->body->getForce(), Vec(0.f, 0.f));
}

TEST_F(GiantSpiderTest, APlayerWithoutABodyIsAimedAtItsPositionBittenAndPulledByNothing)
{
    GiantSpider* spider = make();
    spiderFightState = 1;
    Player* player = testsupport::switchToBodilessPlayer();
    ASSERT_TRUE(player->bodies.empty());
    // Without a body the player is found by x and y. This place is about 117 from the spider,
    // within the bite's 300.
    player->x = 3100.f;
    player->y = 2700.f;
    player->health = 3;
    // There is no body to put a force on, so the call must simply return.
    spider->pullPlayer();
    update(spider, 0.f);
    // The bite cooldown still stands at 3000, yet the bite lands: bite() checks the distance, and
    // waiting for the cooldown is left to its caller.
    spider->bite();
    EXPECT_EQ(player->health, 2) << "within 300 of its position";
    spider->startWebPhase();
    spider->phaseTimer = 999;
    update(spider, 0.f);
    ASSERT_EQ(listed<Web>().size(), 1u);
    const Vec start = Rest + Vec(0.f, 80.f);
    EXPECT_EQ(listed<Web>().front()->velocity, EnemyKit::unitDirection(Vec(3100.f, 2700.f) - start) * 200.f);
}

// The first roll, taken modulo 100, must be under 25 for any attack. The second picks the pull
// below 15, the egg below 45 and the web from there up. A cooling choice passes on to the next in
// that order and never back, so 99 with the web cooling gives nothing even though the pull and egg
// are ready.
TEST_F(GiantSpiderTest, TheRollPicksThePullTheEggOrTheWebFallingThroughToTheNextWhileOneCools)
{
    enum Ready : unsigned
    {
        Pull = 1,
        Egg = 2,
        // Inside this test the name hides the Web entity class, so the class cannot be named
        // plainly here.
        Web = 4,
        All = 7
    };
    const struct
    {
        const char* name;
        unsigned ready;
        std::vector<int> rolls;
        int phase;
    } rows[] = {
        {"first roll 25: nothing", All, {25, 0}, GiantSpider::Idle},
        {"first roll 124 is 24", All, {124, 0}, GiantSpider::Pulling},
        {"14: the pull", All, {24, 14}, GiantSpider::Pulling},
        {"14, the pull cooling: the egg", Egg | Web, {24, 14}, GiantSpider::Laying},
        {"14, the pull and egg cooling: the web", Web, {24, 14}, GiantSpider::Shooting},
        {"15: the egg", All, {0, 15}, GiantSpider::Laying},
        {"44: the egg", All, {0, 44}, GiantSpider::Laying},
        {"44, the egg cooling: the web", Pull | Web, {0, 44}, GiantSpider::Shooting},
        {"45: the web", All, {0, 45}, GiantSpider::Shooting},
        {"99, the web cooling: nothing", Pull | Egg, {0, 99}, GiantSpider::Idle},
        {"all cooling: nothing", 0, {0, 0}, GiantSpider::Idle},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        testsupport::deleteCharacters();
        GiantSpider* spider = make();
        spiderFightState = 1;
        spider->pullCooldown = (row.ready & Pull) != 0 ? 0 : 1;
        // A cooldown that has run below zero is as ready as one at exactly 0.
        spider->eggCooldown = (row.ready & Egg) != 0 ? -40 : 1;
        spider->webCooldown = (row.ready & Web) != 0 ? 0 : 1;
        scriptedRand = {row.rolls.begin(), row.rolls.end()};
        // With no time passing, a cooldown of 1 stays at 1 and its attack is still cooling when
        // the roll is made.
        GameManager::getInstance()->frameTime = 0.f;
        spider->updatePhase();
        EXPECT_EQ(spider->phase, row.phase);
        // When the first roll fails, the second must stay unused; otherwise both are taken.
        EXPECT_TRUE(scriptedRand.empty() || row.rolls.front() % 100 >= 25);
        // Indexed by the phase's own value, so renumbering the phases means reordering this table.
        // The entries are 3000 for the pull, 3280 for the egg, 1680 for the web and 0 for idle.
        const int expectedTimer[] = {0, 0, 3000, 0, 0, 3280, 1680};
        EXPECT_EQ(spider->phaseTimer, expectedTimer[row.phase]);
    }
}

TEST_F(GiantSpiderTest, AtHealth1ItFallsLiesStunnedWithoutAttackingAndASwordOnItsBodyEndsTheFight)
{
    GiantSpider* spider = make();
    spiderFightState = 1;
    spider->health = 1;
    // Set together with health, so the two agree as they do on a spider nobody has just struck.
    spider->previousHealth = 1;
    spider->webCooldown = spider->eggCooldown = spider->pullCooldown = spider->biteCooldown = 0;
    // No choice on the first frame, then rolls that would choose at once.
    scriptedRand.push_back(99);
    for (int i = 0; i < 400; ++i)
        scriptedRand.push_back(0);
    // The first frame takes the 99 and begins the fall. The 400 rolls of 0 behind it must all be
    // left at the end, which shows that neither falling nor lying stunned rolls for an attack.
    tick(0.0625f);
    EXPECT_EQ(spider->phase, GiantSpider::Falling);
    EXPECT_TRUE(spider->body.object->isGravityApplied());
    int frames = 0;
    while (spider->phase == GiantSpider::Falling && frames < 100)
    {
        tick(0.0625f);
        ++frames;
        // Placed for the picture it shows: falling 40 above its body's centre, from the frame it lands stunned 10.
        const float lift = spider->phase == GiantSpider::Stunned ? 10.f : 40.f;
        EXPECT_EQ(spider->graphic->getPosition(1).y, spider->y - lift) << "frame " << frames;
    }
    ASSERT_EQ(spider->phase, GiantSpider::Stunned);
    run({}, 40, 0.0625f);
    EXPECT_EQ(spider->phase, GiantSpider::Stunned);
    EXPECT_EQ(spider->body.object->getPosition().x, 3000.f);
    // The floor's top is at 3000 and the body is 100 high, so its centre comes to rest at 2950.
    EXPECT_NEAR(spider->body.object->getPosition().y, 2950.f, 2.f) << "on the arena's floor";
    EXPECT_EQ(spider->graphic->getAnimationName(), "araignee_stun_anim");
    EXPECT_EQ(spider->graphic->getPosition(1), Vec(3000.f, spider->y - 10.f));
    EXPECT_EQ(scriptedRand.size(), 400u) << "no roll";
    EXPECT_TRUE(listed<SpiderBomb>().empty());
    EXPECT_EQ(spider->webCooldown, 0) << "cooldowns stand still";

    kinra::Sensor* blade = sword();
    // At health 1 a sword on the body is fatal. The world step has to report the contact here, so
    // the blade is placed and whole frames are run.
    blade->setPosition(spider->body.object->getPosition(), true);
    run({}, 2, 0.0625f);
    EXPECT_FALSE(listed(spider));
    EXPECT_EQ(spiderFightState, 2);
    EXPECT_TRUE(spiderDefeated);
}

TEST_F(GiantSpiderTest, ItHangsByAThreadFromTheRockToItsBodyWhereverItsBodyIsAndTheThreadGoesWithIt)
{
    // The thread's top, inside the rock above the arena.
    constexpr float ThreadTop = levelnumbers::cave::spider::ThreadTop;
    GiantSpider* spider = make();
    spiderFightState = 1;
    // Hanging, then fallen on the arena's floor: the thread's picture from its top down to the body's centre, in the
    // body's column, drawn before the spider's own picture (behind it).
    for (const bool fallen : {false, true})
    {
        SCOPED_TRACE(fallen ? "fallen" : "hanging");
        if (fallen)
        {
            spider->health = 1;
            spider->previousHealth = 1;
            // Stops as soon as the spider has landed, and after 100 ticks at the latest, so a
            // spider that does not land fails below instead of looping for ever.
            for (int i = 0; i < 100 && spider->phase != GiantSpider::Stunned; ++i)
                tick(0.0625f);
            ASSERT_EQ(spider->phase, GiantSpider::Stunned);
        }
        // Drops what the ticks drew, so that the count below is for this one draw.
        draws.clear();
        spider->draw();
        ASSERT_EQ(draws.size(), 2u);
        EXPECT_EQ(draws.front().kind, "thread");
        const sf::FloatRect thread = spider->thread()->getGlobalRect();
        EXPECT_FLOAT_EQ(thread.top, ThreadTop);
        // The top stays fixed while the height follows the body, so the thread is about 310 px
        // longer once the spider lies on the floor.
        EXPECT_NEAR(thread.top + thread.height, spider->body.object->getPosition().y, 0.01f);
        EXPECT_FLOAT_EQ(thread.left + thread.width / 2.f, 3000.f);
        // The width is that of the image make() registers, 4 px, so the thread is stretched along
        // its length alone.
        EXPECT_FLOAT_EQ(thread.width, 4.f);
    }
    EXPECT_NEAR(spider->body.object->getPosition().y, 2950.f, 2.f) << "on the arena's floor";

    // Killed: its thread goes with it, drawn by no one.
    sword()->setPosition(spider->body.object->getPosition(), true);
    run({}, 2, 0.0625f);
    ASSERT_FALSE(listed(spider));
    // Forgets the draws made while the spider lived. Both drawing passes are then run, so a thread
    // left in either would show.
    draws.clear();
    run({}, 3, 0.0625f);
    GameManager::getInstance()->drawBehindEntities();
    GameManager::getInstance()->drawFrontEntities();
    EXPECT_TRUE(drawsOf("thread").empty());
}

// A spider destroyed during the fight moves the state from 1 to 2, while one destroyed before or
// after it leaves the state alone. All three rows set spiderDefeated, even the one where no fight
// had begun.
TEST_F(GiantSpiderTest, DestroyedItReleasesItsBodyLegsAndAnimationsAndMarksTheFight)
{
    const struct
    {
        int stateBefore;
        int stateAfter;
    } rows[] = {{0, 0}, {1, 2}, {2, 2}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.stateBefore);
        spiderFightState = row.stateBefore;
        spiderDefeated = false;
        GiantSpider* spider = make();
        update(spider, 0.125f);
        kinra::PhysicManager* world = kinra::PhysicManager::getInstance();
        // Counted before and after, because the groups may hold bodies of others: one must go from
        // the body's group and eight from the legs'.
        const std::size_t webs = world->getGroup(PhysicsGroup::SpiderWebs)->getObjects().size();
        const std::size_t legs = world->getGroup(PhysicsGroup::SpiderLegs)->getObjects().size();
        // Its sprite, still showing an animation, is deleted after the animations are released.
        GameManager::getInstance()->characters.clear();
        // Its own delete and not the game's removal, so the list had to be emptied first to leave
        // no freed pointer in it.
        delete spider;
        EXPECT_EQ(spiderFightState, row.stateAfter);
        EXPECT_TRUE(spiderDefeated);
        EXPECT_EQ(world->getGroup(PhysicsGroup::SpiderWebs)->getObjects().size(), webs - 1);
        EXPECT_EQ(world->getGroup(PhysicsGroup::SpiderLegs)->getObjects().size(), legs - 8);
        for (const char* name : SpiderAnimations)
            EXPECT_EQ(ombel::DataManager::getInstance()->getAnimation(name, ""), nullptr) << name;
        EXPECT_FALSE(ombel::DataManager::getInstance()->getImage(GiantSpider::ThreadImage));
    }
    // Swords where its body and a leg hung meet nothing of it.
    sword()->setPosition(Rest, true);
    // The place of leg 0. A body or leg left in the world would now be struck and lead back to a
    // deleted spider.
    sword()->setPosition(Rest + Vec(411.f, 3.f), true);
    run({}, 3, 0.125f);
    EXPECT_EQ(spiderFightState, 2);
}

// The keys work outside the fight as well. B and V set a phase once, which then stands still
// because its timer does not run, while N pulls in each frame it is held and changes no phase.
TEST_F(GiantSpiderTest, TheDebugKeysStartTheEggAndWebPhasesAndNHeldPulls)
{
    const struct
    {
        sf::Keyboard::Key key;
        int phase;
        bool pulled;
    } rows[] = {
        {sf::Keyboard::B, GiantSpider::Laying, false},
        {sf::Keyboard::V, GiantSpider::Shooting, false},
        {sf::Keyboard::N, GiantSpider::Idle, true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(static_cast<int>(row.key));
        testsupport::deleteCharacters();
        GiantSpider* spider = make();
        stand(Near);
        tick(0.125f, {}, {testsupport::keyPressed(row.key)});
        EXPECT_EQ(spider->phase, row.phase);
        EXPECT_EQ(hero->body->getForce() == pullOn(spider), row.pulled);
        // A pull moves the hero, so he is put back before the second frame, which has no new key
        // event and shows whether the key still acts while held.
        stand(Near);
        tick(0.125f);
        EXPECT_EQ(hero->body->getForce() == pullOn(spider), row.pulled) << "held";
        // Releases the key, so that a held N does not go on pulling in a later row.
        tick(0.125f, {}, {testsupport::keyReleased(row.key)});
        EXPECT_EQ(spider->phase, row.phase) << "the phase runs only in the fight";
    }
}

} // namespace
