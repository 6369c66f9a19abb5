/*
 * Builds up the game's global singletons for one benchmark scene and dismantles them again when
 * the run object dies. The constructor puts the log hook and the display in place before it opens
 * a window, then prepares physics and collision groups. The destructor goes from the current level
 * outward to the engine, because the singletons are shared by the whole process and a later run
 * must find none of this one's state.
 */
#include "support/GameRun.h"

#include "Core/Game.h"
#include "Core/InputManager.h"
#include "Core/SFMLManager.h"
#include "Physics/BoundingConvex.h"
#include "Physics/ColliderObject.h"
#include "Physics/PhysicManager.h"
#include "game/common/SoundBufferCache.h"
#include "game/entities/Entity.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/entities/PlayerScroll.h"
#include "game/states/BgmManager.h"
#include "game/states/Camera.h"
#include "game/states/GameManager.h"
#include "game/states/Hud.h"
#include "game/states/LevelRegistry.h"
#include "game/states/MotherState.h"
#include "game/states/StateManager.h"
#include "game/states/StateRegistry.h"
#include "support/FakeAssets.h"
#include "support/FocusedDisplay.h"
#include "utils/Logger.h"

#include <cstdlib>

namespace benchsupport
{

GameRun::GameRun(bool window)
{
    tools::Logger::getInstance()->setPrintHook(&quiet);
    ombel::SFMLManager* manager = ombel::SFMLManager::getInstance();
    manager->setDisplayInfo(std::make_unique<FocusedDisplay>());
    ombel::InputManager::getInstance()->initDevices();
    if (window)
    {
        manager->setDefinition(1280, 720, 32);
        static_cast<void>(manager->setVideoMode(1280, 720, false, 32));
        manager->openWindow();
        // A run without its render texture would give meaningless timings, so it stops here.
        if (manager->getRenderTexture() == nullptr)
            std::abort();
    }
    kinra::PhysicManager::getInstance()->setPaused(false);
    StateManager* states = StateManager::getInstance();
    states->setupCollisionGroups();
    if (window)
    {
        states->loadSharedResources();
        GameManager::getInstance()->loadBonusImages();
    }
    kinra::PhysicManager::getInstance()->setGravity(kinra::Vector2<float>(0.f, 5300.f));
}

GameRun::~GameRun()
{
    StateManager* states = StateManager::getInstance();
    delete states->currentState;
    // The pointer is cleared at once so that the manager, destroyed below, holds no dangling
    // state.
    states->currentState = nullptr;
    states->clearPendingSwitch();
    StateManager::destroyInstance();
    if (GameManager* world = GameManager::getExistingInstance())
        world->clearLists();
    GameManager::destroyInstance();
    PlayerKindRegistry::destroyInstance();
    StateRegistry::destroyInstance();
    Camera::destroyInstance();
    Hud::destroyInstance();
    BgmManager::destroyInstance();
    SoundBufferCache::destroyInstance();
    LevelRegistry::destroyInstance();
    // As a member, the floor would otherwise be destroyed after this body, and so after the
    // engine's shutdown.
    m_floor.reset();
    ombel::Game engine;
    engine.shutdown();
    // Unhooked last, so messages logged during the teardown are dropped too.
    tools::Logger::getInstance()->setPrintHook(nullptr);
}

void GameRun::addFloor(float centreX, float width, float top)
{
    m_floor = std::make_unique<Entity>(0.f, 0.f, 0.f);
    auto* floor = new kinra::ColliderObject(new kinra::BoundingConvex(width, 100.f));
    // The position is the box's centre, half its 100 px height below the top: a top of 600 gives
    // 650.
    floor->setPosition(kinra::Vector2<float>(centreX, top + 50.f), true);
    m_floor->addBody(floor, PhysicsGroup::LevelColliders);
}

PlayerScroll* GameRun::sideViewHero()
{
    // The cast yields null both for no player and for another kind, so one check covers both.
    auto* hero = dynamic_cast<PlayerScroll*>(currentPlayer());
    if (hero == nullptr)
        std::abort();
    return hero;
}

} // namespace benchsupport
