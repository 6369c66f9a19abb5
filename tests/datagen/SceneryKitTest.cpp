#include "datagen/SceneryKit.h"

#include "datagen/AssetTable.h"
#include "datagen/PictureProducer.h"
#include "levelnumbers/Stalactites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace
{

// The first level's falling boulder: its picture, drawn centred on its round body, inks every pixel inside the
// body's circle, whichever way the shake turns it.
TEST(SceneryKitTest, TheFallingBouldersPictureCoversItsRoundBody)
{
    const auto& rows = datagen::AssetTable::standard().rows();
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [](const datagen::AssetRow& r)
                                  { return std::find(r.names.begin(), r.names.end(), "Stalactite") != r.names.end(); });
    ASSERT_NE(row, rows.end());
    const datagen::Canvas picture = datagen::PictureProducer::picture(*row);
    const float radius = levelnumbers::stalactites::BoulderRadius;
    const float cx = static_cast<float>(picture.width()) / 2.f;
    const float cy = static_cast<float>(picture.height()) / 2.f;
    int inside = 0;
    int bare = 0;
    std::string example;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
        {
            // Pixels wholly inside the circle less a pixel's width (the edge's smoothing).
            const float dx = static_cast<float>(x) + 0.5f - cx;
            const float dy = static_cast<float>(y) + 0.5f - cy;
            if (std::hypot(dx, dy) > radius - 1.f)
                continue;
            ++inside;
            if (picture.at(x, y).a == 0 && bare++ == 0)
                example = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    EXPECT_GT(inside, 0) << "the picture is " << picture.width() << " x " << picture.height();
    EXPECT_EQ(bare, 0) << "of " << inside << " px inside the body's circle undrawn, the first at " << example;
}

} // namespace
