/*
 * Keeps the one installed host in a file-local pointer, null at first.
 */
#include "game/ui/GuiHost.h"

namespace
{

const GuiHost* installed = nullptr;

} // namespace

const GuiHost* GuiHost::current()
{
    return installed;
}

void GuiHost::install(const GuiHost* host)
{
    installed = host;
}
