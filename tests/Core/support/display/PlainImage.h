#ifndef TESTS_CORE_DISPLAY_PLAINIMAGE_H
#define TESTS_CORE_DISPLAY_PLAINIMAGE_H

#include "Core/Resource.h"
#include "utils/SharedCounted.h"

#include <SFML/Graphics/Color.hpp>

#include <string>

namespace testsupport
{

/// An image resource of one colour, made in memory under name (needs an OpenGL context).
tools::SharedCounted<ombel::Resource> plainImage(const std::string& name, unsigned width, unsigned height,
                                                 sf::Color color);

/// The same written as a PNG file at path and loaded by the resource manager under path, in group "General", as a
/// map file names an image.
tools::SharedCounted<ombel::Resource> plainImageFile(const std::string& path, unsigned width, unsigned height,
                                                     sf::Color color);

} // namespace testsupport

#endif
