/*
 * Owns one sprite and changes its animation by name, through the shared DataManager.
 */
#include "game/enemies/EffectSprite.h"

#include "Core/DataManager.h"
#include "graphics/Sprite.h"

EffectSprite::EffectSprite() : sprite(new ombel::Sprite()) {}

EffectSprite::~EffectSprite()
{
    delete sprite;
}

void EffectSprite::setSpriteAnimation(const std::string& name)
{
    auto* made = new ombel::Sprite(ombel::DataManager::getInstance()->getAnimation(name, ""));
    if (sprite->isPlaced())
        made->setPosition(sprite->getPosition(1), 1);
    // Freed only now, because its position was read just above.
    delete sprite;
    sprite = made;
}

// Keeps the same sprite object, so pointers to it stay valid, unlike setSpriteAnimation.
void EffectSprite::playAnimation(const std::string& name)
{
    sprite->playAnimation(ombel::DataManager::getInstance()->getAnimation(name, ""));
}
