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

const std::vector<Exception> Exceptions = {
    {"PlayerScroll", nullptr, Side::Top, false, 15.f,
     "the side-view hero's head is drawn 10 to 15 px below its body's top: the open fault the standing figures' "
     "SideViewHero row names"},
    {"CaveKeyGate", nullptr, Side::Bottom, false, 42.f,
     "the key gate's body runs 40 px into the corridor floor's slot; drawn down to the floor (its bars' points end a "
     "row or two above it), not over it, its foot stays undrawn once the gate is raised"},
    {"CaveLeverGate", nullptr, Side::Bottom, false, 22.f,
     "the lever gate's body runs 20 px into the floor's slot; drawn down to the floor (its bars' points end a row or "
     "two above it), not over it, its foot stays undrawn once the gate is raised"},
};

/// How far the body lies beyond the ink on side (negative: inside it).
float excess(const Box& ink, const Box& body, Side side)
{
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
    if (!who.empty() && who.back() == '*')
        return name.compare(0, who.size() - 1, who, 0, who.size() - 1) == 0;
    return name == who;
}

/// The part of body beyond the ink on side.
Box beyondInk(const Box& ink, const Box& body, Side side)
{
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

/// Whether the intervals [from, to) cover [start, end) together.
bool cover(std::vector<std::pair<float, float>> intervals, float start, float end)
{
    std::sort(intervals.begin(), intervals.end());
    for (const auto& [from, to] : intervals)
    {
        if (from > start)
            return false;
        start = std::max(start, to);
        if (start >= end)
            return true;
    }
    return start >= end;
}

/// The span from low to high less tolerance at each end, or a sliver about its middle where too little is left (a
/// body seen in a strip at the view's edge).
std::pair<float, float> spared(float low, float high)
{
    constexpr float Sliver = 0.25f;
    if (high - low > 2.f * (BodyTolerance + Sliver))
        return {low + BodyTolerance, high - BodyTolerance};
    const float middle = (low + high) / 2.f;
    return {middle - Sliver, middle + Sliver};
}

/// Whether the ground holds part, BodyTolerance spared on each side: boxes side by side across it (the section's
/// screens cut its ground) or one above another.
bool inGround(const Box& part, const std::vector<Box>& ground)
{
    if (part.empty())
        return false;
    const auto [left, right] = spared(part.left, part.right);
    const auto [top, bottom] = spared(part.top, part.bottom);
    const Box inner{left, top, right, bottom};
    std::vector<std::pair<float, float>> across;
    std::vector<std::pair<float, float>> down;
    for (const Box& rock : ground)
    {
        if (rock.top <= inner.top && rock.bottom >= inner.bottom)
            across.emplace_back(rock.left, rock.right);
        if (rock.left <= inner.left && rock.right >= inner.right)
            down.emplace_back(rock.top, rock.bottom);
    }
    return cover(across, inner.left, inner.right) || cover(down, inner.top, inner.bottom);
}

bool excepted(const std::string& owner, const std::string& picture, const Finding& finding)
{
    return std::any_of(Exceptions.begin(), Exceptions.end(),
                       [&](const Exception& exception)
                       {
                           return names(exception.owner, owner) && names(exception.picture, picture) &&
                                  exception.side == finding.side && exception.reach == (finding.px < 0.f) &&
                                  std::fabs(finding.px) <= exception.most;
                       });
}

} // namespace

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

const std::vector<Exception>& exceptions()
{
    return Exceptions;
}

std::vector<Finding> judge(const Box& drawnInk, const Box& bodyNow, const std::vector<Box>& bodyEarlier, Role role,
                           const std::string& owner, const std::string& picture, const std::vector<Box>& ground,
                           const Box& seen)
{
    std::vector<Finding> found;
    const bool clip = !seen.empty();
    const Box ink = clip ? drawnInk.within(seen) : drawnInk;
    const Box body = clip ? bodyNow.within(seen) : bodyNow;
    if (ink.empty() || body.empty())
        return found;
    std::vector<Box> earlier;
    for (const Box& then : bodyEarlier)
        if (const Box part = clip ? then.within(seen) : then; !part.empty())
            earlier.push_back(part);
    for (Side side : {Side::Left, Side::Right, Side::Top, Side::Bottom})
    {
        float beyond = excess(ink, body, side);
        for (const Box& then : earlier)
            beyond = std::min(beyond, excess(ink, then, side));
        if (beyond > BodyTolerance && !inGround(beyondInk(ink, body, side), ground))
            found.push_back({side, beyond});
        if (role != Role::Solid || side == Side::Bottom)
            continue;
        // Where the hero meets a solid, its picture stops where he stops.
        float reach = -excess(ink, body, side);
        for (const Box& then : earlier)
            reach = std::min(reach, -excess(ink, then, side));
        if (reach > ReachTolerance)
            found.push_back({side, -reach});
    }
    found.erase(std::remove_if(found.begin(), found.end(),
                               [&](const Finding& finding) { return excepted(owner, picture, finding); }),
                found.end());
    return found;
}

Box drawnBox(const std::array<sf::Vertex, 4>& quad, const sf::Transform& transform, const sf::IntRect& ink)
{
    if (ink.width <= 0 || ink.height <= 0)
        return Box{};
    const auto left = static_cast<float>(ink.left);
    const auto top = static_cast<float>(ink.top);
    const auto right = static_cast<float>(ink.left + ink.width);
    const auto bottom = static_cast<float>(ink.top + ink.height);
    return drawnBox(quad, transform, {{left, top}, {right, top}, {right, bottom}, {left, bottom}});
}

Box drawnBox(const std::array<sf::Vertex, 4>& quad, const sf::Transform& transform,
             const std::vector<sf::Vector2f>& ink)
{
    if (ink.size() < 2)
        return Box{};
    // The quad maps texture coordinates to its own space affinely: its first corner, and the edges to the second
    // and the fourth.
    const sf::Vector2f t0 = quad[0].texCoords;
    const sf::Vector2f tu = quad[1].texCoords - t0;
    const sf::Vector2f tv = quad[3].texCoords - t0;
    const sf::Vector2f pu = quad[1].position - quad[0].position;
    const sf::Vector2f pv = quad[3].position - quad[0].position;
    const float determinant = tu.x * tv.y - tu.y * tv.x;
    if (determinant == 0.f)
        return Box{};
    Box box{};
    bool first = true;
    for (const sf::Vector2f& point : ink)
    {
        const sf::Vector2f d = point - t0;
        const float u = (d.x * tv.y - d.y * tv.x) / determinant;
        const float v = (tu.x * d.y - tu.y * d.x) / determinant;
        const sf::Vector2f world = transform.transformPoint(quad[0].position + pu * u + pv * v);
        box.left = first ? world.x : std::min(box.left, world.x);
        box.right = first ? world.x : std::max(box.right, world.x);
        box.top = first ? world.y : std::min(box.top, world.y);
        box.bottom = first ? world.y : std::max(box.bottom, world.y);
        first = false;
    }
    return box;
}

} // namespace offbody

} // namespace e2e
