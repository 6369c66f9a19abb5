#ifndef GAME_MIRRORBEAM_H
#define GAME_MIRRORBEAM_H

#include "Physics/Vector2.h"

#include <vector>

class Mirror;

/// What a segment of the mirror room is to the beam (Mirror::kind).
enum MirrorKind : int
{
    /// A wall: stops the beam.
    MIRROR_WALL = 0,
    /// A mirror in play: reflects on its front side, stops on its back.
    MIRROR_ACTIVE = 1,
    /// An orientation offered on a mark, not in play: the beam passes through.
    MIRROR_VARIANT = 3,
    /// The carried mirror: reflects like MIRROR_ACTIVE.
    MIRROR_FREE = 4
};

/// The light beam of the mirror room as plain line geometry in single precision: a chain of straight segments,
/// the first leaving a window mirror, each later one leaving the mirror the previous one met on its reflecting side.
/// Every segment ends on the nearest room segment it meets ahead, or after MissLength. Holds no state; reads the
/// mirrors' geometry as the room last updated it. Main thread only.
class MirrorBeam
{
public:
    /// How a segment's line meets a room segment.
    enum Hit : int
    {
        NoHit = 0,
        Stops = 1,
        Reflects = 2
    };

    /// One straight piece of the beam.
    struct Segment
    {
        kinra::Vector2<float> start;
        /// Degrees; 0 points up, positive turns clockwise on screen.
        float rotation = 0.f;
        /// The line y = slope x + intercept.
        float slope = 0.f;
        float intercept = 0.f;
        /// 128 (sin, -cos) of the rotation.
        kinra::Vector2<float> direction;
        /// The mirror it leaves; not owned.
        const Mirror* source = nullptr;
        /// Distance from start to the hit, MissLength when nothing is hit.
        float length = 0.f;
        /// Index of the hit segment in the room's list, -1 when none.
        int hitIndex = -1;
        Hit hit = NoHit;
        kinra::Vector2<float> hitPoint;
    };

    /// Where a point lies against a segment's line.
    struct Reach
    {
        /// |point - start|.
        float distance = 0.f;
        /// Along the direction from start (negative behind).
        float along = 0.f;
        /// Distance from the line.
        float across = 0.f;
        /// The point lies ahead of start.
        bool ahead = false;
    };

    /// Length of a segment that meets nothing.
    static constexpr float MissLength = 1469.f;
    /// The trace stops quietly after this many segments in one frame (mirrors facing each other).
    static constexpr int MaxSegments = 64;
    /// pi as the room's angle conversions take it.
    static constexpr float Pi = 3.14159f;

    /// A segment leaving start at rotation from source, its line and direction from the rotation, not yet traced.
    static Segment leave(kinra::Vector2<float> start, float rotation, const Mirror* source);
    /// Where the line (a, b) meets target, for a beam of direction d leaving source: NoHit, Stops or Reflects. A
    /// meeting point that is not finite (a line parallel to the target, a vertical beam) is NoHit.
    static Hit mirrorHitTest(float a, float b, const Mirror& target, const Mirror& source, kinra::Vector2<float> d);
    /// Ends segment on the nearest segment of mirrors (last to first, its source skipped) met ahead of its start.
    static void step(Segment& segment, const std::vector<Mirror*>& mirrors);
    /// The segment leaving the hit of incoming on mirror (a Reflects hit), turned by the room's reflection rule.
    static Segment reflect(const Segment& incoming, const Mirror& mirror);
    /// The whole beam from start at rotation leaving window into out (cleared first), at most MaxSegments.
    static void trace(const std::vector<Mirror*>& mirrors, const Mirror& window, kinra::Vector2<float> start,
                      float rotation, std::vector<Segment>& out);
    /// Where point lies against segment's line.
    static Reach reach(const Segment& segment, kinra::Vector2<float> point);
};

#endif
