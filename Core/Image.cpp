/*
 * Holds a picture as an SFML texture made on first use, together with the visible parts found in
 * its pixels and a size read from the file header alone. Loading normally decodes a file to RGBA,
 * uploads it and searches the same pixels for visible parts; takeTexture brings over the result
 * held by another image. An image can instead stand for a region of a sheet page and take its size
 * from its frame. The names of region images are kept so that they can be unloaded through
 * DataManager on destruction.
 */
#include "Core/Image.h"

#include "Core/DataManager.h"
#include "Core/PngDecoder.h"
#include "graphics/SpriteSheetFrame.h"
#include "utils/Timer.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <utility>

namespace ombel
{

namespace
{

/// The observer of every texture made from pixels, empty unless a checker set one.
Image::PixelsObserver& pixelsObserver()
{
    // A local static is built on first use, so it is ready whatever the order of static
    // initialisation across files.
    static Image::PixelsObserver observer;
    return observer;
}

} // namespace

void Image::setPixelsObserver(PixelsObserver observer)
{
    pixelsObserver() = std::move(observer);
}

Image::Image() : m_page(nullptr), m_frame(nullptr) {}

Image::Image(const std::string& name, const std::string& path) : Resource(name, path), m_page(nullptr), m_frame(nullptr)
{
}

// The texture and the frame are duplicated because each image deletes its own; the page pointer is
// shared. The base is default-constructed, so name and path are not taken from other, and the
// region names stay with the original, which remains the one to release them.
Image::Image(const Image& other)
    : Resource(), tools::Scriptable(),
      m_texture(other.m_texture != nullptr ? std::make_unique<sf::Texture>(*other.m_texture) : nullptr),
      m_visibleParts(other.m_visibleParts), m_headerSize(other.m_headerSize), m_page(other.m_page),
      m_frame(other.m_frame != nullptr ? new SpriteSheetFrame(*other.m_frame) : nullptr)
{
}

// Takes ownership of frame, which the destructor deletes; page is only pointed to.
Image::Image(Image* page, SpriteSheetFrame* frame)
    : Resource(frame != nullptr ? frame->getName() : std::string(), std::string()), m_page(page), m_frame(frame)
{
}

Image::~Image()
{
    if (hasRegionImages())
        releaseRegionImages();
    delete m_frame;
    m_frame = nullptr;
    m_page = nullptr;
}

Image* Image::clone() const
{
    return new Image(*this);
}

void Image::print(std::ostream& stream) const
{
    stream << getName() << " " << getPath() << "\n";
}

void Image::read(std::istream& stream)
{
    std::string name;
    std::string path;
    std::string closing;
    stream >> name >> path >> closing;
    setName(name);
    setPath(path);
}

void Image::setAttribute(const std::string&, const std::string&) {}

bool Image::loadFromFile(const std::string& path)
{
    setPath(path);
    int width = 0;
    int height = 0;
    const PngDecoder::Pixels pixels = PngDecoder::decodeFileNow(path, width, height);
    // When the decoder yields nothing, SFML's own loader gets a try. No pixels are at hand on that
    // path, so the visible parts stay empty and the observer is not called.
    if (!pixels || width <= 0 || height <= 0)
    {
        m_visibleParts.clear();
        return getTexture().loadFromFile(path);
    }
    return loadFromPixels(path, pixels.get(), static_cast<unsigned>(width), static_cast<unsigned>(height));
}

bool Image::loadFromPixels(const std::string& path, const std::uint8_t* rgba, unsigned width, unsigned height)
{
    setPath(path);
    m_visibleParts.clear();
    sf::Texture& texture = getTexture();
    // rgba must hold width * height * 4 bytes, as update reads the whole texture's worth: 64 x 32
    // needs 8192.
    if (rgba == nullptr || !texture.create(width, height))
        return false;
    texture.update(rgba);
    m_visibleParts.find(rgba, width, height);
    if (pixelsObserver())
        pixelsObserver()(path, rgba, width, height);
    return true;
}

bool Image::loadFromFileThrottled(const std::string& path, float budget, float pause, tools::TimeSource* time)
{
    setPath(path);
    tools::Timer timer(time);
    timer.start();

    int width = 0;
    int height = 0;
    int channels = 0;
    PngDecoder::Pixels pixels = PngDecoder::decodeFile(path, width, height, channels, 4, budget, pause, timer);
    timer.throttle(budget, pause);
    // Leaves before anything but the path has changed, so a failed decode keeps the former texture
    // and visible parts.
    if (!pixels || width <= 0 || height <= 0)
        return false;

    m_visibleParts.clear();
    sf::Texture& texture = getTexture();
    if (!texture.create(static_cast<unsigned>(width), static_cast<unsigned>(height)))
        return false;
    timer.throttle(budget, pause);
    texture.update(pixels.get());
    m_visibleParts.find(pixels.get(), static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (pixelsObserver())
        pixelsObserver()(path, pixels.get(), static_cast<unsigned>(width), static_cast<unsigned>(height));
    timer.throttle(budget, pause);
    return true;
}

bool Image::readSize(const std::string& path)
{
    setPath(path);
    int width = 0;
    int height = 0;
    const bool read = PngDecoder::readFileSize(path, width, height);
    m_headerSize = sf::Vector2u(static_cast<unsigned>(width), static_cast<unsigned>(height));
    return read;
}

void Image::takeTexture(Image& decoded)
{
    // An existing texture object stays at its address and only its contents are swapped, so
    // references from getTexture remain valid. The former contents end up in decoded.
    if (m_texture == nullptr)
        m_texture = std::move(decoded.m_texture);
    else if (decoded.m_texture != nullptr)
        m_texture->swap(*decoded.m_texture);
    std::swap(m_visibleParts, decoded.m_visibleParts);
    std::swap(m_headerSize, decoded.m_headerSize);
}

sf::Texture& Image::getTexture()
{
    if (m_texture == nullptr)
        m_texture = std::make_unique<sf::Texture>();
    return *m_texture;
}

sf::Vector2u Image::getSize() const
{
    if (isSheetRegion())
    {
        // Negative sizes are clamped first, since -1 cast to unsigned would become 4294967295.
        const kinra::Vector2<int>& size = m_frame->getSize();
        return sf::Vector2u(static_cast<unsigned>(std::max(size.x, 0)), static_cast<unsigned>(std::max(size.y, 0)));
    }
    // A texture without pixels has size 0 x 0 and falls through to the header size, so readSize
    // alone is enough to give a size.
    if (m_texture != nullptr && m_texture->getSize() != sf::Vector2u())
        return m_texture->getSize();
    return m_headerSize;
}

void Image::addRegionImage(Resource* region)
{
    if (region != nullptr)
        m_regionImages.push_back(region->getName());
}

void Image::releaseRegionImages()
{
    // The names are moved to a local list and the member emptied before the manager is called, so
    // the loop does not depend on a member that those calls might reach.
    const std::vector<std::string> names = std::move(m_regionImages);
    m_regionImages.clear();
    DataManager* manager = DataManager::getInstance();
    for (const std::string& name : names)
    {
        manager->unloadImage(name, nullptr, false);
        manager->unregisterName(name);
    }
}

} // namespace ombel
