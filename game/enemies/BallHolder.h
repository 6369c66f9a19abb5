#ifndef GAME_BALLHOLDER_H
#define GAME_BALLHOLDER_H

class Ball;

/// A caster that keeps the balls it casts (the sorceress): a ball cast by one tells it when made and when deleted,
/// so the holder can let its balls go when it dies first. Main thread only.
class BallHolder
{
public:
    /// ball (not null, owned by the characters list) was just cast by this holder and is its current ball.
    virtual void ballCast(Ball* ball) = 0;
    /// ball is being deleted: it is no longer held, nor current.
    virtual void ballGone(Ball* ball) = 0;

protected:
    BallHolder() = default;
    BallHolder(const BallHolder&) = default;
    BallHolder& operator=(const BallHolder&) = default;
    ~BallHolder() = default;
};

#endif
