#ifndef GAME_ENTITYCONSTANTS_H
#define GAME_ENTITYCONSTANTS_H

#include "game/entities/PhysicsGroups.h"

/// Entity type codes (Entity::type), one bit each.
namespace EntityType
{
inline constexpr int Plain = 0;
inline constexpr int Player = 1;
inline constexpr int Enemy = 2;
inline constexpr int Spell = 4;
inline constexpr int Survivor = 32;
inline constexpr int NonPlayer = 64;
inline constexpr int QuestObject = 128;
inline constexpr int IsometricGuard = 256;
} // namespace EntityType

/// Depth split: an entity with z of BehindPlayerDepth or more is drawn behind the player, one with z of
/// FrontOfPlayerDepth or less in front of it.
inline constexpr float BehindPlayerDepth = 100.f;
inline constexpr float FrontOfPlayerDepth = 99.f;

#endif
