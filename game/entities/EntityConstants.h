#ifndef GAME_ENTITYCONSTANTS_H
#define GAME_ENTITYCONSTANTS_H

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

/// Physics group numbers shared by the entities.
namespace PhysicsGroup
{
inline constexpr int PlayerBody = 1;
inline constexpr int PlayerSensors = 2;
inline constexpr int LevelColliders = 3;
inline constexpr int Stalactites = 5;
inline constexpr int EnemyBodies = 6;
inline constexpr int PlayerArrows = 8;
inline constexpr int EnemyHurtSensors = 10;
inline constexpr int PlayerSword = 23;
inline constexpr int SpiderWebs = 25;
inline constexpr int SpiderLegs = 26;
inline constexpr int Mine = 33;
inline constexpr int LevelObjects = 35;
inline constexpr int FirstLevelObject = 38;
inline constexpr int BossFirst = 300;
inline constexpr int BossSpells = 305;
} // namespace PhysicsGroup

#endif
