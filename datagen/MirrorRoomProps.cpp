#include "datagen/MirrorRoomProps.h"

#include <algorithm>
#include <string>

namespace datagen
{

namespace
{

const Rgba Silver{214, 226, 236, 255};
const Rgba Shine{250, 252, 255, 255};
const Rgba Drape{150, 30, 48, 255};
const Rgba Fold{104, 18, 32, 255};
const Rgba Rail{70, 52, 40, 255};
const Rgba Wood{128, 88, 50, 255};
const Rgba Seam{78, 52, 28, 255};
const Rgba Hole{14, 10, 10, 255};

/// The curtain covers this band of its picture: the rows that lie over the window.
constexpr float CurtainBand = 40.f;

void mirror(Canvas& canvas, Rgba frame)
{
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    canvas.fillRect(0.f, 0.f, w, h, frame);
    canvas.fillRect(3.f, 3.f, w - 6.f, h - 6.f, Silver);
    canvas.fillRect(w / 2.f - 1.f, 6.f, 2.f, h - 12.f, Shine);
}

/// openness 0: drawn across the whole width; 1: gathered in a fifth at each side.
void curtain(Canvas& canvas, float openness)
{
    const float w = static_cast<float>(canvas.width());
    canvas.fillRect(0.f, 0.f, w, 4.f, Rail);
    const float side = w / 2.f * (1.f - 0.8f * std::clamp(openness, 0.f, 1.f));
    for (const float left : {0.f, w - side})
    {
        canvas.fillRect(left, 4.f, side, CurtainBand, Drape);
        for (float fold = left + 6.f; fold < left + side - 2.f; fold += 12.f)
            canvas.fillRect(fold, 4.f, 3.f, CurtainBand, Fold);
    }
}

/// openness 0: the closed hatch; 1: swung up against the wall, the hole below it.
void trapDoor(Canvas& canvas, float openness)
{
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    const float hatchW = w * 0.6f;
    const float hatchH = h * 0.6f;
    const float x = (w - hatchW) / 2.f;
    const float y = h - hatchH - 8.f;
    canvas.fillRect(x - 4.f, y - 4.f, hatchW + 8.f, hatchH + 8.f, Seam);
    canvas.fillRect(x, y, hatchW, hatchH, Hole);
    // The hatch hinges on its top edge: it shortens as it swings up.
    const float shown = hatchH * (1.f - std::clamp(openness, 0.f, 1.f));
    if (shown < 1.f)
        return;
    canvas.fillRect(x, y, hatchW, shown, Wood);
    for (float plank = x + 12.f; plank < x + hatchW - 4.f; plank += 12.f)
        canvas.fillRect(plank, y, 2.f, shown, Seam);
}

float progress(int index, int frames)
{
    return frames > 1 ? static_cast<float>(index) / static_cast<float>(frames - 1) : 0.f;
}

} // namespace

bool MirrorRoomProps::draw(const AssetRow& row, int index, Rgba key, Canvas& canvas)
{
    const std::string name = row.names.empty() ? std::string() : row.names.front();
    if (name == "mir")
        mirror(canvas, key);
    else if (name == "Rideau1")
        curtain(canvas, 0.f);
    else if (name == "Rideau")
        curtain(canvas, progress(index, row.frames));
    else if (name == "Rideau_Inverse")
        curtain(canvas, 1.f - progress(index, row.frames));
    else if (name == "Trappe")
        trapDoor(canvas, progress(index, row.frames));
    else
        return false;
    return true;
}

} // namespace datagen
