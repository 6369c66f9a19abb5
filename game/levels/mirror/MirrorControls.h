#ifndef GAME_MIRRORCONTROLS_H
#define GAME_MIRRORCONTROLS_H

#include "Physics/Vector2.h"

#include <array>
#include <vector>

class Mirror;

namespace ombel
{
class Mouse;
}

/// The mirror room's segments and the hero's work on them. Near a mark's variants and inside a free mark's box the
/// wheel steps through that mark's variants (once a frame, wrapping) and the shoot action puts the selected one in
/// play, which uses the mark until the marks are reset; near a variant on no free mark nothing is selected. Once
/// the first vampire is gone the shoot action away from a free mark makes the one free mirror at the mouse, which
/// the wheel turns within reach and holding interact carries. Made by the room after its pictures ("mir") are
/// loaded; updated once a frame. Main thread only.
class MirrorControls
{
public:
    /// The 39 room segments of the room's table, in its order.
    MirrorControls();
    /// Deletes the segments.
    ~MirrorControls();

    MirrorControls(const MirrorControls&) = delete;
    MirrorControls& operator=(const MirrorControls&) = delete;

    /// Wheel, mark selection, free mirror turning and the shoot action's placing. firstGone: the first vampire is
    /// gone (the free mirror's time).
    void update(bool firstGone);
    /// Every segment's geometry; the colour, carrying and drawing of those in play or offered.
    void updateSegments();
    /// Every placed variant back out of play and every mark free.
    void resetMarks();

    /// Owned: the 39 room segments, walls first, then the free mirror once made.
    std::vector<Mirror*> mirrors;
    int variantFirst = 0;
    int variantLast = 0;
    /// Mirror index of the selected variant; NoVariant near a variant on no free mark.
    int selectedVariant = 0;
    /// 1 to 3 the free mark the player stands on, NoMark near a variant on no free mark, 0 at first.
    int markZone = 0;
    /// Per mark: MarkInPlay while one of its variants is in play, 0 when free.
    std::array<int, 3> markUsed{};
    /// Per mark: the mirror index last chosen there, 0 for none.
    std::array<int, 3> placedVariant{};
    int freeMirrorCount = 0;
    bool variantChosen = false;
    /// Distance from the player to the last variant examined.
    float markDistance = 0.f;

    static constexpr int NoVariant = 100;
    static constexpr int NoMark = 4;
    static constexpr int MarkInPlay = 2;

private:
    /// The mark the player stands on, and the selection there, near a variant.
    void selectMark(const kinra::Vector2<float>& place);
    /// The free mirror turned by the wheel.
    static void turnFree(Mirror& segment, int wheel);
    /// The shoot action: the selected variant into play, or the free mirror made at the mouse.
    void putInPlay(ombel::Mouse* mouse, bool firstGone);
};

#endif
