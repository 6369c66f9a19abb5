#ifndef GAME_FAILURETRAVEL_H
#define GAME_FAILURETRAVEL_H

#include "Physics/Vector2.h"
#include "game/levels/mirror/TravelPath.h"

class MirrorStage;
class Vampire;

/// A beam that missed its vampire, shown: the camera travels from the hero to the vampire's place, to Nanmor, back
/// to the place and to the hero, with the bands; the vampire walks along from its place to Nanmor and back, turned
/// back for the return, and stops within StopWidth of its place. At the end the hero loses a try and may move, the
/// camera follows him again, the curtain closes when asked, and the travel is made anew for the next miss. The room
/// makes one per vampire with its other travels and runs the vampire's while its failure lasts. Main thread only.
class FailureTravel
{
public:
    /// The vampire turns back at this angle and stops walking within this width past its place.
    static constexpr float TurnedBack = 90.f;
    static constexpr float StopWidth = 10.f;

    /// vampire (owned by the game manager's characters) and stage must outlive the travel; home is the vampire's
    /// place in the room.
    FailureTravel(Vampire& vampire, kinra::Vector2<float> home, bool closesCurtain, MirrorStage& stage);

    /// The travel's points from the hero's and Nanmor's places now; every frame, before update.
    void aim(kinra::Vector2<float> hero, kinra::Vector2<float> nanmor);
    /// One frame of the failure; true on the frame it ends.
    bool update();

    const TravelPath& travel() const { return m_travel; }

private:
    /// The vampire's walk along the travel's middle segments.
    void walk();
    /// The try lost and the travel made anew.
    void end();

    Vampire& m_vampire;
    kinra::Vector2<float> m_home;
    bool m_closesCurtain;
    MirrorStage& m_stage;
    TravelPath m_travel;
};

#endif
