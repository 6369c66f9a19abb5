/*
 * Sets both flip flags of an entity to stored values, rather than toggling them, and ends in the
 * same update.
 */
#include "scripting/ActionEntityFlip.h"

#include "Core/Entity.h"
#include "scripting/ActionText.h"
#include "utils/StreamFunctions.h"

#include <string>

namespace ombel
{

ActionEntityFlip::ActionEntityFlip(const std::string& entityName, bool flipX, bool flipY)
    : EntityAction(entityName), m_flipX(flipX), m_flipY(flipY)
{
}

ActionEntityFlip::ActionEntityFlip(Entity* entity, bool flipX, bool flipY)
    : EntityAction(entity), m_flipX(flipX), m_flipY(flipY)
{
}

void ActionEntityFlip::update(float /*dt*/)
{
    if (isFinished())
        return;
    // A missing entity only skips the two setters; the action still finishes below, so a cutscene
    // waiting on it moves on.
    if (Entity* entity = getEntity())
    {
        entity->setFlipX(m_flipX);
        entity->setFlipY(m_flipY);
    }
    setFinished(true);
}

void ActionEntityFlip::printHeader(std::ostream& stream) const
{
    stream << "ActionEntityFlip\n{\n";
}

void ActionEntityFlip::print(std::ostream& stream) const
{
    actiontext::writeEntityName(stream, getEntityName());
    stream << "\tflipX ";
    writeBool(stream, m_flipX) << "\n\tflipY ";
    writeBool(stream, m_flipY) << "\n";
}

void ActionEntityFlip::read(std::istream& stream)
{
    std::string word;
    // A key that does not occur keeps its earlier value, which is true in a default-built action,
    // so an empty block flips both axes. The "{" matches no key and is skipped.
    while (stream >> word && word != "}")
    {
        if (word == "flipX")
            m_flipX = actiontext::readOneFlag(stream);
        else if (word == "flipY")
            m_flipY = actiontext::readOneFlag(stream);
        else if (word == "entityName")
            readEntityName(stream);
    }
}

} // namespace ombel
