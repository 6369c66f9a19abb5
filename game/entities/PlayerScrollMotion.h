#ifndef GAME_PLAYERSCROLLMOTION_H
#define GAME_PLAYERSCROLLMOTION_H

/// The side-view hero's contact and action states and the figures its controls set, as the hero and its animation
/// table both read them (PlayerScroll inherits them).
struct PlayerScrollMotion
{
    /// Where the body touches the level.
    enum ContactState
    {
        NoJumpLeft = -1,
        InAir = 0,
        OnGround = 1,
        WallRight = 2,
        WallLeft = 3,
        RightUpperWall = 4,
        LeftUpperWall = 5,
        RightLowerWall = 6,
        LeftLowerWall = 7
    };
    /// What the controller did this frame.
    enum ActionState
    {
        Idle = 0,
        PushLeft = 1,
        PushRight = 2,
        Jumping = 3,
        EdgeSlide = 4,
        WallJump = 5,
        Climbing = 6
    };
    /// Launch speeds in px/s (negative is up): from the ground, in the air with the double jump, off a wall (away
    /// from it at WallJumpPush).
    static constexpr float GroundJumpSpeed = -1800.f;
    static constexpr float DoubleJumpSpeed = -2400.f;
    static constexpr float WallJumpSpeed = -2800.f;
    static constexpr float WallJumpPush = 900.f;
    /// Seconds: between two roll starts at least, at half height per roll, of roll animation per roll.
    static constexpr float RollInterval = 1.25f;
    static constexpr float RollDuration = 0.6f;
    static constexpr float RollAnimationTime = 0.4f;
    /// Seconds a wall cling lasts.
    static constexpr float ClingTime = 1.f;
};

#endif
