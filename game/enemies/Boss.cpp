/*
 * Builds the boss with its pictures, body and gauges, drives one frame of it, draws it and takes
 * its hits. The integer phase steers all of it: its sign and size tell mage from demon, and the
 * steps, contacts and key checks branch on it. A frame first copies the body's position to the
 * entity and pictures, then starts the death or runs the form's step, then the phase's timers, and
 * only then tests for a change of form, so each stage sees the phase the one before left. Contacts
 * work through health, phase and attackHit, which the frame reads. Animations must be loaded
 * before a sprite is made from them and outlive it.
 */
#include "game/enemies/Boss.h"

#include "Core/DataManager.h"
#include "Core/InputManager.h"
#include "Core/KeyState.h"
#include "Core/Keyboard.h"
#include "Core/SFMLManager.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "game/common/DataPaths.h"
#include "game/common/GeometryHelpers.h"
#include "game/common/SoundBufferCache.h"
#include "game/enemies/BossLink.h"
#include "game/enemies/EffectSprite.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/Player.h"
#include "graphics/Color.h"
#include "graphics/Sprite.h"

#include <SFML/Window/Keyboard.hpp>

#include <algorithm>
#include <cmath>

namespace
{

const char* const Group = "General";

/// Loaded in this order: the mage, the cast effects, the tattoos, the demon; the names they register follow.
const char* const AnimationFiles[] = {
    "Asset/Entity/Character/Enemy/MiniBoss/mage_idle/mage_idle.anm",
    "Asset/Entity/Character/Enemy/MiniBoss/mage_thunder/mage_thunder.anm",
    "Asset/Entity/Character/Enemy/MiniBoss/mage_fireball/mage_fireball.anm",
    "Asset/Entity/Character/Enemy/MiniBoss/mage_teleportation/mage_teleportation.anm",
    "Asset/Entity/Character/Enemy/MiniBoss/mage_teleportation/mage_teleportation_bis.anm",
    "Asset/Entity/Character/Enemy/MiniBoss/mage_demise/mage_demise.anm",
    "Asset/Entity/Spell/Fireball/effect/effect_fireball.anm",
    "Asset/Entity/Spell/Thunder/effect/effect_thunder.anm",
    "Asset/Entity/Character/Enemy/MiniBoss/mage_demise/effect/effect_demise.anm",
    "Asset/Entity/Character/Enemy/MiniBoss/mage_idle/tattoos/tattoos_idle.anm",
    "Asset/Entity/Character/Enemy/MiniBoss/mage_thunder/tattoos/tattoos_thunder.anm",
    "Asset/Entity/Character/Enemy/MiniBoss/mage_fireball/tattoos/tattoos_fireball.anm",
    "Asset/Entity/Character/Enemy/MiniBoss/mage_teleportation/tattoos/tattoos_teleportation.anm",
    "Asset/Entity/Character/Enemy/MiniBoss/mage_teleportation/tattoos/tattoos_teleportation_bis.anm",
    "Asset/Entity/Character/Enemy/MiniBoss/mage_demise/tattoos/tattoos_demise.anm",
    "Asset/Entity/Character/Enemy/MiniBoss/demon/idle/demon_idle.anm",
    "Asset/Entity/Character/Enemy/MiniBoss/demon/chase/demon_chase.anm",
    "Asset/Entity/Character/Enemy/MiniBoss/demon/charge/demon_charge.anm",
    "Asset/Entity/Character/Enemy/MiniBoss/demon/sword/demon_sword.anm",
};
/// The gauges' frame and black cover, loaded after the animations above.
struct ImageFile
{
    // The key the image is registered, fetched and unloaded by; animations are unloaded by their
    // file path instead.
    const char* name;
    const char* file;
};
const ImageFile ImageFiles[] = {
    {"MOTIF", "Asset/Entity/Character/Enemy/MiniBoss/banner/motif_00000.png"},
    {"CACH_BANNER", "Asset/Entity/Character/Enemy/MiniBoss/banner/banner_noir.png"},
};
/// The gauges' fills, loaded last.
const char* const BannerFiles[] = {
    "Asset/Entity/Character/Enemy/MiniBoss/banner/health_banner/banner_health.anm",
    "Asset/Entity/Character/Enemy/MiniBoss/banner/mana_banner/banner_mana.anm",
};
/// The fireball's sounds, decoded ahead so that no cast or contact decodes a file on a frame.
const char* const SoundFiles[] = {
    "Audio/Boss/Spell/Fireball/PreCast.ogg",
    "Audio/Boss/Spell/Fireball/FireCast.ogg",
    "Audio/Boss/Spell/Fireball/FireLoop.ogg",
    "Audio/Boss/Spell/Fireball/FireBallImpactA.ogg",
};

const char* const MageIdle = "mage_idle";
const char* const MageDemise = "mage_demise";
const char* const TattoosIdle = "tattoos_idle";
const char* const TattoosDemise = "tattoos_demise";
const char* const EffectDemise = "effect_demise";
const char* const DemonChase = "demon_chase";
const char* const HealthBannerAnimation = "health_banner";
const char* const ManaBannerAnimation = "mana_banner";
const char* const MotifImage = "MOTIF";
const char* const CoverImage = "CACH_BANNER";

// Given to both the entity and its body, so the two agree before the first update copies the
// body's place.
const kinra::Vector2<float> StartPosition(1280.f, 250.f);
constexpr float Mass = 100.f;
constexpr float LinearDamping = 10.f;
constexpr float EnvironmentResistance = 0.01f;

/// Gauges: left edge from the view's right edge, the cover's 10 px further right; heights below the screen's top.
constexpr int GaugeLeft = 650;
constexpr int CoverLeft = 640;
constexpr int HealthTop = 50;
constexpr int ManaTop = 65;
/// The mana cover hides this much more than the spent part; it is drawn only below ManaCoverShown.
constexpr float ManaCoverSlack = 0.1f;
constexpr float ManaCoverShown = 90.f;
const ombel::Color OutlineColour(255, 0, 0, 150);

/// Damage the mage takes from the hero's sword and arrows, and a charge or stroke does to the hero.
constexpr int SwordDamage = 5;
constexpr int ArrowDamage = 3;
constexpr int TouchDamage = 1;
/// The cool-down after a charge touched the player.
constexpr float ChargeTouchCoolDown = -1.f;
/// Out of mana: the mage turns into the demon at this mana or less.
constexpr float DemonMana = 3.5f;

// The caller owns the returned sprite. Tattoos and gauges keep theirs in unique_ptrs; the main
// sprite is the raw pointer graphic, deleted by hand in replaceMainSprite and the destructor.
ombel::Sprite* animationSprite(const std::string& name)
{
    return new ombel::Sprite(ombel::DataManager::getInstance()->getAnimation(name, ""));
}

ombel::Sprite* imageSprite(const std::string& name)
{
    return new ombel::Sprite(ombel::DataManager::getInstance()->getImage(name, ""));
}

// Asks for the existing input manager instead of creating one; with no manager or no keyboard the
// key counts as not held.
bool keyHeld(sf::Keyboard::Key key)
{
    const ombel::InputManager* input = ombel::InputManager::getExistingInstance();
    const ombel::Keyboard* keyboard = input != nullptr ? input->getKeyboard(0) : nullptr;
    return keyboard != nullptr && keyboard->getKeyState(key) == ombel::KeyState::Held;
}

/// The x of the game camera's view centre.
float viewCentreX()
{
    const sf::FloatRect view = cameraView();
    return view.left + view.width / 2.f;
}

int windowWidth()
{
    return ombel::SFMLManager::getInstance()->getWindowWidth();
}

} // namespace

