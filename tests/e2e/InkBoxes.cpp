/*
 * Finds a region's ink by trying the cheapest source first: the answer kept for that path and
 * region, then an ink offered for the whole picture, then a scan of the alpha plane, decoded if it
 * isn't held. Offers wait behind a mutex until a matching query moves them into the kept answers.
 * The kept answers and the planes have no lock of their own.
 */
#include "tests/e2e/InkBoxes.h"

#include "Core/PngDecoder.h"

namespace e2e
{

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
    Ink ink = alpha.values.empty() ? Ink{} : drawnink::inkOf(alpha.values.data(), alpha.width, alpha.height, region);
    // A file that could not be decoded gets a default Ink kept here too, so asking again does not
    // decode it again. Map nodes do not move, so the reference stays good as later answers are
    // added.
    return file->second.emplace(key, std::move(ink)).first->second;
}

void InkBoxes::offer(const std::string& path, const std::uint8_t* rgba, int width, int height)
{
    if (rgba == nullptr || width <= 0 || height <= 0 || static_cast<long long>(width) * height > OfferedMost)
        return;
    // Alpha is the fourth byte of a pixel, hence the start at rgba + 3 and the step of 4. The scan
    // runs before the lock is taken, so of() does not wait for it.
    Ink ink = drawnink::inkOf(rgba + 3, width, height, sf::IntRect(0, 0, width, height), 4);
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
    // One plane larger than the budget is still kept, alone. clear() ends the references alphaOf
    // gave out, so a caller must finish with one plane before asking for another.
    if (m_alphaBytes + alpha.values.size() > AlphaBudget)
    {
        m_alpha.clear();
        m_alphaBytes = 0;
    }
    m_alphaBytes += alpha.values.size();
    return m_alpha.emplace(path, std::move(alpha)).first->second;
}

} // namespace e2e
