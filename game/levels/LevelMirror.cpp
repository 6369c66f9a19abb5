#include "game/levels/LevelMirror.h"

#include "Core/DataManager.h"
#include "Core/InputManager.h"
#include "Core/KeyState.h"
#include "Core/Keyboard.h"
#include "Core/Mouse.h"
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
#include "game/levels/MirrorRoomTable.h"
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

const char* const CurtainOpens = "Rideau";
const char* const CurtainCloses = "Rideau_Inverse";
const char* const TrapDoorAnimation = "Trappe";
const char* const BeamPicture = "lum";

const kinra::Vector2<float> CurtainPlace(370.f, 1360.f);
const kinra::Vector2<float> TrapDoorPlace(1007.f, 13.f);
constexpr int RoomTries = 3;
constexpr float SparkSpread = 5.f;

// Nanmor and his lines.
const char* const NanmorBox = "dial_pnjmirr.png";
const char* const NanmorPicture = "Mirroir/dial_pnj_mir.png";
const kinra::Vector2<float> NanmorPlace(1100.f, 300.f);
const kinra::Vector2<float> NanmorBoxPlace(400.f, 425.f);
const kinra::Vector2<float> NanmorBoxSize(850.f, 200.f);
constexpr int NanmorBehaviour = 5;
constexpr int NanmorThanksBehaviour = 6;
const char* const NanmorCallKey = "dial_pnj_1";
const char* const NanmorHelpKey = "Help";
const char* const NanmorThanksKey = "dial_pnj_end_1";
const char* const NanmorCall = "NANMOR:Nooon ! Au secours, ces vampires veulent ma peau ! Aidez-moi !";
// The blank after each dash and after "Attention," is a no-break space.
const char* const NanmorHelp =
    "Vous devez placer les miroirs sur les marques au sol, pour cela\n"
    "-\u00a0Utilisez le clic droit pour les placer.\n"
    " -\u00a0Déplacez les avec la touche action.\n"
    "-\u00a0Orientez les miroirs avec la molette.\n"
    "-\u00a0Activez le rayon en appuyant sur la touche d'action en étant face à la fenêtre.\n"
    "Attention,\u00a0vous n'avez que trois essais pour éviter à Nanmor une mort particulièrement douloureuse.";
const char* const NanmorThanks = "NANMOR:Merci pour ton aide, mon gars. Je t'ai ouvert la trappe vers les souterrains.";

// The exit: size then centre.
constexpr float ExitSize = 100.f;
const kinra::Vector2<float> ExitPlace(1200.f, 150.f);

// Camera travels: segments of each and speed in segments per second.
constexpr int TravelSegments[LevelMirror::TravelCount] = {1, 1, 1, 1, 1, 1, 4, 4};
constexpr float TravelSpeed = 0.4f;

// Mirrors: the reach within which the player works or carries one, the free mirror's half length and turn step.
constexpr float ControlReach = 100.f;
constexpr float FreeMirrorHalf = 64.f;
constexpr float FreeMirrorStep = 3.f;
constexpr float MadeAngle = 0.1f;
constexpr float FullTurn = 360.f;
/// selectedVariant near a variant on no free mark.
constexpr int NoVariant = 100;
constexpr int NoMark = 4;
constexpr int MarkInPlay = 2;

// The failure walk: the vampire turns back at this angle and stops walking within this width of its place.
constexpr float TurnedBack = 90.f;
constexpr float StopWidth = 10.f;
constexpr int WalkPass = 1;
constexpr int TurnPass = 2;
constexpr int StopPass = 3;

// Storage of the story and the shadows.
constexpr int IntroWait = 1;
constexpr int IntroReturn = 2;
constexpr float IntroSeconds = 3.f;
constexpr int KilledFirst = 3;
constexpr int KilledSecond = 4;
constexpr int StoryDone = 10;
constexpr int FirstShadowGone = 1;
constexpr int ShadowsGone = 2;
constexpr int FailedFirst = 1;
constexpr int FailedSecond = 2;
constexpr int FailureOver = 3;

// Colours of the segments: the selected variant, mirrors in play, the rest.
const sf::Color SelectedColour(255, 255, 100, 100);
const sf::Color InPlayColour(255, 255, 255, 255);
const sf::Color DimColour(100, 100, 100, 100);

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

const kinra::Vector2<float> ViewHalf(640.f, 360.f);

bool gone(const Vampire* vampire)
{
    return vampire->position.x == 0.f;
}

