#ifndef OMBEL_BEHAVIOR_H
#define OMBEL_BEHAVIOR_H

#include "Physics/Vector2.h"
#include "utils/Scriptable.h"

#include <ostream>
#include <string>

namespace ombel
{

class Sprite;

/// Base of the steering behaviours a mind runs. Each kind gives its type name and copies its own settings.
class Behavior : public tools::Scriptable
{
public:
    Behavior() = default;

    Behavior* clone() const override = 0;
    /// "Behavior" block with the behaviour name.
    void print(std::ostream& stream) const override;
    /// "behaviorName" sets the name; other keys go to the base.
    void setAttribute(const std::string& key, const std::string& value) override;

    /// Writes the steering for self (read during the call) into steering, given the current velocity; the
    /// base leaves it as given.
    virtual void computeSteering(Sprite* self, kinra::Vector2<float>& steering);
    /// Copies the kind's settings from other, a behaviour of the same kind.
    virtual void copySettings(const Behavior* other) = 0;
    virtual std::string getTypeName() const = 0;

    const std::string& getBehaviorName() const { return m_behaviorName; }

private:
    std::string m_behaviorName;
};

} // namespace ombel

#endif
