#ifndef DATAGEN_PNGOUT_H
#define DATAGEN_PNGOUT_H

#include "datagen/Canvas.h"

#include <string>

namespace datagen
{

/// Saves a canvas as a PNG file (sf::Image::saveToFile), atomically.
class PngOut
{
public:
    [[nodiscard]] static bool write(const Canvas& canvas, const std::string& path);
};

} // namespace datagen

#endif
