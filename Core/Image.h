#ifndef OMBEL_IMAGE_H
#define OMBEL_IMAGE_H

#include "Core/Resource.h"
#include "Core/VisibleParts.h"
#include "utils/Scriptable.h"

#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tools
{
class TimeSource;
}

namespace ombel
{

class SpriteSheetFrame;

/// The engine's texture resource: a whole texture loaded from a file, or a region of a sprite-sheet atlas
/// page (a page image and the region's frame record). An atlas page lists the region images made from it
/// and releases them with itself. Read from script blocks ("name path") through its registered prototype.
/// Its texture is made on first need (a load, or getTexture): every sf::Texture makes SFML's OpenGL context,
/// so an image that only tells its size (readSize, a region) needs no display.
class Image : public Resource, public tools::Scriptable
{
public:
    Image();
    Image(const std::string& name, const std::string& path);
    /// Copies the texture and the page; a region's frame record is copied into one of the copy's own.
    /// The resource and script parts start empty.
    Image(const Image& other);
    /// A region image of page (not owned: the page outlives its regions, which it releases with itself); takes
    /// frame (a new one, deleted with the image), whose name becomes the image's name.
    Image(Image* page, SpriteSheetFrame* frame);
    Image& operator=(const Image&) = delete;
    ~Image() override;

    /// A new copy, owned by the caller.
    Image* clone() const override;
    /// Writes the name and the path.
    void print(std::ostream& stream) const override;
    /// Reads the name, the path and the block's closing word.
    void read(std::istream& stream) override;
    /// An image takes no attribute, not even "objectName".
    void setAttribute(const std::string& key, const std::string& value) override;

    /// Stores the path and loads the whole texture at once: a PNG file through the engine's decoder, any other
    /// file (or a PNG file the decoder refuses) through SFML, so every format SFML reads loads; true on success.
    [[nodiscard]] virtual bool loadFromFile(const std::string& path);
    /// Stores the path and makes the texture from rgba, width x height pixels of 4 bytes, already decoded from
    /// path (rgba is read during the call only); true on success.
    [[nodiscard]] bool loadFromPixels(const std::string& path, const std::uint8_t* rgba, unsigned width,
                                      unsigned height);
    /// Stores the path and decodes a PNG file in time slices of budget seconds, sleeping until pause seconds
    /// have passed after each slice; true when the texture was made and filled. time drives the slicing
    /// (null: the steady clock; not owned, used during the call only).
    [[nodiscard]] bool loadFromFileThrottled(const std::string& path, float budget, float pause,
                                             tools::TimeSource* time = nullptr);

    /// Called with each texture's pixels made from a decoded file (its path, rgba: width x height pixels of 4 bytes,
    /// read during the call only), on the thread that made the texture; empty: none. Any thread may make textures, so
    /// it must be safe to call from several; set and cleared while no image loads. A checker's, never the game's.
    using PixelsObserver =
        std::function<void(const std::string& path, const std::uint8_t* rgba, unsigned width, unsigned height)>;
    static void setPixelsObserver(PixelsObserver observer);

    /// Stores the path and reads the size from the PNG file's header, making no texture; false (size unknown)
    /// when the file is missing or no PNG the decoder accepts.
    [[nodiscard]] bool readSize(const std::string& path);

    /// Main thread: takes the texture and size of decoded (leaving decoded with this image's old ones).
    void takeTexture(Image& decoded);

    /// The texture, made empty on first use (which needs SFML's OpenGL context). It stays the same object
    /// for the image's life, so a drawable bound to it sees a texture taken later.
    sf::Texture& getTexture();
    /// The texture when one was made, else null.
    const sf::Texture* findTexture() const { return m_texture.get(); }
    /// Where the texture shows anything, found from the pixels it was made from; not sparse for a texture made
    /// otherwise (through SFML, or empty).
    const VisibleParts& getVisibleParts() const { return m_visibleParts; }
    /// Size in pixels: a region's rectangle; else the texture's once it has pixels; else the size the file's
    /// header gave (readSize); (0, 0) when none is known.
    sf::Vector2u getSize() const;

    /// The atlas page of a region image, else null; not owned.
    Image* getPage() const { return m_page; }
    /// Whether this is a region of an atlas page (it has a page and a frame record).
    bool isSheetRegion() const { return m_page != nullptr && m_frame != nullptr; }
    /// The region's frame record, else null; the image's own.
    const SpriteSheetFrame* getFrame() const { return m_frame; }

    /// Records a region image made from this page by its name, so that a region released on its own
    /// leaves nothing dangling here. Only the name is kept: region is read during the call.
    void addRegionImage(Resource* region);
    bool hasRegionImages() const { return !m_regionImages.empty(); }
    /// Unloads every region image by name through the resource manager, forgets its name, empties the list.
    void releaseRegionImages();

private:
    std::unique_ptr<sf::Texture> m_texture;
    VisibleParts m_visibleParts;
    /// The size read from a header, for an image without pixels.
    sf::Vector2u m_headerSize;
    Image* m_page;
    SpriteSheetFrame* m_frame;
    std::vector<std::string> m_regionImages;
};

} // namespace ombel

#endif
