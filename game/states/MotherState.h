#ifndef GAME_MOTHERSTATE_H
#define GAME_MOTHERSTATE_H

#include <vector>

class Gui_Element;

namespace ombel
{
class Sprite;
}

/// A screen of the game: its widgets and the mouse cursor picture. Updates the widgets until one acts and draws
/// them with the cursor on top. Made and deleted by the state manager's switch; main thread only.
class MotherState
{
public:
    /// Makes the cursor from the image "cursor", centres the game camera on (640, 360), hides the system
    /// pointer over the window (shows it when the cursor has no picture, so that a pointer stays visible) and
    /// places the cursor at the view's centre.
    MotherState();
    /// Deletes the elements from the last to the first, then the cursor.
    virtual ~MotherState();

    MotherState(const MotherState&) = delete;
    MotherState& operator=(const MotherState&) = delete;

    virtual void loadResources() {}
    virtual void unloadResources() {}
    /// Joystick cursor, cursor placement, then the elements in order until one returns true.
    virtual void update();
    /// The elements in order, then the cursor while the pointer is over the window.
    virtual void draw();
    /// Takes ownership of element (not null).
    virtual void addElement(Gui_Element* element);

    /// Moves the desktop pointer by joystick 0's axes U and R beyond 40 either way, by a sixth of their value.
    static void moveCursorByJoystick();
    /// Places the current state's cursor at mouse 0's world position.
    static void placeCurrentCursor();

    /// Owned, in the order added.
    std::vector<Gui_Element*> elements;
    /// Owned by this state and deleted by its destructor; never null. Raw, as the screens replace and read it.
    ombel::Sprite* cursor;

    /// Whether the cursor has a picture to draw (the image "cursor" loaded).
    bool hasCursorPicture() const;

protected:
    /// The elements in list order, null entries skipped, until one returns true.
    void updateElements();
    /// Places the cursor at mouse 0's world position (nothing without a mouse).
    void placeCursorAtMouse() const;
    /// Draws the cursor into the render texture while the pointer is over the window.
    void drawCursor();
};

/// Whether the pointer lies over the game window; false without a window.
bool isMouseInWindow();

#endif
