/*
 * Follows a light beam through the room by intersecting straight lines. trace() builds the first
 * segment with leave(), lets step() cut it at the nearest hit, and while that hit reflects, has
 * reflect() build the next one, which step() cuts in turn. mirrorHitTest() decides what a meeting
 * means, while step() decides whether it lies ahead and is nearest. reach() serves callers that
 * ask how far a point is from a finished segment.
 */
#include "game/levels/mirror/MirrorBeam.h"

#include "game/common/Vecteur.h"
#include "game/entities/Mirror.h"

#include <cmath>

namespace
{

/// Half the length of the probe segment a beam direction is taken from.
constexpr float ProbeHalf = 64.f;

float radians(float degrees)
{
    return degrees * MirrorBeam::Pi / 180.f;
}

/// Where the line (a, b) crosses target's line; not finite when they are parallel or the beam is vertical.
void meeting(float a, float b, const Mirror& target, float& x, float& y)
{
    // Setting a x + b equal to the target's line and solving for x. With a 1, b 0 against slope
    // -1, intercept 10, x is -10 / -2 = 5 and y is 5. Parallel lines divide by zero, so callers
    // must test the result with isfinite.
    x = (b - target.intercept) / (target.slope - a);
    y = a * x + b;
}

} // namespace

MirrorBeam::Segment MirrorBeam::leave(kinra::Vector2<float> start, float rotation, const Mirror* source)
{
    Segment segment;
    segment.start = start;
    segment.rotation = rotation;
    segment.source = source;
    const float turn = radians(rotation);
    const float s = std::sin(turn);
    const float c = std::cos(turn);
    // Two points 64 either side of start, so their difference is 128 long. Rotation 0 gives (0,
    // -128), up the screen, and 90 gives about (128, 0), to the right.
    const float x1 = start.x + ProbeHalf * s;
    const float y1 = start.y - ProbeHalf * c;
    const float x2 = start.x - ProbeHalf * s;
    const float y2 = start.y + ProbeHalf * c;
    segment.direction = kinra::Vector2<float>(x1 - x2, y1 - y2);
    // At rotation 0 this divides by zero; the infinite slope then yields no finite meeting point,
    // so the segment keeps MissLength.
    segment.slope = segment.direction.y / segment.direction.x;
    segment.intercept = y2 - segment.slope * x2;
    segment.length = MissLength;
    return segment;
}

// Tests the whole line, so a meeting behind the beam's start can still count here; step() drops
// those.
MirrorBeam::Hit MirrorBeam::mirrorHitTest(float a, float b, const Mirror& target, const Mirror& source,
                                          kinra::Vector2<float> d)
{
    float x = 0.f;
    float y = 0.f;
    meeting(a, b, target, x, y);
    if (!std::isfinite(x) || !std::isfinite(y))
        return NoHit;
    const float half = static_cast<float>(target.halfLength);
    const float dx = x - target.x;
    const float dy = y - target.y;
    // Squared lengths avoid a root. With half 64 the limit is 4096, so a point 60 from the centre
    // (3600) is inside and one exactly at the tip is not.
    const bool inside = half * half > dx * dx + dy * dy;
    switch (target.kind)
    {
        case MIRROR_WALL:
            return inside ? Stops : NoHit;
        case MIRROR_ACTIVE:
        case MIRROR_FREE:
        {
            // Negative when the target's centre lies behind the source mirror's front; such
            // mirrors are ignored. Walls never take this test.
            const float behind =
                (target.x - source.x) * source.normal->getX() + (target.y - source.y) * source.normal->getY();
            if (behind < 0.f || !inside)
                return NoHit;
            // Negative when the beam runs against the target's normal, thus onto its front. A beam
            // exactly along the surface gives 0 and stops.
            const float facing = d.x * target.normal->getX() + d.y * target.normal->getY();
            return facing < 0.f ? Reflects : Stops;
        }
        default:
            return NoHit;
    }
}

