#ifndef TESTS_GAME_GENERATEDSCROLLWORLD_H
#define TESTS_GAME_GENERATEDSCROLLWORLD_H

#include "support/EntitySupport.h"
#include "support/GeneratedPictures.h"
#include "support/ScrollWorld.h"

namespace testsupport
{

/// The scroll world with every generated picture registered under its names and sizes, the hero standing on its
/// floor; the characters a test makes are deleted after it.
class GeneratedScrollWorld : public ScrollWorld
{
protected:
    void SetUp() override
    {
        ScrollWorld::SetUp();
        registerEveryGenerated();
        place(Spot::Floor);
    }

    void TearDown() override
    {
        deleteCharacters();
        ScrollWorld::TearDown();
    }
};

} // namespace testsupport

#endif
