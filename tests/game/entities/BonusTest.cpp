/*
 * Checks how a bonus is taken, refused, placed and drawn. Some tests call the contact callback
 * directly with a bonus's first body and a player's body, which needs no physics step; the refusal
 * test instead puts a bonus in the game manager's list and lets whole frames run, so contact and
 * removal happen as in play. Results are read from the hero's health and arrows, from the bonus's
 * alive flag, and from the recorded sound events and draws. Those records build up, so a test
 * empties or takes them before the action it measures.
 */
#include "game/entities/Bonus.h"
#include "Core/SFMLManager.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicManager.h"
#include "game/common/ProgramState.h"
#include "game/common/SoundPlayer.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/entities/PlayerScroll.h"
#include "game/states/GameManager.h"
#include "graphics/Sprite.h"
#include "support/EntitySupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using Vec = kinra::Vector2<float>;
using Trace = std::vector<std::string>;

// A sixteenth of a second, which a float holds exactly, so repeated steps add no rounding.
constexpr float Frame = 0.0625f;

// The hero neither falls nor drifts here, so a bonus laid on him stays in contact from frame to
// frame.
class BonusTest : public testsupport::EntityFixture
{
protected:
    void SetUp() override
    {
        EntityFixture::SetUp();
        kinra::PhysicManager::getInstance()->setGravity(Vec(0.f, 0.f));
        // The heart's size matters to the placement test: its picture's corner at 150 plus half of
        // 50 gives the body's centre at 175.
        testsupport::registerFakeImage("HealthBonus", 50, 50);
        testsupport::registerFakeImage("ArrowBonus", 40, 60);
        testsupport::registerFakeAnimation("anm_objet_effet", 8, 100.f, 64, 64);
        // Both files must exist before a bonus is built, since building one loads both sounds and
        // the traces expect "ok" after each name.
        tree.writeSound("Audio/SE/keoli/se_item.ogg", 0.3f, 660.f);
        tree.writeSound("Audio/SE/keoli/se_item2.ogg", 0.3f, 520.f);
        hero = currentScrollPlayer();
        ASSERT_NE(hero, nullptr);
        hero->body->gravityEnabled = false;
    }

    // The list owns what a test leaves in it, so only bonuses made with new may be pushed there;
    // one on the stack would be deleted twice. The list is emptied before the base teardown so
    // that no deleted pointer is left in it.
    void TearDown() override
    {
        std::vector<Entity*>& objects = GameManager::getInstance()->objects;
        for (Entity* entity : objects)
            delete entity;
        objects.clear();
        EntityFixture::TearDown();
    }

    /// What source did since the last call (volume changes left out; a shared player keeps its volume from test
    /// to test); the other sources' events stay.
    Trace traceOf(const void* source)
    {
        // The other sources' events are set aside before the take and put back after it. The
        // refusal test depends on this: it reads the heart's sound twice, and only then the
        // arrows' load from the start of the test.
        std::vector<AudioEvent> others;
        for (const AudioEvent& event : audio.events)
            if (event.source != source)
                others.push_back(event);
        Trace trace = audio.take(source);
        audio.events = others;
        // A reverse search limited to position 0 can match only at the start of the line, so "play
        // 40.00" is kept while a line beginning with "volume" goes.
        trace.erase(std::remove_if(trace.begin(), trace.end(),
                                   [](const std::string& line) { return line.rfind("volume", 0) == 0; }),
                    trace.end());
        return trace;
    }

    // Compares addresses without reading the bonus, so it can still be asked once the game manager
    // has removed it.
    bool inObjects(const Bonus* bonus) const
    {
        const std::vector<Entity*>& objects = GameManager::getInstance()->objects;
        return std::find(objects.begin(), objects.end(), bonus) != objects.end();
    }

    testsupport::DataTree tree;
    // The player of the kind current at SetUp; after a change of kind a test asks currentPlayer()
    // again.
    PlayerScroll* hero = nullptr;
};

