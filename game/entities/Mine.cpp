/*
 * Drives the collapse through two counters that step forward: state for the countdown and
 * rockState for the boulder. Sensor callbacks set them going, and update does the rest in a fixed
 * order: time and collapse first, then stones, then the boulder, so a boulder released by the
 * clock starts falling in the same frame. The mine keeps its physics bodies itself but hands its
 * pictures to the objects list, so a picture's entity is checked with live before it is touched
 * later.
 */
#include "game/entities/Mine.h"

#include "Core/DataManager.h"
#include "Physics/BoundingConvex.h"
#include "Physics/ColliderObject.h"
#include "Physics/Sensor.h"
#include "game/common/DataPaths.h"
#include "game/entities/BodyPictures.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/EntityServices.h"
#include "game/entities/FallingStone.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerKindRegistry.h"
#include "graphics/Sprite.h"
#include "graphics/Text.h"
#include "levelnumbers/Level1.h"

#include <cstdio>
#include <memory>

namespace
{

const char* const BeamAnimationFile = "Asset/Item/animation_poutre/Poutre.anm";
const char* const BeamAnimation = "POUTRE";
const char* const RockImage = "roche_mine8";
const char* const CountdownFont = "viking_font";
constexpr float CountdownSize = 160.f;
const kinra::Vector2<float> CountdownOffset(-165.f, -320.f);
constexpr int CountdownMs = 12000;
/// The boulder falls at the latest this long before the end.
constexpr int RockLatestMs = 1000;
/// Stones keep dropping this long after the collapse.
constexpr int StonesAfterCollapseMs = 1000;
/// What the countdown and the collapse divide the stone interval by.
constexpr int IntervalDivisor = 5;
// Scales are in hundredths with the bound excluded, so the countdown's stones run from 0.25 to
// 0.54, small enough to fade.
constexpr int CountdownScaleMin = 25;
constexpr int CountdownScaleMax = 55;
// The collapse raises the smallest scale alone and leaves the bound at 55; FallingStone takes the
// distance of the two, 145, so these stones run from 2.00 to 3.44 and do not fade.
constexpr int CollapseScaleMin = 200;

// The beams and the boulder: levelnumbers::level1::mine, which the generator draws their pictures and galleries from.
namespace Numbers = levelnumbers::level1::mine;
const kinra::Vector2<float> BeamSize(Numbers::BeamSensor.x, Numbers::BeamSensor.y);
const kinra::Vector2<float> TriggerSize(30.f, 150.f);
const kinra::Vector2<float> TriggerCentre(16184.f, 1626.f);

/// Where stones drop: from (x, y), x + a random offset below width.
struct StoneZone
{
    int x;
    int y;
    int width;
};
// Offsets stop one short of the width: the first zone drops stones at x 15730 to 15838. A width
// must not be 0, since spawnStones takes a remainder by it.
const StoneZone StoneZones[] = {{15730, 2413, 109}, {15960, 2642, 243}, {16203, 2394, 202}, {16315, 1861, 195},
                                {16220, 1877, 300}, {15893, 1540, 240}, {16138, 1558, 230}, {16418, 1558, 260}};
constexpr int ZoneCount = static_cast<int>(sizeof(StoneZones) / sizeof(StoneZones[0]));

/// Files body in group (made when missing) at centre.
void file(kinra::PhysicObject* body, int group, kinra::Vector2<float> centre)
{
    body->setPhysicGroupId(group);
    body->setPosition(centre, true);
}

} // namespace

