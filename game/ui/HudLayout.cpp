/*
 * Turns the view centre, picture sizes and player counts into head-up display positions; it draws
 * nothing and keeps no state.
 */
#include "game/ui/HudLayout.h"

#include <cmath>

HudLayout layoutHud(kinra::Vector2<float> viewCentre, const HudPictureSizes& sizes, int health, bool hasBow, int arrows)
{
    const float ox = viewCentre.x - 640.f;
    const float oy = viewCentre.y - 360.f;
    HudLayout layout;
    for (int i = 0; i < health; ++i)
    {
        // The heart height is halved in whole numbers: 48 x 45 pictures put heart 1 at (ox + 82,
        // oy + 32).
        layout.hearts.emplace_back(ox + static_cast<float>(sizes.heartWidth) / 1.5f + 50.f * static_cast<float>(i),
                                   oy + static_cast<float>(sizes.heartHeight / 2) + 10.f);
    }
    layout.showArrows = hasBow;
    layout.fullArrowIcon = arrows != 0;
    layout.arrowIcon = kinra::Vector2<float>(ox + 250.f, oy + static_cast<float>(sizes.arrowHeight) / 1.75f);
    // Uses arrowIcon.x, so the icon has to be placed first.
    layout.arrowCount = kinra::Vector2<float>(layout.arrowIcon.x - 25.f, oy + 20.f);
    layout.fpsCounter = kinra::Vector2<float>(ox + 1200.f, oy + 15.f);
    return layout;
}

std::vector<kinra::Vector2<float>> layoutMazeStars(kinra::Vector2<float> viewCentre, float mazeArrows)
{
    std::vector<kinra::Vector2<float>> stars;
    // A stock of plus infinity would keep the loop below from ending.
    if (!std::isfinite(mazeArrows))
        return stars;
    const float ox = viewCentre.x - 640.f;
    const float oy = viewCentre.y - 360.f;
    for (int i = 0; static_cast<float>(i) < mazeArrows; ++i)
        stars.emplace_back(ox + 300.f + 20.f * static_cast<float>(i), oy + 15.f);
    return stars;
}
