/*
 * Moves isometric village guards along table-driven patrols and turns them into chasers once the
 * shared alert flag is up. A touch on a detection circle raises the flag, the next draw switches
 * the guard's circle off, and update reads that inactive circle as leave to look for the hero. The
 * hunt changes just chasing and direction; think does the walking at the start of the following
 * update. So update, draw and the contact callback depend on one another through guardAlerted and
 * the circle's active state.
 */
#include "game/enemies/Guard_ISO.h"

#include "Core/DataManager.h"
#include "Physics/DynamicObject.h"
#include "Physics/Sensor.h"
#include "game/enemies/EnemyKit.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/EntityServices.h"
#include "game/entities/Player.h"
#include "graphics/Sprite.h"

#include <cmath>

bool guardAlerted = false;

namespace
{

using Vec = kinra::Vector2<float>;

const EnemyKit::Shape BodyShape = EnemyKit::box(20.f, 18.f);
const EnemyKit::Shape CircleShape = EnemyKit::circle(200.f);
/// The detection circle's centre from the entity's position.
const Vec CircleOffset(12.f, 24.f);
/// The sprite's centre above the body's centre.
constexpr float SpriteLift = 20.f;

const char* const Image = "guard_iso";
// The last part of each path is the name that AnimationRows and StandAnimation look up, so a
// renamed file must be changed there too.
const char* const AnimationFiles[] = {
    "Asset/Entity/Character/Enemy/Guard_iso/garde_marche_laterale/AnimGuard_laterale",
    "Asset/Entity/Character/Enemy/Guard_iso/garde_marche_frontale/AnimGuard_bas",
    "Asset/Entity/Character/Enemy/Guard_iso/garde_marche_diagonale-haut/AnimGuard_diagH",
    "Asset/Entity/Character/Enemy/Guard_iso/garde_marche_diagonale-bas/AnimGuard_diagB",
    "Asset/Entity/Character/Enemy/Guard_iso/garde_marche_arriere/AnimGuard_MarcheA",
    "Asset/Entity/Character/Enemy/Guard_iso/garde_marche_frontale/AnimGuard_arret",
};

constexpr int Health = 1;
/// Routes up to this one patrol; the others stand.
constexpr int LastPatrolRoute = 5;
/// Pixels per frame patrolling and chasing.
constexpr float PatrolStep = 2.f;
constexpr float ChaseStep = 6.f;
/// The hero is seen within SightDistance (strictly, in front), caught within CatchDistance (strictly); beyond
/// WakeDistance the guard's detection circle comes back on.
constexpr float SightDistance = 200.f;
// The catch zone is 10 pixels across and a chase step is 6, so a guard heading straight at a still
// hero cannot step over it: from 10 away it lands 4 away and catches him.
constexpr float CatchDistance = 5.f;
// Keep this above SightDistance. At 205 the hero is out of sight and update still reaches the
// branch that ends the chase; at 215 it returns before that branch and leaves chasing as it was.
constexpr float WakeDistance = 210.f;
/// Degrees: in front below, behind above.
constexpr float SideAngle = 90.f;
/// The sprite is drawn only with its position less than these from the camera's centre.
constexpr float DrawReachX = 645.f;
constexpr float DrawReachY = 365.f;

/// How a waypoint compares a coordinate: at least, at most, or its truncation equal to the value.
enum class Compare
{
    AtLeast,
    AtMost,
    Truncated
};

bool passes(Compare compare, float position, float value)
{
    switch (compare)
    {
        case Compare::AtLeast:
            return position >= value;
        case Compare::AtMost:
            return position <= value;
        case Compare::Truncated:
            break;
    }
    // Matches a window one pixel wide: 3285.7 passes for 3285, 3286.0 does not. Route 4's sides
    // are 352 and 182 long, both multiples of PatrolStep, so a guard that starts on a corner lands
    // on the next one; a step that does not divide them could jump the window.
    return static_cast<float>(static_cast<int>(position)) == value;
}

/// A patrol turn: on route, walking when (any direction with anyDirection), past (x, y): walk then.
struct Turn
{
    int route;
    bool anyDirection;
    // Not read when anyDirection is set. Otherwise direction must hold these very floats, so the
    // level has to start a patrol with values copied from its route's rows.
    Vec when;
    Compare compareX;
    float x;
    Compare compareY;
    float y;
    Vec then;
};

constexpr Compare AtLeast = Compare::AtLeast;
constexpr Compare AtMost = Compare::AtMost;
constexpr Compare Corner = Compare::Truncated;

/// Within a route the first matching row applies. Directions compare exactly.
const Turn Turns[] = {
    {1, false, {0.85f, 0.511f}, AtLeast, 2170.f, AtLeast, 1660.f, {-0.85f, -0.511f}},
    {1, false, {-0.85f, -0.511f}, AtMost, 1330.f, AtMost, 1160.f, {0.85f, 0.511f}},
    {2, false, {0.919f, -0.393f}, AtLeast, 3100.f, AtMost, 2700.f, {-0.919f, 0.393f}},
    {2, false, {-0.919f, 0.393f}, AtMost, 2400.f, AtLeast, 2950.f, {0.919f, -0.393f}},
    {3, false, {-0.674f, 0.737f}, AtMost, 1450.f, AtLeast, 2600.f, {0.819f, 0.573f}},
    {3, false, {0.819f, 0.573f}, AtLeast, 1950.f, AtLeast, 2950.f, {-0.819f, -0.573f}},
    {3, false, {-0.819f, -0.573f}, AtMost, 1450.f, AtMost, 2950.f, {0.674f, -0.737f}},
    {3, false, {0.674f, -0.737f}, AtLeast, 1750.f, AtMost, 2272.f, {-0.674f, 0.737f}},
    {4, true, {0.f, 0.f}, Corner, 3285.f, Corner, 2169.f, {-1.f, 0.f}},
    {4, true, {0.f, 0.f}, Corner, 2933.f, Corner, 2169.f, {0.f, 1.f}},
    {4, true, {0.f, 0.f}, Corner, 2933.f, Corner, 2351.f, {1.f, 0.f}},
    {4, true, {0.f, 0.f}, Corner, 3285.f, Corner, 2351.f, {0.f, -1.f}},
    {5, false, {1.f, 0.f}, AtLeast, 4400.f, AtLeast, 3100.f, {0.f, -1.f}},
    {5, false, {0.f, -1.f}, AtLeast, 4400.f, AtMost, 2900.f, {-1.f, 0.f}},
    {5, false, {-1.f, 0.f}, AtMost, 3900.f, AtMost, 2900.f, {0.f, 1.f}},
    {5, false, {0.f, 1.f}, AtLeast, 3898.f, AtLeast, 3100.f, {1.f, 0.f}},
};

/// A standing guard facing exactly this way shows StandAnimation, its flip unchanged.
const Vec FacingDown(0.f, 1.f);
const char* const StandAnimation = "AnimGuard_arret";

/// Which sign of direction y a row asks for.
enum class Rise
{
    Any,
    UpOrLevel,
    DownOrLevel
};

/// The walking animation by the angle between axis and direction (bounds inclusive); the first match plays.
struct AnimationRow
{
    float fromAngle;
    float toAngle;
    Rise rise;
    const char* animation;
    bool flipped;
};

// Neighbouring rows share their bounds, so the order decides ties: 22.5 plays the side view, not a
// diagonal. At 90 degrees the sign of y decides, AnimGuard_MarcheA when negative and AnimGuard_bas
// when positive.
const AnimationRow AnimationRows[] = {
    {0.f, 22.5f, Rise::Any, "AnimGuard_laterale", false},
    {22.5f, 67.5f, Rise::UpOrLevel, "AnimGuard_diagH", false},
    {67.5f, 112.5f, Rise::UpOrLevel, "AnimGuard_MarcheA", false},
    {112.5f, 157.5f, Rise::UpOrLevel, "AnimGuard_diagH", true},
    {157.5f, 360.f, Rise::Any, "AnimGuard_laterale", true},
    {112.5f, 157.5f, Rise::DownOrLevel, "AnimGuard_diagB", true},
    {67.5f, 112.5f, Rise::DownOrLevel, "AnimGuard_bas", false},
    {22.5f, 67.5f, Rise::DownOrLevel, "AnimGuard_diagB", false},
};

// Screen y grows downward, so a negative dy is upward. A dy of 0 passes whichever value is asked
// for.
bool rises(Rise rise, float dy)
{
    switch (rise)
    {
        case Rise::UpOrLevel:
            return dy <= 0.f;
        case Rise::DownOrLevel:
            return dy >= 0.f;
        case Rise::Any:
            break;
    }
    return true;
}

// The sprite must not be null; updateAnimation returns early when there is none.
void play(ombel::Sprite* graphic, const char* name)
{
    graphic->playAnimation(ombel::DataManager::getInstance()->getAnimation(name, ""));
}

} // namespace

