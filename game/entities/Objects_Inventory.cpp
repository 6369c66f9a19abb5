/*
 * Runs a quest object from lying in the level to being taken. The constructor picks boxes and
 * picture by kind; update decides each frame whether the player is near, which box is open and
 * whether the finished box hands over the reward. The boxes are not advanced here, so their
 * finishing is read as a signal from outside. Once taken, the object stays in its list but is
 * invisible, which stops both update and draw.
 */
#include "game/entities/Objects_Inventory.h"

#include "Core/DataManager.h"
#include "game/common/DataPaths.h"
#include "game/entities/DialogText.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/EntityServices.h"
#include "game/entities/LevelQuestHooks.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerScroll.h"
#include "game/entities/QuestGiver.h"
#include "game/ui/Dialog.h"
#include "graphics/Sprite.h"
#include "utils/Logger.h"

#include <cmath>

namespace
{

struct BoxText
{
    const char* key;
    const char* text;
    int linesPerPage;
};

struct Kind
{
    BoxText idle;
    BoxText taken;
};

// In the order of the kind numbers, read as Kinds[kind - 1]: the flint, kind 1, is entry 0. Within
// an entry idle becomes box 0 and taken box 1.
const Kind Kinds[] = {
    {{"silex_idle", "Keoli:\nJe n'ai pas besoin de ce silex pour l'instant.", 2},
     {"silex_get", "Keoli:\nJe devrais ramener \u00e7a \u00e0 Roggvar", 2}},
    {{"meat_idle", "Keoli:\nJe n'ai pas besoin de cet animal pour l'instant.", 3},
     {"meat_get", "Keoli:\nJe devrais donner cet animal \u00e0 Roggvar", 2}},
    {{"doublesaut_idle", "N/A", 3},
     {"Help_doublejump_get",
      "Gr\u00e2ce au pouvoir de la rune d'agilit\u00e9 Keoli peut effectuer un double\n"
      "saut en appuyant une deuxi\u00e8me fois sur la touche 'x'apr\u00e8s avoir saut\u00e9.\n"
      "Mais ce n'est pas tout, Keoli peut aussi sauter sur les murs plats\n"
      "afin de gravir les endroits les plus inaccessibles.",
      4}},
};

const char* const GlowFile = "Asset/Entity/Objects_Inventory/effet_objet/anm_objet_effet.anm";
const char* const GlowAnimation = "anm_objet_effet";
const char* const FlintImage = "silex";
const char* const FlintFile = "Asset/Entity/Objects_Inventory/silex.png";
const char* const AnimalFile = "Asset/Entity/Mob/Animations_boule_blanche_de_merde/Boule_blanche.anm";
const char* const AnimalAnimation = "BOULE_BLANCHE";
const char* const RuneFile = "Asset/Entity/Objects_Inventory/rune_lum/anim_rune_lum.anm";
const char* const RuneAnimation = "anim_rune_lum";
const char* const HelpBoxFile = "Asset/Interface/Dialbox/infobulle.png";
const char* const ObjectBoxFile = "Asset/Interface/Dialbox/dial_object.png";

const kinra::Vector2<float> BoxPosition(100.f, 100.f);
const kinra::Vector2<float> HelpBoxSize(850.f, 200.f);
const kinra::Vector2<float> ObjectBoxSize(550.f, 175.f);
constexpr int HelpBoxTimeMs = 20000;
constexpr int ObjectBoxTimeMs = 3000;
constexpr int BoxCharacterSize = 24;
/// Squared reach: the player takes the object within 125 units (exclusive).
constexpr float ReachSquared = 125.f * 125.f;
/// Bobbing: milliseconds per radian, units per frame at most.
constexpr float BobPeriod = 300.f;
// The step follows a cosine with a full swing every 300 * 2 pi, about 1885 ms.
constexpr float BobStep = 0.5f;
/// The rune holds the side-view hero still this long, renewed each frame in reach.
constexpr float RuneHoldSeconds = 0.25f;

// Shared by addDialog and talkBoxes, so the listed boxes keep the size of the drawn ones.
kinra::Vector2<float> boxSizeFor(const std::string& key)
{
    return isHelpKey(key) ? HelpBoxSize : ObjectBoxSize;
}

// The caller owns the new sprite.
ombel::Sprite* animationSprite(const char* file, const char* name)
{
    ombel::DataManager* data = ombel::DataManager::getInstance();
    // The manager logs a file it cannot read; the sprite is then empty.
    static_cast<void>(data->loadAnimation(dataFile(file), "General"));
    return new ombel::Sprite(data->getAnimation(name, ""));
}

} // namespace

