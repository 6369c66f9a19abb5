/*
 * Runs a boss fight as a state machine. Each update moves the invulnerability timer, lets
 * updatePhase advance cooldowns and pick attacks while spiderFightState is 1, then acts on the
 * current phase: it notices hits, starts the fall, spawns eggs or webs and places the sprite. The
 * contact callbacks only lower health and start the invulnerability; update finds out by comparing
 * with previousHealth. Sword hits on the legs bring health from 5 to 1, the body then drops and is
 * stunned, and a hit on the body takes the last point.
 */
#include "game/enemies/GiantSpider.h"

#include "Core/DataManager.h"
#include "Core/InputManager.h"
#include "Core/KeyState.h"
#include "Core/Keyboard.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "Physics/Sensor.h"
#include "game/common/DataPaths.h"
#include "game/common/GeometryHelpers.h"
#include "game/enemies/EnemyKit.h"
#include "game/enemies/SpiderBomb.h"
#include "game/entities/BodyPictures.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/Player.h"
#include "game/entities/Web.h"
#include "graphics/Animation.h"
#include "graphics/Sprite.h"
#include "levelnumbers/Level2Cave.h"

#include <SFML/Window/Keyboard.hpp>

#include <algorithm>

// updatePhase runs only while this is 1. The destructor turns 1 into 2, and being global the value
// outlives the spider.
int spiderFightState = 0;
bool spiderDefeated = false;

