/*
 * Builds and runs a scrolling level from tables of places kept at the top of the code. The
 * constructor loads the assets, sets the hero down where the stored checkpoint says, then walks
 * the tables, handing what it makes to the shared lists and keeping plain pointers to the few
 * objects needed later. Each update feeds the hero's position and the state of the set pieces to
 * the monologues, the music and the checkpoint, then steps the set pieces and the game manager.
 * GameManager::checkpoint carries progress between builds: updateCheckpoints writes it and
 * placeHero reads it. Contacts come in through static callbacks.
 */
#include "game/levels/Level1.h"

#include "Core/DataManager.h"
#include "Physics/DynamicObject.h"
#include "Physics/Sensor.h"
#include "game/common/ProgramState.h"
#include "game/enemies/Bat.h"
#include "game/enemies/ChickUndead.h"
#include "game/enemies/CrystalDragon.h"
#include "game/enemies/EnemyKit.h"
#include "game/enemies/IceDragon.h"
#include "game/enemies/Tentacle.h"
#include "game/entities/BodyPictures.h"
#include "game/entities/Bonus.h"
#include "game/entities/Character.h"
#include "game/entities/EntityServices.h"
#include "game/entities/Mine.h"
#include "game/entities/Objects_Inventory.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerScroll.h"
#include "game/entities/Pnj.h"
#include "game/entities/Stalactite.h"
#include "game/entities/Trunks.h"
#include "game/levels/LevelKit.h"
#include "game/levels/level1/DragonSkull.h"
#include "game/levels/level1/Drawbridge.h"
#include "game/levels/level1/MineHandOff.h"
#include "game/levels/level1/Monologues.h"
#include "game/levels/level1/MusicAreas.h"
#include "game/levels/level1/WaterDrops.h"
#include "game/states/BgmManager.h"
#include "game/states/CameraZone.h"
#include "game/states/GameManager.h"
#include "game/states/LevelRegistry.h"
#include "game/states/LevelSection.h"
#include "game/states/LevelTransition.h"
#include "graphics/Sprite.h"
#include "levelnumbers/Level1.h"

