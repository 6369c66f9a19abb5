#include "game/enemies/IceDragon.h"

#include "Core/DataManager.h"
#include "Physics/Sensor.h"
#include "game/common/DataPaths.h"
#include "game/enemies/EnemyKit.h"
#include "game/entities/BodyPictures.h"
#include "game/entities/EntityServices.h"
#include "game/entities/Player.h"
#include "graphics/Sprite.h"

namespace
{

/// The body: a hexagon 130 wide and 100 high, pointed at the front and the back.
const kinra::Vector2<float> Hexagon[] = {{-65.f, 0.f}, {-60.f, -50.f}, {60.f, -50.f},
                                         {65.f, 0.f},  {60.f, 50.f},   {-60.f, 50.f}};
const EnemyKit::MainBody Body = {EnemyKit::polygon(Hexagon), true, true, kinra::Vector2<float>(1500.f, -300.f)};

/// Bodies 1 to 4, all carrying the dragon, placed in front of it (as facing left) at the end of every update.
const EnemyKit::SensorRow Sensors[] = {
    EnemyKit::playerSensor(EnemyKit::circle(60.f), &IceDragon::onIceDragonBiteContact, {-30.f, 0.f},
                           EnemyKit::CarriesEnemy | EnemyKit::Mirrored | EnemyKit::StartsOff),
    EnemyKit::playerSensor(EnemyKit::box(142.f, 70.f), &IceDragon::onIceDragonBreathContact, {-124.f, -7.f},
                           EnemyKit::CarriesEnemy | EnemyKit::Mirrored | EnemyKit::StartsOff),
    // Low in front: the ground ahead.
    EnemyKit::terrainSensor(EnemyKit::box(16.f, 16.f), &IceDragon::onIceDragonGroundSensorContact, {-50.f, 52.f},
                            EnemyKit::Mirrored),
    EnemyKit::terrainSensor(EnemyKit::box(16.f, 16.f), &IceDragon::onIceDragonWallSensorContact, {-80.f, 0.f},
                            EnemyKit::Mirrored),
};

/// Loaded into group "General" first, as "IceDragon"; the dragon does not show it.
const char* const ImageFile = "Asset/Entity/Mob/Mob_Glace/mob_glace.png";
const char* const ImageName = "IceDragon";
/// Loaded in this order.
const char* const AnimationFiles[] = {
    "Asset/Entity/Mob/Mob_Glace/Mob_Glace_Deplacement/Mob_Glace_Marche.anm",
    "Asset/Entity/Mob/Mob_Glace/Mob_Glace_Attaque/Mob_Glace_Attaque.anm",
    "Asset/Entity/Mob/Mob_Glace/Mob_Glace_Souffle/Mob_Glace_Souffle.anm",
    "Asset/Entity/Mob/Mob_Glace/Souffle/Souffle.anm",
};
/// Walking; also the first sprite.
const char* const WalkAnimation = "Mob_Glace_Marche";
const char* const BiteAnimation = "Mob_Glace_Attaque";
const char* const BlowAnimation = "Mob_Glace_Souffle";
/// The blast itself, the second sprite.
const char* const BlastAnimation = "Souffle";
constexpr EnemyKit::Facing Art = EnemyKit::Facing::Left;

constexpr int Health = 1;
/// The box (exclusive) where a drawn dragon spots the player in front and stays engaged, and where it walks.
constexpr float RangeX = 270.f;
constexpr float RangeY = 160.f;
/// An engaged dragon walks toward a player farther than this on x.
constexpr float StandDistance = 120.f;
constexpr float WalkForce = 610.f;
/// The bite: within this box (exclusive), for this long, hurting only while less than HurtWindow is left.
constexpr float BiteReach = 140.f;
constexpr float BiteTime = 1.2f;
constexpr float HurtWindow = 0.5f;
/// The blast: starts within BlastX by BlastY (inclusive); breathTimer starts at BreathCycle and the blast lasts
/// until it falls to CooldownLeft.
constexpr float BlastX = 270.f;
constexpr float BlastY = 120.f;
constexpr float BreathCycle = 6.05f;
constexpr float CooldownLeft = 4.f;
/// The blast pushes a player within this box (exclusive) with this force, the way the dragon faces.
constexpr float PushX = 350.f;
constexpr float PushY = 120.f;
constexpr float PushForce = 3400.f;
/// The blast picture's place from the body's centre, facing right (flipped) and facing left.
const kinra::Vector2<float> BlastRight(3.f, -61.f);
const kinra::Vector2<float> BlastLeft(-322.f, -61.f);

/// A sprite position mode: map-local.
constexpr int MapLocal = 1;

/// The dragon a sensor carries, or null.
IceDragon* carrier(const kinra::PhysicObject* sensor)
{
    if (sensor == nullptr)
        return nullptr;
    return dynamic_cast<IceDragon*>(Entity::fromUserData(sensor->getUserData()));
}

bool inside(float value, float bound)
{
    return -bound < value && value < bound;
}

} // namespace

