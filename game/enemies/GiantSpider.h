#ifndef GAME_GIANTSPIDER_H
#define GAME_GIANTSPIDER_H

#include "game/enemies/Enemy.h"
#include "game/enemies/GiantSpiderLeg.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class SpiderBomb;
class Web;

namespace kinra
{
class BoundingConvex;
class DynamicObject;
class PhysicObject;
} // namespace kinra

namespace ombel
{
class Sprite;
}

/// The cave's fight: 0 not begun (the cave sets it when built), 1 under way (the cave sets it when the hero enters
/// the arena), 2 won (set when the spider is destroyed). Main thread only.
extern int spiderFightState;
/// Set when the spider is destroyed; the cave reads it. Main thread only.
extern bool spiderDefeated;

/// The large enemy hanging over the cave's arena, the cave's arena fight. Its body (in the spider webs' group, its x
/// held at RestCentre's) and eight leg sensors (the Legs table, in the spider legs' group, never moved) are its own,
/// not in bodies. While the fight is under way it runs timed phases chosen by rolls: idle, a pull toward itself
/// ending in a bite, laying an egg that becomes a SpiderBomb, shooting a Web; a leg hit while idle shows the hurt
/// phase. Sword hits on the legs wear its health down to 1, with a spell of invulnerability after each; at 1 it
/// falls, lies stunned, and a sword hit on its body kills it, so the player must first cripple it, then finish it.
/// It hangs by a thread from the rock above its arena (a picture of its own, ThreadImage): the thread reaches from
/// levelnumbers' ThreadTop down to its body's centre (behind its picture) wherever the body is, and goes with the
/// spider.
/// Health, cooldowns, phase times, rolls and forces are the constants at the top of GiantSpider.cpp (Health,
/// FirstWebCooldown, PullTime, Invulnerable, ChoiceChance, PullForce, BiteReach, ...). Its timers
/// count whole milliseconds. The cave makes it and hands it to the game manager's characters. Main thread only.
class GiantSpider : public Enemy
{
public:
    enum Phase
    {
        Idle = 0,
        Pulling = 2,
        Falling = 3,
        Stunned = 4,
        Laying = 5,
        Shooting = 6,
        Hurt = 7
    };

    /// The hanging body and its eight legs, what it shows and its thread, full health; loads its six animation files
    /// and its thread's picture.
    GiantSpider();
    /// Releases the body and the leg sensors (out of their groups), marks the fight won and releases the
    /// animations and the thread's picture.
    ~GiantSpider() override;

    /// One frame: the debug keys (B an egg, N held a pull, V a web), the invulnerable time, the phases while the
    /// fight is under way, the body back at RestCentre's x, the phase's own step and sprite place, the animation, then
    /// the entity on the body at Depth.
    void update() override;
    /// Its figure: its hanging body (its main body) and its legs, shown by its graphic; gone once its health is.
    void declareBodyPictures(BodyPictures& pairs) const override;

    /// Its thread, from the rock down to its body's centre, then its picture over it.
    void draw() override;

    /// Loads the six animation files and the thread's picture into group "General".
    static void loadAnimations();
    /// The files loadAnimations loads, as it spells them: the animations, then the thread's picture.
    static std::vector<std::string> assetFiles();
    /// The name the thread's picture is loaded under.
    static const char* const ThreadImage;

    /// A new egg thrown from centre as the spider throws it (a gameRand() draw for its sideways speed); the caller
    /// owns it.
    static SpiderBomb* layEgg(const kinra::Vector2<float>& centre);
    /// A new web shot from below centre at the player; the caller owns it.
    static Web* shootWeb(const kinra::Vector2<float>& centre);
    /// Where the spider's body rests: it lays and shoots from there.
    static kinra::Vector2<float> restCentre();
    /// Files the body and the legs in their groups at their places, and shows the idle animation.
    void setupBodies();
    /// The attack choice and the phases' countdowns.
    void updatePhase();
    void startEggPhase();
    void startWebPhase();
    /// A force of PullForce on the current player's main body toward the spider's body; none without a body or on the
    /// body's centre.
    void pullPlayer();
    /// Lowers the current player's health by 1 directly when within BiteReach.
    void bite();
    float distanceToPlayer() const;
    /// On a change of phase, plays the phase's animation on the same sprite.
    void updateAnimation();

    /// The legs' contact callback: a sword hit above health 1 takes 1, then Invulnerable ms of invulnerability.
    static int onGiantSpiderLegContact(kinra::PhysicObject* self, kinra::PhysicObject* other);
    /// The body's contact callback: a sword hit at health 1 kills it.
    static int onGiantSpiderBodyContact(kinra::PhysicObject* self, kinra::PhysicObject* other);

    /// The animation shown in phase, empty when the phase keeps the current one.
    static std::string phaseAnimation(int phase);

    std::array<GiantSpiderLeg, 8> legs;
    struct Body
    {
        /// Owned by object.
        kinra::BoundingConvex* shape = nullptr;
        /// Owned; not in bodies.
        kinra::DynamicObject* object = nullptr;
    } body;
    int phase = Idle;
    int previousPhase = Idle;
    /// Milliseconds left in the phase.
    int phaseTimer = 0;
    int previousHealth;
    /// Milliseconds before each attack may be chosen, and a bite land.
    int webCooldown;
    int eggCooldown;
    int pullCooldown;
    int biteCooldown;
    /// While above 0, hits are ignored.
    int invulnerableTime = 0;
    /// The phase's egg or web has been made.
    bool spawned = false;

    /// The thread's sprite, placed by draw; owned.
    const ombel::Sprite* thread() const { return m_thread.get(); }

private:
    /// Puts the sprite's centre where the phase shown wants it, from the body's centre y; phases that leave the
    /// sprite move nothing.
    void placeSprite(int shown, float bodyY);
    /// Stretches the thread from ThreadTop down to the body's centre.
    void placeThread();

    std::unique_ptr<ombel::Sprite> m_thread;
};

#endif
