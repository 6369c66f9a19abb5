#ifndef GAME_ENTITYSERVICES_H
#define GAME_ENTITYSERVICES_H

#include "Physics/Vector2.h"
#include "game/entities/PlayerKindRegistry.h"

#include <functional>
#include <string>

#include <SFML/Graphics/Color.hpp>

class PlayerScroll;

namespace ombel
{
class Sprite;
}

/// The frame time in seconds every entity timer adds once a frame; 0 while the game is paused.
float elapsed();

/// A random number as the C library's rand() gives it (0 to RAND_MAX), unless a script is set.
int gameRand();
/// Replaces gameRand by source (empty: back to rand()). Tests script the values.
void setGameRandSource(std::function<int()> source);

/// The current player's position: the centre of its main body, its (x, y) without a body.
kinra::Vector2<float> playerPosition();
/// The current player as the side-view hero, or null when another kind is current.
PlayerScroll* currentScrollPlayer();
/// The current player as T, or null when another kind is current.
template <typename T>
T* currentPlayerAs()
{
    return dynamic_cast<T*>(currentPlayer());
}
/// Hurts the hero by amount through its invulnerability; nothing when the current player is another kind.
void hurtPlayer(int amount);

/// What the entity draw helper was asked to draw.
struct DrawRecord
{
    std::string kind;
    kinra::Vector2<float> position;
    sf::Color colour;
    kinra::Vector2<float> scale;
};
using DrawRecorder = std::function<void(const DrawRecord&)>;
/// Every later drawGraphic call is reported to recorder (empty: none). Tests record the draws.
void setDrawRecorder(DrawRecorder recorder);
/// Draws graphic into the main render texture (nothing without one or without a graphic), reporting it to the
/// recorder first under kind.
void drawGraphic(const ombel::Sprite* graphic, const std::string& kind = "sprite");

#endif
