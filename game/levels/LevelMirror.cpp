/*
 * Runs a top-view room where a beam from a window, carried on by mirrors, must burn two vampires
 * in turn before the exit opens. Each update aims the camera travels, reads the hero's actions,
 * traces the beam, then lets the burn values decide between a failed attempt and a kill. The steps
 * share beamOn, the two burn values, storyStep, attemptState and shadowState, so their order
 * within update matters. A vampire counts as gone once its position is moved to x 0, which unlocks
 * burning the second one and finally the way out.
 */
#include "game/levels/LevelMirror.h"

#include "Core/DataManager.h"
#include "Core/InputManager.h"
#include "Core/KeyState.h"
#include "Core/Keyboard.h"
#include "Physics/PhysicManager.h"
#include "Physics/Sensor.h"
#include "game/common/DataPaths.h"
#include "game/common/ProgramState.h"
#include "game/enemies/Vampire.h"
#include "game/entities/Entity.h"
#include "game/entities/EntityServices.h"
#include "game/entities/Mirror.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerTop.h"
#include "game/entities/Pnj.h"
#include "game/levels/LevelKit.h"
#include "game/levels/mirror/FailureTravel.h"
#include "game/levels/mirror/IntroTravel.h"
#include "game/levels/mirror/MirrorControls.h"
#include "game/levels/mirror/MirrorRoomTable.h"
#include "game/levels/mirror/MirrorStage.h"
#include "game/levels/mirror/Nanmor.h"
#include "game/levels/mirror/TravelPath.h"
#include "game/states/Camera.h"
#include "game/states/CameraPath.h"
#include "game/states/GameManager.h"
#include "game/states/LevelTransition.h"
#include "graphics/Sprite.h"

#include <cmath>
#include <string>

namespace
{

const char* const Group = "General";

// The room's pictures and curtain animations, in load order.
const LevelKit::Resource Resources[] = {
    LevelKit::image("TestBack", "Level/Mirror/Background/TestBack.png"),
    LevelKit::image("mir", "Asset/Item/miroir.png"),
    LevelKit::image("lum", "Asset/Fx/lum.png"),
    LevelKit::image("Bandes", "Asset/Interface/Bandes.png"),
    LevelKit::image("Rideau1", "Asset/Item/Animation_rideau/Animation_rideau1.png"),
    LevelKit::image("Zone1", "Asset/Interface/Ombre1.png"),
    LevelKit::image("Zone2", "Asset/Interface/Ombre2.png"),
    LevelKit::animation("Asset/Item/Animation_rideau/Animation_Rideau.anm"),
    LevelKit::animation("Asset/Item/Animation_Rideau_Reverse/Animation_Rideau_Reverse.anm"),
};
/// Loaded when the trap door is made; it stays loaded after the room.
const LevelKit::Resource TrapDoorRow =
    LevelKit::kept(LevelKit::animation("Asset/Item/animation_trappe/animation_trappe.anm"));
const char* const SparkImage = "img1";
const char* const SparkFile = "Asset/Fx/img1.png";

const char* const TrapDoorAnimation = "Trappe";
const char* const BeamPicture = "lum";

const kinra::Vector2<float> TrapDoorPlace(1007.f, 13.f);
constexpr int RoomTries = 3;
constexpr float SparkSpread = 5.f;

// The exit: size then centre.
constexpr float ExitSize = 100.f;
const kinra::Vector2<float> ExitPlace(1200.f, 150.f);

// A kill's and a return's travel: one segment, between the hero and the vampire's place.
constexpr int KillSegments = 1;

// Storage of the story and the shadows.
constexpr int KilledFirst = 3;
constexpr int KilledSecond = 4;
// Matches neither kill step, so update stops calling runReturn.
constexpr int StoryDone = 10;
// shadowState counts the zones lifted: 0 draws both, 1 only the second, 2 none.
constexpr int FirstShadowGone = 1;
constexpr int ShadowsGone = 2;
// Values of attemptState: the two failures select a travel in runFailures, and FailureOver selects
// none.
constexpr int FailedFirst = 1;
constexpr int FailedSecond = 2;
constexpr int FailureOver = 3;

// The beam's picture: its relative origin, width scale, and height scale per unit (a picture 16 high).
const kinra::Vector2<float> BeamOrigin(0.5f, 1.f);
constexpr float BeamWidthScale = 0.3f;
constexpr float BeamHeightScale = 0.0625f;

// Sparks: the box around the vampire they start in, and their emitter values.
constexpr int SparkWidth = 150;
constexpr int SparkHeight = 200;
constexpr float SparkGravity = -0.2f;
constexpr float SparkSpeed = 0.5f;
constexpr int SparkDecay = 5;

const kinra::Vector2<float> Vampire1Place(MirrorRoom::Vampire1X, MirrorRoom::Vampire1Y);
const kinra::Vector2<float> Vampire2Place(MirrorRoom::Vampire2X, MirrorRoom::Vampire2Y);

// The exact comparison works because runKill assigns 0 itself; a living vampire must therefore
// never stand at x 0.
bool gone(const Vampire* vampire)
{
    return vampire->position.x == 0.f;
}

// Without a player this gives the origin, so callers need no null check.
kinra::Vector2<float> heroPlace()
{
    Player* player = currentPlayer();
    return player != nullptr ? kinra::Vector2<float>(player->x, player->y) : kinra::Vector2<float>(0.f, 0.f);
}

void drawSprite(const std::unique_ptr<ombel::Sprite>& sprite, const char* kind)
{
    drawGraphic(sprite.get(), kind);
}

} // namespace

