/*
 * Runs the characters the hero talks to: a picture, a marker above it and a numbered series of
 * dialogue boxes. Each update lets the code for the character's behaviour decide whether the
 * current box opens, then advances that box and moves to the next when it is finished. Finishing
 * closes the talk flag, so the behaviour code must open the next box on a later update. Several
 * talks lock the player's input while they run, and holdsLock records which character took the
 * lock. lastIndex, the box seen on the previous call, lets a talk react once to a change of box.
 */
#include "game/entities/Pnj.h"

#include "Core/DataManager.h"
#include "game/common/DataPaths.h"
#include "game/common/GeometryHelpers.h"
#include "game/common/ProgramState.h"
#include "game/entities/DialogText.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/EntityServices.h"
#include "game/entities/LevelQuestHooks.h"
#include "game/entities/Objects_Inventory.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerISO.h"
#include "game/entities/PlayerScroll.h"
#include "game/ui/Dialog.h"
#include "graphics/Sprite.h"

#include <algorithm>
#include <filesystem>

namespace
{

const char* const PictureFolder = "Asset/Entity/Character/Pnj/";
const char* const BoxFolder = "Asset/Interface/Dialbox/";
const char* const HelpBoxFile = "infobulle.png";
const char* const IsometricMarker = "indic_pnj_havetotalk_iso";
const char* const SideMarker = "indic_pnj_havetotalk_scroll";
const char* const IsometricMarkerFile = "Asset/Interface/questavailable_iso.png";
const char* const SideMarkerFile = "Asset/Interface/questavailable_scroll.png";
/// Height of the marker over the character's centre: in the village, elsewhere.
constexpr float VillageMarkerRise = 70.f;
constexpr float MarkerRise = 130.f;
/// The marker's opacity lost per draw once it is retired.
constexpr float MarkerFade = 15.f;
constexpr int BoxCharacterSize = 24;
constexpr float CharacterDepth = 100.f;

/// Player items.
constexpr int Flint = 1;
constexpr int SmallAnimal = 2;
/// Behaviours 7, 11 and 12 raise the arrows to this count.
constexpr int ArrowGift = 15;

/// The blacksmith's boxes: the ends of the talk's three parts, the boxes that hand out the swords and the bow.
constexpr int FlintAsked = 5;
constexpr int AnimalAsked = 10;
constexpr int CampfireBox = 6;
constexpr int SwordBox = 7;
constexpr int BowBox = 12;
constexpr int BlacksmithBoxes = 13;
/// What the blacksmith puts by the fire.
constexpr float CampfireX = 5750.f;
constexpr float CampfireY = 1780.f;
constexpr float CampfireScale = 0.25f;
constexpr float RoastX = 5787.f;
constexpr float RoastY = 1700.f;
constexpr float RoastZ = 100.f;

std::unique_ptr<ombel::Sprite> markerFor(int stateFlag, float x, float y)
{
    ombel::DataManager* data = ombel::DataManager::getInstance();
    data->loadImage(IsometricMarker, dataFile(IsometricMarkerFile), nullptr, false, "General");
    data->loadImage(SideMarker, dataFile(SideMarkerFile), nullptr, false, "General");
    const bool mirror = stateFlag == STATE_LEVEL_MIRROR;
    // Screen y grows downward, so the rise is subtracted: a character at y 500 has its marker at
    // 430 in the village and at 370 elsewhere.
    const float rise = stateFlag == STATE_LEVEL3 ? VillageMarkerRise : MarkerRise;
    auto marker = std::make_unique<ombel::Sprite>(data->getImage(mirror ? IsometricMarker : SideMarker));
    marker->setPosition(kinra::Vector2<float>(x, y - rise), 1);
    marker->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
    return marker;
}

/// Removes every entry of item from the player's items.
void removeItem(int item)
{
    currentPlayer()->items.remove(item);
}

bool interactPressed()
{
    return playerActions().interact != 0;
}

void raiseArrows()
{
    Player* player = currentPlayer();
    // Taking the larger count makes repeated calls harmless: 4 arrows become 15, 20 stay 20.
    player->arrows = std::max(player->arrows, ArrowGift);
}

} // namespace

