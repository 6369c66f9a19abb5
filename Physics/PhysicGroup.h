#ifndef KINRA_PHYSICGROUP_H
#define KINRA_PHYSICGROUP_H

#include "Physics/Vector2.h"
#include "utils/Scriptable.h"

#include <atomic>
#include <cstdint>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kinra
{

class PhysicObject;

/// A numbered set of physics bodies, which it owns, with the list of groups its bodies are tested against.
/// Each listed group carries a colliding flag: true for collision response, false for contact callbacks only.
/// A group can fill itself with static colliders read from an SVG collision-shape file.
///
/// Not locked: a group held by the physics world is used on the world's thread only; a group the world does
/// not hold may be filled on another thread.
class PhysicGroup : public tools::Scriptable
{
public:
    /// A listed group number and whether that pair collides.
    using Interaction = std::pair<int, bool>;

    PhysicGroup();
    explicit PhysicGroup(int id);
    /// Copies the settings and clones every body; the clones are not registered or filed in the grid, and
    /// the SVG file lines are not copied.
    PhysicGroup(const PhysicGroup& other);
    PhysicGroup& operator=(const PhysicGroup&) = delete;
    ~PhysicGroup() override;

    PhysicGroup* clone() const override;
    void print(std::ostream& stream) const override;
    /// Reads the block word by word up to its closing "}".
    void read(std::istream& stream) override;
    void setAttribute(const std::string& key, const std::string& value) override;

    int getId() const { return m_physicGroupId; }
    /// Sets the group number and writes it into every body.
    void setId(int id);

    /// The body stored under id, or null.
    PhysicObject* getObject(int id) const;
    /// The bodies by ascending id.
    const std::map<int, PhysicObject*>& getObjects() const { return m_objects; }
    /// Moves on whenever a body enters or leaves any group (any thread); equal readings mean every group holds
    /// the same bodies as at the earlier reading.
    static std::uint64_t membershipVersion() { return s_membershipVersion.load(std::memory_order_relaxed); }

    /// Takes ownership of body, marks it registered and files it in the world's grid. A body whose id is
    /// already used by another body of the group is renumbered one above the largest id. Always true.
    bool addObject(PhysicObject* body);
    /// Takes body out of the group (and out of the world's grid) and deletes it when deleteIt is set; false
    /// when the group does not hold this very body. The body is found by its id, or by itself when it was
    /// renumbered while held.
    bool removeObject(PhysicObject* body, bool deleteIt);
    /// Forgets the interacting groups and deletes every body.
    void clear();

    /// Lists group with its colliding flag; false (and nothing changes) when it is already listed.
    bool addInteractingGroup(int group, bool colliding);
    /// The listed groups in insertion order.
    const std::vector<Interaction>& getInteractingGroups() const { return m_interactingGroups; }

    bool isSelfTesting() const { return m_selfTesting; }
    void setSelfTesting(bool selfTesting) { m_selfTesting = selfTesting; }
    bool isSelfColliding() const { return m_selfColliding; }
    void setSelfColliding(bool selfColliding) { m_selfColliding = selfColliding; }

    /// The "svg" lines read by read, each "file filter"; written back by print.
    const std::vector<std::string>& getSvgFiles() const { return m_svgFiles; }

    /// Moves every body that has a bounding shape by delta.
    void translate(Vector2<float> delta);
    /// Moves every active body through dt, in id order.
    void moveObjects(float dt);

    /// Adds a static collider for every polygon, polyline, line and rect of the SVG file whose id contains
    /// filter (every element with an id when filter is empty). False when the file cannot be loaded or parsed.
    [[nodiscard]] bool loadSvg(const std::string& filter, const std::string& file);
    /// Adds the colliders of an SVG points text ("x,y x,y ..."), each point limited to the canvas (corner at
    /// the origin): one convex when closed and convex, else a chain of segments. The number of pairs read.
    int addCollidersFromPoints(const Vector2<float>& canvas, const std::string& text, bool closed);

private:
    static void noteMembershipChange() { s_membershipVersion.fetch_add(1, std::memory_order_relaxed); }
    static inline std::atomic<std::uint64_t> s_membershipVersion{0};

    std::vector<Interaction> m_interactingGroups;
    std::map<int, PhysicObject*> m_objects;
    int m_physicGroupId;
    bool m_selfTesting;
    bool m_selfColliding;
    std::vector<std::string> m_svgFiles;
};

} // namespace kinra

#endif
