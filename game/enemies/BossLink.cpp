/*
 * Keeps one callback that setSource replaces and read calls afresh each time.
 */
#include "game/enemies/BossLink.h"

namespace BossLink
{

namespace
{

// Built on first call, so static initialisation order does not matter.
std::function<Reading()>& installed()
{
    static std::function<Reading()> source;
    return source;
}

} // namespace

void setSource(std::function<Reading()> source)
{
    installed() = std::move(source);
}

Reading read()
{
    return installed() ? installed()() : Reading{};
}

} // namespace BossLink
