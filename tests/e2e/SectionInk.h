#ifndef TESTS_E2E_SECTIONINK_H
#define TESTS_E2E_SECTIONINK_H

#include "tests/e2e/GroundInk.h"

namespace e2e
{

/// Where the current level section inks its ground and hazard marks: its pictures that stay in the world (the depths
/// of its ground and marks), each a file of its own drawn whole, read once a section through their masks (GroundInk).
/// Main thread only.
class SectionInk
{
public:
    /// Forgets the pictures (a section loaded): read reads the current section's again.
    void forget();
    /// Reads the current section's pictures, unless read since the last forget.
    void read();
    /// Whether the pictures read ink (x, y) with ground or a hazard mark.
    bool inked(float x, float y) const { return m_ground.inked(x, y); }

private:
    bool m_read = false;
    GroundInk m_ground;
};

} // namespace e2e

#endif