kinra::Vector2<float> heroPlace()
{
    Player* player = currentPlayer();
    return player != nullptr ? kinra::Vector2<float>(player->x, player->y) : kinra::Vector2<float>(0.f, 0.f);
}

float distanceTo(const kinra::Vector2<float>& from, float x, float y)
{
    const float dx = x - from.x;
    const float dy = y - from.y;
    return std::sqrt(dx * dx + dy * dy);
}

bool inside(const MirrorRoom::Mark& mark, const kinra::Vector2<float>& place)
{
    return place.x > mark.left && place.x < mark.right && place.y > mark.top && place.y < mark.bottom;
}

void drawSprite(const std::unique_ptr<ombel::Sprite>& sprite, const char* kind)
{
    drawGraphic(sprite.get(), kind);
}

} // namespace

std::vector<TalkBox> LevelMirror::talkBoxes()
{
    return {Pnj::talkBox(NanmorCallKey, NanmorCall, NanmorBoxSize),
            Pnj::talkBox(NanmorHelpKey, NanmorHelp, NanmorBoxSize),
            Pnj::talkBox(NanmorThanksKey, NanmorThanks, NanmorBoxSize)};
}

LevelMirror::LevelMirror()
{
    switchPlayerKind(GROUP_TOP_VIEW);
    kinra::PhysicManager::getInstance()->setGravity(kinra::Vector2<float>(0.f, 0.f));

    LevelKit::load(Resources);

    PlayerTop* hero = currentPlayerAs<PlayerTop>();
    if (hero != nullptr)
    {
        hero->loadLevelSprite();
        hero->health = RoomTries;
    }

    Particles::loadImage(SparkImage, dataFile(SparkFile));

    ombel::DataManager* data = ombel::DataManager::getInstance();
    bands = std::make_unique<ombel::Sprite>(data->getImage("Bandes", Group));
    curtain = std::make_unique<ombel::Sprite>(data->getImage("Rideau1", Group));
    curtain->setPosition(CurtainPlace, 1);
    shadowZone1 = std::make_unique<ombel::Sprite>(data->getImage("Zone1", Group));
    shadowZone1->setPosition(kinra::Vector2<float>(0.f, 0.f), 1);
    shadowZone2 = std::make_unique<ombel::Sprite>(data->getImage("Zone2", Group));
    shadowZone2->setPosition(kinra::Vector2<float>(0.f, 0.f), 1);
    beamSprite = std::make_unique<ombel::Sprite>(data->getImage(BeamPicture, Group));
    beamSprite->setRelativeOrigin(BeamOrigin);

    particles.directionGiven = true;
    particles.spread = SparkSpread;
    cameraFollowLocked = 1;

    vampire1 = addCharacter(std::make_unique<Vampire>(MirrorRoom::Vampire1X, MirrorRoom::Vampire1Y));
    vampire2 = addCharacter(std::make_unique<Vampire>(MirrorRoom::Vampire2X, MirrorRoom::Vampire2Y));

    for (const MirrorRoom::SegmentPlace& place : MirrorRoom::Segments)
    {
        auto* segment = new Mirror(place.x, place.y, place.half);
        segment->kind = place.kind;
        segment->angle += place.turn;
        mirrors.push_back(segment);
    }
    windowMirror =
        std::make_unique<Mirror>(MirrorRoom::BeamStartX, MirrorRoom::BeamStartY, MirrorRoom::WindowMirrorHalf);

    nanmor = addCharacter(
        std::make_unique<Pnj>(NanmorBox, NanmorPicture, NanmorPlace, NanmorBoxPlace, NanmorBoxSize, NanmorBehaviour));
    nanmor->addDialog(NanmorCallKey, NanmorCall);
    nanmor->addDialog(NanmorHelpKey, NanmorHelp);

    for (int travel = 0; travel < TravelCount; ++travel)
    {
        travelPoints[static_cast<std::size_t>(travel)].assign(static_cast<std::size_t>(TravelSegments[travel] + 1),
                                                              kinra::Vector2<float>(0.f, 0.f));
        makeTravel(static_cast<Travel>(travel));
    }
    introTimer = 0.f;

    exitSensor = LevelKit::addTrigger(LevelKit::makeSensor(
        LevelKit::rectangle(ExitSize, ExitSize), {ExitPlace, PhysicsGroup::LevelExits, &levelMirrorExitCallback}));
    exitSensor->setActive(false);

    // A missing file is reported by the resource manager; the trap door then shows nothing.
    static_cast<void>(LevelKit::load(TrapDoorRow));
    trapDoor = addObject(std::make_unique<Entity>(TrapDoorPlace.x, TrapDoorPlace.y, 0.f));
    trapDoor->graphic = new ombel::Sprite(data->getAnimation(TrapDoorAnimation, ""));
    trapDoor->graphic->setPosition(TrapDoorPlace, 1);
    trapDoor->graphic->pauseAnimation();
}

