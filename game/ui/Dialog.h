#ifndef GAME_DIALOG_H
#define GAME_DIALOG_H

#include "game/ui/Gui_Element.h"

#include <memory>
#include <string>

namespace ombel
{
class Text;
}

/// A text box: linesPerPage lines of text at a time (lines cut at "\n"), centred on its rectangle over an
/// optional box picture stretched to it with its corners kept at their own size, in the game font. Paged by a release
/// over it or the interact action; finished once paged past its last line or, with a display time not negative, once
/// shown longer than that time (game time, which stops while paused). The action and the time are the GuiHost's. Never
/// consumes a click. Main thread only.
class Dialog : public Gui_Element
{
public:
    /// boxImage "NULL" shows no picture; a negative displayTimeMs shows the box until it is paged past its end.
    Dialog(std::string name, kinra::Vector2<float> position, kinra::Vector2<float> size, std::string text,
           int linesPerPage, int characterSize, int displayTimeMs, std::string boxImage, bool screenAnchored);
    /// Releases the box picture from the resource manager by its path, even when another box shows it (that box
    /// keeps its own handle).
    ~Dialog() override;

    /// Pages, counts the time, then sets the current page's text; always false.
    bool update() override;
    /// Nothing once finished; else the picture and the page centred on the rectangle (with the screen offset): the
    /// picture in nine parts, its corners at their own size (a box smaller than two of them shrinks them alike both
    /// ways), its edges stretched along and its middle both ways, so that its rim and corner studs keep their shape
    /// at every box size; the page's drawn extent (its text bounds) has its centre on the rectangle's.
    void draw() override;

    bool isFinished() const;
    /// Loads path under its own name into group "General" and scales the sprite over the rectangle, whose bounds it
    /// then gives (a picture of no size is left unscaled); draw shows it in nine parts.
    void loadBoxImage(const std::string& path);

    int linesPerPage;
    int characterSize;
    std::string text;
    std::string boxImage;
    int elapsedMs = 0;
    int displayTimeMs;
    /// Index of the first line of the current page.
    int currentLine = 0;
    /// Number of "\n" in text.
    int lineCount = 0;
    /// The drawn page; never null.
    std::unique_ptr<ombel::Text> textGraphic;

private:
    /// Lines currentLine to currentLine + linesPerPage - 1 that exist, joined by "\n".
    std::string currentPage() const;
};

#endif
