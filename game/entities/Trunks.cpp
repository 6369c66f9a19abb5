/*
 * Moves a river trunk, plank or log, by setting its body's position each update, then copies that
 * position to the picture. Contacts, reported through onContact, carry the player to the right and
 * push a log down. The two halves meet in touched: a log's contact sets it, the next update reads
 * it to hold back the rise, then clears it.
 */
#include "game/entities/Trunks.h"

#include "Core/DataManager.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "game/common/DataPaths.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/EntityServices.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerKindRegistry.h"
#include "graphics/Sprite.h"
#include "levelnumbers/Level1.h"

namespace
{

struct TrunkKind
{
    const char* image;
    const char* file;
    float width;
    /// How far a contact carries the player to the right.
    float carry;
};
/// By kind: 0 plank, 1 log.
const TrunkKind Kinds[2] = {{"Wood", "Asset/Bonus/Wood.png", 200.f, 0.8f},
                            {"Trunk", "Asset/Bonus/Trunk.png", 320.f, 1.f}};
constexpr float BodyHeight = 10.f;

/// The first level's river: its head, its end and the trunks' lane.
namespace River = levelnumbers::level1::river;
constexpr float DriftPerFrame = 1.5f;
/// Floating height: below it (y greater) a free trunk rises 1 a frame.
constexpr float FloatY = River::Lane + 1.f;
constexpr float RisePerFrame = 1.f;
/// A loaded log sinks under gravity below this y and is stopped below StopY.
constexpr float SinkY = 2750.f;
constexpr float StopY = 2900.f;
constexpr float PushPerContact = 0.2f;

// The constructor stores exactly 0 or 1, so comparing floats for equality holds; other values
// would read as the plank, keeping the index in range.
const TrunkKind& kindOf(float kind)
{
    return Kinds[kind == 1.f ? 1 : 0];
}

void moveBy(kinra::PhysicObject* body, kinra::Vector2<float> delta)
{
    body->setPosition(body->getPosition() + delta, true);
}

} // namespace

Trunks::Trunks(float x, float y, float z) : Entity(x, y, z), kind(static_cast<float>(gameRand() % 2))
{
    const TrunkKind& table = kindOf(kind);
    ombel::DataManager* data = ombel::DataManager::getInstance();
    data->loadImage(table.image, dataFile(table.file), nullptr, false, "General");
    graphic = new ombel::Sprite(data->getImage(table.image));

    auto* body = new kinra::DynamicObject(new kinra::BoundingConvex(table.width, BodyHeight));
    body->setActive(true);
    body->gravityEnabled = false;
    addBody(body, PhysicsGroup::Trunks, &Trunks::onContact, true);
    placeEntity(this, x, y, z);
    touched = false;
}

Trunks::~Trunks() = default;

void Trunks::update()
{
    auto* body = static_cast<kinra::DynamicObject*>(bodies.front());
    // Past the end the trunk returns to the head at lane height, which also undoes any sinking.
    if (body->getPosition().x < River::End)
        moveBy(body, kinra::Vector2<float>(DriftPerFrame, 0.f));
    else
        body->setPosition(kinra::Vector2<float>(River::Head, River::Lane), true);
    // The rise starts only more than 1 below the lane, so a step of 1 never overshoots it: Lane +
    // 1.5 becomes Lane + 0.5 and stays there.
    if (body->getPosition().y > FloatY && !touched)
        moveBy(body, kinra::Vector2<float>(0.f, -RisePerFrame));
    // Velocity is cleared along with gravity, since speed already gained would otherwise keep the
    // log falling.
    if (body->getPosition().y > StopY && !touched)
    {
        body->setLinearVelocity(kinra::Vector2<float>(0.f, 0.f));
        body->gravityEnabled = false;
    }
    const kinra::Vector2<float> centre = body->getPosition();
    setPosition(centre.x, centre.y, FrontOfPlayerDepth);
    // Cleared last, so the flag covers just the contacts between two updates.
    touched = false;
}

int Trunks::onContact(kinra::PhysicObject* self, kinra::PhysicObject* other)
{
    if (self == nullptr || other == nullptr)
        return 0;
    auto* trunk = dynamic_cast<Trunks*>(Entity::fromUserData(self->getUserData()));
    if (trunk == nullptr)
        return 0;
    // Only a log sinks. Without touched, one update's rise of 1 would cancel five contacts' push
    // of 0.2.
    if (trunk->kind == 1.f)
    {
        trunk->touched = true;
        moveBy(self, kinra::Vector2<float>(0.f, PushPerContact));
        if (self->getPosition().y > SinkY)
            if (auto* body = dynamic_cast<kinra::DynamicObject*>(self))
                body->gravityEnabled = true;
    }
    Player* player = currentPlayer();
    if (player != nullptr && !player->bodies.empty())
        moveBy(player->bodies.front(), kinra::Vector2<float>(kindOf(trunk->kind).carry, 0.f));
    return 0;
}
