/*
 * Holds the name shared by steering behaviours, reads and prints it as "behaviorName", and leaves
 * steering untouched unless a derived kind overrides computeSteering.
 */
#include "Core/Behavior.h"

namespace ombel
{

void Behavior::print(std::ostream& stream) const
{
    stream << "Behavior\n{\nbehaviorName " << m_behaviorName << "\n}\n";
}

void Behavior::setAttribute(const std::string& key, const std::string& value)
{
    if (key == "behaviorName")
        m_behaviorName = value;
    else
        tools::Scriptable::setAttribute(key, value);
}

void Behavior::computeSteering(Sprite* /*self*/, kinra::Vector2<float>& /*steering*/) {}

} // namespace ombel
