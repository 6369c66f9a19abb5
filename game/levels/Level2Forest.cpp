/*
 * Builds and runs a side-scrolling forest stage from the tables at the top of the file. The
 * constructor loads the wall picture, equips and places the current player, then makes the exit,
 * hazards, barrier, enemies, peasant and bonuses. The barrier and the exit sensor belong to the
 * level and are released by its destructor, while characters, bonuses and hazard sensors are
 * handed over as they are made. Each frame the player's x decides whether the barrier closes, and
 * both the collision and the wall picture follow that one active flag. Touching the exit sensor
 * asks for the next level through a static callback.
 */
#include "game/levels/Level2Forest.h"

#include "Physics/ColliderObject.h"
#include "Physics/Sensor.h"
#include "game/common/ProgramState.h"
#include "game/enemies/Bandit.h"
#include "game/enemies/BanditIdle.h"
#include "game/enemies/Bee.h"
#include "game/enemies/Rat.h"
#include "game/enemies/WildBoar.h"
#include "game/entities/BodyPictures.h"
#include "game/entities/Bonus.h"
#include "game/entities/EntityDraw.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerScroll.h"
#include "game/entities/Pnj.h"
#include "game/levels/LevelKit.h"
#include "game/states/GameManager.h"
#include "game/states/LevelTransition.h"
#include "graphics/Sprite.h"
#include "levelnumbers/Level2Forest.h"

namespace
{

const LevelKit::Resource Resources[] = {LevelKit::StoneWall};

// Places (body centres, depth).
const kinra::Vector2<float> PlayerStart(106.f, 200.f);

// Triggers.
using LevelKit::centreOf;
using LevelKit::Rect;
using LevelKit::shapeOf;
// A Rect holds width, height, then the centre's x and y. This one covers x 8334 to 8384 and y 153
// to 253.
const Rect ExitSensor = {50.f, 100.f, 8359.f, 203.f};
// Lies far below the path, from y 1415 to 1465, and spans x 6560 to 7840.
const Rect DeathTrap = {1280.f, 50.f, 7200.f, 1440.f};
// Covers x 5588 to 5618. BarrierLine, at 5700, is 82 units past its right edge, so the wall closes
// behind the player; keep that gap when moving either one.
const Rect Barrier = {30.f, 1000.f, 5603.f, 395.f};
/// The floor's top under the barrier: the standing barrier is drawn from its top down to it.
const float BarrierGround = levelnumbers::forest::FloorTop;

// Enemies, in the order built.
enum class Kind
{
    WildBoar,
    Rat,
    Bee,
    TentBandit,
    Bandit
};
/// The top-left corner of the enemy's picture, its body made half the picture's size right of and below it (the wild
/// boar's picture is 300 x 160, so that it spans the boar's body: its spot 50 px left of 4745, where a 200-px picture
/// put the body; the bandit's 160 x 200; the bee's 125 x 330, so that its body stays at (7365, 120), where an 80 x 60
/// picture at (7325, 90) put it); the tent bandit's body centre, its body's bottom (67.5 below it) on the
/// ground at y 480, as it has no gravity to bring it down.
struct EnemyPlace
{
    // Also decides how x and y are read: a body centre for TentBandit, a picture's top-left corner
    // for the other kinds.
    Kind kind;
    float x;
    float y;
};
const EnemyPlace Enemies[] = {{Kind::WildBoar, 4695.f, 350.f},
                              {Kind::Rat, 800.f, 424.f},
                              {Kind::Rat, 6200.f, 424.f},
                              {Kind::Bee, 7303.f, -45.f},
                              {Kind::TentBandit, 3380.f, 412.5f}};
// Built after the peasant.
const EnemyPlace LateBandit = {Kind::Bandit, 3700.f, 280.f};

// The peasant and her lines.
const char* const PeasantBox = "dial_pnj1.png";
const char* const PeasantPicture = "lvl2/Pnj2_1.png";
const kinra::Vector2<float> PeasantPlace(556.f, 390.f);
const kinra::Vector2<float> PeasantBoxPlace(100.f, 100.f);
const kinra::Vector2<float> PeasantBoxSize(850.f, 200.f);
const int PeasantBehaviour = 4;
using LevelKit::TalkLine;
const TalkLine PeasantLines[] = {
    {"dial_pnj2_1",
     "PAYSANE: Est-ce que vous les avez vu ? Les loups-Garous ! Ils étaient partout! Mais j'ai réussi à fuir et "
     "maintenant que faire ?! Je ne peux pas aller plus loin avec ces maudits bandits, je ne pourrais jamais "
     "rejoindre le prochain village, et c'est la seule route qui mène au Royaume."},
    {"dial_pnj2_2", "PAYSANE: Mais attendez ! Vous êtes armés ! Qui êtes vous ? Un soldat ? Un guerrier ? Un de ces "
                    "bandits ?!"},
    {"dial_pnj2_3", "KEOLI: Non, je suis un soldat."},
    {"dial_pnj2_4", "PAYSANE: Quelle chance! Vous allez sûrement pouvoir combattre ces bandits, ils ont bloqué la "
                    "route, continuez par là, après le grotte il y a une barricade, soyez prudent !"},
};

// Bonuses: place and kind.
struct BonusPlace
{
    float x;
    float y;
    float z;
    int kind;
};
const BonusPlace Bonuses[] = {{5910.f, 357.f, 99.f, Bonus::HealthKind}, {5467.f, 163.f, 99.f, Bonus::ArrowKind}};

// Makes one enemy from its row, at depth 0, and leaves ownership to the caller. The tent bandit
// takes its place in its constructor and returns early, so placeEntity, which the others go
// through, never moves it. A new Kind needs its own case here, since the placing after the switch
// expects an enemy to exist.
std::unique_ptr<Entity> makeEnemy(const EnemyPlace& place)
{
    std::unique_ptr<Entity> enemy;
    switch (place.kind)
    {
        case Kind::WildBoar:
            enemy = std::make_unique<WildBoar>();
            break;
        case Kind::Rat:
            enemy = std::make_unique<Rat>();
            break;
        case Kind::Bee:
            enemy = std::make_unique<Bee>();
            break;
        case Kind::TentBandit:
            // Built in place.
            return std::make_unique<BanditIdle>(place.x, place.y, 0.f);
        case Kind::Bandit:
            enemy = std::make_unique<Bandit>();
            break;
    }
    placeEntity(enemy.get(), place.x, place.y, 0.f);
    return enemy;
}

} // namespace

