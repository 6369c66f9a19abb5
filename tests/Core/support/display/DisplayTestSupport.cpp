/*
 * Connects display tests to the X server: it checks that the server answers, keeps an OpenGL
 * context alive and reads a window's pixels back. A global test environment, registered during
 * static initialisation, creates the held context before the first test and pins the graphics
 * drivers after the last.
 */
#include "support/display/DisplayTestSupport.h"

// gtest before Xlib: Xlib defines None as a macro.
#include <gtest/gtest.h>

#include <SFML/Graphics/Texture.hpp>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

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
    // A texture held since SetUp still keeps its context open here, so the driver can be found.
    void TearDown() override { keepGraphicsDriversLoaded(); }
};

// googletest owns the environment and deletes it; the variable exists so that the registration
// runs before main.
const testing::Environment* const environment = testing::AddGlobalTestEnvironment(new DisplayTestEnvironment);

} // namespace

bool displayAnswers()
{
    if (std::getenv("DISPLAY") == nullptr)
        return false;
    // Fifty tries with a 100 ms pause after each failure make about 5 s of waiting, besides the
    // time the connection attempts take.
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

sf::Image readWindowFromScreen(sf::WindowHandle window)
{
    sf::Image image;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return image;
    // A read outside the screen is an X error, not a crash: the image is then left empty.
    XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XSync(display, False);
    XWindowAttributes attributes;
    // The status is tested first because a failed call leaves the attributes unset.
    if (XGetWindowAttributes(display, window, &attributes) != 0 && attributes.width > 0 && attributes.height > 0)
    {
        const auto width = static_cast<unsigned>(attributes.width);
        const auto height = static_cast<unsigned>(attributes.height);
        if (XImage* shown = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap))
        {
            image.create(width, height);
            for (unsigned y = 0; y < height; ++y)
                for (unsigned x = 0; x < width; ++x)
                {
                    const unsigned long pixel = XGetPixel(shown, static_cast<int>(x), static_cast<int>(y));
                    // The shifts fit a visual with red in bits 16 to 23, green in 8 to 15 and blue
                    // in 0 to 7: pixel 0xFF8040 becomes (255, 128, 64), with the default opaque
                    // alpha.
                    image.setPixel(x, y,
                                   sf::Color(static_cast<sf::Uint8>((pixel & shown->red_mask) >> 16),
                                             static_cast<sf::Uint8>((pixel & shown->green_mask) >> 8),
                                             static_cast<sf::Uint8>(pixel & shown->blue_mask)));
                }
            XDestroyImage(shown);
        }
    }
    // X errors arrive asynchronously. Waiting for the server here lets a late one meet the quiet
    // handler, not the restored one; Xlib's default handler ends the process.
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return image;
}

} // namespace testsupport
