#ifndef FUZZ_GRAPHICSRUN_H
#define FUZZ_GRAPHICSRUN_H

#include "fuzz/FuzzSupport.h"

#include <SFML/Window/Context.hpp>

#include <iostream>

namespace fuzzsupport
{

/// Enters a scratch directory with the log, std::cout and std::cerr silenced, and holds one OpenGL context for the
/// rest of the run: SFML would otherwise make and drop one per texture. Needs an X server.
inline void enterGraphicsRun()
{
    enterScratchDirectory();
    static sf::Context keepGraphicsContext;
    std::cout.setstate(std::ios::failbit);
    std::cerr.setstate(std::ios::failbit);
}

} // namespace fuzzsupport

#endif
