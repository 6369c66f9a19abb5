/*
 * Builds an animation's numbered frames from text blocks, files or other frames, and writes them
 * back as text. A file goes through openFile and loadFromFile, which sets m_folder before a block
 * is read because readBlock puts it before the picture names; readBlock fills a separate table,
 * and readAndKeep moves its frames into m_frames or discards them. m_frames owns its frames, with
 * m_frameCount, m_firstIndex and m_ready kept beside it. Frames can share a picture, which is why
 * discardFrame looks for one still in use before deleting.
 */
#include "graphics/Animation.h"

#include "Core/Image.h"
#include "graphics/AnimationFrame.h"
#include "graphics/SpriteSheetAnimationFrame.h"
#include "utils/FileFunctions.h"
#include "utils/LoadFailure.h"
#include "utils/Logger.h"
#include "utils/StringFunctions.h"
#include "utils/TextBlock.h"

#include <filesystem>
#include <istream>
#include <ostream>
#include <vector>

namespace ombel
{

namespace
{

std::string::size_type lastSeparator(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    return slash != std::string::npos ? slash : path.rfind('\\');
}

bool openRegularFile(const std::string& path, std::ifstream& stream)
{
    std::error_code error;
    // The error_code overload reports through its argument where the other would throw; a folder
    // is turned away here so that openFile can go on to the infoAnim inside it.
    if (path.empty() || std::filesystem::is_directory(path, error))
        return false;
    stream.close();
    // close sets the fail bit on a stream that was not open, and openFile may pass the same stream
    // twice, so the state is cleared before opening.
    stream.clear();
    stream.open(path);
    return stream.is_open();
}

} // namespace

Animation::Animation()
    : m_name("DefaultAnimation"), m_ready(false), m_frameCount(0), m_loops(-1), m_firstIndex(0), m_defaultPause(-1.f)
{
}

Animation::Animation(const std::string& path, bool* loaded, const Refusal& refusal) : Animation()
{
    m_path = path;
    // The failure is logged; an animation whose file did not load stays empty and not ready.
    const bool read = loadFromFile(path, refusal);
    if (loaded != nullptr)
        *loaded = read;
}

Animation::Animation(const Animation& other)
    : tools::Scriptable(other), Resource(other), m_name(other.m_name), m_folder(other.m_folder), m_ready(other.m_ready),
      m_frameCount(other.m_frameCount), m_loops(other.m_loops), m_firstIndex(other.m_firstIndex),
      m_defaultPause(other.m_defaultPause)
{
    for (const auto& entry : other.m_frames)
    {
        // Both animations delete their frames, so the copy needs frame objects of its own.
        auto* frame = new AnimationFrame(*entry.second);
        // A picture that does not load has had its line from the resource manager; the copied frame stays, as it
        // does in the animation copied.
        static_cast<void>(frame->loadImage(frame->getFilePath(), std::string()));
        m_frames.emplace(entry.first, frame);
    }
}

Animation::~Animation()
{
    clearFrames();
}

Animation* Animation::clone() const
{
    return new Animation(*this);
}

void Animation::onReadEnd()
{
    m_ready = !m_frames.empty();
}

void Animation::print(std::ostream& stream) const
{
    if (!m_path.empty())
    {
        stream << "AnimationFromFile " << m_path << "\n";
        return;
    }
    stream << "Animation " << m_name << "\n{\n";
    writeBody(stream);
    stream << "}\n";
}

void Animation::read(std::istream& stream)
{
    // A refused block keeps no frame; the script reader has no failure to pass it to, so it is logged here.
    std::string missing;
    // An empty missing means readBlock has logged the fault itself (a sheet without a usable
    // grid), so no second line is written.
    if (!readAndKeep(stream, missing) && !missing.empty())
        tools::Logger::print(stderr, "Animation %s refused: its block %s\n", m_name.c_str(), missing.c_str());
}

// The block is read into a table of its own, so a refused one adds nothing to m_frames. In a valid
// block, a frame whose index is already held is dropped and the older one stays; the result is
// still true.
bool Animation::readAndKeep(std::istream& stream, std::string& missing)
{
    Frames read;
    const bool valid = readBlock(stream, read, missing);
    std::vector<AnimationFrame*> refused;
    for (const auto& entry : read)
    {
        if (!valid || !m_frames.emplace(entry.first, entry.second).second)
            refused.push_back(entry.second);
    }
    // Not before the loop above has ended: discardFrame looks in m_frames for frames sharing the
    // picture, so those kept must all be in by now.
    for (AnimationFrame* frame : refused)
        discardFrame(frame);
    return valid;
}

void Animation::setAttribute(const std::string& key, const std::string& value)
{
    if (key == "Animation")
        setName(value);
}

// Reads word by word from just after the block's "{" to its "}"; words it does not know are
// skipped. Frames are built as they are met, so the sheet flag and the grid have to come before
// the frame list. On false, the frames read so far stay in read and belong to the caller.
bool Animation::readBlock(std::istream& stream, Frames& read, std::string& missing)
{
    const std::string prefix = m_folder.empty() ? std::string() : m_folder + "/";
    std::string word;
    int counter = 0;
    // The frame count of the block's "Frames" line; -1 without one.
    int counted = -1;
    bool sheet = false;
    int columns = 0;
    int rows = 0;
    bool inFrames = false;
    bool valid = true;
    // Each word the block still needs; the end of the stream there cuts the block short.
    const auto next = [&stream](std::string& text) { return static_cast<bool>(stream >> text); };
    const auto cut = [&]()
    {
        if (inFrames)
            missing = "ends inside its frame list, after " + std::to_string(counter) + " of " +
                      std::to_string(counted) + " frames";
        else
            missing = "ends before its closing \"}\"";
        return false;
    };
    while (word != "}")
    {
        if (!next(word))
            return cut();
        if (inFrames)
        {
            if (word == "}")
            {
                inFrames = false;
                // Otherwise the "}" of the frame list would also end the outer loop, before the
                // block's own.
                word.clear();
                continue;
            }
            const std::string fileName = word;
            std::string colour[3];
            std::string pauseText;
            int r = -1;
            int g = -1;
            int b = -1;
            if (!next(colour[0]))
                return cut();
            // The word after the file name decides the form: "a.png 255 0 255 80" has a colour and
            // then the pause, while in "a.png none 80" the word that is no number stands in the
            // colour's place and the pause follows at once.
            const bool coloured = tools::fromString(r, colour[0], std::dec);
            if (coloured && !(next(colour[1]) && next(colour[2])))
                return cut();
            if (!next(pauseText))
                return cut();
            if (coloured)
            {
                tools::fromString(g, colour[1], std::dec);
                tools::fromString(b, colour[2], std::dec);
            }
            else
            {
                r = -1;
                tools::Logger::print(
                    stderr, " missing transparency color ( at least defaulting to -1 -1 -1 ) for frame %i \n", counter);
            }
            float pause = 100.f;
            if (!tools::fromString(pause, pauseText, std::dec))
                tools::Logger::print(stderr, " missing pause time for frame %i\n", counter);

            AnimationFrame* frame = sheet ? new SpriteSheetAnimationFrame(counter) : new AnimationFrame();
            // A frame whose picture does not load stays, without one (the resource manager logs the picture).
            static_cast<void>(frame->loadImage(fileName, prefix));
            frame->setPause(pause);
            frame->setTransparencyColor(r, g, b);
            if (auto* cell = dynamic_cast<SpriteSheetAnimationFrame*>(frame))
            {
                // The qualified call takes AnimationFrame's own version even if the sheet frame
                // overrides it; the result is divided below as the size of the whole sheet.
                const kinra::Vector2<int> sheetSize = frame->AnimationFrame::getFrameSize();
                if (columns <= 0 || rows <= 0 || sheetSize.x <= 0 || sheetSize.y <= 0)
                {
                    tools::Logger::print(stderr, "no usable sprite sheet grid for frame %i\n", counter);
                    // Reading goes on, so the stream still gets past the block, but none of its
                    // frames will be kept.
                    valid = false;
                }
                else
                {
                    // A sheet of 256 x 128 with 4 columns and 2 rows has cells of 64 x 64; frame 5
                    // lies in column 5 % 4 = 1 and row 5 / 4 = 1, at (64, 64).
                    const kinra::Vector2<int> size(sheetSize.x / columns, sheetSize.y / rows);
                    cell->setSheetPosition(
                        kinra::Vector2<int>(size.x * (counter % columns), size.y * (counter / columns)));
                    cell->setSize(size);
                    cell->updateTextureRect();
                    cell->setOriginalSize(size);
                }
            }
            if (!read.emplace(counter, frame).second)
                discardFrame(frame);
            ++counter;
            continue;
        }
        if (word == "isSpriteSheet" || word == "isSpritesheet")
        {
            std::string flag;
            if (!next(flag))
                return cut();
            sheet = flag == "1";
        }
        else if (word == "fileSubRectNumber")
        {
            std::string number[2];
            if (!(next(number[0]) && next(number[1])))
                return cut();
            tools::fromString(columns, number[0], std::dec);
            tools::fromString(rows, number[1], std::dec);
        }
        else if (word == "loops")
        {
            std::string number;
            if (!next(number))
                return cut();
            tools::fromString(m_loops, number, std::dec);
        }
        else if (word == "Frames" || word == "Frame")
        {
            std::string number;
            std::string open;
            if (!(next(number) && next(open)))
                return cut();
            // A count that does not read as a number leaves counted as it was, at first -1, which
            // turns the check after the loop off.
            if (tools::fromString(m_frameCount, number, std::dec))
                counted = m_frameCount;
            if (open == "{")
                inFrames = true;
            else
                tools::Logger::print(stderr, "missing } after object header ( %s ), check your script\n", open.c_str());
        }
    }
    // Too few frames refuse the block (2 listed under a count of 3); more than counted are
    // accepted.
    if (counter < counted)
    {
        missing = "holds " + std::to_string(counter) + " of the " + std::to_string(counted) +
                  " frames its header counts";
        return false;
    }
    return valid;
}

// Deletes a frame that m_frames is not to keep. If a kept frame has the same picture, this one
// forgets it first, so that the delete has no hold on a picture still in use. Call it with the
// table in its new state: this frame out, those that stay in.
void Animation::discardFrame(AnimationFrame* frame) const
{
    if (frame == nullptr)
        return;
    const Resource* image = frame->getImage().get();
    for (const auto& entry : m_frames)
    {
        if (image != nullptr && entry.second != frame && entry.second->getImage().get() == image)
        {
            frame->forgetImage();
            break;
        }
    }
    delete frame;
}

void Animation::clearFrames()
{
    while (!m_frames.empty())
    {
        AnimationFrame* frame = m_frames.begin()->second;
        m_frames.erase(m_frames.begin());
        delete frame;
    }
}

void Animation::recount()
{
    m_frameCount = static_cast<int>(m_frames.size());
    m_firstIndex = m_frames.empty() ? 0 : m_frames.begin()->first;
    m_ready = !m_frames.empty();
}

// Takes the frame over only when it returns true; after false the caller still owns it, and its
// pause may already be the default one.
bool Animation::addFrame(int index, AnimationFrame* frame)
{
    if (frame == nullptr)
        return false;
    if (m_defaultPause > 0.f)
        frame->setPause(m_defaultPause);
    if (!m_frames.emplace(index, frame).second)
        return false;
    ++m_frameCount;
    m_firstIndex = m_frames.begin()->first;
    m_ready = true;
    return true;
}

bool Animation::addFrameFromFile(const std::string& fileName, float pause, int r, int g, int b)
{
    auto* frame = new AnimationFrame();
    if (!frame->loadImage(fileName, std::string()))
    {
        delete frame;
        return false;
    }
    frame->setPause(pause);
    frame->setTransparencyColor(r, g, b);
    // The count serves as the next index: after frames 0 to 2 the new one goes in at 3. If that
    // index is taken, nothing is added. A positive m_defaultPause replaces the pause set above.
    if (!addFrame(m_frameCount, frame))
    {
        discardFrame(frame);
        return false;
    }
    return true;
}

// Takes copies, so the caller keeps the frames passed in. The old ones are discarded last for two
// reasons: a given frame may be one of them, and discardFrame has to see the new table to spare
// shared pictures.
void Animation::setFrames(const Frames& frames)
{
    Frames old;
    old.swap(m_frames);
    m_frameCount = 0;
    m_firstIndex = 0;
    m_ready = false;
    for (const auto& entry : frames)
    {
        if (entry.second != nullptr)
            addFrame(entry.first, new AnimationFrame(*entry.second));
    }
    for (const auto& entry : old)
        discardFrame(entry.second);
}

// Array positions become the indices; a null array or a count below 1 makes an empty table, which
// clears the animation.
void Animation::setFrames(AnimationFrame* const* frames, int count)
{
    Frames table;
    for (int index = 0; frames != nullptr && index < count; ++index)
        table.emplace(index, frames[index]);
    setFrames(table);
}

bool Animation::removeFrame(int index)
{
    const auto found = m_frames.find(index);
    if (found == m_frames.end())
        return false;
    AnimationFrame* frame = found->second;
    m_frames.erase(found);
    discardFrame(frame);
    --m_frameCount;
    if (m_frameCount < 1)
        m_ready = false;
    return true;
}

bool Animation::removeFrame(AnimationFrame* frame)
{
    for (const auto& entry : m_frames)
    {
        // Returning at once matters: the removal erases the entry the loop stands on.
        if (entry.second == frame)
            return removeFrame(entry.first);
    }
    return false;
}

AnimationFrame* Animation::getFrame(int index) const
{
    const auto found = m_frames.find(index);
    if (found == m_frames.end())
    {
        tools::Logger::print(stdout, "frame inexistant\n");
        return nullptr;
    }
    return found->second;
}

int Animation::getFramePause(int index) const
{
    const auto found = m_frames.find(index);
    return found != m_frames.end() ? static_cast<int>(found->second->getPause()) : 0;
}

tools::SharedCounted<Resource> Animation::getFrameImage(int index) const
{
    const auto found = m_frames.find(index);
    return found != m_frames.end() ? found->second->getImage() : tools::SharedCounted<Resource>();
}

int Animation::getFrameWidth(int index) const
{
    return getFrameDimensions(index).x;
}

int Animation::getFrameHeight(int index) const
{
    return getFrameDimensions(index).y;
}

kinra::Vector2<int> Animation::getFrameDimensions(int index) const
{
    const auto found = m_frames.find(index);
    // dynamic_cast gives null for a null pointer too, so the one test below covers a missing
    // frame, a missing picture and a resource that is no Image.
    const Image* image =
        found != m_frames.end() ? dynamic_cast<const Image*>(found->second->getImage().get()) : nullptr;
    if (image == nullptr)
        return kinra::Vector2<int>(0, 0);
    return kinra::Vector2<int>(static_cast<int>(image->getSize().x), static_cast<int>(image->getSize().y));
}

std::string Animation::getFrameFileName(int index) const
{
    const auto found = m_frames.find(index);
    return found != m_frames.end() ? found->second->getFileName() : std::string();
}

void Animation::reportMissingFrame(int index) const
{
    // exchange sets the flag and hands back its old value in one step, so repeated misses in a
    // running animation do not fill the log.
    if (!m_missingFrameReported.exchange(true))
        tools::Logger::print(stderr, "Error while running animation : %s at frame : %d\n", m_name.c_str(), index);
}

// Returns the path that opened, since loadFromFile takes the picture folder from it: for a folder
// "anims/walk" this is "anims/walk/infoAnim", so pictures are looked for in "anims/walk/".
std::string Animation::openFile(const std::string& path, std::ifstream& stream)
{
    if (openRegularFile(path, stream))
        return path;
    const std::string info = path + "/infoAnim";
    if (openRegularFile(info, stream))
        return info;
    return std::string();
}

bool Animation::loadFromFile(const std::string& path, const Refusal& refusal)
{
    std::ifstream stream;
    const std::string opened = openFile(path, stream);
    if (opened.empty())
    {
        tools::Logger::print(stderr, "Error while opening file %s. Unable to load Animation.\n", path.c_str());
        return false;
    }
    const std::string::size_type separator = lastSeparator(opened);
    m_folder = separator != std::string::npos ? opened.substr(0, separator) : std::string();

    std::string word;
    while (stream >> word)
    {
        if (word != "Animation")
            continue;
        std::string name;
        stream >> name;
        setName(name);
        std::string open;
        stream >> open;
        if (open != "{")
        {
            tools::Logger::print(stderr, "missing { after object header, check your script\n");
            continue;
        }
        std::string missing;
        if (readAndKeep(stream, missing))
        {
            m_ready = true;
        }
        else if (!missing.empty())
        {
            // A block cut short or short of frames: the whole file is refused.
            const std::string problem = "block \"" + name + "\" " + missing;
            if (refusal)
                refusal(opened, problem);
            else
                tools::LoadFailure::report("animation", opened, problem);
            // Frames of blocks read earlier from this file go as well.
            clearFrames();
            m_ready = false;
            return false;
        }
    }
    return true;
}

bool Animation::saveToFile(const std::string& path) const
{
    const std::string::size_type separator = lastSeparator(path);
    if (separator != std::string::npos)
        makeDirectoryTree(path.substr(0, separator + 1));
    std::ofstream stream(path, std::ios::trunc);
    if (!stream.is_open())
    {
        tools::Logger::print(stderr, "Error while opening file %s. Unable to save Animation.\n", path.c_str());
        return false;
    }
    // The block is written in full here, as print would give just a reference for an animation
    // that has a path, possibly this very one.
    stream << "Animation " << m_name << "\n{\n";
    writeBody(stream);
    stream << "}\n";
    return static_cast<bool>(stream);
}

// Looks at the first line alone, unlike loadFromFile, which searches on for the header: "Animation
// walk" gives "walk", a line without a blank gives an empty name.
std::string Animation::readNameFromFile(const std::string& path)
{
    std::ifstream stream;
    if (openFile(path, stream).empty())
    {
        tools::Logger::print(stdout, "Unable to load animation file %s\n", path.c_str());
        return std::string();
    }
    std::string line;
    tools::getLine(stream, line);
    tools::trim(line);
    if (line.find("Animation") == std::string::npos)
        return std::string();
    const std::string::size_type blank = line.find(' ');
    return blank != std::string::npos ? line.substr(blank + 1) : std::string();
}

// Writes what belongs between a block's braces, in the order readBlock needs: sheet flag and grid
// before the frames. The first frame decides for the whole animation whether it is a sheet.
void Animation::writeBody(std::ostream& stream) const
{
    if (m_frames.empty())
        return;
    const AnimationFrame* first = m_frames.begin()->second;
    const bool sheet = dynamic_cast<const SpriteSheetAnimationFrame*>(first) != nullptr;
    stream << "isSpriteSheet " << (sheet ? "1" : "0") << "\n";
    if (sheet)
    {
        const kinra::Vector2<int> grid = first->getSheetGrid();
        stream << "fileSubRectNumber " << grid.x << " " << grid.y << "\n";
    }
    stream << "loops " << m_loops << "\n";
    stream << "Frame " << m_frameCount << "\n";
    stream << "{\n";
    for (const auto& entry : m_frames)
        entry.second->print(stream);
    stream << "}\n";
}

std::ostream& operator<<(std::ostream& stream, const Animation& animation)
{
    animation.writeBody(stream);
    return stream;
}

// The stream has to stand past the block's header and its "{".
std::istream& operator>>(std::istream& stream, Animation& animation)
{
    animation.read(stream);
    return stream;
}

} // namespace ombel
