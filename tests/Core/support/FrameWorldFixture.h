#ifndef TESTS_CORE_SUPPORT_FRAMEWORLDFIXTURE_H
#define TESTS_CORE_SUPPORT_FRAMEWORLDFIXTURE_H

#include "Core/SFMLManager.h"
#include "support/FrameClock.h"
#include "tests/Physics/support/WorldTestSupport.h"

namespace testsupport
{

/// A fresh physics world and a window whose frame time reads 0.02 s from the fake clock.
class FrameWorldFixture : public worldtest::WorldFixture
{
protected:
    void SetUp() override
    {
        worldtest::WorldFixture::SetUp();
        ombel::SFMLManager* window = ombel::SFMLManager::getInstance();
        window->setTimeSource(&clock);
        window->restartClock();
        clock.ticks += 20000;
        window->updateFrameTime();
    }
    void TearDown() override
    {
        ombel::SFMLManager::getInstance()->setTimeSource(nullptr);
        worldtest::WorldFixture::TearDown();
    }

    FrameClock clock;
};

} // namespace testsupport

#endif
