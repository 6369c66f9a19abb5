#ifndef GAME_LEVELMIRROR_H
#define GAME_LEVELMIRROR_H

#include "Physics/Vector2.h"
#include "game/entities/Particles.h"
#include "game/entities/TalkBox.h"
#include "game/levels/MirrorBeam.h"
#include "game/states/TopView.h"

#include <array>
#include <memory>
#include <vector>

class CameraPath;
class Entity;
class Mirror;
class Pnj;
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
/// bands of a travel over everything. Main thread only.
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
    /// curtain, bands and shadows, the vampires, the segments, Nanmor, the travels, the exit (off) and the trap
    /// door (closed).
    LevelMirror();
    /// Releases the pictures and curtain animations it loaded, its segments, sprites and travels, and hands the
    /// camera back to the game manager; the game manager's lists go with IngameState.
    ~LevelMirror() override;

    /// The world, then the shadows of shadowState (both, the second only, or none).
    void draw() override;
    /// One frame of the room, after the draw: curtain, travels, window, controls, segments, beam, the attempt
    /// check, sparks, failures, intro, kills, returns, the head-up display and the boxes, the bands when a travel
    /// asked for them, ending, camera, GameManager::update and the vampires.
    void update() override;
    /// Wheel, mark selection, free mirror turning and the shoot action's placing; once a frame.
    void updateMirrorControls();
    /// Traces the beam from the window, burns the vampires it passes and draws its segments; while beamOn.
    void traceBeam();
    /// Its dialogue boxes, as they are drawn.
    static std::vector<TalkBox> talkBoxes();

    /// The segments as the room has them, walls first, then the free mirror when placed. Owned.
    const std::vector<Mirror*>& segments() const { return mirrors; }
    /// The last frame's beam (empty before the first trace).
    const std::vector<MirrorBeam::Segment>& lastBeam() const { return beam; }
    /// The travel now running (the first in order that has started and not finished), or -1.
    int runningTravel() const;

    /// Emits the burning vampires' sparks; drawn by the room.
    Particles particles;
    float burn1 = 1.f;
    float burn2 = 1.f;
    /// Owned by the game manager's characters; gone when position.x is 0.
    Vampire* vampire1 = nullptr;
    Vampire* vampire2 = nullptr;
    /// Owned: the 39 room segments, then the free mirror.
    std::vector<Mirror*> mirrors;
    std::unique_ptr<ombel::Sprite> shadowZone1;
    std::unique_ptr<ombel::Sprite> shadowZone2;
    /// Owned by the game manager's objects.
    Entity* trapDoor = nullptr;
    /// The cinema bands over the view.
    std::unique_ptr<ombel::Sprite> bands;
    int variantFirst = 0;
    int variantLast = 0;
    /// Mirror index of the selected variant; 100 near a variant on no free mark.
    int selectedVariant = 0;
    /// 1 to 3 the free mark the player stands on, 4 near a variant on no free mark, 0 at first.
    int markZone = 0;
    /// Per mark: 2 while one of its variants is in play, 0 when free.
    std::array<int, 3> markUsed{};
    /// Per mark: the mirror index last chosen there, 0 for none.
    std::array<int, 3> placedVariant{};
    int freeMirrorCount = 0;
    /// 0 to 2 the intro, 3 after the first kill, 4 after the second, 10 once the return travel ended.
    int storyStep = 0;
    /// 1 or 2 while the failure of vampire 1 or 2 runs, 3 after one.
    int attemptState = 0;
    /// 0 both shadows drawn, 1 the second only, 2 none.
    int shadowState = 0;
    bool beamOn = false;
    bool variantChosen = false;
    /// Distance from the player to the last variant examined.
    float markDistance = 0.f;
    /// Seconds spent looking at Nanmor during the intro.
    float introTimer = 0.f;
    bool introRunning = true;
    std::unique_ptr<ombel::Sprite> curtain;
    /// The travels' points: 2 for each of the first six, 5 for the failures.
    std::array<std::vector<kinra::Vector2<float>>, TravelCount> travelPoints;
    std::array<std::unique_ptr<CameraPath>, TravelCount> travels;
    /// Owned by the game manager's characters.
    Pnj* nanmor = nullptr;
    /// The thankful Nanmor made at the end; owned by the game manager's characters.
    Pnj* nanmorThanks = nullptr;
    /// The beam's first source, made once with the room and never updated. Owned.
    std::unique_ptr<Mirror> windowMirror;
    /// Owned by the game manager's triggers; inactive until the ending.
    kinra::Sensor* exitSensor = nullptr;

private:
    /// Player and vampire positions, and (for the failures) Nanmor's, into the travels' points.
    void refreshTravelPoints();
    /// Asks for the cinema bands this frame.
    void drawBands();
    /// The head-up display and the boxes, then the bands at the view's top-left when asked for.
    void drawOverlayAndBands();
    /// The curtain plays name from its start and is drawn.
    void playCurtain(const char* name);
    /// The mirror colours, carrying and drawing of update's segment pass.
    void updateSegments();
    /// A failure travel's frame (the vampire walking to Nanmor and back); at its end a try is lost and the marks
    /// reset.
    void runFailure(Travel travel, Vampire* vampire, float turnX, bool closeCurtain);
    void runIntro();
    /// A kill's frame: the travel to the vampire, then, once burnt out, the vampire goes and the marks reset.
    void runKill(Travel travel, Vampire* vampire, float burn, int step);
    void runReturn(Travel travel);
    /// Every placed variant back out of play and every mark free.
    void resetMarks();
    /// Sparks, accumulator and spin of a vampire the beam burns this frame.
    void burn(Vampire* vampire, float& accumulator);
    /// A new travel over travelPoints[travel].
    void makeTravel(Travel travel);

    /// The last trace, kept for its storage.
    std::vector<MirrorBeam::Segment> beam;
    /// The picture every beam segment is drawn with.
    std::unique_ptr<ombel::Sprite> beamSprite;
    /// A travel asked for the bands in this frame's update.
    bool bandsShown = false;
};

/// Contact callback of the room's exit: asks for the cave; the result of goToLevel.
int levelMirrorExitCallback(kinra::PhysicObject* self, kinra::PhysicObject* other);

#endif
