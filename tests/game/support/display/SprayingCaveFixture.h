#ifndef TESTS_GAME_DISPLAY_SPRAYINGCAVEFIXTURE_H
#define TESTS_GAME_DISPLAY_SPRAYINGCAVEFIXTURE_H

#include "Physics/DynamicObject.h"
#include "game/common/ProgramState.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PlayerScroll.h"
#include "game/levels/Level2Cave.h"
#include "game/states/LevelRegistry.h"
#include "support/SeededGameRand.h"
#include "support/display/GeneratedLevelFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace testsupport
{

/// The cave drawn for real on the generated data tree, the hero held where the test says until its water traps spray.
class SprayingCaveFixture : public GeneratedLevelFixture
{
protected:
    using GeneratedLevelFixture::GeneratedLevelFixture;

    void TearDown() override
    {
        m_random.reset();
        GeneratedLevelFixture::TearDown();
    }

    /// Builds the cave, the game's draws from seed for the rest of the test (other callers of rand() must not move
    /// what it shows between runs), puts the hero at rest at place and runs frames frames, his health kept; null, a
    /// failure recorded, without the cave's section or the hero. Owned as LevelFixture::build.
    Level2Cave* sprayingCave(kinra::Vector2<float> place, int frames, std::uint32_t seed)
    {
        LevelRegistry* registry = LevelRegistry::getInstance();
        registry->loadList(LevelList);
        if (!registry->switchTo("level2-2") || registry->getCurrentSection() == nullptr)
        {
            ADD_FAILURE() << "no cave section";
            return nullptr;
        }
        m_random.emplace(seed);
        Level2Cave* cave = build<Level2Cave>(STATE_LEVEL2_CAVE);
        PlayerScroll* hero = currentScrollPlayer();
        if (hero == nullptr)
        {
            ADD_FAILURE() << "no hero";
            return nullptr;
        }
        hero->body->setPosition(place, true);
        hero->body->setLinearVelocity(kinra::Vector2<float>(0.f, 0.f));
        for (int i = 0; i < frames; ++i)
        {
            hero->health = 3;
            frame();
        }
        return cave;
    }

private:
    std::optional<SeededGameRand> m_random;
};

} // namespace testsupport

#endif
