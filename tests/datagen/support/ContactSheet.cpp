/*
 * Collects pictures into sections and lays them out on one canvas. Pictures are scaled when added,
 * to the cell size of the last section started, so a section has to be opened before its pictures.
 * Rendering first sums the section heights to size the sheet, then walks the sections again from
 * top to bottom with the same height and column calculations, which keeps the two passes in step.
 */
#include "support/ContactSheet.h"

#include "datagen/Label.h"

#include <algorithm>
#include <cmath>

namespace testsupport
{

namespace
{

constexpr int Margin = 16;
constexpr int Gap = 12;
constexpr int CaptionHeight = 30;
constexpr int TitleHeight = 40;
const datagen::Rgba Paper{28, 28, 32, 255};

} // namespace

void ContactSheet::section(const std::string& title, int cellWidth, int cellHeight)
{
    m_sections.push_back(Section{title, cellWidth, cellHeight, {}});
}

void ContactSheet::add(const datagen::Canvas& picture, const std::string& caption)
{
    // A picture added before any section gets an untitled one with 128 x 128 cells, since back()
    // on an empty vector is undefined.
    if (m_sections.empty())
        section("", 128, 128);
    m_sections.back().cells.push_back(
        Cell{fitted(picture, m_sections.back().cellWidth, m_sections.back().cellHeight), caption});
}

// The last cell in a row needs no gap after it, so one Gap is added to the usable width before
// dividing. A 1280 sheet with 128 cells gives (1280 - 32 + 12) / 140 = 9. The minimum of 1 keeps
// the divisions by this result valid on a narrow sheet.
int ContactSheet::columns(const Section& section) const
{
    return std::max(1, (m_width - 2 * Margin + Gap) / (section.cellWidth + Gap));
}

int ContactSheet::height(const Section& section) const
{
    const int count = static_cast<int>(section.cells.size());
    // Division rounded up: 10 cells in 9 columns give 18 / 9 = 2 rows, and an empty section gives
    // none, leaving only its title and closing gap.
    const int rows = (count + columns(section) - 1) / columns(section);
    return TitleHeight + rows * (section.cellHeight + CaptionHeight + Gap) + Gap;
}

// Takes the smaller of the two side ratios so that both sides fit, capped at 2. A picture without
// pixels becomes a 1 x 1 canvas, which spares the divisions below a zero divisor.
datagen::Canvas ContactSheet::fitted(const datagen::Canvas& picture, int width, int height)
{
    if (picture.width() <= 0 || picture.height() <= 0)
        return datagen::Canvas(1, 1);
    const double scale =
        std::min({static_cast<double>(width) / picture.width(), static_cast<double>(height) / picture.height(), 2.0});
    if (scale >= 1.0)
    {
        // Enlarging uses whole factors only, so that every source pixel becomes an equal block: a
        // scale of 1.6 is cut to 1 and the picture stays as it is, while 2.0 doubles it.
        const int factor = static_cast<int>(scale);
        datagen::Canvas out(picture.width() * factor, picture.height() * factor);
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x)
                out.set(x, y, picture.at(x / factor, y / factor));
        return out;
    }
    const int outWidth = std::max(1, static_cast<int>(picture.width() * scale));
    const int outHeight = std::max(1, static_cast<int>(picture.height() * scale));
    datagen::Canvas out(outWidth, outHeight);
    for (int y = 0; y < outHeight; ++y)
        for (int x = 0; x < outWidth; ++x)
        {
            // The source pixels this one covers, averaged with their alpha as weight.
            const int x0 = x * picture.width() / outWidth;
            // Neighbouring spans meet without overlap, so each source pixel counts once. Shrinking
            // 300 columns to 128 gives spans 0-2, 2-4 and 4-7, the end excluded.
            const int x1 = std::max(x0 + 1, (x + 1) * picture.width() / outWidth);
            const int y0 = y * picture.height() / outHeight;
            const int y1 = std::max(y0 + 1, (y + 1) * picture.height() / outHeight);
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                {
                    const datagen::Rgba p = picture.at(sx, sy);
                    // Weighting by alpha keeps the colour of transparent pixels out of the mean.
                    // One opaque red and one fully transparent pixel give r = 255 * 255 / 255 =
                    // 255 and alpha 255 / 2 = 127: still pure red, half as opaque.
                    r += p.r * p.a;
                    g += p.g * p.a;
                    b += p.b * p.a;
                    a += p.a;
                }
            const int count = (x1 - x0) * (y1 - y0);
            if (a > 0)
                out.set(x, y,
                        datagen::Rgba{static_cast<std::uint8_t>(r / a), static_cast<std::uint8_t>(g / a),
                                      static_cast<std::uint8_t>(b / a), static_cast<std::uint8_t>(a / count)});
        }
    return out;
}

datagen::Canvas ContactSheet::render() const
{
    int total = Margin;
    for (const Section& section : m_sections)
        total += height(section);
    datagen::Canvas sheet(m_width, total, Paper);
    int top = Margin;
    for (const Section& section : m_sections)
    {
        datagen::Label::draw(sheet, section.title, Margin, top + 6, 24.f, datagen::Rgba{255, 220, 140, 255});
        const int perRow = columns(section);
        for (std::size_t i = 0; i < section.cells.size(); ++i)
        {
            const Cell& cell = section.cells[i];
            const int x = Margin + static_cast<int>(i % perRow) * (section.cellWidth + Gap);
            const int y = top + TitleHeight + static_cast<int>(i / perRow) * (section.cellHeight + CaptionHeight + Gap);
            // The checkerboard has 8-pixel squares counted from the cell's own corner, and must be
            // laid before the picture, which would otherwise be covered.
            for (int cy = 0; cy < section.cellHeight; ++cy)
                for (int cx = 0; cx < section.cellWidth; ++cx)
                    sheet.set(x + cx, y + cy,
                              ((cx / 8 + cy / 8) % 2) != 0 ? datagen::Rgba{58, 58, 64, 255}
                                                           : datagen::Rgba{46, 46, 52, 255});
            sheet.draw(cell.picture, x + (section.cellWidth - cell.picture.width()) / 2,
                       y + (section.cellHeight - cell.picture.height()) / 2);
            datagen::Label::drawFitted(sheet, cell.caption, x, y + section.cellHeight + 2, section.cellWidth,
                                       CaptionHeight - 2, datagen::Rgba{225, 225, 225, 255}, 14.f);
        }
        // Must advance by the same height that was summed into the total, or later sections would
        // run off the sheet.
        top += height(section);
    }
    return sheet;
}

} // namespace testsupport
