// The boss's behaviour from frame to frame: the mage's spell choice and casts, the demon's stroke, charge and chase,
// the changes of form and the death.
#include "Core/DataManager.h"
#include "Core/SFMLManager.h"
#include "Physics/BoundingCircle.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "Physics/Sensor.h"
#include "game/common/GeometryHelpers.h"
#include "game/common/ProgramState.h"
#include "game/enemies/Ball.h"
#include "game/enemies/Boss.h"
#include "game/enemies/EffectSprite.h"
#include "game/enemies/FrameCount.h"
#include "game/enemies/Lightning.h"
#include "game/enemies/MinionSorceress.h"
#include "game/enemies/Pool.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PhysicsGroups.h"
#include "graphics/Sprite.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{

/// Per spell (score order): the phase it starts, the main sprite's and tattoos' animations, the effect's animation
/// (null: none played), whether the effect only gets its origin, and the mana taken at the choice.
struct SpellRow
{
    int phase;
    const char* mage;
    const char* tattoos;
    const char* effect;
    bool centreEffect;
    // Also the least mana the spell needs: below it spellScores sets the spell's score to 0.
    float mana;
};
// Indexed by Boss::Spell, so the rows must stay in the order of that enum, as must the columns of
// the score tables below.
const SpellRow Spells[Boss::SpellCount] = {
    {BOSS_CAST_FIREBALL, "mage_fireball", "tattoos_fireball", "effect_fireball", true, 3.5f},
    {BOSS_CAST_FIRE_WAVE, "mage_fireball", "tattoos_fireball", "effect_fireball", true, 14.f},
    {BOSS_CAST_THUNDER, "mage_thunder", "tattoos_thunder", "effect_thunder", true, 6.f},
    {BOSS_CAST_TELEPORT, "mage_teleportation", "tattoos_teleportation", nullptr, false, 5.5f},
    {BOSS_CAST_SUMMON, "mage_teleportation", "tattoos_teleportation", nullptr, true, 20.f},
};

/// Height rows by the player's y: from 480, from 240, from 0; above them (y below 0) nothing.
constexpr float HeightBands[] = {480.f, 240.f, 0.f};
constexpr int HeightScores[3][Boss::SpellCount] = {
    {3, 5, 1, 2, 2},
    {3, 2, 3, 3, 4},
    {2, 2, 4, 3, 2},
};
/// Distance rows by D: up to 200, up to 300, up to 700, above.
constexpr int DistanceBands[] = {200, 300, 700};
// One row more than DistanceBands has limits; the last serves every distance above 700.
constexpr int DistanceScores[4][Boss::SpellCount] = {
    {0, 0, 0, 10, 0},
    {-2, -2, 1, 5, -2},
    {3, 3, 5, 3, 3},
    {5, 3, 4, 1, 5},
};
/// What each remembered spell changes.
constexpr int RepetitionScores[Boss::SpellCount][Boss::SpellCount] = {
    {-1, 0, 0, 0, 0}, {0, -20, 0, 0, 0}, {0, 0, -2, 0, 0}, {0, 0, 3, -3, 0}, {3, 0, -1, 0, -10},
};

/// Seconds between spell choices.
constexpr float DecisionInterval = 1.f;
/// Keeping distance: away within, toward beyond, at this speed.
constexpr float TooClose = 350.f;
constexpr float TooFar = 550.f;
constexpr float MageSpeed = 150.f;
/// Seconds a frame of each cast lasts (fireball, others), a stroke's frame, a charge's frame, the demise's frame.
constexpr float FireballFrame = 0.1f;
constexpr float CastFrame = 0.05f;
constexpr float SwordFrame = 0.02f;
constexpr float ChargeFrame = 0.05f;
constexpr float DemiseFrame = 0.05f;
/// The summon's and teleport's extra mana at their middle.
constexpr float SummonMana = 20.f;
// Comes on top of the cost in Spells, so a full teleport takes 5.5 + 5.5 = 11 mana and a full
// summon 20 + 20 = 40.
constexpr float TeleportMana = 5.5f;
/// The fire wave's pool: the whole arena's floor.
constexpr int FireWaveLength = 2560;
const kinra::Vector2<float> FireWavePlace(1280.f, 590.f);
/// The sorceresses' places, in summon order.
const kinra::Vector2<float> SummonPlaces[] = {{700.f, 250.f}, {1200.f, 200.f}, {1800.f, 350.f}};
/// Teleport targets.
constexpr float ArenaCentre = 1280.f;
constexpr float ArenaRight = 2560.f;
constexpr float TeleportHeight = 225.f;
constexpr float TeleportLeftSpot = 275.f;
// Mirrors the left spot: 2560 - 2285 = 275 from the right end.
constexpr float TeleportRightSpot = 2285.f;

