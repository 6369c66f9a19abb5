#ifndef GAME_LEVEL1_WATERDROPS_H
#define GAME_LEVEL1_WATERDROPS_H

/// The drops falling from the first level's cave ceilings. Holds no state: the level spawns once a frame, also while
/// paused. Main thread only.
class WaterDrops
{
public:
    /// Chance in 100 a frame of a drop.
    static constexpr int Chance = 15;
    static constexpr int PointCount = 20;
    /// Where drops start.
    static const float Points[PointCount][2];

    /// Two draws of gameRand(); a drop into the objects list at the second's point when the first is below Chance.
    static void spawn();
};

#endif