// Walks the same three tables in the same order as loadResources, so a file added to a table is
// both listed and loaded.
std::vector<std::string> Boss::assetFiles()
{
    std::vector<std::string> files;
    for (const char* file : AnimationFiles)
        files.push_back(dataFile(file));
    for (const ImageFile& image : ImageFiles)
        files.push_back(dataFile(image.file));
    for (const char* file : BannerFiles)
        files.push_back(dataFile(file));
    return files;
}

std::vector<std::string> Boss::soundFiles()
{
    std::vector<std::string> files;
    for (const char* file : SoundFiles)
        files.push_back(dataFile(file));
    return files;
}

// Works out whole-pixel offsets from the view's centre, then adds cx. For a 200 x 20 sprite, a
// 1280 wide window and cx 640, the health banner gets x 640 + (640 - 650 + 100) = 730 and y 10 +
// 50 = 60; its cover gets x 740; the mana banner gets y 30 + 65 = 95.
kinra::Vector2<float> Boss::gaugePlace(Gauge gauge, float cx, int windowWidth, int width, int height)
{
    const bool cover = gauge == Gauge::HealthCover || gauge == Gauge::ManaCover;
    const bool health = gauge == Gauge::HealthBanner || gauge == Gauge::HealthCover || gauge == Gauge::HealthMotif;
    const int left = windowWidth / 2 - (cover ? CoverLeft : GaugeLeft) + width / 2;
    // The mana row multiplies before it halves, so an odd height loses less: 15 gives 45 / 2 = 22,
    // where 3 * (15 / 2) would give 21.
    const int top = health ? height / 2 + HealthTop : (3 * height) / 2 + ManaTop;
    return kinra::Vector2<float>(cx + static_cast<float>(left), static_cast<float>(top));
}