LevelMirror::~LevelMirror()
{
    for (Mirror* segment : mirrors)
        delete segment;
    mirrors.clear();
    windowMirror.reset();
    curtain.reset();
    shadowZone1.reset();
    shadowZone2.reset();
    bands.reset();
    beamSprite.reset();
    for (auto& travel : travels)
        travel.reset();
    // A travel left running must not keep the next level's camera still.
    cameraFollowLocked = 0;
    LevelKit::unload(Resources);
}

void LevelMirror::makeTravel(Travel travel)
{
    const auto index = static_cast<std::size_t>(travel);
    travels[index] = std::make_unique<CameraPath>(TravelSegments[travel], travelPoints[index].data(), TravelSpeed);
}

int LevelMirror::runningTravel() const
{
    for (int travel = 0; travel < TravelCount; ++travel)
    {
        const CameraPath& path = *travels[static_cast<std::size_t>(travel)];
        if (!path.isFinished() && (path.index > 0 || path.t > 0.f))
            return travel;
    }
    return -1;
}

void LevelMirror::refreshTravelPoints()
{
    const kinra::Vector2<float> hero = heroPlace();
    const kinra::Vector2<float> first(MirrorRoom::Vampire1X, MirrorRoom::Vampire1Y);
    const kinra::Vector2<float> second(MirrorRoom::Vampire2X, MirrorRoom::Vampire2Y);
    const kinra::Vector2<float> friendPlace(nanmor->x, nanmor->y);
    travelPoints[Kill1][0] = hero;
    travelPoints[Kill1][1] = first;
    travelPoints[Return1][0] = first;
    travelPoints[Return1][1] = hero;
    travelPoints[Kill2][0] = hero;
    travelPoints[Kill2][1] = second;
    travelPoints[Return2][0] = second;
    travelPoints[Return2][1] = hero;
    const kinra::Vector2<float> walks[2][5] = {{hero, first, friendPlace, first, hero},
                                               {hero, second, friendPlace, second, hero}};
    for (int i = 0; i < 5; ++i)
    {
        travelPoints[Fail1][static_cast<std::size_t>(i)] = walks[0][i];
        travelPoints[Fail2][static_cast<std::size_t>(i)] = walks[1][i];
    }
}

void LevelMirror::drawBands()
{
    bandsShown = true;
}

void LevelMirror::drawOverlayAndBands()
{
    drawOverlay();
    if (!bandsShown)
        return;
    const sf::Vector2f centre = Camera::getInstance()->getCenter();
    bands->setPosition(kinra::Vector2<float>(centre.x - ViewHalf.x, centre.y - ViewHalf.y), 1);
    drawSprite(bands, "bands");
}

void LevelMirror::playCurtain(const char* name)
{
    curtain->playAnimation(name);
    curtain->resumeAnimation();
    drawSprite(curtain, "curtain");
}

void LevelMirror::draw()
{
    drawWorld();
    if (shadowState == 0)
        drawSprite(shadowZone1, "shadow");
    if (shadowState == 0 || shadowState == FirstShadowGone)
        drawSprite(shadowZone2, "shadow");
}

