/*
 * Defines the special members where Sprite is complete, as deleting the owned picture requires.
 */
#include "game/states/LevelElement.h"

#include "graphics/Sprite.h"

LevelElement::LevelElement() = default;
LevelElement::~LevelElement() = default;
LevelElement::LevelElement(LevelElement&&) noexcept = default;
LevelElement& LevelElement::operator=(LevelElement&&) noexcept = default;
