#ifndef DATAGEN_ROWS_TABLEENTRIES_H
#define DATAGEN_ROWS_TABLEENTRIES_H

#include "datagen/AssetRow.h"

#include <cstddef>
#include <vector>

namespace datagen
{

/// The entries the row lists are written in, and their conversion to rows. Paths are below "../../../Data/";
/// names are separated by ",".
namespace table
{

constexpr Figure Humanoid = Figure::Humanoid, Quadruped = Figure::Quadruped, Flyer = Figure::Flyer,
                 Crawler = Figure::Crawler, Tentacle = Figure::Tentacle, Blob = Figure::Blob, Item = Figure::Item,
                 Prop = Figure::Prop, Effect = Figure::Effect, Ui = Figure::Ui;
constexpr AssetKind File = AssetKind::AnimationFile, Folder = AssetKind::AnimationFolder,
                    Atlas = AssetKind::AnimationAtlas;

/// A picture's size and where its figure stands (a row's ground, figureHeight and figureWidth, described with
/// AssetRow's): ground, the picture row the figure stands on, its lowest drawn row the row above it, 0 for a figure
/// that fills the picture; figureHeight and figureWidth, the size of the picture whose figure's size it keeps, 0 for
/// as tall as fits and for the picture's width; figureShift, px the figure's centre line lies right of the
/// picture's. Built through the constructor, so that an entry still written with two bare ints does not compile.
struct Size
{
    constexpr Size(int width, int height, int ground = 0, int figureHeight = 0, int figureWidth = 0,
                   int figureShift = 0, int biteBelow = 0)
        : width(width), height(height), ground(ground), figureHeight(figureHeight), figureWidth(figureWidth),
          figureShift(figureShift), biteBelow(biteBelow)
    {
    }

    int width;
    int height;
    int ground;
    int figureHeight;
    int figureWidth;
    int figureShift;
    int biteBelow;
};

/// An image: its size; more than one state stacks that many button states vertically.
struct ImageEntry
{
    const char* path;
    const char* names;
    Figure figure;
    Size size;
    int states = 1;
    Rgba colour{};                   ///< the picture's own key colour, when what it shows has one
    AllyLook look = AllyLook::Robed; ///< an ally's figure
};

/// An animation: frame size and count, loops (-1 for ever, 1 once), pause in ms, action shown, and whether the
/// unflipped art faces left.
struct AnimationEntry
{
    AssetKind kind;
    const char* path;
    const char* name;
    Figure figure;
    Size size;
    int frames;
    int loops;
    int pause;
    const char* action;
    bool facesLeft = false;
    Rgba colour{};
};

/// A sound: loaded by the resource manager (true) or read by the game's own sound players.
struct SoundEntry
{
    const char* path;
    const char* names;
    bool managed;
};

struct MusicEntry
{
    const char* path;
    const char* names;
};

struct VideoEntry
{
    const char* path;
};

struct FontEntry
{
    const char* path;
    const char* names;
};

/// Appends the row of one entry. A picture of an item figure has the item role; one of a creature figure (humanoid,
/// quadruped, flyer, crawler, tentacle, blob) the role given; any other the scenery role.
void add(std::vector<AssetRow>& rows, const ImageEntry& entry, Role creatures);
void add(std::vector<AssetRow>& rows, const AnimationEntry& entry, Role creatures);
void add(std::vector<AssetRow>& rows, const SoundEntry& entry, Role creatures);
void add(std::vector<AssetRow>& rows, const MusicEntry& entry, Role creatures);
void add(std::vector<AssetRow>& rows, const VideoEntry& entry, Role creatures);
void add(std::vector<AssetRow>& rows, const FontEntry& entry, Role creatures);

/// Appends the rows of a list of entries, in order.
template <typename Entry, std::size_t Count>
void add(std::vector<AssetRow>& rows, const Entry (&entries)[Count], Role creatures = Role::Scenery)
{
    for (const Entry& entry : entries)
        add(rows, entry, creatures);
}

} // namespace table

} // namespace datagen

#endif
