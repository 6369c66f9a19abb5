#ifndef GAME_LOADINGSTATE_H
#define GAME_LOADINGSTATE_H

#include "game/states/IngameState.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace ombel
{
class Sprite;
}

/// Set by the loading thread (release) once its section switch is over; read by the main thread (acquire).
extern std::atomic<bool> loadingDone;

/// The level section a level flag loads (its row's in the StateRegistry); empty for a flag that is no level.
std::string sectionNameFor(int target);
/// The loading thread's default work: with an OpenGL context of the thread's own, switches the level registry to
/// target's section; nothing for a flag that is no level. False when the section did not load.
bool loaderThread(int target);

/// The loading screen: a picture with a pulsing icon while its thread switches the level section of the target
/// level; once the thread is done and 5000 ms of game time have passed, it asks for the target level. When the
/// section did not load (the level would have no ground) it logs a line and asks for the main menu instead, as
/// soon as the thread is done. The
/// physics world is held still from before the thread starts until the thread has been joined. While the
/// thread runs only it touches the level registry, the resource tables and the physics groups.
class LoadingState : public IngameState
{
public:
    /// The thread's work, called with the target flag on the loading thread; false when the level cannot start.
    using LoaderBody = std::function<bool(int target)>;

    /// Loads the screen's pictures, holds the physics world and starts the thread for the current nextLevel.
    LoadingState();
    /// Joins the thread, then deletes the sprites, releases the icon and the physics hold. The screen after it
    /// starts its own music.
    ~LoadingState() override;

    /// Centres the camera, counts elapsed milliseconds and asks for the target once loaded and shown 5000 ms (for
    /// the main menu once the thread is done, when the section did not load).
    void update() override;
    /// The picture and the icon, whose alpha pulses with the elapsed time; no widgets, no cursor.
    void draw() override;

    /// Replaces the work of the threads of loading screens made from now on; an empty body restores
    /// loaderThread. Main thread only, while no loading screen lives.
    static void setLoaderBody(LoaderBody body);
    /// The icon's alpha at elapsed milliseconds: 255 at 0, 0 at 150 pi.
    static std::uint8_t iconAlpha(int elapsed);

    int getElapsed() const { return m_elapsed; }
    int getTarget() const { return m_target; }

private:
    /// Milliseconds of game time the screen has been updated.
    std::int32_t m_elapsed = 0;
    std::unique_ptr<ombel::Sprite> m_background;
    std::unique_ptr<ombel::Sprite> m_icon;
    /// The level flag this screen loads and then asks for.
    int m_target = 0;
    /// The thread's result, written before loadingDone is set.
    std::atomic<bool> m_sectionLoaded{false};
    bool m_refusalLogged = false;
    std::thread m_thread;
};

#endif
