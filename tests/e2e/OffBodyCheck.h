#ifndef TESTS_E2E_OFFBODYCHECK_H
#define TESTS_E2E_OFFBODYCHECK_H

#include "tests/e2e/InkBoxes.h"
#include "tests/e2e/OffBody.h"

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

namespace e2e
{

class TraceRecorder;

/// What a sprite shows: its animation's name, else its file, else its image's name.
std::string pictureName(const ombel::Sprite& sprite);

/// The driver's check that no picture stands where its body is not, in the side-view levels. Each frame, after the
/// state's draw, every body with a picture drawn that frame and seen in the view is judged against the ink box of
/// what the sprite showed (offbody::judge): the main body of each character (the hero, the living characters of
/// the game manager's list, the level table's), every solid body (in a group the hero's body collides with, not a
/// sensor, active) of a listed entity under that entity's picture, and the level table's pairs
/// (levelBodies). The game draws before it updates, and an entity places its picture in its update: a body is judged
/// once an update that found it has placed its picture (not in the first draw after a switch, nor in the draw after
/// the update that made it), against where it is and where it was at that update's start and end, each side judged
/// on the place that fits best: a picture placed at either end of the update (before its body moved in it, or
/// after) and a body moved by the physics step before the draw do not make it off its picture.
/// Each failing side traces "offbody NAME SIDE PX" (NAME the picture's, PX rounded: the body's
/// excess beyond the ink, negative for a solid's picture reaching beyond its body). A solid body that is not the
/// section's ground (the section's group as the loading screen left it), belongs to no listed entity and is in
/// no level table traces "offbody unpaired GROUP@X,Y WxH" (where it is first found) once a level. Sprites, bodies and
/// lists are read, never changed; the ink comes from the data tree's PNG files (InkBoxes). Main thread only.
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
    /// A body and the picture that shows it.
    struct Subject
    {
        const ombel::Sprite* picture;
        const kinra::PhysicObject* body;
        offbody::Role role;
        /// The entity's class, or the level table's name; lives as long as the check.
        const char* owner;
    };

    /// Whether the current state is a side-view level (not its loading screen).
    static bool inSideViewLevel();
    void collect(std::vector<Subject>& subjects) const;
    void reportUnpaired(const std::unordered_set<const kinra::PhysicObject*>& known);
    /// The world box of what sprite drew; false when its file or ink is unknown.
    bool drawnInk(const ombel::Sprite& sprite, offbody::Box& box);

    TraceRecorder& m_trace;
    InkBoxes m_inks;
    std::vector<const ombel::Sprite*> m_drawn;
    std::unordered_set<const kinra::PhysicObject*> m_ground;
    std::vector<offbody::Box> m_groundBoxes;
    /// The bodies there at the last update's start, where they were then, and then and at its end.
    std::unordered_map<const kinra::PhysicObject*, offbody::Box> m_present;
    std::unordered_map<const kinra::PhysicObject*, std::vector<offbody::Box>> m_placed;
    std::vector<int> m_solidGroups;
    /// The unpaired bodies reported since the last switch.
    std::unordered_set<const kinra::PhysicObject*> m_unpaired;
    std::vector<Subject> m_subjects;
};

} // namespace e2e

#endif
