#ifndef GAME_HUDLAYOUT_H
#define GAME_HUDLAYOUT_H

#include "Physics/Vector2.h"

#include <vector>

/// Where the head-up display puts its pieces for one frame, in world coordinates.
struct HudLayout
{
    /// One per health point.
    std::vector<kinra::Vector2<float>> hearts;
    /// The arrow icon and count are shown (the player has the bow).
    bool showArrows = false;
    /// The full icon (arrows left) rather than the empty one.
    bool fullArrowIcon = false;
    kinra::Vector2<float> arrowIcon;
    kinra::Vector2<float> arrowCount;
    kinra::Vector2<float> fpsCounter;
};

/// The arrow count's character size, in pixels.
constexpr unsigned int ArrowCountCharacterSize = 25;

/// The sizes the layout depends on, in whole pixels as the sprites report them.
struct HudPictureSizes
{
    int heartWidth = 0;
    int heartHeight = 0;
    int arrowHeight = 0;
};

/// The layout for the view centred on viewCentre: the view's top-left corner (ox, oy) is the centre minus
/// (640, 360); hearts at (ox + heart width / 1.5 + 50 i, oy + heart height / 2 (whole) + 10), the arrow icon at
/// (ox + 250, oy + arrow height / 1.75), its count at (ox + 225, oy + 20), the frame counter at (ox + 1200, oy + 15).
HudLayout layoutHud(kinra::Vector2<float> viewCentre, const HudPictureSizes& sizes, int health, bool hasBow,
                    int arrows);
/// The maze's stars for the view centred on viewCentre: one per maze arrow begun (a stock of 1.5 shows two), at
/// (ox + 300 + 20 i, oy + 15); none for a stock that is not finite.
std::vector<kinra::Vector2<float>> layoutMazeStars(kinra::Vector2<float> viewCentre, float mazeArrows);

#endif