Pnj::Pnj(const std::string& boxImageFile, const std::string& pictureFile, kinra::Vector2<float> position,
         kinra::Vector2<float> boxPosition, kinra::Vector2<float> boxSize, int behaviour)
    : Character(position.x, position.y, CharacterDepth), boxPosition(boxPosition), boxSize(boxSize),
      behaviour(behaviour), boxImagePath(dataFile(BoxFolder) + boxImageFile),
      helpImagePath(dataFile(BoxFolder) + HelpBoxFile)
{
    type = EntityType::NonPlayer;
    // The resource name is the file name without folder or extension, so pictures that share a
    // stem also share a name.
    const std::string name = std::filesystem::path(pictureFile).stem().string();
    ombel::DataManager* data = ombel::DataManager::getInstance();
    data->loadImage(name, dataFile(PictureFolder) + pictureFile, nullptr, false, "General");
    graphic = new ombel::Sprite(data->getImage(name));
    graphic->setPosition(kinra::Vector2<float>(x, y), 1);
    graphic->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
    indicator = markerFor(currentStateFlag(), x, y);
}

Pnj::~Pnj()
{
    dialogs.clear();
    indicator.reset();
}

void Pnj::addDialog(const std::string& key, const std::string& text)
{
    // Boxes are shown by index, so the order of these calls must fit the box numbers the talk
    // methods test.
    const bool help = isHelpKey(key);
    const DialogText laidOut = layoutDialogText(key, text, boxSize.x);
    dialogs.push_back(std::make_unique<Dialog>(key, boxPosition, boxSize, laidOut.text, laidOut.lineCount,
                                               BoxCharacterSize, -1, help ? helpImagePath : boxImagePath, true));
}

TalkBox Pnj::talkBox(const std::string& key, const std::string& text, kinra::Vector2<float> boxSize)
{
    // Uses the same layout and character size as addDialog, but returns plain data instead of
    // adding a box.
    const DialogText laidOut = layoutDialogText(key, text, boxSize.x);
    return TalkBox{key, laidOut.text, boxSize, BoxCharacterSize, laidOut.lineCount};
}

void Pnj::update()
{
    if (dialogs.empty())
        return;
    switch (behaviour)
    {
        case 1:
            talkBlacksmith();
            break;
        case 2:
            talkOldWoman();
            break;
        case 3:
            talkVeterans();
            break;
        case 4:
            talkPeasant();
            break;
        case 5:
            open = true;
            indicatorShown = false;
            break;
        case 6:
            // This character never shows its marker.
            indicator->setVisible(false);
            if (inReach3D(150.f))
            {
                hold();
                open = true;
                indicatorShown = false;
            }
            break;
        case 7:
            talkArcher();
            break;
        default:
            // Behaviours 8 to 17 share one rule: the box opens within 50 pixels. For 11 and 12 the
            // arrows are topped up on each update spent in reach.
            if (behaviour >= 8 && behaviour <= 17 && inReach2D(50.f))
            {
                open = true;
                indicatorShown = false;
                if (behaviour == 11 || behaviour == 12)
                    raiseArrows();
            }
            break;
    }

    // Looked up after the behaviour code, because showBox may have changed current.
    Dialog& box = *dialogs[static_cast<std::size_t>(current)];
    if (open)
        box.update();
    if (box.isFinished())
    {
        // Stops at the last box, so current remains a valid index. The reference above still means
        // the finished box.
        if (current < static_cast<int>(dialogs.size()) - 1)
            ++current;
        open = false;
    }
}

void Pnj::questObjectTaken()
{
    indicatorShown = true;
}

