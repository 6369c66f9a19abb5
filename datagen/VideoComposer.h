#ifndef DATAGEN_VIDEOCOMPOSER_H
#define DATAGEN_VIDEOCOMPOSER_H

#include "datagen/AssetRow.h"
#include "datagen/Canvas.h"

#include <string>

namespace datagen
{

/// The cinematics: a moving title card (LOGO, CREDITS, OPENING, ENDING, with EN or FR) and a frame counter,
/// 640 x 360 pictures in 640 x 368 Theora frames, 15 frames a second, 3 to 6 s.
class VideoComposer
{
public:
    static constexpr int Width = 640;
    static constexpr int Height = 360;
    static constexpr int Fps = 15;

    /// Frame count of a video's path.
    static int frameCount(const std::string& path);
    /// The title card text of a path.
    static std::string title(const std::string& path);
    static Canvas frame(const std::string& path, int index);
    [[nodiscard]] static bool write(const AssetRow& row, const std::string& file);
};

} // namespace datagen

#endif
