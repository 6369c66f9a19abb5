#ifndef TESTS_DATAGEN_INK_H
#define TESTS_DATAGEN_INK_H

#include "datagen/Canvas.h"

namespace testsupport
{

/// The bounding box of a picture's drawn pixels (alpha above 0), inclusive; right and bottom -1 for none.
struct Ink
{
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;

    static Ink of(const datagen::Canvas& picture);
};

} // namespace testsupport

#endif
