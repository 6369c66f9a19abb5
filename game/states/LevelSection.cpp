/*
 * Holds one level section: its pictures grouped by depth, and its screens, which are both camera
 * zones and sources of collision shapes. Parsing only fills in data; load then makes the sprites
 * and puts the colliders into the physics world, and the unload methods undo each part. When
 * drawing, a layer is first placed for the camera's present centre, then its elements in view go
 * to the sprite batch, from the greatest depth to the smallest. Depth 100 divides the far layers
 * from the near ones.
 */
#include "game/states/LevelSection.h"

#include "Core/DataManager.h"
#include "Core/SFMLManager.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/PhysicObject.h"
#include "game/common/GeometryHelpers.h"
#include "game/common/KeyValueText.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/states/Camera.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteBatch.h"
#include "utils/LoadFailure.h"

#include <SFML/Graphics/RenderTexture.hpp>

namespace
{

const char* const SharedGroup = "General";
// The reference view: parallax shifts nothing when the camera's centre is at half this size, (640,
// 360). It is also the size of every camera zone.
constexpr float ScreenWidth = 1280.f;
constexpr float ScreenHeight = 720.f;

/// The parallax factor of depth z: 0 at 100, 1 at 200, negative in front. Wide arithmetic: any int depth.
float parallaxFactor(int z)
{
    return static_cast<float>(static_cast<long long>(z) - LevelSection::SplitDepth) / 100.f;
}

/// Places the elements of depth z for a view centred on (cx, cy).
void placeLayer(int z, std::vector<LevelElement>& elements, float cx, float cy)
{
    // Depth 99 stays in the world like depth 100.
    const float f = z == LevelSection::SplitDepth - 1 ? 0.f : parallaxFactor(z);
    for (LevelElement& element : elements)
    {
        // With baseX 500 and cx 840 the view has moved 200. Depth 200 gives 700, which follows the
        // camera and looks still on screen; depth 100 gives 500, fixed in the world; depth 50
        // gives 400, which slides past faster than the world.
        element.drawnX = element.baseX + (cx - ScreenWidth / 2.f) * f;
        element.drawnY = element.baseY + (cy - ScreenHeight / 2.f) * f;
    }
}

std::string elementKey(int index, const char* field)
{
    return "element_" + intToString(index) + "_" + field;
}

std::string screenKey(int index, const char* field)
{
    return "svg_" + intToString(index) + "_" + field;
}

} // namespace

LevelSection::LevelSection(const std::string& path)
{
    const std::string text = readFileToString(path);
    const std::string missing = parse(text);
    // load refuses a section that is not complete, so a cut file is never shown in part.
    m_complete = !text.empty() && missing.empty();
    // Empty text is reported as a failed read alone, although parse also found its keys missing.
    if (text.empty())
        tools::LoadFailure::report("level section", path);
    else if (!missing.empty())
        tools::LoadFailure::report("level section", path, "incomplete, no value for " + missing);
}

std::unique_ptr<LevelSection> LevelSection::fromText(const std::string& text)
{
    std::unique_ptr<LevelSection> section(new LevelSection());
    static_cast<void>(section->parse(text));
    // Marked complete whatever keys the text lacks, so load does not refuse a section made from
    // text for that reason.
    section->m_complete = true;
    return section;
}

LevelSection::~LevelSection() = default;