Mine::Mine()
{
    ombel::DataManager* data = ombel::DataManager::getInstance();
    // A missing file leaves the beams without picture; the sequence runs all the same.
    static_cast<void>(data->loadAnimation(dataFile(BeamAnimationFile), "General"));

    for (std::size_t i = 0; i < beams.size(); ++i)
    {
        MineBeam& beam = beams[i];
        const Numbers::Beam& place = Numbers::Beams[i];
        beam.mine = this;
        beam.sensor = new kinra::Sensor(new kinra::BoundingConvex(BeamSize.x, BeamSize.y));
        beam.sensor->collisionCallback = &Mine::onBeamHit;
        // The sensor keeps the address of this array element, so the records must stay where they
        // are while the sensors live.
        beam.sensor->setUserData(&beam);
        file(beam.sensor, PhysicsGroup::Mine, kinra::Vector2<float>(place.centre.x, place.centre.y));

        beam.sprite = new ombel::Sprite(data->getAnimation(BeamAnimation, ""));
        beam.sprite->setScale(place.scale, place.scale);
        beam.sprite->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
        // Held on its first picture state until onBeamHit resumes it, so the beam stands intact
        // before the blow.
        beam.sprite->pauseAnimation();
        auto entity = std::make_unique<Entity>(place.centre.x, place.centre.y, FrontOfPlayerDepth);
        entity->graphic = beam.sprite;
        // The plain pointer is taken before the move below gives the entity away; from then on it
        // must pass live before use.
        beam.entity = entity.get();
        addObject(std::move(entity));
    }

    rockTrigger = new kinra::Sensor(new kinra::BoundingConvex(TriggerSize.x, TriggerSize.y));
    rockTrigger->collisionCallback = &Mine::onRockTrigger;
    rockTrigger->setUserData(this);
    file(rockTrigger, PhysicsGroup::CaveTriggers, TriggerCentre);

    auto* rockSprite = new ombel::Sprite(data->getImage(RockImage));
    rockSprite->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
    const kinra::Vector2<float> rockStart(static_cast<float>(rockX), static_cast<float>(rockY));
    rockSprite->setScale(Numbers::RockScale, Numbers::RockScale);
    auto rockEntity = std::make_unique<Entity>(0.f, 0.f, 0.f);
    rockEntity->graphic = rockSprite;
    rockEntity->setPosition(rockStart.x, rockStart.y, FrontOfPlayerDepth);
    // Centred on its body from its making (the entity's placing takes the picture's corner for its origin).
    rockSprite->setPosition(rockStart, 1);
    rock = rockEntity.get();
    addObject(std::move(rockEntity));

    // As large as the boulder is drawn: what stops the hero is the rock he sees.
    rockCollider = new kinra::ColliderObject(
        new kinra::BoundingConvex(static_cast<float>(rockSprite->getWidth()) * Numbers::RockScale,
                                  static_cast<float>(rockSprite->getHeight()) * Numbers::RockScale));
    file(rockCollider, PhysicsGroup::LevelColliders, rockStart);
}

// The beam and boulder entities are not deleted here, because the objects list owns them.
Mine::~Mine()
{
    releaseBody(rockCollider);
    rockCollider = nullptr;
    ombel::DataManager* data = ombel::DataManager::getInstance();
    for (std::size_t i = 0; i < beams.size(); ++i)
    {
        releaseBody(beams[i].sensor);
        beams[i].sensor = nullptr;
        data->unloadImage("PilierMine" + std::to_string(i + 1), nullptr, false);
    }
    releaseBody(rockTrigger);
    rockTrigger = nullptr;
    // A mine deleted during the countdown has not reached the collapse that would stop the
    // shaking.
    setCameraShaking(false);
}

void Mine::update()
{
    const float dt = elapsed();
    const int dtMs = static_cast<int>(dt * 1000.f);
    if (state >= 1)
    {
        timeLeftMs -= dtMs;
        // The state test makes the collapse happen once, although the time left stays below 0 in
        // the frames that follow.
        if (timeLeftMs <= 0 && state == 1)
        {
            state = 2;
            stoneScaleMin = CollapseScaleMin;
            // Second division: the countdown already brought 350 ms down to 70, and this brings it
            // to 14.
            stoneIntervalMs /= IntervalDivisor;
            setCameraShaking(false);
            Player* player = currentPlayer();
            // Left of the boulder's column counts as inside the mine; a player at rockX or beyond
            // survives.
            if (player != nullptr && player->x < static_cast<float>(rockX))
                player->health = 0;
        }
        // Skipped below 0, where the digits would carry minus signs.
        if (timeLeftMs >= 0)
            drawCountdown();
        // The rockState test leaves a boulder alone that the trigger has already released or that
        // is down.
        if (timeLeftMs < RockLatestMs && rockState == 0)
            rockState = 1;
    }
    // Stones also drop while the mine is intact, since state is 0 then; they end once the time
    // left is below -1000.
    if (!(state == 2 && timeLeftMs < -StonesAfterCollapseMs))
        spawnStones(dtMs);
    updateRock(dt);
}

void Mine::draw() {}

void Mine::declareBodyPictures(BodyPictures& pairs) const
{
    pairs.add("MineBoulder", rockCollider, live(rock) ? rock->graphic : nullptr);
}

void Mine::startCollapse()
{
    // Each beam calls this. Without the test a second beam would restart the clock and cut the
    // interval again, from 70 ms to 14.
    if (state >= 1)
        return;
    state = 1;
    timeLeftMs = CountdownMs;
    setCameraShaking(true);
    stoneIntervalMs /= IntervalDivisor;
    stoneScaleMin = CountdownScaleMin;
    stoneScaleMax = CountdownScaleMax;
}

