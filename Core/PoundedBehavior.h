#ifndef OMBEL_POUNDEDBEHAVIOR_H
#define OMBEL_POUNDEDBEHAVIOR_H

#include "utils/Scriptable.h"

#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

namespace ombel
{

class Behavior;

/// A behaviour with its weight ("pound"). It never deletes its behaviour: a copy shares it, an assignment
/// gives the target a clone of the source's (the target's owner must have released its own first).
class PoundedBehavior : public tools::Scriptable, public std::pair<float, Behavior*>
{
public:
    PoundedBehavior();
    PoundedBehavior(float weight, Behavior* behavior);
    PoundedBehavior(const PoundedBehavior& other) = default;
    PoundedBehavior& operator=(const PoundedBehavior& other);
    ~PoundedBehavior() override = default;

    PoundedBehavior* clone() const override;
    void print(std::ostream& stream) const override;
    /// The block after its "{" up to its "}"; a nested behaviour block becomes the behaviour.
    void read(std::istream& stream) override;
    /// A Behavior child becomes the behaviour (owned by whoever takes this pair); others go to the base.
    void addChild(const std::string& childName, std::unique_ptr<tools::Scriptable> child) override;
    /// "pound" sets the weight when it parses.
    void setAttribute(const std::string& key, const std::string& value) override;
};

} // namespace ombel

#endif
