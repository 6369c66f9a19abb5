#ifndef GAME_BOSS_H
#define GAME_BOSS_H

#include "Physics/PhysicObject.h"
#include "Physics/Vector2.h"
#include "game/entities/Character.h"
#include "utils/Singleton.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class EffectSprite;

namespace ombel
{
class Sprite;
}

/// The boss's phase. Above 1 the mage form, below -1 the demon form, 1 and -1 the changes of form; 0 is never used.
enum BossPhase : int
{
    BOSS_DYING = 8,
    BOSS_CAST_TELEPORT = 7,
    BOSS_CAST_SUMMON = 6,
    BOSS_CAST_FIRE_WAVE = 5,
    BOSS_CAST_FIREBALL = 4,
    BOSS_CAST_THUNDER = 3,
    BOSS_MAGE = 2,
    BOSS_TO_MAGE = 1,
    BOSS_TO_DEMON = -1,
    BOSS_DEMON_SWORD = -2,
    BOSS_DEMON_CHARGE = -3,
    BOSS_DEMON_CHASE = -4,
    BOSS_DEMON_IDLE = -5
};

/// The last opponent: a floating mage who casts fireballs, fire waves, thunder, teleports and summons sorceresses, and
/// turns into a sword-swinging demon while his mana comes back. Made on first use and in no list of the game manager:
/// the boss level resets it at each start of the fight (LevelBoss::resetBoss), calls update then draw once a frame and
/// reads phase. Its one body (bodies[0], group BossBody, no user data) is the mage's rectangle or the demon's hexagon;
/// a sword sensor (bodies[1], group BossAttack) exists only during a stroke. It loads its animations and images into
/// group "General" and decodes the fireball's sounds ahead with its resources. Destroyed by the state manager at the
/// end of the game (and by the tests' reset) while the physics world and the resource manager live; it then releases
/// what it loaded. Main thread only.
class Boss : public Character, public tools::Singleton<Boss>
{
public:
    static constexpr int FullHealth = 298;
    static constexpr float FullMana = 100.f;
    static constexpr int SpellCount = 5;
    static constexpr int Remembered = 3;
    /// The spells in score order.
    enum Spell : int
    {
        Fireball = 0,
        FireWave = 1,
        Thunder = 2,
        Teleport = 3,
        Summon = 4
    };
    /// The six gauge sprites.
    enum class Gauge
    {
        HealthBanner,
        HealthCover,
        HealthMotif,
        ManaBanner,
        ManaCover,
        ManaMotif
    };
    /// The index of the sword sensor in bodies while a stroke has one.
    static constexpr std::size_t SwordSensor = 1;
    /// The mage's body: a rectangle, its speed limit; the depth the boss stands at.
    static constexpr float MageWidth = 55.f;
    static constexpr float MageHeight = 210.f;
    static constexpr float MageMaxSpeed = 500.f;
    static constexpr float Depth = 100.f;

    using Scores = std::array<int, SpellCount>;
    using Choices = std::array<int, Remembered>;

    /// The animation and image files it loads, below the data folder, in loading order; then the sound files it
    /// decodes ahead.
    static std::vector<std::string> assetFiles();
    static std::vector<std::string> soundFiles();

    /// The scores of the five spells for a player at height playerY, D px away (truncated), with the remembered
    /// choices (most recent first, -1 none) and the mana; pure.
    static Scores spellScores(float playerY, int distance, const Choices& remembered, float mana);
    /// The spell the scores choose: the fireball at its score or 0, replaced only by a strictly larger score in
    /// spell order; pure.
    static int pickSpell(const Scores& scores);
    /// Where a gauge sprite of width x height (whole pixels) goes, its top-left corner in map-local terms, for a view
    /// centred at x cx in a window windowWidth wide; pure.
    static kinra::Vector2<float> gaugePlace(Gauge gauge, float cx, int windowWidth, int width, int height);
    /// The tattoos' opacity for mana: 255 x (1 - 0.8 x (1 - |mana| / 100)), whole, within 0 to 255; pure.
    static int tattooAlpha(float mana);

