#ifndef TESTS_CORE_DISPLAYTESTSUPPORT_H
#define TESTS_CORE_DISPLAYTESTSUPPORT_H

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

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

/// Keeps every loaded OpenGL driver (".../dri/*.so") loaded until the process ends. Mesa unloads its driver
/// when the last display connection closes at exit, before the leak check, which then cannot name the driver
/// in the stacks of the driver's own unfreed allocations (tests/lsan.supp suppresses them by that name). Run
/// after the last display test by a global test environment of the display test program.
void keepGraphicsDriversLoaded();

} // namespace testsupport

#endif
