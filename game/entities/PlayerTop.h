#ifndef GAME_PLAYERTOP_H
#define GAME_PLAYERTOP_H

#include "Physics/Vector2.h"
#include "game/entities/Player.h"

#include <memory>
#include <string>
#include <vector>

class SoundPlayer;
struct PlayerActions;

namespace kinra
{
class DynamicObject;
}

/// The hero of the two top-view levels, the maze and the mirror room (no gravity). The current state flag picks
/// the controls: in the maze (driven by the maze level through updateMaze) he walks eight ways with looping
/// footsteps and draws the bow with the right button to shoot at the mouse with the left one; in the mirror room
/// (driven by his own update) he walks faster, always faces the mouse and cannot shoot. Made by the player-kind
/// switch; the level then gives him his picture (loadLevelSprite): until then he has no graphic, is placed as
/// of size 0 and draws nothing. Main thread only.
class PlayerTop : public Player
{
public:
    /// One line of the direction table: the held direction bytes it needs, and what it gives in each room.
    struct Direction
    {
        bool down;
        bool up;
        bool left;
        bool right;
        /// Pixels per second.
        kinra::Vector2<float> mazeVelocity;
        /// The sprite's rotation in the maze, degrees.
        float mazeRotation;
        kinra::Vector2<float> mirrorVelocity;
    };

    /// A new player with from's hit points and arrows (from is read during the call only): a BodySize square body
    /// at Start in the player's group, the seven pictures and animations loaded, the footsteps ready.
    explicit PlayerTop(const Player& from);
    /// Stops the footsteps; the bodies go with the entity.
    ~PlayerTop() override;

    /// Once a frame: in the maze the bow, then a death restarts the maze with RestoredHealth hit points; in the mirror
    /// room a death reloads the room, then the mirror controls. A death stops the footsteps.
    void update() override;
    /// The graphic into the off-screen texture; nothing without one.
    void draw() override;

    /// The maze controls, called once a frame by the maze level.
    void updateMaze();
    /// The mirror room's controls.
    void updateMirror();
    /// Gives the hero the picture of the current top-view level (the mirror room's walk animation, the maze's still
    /// image), centred on his body; in another state the graphic stays (centred on his body).
    void loadLevelSprite();
    /// Stops the looping footsteps; nothing when they are not playing.
    void stopFootsteps();
    /// The unit vector from the body toward the mouse, as of the last aim.
    kinra::Vector2<float> getAimDirection() const { return aimDirection; }

    /// The files it loads, as the game opens them: three images, four animations, the footsteps.
    static std::vector<std::string> assetFiles();
    /// The first line of the table the held bytes match, null when none does.
    static const Direction* findDirection(const PlayerActions& keys);

    /// The maze level sets it to 0 on entry and adds what the hero picks up; shots take from it first.
    float mazeArrows = 0.f;
    /// 1 once a plain (non-maze) arrow hit an enemy in the maze; the maze level reads it and sets it back to 0.
    int plainArrowHitEnemy = 0;
    /// Sets plainArrowHitEnemy.
    void plainArrowStruck() override;
    /// The hero's body, the only entry of bodies (which owns it).
    kinra::DynamicObject* body = nullptr;
    /// A direction moved the hero this maze frame; the mirror room sets and reads it itself.
    bool moving = false;
    /// Degrees between aimDirection and (0, 1), 0 to 180.
    float aimAngle = 0.f;
    kinra::Vector2<float> aimDirection;
    /// The looping footsteps were started and not stopped since.
    bool footstepPlaying = false;
    /// Plays "pas" in a loop.
    std::unique_ptr<SoundPlayer> footsteps;
    /// The bow is drawn (maze): the bow animation shows, turned toward the mouse.
    bool aiming = false;

private:
    /// A width x height box body at (x, y) in the player's group without gravity, replacing every body.
    void makeBody(float width, float height, float x, float y);
    void loadResources();
    /// The right button draws the bow; with it drawn, the left one shoots a maze arrow while the stock lasts,
    /// else a plain one, when the hero has arrows.
    void shootInMaze();
    /// The walk animation while moving, the still image while standing unaimed (maze only).
    void updateAnimation();
    void playFootsteps();
    /// The entity's position from the body: its centre plus half the graphic's whole size.
    void placeHero();
    /// aimDirection and aimAngle toward the mouse, and the sprite turned by aimAngle less offset.
    void aimAtMouse(float offset);
};

#endif