// Each limit is tried on both sides: a heart is taken at 3 and refused at 4, arrows are taken at 9
// and refused at 10. The arrow limit applies to the count before the taking, so 9 + 3 gives 12 and
// isn't cut back to ten.
TEST_F(BonusTest, AHeartBelowFourOrThreeArrowsBelowTenWithTheBowAreTakenElseItStays)
{
    const struct
    {
        const char* name;
        int kind;
        int health;
        bool bow;
        int arrows;
        bool taken;
        int healthAfter;
        int arrowsAfter;
    } rows[] = {
        {"a heart at 3 gives 4", Bonus::HealthKind, 3, false, 10, true, 4, 10},
        {"a heart at 1 gives 2", Bonus::HealthKind, 1, true, 0, true, 2, 0},
        {"a heart at 4 stays", Bonus::HealthKind, 4, true, 0, false, 4, 0},
        {"arrows at 9 with the bow give 12", Bonus::ArrowKind, 3, true, 9, true, 3, 12},
        {"arrows at 0 with the bow give 3", Bonus::ArrowKind, 4, true, 0, true, 4, 3},
        {"arrows at 10 stay", Bonus::ArrowKind, 3, true, 10, false, 3, 10},
        {"arrows without the bow stay", Bonus::ArrowKind, 3, false, 0, false, 3, 0},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        Bonus bonus(100.f, 200.f, 0.f, row.kind);
        hero->health = row.health;
        hero->hasBow = row.bow;
        hero->arrows = row.arrows;
        // Drops the plays recorded so far, so the comparison below sees this contact's alone.
        takePlays();
        Bonus::onBonusContact(bonus.bodies.front(), hero->body);
        EXPECT_EQ(bonus.alive, !row.taken);
        EXPECT_EQ(hero->health, row.healthAfter);
        EXPECT_EQ(hero->arrows, row.arrowsAfter);
        // Plays are identified by the address of their sound, hence the untyped pointers.
        const void* sound = row.kind == Bonus::HealthKind ? static_cast<const void*>(&Bonus::healthBonusSound())
                                                          : static_cast<const void*>(&Bonus::arrowBonusSound());
        EXPECT_EQ(takePlays(), row.taken ? std::vector<const void*>{sound} : std::vector<const void*>{});

        // Taken once only, though the contact repeats before the game manager removes it.
        Bonus::onBonusContact(bonus.bodies.front(), hero->body);
        EXPECT_EQ(hero->health, row.healthAfter);
        EXPECT_EQ(hero->arrows, row.arrowsAfter);
        EXPECT_EQ(takePlays().size(), 0u);
    }
}

// The body is registered without an owner, so the heart has to go to the current player and can't
// be found through the body that touched it.
TEST_F(BonusTest, AnyKindOfPlayerTakesIt)
{
    switchPlayerKind(GROUP_TOP_VIEW);
    Player* player = currentPlayer();
    Bonus bonus(100.f, 200.f, 0.f, Bonus::HealthKind);
    auto* body = new kinra::DynamicObject(new kinra::BoundingConvex(10.f, 10.f));
    Entity holder(0.f, 0.f, 0.f);
    holder.addBody(body, PhysicsGroup::PlayerBody);
    Bonus::onBonusContact(bonus.bodies.front(), body);
    EXPECT_EQ(player->health, 4);
    EXPECT_FALSE(bonus.alive);
}

