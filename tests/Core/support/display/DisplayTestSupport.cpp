#include "support/display/DisplayTestSupport.h"

// gtest before Xlib: Xlib defines None as a macro.
#include <gtest/gtest.h>

#include <SFML/Graphics/Texture.hpp>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace testsupport
{

namespace
{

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

void holdGraphicsContext()
{
    // Never deleted: its end would be the teardown this avoids. Reachable from here, so no leak report.
    static const sf::Texture* const held = new sf::Texture();
    (void)held;
}

} // namespace testsupport
