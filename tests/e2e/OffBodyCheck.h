#ifndef TESTS_E2E_OFFBODYCHECK_H
#define TESTS_E2E_OFFBODYCHECK_H

#include "tests/e2e/ActingBodies.h"
#include "tests/e2e/BodyPlaces.h"
#include "tests/e2e/DeclaredPairs.h"
#include "tests/e2e/FrameInk.h"
#include "tests/e2e/InkSampler.h"
#include "tests/e2e/OffBody.h"
#include "tests/e2e/SectionInk.h"

#include <cstdint>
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
class Shape;
class Sprite;
} // namespace ombel

namespace e2e
{

class KindCensus;
class TraceRecorder;

/// The driver's check that every body acting on the hero is drawn where it is, and every picture of a solid or
/// hurting thing over its bodies, in the side-view levels and the prison. Each frame, after the state's draw, it
/// reads the (bodies, pictures) pairs the game declares (DeclaredPairs) and judges (offbody::judge) every active body
/// in the view that is a character's main body (not one dying or gone), solid to the hero (in a group his body
/// collides with, not a sensor) or hurting him (in a group of PhysicsGroup::HurtingGroups): a body of a pair with
/// pictures against the ink box of those drawn this frame, else, like a body of no pair (the section's own ground)
/// or of a pair the section's pictures show, against the pixels of the section's painted pictures (SectionInk) and
/// the shapes drawn this frame. Then each drawn picture of a pair that is no character's figure, is not on its way
/// out (gone) and has a solid or hurting body (offbody::judgePicture): its ink lies over the box of its active acting
/// bodies, and nowhere while they are all off or out of the world. The game draws before it updates, and an entity
/// places its picture in its update: a pair with pictures is judged once an update that found its bodies has placed its
/// pictures (not in the first draw after a switch, nor in the draw after the update that made it), against where its
/// bodies are and where they were at that update's start and end, each side judged on the place that fits best. A
/// character's figure and its body may reach beyond each other only by the row of the figures' table of the picture
/// it shows (a picture of no row traces "offbody unmeasured NAME"), in the prison too. In the prison, a floor seen
/// without gravity whose bodies are footprints, only whether anything is drawn over each other body is judged. Each
/// finding traces a line: "offbody NAME SIDE PX" (the body beyond its picture's ink; PX below 0: the picture beyond the
/// body), "offbody NAME bare PX" (part of a body shown by no picture of its own under no ink: the bare part's longest
/// side), "offbody undrawn NAME" (nothing drawn over it), "offbody bodiless NAME" (the picture drawn while its bodies
/// are off or out of the world) or "offbody dying OWNER" (an active body of a dying character that hurts the hero,
/// judged too as any hurting body: DyingBodies.h); NAME the pair's first picture's, else its owner's, else "GROUP@X,Y"
/// (its group and centre; "ground@X,Y" for the section's own). Sprites, bodies and lists are read, never changed. Main
/// thread only, but decoded.
class OffBodyCheck
{
public:
    /// The trace is the caller's and outlives the check.
    explicit OffBodyCheck(TraceRecorder& trace);
    OffBodyCheck(const OffBodyCheck&) = delete;
    OffBodyCheck& operator=(const OffBodyCheck&) = delete;

    /// A sprite drawn (ombel::Sprite's draw observer, which the driver sets): kept until the frame's check.
    void drawn(const ombel::Sprite& sprite) { m_frame.drawn(sprite); }
    /// A shape drawn under transform (ombel::Shape's draw observer): what it fills is ink until the frame's check,
    /// like the section's pictures (a web is drawn as its body's disc).
    void drawnShape(const ombel::Shape& shape, const sf::Transform& transform) { m_frame.drawnShape(shape, transform); }
    /// The pixels the engine decoded from the file at path for a texture (rgba: width x height pixels of 4 bytes, read
    /// during the call only): their ink spares decoding the file again. Any thread.
    void decoded(const std::string& path, const std::uint8_t* rgba, int width, int height)
    {
        m_frame.decoded(path, rgba, width, height);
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
    int decodes() const { return m_frame.decodes(); }
    /// Told, each frame judged, the kinds living in the level and each body judged in view; null: none. The census
    /// outlives the check's use.
    void setCensus(KindCensus* census) { m_census = census; }

private:
    /// Whether the current state is a level the check judges (not its loading screen).
    static bool inSideViewLevel();
    /// The characters' main bodies in the view.
    void judgeCharacters(const offbody::Box& view);
    /// The acting groups' bodies in the view.
    void judgeActing(const offbody::Box& view);
    /// The drawn pictures of the pairs of solid or hurting things.
    void judgePictures(const offbody::Box& view);
    /// subject's body, of shape, judged in role against its pair's pictures.
    void judgeOwned(const DeclaredPairs::Subject& subject, offbody::Role role, const offbody::Outline& shape,
                    const offbody::Box& view);
    /// A body of no pair, or of a pair the section's pictures show, against them.
    void judgeUnowned(const kinra::PhysicObject* body, int group, const offbody::Outline& shape,
                      const offbody::Box& view);
    /// The box of the ink of pair's pictures drawn this frame; false when none was.
    bool pairInk(std::uint32_t pair, offbody::Box& ink);
    /// A character's look judged by the row of the figures' table of the picture it shows (name, owner's class), and
    /// "offbody unmeasured NAME" traced for a picture drawn of no row.
    void judgedByItsRow(offbody::Look& look, const ombel::Sprite& picture, const std::string& owner,
                        const std::string& name);
    void traceFindings(const std::vector<offbody::Finding>& findings, const std::string& name);
    /// Tells the census the level's kinds living this frame: each named pair's body in the world, in the role it is
    /// judged in.
    void countKinds();

    TraceRecorder& m_trace;
    KindCensus* m_census = nullptr;
    /// The findings' lines of the frame being checked.
    std::vector<std::string> m_lines;
    FrameInk m_frame;
    SectionInk m_section;
    InkSampler m_sampler;
    ActingBodies m_acting;
    DeclaredPairs m_pairs;
    BodyPlaces m_places;
    /// Whether the last draw's check collected the pairs (the update's start reuses them).
    bool m_pairsDrawn = false;
    /// Whether the level is the prison, whose bodies are footprints.
    bool m_footprints = false;
    /// The section's own ground.
    std::unordered_set<const kinra::PhysicObject*> m_ground;
    /// The names of bodies named by their group and place, given where they were first found.
    std::unordered_map<const kinra::PhysicObject*, std::string> m_unnamed;
};

} // namespace e2e

#endif
