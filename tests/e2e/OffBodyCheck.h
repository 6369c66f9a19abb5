#ifndef TESTS_E2E_OFFBODYCHECK_H
#define TESTS_E2E_OFFBODYCHECK_H

#include "tests/e2e/InkBoxes.h"
#include "tests/e2e/OffBody.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kinra
{
class PhysicGroup;
class PhysicObject;
} // namespace kinra

namespace ombel
{
class Shape;
class Sprite;
} // namespace ombel

class Character;
class Entity;

namespace e2e
{

class TraceRecorder;

/// What a sprite shows: its animation's name, else its file, else its image's name.
std::string pictureName(const ombel::Sprite& sprite);

/// The driver's check that every body acting on the hero is drawn where it is, in the side-view levels. Each frame,
/// after the state's draw, it judges (offbody::judge) every active body in the view that is a character's main body
/// (the hero, the living characters of the game manager's lists, the level table's; not one dying), solid to the hero
/// (in a group his body collides with, not a sensor) or hurting him (in a group of PhysicsGroup::HurtingGroups): a
/// body of a listed entity or of the level table (levelBodies) against the ink box of its own picture when that was
/// drawn this frame, else, like a body of no picture (the section's own ground among them), against the pixels of
/// the section's painted pictures (depths 99 and 100: its ground and hazard marks). The game draws before it
/// updates, and an entity places its picture in its update: a body with a picture is judged once an update that
/// found it has placed its picture (not in the first draw after a switch, nor in the draw after the update that made
/// it), against where it is and where it was at that update's start and end, each side judged on the place that
/// fits best. A character's figure and its body may reach beyond each other only by the row of the figures' table of
/// the picture it shows (a picture of no row traces "offbody unmeasured NAME"), in the prison too; a solid's own
/// picture, where the hero meets it, no further than 10 px or its owner's active hurting sensors. In the prison, a
/// floor seen without gravity whose bodies are footprints, only whether anything is drawn over each other body is
/// judged. Each finding traces a line: "offbody NAME SIDE PX" (the body
/// beyond its picture's ink; PX below 0: the picture beyond the body), "offbody NAME bare PX" (part of a body shown
/// by no picture of its own under no ink: the bare part's longest side) or "offbody undrawn NAME" (nothing drawn
/// over it); NAME the picture's, else the owner's, else "GROUP@X,Y" (its group and centre; "ground@X,Y" for the
/// section's own). Sprites, bodies and lists are read, never changed; the ink comes from the data tree's PNG files
/// (InkBoxes), or from the pixels the engine decoded for a whole picture (decoded). Main thread only, but decoded.
class OffBodyCheck
{
public:
    /// The trace is the caller's and outlives the check.
    explicit OffBodyCheck(TraceRecorder& trace);
    OffBodyCheck(const OffBodyCheck&) = delete;
    OffBodyCheck& operator=(const OffBodyCheck&) = delete;

    /// A sprite drawn (ombel::Sprite's draw observer, which the driver sets): kept until the frame's check.
    void drawn(const ombel::Sprite& sprite);
    /// A shape drawn under transform (ombel::Shape's draw observer): what it fills is ink until the frame's check,
    /// like the section's pictures (a web is drawn as its body's disc).
    void drawnShape(const ombel::Shape& shape, const sf::Transform& transform);

    /// The pixels the engine decoded from the file at path for a texture (rgba: width x height pixels of 4 bytes, read
    /// during the call only): their ink spares decoding the file again. Any thread.
    void decoded(const std::string& path, const std::uint8_t* rgba, int width, int height)
    {
        m_inks.offer(path, rgba, width, height);
    }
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

