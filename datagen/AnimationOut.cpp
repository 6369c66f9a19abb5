/*
 * Turns an animation row into files on disk: pictures from the picture producer, and a text that
 * names them. A row is written either as one atlas page with its regions or as separate frame
 * pictures with a frame list. The name helpers serve both the picture writing and the text, which
 * keeps the two in agreement.
 */
#include "datagen/AnimationOut.h"

#include "datagen/AssetTable.h"
#include "datagen/AtomicFile.h"
#include "datagen/PictureProducer.h"
#include "datagen/PngOut.h"

#include <cstdio>
#include <sstream>

namespace datagen
{

std::string AnimationOut::frameName(const AssetRow& row, int index)
{
    char number[16];
    // Pads to two digits: index 3 gives "_03.png", index 100 gives "_100.png".
    std::snprintf(number, sizeof number, "_%02d.png", index);
    return row.names.front() + number;
}

std::string AnimationOut::pageName(const AssetRow& row)
{
    return row.names.front() + "_page.png";
}

std::string AnimationOut::animationText(const AssetRow& row)
{
    std::ostringstream text;
    text << "Animation " << row.names.front() << "\n{\nisSpriteSheet 0\nloops " << row.loops << "\nFrames "
         << row.frames << "\n{\n";
    for (int i = 0; i < row.frames; ++i)
        text << frameName(row, i) << " -1 -1 -1 " << row.pause << "\n";
    text << "}\n}\n";
    return text.str();
}

std::string AnimationOut::atlasText(const AssetRow& row)
{
    std::ostringstream text;
    text << "\n" << pageName(row) << "\nformat: RGBA8888\nfilter: Linear,Linear\n";
    for (int i = 0; i < row.frames; ++i)
    {
        // Frames lie side by side from the left, matching where write draws them: with a width of
        // 64, frame 3 starts at x 192.
        text << row.names.front() << "\n  rotate: false\n  xy: " << i * row.width << ", 0\n  size: " << row.width
             << ", " << row.height << "\n  orig: " << row.width << ", " << row.height
             << "\n  offset: 0, 0\n  repeat: " << row.loops << "\n  pause: " << row.pause << "\n  index: " << i << "\n";
    }
    return text.str();
}

bool AnimationOut::write(const AssetRow& row, const std::string& outDir)
{
    // The name helpers take names.front(), which is undefined on an empty list.
    if (row.names.empty() || row.frames <= 0)
        return false;
    const std::string file = outDir + "/" + AssetTable::relativePath(row.path);
    if (row.kind == AssetKind::AnimationAtlas)
    {
        Canvas page(row.width * row.frames, row.height);
        for (int i = 0; i < row.frames; ++i)
            page.draw(PictureProducer::frame(row, i), i * row.width, 0);
        // The page goes first, and a failure there leaves the atlas text unwritten.
        return PngOut::write(page, AssetTable::folderOf(file) + "/" + pageName(row)) &&
               AtomicFile::write(file, atlasText(row));
    }
    // A folder row's path is the folder itself, so its pictures land inside it; for other rows
    // they land beside the text file.
    const std::string textFile = row.kind == AssetKind::AnimationFolder ? file + "/infoAnim" : file;
    const std::string folder = AssetTable::folderOf(textFile);
    for (int i = 0; i < row.frames; ++i)
    {
        if (!PngOut::write(PictureProducer::frame(row, i), folder + "/" + frameName(row, i)))
            return false;
    }
    // Written last, so a new text never names a frame that failed to be written.
    return AtomicFile::write(textFile, animationText(row));
}

} // namespace datagen