namespace
{

using LevelKit::centreOf;
using LevelKit::Place;
using LevelKit::Rect;
using LevelKit::shapeOf;
using LevelKit::TalkLine;

// Assets, in load order.
const LevelKit::Resource Assets[] = {
    LevelKit::animation("Asset/Entity/Mob/Skeleton/Skeleton_Attaque_Spear/Skeleton_Attaque_Spear.anm"),
    LevelKit::animation("Asset/Entity/Mob/Skeleton/Skeleton_Attaque_Sword/Skeleton_Attaque_Sword.anm"),
    LevelKit::animation("Asset/Entity/Mob/Skeleton/Skeleton_Marche_Spear/Skeleton_Marche_Spear.anm"),
    LevelKit::animation("Asset/Entity/Mob/Skeleton/Skeleton_Marche_Sword/Skeleton_Marche_Sword.anm"),
    LevelKit::animation("Asset/Entity/Mob/Skeleton/Skeleton_Mort_Spear/Skeleton_Mort_Spear.anm"),
    LevelKit::animation("Asset/Entity/Mob/Skeleton/Skeleton_Mort_Sword/Skeleton_Mort_Sword.anm"),
    LevelKit::animation("Asset/Entity/Mob/ChickUndead/ChickUndead.anm"),
    LevelKit::animation("Asset/Entity/Mob/ChickUndead/bird_death/ChickUndead_Dead.anm"),
    LevelKit::animation("Asset/Entity/Mob/CrystalDragon/CrystalDragon.anm"),
    LevelKit::image("CampFire", "Asset/Item/feu_de_camp.png"),
    LevelKit::animation("Asset/Item/animation_feu/Feu_de_camp.anm"),
    LevelKit::StoneWall,
    LevelKit::animation("Asset/Item/Wall/Wall_lvl1.anim"),
    LevelKit::image("Crane0", "Asset/Item/Dragon_Skull/crane0.png"),
    LevelKit::image("Crane1", "Asset/Item/Dragon_Skull/crane1.png"),
    LevelKit::image("Crane2", "Asset/Item/Dragon_Skull/crane2.png"),
    LevelKit::image("Crane3", "Asset/Item/Dragon_Skull/crane3.png"),
    LevelKit::image("Crane4", "Asset/Item/Dragon_Skull/crane4.png"),
    LevelKit::image("Crane5", "Asset/Item/Dragon_Skull/crane5.png"),
    LevelKit::image("Orop", "Asset/Entity/Mob/Orop_Embroche.png"),
    LevelKit::animation("Asset/Item/Dragon_Skull/Animation_Skull/Anim_Skull.anm"),
    LevelKit::animation("Asset/Entity/Mob/bat_v2/death_bat/bat_death.anm"),
};
const char* const CampFireImage = "CampFire";
// Taken from the resource entry itself, so the name looked up in buildWall is the name the asset
// list loads.
const char* const WallImage = LevelKit::StoneWall.name;
// Animations other parts load, looked up by name.
const char* const CampFireAnimation = "campfire";
const char* const BrokenWallAnimation = "Wall_lvl1";

// Characters.
const char* const DialogBox = "dial_pnj1.png";
const kinra::Vector2<float> BoxPlace(100.f, 100.f);
// Shared by the three Pnj and by talkBoxes, so the boxes listed there have the size the dialogues
// are shown with. Changing it changes both.
const kinra::Vector2<float> BoxSize(850.f, 200.f);
const char* const BlacksmithPicture = "lvl1/GluttonWarrior.png";
const kinra::Vector2<float> BlacksmithPlace(5930.f, 1780.f);
const int BlacksmithBehaviour = 1;
const char* const OldLadyPicture = "lvl1/OldLady.png";
// Her picture's centre: the hem of her robe (7 px above the picture's foot) on the ground, top 2140.
const kinra::Vector2<float> OldLadyPlace(2200.f, 2072.f);
const int OldLadyBehaviour = 2;
const char* const VeteransPicture = "lvl1/Veterans.png";
const kinra::Vector2<float> VeteransPlace(18392.f, 3400.f);
const int VeteransBehaviour = 3;

// No-break space (UTF-8).
#define NBSP "\u00a0"
// A macro rather than a constant because adjacent string literals join at compile time: SMITH
// followed by a quoted line becomes one literal, with the speaker's name and its colon in front as
// in the KEOLI lines.
#define SMITH "ROGGVAR" NBSP "LE" NBSP "FORGERON:"
// The keys group the rows into three exchanges: a asks for the flint, b takes it and gives the
// swords, c trades the grilled Orop for the bow. Help_1 and Help_2 are the player's hints for the
// weapon just received. buildCharacters and talkBoxes both read this table, so a changed text
// reaches the dialogue and its box together.
const TalkLine BlacksmithLines[] = {
    {"dial_warr_a1", SMITH "Par les dieux, tu ne pouvais pas mieux tomber!"},
    {"dial_warr_a2", "KEOLI:Pardon ?"},
    {"dial_warr_a3", SMITH "Cela fait des heures que je suis bloqué ici et le froid me ronge les os, pourrais-tu me "
                           "ramener un silex afin d'allumer ce feu, je t'en serai redevable."},
    {"dial_warr_a4", "KEOLI:J'en ai vu un non loin d'ici, je reviens."},
    {"dial_warr_a5", SMITH "Sache qu'il y a une rune qui pourra t'être utile dans la grotte..."},
    {"dial_warr_b1", "KEOLI:Voilà ce que tu cherchais."},
    {"dial_warr_b2",
     SMITH "Merci infiniment, prends ces deux épées en échange, elles seront plus utiles en ta possession."},
    {"Help_1", "Grâce aux doubles épées Keoli peut maintenant attaquer les ennemis et détruire les obstacles à l'aide "
               "de la touche 'x', utilise la touche plusieurs fois pour réaliser un combo."},
    {"dial_warr_b4", SMITH "Si tu trouves quelque chose à manger à l’intérieur de cette grotte effroyable pense à moi, "
                           "il serait dommage de ne pas profiter d'un si joli feu."},
    {"dial_warr_b5", "KEOLI:J'y penserai."},
    {"dial_warr_c1", "KEOLI:Cela te convient ?"},
    {"dial_warr_c2", SMITH "Par les dieux, il n'y a rien de plus goûteux qu'un Orop grillé au feu de bois ! Prends mon "
                           "arc en échange, tu l'as bien mérité."},
    {"Help_2", "Grâce à l'arc Keoli peut maintenant attaquer les ennemis et détruire les obstacles à distance à l'aide "
               "de la touche 'x', attention cependant aux munitions limitées."},
};
const TalkLine OldLadyLines[] = {
    {"dial_old_1", "Ah Keoli, désolé pour ce qui est arrivé, je n'ai rien pu faire..."},
    {"dial_old_2", "Le sorcier est apparru si vite, sa force est redoutable !"},
    {"dial_old_3", "Le mauvais sort en a voulu ainsi...on ne peut rien y faire."},
};
const TalkLine VeteransLines[] = {
    {"dial_vet_1", "OLAF:Où vas-tu comme ça petit" NBSP "?"},
    {"dial_vet_2", "KEOLI:Je vais sauver mon village de l'emprise démoniaque."},
    {"dial_vet_3", "OLAF:Même si tes motivations sont plus qu’honorables je te conseille de passer la nuit ici."},
    {"dial_vet_4", "BRAND:Surtout à la pleine lune, les créatures qui s'y trouvent sont... comment dire..."},
    {"dial_vet_5", "OLAF:Les rayons de la lune les renforcent, et peuvent même les transformer" NBSP "!"},
    {"dial_vet_6",
     "BRAND:Sans parler de ces histoires de loup-garous, rien que d'y penser j'en ai froid dans le dos !"},
    {"dial_vet_7", "OLAF:Sois raisonnable petit, ce n'est pas quelque chose à prendre à la légère."},
    {"dial_vet_8", "KEOLI:Malheureusement, je n'ai pas le choix, la vie de mon peuple en dépend."},
    {"dial_vet_9", "BRAND:Ainsi soit-il, bon courage."},
    {"dial_vet_10", "OLAF:Sois vigilant, les apparences sont trompeuses dans ce labyrinthe. Que les Dieux "
                    "t’accompagnent petit."},
};
#undef SMITH
#undef NBSP

// Stalactites: levelnumbers::level1::stalactites.
namespace Stalactites = levelnumbers::level1::stalactites;

// Enemies.
const Place Bats[] = {{17650.f, 2000.f, 0.f}, {17200.f, 3130.f, 0.f}, {17700.f, 3100.f, 0.f}, {16690.f, 3335.f, 0.f}};
const Place Chicks[] = {{3160.f, 1700.f, 0.f}, {4760.f, 1700.f, 0.f}};
const Place CrystalDragons[] = {
    {17511.f, 2500.f, 0.f}, {17027.f, 2640.f, 0.f}, {17486.f, 2900.f, 0.f}, {17466.f, 3400.f, 0.f}};
const Place IceDragons[] = {
    {7159.f, 0.f, 0.f}, {7260.f, 800.f, 0.f}, {8860.f, 0.f, 0.f}, {9660.f, 30.f, 0.f}, {6660.f, 600.f, 0.f}};
// Unlike the enemies above, these get their place and depth through the constructor and go into
// the objects, not the characters.
const Place Tentacles[] = {{12500.f, 2450.f, 99.f}, {13250.f, 2450.f, 99.f}, {14050.f, 2450.f, 99.f}};

// Triggers: the hazard bands (the level's numbers, which the generator paints their marks from), the exit.
namespace Hazards = levelnumbers::level1::hazards;
// Size first, then place: a sensor 50 wide and 200 high at x 18920, just past the second camp fire
// at x 18800.
const Rect Exit = {50.f, 200.f, 18920.f, 3350.f};

// Props.
const Place CampFireEntity = {5750.f, 1780.f, 0.f};
// Burns from the start, unlike the first camp fire, which begins as a still image.
const Place SecondCampFire = {18800.f, 3340.f, 101.f};
const float CampFireScale = 0.25f;
// One row per pick-up. buildProps makes the object and stores its pointer in the level's field the
// row names, so a new pick-up needs a field in Level1 and a row here, with no further code.
struct PickUp
{
    // Pointer to a member of Level1, not to an object: it is resolved with this->* once a level
    // exists, which lets the table stay constant and shared between builds.
    Objects_Inventory* Level1::*field;
    Place place;
    int kind;
    bool bobbing;
    // False for the flint alone, so that one is built as not takeable.
    bool takeable;
};
const PickUp PickUps[] = {
    {&Level1::flint, {4444.f, 1936.f, 99.f}, Objects_Inventory::Flint, true, false},
    {&Level1::smallAnimal, {9790.f, 198.f, 100.f}, Objects_Inventory::SmallAnimal, false, true},
    {&Level1::agilityRune, {6750.f, 1893.f, 100.f}, Objects_Inventory::AgilityRune, false, true},
};

// Wall: levelnumbers::level1::wall, which the generator draws its picture and the tunnel from.
namespace Wall = levelnumbers::level1::wall;
// Any value above 0 means a standing wall. onWallHit does not count it down: the first sword
// contact sets it straight to 0.
const int WallHealth = 5;
// The whole wall's image and the broken wall's animation are anchored at different heights, so the
// origin has to change together with the graphic, or the picture would shift against the wall's
// place.
const kinra::Vector2<float> WallOrigin(0.5f, Wall::PictureOriginY);
const kinra::Vector2<float> BrokenWallOrigin(0.5f, 0.5f);

// Trunks: on the river's lane from its head, in steps while short of its end (the level's numbers, which the
// generator draws the river from).
namespace River = levelnumbers::level1::river;
// Distance between neighbouring trunks along x. A smaller step adds trunks, since the
// constructor's loop fills the lane up to River::End.
const float TrunkStep = 625.f;
const float TrunkDepth = 99.f;

// Bonuses.
const float BonusDepth = 99.f;
// Rows are x and y. The kind and the depth are added in the constructor, so a bonus moved to the
// other table changes its kind.
const float HealthBonuses[][2] = {{5375.f, 1690.f},  {7361.f, 170.f},   {9988.f, 190.f},
                                  {8031.f, 1850.f},  {11605.f, 1980.f}, {15470.f, 1960.f},
                                  {17816.f, 2450.f}, {17777.f, 2850.f}, {17777.f, 3150.f}};
const float ArrowBonuses[][2] = {{7100.f, 1750.f},  {8550.f, 1750.f},  {9378.f, 1950.f}, {11737.f, 2350.f},
                                 {17309.f, 2140.f}, {17611.f, 2850.f}, {16665.f, 3350.f}};

// Wraps a ready sprite in a plain Entity and lists it. The returned pointer does not own the
// entity: ownership has moved into the list by then.
Entity* propEntity(const Place& place, ombel::Sprite* graphic)
{
    auto entity = std::make_unique<Entity>(place.x, place.y, place.z);
    entity->graphic = graphic;
    return addObject(std::move(entity));
}

// Null when there is no current section or when the section finds no zone for the player, so
// callers test the result before reading its column.
const CameraZone* playerZone()
{
    const LevelSection* section = LevelRegistry::getInstance()->getCurrentSection();
    return section != nullptr ? section->findPlayerZone() : nullptr;
}

} // namespace

