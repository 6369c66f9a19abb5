#ifndef TESTS_E2E_SECTIONINK_H
#define TESTS_E2E_SECTIONINK_H

#include "tests/e2e/InkBoxes.h"
#include "tests/e2e/OffBody.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace e2e
{

/// Where the current level section's painted pictures ink the world: its pictures that stay in the world (the
/// depths of its ground and hazard marks), read from their files once a section and filed in a grid of square cells.
/// Main thread only.
class SectionInk
{
public:
    /// Forgets the pictures (a section loaded): read reads the current section's again.
    void forget();
    /// Reads the current section's pictures, unless read since the last forget.
    void read();
    /// Whether the pictures read ink (x, y).
    bool inked(float x, float y) const;

private:
    /// A section picture: where it covers and its file's alpha plane by texture pixel.
    struct Painted
    {
        offbody::Box box;
        float scaleX;
        float scaleY;
        int left;
        int top;
        const InkBoxes::Alpha* alpha;
    };
    /// The pictures by square cell from (left, top): whether every point of a cell is inked, else the pictures that
    /// may ink a point of it (pictures[start[cell]] to pictures[start[cell + 1]]).
    struct Grid
    {
        float left = 0.f;
        float top = 0.f;
        float size = 32.f;
        int columns = 0;
        int rows = 0;
        std::vector<std::uint8_t> inked;
        std::vector<std::uint32_t> start;
        std::vector<int> pictures;
    };
    /// The grid's cells at most.
    static constexpr double MostCells = 1 << 20;

    /// Files the pictures in the grid.
    void grid();

    bool m_read = false;
    std::vector<Painted> m_painted;
    std::map<std::string, InkBoxes::Alpha> m_alpha;
    Grid m_grid;
};

} // namespace e2e

#endif