namespace
{

/// The legs, in order: rectangle width and height, offset from the body's rest centre, angle in degrees.
struct LegRow
{
    float width;
    float height;
    float offsetX;
    float offsetY;
    float angle;
};
// Rows come in left and right pairs with the signs of offsetX and angle swapped. The constructor
// reads one row per element of legs, so the table needs at least that many.
const LegRow Legs[] = {
    {620.f, 10.f, 411.f, 3.f, -5.f},     {620.f, 10.f, -411.f, 3.f, 5.f},     {650.f, 10.f, 411.f, -101.f, -18.f},
    {650.f, 10.f, -411.f, -101.f, 18.f}, {415.f, 10.f, -289.f, -115.f, 25.f}, {415.f, 10.f, 289.f, -115.f, -25.f},
    {288.f, 10.f, -224.f, -126.f, 32.f}, {288.f, 10.f, 224.f, -126.f, -32.f},
};
/// The body and its rest centre (levelnumbers::cave::spider); its x is put back every frame.
constexpr levelnumbers::Rect RestBody = levelnumbers::cave::spider::Body;
constexpr float BodyWidth = RestBody.width;
constexpr float BodyHeight = RestBody.height;
const kinra::Vector2<float> RestCentre(RestBody.x, RestBody.y);
/// The sprite's first centre.
const kinra::Vector2<float> FirstSpriteCentre(3000.f, 2550.f);
/// The thread's top, inside the rock above; its picture is stretched from there down to the body's centre.
constexpr float ThreadTop = levelnumbers::cave::spider::ThreadTop;
const char* const ThreadFile = "Asset/Entity/Mob/Araignee_Boss/fil/araignee_fil.png";

/// Loaded in this order and released in it; the fall is shown by no phase.
const char* const AnimationFiles[] = {
    "Asset/Entity/Mob/Araignee_Boss/standby/araignee_standby_anim.anm",
    "Asset/Entity/Mob/Araignee_Boss/chute/araignee_chute_anim.anm",
    "Asset/Entity/Mob/Araignee_Boss/stun/araignee_stun_anim.anm",
    "Asset/Entity/Mob/Araignee_Boss/ponte/araignee_ponte_anim.anm",
    "Asset/Entity/Mob/Araignee_Boss/toile/araignee_toile_anim.anm",
    "Asset/Entity/Mob/Araignee_Boss/degats/araignee_degats_anim.anm",
};
// The destructor unloads by these names, so a file added to AnimationFiles needs its name here.
// Standby is taken from index 0 and has to stay first.
const char* const AnimationNames[] = {"araignee_standby_anim", "araignee_chute_anim", "araignee_stun_anim",
                                      "araignee_ponte_anim",   "araignee_toile_anim", "araignee_degats_anim"};
const char* const Standby = AnimationNames[0];

/// What each phase shows: its animation (null: keeps the current one) and its sprite's centre above the body's
/// centre (moves false: the sprite stays where it is).
struct PhaseRow
{
    int phase;
    const char* animation;
    bool moves;
    float lift;
};
// phaseRow searches by phase, so the order of rows is free. A phase without a row keeps both its
// picture and its sprite's place.
const PhaseRow Phases[] = {
    {GiantSpider::Idle, Standby, true, 90.f},
    {GiantSpider::Pulling, nullptr, false, 0.f},
    {GiantSpider::Falling, Standby, true, 40.f},
    {GiantSpider::Stunned, "araignee_stun_anim", true, 10.f},
    {GiantSpider::Laying, "araignee_ponte_anim", true, 55.f},
    {GiantSpider::Shooting, "araignee_toile_anim", true, 55.f},
    {GiantSpider::Hurt, "araignee_degats_anim", false, 0.f},
};

constexpr int Health = 5;
/// Behind the player.
constexpr float Depth = 100.f;

/// Milliseconds.
constexpr int FirstWebCooldown = 5000;
constexpr int FirstEggCooldown = 8000;
constexpr int FirstPullCooldown = 10000;
constexpr int FirstBiteCooldown = 3000;
constexpr int PullTime = 3000;
// Together with SpawnLeft this sets when things appear: the egg about 2280 ms into its phase, the
// web about 680 ms into its own.
constexpr int EggPhaseTime = 3280;
constexpr int WebPhaseTime = 1680;
constexpr int HurtTime = 560;
/// The egg or the web comes once the phase has less than this left.
constexpr int SpawnLeft = 1000;
/// The phase's time left after a bite.
constexpr int BiteTime = 1000;
constexpr int Invulnerable = 1000;

/// An attack is chosen when the first roll (of 100) is below ChoiceChance; then the second roll picks the pull
/// below PullRoll, the egg below EggRoll, the web otherwise, each falling through to the next while cooling.
constexpr int ChoiceChance = 25;
constexpr int PullRoll = 15;
constexpr int EggRoll = 45;

constexpr float PullForce = 2000.f;
constexpr float BiteReach = 300.f;
/// The web starts this far below the body's centre and flies at this speed toward the player.
const kinra::Vector2<float> WebStart(0.f, 80.f);
constexpr float WebSpeed = 200.f;
/// The egg is thrown up at EggLift with a sideways speed of roll % EggSpread - EggSpread / 2.
constexpr int EggSpread = 1000;
constexpr float EggLift = -1000.f;

const PhaseRow* phaseRow(int phase)
{
    for (const PhaseRow& row : Phases)
        if (row.phase == phase)
            return &row;
    return nullptr;
}

/// The spider a body or leg carries, or null.
GiantSpider* carrier(const kinra::PhysicObject* object)
{
    if (object == nullptr)
        return nullptr;
    // The cast gives null for an entity of another kind, which the contact callbacks then ignore.
    return dynamic_cast<GiantSpider*>(Entity::fromUserData(object->getUserData()));
}

bool fromSword(const kinra::PhysicObject* other)
{
    return other != nullptr && other->getPhysicGroupId() == PhysicsGroup::PlayerSword;
}

int keyState(sf::Keyboard::Key key)
{
    const ombel::Keyboard* keyboard = ombel::InputManager::getInstance()->getKeyboard(0);
    // Without a keyboard every key reads as None, so the key checks in update do nothing.
    return keyboard != nullptr ? keyboard->getKeyState(key) : ombel::KeyState::None;
}

} // namespace

const char* const GiantSpider::ThreadImage = "araignee_fil";

// previousHealth starts equal to health, so the first update does not take the starting value for
// a hit. The animations and the thread image are loaded before setupBodies and the thread's sprite
// ask for them, and placeThread comes last because it measures to the body that setupBodies has
// just placed.
GiantSpider::GiantSpider()
    : Enemy(RestCentre.x, RestCentre.y, Depth), previousHealth(Health), webCooldown(FirstWebCooldown),
      eggCooldown(FirstEggCooldown), pullCooldown(FirstPullCooldown), biteCooldown(FirstBiteCooldown)
{
    EnemyKit::setUp(*this, Health);
    for (std::size_t i = 0; i < legs.size(); ++i)
    {
        legs[i].shape = new kinra::BoundingConvex(Legs[i].width, Legs[i].height);
        legs[i].sensor = new kinra::Sensor(legs[i].shape);
        legs[i].offsetX = Legs[i].offsetX;
        legs[i].offsetY = Legs[i].offsetY;
        legs[i].angle = Legs[i].angle;
    }
    body.shape = new kinra::BoundingConvex(BodyWidth, BodyHeight);
    body.object = new kinra::DynamicObject(body.shape);
    loadAnimations();
    m_thread = std::make_unique<ombel::Sprite>(ombel::DataManager::getInstance()->getImage(ThreadImage));
    setupBodies();
    placeThread();
}

