/*
 * Shows the loaded "Torch" animation where the level placed it; update is empty, so drawing is its
 * whole work.
 */
#include "game/entities/Torch.h"

#include "Core/DataManager.h"
#include "game/entities/EntityServices.h"
#include "graphics/Sprite.h"

Torch::Torch() : Entity(0.f, 0.f, 0.f)
{
    graphic = new ombel::Sprite(ombel::DataManager::getInstance()->getAnimation("Torch", ""));
}

Torch::~Torch() = default;

void Torch::update() {}

void Torch::draw()
{
    drawGraphic(graphic, "torch");
}