std::string LevelSection::parse(const std::string& text)
{
    std::string missing;
    // Keeps only the first missing key; reading goes on, and the order of the calls decides which
    // key is named.
    const auto need = [&](const std::string& key)
    {
        if (missing.empty() && !hasValue(text, key))
            missing = key;
    };
    for (const char* key : {"name", "physic_group_id", "element_count", "svg_count"})
        need(key);

    m_name = getValue(text, "name");
    if (m_name == "NULL")
        m_name.clear();
    m_physicGroupId = getIntValue(text, "physic_group_id");

    const int elements = getCountValue(text, "element_count");
    for (int i = 0; i < elements; ++i)
    {
        const int x = getIntValue(text, elementKey(i, "x"));
        const int y = getIntValue(text, elementKey(i, "y"));
        const int z = getIntValue(text, elementKey(i, "z"));
        for (const char* field : {"x", "y", "z", "width", "height", "origin_x", "origin_y", "file", "anim"})
            need(elementKey(i, field));
        LevelElement element;
        element.width = static_cast<float>(getIntValue(text, elementKey(i, "width")));
        element.height = static_cast<float>(getIntValue(text, elementKey(i, "height")));
        const float originX = static_cast<float>(getIntValue(text, elementKey(i, "origin_x")));
        const float originY = static_cast<float>(getIntValue(text, elementKey(i, "origin_y")));
        element.file = getValue(text, elementKey(i, "file"));
        element.anim = getValue(text, elementKey(i, "anim"));
        const float f = parallaxFactor(z);
        // Takes out the shift that placeLayer will add when the view's left edge is at originX.
        // With x 1000, originX 300 and depth 200 the base is 700, and a view starting at 300 draws
        // it at 700 + 300 = 1000.
        element.baseX = static_cast<float>(x) - originX * f;
        element.baseY = static_cast<float>(y) - originY * f;
        element.drawnX = element.baseX;
        element.drawnY = element.baseY;
        // The map sorts the layers by depth, while elements of equal depth keep the file's order,
        // which is also their drawing order.
        m_layers[z].push_back(std::move(element));
    }

    const int screens = getCountValue(text, "svg_count");
    for (int j = 0; j < screens; ++j)
    {
        for (const char* field : {"x", "y", "direction", "file"})
            need(screenKey(j, field));
        CameraZone zone;
        zone.x = getIntValue(text, screenKey(j, "x"));
        zone.y = getIntValue(text, screenKey(j, "y"));
        zone.direction = getIntValue(text, screenKey(j, "direction"));
        zone.file = getValue(text, screenKey(j, "file"));
        m_zones.push_back(std::move(zone));
    }
    return missing;
}

bool LevelSection::load()
{
    if (!m_complete)
        return false;
    loadGraphics();
    // One unreadable file fails the whole load, but shapes of the other screens may already be in
    // the world, so both parts are undone.
    if (!loadColliders())
    {
        unloadGraphics();
        unloadColliders();
        return false;
    }
    m_loaded = 1;
    return true;
}

void LevelSection::loadGraphics()
{
    ombel::DataManager* data = ombel::DataManager::getInstance();
    // The pictures first, all together: their decoding is spread over the processor's threads.
    std::vector<std::string> pictures;
    // Only still images are gathered here; animations are loaded one at a time in the second pass.
    for (const auto& layer : m_layers)
    {
        for (const LevelElement& element : layer.second)
        {
            if (element.anim == "NULL" && element.file != "NULL")
                pictures.push_back(element.file);
        }
    }
    data->loadImages(pictures, SharedGroup);
    for (auto& layer : m_layers)
    {
        for (LevelElement& element : layer.second)
        {
            // A file that does not load was reported by the resource manager, and one the section does not name
            // was reported with the section; the sprite then shows nothing.
            const bool named = element.file != "NULL";
            if (element.anim == "NULL")
            {
                element.sprite = std::make_unique<ombel::Sprite>(data->getImage(element.file));
            }
            else
            {
                // An animation is loaded by its file but fetched, and later unloaded, by the name
                // in anim.
                if (named)
                    (void)data->loadAnimation(element.file, SharedGroup);
                element.sprite = std::make_unique<ombel::Sprite>(data->getAnimation(element.anim));
            }
            const sf::FloatRect local = element.sprite->getLocalBounds();
            // A picture without size cannot be scaled to the element's.
            if (local.width > 0.f && local.height > 0.f)
                element.sprite->setScale(element.width / local.width, element.height / local.height);
        }
    }
}

void LevelSection::unloadGraphics()
{
    ombel::DataManager* data = ombel::DataManager::getInstance();
    for (auto& layer : m_layers)
    {
        for (LevelElement& element : layer.second)
        {
            // The sprite goes before the image or animation it shows is unloaded.
            element.sprite.reset();
            if (element.anim == "NULL")
                data->unloadImage(element.file, nullptr, false);
            else
                data->unloadAnimation(element.anim);
        }
    }
}

bool LevelSection::loadColliders()
{
    kinra::PhysicManager* world = kinra::PhysicManager::getInstance();
    // The group may already exist, for instance the empty one unloadColliders leaves behind.
    if (world->getGroup(m_physicGroupId) == nullptr)
        world->createGroup(m_physicGroupId);
    bool loaded = true;
    for (CameraZone& zone : m_zones)
    {
        auto shapes = std::make_unique<kinra::PhysicGroup>();
        // A file that does not load gives no collider; one the section does not name was reported with it (and
        // leaves a section read from a file incomplete).
        if (zone.file != "NULL" && !shapes->loadSvg("", zone.file))
        {
            tools::LoadFailure::report("collision shapes", zone.file, "not a readable SVG file");
            // The loop goes on after a failure, so every unreadable file is reported in the same
            // load.
            loaded = false;
        }
        // Shapes are shifted by the screen's position before they are cloned, so that the copies
        // carry their place in the level.
        shapes->translate(kinra::Vector2<float>(static_cast<float>(zone.x), static_cast<float>(zone.y)));
        zone.loaded = 1;
        for (const auto& entry : shapes->getObjects())
        {
            // The clones are what stays under the section's group id; the group read from the file
            // is only temporary and is cleared after each screen.
            kinra::PhysicObject* copy = entry.second->clone();
            copy->setPhysicGroupId(m_physicGroupId);
        }
        shapes->clear();
    }
    return loaded;
}

