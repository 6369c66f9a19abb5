/*
 * Runs a level's frame and owns the entities in its lists. Unpaused, update moves the player, then
 * the camera, then characters and objects, so the view works from the player's new position;
 * paused, direction keys scroll the view instead. The lists hold raw pointers that updateList and
 * clearLists delete, and m_pausedAnimations uses the same pointers as keys, so its entries must go
 * with them. Drawing is split into a pass behind the player and one in front, both skipping
 * entities far from the view.
 */
#include "game/states/GameManager.h"

#include "Core/DataManager.h"
#include "Core/InputManager.h"
#include "Core/KeyState.h"
#include "Core/Keyboard.h"
#include "Core/Mouse.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/PhysicObject.h"
#include "game/common/DataPaths.h"
#include "game/common/GeometryHelpers.h"
#include "game/common/PlayerActions.h"
#include "game/common/ProgramState.h"
#include "game/entities/Character.h"
#include "game/entities/Entity.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/states/Camera.h"
#include "game/states/MotherState.h"
#include "game/states/ScreenHost.h"
#include "graphics/AnimationControl.h"
#include "graphics/Color.h"
#include "graphics/Sprite.h"
#include "utils/Logger.h"

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <cmath>
#include <string>

namespace
{

// The type is a set of bits, so an enemy may carry other flags as well.
bool isEnemy(const Entity* entity)
{
    return (entity->type & EntityType::Enemy) != 0;
}

bool isDeadEnemy(const Entity* entity)
{
    // An entity flagged as enemy that is not a Character has no health to test and leaves the list
    // only through its alive flag.
    const auto* character = dynamic_cast<const Character*>(entity);
    return isEnemy(entity) && character != nullptr && character->health <= 0;
}

/// Whether entity's view point (Entity::viewPoint: its picture stands around it) lies within one whole view size of
/// the camera's centre, or one of its bodies in the world (by the disc holding its shape) reaches the view: a tall
/// body far from its point is drawn while it is seen.
bool insideView(const Entity* entity)
{
    const Camera* camera = Camera::getInstance();
    const sf::Vector2f& centre = camera->getCenter();
    const sf::Vector2f& size = camera->getSize();
    const kinra::Vector2<float> point = entity->viewPoint();
    // The margin is generous: with centre x 640 and width 1280, a point at x 1900 passes (1260 <
    // 1280) although the view ends at 1280. Both axes must pass.
    if (std::fabs(centre.x - point.x) < size.x && std::fabs(centre.y - point.y) < size.y)
        return true;
    for (const kinra::PhysicObject* body : entity->bodies)
    {
        if (!body->isRegistered() || !body->isActive())
            continue;
        const kinra::Vector2<float> place = body->getPosition();
        const float radius = body->getRadius();
        // Here the limit is half the view plus the radius. A body at x 1400 with radius 150
        // passes, as 760 < 790; with radius 100 it does not.
        if (std::fabs(centre.x - place.x) < size.x / 2.f + radius &&
            std::fabs(centre.y - place.y) < size.y / 2.f + radius)
            return true;
    }
    return false;
}

/// The entity's animation control, or null without a graphic or an animation.
const ombel::AnimationControl* animationOf(const Entity* entity)
{
    return entity != nullptr && entity->graphic != nullptr ? entity->graphic->getAnimationControl() : nullptr;
}

int keyState(int code)
{
    // A missing keyboard reads as no key activity, so callers need no null test.
    const ombel::Keyboard* keyboard = ombel::InputManager::getInstance()->getKeyboard(0);
    return keyboard != nullptr ? keyboard->getKeyState(code) : ombel::KeyState::None;
}

void drawBodies(const Entity* entity, const ombel::Color& colour)
{
    for (kinra::PhysicObject* body : entity->bodies)
        drawPhysicShape(body, body->getAngle(), colour);
}

void drawListShapes(const std::vector<Entity*>& list, const ombel::Color& colour)
{
    for (const Entity* entity : list)
        if (!entity->bodies.empty() && insideView(entity))
            drawBodies(entity, colour);
}

} // namespace

void GameManager::loadBonusImages()
{
    ombel::DataManager* data = ombel::DataManager::getInstance();
    data->loadImage("ArrowBonus", dataFile("Asset/Bonus/fleches.png"), nullptr, false, "General");
    data->loadImage("HealthBonus", dataFile("Asset/Bonus/potion.png"), nullptr, false, "General");
}

