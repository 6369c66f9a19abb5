/*
 * Pairs a weight with a behaviour pointer and fills both from a text block. read hands the stream
 * to tools::readBlockItems with this object as the target; addChild takes a nested behaviour and
 * setAttribute the weight.
 */
#include "Core/PoundedBehavior.h"

#include "Core/Behavior.h"
#include "utils/StringFunctions.h"
#include "utils/TextBlock.h"

#include <ios>

namespace ombel
{

PoundedBehavior::PoundedBehavior() : std::pair<float, Behavior*>(1.f, nullptr) {}

PoundedBehavior::PoundedBehavior(float weight, Behavior* behavior) : std::pair<float, Behavior*>(weight, behavior) {}

PoundedBehavior& PoundedBehavior::operator=(const PoundedBehavior& other)
{
    if (this == &other)
        return *this;
    tools::Scriptable::operator=(other);
    first = other.first;
    // The old pointer is overwritten, not deleted, so it must already be released or owned
    // elsewhere.
    second = other.second != nullptr ? other.second->clone() : nullptr;
    return *this;
}

// Goes through the copy constructor, so the new pair points to the same behaviour, unlike
// assignment, which clones it.
PoundedBehavior* PoundedBehavior::clone() const
{
    return new PoundedBehavior(*this);
}

void PoundedBehavior::print(std::ostream& stream) const
{
    stream << "PoundedBehavior\n{\npound " << first << "\n";
    if (second != nullptr)
        second->print(stream);
    stream << "}\n";
}

void PoundedBehavior::read(std::istream& stream)
{
    tools::readBlockItems(stream, *this);
}

void PoundedBehavior::addChild(const std::string& childName, std::unique_ptr<tools::Scriptable> child)
{
    if (auto* behavior = dynamic_cast<Behavior*>(child.get()))
    {
        // A second nested behaviour replaces the first, which this pair owned since its read.
        delete second;
        // The pointer is stored before child lets go of it; without the release, the behaviour
        // would be destroyed with child.
        second = behavior;
        child.release();
        return;
    }
    tools::Scriptable::addChild(childName, std::move(child));
}

void PoundedBehavior::setAttribute(const std::string& key, const std::string& value)
{
    if (key == "pound")
        tools::fromString(first, value, std::dec);
    else
        tools::Scriptable::setAttribute(key, value);
}

} // namespace ombel
