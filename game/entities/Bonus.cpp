/*
 * Builds a pick-up from its kind's row, then leaves the rest to its contact callback, which checks
 * the current player's state, applies the gain, clears alive and plays the sound. The constructor
 * sets up the two sound players that all bonuses share, so one exists before either sound is
 * played. A contact that gives nothing changes nothing, so the bonus can still be taken later.
 */
#include "game/entities/Bonus.h"

#include "Core/DataManager.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "game/common/DataPaths.h"
#include "game/common/SoundPlayer.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/EntityServices.h"
#include "game/entities/Player.h"
#include "graphics/Sprite.h"
#include "utils/Logger.h"

#include <algorithm>
#include <string>

namespace
{

// The rows of Kinds are indexed by kind, so their order must follow HealthKind (0) and ArrowKind
// (1).
struct BonusKind
{
    const char* image;
    const char* soundName;
    const char* soundFile;
};

/// By kind: the picture (loaded by the game manager) and the sound, its file below the data folder.
const BonusKind Kinds[] = {
    {"HealthBonus", "potion_se", "Audio/SE/keoli/se_item.ogg"},
    {"ArrowBonus", "arrow_se", "Audio/SE/keoli/se_item2.ogg"},
};

const char* const SparkleAnimation = "anm_objet_effet";
/// From the given position: the body's centre, the sparkle's corner.
constexpr float BodyOffset = 50.f;
constexpr float SparkleOffset = 25.f;
/// A health bonus is taken below this many hit points.
constexpr int HealthCap = 4;
/// An arrow bonus is taken below this many arrows, and gives ArrowsGiven.
constexpr int ArrowCap = 10;
constexpr int ArrowsGiven = 3;

void selectShared(SoundPlayer& player, const BonusKind& kind)
{
    player.addSound(kind.soundName, dataFile(kind.soundFile));
    player.selectSound(kind.soundName);
}

} // namespace

// The clamp keeps kind a valid index into Kinds: 5 becomes 1, -2 becomes 0.
Bonus::Bonus(float x, float y, float z, int requestedKind)
    : Entity(x, y, z), kind(std::clamp(requestedKind, HealthKind, ArrowKind))
{
    if (kind != requestedKind)
        tools::Logger::print(stdout, "Bonus kind %d taken as %d\n", requestedKind, kind);
    ombel::DataManager* data = ombel::DataManager::getInstance();
    graphic = new ombel::Sprite(data->getImage(Kinds[kind].image, "General"));

    auto* body = new kinra::DynamicObject(
        new kinra::BoundingConvex(static_cast<float>(graphic->getWidth()), static_cast<float>(graphic->getHeight())));
    addBody(body, PhysicsGroup::Bonuses, &onBonusContact, true);
    body->setPosition(kinra::Vector2<float>(x + BodyOffset, y + BodyOffset), true);

    effect = std::make_unique<ombel::Sprite>(data->getAnimation(SparkleAnimation, ""));
    effect->setPosition(kinra::Vector2<float>(x + SparkleOffset, y + SparkleOffset), 1);

    // The entity takes the body's centre, not the given corner, so the two agree: given x = 100,
    // body and entity are at 150 and the sparkle is set at 125. The x and y used above are the
    // parameters, not the entity's own position.
    const kinra::Vector2<float> centre = body->getPosition();
    placeEntity(this, centre.x, centre.y, z);

    selectShared(healthBonusSound(), Kinds[HealthKind]);
    selectShared(arrowBonusSound(), Kinds[ArrowKind]);
}

Bonus::~Bonus() = default;

SoundPlayer& Bonus::healthBonusSound()
{
    // Being static, the player outlives the bonus that played it, so removing that bonus does not
    // destroy its sound.
    static SoundPlayer player;
    return player;
}

SoundPlayer& Bonus::arrowBonusSound()
{
    static SoundPlayer player;
    return player;
}

void Bonus::draw()
{
    drawGraphic(graphic);
    drawGraphic(effect.get(), "sparkle");
}

int Bonus::onBonusContact(kinra::PhysicObject* self, kinra::PhysicObject* other)
{
    if (self == nullptr || other == nullptr)
        return 0;
    auto* bonus = dynamic_cast<Bonus*>(Entity::fromUserData(self->getUserData()));
    // Taken already: the game manager removes it at its next pass.
    if (bonus == nullptr || !bonus->alive)
        return 0;
    Player* player = currentPlayer();
    // With 3 hit points the hero goes to 4; with 4 the potion stays.
    if (bonus->kind == HealthKind && player->health < HealthCap)
    {
        player->health += 1;
        bonus->alive = false;
        healthBonusSound().play();
    }
    else if (bonus->kind == ArrowKind && player->hasBow && player->arrows < ArrowCap)
    {
        // The cap is tested before the gain and does not limit the result: 9 arrows become 12,
        // while 10 leave the quiver in place.
        player->arrows += ArrowsGiven;
        bonus->alive = false;
        arrowBonusSound().play();
    }
    return 0;
}