std::vector<TalkBox> LevelMirror::talkBoxes()
{
    return Nanmor::talkBoxes();
}

// The order is fixed: the player's kind is switched before the hero is fetched as PlayerTop, the
// files are loaded before sprites ask for them, and the stage, vampires and nanmor exist before
// the travels that refer to them.
LevelMirror::LevelMirror()
{
    switchPlayerKind(GROUP_TOP_VIEW);
    kinra::PhysicManager::getInstance()->setGravity(kinra::Vector2<float>(0.f, 0.f));

    LevelKit::load(Resources);

    PlayerTop* hero = currentPlayerAs<PlayerTop>();
    if (hero != nullptr)
    {
        hero->loadLevelSprite();
        // The hero's health holds the number of tries in this room.
        hero->health = RoomTries;
    }

    Particles::loadImage(SparkImage, dataFile(SparkFile));
    buildPictures();
    particles.directionGiven = true;
    particles.spread = SparkSpread;
    // While this is not 0, update does not snap the camera to the hero.
    cameraFollowLocked = 1;

    buildCast();
    buildTravels();
    buildExit();
}

void LevelMirror::buildPictures()
{
    ombel::DataManager* data = ombel::DataManager::getInstance();
    stage = std::make_unique<MirrorStage>();
    shadowZone1 = std::make_unique<ombel::Sprite>(data->getImage("Zone1", Group));
    shadowZone1->setPosition(kinra::Vector2<float>(0.f, 0.f), 1);
    shadowZone2 = std::make_unique<ombel::Sprite>(data->getImage("Zone2", Group));
    shadowZone2->setPosition(kinra::Vector2<float>(0.f, 0.f), 1);
    beamSprite = std::make_unique<ombel::Sprite>(data->getImage(BeamPicture, Group));
    // The origin is the middle of the picture's bottom edge, so placing the sprite at a segment's
    // start lets it turn and stretch from there.
    beamSprite->setRelativeOrigin(BeamOrigin);
}

void LevelMirror::buildCast()
{
    // Ownership goes to addCharacter; the field is a plain pointer that the destructor leaves
    // alone.
    vampire1 = addCharacter(std::make_unique<Vampire>(MirrorRoom::Vampire1X, MirrorRoom::Vampire1Y));
    vampire2 = addCharacter(std::make_unique<Vampire>(MirrorRoom::Vampire2X, MirrorRoom::Vampire2Y));
    controls = std::make_unique<MirrorControls>();
    windowMirror =
        std::make_unique<Mirror>(MirrorRoom::BeamStartX, MirrorRoom::BeamStartY, MirrorRoom::WindowMirrorHalf);
    nanmor = Nanmor::addCalling();
}

void LevelMirror::buildTravels()
{
    intro = std::make_unique<IntroTravel>(*stage);
    for (std::size_t vampire = 0; vampire < kills.size(); ++vampire)
    {
        // One segment needs two points, 0 and 1, which aimTravels fills in each frame.
        kills[vampire] = std::make_unique<TravelPath>(KillSegments);
        returns[vampire] = std::make_unique<TravelPath>(KillSegments);
    }
    failures[0] = std::make_unique<FailureTravel>(*vampire1, Vampire1Place, true, *stage);
    failures[1] = std::make_unique<FailureTravel>(*vampire2, Vampire2Place, false, *stage);
}

