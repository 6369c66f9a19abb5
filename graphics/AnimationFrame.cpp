/*
 * Holds one animation frame's image handle, pause, colour and texture rectangle, and ties the
 * image to the data manager. loadImage looks the image up by name before loading it, then derives
 * the rectangle from what it obtained; the destructor asks the manager to unload that image by
 * name. print and read use the same field order, and read fills the fields without loading an
 * image.
 */
#include "graphics/AnimationFrame.h"

#include "Core/DataManager.h"
#include "Core/Image.h"
#include "graphics/SpriteSheetFrame.h"

#include <algorithm>

namespace ombel
{

// The 1 by 1 rectangle stands until loadImage obtains an image or a setter replaces it.
AnimationFrame::AnimationFrame() : m_pause(100.f), m_r(-1), m_g(-1), m_b(-1), m_textureRect(0, 0, 1, 1) {}

AnimationFrame::AnimationFrame(const std::string& fileName, const std::string& folder) : AnimationFrame()
{
    // A frame whose image did not load shows none; its file name stays for a later load.
    (void)loadImage(fileName, folder);
}

// The copy shares the image handle, so nothing is loaded again.
AnimationFrame::AnimationFrame(const AnimationFrame& other)
    : tools::Scriptable(other), m_fileName(other.m_fileName), m_pause(other.m_pause), m_r(other.m_r), m_g(other.m_g),
      m_b(other.m_b), m_textureRect(other.m_textureRect), m_image(other.m_image)
{
}

AnimationFrame::~AnimationFrame()
{
    // The cast gives null when the frame holds no image, for example after forgetImage, and the
    // unload is then skipped.
    Image* image = dynamic_cast<Image*>(m_image.get());
    DataManager* manager = DataManager::getExistingInstance();
    if (image != nullptr && manager != nullptr)
        manager->unloadImage(image->getName(), nullptr, false);
    m_image = tools::SharedCounted<Resource>();
}

AnimationFrame* AnimationFrame::clone() const
{
    return new AnimationFrame(*this);
}

void AnimationFrame::print(std::ostream& stream) const
{
    stream << m_fileName << " " << m_r << " " << m_g << " " << m_b << " " << m_pause << "\n";
}

// Extraction stops at whitespace, so the file name must be a single word. It is stored as read,
// without the separator change setFileName makes.
void AnimationFrame::read(std::istream& stream)
{
    stream >> m_fileName >> m_r >> m_g >> m_b >> m_pause;
}

kinra::Vector2<int> AnimationFrame::getFrameSize() const
{
    const Image* image = dynamic_cast<const Image*>(m_image.get());
    if (image == nullptr)
        return kinra::Vector2<int>();
    return kinra::Vector2<int>(static_cast<int>(image->getSize().x), static_cast<int>(image->getSize().y));
}

bool AnimationFrame::loadImage(const std::string& fileName, const std::string& folder, bool)
{
    setFileName(fileName);
    DataManager* manager = DataManager::getInstance();
    m_image = manager->getImage(fileName);
    bool loaded = true;
    // Tests the type as well as presence: a resource of another kind under this name also leads to
    // a load.
    if (dynamic_cast<Image*>(m_image.get()) == nullptr)
    {
        // The image is registered under the bare file name, without the folder, so the look-up
        // above finds it for later frames.
        loaded = manager->loadImage(fileName, folder + fileName, nullptr, false, "General") != nullptr;
        if (loaded)
            m_image = manager->getImage(fileName);
    }
    // A region image is drawn from its page: its rectangle there.
    if (const Image* image = dynamic_cast<const Image*>(m_image.get()))
        m_textureRect = image->isSheetRegion() ? image->getFrame()->getTextureRect()
                                               : sf::IntRect(0, 0, static_cast<int>(image->getSize().x),
                                                             static_cast<int>(image->getSize().y));
    return loaded;
}

void AnimationFrame::setTransparencyColor(int r, int g, int b)
{
    m_r = r;
    m_g = g;
    m_b = b;
}

// Integer halves round down for positive sizes: centre (50, 40) with size 21 by 10 gives left 50 -
// 10 = 40 and top 40 - 5 = 35, with the full width of 21 kept.
void AnimationFrame::setTextureRectFromRectangle(const kinra::Rectangle<int>& rectangle)
{
    int width = 0;
    int height = 0;
    rectangle.getSize(width, height);
    const kinra::PoundedPoint<int>& centre = rectangle.getCenter();
    m_textureRect = sf::IntRect(centre.x - width / 2, centre.y - height / 2, width, height);
}

void AnimationFrame::setFileName(const std::string& fileName)
{
    m_fileName = fileName;
    std::replace(m_fileName.begin(), m_fileName.end(), '/', '\\');
}

// Converts a copy, so the stored name keeps its backslashes.
std::string AnimationFrame::getFilePath() const
{
    std::string path = m_fileName;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::ostream& operator<<(std::ostream& stream, const AnimationFrame& frame)
{
    frame.print(stream);
    return stream;
}

std::istream& operator>>(std::istream& stream, AnimationFrame& frame)
{
    frame.read(stream);
    return stream;
}

} // namespace ombel
