/*
 * Draws what lies over a level, starting with the open dialogue boxes and then the player's
 * status. Each draw measures the loaded pictures, asks layoutHud for positions around the camera's
 * centre and moves the sprites there. One sprite serves for all hearts and one for all stars: it
 * is placed and drawn in turn for each position. Numbers are turned into text just before they are
 * drawn, except the frame rate, whose text changes only when its counter reports a new value.
 */
#include "game/states/Hud.h"

#include "Core/DataManager.h"
#include "Core/SFMLManager.h"
#include "game/common/DataPaths.h"
#include "game/common/ProgramState.h"
#include "game/entities/EntityServices.h"
#include "game/entities/Objects_Inventory.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/entities/PlayerTop.h"
#include "game/entities/Pnj.h"
#include "game/states/Camera.h"
#include "game/states/GameManager.h"
#include "game/ui/Dialog.h"
#include "game/ui/HudLayout.h"
#include "graphics/Sprite.h"
#include "graphics/Text.h"

#include <string>

namespace
{

// The sprite takes its image from the resource manager by name, so the load has to come first.
// With centred, later positions mean the middle of the picture; without it the origin is left as
// the sprite made it.
std::unique_ptr<ombel::Sprite> loadSprite(const std::string& name, const std::string& file, bool centred)
{
    ombel::DataManager* data = ombel::DataManager::getInstance();
    data->loadImage(name, dataFile(file), nullptr, false, "General");
    auto sprite = std::make_unique<ombel::Sprite>(data->getImage(name));
    if (centred)
        sprite->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
    return sprite;
}

} // namespace

void drawNpcDialogs()
{
    for (Entity* entity : GameManager::getInstance()->characters)
    {
        const auto* npc = dynamic_cast<const Pnj*>(entity);
        // The cast turns a negative current into a huge index, so this one comparison rejects both
        // negative values and values past the last box.
        if (npc != nullptr && npc->open && static_cast<std::size_t>(npc->current) < npc->dialogs.size())
            npc->dialogs[static_cast<std::size_t>(npc->current)]->draw();
    }
}

void drawInventoryObjectDialogs()
{
    for (Entity* entity : GameManager::getInstance()->objects)
    {
        auto* object = dynamic_cast<Objects_Inventory*>(entity);
        // Same index test as for the characters, turned round: a closed object or an index outside
        // its boxes is passed over.
        if (object == nullptr || !object->open || static_cast<std::size_t>(object->current) >= object->dialogs.size())
            continue;
        Dialog& box = *object->dialogs[static_cast<std::size_t>(object->current)];
        box.update();
        box.draw();
    }
}

Hud::Hud()
    : heartSprite(loadSprite("img_Interface_Heart", "Asset/Interface/Hud/heart.png", true)),
      arrowSprite(loadSprite("img_Interface_Arrow", "Asset/Interface/Hud/arrow.png", true)),
      emptyArrowSprite(loadSprite("img_Interface_ArrowEmpty", "Asset/Interface/Hud/arrowEmpty.png", true)),
      mazeStarSprite(loadSprite("img_Interface_Arrow_Maze", "Level/Labyrinth/Background/etoile.png", false)),
      arrowCountText(std::make_unique<ombel::Text>()), fpsText(std::make_unique<ombel::Text>())
{
    // A font that is not found leaves the count text without one, and the construction goes on.
    if (const sf::Font* font = ombel::DataManager::getInstance()->getFont("viking_font", "General"))
        arrowCountText->setFont(*font);
    fpsText->setFillColor(sf::Color(255, 0, 0, 255));
    fpsText->setScale(2.f, 2.f);
}

// Defined here because deleting the owned sprites and texts needs their complete types, which the
// header only declares.
Hud::~Hud() = default;

void Hud::draw()
{
    drawNpcDialogs();
    drawInventoryObjectDialogs();
    ombel::SFMLManager* window = ombel::SFMLManager::getInstance();
    sf::RenderTexture* target = window->getRenderTexture();
    // The boxes have been handled by now, quest object updates included, so a missing target skips
    // only the status part.
    if (target == nullptr)
        return;
    const sf::Vector2f& centre = Camera::getInstance()->getCenter();
    const Player* player = currentPlayer();
    const HudPictureSizes sizes{heartSprite->getWidth(), heartSprite->getHeight(), arrowSprite->getHeight()};
    const HudLayout layout =
        layoutHud(kinra::Vector2<float>(centre.x, centre.y), sizes, player->health, player->hasBow, player->arrows);

    for (const kinra::Vector2<float>& heart : layout.hearts)
    {
        heartSprite->setPosition(heart, 1);
        target->draw(*heartSprite);
    }
    if (layout.showArrows)
    {
        ombel::Sprite& icon = layout.fullArrowIcon ? *arrowSprite : *emptyArrowSprite;
        icon.setPosition(layout.arrowIcon, 1);
        target->draw(icon);
        // The count is drawn after the icon and so lies over it where they overlap.
        arrowCountText->setString(std::to_string(player->arrows));
        arrowCountText->setFillColor(sf::Color(255, 255, 0, 255));
        arrowCountText->setCharacterSize(ArrowCountCharacterSize);
        arrowCountText->setPosition(layout.arrowCount, 1);
        target->draw(*arrowCountText);
    }
    // The maze's stars, one per maze arrow begun; another kind of player has none.
    const PlayerTop* mazeHero = currentStateFlag() == STATE_LABYRINTH ? currentPlayerAs<PlayerTop>() : nullptr;
    if (mazeHero != nullptr)
    {
        for (const kinra::Vector2<float>& star :
             layoutMazeStars(kinra::Vector2<float>(centre.x, centre.y), mazeHero->mazeArrows))
        {
            mazeStarSprite->setPosition(star, 1);
            target->draw(*mazeStarSprite);
        }
    }
    GameManager* game = GameManager::getInstance();
    if (game->debugDisplay != 0)
    {
        // The counter advances only while the debug display is on. It receives both the game time,
        // which is 0 while paused, and the window's own frame time.
        if (fpsCounter.advance(game->getElapsedTime(), window->getFrameTime()))
            fpsText->setString(std::to_string(fpsCounter.value()));
        fpsText->setPosition(layout.fpsCounter, 1);
        target->draw(*fpsText);
    }
}
