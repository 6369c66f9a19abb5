/*
 * Groups the maps of a scene and keeps one heap-allocated parallax entry per layer id, reading and
 * writing both as text. Nested blocks arrive through addChild and key lines through setAttribute;
 * a map from either route ends in addReadMap. Such a map sits in two lists, m_maps for use and
 * m_readMaps for ownership, until releaseReadMaps empties the second.
 */
#include "Core/Zone.h"

#include "Core/ChildList.h"
#include "Core/Map.h"
#include "Core/ZoneLayerParallax.h"
#include "utils/Logger.h"
#include "utils/ScriptLoader.h"
#include "utils/StringFunctions.h"
#include "utils/TextBlock.h"

#include <algorithm>
#include <iostream>
#include <sstream>

namespace ombel
{

// m_readMaps stays empty in the copy; if it were copied too, both destructors would delete the
// same maps.
Zone::Zone(const Zone& other) : tools::Scriptable(other), m_maps(other.m_maps) {}

Zone::~Zone()
{
    clearParallax();
    deleteChildren(m_readMaps);
}

Zone* Zone::clone() const
{
    return new Zone(*this);
}

void Zone::addMap(Map* map)
{
    appendChild(this, &Map::setZone, m_maps, map);
}

void Zone::addReadMap(Map* map)
{
    map->buildBorderWarps();
    addMap(map);
    m_readMaps.push_back(map);
}

ZoneLayerParallax* Zone::getParallax(int layer) const
{
    const auto found = m_parallax.find(layer);
    return found != m_parallax.end() ? found->second : nullptr;
}

ZoneLayerParallax* Zone::getOrAddParallax(int layer)
{
    // operator[] inserts a null pointer for an unknown layer, so the null test below recognises a
    // new entry, and assigning through the reference fills the slot.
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
    // Storing the entry the slot already holds must not delete it, or the slot would keep a
    // dangling pointer.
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
    // With delta (10, 4) and ratio (0.5, 0), the offset grows by (5, 0): a zero ratio pins the
    // layer on that axis.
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

void Zone::print(std::ostream& stream) const
{
    stream << "\tzoneName " << m_name << "\n";
    printUnknownAttributes(stream, 0);
    for (const auto& entry : m_parallax)
    {
        stream << "\tZoneLayerParallax\n\t{\n";
        entry.second->print(stream);
        stream << "\t}\n";
    }
    for (const Map* map : m_maps)
    {
        const std::string path = map->getPath();
        if (path.empty())
        {
            map->writeBlock(stream);
            continue;
        }
        // The path "maps/town/a.map" gives the line "Map a.map maps/town/a.map". Both slash kinds
        // count as separators, and a path without one puts the map's name first instead.
        const std::string::size_type separator = path.find_last_of("\\/");
        const std::string first = separator == std::string::npos ? map->getName() : path.substr(separator + 1);
        stream << "Map " << first << " " << path << "\n";
    }
}

void Zone::read(std::istream& stream)
{
    tools::readBlockItems(stream, *this);
}

// Ownership moves by the child's real type, whatever the block's name. A child of another type
// stays in the unique_ptr and is deleted on return.
void Zone::addChild(const std::string& /*childName*/, std::unique_ptr<tools::Scriptable> child)
{
    if (auto* map = dynamic_cast<Map*>(child.get()))
    {
        child.release();
        addReadMap(map);
    }
    else if (auto* entry = dynamic_cast<ZoneLayerParallax*>(child.get()))
    {
        child.release();
        setParallax(entry);
    }
}

void Zone::setAttribute(const std::string& key, const std::string& value)
{
    if (key == "zoneName")
    {
        m_name = value;
        return;
    }
    if (key != "Map")
    {
        tools::Scriptable::setAttribute(key, value);
        return;
    }
    std::istringstream words(value);
    std::string name, path;
    if (!(words >> name >> path))
        return;
    // The converted path is used for loading and is also what setPath stores, so print later
    // writes it with forward slashes.
    std::replace(path.begin(), path.end(), '\\', '/');
    std::unique_ptr<tools::Scriptable> object = tools::ScriptLoader::getInstance()->loadFile(path);
    auto* map = dynamic_cast<Map*>(object.get());
    if (map == nullptr)
    {
        tools::Logger::print(stdout, "Failed to load map \"%s\"\n", path.c_str());
        return;
    }
    // Released only once the cast has succeeded; an object of another type is deleted with the
    // pointer on the early return above.
    object.release();
    map->setPath(path);
    addReadMap(map);
}

std::ostream& operator<<(std::ostream& stream, const Zone& zone)
{
    stream << "Zone\n{\n";
    zone.print(stream);
    return stream << "}\n";
}

} // namespace ombel