void LevelMirror::buildExit()
{
    exitSensor = LevelKit::addTrigger(LevelKit::makeSensor(
        LevelKit::rectangle(ExitSize, ExitSize), {ExitPlace, PhysicsGroup::LevelExits, &levelMirrorExitCallback}));
    // Off until openTheWay, or the hero could leave with a vampire still standing.
    exitSensor->setActive(false);

    // A missing file is reported by the resource manager; the trap door then shows nothing.
    static_cast<void>(LevelKit::load(TrapDoorRow));
    trapDoor = addObject(std::make_unique<Entity>(TrapDoorPlace.x, TrapDoorPlace.y, 0.f));
    trapDoor->graphic = new ombel::Sprite(ombel::DataManager::getInstance()->getAnimation(TrapDoorAnimation, ""));
    trapDoor->graphic->setPosition(TrapDoorPlace, 1);
    // Held still until openTheWay resumes it.
    trapDoor->graphic->pauseAnimation();
}

LevelMirror::~LevelMirror()
{
    controls.reset();
    windowMirror.reset();
    stage.reset();
    shadowZone1.reset();
    shadowZone2.reset();
    beamSprite.reset();
    intro.reset();
    for (std::size_t vampire = 0; vampire < kills.size(); ++vampire)
    {
        kills[vampire].reset();
        returns[vampire].reset();
    }
    for (auto& failure : failures)
        failure.reset();
    // A travel left running must not keep the next level's camera still.
    cameraFollowLocked = 0;
    // Comes after the sprites above are gone, since they show these pictures. The trap door's
    // animation is not in this table and stays loaded.
    LevelKit::unload(Resources);
}

const std::vector<Mirror*>& LevelMirror::segments() const
{
    // The controls own this list, so the reference is good only while they exist.
    return controls->mirrors;
}

const TravelPath& LevelMirror::travel(Travel which) const
{
    switch (which)
    {
        case IntroOut:
            return intro->wayOut();
        case IntroBack:
            return intro->wayBack();
        case Kill1:
        case Kill2:
            return *kills[which == Kill1 ? 0 : 1];
        case Return1:
        case Return2:
            return *returns[which == Return1 ? 0 : 1];
        // Every value not named above lands here, and anything but Fail1 gives the second failure.
        default:
            return failures[which == Fail1 ? 0 : 1]->travel();
    }
}

int LevelMirror::runningTravel() const
{
    // If several travels run at once, the one with the lowest number is reported.
    for (int which = 0; which < TravelCount; ++which)
        if (travel(static_cast<Travel>(which)).running())
            return which;
    return -1;
}

// Runs every frame so that the travels start or end where the hero stands now. The vampires' ends
// use the fixed places rather than their positions, because runKill moves a dead vampire to the
// origin.
void LevelMirror::aimTravels()
{
    const kinra::Vector2<float> hero = heroPlace();
    const kinra::Vector2<float> friendPlace(nanmor->x, nanmor->y);
    const kinra::Vector2<float> places[] = {Vampire1Place, Vampire2Place};
    for (std::size_t vampire = 0; vampire < kills.size(); ++vampire)
    {
        kills[vampire]->setPoint(0, hero);
        kills[vampire]->setPoint(1, places[vampire]);
        returns[vampire]->setPoint(0, places[vampire]);
        returns[vampire]->setPoint(1, hero);
        failures[vampire]->aim(hero, friendPlace);
    }
}

void LevelMirror::draw()
{
    // The world goes first so that the shadow zones cover it.
    drawWorld();
    if (shadowState == 0)
        drawSprite(shadowZone1, "shadow");
    if (shadowState == 0 || shadowState == FirstShadowGone)
        drawSprite(shadowZone2, "shadow");
}

void LevelMirror::update()
{
    // Must precede the travels, which ask for the bands during the frame; drawBands comes after
    // all of them.
    stage->beginFrame();
    aimTravels();
    animateHero();
    workWindow();

    controls->update(gone(vampire1));
    controls->updateSegments();

    // Traced before the test for a miss, so a burn made in this very frame already counts.
    if (beamOn)
        traceBeam();

    // A lit beam with no burn begun is a failed attempt. The second vampire is judged only once
    // the first is gone; until then the first one's burn decides.
    if (beamOn && gone(vampire1) && burn2 <= MirrorRoom::BurnStart)
        attemptState = FailedSecond;
    else if (beamOn && burn1 <= MirrorRoom::BurnStart)
        attemptState = FailedFirst;

    updateSparks();
    runFailures();

    if (intro->running())
        intro->update(heroPlace(), kinra::Vector2<float>(nanmor->x, nanmor->y), storyStep);

    // Finishing the first kill clears beamOn, so the second kill's test just below fails in the
    // same frame even though the first vampire is now gone.
    if (beamOn && burn1 > MirrorRoom::BurnStart)
        runKill(*kills[0], vampire1, burn1, KilledFirst);
    if (beamOn && gone(vampire1) && burn2 > MirrorRoom::BurnStart)
        runKill(*kills[1], vampire2, burn2, KilledSecond);

    // Read after the kills, so a return starts in the frame its kill is recorded.
    if (storyStep == KilledFirst)
        runReturn(*returns[0]);
    else if (storyStep == KilledSecond)
        runReturn(*returns[1]);
    drawOverlay();
    stage->drawBands();

    // Also after the kills: the second death opens the exit in the same frame.
    openTheWay();

    // Centred on the hero within the room's screens: the view never shows beyond the room's closed sides.
    if (cameraFollowLocked == 0)
        Camera::getInstance()->snapToPlayer();

    GameManager::getInstance()->update();
    vampire1->update();
    vampire2->update();
}

