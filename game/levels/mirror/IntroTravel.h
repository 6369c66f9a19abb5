#ifndef GAME_INTROTRAVEL_H
#define GAME_INTROTRAVEL_H

#include "Physics/Vector2.h"
#include "game/levels/mirror/TravelPath.h"

class MirrorStage;

/// The mirror room's opening: the camera travels from the hero to Nanmor, rests on him RestSeconds of game time,
/// travels back, then the curtain closes and the hero may move. The bands show on every frame of it but the last;
/// the game camera's following stays locked (cameraFollowLocked) until that last frame hands it back. The room
/// makes it with its other travels and runs it once a frame while it runs. Main thread only.
class IntroTravel
{
public:
    /// Steps of the room's story the intro writes: resting on Nanmor, then on the way back.
    static constexpr int RestStep = 1;
    static constexpr int BackStep = 2;
    static constexpr float RestSeconds = 3.f;

    /// The way out, then the way back. stage must outlive the intro.
    explicit IntroTravel(MirrorStage& stage);

    /// One frame, with the hero's and Nanmor's places now. storyStep is the room's, which the kills write too:
    /// RestStep once the way out is over, BackStep once the rest is.
    void update(kinra::Vector2<float> hero, kinra::Vector2<float> nanmor, int& storyStep);

    /// True until the frame the way back ends.
    bool running() const { return m_running; }
    /// Game time spent resting on Nanmor.
    float restTimer() const { return m_restTimer; }
    const TravelPath& wayOut() const { return m_out; }
    const TravelPath& wayBack() const { return m_back; }

private:
    /// The way back's frame; at its end the intro ends.
    void travelBack(kinra::Vector2<float> hero, kinra::Vector2<float> nanmor);

    MirrorStage& m_stage;
    TravelPath m_out;
    TravelPath m_back;
    float m_restTimer = 0.f;
    bool m_running = true;
};

#endif
