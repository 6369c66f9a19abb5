#ifndef GAME_ENEMYDEATH_H
#define GAME_ENEMYDEATH_H

class Enemy;

namespace ombel
{
class Sprite;
}

/// The dying sequence of the kinds made with FullHealth, which take any hit (health below it) as their death.
/// It starts once, on its own flag (whatever the sprite shows, so a missing death animation still ends): the timer
/// from 0, every body of a group that hurts the player switched off (a dying enemy hurts no more), the main body too
/// when the kind's row says so, the sprite replaced by the death animation at the same place and playing. Then
/// each frame the timer adds the elapsed time; past the kind's end time health goes to 0 (the game manager deletes
/// the enemy after its update), otherwise past FadeStart alpha drops by FadeStep while it can. A member of the kind.
class EnemyDeath
{
public:
    /// What a kind's death does.
    struct Row
    {
        /// Shown once the sequence starts.
        const char* animation;
        /// The main body is switched off too (it stops where it is and meets nothing more); else it still collides.
        bool mainBodyOff;
        /// Seconds from the start to the end.
        float endTime;
    };

    static constexpr int FullHealth = 100;
    static constexpr float FadeStart = 1.6f;
    static constexpr int FadeStep = 12;

    /// Nothing while enemy's health is FullHealth or more: false. Else starts the sequence the first time and runs
    /// one frame of it: true.
    bool update(Enemy& enemy, const Row& row);
    /// Tints graphic white with alpha once the sequence has started; nothing before or without a graphic.
    void tint(ombel::Sprite* graphic) const;
    bool started() const { return m_started; }

    /// Seconds since the start.
    float timer = 0.f;
    /// Opacity while dying, 0 to 255.
    int alpha = 255;

private:
    void start(Enemy& enemy, const Row& row);

    bool m_started = false;
};

#endif