// Indexed by GameManager::checkpoint. Checkpoints 0 and 1 lie before the point where the abilities
// count as earned; from 2 on the hero starts with them. The length 5 is repeated in placeHero's
// range test, so both must change together.
const Level1::Start Level1::Starts[5] = {{100.f, 1700.f, false},
                                         {2600.f, 1700.f, false},
                                         {7850.f, 1800.f, true},
                                         {15350.f, 1600.f, true},
                                         {16850.f, 1600.f, true}};
const Level1::Start Level1::Fallback = {2960.f, 2000.f, false};

// Needs no level object: it reads the same tables buildCharacters uses and lets Monologues append
// its own boxes at the end. The result follows the order blacksmith, old lady, veterans,
// monologues.
std::vector<TalkBox> Level1::talkBoxes()
{
    std::vector<TalkBox> boxes;
    // The generic parameter binds to each array by reference and keeps its length, so one lambda
    // serves tables of 13, 3 and 10 rows.
    const auto speak = [&boxes](const auto& lines)
    {
        for (const TalkLine& line : lines)
            boxes.push_back(Pnj::talkBox(line.key, line.text, BoxSize));
    };
    speak(BlacksmithLines);
    speak(OldLadyLines);
    speak(VeteransLines);
    Monologues::addTalkBoxes(boxes);
    return boxes;
}

