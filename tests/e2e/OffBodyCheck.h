#ifndef TESTS_E2E_OFFBODYCHECK_H
#define TESTS_E2E_OFFBODYCHECK_H

#include "tests/e2e/InkBoxes.h"
#include "tests/e2e/OffBody.h"

#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kinra
{
class PhysicObject;
}

namespace ombel
{
class Sprite;
}

class Character;
class Entity;

namespace e2e
{

class TraceRecorder;

/// What a sprite shows: its animation's name, else its file, else its image's name.
std::string pictureName(const ombel::Sprite& sprite);

/// The driver's check that every body acting on the hero is drawn where it is, in the side-view levels. Each frame,
/// after the state's draw, it judges (offbody::judge) every active body in the view that is a character's main body
/// (the hero, the living characters of the game manager's list, the level table's; not one dying), solid to the hero
/// (in a group his body collides with, not a sensor) or hurting him (in a group of PhysicsGroup::HurtingGroups): a
/// body of a listed entity or of the level table (levelBodies) against the ink box of its own picture when that was
/// drawn this frame, else, like a body of no picture (the section's own ground among them), against the pixels of
/// the section's painted pictures (depths 99 and 100: its ground and hazard marks). The game draws before it
/// updates, and an entity places its picture in its update: a body with a picture is judged once an update that
/// found it has placed its picture (not in the first draw after a switch, nor in the draw after the update that made
/// it), against where it is and where it was at that update's start and end, each side judged on the place that
/// fits best. A character's figure may reach beyond its body only by its row of the standing figures' table (while it
/// shows one of that row's pictures). In the prison, a floor seen without gravity whose bodies are footprints, only
/// whether anything is drawn over each body is judged. Each finding traces a line: "offbody NAME SIDE PX" (the body
/// beyond its picture's ink; PX below 0: the picture beyond the body), "offbody NAME bare PX" (part of a body shown
/// by no picture of its own under no ink: the bare part's longest side) or "offbody undrawn NAME" (nothing drawn
/// over it); NAME the picture's, else the owner's, else "GROUP@X,Y" (its group and centre; "ground@X,Y" for the
/// section's own). Sprites, bodies and lists are read, never changed; the ink comes from the data tree's PNG files
/// (InkBoxes). Main thread only.
class OffBodyCheck
{
public:
    /// The trace is the caller's and outlives the check.
    explicit OffBodyCheck(TraceRecorder& trace);
    OffBodyCheck(const OffBodyCheck&) = delete;
    OffBodyCheck& operator=(const OffBodyCheck&) = delete;

    /// A sprite drawn (ombel::Sprite's draw observer, which the driver sets): kept until the frame's check.
    void drawn(const ombel::Sprite& sprite);

    /// A loading screen's thread is done: the section's group holds its ground alone.
    void sectionLoaded();
    /// A switch: the boxes of the last update belong to the state before.
    void switched();
    /// After the state's draw (its sprites flushed): the check.
    void afterDraw();
    /// Before the state's update: the bodies whose entities it updates, and where they are.
    void beforeUpdate();
    /// After the state's update: where each of those bodies is as the update left its picture, for the next draw.
    void afterUpdate();

    /// Files decoded for ink so far.
    int decodes() const { return m_inks.decodes(); }

private:
    /// A body and its owner: the picture that shows it (null: none of its own), its role, its owner's name (the
    /// entity's class, or the level table's name; lives as long as the check), the character it is the main body of
    /// and the listed entity it is a body of (whose pictures show it together: picturesOf).
    struct Subject
    {
        const ombel::Sprite* picture;
        const kinra::PhysicObject* body;
        offbody::Role role;
        const char* owner;
        const Character* character;
        const Entity* entity = nullptr;
    };
    /// A section picture that stays in the world: where it covers and its file's alpha plane by texture pixel.
    struct Painted
    {
        offbody::Box box;
        float scaleX;
        float scaleY;
        int left;
        int top;
        const InkBoxes::Alpha* alpha;
    };

    /// Whether the current state is a side-view level (not its loading screen).
    static bool inSideViewLevel();
    /// The bodies with an owner: characters' main bodies, listed entities' and the level table's.
    void collectOwned(std::vector<Subject>& subjects) const;
    /// The world box of what sprite drew; false when its file or ink is unknown.
    bool drawnInk(const ombel::Sprite& sprite, offbody::Box& box);
    /// The section's pictures that stay in the world, read once a section.
    void readPainted();
    /// Whether the section's pictures ink (x, y).
    bool painted(float x, float y) const;
    void traceFindings(const std::vector<offbody::Finding>& findings, const std::string& name);

    TraceRecorder& m_trace;
    InkBoxes m_inks;
    std::vector<const ombel::Sprite*> m_drawn;
    std::unordered_set<const kinra::PhysicObject*> m_ground;
    /// The bodies there at the last update's start, where they were then, and then and at its end.
    std::unordered_map<const kinra::PhysicObject*, offbody::Box> m_present;
    std::unordered_map<const kinra::PhysicObject*, std::vector<offbody::Box>> m_placed;
    std::vector<int> m_solidGroups;
    std::vector<int> m_actingGroups;
    std::vector<Subject> m_subjects;
    /// The section's pictures, their files' alpha planes, and the pictures by the view-sized cell they meet.
    bool m_paintedRead = false;
    std::vector<Painted> m_painted;
    std::map<std::string, InkBoxes::Alpha> m_paintedAlpha;
    std::unordered_map<long long, std::vector<int>> m_paintedCells;
    /// The bare points of bodies no picture of their own shows that have not moved, by body, with the box they had.
    std::unordered_map<const kinra::PhysicObject*, std::pair<offbody::Box, offbody::Bare>> m_bare;
    /// The names of bodies of no owner, given where they were first found.
    std::unordered_map<const kinra::PhysicObject*, std::string> m_unowned;
};

} // namespace e2e

#endif
