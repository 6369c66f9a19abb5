#ifndef TESTS_E2E_INKBOXES_H
#define TESTS_E2E_INKBOXES_H

#include "tests/shared/DrawnInk.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace e2e
{

/// The ink boxes (bounding boxes of the pixels whose alpha is above 0) of rectangles of PNG files, each file decoded
/// by the engine's decoder when a rectangle of it is first asked for and each answer kept. Decoded alpha is kept for
/// further rectangles of the same file up to a budget, then dropped. A whole picture's ink may be offered from the
/// pixels the engine decoded for its texture, which spares decoding its file again. Main thread only, but offer.
class InkBoxes
{
public:
    /// Decoded alpha kept, in bytes, before it is all dropped.
    static constexpr std::size_t AlphaBudget = std::size_t(64) << 20;

    /// A region's ink: its box in the file's pixels, clipped to the region, and its hull (drawnink's).
    using Ink = drawnink::Ink;

    /// The ink of region of the file at path; none when the file cannot be decoded.
    const Ink& of(const std::string& path, const sf::IntRect& region);
    /// Keeps the ink of the whole of rgba (width x height pixels of 4 bytes, read during the call only), the pixels
    /// the engine decoded from the file at path, for of() to take for that whole rectangle; a picture of more than
    /// OfferedMost pixels is left to of(). Any thread.
    void offer(const std::string& path, const std::uint8_t* rgba, int width, int height);
    static constexpr long long OfferedMost = 1 << 20;
    /// Files decoded so far (a file decoded again after the budget dropped it counts again).
    int decodes() const { return m_decodes; }

    /// A file's alpha plane: one byte a pixel, rows from the top; empty when the file cannot be decoded.
    struct Alpha
    {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> values;

        /// Whether pixel (x, y) has alpha above 0; false outside the plane.
        bool inked(int x, int y) const
        {
            return x >= 0 && y >= 0 && x < width && y < height &&
                   values[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(x)] != 0;
        }
    };
    /// The alpha plane of the file at path, decoded now by the engine's decoder (kept by the caller, not here).
    static Alpha decode(const std::string& path);

private:
    /// A region's left, top, width and height.
    using Region = std::array<int, 4>;

    const Alpha& alphaOf(const std::string& path);
    /// The offered ink of the whole of the file at path, as of takes it (moved out); false when none.
    bool takeOffered(const std::string& path, const sf::IntRect& region, Ink& ink);

    /// The inks by file, then by region.
    std::unordered_map<std::string, std::map<Region, Ink>> m_inks;
    std::map<std::string, Alpha> m_alpha;
    std::size_t m_alphaBytes = 0;
    /// The offered inks by path, with the picture's size.
    std::mutex m_offeredLock;
    std::unordered_map<std::string, std::pair<sf::Vector2i, Ink>> m_offered;
    int m_decodes = 0;
};

} // namespace e2e

#endif
