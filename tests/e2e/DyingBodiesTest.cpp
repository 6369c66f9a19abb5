// DyingBodies: the offbody check's rule for a dying character, on the kinds that die slowly.
#include "tests/e2e/DyingBodies.h"

#include "Physics/PhysicObject.h"
#include "game/enemies/Bat.h"
#include "game/enemies/ChickUndead.h"
#include "game/enemies/EnemyDeath.h"
#include "game/enemies/Rat.h"
#include "game/enemies/Skeleton.h"
#include "game/enemies/WildBoar.h"
#include "game/entities/BodyPictures.h"
#include "game/entities/PhysicsGroups.h"
#include "game/states/GameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

/// The flags of the pair figure declares first (its figure's).
unsigned declared(const Character& figure)
{
    BodyPictures pairs;
    figure.declareBodyPictures(pairs);
    return pairs.empty() ? 0u : pairs[0].flags;
}

bool dying(const Character& figure)
{
    return (declared(figure) & BodyPictures::Dying) != 0;
}

/// Gone whole: gone, not dying.
bool gone(const Character& figure)
{
    const unsigned flags = declared(figure);
    return (flags & BodyPictures::Gone) != 0 && (flags & BodyPictures::Dying) == 0;
}

/// The lines the check traces for a dying character's bodies, all in the view.
std::vector<std::string> findings(const Character& figure, const std::string& owner)
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < figure.bodies.size(); ++i)
        if (e2e::judgedWhileDying(*figure.bodies[i], i) && figure.bodies[i]->isActive())
            lines.push_back(e2e::dyingFinding(owner));
    return lines;
}

struct DyingCase
{
    const char* name;
    std::function<Enemy*()> make;
};

const DyingCase DyingCases[] = {
    {"Rat", [] { return new Rat(); }},
    {"Bat", [] { return new Bat(); }},
    {"WildBoar", [] { return new WildBoar(); }},
    {"ChickUndead", [] { return new ChickUndead(); }},
    {"Skeleton", [] { return new Skeleton(Skeleton::Sword); }},
};

// Hit, each kind is dying for the check: its main body (its figure) is left out, its bodies that hurt the hero are
// judged, and the game leaves none of them on. The deliberate fault, a dying rat's (or bat's, or boar's) hurt sensor
// left on as the game once left it, is a finding; the check once left every body of a dying character out.
TEST(DyingBodiesTest, ADyingCharactersHurtingBodyLeftOnIsAFinding)
{
    for (const DyingCase& c : DyingCases)
    {
        std::unique_ptr<Enemy> enemy(c.make());
        // A skeleton lists itself: the test's.
        std::vector<Entity*>& characters = GameManager::getInstance()->characters;
        characters.erase(std::remove(characters.begin(), characters.end(), enemy.get()), characters.end());
        EXPECT_FALSE(dying(*enemy) || gone(*enemy)) << c.name;
        std::size_t judged = 0;
        for (std::size_t i = 0; i < enemy->bodies.size(); ++i)
        {
            const bool hurts = PhysicsGroup::hurts(enemy->bodies[i]->getPhysicGroupId());
            EXPECT_EQ(e2e::judgedWhileDying(*enemy->bodies[i], i), i > 0 && hurts) << c.name << " " << i;
            if (i > 0 && hurts)
            {
                ++judged;
                enemy->bodies[i]->setActive(true);
            }
        }
        EXPECT_EQ(judged, 1u) << c.name;
        EXPECT_FALSE(e2e::judgedWhileDying(*enemy->bodies.front(), 0)) << c.name;

        enemy->health = EnemyDeath::FullHealth - 1;
        enemy->update();
        ASSERT_TRUE(dying(*enemy)) << c.name;
        EXPECT_TRUE(findings(*enemy, c.name).empty()) << c.name;

        for (std::size_t i = 1; i < enemy->bodies.size(); ++i)
            if (e2e::judgedWhileDying(*enemy->bodies[i], i))
                enemy->bodies[i]->setActive(true);
        EXPECT_EQ(findings(*enemy, c.name), std::vector<std::string>{"offbody dying " + std::string(c.name)}) << c.name;
    }
}

// As a character declares itself: killed at once or no longer alive, it is gone, left out whole: the game manager
// removes it before the next physics step. Dying slowly, it is dying until its end, when its health goes.
TEST(DyingBodiesTest, ACharacterWithNoHealthOrNoLongerAliveIsGoneAndOneDyingIsNot)
{
    Rat rat;
    EXPECT_FALSE(gone(rat));
    rat.health = 0;
    EXPECT_TRUE(gone(rat));
    EXPECT_FALSE(dying(rat));
    rat.health = EnemyDeath::FullHealth;
    rat.alive = false;
    EXPECT_TRUE(gone(rat));
    rat.alive = true;
    rat.health = EnemyDeath::FullHealth - 1;
    rat.update();
    EXPECT_TRUE(dying(rat));
    EXPECT_FALSE(gone(rat));
}

} // namespace
