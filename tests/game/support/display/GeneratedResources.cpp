/*
 * Opens the game window, then loads the shared and bonus pictures through their managers.
 */
#include "support/display/GeneratedResources.h"

#include "Core/SFMLManager.h"
#include "game/states/GameManager.h"
#include "game/states/StateManager.h"

#include <gtest/gtest.h>

namespace testsupport
{

void loadGeneratedResources()
{
    ombel::SFMLManager* window = ombel::SFMLManager::getInstance();
    window->setDefinition(1280, 720, 32);
    static_cast<void>(window->setVideoMode(1280, 720, false, 32));
    window->openWindow();
    // A failed assertion leaves this function only; callers must check HasFatalFailure to stop as
    // well.
    ASSERT_NE(window->getRenderTexture(), nullptr);
    StateManager::getInstance()->loadSharedResources();
    GameManager::getInstance()->loadBonusImages();
}

} // namespace testsupport