void LevelMirror::animateHero()
{
    PlayerTop* hero = currentPlayerAs<PlayerTop>();
    if (hero == nullptr || hero->graphic == nullptr)
        return;
    if (hero->moving)
    {
        // The angle is measured from the vector (0, 1). It is refreshed only while the hero moves,
        // so a standing hero keeps facing the last way.
        hero->aimAngle = hero->getAimDirection().getAngle(kinra::Vector2<float>(0.f, 1.f));
        hero->graphic->setRotation(hero->aimAngle);
        hero->graphic->resumeAnimation();
    }
    else
    {
        hero->graphic->pauseAnimation();
    }
}

void LevelMirror::workWindow()
{
    const kinra::Vector2<float> place = heroPlace();
    // The edges of the window's area are excluded, and once both vampires are gone interacting
    // here does nothing.
    if (place.x > MirrorRoom::WindowLeft && place.x < MirrorRoom::WindowRight && place.y > MirrorRoom::WindowTop &&
        place.y < MirrorRoom::WindowBottom && playerActions().interact != 0 && (!gone(vampire1) || !gone(vampire2)))
    {
        beamOn = true;
        // Stops the hero's walk while the beam plays out; runReturn sets moving again.
        if (PlayerTop* hero = currentPlayerAs<PlayerTop>())
            hero->moving = false;
        stage->playCurtain(MirrorStage::CurtainOpens);
    }

    const ombel::Keyboard* keyboard = ombel::InputManager::getInstance()->getKeyboard(0);
    if (keyboard != nullptr && keyboard->getUpState() == ombel::KeyState::Pressed)
        beamOn = true;
}

void LevelMirror::updateSparks()
{
    particles.updateParticles();
    // Counts down so that a removal leaves the indices still to be visited valid; three particles
    // are checked as 2, 1, 0, and an empty list is skipped. A life of exactly 0 is kept.
    for (std::size_t i = particles.particles.size(); i-- > 0;)
        if (particles.particles[i].life < 0)
            particles.removeParticle(i);
    particles.drawParticles();
}

// Runs once per frame. Until the chosen travel reports its end, nothing else changes; then the
// beam goes out, the marks are reset and attemptState leaves the failure values, so the travel is
// not run again until a new beam misses.
void LevelMirror::runFailures()
{
    FailureTravel* failure = nullptr;
    if (attemptState == FailedFirst && beamOn)
        failure = failures[0].get();
    else if (attemptState == FailedSecond)
        failure = failures[1].get();
    if (failure == nullptr || !failure->update())
        return;
    beamOn = false;
    attemptState = FailureOver;
    controls->resetMarks();
}

void LevelMirror::openTheWay()
{
    // shadowState doubles as the latch: without it a new thankful nanmor would be added every
    // frame after the second death.
    if (!gone(vampire1) || !gone(vampire2) || shadowState == ShadowsGone)
        return;
    nanmorThanks = Nanmor::addThankful();
    shadowState = ShadowsGone;
    if (trapDoor->graphic != nullptr)
        trapDoor->graphic->resumeAnimation();
    exitSensor->setActive(true);
}

// Called for each beam segment that reaches the vampire, so two segments on it burn twice as fast
// in one frame.
void LevelMirror::burn(Vampire* vampire, float& accumulator)
{
    const int offsetY = gameRand() % SparkHeight;
    const int offsetX = gameRand() % SparkWidth;
    // The offsets centre the box on the vampire: x runs from -75 to +74 around it and y from -100
    // to +99, so a vampire at x 500 gives sparks from 425 to 574.
    const kinra::Vector2<float> at(vampire->position.x - SparkWidth / 2 + static_cast<float>(offsetX),
                                   vampire->position.y - SparkHeight / 2 + static_cast<float>(offsetY));
    particles.emit(SparkImage, at, true, SparkGravity, false, static_cast<int>(std::floor(accumulator)), SparkSpeed,
                   false, SparkDecay, false);
    // The accumulator is the level's own burn1 or burn2, passed by reference; update and runKill
    // read it to judge progress.
    accumulator += MirrorRoom::BurnStep;
    // The turn grows with the burn: an accumulator of 3 adds 5 to the rotation, one of 10 adds 12.
    vampire->standRotation += accumulator + 2.f;
}

