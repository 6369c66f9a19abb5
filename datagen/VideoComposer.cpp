/*
 * Draws title-card videos frame by frame and encodes them to Ogg Theora. The path alone decides
 * the length, the title and the pictures, and each frame is computed from its index without state
 * kept between frames. Writing goes to a temporary file that takes the final name only after the
 * last frame has been encoded.
 */
#include "datagen/VideoComposer.h"

#include "datagen/AtomicFile.h"
#include "datagen/Label.h"
#include "datagen/PathSeed.h"
#include "datagen/TheoraOut.h"

#include <cmath>
#include <cstdio>

namespace datagen
{

namespace
{

bool contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

int VideoComposer::frameCount(const std::string& path)
{
    // 3 s for the logo, 4 to 6 s for the others.
    if (contains(path, "Logo"))
        return 3 * Fps;
    // The remainder is 0 to 30, so the count is 60 to 90 frames.
    return static_cast<int>(4 * Fps + PathSeed::of(path) % static_cast<std::uint64_t>(2 * Fps + 1));
}

std::string VideoComposer::title(const std::string& path)
{
    // The first match wins, and a path that matches none of the three gets ENDING.
    std::string text = contains(path, "Logo")     ? "LOGO"
                       : contains(path, "Credit") ? "CREDITS"
                       : contains(path, "Begin")  ? "OPENING"
                                                  : "ENDING";
    if (contains(path, "_EN."))
        text += " EN";
    else if (contains(path, "_FR."))
        text += " FR";
    return text;
}

Canvas VideoComposer::frame(const std::string& path, int index)
{
    Canvas canvas(Width, Height, Rgba{20, 20, 40, 255});
    // t stays below 1, so the box's left edge runs from 40 to just under 400 and its 200 units
    // stay inside the picture; y swings between 80 and 160.
    const float t = static_cast<float>(index) / static_cast<float>(frameCount(path));
    const float x = 40.f + 360.f * t;
    const float y = 120.f + 40.f * std::sin(6.2831853f * t);
    canvas.fillRect(x, y, 200.f, 90.f, Rgba{200, 120, 40, 255});
    Label::drawFitted(canvas, title(path), static_cast<int>(x) + 10, static_cast<int>(y) + 8, 180, 74,
                      Rgba{255, 255, 255, 255}, 40.f);
    char counter[32];
    std::snprintf(counter, sizeof counter, "frame %03d", index);
    Label::draw(canvas, counter, 20, Height - 40, 24.f, Rgba{255, 255, 255, 255});
    return canvas;
}

bool VideoComposer::write(const AssetRow& row, const std::string& file)
{
    if (!AtomicFile::makeParent(file))
        return false;
    const std::string temporary = AtomicFile::temporaryPath(file);
    const int frames = frameCount(row.path);
    bool good = true;
    {
        // The block ends the encoder's life, and so closes the file, before the temporary is
        // removed or renamed.
        TheoraOut out;
        good = out.open(temporary, Width, Height, Fps);
        for (int i = 0; good && i < frames; ++i)
            good = out.add(frame(row.path, i), i + 1 == frames);
    }
    if (!good)
    {
        std::remove(temporary.c_str());
        return false;
    }
    return AtomicFile::commit(temporary, file);
}

} // namespace datagen
