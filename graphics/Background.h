#ifndef OMBEL_BACKGROUND_H
#define OMBEL_BACKGROUND_H

#include "Core/Resource.h"
#include "Physics/GeomShape.h"
#include "Physics/Vector2.h"
#include "graphics/AnimationControls.h"
#include "graphics/Graphic.h"
#include "utils/SharedCounted.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/System/Vector2.hpp>

#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace ombel
{

class Animation;
class AnimationControl;

/// The backdrop: one image, or the frames of an animation, drawn as a tile that scrolls by itself, wraps around
/// on looping axes, stretches to the screen or to the owning map, and fetches and releases its image through the
/// resource manager and the background queue when activated and deactivated. Written and read as a "Background"
/// block. Main thread only.
///
/// Animations are never owned: one given to the background must outlive it (the resource manager keeps them).
/// The controls it hands out are its own, valid until replaced under their name or its destruction. Other
/// reference and pointer parameters are read during the call only.
class Background : public sf::Sprite, public Graphic, public Resource::Listener
{
public:
    /// One quad: its extent in local coordinates and its texture spans (ends exchanged on flipped axes).
    struct Piece
    {
        float left, top, right, bottom;
        float uLeft, uRight, vTop, vBottom;
    };

    /// No texture, no scrolling; the form the map layer reader fills.
    Background();
    /// Shows the image at once; its path becomes the file name.
    explicit Background(const tools::SharedCounted<Resource>& image);
    /// Plays a new control of animation, stored under its name, and shows its current frame.
    explicit Background(Animation* animation);
    /// Copies the sprite part (texture, rectangle, colour, transform) and the file name; everything else starts
    /// at its default, the graphic part is fresh (new id).
    Background(const Background& other);
    Background& operator=(const Background&) = delete;
    /// Deletes the animation controls and cancels a pending request.
    ~Background() override;

    /// A new copy, owned by the caller.
    Background* clone() const override;

    using Graphic::update;

    // Transform changes through the graphic interface; none raises an event but setPosition's.
    using Graphic::getPosition;
    using Graphic::move;
    using Graphic::setPosition;
    using Graphic::setScale;
    /// A rectangle of size (R.width * scale.x, R.height * scale.y) centred at (R.left + R.width * scale.x,
    /// R.top + R.height * scale.y), R being the texture rectangle.
    tools::SharedCounted<kinra::GeomShape<float>> getBounds() const override;
    /// The world rectangle covered: the smaller of the texture and its rectangle, scaled; under maximize the
    /// window, or the map's size (whole units) on a map. Placed at the world position minus the origin.
    sf::FloatRect getDisplayRect() const;

    /// Advances the current animation (showing a changed frame), then scrolls by the frame time (at most 0.1 s).
    void animate() override;
    /// Shows the image of the file name when it is loaded, else requests it in the background and hides until
    /// the result arrives.
    void onActivate() override;
    /// Gives back an image loaded in the background (showing the 1 x 1 default texture), or cancels a pending
    /// request; then hides.
    void onDeactivate() override;
    /// A background load's result: shows the image while activated, releases it again otherwise.
    void onResourceEvent(const ResourceResult& result) override;

    /// Takes the texture of an image (other resources are ignored), resetting the rectangle when resetRect.
    void showImage(const tools::SharedCounted<Resource>& image, bool resetRect);

    void setAutoScrolling(float x, float y) { m_autoScrolling = kinra::Vector2<float>(x, y); }
    void setAutoScrollingX(float x) { m_autoScrolling = kinra::Vector2<float>(x, m_autoScrolling.y); }
    void setAutoScrollingY(float y) { m_autoScrolling = kinra::Vector2<float>(m_autoScrolling.x, y); }
    const kinra::Vector2<float>& getAutoScrolling() const { return m_autoScrolling; }
    void setScrollingOffset(float x, float y) { m_scrollingOffset = kinra::Vector2<float>(x, y); }
    void setScrollingOffset(const kinra::Vector2<float>& offset) { m_scrollingOffset = offset; }
    void setScrollingOffsetX(float x) { m_scrollingOffset = kinra::Vector2<float>(x, m_scrollingOffset.y); }
    void setScrollingOffsetY(float y) { m_scrollingOffset = kinra::Vector2<float>(m_scrollingOffset.x, y); }
    const kinra::Vector2<float>& getScrollingOffset() const { return m_scrollingOffset; }
    void setLooping(bool x, bool y) { m_looping = std::make_pair(x, y); }
    void setLoopingX(bool x) { m_looping.first = x; }
    void setLoopingY(bool y) { m_looping.second = y; }
    /// Per axis (x, y): whether what scrolls out is drawn again on the other side.
    std::pair<bool, bool> getLooping() const { return m_looping; }
    void setFlipX(bool flip) { m_flipX = flip; }
    void setFlipY(bool flip) { m_flipY = flip; }
    bool isFlipX() const { return m_flipX; }
    bool isFlipY() const { return m_flipY; }
    /// Stretches the tile to the area.
    void maximize() { m_isMaximize = true; }
    /// Resets the transform scale to (1, 1).
    void unmaximize();
    bool isMaximize() const { return m_isMaximize; }
    const std::string& getFileName() const { return m_fileName; }
    bool isImageShown() const { return m_imageShown; }
    bool isActivated() const { return m_activated; }
    /// The resource of the background request awaiting its result, else null; held by the background until the
    /// result arrives or the request is cancelled.
    Resource* getPendingImage() const { return m_pendingImage.get(); }

    /// Plays the control stored under name, else a new one for the resource manager's animation of that name;
    /// nothing changes when there is none. Returns the current control.
    AnimationControl* playAnimation(const std::string& name);
    /// Plays a new control of animation, stored under its name. Returns the current control.
    AnimationControl* playAnimation(Animation* animation);
    AnimationControl* getCurrentAnimation() const { return m_animations.current(); }
    const AnimationControls::Map& getAnimationControls() const { return m_animations.all(); }
    void setAnimationSpeed(float speed);
    void resumeAnimation();
    void pauseAnimation();
    void stopAnimation();
    void togglePauseAnimation();
    void rewindAnimation();
    void setAnimationFrame(int index);
    /// Size of the current frame's image; 0 without a current animation.
    int getCurrentFrameWidth() const;
    int getCurrentFrameHeight() const;

    /// Writes the "Background" block; animations by name, looping flags included.
    void print(std::ostream& stream) const override;
    /// Reads the block from after its "{" line to its "}" or the end of the stream. Named animations are taken
    /// from the resource manager; nested blocks inside the animation list are skipped whole.
    void read(std::istream& stream) override;

    /// Tile size and area size: the area is the map's size on a map, the definition size when maximized, else
    /// the rectangle; the tile is the rectangle on a map when not maximized, else the area.
    static void tileAndArea(const sf::Vector2f& rectSize, bool maximized, bool onMap, const sf::Vector2f& mapSize,
                            const sf::Vector2f& definitionSize, sf::Vector2f& tile, sf::Vector2f& area);
    /// The quads of one draw in order: main piece, corner, x spill, y spill (those of wrapping, looping axes).
    /// Empty when a tile or rectangle side is not positive.
    static std::vector<Piece> pieces(const sf::FloatRect& rect, const sf::Vector2f& tile, const sf::Vector2f& area,
                                     const sf::Vector2f& offset, bool loopX, bool loopY, bool flipX, bool flipY);
    /// One scroll step: unchanged when the speed's squared length is at most 0.0001, else offset - speed * dt
    /// (dt at most 0.1 s), wrapped once per axis into [0, size].
    static sf::Vector2f scroll(const sf::Vector2f& offset, const sf::Vector2f& speed, float frameTime,
                               const sf::Vector2f& size);

protected:
    sf::Transformable* transformable() override { return this; }
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;

private:
    /// Pauses and rewinds the current control, stores a new control of animation under name (replacing one
    /// stored there), makes it current, shows its frame and plays it.
    AnimationControl* startAnimation(const std::string& name, Animation* animation);
    /// Stores a paused control for the resource manager's animation of name, unless one is stored.
    void storeAnimation(const std::string& name);
    /// Reads animation names up to the list's "}", the stream standing after its "{".
    void readAnimationList(std::istream& stream, std::string& word);
    /// Reads "{ x bool y bool }" after its key. Returns false when the "{" is missing: word then holds the word
    /// read in its place (empty at the end of the stream).
    [[nodiscard]] bool readLooping(std::istream& stream, std::string& word);
    void releasePending();

    /// The request awaiting its result; held so that the pointer stays valid for cancelling.
    tools::SharedCounted<Resource> m_pendingImage;
    AnimationControls m_animations;
    bool m_isMaximize;
    bool m_imageShown;
    bool m_activated;
    kinra::Vector2<float> m_autoScrolling;
    kinra::Vector2<float> m_scrollingOffset;
    std::pair<bool, bool> m_looping;
    std::string m_fileName;
    bool m_flipX;
    bool m_flipY;
    /// The image behind the current texture, kept while it is shown.
    tools::SharedCounted<Resource> m_shownImage;
};

} // namespace ombel

#endif