GiantSpider::~GiantSpider()
{
    // The body and legs are kept in this class's own members and are not added through addBody, so
    // they are released here.
    releaseBody(body.object);
    body = Body{};
    for (GiantSpiderLeg& leg : legs)
    {
        releaseBody(leg.sensor);
        leg = GiantSpiderLeg{};
    }
    spiderDefeated = true;
    // A fight that is not running keeps its state; only 1 moves on to 2.
    if (spiderFightState == 1)
        spiderFightState = 2;
    ombel::DataManager* data = ombel::DataManager::getInstance();
    for (const char* name : AnimationNames)
        data->unloadAnimation(name);
    // The sprite goes before the image it was made from is unloaded.
    m_thread.reset();
    data->unloadImage(ThreadImage, nullptr, false);
}

void GiantSpider::loadAnimations()
{
    EnemyKit::loadAnimations(AnimationFiles);
    static_cast<void>(
        ombel::DataManager::getInstance()->loadImage(ThreadImage, dataFile(ThreadFile), nullptr, false, "General"));
}

std::vector<std::string> GiantSpider::assetFiles()
{
    std::vector<std::string> files = EnemyKit::dataFiles(AnimationFiles);
    files.push_back(dataFile(ThreadFile));
    return files;
}

void GiantSpider::draw()
{
    // Done on each draw so that the thread lengthens as the body falls.
    placeThread();
    drawGraphic(m_thread.get(), "thread");
    Entity::draw();
}

void GiantSpider::placeThread()
{
    // The height is the divisor of the scale below, so a picture without height leaves the thread
    // unplaced.
    const int height = m_thread->getHeight();
    if (height <= 0 || body.object == nullptr)
        return;
    const float bodyCentre = body.object->getPosition().y;
    // With the origin at the top middle, scaling stretches the picture downward only and its top
    // stays at ThreadTop.
    m_thread->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.f));
    // A picture 100 high with the body 450 below ThreadTop is scaled by 4.5. The max keeps a body
    // above the top from turning the picture upside down.
    m_thread->setScale(1.f, std::max(bodyCentre - ThreadTop, 0.f) / static_cast<float>(height));
    m_thread->setPosition(kinra::Vector2<float>(RestCentre.x, ThreadTop), 1);
}

// An empty result means that the current animation stays, both for a phase without a row and for
// one whose row names none.
std::string GiantSpider::phaseAnimation(int phase)
{
    const PhaseRow* row = phaseRow(phase);
    return row != nullptr && row->animation != nullptr ? row->animation : "";
}

void GiantSpider::setupBodies()
{
    // carrier reads this back, so without it contacts would not find their spider.
    body.object->setUserData(this);
    body.object->setPosition(RestCentre, true);
    body.object->collisionCallback = &onGiantSpiderBodyContact;
    body.object->setPhysicGroupId(PhysicsGroup::SpiderWebs);
    for (GiantSpiderLeg& leg : legs)
    {
        leg.shape->setAngle(leg.angle);
        leg.sensor->angleOffset = leg.angle;
        // The legs are placed here and do not follow the body when it falls. By then health is 1,
        // and leg contacts no longer count.
        leg.sensor->setPosition(RestCentre + kinra::Vector2<float>(leg.offsetX, leg.offsetY), true);
        leg.sensor->setUserData(this);
        leg.sensor->collisionCallback = &onGiantSpiderLegContact;
        leg.sensor->setPhysicGroupId(PhysicsGroup::SpiderLegs);
    }
    replaceAnimation(Standby);
    graphic->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
    graphic->setPosition(FirstSpriteCentre, 1);
}