float GameManager::getElapsedTime() const
{
    // Game time stands still in a pause; getScreenTime keeps running for screens shown over a
    // paused game.
    return paused != 0 ? 0.f : frameTime;
}

float GameManager::getScreenTime() const
{
    return frameTime;
}

void GameManager::update()
{
    // Stands in for the host's actions when there is no host. It is static so that the reference
    // below stays valid.
    static const PlayerActions noActions;
    ScreenHost* host = ScreenHost::current();
    const PlayerActions& actions = host != nullptr ? host->frameActions() : noActions;
    Camera* camera = Camera::getInstance();
    const bool levelAside = host != nullptr && host->levelPutAside();
    if (paused == 0)
    {
        currentPlayer()->update();
        // A one-shot request: the snap replaces this frame's following, and normal following
        // resumes in the next one.
        if (cameraReset != 0)
        {
            camera->snapToPlayer();
            cameraReset = 0;
        }
        else if (cameraFollowLocked == 0)
            camera->followPlayer(getElapsedTime());
        // Comes after following, so the shake shifts the centre chosen for this frame instead of
        // being clamped away at once.
        camera->shake();
        updateList(characters, true);
        updateList(objects, false);
    }
    else if (!levelAside)
        camera->moveByKeys(actions);

    MotherState::moveCursorByJoystick();
    MotherState::placeCurrentCursor();

    // Handled after the updates, so a pause or its end takes effect on the entities in the next
    // frame.
    if (actions.togglePause != 0 && !levelAside)
    {
        if (paused != 0)
        {
            // Leaving the pause also asks for a camera reset below, because the keys may have
            // scrolled the view away from the player.
            paused = 0;
            resumeAnimations();
        }
        else
        {
            paused = 1;
            pauseAnimations();
        }
        if (paused == 0)
            cameraReset = 1;
    }
    if (actions.openPauseMenu != 0 && host != nullptr)
        host->changeState(STATE_PAUSE);
    // Fetched after the updates, so the code below acts on whoever is the player now.
    Player* player = currentPlayer();
    // Adds one point per action and stops at 3: health 2 becomes 3, and 3 stays.
    if (actions.cheatHeal != 0 && player->health < 3)
        ++player->health;

    const ombel::Mouse* mouse = ombel::InputManager::getInstance()->getMouse(0);
    const kinra::Vector2<float> pointer = mouse != nullptr ? mouse->getPosition(false) : kinra::Vector2<float>();
    if (mouse != nullptr && mouse->getButtonState(sf::Mouse::Middle) == ombel::KeyState::Pressed)
        tools::Logger::print(stdout, "Position joueur: x->%g y->%g z->%g\nPosition souris: x->%g y->%g\n", player->x,
                             player->y, player->z, pointer.x, pointer.y);
    if (keyState(sf::Keyboard::F1) == ombel::KeyState::Pressed)
        debugDisplay = debugDisplay != 0 ? 0 : 1;
    if (keyState(sf::Keyboard::F2) == ombel::KeyState::Pressed)
        showCollisionShapes = showCollisionShapes != 0 ? 0 : 1;
    if (actions.cheatWarp != 0)
        placeEntity(player, pointer.x, pointer.y, 100.f);
}

void GameManager::updateList(std::vector<Entity*>& list, bool isCharacterList)
{
    // Backwards over the entries present now: one appended meanwhile is updated from the next frame on.
    for (std::size_t i = list.size(); i-- > 0;)
    {
        Entity* entity = list[i];
        // While input is locked enemies skip their update but still reach the removal test, so a
        // dead one is removed even then.
        if (!(isCharacterList && inputLock != 0 && isEnemy(entity)))
            entity->update();
        if (!entity->alive || (isCharacterList && isDeadEnemy(entity)))
        {
            // The last entry fills the gap, so order is not kept but no update is lost. In a list
            // of five where entry 2 dies, entry 4, already updated, moves to slot 2 and the loop
            // goes on with 1.
            list[i] = list.back();
            list.pop_back();
            // The key must go with the entity, or a new entity at the same address could match the
            // old entry.
            m_pausedAnimations.erase(entity);
            delete entity;
        }
    }
}