void MirrorBeam::step(Segment& segment, const std::vector<Mirror*>& mirrors)
{
    segment.length = MissLength;
    segment.hitIndex = -1;
    segment.hit = NoHit;
    const float a = segment.slope;
    const float b = segment.intercept;
    for (int i = static_cast<int>(mirrors.size()) - 1; i >= 0; --i)
    {
        const Mirror& target = *mirrors[static_cast<std::size_t>(i)];
        // The beam starts on its source, which would otherwise count as a hit at about zero
        // distance.
        if (&target == segment.source)
            continue;
        float x = 0.f;
        float y = 0.f;
        meeting(a, b, target, x, y);
        if (!std::isfinite(x) || !std::isfinite(y))
            continue;
        // The source is dereferenced here, so a segment given to step() needs one that is not
        // null.
        const Hit hit = mirrorHitTest(a, b, target, *segment.source, segment.direction);
        if (hit == NoHit)
            continue;
        const float dx = x - segment.start.x;
        const float dy = y - segment.start.y;
        const float distance = std::sqrt(dx * dx + dy * dy);
        // The length starts at MissLength, so hits at 1469 or beyond are ignored. The comparison
        // is strict: of two equally near hits the one met first, with the higher index, stays. The
        // dot product rejects points behind start.
        if (distance < segment.length && dx * segment.direction.x + dy * segment.direction.y > 0.f)
        {
            segment.length = distance;
            segment.hitIndex = i;
            segment.hit = hit;
            segment.hitPoint = kinra::Vector2<float>(x, y);
        }
    }
}

MirrorBeam::Segment MirrorBeam::reflect(const Segment& incoming, const Mirror& mirror)
{
    const float incomingAngle = -(incoming.rotation + 90.f) * Pi / 180.f;
    // Built from the incoming line's intercept and slope, not from its direction: the room's rule.
    const float vx = -incoming.intercept;
    const float vy = -incoming.slope;
    const float nx = mirror.normal->getX();
    const float ny = mirror.normal->getY();
    const float theta = std::atan2(vx * ny - vy * nx, vx * nx + vy * ny);
    // In degrees this comes to twice theta minus the incoming rotation: theta 20 and rotation 30
    // leave at 10. The result is not wrapped to one turn.
    const float rotation = (2.f * theta + incomingAngle) * 180.f / Pi + 90.f;
    return leave(incoming.hitPoint, rotation, &mirror);
}

void MirrorBeam::trace(const std::vector<Mirror*>& mirrors, const Mirror& window, kinra::Vector2<float> start,
                       float rotation, std::vector<Segment>& out)
{
    out.clear();
    out.push_back(leave(start, rotation, &window));
    step(out.back(), mirrors);
    // A Reflects hit always carries a valid hitIndex. At the cap the last segment may still say
    // Reflects although nothing follows it.
    while (out.back().hit == Reflects && static_cast<int>(out.size()) < MaxSegments)
    {
        const Segment& last = out.back();
        // Built as a separate value before the push, since push_back may move the vector's storage
        // and leave last dangling.
        Segment next = reflect(last, *mirrors[static_cast<std::size_t>(last.hitIndex)]);
        step(next, mirrors);
        out.push_back(next);
    }
}

MirrorBeam::Reach MirrorBeam::reach(const Segment& segment, kinra::Vector2<float> point)
{
    Reach result;
    const float wx = point.x - segment.start.x;
    const float wy = point.y - segment.start.y;
    const float dot = wx * segment.direction.x + wy * segment.direction.y;
    // Divides below, so the direction must not be zero; leave() makes it 128 long.
    const float dLength =
        std::sqrt(segment.direction.x * segment.direction.x + segment.direction.y * segment.direction.y);
    const float squared = wx * wx + wy * wy;
    result.distance = std::sqrt(squared);
    // The projection and Pythagoras give the rest: from start (0, 0) along (128, 0), the point (3,
    // 4) has distance 5, along 384 / 128 = 3 and across 4.
    result.along = dot / dLength;
    // Rounding can make a point on the line fall a hair below zero: it is on the line.
    const float across = squared - result.along * result.along;
    result.across = across > 0.f ? std::sqrt(across) : 0.f;
    result.ahead = dot > 0.f;
    return result;
}
