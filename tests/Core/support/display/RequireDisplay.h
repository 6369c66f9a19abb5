#ifndef TESTS_CORE_REQUIREDISPLAY_H
#define TESTS_CORE_REQUIREDISPLAY_H

#include "support/display/DisplayTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

/// Skips the test without DISPLAY and fails it when the X server does not answer. Every ombel::Image is an
/// sf::Texture, whose construction makes SFML's shared OpenGL context: tests of images need an X server even
/// when they open no window.
#define KEOLI_REQUIRE_DISPLAY()                                                                                        \
    do                                                                                                                 \
    {                                                                                                                  \
        if (std::getenv("DISPLAY") == nullptr)                                                                         \
            GTEST_SKIP() << "needs an X display";                                                                      \
        ASSERT_TRUE(testsupport::displayAnswers()) << "the X server on DISPLAY does not answer";                       \
    } while (false)

#endif