void LevelSection::unloadColliders()
{
    kinra::PhysicManager* world = kinra::PhysicManager::getInstance();
    kinra::PhysicGroup* group = world->getGroup(m_physicGroupId);
    if (group == nullptr)
        return;
    // The group is taken out of the world before it is emptied and deleted, so the world does not
    // keep a pointer to it. A new empty group then takes over the same id.
    world->removeGroup(m_physicGroupId);
    group->clear();
    delete group;
    world->createGroup(m_physicGroupId);
}

void LevelSection::updateParallax()
{
    const sf::Vector2f& centre = Camera::getInstance()->getCenter();
    updateParallaxAt(centre.x, centre.y);
}

void LevelSection::updateParallaxAt(float cx, float cy)
{
    for (auto& layer : m_layers)
        placeLayer(layer.first, layer.second, cx, cy);
}

void LevelSection::drawLayer(int z)
{
    // Elements of depth 0 are never drawn, even though drawNear reaches that layer.
    if (z == 0)
        return;
    const auto layer = m_layers.find(z);
    if (layer == m_layers.end())
        return;
    // Asks for the window manager without creating it. With no manager or no batch, elements are
    // still placed but nothing is drawn.
    const ombel::SFMLManager* window = ombel::SFMLManager::getExistingInstance();
    ombel::SpriteBatch* batch = window != nullptr ? window->getSpriteBatch() : nullptr;
    const Camera* camera = Camera::getInstance();
    const sf::FloatRect view = camera->getViewRect();
    // Placement must come before the view test below, which uses the drawn positions.
    placeLayer(z, layer->second, camera->getCenter().x, camera->getCenter().y);
    for (LevelElement& element : layer->second)
    {
        // The test uses the element's own size and not the sprite's bounds, so whatever an
        // animation shows outside that rectangle does not keep it visible.
        if (element.sprite == nullptr || !rectsOverlap(view.left, view.top, view.width, view.height, element.drawnX,
                                                       element.drawnY, element.width, element.height))
            continue;
        element.sprite->setPosition(kinra::Vector2<float>(element.drawnX, element.drawnY), 1);
        if (batch != nullptr)
            batch->draw(*element.sprite);
    }
}

void LevelSection::drawFar()
{
    drawBackdrop();
    drawLayer(SplitDepth);
}

void LevelSection::drawBackdrop()
{
    // Walking the map backwards gives the farthest layer first: depths 300 and 200 are drawn in
    // that order, and drawFar then adds 100 over them.
    for (auto layer = m_layers.rbegin(); layer != m_layers.rend(); ++layer)
    {
        if (layer->first > SplitDepth)
            drawLayer(layer->first);
    }
}

void LevelSection::drawNear()
{
    for (auto layer = m_layers.rbegin(); layer != m_layers.rend(); ++layer)
    {
        // Depth 99 comes first here and negative depths last, nearest to the viewer.
        if (layer->first < SplitDepth)
            drawLayer(layer->first);
    }
}

const CameraZone* LevelSection::findCameraZone() const
{
    const sf::Vector2f& centre = Camera::getInstance()->getCenter();
    return findZoneAt(centre.x, centre.y);
}

const CameraZone* LevelSection::findPlayerZone() const
{
    const Player* player = currentPlayer();
    return findZoneAt(player->x, player->y);
}

const CameraZone* LevelSection::findZoneAt(float x, float y) const
{
    for (const CameraZone& zone : m_zones)
    {
        const float zx = static_cast<float>(zone.x);
        const float zy = static_cast<float>(zone.y);
        // The point counts as a square of side 1. For screens at x 0 and 1280, an x of 1279.5
        // reaches 1280.5 and touches both, and the one listed first in the file is returned.
        if (rangesOverlap(x, x + 1.f, zx, zx + ScreenWidth) && rangesOverlap(y, y + 1.f, zy, zy + ScreenHeight))
            return &zone;
    }
    return nullptr;
}
