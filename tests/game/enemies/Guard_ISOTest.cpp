/*
 * Exercises the isometric guard from construction through patrol, sight, chase and drawing.
 * guardAt builds a guard with a route and a direction, heroAt places the hero around it, and a
 * tick or a direct call to think, update, draw or updateAnimation moves it on. The guards share
 * one flag, guardAlerted: a detection circle raises it, draw switches the circle off by it, and
 * the chase needs it up. Checks of the circle therefore run draw before update, as a frame does.
 */
#include "game/enemies/Guard_ISO.h"

#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "datagen/AssetTable.h"
#include "game/common/ProgramState.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/PlayerISO.h"
#include "game/states/GameManager.h"
#include "graphics/Sprite.h"
#include "support/TopWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace
{

using Vec = kinra::Vector2<float>;

constexpr float Frame = 0.0625f;
// The order is that of Guard_ISO::assetFiles(), since the loading test pairs the two lists by
// index. SetUp registers the same names.
const char* const GuardAnimations[] = {"AnimGuard_laterale", "AnimGuard_bas",     "AnimGuard_diagH",
                                       "AnimGuard_diagB",    "AnimGuard_MarcheA", "AnimGuard_arret"};
// About 2828 from the hero's starting place at the origin, far past the 200 at which sight ends,
// and on no waypoint of the patrol table below.
const Vec Post(2000.f, 2000.f);

/// Where a direction's angle to (1, 0) lies from a bound: just below it, on it, just above it.
enum class Side
{
    Below,
    On,
    Above
};

/// The direction (pointing down or up) whose angle to (1, 0), as the guard measures it, is the largest below
/// degrees, exactly degrees, or the smallest above it. The guard's float angle moves in steps, so the bound itself
/// may be out of reach: none then.
std::optional<Vec> directionBeside(float degrees, bool down, Side side)
{
    const Vec axis(1.f, 0.f);
    // The guard's angles convert radians with 3.14159 for pi.
    const double radians = static_cast<double>(degrees) * static_cast<double>(3.14159f) / 180.0;
    const float x = static_cast<float>(std::cos(radians));
    float y = static_cast<float>(std::sin(radians));
    // Stepping back 3000 floats puts the bound in the middle of the 6000 steps that follow. At
    // 22.5 degrees y is about 0.3827 and a step about 3e-8, so the search covers roughly 0.005
    // degrees on either side.
    for (int step = 0; step < 3000; ++step)
        y = std::nextafter(y, 0.f);
    std::optional<Vec> best;
    // Both start values lie outside 0 to 180, so the first candidate on the wanted side is taken.
    // If none turns up they make the closeness check fail: -1 is 23.5 away from 22.5.
    float bestAngle = side == Side::Below ? -1.f : 1000.f;
    for (int step = 0; step < 6000; ++step, y = std::nextafter(y, 2.f))
    {
        const Vec direction(x, down ? y : -y);
        const float angle = axis.getAngle(direction);
        // Neighbouring directions can share one float angle. The strict comparisons keep the first
        // of them for Below and Above, while On ends with the last.
        const bool closer = (side == Side::Below && angle < degrees && angle > bestAngle) ||
                            (side == Side::On && angle == degrees) ||
                            (side == Side::Above && angle > degrees && angle < bestAngle);
        if (closer)
        {
            best = direction;
            bestAngle = angle;
        }
    }
    // An empty result is a valid answer for On, so its caller must test for it before using the
    // direction.
    if (side != Side::On)
    {
        EXPECT_LT(std::fabs(bestAngle - degrees), 0.001f) << "no direction beside " << degrees;
    }
    return best;
}

// Each test starts with a hero parked at the origin and fake pictures registered. A guard made by
// guardAt stays in the characters until deleteCharacters runs; the table tests call it after each
// row, so guards of earlier rows cannot interfere.
class Guard_ISOTest : public testsupport::TopWorld
{
protected:
    void SetUp() override
    {
        TopWorld::SetUp();
        testsupport::registerFakeImage("guard_iso", 100, 124);
        for (const char* name : GuardAnimations)
            testsupport::registerFakeAnimation(name, 4, 100.f, 100, 124);
        hero = enter<PlayerISO>(STATE_LEVEL3, GROUP_ISOMETRIC);
        ASSERT_NE(hero, nullptr);
        heroAt(Vec(0.f, 0.f));
    }

    void TearDown() override
    {
        // The guards go first, while the world that their bodies belong to still stands.
        testsupport::deleteCharacters();
        TopWorld::TearDown();
    }

    /// A guard of route at position walking along direction, in the characters.
    Guard_ISO* guardAt(const Vec& position, const Vec& direction, int route)
    {
        // The constructor does not list the guard, so it is pushed below. That is also why other
        // tests can keep a guard on the stack.
        auto* guard = new Guard_ISO();
        guard->route = route;
        guard->direction = direction;
        guard->bodies[Guard_ISO::MainBody]->setPosition(position, true);
        guard->setPosition(position.x, position.y, 0.f);
        GameManager::getInstance()->characters.push_back(guard);
        return guard;
    }

    /// The hero's body and entity at position (a sprite of no size: the entity is the body's centre).
    void heroAt(const Vec& position)
    {
        placePlayer(position);
        hero->setPosition(position.x, position.y, 0.f);
    }

    /// The village's pairing: the detection circles sense the hero's body.
    static void pairDetection()
    {
        kinra::PhysicManager::getInstance()
            ->getGroup(PhysicsGroup::GuardDetection)
            ->addInteractingGroup(PhysicsGroup::PlayerBody, false);
    }

    std::string animationOf(const Guard_ISO* guard) const { return guard->graphic->getAnimationName(); }

    PlayerISO* hero = nullptr;
};

TEST_F(Guard_ISOTest, LoadsItsAnimationFilesAsTheGeneratorWritesThem)
{
    const std::vector<std::string> files = Guard_ISO::assetFiles();
    ASSERT_EQ(files.size(), 6u);
    for (std::size_t i = 0; i < files.size(); ++i)
    {
        const datagen::AssetRow* row = datagen::AssetTable::standard().find(files[i]);
        ASSERT_NE(row, nullptr) << files[i];
        EXPECT_EQ(row->names.front(), GuardAnimations[i]);
    }
}

TEST_F(Guard_ISOTest, IsMadeWithItsBodyAndDetectionCircle)
{
    Guard_ISO guard;
    EXPECT_EQ(guard.health, 1);
    EXPECT_EQ(guard.type, EntityType::IsometricGuard);
    // Directions are measured as angles to this axis. directionBeside searches with the same (1,
    // 0), so the two have to change together.
    EXPECT_EQ(guard.axis, Vec(1.f, 0.f));
    EXPECT_EQ(guard.direction, Vec(0.f, 0.f));
    EXPECT_EQ(guard.restDirection, Vec(0.f, 0.f));
    EXPECT_FALSE(guard.chasing);
    EXPECT_EQ(guard.graphic->getRelativeOrigin(), Vec(0.5f, 0.5f));
    EXPECT_EQ(guard.graphic->getWidth(), 100);
    ASSERT_EQ(guard.bodies.size(), 2u);
    const kinra::PhysicObject* body = guard.bodies[Guard_ISO::MainBody];
    EXPECT_EQ(body->getPhysicGroupId(), PhysicsGroup::EnemyBodies);
    EXPECT_EQ(Entity::fromUserData(body->getUserData()), &guard);
    EXPECT_EQ(testsupport::boundingSize(body), Vec(20.f, 18.f));
    const kinra::PhysicObject* circle = guard.bodies[Guard_ISO::DetectionCircle];
    EXPECT_EQ(circle->getPhysicGroupId(), PhysicsGroup::GuardDetection);
    EXPECT_TRUE(circle->isSensor());
    EXPECT_TRUE(circle->isActive());
    // Unlike the body, the circle carries no guard, so its callback cannot learn from it which
    // guard sensed the hero. It raises the shared alert instead.
    EXPECT_EQ(circle->getUserData(), nullptr);
    EXPECT_EQ(circle->collisionCallback, &Guard_ISO::onGuardIsoDetect);
    // 400 across is a radius of 200, the same distance at which an alerted guard's sight ends.
    EXPECT_EQ(testsupport::boundingSize(circle), Vec(400.f, 400.f));
}

TEST_F(Guard_ISOTest, NoGuardChasesBeforeTheHeroTouchesADetectionCircleAndTheAlertStays)
{
    Guard_ISO* guard = guardAt(Post, Vec(1.f, 0.f), 6);
    heroAt(Post + Vec(50.f, 0.f));
    for (int frame = 0; frame < 10; ++frame)
        tick(Frame);
    EXPECT_FALSE(guardAlerted) << "the circle senses nothing until the village pairs it";
    EXPECT_FALSE(guard->chasing);
    EXPECT_EQ(hero->health, 3);

    pairDetection();
    // The contact raises the alert in this tick. The next one is needed for a draw to switch the
    // circle off and for the chase to begin.
    tick(Frame);
    EXPECT_TRUE(guardAlerted);
    tick(Frame);
    EXPECT_FALSE(guard->bodies[Guard_ISO::DetectionCircle]->isActive()) << "switched off by the draw";
    EXPECT_TRUE(guard->chasing);

    // A restart of the village makes new guards: the alert is never cleared.
    testsupport::deleteCharacters();
    Guard_ISO* next = guardAt(Post, Vec(1.f, 0.f), 6);
    next->draw();
    EXPECT_TRUE(guardAlerted);
    EXPECT_FALSE(next->bodies[Guard_ISO::DetectionCircle]->isActive());
}

TEST_F(Guard_ISOTest, DrawSetsTheCircleByTheAlertWithoutARenderTarget)
{
    // The first check needs the alert to be down when the test starts, so the flag must not carry
    // over from another test.
    Guard_ISO* guard = guardAt(Post, Vec(1.f, 0.f), 6);
    guard->draw();
    EXPECT_TRUE(guard->bodies[Guard_ISO::DetectionCircle]->isActive());
    guardAlerted = true;
    guard->draw();
    EXPECT_FALSE(guard->bodies[Guard_ISO::DetectionCircle]->isActive());
}

TEST_F(Guard_ISOTest, OnceAlertedItSeesChasesAndCatchesByDistanceAndAngle)
{
    const Vec Rest(0.f, 1.f);
    const struct
    {
        const char* what;
        /// The hero from the guard once it has stepped.
        Vec offset;
        // The route decides what a lost chase leaves behind: route 6 stands, so it takes up its
        // rest direction (0, 1), while route 1 patrols and keeps (1, 0).
        int route;
        bool chasingBefore;
        bool chasing;
        // A chase direction is the offset over its length: (120, 150) is 192.0937 long, the root
        // of 14400 + 22500. Both distance limits are strict: (3, 4) is exactly 5 away and not
        // caught, (120, 160) exactly 200 and not seen.
        Vec direction;
        int health;
        // A chase is dropped with the hero at 205 but goes on at 211, where the circle also wakes.
        // The draw has just switched the circle off, so it is the update that turns it on.
        bool circleOn;
    } rows[] = {
        {"199 in front", {199.f, 0.f}, 6, false, true, {1.f, 0.f}, 3, false},
        {"200 in front", {200.f, 0.f}, 6, false, false, {1.f, 0.f}, 3, false},
        {"200 on a slant", {120.f, 160.f}, 6, false, false, {1.f, 0.f}, 3, false},
        {"chase turns to the hero", {120.f, 150.f}, 6, false, true, {120.f / 192.0937f, 150.f / 192.0937f}, 3, false},
        {"5 away is not caught", {5.f, 0.f}, 6, false, true, {1.f, 0.f}, 3, false},
        {"5 on a slant", {3.f, 4.f}, 6, false, true, {0.6f, 0.8f}, 3, false},
        {"4.9 is caught", {4.9f, 0.f}, 6, false, false, {1.f, 0.f}, 0, false},
        {"beside, a little in front", {1.f, 150.f}, 6, false, true, {1.f / 150.00333f, 150.f / 150.00333f}, 3, false},
        {"beside, a little behind", {-1.f, 150.f}, 6, true, false, Rest, 3, false},
        {"behind", {-100.f, 0.f}, 6, true, false, Rest, 3, false},
        {"behind a patrol", {-100.f, 0.f}, 1, true, false, {1.f, 0.f}, 3, false},
        {"205 in front", {205.f, 0.f}, 6, true, false, Rest, 3, false},
        {"211 wakes the circle", {211.f, 0.f}, 6, true, true, {1.f, 0.f}, 3, true},
    };
    guardAlerted = true;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        // The row in which he is caught leaves him at 0.
        hero->health = 3;
        Guard_ISO* guard = guardAt(Post, Vec(1.f, 0.f), row.route);
        guard->restDirection = Rest;
        guard->chasing = row.chasingBefore;
        // The guard steps before it looks, so its coming step is added to the hero's place. In the
        // 205 row he stands 211 from Post and the chasing guard walks 6 of that.
        const float step = row.chasingBefore ? 6.f : (row.route <= 5 ? 2.f : 0.f);
        heroAt(Post + Vec(step, 0.f) + row.offset);
        guard->draw();
        guard->update();
        EXPECT_EQ(guard->chasing, row.chasing);
        EXPECT_NEAR(guard->direction.x, row.direction.x, 1e-5f);
        EXPECT_NEAR(guard->direction.y, row.direction.y, 1e-5f);
        EXPECT_EQ(hero->health, row.health);
        EXPECT_EQ(guard->bodies[Guard_ISO::DetectionCircle]->isActive(), row.circleOn);
        testsupport::deleteCharacters();
    }
}

