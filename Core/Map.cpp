#include "Core/Map.h"

#include "Core/MapManager.h"
#include "Core/SFMLManager.h"

namespace ombel
{

Map::Map() : Map(0) {}

Map::Map(int id) : m_id(id), m_zone(nullptr), m_initialised(false) {}

Map::~Map() = default;

Map* Map::clone() const
{
    return new Map(*this);
}

void Map::init()
{
    if (m_initialised)
        return;
    m_initialised = true;
}

void Map::deinit()
{
    if (!m_initialised)
        return;
    m_initialised = false;
}

kinra::Vector2<float> Map::getSize() const
{
    if (m_size)
        return *m_size;
    const SFMLManager* window = SFMLManager::getInstance();
    return kinra::Vector2<float>(static_cast<float>(window->getWindowWidth()),
                                 static_cast<float>(window->getWindowHeight()));
}

Map* Map::getNeighbour(int direction) const
{
    const auto found = m_neighbours.find(direction);
    if (found == m_neighbours.end())
        return nullptr;
    return MapManager::getInstance()->getMap(found->second);
}

} // namespace ombel