// Runs first in the constructor. A virtual call made there resolves to this class's version, even
// if a derived class overrides it.
void Level1::loadResources()
{
    LevelKit::load(Assets);
    MusicAreas::resumeAfterReset();
}

void Level1::unloadResources()
{
    LevelKit::unload(Assets);
}

// loadResources has to come first, because buildProps and buildWall look images and animations up
// by name. The drawbridge and the skull receive this while the wall, the pick-ups, the mine and
// the music are still null, so their constructors must not rely on those fields. Moving a step
// also moves its objects in the game manager's lists.
Level1::Level1()
{
    loadResources();
    placeHero();
    buildCharacters();
    buildEnemies();
    buildTriggers();
    bridge = std::make_unique<Drawbridge>(this);
    skull = std::make_unique<DragonSkull>(this);
    buildProps();
    buildWall();

    // Places trunks at Head, Head + 625, Head + 1250 and so on while x is below End. A position
    // that falls exactly on End gets none.
    for (float x = River::Head; x < River::End; x += TrunkStep)
        addObject(std::make_unique<Trunks>(x, River::Lane, TrunkDepth));
    for (const Place& place : Tentacles)
        addObject(std::make_unique<Tentacle>(place.x, place.y, place.z));
    mine = std::make_unique<MineHandOff>();
    for (const auto& place : HealthBonuses)
        addObject(std::make_unique<Bonus>(place[0], place[1], BonusDepth, Bonus::HealthKind));
    for (const auto& place : ArrowBonuses)
        addObject(std::make_unique<Bonus>(place[0], place[1], BonusDepth, Bonus::ArrowKind));
    music = std::make_unique<MusicAreas>();
}