TEST_F(Guard_ISOTest, PatrolsTurnOnTheirWaypointsComparingDirectionsExactly)
{
    const struct
    {
        // Routes 1 and 2 go to and fro between two points. Routes 4 and 5 are circuits walked up,
        // left, down and right.
        int route;
        Vec when;
        // A position counts by its whole part: 3285.75 still meets the waypoint at 3285, while
        // 3286 and 3284.9 miss it.
        Vec at;
        Vec then;
    } rows[] = {
        {1, {0.85f, 0.511f}, {2170.f, 1660.f}, {-0.85f, -0.511f}},
        {1, {-0.85f, -0.511f}, {1330.f, 1160.f}, {0.85f, 0.511f}},
        {2, {0.919f, -0.393f}, {3100.f, 2700.f}, {-0.919f, 0.393f}},
        {2, {-0.919f, 0.393f}, {2400.f, 2950.f}, {0.919f, -0.393f}},
        {3, {-0.674f, 0.737f}, {1450.f, 2600.f}, {0.819f, 0.573f}},
        {3, {0.819f, 0.573f}, {1950.f, 2950.f}, {-0.819f, -0.573f}},
        {3, {-0.819f, -0.573f}, {1450.f, 2950.f}, {0.674f, -0.737f}},
        {3, {0.674f, -0.737f}, {1750.f, 2272.f}, {-0.674f, 0.737f}},
        {4, {0.f, -1.f}, {3285.f, 2169.f}, {-1.f, 0.f}},
        {4, {-1.f, 0.f}, {2933.f, 2169.f}, {0.f, 1.f}},
        {4, {0.f, 1.f}, {2933.f, 2351.f}, {1.f, 0.f}},
        {4, {1.f, 0.f}, {3285.f, 2351.f}, {0.f, -1.f}},
        {4, {1.f, 0.f}, {3285.75f, 2351.5f}, {0.f, -1.f}},
        {5, {1.f, 0.f}, {4400.f, 3100.f}, {0.f, -1.f}},
        {5, {0.f, -1.f}, {4400.f, 2900.f}, {-1.f, 0.f}},
        {5, {-1.f, 0.f}, {3900.f, 2900.f}, {0.f, 1.f}},
        {5, {0.f, 1.f}, {3898.f, 3100.f}, {1.f, 0.f}},
        // Not on a waypoint, or not walking exactly its way: straight on.
        {1, {0.85f, 0.511f}, {2169.9f, 1660.f}, {0.85f, 0.511f}},
        {1, {0.85f, 0.512f}, {2170.f, 1660.f}, {0.85f, 0.512f}},
        {4, {1.f, 0.f}, {3286.f, 2351.f}, {1.f, 0.f}},
        {4, {1.f, 0.f}, {3284.9f, 2351.f}, {1.f, 0.f}},
        {5, {0.f, 1.f}, {3897.9f, 3100.f}, {0.f, 1.f}},
        // The other route's waypoint.
        {2, {1.f, 0.f}, {4400.f, 3100.f}, {1.f, 0.f}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.route << " at " << row.at.x << ", " << row.at.y);
        Guard_ISO* guard = guardAt(row.at, row.when, row.route);
        // The turn comes before the step, so the 2 px already follow the new direction: on route 4
        // a guard walking up at (3285, 2169) ends at (3283, 2169).
        guard->think();
        EXPECT_EQ(guard->direction, row.then);
        EXPECT_EQ(guard->bodies[Guard_ISO::MainBody]->getPosition(), row.at + row.then * 2.f);
        testsupport::deleteCharacters();
    }
}

