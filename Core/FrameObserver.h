#ifndef OMBEL_FRAMEOBSERVER_H
#define OMBEL_FRAMEOBSERVER_H

namespace ombel
{

/// Watches the phases of Game's frame from outside the game (a driver timing them); no game installs one. Called
/// on the main thread, each phase's start and end once per pass in the order of Phase, Screenshot only in a pass
/// that takes one.
class FrameObserver
{
public:
    /// PhysicsStep inside Game::frame; Composition (lights, GUI, post-effects, the frame into the window, the
    /// screenshot, the overlay) and Present (the window shown) inside Game::draw, also without a window; Screenshot
    /// (a requested screenshot made and saved) inside Composition.
    enum class Phase
    {
        PhysicsStep,
        Composition,
        Screenshot,
        Present
    };

    virtual ~FrameObserver() = default;

    virtual void phaseStarted(Phase /*phase*/) {}
    virtual void phaseEnded(Phase /*phase*/) {}
};

} // namespace ombel

#endif
