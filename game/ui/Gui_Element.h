#ifndef GAME_GUI_ELEMENT_H
#define GAME_GUI_ELEMENT_H

#include "Physics/Vector2.h"

#include <functional>
#include <string>

namespace ombel
{
class Sprite;
}

/// A rectangle of the 1280 x 720 screen with an optional action and picture; screen states keep a list of them.
class Gui_Element
{
public:
    Gui_Element(std::string name, kinra::Vector2<float> position, kinra::Vector2<float> size, bool screenAnchored);
    /// Deletes the graphic.
    virtual ~Gui_Element();

    Gui_Element(const Gui_Element&) = delete;
    Gui_Element& operator=(const Gui_Element&) = delete;

    /// Runs the action when the left button was released over the element this frame; returns its result (false
    /// without a click or an action).
    virtual bool update();
    /// Draws the graphic at the position plus the screen offset; nothing without a graphic.
    virtual void draw();

    /// Whether mouse 0 lies strictly inside the element's rectangle (moved by the screen offset).
    bool isMouseOver() const;
    /// The camera view's top-left corner (the GuiHost's view centre less (640, 360)) for a screen-anchored element,
    /// else (0, 0).
    kinra::Vector2<float> screenOffset() const;

    /// True when the click was consumed.
    std::function<bool()> action;
    /// Owned; may be null.
    ombel::Sprite* graphic = nullptr;
    std::string name;
    kinra::Vector2<float> position;
    kinra::Vector2<float> size;
    bool screenAnchored;
};

#endif
