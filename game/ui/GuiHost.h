#ifndef GAME_GUIHOST_H
#define GAME_GUIHOST_H

#include "Physics/Vector2.h"

/// What the boxes and buttons read of the running game: the camera's view, the game time of the frame and the
/// frame's interact action. The state manager is the game's host (it installs itself for its whole life); without
/// a host, elements are anchored to the view centred on (640, 360), boxes count no time and see no interact action.
/// Main thread only.
class GuiHost
{
public:
    virtual ~GuiHost() = default;

    /// The centre of the game camera's view, in world coordinates.
    virtual kinra::Vector2<float> viewCentre() const = 0;
    /// The frame time in seconds; 0 while the game is paused.
    virtual float gameFrameTime() const = 0;
    /// Whether the frame's interact action is set.
    virtual bool interactAction() const = 0;

    /// The installed host, or null.
    static const GuiHost* current();
    /// Installs host (not owned; null removes it). The host must stay alive until it is removed or replaced.
    static void install(const GuiHost* host);

protected:
    GuiHost() = default;
    GuiHost(const GuiHost&) = default;
    GuiHost& operator=(const GuiHost&) = default;
};

#endif
