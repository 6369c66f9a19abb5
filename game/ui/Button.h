#ifndef GAME_BUTTON_H
#define GAME_BUTTON_H

#include "game/common/SoundPlayer.h"
#include "game/ui/Gui_Element.h"

namespace sf
{
class RenderTarget;
}

/// A picture button of the menus: frameCount state pictures stacked in its image (0 normal, 1 mouse-over,
/// 2 pressed), a click sound once per press, its action on the release over it. Screen-anchored, drawn without
/// the screen offset. Needs the window manager's render texture to draw. A button whose picture did not load
/// (the resource manager logs it) takes the size of a menu button and is drawn as a frame with its name, so that
/// it can still be seen and clicked.
class Button : public Gui_Element
{
public:
    /// The size of a button without a picture: one frame of a menu button.
    static constexpr float PlaceholderWidth = 356.f;
    static constexpr float PlaceholderHeight = 100.f;

    /// Loads image into group "General" under name (buttons of one name share it) and shows frame 1 until the
    /// first update. A frame count below 1 counts as 1.
    Button(std::string name, std::string image, kinra::Vector2<float> position, int frameCount);

    /// Frame 0 away from the button, 1 hovered with the left button idle, 2 held over it (with the click, once a
    /// press); then the action on a release over it. True when the action consumed the click.
    bool update() override;
    /// The picture at the position, without the screen offset (the placeholder frame without a picture).
    void draw() override;

    /// Whether the picture did not load and the button is drawn as a placeholder frame.
    bool isPlaceholder() const { return m_placeholder; }

    int frameCount;
    SoundPlayer clickSound;
    /// The click has played during the current press.
    bool clickPlayed = false;

private:
    void showFrame(int frame);

    /// The placeholder frame and name, in the shown frame's shade.
    void drawPlaceholder(sf::RenderTarget& target) const;

    float m_frameHeight = 0.f;
    int m_shownFrame = 0;
    bool m_placeholder = false;
};

#endif
