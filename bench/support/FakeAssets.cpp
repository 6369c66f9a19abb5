/*
 * Fills the resource manager with images and animations that have a size but no real picture
 * content, taken from rows of the asset table. registerFake validates the row first, then builds
 * the resources on images that read their size from a plain white PNG. Those PNGs lie in the
 * temporary folder, one per size, and are reused by later calls and runs. An unsuitable row only
 * yields false, while a picture that cannot be written or read aborts the process.
 */
#include "support/FakeAssets.h"

#include "Core/DataManager.h"
#include "Core/Image.h"
#include "datagen/AssetTable.h"
#include "graphics/Animation.h"
#include "graphics/AnimationFrame.h"
#include "utils/SharedCounted.h"

#include <SFML/Graphics/Image.hpp>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace benchsupport
{

namespace
{

/// A PNG of width x height in the temporary folder, written once: an image that knows its size, without texture.
std::string pictureOfSize(int width, int height)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "keoli_bench_pictures";
    std::filesystem::create_directories(folder);
    // The size is the whole file name, so assets of equal size share one picture.
    const std::filesystem::path file = folder / (std::to_string(width) + "x" + std::to_string(height) + ".png");
    if (!std::filesystem::exists(file))
    {
        sf::Image pixels;
        pixels.create(static_cast<unsigned>(width), static_cast<unsigned>(height), sf::Color::White);
        if (!pixels.saveToFile(file.string()))
            std::abort();
    }
    return file.string();
}

/// A new image named name knowing its size only; owned by the caller.
ombel::Image* sizedImage(const std::string& name, int width, int height)
{
    auto* image = new ombel::Image(name, "");
    if (!image->readSize(pictureOfSize(width, height)))
        std::abort();
    return image;
}

} // namespace

int quiet(std::FILE*, const char*, std::va_list)
{
    return 0;
}

bool registerFake(const std::string& file)
{
    const datagen::AssetRow* row = datagen::AssetTable::standard().find(file);
    // Positive sizes matter because pictureOfSize casts them to unsigned, and names.front() below
    // needs at least one name.
    if (row == nullptr || row->names.empty() || row->width <= 0 || row->height <= 0 ||
        (row->kind != datagen::AssetKind::Image && row->kind != datagen::AssetKind::AnimationFile))
        return false;
    ombel::DataManager* data = ombel::DataManager::getInstance();
    if (row->kind == datagen::AssetKind::Image)
    {
        for (const std::string& name : row->names)
        {
            // Each name gets an Image object of its own.
            data->insertImage(name, sizedImage(name, row->width, row->height));
            data->registerName(name, "General", false);
        }
        return true;
    }
    auto animation = std::make_unique<ombel::Animation>();
    animation->setName(row->names.front());
    animation->setLoops(row->loops);
    // One unnamed image is shared by all frames through the counted handle.
    const tools::SharedCounted<ombel::Resource> image(
        static_cast<ombel::Resource*>(sizedImage("", row->width, row->height)));
    for (int i = 0; i < row->frames; ++i)
    {
        auto* frame = new ombel::AnimationFrame();
        frame->setPause(static_cast<float>(row->pause));
        frame->setImage(image);
        animation->addFrame(i, frame);
    }
    // Called once all frames are added and before the manager takes over the animation.
    animation->onReadEnd();
    data->adoptAnimation(std::move(animation));
    return true;
}

} // namespace benchsupport
