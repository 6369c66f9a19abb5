/*
 * Decides in world pixels whether a body and the pictures drawn for it lie over each other, and
 * returns the failures as findings. A caller describes one frame in a Look or a Shown; judge and
 * judgePicture clip it to the view, measure each side with excess and keep the mildest result over
 * the body's present and earlier places. Where a body's own picture does not settle it, points
 * sampled by bareOf tell whether the section's ink covers the body. Findings then pass through
 * leftOut, which drops those a row of the Exceptions table allows. No state is kept between calls.
 */
#include "tests/e2e/OffBody.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace e2e
{

namespace offbody
{

namespace
{

constexpr const char* GatesTest = "Props/PropsOnTheirGroundTest.EachPropsDrawnBaseMeetsItsGround/CaveGates";
constexpr const char* FlamesWhy =
    "a fire pool's flames, each 40 px wide, stand at most 30 px apart spread evenly over the patch, the end ones half "
    "a spacing in from its ends: their outer halves reach past a growing patch's ends, at most 20 px while it is one "
    "flame wide";
constexpr const char* FlamesTest = "PoolTest.ItsFlamesLieOverItsBodyTheEndOnesAtMostHalfAFlamePastIt";
constexpr const char* PrisonHeroTest = "Kinds/FigureReachTest.EveryPictureItShowsLiesWithinItsRow/PlayerJail";

// A row's limit is compared with the finding's whole distance, BodyTolerance not taken off: the
// key gate's 40 px pass under 42, while 43 would be reported. A row names one side, so an owner
// excused on two sides needs two rows. Keep limits within MostExcepted.
const std::vector<Exception> Exceptions = {
    {"PlayerScroll", nullptr, Kind::Beyond, Side::Top, 15.f,
     "the side-view hero's head is drawn 10 to 15 px below its body's top: the open fault of the figures' table's "
     "SideViewHero rows",
     "HeroFiguresTest.EveryPictureHeShowsLiesWithinItsRow"},
    {"PlayerJail", nullptr, Kind::Beyond, Side::Left, 27.f,
     "the prison hero's body, a 100-px footprint, lies up to 26 px beyond his figure's back and 23 beyond its front: "
     "the open fault of the figures' table's PrisonHero rows",
     PrisonHeroTest},
    {"PlayerJail", nullptr, Kind::Beyond, Side::Right, 27.f,
     "the prison hero's body, a 100-px footprint, lies up to 26 px beyond his figure's back and 23 beyond its front: "
     "the open fault of the figures' table's PrisonHero rows",
     PrisonHeroTest},
    {"CaveKeyGate", nullptr, Kind::Beyond, Side::Bottom, 42.f,
     "the key gate's body runs 40 px into the corridor floor's slot; drawn down to the floor (its bars' points end a "
     "row or two above it), not over it, its foot stays undrawn once the gate is raised",
     GatesTest},
    {"CaveLeverGate", nullptr, Kind::Beyond, Side::Bottom, 22.f,
     "the lever gate's body runs 20 px into the floor's slot; drawn down to the floor (its bars' points end a row or "
     "two above it), not over it, its foot stays undrawn once the gate is raised",
     GatesTest},
    {"Pool", "pool_fire", Kind::Reach, Side::Left, 20.f, FlamesWhy, FlamesTest},
    {"Pool", "pool_fire", Kind::Reach, Side::Right, 20.f, FlamesWhy, FlamesTest},
    {"Trunks", nullptr, Kind::Reach, Side::Bottom, 12.f,
     "a floating log or plank is stood on along its top, its 10-px body; the rest of it lies below in the river, the "
     "water's surface across the middle half of its picture, where nothing meets it",
     "GroundPainterTest.TheFirstLevelsTrunksFloatOnWater"},
};

constexpr Side AllSides[] = {Side::Left, Side::Right, Side::Top, Side::Bottom};

/// How far the body lies beyond the ink on side (negative: inside it).
float excess(const Box& ink, const Box& body, Side side)
{
    // World y grows downwards, so top mirrors left and bottom mirrors right. Ink starting at x 10
    // over a body starting at x 4 gives 6 on the left; callers negate the result to get how far
    // the picture reaches beyond the body.
    switch (side)
    {
        case Side::Left:
            return ink.left - body.left;
        case Side::Right:
            return body.right - ink.right;
        case Side::Top:
            return ink.top - body.top;
        case Side::Bottom:
            return body.bottom - ink.bottom;
    }
    return 0.f;
}

/// Whether name is who, or begins with who's beginning when who ends in '*'; any name for no who.
bool names(const char* pattern, const std::string& name)
{
    if (pattern == nullptr)
        return true;
    const std::string who = pattern;
    // Only a '*' at the end is special: "ab*" compares the first two characters, so "abc" matches
    // and "a" does not, compare simply stopping at a shorter name's end.
    if (!who.empty() && who.back() == '*')
        return name.compare(0, who.size() - 1, who, 0, who.size() - 1) == 0;
    return name == who;
}

/// The part of body beyond the ink on side.
Box beyondInk(const Box& ink, const Box& body, Side side)
{
    // With a body from x 0 to 100 and ink from 0 to 70, the right side gives the strip from 70 to
    // 100. Where the ink reaches past the body the edges would cross, so call it only for a side
    // whose excess is positive.
    Box part = body;
    switch (side)
    {
        case Side::Left:
            part.right = ink.left;
            break;
        case Side::Right:
            part.left = ink.right;
            break;
        case Side::Top:
            part.bottom = ink.top;
            break;
        case Side::Bottom:
            part.top = ink.bottom;
            break;
    }
    return part;
}

bool excepted(const std::string& owner, const std::string& picture, const Finding& finding)
{
    // One row must match in everything at once. The side counts only for Beyond and Reach, as the
    // other kinds carry Side::Top as a mere filler, and fabs is needed because Reach distances are
    // negative.
    return std::any_of(Exceptions.begin(), Exceptions.end(),
                       [&](const Exception& exception)
                       {
                           return names(exception.owner, owner) && names(exception.picture, picture) &&
                                  exception.kind == finding.kind &&
                                  (exception.side == finding.side ||
                                   (finding.kind != Kind::Beyond && finding.kind != Kind::Reach)) &&
                                  std::fabs(finding.px) <= exception.most;
                       });
}

std::vector<Finding> leftOut(std::vector<Finding> found, const std::string& owner, const std::string& picture)
{
    found.erase(std::remove_if(found.begin(), found.end(),
                               [&](const Finding& finding) { return excepted(owner, picture, finding); }),
                found.end());
    return found;
}

/// The reach a row allows on side of a picture flipped or not.
float allowed(const figures::Reach& reach, bool flipped, Side side)
{
    // Flipping mirrors a picture left to right only, so the row's left and right trade places
    // while top and bottom stay.
    switch (side)
    {
        case Side::Left:
            return flipped ? reach.right : reach.left;
        case Side::Right:
            return flipped ? reach.left : reach.right;
        case Side::Top:
            return reach.top;
        case Side::Bottom:
            return reach.bottom;
    }
    return 0.f;
}

} // namespace

bool Outline::holds(float x, float y) const
{
    // Fewer than three corners enclose no area, so the box stands for the shape.
    if (corners.size() < 3)
        return box.holds(x, y);
    // Inside a convex outline: on the same side of every edge.
    int sign = 0;
    for (std::size_t i = 0; i < corners.size(); ++i)
    {
        const sf::Vector2f& a = corners[i];
        const sf::Vector2f& b = corners[(i + 1) % corners.size()];
        const float cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
        // A point on an edge's line gives 0 and takes no part in the vote, so edges count as
        // inside, and either winding works. For a square from (0, 0) to (10, 10), (5, 5) gives 50
        // at each edge; (15, 5) gives 50 at the top edge and -50 at the right one, so it is
        // outside. This holds for convex outlines only.
        const int now = cross > 0.f ? 1 : (cross < 0.f ? -1 : 0);
        if (now != 0 && sign != 0 && now != sign)
            return false;
        if (now != 0)
            sign = now;
    }
    return true;
}

bool judgesLevel(LevelGroup group)
{
    return group == LevelGroup::SideView || group == LevelGroup::Prison;
}

bool Fan::holds(float x, float y) const
{
    // The box is a cheap first refusal before the walk over the triangles; it must contain the
    // centre and the whole ring, as fanOf builds it.
    if (ring.empty() || !box.holds(x, y))
        return false;
    const auto side = [](const sf::Vector2f& a, const sf::Vector2f& b, float px, float py)
    { return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x); };
    for (std::size_t i = 0; i < ring.size(); ++i)
    {
        const sf::Vector2f& a = ring[i];
        // The modulo joins the last point to the first, closing the fan.
        const sf::Vector2f& b = ring[(i + 1) % ring.size()];
        const float d1 = side(centre, a, x, y);
        const float d2 = side(a, b, x, y);
        const float d3 = side(b, centre, x, y);
        const bool negative = d1 < 0.f || d2 < 0.f || d3 < 0.f;
        const bool positive = d1 > 0.f || d2 > 0.f || d3 > 0.f;
        // Signs that do not mix put the point inside this triangle, whichever way it winds; a zero
        // means it lies on an edge's line. One triangle is enough, so the ring need not be convex.
        if (!(negative && positive))
            return true;
    }
    return false;
}

Fan fanOf(const std::vector<sf::Vector2f>& points, const sf::Transform& transform)
{
    Fan fan;
    fan.centre = transform.transformPoint(0.f, 0.f);
    // Starting from the centre rather than a default box keeps the world's origin out of the
    // bounds, and covers a ring that does not surround its centre.
    fan.box = Box::at(fan.centre.x, fan.centre.y);
    for (const sf::Vector2f& point : points)
    {
        const sf::Vector2f at = transform.transformPoint(point);
        fan.ring.push_back(at);
        fan.box = fan.box.including(at.x, at.y);
    }
    return fan;
}

Bare bareOf(const Outline& shape, const Box& part, const Inked& inked, const Box& ink, int limit)
{
    Bare bare;
    // Leaves samples at 0, which callers must tell apart from a shape sampled and found covered:
    // points is empty in both cases.
    if (part.empty())
        return bare;
    const float width = part.right - part.left;
    const float height = part.bottom - part.top;
    // Spreads about limit points evenly over the part's area: 200 by 200 px with a limit of 400
    // gives a step of 10. The floor of 2 px keeps small parts from being sampled needlessly
    // finely, and max(limit, 1) avoids dividing by zero.
    bare.step = std::max(2.f, std::sqrt(width * height / static_cast<float>(std::max(limit, 1))));
    const bool hasInk = !ink.empty();
    const Box near = ink.grown(BodyTolerance);
    const auto covered = [&](float x, float y)
    {
        if (hasInk && near.holds(x, y))
            return true;
        // An empty std::function throws when called, so a caller may pass none and rely on the box
        // ink alone.
        if (!inked)
            return false;
        constexpr float T = BodyTolerance;
        // Five probes stand in for the tolerance: the point and those 3 px left, right, above and
        // below it. Ink lying only diagonally off the point is not noticed.
        return inked(x, y) || inked(x - T, y) || inked(x + T, y) || inked(x, y - T) || inked(x, y + T);
    };
    const auto sample = [&](float x, float y)
    {
        // Counts covered points too, so that points.size() equal to samples means no ink was met
        // at all.
        ++bare.samples;
        if (!covered(x, y))
            bare.points.push_back({x, y});
    };
    // Starting half a step in puts each sample at the middle of its cell: a 10-px width with step
    // 2 is read at 1, 3, 5, 7 and 9.
    for (float y = part.top + bare.step / 2.f; y < part.bottom; y += bare.step)
        for (float x = part.left + bare.step / 2.f; x < part.right; x += bare.step)
            if (shape.holds(x, y))
                sample(x, y);
    // The grid can miss a thin shape altogether: a part 1 px high with step 2 would have its first
    // row at its bottom edge, where the loop already ends.
    if (bare.samples > 0)
        return bare;
    // A shape thinner than the step: its centre, and the points halfway from it to its corners, in part.
    std::vector<sf::Vector2f> points;
    // In a convex outline the corners' mean and the points halfway to each corner lie inside, so
    // shape.holds need not be asked again.
    if (shape.corners.size() >= 3)
    {
        sf::Vector2f centre;
        for (const sf::Vector2f& corner : shape.corners)
            centre += corner;
        centre /= static_cast<float>(shape.corners.size());
        points.push_back(centre);
        for (const sf::Vector2f& corner : shape.corners)
            points.push_back((centre + corner) / 2.f);
    }
    else
        points.push_back({(part.left + part.right) / 2.f, (part.top + part.bottom) / 2.f});
    // The part may be a clipped slice of the outline that contains none of these points; samples
    // then stays 0.
    for (const sf::Vector2f& point : points)
        if (part.holds(point.x, point.y))
            sample(point.x, point.y);
    return bare;
}

const char* sideName(Side side)
{
    switch (side)
    {
        case Side::Left:
            return "left";
        case Side::Right:
            return "right";
        case Side::Top:
            return "top";
        case Side::Bottom:
            return "bottom";
    }
    return "?";
}

const char* kindName(Kind kind)
{
    switch (kind)
    {
        case Kind::Beyond:
            return "beyond";
        case Kind::Reach:
            return "reach";
        case Kind::Bare:
            return "bare";
        case Kind::Undrawn:
            return "undrawn";
        case Kind::Bodiless:
            return "bodiless";
    }
    return "?";
}

const std::vector<Exception>& exceptions()
{
    return Exceptions;
}

std::vector<Finding> judgeBare(const Bare& bare, const Box& seen, const std::string& owner, const std::string& picture)
{
    std::vector<Finding> found;
    // No samples means nothing was learnt about the body, which is not a failure.
    if (bare.samples == 0)
        return found;
    Box box{};
    int count = 0;
    for (const sf::Vector2f& point : bare.points)
    {
        if (!seen.empty() && !seen.holds(point.x, point.y))
            continue;
        // The first counted point starts the box; extending the zeroed one would stretch it to the
        // world's origin.
        box = count == 0 ? Box::at(point.x, point.y) : box.including(point.x, point.y);
        ++count;
    }
    if (count == 0)
        return found;
    // Undrawn needs every sample bare and every bare point in view. Ten bare samples with four in
    // view give Bare, since the rest of the body cannot be seen. The step is added because a
    // sample stands for a cell that wide: points from x 0 to 12 with step 3 make 15 px, and a
    // single point makes 3.
    if (count == static_cast<int>(bare.points.size()) && bare.points.size() == static_cast<std::size_t>(bare.samples))
        found.push_back({Kind::Undrawn, Side::Top, 0.f});
    else
        found.push_back({Kind::Bare, Side::Top, std::max(box.right - box.left, box.bottom - box.top) + bare.step});
    return leftOut(std::move(found), owner, picture);
}

std::vector<Finding> judge(const Look& look, const Box& seen, const Inked& inked, const std::string& owner,
                           const std::string& picture)
{
    // The lambda may hold inked by reference because the sampler is used only during this call.
    return judge(
        look, seen,
        [&inked](const Outline& shape, const Box& part, int limit) { return bareOf(shape, part, inked, Box{}, limit); },
        owner, picture);
}

std::vector<Finding> judge(const Look& look, const Box& seen, const Sampler& sample, const std::string& owner,
                           const std::string& picture)
{
    std::vector<Finding> found;
    // A character judged by its figure's row is judged so on a floor seen without gravity too.
    const bool footprint = look.footprint && look.figure == nullptr;
    const bool clip = !seen.empty();
    const Box body = clip ? look.shape.box.within(seen) : look.shape.box;
    if (body.empty())
        return found;
    // A body the view's edge cuts that reaches no further into the view than a body may lie beyond ink.
    const Box& whole = look.shape.box;
    // The second half of each test limits this to bodies really cut by the view: a 50-px body
    // showing 2 px is skipped, while a body 2 px wide wholly in view is still judged.
    if ((body.right - body.left <= BodyTolerance && whole.right - whole.left > body.right - body.left) ||
        (body.bottom - body.top <= BodyTolerance && whole.bottom - whole.top > body.bottom - body.top))
        return found;
    // An undrawn picture becomes an empty box, so the tests below treat it as showing nothing.
    const Box ink = look.drawn ? (clip ? look.ink.within(seen) : look.ink) : Box{};
    // A place wholly out of the view is kept whole: a picture placed on it may reach into the view.
    std::vector<Box> earlier;
    for (const Box& then : look.earlier)
        if (const Box part = clip ? then.within(seen) : then; !part.empty())
            earlier.push_back(part);
        else if (clip)
            earlier.push_back(then);
    // Its own picture shows it when its ink meets the body, now or where it was when the picture was placed.
    bool shown = !ink.empty() && ink.overlaps(body);
    for (const Box& then : earlier)
        shown = shown || (!ink.empty() && ink.overlaps(then));
    // A picture wholly out of the view that covered the body where it was at the last update: the body has moved into
    // the view since (the physics step runs before the draw), the picture follows it at the next update.
    if (!shown && look.drawn && clip && ink.empty() && !footprint)
        for (const Box& then : look.earlier)
            if (std::all_of(std::begin(AllSides), std::end(AllSides),
                            [&](Side side) { return excess(look.ink, then, side) <= BodyTolerance; }))
                return found;
    // A character judged by its figure passes over this branch even when unshown, as the section's
    // ink cannot stand in for its picture.
    if (footprint || (!shown && look.role != Role::Character))
    {
        // Only the section's pictures can show it (or, on a floor seen without gravity, anything drawn over it).
        if (footprint && shown)
            return found;
        const Bare bare = sample(look.shape, body, 400);
        if (footprint)
        {
            // One covered sample is enough for a footprint; partial cover gives no Bare finding,
            // unlike judgeBare.
            if (bare.samples > 0 && bare.points.size() == static_cast<std::size_t>(bare.samples))
                found.push_back({Kind::Undrawn, Side::Top, 0.f});
            return leftOut(std::move(found), owner, picture);
        }
        // The samples were taken from the body already clipped to the view, so judgeBare gets an
        // empty view and clips nothing more.
        return judgeBare(bare, Box{}, owner, picture);
    }
    if (!shown)
    {
        found.push_back({Kind::Undrawn, Side::Top, 0.f});
        return leftOut(std::move(found), owner, picture);
    }
    for (Side side : {Side::Left, Side::Right, Side::Top, Side::Bottom})
    {
        // The smallest excess over the places counts: ink ending at x 100 against a body now
        // ending at 110 gives 10, but an earlier place ending at 102 brings it to 2, within
        // tolerance.
        float beyond = excess(ink, body, side);
        for (const Box& then : earlier)
            beyond = std::min(beyond, excess(ink, then, side));
        // Guards both reads of look.figure below, which may be null.
        const bool figure = look.role == Role::Character && look.figure != nullptr;
        if (beyond > BodyTolerance + (figure ? allowed(look.figure->body, look.flipped, side) : 0.f))
        {
            // A solid's or hurting body's part beyond its picture may lie under the section's ink.
            const bool held =
                look.role != Role::Character && sample(look.shape, beyondInk(ink, body, side), 200).points.empty();
            if (!held)
                found.push_back({Kind::Beyond, side, beyond});
        }
        float reach = -excess(ink, body, side);
        for (const Box& then : earlier)
            reach = std::min(reach, -excess(ink, then, side));
        // A figure reaching 12 px past its body where its row allows 6 exceeds 6 + 3, and is
        // reported as -12.
        if (figure && reach > allowed(look.figure->ink, look.flipped, side) + BodyTolerance)
            found.push_back({Kind::Reach, side, -reach});
    }
    return leftOut(std::move(found), owner, picture);
}

std::vector<Finding> judgePicture(const Shown& shown, const Box& seen, const std::string& owner,
                                  const std::string& picture)
{
    std::vector<Finding> found;
    const bool clip = !seen.empty();
    const Box ink = clip ? shown.ink.within(seen) : shown.ink;
    // A picture with no ink in view is not judged, not even for lacking bodies.
    if (ink.empty())
        return found;
    if (shown.bodies.empty())
    {
        found.push_back({Kind::Bodiless, Side::Top, 0.f});
        return leftOut(std::move(found), owner, picture);
    }
    // A place wholly out of the view is kept whole: a picture drawn in the view over nothing there reaches beyond it.
    std::vector<Box> places;
    // Both branches keep a place, so places has as many entries as bodies, at least one here;
    // places.front() below depends on that.
    for (const Box& place : shown.bodies)
        if (const Box part = clip ? place.within(seen) : place; !part.empty())
            places.push_back(part);
        else
            places.push_back(place);
    for (Side side : AllSides)
    {
        // Sides may be settled by different places: ink from x 0 to 50 over places 0 to 40 and 10
        // to 50 reaches 0 px beyond on the left by the first and on the right by the second.
        float reach = -excess(ink, places.front(), side);
        for (const Box& place : places)
            reach = std::min(reach, -excess(ink, place, side));
        if (reach > BodyTolerance)
            found.push_back({Kind::Reach, side, -reach});
    }
    return leftOut(std::move(found), owner, picture);
}

Box drawnBox(const std::array<sf::Vertex, 4>& quad, const sf::Transform& transform, const sf::IntRect& ink)
{
    sf::Transform map;
    // map is read only after textureToWorld has succeeded; otherwise the empty box makes the
    // picture count as showing no ink.
    return drawnink::textureToWorld(quad, transform, map) ? drawnink::boxOf(map, ink) : Box{};
}

Box drawnBox(const std::array<sf::Vertex, 4>& quad, const sf::Transform& transform,
             const std::vector<sf::Vector2f>& ink)
{
    sf::Transform map;
    return drawnink::textureToWorld(quad, transform, map) ? drawnink::boxOf(map, ink) : Box{};
}

} // namespace offbody

} // namespace e2e