void Pnj::draw()
{
    // A retired marker fades from 255 in steps of 15: 240 after the first draw, 0 after the 17th.
    // The clamp keeps the value within what the cast to a byte can hold.
    if (indicatorShown)
        indicatorAlpha = 255.f;
    else if (indicatorAlpha > 0.f)
        indicatorAlpha = std::max(0.f, indicatorAlpha - MarkerFade);
    // The qualified name calls SFML's own setColor, whatever ombel::Sprite declares under that
    // name.
    indicator->sf::Sprite::setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(indicatorAlpha)));
    drawGraphic(indicator.get(), "indicator");
    drawGraphic(graphic, "npc");
}

bool Pnj::inReach2D(float radius) const
{
    const Player* player = currentPlayer();
    return distance2D(x, y, player->x, player->y) < radius;
}

bool Pnj::inReach3D(float radius) const
{
    const Player* player = currentPlayer();
    return distance3D(x, y, z, player->x, player->y, player->z) < radius;
}

void Pnj::lock()
{
    open = true;
    // The lock is claimed only if nobody held it, so a character does not later drop one taken
    // elsewhere. On repeated calls holdsLock keeps its value.
    if (!inputLocked())
        holdsLock = true;
    lockInput();
}

void Pnj::release()
{
    // Unlike keepReach, this frees the input without asking who locked it.
    releaseInput();
    holdsLock = false;
}

bool Pnj::keepReach(bool inReach)
{
    // Leaving the reach gives back a lock this character took. The argument is returned unchanged,
    // so callers can test it directly.
    if (!inReach)
    {
        if (holdsLock && inputLocked())
            releaseInput();
        holdsLock = false;
    }
    return inReach;
}

void Pnj::hold()
{
    if (!inputLocked())
        return;
    const Player* player = currentPlayer();
    if (player->bodies.empty())
        return;
    kinra::PhysicObject* body = player->bodies.front();
    // Only sideways movement triggers the stop, and then both components are cleared. A hero
    // dropping straight down keeps falling.
    if (body->getLinearVelocity().x != 0.f)
        body->setLinearVelocity(kinra::Vector2<float>(0.f, 0.f));
}

void Pnj::talkBlacksmith()
{
    // The talk has three parts: boxes 0 to 4 are free, 5 to 9 need the flint, 10 to 12 the small
    // animal. Reaching 5 or 10 without the item needed falls through to the last branch, which
    // asks for it and lets the hero go.
    if (keepReach(inReach3D(120.f)))
    {
        hold();
        const Player* player = currentPlayer();
        PlayerScroll* hero = currentScrollPlayer();
        if (current < FlintAsked)
            lock();
        else if (current < AnimalAsked && player->hasItem(Flint))
        {
            lock();
            // True on a single call: current has become 6 while lastIndex is still 5, and the end
            // of the method makes them equal. Without the second test a campfire would be added on
            // each update of box 6.
            if (current == CampfireBox && lastIndex == CampfireBox - 1)
            {
                auto campfire = std::make_unique<Entity>(CampfireX, CampfireY, 0.f);
                campfire->graphic = new ombel::Sprite(ombel::DataManager::getInstance()->getAnimation("campfire"));
                campfire->graphic->setScale(CampfireScale, CampfireScale);
                addObject(std::move(campfire));
            }
            if (current == SwordBox && lastIndex == SwordBox - 1 && hero != nullptr)
                hero->hasSword = true;
        }
        else if (current < BlacksmithBoxes && player->hasItem(SmallAnimal))
        {
            lock();
            if (current == BowBox && lastIndex == BowBox - 1 && hero != nullptr)
                hero->hasBow = true;
            // This part spans several boxes, so a flag rather than a change of index keeps the
            // roast to one.
            if (!roastAdded)
            {
                auto roast = std::make_unique<Entity>(RoastX, RoastY, RoastZ);
                roast->graphic = new ombel::Sprite(ombel::DataManager::getInstance()->getImage("Orop"));
                addObject(std::move(roast));
                roastAdded = true;
            }
        }
        else if ((current == FlintAsked || current == AnimalAsked) && inputLocked())
        {
            // The hooks may be null; the talk then still releases the input, without marking an
            // object as wanted.
            LevelQuestHooks* hooks = currentQuestHooks();
            if (current == FlintAsked)
            {
                if (Objects_Inventory* flint = hooks != nullptr ? hooks->flintObject() : nullptr)
                    flint->wanted = true;
            }
            else
            {
                removeItem(Flint);
                if (Objects_Inventory* animal = hooks != nullptr ? hooks->smallAnimalObject() : nullptr)
                    animal->wanted = true;
            }
            indicatorShown = false;
            release();
        }
        if (current == BowBox && inputLocked() && interactPressed())
        {
            // With the animal gone the third part's condition fails, so the next update does not
            // lock the input again.
            removeItem(SmallAnimal);
            indicatorShown = false;
            if (hero != nullptr)
                hero->stuckTimer = 0.f;
            release();
        }
    }
    lastIndex = current;
}

