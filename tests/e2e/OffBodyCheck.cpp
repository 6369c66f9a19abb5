/*
 * Checks, once per drawn frame, that the bodies touching the hero and the pictures showing them
 * lie in the same place, and traces a line for each mismatch. Drawn sprites and shapes gather in
 * m_frame until afterDraw, which collects the declared pairs, judges characters, acting bodies and
 * then pictures, and writes the queued lines. beforeUpdate and afterUpdate bracket the state's
 * update and record in m_places where bodies stood at its start and end; the next draw is judged
 * against those boxes. sectionLoaded and switched drop what belongs to an earlier section or
 * state, since bodies are recognised by address.
 */
#include "tests/e2e/OffBodyCheck.h"

#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/PhysicObject.h"
#include "game/levels/Level3Prison.h"
#include "game/states/Camera.h"
#include "game/states/LevelRegistry.h"
#include "game/states/LevelSection.h"
#include "game/states/LoadingState.h"
#include "game/states/StateManager.h"
#include "game/states/StateRegistry.h"
#include "graphics/Sprite.h"
#include "tests/e2e/BodyShapes.h"
#include "tests/e2e/DyingBodies.h"
#include "tests/e2e/KindCensus.h"
#include "tests/e2e/TraceRecorder.h"
#include "tests/shared/Figures.h"

#include <cmath>