/// Demon: mana a frame, stroke and charge reach, stroke interval, walking speed and rest distance, charge speed.
constexpr float DemonManaGain = 0.2f;
constexpr float SwordReach = 225.f;
// Counted from the start of the last stroke, as swordTimer is reset there and keeps running during
// the stroke.
constexpr float SwordInterval = 1.5f;
constexpr float ChargeDistance = 600.f;
constexpr float ChargeSpeed = 150000.f;
constexpr float DemonSpeed = 150.f;
constexpr float RestDistance = 100.f;
/// The sword sensor: radius and distance in front; the stroke's pool length.
constexpr float SwordRadius = 100.f;
constexpr float SwordOffset = 90.f;
constexpr int StrokePoolLength = 250;
/// Cool-downs after a stroke and a charge that ran out.
constexpr float StrokeCoolDown = -1.f;
constexpr float ChargeCoolDown = -0.8f;

/// The changes of form: their length, the demon's cool-down after it, where and how each form moves.
constexpr float ChangeTime = 3.f;
constexpr float DemonCoolDown = -0.6f;
const kinra::Vector2<float> DemonPlace(1280.f, 450.f);
const kinra::Vector2<float> MagePlace(640.f, 200.f);
constexpr float DemonMaxSpeed = 1000.f;
// Corners relative to the body's centre, 125 wide and 220 high.
const kinra::Vector2<float> DemonHexagon[] = {{-62.5f, -80.f}, {0.f, -110.f}, {62.5f, -80.f},
                                              {62.5f, 80.f},   {0.f, 110.f},  {-62.5f, 80.f}};
/// The dying mage sinks at this speed.
constexpr float SinkSpeed = 100.f;

const char* const DemonSword = "demon_sword";
const char* const DemonCharge = "demon_charge";
const char* const DemonIdle = "demon_idle";

// Gives 0 for 0, so a demon exactly level with the player in x gets no push to either side.
float sign(float value)
{
    return value > 0.f ? 1.f : (value < 0.f ? -1.f : 0.f);
}

// Changes the animation on the sprite in place, unlike replaceMainSprite, which makes a new one; a
// null sprite is skipped.
void play(ombel::Sprite* sprite, const char* name)
{
    if (sprite != nullptr)
        sprite->playAnimation(ombel::DataManager::getInstance()->getAnimation(name, ""));
}

} // namespace

// Adds a height row, a distance row and one row per remembered spell. At y 500, distance 250, full
// mana and nothing remembered, {3, 5, 1, 2, 2} + {-2, -2, 1, 5, -2} = {1, 3, 2, 7, 0}, so the
// teleport wins. With one teleport remembered, {0, 0, 3, -3, 0} makes it {1, 3, 5, 4, 0}, and
// thunder wins.
Boss::Scores Boss::spellScores(float playerY, int distance, const Choices& remembered, float mana)
{
    Scores result{};
    for (std::size_t band = 0; band < std::size(HeightBands); ++band)
    {
        // The limits fall from 480 to 0, so the first one reached is the right row and the search
        // must stop there; otherwise a low player would collect several rows.
        if (playerY >= HeightBands[band])
        {
            for (int s = 0; s < SpellCount; ++s)
                result[s] += HeightScores[band][s];
            break;
        }
    }
    std::size_t row = 0;
    // Each limit belongs to the nearer row: 200 stays in row 0, 201 goes to row 1 and 701 to row
    // 3.
    while (row < std::size(DistanceBands) && distance > DistanceBands[row])
        ++row;
    for (int s = 0; s < SpellCount; ++s)
        result[s] += DistanceScores[row][s];
    for (int choice : remembered)
    {
        // Skips the -1 of an empty memory slot, which would index before the table.
        if (choice < 0 || choice >= SpellCount)
            continue;
        for (int s = 0; s < SpellCount; ++s)
            result[s] += RepetitionScores[choice][s];
    }
    // Has to come after all the sums, or a later bonus could lift a spell he cannot pay for above
    // 0 again.
    for (int s = 0; s < SpellCount; ++s)
    {
        if (mana < Spells[s].mana)
            result[s] = 0;
    }
    return result;
}

