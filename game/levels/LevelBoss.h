#ifndef GAME_LEVELBOSS_H
#define GAME_LEVELBOSS_H

/// The boss arena. Main thread only.
class LevelBoss
{
public:
    /// Starts the fight again: the boss (made when missing) at full health and mana, its body switched on and moved
    /// to (1280, 250), its timer at 0 and its phase the change back into the mage; a sword sensor left from an earlier
    /// fight is deleted.
    static void resetBoss();
    /// Adds the fight's group pairs to the physics world, making the fight's groups that hold them when missing; a
    /// pair already listed is not added again. The pairs stay after the level ends.
    static void registerFightPairs();
};

#endif
