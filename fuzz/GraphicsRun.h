#ifndef FUZZ_GRAPHICSRUN_H
#define FUZZ_GRAPHICSRUN_H

#include "fuzz/FuzzSupport.h"

#include <SFML/Window/Context.hpp>

#include <iostream>

namespace fuzzsupport
{

/// Holds one OpenGL context for the rest of the process: SFML would otherwise make and drop one per texture. The
/// context is never deleted: deleting it at exit would close the display and unload the OpenGL driver before the leak
/// check, which could then no longer name the driver's own allocations. Needs an X server.
inline void keepGraphicsContext()
{
    static const sf::Context* const context = new sf::Context;
    static_cast<void>(context);
}

/// Enters a scratch directory with the log, std::cout and std::cerr silenced, and keeps an OpenGL context
/// (keepGraphicsContext).
inline void enterGraphicsRun()
{
    enterScratchDirectory();
    keepGraphicsContext();
    std::cout.setstate(std::ios::failbit);
    std::cerr.setstate(std::ios::failbit);
}

} // namespace fuzzsupport

#endif
