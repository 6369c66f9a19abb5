#ifndef OMBEL_EVENTTYPE_H
#define OMBEL_EVENTTYPE_H

#include <SFML/Window/Event.hpp>

namespace ombel
{

/// Event type numbers. Below 100: window events, numbered by the engine (observers subscribe with these
/// numbers and receive the sf::Event itself); from 120 up: the engine's own events.
struct EventType
{
    enum Type : int
    {
        /// An SFML event without an engine number.
        NoWindowEvent = -1,

        Closed = 0,
        Resized = 1,
        LostFocus = 2,
        GainedFocus = 3,
        TextEntered = 4,
        KeyPressed = 5,
        KeyReleased = 6,
        MouseWheelMoved = 7,
        MouseButtonPressed = 8,
        MouseButtonReleased = 9,
        MouseMoved = 10,
        MouseEntered = 11,
        MouseLeft = 12,
        JoystickButtonPressed = 13,
        JoystickButtonReleased = 14,
        JoystickMoved = 15,
        JoystickConnected = 16,
        JoystickDisconnected = 17,

        GraphicMoved = 120,       ///< payload kinra::Vector2<float>*, the offset
        GraphicPositionSet = 121, ///< payload kinra::Vector2<float>*, the position as passed
        GraphicScaled = 123,      ///< payload kinra::Vector2<float>*, the scale
        MapChanged = 130,         ///< payload ombel::Map*, the new current map
        CameraShake = 140,        ///< payload: the shake parameter block
        InteractActivated = 150,  ///< payload: the widget
        InteractDeactivated = 151,
        ButtonPressed = 153,
        ButtonClicked = 154,
        ButtonHoldReleased = 155,
        ButtonLongHoldReleased = 156,
        ButtonHoverOn = 157,
        ButtonHoverOff = 158,
        ButtonPointerLeft = 159,
        ButtonPointerEntered = 160, ///< on the event manager: payload std::string*, a cutscene to play
        ControllerDisabled = 170,
        ControllerEnabled = 171,
        SceneLeaving = 180, ///< payload: the name of the scene being left
        SceneChanged = 181,
        // Raised on the event manager with no source, for what follows the camera or the window's viewport.
        CameraTargetMoved = 190,       ///< payload kinra::Vector2<float>*, the offset the target moved by
        CameraTargetPositionSet = 191, ///< payload kinra::Vector2<float>*, the camera's centre
        CameraMapChanged = 192,        ///< payload kinra::Vector2<float>*, the target's world position
        ViewportChanged = 193,         ///< payload ombel::Viewport*, the letterbox of the main render texture
    };

    /// The engine's number of an SFML window event type; NoWindowEvent for the SFML types the engine does not
    /// number (the scroll form of the wheel, touches and sensors).
    static int fromWindowEvent(sf::Event::EventType type);
};

} // namespace ombel

#endif