// Turns the stored checkpoint into a place and a set of abilities. With checkpoint 3 the hero
// starts at (15350, 1600) with bow, sword and double jump; with checkpoint 1 at (2600, 1700)
// without them. The flags are written in both cases, so a start without abilities also takes away
// those left from an earlier run.
void Level1::placeHero()
{
    GameManager* game = GameManager::getInstance();
    Start start = Fallback;
    // The range test guards the array access. A value such as 7 or -1 leaves start at Fallback,
    // (2960, 2000), and stores 0, so a later build that still finds 0 begins at Starts[0] instead.
    if (game->checkpoint >= 0 && game->checkpoint < 5)
        start = Starts[game->checkpoint];
    else
        game->checkpoint = 0;
    if (Player* player = currentPlayer())
    {
        placePlayer(player, start.x, start.y, 100.f);
        player->hasBow = start.abilities;
    }
    // hasBow is written through Player, while the sword and the double jump are written through
    // PlayerScroll, so each pointer gets its own null test.
    if (PlayerScroll* hero = currentScrollPlayer())
    {
        hero->hasDoubleJump = start.abilities;
        hero->hasSword = start.abilities;
        hero->leftCornerContact = start.abilities;
        hero->rightCornerContact = start.abilities;
    }
}

// Each Pnj is listed first and filled with its lines afterwards through the returned pointer, in
// table order. The unique_ptr has been given away by then, so the fields here are the level's way
// to reach them.
void Level1::buildCharacters()
{
    blacksmithNpc = addCharacter(
        std::make_unique<Pnj>(DialogBox, BlacksmithPicture, BlacksmithPlace, BoxPlace, BoxSize, BlacksmithBehaviour));
    for (const TalkLine& line : BlacksmithLines)
        blacksmithNpc->addDialog(line.key, line.text);

    oldLady = addCharacter(
        std::make_unique<Pnj>(DialogBox, OldLadyPicture, OldLadyPlace, BoxPlace, BoxSize, OldLadyBehaviour));
    for (const TalkLine& line : OldLadyLines)
        oldLady->addDialog(line.key, line.text);

    monologues = std::make_unique<Monologues>();

    veterans = addCharacter(
        std::make_unique<Pnj>(DialogBox, VeteransPicture, VeteransPlace, BoxPlace, BoxSize, VeteransBehaviour));
    for (const TalkLine& line : VeteransLines)
        veterans->addDialog(line.key, line.text);
}