// A tie keeps the earlier spell: {3, 5, 5, 0, 0} gives the fire wave. When no score is above 0 the
// answer is the fireball, even with a negative score of its own, so there is always a spell to
// start.
int Boss::pickSpell(const Scores& scores)
{
    int best = Fireball;
    int bestScore = std::max(scores[Fireball], 0);
    for (int s = FireWave; s < SpellCount; ++s)
    {
        if (scores[s] > bestScore)
        {
            best = s;
            bestScore = scores[s];
        }
    }
    return best;
}

// Reads the animation shown right now, so a phase's length follows from the picture started with
// it; work the length out before the picture is replaced.
float Boss::frames() const
{
    return static_cast<float>(shownFrameCount(graphic));
}

void Boss::mageStep()
{
    // May change the phase, so the teleport test below already applies on the frame the teleport
    // is chosen.
    if (phase == BOSS_MAGE)
        chooseSpell();
    tattoos->sf::Sprite::setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(tattooAlpha(mana))));
    // startSpell has stopped the body; returning here keeps the steering from moving it again
    // during the cast.
    if (phase == BOSS_CAST_TELEPORT)
        return;
    const kinra::Vector2<float> player = playerPosition();
    const float dx = player.x - x;
    const float dy = player.y - y;
    const float d = std::sqrt(dx * dx + dy * dy);
    // Scales the offset to MageSpeed: a player 300 px to the right gives (-150, 0). The test d > 0
    // avoids dividing by zero; a mage right on the player stands still, as he does between 350 and
    // 550.
    if (d > 0.f && d <= TooClose)
        setVelocity(-MageSpeed * dx / d, -MageSpeed * dy / d);
    else if (d >= TooFar)
        setVelocity(MageSpeed * dx / d, MageSpeed * dy / d);
    else
        setVelocity(0.f, 0.f);
}

void Boss::chooseSpell()
{
    scores.fill(0);
    // Runs only in BOSS_MAGE, so the time spent casting does not count toward the next choice.
    decisionTimer -= elapsed();
    if (decisionTimer > 0.f)
        return;
    decisionTimer = DecisionInterval;
    const kinra::Vector2<float> player = playerPosition();
    // Both offsets are cut to whole pixels before squaring, so the distance can come out slightly
    // short of the true one.
    const int dx = static_cast<int>(player.x - x);
    const int dy = static_cast<int>(player.y - y);
    const int distance = static_cast<int>(fastSqrt(static_cast<float>(dx * dx + dy * dy)));
    scores = spellScores(player.y, distance, lastChoices, mana);
    const int spell = pickSpell(scores);
    // Shifts from the back so that no entry is overwritten before it is copied: {3, 0, -1} with a
    // new 2 becomes {2, 3, 0}.
    for (int i = Remembered - 1; i > 0; --i)
        lastChoices[i] = lastChoices[i - 1];
    lastChoices[0] = spell;
    startSpell(spell);
}

