#ifndef OMBEL_SPRITE_H
#define OMBEL_SPRITE_H

#include "Core/Resource.h"
#include "Physics/Vector2.h"
#include "graphics/AnimationControls.h"
#include "graphics/Graphic.h"
#include "utils/SharedCounted.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include <array>
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace ombel
{

class Animation;
class AnimationControl;
class AnimationModel;
class Image;
class SpriteBatch;
class VisibleParts;

/// The engine's animated picture: a plain image, an atlas region or the current frame of an animation, drawn as
/// one textured quad with the graphic's blend mode. Keeps one playback state per animation it has played (by
/// name or model key), honours flips, trimmed regions with their offsets and regions stored turned by a quarter.
/// Holds the image it shows, so the texture outlives any unload by name; copies share it. Main thread only.
///
/// Animations and models are never owned: one given to the sprite must outlive it (the resource manager or the
/// sprite's children keep them). The controls it hands out are its own, valid until clearAnimations or its
/// destruction. Other reference and pointer parameters are read during the call only.
class Sprite : public sf::Sprite, public Graphic
{
public:
    /// What is shown of an image or frame: untrimmed size, texture rectangle, trim offset (unflipped) and
    /// rotation in whole degrees (non-zero: stored turned by a quarter).
    struct FrameGeometry
    {
        kinra::Vector2<int> size;
        sf::IntRect rect;
        kinra::Vector2<int> offset;
        int rotation = 0;
    };

    /// The placement a frame gets: trim offset after the flips, transform origin and the quad.
    struct Layout
    {
        kinra::Vector2<int> frameOffset;
        sf::Vector2f origin;
        std::array<sf::Vertex, 4> quad;
    };

    Sprite();
    /// Shows the image.
    explicit Sprite(const tools::SharedCounted<Resource>& image);
    /// Plays the animation, registered under its name, from its first frame.
    explicit Sprite(Animation* animation);
    /// Keeps the model; plays the first animation (in name order) of key when the resource manager has it.
    Sprite(AnimationModel* model, const std::string& key);
    /// Copies transform, colour, blend mode, flips, offsets, origin, model, file name and the shown image (shared);
    /// an animated source gives a copy of its current control, playing. The graphic part is new (fresh id).
    Sprite(const Sprite& other);
    Sprite& operator=(const Sprite&) = delete;
    ~Sprite() override;

    // Frame geometry, pure

    /// The trim offset turned by the flips: x becomes F.x - x - width, y becomes F.y - y - height.
    static kinra::Vector2<int> flippedOffset(const FrameGeometry& frame, bool flipX, bool flipY);
    /// The four corners (top-left, bottom-left, bottom-right, top-right) of a rect-sized quad at offset, with their
    /// texture coordinates; a turned region is read a quarter round from the page.
    static std::array<sf::Vertex, 4> buildQuad(const sf::IntRect& rect, const kinra::Vector2<int>& offset, int rotation,
                                               bool flipX, bool flipY, const sf::Color& color);
    /// Offset, origin (relativeOrigin times the untrimmed size) and quad of a frame.
    static Layout layout(const FrameGeometry& frame, bool flipX, bool flipY,
                         const kinra::Vector2<float>& relativeOrigin, const sf::Color& color);

    // Images

    /// Shows the image of handle: an atlas region through its page, any other image whole; while animated, the
    /// current frame's geometry. A handle holding no image leaves the sprite without texture.
    void setImage(const tools::SharedCounted<Resource>& image, bool resetRect = false);
    /// The shown image's handle (empty when none).
    tools::SharedCounted<Resource> getImage() const { return m_image; }
    std::string getFileName() const { return m_fileName; }
    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const { return m_flipX; }
    bool isFlipY() const { return m_flipY; }
    virtual kinra::Vector2<int> getFrameOffset() const { return m_frameOffset; }
    virtual void setFrameOffset(const kinra::Vector2<int>& offset) { m_frameOffset = offset; }
    int getFrameRotation() const { return m_frameRotation; }
    /// The atlas region shown without animation, else null; it lives while the sprite shows it.
    Image* getRegionImage() const { return m_regionImage; }
    /// Stores the origin as a fraction of the frame size and places the transform origin by it.
    void setRelativeOrigin(const kinra::Vector2<float>& origin) override;
    kinra::Vector2<float> getRelativeOrigin() const override { return m_relativeOrigin; }
    /// 0 without an image of known size; the frame image's width when animated (a whole sheet), else the texture
    /// rectangle's. Sizes come from headers and regions, so no texture is needed.
    int getWidth() const;
    int getHeight() const;
    /// (getWidth(), getHeight()) from one look-up of the frame.
    kinra::Vector2<int> getDimensions() const;
    /// A rectangle of the shown size centred on the world position; empty without a texture.
    tools::SharedCounted<kinra::GeomShape<float>> getBounds() const override;
    /// The scaled texture rectangle placed at the world position less the relative origin.
    sf::FloatRect getGlobalRect() const;
    /// Scales so that the texture rectangle covers whole cells of the resource manager's grid; false (nothing
    /// changed) when the grid is (1, 1).
    bool snapScaleToGrid();

    // Animations

    /// Restarts the control registered under name, or plays the animation of that name (through the model
    /// when one is set); an unknown name keeps the current control. Returns the current control.
    virtual AnimationControl* playAnimation(const std::string& name);
    /// Continues the control registered under the animation's name, or starts a new one. Returns it.
    AnimationControl* playAnimation(Animation* animation);
    /// The control under name, else a new one for the resource manager's animation of that name, else null.
    AnimationControl* findOrAddAnimationControl(const std::string& name);
    AnimationControl* findOrAddAnimationControl(Animation* animation);
    AnimationControl* getAnimationControlByName(const std::string& name) const;
    /// Takes the resource manager's model and, with a key, plays the key's first animation under the key.
    AnimationControl* setAnimationModel(const std::string& modelName, const std::string& key);
    AnimationControl* setAnimationModel(AnimationModel* model, const std::string& key);
    AnimationControl* getAnimationControl() const { return m_animations.current(); }
    Animation* getAnimation() const;
    AnimationModel* getAnimationModel() const { return m_model; }
    /// The current control's name, "" when not animated.
    std::string getAnimationName() const;
    void resumeAnimation();
    void stopAnimation();
    void pauseAnimation();
    void togglePauseAnimation();
    void setAnimationFrame(int frame);
    void setAnimationSpeed(float speed);
    /// Back to the first frame, shown at once.
    void rewindAnimation();
    /// Drops every control; the shown texture stays.
    void clearAnimations();

    // Transform

    using Graphic::getPosition;
    using Graphic::move;
    using Graphic::setPosition;
    using Graphic::setScale;
    using sf::Sprite::getPosition;
    using sf::Sprite::setScale;
    /// SFML's placing, counted as placing the sprite.
    void setPosition(float x, float y);
    void setPosition(const sf::Vector2f& position);
    void move(const sf::Vector2f& offset);
    /// Raises GraphicScaled with the new scale.
    void setScale(float x, float y) override;
    /// Raises GraphicMoved with the offset.
    void move(float dx, float dy) override;
    /// The texture rectangle's width and height.
    kinra::Vector2<int> getFrameSize() const override;
    /// The z-order.
    int getDrawOrder() const override { return m_zOrder; }
    /// The graphic's offset in world terms (mode 0: stored relative to the transform position); other modes do
    /// nothing.
    void setOffset(float x, float y, int mode);
    kinra::Vector2<float> getOffset(int mode) const;
    kinra::Vector2<float> getTransformPosition() const;

    /// Called with each sprite drawn (visible, textured, not wholly transparent), placed or not (isPlaced), before its
    /// quads go out; empty: none. Main thread only; a checker's, never the game's.
    using DrawObserver = std::function<void(const Sprite&)>;
    static void setDrawObserver(DrawObserver observer);

    // Graphic

    /// Writes a one-line notice; not used by the engine.
    int update(float frameTime) override;
    using Graphic::update;
    /// Advances the current control and shows its new frame; a frame the animation does not hold keeps the shown
    /// image and is logged once per animation (Animation::reportMissingFrame).
    void animate() override;
    /// Restarts the current control.
    void onActivate() override;
    void onDeactivate() override;

    // Text form

    /// A new copy, owned by the caller.
    Sprite* clone() const override;
    /// The "Sprite" block: header, body, closing brace.
    void print(std::ostream& stream) const override;
    /// The block body alone (what the stream output writes).
    void writeBody(std::ostream& stream) const;
    /// The block body after its "{", up to its "}" or the end of the stream.
    void read(std::istream& stream) override;
    void setAttribute(const std::string& key, const std::string& value) override;
    /// "Image" (bound whole), "Animation" (played) and "AnimationModel" children; the sprite keeps them.
    void addChild(const std::string& childName, std::unique_ptr<tools::Scriptable> child) override;

protected:
    sf::Transformable* transformable() override { return this; }
    /// Runs the update gate when on no layer; draws nothing hidden or without texture.
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;

private:
    friend class SpriteBatch;

    /// What draw does through batch: the same quads and states, queued.
    void drawInto(SpriteBatch& batch) const;
    /// The start of draw: the update gate when on no layer; then, unless hidden or without texture (false), states
    /// completed (transform, texture, blend mode) and parts set to partsToDraw's answer.
    bool prepareDraw(sf::RenderStates& states, const VisibleParts*& parts) const;
    /// The quad of a visible part (rect in texture pixels, placed at its own position).
    std::array<sf::Vertex, 4> partQuad(const sf::IntRect& rect) const;
    /// The geometry of the current frame when animated (false when it is missing), else of image.
    bool frameGeometry(const Image* image, FrameGeometry& frame, bool& trimmed) const;
    /// Pauses the current control and makes control current.
    void switchTo(AnimationControl* control);
    void showCurrentFrame();
    /// The first animation of key in the model, or null.
    Animation* modelAnimation(const std::string& key) const;
    /// Recomputes the trim offset after a flip change.
    void updateFrameRect();
    /// Drops the texture, keeping transform and colour.
    void clearTexture();
    /// The image shown, without animation: the region, else the image held.
    const Image* shownImage() const;
    /// The visible parts of image (the shown one) when drawing them alone under states gives what the whole quad
    /// gives (a sparse whole image, unturned, unflipped, without shader, blended by alpha or add), else null.
    const VisibleParts* partsToDraw(const Image* image, const sf::RenderStates& states) const;
    /// Whether states blend by alpha and every pixel drawn would simply be copied: image (the shown one, the drawn
    /// texture's) opaque throughout, the colour's alpha 255, no shader. Drawing without blending then gives the same
    /// pixels.
    bool copiesUnderAlpha(const Image* image, const sf::RenderStates& states) const;
    /// Whether the image held (for a region, its page) has a known size.
    bool showsSizedImage() const;
    /// Loads file as an image named after itself, in the foreground; the handle, empty on failure.
    static tools::SharedCounted<Resource> loadImageFile(const std::string& file);

    AnimationControls m_animations;
    AnimationModel* m_model;
    bool m_flipX;
    bool m_flipY;
    kinra::Vector2<int> m_frameOffset;
    kinra::Vector2<float> m_relativeOrigin;
    int m_frameRotation;
    Image* m_regionImage;
    std::string m_fileName;
    /// Keeps the shown image (or atlas region, and through it its page) alive.
    tools::SharedCounted<Resource> m_image;
    /// Children read from script blocks; shared by copies, as their controls may play them.
    std::vector<std::shared_ptr<tools::Scriptable>> m_children;
};

std::ostream& operator<<(std::ostream& stream, const Sprite& sprite);
std::istream& operator>>(std::istream& stream, Sprite& sprite);

} // namespace ombel

#endif
