/*
 * Maps each frame phase to a string literal, which stays valid for the whole run.
 */
#ifndef TESTS_CORE_SUPPORT_FRAMEPHASENAMES_H
#define TESTS_CORE_SUPPORT_FRAMEPHASENAMES_H

#include "Core/FrameObserver.h"

namespace testsupport
{

/// A frame phase's name in the tests' journals.
inline const char* phaseName(ombel::FrameObserver::Phase phase)
{
    using Phase = ombel::FrameObserver::Phase;
    switch (phase)
    {
        case Phase::PhysicsStep:
            return "physics";
        case Phase::Composition:
            return "composition";
        case Phase::Screenshot:
            return "screenshot";
        case Phase::Present:
            return "present";
    }
    // Reached only by a value without a case; with no default label, compilers can warn about an
    // unhandled phase.
    return "?";
}

} // namespace testsupport

#endif