// Enemies are made, moved to their place, and then listed. The order inside each loop matters
// where a home position is read back from a body: the body has to stand at its final place before
// it is read.
void Level1::buildEnemies()
{
    for (const Stalactites::Row& row : Stalactites::Rows)
    {
        auto stalactite = std::make_unique<Stalactite>(Stalactites::Kind, row.fall, 0.f, 0.f, 0.f);
        // The stalactite was constructed at (0, 0), so this call gives it its real place.
        placeEntity(stalactite.get(), row.place.x, row.place.y, 0.f);
        // Without a body there is nothing to read a position from, and the start values stay as
        // the constructor left them.
        if (!stalactite->bodies.empty())
        {
            // Read from the body after placement rather than copied from the row, because startX
            // and startY are to hold the body's position, which need not equal the place passed
            // in.
            const kinra::Vector2<float> home = stalactite->bodies[0]->getPosition();
            stalactite->startX = home.x;
            stalactite->startY = home.y;
        }
        // The move leaves the local pointer empty, so the start values have to be set before this
        // line.
        addObject(std::move(stalactite));
    }
    for (const Place& place : Bats)
    {
        auto bat = std::make_unique<Bat>();
        placeEntity(bat.get(), place.x, place.y, place.z);
        // Must follow placeEntity: read earlier, home would be the position the bat was
        // constructed with, not its place in the cave.
        bat->home = bat->bodies[Bat::MainBody]->getPosition();
        addCharacter(std::move(bat));
    }
    for (const Place& place : Chicks)
    {
        auto chick = std::make_unique<ChickUndead>();
        placeEntity(chick.get(), place.x, place.y, place.z);
        addCharacter(std::move(chick));
    }
    for (const Place& place : CrystalDragons)
    {
        auto dragon = std::make_unique<CrystalDragon>();
        placeEntity(dragon.get(), place.x, place.y, place.z);
        addCharacter(std::move(dragon));
    }
    // Each lists itself in the characters when made.
    for (const Place& place : IceDragons)
        placeEntity(new IceDragon(), place.x, place.y, place.z);
}

// The trigger list takes the sensors, and m_hazards keeps plain pointers to the bands so that
// declareBodyPictures can name them later. The exit is not kept, as nothing else here refers to
// it.
void Level1::buildTriggers()
{
    for (const Rect& hazard : Hazards::Bands)
        m_hazards.push_back(LevelKit::addTrigger(LevelKit::makeSensor(
            shapeOf(hazard), {centreOf(hazard), PhysicsGroup::LevelHazards, &onLevel1HazardContact})));
    LevelKit::addTrigger(
        LevelKit::makeSensor(shapeOf(Exit), {centreOf(Exit), PhysicsGroup::LevelExits, &onLevel1ExitContact}));
}

// The first camp fire gets a still image, and its entity and sprite are kept in fields so they can
// be reached later. The second gets the burning animation at the same scale and is not kept.
void Level1::buildProps()
{
    ombel::DataManager* manager = ombel::DataManager::getInstance();
    campFireSprite = new ombel::Sprite(manager->getImage(CampFireImage));
    campFireSprite->setScale(CampFireScale, CampFireScale);
    campFire = propEntity(CampFireEntity, campFireSprite);
    auto* burning = new ombel::Sprite(manager->getAnimation(CampFireAnimation, ""));
    burning->setScale(CampFireScale, CampFireScale);
    propEntity(SecondCampFire, burning);

    for (const PickUp& row : PickUps)
    {
        // Stores the listed object's pointer in the field the row names: for the first row this is
        // the same as assigning to flint.
        this->*row.field = addObject(std::make_unique<Objects_Inventory>(row.place.x, row.place.y, row.place.z,
                                                                         row.kind, row.bobbing, row.takeable));
    }
}

// The wall is a Character so that it carries health and bodies like an enemy. Its body joins the
// LevelObjects group with onWallHit as the contact callback, which is how a sword contact reaches
// the level.
void Level1::buildWall()
{
    auto made = std::make_unique<Character>(Wall::Body.x, Wall::Body.y, Wall::Depth);
    // Taken before the move at the end of the method, which leaves made empty. The characters list
    // owns the wall from then on.
    wall = made.get();
    auto* body = new kinra::DynamicObject(EnemyKit::makeShape(shapeOf(Wall::Body)));
    body->setPosition(centreOf(Wall::Body), false);
    wall->addBody(body, PhysicsGroup::LevelObjects, &onWallHit);
    wall->graphic = new ombel::Sprite(ombel::DataManager::getInstance()->getImage(WallImage));
    wall->health = WallHealth;
    wall->graphic->setRelativeOrigin(WallOrigin);
    addCharacter(std::move(made));
}

