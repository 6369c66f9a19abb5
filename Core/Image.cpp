#include "Core/Image.h"

#include "Core/DataManager.h"
#include "Core/PngDecoder.h"
#include "graphics/SpriteSheetFrame.h"
#include "utils/Timer.h"

#include <istream>
#include <ostream>

namespace ombel
{

Image::Image() : m_page(nullptr), m_frame(nullptr) {}

Image::Image(const std::string& name, const std::string& path) : Resource(name, path), m_page(nullptr), m_frame(nullptr)
{
}

Image::Image(const Image& other)
    : Resource(), tools::Scriptable(), sf::Texture(other), m_page(other.m_page),
      m_frame(other.m_frame != nullptr ? new SpriteSheetFrame(*other.m_frame) : nullptr)
{
}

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
    return sf::Texture::loadFromFile(path);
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
    if (!pixels || width <= 0 || height <= 0)
        return false;

    if (!create(static_cast<unsigned>(width), static_cast<unsigned>(height)))
        return false;
    timer.throttle(budget, pause);
    update(pixels.get());
    timer.throttle(budget, pause);
    return true;
}

void Image::takeTexture(Image& decoded)
{
    swap(decoded);
}

void Image::addRegionImage(Resource* region)
{
    if (region != nullptr)
        m_regionImages.push_back(region->getName());
}

void Image::releaseRegionImages()
{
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
