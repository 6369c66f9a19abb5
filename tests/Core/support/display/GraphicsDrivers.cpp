/*
 * Finds the loaded graphics drivers by their path and reopens each with flags that keep it mapped.
 */
#include "support/display/GraphicsDrivers.h"

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

namespace testsupport
{

namespace
{

int collectGraphicsDriver(dl_phdr_info* info, std::size_t /*size*/, void* drivers)
{
    const std::string name = info->dlpi_name != nullptr ? info->dlpi_name : "";
    if (name.find("/dri/") != std::string::npos)
        static_cast<std::vector<std::string>*>(drivers)->push_back(name);
    // Zero continues the walk; any other value would end it at this library.
    return 0;
}

} // namespace

void keepGraphicsDriversLoaded()
{
    std::vector<std::string> drivers;
    // Names are gathered first, so dlopen runs after the walk. RTLD_NOLOAD then matches only
    // libraries already loaded.
    dl_iterate_phdr(collectGraphicsDriver, &drivers);
    // The handles are never closed: each driver stays mapped.
    for (const std::string& driver : drivers)
        dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

} // namespace testsupport
