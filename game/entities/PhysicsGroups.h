#ifndef GAME_PHYSICSGROUPS_H
#define GAME_PHYSICSGROUPS_H

/// The physics group of every body the game makes, by what the group holds. Bodies, contact callbacks and the
/// group tables name groups only through these.
namespace PhysicsGroup
{
/// The current player's body, whatever its kind.
inline constexpr int PlayerBody = 1;
/// The side-view hero's ground, corner and wall sensors.
inline constexpr int PlayerSensors = 2;
/// The level sections' collision shapes and the solid parts levels build; replaced on each section unload.
inline constexpr int LevelColliders = 3;
/// Level exits and the first kind of level trigger.
inline constexpr int LevelExits = 4;
inline constexpr int Stalactites = 5;
inline constexpr int EnemyBodies = 6;
/// The enemies' wall and ground sensors.
inline constexpr int EnemyTerrainSensors = 7;
inline constexpr int PlayerArrows = 8;
/// Trap arrows and the cave spider's shots.
inline constexpr int TrapArrows = 9;
inline constexpr int EnemyHurtSensors = 10;
/// Hazard zones and death traps: the second kind of level trigger.
inline constexpr int LevelHazards = 11;
/// The cave's puzzle parts (the elevator walls while it rides).
inline constexpr int CavePuzzle = 12;
/// The cave's pressure plate and rock top, and the mine's boulder trigger.
inline constexpr int CaveTriggers = 13;
/// The cave's climbing zones.
inline constexpr int ClimbZones = 14;
/// Bonuses, and the cave's key, rock trigger and arena sensors.
inline constexpr int Bonuses = 15;
inline constexpr int MazeWalls = 16;
inline constexpr int Werewolf = 17;
inline constexpr int MazeClouds = 18;
/// The cave's gates.
inline constexpr int CaveGates = 19;
/// The first level's ice-block trigger.
inline constexpr int IceBlockTrigger = 20;
/// The cave's rolling rock.
inline constexpr int CaveRock = 21;
/// The isometric guards' detection circles; made by the first guard.
inline constexpr int GuardDetection = 22;
/// The side-view hero's two sword sensors.
inline constexpr int PlayerSword = 23;
/// The cave's planks.
inline constexpr int CavePlanks = 24;
/// Spider webs and the giant spider's hanging body.
inline constexpr int SpiderWebs = 25;
/// The giant spider's leg sensors.
inline constexpr int SpiderLegs = 26;
inline constexpr int Trunks = 27;
inline constexpr int WaterDrops = 28;
/// The village's house doors: enter and leave sensors; made by the village.
inline constexpr int HouseDoorEnter = 29;
inline constexpr int HouseDoorLeave = 30;
/// The village's quest objects; made by the village.
inline constexpr int QuestObjects = 31;
/// The mine's beams.
inline constexpr int Mine = 33;
inline constexpr int FallingStones = 34;
/// Objects of the first level and the forest: the breakable wall, the barrier.
inline constexpr int LevelObjects = 35;
/// The cave's water jets.
inline constexpr int CaveObjects = 36;
/// The first level's skull sensor; made by the first level.
inline constexpr int FirstLevelObject = 38;
/// The prison's demoniac guards.
inline constexpr int DemoniacGuards = 39;
// The boss fight's groups, made and paired by the boss level.
inline constexpr int BossBody = 300;
inline constexpr int BossAttack = 301;
inline constexpr int BossFireballs = 302;
inline constexpr int BossPools = 303;
inline constexpr int BossLightning = 304;
inline constexpr int BossMinion = 305;
inline constexpr int BossPlatforms = 306;

/// Every group above, once each, in number order.
inline constexpr int All[] = {PlayerBody,
                              PlayerSensors,
                              LevelColliders,
                              LevelExits,
                              Stalactites,
                              EnemyBodies,
                              EnemyTerrainSensors,
                              PlayerArrows,
                              TrapArrows,
                              EnemyHurtSensors,
                              LevelHazards,
                              CavePuzzle,
                              CaveTriggers,
                              ClimbZones,
                              Bonuses,
                              MazeWalls,
                              Werewolf,
                              MazeClouds,
                              CaveGates,
                              IceBlockTrigger,
                              CaveRock,
                              GuardDetection,
                              PlayerSword,
                              CavePlanks,
                              SpiderWebs,
                              SpiderLegs,
                              Trunks,
                              WaterDrops,
                              HouseDoorEnter,
                              HouseDoorLeave,
                              QuestObjects,
                              Mine,
                              FallingStones,
                              LevelObjects,
                              CaveObjects,
                              FirstLevelObject,
                              DemoniacGuards,
                              BossBody,
                              BossAttack,
                              BossFireballs,
                              BossPools,
                              BossLightning,
                              BossMinion,
                              BossPlatforms};

/// The groups whose bodies hurt the player on contact (wound, kill, or hold him): a stalactite falling, an arrow or
/// a shot, an enemy's strike, a hazard or death trap, a falling stone, a water jet, the boss's body, strikes,
/// fireballs, pools and lightning. Each pairs with the player's body as a sensor (no push).
inline constexpr int HurtingGroups[] = {Stalactites,   TrapArrows,  EnemyHurtSensors, LevelHazards,
                                        FallingStones, CaveObjects, BossBody,         BossAttack,
                                        BossFireballs, BossPools,   BossLightning};

/// Whether group is one of HurtingGroups.
constexpr bool hurts(int group)
{
    for (int hurting : HurtingGroups)
        if (hurting == group)
            return true;
    return false;
}

/// A pair of groups: second goes on first's interacting list; colliding bodies are pushed apart, the others only
/// report contacts.
struct Pair
{
    int first;
    int second;
    bool colliding;
};

/// The groups made at start-up, in the order they are made. The others are made by their first user.
inline constexpr int Startup[] = {
    LevelColliders,   PlayerBody,   PlayerSensors, LevelExits,    Stalactites, EnemyBodies,     EnemyTerrainSensors,
    EnemyHurtSensors, PlayerArrows, TrapArrows,    LevelHazards,  CavePuzzle,  CaveTriggers,    MazeWalls,
    Werewolf,         MazeClouds,   ClimbZones,    Bonuses,       CaveGates,   CaveRock,        PlayerSword,
    CavePlanks,       SpiderWebs,   SpiderLegs,    Trunks,        WaterDrops,  IceBlockTrigger, Mine,
    FallingStones,    LevelObjects, CaveObjects,   DemoniacGuards};

/// The pairs registered at start-up, in order; a pair goes on its first group's list only when that group exists.
/// Pairs with the level colliders sit on the other group's list, since the colliders' group is replaced on each
/// section unload.
inline constexpr Pair StartupPairs[] = {
    {PlayerArrows, IceBlockTrigger, false},
    {PlayerArrows, Werewolf, false},
    {PlayerArrows, LevelColliders, false},
    {PlayerArrows, EnemyBodies, false},
    {PlayerArrows, Stalactites, false},
    {TrapArrows, PlayerBody, false},
    {TrapArrows, LevelColliders, false},
    {PlayerBody, LevelColliders, true},
    {EnemyBodies, LevelColliders, true},
    {EnemyHurtSensors, PlayerBody, false},
    {EnemyTerrainSensors, LevelColliders, false},
    {PlayerSensors, LevelColliders, false},
    {LevelExits, PlayerBody, false},
    {Stalactites, PlayerBody, false},
    {PlayerBody, LevelHazards, false},
    {PlayerBody, CavePuzzle, true},
    {ClimbZones, PlayerBody, false},
    {CaveTriggers, PlayerBody, false},
    {PlayerBody, MazeWalls, true},
    {PlayerBody, Werewolf, true},
    {Werewolf, MazeWalls, true},
    {Werewolf, Werewolf, true},
    {Werewolf, MazeClouds, false},
    {Werewolf, LevelColliders, true},
    {Bonuses, PlayerBody, false},
    {PlayerBody, CaveGates, true},
    {EnemyBodies, CaveGates, true},
    {CaveRock, LevelColliders, true},
    {PlayerSword, EnemyBodies, false},
    {CaveRock, PlayerBody, true},
    {Trunks, PlayerBody, true},
    {PlayerSensors, Trunks, false},
    {PlayerBody, LevelObjects, true},
    {PlayerSword, LevelObjects, false},
    {PlayerBody, CavePlanks, true},
    {PlayerSword, IceBlockTrigger, false},
    {SpiderWebs, LevelColliders, true},
    {PlayerBody, SpiderWebs, true},
    {PlayerSword, SpiderWebs, false},
    {PlayerSword, SpiderLegs, false},
    {WaterDrops, LevelColliders, false},
    {FallingStones, LevelColliders, true},
    {FallingStones, PlayerBody, false},
    {PlayerSword, Mine, false},
    {PlayerBody, Mine, true},
    {CaveObjects, LevelColliders, false},
    {CaveObjects, PlayerBody, false},
    {PlayerSword, FirstLevelObject, false},
    {PlayerBody, DemoniacGuards, false},
    {DemoniacGuards, DemoniacGuards, true},
};
/// The boss fight's pairs, registered by the boss level, in order. The pairs with the level colliders sit on the
/// fight group's list, as at start-up.
inline constexpr Pair FightPairs[] = {
    {PlayerBody, BossBody, false},         {PlayerBody, BossFireballs, false},    {PlayerBody, BossLightning, false},
    {PlayerBody, BossAttack, false},       {PlayerBody, BossPools, false},        {PlayerBody, BossPlatforms, true},
    {PlayerSensors, BossPlatforms, false}, {BossLightning, LevelColliders, true}, {BossFireballs, LevelColliders, true},
    {BossBody, LevelColliders, true},      {BossMinion, LevelColliders, true},    {PlayerArrows, BossFireballs, false},
    {PlayerArrows, BossMinion, false},     {PlayerSword, BossMinion, false},      {PlayerArrows, BossBody, false},
    {PlayerSword, BossBody, false},
};
} // namespace PhysicsGroup

#endif
