/*
 * Moves an entity by lending it a steering behaviour and watching that behaviour until it reports
 * arrival. The call order is start, update once a frame, then stop: start creates the clone,
 * update polls it through m_activeSeek, and stop removes it. The clone belongs to the entity, so
 * m_activeSeek is only an observer, while m_seek stays unchanged for later starts and for print.
 * While the seek runs, update can also turn the entity to face its motion and switch its body's
 * gravity off.
 */
#include "scripting/ActionEntitySeek.h"

#include "Core/Entity.h"
#include "Core/Map.h"
#include "Core/Seek.h"
#include "Physics/DynamicObject.h"
#include "scripting/ActionText.h"
#include "utils/StreamFunctions.h"

#include <string>

namespace ombel
{

// Defined here, like the destructor, because the header only forward-declares Seek and unique_ptr
// needs the full type to delete it.
ActionEntitySeek::ActionEntitySeek() = default;

// Any basis other than Local is stored as World, so a value such as 7 means World.
ActionEntitySeek::ActionEntitySeek(const std::string& entityName, std::unique_ptr<Seek> seek, int destinationBasis,
                                   bool flipLookX, bool flipLookY, bool noGravity)
    : EntityAction(entityName), m_seek(std::move(seek)), m_destinationBasis(destinationBasis == Local ? Local : World),
      m_flipLookX(flipLookX), m_flipLookY(flipLookY), m_noGravity(noGravity)
{
}

ActionEntitySeek::ActionEntitySeek(Entity* entity, std::unique_ptr<Seek> seek, int destinationBasis, bool flipLookX,
                                   bool flipLookY, bool noGravity)
    : EntityAction(entity), m_seek(std::move(seek)), m_destinationBasis(destinationBasis == Local ? Local : World),
      m_flipLookX(flipLookX), m_flipLookY(flipLookY), m_noGravity(noGravity)
{
}

// m_activeSeek is not in the list and so starts null; copying it would leave two actions watching
// one entity's clone.
ActionEntitySeek::ActionEntitySeek(const ActionEntitySeek& other)
    : EntityAction(other), tools::Scriptable(other), m_seek(other.m_seek ? other.m_seek->clone() : nullptr),
      m_destinationBasis(other.m_destinationBasis), m_flipLookX(other.m_flipLookX), m_flipLookY(other.m_flipLookY),
      m_noGravity(other.m_noGravity)
{
}

ActionEntitySeek::~ActionEntitySeek() = default;

void ActionEntitySeek::start()
{
    EntityAction::start();
    m_activeSeek = nullptr;
    Entity* entity = getEntity();
    if (m_seek == nullptr || entity == nullptr)
        return;
    auto active = std::unique_ptr<Seek>(m_seek->clone());
    if (m_destinationBasis == Local)
        if (const Map* map = entity->getMap())
        {
            // Only the clone is shifted, so a restart does not add the map position twice. Target
            // (20, 30) on a map at (100, 50) becomes (120, 80). Without a map the target is used
            // as it stands.
            const sf::Vector2f shift = map->getPosition();
            active->setCurrentTarget(active->getCurrentTarget() + kinra::Vector2<float>(shift.x, shift.y));
        }
    // The pointer must be taken before release empties the unique_ptr and ownership passes to the
    // entity.
    m_activeSeek = active.get();
    entity->addBehavior(active.release(), 1.f);
}

void ActionEntitySeek::update(float /*dt*/)
{
    if (isFinished())
        return;
    Entity* entity = getEntity();
    // m_activeSeek is also null when start has not run or found no template; that case ends
    // without a log line, as does a missing entity with an empty name.
    if (entity == nullptr || m_activeSeek == nullptr)
    {
        m_activeSeek = nullptr;
        if (entity == nullptr && !getEntityName().empty())
            return finishMissing("ActionEntitySeek", "entity");
        setFinished(true);
        return;
    }
    kinra::DynamicObject* body = entity->getDrivenBody();
    if (body != nullptr)
    {
        if (m_noGravity)
            body->gravityEnabled = false;
        const kinra::Vector2<float> velocity = body->getLinearVelocity();
        // Zero counts as flipped: a horizontal velocity of 0 or -2 sets the flip, 2.5 clears it.
        if (m_flipLookX)
            entity->setFlipX(velocity.x <= 0.f);
        if (m_flipLookY)
            entity->setFlipY(velocity.y <= 0.f);
    }
    // An entity without a body skips the gravity and flip steps but still waits here for its seek.
    if (!m_activeSeek->isTargetReached())
        return;
    if (m_noGravity && body != nullptr)
        body->gravityEnabled = true;
    setFinished(true);
}

void ActionEntitySeek::stop()
{
    if (Entity* entity = getEntity())
        entity->clearBehaviors();
    m_activeSeek = nullptr;
}

void ActionEntitySeek::printHeader(std::ostream& stream) const
{
    stream << "ActionEntitySeek\n{\n";
}

void ActionEntitySeek::print(std::ostream& stream) const
{
    actiontext::writeEntityName(stream, getEntityName());
    stream << "\tdestinationBasis ";
    actiontext::writeBasis(stream, m_destinationBasis);
    stream << "\n\tflipLookX ";
    writeBool(stream, m_flipLookX) << "\n\tflipLookY ";
    writeBool(stream, m_flipLookY) << "\n";
    if (m_noGravity)
        stream << "\tnoGravity\n";
    if (m_seek != nullptr)
        m_seek->print(stream);
}

void ActionEntitySeek::read(std::istream& stream)
{
    std::string word;
    while (stream >> word && word != "}")
    {
        if (word == "Seek")
        {
            // The constructor values only give the extraction operator an object to fill. A second
            // Seek block replaces the first.
            m_seek = std::make_unique<Seek>(kinra::Vector2<float>(0.f, 0.f), 1.f, 5.f);
            stream >> *m_seek;
        }
        else if (word == "destinationBasis")
            actiontext::readBasis(stream, m_destinationBasis);
        else if (word == "flipLookX")
            m_flipLookX = actiontext::readOneFlag(stream);
        else if (word == "flipLookY")
            m_flipLookY = actiontext::readOneFlag(stream);
        else if (word == "noGravity")
            m_noGravity = true;
        else if (word == "entityName")
            readEntityName(stream);
    }
}

} // namespace ombel
