/*
 * Draws a scrolling backdrop as up to four textured quads and looks after the image behind it.
 * Each draw works out a tile and an area, cuts the picture into pieces where it wraps, and then
 * calls animate, which moves the offset and the animation on for the next draw. Activation shows
 * an image that is already there or requests it; the result comes back through onResourceEvent,
 * and deactivation gives the image back or cancels. m_pendingImage and m_shownImage hold the
 * resource through these two phases, and m_activated decides what a late result does. The block
 * written by print is what read takes in.
 */
#include "graphics/Background.h"

#include "Core/DataManager.h"
#include "Core/Image.h"
#include "Core/Map.h"
#include "Core/ResourceBackgroundQueue.h"
#include "Core/ResourceResult.h"
#include "Core/SFMLManager.h"
#include "Physics/Rectangle.h"
#include "graphics/Animation.h"
#include "graphics/AnimationControl.h"
#include "graphics/AnimationControls.h"
#include "utils/Logger.h"
#include "utils/StreamFunctions.h"
#include "utils/StringFunctions.h"

#include <SFML/Graphics/PrimitiveType.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include <algorithm>
#include <cstdint>

namespace ombel
{

namespace
{

// Lookups and load requests must use the same group to mean the same image.
const char* const ImageGroup = "General";
// Limits the time one step may cover, so a stall does not make the backdrop jump: at speed 100, a
// frame of 2 seconds moves it by 10, not 200.
const float MaxScrollStep = 0.1f;

/// One axis of a draw: whether it wraps, its visible length and spill, and the main and spill texture spans.
struct Axis
{
    bool wraps;
    float length;
    float spill;
    float mainLow, mainHigh;
    float spillLow, spillHigh;
};

// Splits one axis at the point where the tile passes the end of the area. With a rectangle from 0
// to 100, tile and area 100 and offset 30, the visible length is 70 and the spill 30; the cut is
// at 100 * (1 - 0.7) = 30, so the main piece shows texture 30 to 100 and the spill 0 to 30. The
// tile must not be zero, which pieces checks before calling.
Axis axisOf(float rectStart, float rectSize, float tile, float area, float offset, bool flip)
{
    Axis axis{};
    axis.wraps = offset + tile > area;
    axis.length = axis.wraps ? area - offset : tile;
    axis.spill = tile - axis.length;
    const float cut = rectStart + rectSize * (1.f - axis.length / tile);
    axis.mainLow = axis.wraps ? cut : rectStart;
    axis.mainHigh = rectStart + rectSize;
    axis.spillLow = rectStart;
    axis.spillHigh = cut;
    // Mirroring exchanges only the texture ends; length and spill, and so the places of the quads,
    // stay as they are.
    if (flip)
    {
        std::swap(axis.mainLow, axis.mainHigh);
        std::swap(axis.spillLow, axis.spillHigh);
    }
    return axis;
}

/// The shown image's resource when it was loaded in the background and has a name, else null.
Image* backgroundLoaded(const tools::SharedCounted<Resource>& handle)
{
    // The cast also gives null for an empty handle, so callers need no check of their own.
    auto* image = dynamic_cast<Image*>(handle.get());
    if (image == nullptr || image->getName().empty() || !image->isBackgroundLoad())
        return nullptr;
    return image;
}

void flushGraphics()
{
    DataManager::getInstance()->getBackgroundQueue()->flushGL();
}

} // namespace

Background::Background()
    : m_isMaximize(false), m_imageShown(false), m_activated(false), m_looping(false, false), m_flipX(false),
      m_flipY(false)
{
}

Background::Background(const tools::SharedCounted<Resource>& image) : Background()
{
    // An empty handle leaves the file name empty, and showImage then ignores it, so the result
    // equals a default background.
    if (image)
        m_fileName = image->getPath();
    showImage(image, true);
}

Background::Background(Animation* animation) : Background()
{
    if (animation != nullptr)
        startAnimation(animation->getName(), animation);
}

// The image handle is copied along with the sprite because sf::Sprite only points to its texture
// and does not keep it alive. The pending request and the activation state stay with the original,
// so the copy needs its own onActivate.
Background::Background(const Background& other)
    : sf::Sprite(other), Graphic(), Resource::Listener(), m_isMaximize(false), m_imageShown(false), m_activated(false),
      m_looping(false, false), m_fileName(other.m_fileName), m_flipX(false), m_flipY(false),
      m_shownImage(other.m_shownImage)
{
}

Background::~Background()
{
    if (m_pendingImage)
    {
        // The queue may no longer exist at this point; the listener is still removed below.
        // Cancelling comes first, while the handle keeps the pointer valid.
        if (ResourceBackgroundQueue* queue = ResourceBackgroundQueue::getExistingInstance())
            queue->cancel(m_pendingImage.get(), false);
        releasePending();
    }
}

Background* Background::clone() const
{
    return new Background(*this);
}

tools::SharedCounted<kinra::GeomShape<float>> Background::getBounds() const
{
    const sf::IntRect rect = getTextureRect();
    const sf::Vector2f scale = getScale();
    const kinra::Vector2<float> size(static_cast<float>(rect.width) * scale.x,
                                     static_cast<float>(rect.height) * scale.y);
    const kinra::Vector2<float> centre(static_cast<float>(rect.left) + size.x, static_cast<float>(rect.top) + size.y);
    return tools::SharedCounted<kinra::GeomShape<float>>(new kinra::Rectangle<float>(centre, size));
}

sf::FloatRect Background::getDisplayRect() const
{
    const sf::Texture* texture = getTexture();
    const sf::IntRect rect = getTextureRect();
    const sf::Vector2f scale = getScale();
    sf::Vector2f size;
    if (m_isMaximize)
    {
        if (m_map != nullptr)
        {
            // The casts through int drop fractions: a map width of 640.7 gives 640.
            const kinra::Vector2<float> mapSize = m_map->getSize();
            size = sf::Vector2f(static_cast<float>(static_cast<int>(mapSize.x)),
                                static_cast<float>(static_cast<int>(mapSize.y)));
        }
        else
        {
            const SFMLManager* window = SFMLManager::getInstance();
            size = sf::Vector2f(static_cast<float>(window->getWindowWidth()),
                                static_cast<float>(window->getWindowHeight()));
        }
    }
    else
    {
        // Without a texture the size is zero. Otherwise the smaller side counts before scaling: a
        // texture 256 wide under a rectangle 300 wide at scale 2 gives 512.
        const sf::Vector2u textureSize = texture != nullptr ? texture->getSize() : sf::Vector2u();
        size.x = static_cast<float>(std::min(static_cast<int>(textureSize.x), rect.width)) * scale.x;
        size.y = static_cast<float>(std::min(static_cast<int>(textureSize.y), rect.height)) * scale.y;
    }
    const kinra::Vector2<float> world = getPosition(0);
    const sf::Vector2f origin = getOrigin();
    return sf::FloatRect(world.x - origin.x, world.y - origin.y, size.x, size.y);
}

void Background::unmaximize()
{
    // The qualified call goes straight to the SFML transform, past the setScale taken from
    // Graphic.
    sf::Transformable::setScale(1.f, 1.f);
    m_isMaximize = false;
}

// Being on a map decides the area before maximize does. A 256 x 256 rectangle on a 1000 x 600 map
// gives a tile of 256 x 256 in an area of 1000 x 600; maximized, both are 1000 x 600. Off a map,
// tile and area are always equal, so a positive offset makes the axis wrap.
void Background::tileAndArea(const sf::Vector2f& rectSize, bool maximized, bool onMap, const sf::Vector2f& mapSize,
                             const sf::Vector2f& definitionSize, sf::Vector2f& tile, sf::Vector2f& area)
{
    if (onMap)
        area = mapSize;
    else if (maximized)
        area = definitionSize;
    else
        area = rectSize;
    tile = onMap && !maximized ? rectSize : area;
}

std::vector<Background::Piece> Background::pieces(const sf::FloatRect& rect, const sf::Vector2f& tile,
                                                  const sf::Vector2f& area, const sf::Vector2f& offset, bool loopX,
                                                  bool loopY, bool flipX, bool flipY)
{
    // The negated comparisons in the test below also turn away NaN, which a plain "<= 0" would let
    // through.
    std::vector<Piece> result;
    // The spans divide by the tile: an empty tile or rectangle has nothing to show.
    if (!(tile.x > 0.f) || !(tile.y > 0.f) || !(rect.width > 0.f) || !(rect.height > 0.f))
        return result;

    const Axis x = axisOf(rect.left, rect.width, tile.x, area.x, offset.x, flipX);
    const Axis y = axisOf(rect.top, rect.height, tile.y, area.y, offset.y, flipY);
    // The spill starts where the tile's visible part ends. With tile and area 100 and offset 30,
    // the main piece covers 0 to 70 and the spill 70 to 100, so the two meet without a gap.
    const float spillLeft = tile.x - offset.x;
    const float spillTop = tile.y - offset.y;

    // The main piece is drawn whether or not the axis loops; on a wrapping axis that does not
    // loop, the place of the spill stays blank.
    result.push_back({0.f, 0.f, x.length, y.length, x.mainLow, x.mainHigh, y.mainLow, y.mainHigh});
    const bool spillX = x.wraps && loopX;
    const bool spillY = y.wraps && loopY;
    // The corner is needed only when both axes spill; each axis alone is covered by its own strip
    // below.
    if (spillX && spillY)
        result.push_back({spillLeft, spillTop, spillLeft + x.spill, spillTop + y.spill, x.spillLow, x.spillHigh,
                          y.spillLow, y.spillHigh});
    if (spillX)
        result.push_back(
            {spillLeft, 0.f, spillLeft + x.spill, y.length, x.spillLow, x.spillHigh, y.mainLow, y.mainHigh});
    if (spillY)
        result.push_back({0.f, spillTop, x.length, spillTop + y.spill, x.mainLow, x.mainHigh, y.spillLow, y.spillHigh});
    return result;
}

sf::Vector2f Background::scroll(const sf::Vector2f& offset, const sf::Vector2f& speed, float frameTime,
                                const sf::Vector2f& size)
{
    // Comparing the squared length avoids a square root and leaves the offset untouched for speeds
    // that are practically zero.
    if (speed.x * speed.x + speed.y * speed.y <= 0.0001f)
        return offset;
    const float dt = std::min(frameTime, MaxScrollStep);
    // The offset is subtracted from, so a positive speed moves the picture right or down. From
    // offset 2 at speed 100 over 0.05 s the result is -3, which a size of 256 wraps to 253.
    sf::Vector2f result(offset.x - speed.x * dt, offset.y - speed.y * dt);
    // At most one size is added or taken off, so a step longer than the size is not brought fully
    // into range. A result equal to the size is kept.
    if (size.x < result.x)
        result.x -= size.x;
    else if (result.x < 0.f)
        result.x += size.x;
    if (size.y < result.y)
        result.y -= size.y;
    else if (result.y < 0.f)
        result.y += size.y;
    return result;
}

void Background::draw(sf::RenderTarget& target, sf::RenderStates states) const
{
    const sf::Texture* texture = getTexture();
    if (m_visible && texture != nullptr && texture->getSize().x > 0 && texture->getSize().y > 0)
    {
        states.blendMode = toSfBlendMode(m_blendMode);
        states.texture = texture;
        // The pieces are in local coordinates; position, scale and origin enter only through this
        // transform.
        states.transform *= getTransform();

        const sf::IntRect textureRect = getTextureRect();
        const sf::FloatRect rect(textureRect);
        sf::Vector2f mapSize;
        if (m_map != nullptr)
            mapSize = sf::Vector2f(m_map->getSize().x, m_map->getSize().y);
        sf::Vector2f definition;
        // The definition size matters only when maximized off a map; tileAndArea does not read it
        // in the other cases.
        if (m_isMaximize && m_map == nullptr)
        {
            const kinra::Vector2<int> size = SFMLManager::getInstance()->getDefinitionSize();
            definition = sf::Vector2f(static_cast<float>(size.x), static_cast<float>(size.y));
        }
        sf::Vector2f tile, area;
        tileAndArea(sf::Vector2f(rect.width, rect.height), m_isMaximize, m_map != nullptr, mapSize, definition, tile,
                    area);

        const sf::Color color = getColor();
        // Each piece adds four vertices around its edge, from top left down to the bottom and back
        // up on the right, the order sf::Quads needs. Texture coordinates are in pixels, like the
        // texture rectangle.
        std::vector<sf::Vertex> quads;
        for (const Piece& piece : pieces(rect, tile, area, sf::Vector2f(m_scrollingOffset.x, m_scrollingOffset.y),
                                         m_looping.first, m_looping.second, m_flipX, m_flipY))
        {
            quads.emplace_back(sf::Vector2f(piece.left, piece.top), color, sf::Vector2f(piece.uLeft, piece.vTop));
            quads.emplace_back(sf::Vector2f(piece.left, piece.bottom), color, sf::Vector2f(piece.uLeft, piece.vBottom));
            quads.emplace_back(sf::Vector2f(piece.right, piece.bottom), color,
                               sf::Vector2f(piece.uRight, piece.vBottom));
            quads.emplace_back(sf::Vector2f(piece.right, piece.top), color, sf::Vector2f(piece.uRight, piece.vTop));
        }
        if (!quads.empty())
            target.draw(quads.data(), quads.size(), sf::Quads, states);
    }
    // Scrolling and the animation advance at every draw, shown or not, outside the update gate.
    const_cast<Background*>(this)->animate();
}

void Background::animate()
{
    if (m_animations.current() != nullptr)
    {
        // The control must be updated before it is asked whether its frame changed. A new frame
        // resets the texture rectangle, so this has to come before the rectangle is read for
        // scrolling below.
        m_animations.current()->update();
        if (m_animations.current()->hasFrameChanged())
            showImage(m_animations.current()->getCurrentFrameImage(), true);
    }

    const SFMLManager* window = SFMLManager::getInstance();
    const sf::IntRect rect = getTextureRect();
    sf::Vector2f size(static_cast<float>(rect.width), static_cast<float>(rect.height));
    // Wraps at the same size that tileAndArea uses as the tile off a map, so the picture continues
    // without a jump when the offset starts over.
    if (m_isMaximize && m_map == nullptr)
    {
        const kinra::Vector2<int> definition = window->getDefinitionSize();
        size = sf::Vector2f(static_cast<float>(definition.x), static_cast<float>(definition.y));
    }
    const sf::Vector2f offset =
        scroll(sf::Vector2f(m_scrollingOffset.x, m_scrollingOffset.y),
               sf::Vector2f(m_autoScrolling.x, m_autoScrolling.y), window->getFrameTime(), size);
    m_scrollingOffset = kinra::Vector2<float>(offset.x, offset.y);
}

void Background::showImage(const tools::SharedCounted<Resource>& image, bool resetRect)
{
    auto* texture = dynamic_cast<Image*>(image.get());
    // An empty handle or another kind of resource leaves the current picture in place.
    if (texture == nullptr)
        return;
    // Images loaded in the background do not set the flag here; onActivate and onResourceEvent set
    // it themselves after the call.
    if (!texture->isBackgroundLoad())
        m_imageShown = true;
    // The handle must be kept as long as the sprite uses the texture, since sf::Sprite holds only
    // a pointer to it.
    m_shownImage = image;
    setTexture(texture->getTexture(), resetRect);
}

void Background::onActivate()
{
    if (m_activated)
        return;
    if (!m_fileName.empty())
    {
        DataManager* manager = DataManager::getInstance();
        const tools::SharedCounted<Resource> image = manager->getImage(m_fileName, ImageGroup);
        // A request still held from an earlier activation also leads here, so it is replaced by a
        // new one even if the image can be found.
        if (dynamic_cast<Image*>(image.get()) == nullptr || m_pendingImage)
        {
            // Stops listening to the old request first, so that its result no longer reaches this
            // background.
            releasePending();
            Resource* requested = manager->loadImage(m_fileName, m_fileName, this, true, ImageGroup);
            // The notQueued value is a marker to compare against, so it must not get a listener or
            // be put in a handle.
            if (requested != nullptr && requested != ResourceBackgroundQueue::notQueued())
            {
                // An image already registered under the name is returned without taking the listener.
                requested->addListener(this);
                m_pendingImage = tools::SharedCounted<Resource>(requested);
            }
            // Stays hidden until onResourceEvent brings the image.
            setVisible(false);
            m_imageShown = false;
        }
        else
        {
            setVisible(true);
            showImage(image, true);
            // Needed although showImage was just called, because that leaves the flag alone for an
            // image loaded in the background. onDeactivate relies on it to give the image back.
            m_imageShown = true;
        }
    }
    // Set without a file name too, so a background that only plays an animation also counts as
    // activated.
    m_activated = true;
}

void Background::onResourceEvent(const ResourceResult& result)
{
    // Any other status, or a result without a handle, changes nothing here.
    if (result.status != ResourceResult::Loaded || !result.handle)
        return;
    DataManager* manager = DataManager::getInstance();
    const tools::SharedCounted<Resource> image = manager->getImage(result.name, ImageGroup);
    // The load may finish after onDeactivate. Nobody shows the image then, so the other branch
    // unloads it and takes its name out of the manager.
    if (m_activated)
    {
        if (dynamic_cast<Image*>(image.get()) != nullptr)
        {
            setVisible(true);
            showImage(image, true);
            m_imageShown = true;
        }
    }
    else
    {
        manager->unloadImage(m_fileName, nullptr, true);
        manager->unregisterName(m_fileName);
        setVisible(false);
        m_imageShown = false;
        flushGraphics();
    }
    if (result.resource != nullptr)
        result.resource->removeListener(this);
    // The result holds the resource for the rest of its delivery.
    releasePending();
}

void Background::onDeactivate()
{
    if (!m_activated)
        return;
    if (m_imageShown)
    {
        // This copy keeps the image alive while the sprite is moved to the default texture and the
        // member is cleared. The sprite must let go of the texture before the image is unloaded.
        const tools::SharedCounted<Resource> shown = m_shownImage;
        setTexture(DataManager::getInstance()->getDefaultTexture(), true);
        m_shownImage.reset();
        // Only a named image that was loaded in the background is given back; others are merely no
        // longer shown.
        if (Image* image = backgroundLoaded(shown))
        {
            DataManager* manager = DataManager::getInstance();
            // The name is copied first because it is still needed after the unload.
            const std::string name = image->getName();
            manager->unloadImage(name, nullptr, true);
            manager->unregisterName(name);
            releasePending();
            flushGraphics();
        }
    }
    else if (m_pendingImage)
    {
        // The handle is not dropped here. releasePending does that later, from onResourceEvent,
        // the next activation or the destructor.
        DataManager::getInstance()->getBackgroundQueue()->cancel(m_pendingImage.get(), true);
    }
    setVisible(false);
    m_imageShown = false;
    m_activated = false;
}

void Background::releasePending()
{
    // The listener is removed while the handle still keeps the resource alive. Calling this with
    // nothing pending does nothing.
    if (m_pendingImage)
        m_pendingImage->removeListener(this);
    m_pendingImage.reset();
}

AnimationControl* Background::playAnimation(const std::string& name)
{
    // A stored control is used again instead of being replaced, so pointers handed out for it stay
    // valid.
    if (AnimationControl* stored = m_animations.find(name))
    {
        // Pause and rewind act on the current control, so they must come before setCurrent, or the
        // old one would keep its state and the new one would be stopped.
        m_animations.pause();
        m_animations.rewind();
        m_animations.setCurrent(stored);
        stored->play();
        return stored;
    }
    Animation* animation = DataManager::getInstance()->getAnimation(name, std::string());
    // Returns the control that was already current, which is null when nothing has been played.
    if (animation == nullptr)
        return m_animations.current();
    return startAnimation(name, animation);
}

AnimationControl* Background::playAnimation(Animation* animation)
{
    if (animation == nullptr)
        return m_animations.current();
    return startAnimation(animation->getName(), animation);
}

// The animation must not be null; the callers check it. The old control is stopped before add,
// because add may replace that very control when the name is the same.
AnimationControl* Background::startAnimation(const std::string& name, Animation* animation)
{
    m_animations.pause();
    m_animations.rewind();
    AnimationControl* control = m_animations.add(name, animation);
    m_animations.setCurrent(control);
    // The frame is shown at once because draw paints before it calls animate; the next draw would
    // otherwise still show the previous image.
    showImage(control->getCurrentFrameImage(), true);
    control->play();
    return control;
}

void Background::storeAnimation(const std::string& name)
{
    // Keeps a control that is already there. A block names the current animation before the list
    // that contains it too, so replacing it here would stop what read has just started.
    if (m_animations.find(name) != nullptr)
        return;
    Animation* animation = DataManager::getInstance()->getAnimation(name, std::string());
    if (animation == nullptr)
        return;
    m_animations.add(name, animation)->pause();
}

void Background::setAnimationSpeed(float speed)
{
    m_animations.setSpeed(speed);
}

void Background::resumeAnimation()
{
    m_animations.play();
}

void Background::pauseAnimation()
{
    m_animations.pause();
}

// Does the same as pausing: the current frame stays and nothing is rewound.
void Background::stopAnimation()
{
    pauseAnimation();
}

void Background::togglePauseAnimation()
{
    m_animations.togglePause();
}

void Background::rewindAnimation()
{
    m_animations.rewind();
}

void Background::setAnimationFrame(int index)
{
    m_animations.setFrame(index);
}

int Background::getCurrentFrameWidth() const
{
    return m_animations.currentFrameWidth();
}

int Background::getCurrentFrameHeight() const
{
    return m_animations.currentFrameHeight();
}

void Background::print(std::ostream& stream) const
{
    stream << "\t\t\tBackground\n";
    stream << "\t\t\t{\n";
    std::string name = m_fileName;
    // A background built around an image without a file name of its own still writes a path this
    // way.
    if (name.empty() && m_shownImage)
        name = m_shownImage->getPath();
    if (!name.empty())
    {
        stream << static_cast<const Identifiable&>(*this);
        stream << "\t\t\t\tfilename " << name << '\n';
    }
    if (m_animations.current() != nullptr && m_animations.current()->getAnimation() != nullptr)
        stream << "\t\t\t\tanimation " << m_animations.current()->getName() << '\n';
    stream << "\t\t\t\tmapAnimationControl\n";
    stream << "\t\t\t\t{\n";
    for (const auto& entry : m_animations.all())
    {
        // Controls without an animation are left out, since read looks each name up again.
        if (entry.second->getAnimation() != nullptr)
            stream << "\t\t\t\t\t" << entry.first << '\n';
    }
    stream << "\t\t\t\t}\n";
    stream << "\t\t\t\tisMaximize ";
    writeBool(stream, m_isMaximize) << '\n';
    stream << "\t\t\t\tscrollingOffset " << m_scrollingOffset << '\n';
    stream << "\t\t\t\tautoScrolling " << m_autoScrolling << '\n';
    stream << "\t\t\t\tisLooping { x ";
    writeBool(stream, m_looping.first) << " y ";
    writeBool(stream, m_looping.second) << " }\n";
    // These must come last: read passes everything from the first key it does not know to
    // readAttributes and then returns, so a key of its own written after them would not reach it.
    writeAttributes(stream, this);
    stream << "\t\t\t}\n";
}

void Background::read(std::istream& stream)
{
    std::string word;
    bool more = static_cast<bool>(stream >> word);
    // At the top of each round word holds the next key. The branches that use continue rely on
    // this: they have already read that key and must skip the extraction at the end.
    while (more && word != "}")
    {
        if (word == "id")
        {
            readIdValue(stream);
        }
        else if (word == "filename")
        {
            stream >> m_fileName;
        }
        else if (word == "animation")
        {
            std::string name;
            if (stream >> name)
                playAnimation(name);
        }
        else if (word == "mapAnimationControl")
        {
            // Without its "{" the word read in its place is the next key: it may be the block's "}".
            if (!(stream >> word))
                return;
            if (word != "{")
                continue;
            readAnimationList(stream, word);
        }
        else if (word == "isMaximize")
        {
            std::string value;
            stream >> value;
            // Only the exact text "1" switches it on; any other word switches it off.
            m_isMaximize = value == "1";
        }
        else if (word == "scrollingOffset")
        {
            kinra::Vector2<float> offset;
            stream >> offset;
            m_scrollingOffset = offset;
        }
        else if (word == "autoScrolling")
        {
            kinra::Vector2<float> speed;
            stream >> speed;
            m_autoScrolling = speed;
        }
        else if (word == "isLooping")
        {
            // Without its "{" the word read in its place is the next key.
            if (!readLooping(stream, word))
            {
                // An empty word means the stream ended where the "{" was expected, so no key is
                // left to handle.
                if (word.empty())
                    return;
                continue;
            }
        }
        else
        {
            // The shared reader takes the rest of the block, nested child blocks included.
            readAttributes(stream, this, word);
            return;
        }
        more = static_cast<bool>(stream >> word);
    }
}

void Background::readAnimationList(std::istream& stream, std::string& word)
{
    // Names at the list's own level; anything inside a nested block is skipped up to its matching "}".
    int depth = 0;
    // For "a { b } c }" this stores a, skips b, stores c and stops at the last "}", which is met
    // at depth 0.
    while (stream >> word)
    {
        if (word == "{")
        {
            ++depth;
        }
        else if (word == "}")
        {
            if (depth == 0)
                return;
            --depth;
        }
        else if (depth == 0)
        {
            storeAnimation(word);
        }
    }
}

bool Background::readLooping(std::istream& stream, std::string& word)
{
    bool x = false;
    bool y = false;
    // Extraction at the end of a stream can leave the string unchanged, so it is cleared first;
    // read would otherwise take the old key for a new one.
    word.clear();
    if (!(stream >> word) || word != "{")
    {
        tools::Logger::print(stderr, "Error while loading Background : invalid syntax near %s, '{' missing\n",
                             "isLooping");
        // Both axes are switched off here, whatever they were before.
        m_looping = std::make_pair(x, y);
        return false;
    }
    std::string key;
    while (stream >> key && key != "}")
    {
        if (key == "x")
            readBool(stream, x);
        else if (key == "y")
            readBool(stream, y);
    }
    // An axis the block does not mention ends up false, because both values start that way and are
    // stored together.
    m_looping = std::make_pair(x, y);
    return true;
}

} // namespace ombel
