/*
 * Holds one pointer to the host, null until install sets it and never deleted here.
 */
#include "game/states/ScreenHost.h"

namespace
{

ScreenHost* installed = nullptr;

} // namespace

ScreenHost* ScreenHost::current()
{
    return installed;
}

void ScreenHost::install(ScreenHost* host)
{
    installed = host;
}
