/*
 * Keeps one sprite in step with position, walking and standRotation, which are set from outside:
 * update copies position to the entity and has think swap the sprite when needed, while draw reads
 * position directly.
 */
#include "game/enemies/Vampire.h"

#include "game/enemies/EnemyKit.h"
#include "game/entities/EntityServices.h"
#include "graphics/Sprite.h"

namespace
{

const char* const AnimationFiles[] = {
    "Asset/Entity/Mob/Animation_vampire/vampire_stand/Vampire_Stand.anm",
    "Asset/Entity/Mob/Animation_vampire/vampire_walk/Vampire_Walk.anm",
};

constexpr int Health = 1;
/// Degrees of the walking sprite.
constexpr float WalkRotation = -90.f;

} // namespace

const char* const Vampire::StandAnimation = "Vampire_Stand";
const char* const Vampire::WalkAnimation = "Vampire_Walk";

Vampire::Vampire(float x, float y) : Enemy(x, y, 0.f), position(x, y)
{
    EnemyKit::setUp(*this, Health);
    EnemyKit::loadAnimations(AnimationFiles);
    replaceAnimation(StandAnimation);
}

Vampire::~Vampire() = default;

std::vector<std::string> Vampire::assetFiles()
{
    return EnemyKit::dataFiles(AnimationFiles);
}

void Vampire::update()
{
    x = position.x;
    y = position.y;
    think();
}

void Vampire::think()
{
    // Compared with the sprite itself, so a swap happens only on a change; replacing it every
    // frame would keep restarting the animation.
    const bool showsWalk = EnemyKit::shows(*this, WalkAnimation);
    if (walking && !showsWalk)
    {
        replaceAnimation(WalkAnimation);
        // Set once per swap, since this angle is constant.
        graphic->setRotation(WalkRotation);
    }
    else if (!walking && showsWalk)
    {
        replaceAnimation(StandAnimation);
    }
    // Checked again after the swap, so a new standing sprite is turned in the same frame, and
    // repeated because standRotation may change meanwhile.
    if (EnemyKit::shows(*this, StandAnimation))
        graphic->setRotation(standRotation);
}

void Vampire::draw()
{
    graphic->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
    graphic->setPosition(position, 1);
    drawGraphic(graphic);
}
