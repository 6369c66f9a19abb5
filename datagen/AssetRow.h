#ifndef DATAGEN_ASSETROW_H
#define DATAGEN_ASSETROW_H

#include "datagen/Rgba.h"

#include <string>
#include <vector>

namespace datagen
{

/// What a generated file is, and so which producer writes it.
enum class AssetKind
{
    Image,           ///< one PNG; frames > 1 stacks that many button states vertically
    AnimationFile,   ///< animation text file (any extension or none) with one PNG per frame beside it
    AnimationFolder, ///< folder holding "infoAnim" and one PNG per frame
    AnimationAtlas,  ///< animation atlas with its one page "<name>_page.png"
    Sound,
    Music,
    Video,
    Font,
    LevelList,    ///< the level list naming the section files
    LevelSection, ///< a level-section key-value file
    Svg           ///< a screen's collision shapes
};

/// Silhouette family a picture is drawn with.
enum class Figure
{
    None,
    Humanoid,
    Quadruped,
    Flyer,
    Crawler,
    Tentacle,
    Blob,
    Item,
    Prop,
    Effect,
    Ui
};

/// Whom a picture shows, so that they read apart: the hero, an enemy (the boss included), an ally, an item the
/// hero picks up or carries, or anything else (menus, props, effects).
enum class Role
{
    Scenery,
    Hero,
    Enemy,
    Ally,
    Item
};

/// The allies the hero talks to, each drawn in a look of its own (build, dress, head gear, what it holds); the
/// others share the robed one.
enum class AllyLook
{
    Robed,
    OldLady,
    Blacksmith,
    Peasant,
    Nanmor,
    Archer
};

/// One file the game loads: path exactly as the game's code spells it (a byte string), the resource names it is
/// registered under, the loader that reads it and the sizes and counts its users rely on.
struct AssetRow
{
    AssetKind kind = AssetKind::Image;
    std::string path;
    std::vector<std::string> names;
    std::string loader;
    Figure figure = Figure::None;
    int width = 0;  ///< pictures: frame width; videos: frame width
    int height = 0; ///< pictures: frame height (a button's whole image for stacked states)
    /// Pictures of a figure FigureKit draws: the picture row the figure stands on, so that its lowest drawn row is
    /// the row above it (1..height), measured on its idle pose and kept for every frame of every action; 0 for a
    /// figure drawn into the whole picture, feet near its bottom edge.
    int ground = 0;
    /// With a ground: the height of the picture whose figure's size this one keeps (its units and limbs scaled as in
    /// a picture of this row's width and that height); 0 for as tall as fits, min(height, round(ground / 0.97)): the
    /// whole picture's size for a figure standing about where it would stand in it, smaller for one standing higher,
    /// so that its top (unit y 0) stays inside the picture. What rises above that (a jump, a weapon raised) may need
    /// a smaller figure height.
    int figureHeight = 0;
    /// With a ground: the width of the picture whose figure's size this one keeps, 0 for this row's width.
    int figureWidth = 0;
    /// With a ground: px the figure's centre line lies right of the picture's in the unflipped art, for a figure the
    /// game places off its body's centre.
    int figureShift = 0;
    /// With a ground: rows below it a quadruped's attack reaches with its jaws, its head lowered (0: the head
    /// thrusts level).
    int biteBelow = 0;
    int frames = 0; ///< animations: frame count; images: stacked states
    int loops = -1; ///< animations: play count, -1 for ever
    int pause = 0;  ///< animations: milliseconds a frame
    std::string action;
    bool facesLeft = false; ///< unflipped art faces toward smaller x
    Role role = Role::Scenery;
    Rgba colour{}; ///< the key colour when opaque; else it comes from the role, the figure and the path
    AllyLook look = AllyLook::Robed; ///< an ally's figure
};

const char* kindName(AssetKind kind);
const char* figureName(Figure figure);
const char* roleName(Role role);

} // namespace datagen

#endif