void GiantSpider::update()
{
    const int dt = EnemyKit::elapsedMilliseconds();
    if (keyState(sf::Keyboard::B) == ombel::KeyState::Pressed)
        startEggPhase();
    // The pull is a force renewed every frame, so it also acts while the key is held; the other
    // two keys start a phase once per press.
    const int pullKey = keyState(sf::Keyboard::N);
    if (pullKey == ombel::KeyState::Pressed || pullKey == ombel::KeyState::Held)
        pullPlayer();
    if (keyState(sf::Keyboard::V) == ombel::KeyState::Pressed)
        startWebPhase();

    const kinra::Vector2<float> centre = body.object->getPosition();
    if (invulnerableTime > 0)
        invulnerableTime -= dt;
    // Runs before the switch, so a phase chosen in this frame already gets its sprite placed and
    // its animation started in it.
    if (spiderFightState == 1)
        updatePhase();
    // Pushes cannot shift the body sideways, while its height is left to the physics so that it
    // can fall.
    body.object->setPosition(kinra::Vector2<float>(RestCentre.x, centre.y), true);

    switch (phase)
    {
        case Idle:
            // Tested before the general hit check, so the hit that leaves 1 health starts the fall
            // and not the Hurt phase. When that hit lands during an attack, the fall waits until
            // the phase is Idle again.
            if (health == 1)
            {
                body.object->gravityEnabled = true;
                phase = Falling;
            }
            else if (health != previousHealth)
            {
                // previousHealth is renewed at the end of each update, so a hit shows this phase
                // only if an Idle frame is the one that sees it.
                phase = Hurt;
                phaseTimer = HurtTime;
            }
            // Hurt does not move the sprite, so the place set here also holds while the damage
            // animation plays.
            placeSprite(Idle, centre.y);
            break;
        case Falling:
            // The first contact of the falling body counts as the landing.
            if (body.object->getContactCount() >= 1)
                phase = Stunned;
            // Placed for the picture the frame shows: stunned from the frame it lands.
            placeSprite(phase, centre.y);
            break;
        case Stunned:
            placeSprite(Stunned, centre.y);
            break;
        case Laying:
            // spawned is cleared when the phase starts and limits it to one egg, since the timer
            // stays below SpawnLeft for many frames.
            if (phaseTimer < SpawnLeft && !spawned)
            {
                spawned = true;
                addCharacter(layEgg(centre));
            }
            placeSprite(Laying, centre.y);
            break;
        case Shooting:
            if (phaseTimer < SpawnLeft && !spawned)
            {
                spawned = true;
                addCharacter(shootWeb(centre));
            }
            placeSprite(Shooting, centre.y);
            break;
        default:
            break;
    }

    // Has to run before previousPhase is renewed below, or no change of phase would be seen.
    updateAnimation();
    x = RestCentre.x;
    y = centre.y;
    z = Depth;
    previousPhase = phase;
    previousHealth = health;
}

void GiantSpider::declareBodyPictures(BodyPictures& pairs) const
{
    // Dying, its body goes with it.
    pairs.open(kindName(), BodyPictures::CharacterBody | (health <= 0 ? BodyPictures::Gone : BodyPictures::None));
    pairs.body(body.object);
    for (const GiantSpiderLeg& leg : legs)
        pairs.body(leg.sensor);
    pairs.picture(graphic);
}

void GiantSpider::placeSprite(int shown, float bodyY)
{
    const PhaseRow* row = phaseRow(shown);
    if (graphic != nullptr && row != nullptr && row->moves)
        graphic->setPosition(kinra::Vector2<float>(RestCentre.x, bodyY - row->lift), 1);
}

void GiantSpider::updatePhase()
{
    const int dt = EnemyKit::elapsedMilliseconds();
    // Cooldowns stand still during attacks, so their time is spent in Idle alone. They can step
    // past zero, for example from 5 to -11 with a 16 ms frame, which is why readiness is tested
    // with <= 0.
    if (phase == Idle)
        for (int* cooldown : {&webCooldown, &eggCooldown, &pullCooldown, &biteCooldown})
            if (*cooldown != 0)
                *cooldown -= dt;

    switch (phase)
    {
        case Idle:
        {
            // Rolled anew each Idle frame: a result from 0 to 24 goes on to choose an attack, the
            // rest leave the spider idle.
            if (gameRand() % 100 >= ChoiceChance)
                break;
            // A roll of 7 gives the pull, or the egg if the pull is cooling, or the web if both
            // are. A roll of 60 can give only the web, and nothing starts if that is cooling too.
            const int roll = gameRand() % 100;
            if (roll < PullRoll && pullCooldown <= 0)
            {
                pullCooldown = FirstPullCooldown;
                phase = Pulling;
                phaseTimer = PullTime;
                pullPlayer();
            }
            else if (roll < EggRoll && eggCooldown <= 0)
                startEggPhase();
            else if (webCooldown <= 0)
                startWebPhase();
            break;
        }
        case Pulling:
            // The force is added again each frame until PullTime has run out.
            pullPlayer();
            if (phaseTimer > 0)
                phaseTimer -= dt;
            if (phaseTimer <= 0)
            {
                // The bite is decided once, at the end of the pull, so a player who is then
                // farther away than BiteReach escapes it.
                if (distanceToPlayer() <= BiteReach && biteCooldown <= 0)
                    bite();
                phase = Idle;
            }
            break;
        case Laying:
        case Shooting:
        case Hurt:
            if (phaseTimer > 0)
                phaseTimer -= dt;
            if (phaseTimer <= 0)
                phase = Idle;
            break;
        default:
            break;
    }
}

