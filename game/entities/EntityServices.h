#ifndef GAME_ENTITYSERVICES_H
#define GAME_ENTITYSERVICES_H

#include "Physics/Vector2.h"
#include "game/common/PlayerActions.h"
#include "game/entities/EntityDraw.h"
#include "game/entities/PlayerKindRegistry.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <SFML/Graphics/Rect.hpp>

// What entities need of the game beyond their own folder: entities and enemies include no screen or level header
// and reach the game through these forwards and the draw helpers of EntityDraw.h. Those that read the screens are
// defined in game/states/EntityServicesBridge.cpp, the rest in EntityServices.cpp. Main thread only.

class CaveLedgeSource;
class Entity;
class MotherState;

/// The frame time in seconds every entity timer adds once a frame; 0 while the game is paused.
float elapsed();
/// Whether the game is paused (the game manager's paused byte is set).
bool gamePaused();

/// A random number as the C library's rand() gives it (0 to RAND_MAX), unless a script is set.
int gameRand();
/// Replaces gameRand by source (empty: back to rand()). Tests script the values.
void setGameRandSource(std::function<int()> source);

/// The current player's position: the centre of its main body, its (x, y) without a body.
kinra::Vector2<float> playerPosition();
/// The current player as T, or null when another kind is current.
template <typename T>
T* currentPlayerAs()
{
    return dynamic_cast<T*>(currentPlayer());
}
/// Hurts the current player by amount as its kind takes damage (Player::takeDamage).
void hurtPlayer(int amount);

/// The frame's action bytes, refilled once a frame by the state manager.
const PlayerActions& playerActions();
/// Where the current screen state's cursor was placed this frame (its map-local position, the world position of
/// the mouse); none without a current state or cursor.
std::optional<kinra::Vector2<float>> cursorWorldPosition();
/// The flag of the current screen state (ePROGRAM_STATE); the loading screen keeps the level's or menu's before it.
int currentStateFlag();
/// The current screen state, null when none. Owned by the state manager; lives until the next applied switch.
MotherState* currentState();
/// The current screen state as T, or null when none is current or it is of another class. T is a screen state
/// class, complete where this is used.
template <class T>
T* currentStateAs()
{
    return dynamic_cast<T*>(currentState());
}
/// The current screen state as the source of the end soldier's ledge, or null when none is current or it is not one.
/// Owned by the state manager; lives until the next applied switch.
const CaveLedgeSource* currentLedgeSource();
/// Asks for the loading screen to load and then enter level (a level flag; the last one asked for in a frame is
/// loaded); true when the loading screen is the frame's accepted switch, which takes effect after the frame's
/// physics step and state update.
bool requestLevel(int level);
/// Asks the state manager to switch to the screen flag after the frame; false when refused (another switch is
/// pending, or flag is not one screen).
bool requestState(int flag);
/// The game manager's characters list, in order; its entities are owned by the game manager. The reference lives as
/// long as the game manager; entities added or deleted change it.
const std::vector<Entity*>& gameCharacters();
/// True while a level section is current and none of its camera zones holds the player; false without a section.
bool playerOutsideCameraZones();
/// Whether the player's input is locked for a talk (the game manager ignores it and skips the enemies).
bool inputLocked();
/// Locks the player's input and pauses the enemies' animations; nothing when it is locked already.
void lockInput();
/// Clears the input lock and resumes the enemies' animations.
void releaseInput();
/// Hands entity to the game manager's objects list, which owns it until the level ends or it dies, and returns it
/// (null for null); the pointer is good while the list keeps the entity.
Entity* addObject(std::unique_ptr<Entity> entity);
/// Hands entity to the game manager's characters list as addObject does; appended during the entity update, it is
/// updated from the next frame on.
Entity* addCharacter(std::unique_ptr<Entity> entity);
/// Hands entity to the game manager's characters list, which owns it from then on, until the level ends or it dies.
/// Made for the kinds that list themselves when made; the caller must not list it again. Null is ignored.
void addCharacter(Entity* entity);
/// addObject and addCharacter returning the entity as its own kind.
template <typename Kind>
Kind* addObject(std::unique_ptr<Kind> entity)
{
    Kind* listed = entity.get();
    addObject(std::unique_ptr<Entity>(std::move(entity)));
    return listed;
}
template <typename Kind>
Kind* addCharacter(std::unique_ptr<Kind> entity)
{
    Kind* listed = entity.get();
    addCharacter(std::unique_ptr<Entity>(std::move(entity)));
    return listed;
}

/// The game camera's view in world coordinates (left, top, width, height).
sf::FloatRect cameraView();
/// Starts or stops the game camera's shaking.
void setCameraShaking(bool shaking);
/// The window manager's sound-effect and music volumes (0 to 100), as sounds and music are to play them.
float soundVolume();
float musicVolume();

#endif
