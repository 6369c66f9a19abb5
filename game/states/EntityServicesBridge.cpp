// The one bridge from entities to the screens: the services that forward to game/states/ are defined here.
#include "game/entities/EntityServices.h"

#include "game/enemies/CaveLedgeSource.h"
#include "game/entities/Entity.h"
#include "game/entities/LevelQuestHooks.h"
#include "game/states/Camera.h"
#include "game/states/GameManager.h"
#include "game/states/LevelRegistry.h"
#include "game/states/LevelSection.h"
#include "game/states/LevelTransition.h"
#include "game/states/MotherState.h"
#include "game/states/StateManager.h"
#include "graphics/Sprite.h"

// Zero while the game is paused, so movement scaled by it stops without a test of its own.
float elapsed()
{
    return GameManager::getInstance()->getElapsedTime();
}

bool gamePaused()
{
    return GameManager::getInstance()->paused != 0;
}

const PlayerActions& playerActions()
{
    return StateManager::getInstance()->playerActions;
}

// Empty when there is no current screen or the screen has no cursor, as during a cinematic;
// callers must test it before use.
std::optional<kinra::Vector2<float>> cursorWorldPosition()
{
    const MotherState* state = StateManager::getInstance()->currentState;
    if (state == nullptr || state->cursor == nullptr)
        return std::nullopt;
    return state->cursor->getPosition(1);
}

int currentStateFlag()
{
    return StateManager::getInstance()->currentStateFlag;
}

MotherState* currentState()
{
    return StateManager::getInstance()->currentState;
}

// The cast gives null both without a current screen and for a screen that offers no ledges.
const CaveLedgeSource* currentLedgeSource()
{
    return dynamic_cast<const CaveLedgeSource*>(StateManager::getInstance()->currentState);
}

bool requestLevel(int level)
{
    return goToLevel(level);
}

bool requestState(int flag)
{
    return StateManager::getInstance()->changeState(flag);
}

// This is the live list, not a copy: adding characters may invalidate iterators, and updateList
// deletes entries.
const std::vector<Entity*>& gameCharacters()
{
    return GameManager::getInstance()->characters;
}

bool playerOutsideCameraZones()
{
    // Without a current section the answer is false, so a missing level does not count as being
    // outside.
    const LevelSection* section = LevelRegistry::getInstance()->getCurrentSection();
    return section != nullptr && section->findPlayerZone() == nullptr;
}

bool inputLocked()
{
    return GameManager::getInstance()->inputLock != 0;
}

void lockInput()
{
    GameManager* game = GameManager::getInstance();
    // A second lock changes nothing, so locks do not nest: one releaseInput ends them all. While
    // locked, GameManager skips the update of enemies.
    if (game->inputLock != 0)
        return;
    game->inputLock = 1;
    game->pauseEnemyAnimations();
}

void releaseInput()
{
    GameManager* game = GameManager::getInstance();
    game->inputLock = 0;
    game->resumeEnemyAnimations();
}

LevelQuestHooks* currentQuestHooks()
{
    return dynamic_cast<LevelQuestHooks*>(StateManager::getInstance()->currentState);
}

Entity* addObject(std::unique_ptr<Entity> entity)
{
    // The entity is listed before the pointer is released, so a failing push_back still leaves it
    // owned. From then on the object list owns it and the returned pointer is only borrowed; null
    // gives null.
    if (entity != nullptr)
        GameManager::getInstance()->objects.push_back(entity.get());
    return entity.release();
}

// The list takes ownership: GameManager deletes the entity when it dies or when the lists are
// cleared.
void addCharacter(Entity* entity)
{
    if (entity != nullptr)
        GameManager::getInstance()->characters.push_back(entity);
}

Entity* addCharacter(std::unique_ptr<Entity> entity)
{
    addCharacter(entity.get());
    return entity.release();
}

sf::FloatRect cameraView()
{
    const Camera* camera = Camera::getInstance();
    const sf::Vector2f size = camera->getSize();
    // The centre less half the size gives the top-left corner: (640, 360) with 1280 x 720 gives
    // (0, 0).
    const sf::Vector2f corner = camera->getCenter() - size / 2.f;
    return sf::FloatRect(corner, size);
}

void setCameraShaking(bool shaking)
{
    // Sets the flag only; the view moves in Camera::shake during the next unpaused updates.
    Camera::getInstance()->shaking = shaking ? 1 : 0;
}