// At four hearts the contact lasts three frames with no effect beyond the load made at
// construction. Once a heart is lost, a single further frame must take the bonus and remove it,
// without the hero leaving and coming back.
TEST_F(BonusTest, ARefusedBonusIsTakenTheStepAfterAHeartIsLost)
{
    hero->health = 4;
    // Its body's centre on the hero's.
    auto* bonus = new Bonus(350.f, 130.f, 0.f, Bonus::HealthKind);
    GameManager::getInstance()->objects.push_back(bonus);
    for (int frame = 0; frame < 3; ++frame)
        tick(Frame);
    ASSERT_TRUE(inObjects(bonus));
    EXPECT_EQ(hero->health, 4);
    EXPECT_EQ(traceOf(&Bonus::healthBonusSound()), (Trace{"load se_item.ogg ok"}));

    // Changed after the sound was loaded, so the 40.00 in the trace shows that the volume current
    // at the taking is used.
    ombel::SFMLManager::getInstance()->setSoundVolume(40.f);
    hurtPlayer(1);
    EXPECT_EQ(hero->health, 3);
    // The bonus may be gone after this frame: from here its pointer is only compared.
    tick(Frame);
    EXPECT_FALSE(inObjects(bonus));
    EXPECT_EQ(hero->health, 4);
    EXPECT_EQ(traceOf(&Bonus::healthBonusSound()), (Trace{"play 40.00"})) << "at the sound-effect volume";
    EXPECT_EQ(traceOf(&Bonus::arrowBonusSound()), (Trace{"load se_item2.ogg ok"}));
}

// Two bonuses of different kinds leave two loads on each sound: the kind doesn't limit what is
// loaded, and sounds already loaded are loaded again.
TEST_F(BonusTest, EachBonusSelectsBothSoundsAgain)
{
    Bonus heart(0.f, 0.f, 0.f, Bonus::HealthKind);
    Bonus quiver(0.f, 0.f, 0.f, Bonus::ArrowKind);
    EXPECT_EQ(traceOf(&Bonus::healthBonusSound()), (Trace{"load se_item.ogg ok", "load se_item.ogg ok"}));
    EXPECT_EQ(traceOf(&Bonus::arrowBonusSound()), (Trace{"load se_item2.ogg ok", "load se_item2.ogg ok"}));
}

// From the point (100, 200) the picture's corner is 50 further on each axis, at (150, 250), and
// the sparkle's 25 further, at (125, 225). The body's centre is 25 past the picture's corner, so
// its edges match the picture's: 150 to 200 across, 250 to 300 down.
TEST_F(BonusTest, AHeartMadeAtAPointLiesWithItsCornerFiftyOnOverItsBodyUnderTheSparkle)
{
    Bonus heart(100.f, 200.f, 0.f, Bonus::HealthKind);
    heart.update();
    EXPECT_EQ(heart.graphic->getPosition(1), Vec(150.f, 250.f));
    EXPECT_EQ(heart.bodies.front()->getPosition(), Vec(175.f, 275.f));
    EXPECT_EQ(heart.effect->getPosition(1), Vec(125.f, 225.f));
    EXPECT_EQ(heart.effect->getAnimationName(), "anm_objet_effet");
    EXPECT_EQ(heart.bodies.front()->getPhysicGroupId(), PhysicsGroup::Bonuses);
    kinra::BoundingShape* shape = nullptr;
    heart.bodies.front()->getBoundingShapeTo(shape);
    const auto* convex = kinra::BoundingConvex::asConvex(shape);
    ASSERT_NE(convex, nullptr);
    std::vector<Vec> corners;
    convex->getWorldPoints(corners);
    for (const Vec& corner : corners)
    {
        EXPECT_TRUE(corner.x == 150.f || corner.x == 200.f) << corner.x;
        EXPECT_TRUE(corner.y == 250.f || corner.y == 300.f) << corner.y;
    }

    // Leaves only this draw's records; their order matters, as the sparkle comes second and so
    // covers the heart.
    draws.clear();
    heart.draw();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].kind, "sprite");
    EXPECT_EQ(draws[0].position, Vec(150.f, 250.f));
    EXPECT_EQ(draws[1].kind, "sparkle");
    EXPECT_EQ(draws[1].position, Vec(125.f, 225.f));
}

TEST_F(BonusTest, AKindOutsideTheTwoIsTakenAsTheNearest)
{
    EXPECT_EQ(Bonus(0.f, 0.f, 0.f, 7).kind, Bonus::ArrowKind);
    EXPECT_EQ(Bonus(0.f, 0.f, 0.f, -2).kind, Bonus::HealthKind);
}

} // namespace
