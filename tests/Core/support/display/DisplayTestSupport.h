#ifndef TESTS_CORE_DISPLAYTESTSUPPORT_H
#define TESTS_CORE_DISPLAYTESTSUPPORT_H

#include "support/display/GraphicsDrivers.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <SFML/Graphics/Image.hpp>
#include <SFML/Window/WindowHandle.hpp>

namespace testsupport
{

/// Mesa's software rasteriser keeps a few allocations made while it draws and never frees them; inside this scope
/// they are left out of leak checking.
class DriverAllocationScope
{
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler m_disabler;
#endif
};

/// Whether an X server answers on DISPLAY. A server under load may refuse a connection now and then, and a
/// window that cannot connect aborts the process, so this tries for a few seconds before giving up.
bool displayAnswers();

/// Keeps one OpenGL resource alive until the process ends, as the game's window does for the game's life (made
/// once; a no-op afterwards). Without it SFML tears its shared context down whenever a test drops the program's
/// last texture, and that teardown takes SFML's render-texture lock inside its context lock, the reverse of a
/// render texture's own order: a lock-order report inside SFML alone, which only a suppression of SFML's locks
/// (blind to an order broken across our threads too) could silence.
/// Run before the first display test by a global test environment of the display test program when the X
/// server answers.
void holdGraphicsContext();

/// What the X server shows of the window: its pixels as they are on screen, read back through X (not through
/// OpenGL). Empty when the window is not wholly on the screen or cannot be read.
sf::Image readWindowFromScreen(sf::WindowHandle window);

} // namespace testsupport

#endif
