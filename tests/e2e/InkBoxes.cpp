#include "tests/e2e/InkBoxes.h"

#include "Core/PngDecoder.h"

#include <algorithm>

namespace e2e
{

namespace
{

float cross(const sf::Vector2f& o, const sf::Vector2f& a, const sf::Vector2f& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

/// The convex hull of points (monotone chain), without points on its edges.
std::vector<sf::Vector2f> hullOf(std::vector<sf::Vector2f> points)
{
    std::sort(points.begin(), points.end(),
              [](const sf::Vector2f& a, const sf::Vector2f& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3)
        return points;
    std::vector<sf::Vector2f> hull(2 * points.size());
    std::size_t k = 0;
    for (const sf::Vector2f& point : points)
    {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], point) <= 0.f)
            --k;
        hull[k++] = point;
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;)
    {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.f)
            --k;
        hull[k++] = points[i];
    }
    hull.resize(k - 1);
    return hull;
}

} // namespace

const InkBoxes::Ink& InkBoxes::of(const std::string& path, const sf::IntRect& region)
{
    auto file = m_inks.find(path);
    if (file == m_inks.end())
        file = m_inks.emplace(path, std::map<Region, Ink>()).first;
    const Region key{region.left, region.top, region.width, region.height};
    const auto found = file->second.find(key);
    if (found != file->second.end())
        return found->second;
    if (Ink offered; takeOffered(path, region, offered))
        return file->second.emplace(key, std::move(offered)).first->second;
    const Alpha& alpha = alphaOf(path);
    Ink ink = alpha.values.empty() ? Ink{} : inkOf(alpha.values.data(), alpha.width, alpha.height, region);
    return file->second.emplace(key, std::move(ink)).first->second;
}

void InkBoxes::offer(const std::string& path, const std::uint8_t* rgba, int width, int height)
{
    if (rgba == nullptr || width <= 0 || height <= 0 || static_cast<long long>(width) * height > OfferedMost)
        return;
    Ink ink = inkOf(rgba + 3, width, height, sf::IntRect(0, 0, width, height), 4);
    const std::lock_guard<std::mutex> lock(m_offeredLock);
    m_offered.insert_or_assign(path, std::make_pair(sf::Vector2i(width, height), std::move(ink)));
}

bool InkBoxes::takeOffered(const std::string& path, const sf::IntRect& region, Ink& ink)
{
    const std::lock_guard<std::mutex> lock(m_offeredLock);
    const auto found = m_offered.find(path);
    if (found == m_offered.end() || region != sf::IntRect(0, 0, found->second.first.x, found->second.first.y))
        return false;
    ink = std::move(found->second.second);
    m_offered.erase(found);
    return true;
}

InkBoxes::Ink InkBoxes::inkOf(const std::uint8_t* alpha, int width, int height, const sf::IntRect& region)
{
    return inkOf(alpha, width, height, region, 1);
}

InkBoxes::Ink InkBoxes::inkOf(const std::uint8_t* alpha, int width, int height, const sf::IntRect& region, int step)
{
    const int x0 = std::max(region.left, 0);
    const int y0 = std::max(region.top, 0);
    const int x1 = std::min(region.left + region.width, width);
    const int y1 = std::min(region.top + region.height, height);
    int left = x1;
    int right = x0 - 1;
    int top = y1;
    int bottom = y0 - 1;
    // The corners of each row's first and last inked pixels.
    std::vector<sf::Vector2f> corners;
    for (int y = y0; y < y1; ++y)
    {
        const std::uint8_t* row =
            alpha + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * static_cast<std::size_t>(step);
        int first = x1;
        int last = x0 - 1;
        for (int x = x0; x < x1; ++x)
            if (row[static_cast<std::size_t>(x) * static_cast<std::size_t>(step)] != 0)
            {
                first = std::min(first, x);
                last = x;
            }
        if (last < first)
            continue;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
        const auto fx = static_cast<float>(first);
        const auto lx = static_cast<float>(last + 1);
        const auto fy = static_cast<float>(y);
        corners.insert(corners.end(), {{fx, fy}, {lx, fy}, {fx, fy + 1.f}, {lx, fy + 1.f}});
    }
    if (right < left)
        return Ink{};
    return Ink{sf::IntRect(left, top, right - left + 1, bottom - top + 1), hullOf(std::move(corners))};
}

InkBoxes::Alpha InkBoxes::decode(const std::string& path)
{
    int width = 0;
    int height = 0;
    const ombel::PngDecoder::Pixels pixels = ombel::PngDecoder::decodeFileNow(path, width, height);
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
    return alpha;
}

const InkBoxes::Alpha& InkBoxes::alphaOf(const std::string& path)
{
    const auto found = m_alpha.find(path);
    if (found != m_alpha.end())
        return found->second;
    Alpha alpha = decode(path);
    ++m_decodes;
    if (m_alphaBytes + alpha.values.size() > AlphaBudget)
    {
        m_alpha.clear();
        m_alphaBytes = 0;
    }
    m_alphaBytes += alpha.values.size();
    return m_alpha.emplace(path, std::move(alpha)).first->second;
}

} // namespace e2e