// Does not reset actionTimer: endCast, becomeMage and finishDeath each leave it at 0 when they
// return to BOSS_MAGE, and the cast's length is counted from there.
void Boss::startSpell(int spell)
{
    const SpellRow& row = Spells[spell];
    phase = row.phase;
    play(graphic, row.mage);
    play(tattoos.get(), row.tattoos);
    if (row.effect != nullptr)
        effect->playAnimation(row.effect);
    if (row.centreEffect && effect->sprite != nullptr)
        effect->sprite->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
    // The fireball is made as its cast begins; runPhase releases the other spells at the middle or
    // end of theirs.
    if (spell == Fireball)
        Ball::cast(this);
    else if (spell == Teleport)
        setVelocity(0.f, 0.f);
    mana -= row.mana;
}

void Boss::demonStep()
{
    // Goes by frames, not seconds, and also during strokes and charges: from 3.5 mana it takes
    // about 483 frames to refill.
    if (mana < FullMana)
        mana += DemonManaGain;
    swordTimer += elapsed();
    demonMove();
}

// Looks at horizontal distance only. The blocks test phase afresh one after another, so a stroke
// or charge started in the first one skips the walking below and keeps the velocity it set.
void Boss::demonMove()
{
    const float dx = playerPosition().x - x;
    const float distance = std::fabs(dx);
    if (phase == BOSS_DEMON_CHASE || phase == BOSS_DEMON_IDLE)
    {
        // Needs both the interval since the last stroke and a finished cool-down; actionTimer is
        // then exactly 0, so the stroke or charge is timed from 0.
        if (distance <= SwordReach && swordTimer >= SwordInterval && actionTimer >= 0.f)
        {
            swordTimer = 0.f;
            setVelocity(0.f, 0.f);
            phase = BOSS_DEMON_SWORD;
            play(graphic, DemonSword);
        }
        else if (distance >= ChargeDistance && actionTimer >= 0.f)
        {
            // The direction is fixed here; demonMove does not steer again until the charge is
            // over.
            setVelocity(ChargeSpeed * sign(dx), 0.f);
            phase = BOSS_DEMON_CHARGE;
            play(graphic, DemonCharge);
        }
    }
    if (phase == BOSS_DEMON_CHASE)
    {
        if (distance >= RestDistance)
        {
            setVelocity(DemonSpeed * sign(dx), 0.f);
        }
        else
        {
            phase = BOSS_DEMON_IDLE;
            setVelocity(0.f, 0.f);
            play(graphic, DemonIdle);
        }
    }
    if (phase == BOSS_DEMON_IDLE && distance >= RestDistance)
    {
        setVelocity(DemonSpeed * sign(dx), 0.f);
        phase = BOSS_DEMON_CHASE;
        demonChasePicture();
    }
}

