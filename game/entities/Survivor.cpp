#include "game/entities/Survivor.h"

#include "Core/DataManager.h"
#include "game/common/DataPaths.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/EntityServices.h"
#include "graphics/Sprite.h"

#include <algorithm>

namespace
{

const char* const Looks[][2] = {
    {"Asset/Entity/Character/Prisoner/Prisoner_01/Prisoner_01.anm", "Prisoner_01"},
    {"Asset/Entity/Character/Prisoner/Prisoner_02/Prisoner_02.anm", "Prisoner_02"},
};
constexpr int LookDraw = 6;
constexpr int SurvivorHealth = 300;
/// Opacity gained a second while fading in; the fade runs below FadeEnd and the walk above WalkFrom.
constexpr float FadeRate = 142.f;
constexpr float FadeEnd = 253.f;
constexpr float WalkFrom = 252.f;
/// The walk: down while y is at most CellExitY, then left; units a frame.
constexpr float CellExitY = 600.f;
constexpr float Step = 5.f;

} // namespace

Survivor::Survivor() : Character(0.f, 0.f, 0.f)
{
    type = EntityType::Survivor;
    health = SurvivorHealth;
    ombel::DataManager* data = ombel::DataManager::getInstance();
    // The manager logs a file it cannot read; the figure is then empty.
    for (const auto& look : Looks)
        static_cast<void>(data->loadAnimation(dataFile(look[0]), "General"));
    const int draw = gameRand() % LookDraw;
    graphic = new ombel::Sprite(data->getAnimation(Looks[draw % 2 == 0 ? 0 : 1][1], ""));
    graphic->sf::Sprite::setColor(sf::Color(255, 255, 255, 0));
    graphic->setFlipX(true);
}

Survivor::~Survivor() = default;

void Survivor::update()
{
    if (!active)
        return;
    if (alpha < FadeEnd)
        alpha += elapsed() * FadeRate;
    if (alpha > WalkFrom)
    {
        if (y <= CellExitY)
            setPosition(x, y + Step, 0.f);
        else
            setPosition(x - Step, y, 0.f);
    }
}

void Survivor::draw()
{
    if (!active)
        return;
    const int opacity = std::clamp(static_cast<int>(alpha), 0, 255);
    graphic->sf::Sprite::setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(opacity)));
    drawGraphic(graphic, "survivor");
}