void GameManager::clearLists()
{
    for (std::vector<Entity*>* list : {&characters, &objects})
    {
        // Each entity is taken off the list before its deletion, so its destructor does not find
        // it there. Reading back() afresh each round also covers entries added meanwhile.
        while (!list->empty())
        {
            Entity* entity = list->back();
            list->pop_back();
            delete entity;
        }
    }
    m_pausedAnimations.clear();
    while (!triggers.empty())
    {
        kinra::PhysicObject* body = triggers.back();
        triggers.pop_back();
        releaseBody(body);
    }
}

void GameManager::drawPass(bool behind)
{
    // Characters come before objects in each pass, so where they overlap objects are drawn on top.
    for (const std::vector<Entity*>* list : {&characters, &objects})
        for (Entity* entity : *list)
            if ((behind ? entity->z >= BehindPlayerDepth : entity->z <= FrontOfPlayerDepth) && insideView(entity))
                entity->draw();
}

void GameManager::drawBehindEntities()
{
    drawPass(true);
}

void GameManager::drawFrontEntities()
{
    drawPass(false);
}

void GameManager::pauseAnimation(Entity* entity)
{
    const ombel::AnimationControl* animation = animationOf(entity);
    // Only a playing animation is recorded; one that was already stopped is therefore not started
    // by the later resume.
    if (animation == nullptr || !animation->isPlaying())
        return;
    entity->graphic->pauseAnimation();
    m_pausedAnimations[entity] = entity->graphic;
}

void GameManager::resumeAnimation(Entity* entity)
{
    // An entity that was not paused here is left alone. The entry is erased even when the graphic
    // has changed, so each pause is answered at most once.
    const auto paused = m_pausedAnimations.find(entity);
    if (paused == m_pausedAnimations.end())
        return;
    // A graphic put in place of the one paused was never paused here.
    if (animationOf(entity) != nullptr && paused->second == entity->graphic)
        entity->graphic->resumeAnimation();
    m_pausedAnimations.erase(paused);
}

void GameManager::setListAnimations(const std::vector<Entity*>& list, bool playing, bool enemiesOnly)
{
    // Walks a copy, so a change to the list during the loop cannot invalidate the iteration.
    const std::vector<Entity*> copy = list;
    for (Entity* entity : copy)
        if (!enemiesOnly || isEnemy(entity))
        {
            if (playing)
                resumeAnimation(entity);
            else
                pauseAnimation(entity);
        }
}

void GameManager::pauseAnimations()
{
    // The player is handled separately, just as update does, since the two lists are not relied on
    // to hold it.
    pauseAnimation(currentPlayer());
    setListAnimations(characters, false, false);
    setListAnimations(objects, false, false);
}

void GameManager::resumeAnimations()
{
    resumeAnimation(currentPlayer());
    setListAnimations(characters, true, false);
    setListAnimations(objects, true, false);
    // What is left is no longer listed: a player since replaced, an entity taken out of the lists.
    m_pausedAnimations.clear();
}

void GameManager::pauseEnemyAnimations()
{
    setListAnimations(characters, false, true);
}

void GameManager::resumeEnemyAnimations()
{
    // Only listed enemies are resumed, and other recorded pauses stay in the map, unlike in
    // resumeAnimations, which empties it.
    setListAnimations(characters, true, true);
}

void GameManager::drawCollisionShapes()
{
    const ombel::Color blue(0, 0, 255, 255);
    // The player's bodies are drawn without a view test; the two lists skip entities outside the
    // view.
    drawBodies(currentPlayer(), blue);
    drawListShapes(characters, ombel::Color(255, 0, 0, 255));
    drawListShapes(objects, ombel::Color(255, 255, 0, 255));
    // Uses an existing physics world only, so the debug display does not create one. Without a
    // world or its collider group, the entity shapes above are still drawn.
    kinra::PhysicManager* world = kinra::PhysicManager::getExistingInstance();
    kinra::PhysicGroup* colliders = world != nullptr ? world->getGroup(PhysicsGroup::LevelColliders) : nullptr;
    if (colliders == nullptr)
        return;
    for (const auto& entry : colliders->getObjects())
        drawPhysicShape(entry.second, entry.second->getAngle(), blue);
}
