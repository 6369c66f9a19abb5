/*
 * Computes the display's positions from the view centre and picture sizes, as offsets from the
 * top-left corner of a 1280 by 720 view; it draws nothing and keeps no state.
 */
#include "game/states/HudLayout.h"

HudLayout layoutHud(kinra::Vector2<float> viewCentre, const HudPictureSizes& sizes, int health, bool hasBow, int arrows)
{
    const float ox = viewCentre.x - 640.f;
    const float oy = viewCentre.y - 360.f;
    HudLayout layout;
    // Health of 0 or less gives no heart. With ox 0 and a heart 60 wide, three hearts stand at x
    // 40, 90 and 140.
    for (int i = 0; i < health; ++i)
    {
        layout.hearts.emplace_back(ox + static_cast<float>(sizes.heartWidth) / 1.5f + 50.f * static_cast<float>(i),
                                   oy + static_cast<float>(sizes.heartHeight / 2) + 10.f);
    }
    layout.showArrows = hasBow;
    layout.fullArrowIcon = arrows != 0;
    layout.arrowIcon = kinra::Vector2<float>(ox + 250.f, oy + static_cast<float>(sizes.arrowHeight) / 1.75f);
    layout.arrowCount = kinra::Vector2<float>(layout.arrowIcon.x - 25.f, oy + 20.f);
    layout.fpsCounter = kinra::Vector2<float>(ox + 1200.f, oy + 15.f);
    return layout;
}