// Mana 100 gives 255 and mana 50 gives 153. Mana can fall below 0, because a summon or teleport
// takes a second share halfway without a check; the absolute value then brightens the tattoos
// again, -15 giving 81. The clamp keeps mana above 100 from passing 255, which would wrap in the
// 8-bit colour channel.
int Boss::tattooAlpha(float mana)
{
    // 255 x (1 - 0.8 x (1 - |mana| / 100)) written so that empty mana gives 51 exactly.
    const float alpha = 255.f - 204.f * (1.f - std::fabs(mana) / FullMana);
    return std::clamp(static_cast<int>(alpha), 0, 255);
}

Boss::Boss() : Character(0.f, 0.f, 0.f)
{
    type = 0;
    alive = true;
    health = FullHealth;
    // Has to come before the sprites below, which look their animations and images up by name.
    loadResources();
    setPosition(StartPosition.x, StartPosition.y, Depth);

    graphic = animationSprite(MageIdle);
    graphic->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
    tattoos.reset(animationSprite(TattoosIdle));
    tattoos->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
    effect = std::make_unique<EffectSprite>();

    // The mage floats: gravity stays off until becomeDemon turns it on, and becomeMage turns it
    // off again.
    auto* body = new kinra::DynamicObject(new kinra::BoundingConvex(MageWidth, MageHeight));
    body->setMaxSpeed(MageMaxSpeed);
    body->gravityEnabled = false;
    body->setMass(Mass);
    body->linearDamping = LinearDamping;
    body->setEnvironmentResistance(EnvironmentResistance);
    body->setPosition(StartPosition, true);
    // The first body added becomes bodies.front(), which bodyCentre, setVelocity and the changes
    // of form take for the main body. It carries no user data, so the contact function finds the
    // boss through the singleton.
    addBody(body, PhysicsGroup::BossBody, &Boss::onBossContact, false);

    healthCover.reset(imageSprite(CoverImage));
    healthMotif.reset(imageSprite(MotifImage));
    manaCover.reset(imageSprite(CoverImage));
    manaMotif.reset(imageSprite(MotifImage));
    healthBanner.reset(animationSprite(HealthBannerAnimation));
    manaBanner.reset(animationSprite(ManaBannerAnimation));
    // Dereferences all six gauge sprites, so it can only run once they are made.
    placeGauges();
    // The lambda captures this and reads mana and facing at the moment it is called, so the source
    // must be cleared before the boss goes.
    BossLink::setSource([this]() { return BossLink::Reading{mana, graphic != nullptr && graphic->isFlipX()}; });
}

Boss::~Boss()
{
    // Cleared first, so that nobody can read mana or graphic from a boss being taken apart.
    BossLink::setSource(nullptr);
    effect.reset();
    tattoos.reset();
    healthBanner.reset();
    manaBanner.reset();
    healthCover.reset();
    healthMotif.reset();
    manaCover.reset();
    manaMotif.reset();
    // The main sprite goes before the animations it shows; the bodies go with the entity.
    delete graphic;
    graphic = nullptr;
    // Uses only a manager that still exists; when it is gone, there is nothing left to unload and
    // none is created for it.
    ombel::DataManager* data = ombel::DataManager::getExistingInstance();
    if (data == nullptr)
        return;
    for (const char* file : AnimationFiles)
        data->unloadAnimation(dataFile(file));
    for (const char* file : BannerFiles)
        data->unloadAnimation(dataFile(file));
    for (const ImageFile& image : ImageFiles)
        data->unloadImage(image.name, nullptr, false);
}

// Results are dropped on purpose: a failed file does not stop the constructor. The destructor
// unloads the animations and images loaded here, while the preloaded sounds stay with their cache.
void Boss::loadResources()
{
    ombel::DataManager* data = ombel::DataManager::getInstance();
    // The resource manager reports a file it cannot load; that name then shows nothing.
    for (const char* file : AnimationFiles)
        static_cast<void>(data->loadAnimation(dataFile(file), Group));
    for (const ImageFile& image : ImageFiles)
        data->loadImage(image.name, dataFile(image.file), nullptr, false, Group);
    for (const char* file : BannerFiles)
        static_cast<void>(data->loadAnimation(dataFile(file), Group));
    // The cache logs a file it cannot decode; that sound then stays silent.
    SoundBufferCache* sounds = SoundBufferCache::getInstance();
    for (const char* file : SoundFiles)
        static_cast<void>(sounds->preload(dataFile(file)));
}

