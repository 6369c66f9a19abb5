#ifndef TESTS_GAME_LEVELS_CAVE_CAVEFIXTURE_H
#define TESTS_GAME_LEVELS_CAVE_CAVEFIXTURE_H

#include "Physics/DynamicObject.h"
#include "Physics/Vector2.h"
#include "game/states/GameManager.h"
#include "support/LevelFixture.h"
#include "levels/support/GroupMembers.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

class Entity;
class Level2Cave;
class Particule;
class PlayerScroll;

namespace kinra
{
class PhysicObject;
}

namespace testsupport
{

/// Every group's body count.
std::map<int, std::size_t> groupSizes();
bool isJet(const Particule* particule);
bool isMist(const Particule* particule);

/// The game manager's objects of kind T that accept takes (all without one).
template <typename T>
std::size_t countObjects(bool (*accept)(const T*) = nullptr)
{
    std::size_t count = 0;
    for (const Entity* entity : GameManager::getInstance()->objects)
        if (const auto* typed = dynamic_cast<const T*>(entity);
            typed != nullptr && (accept == nullptr || accept(typed)))
            ++count;
    return count;
}

/// The cave under test: LevelFixture's world with a section of 5 x 5 screens over the whole cave (the hero is
/// never out of zone), fake pictures for the level's images and the plank animation, and the side-view hero.
class CaveFixture : public LevelFixture
{
protected:
    void SetUp() override;
    /// Resets the game's draws to rand() before the world goes.
    void TearDown() override;

    /// The level's pictures as fakes (the level releases them when it goes), save those named in generated, which
    /// take the generated pictures' sizes; then the level, as cave.
    Level2Cave* buildCave(const std::vector<std::string>& generated = {});
    /// The hero's body at rest at (x, y), without gravity.
    void holdHeroAt(float x, float y);
    /// Runs the gates' rule (the lever's with it) once with the interact byte as given.
    void gatesOnce(bool interact);

    PlayerScroll* hero = nullptr;
    /// Owned by the state manager; lives until the next build or the end of the test.
    Level2Cave* cave = nullptr;
};

} // namespace testsupport

#endif