// Static, so the boxes can be had without building the level. They use the same keys, texts and
// box size that the constructor gives the peasant, which keeps both in step when a line is edited.
std::vector<TalkBox> Level2Forest::talkBoxes()
{
    std::vector<TalkBox> boxes;
    for (const TalkLine& line : PeasantLines)
        boxes.push_back(Pnj::talkBox(line.key, line.text, PeasantBoxSize));
    return boxes;
}

Level2Forest::Level2Forest()
{
    loadResources();
    PlayerScroll* hero = currentScrollPlayer();
    // Sword, bow and double jump exist only on the scrolling player, so they are skipped when the
    // current player is of another kind; the placing below works on any Player.
    if (hero != nullptr)
    {
        hero->hasSword = true;
        hero->hasBow = true;
    }
    if (Player* player = currentPlayer())
        placePlayer(player, PlayerStart.x, PlayerStart.y, 0.f);

    exitSensor = LevelKit::makeSensor(shapeOf(ExitSensor),
                                      {centreOf(ExitSensor), PhysicsGroup::LevelExits, &onForestExitContact});
    // Hazards go to the game manager through addTrigger. The pointers kept in m_hazards own
    // nothing and serve declareBodyPictures, so the destructor must not release them.
    m_hazards.push_back(LevelKit::addTrigger(LevelKit::makeSensor(
        shapeOf(DeathTrap), {centreOf(DeathTrap), PhysicsGroup::LevelHazards, &LevelKit::onDeathTrapContact})));
    for (const Rect& thorns : levelnumbers::forest::Thorns)
        m_hazards.push_back(LevelKit::addTrigger(LevelKit::makeSensor(
            shapeOf(thorns), {centreOf(thorns), PhysicsGroup::LevelHazards, &EnemyKit::onEnemyHurtSensorContact})));
    barrier = LevelKit::makeCollider(shapeOf(Barrier), {centreOf(Barrier), PhysicsGroup::LevelObjects});
    // Starts open, otherwise the path would be blocked at x 5588 before the player could reach
    // BarrierLine.
    barrier->setActive(false);
    // y grows downwards, so the top is 395 - 500 = -105. The picture runs from there to the floor,
    // centred halfway: with a floor at 480 it would be 585 high and centred on y 187.5. The
    // collider itself goes on below the floor.
    const float barrierTop = Barrier.y - Barrier.height / 2.f;
    m_barrierPicture = LevelKit::stoneWallOver(
        Rect{Barrier.width, BarrierGround - barrierTop, Barrier.x, (barrierTop + BarrierGround) / 2.f});

    for (const EnemyPlace& place : Enemies)
        addCharacter(makeEnemy(place));

    peasant = addCharacter(std::make_unique<Pnj>(PeasantBox, PeasantPicture, PeasantPlace, PeasantBoxPlace,
                                                 PeasantBoxSize, PeasantBehaviour));
    for (const TalkLine& line : PeasantLines)
        peasant->addDialog(line.key, line.text);

    addCharacter(makeEnemy(LateBandit));

    if (hero != nullptr)
        hero->hasDoubleJump = true;

    for (const BonusPlace& bonus : Bonuses)
        addObject(std::make_unique<Bonus>(bonus.x, bonus.y, bonus.z, bonus.kind));
}

Level2Forest::~Level2Forest()
{
    // Both bodies were kept out of the game manager's lists, so they are released here. The
    // picture is dropped before its image is unloaded.
    releaseBody(barrier);
    releaseBody(exitSensor);
    m_barrierPicture.reset();
    unloadResources();
}

void Level2Forest::loadResources()
{
    LevelKit::load(Resources);
}

void Level2Forest::unloadResources()
{
    LevelKit::unload(Resources);
}

void Level2Forest::drawLevelPictures()
{
    if (barrier->isActive())
        drawGraphic(m_barrierPicture.get(), "barrier");
}

void Level2Forest::declareBodyPictures(BodyPictures& pairs) const
{
    // The barrier is paired with its picture under a name; the hazards have neither name nor
    // picture and are passed as null.
    pairs.add("ForestBarrier", barrier, m_barrierPicture.get());
    for (const kinra::Sensor* hazard : m_hazards)
        pairs.add(nullptr, hazard, nullptr);
}

void Level2Forest::update()
{
    // Runs before the game manager's update, so that update already finds the barrier closed.
    // Nothing here opens it again: a player who walks back below BarrierLine still meets the wall.
    if (Player* player = currentPlayer(); player != nullptr && player->x > BarrierLine)
        barrier->setActive(true);
    GameManager::getInstance()->update();
}

int Level2Forest::onForestExitContact(kinra::PhysicObject*, kinra::PhysicObject*)
{
    // Names the level being left, not the one wanted; the level order decides what follows.
    // Neither body is examined, so every contact reported here asks for the change.
    goToLevelAfter(STATE_LEVEL2_FOREST);
    return 0;
}
