#include "Core/Zone.h"

#include "Core/Map.h"
#include "Core/ZoneLayerParallax.h"

namespace ombel
{

Zone::Zone(const Zone& other) : tools::Scriptable(other), m_maps(other.m_maps) {}

Zone::~Zone()
{
    clearParallax();
}

Zone* Zone::clone() const
{
    return new Zone(*this);
}

void Zone::addMap(Map* map)
{
    if (map == nullptr)
        return;
    map->setZone(this);
    m_maps.push_back(map);
}

ZoneLayerParallax* Zone::getParallax(int layer) const
{
    const auto found = m_parallax.find(layer);
    return found != m_parallax.end() ? found->second : nullptr;
}

ZoneLayerParallax* Zone::getOrAddParallax(int layer)
{
    ZoneLayerParallax*& entry = m_parallax[layer];
    if (entry == nullptr)
    {
        entry = new ZoneLayerParallax();
        entry->layer = layer;
    }
    return entry;
}

void Zone::setParallax(ZoneLayerParallax* entry)
{
    if (entry == nullptr)
        return;
    ZoneLayerParallax*& slot = m_parallax[entry->layer];
    if (slot != entry)
        delete slot;
    slot = entry;
}

void Zone::removeParallax(int layer)
{
    const auto found = m_parallax.find(layer);
    if (found == m_parallax.end())
        return;
    delete found->second;
    m_parallax.erase(found);
}

void Zone::clearParallax()
{
    for (auto& entry : m_parallax)
        delete entry.second;
    m_parallax.clear();
}

void Zone::moveParallax(const kinra::Vector2<float>& delta)
{
    for (auto& entry : m_parallax)
    {
        entry.second->offset.x += delta.x * entry.second->ratio.x;
        entry.second->offset.y += delta.y * entry.second->ratio.y;
    }
}

void Zone::resetParallax()
{
    for (auto& entry : m_parallax)
        entry.second->offset = kinra::Vector2<float>(0.f, 0.f);
}

void Zone::resetParallax(int layer)
{
    if (ZoneLayerParallax* entry = getParallax(layer))
        entry->offset = kinra::Vector2<float>(0.f, 0.f);
}

} // namespace ombel
