#ifndef OMBEL_MIND_H
#define OMBEL_MIND_H

#include "Core/PoundedBehavior.h"
#include "Physics/Vector2.h"
#include "utils/Scriptable.h"

#include <list>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

namespace ombel
{

class Behavior;
class Sprite;

/// Weighted steering behaviours: the active list, summed by think, and the read list, kept from text and
/// written back. The mind owns the behaviours of both lists and deletes them (a replaced active list too).
class Mind : public tools::Scriptable
{
public:
    Mind();
    /// Takes behavior with weight 1.
    explicit Mind(Behavior* behavior);
    Mind(float weight, Behavior* behavior);
    /// Clones every behaviour of both lists, with their weights.
    Mind(const Mind& other);
    Mind& operator=(const Mind&) = delete;
    ~Mind() override;

    Mind* clone() const override;
    /// "Mind" block with the read list.
    void print(std::ostream& stream) const override;
    /// Reads the block after its "{" up to its "}".
    void read(std::istream& stream) override;
    /// A PoundedBehavior child joins the read list; others go to the base.
    void addChild(const std::string& childName, std::unique_ptr<tools::Scriptable> child) override;

    /// Takes behavior into the active list.
    void addBehavior(float weight, Behavior* behavior);
    /// Takes behavior into the read list.
    void addReadBehavior(float weight, Behavior* behavior);
    /// Replaces (and deletes) the active behaviour of the same type name, else appends; giving the behaviour
    /// already held keeps it and sets the weight.
    void setBehavior(float weight, Behavior* behavior);
    /// Takes the first active entry of that type name out; the caller owns the behaviour. (-1, null) when none.
    std::pair<float, Behavior*> removeBehavior(const std::string& typeName);
    std::pair<float, Behavior*> removeBehavior(Behavior* behavior);
    /// Deletes every active behaviour.
    void clear();
    int getBehaviorCount() const { return static_cast<int>(m_behaviors.size()); }
    /// Replaces (deleting) the active list by clones of the read list.
    void activateReadBehaviors();
    /// Sums the weighted steering of the active behaviours into velocity and keeps it.
    void think(Sprite* self, kinra::Vector2<float>& velocity);
    const kinra::Vector2<float>& getSteering() const { return m_steering; }

private:
    static void deleteAll(std::list<PoundedBehavior>& list);

    // Lists, not vectors: erasing from a vector assigns entries, and assigning a PoundedBehavior clones.

    std::list<PoundedBehavior> m_behaviors;
    std::list<PoundedBehavior> m_readBehaviors;
    kinra::Vector2<float> m_steering;
};

} // namespace ombel

#endif