std::string Mine::countdownText(int ms)
{
    char text[32];
    // For 11987 ms the seconds are 11 and the rest 987 / 10 = 98, shown as "11:98". Expects ms of
    // 0 or more.
    std::snprintf(text, sizeof(text), "%02d:%02d", ms / 1000, (ms % 1000) / 10);
    return text;
}

kinra::Vector2<float> Mine::countdownPosition(kinra::Vector2<float> viewCentre)
{
    // The offset is in view units, so the text follows the shaking or scrolling camera: a centre
    // of (1000, 800) gives (835, 480).
    return viewCentre + CountdownOffset;
}

void Mine::drawCountdown()
{
    const std::string shown = countdownText(timeLeftMs);
    ombel::Text text(shown);
    if (const sf::Font* font = ombel::DataManager::getInstance()->getFont(CountdownFont, "General"))
        text.setFont(*font);
    text.setCharacterSize(static_cast<unsigned>(CountdownSize));
    const sf::FloatRect view = cameraView();
    text.setPosition(
        countdownPosition(kinra::Vector2<float>(view.left + view.width / 2.f, view.top + view.height / 2.f)), 1);
    drawText(&text, "countdown " + shown);
}

void Mine::spawnStones(int dtMs)
{
    stoneTimerMs += dtMs;
    // Several stones may drop in one long frame: 50 ms at an interval of 14 gives three and keeps
    // 8 ms. The test for a positive interval prevents an endless loop, as subtracting 0 would
    // never empty the timer.
    while (stoneIntervalMs > 0 && stoneTimerMs >= stoneIntervalMs)
    {
        const StoneZone& zone = StoneZones[gameRand() % ZoneCount];
        const int offset = gameRand() % zone.width;
        addObject(std::make_unique<FallingStone>(
            kinra::Vector2<float>(static_cast<float>(zone.x + offset), static_cast<float>(zone.y)), stoneScaleMax,
            stoneScaleMin));
        // Subtracting the interval instead of clearing the timer carries the remainder over, so
        // the average rate does not depend on the frame length.
        stoneTimerMs -= stoneIntervalMs;
    }
}

void Mine::updateRock(float dt)
{
    // The body's position is the boulder's true one; the picture is copied from it and may be gone
    // while the body still falls and blocks.
    kinra::Vector2<float> centre = rockCollider->getPosition();
    if (rockState == 1)
    {
        centre.y += static_cast<float>(rockSpeed) * dt;
        if (centre.y >= static_cast<float>(rockStopY))
            rockState = 2;
    }
    rockCollider->setPosition(centre, true);
    if (!live(rock))
        return;
    rock->setPosition(centre.x, centre.y, FrontOfPlayerDepth);
    // Must follow the entity's own placing, which would leave the picture set by its corner and
    // not its centre.
    if (rock->graphic != nullptr)
        rock->graphic->setPosition(centre, 1);
}

int Mine::onBeamHit(kinra::PhysicObject* self, kinra::PhysicObject* other)
{
    if (self == nullptr || other == nullptr || other->getPhysicGroupId() != PhysicsGroup::PlayerSword)
        return 0;
    auto* beam = static_cast<MineBeam*>(self->getUserData());
    if (beam == nullptr)
        return 0;
    if (live(beam->entity) && beam->sprite != nullptr)
        beam->sprite->resumeAnimation();
    // The sensor is only switched off and loses its callback, so one beam breaks once; it is
    // released later by the destructor.
    self->setActive(false);
    self->collisionCallback = nullptr;
    // For a second or third beam this changes nothing, but the beam's animation above still plays.
    beam->mine->startCollapse();
    return 0;
}

int Mine::onRockTrigger(kinra::PhysicObject* self, kinra::PhysicObject* other)
{
    if (self == nullptr || other == nullptr)
        return 0;
    auto* mine = dynamic_cast<Mine*>(Entity::fromUserData(self->getUserData()));
    if (mine != nullptr && mine->rockState == 0)
        mine->rockState = 1;
    return 0;
}

bool Mine::live(const Entity* entity)
{
    // The pointer may be stale, so it is looked up and not dereferenced here; the cast only fits
    // the lookup's parameter.
    return entity != nullptr && Entity::fromUserData(const_cast<Entity*>(entity)) != nullptr;
}
