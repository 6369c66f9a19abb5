/*
 * Builds and files the bodies levels put in the physics world, loads and releases their resource
 * rows, and holds back group changes until apply. Sensors and walls share one template and one
 * placing routine. Loading and releasing both switch on a row's kind, so a new kind needs a case
 * in each.
 */
#include "game/levels/LevelKit.h"

#include "Core/DataManager.h"
#include "Physics/ColliderObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/Sensor.h"
#include "game/common/DataPaths.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PlayerScroll.h"
#include "graphics/Sprite.h"
#include "levelnumbers/Level1.h"

#include <algorithm>

namespace
{

const char* const ResourceGroup = "General";
/// The stone wall picture's face (the first level's breakable wall's): its top rows, at most this many (the rows below
/// are clear), and its middle columns, at most this many (the columns beside them are clear).
const int StoneWallFace = levelnumbers::level1::wall::FaceHeight;
const int StoneWallFaceWidth = levelnumbers::level1::wall::FaceWidth;

// Allocates with plain new and keeps no pointer, so the caller owns the result.
template <typename Body>
Body* makeBody(const LevelKit::Shape& shape, const LevelKit::BodyPlace& place)
{
    auto* body = new Body(EnemyKit::makeShape(shape));
    LevelKit::place(*body, place);
    return body;
}

} // namespace

void LevelKit::place(kinra::PhysicObject& body, const BodyPlace& place)
{
    body.setPosition(place.centre, false);
    // The callback and user data are set before the group, so the body is complete when it joins.
    body.collisionCallback = place.callback;
    body.setUserData(place.userData);
    body.setPhysicGroupId(place.group);
}

kinra::Sensor* LevelKit::makeSensor(const Shape& shape, const BodyPlace& place)
{
    return makeBody<kinra::Sensor>(shape, place);
}

kinra::ColliderObject* LevelKit::makeCollider(const Shape& shape, const BodyPlace& place)
{
    return makeBody<kinra::ColliderObject>(shape, place);
}

bool LevelKit::detail::load(const Resource& row)
{
    ombel::DataManager* data = ombel::DataManager::getInstance();
    switch (row.kind)
    {
        case Resource::Kind::Image:
            return data->loadImage(row.name, dataFile(row.file), nullptr, false, ResourceGroup) != nullptr;
        case Resource::Kind::Animation:
            return data->loadAnimation(dataFile(row.file), ResourceGroup);
        case Resource::Kind::Sound:
            return data->loadSound(row.name, dataFile(row.file), ResourceGroup);
    }
    // Reached only for a kind without a case above; it counts as not loaded.
    return false;
}

void LevelKit::detail::unload(const Resource* rows, std::size_t count)
{
    ombel::DataManager* data = ombel::DataManager::getExistingInstance();
    if (data == nullptr)
        return;
    for (std::size_t i = 0; i < count; ++i)
    {
        const Resource& row = rows[i];
        if (!row.released)
            continue;
        switch (row.kind)
        {
            case Resource::Kind::Image:
                data->unloadImage(row.name, nullptr, false);
                break;
            case Resource::Kind::Animation:
                // An animation row has no name, so it is released by the same path that loaded it.
                data->unloadAnimation(dataFile(row.file));
                break;
            case Resource::Kind::Sound:
                data->unloadSound(row.name);
                break;
        }
    }
}

// Lists kept rows too, unlike unload, which skips them.
std::vector<std::string> LevelKit::detail::files(const Resource* rows, std::size_t count)
{
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < count; ++i)
        paths.push_back(dataFile(rows[i].file));
    return paths;
}

// With a picture 100 wide, a face of 60 and a wall 120 wide, the scale is 2 and 20 clear columns
// become 40 units: the sprite starts at wall.x - 100 and its face at wall.x - 60.
std::unique_ptr<ombel::Sprite> LevelKit::stoneWallOver(const Rect& wall)
{
    auto sprite = std::make_unique<ombel::Sprite>(ombel::DataManager::getInstance()->getImage(StoneWall.name));
    const kinra::Vector2<int> size = sprite->getDimensions();
    // The clear columns left of the face, stretched as the face is, lie left of the rectangle.
    float clearLeft = 0.f;
    // An empty picture would make the divisions below divide by zero.
    if (size.x > 0 && size.y > 0)
    {
        const int faceWidth = std::min(size.x, StoneWallFaceWidth);
        const float scaleX = wall.width / static_cast<float>(faceWidth);
        sprite->setScale(scaleX, wall.height / static_cast<float>(std::min(size.y, StoneWallFace)));
        clearLeft = static_cast<float>((size.x - faceWidth) / 2) * scaleX;
    }
    sprite->setPosition(kinra::Vector2<float>(wall.x - wall.width / 2.f - clearLeft, wall.y - wall.height / 2.f), 1);
    return sprite;
}

int LevelKit::onDeathTrapContact(kinra::PhysicObject*, kinra::PhysicObject*)
{
    PlayerScroll* hero = currentScrollPlayer();
    // A further contact during the death would restart the animation and overwrite the stored
    // position.
    if (hero == nullptr || hero->isDying())
        return 0;
    hero->playDeathAnimation();
    hero->deathPosition[0] = hero->x;
    hero->deathPosition[1] = hero->y;
    hero->deathPosition[2] = hero->z;
    if (hero->graphic != nullptr)
        hero->graphic->resumeAnimation();
    return 0;
}

// The group must not be -1: apply reads that value as a removal.
void DeferredBodyChanges::add(kinra::PhysicObject* body, int group)
{
    if (body != nullptr)
        m_changes.push_back(Change{body, group});
}

void DeferredBodyChanges::remove(kinra::PhysicObject* body)
{
    if (body != nullptr)
        m_changes.push_back(Change{body, NoGroup});
}

void DeferredBodyChanges::apply()
{
    // Moved out first: a change may not ask for another one meanwhile.
    std::vector<Change> changes;
    changes.swap(m_changes);
    kinra::PhysicManager* world = kinra::PhysicManager::getInstance();
    // Order matters: a body added to group 3 and then removed ends outside it, while the reverse
    // order leaves it in group 3.
    for (const Change& change : changes)
    {
        if (change.group != NoGroup)
        {
            change.body->setPhysicGroupId(change.group);
            continue;
        }
        // The group is looked up now, not when the removal was asked, so earlier changes in the
        // list count.
        kinra::PhysicGroup* group = world->getGroup(change.body->getPhysicGroupId());
        // Removes only if the group holds this very body under its id; false leaves the body alive
        // for its owner.
        if (group != nullptr && group->getObject(change.body->getPhysicObjectId()) == change.body)
            group->removeObject(change.body, false);
    }
}