void Boss::runPhase()
{
    const float dt = elapsed();
    switch (phase)
    {
        case BOSS_DEMON_IDLE:
        case BOSS_DEMON_CHASE:
            // Counts a cool-down up to 0 and stops there: -0.01 plus a 0.016 s frame is cut back
            // to 0, so no leftover shortens the next stroke or charge.
            if (actionTimer < 0.f)
                actionTimer += dt;
            if (actionTimer > 0.f)
                actionTimer = 0.f;
            break;
        case BOSS_DEMON_CHARGE:
            actionTimer += dt;
            // Reached only when the charge touched nobody; a touch already ended it in
            // onBossContact.
            if (actionTimer >= frames() * ChargeFrame)
            {
                actionTimer = ChargeCoolDown;
                phase = BOSS_DEMON_CHASE;
                demonChasePicture();
            }
            break;
        case BOSS_DEMON_SWORD:
        {
            actionTimer += dt;
            const float length = frames() * SwordFrame;
            // Comes before the creation below, which also tests attackHit. Without that test a new
            // sensor would replace the removed one and hurt the player again in the same stroke.
            if (attackHit && hasSwordSensor())
                removeSwordSensor();
            if (actionTimer >= length / 2.f && !hasSwordSensor() && !attackHit)
            {
                const float playerX = playerPosition().x;
                makeSwordSensor(playerX);
                const float side = playerX - x;
                const int direction = side > 0.f ? -1 : (side < 0.f ? 1 : 0);
                kinra::BoundingShape* shape = nullptr;
                bodies.front()->getBoundingShapeTo(shape);
                // Drops the pool from the body's centre to its lower edge; without a shape it
                // starts at the centre.
                const float halfHeight = shape != nullptr ? shape->getShape()->getHeight() / 2.f : 0.f;
                Pool::spawn(direction, StrokePoolLength, kinra::Vector2<float>(x, y + halfHeight), true);
            }
            if (actionTimer >= length)
            {
                actionTimer = StrokeCoolDown;
                removeSwordSensor();
                // Cleared for the next stroke, which would otherwise get neither sensor nor pool.
                attackHit = false;
                phase = BOSS_DEMON_CHASE;
                demonChasePicture();
            }
            break;
        }
        // Neither mageStep nor demonStep runs in the two changes of form, so only this timer
        // carries them on.
        case BOSS_TO_DEMON:
            actionTimer += dt;
            if (actionTimer >= ChangeTime)
                becomeDemon();
            break;
        case BOSS_TO_MAGE:
            actionTimer += dt;
            if (actionTimer >= ChangeTime)
                becomeMage();
            break;
        case BOSS_MAGE:
            break;
        case BOSS_CAST_THUNDER:
            actionTimer += dt;
            if (actionTimer >= frames() * CastFrame)
            {
                endCast();
                // Aims at where the player stands when the cast ends, so he can move away while it
                // lasts.
                Lightning::strike(playerPosition());
            }
            break;
        case BOSS_CAST_FIREBALL:
            actionTimer += dt;
            if (actionTimer >= frames() * FireballFrame)
                endCast();
            break;
        case BOSS_CAST_FIRE_WAVE:
            actionTimer += dt;
            if (actionTimer >= frames() * CastFrame)
            {
                endCast();
                Pool::spawn(0, FireWaveLength, FireWavePlace, true);
            }
            break;
        case BOSS_CAST_SUMMON:
        case BOSS_CAST_TELEPORT:
        {
            actionTimer += dt;
            // Taken before endCast swaps the sprite, after which frames() would count the idle
            // animation.
            const float length = frames() * CastFrame;
            if (actionTimer >= length / 2.f && !castEffectDone)
            {
                if (phase == BOSS_CAST_SUMMON)
                    castSummon();
                else
                    castTeleport();
                // Keeps the second half of the cast from summoning or teleporting, and paying,
                // again every frame.
                castEffectDone = true;
            }
            if (actionTimer >= length)
            {
                endCast();
                castEffectDone = false;
            }
            break;
        }
        case BOSS_DYING:
            actionTimer += dt;
            // Replaces the velocity mageStep set earlier in the same frame, so he sinks straight
            // down.
            setVelocity(0.f, SinkSpeed);
            if (actionTimer >= frames() * DemiseFrame)
                finishDeath();
            break;
        default:
            break;
    }
}

void Boss::endCast()
{
    actionTimer = 0.f;
    phase = BOSS_MAGE;
    mageIdlePictures();
}

// The boss trades places with one sorceress, so he must be picked out again. With chosen at 2 he
// goes to (1200, 200), the second sorceress takes his old spot, and the others stand at (700, 250)
// and (1800, 350).
void Boss::castSummon()
{
    const int chosen = gameRand() % 3 + 1;
    for (int k = 1; k <= 3; ++k)
    {
        auto sorceress = std::make_unique<MinionSorceress>();
        // Fetched before the move below, which leaves the unique_ptr empty.
        kinra::PhysicObject* body = sorceress->bodies.front();
        addCharacter(std::move(sorceress));
        const kinra::Vector2<float>& place = SummonPlaces[k - 1];
        if (k == chosen)
        {
            // Must come before the boss is moved, or the sorceress would land on his new place.
            body->setPosition(bodyCentre(), true);
            bodies.front()->setPosition(place, true);
        }
        else
        {
            body->setPosition(place, true);
        }
    }
    mana -= SummonMana;
}