void LevelMirror::update()
{
    const PlayerActions& actions = playerActions();
    PlayerTop* hero = currentPlayerAs<PlayerTop>();
    const kinra::Vector2<float> place = heroPlace();

    bandsShown = false;
    drawSprite(curtain, "curtain");
    refreshTravelPoints();

    if (hero != nullptr && hero->graphic != nullptr)
    {
        if (hero->moving)
        {
            hero->aimAngle = hero->getAimDirection().getAngle(kinra::Vector2<float>(0.f, 1.f));
            hero->graphic->setRotation(hero->aimAngle);
            hero->graphic->resumeAnimation();
        }
        else
        {
            hero->graphic->pauseAnimation();
        }
    }

    if (place.x > MirrorRoom::WindowLeft && place.x < MirrorRoom::WindowRight && place.y > MirrorRoom::WindowTop &&
        place.y < MirrorRoom::WindowBottom && actions.interact != 0 && (!gone(vampire1) || !gone(vampire2)))
    {
        beamOn = true;
        if (hero != nullptr)
            hero->moving = false;
        playCurtain(CurtainOpens);
    }

    const ombel::Keyboard* keyboard = ombel::InputManager::getInstance()->getKeyboard(0);
    if (keyboard != nullptr && keyboard->getUpState() == ombel::KeyState::Pressed)
        beamOn = true;

    updateMirrorControls();
    updateSegments();

    if (beamOn)
        traceBeam();

    if (beamOn && gone(vampire1) && burn2 <= MirrorRoom::BurnStart)
        attemptState = FailedSecond;
    else if (beamOn && burn1 <= MirrorRoom::BurnStart)
        attemptState = FailedFirst;

    particles.updateParticles();
    for (std::size_t i = particles.particles.size(); i-- > 0;)
        if (particles.particles[i].life < 0)
            particles.removeParticle(i);
    particles.drawParticles();

    if (attemptState == FailedFirst && beamOn)
        runFailure(Fail1, vampire1, MirrorRoom::Vampire1X, true);
    else if (attemptState == FailedSecond)
        runFailure(Fail2, vampire2, MirrorRoom::Vampire2X, false);

    if (introRunning)
        runIntro();

    if (beamOn && burn1 > MirrorRoom::BurnStart)
        runKill(Kill1, vampire1, burn1, KilledFirst);
    if (beamOn && gone(vampire1) && burn2 > MirrorRoom::BurnStart)
        runKill(Kill2, vampire2, burn2, KilledSecond);

    if (storyStep == KilledFirst)
        runReturn(Return1);
    else if (storyStep == KilledSecond)
        runReturn(Return2);
    drawOverlayAndBands();

    if (gone(vampire1) && gone(vampire2) && shadowState != ShadowsGone)
    {
        nanmorThanks = addCharacter(std::make_unique<Pnj>(NanmorBox, NanmorPicture, NanmorPlace, NanmorBoxPlace,
                                                          NanmorBoxSize, NanmorThanksBehaviour));
        nanmorThanks->addDialog(NanmorThanksKey, NanmorThanks);
        shadowState = ShadowsGone;
        if (trapDoor->graphic != nullptr)
            trapDoor->graphic->resumeAnimation();
        exitSensor->setActive(true);
    }

    // Centred on the hero within the room's screens: the view never shows beyond the room's closed sides.
    if (cameraFollowLocked == 0)
        Camera::getInstance()->snapToPlayer();

    GameManager::getInstance()->update();
    vampire1->update();
    vampire2->update();
}

void LevelMirror::updateSegments()
{
    const kinra::Vector2<float> place = heroPlace();
    const bool carrying = playerActions().interactHeld != 0;
    for (std::size_t i = mirrors.size(); i-- > 0;)
    {
        Mirror& segment = *mirrors[i];
        segment.updateGeometry();
        const float d = distanceTo(place, segment.x, segment.y);
        sf::Color colour = DimColour;
        if (segment.kind == MIRROR_VARIANT && static_cast<int>(i) == selectedVariant && d < ControlReach)
            colour = SelectedColour;
        else if (segment.kind == MIRROR_ACTIVE || segment.kind == MIRROR_FREE)
            colour = InPlayColour;
        segment.sprite->setColor(colour);
        if (segment.kind == MIRROR_FREE && d < ControlReach && carrying)
        {
            segment.x = place.x;
            segment.y = place.y;
        }
        if (segment.kind == MIRROR_ACTIVE || segment.kind == MIRROR_VARIANT || segment.kind == MIRROR_FREE)
            drawGraphic(segment.sprite.get(), "mirror");
    }
}