    /// Whether the current state is a level the check judges (not its loading screen).
    static bool inSideViewLevel();
    /// The bodies with an owner: characters' main bodies, listed entities' and the level table's; and, when dying
    /// is given, the bodies left out (sorted): the game manager's dying characters' and the level table's gone ones.
    void collectOwned(std::vector<Subject>& subjects, std::vector<const kinra::PhysicObject*>* dying) const;
    /// The world box of what sprite drew; false when its file or ink is unknown.
    bool drawnInk(const ombel::Sprite& sprite, offbody::Box& box);
    /// The section's pictures that stay in the world, read once a section.
    void readPainted();
    /// Files the section's pictures in the grid.
    void gridPainted();
    /// Whether the section's pictures ink (x, y).
    bool painted(float x, float y) const;
    /// Whether a shape drawn this frame may ink part or BodyTolerance from it.
    bool fansMeet(const offbody::Box& part) const;
    /// Whether the section's pictures or a shape drawn this frame ink (x, y).
    bool inkedNow(float x, float y) const;
    /// bareOf shape's part against the section's pictures (and this frame's shapes where they meet it), kept for
    /// the same shape, part and limit where no shape meets it.
    offbody::Bare sampled(const offbody::Outline& shape, const offbody::Box& part, int limit);
    /// A character's look judged by the row of the figures' table of the picture it shows (name, owner's class), and
    /// "offbody unmeasured NAME" traced for a picture drawn of no row.
    void judgedByItsRow(offbody::Look& look, const ombel::Sprite& picture, const char* owner, const std::string& name);
    void traceFindings(const std::vector<offbody::Finding>& findings, const std::string& name);

    TraceRecorder& m_trace;
    /// The findings' lines of the frame being checked.
    std::vector<std::string> m_lines;
    InkBoxes m_inks;
    std::vector<const ombel::Sprite*> m_drawn;
    /// The filled shapes drawn this frame.
    std::vector<offbody::Fan> m_fans;
    std::unordered_set<const kinra::PhysicObject*> m_ground;
    /// The bodies there at the last update's start, where they were then, and then and at its end; by body.
    std::vector<std::pair<const kinra::PhysicObject*, offbody::Box>> m_present;
    std::vector<std::pair<const kinra::PhysicObject*, std::array<offbody::Box, 2>>> m_placed;
    std::vector<int> m_solidGroups;
    std::vector<int> m_actingGroups;
    /// Each acting group's bodies by ascending id, as read at a membership version (kinra::PhysicGroup's).
    struct GroupBodies
    {
        const kinra::PhysicGroup* group = nullptr;
        std::uint64_t membership = 0;
        std::vector<const kinra::PhysicObject*> bodies;
    };
    std::vector<GroupBodies> m_groupBodies;
    /// The owned bodies, whether the last draw's check collected them (the update's start reuses them), each body's
    /// first owner (by body) and the bodies left out (sorted).
    std::vector<Subject> m_subjects;
    bool m_subjectsDrawn = false;
    std::vector<std::pair<const kinra::PhysicObject*, const Subject*>> m_owners;
    std::vector<const kinra::PhysicObject*> m_dying;
    /// The section's pictures by square cell from (left, top): whether every point of a cell is inked, else the
    /// pictures that may ink a point of it (pictures[start[cell]] to pictures[start[cell + 1]]).
    struct Grid
    {
        float left = 0.f;
        float top = 0.f;
        float size = 32.f;
        int columns = 0;
        int rows = 0;
        std::vector<std::uint8_t> inked;
        std::vector<std::uint32_t> start;
        std::vector<int> pictures;
    };
    /// The grid's cells at most.
    static constexpr double MostCells = 1 << 20;

    /// The section's pictures, their files' alpha planes, and the grid over them.
    bool m_paintedRead = false;
    std::vector<Painted> m_painted;
    std::map<std::string, InkBoxes::Alpha> m_paintedAlpha;
    Grid m_grid;
    /// The bare points of bodies no picture of their own shows that have not moved, by body, with the box they had.
    std::unordered_map<const kinra::PhysicObject*, std::pair<offbody::Box, offbody::Bare>> m_bare;
    /// sampled's answers by their shape, part and limit (the bytes of their numbers), while the section stays; at
    /// most KeptSamples, then all dropped.
    static constexpr std::size_t KeptSamples = 4096;
    std::unordered_map<std::string, offbody::Bare> m_samples;
    /// The names of bodies of no owner, given where they were first found.
    std::unordered_map<const kinra::PhysicObject*, std::string> m_unowned;
};

} // namespace e2e

#endif