Objects_Inventory::Objects_Inventory(float x, float y, float z, int kind, bool bobbing, bool wanted)
    : Entity(x, y, z), wanted(wanted), bobbing(bobbing), kind(kind)
{
    type = EntityType::QuestObject;
    // Guards the table access below, since kind - 1 would otherwise fall outside Kinds.
    const bool known = kind >= Flint && kind <= AgilityRune;
    if (known)
    {
        const Kind& boxes = Kinds[kind - 1];
        addDialog(boxes.idle.key, boxes.idle.text, boxes.idle.linesPerPage);
        addDialog(boxes.taken.key, boxes.taken.text, boxes.taken.linesPerPage);
    }
    else
        tools::Logger::print(stdout, "Quest object kind %d has no boxes nor picture\n", kind);

    // Made for an unknown kind too, because draw uses the glow without a null test.
    effect.reset(animationSprite(GlowFile, GlowAnimation));
    ombel::DataManager* data = ombel::DataManager::getInstance();
    if (kind == Flint)
    {
        data->loadImage(FlintImage, dataFile(FlintFile), nullptr, false, "General");
        graphic = new ombel::Sprite(data->getImage(FlintImage));
    }
    else if (kind == SmallAnimal)
        graphic = animationSprite(AnimalFile, AnimalAnimation);
    else if (kind == AgilityRune)
        graphic = animationSprite(RuneFile, RuneAnimation);
    effect->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
    if (graphic != nullptr)
        graphic->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
}

Objects_Inventory::~Objects_Inventory()
{
    // Spelled out because members would otherwise go in reverse order of declaration, the glow
    // before the boxes.
    dialogs.clear();
    effect.reset();
}

void Objects_Inventory::addDialog(std::string key, std::string text, int linesPerPage)
{
    // The kind of box and its size are settled before key is moved into the Dialog, after which it
    // must not be read.
    const bool help = isHelpKey(key);
    const kinra::Vector2<float> size = boxSizeFor(key);
    dialogs.push_back(std::make_unique<Dialog>(std::move(key), BoxPosition, size, std::move(text), linesPerPage,
                                               BoxCharacterSize, help ? HelpBoxTimeMs : ObjectBoxTimeMs,
                                               dataFile(help ? HelpBoxFile : ObjectBoxFile), true));
}

std::vector<TalkBox> Objects_Inventory::talkBoxes()
{
    std::vector<TalkBox> boxes;
    for (const Kind& kind : Kinds)
    {
        for (const BoxText& box : {kind.idle, kind.taken})
            boxes.push_back(TalkBox{box.key, box.text, boxSizeFor(box.key), BoxCharacterSize, box.linesPerPage});
    }
    return boxes;
}

void Objects_Inventory::update()
{
    // Closed first, so each early return below leaves the box shut; it opens again only if the
    // player is still in reach.
    open = false;
    current = wanted ? 1 : 0;
    if (bobbing)
    {
        bobPhase += elapsed() * 1000.f;
        // Changes y itself, so the reach test below and the drawing both follow the bobbing.
        y += std::cos(bobPhase / BobPeriod) * BobStep;
    }
    const bool known = kind >= Flint && kind <= AgilityRune;
    // The size test keeps the index into dialogs valid.
    if (!known || !visible || static_cast<std::size_t>(current) >= dialogs.size())
        return;
    const Player* player = currentPlayer();
    const float dx = x - player->x;
    const float dy = y - player->y;
    // Comparing squares avoids a root. At dx 75 and dy 100 the sum is 15625, exactly the limit, so
    // the object is still out of reach.
    if (dx * dx + dy * dy >= ReachSquared)
        return;

    open = true;
    PlayerScroll* hero = currentScrollPlayer();
    // Set anew while the box is open, so the hold runs out shortly after the last such frame.
    if (kind == AgilityRune && hero != nullptr)
        hero->stuckTimer = RuneHoldSeconds;
    // A finished box 0 takes nothing: the object must also be wanted.
    if (!dialogs[static_cast<std::size_t>(current)]->isFinished() || !wanted)
        return;
    // Clearing both flags makes the reward happen once, as the next update stops at the visible
    // test.
    wanted = false;
    visible = false;
    if (kind == AgilityRune)
    {
        if (hero != nullptr)
            hero->hasDoubleJump = true;
        // The rune is no item and concerns no blacksmith, so it skips the steps below.
        return;
    }
    currentPlayer()->addItem(kind == SmallAnimal ? 2 : 1);
    LevelQuestHooks* hooks = currentQuestHooks();
    // Either pointer may be null, since a level need not offer hooks or a blacksmith; the item has
    // been given by then all the same.
    if (QuestGiver* blacksmith = hooks != nullptr ? hooks->blacksmith() : nullptr)
        blacksmith->questObjectTaken();
}

void Objects_Inventory::draw()
{
    if (!visible)
        return;
    if (graphic != nullptr)
        graphic->setPosition(kinra::Vector2<float>(x, y), 1);
    // Both sprites are placed at draw time because y may have bobbed since the last frame; the
    // glow is drawn second, over the picture.
    effect->setPosition(kinra::Vector2<float>(x, y), 1);
    drawGraphic(graphic, "object");
    drawGraphic(effect.get(), "glow");
}
