#ifndef TESTS_VIDEO_VIDEOFIXTURES_H
#define TESTS_VIDEO_VIDEOFIXTURES_H

#include "datagen/Canvas.h"
#include "datagen/TheoraOut.h"

#include <functional>
#include <string>
#include <vector>

/// Ogg Theora files for the video layer's tests and fuzz seeds, written by the data generator's Theora writer, and
/// byte-level surgery on Ogg streams (packets regrouped into pages, header fields rewritten).
namespace videofixtures
{

/// The counting clip: a 40 x 30 picture in a 48 x 32 frame, CountingFrames flat grey frames at 10 fps.
constexpr int CountingWidth = 40;
constexpr int CountingHeight = 30;
constexpr int CountingFrames = 5;
constexpr int CountingFps = 10;

/// Grey level of frame index in the grey clips, and the frame index a grey level comes from (-1 for none).
int greyOf(int index);
int frameOfGrey(int level);
/// A flat picture of greyOf(index).
datagen::Canvas greyFrame(int width, int height, int index);

/// Writes frames pictures; frame i is followed by repeats[i] duplicates when repeats has an entry for it.
[[nodiscard]] bool writeClip(const std::string& path, int width, int height, const datagen::TheoraOut::Layout& layout,
                             int frames, const std::function<datagen::Canvas(int)>& picture,
                             const std::vector<int>& repeats = {});
[[nodiscard]] bool writeCountingClip(const std::string& path);

/// The patches picture: PatchCount flat patches of PatchSize x PatchSize side by side, colours patchColour(i).
constexpr int PatchCount = 5;
constexpr int PatchSize = 48;
datagen::Rgba patchColour(int index); ///< red, green, blue, grey, white
datagen::Canvas patchesPicture();
/// One frame of the patches picture at quality 63, at (pictureX, pictureY) in its frame.
[[nodiscard]] bool writePatchClip(const std::string& path, datagen::TheoraOut::Chroma chroma, int pictureX,
                                  int pictureY);

/// NoisyFrames frames of 64 x 64 noise at 10 fps: packets of a few kilobytes over several pages.
constexpr int NoisyFrames = 12;
[[nodiscard]] bool writeNoisyClip(const std::string& path);

/// seconds of a Vorbis tone (mono at sampleRate) through the generator's Ogg writer.
[[nodiscard]] bool writeVorbis(const std::string& path, unsigned sampleRate = 22050, unsigned seconds = 1);

std::string readBytes(const std::string& path);
[[nodiscard]] bool writeBytes(const std::string& path, const std::string& bytes);

/// The pages of an Ogg file, each as its bytes, in file order.
std::vector<std::string> pagesOf(const std::string& bytes);
/// The packets of the first logical stream of an Ogg file.
std::vector<std::string> packetsOf(const std::string& bytes);
/// The packets as one logical stream of serial datagen::TheoraOut::Serial, each header on a page of its own and
/// the others grouped; the last packet ends the stream when endStream.
std::string streamOf(const std::vector<std::string>& packets, bool endStream = true);
/// Two Ogg files as one: the first pages of both (first's first), then their other pages alternately.
std::string interleaved(const std::string& first, const std::string& second);
/// The file with its first packet (alone on the first page) changed by patch, the page's checksum made anew.
std::string withFirstPacket(const std::string& bytes, const std::function<void(std::string&)>& patch);
/// Writes value big-endian into count bytes of packet at offset.
void putBigEndian(std::string& packet, std::size_t offset, int count, unsigned long value);

/// A folder of its own below the temporary folder (named after prefix and the process), removed with the object.
class ScratchFolder
{
public:
    explicit ScratchFolder(const std::string& prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& folder() const { return m_folder; }
    std::string path(const std::string& name) const { return m_folder + "/" + name; }

private:
    std::string m_folder;
};

/// Every seed file of the video reader's fuzz target, written into folder; false when one could not be written.
[[nodiscard]] bool writeSeeds(const std::string& folder);

} // namespace videofixtures

#endif
