/*
 * Moves an entity in two stages. The start changes its layer, if one has to be changed, and works
 * out the world position; the first update then applies that position and finishes. The basis
 * decides whether the given position counts from the world's origin or from the position of the
 * map the entity goes to, which is its own map when no other is found. Reading replaces only the
 * settings its text names.
 */
#include "scripting/ActionChangeEntityPosition.h"

#include "Core/Entity.h"
#include "Core/IdentifiableRegistry.h"
#include "Core/Map.h"
#include "Core/MapLayer.h"
#include "Core/MapManager.h"
#include "scripting/ActionText.h"
#include "utils/Logger.h"
#include "utils/StringFunctions.h"

#include <cmath>
#include <string>

namespace ombel
{

namespace
{

kinra::Vector2<float> positionOf(const Map& map)
{
    const sf::Vector2f position = map.getPosition();
    return {position.x, position.y};
}

} // namespace

// A basis other than World becomes Local, so 7 is stored as Local and the rest of the class deals
// with two values only.
ActionChangeEntityPosition::ActionChangeEntityPosition(const std::string& entityName,
                                                       const kinra::Vector2<float>& destinationPosition,
                                                       int destinationBasis, std::optional<int> destinationMap,
                                                       int destinationLayer)
    : EntityAction(entityName), m_destinationPosition(destinationPosition),
      m_destinationBasis(destinationBasis == World ? World : Local), m_destinationMap(destinationMap),
      m_destinationLayer(destinationLayer)
{
}

ActionChangeEntityPosition::ActionChangeEntityPosition(Entity* entity, const kinra::Vector2<float>& destinationPosition,
                                                       int destinationBasis, std::optional<int> destinationMap,
                                                       int destinationLayer)
    : EntityAction(entity), m_destinationPosition(destinationPosition),
      m_destinationBasis(destinationBasis == World ? World : Local), m_destinationMap(destinationMap),
      m_destinationLayer(destinationLayer)
{
}

// Does nothing when the map gives no layer or the entity is already on the target, so a needless
// removal and insertion is avoided.
void ActionChangeEntityPosition::moveToLayer(Entity& entity, Map& map, int layerId)
{
    MapLayer* current = entity.getMapLayer();
    MapLayer* target = map.getLayer(layerId, true);
    if (target == nullptr || target == current)
        return;
    if (current != nullptr)
    {
        // The layer is asked for the sprite under this entity's id and the answer is compared by
        // address: another sprite with the same id does not count as this entity.
        if (current->getSprite(IdentifiableRegistry::keyOf(entity.getId())) != &entity)
        {
            tools::Logger::print(stderr, "ActionChangeEntityPosition: an entity its layer does not own stays there\n");
            return;
        }
        // Taken off the old layer before it is added to the new one, so that two layers never hold
        // it at once.
        current->removeSprite(&entity);
    }
    target->addSprite(&entity, true);
}

void ActionChangeEntityPosition::start()
{
    EntityAction::start();
    // Begins again from the given position, so that a replay does not add the map's shift twice:
    // (10, 20) on a map at (100, 0) gives (110, 20) at each start.
    m_targetPosition = m_destinationPosition;
    Entity* entity = getEntity();
    if (entity == nullptr)
        return;
    // An id for which the manager returns no map is treated like no destination map: the entity's
    // own map is used below, for the layer as well as for the Local shift.
    Map* destination = m_destinationMap ? MapManager::getInstance()->getMap(*m_destinationMap) : nullptr;
    if (destination != nullptr)
    {
        int layerId = m_destinationLayer;
        if (layerId == -1 && entity->getMapLayer() != nullptr)
            layerId = entity->getMapLayer()->getId();
        moveToLayer(*entity, *destination, layerId);
    }
    else
    {
        destination = entity->getMap();
        if (destination != nullptr && m_destinationLayer != -1)
            moveToLayer(*entity, *destination, m_destinationLayer);
    }
    // An entity without a map has nothing to count from, so its Local position is used as a world
    // position.
    if (m_destinationBasis == Local && destination != nullptr)
        m_targetPosition = m_targetPosition + positionOf(*destination);
}

void ActionChangeEntityPosition::update(float /*dt*/)
{
    if (isFinished())
        return;
    // Looked up again, since the entity may have gone since the start; the step finishes either
    // way and does not hold up the cutscene.
    if (Entity* entity = getEntity())
        entity->setPosition(m_targetPosition, 0);
    setFinished(true);
}

void ActionChangeEntityPosition::printHeader(std::ostream& stream) const
{
    stream << "ActionChangeEntityPosition\n{\n";
}

void ActionChangeEntityPosition::print(std::ostream& stream) const
{
    actiontext::writeEntityName(stream, getEntityName());
    stream << "\tdestinationPosition " << m_destinationPosition << "\n\tdestinationBasis ";
    actiontext::writeBasis(stream, m_destinationBasis);
    stream << "\n";
    if (m_destinationMap)
        stream << "\tdestinationMap " << *m_destinationMap << "\n";
    stream << "\tdestinationLayer " << m_destinationLayer << "\n";
}

void ActionChangeEntityPosition::read(std::istream& stream)
{
    std::string word;
    while (stream >> word && word != "}")
    {
        if (word == "destinationPosition")
        {
            // Read into a copy, so that a position with a NaN or infinite coordinate leaves the
            // stored one untouched.
            kinra::Vector2<float> position = m_destinationPosition;
            stream >> position;
            if (std::isfinite(position.x) && std::isfinite(position.y))
                m_destinationPosition = position;
        }
        else if (word == "destinationBasis")
            actiontext::readBasis(stream, m_destinationBasis);
        else if (word == "destinationMap")
        {
            int id = 0;
            std::string value;
            if (stream >> value && tools::fromString(id, value, std::dec))
            {
                m_destinationMap = id;
                // A map named in the text turns an unnamed layer into layer 0 instead of the
                // entity's own layer id. A "destinationLayer -1" after it sets -1 again, and print
                // writes the layer after the map, so a saved -1 survives reading.
                if (m_destinationLayer == -1)
                    m_destinationLayer = 0;
            }
        }
        else if (word == "destinationLayer")
            actiontext::readNumber(stream, m_destinationLayer);
        else if (word == "entityName")
            readEntityName(stream);
    }
}

} // namespace ombel
