#include "tests/e2e/InkBoxes.h"

#include "Core/PngDecoder.h"
#include "utils/Timer.h"

#include <algorithm>
#include <limits>

namespace e2e
{

const sf::IntRect& InkBoxes::of(const std::string& path, const sf::IntRect& region)
{
    const Key key(path, region.left, region.top, region.width, region.height);
    const auto found = m_inks.find(key);
    if (found != m_inks.end())
        return found->second;
    const Alpha& alpha = alphaOf(path);
    const sf::IntRect ink =
        alpha.values.empty() ? sf::IntRect() : inkOf(alpha.values.data(), alpha.width, alpha.height, region);
    return m_inks.emplace(key, ink).first->second;
}

sf::IntRect InkBoxes::inkOf(const std::uint8_t* alpha, int width, int height, const sf::IntRect& region)
{
    const int x0 = std::max(region.left, 0);
    const int y0 = std::max(region.top, 0);
    const int x1 = std::min(region.left + region.width, width);
    const int y1 = std::min(region.top + region.height, height);
    int left = x1;
    int right = x0 - 1;
    int top = y1;
    int bottom = y0 - 1;
    for (int y = y0; y < y1; ++y)
    {
        const std::uint8_t* row = alpha + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = x0; x < x1; ++x)
            if (row[x] != 0)
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = y;
            }
    }
    if (right < left)
        return sf::IntRect();
    return sf::IntRect(left, top, right - left + 1, bottom - top + 1);
}

const InkBoxes::Alpha& InkBoxes::alphaOf(const std::string& path)
{
    const auto found = m_alpha.find(path);
    if (found != m_alpha.end())
        return found->second;
    // A budget no decode reaches: the timer never sleeps.
    constexpr float Unlimited = std::numeric_limits<float>::max();
    tools::Timer timer;
    timer.start();
    int width = 0;
    int height = 0;
    int channels = 0;
    const ombel::PngDecoder::Pixels pixels =
        ombel::PngDecoder::decodeFile(path, width, height, channels, 4, Unlimited, Unlimited, timer);
    ++m_decodes;
    Alpha alpha;
    if (pixels && width > 0 && height > 0)
    {
        alpha.width = width;
        alpha.height = height;
        const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        alpha.values.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            alpha.values[i] = pixels[i * 4 + 3];
    }
    if (m_alphaBytes + alpha.values.size() > AlphaBudget)
    {
        m_alpha.clear();
        m_alphaBytes = 0;
    }
    m_alphaBytes += alpha.values.size();
    return m_alpha.emplace(path, std::move(alpha)).first->second;
}

} // namespace e2e