void LevelMirror::traceBeam()
{
    // Only hides the sprite; the vampire still counts as present until runKill moves it.
    if (burn1 >= MirrorRoom::BurnHidden && vampire1->graphic != nullptr)
        vampire1->graphic->setVisible(false);
    if (burn2 >= MirrorRoom::BurnHidden && vampire2->graphic != nullptr)
        vampire2->graphic->setVisible(false);

    MirrorBeam::trace(controls->mirrors, *windowMirror,
                      kinra::Vector2<float>(MirrorRoom::BeamStartX, MirrorRoom::BeamStartY), MirrorRoom::BeamRotation,
                      beam);
    for (const MirrorBeam::Segment& segment : beam)
    {
        const MirrorBeam::Reach first = MirrorBeam::reach(segment, vampire1->position);
        const MirrorBeam::Reach second = MirrorBeam::reach(segment, vampire2->position);
        // A segment hits when the vampire lies closer to its line than the given width, in front
        // of its start and not past its end.
        const auto passes = [&segment](const MirrorBeam::Reach& reach, float within)
        { return reach.across < within && reach.ahead && reach.along <= segment.length; };
        // The burn stops growing at BurnOut, the value runKill waits for.
        if (passes(first, MirrorRoom::BurnReach) && burn1 < MirrorRoom::BurnOut)
            burn(vampire1, burn1);
        // The second vampire cannot burn while the first is still there, even if the beam crosses
        // it.
        if (passes(second, MirrorRoom::BurnReach) && burn2 < MirrorRoom::BurnOut && gone(vampire1))
            burn(vampire2, burn2);

        // Shortens only the drawn picture, so the beam appears to end at the vampire; the tests
        // above used the full segment.
        float length = segment.length;
        if (passes(first, MirrorRoom::StopReach))
            length = first.distance;
        else if (passes(second, MirrorRoom::StopReach))
            length = second.distance;
        beamSprite->setRotation(segment.rotation);
        beamSprite->setPosition(segment.start, 1);
        // A length of 160 gives a height scale of 10, which stretches the 16 high picture to 160
        // units.
        beamSprite->setScale(BeamWidthScale, length * BeamHeightScale);
        drawGraphic(beamSprite.get(), "beam");
    }
}

// Called each frame while the beam is lit and the burn has begun. The camera first travels to the
// vampire; the kill is then recorded only when the burn is complete, so whichever takes longer
// sets the moment.
void LevelMirror::runKill(TravelPath& travel, Vampire* vampire, float accumulator, int step)
{
    CameraPath& path = travel.path();
    if (!path.isFinished())
    {
        cameraFollowLocked = 1;
        path.update();
        stage->askBands();
        return;
    }
    stage->askBands();
    if (accumulator < MirrorRoom::BurnOut || gone(vampire))
        return;
    storyStep = step;
    // This is what makes gone true from here on.
    vampire->position = kinra::Vector2<float>(0.f, 0.f);
    beamOn = false;
    // If the return travel is unfinished, runReturn locks the camera again later in this frame.
    cameraFollowLocked = 0;
    stage->playCurtain(MirrorStage::CurtainCloses);
    controls->resetMarks();
    if (step == KilledFirst)
        shadowState = FirstShadowGone;
}

void LevelMirror::runReturn(TravelPath& travel)
{
    CameraPath& path = travel.path();
    if (!path.isFinished())
    {
        path.update();
        stage->askBands();
        cameraFollowLocked = 1;
        return;
    }
    // Ends the calls from update; otherwise the camera would snap and the curtain would be played
    // again every frame.
    storyStep = StoryDone;
    cameraFollowLocked = 0;
    Camera::getInstance()->snapToPlayer();
    stage->playCurtain(MirrorStage::CurtainCloses);
    if (PlayerTop* hero = currentPlayerAs<PlayerTop>())
        hero->moving = true;
}

// Can fire only after openTheWay has switched the sensor on; returns 1 when goToLevelAfter reports
// success and 0 otherwise.
int levelMirrorExitCallback(kinra::PhysicObject*, kinra::PhysicObject*)
{
    return goToLevelAfter(STATE_LEVEL_MIRROR) ? 1 : 0;
}