// Needs at least one body. The sword sensor is appended behind the main body, so front() stays
// right during a stroke.
kinra::Vector2<float> Boss::bodyCentre() const
{
    return bodies.front()->getPosition();
}

void Boss::setVelocity(float vx, float vy)
{
    bodies.front()->setLinearVelocity(kinra::Vector2<float>(vx, vy));
}

void Boss::placeGauges()
{
    // The gauges are placed in the map but must stay put on screen, so their places are worked out
    // again each frame from the camera and each sprite's current size.
    const float cx = viewCentreX();
    const int width = windowWidth();
    const std::pair<Gauge, ombel::Sprite*> gauges[] = {
        {Gauge::HealthCover, healthCover.get()},   {Gauge::HealthMotif, healthMotif.get()},
        {Gauge::ManaCover, manaCover.get()},       {Gauge::ManaMotif, manaMotif.get()},
        {Gauge::HealthBanner, healthBanner.get()}, {Gauge::ManaBanner, manaBanner.get()},
    };
    for (const auto& [gauge, sprite] : gauges)
        sprite->setPosition(gaugePlace(gauge, cx, width, sprite->getWidth(), sprite->getHeight()), 1);
}

void Boss::update()
{
    // The body leads and the entity follows: a body moved later in this frame, as by a teleport,
    // shows in x and y at the next update unless the code that moved it copies them itself.
    const kinra::Vector2<float> centre = bodyCentre();
    x = centre.x;
    y = centre.y;
    z = Depth;
    graphic->setPosition(centre, 1);
    tattoos->setPosition(centre, 1);
    placeGauges();

    // B works in the mage's phases, A in the demon's and during both changes of form. Setting
    // health to 0 here makes the test just below start the death in the same frame.
    if ((phase > 1 && keyHeld(sf::Keyboard::B)) || (phase <= 1 && keyHeld(sf::Keyboard::A)))
        health = 0;

    // The phase test lets the death start only once. A dying boss then falls through to mageStep,
    // since BOSS_DYING is above 1; the velocity set there is replaced by the sinking in runPhase,
    // which must therefore come later.
    if (health <= 0 && phase != BOSS_DYING)
        startDeath();
    else if (phase > 1)
        mageStep();
    else if (phase < -1)
        demonStep();

    runPhase();
    // A charge keeps the side it set off toward, and the dying mage keeps his last one.
    if (phase != BOSS_DEMON_CHARGE && phase != BOSS_DYING)
        facePlayer();
    // Tested only at rest, so a cast that used up the mana still finishes. A mage with exactly 3.5
    // mana changes form although a fireball costs just that.
    if (phase == BOSS_MAGE && mana <= DemonMana)
        phase = BOSS_TO_DEMON;
    // A stroke or charge runs to its end before the change back. The gain of 0.2 a frame can
    // overshoot, so mana is set to exactly FullMana.
    if ((phase == BOSS_DEMON_CHASE || phase == BOSS_DEMON_IDLE) && mana >= FullMana)
    {
        phase = BOSS_TO_MAGE;
        mana = FullMana;
    }
    // After the step: a cast or a death may have just started its effect.
    if (phase != BOSS_MAGE && effect->sprite != nullptr)
        effect->sprite->setPosition(kinra::Vector2<float>(x, y), 1);
}

void Boss::startDeath()
{
    const std::vector<Entity*>& characters = gameCharacters();
    // Only marks them dead and deletes nothing. The boss is not in this list, so his own alive
    // flag stays set.
    for (auto it = characters.rbegin(); it != characters.rend(); ++it)
        (*it)->alive = false;
    // A stroke cut short leaves no sword hurting while he dies.
    removeSwordSensor();
    // Death can cut a cast or change of form short, so the timer restarts here for runPhase to
    // measure the demise from 0.
    actionTimer = 0.f;
    phase = BOSS_DYING;
    graphic->playAnimation(ombel::DataManager::getInstance()->getAnimation(MageDemise, ""));
    tattoos.reset(animationSprite(TattoosDemise));
    tattoos->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
    tattoos->setPosition(bodyCentre(), 1);
    effect->playAnimation(EffectDemise);
    if (effect->sprite != nullptr)
        effect->sprite->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
}

