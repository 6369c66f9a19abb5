#ifndef OMBEL_SEEK_H
#define OMBEL_SEEK_H

#include "Core/Behavior.h"
#include "Physics/Vector2.h"

#include <istream>
#include <memory>
#include <ostream>
#include <string>

namespace ombel
{

class Sprite;

/// Steers towards a point, or towards a followed sprite while it lives (then towards the last point seen),
/// and tells when it is within half the activate distance. Type name "SeekBehavior".
class Seek : public Behavior
{
public:
    Seek();
    Seek(const kinra::Vector2<float>& target, float activateDistance, float stepNumber);
    /// Follows target (not owned; watched through its lifetime token, so it may die first).
    Seek(Sprite* target, float activateDistance, float stepNumber);

    Seek* clone() const override;
    void print(std::ostream& stream) const override;
    /// The block after its "{" up to its "}".
    void read(std::istream& stream) override;

    /// A unit vector towards the target (zero on it); sets the reached flag.
    void computeSteering(Sprite* self, kinra::Vector2<float>& steering) override;
    void copySettings(const Behavior* other) override;
    std::string getTypeName() const override { return "SeekBehavior"; }

    kinra::Vector2<float>& getCurrentTarget() { return m_currentTarget; }
    void setCurrentTarget(const kinra::Vector2<float>& target) { m_currentTarget = target; }
    bool isTargetReached() const { return m_reached; }
    float getActivateDistance() const { return m_activateDistance; }
    float getStepNumber() const { return m_stepNumber; }
    /// The followed sprite while it lives, else null.
    Sprite* getTargetSprite() const;

    friend std::istream& operator>>(std::istream& stream, Seek& seek);

private:
    /// Refreshes the current target from the followed sprite while it lives.
    void followTarget();

    Sprite* m_targetSprite;
    std::weak_ptr<const void> m_targetLifetime;
    kinra::Vector2<float> m_currentTarget;
    float m_activateDistance;
    float m_stepNumber;
    bool m_reached;
};

/// Reads a Seek block body up to its "}": "currentTarget" vector, "activateDistance", "stepNumber"; other
/// words are skipped.
std::istream& operator>>(std::istream& stream, Seek& seek);

} // namespace ombel

#endif