Guard_ISO::Guard_ISO()
    : Enemy(0.f, 0.f, 0.f), restDirection(0.f, 0.f), axis(1.f, 0.f), direction(0.f, 0.f), homePosition(0.f, 0.f, 0.f)
{
    EnemyKit::setUp(*this, Health);
    type = EntityType::IsometricGuard;
    graphic = new ombel::Sprite(ombel::DataManager::getInstance()->getImage(Image, "General"));
    // With the origin in the middle, the position think gives the sprite is its centre.
    graphic->setRelativeOrigin(Vec(0.5f, 0.5f));

    // The body goes in before the circle because bodies is indexed by BodyIndex, MainBody 0 and
    // DetectionCircle 1.
    auto* body = new kinra::DynamicObject(EnemyKit::makeShape(BodyShape));
    body->setApplySupportReaction(true);
    addBody(body, PhysicsGroup::EnemyBodies, nullptr, true);
    auto* circle = new kinra::Sensor(EnemyKit::makeShape(CircleShape));
    circle->setActive(true);
    addBody(circle, PhysicsGroup::GuardDetection, &onGuardIsoDetect);
}

Guard_ISO::~Guard_ISO() = default;

void Guard_ISO::loadAnimations()
{
    EnemyKit::loadAnimations(AnimationFiles);
}

