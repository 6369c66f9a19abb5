#ifndef GAME_LEVELMIRROR_H
#define GAME_LEVELMIRROR_H

#include "Physics/Vector2.h"
#include "game/entities/Particles.h"
#include "game/entities/TalkBox.h"
#include "game/levels/mirror/MirrorBeam.h"
#include "game/states/TopView.h"

#include <array>
#include <memory>
#include <vector>

class Entity;
class FailureTravel;
class IntroTravel;
class Mirror;
class MirrorControls;
class MirrorStage;
class Pnj;
class TravelPath;
class Vampire;

namespace kinra
{
class PhysicObject;
class Sensor;
} // namespace kinra

namespace ombel
{
class Sprite;
}

/// The mirror room between the forest and the cave, seen from above: the hero puts mirrors in play on three floor
/// marks, opens the window's curtain and sends a light beam (MirrorBeam) through them to burn two vampires that
/// threaten Nanmor, the first one first; later he also places, carries and turns one free mirror. A beam that
/// misses the vampire in play costs one of three tries (the hero's health) in a failure travel; once both are gone
/// Nanmor thanks him, the trap door opens and the exit to the cave goes live. Camera travels with cinema bands frame
/// the intro, each kill and each failure. Built by the state manager once the section "mirror" is current.
/// The draw lays the world and the shadows of the vampires' corners; the update, run after it, lays the room's own
/// pictures (curtain, mirrors, beam, sparks), then the head-up display and the boxes over them, then the cinema
/// bands of a travel over everything. Its mechanisms are classes of their own (game/levels/mirror/): the mirror
/// controls, the stage (curtain and bands), the intro and the failure travels; the room makes them in its build
/// order and runs them in its update order. Main thread only.
class LevelMirror : public TopView
{
public:
    /// The eight camera travels, in the order made.
    enum Travel
    {
        IntroOut,
        IntroBack,
        Kill1,
        Return1,
        Kill2,
        Return2,
        Fail1,
        Fail2,
        TravelCount
    };

    /// Switches to the top-view hero (3 tries), turns gravity off, loads the room's pictures and builds the
    /// stage, shadows, the vampires, the segments, Nanmor, the travels, the exit (off) and the trap door (closed).
    LevelMirror();
    /// Releases its segments, sprites and travels and the pictures and curtain animations it loaded, and hands the
    /// camera back to the game manager; the game manager's lists go with IngameState.
    ~LevelMirror() override;

    /// The world, then the shadows of shadowState (both, the second only, or none).
    void draw() override;
    /// One frame of the room, after the draw: curtain, travels' points, hero, window, controls, segments, beam,
    /// the attempt check, sparks, failures, intro, kills, returns, the head-up display and the boxes, the bands
    /// when a travel asked for them, ending, camera, GameManager::update and the vampires.
    void update() override;
    /// Traces the beam from the window, burns the vampires it passes and draws its segments; while beamOn.
    void traceBeam();
    /// Its dialogue boxes, as they are drawn.
    static std::vector<TalkBox> talkBoxes();

    /// The segments as the room has them, walls first, then the free mirror when placed.
    const std::vector<Mirror*>& segments() const;
    /// The last frame's beam (empty before the first trace).
    const std::vector<MirrorBeam::Segment>& lastBeam() const { return beam; }
    /// The travel now running (the first in order that has started and not finished), or -1.
    int runningTravel() const;
    /// The travel which, as it is now.
    const TravelPath& travel(Travel which) const;

    /// Emits the burning vampires' sparks; drawn by the room.
    Particles particles;
    float burn1 = 1.f;
    float burn2 = 1.f;
    /// Owned by the game manager's characters; gone when position.x is 0.
    Vampire* vampire1 = nullptr;
    Vampire* vampire2 = nullptr;
    /// Owned: the segments and the hero's work on them.
    std::unique_ptr<MirrorControls> controls;
    /// Owned: the curtain and the cinema bands.
    std::unique_ptr<MirrorStage> stage;
    std::unique_ptr<ombel::Sprite> shadowZone1;
    std::unique_ptr<ombel::Sprite> shadowZone2;
    /// Owned by the game manager's objects.
    Entity* trapDoor = nullptr;
    /// 0 to 2 the intro, 3 after the first kill, 4 after the second, 10 once the return travel ended.
    int storyStep = 0;
    /// 1 or 2 while the failure of vampire 1 or 2 runs, 3 after one.
    int attemptState = 0;
    /// 0 both shadows drawn, 1 the second only, 2 none.
    int shadowState = 0;
    bool beamOn = false;
    /// Owned: the intro's two travels, each vampire's kill and return travels, each vampire's failure travel.
    std::unique_ptr<IntroTravel> intro;
    std::array<std::unique_ptr<TravelPath>, 2> kills;
    std::array<std::unique_ptr<TravelPath>, 2> returns;
    std::array<std::unique_ptr<FailureTravel>, 2> failures;
    /// Owned by the game manager's characters.
    Pnj* nanmor = nullptr;
    /// The thankful Nanmor made at the end; owned by the game manager's characters.
    Pnj* nanmorThanks = nullptr;
    /// The beam's first source, made once with the room and never updated. Owned.
    std::unique_ptr<Mirror> windowMirror;
    /// Owned by the game manager's triggers; inactive until the ending.
    kinra::Sensor* exitSensor = nullptr;

private:
    /// The stage, the shadows and the beam's picture.
    void buildPictures();
    /// The vampires, the segments, the window mirror and Nanmor.
    void buildCast();
    /// The travels in their order.
    void buildTravels();
    /// The exit and the trap door.
    void buildExit();
    /// Player and vampire positions, and (for the failures) Nanmor's, into the kills', returns' and failures'
    /// points.
    void aimTravels();
    /// The hero's sprite turned to his aim and animated while he moves.
    void animateHero();
    /// The window opens the curtain and turns the beam on; the up arrow turns it on.
    void workWindow();
    /// The sparks' step and draw.
    void updateSparks();
    /// The failure of the vampire in play, while it runs; at its end the beam is off and the marks free.
    void runFailures();
    /// A kill's frame: the travel to the vampire, then, once burnt out, the vampire goes and the marks reset.
    void runKill(TravelPath& travel, Vampire* vampire, float burn, int step);
    void runReturn(TravelPath& travel);
    /// Once both vampires are gone: Nanmor thanks the hero, the trap door opens and the exit goes live.
    void openTheWay();
    /// Sparks, accumulator and spin of a vampire the beam burns this frame.
    void burn(Vampire* vampire, float& accumulator);

    /// The last trace, kept for its storage.
    std::vector<MirrorBeam::Segment> beam;
    /// The picture every beam segment is drawn with.
    std::unique_ptr<ombel::Sprite> beamSprite;
};

/// Contact callback of the room's exit: asks for the level after the room (the cave); the result of goToLevelAfter.
int levelMirrorExitCallback(kinra::PhysicObject* self, kinra::PhysicObject* other);

#endif
