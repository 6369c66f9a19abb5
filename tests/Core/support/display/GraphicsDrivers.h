#ifndef TESTS_CORE_GRAPHICSDRIVERS_H
#define TESTS_CORE_GRAPHICSDRIVERS_H

namespace testsupport
{

/// Keeps every loaded OpenGL driver (".../dri/*.so") loaded until the process ends. Mesa unloads its driver
/// when the last display connection closes at exit, before the leak check, which then cannot name the driver
/// in the stacks of the driver's own unfreed allocations (tests/lsan.supp suppresses them by that name). Call it
/// while a window or an OpenGL context is open, so that the driver is loaded.
void keepGraphicsDriversLoaded();

} // namespace testsupport

#endif
