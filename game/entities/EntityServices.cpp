#include "game/entities/EntityServices.h"

#include "Core/SFMLManager.h"
#include "Physics/PhysicObject.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/entities/PlayerScroll.h"
#include "graphics/Sprite.h"
#include "graphics/Text.h"

#include <cstdlib>

namespace
{

std::function<int()>& randSource()
{
    static std::function<int()> source;
    return source;
}

DrawRecorder& drawRecorder()
{
    static DrawRecorder recorder;
    return recorder;
}

} // namespace

int gameRand()
{
    return randSource() ? randSource()() : std::rand();
}

void setGameRandSource(std::function<int()> source)
{
    randSource() = std::move(source);
}

kinra::Vector2<float> playerPosition()
{
    const Player* player = currentPlayer();
    if (player->bodies.empty())
        return kinra::Vector2<float>(player->x, player->y);
    return player->bodies.front()->getPosition();
}

PlayerScroll* currentScrollPlayer()
{
    return dynamic_cast<PlayerScroll*>(currentPlayer());
}

void hurtPlayer(int amount)
{
    if (PlayerScroll* hero = currentScrollPlayer())
        hero->takeDamage(amount);
}

float soundVolume()
{
    return ombel::SFMLManager::getInstance()->getSoundVolume();
}

float musicVolume()
{
    return ombel::SFMLManager::getInstance()->getMusicVolume();
}

void setDrawRecorder(DrawRecorder recorder)
{
    drawRecorder() = std::move(recorder);
}

void recordDraw(const ombel::Sprite* graphic, const std::string& kind)
{
    if (graphic == nullptr || !drawRecorder())
        return;
    const sf::Vector2f scale = static_cast<const sf::Transformable&>(*graphic).getScale();
    drawRecorder()(DrawRecord{kind, graphic->getPosition(1), graphic->sf::Sprite::getColor(),
                              kinra::Vector2<float>(scale.x, scale.y)});
}

void drawVertices(const sf::Vertex* vertices, std::size_t count, sf::PrimitiveType type, const sf::RenderStates& states)
{
    sf::RenderTexture* target = ombel::SFMLManager::getInstance()->getRenderTexture();
    if (target != nullptr && count > 0)
        target->draw(vertices, count, type, states);
}

void drawGraphic(const ombel::Sprite* graphic, const std::string& kind)
{
    if (graphic == nullptr)
        return;
    recordDraw(graphic, kind);
    sf::RenderTexture* target = ombel::SFMLManager::getInstance()->getRenderTexture();
    if (target != nullptr)
        target->draw(*graphic);
}

void drawText(const ombel::Text* text, const std::string& kind)
{
    if (text == nullptr)
        return;
    if (drawRecorder())
    {
        const sf::Vector2f scale = text->sf::Text::getScale();
        drawRecorder()(DrawRecord{kind, text->getPosition(1), text->sf::Text::getFillColor(),
                                  kinra::Vector2<float>(scale.x, scale.y)});
    }
    sf::RenderTexture* target = ombel::SFMLManager::getInstance()->getRenderTexture();
    if (target != nullptr)
        target->draw(*text);
}