// First finds the nearer edge of the screen, then goes to the arena's centre if he is closer to
// that side's wall than to the centre, else to the spot on the far side. With the view centred at
// 1280 in a 1280 wide window, x 1700 is nearer the right edge (220 against 1060) but nearer the
// centre (420 against 860), so he goes to 275.
void Boss::castTeleport()
{
    const float bx = bodyCentre().x;
    const sf::FloatRect view = cameraView();
    const float cx = view.left + view.width / 2.f;
    const float halfWindow = static_cast<float>(ombel::SFMLManager::getInstance()->getWindowWidth() / 2);
    float target = 0.f;
    if (std::fabs(bx - (cx + halfWindow)) < std::fabs(bx - (cx - halfWindow)))
        target = std::fabs(bx - ArenaCentre) > std::fabs(bx - ArenaRight) ? ArenaCentre : TeleportLeftSpot;
    else
        target = std::fabs(bx - ArenaCentre) > std::fabs(bx) ? ArenaCentre : TeleportRightSpot;
    bodies.front()->setPosition(kinra::Vector2<float>(target, TeleportHeight), true);
    mana -= TeleportMana;
}

// With the demon at x 1000 and the player to his right, the circle is centred at 1090 and spans
// 990 to 1190. addBody puts it behind the main body, where hasSwordSensor and removeSwordSensor
// expect it.
void Boss::makeSwordSensor(float playerX)
{
    auto* sensor = new kinra::Sensor(new kinra::BoundingCircle(SwordRadius));
    sensor->setPosition(kinra::Vector2<float>(x + SwordOffset * sign(playerX - x), y), true);
    addBody(sensor, PhysicsGroup::BossAttack, &Boss::onBossAttackContact, false);
}

// Does nothing without a sensor, so the end of a stroke and the death can call it freely. The
// pointer leaves the list before the body is released, so bodies holds no released one.
void Boss::removeSwordSensor()
{
    if (!hasSwordSensor())
        return;
    kinra::PhysicObject* sensor = bodies.back();
    bodies.pop_back();
    releaseBody(sensor);
}

void Boss::becomeDemon()
{
    actionTimer = DemonCoolDown;
    phase = BOSS_DEMON_CHASE;
    // The cast relies on the constructor having made the main body a DynamicObject.
    auto* body = static_cast<kinra::DynamicObject*>(bodies.front());
    body->setBoundingShape(new kinra::BoundingConvex(DemonHexagon, static_cast<unsigned>(std::size(DemonHexagon))));
    body->setPosition(DemonPlace, true);
    body->gravityEnabled = true;
    body->setMaxSpeed(DemonMaxSpeed);
    body->setLinearVelocity(kinra::Vector2<float>(0.f, 0.f));
    demonChasePicture();
    // Empty sprites instead of null: update and facePlayer use tattoos without a check.
    tattoos = std::make_unique<ombel::Sprite>();
    effect = std::make_unique<EffectSprite>();
    // Copied at once because update still turns the pictures toward the player from x in this
    // frame.
    const kinra::Vector2<float> centre = bodyCentre();
    x = centre.x;
    y = centre.y;
    z = Depth;
    graphic->setPosition(centre, 1);
}

// Undoes becomeDemon on the same body: rectangle, no gravity, the mage's speed limit. Velocity is
// left alone, since mageStep sets it on the next frame.
void Boss::becomeMage()
{
    actionTimer = 0.f;
    mana = FullMana;
    phase = BOSS_MAGE;
    mageIdlePictures();
    auto* body = static_cast<kinra::DynamicObject*>(bodies.front());
    body->setBoundingShape(new kinra::BoundingConvex(MageWidth, MageHeight));
    body->setPosition(MagePlace, true);
    body->gravityEnabled = false;
    body->setMaxSpeed(MageMaxSpeed);
    const kinra::Vector2<float> centre = bodyCentre();
    x = centre.x;
    y = centre.y;
    z = Depth;
    graphic->setPosition(centre, 1);
}

void Boss::finishDeath()
{
    actionTimer = 0.f;
    mageIdlePictures();
    phase = BOSS_MAGE;
    // The fight is over: the body leaves the world's tests until the next fight switches it on.
    setVelocity(0.f, 0.f);
    // The body is switched off rather than removed, because bodies.front() is used throughout
    // without a check.
    bodies.front()->setActive(false);
    requestState(STATE_ENDING);
}
