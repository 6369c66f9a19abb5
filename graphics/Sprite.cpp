/*
 * Turns an image, an atlas region or the current animation frame into a textured quad and sends it
 * to a render target or a batch. Showing a frame goes through setImage, which gets the geometry
 * from geometryOf and stores trim offset, rotation, texture rectangle and origin; draw and
 * drawInto later build their corners from these stored values. Both share prepareDraw, which
 * completes the render states and may replace the quad by the visible parts of a sparse image.
 * Playback state lives in m_animations, whose current control takes precedence over the held image
 * when geometry is read. The rest reads and writes the text form.
 */
#include "graphics/Sprite.h"

#include "Core/DataManager.h"
#include "Core/EventType.h"
#include "Core/Image.h"
#include "Physics/Rectangle.h"
#include "graphics/Animation.h"
#include "graphics/AnimationControl.h"
#include "graphics/AnimationControls.h"
#include "graphics/AnimationFrame.h"
#include "graphics/AnimationModel.h"
#include "graphics/SpriteBatch.h"
#include "graphics/SpriteSheetAnimationFrame.h"
#include "graphics/SpriteSheetFrame.h"
#include "utils/Logger.h"
#include "utils/ScriptLoader.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <set>
#include <utility>

namespace ombel
{

namespace
{

/// Where the geometry of what is shown comes from.
enum class Source
{
    PlainFrame, ///< an animation frame that is no sheet cell: no trim, the offset stays
    SheetFrame, ///< a sheet cell or region of an animation
    Region,     ///< an atlas region shown without animation
    WholeImage  ///< any other image
};

// Text without a leading number gives 0 and trailing text is ignored: "12px" gives 12, "yes" gives
// 0. A flag therefore has to be written as a number to count as set.
int parseInt(const std::string& value)
{
    return static_cast<int>(std::strtol(value.c_str(), nullptr, 10));
}

/// The frame the control shows, or null when the animation has none under its current index.
AnimationFrame* currentFrameOf(const AnimationControl* control)
{
    if (control == nullptr || control->getAnimation() == nullptr)
        return nullptr;
    const Animation::Frames& frames = control->getAnimation()->getFrames();
    const auto found = frames.find(control->getCurrentFrame());
    return found != frames.end() ? found->second : nullptr;
}

// Fills frame from the first source that applies: the control's current frame, then an atlas
// region, then the whole image. Either pointer may be null; with both null the frame is 0 by 0.
// For PlainFrame the offset stays as the caller passed it, so the returned source must be checked
// before the offset is used.
Source geometryOf(const AnimationControl* control, const Image* image, Sprite::FrameGeometry& frame)
{
    if (const AnimationFrame* current = currentFrameOf(control))
    {
        frame.size = current->getFrameSize();
        frame.rect = current->getTextureRect();
        frame.rotation = 0;
        if (const auto* cell = dynamic_cast<const SpriteSheetAnimationFrame*>(current))
        {
            frame.offset = cell->getOffset();
            frame.rotation = static_cast<int>(cell->getRotation());
            return Source::SheetFrame;
        }
        return Source::PlainFrame;
    }
    // Also reached while animated, when the animation holds no frame under the current index; the
    // image alone then decides the geometry.
    if (image != nullptr && image->isSheetRegion())
    {
        const SpriteSheetFrame* region = image->getFrame();
        frame.size = region->getOriginalSize();
        frame.rect = region->getTextureRect();
        frame.offset = region->getOffset();
        frame.rotation = static_cast<int>(region->getRotation());
        return Source::Region;
    }
    const sf::Vector2u size = image != nullptr ? image->getSize() : sf::Vector2u();
    frame.size = kinra::Vector2<int>(static_cast<int>(size.x), static_cast<int>(size.y));
    frame.rect = sf::IntRect(0, 0, frame.size.x, frame.size.y);
    frame.offset = kinra::Vector2<int>();
    frame.rotation = 0;
    return Source::WholeImage;
}

// A bound texture proves little by itself: SFML's textures are 0 by 0 until they are created or
// loaded.
bool hasSizedTexture(const sf::Sprite& sprite)
{
    const sf::Texture* texture = sprite.getTexture();
    return texture != nullptr && texture->getSize().x != 0 && texture->getSize().y != 0;
}

/// The observer of every draw, empty unless a checker set one.
Sprite::DrawObserver& drawObserver()
{
    // A local static is built on first use, so the observer can be set or read during the start-up
    // of other globals without depending on their order.
    static Sprite::DrawObserver observer;
    return observer;
}

} // namespace

void Sprite::setDrawObserver(DrawObserver observer)
{
    drawObserver() = std::move(observer);
}

Sprite::Sprite() : m_model(nullptr), m_flipX(false), m_flipY(false), m_frameRotation(0), m_regionImage(nullptr) {}

Sprite::Sprite(const tools::SharedCounted<Resource>& image) : Sprite()
{
    setImage(image);
}

Sprite::Sprite(Animation* animation) : Sprite()
{
    if (animation == nullptr)
        return;
    m_animations.setCurrent(m_animations.add(animation->getName(), animation));
    // Without a frame under the current index no image is set, but the control is still registered
    // and played, so a later animate can bring up the first picture.
    if (currentFrameOf(m_animations.current()) != nullptr)
        setImage(m_animations.current()->getCurrentFrameImage());
    m_animations.current()->play();
}

Sprite::Sprite(AnimationModel* model, const std::string& key) : Sprite()
{
    // Kept before the checks: even when nothing can be played now, a later playAnimation by name
    // looks its key up in this model.
    m_model = model;
    if (model == nullptr || model->isEmpty() || key.empty())
        return;
    Animation* animation = modelAnimation(key);
    if (animation == nullptr)
        return;
    // Registered under the key, not under the animation's own name, so the key is what finds this
    // control again.
    m_animations.setCurrent(m_animations.add(key, animation));
    showCurrentFrame();
    m_animations.current()->play();
}

Sprite::Sprite(const Sprite& other)
    : sf::Sprite(other), Graphic(other), m_model(other.m_model), m_flipX(other.m_flipX), m_flipY(other.m_flipY),
      m_frameOffset(other.m_frameOffset), m_relativeOrigin(other.m_relativeOrigin),
      m_frameRotation(other.m_frameRotation), m_regionImage(other.m_regionImage), m_fileName(other.m_fileName),
      m_image(other.m_image), m_children(other.m_children)
{
    // The other controls of the source are not taken over; the copy creates new ones when it plays
    // those animations. The texture pointer copied with sf::Sprite stays valid because m_image
    // shares the source's handle.
    if (other.m_animations.current() != nullptr)
    {
        auto control = std::make_unique<AnimationControl>(*other.m_animations.current());
        const Animation* animation = control->getAnimation();
        // The copy's control goes under the animation's own name, which can differ from the model
        // key the source used. The control's name serves only when it has no animation.
        const std::string name = animation != nullptr ? animation->getName() : control->getName();
        control->play();
        m_animations.setCurrent(m_animations.add(name, std::move(control)));
    }
}

Sprite::~Sprite()
{
    // Members are destroyed in reverse order of declaration, so m_children would go before
    // m_animations. Clearing here drops the controls while the animations they point to still
    // exist.
    clearAnimations();
    m_model = nullptr;
    m_regionImage = nullptr;
}

// Frame geometry

kinra::Vector2<int> Sprite::flippedOffset(const FrameGeometry& frame, bool flipX, bool flipY)
{
    // A flip mirrors the trimmed part inside the untrimmed frame, so the margins change sides.
    // With size 100, offset 10 and width 60 the right margin is 100 - 10 - 60 = 30, which becomes
    // the new x. Applying it to that result gives 10 again, so frame must carry the unflipped
    // offset.
    kinra::Vector2<int> offset = frame.offset;
    if (flipX)
        offset.x = frame.size.x - offset.x - frame.rect.width;
    if (flipY)
        offset.y = frame.size.y - offset.y - frame.rect.height;
    return offset;
}

std::array<sf::Vertex, 4> Sprite::buildQuad(const sf::IntRect& rect, const kinra::Vector2<int>& offset, int rotation,
                                            bool flipX, bool flipY, const sf::Color& color)
{
    // Width and height are those of the upright picture, also for a turned region. Flips below
    // swap texture coordinates only and leave the corners in place, so offset must already have
    // been through flippedOffset.
    const float w = static_cast<float>(rect.width);
    const float h = static_cast<float>(rect.height);
    const float ox = static_cast<float>(offset.x);
    const float oy = static_cast<float>(offset.y);
    float left = static_cast<float>(rect.left);
    float top = static_cast<float>(rect.top);

    std::array<sf::Vertex, 4> quad;
    quad[0].position = sf::Vector2f(ox, oy);
    quad[1].position = sf::Vector2f(ox, oy + h);
    quad[2].position = sf::Vector2f(ox + w, oy + h);
    quad[3].position = sf::Vector2f(ox + w, oy);
    for (sf::Vertex& vertex : quad)
        vertex.color = color;

    // Any value other than 0 takes the quarter-turn branch; the size of the angle is not looked
    // at.
    if (rotation == 0)
    {
        float right = left + w;
        float bottom = top + h;
        if (flipX)
            std::swap(left, right);
        if (flipY)
            std::swap(top, bottom);
        quad[0].texCoords = sf::Vector2f(left, top);
        quad[1].texCoords = sf::Vector2f(left, bottom);
        quad[2].texCoords = sf::Vector2f(right, bottom);
        quad[3].texCoords = sf::Vector2f(right, top);
    }
    else
    {
        // Stored turned by a quarter: the page holds the region h wide and w high.
        float right = left + h;
        // For a rect at (100, 50) with w 30 and h 20 the page area runs from x 100 to 120 and from
        // y 50 to 80.
        float bottom = top + w;
        // The picture's horizontal axis runs along the page's vertical one, so a horizontal flip
        // swaps top and bottom here, and a vertical flip swaps left and right.
        if (flipX)
            std::swap(top, bottom);
        if (flipY)
            std::swap(left, right);
        // In the example above, unflipped, the top-left corner reads (100, 80) and the top-right
        // one (100, 50): going right in the picture means going up the page.
        quad[0].texCoords = sf::Vector2f(left, bottom);
        quad[1].texCoords = sf::Vector2f(right, bottom);
        quad[2].texCoords = sf::Vector2f(right, top);
        quad[3].texCoords = sf::Vector2f(left, top);
    }
    return quad;
}

Sprite::Layout Sprite::layout(const FrameGeometry& frame, bool flipX, bool flipY,
                              const kinra::Vector2<float>& relativeOrigin, const sf::Color& color)
{
    Layout result;
    result.frameOffset = flippedOffset(frame, flipX, flipY);
    // Taken from the untrimmed size, so frames of one animation that are trimmed differently still
    // turn about the same point.
    result.origin = sf::Vector2f(relativeOrigin.x * static_cast<float>(frame.size.x),
                                 relativeOrigin.y * static_cast<float>(frame.size.y));
    result.quad = buildQuad(frame.rect, result.frameOffset, frame.rotation, flipX, flipY, color);
    return result;
}

// Images

void Sprite::setImage(const tools::SharedCounted<Resource>& handle, bool resetRect)
{
    Image* image = dynamic_cast<Image*>(handle.get());
    if (image == nullptr)
    {
        // The stored offset, rotation, flips and relative origin are kept; the next image that is
        // set works from the flips and the relative origin again.
        m_image.reset();
        m_regionImage = nullptr;
        clearTexture();
        return;
    }
    // Taken first: handle may be the only other holder, and the old image goes only after the new one is held.
    m_image = handle;

    FrameGeometry frame;
    // While a control has a current frame, the geometry is the frame's and only the texture below
    // comes from image.
    const Source source = geometryOf(m_animations.current(), image, frame);
    m_frameRotation = frame.rotation;
    // A plain frame brings no offset of its own, so one placed with setFrameOffset survives the
    // change of frame.
    if (source != Source::PlainFrame)
        m_frameOffset = flippedOffset(frame, m_flipX, m_flipY);
    // Stays null while an animation frame supplies the geometry, which is how updateFrameRect and
    // shownImage tell a still region from an animated picture.
    m_regionImage = source == Source::Region ? image : nullptr;

    // An image without texture (its size read from a header or a region) binds nothing: sizes still answer.
    const Image* bound = image->isSheetRegion() ? image->getPage() : image;
    if (const sf::Texture* texture = bound->findTexture())
        sf::Sprite::setTexture(*texture, resetRect);
    setOrigin(m_relativeOrigin.x * static_cast<float>(frame.size.x),
              m_relativeOrigin.y * static_cast<float>(frame.size.y));
    // Comes after the binding, since setTexture may reset the rectangle to the whole texture,
    // which would show the full page instead of one region.
    setTextureRect(frame.rect);
}

void Sprite::clearTexture()
{
    // SFML's setTexture takes a reference and cannot unbind, so a default sprite is assigned
    // instead. That also resets transform and colour, hence the saving before and restoring after;
    // the texture rectangle ends up empty.
    const sf::Transformable transform = *this;
    const sf::Color color = getColor();
    sf::Sprite::operator=(sf::Sprite());
    sf::Transformable::operator=(transform);
    setColor(color);
}

const Image* Sprite::shownImage() const
{
    // When set, this is the very image m_image holds, so it needs no cast and no ownership of its
    // own.
    if (m_regionImage != nullptr)
        return m_regionImage;
    return dynamic_cast<const Image*>(m_image.get());
}

void Sprite::setFlipX(bool flip)
{
    m_flipX = flip;
    // The quad reads the flag itself for its texture coordinates, but the trim offset is stored
    // already flipped and has to follow at once.
    updateFrameRect();
}

void Sprite::setFlipY(bool flip)
{
    m_flipY = flip;
    updateFrameRect();
}

void Sprite::updateFrameRect()
{
    // Nothing to correct yet: setImage works the offset out with the current flips when a picture
    // arrives.
    if (getTexture() == nullptr)
        return;
    FrameGeometry frame;
    if (m_animations.current() != nullptr)
    {
        // Only sheet frames carry a trim offset. For a plain or missing frame the stored one is
        // left alone, so a value from setFrameOffset is not overwritten.
        if (dynamic_cast<const SpriteSheetAnimationFrame*>(currentFrameOf(m_animations.current())) == nullptr)
            return;
        geometryOf(m_animations.current(), nullptr, frame);
    }
    else if (m_regionImage != nullptr)
    {
        geometryOf(nullptr, m_regionImage, frame);
    }
    else
    {
        return;
    }
    m_frameOffset = flippedOffset(frame, m_flipX, m_flipY);
}

void Sprite::setRelativeOrigin(const kinra::Vector2<float>& origin)
{
    // Stored even without a texture, because setImage derives the transform origin from this
    // fraction for each picture it shows.
    m_relativeOrigin = origin;
    if (!hasSizedTexture(*this))
        return;
    FrameGeometry frame;
    const Image* image = shownImage();
    const Source source = geometryOf(m_animations.current(), image, frame);
    if (source == Source::SheetFrame || source == Source::Region)
        m_frameOffset = flippedOffset(frame, m_flipX, m_flipY);
    if (source == Source::Region)
        m_frameRotation = frame.rotation;
    // A fraction of (0.5, 1) on a 64 by 32 frame puts the origin at (32, 32), the middle of its
    // lower edge.
    setOrigin(origin.x * static_cast<float>(frame.size.x), origin.y * static_cast<float>(frame.size.y));
    // This also replaces a texture rectangle that was narrowed through SFML with the full one of
    // the frame or image.
    setTextureRect(frame.rect);
}

bool Sprite::showsSizedImage() const
{
    const auto* image = dynamic_cast<const Image*>(m_image.get());
    if (image == nullptr)
        return false;
    // What is bound, or would be: the page of a region, else the image.
    const Image* bound = image->isSheetRegion() ? image->getPage() : image;
    // Asks the image for its size, not the bound texture, so an image whose size is known but
    // whose texture is absent still counts.
    const sf::Vector2u size = bound != nullptr ? bound->getSize() : sf::Vector2u();
    return size.x != 0 && size.y != 0;
}

int Sprite::getWidth() const
{
    return getDimensions().x;
}

int Sprite::getHeight() const
{
    return getDimensions().y;
}

kinra::Vector2<int> Sprite::getDimensions() const
{
    // Guards the animated case too: without a sized image the result is (0, 0), whatever the
    // control would report. The transform's scale is not included in any of the results.
    if (!showsSizedImage())
        return kinra::Vector2<int>(0, 0);
    if (m_animations.current() != nullptr)
        return m_animations.current()->getFrameDimensions(m_animations.current()->getCurrentFrame());
    const sf::IntRect rect = getTextureRect();
    return kinra::Vector2<int>(rect.width, rect.height);
}

tools::SharedCounted<kinra::GeomShape<float>> Sprite::getBounds() const
{
    if (!hasSizedTexture(*this))
        return tools::SharedCounted<kinra::GeomShape<float>>();
    kinra::Vector2<float> size(static_cast<float>(getTexture()->getSize().x),
                               static_cast<float>(getTexture()->getSize().y));
    if (m_animations.current() != nullptr)
    {
        const AnimationFrame* frame = currentFrameOf(m_animations.current());
        // When the animation holds no frame under its index, the rectangle of the picture still on
        // show is used.
        const sf::IntRect rect = frame != nullptr ? frame->getTextureRect() : getTextureRect();
        size = kinra::Vector2<float>(static_cast<float>(rect.width), static_cast<float>(rect.height));
    }
    // The returned handle takes over the new rectangle. Its size is unscaled, so a change of scale
    // does not alter the bounds.
    return tools::SharedCounted<kinra::GeomShape<float>>(new kinra::Rectangle<float>(getPosition(0), size));
}

sf::FloatRect Sprite::getGlobalRect() const
{
    const sf::IntRect rect = getTextureRect();
    float width = static_cast<float>(rect.width);
    float height = static_cast<float>(rect.height);
    // A region's own texture is empty: the bound texture (its page) is the limit.
    if (const sf::Texture* texture = getTexture())
    {
        // Limited before scaling, while the rectangle and the texture are both measured in texture
        // pixels.
        width = std::min(width, static_cast<float>(texture->getSize().x));
        height = std::min(height, static_cast<float>(texture->getSize().y));
    }
    width *= getScale().x;
    height *= getScale().y;
    const kinra::Vector2<float> position = getPosition(0);
    // With position 100, a width of 40 at scale 2 and relative origin 0.5, the left edge is 100 -
    // 0.5 * 80 = 60. Position, scale and relative origin are all that counts; a rotation of the
    // sprite is not reflected.
    return sf::FloatRect(position.x - m_relativeOrigin.x * width, position.y - m_relativeOrigin.y * height, width,
                         height);
}

bool Sprite::snapScaleToGrid()
{
    const kinra::Vector2<float> grid = DataManager::getInstance()->getGridCellSizeCopy();
    if (grid.x == 1.f && grid.y == 1.f)
        return false;
    const float w = static_cast<float>(getTextureRect().width);
    const float h = static_cast<float>(getTextureRect().height);
    // Nothing to cover: no scale would come out of an empty rectangle.
    if (w <= 0.f || h <= 0.f)
        return false;
    const sf::Vector2f scale = getScale();
    // Rounds down to whole cells, but to one at least. With a grid of 32 and scale 1, a width of
    // 70 gets 2 cells, 64 / 70 or about 0.91, and a width of 20 gets one, 32 / 20 = 1.6. The
    // factor multiplies the present scale while w is unscaled, so another call applies it again.
    // Going straight to sf::Transformable raises no GraphicScaled event.
    sf::Transformable::setScale(scale.x * grid.x * std::max(1.f, std::floor(w / grid.x)) / w,
                                scale.y * grid.y * std::max(1.f, std::floor(h / grid.y)) / h);
    return true;
}

// Animations

void Sprite::switchTo(AnimationControl* control)
{
    // Pausing acts on the current control, so it has to come before the switch; the other way
    // round the new control would be paused and the old one left running. Starting the new one is
    // up to the caller.
    m_animations.pause();
    m_animations.setCurrent(control);
}

void Sprite::showCurrentFrame()
{
    // If the control yields a handle without an image, setImage takes the texture away; callers
    // that want to keep the old picture check currentFrameOf first.
    if (m_animations.current() != nullptr)
        setImage(m_animations.current()->getCurrentFrameImage());
}

Animation* Sprite::modelAnimation(const std::string& key) const
{
    if (m_model == nullptr)
        return nullptr;
    const std::set<std::string> names = m_model->getAnimations(key);
    if (names.empty())
        return nullptr;
    // The set is sorted, so a key with "walk_b" and "walk_a" gives "walk_a". The result is null
    // when the manager does not have it, and callers check for that.
    return DataManager::getInstance()->getAnimation(*names.begin(), std::string());
}

AnimationControl* Sprite::playAnimation(const std::string& name)
{
    if (AnimationControl* control = m_animations.find(name))
    {
        switchTo(control);
        // Handing the control its own animation again is what restarts it, and it comes before the
        // frame is shown so that the picture matches. The overload taking an Animation does
        // neither for a known control and lets it continue.
        control->setAnimation(control->getAnimation());
        showCurrentFrame();
    }
    else
    {
        // With a model set, name is a key into that model only; a miss there does not fall back to
        // an animation of that name in the manager.
        Animation* animation =
            m_model != nullptr ? modelAnimation(name) : DataManager::getInstance()->getAnimation(name, std::string());
        if (animation != nullptr)
        {
            switchTo(m_animations.add(name, animation));
            showCurrentFrame();
        }
        else
        {
            tools::Logger::print(stdout, "No animation found with name %s\n", name.c_str());
        }
    }
    // Runs for an unknown name as well, so the control that stays current resumes if it was
    // paused. The returned pointer is null when there has never been one to play.
    m_animations.play();
    return m_animations.current();
}

AnimationControl* Sprite::playAnimation(Animation* animation)
{
    if (animation == nullptr)
        return m_animations.current();
    // The match is by name alone: for another animation object with a name already registered, the
    // existing control and its own animation are played.
    if (AnimationControl* registered = m_animations.find(animation->getName()))
    {
        switchTo(registered);
    }
    else
    {
        switchTo(m_animations.add(animation->getName(), animation));
        showCurrentFrame();
    }
    m_animations.current()->play();
    return m_animations.current();
}

AnimationControl* Sprite::findOrAddAnimationControl(const std::string& name)
{
    if (AnimationControl* control = getAnimationControlByName(name))
        return control;
    Animation* animation = DataManager::getInstance()->getAnimation(name, std::string());
    // The control is only registered here. It is neither played nor shown until a call such as
    // playAnimation makes it current.
    return animation != nullptr ? m_animations.add(name, animation) : nullptr;
}

AnimationControl* Sprite::findOrAddAnimationControl(Animation* animation)
{
    if (animation == nullptr)
        return nullptr;
    if (AnimationControl* control = getAnimationControlByName(animation->getName()))
        return control;
    return m_animations.add(animation->getName(), animation);
}

AnimationControl* Sprite::getAnimationControlByName(const std::string& name) const
{
    return m_animations.find(name);
}

AnimationControl* Sprite::setAnimationModel(const std::string& modelName, const std::string& key)
{
    return setAnimationModel(DataManager::getInstance()->getAnimationModel(modelName, "General"), key);
}

AnimationControl* Sprite::setAnimationModel(AnimationModel* model, const std::string& key)
{
    // Set before the checks, so passing null drops the old model, and playAnimation by name then
    // asks the manager directly. The current control goes on undisturbed in that case.
    m_model = model;
    if (model == nullptr || model->isEmpty())
        return m_animations.current();
    // From here on the old control is paused, even if the key is empty or finds nothing; the call
    // then returns that paused control.
    m_animations.pause();
    if (key.empty())
        return m_animations.current();
    Animation* animation = modelAnimation(key);
    if (animation == nullptr)
        return m_animations.current();
    AnimationControl* control = getAnimationControlByName(key);
    m_animations.setCurrent(control != nullptr ? control : m_animations.add(key, animation));
    showCurrentFrame();
    m_animations.current()->play();
    return m_animations.current();
}

Animation* Sprite::getAnimation() const
{
    return m_animations.current() != nullptr ? m_animations.current()->getAnimation() : nullptr;
}

std::string Sprite::getAnimationName() const
{
    return m_animations.current() != nullptr ? m_animations.current()->getName() : std::string();
}

void Sprite::resumeAnimation()
{
    m_animations.play();
}

void Sprite::stopAnimation()
{
    m_animations.pause();
}

void Sprite::pauseAnimation()
{
    m_animations.pause();
}

void Sprite::togglePauseAnimation()
{
    m_animations.togglePause();
}

void Sprite::setAnimationFrame(int frame)
{
    m_animations.setFrame(frame);
}

void Sprite::setAnimationSpeed(float speed)
{
    m_animations.setSpeed(speed);
}

void Sprite::rewindAnimation()
{
    // The picture is set here and does not wait for animate, so rewinding a paused sprite is
    // visible too.
    if (m_animations.rewind())
        showCurrentFrame();
}

void Sprite::clearAnimations()
{
    // Pointers to controls obtained earlier must not be used after this. Image, texture rectangle
    // and offset are untouched, so the last frame goes on being drawn.
    m_animations.clear();
}

// Transform

void Sprite::setScale(float x, float y)
{
    sf::Sprite::setScale(x, y);
    // Raised after the change, so a listener that asks for the scale gets the new one.
    notifyVector(EventType::GraphicScaled, kinra::Vector2<float>(x, y));
}

void Sprite::setPosition(float x, float y)
{
    m_placed = true;
    sf::Sprite::setPosition(x, y);
}

void Sprite::setPosition(const sf::Vector2f& position)
{
    setPosition(position.x, position.y);
}

void Sprite::move(const sf::Vector2f& offset)
{
    // SFML's move calls its own non-virtual setPosition, which does not set m_placed, so it is
    // marked here. Unlike the overload with two floats, this one raises no GraphicMoved event.
    m_placed = true;
    sf::Sprite::move(offset);
}

void Sprite::move(float dx, float dy)
{
    m_placed = true;
    sf::Sprite::move(dx, dy);
    notifyVector(EventType::GraphicMoved, kinra::Vector2<float>(dx, dy));
}

kinra::Vector2<int> Sprite::getFrameSize() const
{
    const sf::IntRect rect = getTextureRect();
    return kinra::Vector2<int>(rect.width, rect.height);
}

void Sprite::setOffset(float x, float y, int mode)
{
    // Stored relative to the sprite so that it travels along. At position (100, 40),
    // setOffset(110, 50, 0) keeps (10, 10); after a move to (200, 40), getOffset(0) gives (210,
    // 50).
    if (mode == 0)
        m_offset = kinra::Vector2<float>(x, y) - getTransformPosition();
}

kinra::Vector2<float> Sprite::getOffset(int mode) const
{
    if (mode == 0)
        return m_offset + getTransformPosition();
    return kinra::Vector2<float>();
}

kinra::Vector2<float> Sprite::getTransformPosition() const
{
    const sf::Vector2f position = sf::Sprite::getPosition();
    return kinra::Vector2<float>(position.x, position.y);
}

// Graphic

int Sprite::update(float)
{
    tools::Logger::print(stdout, "Sprite::update(float) is not used\n");
    return 0;
}

void Sprite::animate()
{
    if (!m_updateEnabled || m_animations.current() == nullptr)
        return;
    m_animations.current()->update();
    // Leaving here spares the work in setImage on ticks where the same frame stays on show.
    if (!m_animations.current()->hasFrameChanged())
        return;
    // Checked before the image is set, as a missing frame could otherwise cost the sprite the
    // picture it still has.
    if (currentFrameOf(m_animations.current()) != nullptr)
    {
        setImage(m_animations.current()->getCurrentFrameImage());
    }
    else if (const Animation* animation = m_animations.current()->getAnimation())
    {
        animation->reportMissingFrame(m_animations.current()->getCurrentFrame());
    }
}

void Sprite::onActivate()
{
    if (m_animations.current() != nullptr)
        m_animations.current()->restart();
}

void Sprite::onDeactivate() {}

bool Sprite::prepareDraw(sf::RenderStates& states, const VisibleParts*& parts) const
{
    // A sprite on a layer is updated by its layer.
    if (m_mapLayer == nullptr)
        const_cast<Sprite*>(this)->Graphic::update();
    // Tested after the update, so a sprite off any layer is updated even while hidden, and a
    // texture bound by that update already counts.
    if (!m_visible || getTexture() == nullptr)
        return false;
    // A sprite with alpha 0 is not reported to the observer, though the steps below still run for
    // it.
    if (getColor().a != 0 && drawObserver())
        drawObserver()(*this);

    // The sprite's own transform applies first, then the one handed in by the caller. The caller's
    // texture and blend mode are replaced, while its shader is kept.
    states.transform *= getTransform();
    states.texture = getTexture();
    states.blendMode = toSfBlendMode(m_blendMode);
    const Image* image = shownImage();
    // Has to stand between the blend mode above, which the test reads, and partsToDraw below,
    // which returns null under BlendNone. An opaque image therefore goes out as one quad.
    if (copiesUnderAlpha(image, states))
        states.blendMode = sf::BlendNone;
    parts = partsToDraw(image, states);
    return true;
}

std::array<sf::Vertex, 4> Sprite::partQuad(const sf::IntRect& rect) const
{
    // Texture position and local position are the same, so a part at (16, 8) is drawn at (16, 8).
    // That holds only under the conditions partsToDraw checks: whole texture, no offset, no turn,
    // no flip.
    return buildQuad(rect, kinra::Vector2<int>(rect.left, rect.top), 0, false, false, getColor());
}

void Sprite::draw(sf::RenderTarget& target, sf::RenderStates states) const
{
    const VisibleParts* parts = nullptr;
    if (!prepareDraw(states, parts))
        return;
    if (parts != nullptr)
    {
        // Only where the picture shows anything: the rest would leave every pixel as it is.
        std::vector<sf::Vertex> vertices;
        // Four corners per part, gathered so that all parts go to the target in a single draw
        // call.
        vertices.reserve(parts->getRects().size() * 4);
        for (const sf::IntRect& rect : parts->getRects())
        {
            const std::array<sf::Vertex, 4> quad = partQuad(rect);
            vertices.insert(vertices.end(), quad.begin(), quad.end());
        }
        // An image with no visible part leaves the list empty, and then there is nothing to send.
        if (!vertices.empty())
            target.draw(vertices.data(), vertices.size(), sf::Quads, states);
        return;
    }
    // Uses what setImage and the flip setters stored. The frame is not looked up again, so a
    // control that has advanced shows only once animate has passed its image on.
    const std::array<sf::Vertex, 4> quad =
        buildQuad(getTextureRect(), m_frameOffset, m_frameRotation, m_flipX, m_flipY, getColor());
    target.draw(quad.data(), quad.size(), sf::Quads, states);
}

void Sprite::drawInto(SpriteBatch& batch) const
{
    // Starts from SFML's default states, without shader or outer transform, as a batch call has no
    // caller's states to build on. The branches below mirror draw, and a change to one belongs in
    // the other.
    sf::RenderStates states;
    const VisibleParts* parts = nullptr;
    if (!prepareDraw(states, parts))
        return;
    if (parts != nullptr)
    {
        for (const sf::IntRect& rect : parts->getRects())
        {
            const std::array<sf::Vertex, 4> quad = partQuad(rect);
            batch.draw(quad.data(), quad.size(), states);
        }
        return;
    }
    const std::array<sf::Vertex, 4> quad =
        buildQuad(getTextureRect(), m_frameOffset, m_frameRotation, m_flipX, m_flipY, getColor());
    batch.draw(quad.data(), quad.size(), states);
}

const VisibleParts* Sprite::partsToDraw(const Image* image, const sf::RenderStates& states) const
{
    // Transparent pixels change nothing only under these.
    if (states.shader != nullptr || (states.blendMode != sf::BlendAlpha && states.blendMode != sf::BlendAdd))
        return nullptr;
    // The parts describe the pixels of image itself, so they are of use only if its own texture is
    // the one bound. A region's texture is its page, which holds other pictures as well.
    if (image == nullptr || !image->getVisibleParts().isSparse() || image->isSheetRegion() ||
        image->findTexture() != getTexture())
        return nullptr;
    const sf::Vector2u size = getTexture()->getSize();
    const sf::IntRect whole(0, 0, static_cast<int>(size.x), static_cast<int>(size.y));
    // partQuad knows nothing of offset, turn, flip or a partial rectangle, so each of these forces
    // the full quad.
    if (getTextureRect() != whole || m_frameOffset.x != 0 || m_frameOffset.y != 0 || m_frameRotation != 0 || m_flipX ||
        m_flipY)
        return nullptr;
    // Points into the image, which m_image keeps alive; the result is for the current draw only
    // and must not outlast a change of image.
    return &image->getVisibleParts();
}

bool Sprite::copiesUnderAlpha(const Image* image, const sf::RenderStates& states) const
{
    // With alpha 1, blending gives source * 1 + target * 0, the source itself. Flips, offsets and
    // partial rectangles do not matter here, unlike in partsToDraw, because each pixel stays
    // opaque wherever it lands.
    return states.blendMode == sf::BlendAlpha && states.shader == nullptr && getColor().a == 255 && image != nullptr &&
           image->getVisibleParts().isOpaque() && !image->isSheetRegion() && image->findTexture() == getTexture();
}

// Text form

Sprite* Sprite::clone() const
{
    return new Sprite(*this);
}

void Sprite::print(std::ostream& stream) const
{
    stream << "\t\t\tSprite\n\t\t\t{\n";
    writeBody(stream);
    stream << "\t\t\t}\n";
}

void Sprite::writeBody(std::ostream& stream) const
{
    // Null while animated, so the name or path of a momentary frame image is not written as if it
    // were a still picture.
    const Image* shown = m_animations.current() == nullptr ? shownImage() : nullptr;
    // A stored file name takes the place of both lines here and is written as filename further
    // down.
    if (m_fileName.empty())
    {
        if (const Animation* animation = getAnimation())
            stream << "\t\t\t\tanimationName " << animation->getName() << '\n';
        else if (shown != nullptr && !shown->getName().empty() && shown->getName() != shown->getPath())
            stream << "\t\t\t\timageName " << shown->getName() << '\n';
    }
    // Written ahead of filename: when the lines are read in order, the flips are set before
    // setImage computes the trim offset.
    if (m_flipX)
        stream << "\t\t\t\tflipX"
               << " 1" << '\n';
    if (m_flipY)
        stream << "\t\t\t\tflipY"
               << " 1" << '\n';

    std::string file = m_fileName;
    // An image named after its path, as loadImageFile makes them, is written by path so that
    // reading can load it; one with a separate name has had its imageName line above.
    if (file.empty() && shown != nullptr && (shown->getName().empty() || shown->getName() == shown->getPath()))
        file = shown->getPath();
    // An image without a path has no line to be read back from.
    if (!file.empty())
    {
        stream << static_cast<const Identifiable&>(*this);
        stream << "\t\t\t\tfilename " << file << '\n';
    }
    if (m_animations.current() != nullptr)
    {
        // A value of -1 stands for no bound set and gets no line; the same goes for the end frame.
        if (m_animations.current()->getStartFrame() != -1)
            stream << "\t\t\t\tanimStartFrame " << m_animations.current()->getStartFrame() << '\n';
        if (m_animations.current()->getEndFrame() != -1)
            stream << "\t\t\t\tanimEndFrame " << m_animations.current()->getEndFrame() << '\n';
    }
    writeAttributes(stream, this);
}

void Sprite::read(std::istream& stream)
{
    std::string word;
    while (word != "}")
    {
        // Ends the loop on a stream that runs out before the closing brace.
        if (!(stream >> word))
            break;
        if (word == "filename")
        {
            std::string file;
            stream >> file;
            const tools::SharedCounted<Resource> image = loadImageFile(file);
            // If loading fails, the present picture stays and only the name is kept, so writeBody
            // can still write the filename line. After a success the name comes from the image's
            // path instead.
            if (dynamic_cast<Image*>(image.get()) != nullptr)
                setImage(image);
            else
                m_fileName = file;
        }
        else
        {
            // The graphic reader takes the rest of the block, up to its "}".
            readAttributes(stream, this, word);
        }
    }
}

tools::SharedCounted<Resource> Sprite::loadImageFile(const std::string& file)
{
    DataManager* manager = DataManager::getInstance();
    if (manager->loadImage(file, file, nullptr, false, "General") == nullptr)
        return tools::SharedCounted<Resource>();
    // Asked for again by name, because the sprite needs a counted handle that keeps the image
    // alive, not the plain pointer loadImage returns.
    return manager->getImage(file);
}

void Sprite::setAttribute(const std::string& key, const std::string& value)
{
    if (key == "filename" || key == "imageName")
    {
        tools::SharedCounted<Resource> image = DataManager::getInstance()->getImage(value);
        m_fileName = value;
        // An image already registered under the name is reused; only filename may load from disk,
        // while imageName must find it there. If neither gives an image, setImage clears the
        // texture and the name set above remains.
        if (key == "filename" && !image)
            image = loadImageFile(value);
        setImage(image);
    }
    else if (key == "animationName")
    {
        if (Animation* animation = DataManager::getInstance()->getAnimation(value, std::string()))
            playAnimation(animation);
    }
    else if (key == "AnimationModel")
    {
        // Only stores the model; a later playAnimation with one of its keys is needed to show
        // anything.
        m_model = DataManager::getInstance()->getAnimationModel(value, "General");
    }
    else if (key == "AnimationFromFile")
    {
        std::unique_ptr<tools::Scriptable> object = tools::ScriptLoader::getInstance()->loadFile(value);
        // Tested while object still owns the result, so anything that is not an animation is
        // destroyed on return. Ownership is released only once the type is certain.
        if (dynamic_cast<Animation*>(object.get()) == nullptr)
            return;
        std::unique_ptr<Animation> animation(static_cast<Animation*>(object.release()));
        // When the name is taken the registered animation stays and is the one played.
        playAnimation(DataManager::getInstance()->adoptAnimation(std::move(animation)));
    }
    else if (key == "Sprite")
    {
    }
    else if (key == "flipX")
    {
        m_flipX = parseInt(value) != 0;
    }
    else if (key == "flipY")
    {
        m_flipY = parseInt(value) != 0;
    }
    else if (key == "animStartFrame")
    {
        // Applies to the current control, so the animation has to be set by an earlier line;
        // without one the value is dropped.
        if (m_animations.current() != nullptr)
            m_animations.current()->setStartFrame(parseInt(value));
    }
    else if (key == "animEndFrame")
    {
        if (m_animations.current() != nullptr)
            m_animations.current()->setEndFrame(parseInt(value));
    }
    else
    {
        Graphic::setAttribute(key, value);
    }
}

void Sprite::addChild(const std::string& childName, std::unique_ptr<tools::Scriptable> child)
{
    if (childName == "Image")
    {
        // On a child of the wrong type the return leaves it in the unique pointer, which then
        // destroys it.
        auto* image = dynamic_cast<Image*>(child.get());
        if (image == nullptr)
            return;
        // Given up before the counted handle takes the image, or it would be deleted by both
        // owners.
        child.release();
        // The handle owns the image from here on; loading joins it.
        const tools::SharedCounted<Resource> handle(static_cast<Resource*>(image));
        static_cast<void>(DataManager::getInstance()->requestLoad(*image, false));
        m_image = handle;
        // The image is bound directly and not as a region, so the pointer to the earlier region
        // must not outlive the handle just replaced.
        m_regionImage = nullptr;
        if (const sf::Texture* texture = image->findTexture())
            sf::Sprite::setTexture(*texture, false);
    }
    else if (childName == "Animation")
    {
        auto* animation = dynamic_cast<Animation*>(child.get());
        if (animation == nullptr)
            return;
        // Stored before it is played, since the control only points to the animation and does not
        // own it. Moving the owner leaves the object in place, so the plain pointer stays valid.
        m_children.emplace_back(std::move(child));
        playAnimation(animation);
    }
    else if (childName == "AnimationModel")
    {
        m_model = dynamic_cast<AnimationModel*>(child.get());
        // Only a model is kept; another type is destroyed on return. A model replaced later stays
        // among the children, where copies of the sprite may still rely on it.
        if (m_model != nullptr)
            m_children.emplace_back(std::move(child));
    }
}

std::ostream& operator<<(std::ostream& stream, const Sprite& sprite)
{
    sprite.writeBody(stream);
    return stream;
}

std::istream& operator>>(std::istream& stream, Sprite& sprite)
{
    sprite.read(stream);
    return stream;
}

} // namespace ombel