void Pnj::talkOldWoman()
{
    if (keepReach(inReach2D(150.f)))
    {
        hold();
        // Locks during boxes 0 and 1 and on the first call of box 2, when lastIndex is still 1.
        // After that the lock simply lasts until the interact key or until the hero is out of
        // reach.
        if (current <= 2 && lastIndex < 2)
            lock();
        if (current == 2 && inputLocked() && interactPressed())
        {
            indicatorShown = false;
            release();
        }
    }
    lastIndex = current;
}

void Pnj::talkVeterans()
{
    if (!keepReach(inReach3D(170.f)))
        return;
    hold();
    // With four boxes, 0 to 2 lock the input and reaching 3 releases it.
    const int last = static_cast<int>(dialogs.size()) - 1;
    if (current < last)
        lock();
    if (current == last)
    {
        indicatorShown = false;
        release();
    }
}

void Pnj::talkPeasant()
{
    if (!keepReach(inReach2D(170.f)))
        return;
    hold();
    // Here lastIndex also marks the end: the interact key on box 3 sets it to 4, and this block,
    // which locks and renews the half-second stuckTimer, is then skipped for good.
    if (lastIndex < 4)
    {
        lock();
        if (PlayerScroll* hero = currentScrollPlayer())
            hero->stuckTimer = 0.5f;
        lastIndex = current;
    }
    if (current == 3 && inputLocked() && interactPressed())
    {
        indicatorShown = false;
        release();
        lastIndex = 4;
    }
}

void Pnj::talkArcher()
{
    if (!inReach2D(50.f))
        return;
    // The first two boxes come before the quest is looked at, so a hero who already carries items
    // still reads them. In box 1 the controls are switched off and on again within one call, which
    // leaves them on.
    if (current < 2)
    {
        // Box 0 is read standing still; box 1 lets the hero walk again.
        PlayerISO* hero = currentPlayerAs<PlayerISO>();
        if (hero != nullptr)
            hero->controlsEnabled = false;
        open = true;
        if (hero != nullptr && current == 1)
            hero->controlsEnabled = true;
        return;
    }
    LevelQuestHooks* hooks = currentQuestHooks();
    const std::optional<int> found = hooks != nullptr ? hooks->foundItemCount() : std::nullopt;
    if (!found)
        return;
    // The limits on current keep earlier boxes from returning: once box 2 is finished current is
    // 3, and a count of 1 shows nothing more. A count of 2 met at box 2 jumps straight to 3. With
    // 3 items box 4 opens again for as long as the hero stays in reach.
    if (current < 3 && *found == 1)
        showBox(2);
    else if (current < 4 && *found == 2)
        showBox(3);
    else if (current < 6 && *found == 3)
    {
        raiseArrows();
        if (auto* hero = currentPlayerAs<PlayerISO>())
            hero->armed = 1;
        showBox(4);
        indicatorShown = false;
    }
}

void Pnj::showBox(int index)
{
    // An index past the end is ignored, which keeps current valid for the lookup in update.
    if (index >= static_cast<int>(dialogs.size()))
        return;
    current = index;
    open = true;
}
