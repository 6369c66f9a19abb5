/*
 * Makes image resources of a single colour, either straight from pixels in memory or through a PNG
 * file that the resource manager loads.
 */
#include "support/display/PlainImage.h"

#include "Core/DataManager.h"
#include "Core/Image.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

namespace testsupport
{

tools::SharedCounted<ombel::Resource> plainImage(const std::string& name, unsigned width, unsigned height,
                                                 sf::Color color)
{
    sf::Image pixels;
    pixels.create(width, height, color);
    auto* image = new ombel::Image(name, name + ".png");
    // EXPECT rather than ASSERT, which cannot be used in a function returning a value: a failure
    // is recorded and the resource is still returned.
    EXPECT_TRUE(image->getTexture().loadFromImage(pixels));
    return tools::SharedCounted<ombel::Resource>(static_cast<ombel::Resource*>(image));
}

tools::SharedCounted<ombel::Resource> plainImageFile(const std::string& path, unsigned width, unsigned height,
                                                     sf::Color color)
{
    sf::Image pixels;
    pixels.create(width, height, color);
    // The file must exist before loadImage reads it. SFML chooses the format from the extension in
    // path.
    EXPECT_TRUE(pixels.saveToFile(path));
    ombel::DataManager* manager = ombel::DataManager::getInstance();
    EXPECT_NE(manager->loadImage(path, path, nullptr, false, "General"), nullptr);
    // Name and group must match those given to loadImage above.
    return manager->getImage(path, "General");
}

} // namespace testsupport
