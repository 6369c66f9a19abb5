#ifndef TESTS_SHARED_PICTURENAMES_H
#define TESTS_SHARED_PICTURENAMES_H

#include "graphics/Sprite.h"

#include <string>

/// How the tests and the end-to-end driver name the picture a sprite shows. Header only.
namespace picturenames
{

/// Its animation's name, else its file, else its image's name.
inline std::string shown(const ombel::Sprite& sprite)
{
    if (std::string name = sprite.getAnimationName(); !name.empty())
        return name;
    if (std::string file = sprite.getFileName(); !file.empty())
        return file;
    const tools::SharedCounted<ombel::Resource> image = sprite.getImage();
    return image ? image->getName() : "?";
}

} // namespace picturenames

#endif
