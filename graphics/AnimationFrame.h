#ifndef OMBEL_ANIMATIONFRAME_H
#define OMBEL_ANIMATIONFRAME_H

#include "Core/Resource.h"
#include "Physics/Rectangle.h"
#include "Physics/Vector2.h"
#include "utils/Scriptable.h"
#include "utils/SharedCounted.h"

#include <SFML/Graphics/Rect.hpp>

#include <istream>
#include <ostream>
#include <string>

namespace ombel
{

/// One frame of an animation: an image shown for a pause in milliseconds, with an optional transparency
/// colour (stored and written, not applied). Deleting a frame unloads its image from the resource manager.
class AnimationFrame : public tools::Scriptable
{
public:
    AnimationFrame();
    /// Loads the image fileName from folder (folder is a prefix, separator included).
    AnimationFrame(const std::string& fileName, const std::string& folder);
    /// Copies the file name, pause, colour, texture rectangle and image handle.
    AnimationFrame(const AnimationFrame& other);
    AnimationFrame& operator=(const AnimationFrame&) = delete;
    ~AnimationFrame() override;

    /// A new copy, owned by the caller.
    AnimationFrame* clone() const override;
    /// The frame line: file, r, g, b and pause.
    void print(std::ostream& stream) const override;
    /// Reads a frame line: a word and four numbers.
    void read(std::istream& stream) override;

    /// Size of the image texture, (0, 0) without one.
    virtual kinra::Vector2<int> getFrameSize() const;
    /// Takes the image registered under fileName, loading folder + fileName when there is none; the texture
    /// rectangle becomes the whole texture. True when the frame holds the image.
    [[nodiscard]] virtual bool loadImage(const std::string& fileName, const std::string& folder, bool flag = false);
    virtual void setImage(const tools::SharedCounted<Resource>& image) { m_image = image; }
    virtual tools::SharedCounted<Resource> getImage() const { return m_image; }
    /// The sheet grid a writer records: (1, 1) for every frame class.
    virtual kinra::Vector2<int> getSheetGrid() const { return kinra::Vector2<int>(1, 1); }

    void setPause(float pause) { m_pause = pause; }
    float getPause() const { return m_pause; }
    void setTransparencyColor(int r, int g, int b);
    int getR() const { return m_r; }
    int getG() const { return m_g; }
    int getB() const { return m_b; }
    const sf::IntRect& getTextureRect() const { return m_textureRect; }
    void setTextureRect(const sf::IntRect& rect) { m_textureRect = rect; }
    /// The rectangle's extent around its centre, in integer halves.
    void setTextureRectFromRectangle(const kinra::Rectangle<int>& rectangle);
    /// The name as stored, with "\" separators.
    std::string getFileName() const { return m_fileName; }
    /// Stores the name with every "/" turned into "\".
    void setFileName(const std::string& fileName);
    /// The stored name with "/" separators, as a path.
    std::string getFilePath() const;

    /// Drops the image handle without unloading the image (a frame refused by an animation that shares it).
    void forgetImage() { m_image = tools::SharedCounted<Resource>(); }

private:
    std::string m_fileName;
    float m_pause;
    int m_r;
    int m_g;
    int m_b;
    sf::IntRect m_textureRect;
    tools::SharedCounted<Resource> m_image;
};

std::ostream& operator<<(std::ostream& stream, const AnimationFrame& frame);
std::istream& operator>>(std::istream& stream, AnimationFrame& frame);

} // namespace ombel

#endif
