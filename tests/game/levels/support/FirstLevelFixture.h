#ifndef TESTS_GAME_LEVELS_FIRSTLEVELFIXTURE_H
#define TESTS_GAME_LEVELS_FIRSTLEVELFIXTURE_H

#include "game/entities/Entity.h"
#include "levels/support/GroupMembers.h"
#include "support/LevelFixture.h"

#include <algorithm>
#include <cstddef>
#include <vector>

class Level1;
class PlayerScroll;

namespace kinra
{
class PhysicObject;
class Sensor;
} // namespace kinra

namespace testsupport
{

/// Entities of list that are a T.
template <typename T>
std::size_t countOf(const std::vector<Entity*>& list)
{
    return std::count_if(list.begin(), list.end(), [](Entity* e) { return dynamic_cast<T*>(e) != nullptr; });
}

/// The pictures the first level's set pieces look up by name, faked (sizes only).
void registerFirstLevelPictures();

/// The first level on its 15 x 5 screens without ground, at checkpoint 0, with the pictures its set pieces look up
/// by name faked.
class FirstLevelFixture : public LevelFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// Lives until the next build or the end of the test.
    Level1* buildLevel();

    /// Deletes the level's enemies (their attacks would blur the counts), keeping the characters and the wall.
    static void removeEnemies();

    /// Holds the hero's body still at centre, without gravity.
    void holdHeroAt(float x, float y);

    /// A stand-in for a sword sensor or an arrow: a sensor of group at centre, released by the fixture.
    kinra::Sensor* probe(int group, kinra::Vector2<float> centre, float radius = 10.f);

    PlayerScroll* hero = nullptr;
    std::vector<kinra::PhysicObject*> probes;
};

} // namespace testsupport

#endif
