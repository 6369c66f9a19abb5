/*
 * Keeps two lists of weighted behaviours: the read list serves as a stored pattern, and the active
 * list is what think evaluates. activateReadBehaviors connects them by cloning, so changes to
 * active behaviours never reach the pattern or the printed text. Entries hold raw pointers, which
 * may be null, and the mind deletes them; a behaviour handed in must therefore not be deleted
 * elsewhere or given to a second mind.
 */
#include "Core/Mind.h"

#include "Core/Behavior.h"
#include "utils/TextBlock.h"

#include <cmath>

namespace ombel
{

Mind::Mind() = default;

Mind::Mind(Behavior* behavior) : Mind(1.f, behavior) {}

Mind::Mind(float weight, Behavior* behavior)
{
    addBehavior(weight, behavior);
}

Mind::Mind(const Mind& other) : tools::Scriptable(other), m_steering(other.m_steering)
{
    // Sharing the pointers would make both minds delete the same behaviours.
    for (const PoundedBehavior& entry : other.m_behaviors)
        addBehavior(entry.first, entry.second != nullptr ? entry.second->clone() : nullptr);
    for (const PoundedBehavior& entry : other.m_readBehaviors)
        addReadBehavior(entry.first, entry.second != nullptr ? entry.second->clone() : nullptr);
}

Mind::~Mind()
{
    deleteAll(m_behaviors);
    deleteAll(m_readBehaviors);
}

void Mind::deleteAll(std::list<PoundedBehavior>& list)
{
    for (PoundedBehavior& entry : list)
        delete entry.second;
    list.clear();
}

Mind* Mind::clone() const
{
    return new Mind(*this);
}

void Mind::print(std::ostream& stream) const
{
    stream << "Mind\n{\n";
    for (const PoundedBehavior& entry : m_readBehaviors)
        entry.print(stream);
    stream << "}\n";
}

void Mind::read(std::istream& stream)
{
    tools::readBlockItems(stream, *this);
}

void Mind::addChild(const std::string& childName, std::unique_ptr<tools::Scriptable> child)
{
    if (auto* pounded = dynamic_cast<PoundedBehavior*>(child.get()))
    {
        addReadBehavior(pounded->first, pounded->second);
        // The child is destroyed on return; with its pointer cleared, the behaviour belongs to the
        // read list alone.
        pounded->second = nullptr;
        return;
    }
    tools::Scriptable::addChild(childName, std::move(child));
}

void Mind::addBehavior(float weight, Behavior* behavior)
{
    m_behaviors.emplace_back(weight, behavior);
}

void Mind::addReadBehavior(float weight, Behavior* behavior)
{
    m_readBehaviors.emplace_back(weight, behavior);
}

void Mind::setBehavior(float weight, Behavior* behavior)
{
    if (behavior == nullptr)
        return;
    for (PoundedBehavior& entry : m_behaviors)
    {
        // Identity is tested before the type name: the same object also has the same name, and the
        // branch below would delete it and then store the dead pointer.
        if (entry.second == behavior)
        {
            entry.first = weight;
            return;
        }
        if (entry.second != nullptr && entry.second->getTypeName() == behavior->getTypeName())
        {
            delete entry.second;
            entry.second = behavior;
            entry.first = weight;
            return;
        }
    }
    addBehavior(weight, behavior);
}

std::pair<float, Behavior*> Mind::removeBehavior(const std::string& typeName)
{
    for (auto it = m_behaviors.begin(); it != m_behaviors.end(); ++it)
    {
        if (it->second != nullptr && it->second->getTypeName() == typeName)
        {
            // The pair is copied out first because erase destroys the entry.
            const std::pair<float, Behavior*> taken(it->first, it->second);
            m_behaviors.erase(it);
            return taken;
        }
    }
    // Callers should test the pointer, as -1 can also be a real weight.
    return {-1.f, nullptr};
}

std::pair<float, Behavior*> Mind::removeBehavior(Behavior* behavior)
{
    for (auto it = m_behaviors.begin(); it != m_behaviors.end(); ++it)
    {
        if (it->second == behavior)
        {
            const std::pair<float, Behavior*> taken(it->first, it->second);
            m_behaviors.erase(it);
            return taken;
        }
    }
    return {-1.f, nullptr};
}

void Mind::clear()
{
    deleteAll(m_behaviors);
}

void Mind::activateReadBehaviors()
{
    // Behaviours added by hand go as well, and calling this twice does not double the list.
    deleteAll(m_behaviors);
    for (const PoundedBehavior& entry : m_readBehaviors)
        addBehavior(entry.first, entry.second != nullptr ? entry.second->clone() : nullptr);
}

void Mind::think(Sprite* self, kinra::Vector2<float>& velocity)
{
    kinra::Vector2<float> sum(0.f, 0.f);
    for (PoundedBehavior& entry : m_behaviors)
    {
        // A weight such as 0.00005 counts as zero and saves the computation; a negative one still
        // acts, in reverse.
        if (std::fabs(entry.first) < 0.0001f || entry.second == nullptr)
            continue;
        // Every behaviour starts from the velocity passed in, not from the sum so far, so none
        // sees the result of another.
        kinra::Vector2<float> steering = velocity;
        entry.second->computeSteering(self, steering);
        sum = sum + steering * entry.first;
    }
    // The sum replaces the velocity and is not divided by the weights: results (4, 0) at weight 1
    // and (0, 2) at weight 0.5 give (4, 1). Without an entry that counts, the velocity becomes
    // zero.
    velocity = kinra::Vector2<float>(sum.x, sum.y);
    m_steering = velocity;
}

} // namespace ombel
