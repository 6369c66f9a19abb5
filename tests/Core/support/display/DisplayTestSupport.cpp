#include "support/display/DisplayTestSupport.h"

// gtest before Xlib: Xlib defines None as a macro.
#include <gtest/gtest.h>

#include <SFML/Graphics/Texture.hpp>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <link.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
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
    return 0;
}

class DisplayTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        if (displayAnswers())
            holdGraphicsContext();
    }
    void TearDown() override { keepGraphicsDriversLoaded(); }
};

const testing::Environment* const environment = testing::AddGlobalTestEnvironment(new DisplayTestEnvironment);

} // namespace

bool displayAnswers()
{
    if (std::getenv("DISPLAY") == nullptr)
        return false;
    for (int attempt = 0; attempt < 50; ++attempt)
    {
        if (Display* display = XOpenDisplay(nullptr))
        {
            XCloseDisplay(display);
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

void keepGraphicsDriversLoaded()
{
    std::vector<std::string> drivers;
    dl_iterate_phdr(collectGraphicsDriver, &drivers);
    // The handles are never closed: each driver stays mapped.
    for (const std::string& driver : drivers)
        dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

void holdGraphicsContext()
{
    // Never deleted: its end would be the teardown this avoids. Reachable from here, so no leak report.
    static const sf::Texture* const held = new sf::Texture();
    (void)held;
}

} // namespace testsupport
