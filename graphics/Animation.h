#ifndef OMBEL_ANIMATION_H
#define OMBEL_ANIMATION_H

#include "Core/Resource.h"
#include "Physics/Vector2.h"
#include "utils/Scriptable.h"
#include "utils/SharedCounted.h"

#include <atomic>
#include <fstream>
#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <string>

namespace ombel
{

class AnimationFrame;

/// A frame animation shared by the drawables that play it: frames by index, each shown for a pause in
/// milliseconds, and a loop count (-1 endless). Owns its frames. Read from and written to animation files
/// (one or more "Animation" blocks) and script blocks. The frames it hands out are its own: valid until removed,
/// replaced or the animation's destruction. Reference parameters are read during the call only.
class Animation : public tools::Scriptable, public Resource
{
public:
    using Frames = std::map<int, AnimationFrame*>;
    /// Takes the line of a file refused by loadFromFile in place of the log: the path opened and what is wrong in
    /// it. Called during the load only.
    using Refusal = std::function<void(const std::string& path, const std::string& problem)>;

    Animation();
    /// Keeps path and loads it (a file, or a folder holding an "infoAnim" file); loaded, when given, receives
    /// loadFromFile's result, and refusal, when given, its refused file.
    explicit Animation(const std::string& path, bool* loaded = nullptr, const Refusal& refusal = nullptr);
    /// Name, folder, state and counts; every frame becomes a plain frame that takes its image again.
    Animation(const Animation& other);
    Animation& operator=(const Animation&) = delete;
    ~Animation() override;

    /// A new copy, owned by the caller.
    Animation* clone() const override;
    /// Ready when frames are present.
    void onReadEnd() override;
    /// "AnimationFromFile" and the path when loaded from a file, else the whole block.
    void print(std::ostream& stream) const override;
    /// Reads a block's content, the stream standing after its "{"; a block cut short or short of frames keeps no
    /// frame and is logged.
    void read(std::istream& stream) override;
    /// "Animation" names the animation; other keys are ignored.
    void setAttribute(const std::string& key, const std::string& value) override;

    bool isReady() const { return m_ready; }
    bool isEmpty() const { return m_frameCount == 0; }
    int getFrameCount() const { return m_frameCount; }
    int getLoops() const { return m_loops; }
    void setLoops(int loops) { m_loops = loops; }
    float getDefaultPause() const { return m_defaultPause; }
    void setDefaultPause(float pause) { m_defaultPause = pause; }
    std::string getName() const { return m_name; }
    void setName(const std::string& name)
    {
        m_name = name;
        Resource::setName(name);
    }
    const Frames& getFrames() const { return m_frames; }
    int getFirstIndex() const { return m_firstIndex; }
    std::string getFolder() const { return m_folder; }

    /// Takes frame (a new one, owned by the animation from then on) under index; false when the index is present
    /// or frame is null: the caller keeps it. A default pause above 0 becomes the frame's pause either way.
    bool addFrame(int index, AnimationFrame* frame);
    /// Adds a frame of the image file (loaded from the working directory) under index frame count.
    [[nodiscard]] bool addFrameFromFile(const std::string& fileName, float pause, int r, int g, int b);
    /// Replaces the frames by plain copies of the given ones, under the same indices.
    void setFrames(const Frames& frames);
    /// Replaces the frames by plain copies of the count given ones, under 0..count-1; the given frames stay the
    /// caller's.
    void setFrames(AnimationFrame* const* frames, int count);
    bool removeFrame(int index);
    /// Deletes the frame when it is one of this animation's; false otherwise.
    bool removeFrame(AnimationFrame* frame);
    /// The frame (the animation's), or null with a "frame inexistant" message.
    AnimationFrame* getFrame(int index) const;
    /// Whole milliseconds; 0 when the frame is missing.
    int getFramePause(int index) const;
    tools::SharedCounted<Resource> getFrameImage(int index) const;
    int getFrameWidth(int index) const;
    int getFrameHeight(int index) const;
    /// The frame image's width and height from one look-up; (0, 0) when the frame or its image is missing.
    kinra::Vector2<int> getFrameDimensions(int index) const;
    std::string getFrameFileName(int index) const;
    /// Logs that playback reached index, a frame the animation does not hold: the first time only, whichever
    /// drawable plays it and wherever. Any thread.
    void reportMissingFrame(int index) const;

    /// Reads every "Animation" block of the file (or of the folder's "infoAnim" file); false when neither opens,
    /// and false with no frame kept when a block ends before its closing "}" or holds fewer frame lines than its
    /// "Frames" line counts (one line names the file, the block and what is missing; given to refusal instead
    /// when there is one). A block whose sprite-sheet cell cannot be computed is dropped alone.
    [[nodiscard]] bool loadFromFile(const std::string& path, const Refusal& refusal = nullptr);
    [[nodiscard]] bool saveToFile(const std::string& path) const;
    /// The name the file's first line declares; "" when it declares none or cannot be opened.
    static std::string readNameFromFile(const std::string& path);
    /// Opens path, else path + "/infoAnim", as a regular file (a directory never counts); returns the path
    /// opened, "" when neither opens.
    static std::string openFile(const std::string& path, std::ifstream& stream);

    /// The block body (no header): sheet flag, grid, loops, frame count and the frame list.
    void writeBody(std::ostream& stream) const;

private:
    /// Reads one block and keeps its frames under indices not yet taken; a block refused by readBlock keeps
    /// nothing. Returns readBlock's result.
    [[nodiscard]] bool readAndKeep(std::istream& stream, std::string& missing);
    /// Reads one block; false when the stream ends before the block's closing "}" or the block holds fewer frame
    /// lines than its "Frames" line counts (missing then says which, as "ends ..." or "holds ..."), and false
    /// with missing untouched when it held a sprite-sheet frame whose cell cannot be computed.
    [[nodiscard]] bool readBlock(std::istream& stream, Frames& read, std::string& missing);
    /// Deletes a frame the animation does not keep, sparing an image one of its frames still shows.
    void discardFrame(AnimationFrame* frame) const;
    void clearFrames();
    void recount();

    Frames m_frames;
    std::string m_name;
    std::string m_path;
    std::string m_folder;
    bool m_ready;
    int m_frameCount;
    int m_loops;
    int m_firstIndex;
    float m_defaultPause;
    /// Set once a missing frame has been logged.
    mutable std::atomic<bool> m_missingFrameReported{false};
};

std::ostream& operator<<(std::ostream& stream, const Animation& animation);
std::istream& operator>>(std::istream& stream, Animation& animation);

} // namespace ombel

#endif
