/*
 * Links the asset generator's table to the tests: rows are found by name and registered as fake
 * images or animations of the right size, and the ink of their frames is read from the generator.
 * The rest turns ink, sprites, recorded draws and physics bodies into world boxes of one form, so
 * that they can be compared side by side. Sizes come from the table and the sprite, so no texture
 * is needed.
 */
#include "support/GeneratedPictures.h"

#include "Core/DataManager.h"
#include "Physics/BoundingConvex.h"
#include "Physics/BoundingShape.h"
#include "Physics/PhysicObject.h"
#include "datagen/AssetTable.h"
#include "datagen/PictureProducer.h"
#include "game/entities/EntityDraw.h"
#include "graphics/Animation.h"
#include "graphics/Sprite.h"
#include "support/EntitySupport.h"
#include "support/Ink.h"
#include "tests/shared/DrawnInk.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace testsupport
{

const datagen::AssetRow* generatedRow(const std::string& name)
{
    // Built at the first call and kept. It holds pointers to the table's own rows, not copies, and
    // emplace keeps the first row when two of them list the same name.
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
    // A row may go by several names, and each is registered on its own. Kinds other than images
    // and animations register nothing.
    for (const std::string& name : row.names)
    {
        if (row.kind == datagen::AssetKind::Image)
            registerFakeImage(name, static_cast<unsigned>(row.width), static_cast<unsigned>(row.height));
        else if (row.kind == datagen::AssetKind::AnimationFile || row.kind == datagen::AssetKind::AnimationFolder ||
                 row.kind == datagen::AssetKind::AnimationAtlas)
        {
            registerFakeAnimation(name, row.frames, static_cast<float>(row.pause), static_cast<unsigned>(row.width),
                                  static_cast<unsigned>(row.height));
            // The loop count is not among the arguments of registerFakeAnimation, so it is set on
            // the animation once that is registered.
            ombel::DataManager::getInstance()->getAnimation(name, "")->setLoops(row.loops);
        }
    }
}

void registerEveryGenerated()
{
    for (const datagen::AssetRow& row : datagen::AssetTable::standard().rows())
        if (row.kind == datagen::AssetKind::Image || row.kind == datagen::AssetKind::AnimationFile ||
            row.kind == datagen::AssetKind::AnimationFolder || row.kind == datagen::AssetKind::AnimationAtlas)
            registerGenerated(row);
}

std::vector<Ink> inkOfFrames(const datagen::AssetRow& row)
{
    std::vector<Ink> inks;
    // An image gives exactly one entry and an animation one per frame, in frame order; a row of 0
    // frames gives an empty list.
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
    // The origin is a fraction of the height. At y 300, with origin 0.5, height 80 and scale 2,
    // the top is 300 - 0.5 * 80 * 2 = 220. The scale's sign is dropped above, so a negative one
    // gives the same top.
    const float top = sprite.getPosition(1).y - sprite.getRelativeOrigin().y * static_cast<float>(size.y) * scale;
    return Placement{top, scale, size.y};
}

WorldBox worldBoxOf(const ombel::Sprite& sprite, const Ink& ink)
{
    // The picture's pixels to the world as the game places the sprite (sizes alone: the tests' pictures have no
    // texture).
    const kinra::Vector2<int> size = sprite.getDimensions();
    const sf::Transform map =
        drawnink::pictureToWorld(sf::Vector2f(sprite.getPosition(1).x, sprite.getPosition(1).y),
                                 sf::Vector2f(static_cast<float>(size.x), static_cast<float>(size.y)),
                                 sf::Vector2f(sprite.getRelativeOrigin().x, sprite.getRelativeOrigin().y),
                                 sprite.getScale(), sprite.getRotation(), sprite.isFlipX());
    const drawnink::Box box = drawnink::boxOf(map, ink.left, ink.top, ink.right, ink.bottom);
    return WorldBox{box.left, box.right, box.top, box.bottom};
}

WorldBox worldBoxOf(const DrawRecord& drawn, const Ink& ink)
{
    sf::Transform map;
    // Scaling applies to the ink first and the position is added after it: ink at x 10, scaled by
    // 2 and drawn at 100, lands at 120.
    map.translate(drawn.position.x, drawn.position.y).scale(drawn.scale.x, drawn.scale.y);
    const drawnink::Box box = drawnink::boxOf(map, ink.left, ink.top, ink.right, ink.bottom);
    return WorldBox{box.left, box.right, box.top, box.bottom};
}

WorldBox bodyBoxOf(const kinra::PhysicObject& body)
{
    kinra::BoundingShape* shape = nullptr;
    body.getBoundingShapeTo(shape);
    std::vector<kinra::Vector2<float>> points;
    if (const kinra::BoundingConvex* convex = kinra::BoundingConvex::asConvex(shape))
        convex->getWorldPoints(points);
    // Without convex points the body is taken as a circle and its enclosing square is returned:
    // centre (100, 50) and radius 20 give 80 to 120 across and 30 to 70 down.
    if (points.empty())
    {
        const kinra::Vector2<float> centre = body.getPosition();
        const float radius = body.getRadius();
        return WorldBox{centre.x - radius, centre.x + radius, centre.y - radius, centre.y + radius};
    }
    // Starts from the first point rather than from zero, which would stretch the box to the
    // world's origin.
    WorldBox box{points.front().x, points.front().x, points.front().y, points.front().y};
    for (const kinra::Vector2<float>& point : points)
    {
        box.left = std::min(box.left, point.x);
        box.right = std::max(box.right, point.x);
        box.top = std::min(box.top, point.y);
        box.bottom = std::max(box.bottom, point.y);
    }
    return box;
}

float beyondBox(const WorldBox& body, const WorldBox& box)
{
    // The largest overhang of the four sides wins. A body from 10 to 50 against a box from 12 to
    // 60 gives 2 on the left and -10 on the right, so 2 across; a negative result means the body
    // lies inside with that much room.
    return std::max({box.left - body.left, body.right - box.right, box.top - body.top, body.bottom - box.bottom});
}

} // namespace testsupport