TEST_F(Guard_ISOTest, StepsByRouteAndChaseAndCarriesItsCircleAndSprite)
{
    const struct
    {
        int route;
        bool chasing;
        float step;
    } rows[] = {{1, false, 2.f}, {5, false, 2.f}, {6, false, 0.f}, {11, false, 0.f}, {6, true, 6.f}, {3, true, 6.f}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.route << (row.chasing ? " chasing" : ""));
        Guard_ISO* guard = guardAt(Post, Vec(0.6f, -0.8f), row.route);
        guard->chasing = row.chasing;
        guard->think();
        const Vec moved = Post + Vec(0.6f, -0.8f) * row.step;
        EXPECT_EQ(guard->bodies[Guard_ISO::MainBody]->getPosition(), moved);
        EXPECT_EQ(Vec(guard->x, guard->y), moved);
        EXPECT_EQ(guard->z, 0.f);
        // Circle and sprite are placed from the body after its step. A chase step takes the body
        // to (2003.6, 1995.2), so the circle lies at (2015.6, 2019.2) and the sprite at y 1975.2.
        EXPECT_EQ(guard->bodies[Guard_ISO::DetectionCircle]->getPosition(), moved + Vec(12.f, 24.f));
        EXPECT_EQ(guard->graphic->getPosition(1), moved - Vec(0.f, 20.f));
        testsupport::deleteCharacters();
    }
}

