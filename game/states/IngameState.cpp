/*
 * Paints a level screen in a fixed order, world first and overlay second, and empties the shared
 * entity lists when the screen goes away. The entities, section, player and camera belong to other
 * objects and are looked up again at each draw. Later drawing covers earlier drawing, so the order
 * of the calls is what puts things in front or behind.
 */
#include "game/states/IngameState.h"

#include "Core/DataManager.h"
#include "Core/SFMLManager.h"
#include "game/common/GeometryHelpers.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/states/Camera.h"
#include "game/states/GameManager.h"
#include "game/states/Hud.h"
#include "game/states/LevelRegistry.h"
#include "game/states/LevelSection.h"
#include "graphics/Background.h"

IngameState::~IngameState()
{
    GameManager* game = GameManager::getInstance();
    game->clearLists();
    // A talk left unfinished must not freeze the next level.
    game->inputLock = 0;
}

void IngameState::draw()
{
    drawWorld();
    drawOverlay();
}

void IngameState::drawWorld()
{
    GameManager* game = GameManager::getInstance();
    LevelSection* section = LevelRegistry::getInstance()->getCurrentSection();
    // Without a current section the layers are left out, but the entities and the player are still
    // drawn.
    if (section != nullptr)
        section->drawFar();
    drawLevelPictures();
    game->drawBehindEntities();
    Player* player = currentPlayer();
    player->draw();
    game->drawFrontEntities();
    if (section != nullptr)
        section->drawNear();
    if (game->showCollisionShapes != 0)
        game->drawCollisionShapes();
}

void IngameState::drawOverlay()
{
    GameManager* game = GameManager::getInstance();
    sf::RenderTexture* target = ombel::SFMLManager::getInstance()->getRenderTexture();
    // The display is made by the first draw into a window: it loads pictures.
    if (target != nullptr)
        Hud::getInstance()->draw();
    drawCursor();

    if (game->paused == 0 || target == nullptr)
        return;
    const Camera* camera = Camera::getInstance();
    const sf::Vector2f& centre = camera->getCenter();
    const sf::Vector2f& size = camera->getSize();
    const Player* player = currentPlayer();
    // The picture appears only when the player is less than half a view width from the centre:
    // with a view 1280 wide, a distance of 639 shows it and 640 does not.
    if (distance2D(centre.x, centre.y, player->x, player->y) >= size.x / 2.f)
        return;
    ombel::Background picture(ombel::DataManager::getInstance()->getImage("pause"));
    // Half the view's size is taken from its centre to reach the top-left corner.
    picture.setPosition(kinra::Vector2<float>(centre.x - size.x / 2.f, centre.y - size.y / 2.f), 1);
    target->draw(picture);
}
