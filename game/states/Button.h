#ifndef GAME_BUTTON_H
#define GAME_BUTTON_H

#include "game/states/Gui_Element.h"
#include "game/states/SoundPlayer.h"

/// A picture button of the menus: frameCount state pictures stacked in its image (0 normal, 1 mouse-over,
/// 2 pressed), a click sound once per press, its action on the release over it. Screen-anchored, drawn without
/// the screen offset. Needs the window manager's render texture to draw.
class Button : public Gui_Element
{
public:
    /// Loads image into group "General" under name (buttons of one name share it) and shows frame 1 until the
    /// first update. A frame count below 1 counts as 1.
    Button(std::string name, std::string image, kinra::Vector2<float> position, int frameCount);

    /// Frame 0 away from the button, 1 hovered with the left button idle, 2 held over it (with the click, once a
    /// press); then the action on a release over it. True when the action consumed the click.
    bool update() override;
    /// The picture at the position, without the screen offset.
    void draw() override;

    int frameCount;
    SoundPlayer clickSound;
    /// The click has played during the current press.
    bool clickPlayed = false;

private:
    void showFrame(int frame);

    float m_frameHeight = 0.f;
};

#endif
