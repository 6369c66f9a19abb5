#ifndef VIDEO_THEORAVIDEOCLIP_H
#define VIDEO_THEORAVIDEOCLIP_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/// One Ogg Theora video played on the caller's thread: the first logical stream of the file whose first packet is
/// a Theora identification header is decoded, every other stream (Vorbis, Skeleton...) is skipped, so the clip has
/// no sound of its own. The bytes are untrusted: a stream that cannot be set up fails open; a truncated stream
/// ends after its last decoded frame; a packet the decoder rejects leaves the last picture.
///
/// Frame i is shown from i / fps to (i + 1) / fps seconds of the clip's clock. The picture is the stream's picture
/// region (never the 16-aligned coded frame), as RGBA rows top to bottom, alpha 255.
class TheoraVideoClip
{
public:
    /// The largest Y'CbCr frame, in bytes over its three planes, that open accepts.
    static constexpr std::uint64_t MaxPlaneBytes = std::uint64_t(1) << 28;

    TheoraVideoClip();
    ~TheoraVideoClip();
    TheoraVideoClip(const TheoraVideoClip&) = delete;
    TheoraVideoClip& operator=(const TheoraVideoClip&) = delete;

    /// Opens a file (read as it plays) and shows its frame 0; false, and closed, when it is no Theora stream, its
    /// headers are broken, its picture has a zero side, its frame rate a zero term, its frame exceeds
    /// MaxPlaneBytes or it has no frame.
    [[nodiscard]] bool open(const std::string& path);
    /// The same from bytes in memory (copied).
    [[nodiscard]] bool openFromMemory(const void* data, std::size_t size);
    void close();
    bool isOpen() const;

    /// Picture size in pixels (0 when closed).
    unsigned getWidth() const;
    unsigned getHeight() const;
    /// Frames a second (0 when closed).
    double getFrameRate() const;
    /// The playback clock, in seconds from frame 0.
    double getTime() const;
    /// Index of the frame shown (frames in the stream count from 0, duplicates included).
    std::int64_t getFrameIndex() const;

    /// Advances the clock by dt seconds and decodes every frame now due, converting only the last decoded one.
    /// Returns whether the picture changed. A dt of 0, negative, NaN or infinite changes nothing; decoding stops at
    /// the end of the stream, however large dt is.
    bool update(double dt);
    /// Whether the stream has ended and its last frame has been shown for one frame duration.
    bool isDone() const;

    /// The picture: getWidth() * getHeight() * 4 bytes, valid until the next update, open or close.
    const std::uint8_t* getPixels() const;

    /// The gain of the clip's own sound. Stored only: the clip's sound is never decoded.
    void setAudioGain(float gain);
    float getAudioGain() const;

private:
    struct State;

    [[nodiscard]] bool openSource(std::unique_ptr<State> state);

    std::unique_ptr<State> m_state;
    float m_audioGain = 1.f;
};

#endif
