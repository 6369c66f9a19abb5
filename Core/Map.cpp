/*
 * Holds a map's layers and links them to the physics world, the neighbouring maps and a text file.
 * Loading reads the block into layers, neighbour ids and warp zones, then sorts the layers and
 * builds the borders. init clones the layers' physics templates into the world, and deinit queues
 * those clones for removal through the same record. Drawing, editor drawing and lookups all walk
 * one layer list, so its descending id order decides what is drawn first and which match wins.
 * Crossing checks arm and disarm the warp zones as a point moves.
 */
#include "Core/Map.h"

#include "Core/MapLayer.h"
#include "Core/MapManager.h"
#include "Core/MapText.h"
#include "Core/SFMLManager.h"
#include "Core/WarpZone.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/PhysicObject.h"
#include "Physics/Segment.h"
#include "graphics/Background.h"
#include "graphics/Shape.h"
#include "graphics/Sprite.h"
#include "graphics/Text.h"
#include "utils/Logger.h"
#include "utils/TextBlock.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ombel
{

namespace
{

// Only reports: the callers read on, and the word found in place of the brace has already been
// consumed.
void printMapError(const std::string& near)
{
    tools::Logger::print(stderr, "Error while loading Map : invalid syntax near %s, '{' missing\n", near.c_str());
}

} // namespace

Map::Map() : Map(0) {}

Map::Map(int id)
    : m_id(id), m_size(windowSize()), m_player(nullptr), m_playerLayerId(0), m_initialised(false), m_zone(nullptr)
{
}

// The player stays null because other's player is a sprite held by other's layers, which are not
// copied.
Map::Map(const Map& other)
    : sf::Drawable(other), sf::Transformable(other), EventObservable(), tools::Scriptable(other), m_id(other.m_id),
      m_size(other.m_size), m_path(other.m_path), m_player(nullptr), m_playerLayerId(0), m_initialised(false),
      m_zone(nullptr)
{
}

Map::~Map()
{
    // Must come before the layers are deleted, since deinit still calls into them. From a
    // destructor the call reaches Map::deinit, not an override in a derived class.
    deinit();
    for (MapLayer* layer : m_layers)
        delete layer;
}

Map* Map::clone() const
{
    return new Map(*this);
}

kinra::Vector2<float> Map::windowSize()
{
    const SFMLManager* window = SFMLManager::getInstance();
    return kinra::Vector2<float>(static_cast<float>(window->getWindowWidth()),
                                 static_cast<float>(window->getWindowHeight()));
}

// Lifecycle

void Map::init()
{
    // A second pass would clone each template again and overwrite its record, leaving the first
    // clones in the world with no entry for deinit to remove.
    if (m_initialised)
        return;
    kinra::PhysicManager* world = kinra::PhysicManager::getInstance();
    // Read once for the whole pass. On a map at (800, 0), a clone is shifted 800 to the right of
    // its template, so the map has to be placed before init.
    const kinra::Vector2<float> offset(getPosition().x, getPosition().y);
    for (MapLayer* layer : m_layers)
    {
        for (const auto& group : layer->getPhysicGroups())
        {
            for (const auto& entry : group.second->getObjects())
            {
                kinra::PhysicObject* physicTemplate = entry.second;
                auto* clone = static_cast<kinra::PhysicObject*>(physicTemplate->clone());
                // Leads from the clone back to its template; m_clones holds the opposite
                // direction.
                clone->setUserData(physicTemplate);
                clone->setPhysicObjectId(physicTemplate->getPhysicObjectId());
                clone->physicGroupId = physicTemplate->getPhysicGroupId();
                clone->translate(offset);
                m_clones[physicTemplate] = clone;
                world->queueAdd(clone);
            }
        }
    }
    // A separate loop, so that each template of the map already has its clone recorded, and
    // findClone can answer, when the first layer initialises.
    for (MapLayer* layer : m_layers)
        layer->init();
    sortLayers();
    // Arming here lets a zone report a crossing at the first check, without the point having been
    // seen inside first.
    for (auto& zone : m_warpZones)
        zone.second->setActive(true);
    onInit();
    // Set after onInit, so a layer that onInit adds with makeLayer is not initialised by
    // makeLayer.
    m_initialised = true;
}

void Map::deinit()
{
    if (!m_initialised)
        return;
    // Cleared before the layers shut down, so that from here on update does nothing and makeLayer
    // no longer initialises new layers.
    m_initialised = false;
    for (MapLayer* layer : m_layers)
        layer->deinit();
    kinra::PhysicManager* world = kinra::PhysicManager::getInstance();
    // Runs after the layers' deinit: a clone that a layer hands back through releaseClone has left
    // m_clones by then and is not queued twice.
    for (const auto& entry : m_clones)
        world->queueRemove(entry.second, true);
    m_clones.clear();
}

void Map::update()
{
    if (!m_initialised)
        return;
    for (MapLayer* layer : m_layers)
        layer->update();
}

void Map::reset()
{
    // First, because deinit needs the layers and the clone records that the lines below throw
    // away.
    deinit();
    m_size = windowSize();
    for (MapLayer* layer : m_layers)
        delete layer;
    m_layers.clear();
    m_adjacency.clear();
    m_warpZones.clear();
    m_name.clear();
    m_player = nullptr;
    m_playerLayerId = 0;
    // The base call is enough: no layers remain whose contents would have to be moved.
    sf::Transformable::setPosition(0.f, 0.f);
}

void Map::setPosition(float x, float y)
{
    for (MapLayer* layer : m_layers)
        layer->moveContents(kinra::Vector2<float>(x, y));
    sf::Transformable::setPosition(x, y);
}

void Map::readWorldMapAttribute(const std::string& /*key*/, const std::string& /*word*/) {}

void Map::onSetCurrent(Map* /*previous*/) {}

void Map::draw(sf::RenderTarget& target, sf::RenderStates states) const
{
    // Drawing a map updates it.
    const_cast<Map*>(this)->update();
    // Adds the map's own position to the caller's transform, so that the layers can draw map-local
    // contents.
    states.transform *= getTransform();
    // The list runs from the greatest id to the smallest, so layer 0 is drawn after layer 5 and
    // appears over it.
    for (const MapLayer* layer : m_layers)
        target.draw(*layer, states);
}

// Layers

void Map::addLayer(MapLayer* layer)
{
    if (layer == nullptr)
        return;
    // Relies on the list being in descending order. Adding a second layer 3 to 5, 3, 1 puts it
    // before the old one, so getLayer(3) then finds the new layer.
    const auto at = std::find_if(m_layers.begin(), m_layers.end(),
                                 [layer](const MapLayer* present) { return present->getId() <= layer->getId(); });
    m_layers.insert(at, layer);
    layer->setMap(this);
}

MapLayer* Map::makeLayer(int id)
{
    auto* layer = new MapLayer(id, nullptr);
    addLayer(layer);
    // Map::init does nothing on an initialised map, so a layer added later has to be initialised
    // here.
    if (m_initialised)
        layer->init();
    return layer;
}

MapLayer* Map::getLayer(int id, bool make)
{
    for (MapLayer* layer : m_layers)
        if (layer->getId() == id)
            return layer;
    return make ? makeLayer(id) : nullptr;
}

MapLayer* Map::appendLayer()
{
    // The id is the count before the append: after layers 1 and 0 the new layer gets id 2 and
    // stands last. The list is then out of descending order until sortLayers runs.
    auto* layer = new MapLayer(getLayerCount(), this);
    m_layers.push_back(layer);
    return layer;
}

void Map::removeLayer(MapLayer* layer)
{
    // Compares pointers, not ids, so another layer with the same id stays in the list.
    m_layers.erase(std::remove(m_layers.begin(), m_layers.end(), layer), m_layers.end());
    if (layer != nullptr)
        layer->setMap(nullptr);
}

void Map::addOnNewLayer(Sprite* sprite)
{
    appendLayer()->addSprite(sprite, true);
}

void Map::setPlayer(Sprite* sprite, int layerId, bool local)
{
    m_player = sprite;
    // Asking getLayer to make a missing layer means the result is not null here.
    getLayer(layerId, true)->addSprite(sprite, local);
    m_playerLayerId = layerId;
}

bool Map::compareLayerIds(const MapLayer* a, const MapLayer* b)
{
    // Strictly greater: with >= two equal ids would each go before the other, which breaks the
    // ordering std::stable_sort requires.
    return a->getId() > b->getId();
}

void Map::sortLayers()
{
    // Stable, so layers sharing an id keep their relative order and lookups keep finding the same
    // one first.
    std::stable_sort(m_layers.begin(), m_layers.end(), compareLayerIds);
}

// Lookups

template <typename T, typename Find>
T* Map::findInLayers(Find find) const
{
    // The first non-null answer ends the search, so an object in an earlier layer hides one with
    // the same id further on.
    for (const MapLayer* layer : m_layers)
        if (T* found = find(layer))
            return found;
    return nullptr;
}

Sprite* Map::findSprite(int id) const
{
    return findInLayers<Sprite>([id](const MapLayer* layer) { return layer->getSprite(id); });
}

Shape* Map::findShape(int id) const
{
    return findInLayers<Shape>([id](const MapLayer* layer) { return layer->getShape(id); });
}

Text* Map::findText(int id) const
{
    return findInLayers<Text>([id](const MapLayer* layer) { return layer->getText(id); });
}

kinra::PhysicObject* Map::findPhysicObject(int objectId, int groupId) const
{
    return findInLayers<kinra::PhysicObject>([objectId, groupId](const MapLayer* layer)
                                             { return layer->findPhysicObject(objectId, groupId); });
}

MapLayer* Map::findPhysicObjectLayer(const kinra::PhysicObject* object) const
{
    if (object == nullptr)
        return nullptr;
    // A clone of this map answers through its template.
    const kinra::PhysicObject* held = object;
    // The record is keyed by template, so finding the template of a clone takes a scan over the
    // values.
    for (const auto& entry : m_clones)
    {
        if (entry.second == object)
        {
            held = entry.first;
            break;
        }
    }
    // Compares addresses first, which stays exact even where two objects share the same ids.
    for (MapLayer* layer : m_layers)
    {
        for (const auto& group : layer->getPhysicGroups())
            for (const auto& entry : group.second->getObjects())
                if (entry.second == held)
                    return layer;
    }
    // A recorded clone whose template is in no layer ends here; matching by ids below could name
    // the layer of a different object.
    if (held != object)
        return nullptr;
    // Reached only by an object that is neither a clone recorded here nor held by a layer of this
    // map.
    for (MapLayer* layer : m_layers)
        if (layer->findPhysicObject(object->getPhysicObjectId(), object->getPhysicGroupId()) != nullptr)
            return layer;
    return nullptr;
}

std::vector<kinra::PhysicObject*> Map::getPhysicObjects(int groupId) const
{
    // Collects the templates held by the layers, not their world clones; findClone gives the clone
    // of each.
    std::vector<kinra::PhysicObject*> objects;
    for (const MapLayer* layer : m_layers)
    {
        if (const kinra::PhysicGroup* group = layer->getPhysicGroup(groupId))
            for (const auto& entry : group->getObjects())
                objects.push_back(entry.second);
    }
    return objects;
}

Background* Map::getLayerBackground(int index) const
{
    // The index is a position in the list, not a layer id: with layers 5, 3, 1, index 0 means
    // layer 5.
    if (index < 0 || index >= getLayerCount())
        return nullptr;
    return m_layers[static_cast<std::size_t>(index)]->getBackground();
}

std::string Map::getLayerBackgroundFile(int index) const
{
    const Background* background = getLayerBackground(index);
    return background != nullptr ? background->getFileName() : std::string();
}

Sprite* Map::findSpriteAt(const kinra::Vector2<float>& point) const
{
    return findInLayers<Sprite>([&point](const MapLayer* layer) { return layer->findSpriteAt(point); });
}

std::vector<Sprite*> Map::findSpritesAt(const kinra::Vector2<float>& point) const
{
    std::vector<Sprite*> found;
    for (const MapLayer* layer : m_layers)
    {
        for (const auto& entry : layer->getSprites())
        {
            auto bounds = entry.second->getBounds();
            // A sprite without bounds can't be hit.
            if (!bounds)
                continue;
            // Shifts the bounds into map-local coordinates, the frame point must be in. With local
            // (10, 20) and world (810, 20) the shift is (-800, 0), so an edge at x 810 is tested
            // at x 10.
            const kinra::Vector2<float> local = entry.second->getPosition(1);
            const kinra::Vector2<float> world = entry.second->getPosition(0);
            bounds->translate(kinra::Vector2<float>(local.x - world.x, local.y - world.y));
            if (bounds->contains(point))
                found.push_back(entry.second);
        }
    }
    return found;
}

// Physics clones

kinra::PhysicObject* Map::findClone(const kinra::PhysicObject* physicTemplate) const
{
    const auto found = m_clones.find(physicTemplate);
    return found != m_clones.end() ? found->second : nullptr;
}

void Map::recordClone(const kinra::PhysicObject* physicTemplate, kinra::PhysicObject* clone)
{
    // Recording over an existing entry drops the old clone from the table without queueing it.
    // Call releaseClone first if that clone should leave the world.
    if (physicTemplate != nullptr && clone != nullptr)
        m_clones[physicTemplate] = clone;
}

bool Map::releaseClone(const kinra::PhysicObject* physicTemplate)
{
    const auto found = m_clones.find(physicTemplate);
    if (found == m_clones.end())
        return false;
    // Has to precede the erase, which invalidates found. Once erased, the clone is out of reach of
    // deinit and can't be queued again.
    kinra::PhysicManager::getInstance()->queueRemove(found->second, true);
    m_clones.erase(found);
    return true;
}

// Neighbours

void Map::setNeighbour(int direction, const Map* map)
{
    if (map != nullptr)
        setNeighbourId(direction, map->getId());
}

Map* Map::getNeighbour(int direction) const
{
    const auto found = m_adjacency.find(direction);
    if (found == m_adjacency.end())
        return nullptr;
    return MapManager::getInstance()->getMap(found->second);
}

std::map<int, Map*> Map::getAllNeighbourMaps() const
{
    std::map<int, Map*> maps;
    // Keeps a direction even when its map is not loaded, with null as the value, whereas
    // getNeighbourMaps leaves such directions out.
    for (const auto& entry : m_adjacency)
        maps[entry.first] = MapManager::getInstance()->getMap(entry.second);
    return maps;
}

std::map<int, Map*> Map::getNeighbourMaps(int mask) const
{
    std::map<int, Map*> maps;
    for (const auto& entry : m_adjacency)
    {
        // One shared bit is enough: mask 3 (Up and Right) also selects the diagonal 6 (Right and
        // Down), since 6 & 3 is 2.
        if ((entry.first & mask) == 0)
            continue;
        if (Map* map = MapManager::getInstance()->getMap(entry.second))
            maps[entry.first] = map;
    }
    return maps;
}

int Map::getDirectionTo(const Map* map) const
{
    int direction = -1;
    if (map == nullptr)
        return direction;
    // No break on purpose of the result: keys ascend and the last match stays, so a map listed
    // under both 1 and 4 gives 4.
    for (const auto& entry : m_adjacency)
        if (entry.second == map->getId())
            direction = entry.first;
    return direction;
}

// Warp zones

void Map::addWarpZone(const WarpZone& zone)
{
    if (zone.getLimit() == nullptr)
        return;
    auto copy = std::make_unique<WarpZone>(zone);
    // A disarmed zone reports nothing until a check finds the point on the inner side, or until
    // init arms it.
    copy->setActive(false);
    m_warpZones[zone.getDirection()] = std::move(copy);
}

void Map::addWarpZone(kinra::Segment<float>* limit, int direction, bool invNormal, int targetMapId)
{
    auto zone = std::make_unique<WarpZone>();
    zone->setLimit(limit);
    zone->setDirection(direction);
    zone->setInvNormal(invNormal);
    zone->setTarget(targetMapId);
    // Replaces a zone already stored for that direction. A null limit is accepted here, and such a
    // zone is passed over by the crossing check.
    m_warpZones[direction] = std::move(zone);
}

Map::WarpZone* Map::getWarpZone(int direction)
{
    const auto found = m_warpZones.find(direction);
    return found != m_warpZones.end() ? found->second.get() : nullptr;
}

std::map<int, Map::WarpZone> Map::getWarpZones() const
{
    std::map<int, WarpZone> zones;
    // Copies each zone, so changes to the result do not reach the map.
    for (const auto& entry : m_warpZones)
        zones.emplace(entry.first, *entry.second);
    return zones;
}

void Map::removeWarpZone(int direction)
{
    m_warpZones.erase(direction);
}

void Map::clearWarpTarget(int direction)
{
    if (WarpZone* zone = getWarpZone(direction))
        zone->setTarget(-1);
}

void Map::swapWarpZones(int a, int b)
{
    WarpZone* first = getWarpZone(a);
    if (first == nullptr)
        return;
    if (getWarpZone(b) == nullptr)
    {
        // With nothing stored under b, b receives a copy and a keeps its zone, so this case
        // duplicates instead of swapping.
        m_warpZones[b] = std::make_unique<WarpZone>(*first);
        return;
    }
    // Exchanges the table slots only. Each zone keeps the direction stored inside it until
    // buildBorderWarps sets it again.
    std::swap(m_warpZones[a], m_warpZones[b]);
}

void Map::buildBorderWarps()
{
    const float width = m_size.x;
    const float height = m_size.y;
    struct Border
    {
        int direction;
        kinra::Point<float> first;
        kinra::Point<float> second;
        bool invNormal;
    };
    // invNormal is chosen so that the outside of the map counts as beyond on each border:
    // isBeyondLimit takes sign 1 for Right and Up, and -1 for Down and Left.
    const Border borders[] = {{Right, {width, 0}, {width, height}, false},
                              {Down, {0, height}, {width, height}, true},
                              {Left, {0, 0}, {0, height}, true},
                              {Up, {0, 0}, {width, 0}, false}};
    for (const Border& border : borders)
    {
        auto* limit = new kinra::Segment<float>(border.first, border.second);
        // Updates an existing zone in place, which keeps its target; a direction without a zone
        // gets a new one with target -1.
        if (WarpZone* zone = getWarpZone(border.direction))
        {
            zone->setLimit(limit);
            zone->setDirection(border.direction);
            zone->setInvNormal(border.invNormal);
            zone->setActive(false);
        }
        else
        {
            addWarpZone(limit, border.direction, border.invNormal, -1);
        }
    }
}

bool Map::isBeyondLimit(const kinra::Segment<float>& limit, const kinra::Vector2<float>& point, int sign)
{
    if (limit.getPointCount() < 2)
        return false;
    // The points are offsets from the centre, so it is added to get the absolute position of the
    // first one. The difference of the two points needs no centre, as it cancels out.
    const auto& first = limit.getPoints()[0];
    const auto& second = limit.getPoints()[1];
    const auto& centre = limit.getCenter();
    const float ax = first.x + centre.x;
    const float ay = first.y + centre.y;
    const float dx = first.x - second.x;
    const float dy = first.y - second.y;
    // The normal is D turned by a quarter: (D.y, -D.x).
    const float side = dy * (ax - point.x) - dx * (ay - point.y);
    // For the right border of an 800 by 600 map D is (0, -600). A point at x 810 gives -600 * (800
    // - 810) = 6000, which is beyond; x 790 gives -6000, and x 800 gives 0, which is not.
    return static_cast<float>(sign) * side > 0.f;
}

int Map::findWarpCrossingAt(const kinra::Vector2<float>& point)
{
    for (auto& entry : m_warpZones)
    {
        WarpZone& zone = *entry.second;
        if (zone.getLimit() == nullptr)
            continue;
        // Being on the inner side rearms the zone, so a later crossing is reported again.
        if (!isBeyondLimit(*zone.getLimit(), point, zone.isInvNormal() ? -1 : 1))
        {
            zone.setActive(true);
            continue;
        }
        // Disarming makes one crossing count once while the point stays outside. Past the lower
        // right corner, the first call returns 2 (Right) and leaves Down armed, and the next
        // returns 4. The target is not looked at, so a border leading nowhere is reported too.
        if (zone.isActive())
        {
            zone.setActive(false);
            return entry.first;
        }
    }
    return -1;
}

int Map::findWarpCrossing()
{
    return findWarpCrossingOf(m_player);
}

int Map::findWarpCrossingOf(const Sprite* sprite)
{
    if (sprite == nullptr)
        return -1;
    // Names the SFML base to get the sprite's plain position. It is compared with limits that run
    // from 0 to the map size, so it has to be map-local.
    const sf::Vector2f position = sprite->sf::Sprite::getPosition();
    return findWarpCrossingAt(kinra::Vector2<float>(position.x, position.y));
}

// Drawing for editors

void Map::drawLayers()
{
    sf::RenderTexture* target = SFMLManager::getInstance()->getRenderTexture();
    if (target == nullptr)
        return;
    for (MapLayer* layer : m_layers)
        layer->drawAll(*target);
}

template <typename Draw>
void Map::drawLayersWhere(int id, bool above, Draw draw)
{
    for (MapLayer* layer : m_layers)
    {
        // Stopping early depends on descending ids. With layers 5, 3, 1 and id 3, above draws only
        // 5 and below draws only 1; layer 3 itself is in neither.
        if (above && layer->getId() <= id)
            break;
        if (above || layer->getId() < id)
            draw(*layer);
    }
}

void Map::drawLayersAbove(int id, sf::RenderTarget& target)
{
    drawLayersWhere(id, true, [&target](MapLayer& layer) { layer.drawAll(target); });
}

void Map::drawLayersBelow(int id, sf::RenderTarget& target)
{
    drawLayersWhere(id, false, [&target](MapLayer& layer) { layer.drawAll(target); });
}

void Map::drawBackgroundsAbove(int id, sf::RenderTarget& target)
{
    drawLayersWhere(id, true, [&target](MapLayer& layer) { layer.drawBackground(target); });
}

void Map::drawBackgroundsBelow(int id, sf::RenderTarget& target)
{
    drawLayersWhere(id, false, [&target](MapLayer& layer) { layer.drawBackground(target); });
}

// Text form

bool Map::saveToFile(const std::string& directory, const std::string& fileName)
{
    std::string name = fileName;
    if (name.empty())
    {
        // A name taken from the map must stay inside the directory.
        if (m_name.empty() || m_name.find('/') != std::string::npos || m_name.find('\\') != std::string::npos ||
            m_name.find("..") != std::string::npos)
            return false;
        name = m_name;
    }
    if (!directory.empty())
    {
        std::error_code ignored;
        // Creates just the last level of the path. The error is dropped here because a directory
        // that could not be made shows up as a failed save below.
        std::filesystem::create_directory(directory, ignored);
    }
    const std::string path = directory.empty() ? name : directory + "/" + name;

    std::ostringstream block;
    // The block is printed before the dependencies are read, although it follows them in the file.
    writeBlock(block);
    std::ostringstream file;
    const std::string rule(63, '_');
    // Each banner line starts with "//", which loadFromFile skips as a comment.
    file << "//" << rule << "\n//|\n//|\n//|\t\t\tOmbel Map from Editor\n//|\n//|\n//|" << rule << "\n\n";
    for (const std::string& dependency : getDependencies())
        file << "dependency \"" << dependency << "\"\n";
    if (!getDependencies().empty())
        file << "\n";
    file << block.str();
    return tools::saveIndented(file.str(), path);
}

bool Map::loadFromFile(const std::string& fileName)
{
    std::ifstream file(fileName);
    // Opening a directory as a stream can succeed on some platforms, hence the second test.
    if (!file.is_open() || std::filesystem::is_directory(fileName))
        return false;
    m_path = fileName;
    std::string word;
    while (file >> word)
    {
        const std::size_t comment = word.find("//");
        if (comment != std::string::npos)
            word.erase(comment);
        // Nothing is left when the word began with "//", so the rest of the line is comment text.
        // Other unknown words, such as the dependency lines, match no branch and are passed over.
        if (word.empty())
        {
            std::string rest;
            std::getline(file, rest);
        }
        else if (word == "Map")
        {
            file >> m_name;
        }
        else if (word == "{")
        {
            read(file);
        }
    }
    m_path = fileName;
    sortLayers();
    // Needs the size, so it follows the reading. Limits that came from the file are replaced by
    // the borders, while the targets are kept.
    buildBorderWarps();
    return true;
}

void Map::writeBlock(std::ostream& stream) const
{
    stream << "Map " << m_name << "\n{\n";
    print(stream);
    stream << "}\n";
}

void Map::print(std::ostream& stream) const
{
    stream << "id " << m_id << "\n";
    stream << "size " << m_size << "\n";
    stream << "adjacencyInfos\n{\n";
    // Driven by the neighbour table: a zone whose direction has no neighbour entry is not written.
    for (const auto& entry : m_adjacency)
    {
        const auto stored = m_warpZones.find(entry.first);
        if (stored != m_warpZones.end())
        {
            stored->second->print(stream);
            continue;
        }
        // A direction with just a neighbour id is written as a zone with target and direction,
        // which lets readWarpZone restore the entry.
        WarpZone zone;
        zone.setTarget(entry.second);
        zone.setDirection(entry.first);
        zone.print(stream);
    }
    stream << "}\n";
    stream << "layers\n{\n";
    for (const MapLayer* layer : m_layers)
        layer->print(stream);
    stream << "}\n";
    // Has to stay last: on reading, the first word that read does not know hands the whole rest of
    // the block to readProperties.
    writeTransformProperties(stream, *this);
}

void Map::readLayer(std::istream& stream, const std::string& keyword)
{
    std::string word;
    stream >> word;
    const int id = std::atoi(word.c_str());
    auto* layer = new MapLayer(id, this);
    std::string brace;
    stream >> brace;
    if (brace == "{")
        layer->read(stream);
    else
        tools::Logger::print(stderr, "Error while loading Map : invalid syntax near %s %d, '{' missing\n",
                             keyword.c_str(), id);
    // Inserted after reading, and also when the brace was missing; the layer is then added without
    // its contents being read.
    addLayer(layer);
}

void Map::readWarpZone(std::istream& stream)
{
    WarpZone zone;
    zone.read(stream);
    if (zone.getLimit() != nullptr)
        addWarpZone(zone);
    // Stored even when the zone has no limit, because the neighbour link does not depend on one.
    m_adjacency[zone.getDirection()] = zone.getTarget();
}

void Map::read(std::istream& stream)
{
    enum class Section
    {
        None,
        Layers,
        Adjacency
    };
    // A map made by the text loader is named by its header.
    if (m_name.empty())
        m_name = getObjectName();
    // Expects the opening "{" to be consumed already. The section decides what "}" means: inside
    // layers or adjacencyInfos it ends that section, outside it ends the map.
    Section section = Section::None;
    std::string word;
    while (stream >> word)
    {
        if (section == Section::Layers)
        {
            if (word == "}")
                section = Section::None;
            else if (word == "MapLayer" || word == "id")
                readLayer(stream, word);
            continue;
        }
        if (section == Section::Adjacency)
        {
            if (word == "}")
                section = Section::None;
            else if (word == "WarpZone" || word == "WarpZoneToMap")
                readWarpZone(stream);
            continue;
        }
        if (word == "}")
            return;
        if (word == "id")
        {
            stream >> word;
            m_id = std::atoi(word.c_str());
        }
        else if (word == "size")
        {
            std::string brace;
            stream >> brace;
            // Without the brace the map ends up with size (0, 0), not its previous size.
            kinra::Vector2<float> size(0.f, 0.f);
            if (brace == "{")
                stream >> size;
            else
                printMapError(word);
            m_size = size;
        }
        else if (word == "nbLayers")
        {
            // The count is read and dropped, as the layers are counted by the list itself.
            stream >> word;
        }
        else if (word == "layers" || word == "adjacencyInfos")
        {
            std::string brace;
            stream >> brace;
            if (brace == "{")
                section = word == "layers" ? Section::Layers : Section::Adjacency;
            else
                printMapError(word);
        }
        else if (readProperties(stream, word))
        {
            // The properties reader takes the rest of the block, its closing "}" included.
            return;
        }
    }
}

bool Map::readProperties(std::istream& stream, std::string word)
{
    return readBlockProperties(stream, std::move(word), *this, *this,
                               [this](std::unique_ptr<tools::Scriptable> child)
                               {
                                   // Taken before the move: as arguments of one call, child could
                                   // already be emptied when getClassName is called on it.
                                   const std::string className = child->getClassName();
                                   addObject(className, std::move(child));
                                   return AfterChild::GoOn;
                               });
}

void Map::addObject(const std::string& key, std::unique_ptr<tools::Scriptable> object)
{
    if (object == nullptr)
        return;
    if (key == "MapLayer")
    {
        if (auto* layer = dynamic_cast<MapLayer*>(object.get()))
        {
            // Released only once the cast has succeeded; otherwise the unique_ptr still owns the
            // object and deletes it on return.
            object.release();
            addLayer(layer);
        }
    }
    else if (key == "WarpZone")
    {
        if (auto* zone = dynamic_cast<WarpZone*>(object.get()))
        {
            // Stores a copy, and the object read is freed on return. As in readWarpZone, the
            // neighbour id is set with or without a limit.
            if (zone->getLimit() != nullptr)
                addWarpZone(*zone);
            m_adjacency[zone->getDirection()] = zone->getTarget();
        }
    }
}

void Map::setAttribute(const std::string& key, const std::string& value)
{
    // atoi gives 0 for text that does not start with a number, so such a value sets the id to 0.
    if (key == "id")
        m_id = std::atoi(value.c_str());
    else if (key == "Map")
        m_name = value;
}

} // namespace ombel
