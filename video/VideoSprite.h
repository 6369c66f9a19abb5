#ifndef VIDEO_VIDEOSPRITE_H
#define VIDEO_VIDEOSPRITE_H

#include "video/TheoraVideoClip.h"

#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/Transformable.hpp>

#include <memory>
#include <string>

/// A Theora clip drawn like an SFML sprite: one smoothed texture of the clip's picture size, at the origin of its
/// transform, updated only when the clip converts a new picture. Owns its clip and texture. Making the texture
/// needs an OpenGL context (an X display).
class VideoSprite : public sf::Drawable, public sf::Transformable
{
public:
    VideoSprite() = default;
    ~VideoSprite() override = default;
    VideoSprite(const VideoSprite&) = delete;
    VideoSprite& operator=(const VideoSprite&) = delete;

    /// Opens the video and shows its first frame. On failure the sprite has no clip and draws nothing.
    [[nodiscard]] bool open(const std::string& path);
    /// Advances the clip by dt seconds (see TheoraVideoClip::update); nothing without a clip.
    void update(float dt);
    /// The clip, or null when none is open.
    TheoraVideoClip* getClip();
    const TheoraVideoClip* getClip() const;
    /// The picture's texture (empty without a clip).
    const sf::Texture& getTexture() const;

private:
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;

    std::unique_ptr<TheoraVideoClip> m_clip;
    sf::Texture m_texture;
};

#endif
