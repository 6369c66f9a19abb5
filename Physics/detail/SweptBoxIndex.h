#ifndef KINRA_DETAIL_SWEPTBOXINDEX_H
#define KINRA_DETAIL_SWEPTBOXINDEX_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kinra
{

class PhysicObject;

/// Candidate search of the group broad phase. Each body gets a box that holds its shape, placed as the exact
/// pair test places it, at every moment of the step (its own velocity times dt), widened well beyond rounding:
/// two bodies whose boxes do not overlap cannot pass the exact test, whatever their maximum speeds. The index
/// (a uniform grid of cells) answers which indexed boxes overlap a given one, in index order.
class SweptBoxIndex
{
public:
    /// What the broad phase reads of a body: the inputs of the bounds test and the swept box.
    struct Entry
    {
        PhysicObject* body = nullptr;
        float x = 0;
        float y = 0;
        float radius = 0;
        float maxSpeed = 0;
        bool active = false;
        /// One of the library's own body classes, whose test hooks do nothing.
        bool plainClass = false;
        /// Mutable parts were handed out (PhysicObject::isEscaped): writes to it may go unrecorded.
        bool escaped = false;
        bool hasContacts = false;
        float minX = 0;
        float minY = 0;
        float maxX = 0;
        float maxY = 0;
        /// The write count (WriteBarrier) when the body was read; a write stamp above it means the readings may
        /// be stale.
        std::uint64_t readAt = 0;

        /// Same readings (bit for bit where it matters: a value that is not a number never matches).
        bool sameAs(const Entry& other) const;
    };

    /// Reads body for a step of dt. A body without geometric shape gets an empty box (bounds that are not a
    /// number: it meets nothing); a shape whose extent cannot be bounded gets a box covering everything.
    static void capture(PhysicObject* body, float dt, Entry& entry);
    /// Whether the boxes of two entries overlap.
    static bool overlap(const Entry& first, const Entry& second);
    /// Whether body is exactly one of the library's body classes (no hook of its own).
    static bool isPlainClass(const PhysicObject& body);

    /// Indexes count entries (kept by address: they must stay in place until the next build).
    void build(const Entry* entries, std::size_t count);
    /// Replaces out by the positions, ascending, of the indexed entries whose boxes overlap probe's.
    void query(const Entry& probe, std::vector<std::uint32_t>& out) const;

private:
    /// Cell column (or row) of coordinate v along an axis starting at origin with count cells, clamped.
    int cellOf(float v, float origin, int count) const;

    const Entry* m_entries = nullptr;
    std::size_t m_count = 0;
    /// Boxes of ordinary size are filed in a uniform grid of cells about as large as the typical box: each in
    /// every cell it covers, the cells' lists stored one after the other (cell c from m_cellStart[c]).
    float m_originX = 0;
    float m_originY = 0;
    float m_cellSize = 1;
    int m_columns = 0;
    int m_rows = 0;
    std::vector<std::uint32_t> m_cellStart;
    std::vector<std::uint32_t> m_cellItems;
    /// Boxes much larger than the others (long segments, unbounded boxes), checked against every probe.
    std::vector<std::uint32_t> m_wide;
    /// Work lists of build.
    std::vector<float> m_sizes;
    std::vector<std::uint32_t> m_normal;
    std::vector<std::uint32_t> m_fill;
};

} // namespace kinra

#endif
