/*
 * Copies the canvas into an SFML image, saves that under a temporary name and commits it to the
 * path; a canvas without area is refused before anything is saved.
 */
#include "datagen/PngOut.h"

#include "datagen/AtomicFile.h"

#include <SFML/Graphics/Image.hpp>

#include <cstdio>

namespace datagen
{

bool PngOut::write(const Canvas& canvas, const std::string& path)
{
    if (canvas.width() <= 0 || canvas.height() <= 0 || !AtomicFile::makeParent(path))
        return false;
    sf::Image image;
    image.create(static_cast<unsigned>(canvas.width()), static_cast<unsigned>(canvas.height()), canvas.pixels().data());
    // The temporary name keeps ".png" last: SFML picks the format by extension.
    std::string temporary = AtomicFile::temporaryPath(path);
    if (temporary.size() < 4 || temporary.compare(temporary.size() - 4, 4, ".png") != 0)
        temporary += ".png";
    if (!image.saveToFile(temporary))
    {
        // A failed save may leave a partial file behind, so it is removed before reporting
        // failure.
        std::remove(temporary.c_str());
        return false;
    }
    return AtomicFile::commit(temporary, path);
}

} // namespace datagen