SpiderBomb* GiantSpider::layEgg(const kinra::Vector2<float>& centre)
{
    // The range is -500 to 499; a random value of 1200 gives 200 - 500 = -300.
    const float sideways = static_cast<float>(gameRand() % EggSpread - EggSpread / 2);
    return new SpiderBomb(centre, kinra::Vector2<float>(sideways, EggLift));
}

Web* GiantSpider::shootWeb(const kinra::Vector2<float>& centre)
{
    const kinra::Vector2<float> start = centre + WebStart;
    // The direction is fixed at launch from the player's place at that moment. A player exactly at
    // the start point gives a zero direction and so a zero velocity.
    return new Web(start, EnemyKit::unitDirection(playerPosition() - start) * WebSpeed);
}

kinra::Vector2<float> GiantSpider::restCentre()
{
    return RestCentre;
}

void GiantSpider::startEggPhase()
{
    phase = Laying;
    spawned = false;
    // The cooldown restarts here, so an egg started by key delays the next chosen one as well.
    eggCooldown = FirstEggCooldown;
    phaseTimer = EggPhaseTime;
}

void GiantSpider::startWebPhase()
{
    phase = Shooting;
    spawned = false;
    webCooldown = FirstWebCooldown;
    phaseTimer = WebPhaseTime;
}

void GiantSpider::pullPlayer()
{
    Player* player = currentPlayer();
    if (player->bodies.empty())
        return;
    // Points from the player to the body and has length 1, so the pull is equally strong at any
    // distance.
    const kinra::Vector2<float> toward = EnemyKit::unitDirection(body.object->getPosition() - playerPosition());
    if (toward.x != 0.f || toward.y != 0.f)
        player->bodies.front()->addForce(toward * PullForce);
}

void GiantSpider::bite()
{
    biteCooldown = FirstBiteCooldown;
    phaseTimer = BiteTime;
    if (distanceToPlayer() <= BiteReach)
        currentPlayer()->health -= 1;
}

float GiantSpider::distanceToPlayer() const
{
    const kinra::Vector2<float> player = playerPosition();
    // x and y are written at the end of update, so a call from updatePhase measures from the
    // previous frame's place.
    return distance2D(x, y, player.x, player.y);
}

void GiantSpider::updateAnimation()
{
    // Playing only on a change of phase keeps the animation from starting over every frame.
    if (phase == previousPhase || graphic == nullptr)
        return;
    const std::string name = phaseAnimation(phase);
    if (name.empty())
        return;
    if (ombel::Animation* animation = ombel::DataManager::getInstance()->getAnimation(name, ""))
        graphic->playAnimation(animation);
}

int GiantSpider::onGiantSpiderLegContact(kinra::PhysicObject* self, kinra::PhysicObject* other)
{
    GiantSpider* spider = carrier(self);
    // A hit starts the invulnerability at once, so one swing that touches several legs costs 1
    // health. The health > 1 test means that legs can take four of the five points but not the
    // last.
    if (spider != nullptr && spider->invulnerableTime <= 0 && fromSword(other) && spider->health > 1)
    {
        spider->health -= 1;
        spider->invulnerableTime = Invulnerable;
    }
    return 0;
}

int GiantSpider::onGiantSpiderBodyContact(kinra::PhysicObject* self, kinra::PhysicObject* other)
{
    GiantSpider* spider = carrier(self);
    // The body counts only at exactly 1 health, so striking it earlier does nothing. The
    // invulnerability from the last leg hit must also have run out.
    if (spider != nullptr && spider->invulnerableTime <= 0 && spider->health == 1 && fromSword(other))
        spider->health = 0;
    return 0;
}
