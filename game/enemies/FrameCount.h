#ifndef GAME_FRAMECOUNT_H
#define GAME_FRAMECOUNT_H

namespace ombel
{
class Sprite;
}

/// The frame count of the animation sprite shows, for the lengths timed on it. A null sprite, a sprite without an
/// animation or an animation of 0 frames counts as 1 frame, and is logged once per animation name. Main thread only.
int shownFrameCount(const ombel::Sprite* sprite);

#endif