void LevelMirror::updateMirrorControls()
{
    ombel::Mouse* mouse = ombel::InputManager::getInstance()->getMouse(0);
    const int wheel = mouse != nullptr ? mouse->takeWheelDelta() : 0;
    if (wheel < 0 && ++selectedVariant > variantLast)
        selectedVariant = variantFirst;
    if (wheel > 0 && --selectedVariant < variantFirst)
        selectedVariant = variantLast;

    const kinra::Vector2<float> place = heroPlace();
    for (std::size_t i = mirrors.size(); i-- > 0;)
    {
        Mirror& segment = *mirrors[i];
        float d = 0.f;
        if (segment.kind == MIRROR_VARIANT)
            markDistance = distanceTo(place, segment.x, segment.y);
        if (segment.kind == MIRROR_FREE)
            d = distanceTo(place, segment.x, segment.y);
        if (markDistance < ControlReach && segment.kind == MIRROR_VARIANT)
        {
            markZone = NoMark;
            for (int mark = 0; mark < MirrorRoom::MarkCount; ++mark)
            {
                const MirrorRoom::Mark& box = MirrorRoom::Marks[mark];
                if (inside(box, place) && markUsed[static_cast<std::size_t>(mark)] == 0)
                {
                    markZone = mark + 1;
                    variantFirst = box.firstVariant;
                    variantLast = box.lastVariant;
                    break;
                }
            }
            if (markZone == NoMark)
            {
                selectedVariant = NoVariant;
            }
            else
            {
                if (!variantChosen)
                {
                    selectedVariant = variantFirst;
                    variantChosen = true;
                }
                placedVariant[static_cast<std::size_t>(markZone - 1)] = selectedVariant;
            }
        }
        else if (segment.kind == MIRROR_FREE && d < ControlReach && gone(vampire1))
        {
            if (wheel > 0)
                segment.angle += FreeMirrorStep;
            if (wheel < 0)
                segment.angle -= FreeMirrorStep;
            if (segment.angle > FullTurn || segment.angle == 0.f)
                segment.angle = MadeAngle;
        }
    }

    if (playerActions().shoot != 0)
    {
        if (markZone >= 1 && markZone < NoMark)
        {
            if (selectedVariant >= 0 && selectedVariant < static_cast<int>(mirrors.size()))
                mirrors[static_cast<std::size_t>(selectedVariant)]->kind = MIRROR_ACTIVE;
            markUsed[static_cast<std::size_t>(markZone - 1)] = MarkInPlay;
        }
        else if (gone(vampire1) && freeMirrorCount == 0 && mouse != nullptr)
        {
            freeMirrorCount = 1;
            const kinra::Vector2<float> at = mouse->getPosition(false);
            auto* free = new Mirror(at.x, at.y, FreeMirrorHalf);
            free->kind = MIRROR_FREE;
            mirrors.push_back(free);
        }
    }

    if (markZone == NoMark)
        variantChosen = false;
}

void LevelMirror::burn(Vampire* vampire, float& accumulator)
{
    const int offsetY = gameRand() % SparkHeight;
    const int offsetX = gameRand() % SparkWidth;
    const kinra::Vector2<float> at(vampire->position.x - SparkWidth / 2 + static_cast<float>(offsetX),
                                   vampire->position.y - SparkHeight / 2 + static_cast<float>(offsetY));
    particles.emit(SparkImage, at, true, SparkGravity, false, static_cast<int>(std::floor(accumulator)), SparkSpeed,
                   false, SparkDecay, false);
    accumulator += MirrorRoom::BurnStep;
    vampire->standRotation += accumulator + 2.f;
}

void LevelMirror::traceBeam()
{
    if (burn1 >= MirrorRoom::BurnHidden && vampire1->graphic != nullptr)
        vampire1->graphic->setVisible(false);
    if (burn2 >= MirrorRoom::BurnHidden && vampire2->graphic != nullptr)
        vampire2->graphic->setVisible(false);

    MirrorBeam::trace(mirrors, *windowMirror, kinra::Vector2<float>(MirrorRoom::BeamStartX, MirrorRoom::BeamStartY),
                      MirrorRoom::BeamRotation, beam);
    for (const MirrorBeam::Segment& segment : beam)
    {
        const MirrorBeam::Reach first = MirrorBeam::reach(segment, vampire1->position);
        const MirrorBeam::Reach second = MirrorBeam::reach(segment, vampire2->position);
        const auto passes = [&segment](const MirrorBeam::Reach& reach, float within)
        { return reach.across < within && reach.ahead && reach.along <= segment.length; };
        if (passes(first, MirrorRoom::BurnReach) && burn1 < MirrorRoom::BurnOut)
            burn(vampire1, burn1);
        if (passes(second, MirrorRoom::BurnReach) && burn2 < MirrorRoom::BurnOut && gone(vampire1))
            burn(vampire2, burn2);

        float length = segment.length;
        if (passes(first, MirrorRoom::StopReach))
            length = first.distance;
        else if (passes(second, MirrorRoom::StopReach))
            length = second.distance;
        beamSprite->setRotation(segment.rotation);
        beamSprite->setPosition(segment.start, 1);
        beamSprite->setScale(BeamWidthScale, length * BeamHeightScale);
        drawGraphic(beamSprite.get(), "beam");
    }
}

