#include "game/levels/Level3Prison.h"

#include "Core/DataManager.h"
#include "Core/SFMLManager.h"
#include "game/common/DataPaths.h"
#include "game/common/ProgramState.h"
#include "game/enemies/DemoniacGuard.h"
#include "game/entities/Bonus.h"
#include "game/entities/Entity.h"
#include "game/entities/EntityServices.h"
#include "game/entities/Particles.h"
#include "game/entities/Player.h"
#include "game/entities/Survivor.h"
#include "game/levels/LevelKit.h"
#include "game/states/GameManager.h"
#include "game/states/LevelTransition.h"
#include "graphics/Sprite.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace
{

using LevelKit::Place;

const Place PlayerStart = {120.f, 616.f, 100.f};

/// A cell: its door's top-left corner, its torch, its prisoners' point, the base x of its guards' posts, and the
/// highest progress at which it opens and steps its releases. It acts from GuardsPerCell x (its index + 1) guards
/// destroyed and from the progress of its first prisoner's index on.
struct Cell
{
    Place door;
    kinra::Vector2<float> torch;
    Place prisoners;
    float postBaseX;
    int toProgress;
};
constexpr int NoLimit = std::numeric_limits<int>::max();
constexpr int PrisonersPerCell = Level3Prison::PrisonerCount / Level3Prison::CellCount;
const Cell Cells[Level3Prison::CellCount] = {
    {{715.f, 244.f, 100.f}, {635.f, 270.f}, {810.f, 420.f, 0.f}, 950.f, 2},
    {{2220.f, 244.f, 100.f}, {2115.f, 290.f}, {2323.f, 420.f, 0.f}, 2230.f, NoLimit},
    {{3368.f, 244.f, 100.f}, {3245.f, 270.f}, {3479.f, 420.f, 0.f}, 3510.f, NoLimit},
};

// The guards walk in from here, at y EntryY + draw % EntrySpread, to a post of base x + draw % PostSpread.
constexpr float EntryX = 3820.f;
constexpr int EntryY = 520;
constexpr int EntrySpread = 200;
/// The lowest y a guard starts at: its 30-px footprint, centred on its place, ends on the floor's front edge (y 712).
/// A draw beyond it is held there; the draw itself stays, so the random sequence is the same.
constexpr int LowestEntryY = 697;
constexpr int PostSpread = 170;
// The last guard: its post and health.
constexpr float LastGuardPost = 3680.f;
constexpr int LastGuardHealth = 6;

const Place HealthBonuses[] = {{1700.f, 420.f, 101.f}, {2530.f, 435.f, 101.f}};

// The torches' fire: sparks rising from each torch.
const char* const FireImage = "dot_fire";
constexpr int FireLifeStep = 13;
constexpr float FireRise = -0.8f;
constexpr float FireSpeed = 0.4f;
/// Sparks per torch per frame: a draw modulo this (0 to 2).
constexpr int FireSparks = 3;

const char* const DoorImage = "Door";
const char* const FlameAnimation = "anim_flamme";
const LevelKit::Resource Resources[] = {
    LevelKit::image(DoorImage, "Level/Level3/Background/Asset/Porte_01.png"),
    LevelKit::animation("Level/Level3/Background/Asset/anim flamme/anim_flamme.anm"),
    LevelKit::image(FireImage, "Asset/Fx/img1.png"),
};

/// A guard's start y: one draw, held on the floor.
float entryY()
{
    return static_cast<float>(std::min(EntryY + gameRand() % EntrySpread, LowestEntryY));
}

} // namespace

Level3Prison::Level3Prison()
{
    switchPlayerKind(GROUP_PRISON);
    placePlayer(currentPlayer(), PlayerStart.x, PlayerStart.y, PlayerStart.z);

    releaseTimer = 0.f;
    demoniacGuardsDestroyed = 0;
    progress = 0;

    loadResources();

    ombel::DataManager* data = ombel::DataManager::getInstance();
    for (int cell = 0; cell < CellCount; ++cell)
    {
        const Place& at = Cells[cell].door;
        Entity* door = addObject(std::make_unique<Entity>(at.x, at.y, at.z));
        door->graphic = new ombel::Sprite(data->getImage(DoorImage));
        door->graphic->setPosition(kinra::Vector2<float>(at.x, at.y), 1);
        cellDoors[static_cast<std::size_t>(cell)] = door;
    }

    flameSprite = std::make_unique<ombel::Sprite>(data->getAnimation(FlameAnimation, ""));
    flameSprite->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));

    fireParticles = std::make_unique<Particles>();

    for (int cell = 0; cell < CellCount; ++cell)
        spawnGuardGroup(cell);

    for (const Place& at : HealthBonuses)
        addObject(std::make_unique<Bonus>(at.x, at.y, at.z, Bonus::HealthKind));

    for (int index = 0; index < PrisonerCount; ++index)
    {
        Survivor* prisoner = addCharacter(std::make_unique<Survivor>());
        prisoners[static_cast<std::size_t>(index)] = prisoner;
        const Place& at = Cells[index / PrisonersPerCell].prisoners;
        prisoner->setPosition(at.x, at.y, at.z);
    }
}

