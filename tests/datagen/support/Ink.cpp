/*
 * Turns the box found by the shared ink scan into inclusive edges.
 */
#include "support/Ink.h"

#include "tests/shared/DrawnInk.h"

namespace testsupport
{

Ink Ink::of(const datagen::Canvas& picture)
{
    // The alpha of each RGBA pixel.
    const sf::IntRect box = drawnink::inkOf(picture.pixels().data() + 3, picture.width(), picture.height(),
                                            sf::IntRect(0, 0, picture.width(), picture.height()), 4, false)
                                .box;
    if (box.width <= 0)
        return Ink{picture.width(), picture.height(), -1, -1};
    // The last covered pixel is one less than start plus size: left 3 with width 5 ends at 7.
    return Ink{box.left, box.top, box.left + box.width - 1, box.top + box.height - 1};
}

} // namespace testsupport