TEST_F(Guard_ISOTest, ShowsTheWalkOfItsDirectionAndTheStandingPoseFacingDown)
{
    const struct
    {
        const char* what;
        // The angle off the horizontal picks the picture: sideways up to 22.5, diagonal up to
        // 67.5, straight beyond, with the sign of y choosing up or down. Leftward walks are
        // mirrored: (-0.8, 0.6) is 36.87 degrees off, so it shows the downward diagonal flipped.
        Vec direction;
        int route;
        const char* animation;
        // The sprite is flipped before each call, so a row expecting false proves that
        // updateAnimation cleared the flip itself.
        bool flipped;
    } rows[] = {
        {"right", {1.f, 0.f}, 1, "AnimGuard_laterale", false},
        {"still", {0.f, 0.f}, 1, "AnimGuard_laterale", false},
        {"below 22.5, up", *directionBeside(22.5f, false, Side::Below), 1, "AnimGuard_laterale", false},
        {"below 22.5, down", *directionBeside(22.5f, true, Side::Below), 1, "AnimGuard_laterale", false},
        {"above 22.5, up", *directionBeside(22.5f, false, Side::Above), 1, "AnimGuard_diagH", false},
        {"above 22.5, down", *directionBeside(22.5f, true, Side::Above), 1, "AnimGuard_diagB", false},
        {"below 67.5, up", *directionBeside(67.5f, false, Side::Below), 1, "AnimGuard_diagH", false},
        {"below 67.5, down", *directionBeside(67.5f, true, Side::Below), 1, "AnimGuard_diagB", false},
        {"above 67.5, up", *directionBeside(67.5f, false, Side::Above), 1, "AnimGuard_MarcheA", false},
        {"above 67.5, down", *directionBeside(67.5f, true, Side::Above), 1, "AnimGuard_bas", false},
        {"up", {0.f, -1.f}, 1, "AnimGuard_MarcheA", false},
        {"down", {0.f, 1.f}, 1, "AnimGuard_bas", false},
        {"up left", {-0.6f, -0.8f}, 1, "AnimGuard_diagH", true},
        {"down left", {-0.8f, 0.6f}, 1, "AnimGuard_diagB", true},
        {"left", {-1.f, 0.f}, 1, "AnimGuard_laterale", true},
        {"standing down", {0.f, 1.f}, 6, "AnimGuard_arret", true},
        {"standing up", {0.f, -1.f}, 6, "AnimGuard_MarcheA", false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        Guard_ISO* guard = guardAt(Post, row.direction, row.route);
        // The standing pose keeps the flip it finds.
        guard->graphic->setFlipX(true);
        guard->updateAnimation();
        EXPECT_EQ(animationOf(guard), row.animation);
        EXPECT_EQ(guard->graphic->isFlipX(), row.flipped);
        testsupport::deleteCharacters();
    }
    // On a bound both rows hold and the first one wins, where the guard's angle reaches the bound exactly.
    const struct
    {
        // At 67.5 the halves differ: upward the diagonal wins, downward the straight walk. At 22.5
        // the sideways walk wins both ways.
        float degrees;
        bool down;
        const char* animation;
    } bounds[] = {{22.5f, false, "AnimGuard_laterale"},
                  {22.5f, true, "AnimGuard_laterale"},
                  {67.5f, false, "AnimGuard_diagH"},
                  {67.5f, true, "AnimGuard_bas"}};
    // Bounds that the float angle skips are passed over, so this count makes the test fail if none
    // of the four was tried.
    int reached = 0;
    for (const auto& bound : bounds)
    {
        const std::optional<Vec> direction = directionBeside(bound.degrees, bound.down, Side::On);
        if (!direction)
            continue;
        ++reached;
        SCOPED_TRACE(testing::Message() << "on " << bound.degrees << (bound.down ? " down" : " up"));
        Guard_ISO* guard = guardAt(Post, *direction, 1);
        guard->updateAnimation();
        EXPECT_EQ(animationOf(guard), bound.animation);
        testsupport::deleteCharacters();
    }
    EXPECT_GT(reached, 0);
}

TEST_F(Guard_ISOTest, IsDrawnOnlyNearTheCameraCentreButMovesAndSeesFarAway)
{
    const sf::FloatRect view = cameraView();
    const Vec centre(view.left + view.width / 2.f, view.top + view.height / 2.f);
    const struct
    {
        Vec offset;
        // The limits are strict, 645 across and 365 down from the view's centre, so (-644.5,
        // 364.5) is still drawn.
        bool drawn;
    } rows[] = {
        {{644.f, 0.f}, true},   {{645.f, 0.f}, false},  {{-644.5f, 364.5f}, true},
        {{0.f, -365.f}, false}, {{-700.f, 0.f}, false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.offset.x << ", " << row.offset.y);
        Guard_ISO guard;
        // The sprite alone is moved and the body stays behind, so the draw has to decide by the
        // graphic's position.
        guard.graphic->setPosition(centre + row.offset, 1);
        draws.clear();
        guard.draw();
        EXPECT_EQ(draws.size(), row.drawn ? 1u : 0u);
    }

    // Far from the view's centre, with the hero near it: each frame's draw then update.
    guardAlerted = true;
    const Vec far = centre + Vec(700.f, 0.f);
    Guard_ISO* guard = guardAt(far, Vec(-1.f, 0.f), 1);
    // After the first patrol step of 2 the hero is 98 ahead, so that update starts the chase and
    // the second one steps 6. Being 700 from the centre stops the drawing alone.
    heroAt(far + Vec(-100.f, 0.f));
    draws.clear();
    for (int frame = 0; frame < 2; ++frame)
    {
        guard->draw();
        guard->update();
    }
    EXPECT_TRUE(draws.empty());
    EXPECT_TRUE(guard->chasing);
    EXPECT_EQ(guard->x, far.x - 2.f - 6.f) << "a patrol step, then a chase step";
}

} // namespace
