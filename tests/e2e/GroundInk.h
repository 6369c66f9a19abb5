#ifndef TESTS_E2E_GROUNDINK_H
#define TESTS_E2E_GROUNDINK_H

#include "tests/e2e/InkBoxes.h"
#include "tests/e2e/OffBody.h"

#include <SFML/Graphics/Rect.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace e2e
{

/// Where a section's pictures ink its ground and its hazard marks, apart from the decor they show too: each picture
/// is read through the mask the data generator writes beside it (datagen::LevelProducer::maskPath), inked where the
/// mask is; a picture without a mask inks nothing. Answers go through a grid of square cells over the pictures
/// (each cell wholly inked, or listing the pictures that may ink a point of it). Read on the main thread only.
class GroundInk
{
public:
    /// A section picture that stays in the world: its file, the world box it covers and the rectangle of its file
    /// drawn there (file pixels, not turned).
    struct Picture
    {
        std::string path;
        offbody::Box box;
        sf::IntRect rect;
    };

    /// Forgets every picture and mask.
    void clear();
    /// Reads the masks of pictures (those of a section, in place of any read before), decoding each file once.
    void read(const std::vector<Picture>& pictures);
    /// Whether a mask inks the world point (x, y).
    bool inked(float x, float y) const;
    /// The pictures read that have a mask.
    std::size_t masked() const { return m_pictures.size(); }

private:
    /// A picture read: its box, its file pixels per world pixel, its rectangle's corner and its mask's alpha.
    struct Masked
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

    void makeGrid();

    std::vector<Masked> m_pictures;
    std::map<std::string, InkBoxes::Alpha> m_masks;
    Grid m_grid;
};

} // namespace e2e

#endif