    /// One frame: follow the body, gauges, debug kill keys, death start or the form's step, the phase's run, facing,
    /// the changes of form, then the effect placed on the boss outside the mage's rest.
    void update() override;
    /// The mage or demon with its tattoos and effect, the body outline while N is held, the gauges, their covers
    /// scaled to the health and mana of the moment.
    void draw() override;

    /// The body's contact: a charge's touch hurts the player and ends the charge; the sword (SwordDamage) and arrows
    /// (ArrowDamage) hurt the mage.
    static int onBossContact(kinra::PhysicObject* self, kinra::PhysicObject* other);
    /// The sword sensor's contact: the player loses 1 health and the stroke is marked as having hit.
    static int onBossAttackContact(kinra::PhysicObject* self, kinra::PhysicObject* other);

    /// The mage form's step: spell choice in BOSS_MAGE, tattoo glow, keeping distance (not while teleporting).
    void mageStep();
    /// Every frame of BOSS_MAGE: the scores from 0, and once the decision timer runs out a spell is chosen and
    /// started.
    void chooseSpell();
    /// The demon form's step: mana up DemonManaGain a frame while below FullMana, the stroke timer, then demonMove.
    void demonStep();
    /// The demon's stroke, charge, chase and rest.
    void demonMove();
    /// The timers and ends of the current phase.
    void runPhase();
    /// Flips the pictures toward the player (unflipped, facing left, when the player is not to the right).
    void facePlayer();

    /// Spell scores, filled on a choice's frame and cleared on every other frame of BOSS_MAGE.
    Scores scores{};
    /// The last three chosen spells, most recent first; -1 none.
    Choices lastChoices{-1, -1, -1};
    /// Seconds in the current cast, stroke, charge, change of form or death; below 0, the demon's cool-down.
    float actionTimer = 0.f;
    float mana = FullMana;
    /// Seconds before the next spell choice.
    float decisionTimer = 0.75f;
    /// Seconds since the demon's last stroke.
    float swordTimer = 0.f;
    int phase = BOSS_MAGE;
    /// Owned; drawn over the main sprite.
    std::unique_ptr<ombel::Sprite> tattoos;
    /// Owned; only its sprite is used.
    std::unique_ptr<EffectSprite> effect;
    /// The action in the middle of a summon or teleport has been done.
    bool castEffectDone = false;
    /// The gauges' sprites, owned.
    std::unique_ptr<ombel::Sprite> healthCover;
    std::unique_ptr<ombel::Sprite> healthMotif;
    std::unique_ptr<ombel::Sprite> manaCover;
    std::unique_ptr<ombel::Sprite> manaMotif;
    std::unique_ptr<ombel::Sprite> healthBanner;
    std::unique_ptr<ombel::Sprite> manaBanner;
    /// The current stroke has touched the player.
    bool attackHit = false;

private:
    friend class tools::Singleton<Boss>;
    Boss();
    /// Deletes its sprites, then releases the animations and images it loaded.
    ~Boss() override;

    void loadResources();
    /// The demise: the game manager's characters (his spells and sorceresses) gone, a stroke's sword sensor released,
    /// the demise's pictures; his body sinks and hurts nothing (it hurts only in a charge).
    void startDeath();
    void startSpell(int spell);
    void placeGauges();
    /// The covers' widths by the lost health and the spent mana.
    void scaleCovers();
    /// The main sprite, tattoos and effect back to the mage's idle pictures.
    void mageIdlePictures();
    /// A new main sprite of the demon chasing.
    void demonChasePicture();
    /// Replaces the main sprite by one of name, centred and placed at the body centre.
    void replaceMainSprite(const std::string& name);
    void makeSwordSensor(float playerX);
    void removeSwordSensor();
    bool hasSwordSensor() const { return bodies.size() > SwordSensor; }
    /// The frame count of the main sprite's animation (1 when none).
    float frames() const;
    kinra::Vector2<float> bodyCentre() const;
    void setVelocity(float vx, float vy);
    void castSummon();
    void castTeleport();
    void endCast();
    void becomeDemon();
    void becomeMage();
    void finishDeath();
};

#endif
