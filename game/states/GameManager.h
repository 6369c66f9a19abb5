#ifndef GAME_GAMEMANAGER_H
#define GAME_GAMEMANAGER_H

#include "utils/Singleton.h"

#include <cstdint>
#include <map>
#include <vector>

class Entity;

namespace kinra
{
class PhysicObject;
}

namespace ombel
{
class Sprite;
}

/// The world holder of the current level: its live entities in two lists, the physics objects the level made,
/// the last frame's duration and the bytes that pause the game, lock the player's input during a dialogue and
/// ask for a camera snap. Main thread only.
class GameManager : public tools::Singleton<GameManager>
{
public:
    /// Loads the images "ArrowBonus" and "HealthBonus" (needs the resource manager, and a display to decode).
    void loadBonusImages();

    /// The frame time in seconds, 0 while paused: the physics step's time source.
    float getElapsedTime() const;
    /// The frame time in seconds, paused or not: the clock of the screens shown while a level is paused under the
    /// pause menu (the loading screen, the cinematics).
    float getScreenTime() const;
    /// Once a frame from a level's update: player, camera, the two lists (dead ones deleted), the paused camera keys,
    /// the cursor, and the pause, pause menu, heal, position print, debug and warp keys. The section's layers are
    /// placed where they are drawn (LevelSection::drawLayer), for the view the camera has then.
    void update();
    /// Draws the entities inside the view (their position, or the main body of one drawn on it, within a view size of
    /// the camera's centre, or a body reaching the view) with depth 100 or more, then those with depth 99 or less:
    /// characters first, then objects, each in list order.
    void drawBehindEntities();
    void drawFrontEntities();
    /// Pause the playing animations of the player and of both lists (of the enemies only), and resume only those a
    /// pause here stopped: an animation its entity keeps paused (a prop before it breaks) stays so.
    void pauseAnimations();
    void resumeAnimations();
    void pauseEnemyAnimations();
    void resumeEnemyAnimations();
    /// Outlines the bodies of the player, of the entities inside the view and of the level colliders.
    void drawCollisionShapes();
    /// Deletes the characters and the objects (last first), then takes the triggers out of the physics world
    /// and deletes them (needs the physics world while it holds them).
    void clearLists();

    /// Owned: enemies, non-player characters and the other characters of the level.
    std::vector<Entity*> characters;
    /// Owned: bonuses, props, drops.
    std::vector<Entity*> objects;
    /// Owned: the sensors and colliders the level made.
    std::vector<kinra::PhysicObject*> triggers;
    float frameTime = 0.f;
    std::uint8_t paused = 0;
    std::uint8_t inputLock = 0;
    std::uint8_t cameraReset = 1;
    std::uint8_t debugDisplay = 0;
    std::uint8_t showCollisionShapes = 0;
    int checkpoint = 0;

private:
    friend class tools::Singleton<GameManager>;
    GameManager() = default;
    /// The lists are emptied by the level state that filled them (clearLists), and at the program's exit.
    ~GameManager() = default;

    void updateList(std::vector<Entity*>& list, bool isCharacterList);
    void drawPass(bool behind);
    /// Pauses entity's animation when it plays, and remembers it; nothing without one.
    void pauseAnimation(Entity* entity);
    /// Plays entity's animation again when it was paused here on the graphic it shows, and forgets it.
    void resumeAnimation(Entity* entity);
    /// pauseAnimation or resumeAnimation on each entity of a copy of list (its enemies only).
    void setListAnimations(const std::vector<Entity*>& list, bool playing, bool enemiesOnly);

    /// The entities whose animation a pause here stopped, with the graphic it stopped; an entity leaves when it is
    /// resumed or deleted.
    std::map<const Entity*, const ombel::Sprite*> m_pausedAnimations;
};

#endif
