#ifndef GAME_ENTITYDRAW_H
#define GAME_ENTITYDRAW_H

#include "Physics/Vector2.h"

#include <functional>
#include <string>

#include <SFML/Graphics/Color.hpp>

// How entities draw into the main render texture, each draw reported to the test recorder first. Main thread only.

namespace ombel
{
class Sprite;
class Text;
} // namespace ombel

/// What the entity draw helper was asked to draw.
struct DrawRecord
{
    std::string kind;
    kinra::Vector2<float> position;
    sf::Color colour;
    kinra::Vector2<float> scale;
    /// The picture shows something: visible, with an image or an animation (always for a text).
    bool shows = true;
};
using DrawRecorder = std::function<void(const DrawRecord&)>;
/// Every later drawGraphic call is reported to recorder (empty: none). Tests record the draws.
void setDrawRecorder(DrawRecorder recorder);
/// Draws graphic into the main render texture through its sprite batch (nothing without one or without a graphic),
/// reporting it to the recorder first under kind.
void drawGraphic(const ombel::Sprite* graphic, const std::string& kind = "sprite");
/// Draws text into the main render texture the same way (nothing without one or without a text), reporting its
/// position (mode 1), fill colour and scale under kind.
void drawText(const ombel::Text* text, const std::string& kind = "text");
/// drawGraphic for one of many sprites that may lie out of the view (the cave's mist): reported the same, but only
/// its update gate runs (as its draw would) when its quad lies wholly outside the view by a margin, where it would
/// draw no pixel.
void drawGraphicInView(ombel::Sprite* graphic, const std::string& kind);

#endif