// The null tests let this run while a set piece has not been made or has already been released;
// its pairs are then left out.
void Level1::declareBodyPictures(BodyPictures& pairs) const
{
    if (skull != nullptr)
        skull->declareBodyPictures(pairs);
    if (bridge != nullptr)
        bridge->declareBodyPictures(pairs);
    if (mine != nullptr)
        mine->mine().declareBodyPictures(pairs);
    // Hazard bands have a body but no picture of their own, so both picture arguments stay null.
    for (const kinra::Sensor* hazard : m_hazards)
        pairs.add(nullptr, hazard, nullptr);
}

// Has to be defined here, where the set pieces' headers are included: the class declaration only
// forward declares them, and a unique_ptr needs the complete type to delete its object. The
// explicit resets fix the order drawbridge, skull, mine, where automatic destruction would run in
// reverse order of declaration. The monologues and the music bookkeeping are left to that
// automatic step.
Level1::~Level1()
{
    // A null result means there is no manager, and so no music to stop.
    if (BgmManager* bgm = BgmManager::getExistingInstance())
        bgm->music.stop();
    bridge.reset();
    skull.reset();
    mine.reset();
}

// One frame of the level. The skull and the mine must exist before the first call, because their
// state is read without a test.
void Level1::update()
{
    GameManager* game = GameManager::getInstance();
    const CameraZone* zone = playerZone();
    // The request is repeated on each frame the hero's zone lies in this column, not just on
    // entering it.
    if (zone != nullptr && zone->x == CameraSnapColumn)
        game->cameraReset = 1;

    monologues->update(playerPosition(), skull->hits > 0);

    // Runs before mine->update, so the music works with the mine's state and remaining time as the
    // previous frame left them.
    music->update(mine->state(), mine->timeLeftMs());
    updateCheckpoints();
    bridge->update();
    WaterDrops::spawn();
    skull->update();
    mine->update();
    // Last, so the listed objects update after the set pieces have taken their step.
    game->update();
}

// The tests run from low to high, so a single call can climb several steps. With checkpoint 1 and
// the hero at x 16800, the third line raises it to 3 and the fourth to 4 at once. Apart from the
// first column, a checkpoint is never lowered: walking back over a line changes nothing.
void Level1::updateCheckpoints()
{
    GameManager* game = GameManager::getInstance();
    const CameraZone* zone = playerZone();
    // Sets 1 without comparing, so it can also lower the value. With checkpoint 3 and the
    // drawbridge started, a hero back in this column gets 1 here and 2 from the next test.
    if (zone != nullptr && zone->x == CheckpointResetColumn)
        game->checkpoint = 1;
    // Called before bridge->update, so a start made there counts from the next frame.
    if (bridge->started() && game->checkpoint < 2)
        game->checkpoint = 2;
    const float x = playerPosition().x;
    if (x >= Checkpoint3Line && game->checkpoint < 3)
        game->checkpoint = 3;
    if (x >= Checkpoint4Line && game->checkpoint < 4)
        game->checkpoint = 4;
}

int Level1::onLevel1ExitContact(kinra::PhysicObject*, kinra::PhysicObject*)
{
    // The argument is the level being left, not the one to open.
    goToLevelAfter(STATE_LEVEL1);
    return 0;
}

int Level1::onLevel1HazardContact(kinra::PhysicObject*, kinra::PhysicObject*)
{
    hurtPlayer(1);
    // Raised on every contact with a band, whether or not the hit cost the hero health.
    BgmManager::getInstance()->resetRequest = true;
    return 0;
}

// Runs for any contact with the wall's body and filters by the other body's group, so a hero
// walking against the wall leaves it standing.
int Level1::onWallHit(kinra::PhysicObject*, kinra::PhysicObject* other)
{
    Level1* level = LevelKit::currentLevel<Level1>();
    if (level == nullptr || other == nullptr || other->getPhysicGroupId() != PhysicsGroup::PlayerSword)
        return 0;
    Character* wall = level->wall;
    // A broken wall ignores further sword contacts, which would otherwise restart the breaking
    // animation.
    if (wall == nullptr || wall->health <= 0)
        return 0;
    wall->replaceAnimation(BrokenWallAnimation);
    if (wall->graphic != nullptr)
        wall->graphic->setRelativeOrigin(BrokenWallOrigin);
    wall->health = 0;
    // The body is switched off, not removed, so it stays in the wall's list while the way through
    // is open. It is the one body buildWall added.
    wall->bodies[0]->setActive(false);
    return 0;
}
