/*
 * Builds images and animation frames in a DataManager from atlas text. Both readers loop over
 * AtlasCursor::next, which absorbs placement lines, finds or loads the page, remembers the region
 * name, and returns each line that is not a placement line to the loop. The index line closes a
 * region: only there is an image or frame made, from the page, name and placement gathered so far,
 * so it must come after the region's other lines. Placement carries over from region to region,
 * while the name is cleared at each index line.
 */
#include "Core/AtlasReader.h"

#include "Core/DataManager.h"
#include "Core/Image.h"
#include "graphics/Animation.h"
#include "graphics/SpriteSheetAnimationFrame.h"
#include "graphics/SpriteSheetFrame.h"

#include "utils/LoadFailure.h"
#include "utils/Logger.h"
#include "utils/StringFunctions.h"
#include "utils/TextBlock.h"

#include <filesystem>
#include <fstream>

namespace ombel
{

bool AtlasReader::read(std::istream& stream, std::string& line)
{
    if (!tools::hasMoreLines(stream))
        return false;
    tools::getLine(stream, line);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

// Keys are sought anywhere in the line, not just at its start, so a region name that contains a
// key is taken for that key's kind; only a line with none of them is a RegionName.
AtlasReader::Kind AtlasReader::classify(const std::string& line, bool animationAtlas)
{
    struct Key
    {
        const char* text;
        Kind kind;
        bool animationOnly;
    };
    static const Key keys[] = {
        {"png", Page, false},          {"repeat", Repeat, true},  {"pause", Pause, true},  {"format", Format, false},
        {"filter", Filter, false},     {"rotate", Rotate, false}, {"xy", Position, false}, {"size", Size, false},
        {"orig", OriginalSize, false}, {"offset", Offset, false}, {"index", Index, false},
    };
    for (const Key& key : keys)
    {
        if (key.animationOnly && !animationAtlas)
            continue;
        if (line.find(key.text) != std::string::npos)
            return key.kind;
    }
    return RegionName;
}

bool AtlasReader::valueText(const std::string& line, std::string& text)
{
    const std::string::size_type colon = line.find(':');
    if (colon == std::string::npos || colon + 2 > line.size())
        return false;
    text = line.substr(colon + 2);
    return true;
}

void AtlasReader::readInt(const std::string& line, int& number)
{
    std::string text;
    if (valueText(line, text))
        tools::fromString(number, text, std::dec);
}

void AtlasReader::readFloat(const std::string& line, float& number)
{
    std::string text;
    if (valueText(line, text))
        tools::fromString(number, text, std::dec);
}

void AtlasReader::readPair(const std::string& line, kinra::Vector2<int>& pair)
{
    std::string text;
    if (!valueText(line, text))
        return;
    // Sought in the whole line, so the second number starts two past it: in "size: 32, 48" the
    // comma is at 8 and "48" starts at 10. Without a comma neither number is touched.
    const std::string::size_type comma = line.find(',');
    if (comma == std::string::npos)
        return;
    tools::fromString(pair.x, text, std::dec);
    if (comma + 2 <= line.size())
        tools::fromString(pair.y, line.substr(comma + 2), std::dec);
}

void AtlasReader::readRotation(const std::string& line, float& rotation)
{
    std::string text;
    if (valueText(line, text))
        rotation = text == "true" ? -90.f : 0.f;
}

std::string AtlasReader::pagePath(const std::string& atlasPath, const std::string& pageLine)
{
    std::string::size_type separator = atlasPath.rfind('/');
    if (separator == std::string::npos)
        separator = atlasPath.rfind('\\');
    if (separator == std::string::npos)
        return pageLine;
    return atlasPath.substr(0, separator) + "/" + pageLine;
}

AtlasReader::AtlasReader(DataManager& manager, const std::string& group) : m_manager(manager), m_group(group) {}

namespace
{

/// The placement of an atlas region; each value holds until a later line of its kind changes it.
struct AtlasPlacement
{
    float rotation = 0.f;
    kinra::Vector2<int> position;
    kinra::Vector2<int> size;
    kinra::Vector2<int> originalSize;
    kinra::Vector2<int> offset;

    /// Reads a placement line; false for a line of another kind.
    bool read(AtlasReader::Kind kind, const std::string& line)
    {
        switch (kind)
        {
            case AtlasReader::Rotate:
                AtlasReader::readRotation(line, rotation);
                return true;
            case AtlasReader::Position:
                AtlasReader::readPair(line, position);
                return true;
            case AtlasReader::Size:
                AtlasReader::readPair(line, size);
                return true;
            case AtlasReader::OriginalSize:
                AtlasReader::readPair(line, originalSize);
                return true;
            case AtlasReader::Offset:
                AtlasReader::readPair(line, offset);
                return true;
            // The placement kinds end here; returning false lets AtlasCursor::next pass the line
            // on.
            default:
                return false;
        }
    }

    /// Gives frame the sizes, offset and rotation, and the page it is cut from.
    template <typename Frame>
    void apply(Frame& frame, const tools::SharedCounted<Resource>& page) const
    {
        // Position is not set here: the two frame types name that setter differently, so each
        // reader calls its own before apply.
        frame.setSize(size);
        frame.setOriginalSize(originalSize);
        frame.setOffset(offset);
        frame.setRotation(rotation);
        frame.setImage(page);
    }
};

/// The page named by a page line: the image of that name, else the page file beside the atlas, loaded now
/// (loadedHere tells which).
tools::SharedCounted<Resource> atlasPage(DataManager& manager, const std::string& atlas, const std::string& line,
                                         const std::string& group, bool& loadedHere)
{
    loadedHere = false;
    tools::SharedCounted<Resource> page = manager.getImage(line);
    if (!page)
    {
        // The load result is not examined; looking the name up again tells whether it worked. On
        // failure page stays empty, loadedHere stays false and the readers make nothing until a
        // later page line succeeds.
        manager.loadImage(line, AtlasReader::pagePath(atlas, line), nullptr, false, group);
        page = manager.getImage(line);
        loadedHere = static_cast<bool>(page);
    }
    return page;
}

/// What both atlas readers keep while they walk the lines: the page, the region's name and its placement.
struct AtlasCursor
{
    tools::SharedCounted<Resource> page;
    std::string regionName;
    AtlasPlacement placement;
    /// Whether the last page line loaded its page here.
    bool pageLoadedHere = false;

    /// Reads the next line that is not a placement line (those are taken into the placement) into line, with its
    /// kind; a page line finds or loads the page, a region-name line names the region. False at the end.
    bool next(std::istream& stream, bool animationAtlas, DataManager& manager, const std::string& file,
              const std::string& group, std::string& line, AtlasReader::Kind& kind)
    {
        while (AtlasReader::read(stream, line))
        {
            kind = AtlasReader::classify(line, animationAtlas);
            if (placement.read(kind, line))
                continue;
            if (kind == AtlasReader::Page)
                page = atlasPage(manager, file, line, group, pageLoadedHere);
            else if (kind == AtlasReader::RegionName)
                regionName = line;
            return true;
        }
        return false;
    }
};

} // namespace

bool AtlasReader::readSpriteSheet(const std::string& file)
{
    std::ifstream stream;
    std::error_code error;
    // Opening a directory as a stream can succeed on some platforms, so it is ruled out first; the
    // error_code form keeps a failed query from throwing.
    if (!std::filesystem::is_directory(file, error))
        stream.open(file);
    if (!stream.is_open())
    {
        tools::Logger::print(stdout, "Unable to load spritesheet %s\n", file.c_str());
        tools::LoadFailure::report("sprite sheet", file);
        return false;
    }

    AtlasCursor cursor;
    // Kept across regions: an index line that does not parse reuses the number of the region
    // before.
    int index = 0;
    std::string line;
    Kind kind = RegionName;
    while (cursor.next(stream, false, m_manager, file, m_group, line, kind))
    {
        switch (kind)
        {
            case AtlasReader::Index:
            {
                AtlasReader::readInt(line, index);
                // With region "hero", index 3 gives "hero3" and index -1 plain "hero". The name is
                // copied before the cursor's is cleared, so a skipped region leaves no name behind
                // either.
                const std::string name = index != -1 ? cursor.regionName + std::to_string(index) : cursor.regionName;
                cursor.regionName.clear();
                // Null when there is no page or the page is not an Image; the region is then
                // passed over and reading goes on.
                Image* pageImage = dynamic_cast<Image*>(cursor.page.get());
                if (pageImage == nullptr || m_manager.containsImage(name))
                    break;
                auto* frame = new SpriteSheetFrame();
                frame->setName(name);
                frame->setPosition(cursor.placement.position);
                cursor.placement.apply(*frame, cursor.page);
                frame->updateTextureRect();
                auto* region = new Image(pageImage, frame);
                pageImage->addRegionImage(region);
                m_manager.registerName(name, m_group, true);
                m_manager.insertImage(name, region);
                break;
            }
            default:
                break;
        }
    }
    // Also true when the file held no usable region; only a failed open gives false.
    return true;
}

AtlasReader::AnimationSheet AtlasReader::readAnimationSheet(std::istream& stream, const std::string& file)
{
    AnimationSheet sheet;
    AtlasCursor cursor;
    int index = 0;
    float pause = 33.f;
    float fixedPause = -1.f;
    // -2 stands for no repeat line seen for this region; -1 and above are taken as given, so -1
    // can be asked for explicitly.
    int regionLoops = -2;
    int defaultLoops = -1;
    std::string line;
    Kind kind = RegionName;
    while (cursor.next(stream, true, m_manager, file, m_group, line, kind))
    {
        switch (kind)
        {
            case AtlasReader::Page:
                if (cursor.pageLoadedHere)
                    sheet.loadedPage = line;
                break;
            case AtlasReader::Repeat:
                // Before a region name, that is at the top or between an index line and the next
                // name, the line sets the default for later animations; after a name it sets that
                // region alone.
                AtlasReader::readInt(line, cursor.regionName.empty() ? defaultLoops : regionLoops);
                break;
            case AtlasReader::Pause:
                AtlasReader::readFloat(line, pause);
                // The word may stand anywhere in the line; the pause just read then becomes the
                // default of the animation, if this region creates it.
                if (line.find("fixed") != std::string::npos)
                    fixedPause = pause;
                break;
            case AtlasReader::Index:
            {
                AtlasReader::readInt(line, index);
                const std::string& regionName = cursor.regionName;
                if (cursor.page)
                {
                    // Regions that share a name feed one animation, so loops and default pause are
                    // taken from the region that creates it and later ones add frames only.
                    Animation* animation = m_manager.getAnimation(regionName);
                    if (animation == nullptr)
                    {
                        animation = new Animation();
                        if (fixedPause != -1.f)
                            animation->setDefaultPause(fixedPause);
                        animation->setName(regionName);
                        // With a default of 3, regionLoops -2 gives 3, while -1 gives -1.
                        animation->setLoops(regionLoops >= -1 ? regionLoops : defaultLoops);
                        m_manager.addAnimation(regionName, animation);
                        m_manager.registerName(regionName, m_group, false);
                        sheet.animations.push_back(regionName);
                    }
                    if (animation->getFrames().count(index) == 0)
                    {
                        auto* frame = new SpriteSheetAnimationFrame(index);
                        frame->setSheetPosition(cursor.placement.position);
                        cursor.placement.apply(*frame, cursor.page);
                        // An animation's default pause wins over the region's own; 33 is used when
                        // neither was given.
                        frame->setPause(animation->getDefaultPause() != -1.f ? animation->getDefaultPause() : pause);
                        frame->updateTextureRect();
                        animation->addFrame(index, frame);
                    }
                }
                // Region settings go back to their starting values here; defaultLoops, index and
                // the placement carry on into the next region. regionName refers to the cursor's
                // string, so it must not be read past this point.
                cursor.regionName.clear();
                pause = 33.f;
                regionLoops = -2;
                fixedPause = -1.f;
                break;
            }
            default:
                break;
        }
    }
    return sheet;
}

} // namespace ombel
