#ifndef TESTS_DATAGEN_CONTACTSHEET_H
#define TESTS_DATAGEN_CONTACTSHEET_H

#include "datagen/Canvas.h"

#include <string>
#include <vector>

namespace testsupport
{

/// A sheet of titled sections, each a grid of captioned cells holding one picture scaled to fit (shrunk by
/// averaging, or enlarged up to twice by repeating pixels) over a checkerboard that shows its transparency.
class ContactSheet
{
public:
    explicit ContactSheet(int width) : m_width(width) {}

    /// Starts a section whose pictures fit cells of that size.
    void section(const std::string& title, int cellWidth, int cellHeight);
    /// Adds a picture to the current section.
    void add(const datagen::Canvas& picture, const std::string& caption);
    /// The sheet drawn.
    datagen::Canvas render() const;

    /// The picture scaled to fit width x height, keeping its proportions.
    static datagen::Canvas fitted(const datagen::Canvas& picture, int width, int height);

private:
    struct Cell
    {
        datagen::Canvas picture;
        std::string caption;
    };
    struct Section
    {
        std::string title;
        int cellWidth;
        int cellHeight;
        std::vector<Cell> cells;
    };

    int columns(const Section& section) const;
    int height(const Section& section) const;

    int m_width;
    std::vector<Section> m_sections;
};

} // namespace testsupport

#endif