void Boss::facePlayer()
{
    // A player at exactly the same x leaves the pictures unflipped.
    const bool flip = x < playerPosition().x;
    graphic->setFlipX(flip);
    tattoos->setFlipX(flip);
    if (effect->sprite != nullptr)
        effect->sprite->setFlipX(flip);
}

// Health 149 of 298 scales its cover to 0.5; mana 60 scales its cover to 1 - 0.6 - 0.1 = 0.3. At 0
// or less the second test of each pair sets the full width, so negative health cannot stretch a
// cover past 1. At full health or mana the old scale stays, and draw leaves that cover out.
void Boss::scaleCovers()
{
    if (health != FullHealth)
        healthCover->setScale(1.f - static_cast<float>(health) / FullHealth, 1.f);
    if (health <= 0)
        healthCover->setScale(1.f, 1.f);
    if (mana != FullMana)
        manaCover->setScale(1.f - mana / FullMana - ManaCoverSlack, 1.f);
    if (mana <= 0.f)
        manaCover->setScale(1.f, 1.f);
}

void Boss::draw()
{
    drawGraphic(graphic, "boss");
    drawGraphic(tattoos.get(), "tattoos");
    drawGraphic(effect->sprite, "effect");
    if (keyHeld(sf::Keyboard::N))
        drawPhysicShape(bodies.front(), 0.f, OutlineColour);
    // The order matters from here on: scale the covers, then draw each gauge as fill, cover and
    // frame, so the cover hides the fill and the frame lies over both.
    scaleCovers();
    drawGraphic(healthBanner.get(), "healthBanner");
    if (health < FullHealth)
        drawGraphic(healthCover.get(), "healthCover");
    drawGraphic(healthMotif.get(), "healthMotif");
    drawGraphic(manaBanner.get(), "manaBanner");
    // From 90 up, the scale from scaleCovers is 0 or negative (mana 95 gives -0.05), which would
    // draw the cover mirrored.
    if (mana < ManaCoverShown)
        drawGraphic(manaCover.get(), "manaCover");
    drawGraphic(manaMotif.get(), "manaMotif");
}

int Boss::onBossContact(kinra::PhysicObject*, kinra::PhysicObject* other)
{
    Boss* boss = getExistingInstance();
    if (boss == nullptr || other == nullptr)
        return 0;
    const int group = other->getPhysicGroupId();
    // Leaving the charge phase at once means one charge hurts once. The timer at -1 then blocks a
    // new stroke or charge until runPhase has counted it back to 0.
    if (group == PhysicsGroup::PlayerBody && boss->phase == BOSS_DEMON_CHARGE)
    {
        currentPlayer()->health -= TouchDamage;
        boss->actionTimer = ChargeTouchCoolDown;
        boss->phase = BOSS_DEMON_CHASE;
        boss->demonChasePicture();
    }
    // Only phases above 1 take damage, so the demon and both changes of form shrug hits off. From
    // 298 health it takes 60 sword contacts at 5, or 100 arrow contacts at 3.
    if (group == PhysicsGroup::PlayerSword && boss->phase > 1)
        boss->health -= SwordDamage;
    if (group == PhysicsGroup::PlayerArrows && boss->phase > 1)
        boss->health -= ArrowDamage;
    return 0;
}

int Boss::onBossAttackContact(kinra::PhysicObject*, kinra::PhysicObject* other)
{
    Boss* boss = getExistingInstance();
    if (boss == nullptr || other == nullptr || other->getPhysicGroupId() != PhysicsGroup::PlayerBody)
        return 0;
    // Only sets the flag; runPhase sees it on its next pass through the stroke and removes the
    // sensor, so one stroke does not go on hurting.
    boss->attackHit = true;
    currentPlayer()->health -= TouchDamage;
    return 0;
}

// Makes the new sprite before deleting the old one, so graphic does not point at a deleted sprite
// in between. The flip is not carried over; facePlayer sets it again.
void Boss::replaceMainSprite(const std::string& name)
{
    ombel::Sprite* made = animationSprite(name);
    made->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
    made->setPosition(bodyCentre(), 1);
    delete graphic;
    graphic = made;
}

// Replacing the effect object as well drops whatever cast or death effect was still showing.
void Boss::mageIdlePictures()
{
    replaceMainSprite(MageIdle);
    tattoos.reset(animationSprite(TattoosIdle));
    tattoos->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
    tattoos->setPosition(bodyCentre(), 1);
    effect = std::make_unique<EffectSprite>();
}

// Changes only the main sprite; the tattoos and effect are already the empty ones becomeDemon put
// in.
void Boss::demonChasePicture()
{
    replaceMainSprite(DemonChase);
}
