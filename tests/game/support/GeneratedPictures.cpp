#include "support/GeneratedPictures.h"

#include "Core/DataManager.h"
#include "datagen/AssetTable.h"
#include "datagen/PictureProducer.h"
#include "graphics/Animation.h"
#include "graphics/Sprite.h"
#include "support/EntitySupport.h"
#include "support/Ink.h"

#include <cmath>
#include <map>

namespace testsupport
{

const datagen::AssetRow* generatedRow(const std::string& name)
{
    static const std::map<std::string, const datagen::AssetRow*> byName = []()
    {
        std::map<std::string, const datagen::AssetRow*> rows;
        for (const datagen::AssetRow& row : datagen::AssetTable::standard().rows())
            for (const std::string& registered : row.names)
                rows.emplace(registered, &row);
        return rows;
    }();
    const auto found = byName.find(name);
    return found != byName.end() ? found->second : nullptr;
}

void registerGenerated(const datagen::AssetRow& row)
{
    for (const std::string& name : row.names)
    {
        if (row.kind == datagen::AssetKind::Image)
            registerFakeImage(name, static_cast<unsigned>(row.width), static_cast<unsigned>(row.height));
        else if (row.kind == datagen::AssetKind::AnimationFile || row.kind == datagen::AssetKind::AnimationFolder ||
                 row.kind == datagen::AssetKind::AnimationAtlas)
        {
            registerFakeAnimation(name, row.frames, static_cast<float>(row.pause), static_cast<unsigned>(row.width),
                                  static_cast<unsigned>(row.height));
            ombel::DataManager::getInstance()->getAnimation(name, "")->setLoops(row.loops);
        }
    }
}

void registerAllGenerated()
{
    for (const datagen::AssetRow& row : datagen::AssetTable::standard().rows())
        if (row.kind == datagen::AssetKind::Image || row.kind == datagen::AssetKind::AnimationFile ||
            row.kind == datagen::AssetKind::AnimationFolder || row.kind == datagen::AssetKind::AnimationAtlas)
            registerGenerated(row);
}

std::vector<Ink> inkOfFrames(const datagen::AssetRow& row)
{
    std::vector<Ink> inks;
    if (row.kind == datagen::AssetKind::Image)
        inks.push_back(Ink::of(datagen::PictureProducer::picture(row)));
    else
        for (int i = 0; i < row.frames; ++i)
            inks.push_back(Ink::of(datagen::PictureProducer::frame(row, i)));
    return inks;
}

Placement placementOf(const ombel::Sprite& sprite)
{
    const kinra::Vector2<int> size = sprite.getDimensions();
    const float scale = std::fabs(sprite.getScale().y);
    const float top = sprite.getPosition(1).y - sprite.getRelativeOrigin().y * static_cast<float>(size.y) * scale;
    return Placement{top, scale, size.y};
}

WorldBox worldBoxOf(const ombel::Sprite& sprite, const Ink& ink)
{
    const kinra::Vector2<int> size = sprite.getDimensions();
    const float scaleX = std::fabs(sprite.getScale().x);
    const Placement placement = placementOf(sprite);
    const float left = sprite.getPosition(1).x - sprite.getRelativeOrigin().x * static_cast<float>(size.x) * scaleX;
    const int first = sprite.isFlipX() ? size.x - 1 - ink.right : ink.left;
    const int last = sprite.isFlipX() ? size.x - 1 - ink.left : ink.right;
    return WorldBox{left + scaleX * static_cast<float>(first), left + scaleX * static_cast<float>(last + 1),
                    placement.top + placement.rowHeight * static_cast<float>(ink.top),
                    placement.top + placement.rowHeight * static_cast<float>(ink.bottom + 1)};
}

} // namespace testsupport