namespace e2e
{

namespace
{

using offbody::Box;

// lround rounds halves away from zero, so -3.5 traces as -4, while an excess of 0.4 traces as 0.
std::string rounded(float value)
{
    return std::to_string(std::lround(value));
}

/// The camera's view in the world; empty without a camera.
Box cameraView()
{
    const Camera* camera = Camera::getExistingInstance();
    if (camera == nullptr)
        return Box{};
    const sf::Vector2f centre = camera->getCenter();
    const sf::Vector2f size = camera->getSize();
    return Box{centre.x - size.x / 2.f, centre.y - size.y / 2.f, centre.x + size.x / 2.f, centre.y + size.y / 2.f};
}

} // namespace

// The sampler is built on m_section and m_frame, and the pairs on m_acting, so the header must
// keep declaring those three ahead of their users: members are constructed in declaration order.
OffBodyCheck::OffBodyCheck(TraceRecorder& trace) : m_trace(trace), m_sampler(m_section, m_frame), m_pairs(m_acting) {}

void OffBodyCheck::sectionLoaded()
{
    // Cleared before anything can return early, so a section without a physics group leaves an
    // empty ground rather than the last section's bodies.
    m_ground.clear();
    m_section.forget();
    m_sampler.forget();
    const LevelSection* section = LevelRegistry::getInstance()->getCurrentSection();
    const kinra::PhysicManager* world = kinra::PhysicManager::getExistingInstance();
    const kinra::PhysicGroup* group =
        section != nullptr && world != nullptr ? world->getGroup(section->getPhysicGroupId()) : nullptr;
    if (group == nullptr)
        return;
    // These pointers serve only as identities to look up; they are not dereferenced through
    // m_ground.
    for (const auto& entry : group->getObjects())
        m_ground.insert(entry.second);
}

// A new state's body can be allocated at the address of a destroyed one and would inherit its name
// and places if the maps were kept. m_ground stays, because sectionLoaded refills it.
void OffBodyCheck::switched()
{
    m_pairsDrawn = false;
    m_places.clear();
    m_unnamed.clear();
    m_sampler.forgetBodies();
}

bool OffBodyCheck::inSideViewLevel()
{
    const StateManager* states = StateManager::getInstance();
    if (states->currentState == nullptr || dynamic_cast<const LoadingState*>(states->currentState) != nullptr)
        return false;
    // A state without a level row, such as a menu, is not judged.
    const LevelRow* row = StateRegistry::getInstance()->levelOf(states->currentStateFlag);
    return row != nullptr && offbody::judgesLevel(row->group);
}

void OffBodyCheck::afterDraw()
{
    if (!inSideViewLevel())
    {
        // Sprites are reported in every state, so the frame's record must be emptied here too or
        // it would grow until the next judged level.
        m_frame.clear();
        return;
    }
    m_section.read();
    m_frame.settle();
    const Box view = cameraView();
    // Set before the judges run: judgeOwned, judgeUnowned and judgePictures all branch on it.
    m_footprints = dynamic_cast<const Level3Prison*>(StateManager::getInstance()->currentState) != nullptr;
    m_pairs.collect(true);
    m_pairsDrawn = true;
    if (m_census != nullptr)
        countKinds();
    judgeCharacters(view);
    judgeActing(view);
    judgePictures(view);
    // The frame's lines in one write.
    m_trace.lines(m_lines);
    m_lines.clear();
    // Cleared last, since the judges ask m_frame what was drawn and where its ink lies.
    m_frame.clear();
}

void OffBodyCheck::beforeUpdate()
{
    // The flag is taken and reset at once, so pairs collected by one draw serve at most one
    // update.
    const bool drawn = m_pairsDrawn;
    m_pairsDrawn = false;
    if (!inSideViewLevel())
    {
        m_places.clear();
        return;
    }
    // Nothing runs between the state's draw and its update: the draw's check collected the same pairs.
    if (!drawn)
        m_pairs.collect(false);
    m_places.noteStart(m_pairs);
}

void OffBodyCheck::afterUpdate()
{
    m_pairsDrawn = false;
    if (!inSideViewLevel())
    {
        m_places.clear();
        return;
    }
    // Collected anew because the update may have created or removed entities; the pairs from its
    // start could name bodies that no longer exist.
    m_pairs.collect(false);
    m_places.noteEnd(m_pairs);
}

void OffBodyCheck::judgeCharacters(const Box& view)
{
    offbody::Outline shape;
    // The tests run from cheap to costly: the outline is computed only once the box is known to
    // reach into the view. One Outline is reused for all subjects, so boxOf must fill its box
    // before overlaps reads it.
    for (const DeclaredPairs::Subject& subject : m_pairs.subjects())
        if (subject.role == offbody::Role::Character && offbody::inWorld(*subject.body) &&
            offbody::boxOf(*subject.body, shape.box) && shape.box.overlaps(view) &&
            offbody::outlineOf(*subject.body, shape))
            judgeOwned(subject, offbody::Role::Character, shape, view);
}

void OffBodyCheck::judgeActing(const Box& view)
{
    m_acting.read();
    offbody::Outline shape;
    for (const ActingBodies::Group& group : m_acting.groups())
        for (std::size_t i = 0; i < group.bodies.size(); ++i)
        {
            constexpr std::size_t Ahead = 4;
            // The prefetch is only a hint, but its argument reads the vector, hence the bound: in
            // a group of 6 bodies, only i = 0 and i = 1 look ahead.
            if (i + Ahead < group.bodies.size())
                __builtin_prefetch(group.bodies[i + Ahead]);
            const kinra::PhysicObject* body = group.bodies[i];
            if (!body->isActive() || m_pairs.gone(body) || !offbody::boxOf(*body, shape.box) ||
                !shape.box.overlaps(view) || !offbody::outlineOf(*body, shape))
                continue;
            // A sensor stops nothing, so in a group that is solid but not hurting it is skipped,
            // while in a hurting group it is still judged.
            const bool solid = group.solid && !body->isSensor();
            if (!solid && !group.hurting)
                continue;
            // Characters' main bodies were handled by judgeCharacters; judging them here as well
            // would trace their findings twice.
            const DeclaredPairs::Subject* owner = m_pairs.ownerOf(body);
            if (owner != nullptr && owner->role == offbody::Role::Character)
                continue;
            // The dying line comes on top of the ordinary judgement: there is no continue, so the
            // same body goes on to be compared with its picture.
            if (owner != nullptr && owner->dying)
            {
                const char* name = m_pairs.pairs()[owner->pair].owner;
                m_lines.push_back(dyingFinding(name != nullptr ? name : "?"));
            }
            // Where a body is both solid and hurting, solid wins, so it is judged once, in one
            // role.
            if (owner != nullptr && m_pairs.named(owner->pair))
                judgeOwned(*owner, solid ? offbody::Role::Solid : offbody::Role::Hurting, shape, view);
            else
                judgeUnowned(body, group.id, shape, view);
        }
}

// Ink is written only when a picture counts, so callers must not read it after false. Two flames
// spanning x 10..20 and 15..40 give 10..40.
bool OffBodyCheck::pairInk(std::uint32_t pair, Box& ink)
{
    const BodyPictures& pairs = m_pairs.pairs();
    const BodyPictures::Pair& declared = pairs[pair];
    bool drawn = false;
    // A pair shown by several pictures (a fire pool's flames): the box of those drawn.
    for (std::uint32_t i = 0; i < declared.pictureCount; ++i)
    {
        const ombel::Sprite* picture = pairs.picturesOf(declared)[i];
        Box box{};
        if (!m_frame.wasDrawn(picture) || !m_frame.inkOf(*picture, box))
            continue;
        ink = drawn ? ink.united(box) : box;
        drawn = true;
    }
    return drawn;
}

void OffBodyCheck::judgeOwned(const DeclaredPairs::Subject& subject, offbody::Role role, const offbody::Outline& shape,
                              const Box& view)
{
    const BodyPictures::Pair& pair = m_pairs.pairs()[subject.pair];
    const BodyPlaces::Placed* placed = m_places.placed(subject.body);
    // Without recorded places there is nothing to tell where the picture was put, so the pair
    // waits for the next update. A pair without pictures has no such wait.
    if (pair.pictureCount > 0 && placed == nullptr)
        return;
    // Told only past the early return, so the census does not count a body whose judgement was put
    // off.
    if (m_census != nullptr && pair.owner != nullptr)
        m_census->judged(pair.owner, role);
    offbody::Look look;
    look.role = role;
    look.shape = shape;
    look.footprint = m_footprints;
    // Both ends of the update count, because an entity may place its picture and then move. A
    // picture at x 1000..1060 passes for a character now at 2022..2072 if its body stood at
    // 1010..1050 when the update began.
    if (placed != nullptr)
        look.earlier = {placed->start, placed->end};
    look.drawn = pairInk(subject.pair, look.ink);
    // A std::string must not be built from a null pointer, so a pair without an owner passes an
    // empty name.
    const std::string owner = pair.owner != nullptr ? pair.owner : "";
    const std::string name = m_pairs.nameOf(subject.pair);
    if (role == offbody::Role::Character && pair.pictureCount > 0)
        judgedByItsRow(look, *m_pairs.pairs().picturesOf(pair)[0], owner, name);
    const offbody::Sampler sample = [this](const offbody::Outline& part, const Box& box, int limit)
    { return m_sampler.sampled(part, box, limit); };
    traceFindings(offbody::judge(look, view, sample, owner, name), name);
}

void OffBodyCheck::judgeUnowned(const kinra::PhysicObject* body, int group, const offbody::Outline& shape,
                                const Box& view)
{
    // The name is built once and kept, so a moving body keeps one name across frames. A ground
    // body at x 800..1100, y 600..640 becomes "ground@950,620"; one of group 5 would be
    // "5@950,620".
    auto name = m_unnamed.find(body);
    if (name == m_unnamed.end())
        name = m_unnamed
                   .emplace(body, (m_ground.count(body) != 0 ? std::string("ground") : std::to_string(group)) + "@" +
                                      rounded((shape.box.left + shape.box.right) / 2.f) + "," +
                                      rounded((shape.box.top + shape.box.bottom) / 2.f))
                   .first;
    // Footprints go through judge with the role fixed to Solid, even for a body of a hurting
    // group; otherwise the sampler's result for the whole body is judged for bare parts.
    if (m_footprints)
    {
        offbody::Look look;
        look.role = offbody::Role::Solid;
        look.shape = shape;
        look.footprint = true;
        const offbody::Sampler sample = [this](const offbody::Outline& part, const Box& box, int limit)
        { return m_sampler.sampled(part, box, limit); };
        traceFindings(offbody::judge(look, view, sample, name->second, name->second), name->second);
        return;
    }
    traceFindings(offbody::judgeBare(m_sampler.wholeBody(body, shape), view, name->second, name->second), name->second);
}

void OffBodyCheck::judgePictures(const Box& view)
{
    // On a floor seen without gravity a body is a footprint, not what its picture covers.
    if (m_footprints)
        return;
    const BodyPictures& pairs = m_pairs.pairs();
    for (std::uint32_t i = 0; i < pairs.size(); ++i)
    {
        // A character's figure keeps the figure rules; an owner on its way out shows its going (a stalactite
        // shattering, the skull crumbling).
        const BodyPictures::Pair& pair = pairs[i];
        if (pair.pictureCount == 0 || pair.characterBody() || pair.gone())
            continue;
        offbody::Shown shown;
        if (!pairInk(i, shown.ink) || !shown.ink.overlaps(view))
            continue;
        // Its acting bodies where they are, and where they were when its pictures were placed.
        bool acting = false;
        // Starts true and falls with the first acting body lacking recorded places. Acting is
        // tracked apart, since a pair with no acting body would leave this true.
        bool placedAll = true;
        Box now{};
        Box start{};
        Box end{};
        bool hasNow = false;
        bool hasStart = false;
        bool hasEnd = false;
        // The flag marks the first box, which replaces the blank starting value instead of being
        // united with it.
        const auto unite = [](Box& into, bool& has, const Box& box)
        {
            into = has ? into.united(box) : box;
            has = true;
        };
        const kinra::PhysicObject* const* bodies = pairs.bodiesOf(pair);
        for (std::uint32_t k = 0; k < pair.bodyCount; ++k)
        {
            const kinra::PhysicObject& body = *bodies[k];
            // Bodies that neither stop nor hurt the hero are left out of the unions, so they
            // cannot excuse a picture reaching beyond the acting ones.
            if (!m_acting.solid(body) && !ActingBodies::hurting(body.getPhysicGroupId()))
                continue;
            acting = true;
            const BodyPlaces::Placed* placed = m_places.placed(&body);
            placedAll = placedAll && placed != nullptr;
            Box box{};
            if (offbody::inWorld(body) && offbody::boxOf(body, box))
                unite(now, hasNow, box);
            // A body switched off at that moment adds nothing. If this holds for all of a pair's
            // bodies at all three moments, the list stays empty and a drawn picture is found
            // bodiless.
            if (placed != nullptr && placed->activeAtStart)
                unite(start, hasStart, placed->start);
            if (placed != nullptr && placed->activeAtEnd)
                unite(end, hasEnd, placed->end);
        }
        // Not a solid or hurting thing; or its pictures not yet placed by an update that found its bodies.
        if (!acting || !placedAll)
            continue;
        // Each moment gives one box over all the pair's bodies, so up to three alternatives: a
        // rock at x 910..1090 with a kill zone at 890..1110 counts as 890..1110.
        for (const auto& [box, has] :
             {std::make_pair(now, hasNow), std::make_pair(start, hasStart), std::make_pair(end, hasEnd)})
            if (has)
                shown.bodies.push_back(box);
        const std::string name = m_pairs.nameOf(i);
        traceFindings(offbody::judgePicture(shown, view, pair.owner != nullptr ? pair.owner : "", name), name);
    }
}

// A flip and a negative horizontal scale cancel out: the picture counts as mirrored only when
// exactly one of them holds.
void OffBodyCheck::judgedByItsRow(offbody::Look& look, const ombel::Sprite& picture, const std::string& owner,
                                  const std::string& name)
{
    look.figure = figures::figureShowing(owner, name);
    // Mirrored by its flip or by a negative scale.
    look.flipped = picture.isFlipX() != (picture.getScale().x < 0.f);
    // An undrawn picture is not reported as unmeasured; the judgement that follows deals with its
    // absence.
    if (look.figure == nullptr && look.drawn)
        m_lines.push_back("offbody unmeasured " + name);
}

// Asks only that a body is registered, not that it is active or in view, so the census can set the
// kinds living in the level against those judged.
void OffBodyCheck::countKinds()
{
    m_census->frame(StateManager::getInstance()->currentStateFlag);
    const BodyPictures& pairs = m_pairs.pairs();
    for (const DeclaredPairs::Subject& subject : m_pairs.subjects())
    {
        const char* owner = pairs[subject.pair].owner;
        const kinra::PhysicObject& body = *subject.body;
        if (owner == nullptr || !body.isRegistered())
            continue;
        // Solid is tested before hurting, the same precedence as in judgeActing, so each body is
        // counted under one role.
        if (subject.role == offbody::Role::Character)
            m_census->made(owner, offbody::Role::Character);
        else if (m_acting.solid(body))
            m_census->made(owner, offbody::Role::Solid);
        else if (ActingBodies::hurting(body.getPhysicGroupId()))
            m_census->made(owner, offbody::Role::Hurting);
    }
}

// Lines are only queued here; afterDraw writes them.
void OffBodyCheck::traceFindings(const std::vector<offbody::Finding>& findings, const std::string& name)
{
    for (const offbody::Finding& finding : findings)
    {
        // These two kinds carry no measure and put the kind before the name, as in "offbody
        // undrawn NAME"; the others put the name first and end in pixels, as in "offbody NAME
        // right -69".
        if (finding.kind == offbody::Kind::Undrawn || finding.kind == offbody::Kind::Bodiless)
            m_lines.push_back(std::string("offbody ") + offbody::kindName(finding.kind) + " " + name);
        else if (finding.kind == offbody::Kind::Bare)
            m_lines.push_back("offbody " + name + " bare " + rounded(finding.px));
        else
            m_lines.push_back("offbody " + name + " " + offbody::sideName(finding.side) + " " + rounded(finding.px));
    }
}

} // namespace e2e
