#ifndef TESTS_CORE_DISPLAYTESTSUPPORT_H
#define TESTS_CORE_DISPLAYTESTSUPPORT_H

namespace testsupport
{

/// Whether an X server answers on DISPLAY. A server under load may refuse a connection now and then, and a
/// window that cannot connect aborts the process, so this tries for a few seconds before giving up.
bool displayAnswers();

} // namespace testsupport

#endif
