#ifndef TESTS_E2E_STATENAMES_H
#define TESTS_E2E_STATENAMES_H

#include <string>

namespace e2e
{

/// The enumerator name of a state flag ("STATE_MENU_INTRO"); the value in hexadecimal for any other value.
std::string stateFlagName(int flag);
/// The flag of an enumerator name; false for an unknown name.
bool stateFlagFromName(const std::string& name, int& flag);

} // namespace e2e

#endif