std::vector<std::string> Guard_ISO::assetFiles()
{
    return EnemyKit::dataFiles(AnimationFiles);
}

// The vector is stored as given, not normalised, and think multiplies it by the step. It should
// have length 1: (2, 0) would patrol at 4 pixels a frame instead of 2.
void Guard_ISO::setDirection(float newX, float newY)
{
    direction = Vec(newX, newY);
}

int Guard_ISO::onGuardIsoDetect(kinra::PhysicObject*, kinra::PhysicObject*)
{
    // Raising the flag is all that happens during the physics step; the circles themselves are
    // switched off later, in draw.
    guardAlerted = true;
    return 0;
}

void Guard_ISO::update()
{
    think();
    // An active circle means this guard has not yet taken up the alert, so it just patrols or
    // stands.
    if (bodies[DetectionCircle]->isActive())
        return;
    const Player* hero = currentPlayer();
    const Vec toHero(hero->x - x, hero->y - y);
    const float distance = std::sqrt(toHero.x * toHero.x + toHero.y * toHero.y);
    if (distance > WakeDistance)
    {
        // This lasts until the next draw, which sets the circle from guardAlerted again.
        bodies[DetectionCircle]->setActive(true);
        return;
    }
    // Tested before the angle, so the hero is caught from behind as well, and by a guard that is
    // not chasing.
    if (distance < CatchDistance)
    {
        currentPlayer()->health = 0;
        return;
    }
    const float angle = toHero.getAngle(direction);
    if (angle < SideAngle && distance < SightDistance)
    {
        chasing = true;
    }
    else if (angle > SideAngle || distance > SightDistance)
    {
        // The limits themselves fall in neither branch: at exactly 90 degrees, or in front at
        // exactly 200 pixels, chasing keeps its value.
        chasing = false;
        if (route > LastPatrolRoute)
            direction = restDirection;
    }
    // The distance is at least CatchDistance here, so the division cannot be by zero. A hero 30
    // right and 40 below is 50 away, giving (0.6, 0.8) and a next step of (3.6, 4.8).
    if (chasing)
        direction = Vec(toHero.x / distance, toHero.y / distance);
}

void Guard_ISO::draw()
{
    // Set before the early return, so a guard without a sprite still follows the alert.
    bodies[DetectionCircle]->setActive(!guardAlerted);
    if (graphic == nullptr)
        return;
    const sf::FloatRect view = cameraView();
    const Vec centre(view.left + view.width / 2.f, view.top + view.height / 2.f);
    const Vec at = graphic->getPosition(1);
    // Tests the sprite's own position, lifted above the body, not the entity's. Guards out of
    // reach still think and chase.
    if (std::fabs(at.x - centre.x) < DrawReachX && std::fabs(at.y - centre.y) < DrawReachY)
        drawGraphic(graphic);
}

void Guard_ISO::think()
{
    // Runs before the turns, so a direction changed by a turn or by the chase shows from the next
    // frame.
    updateAnimation();
    kinra::PhysicObject* body = bodies[MainBody];
    if (!chasing)
    {
        for (const Turn& turn : Turns)
        {
            if (turn.route != route || (!turn.anyDirection && !(direction == turn.when)) ||
                !passes(turn.compareX, x, turn.x) || !passes(turn.compareY, y, turn.y))
                continue;
            direction = turn.then;
            // Stopping here keeps a later row from matching the direction just set and turning the
            // guard twice in one frame.
            break;
        }
    }
    if (chasing)
        EnemyKit::moveBody(body, direction * ChaseStep);
    else if (route <= LastPatrolRoute)
        EnemyKit::moveBody(body, direction * PatrolStep);

    const Vec centre = body->getPosition();
    // Must come before the circle is placed, which reads the new x and y; the distances in update
    // use them too.
    setPosition(centre.x, centre.y, 0.f);
    bodies[DetectionCircle]->setPosition(Vec(x, y) + CircleOffset, true);
    if (graphic != nullptr)
        graphic->setPosition(Vec(centre.x, centre.y - SpriteLift), 1);
}

void Guard_ISO::updateAnimation()
{
    if (graphic == nullptr)
        return;
    if (direction == FacingDown && route > LastPatrolRoute)
    {
        play(graphic, StandAnimation);
        return;
    }
    const float angle = axis.getAngle(direction);
    for (const AnimationRow& row : AnimationRows)
    {
        // If no row matches, the sprite keeps its animation and flip.
        if (angle < row.fromAngle || angle > row.toAngle || !rises(row.rise, direction.y))
            continue;
        play(graphic, row.animation);
        graphic->setFlipX(row.flipped);
        return;
    }
}