Level3Prison::~Level3Prison()
{
    unloadResources();
}

void Level3Prison::loadResources()
{
    LevelKit::load(Resources);
}

void Level3Prison::unloadResources()
{
    // The sprite and the fire go before the pictures they show.
    flameSprite.reset();
    fireParticles.reset();
    LevelKit::unload(Resources);
}

void Level3Prison::spawnGuardGroup(int cell)
{
    if (cell < 0 || cell >= CellCount)
        return;
    for (int i = 0; i < GuardsPerCell; ++i)
    {
        auto guard = std::make_unique<DemoniacGuard>();
        guard->targetX = Cells[cell].postBaseX + static_cast<float>(gameRand() % PostSpread);
        guard->setPosition(EntryX, entryY(), 0.f);
        addCharacter(std::move(guard));
    }
}

void Level3Prison::releasePrisoner(int index)
{
    if (index < 0 || index >= PrisonerCount)
        return;
    const float frameTime = ombel::SFMLManager::getInstance()->getFrameTime();
    if (!std::isfinite(frameTime))
        return;
    releaseTimer += frameTime;
    if (releaseTimer < ReleaseDelay)
        return;
    releaseTimer = 0.f;
    if (Survivor* prisoner = prisoners[static_cast<std::size_t>(index)])
        prisoner->active = true;
    ++progress;
}

void Level3Prison::updateCells()
{
    for (int cell = 0; cell < CellCount; ++cell)
    {
        const Cell& rule = Cells[cell];
        const int now = progress;
        const int first = PrisonersPerCell * cell;
        if (demoniacGuardsDestroyed < GuardsPerCell * (cell + 1) || now < first || now > rule.toProgress)
            continue;
        Entity* door = cellDoors[static_cast<std::size_t>(cell)];
        if (door != nullptr && door->graphic != nullptr)
            door->graphic->setVisible(false);
        if (now == first)
            releasePrisoner(first);
        else if (now == first + 1)
            releasePrisoner(first + 1);
    }
}

void Level3Prison::drawTorchFlames()
{
    if (!flameSprite)
        return;
    for (const Cell& cell : Cells)
    {
        flameSprite->setPosition(cell.torch, 1);
        drawGraphic(flameSprite.get(), "flame");
    }
}

void Level3Prison::updateTorchFire()
{
    if (!fireParticles)
        return;
    for (const Cell& cell : Cells)
    {
        const int sparks = gameRand() % FireSparks;
        fireParticles->emit(FireImage, cell.torch, true, FireRise, false, sparks, FireSpeed, false, FireLifeStep,
                            false);
    }
    fireParticles->updateAndDraw();
}

void Level3Prison::orderByY(std::vector<Entity*>& list)
{
    const int count = static_cast<int>(list.size());
    for (int i = count - 2; i >= 0; --i)
        for (int j = count - 1; j >= 0; --j)
            if (list[static_cast<std::size_t>(i)]->y > list[static_cast<std::size_t>(j)]->y)
                std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
}

void Level3Prison::update()
{
    drawTorchFlames();
    updateTorchFire();

    GameManager* game = GameManager::getInstance();
    if (progress == PrisonerCount)
    {
        auto guard = std::make_unique<DemoniacGuard>();
        guard->targetX = LastGuardPost;
        guard->health = LastGuardHealth;
        guard->setPosition(EntryX, entryY(), 0.f);
        addCharacter(std::move(guard));
        progress = LastGuardSent;
    }

    updateCells();
    orderByY(game->characters);

    if (static_cast<double>(currentPlayer()->x) >= ExitLine && progress == LastGuardSent)
        goToLevelAfter(STATE_LEVEL3_PRISON);

    game->update();
}