IceDragon::IceDragon() : Enemy(0.f, 0.f, 0.f)
{
    EnemyKit::setUp(*this, Health);
    EnemyKit::addMainBody(*this, Body);
    EnemyKit::addSensors(*this, Sensors);
    biteSensor = static_cast<kinra::Sensor*>(bodies[BiteSensor]);
    breathSensor = static_cast<kinra::Sensor*>(bodies[BreathSensor]);
    groundSensor = static_cast<kinra::Sensor*>(bodies[GroundSensor]);
    wallSensor = static_cast<kinra::Sensor*>(bodies[WallSensor]);
    static_cast<void>(
        ombel::DataManager::getInstance()->loadImage(ImageName, dataFile(ImageFile), nullptr, false, "General"));
    EnemyKit::loadAnimations(AnimationFiles);
    replaceAnimation(WalkAnimation);
    breathSprite = std::make_unique<ombel::Sprite>(ombel::DataManager::getInstance()->getAnimation(BlastAnimation, ""));
    addCharacter(this);
}

IceDragon::~IceDragon() = default;

std::vector<std::string> IceDragon::assetFiles()
{
    std::vector<std::string> files{dataFile(ImageFile)};
    for (const std::string& file : EnemyKit::dataFiles(AnimationFiles))
        files.push_back(file);
    return files;
}

kinra::Vector2<float> IceDragon::fromPlayer() const
{
    return bodies[MainBody]->getPosition() - playerPosition();
}

void IceDragon::update()
{
    const kinra::Vector2<float> centre = bodies[MainBody]->getPosition();
    setPosition(centre.x, centre.y, 0.f);
    if (biteTimer <= 0.f && breathTimer <= CooldownLeft)
    {
        think();
        groundAhead = false;
        wallAhead = false;
    }
    else if (!groundAhead && EnemyKit::shows(*this, WalkAnimation))
        graphic->pauseAnimation();
    if (biteTimer <= 0.f)
        breathStep();
    if (breathTimer <= CooldownLeft)
        biteStep();

    EnemyKit::placeSensors(*this, Sensors);
    const bool right = graphic != nullptr && graphic->isFlipX();
    breathSprite->setPosition(bodies[MainBody]->getPosition() + (right ? BlastRight : BlastLeft), MapLocal);

    const kinra::Vector2<float> d = fromPlayer();
    if (blowing && inside(d.x, PushX) && inside(d.y, PushY))
        if (kinra::PhysicObject* player = EnemyKit::playerBody())
            player->addForce(kinra::Vector2<float>(right ? PushForce : -PushForce, 0.f));
}

void IceDragon::think()
{
    kinra::PhysicObject* body = bodies[MainBody];
    const kinra::Vector2<float> d = fromPlayer();
    const auto walk = [&](float direction)
    {
        graphic->resumeAnimation();
        body->addForce(kinra::Vector2<float>(direction * WalkForce, 0.f));
    };
    if (inside(d.x, RangeX) && inside(d.y, RangeY) && engaged)
    {
        // Toward the player; the facing is draw's.
        if (d.x > StandDistance && groundAhead)
            walk(-1.f);
        else if (d.x < -StandDistance && groundAhead)
            walk(1.f);
        else if (EnemyKit::shows(*this, WalkAnimation))
            graphic->pauseAnimation();
        return;
    }
    const bool left = EnemyKit::facesLeft(graphic, Art);
    if (!groundAhead || wallAhead)
        EnemyKit::face(graphic, Art, !left);
    else
        walk(left ? -1.f : 1.f);
}