void LevelMirror::runFailure(Travel travel, Vampire* vampire, float turnX, bool closeCurtain)
{
    CameraPath& path = *travels[travel];
    if (!path.isFinished())
    {
        cameraFollowLocked = 1;
        path.update();
        if (path.index == 1 || path.index == 2)
        {
            if (path.passes == WalkPass)
            {
                vampire->walking = true;
            }
            else if (path.passes == TurnPass)
            {
                if (vampire->graphic != nullptr)
                    vampire->graphic->setRotation(TurnedBack);
                if (path.x >= turnX && path.x < turnX + StopWidth)
                    path.passes = StopPass;
            }
            else if (path.passes == StopPass)
            {
                vampire->walking = false;
            }
            vampire->position = kinra::Vector2<float>(path.x, path.y);
        }
        drawBands();
        return;
    }
    if (Player* player = currentPlayer())
        player->health -= 1;
    if (PlayerTop* hero = currentPlayerAs<PlayerTop>())
        hero->moving = true;
    cameraFollowLocked = 0;
    makeTravel(travel);
    beamOn = false;
    if (closeCurtain)
        playCurtain(CurtainCloses);
    attemptState = FailureOver;
    resetMarks();
}

void LevelMirror::resetMarks()
{
    for (int& placed : placedVariant)
    {
        if (placed != 0 && placed < static_cast<int>(mirrors.size()))
            mirrors[static_cast<std::size_t>(placed)]->kind = MIRROR_VARIANT;
        placed = 0;
    }
    markUsed.fill(0);
}

void LevelMirror::runIntro()
{
    travelPoints[IntroOut][0] = heroPlace();
    travelPoints[IntroOut][1] = kinra::Vector2<float>(nanmor->x, nanmor->y);
    CameraPath& out = *travels[IntroOut];
    if (!out.isFinished())
    {
        cameraFollowLocked = 1;
        out.update();
        drawBands();
    }
    else
    {
        storyStep = IntroWait;
        introTimer += GameManager::getInstance()->getElapsedTime();
        cameraFollowLocked = 1;
        if (introTimer >= IntroSeconds)
            storyStep = IntroReturn;
    }
    if (storyStep == IntroReturn)
    {
        travelPoints[IntroBack][0] = kinra::Vector2<float>(nanmor->x, nanmor->y);
        travelPoints[IntroBack][1] = heroPlace();
        CameraPath& back = *travels[IntroBack];
        if (!back.isFinished())
        {
            cameraFollowLocked = 1;
            back.update();
            drawBands();
        }
        else
        {
            introRunning = false;
            cameraFollowLocked = 0;
            playCurtain(CurtainCloses);
            if (PlayerTop* hero = currentPlayerAs<PlayerTop>())
                hero->moving = true;
        }
    }
    else if (storyStep == IntroWait)
    {
        drawBands();
    }
}

void LevelMirror::runKill(Travel travel, Vampire* vampire, float accumulator, int step)
{
    CameraPath& path = *travels[travel];
    if (!path.isFinished())
    {
        cameraFollowLocked = 1;
        path.update();
        drawBands();
        return;
    }
    drawBands();
    if (accumulator < MirrorRoom::BurnOut || gone(vampire))
        return;
    storyStep = step;
    vampire->position = kinra::Vector2<float>(0.f, 0.f);
    beamOn = false;
    cameraFollowLocked = 0;
    playCurtain(CurtainCloses);
    resetMarks();
    if (step == KilledFirst)
        shadowState = FirstShadowGone;
}

void LevelMirror::runReturn(Travel travel)
{
    CameraPath& path = *travels[travel];
    if (!path.isFinished())
    {
        path.update();
        drawBands();
        cameraFollowLocked = 1;
        return;
    }
    storyStep = StoryDone;
    cameraFollowLocked = 0;
    Camera::getInstance()->snapToPlayer();
    playCurtain(CurtainCloses);
    if (PlayerTop* hero = currentPlayerAs<PlayerTop>())
        hero->moving = true;
}

int levelMirrorExitCallback(kinra::PhysicObject*, kinra::PhysicObject*)
{
    return goToLevel(STATE_LEVEL2_CAVE) ? 1 : 0;
}