void IceDragon::biteStep()
{
    if (sensorTouched)
    {
        sensorTouched = false;
        biteSensor->setActive(false);
    }
    if (biteTimer > 0.f)
    {
        biteTimer -= elapsed();
        if (biteTimer <= 0.f)
        {
            biteSensor->setActive(false);
            EnemyKit::replaceInPlace(*this, WalkAnimation);
        }
    }
    const kinra::Vector2<float> d = fromPlayer();
    if (inside(d.x, BiteReach) && inside(d.y, BiteReach) && biteTimer <= 0.f && engaged)
    {
        EnemyKit::replaceInPlace(*this, BiteAnimation);
        biteSensor->setActive(true);
        biteTimer = BiteTime;
    }
}

void IceDragon::breathStep()
{
    if (sensorTouched)
    {
        sensorTouched = false;
        breathSensor->setActive(false);
    }
    if (breathTimer > 0.f)
        breathTimer -= elapsed();
    if (breathTimer <= CooldownLeft && blowing)
    {
        blowing = false;
        breathSensor->setActive(false);
        EnemyKit::replaceInPlace(*this, WalkAnimation);
    }
    const kinra::Vector2<float> d = fromPlayer();
    if (-BlastX <= d.x && d.x <= BlastX && -BlastY <= d.y && d.y <= BlastY && breathTimer <= 0.f && engaged)
    {
        EnemyKit::replaceInPlace(*this, BlowAnimation);
        const kinra::Vector2<float> where = breathSprite->getPosition(MapLocal);
        const bool flip = breathSprite->isFlipX();
        breathSprite =
            std::make_unique<ombel::Sprite>(ombel::DataManager::getInstance()->getAnimation(BlastAnimation, ""));
        breathSprite->setPosition(where, MapLocal);
        breathSprite->setFlipX(flip);
        blowing = true;
        breathSensor->setActive(true);
        breathTimer = BreathCycle;
    }
}

void IceDragon::draw()
{
    const kinra::Vector2<float> d = fromPlayer();
    if (inside(d.x, RangeX) && inside(d.y, RangeY))
    {
        const bool left = EnemyKit::facesLeft(graphic, Art);
        if ((d.x < 0.f && !left) || (d.x > 0.f && left))
            engaged = true;
        if (engaged && d.x != 0.f)
        {
            EnemyKit::face(graphic, Art, d.x > 0.f);
            EnemyKit::face(breathSprite.get(), Art, d.x > 0.f);
        }
    }
    else
        engaged = false;
    if (blowing)
        drawGraphic(breathSprite.get(), "blast");
    drawGraphic(graphic);
}

void IceDragon::declareBodyPictures(BodyPictures& pairs) const
{
    if (!openFigure(pairs))
        return;
    pairs.picture(graphic);
    pairs.picture(breathSprite.get());
}

int IceDragon::onIceDragonBiteContact(kinra::PhysicObject* self, kinra::PhysicObject*)
{
    IceDragon* dragon = carrier(self);
    if (dragon == nullptr || !(dragon->biteTimer < HurtWindow))
        return 0;
    if (Player* player = currentPlayer())
        player->health -= 1;
    dragon->sensorTouched = true;
    return 0;
}

int IceDragon::onIceDragonBreathContact(kinra::PhysicObject* self, kinra::PhysicObject*)
{
    if (IceDragon* dragon = carrier(self))
        dragon->sensorTouched = true;
    return 0;
}

int IceDragon::onIceDragonGroundSensorContact(kinra::PhysicObject* self, kinra::PhysicObject*)
{
    if (IceDragon* dragon = carrier(self))
        dragon->groundAhead = true;
    return 0;
}

int IceDragon::onIceDragonWallSensorContact(kinra::PhysicObject* self, kinra::PhysicObject*)
{
    if (IceDragon* dragon = carrier(self))
        dragon->wallAhead = true;
    return 0;
}
