/*
 * Tests the lever that opens a gate and the plate that starts the elevator. The hero pulls the
 * lever by interacting within its reach, which changes its picture and sends its gate upward until
 * it is removed. The plate depends on the lever, so a contact made before the pull must leave no
 * trace.
 */
#include "game/levels/cave/LeverAndPlate.h"

#include "Core/DataManager.h"
#include "Physics/ColliderObject.h"
#include "Physics/Sensor.h"
#include "game/common/ProgramState.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerScroll.h"
#include "game/levels/Level2Cave.h"
#include "game/levels/cave/CaveElevator.h"
#include "game/levels/cave/GatesAndKey.h"
#include "game/states/GameManager.h"
#include "game/states/StateManager.h"
#include "graphics/Sprite.h"
#include "levels/cave/support/CaveFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{

using Vec = kinra::Vector2<float>;
using namespace testsupport;

class LeverAndPlateTest : public CaveFixture
{
};

TEST_F(LeverAndPlateTest, LeverShowsItsPulledPictureAndItsGateGoesAt1350)
{
    // The lever pictures are registered crosswise.
    const auto resources = Level2Cave::resources();
    // Rows without a name are skipped, as comparing a string with a null pointer is undefined. A
    // name that is not found gives an empty string, which fails the checks below.
    const auto fileOf = [&resources](const std::string& name)
    {
        const auto found =
            std::find_if(resources.begin(), resources.end(),
                         [&name](const LevelKit::Resource& row) { return row.name != nullptr && name == row.name; });
        return found != resources.end() ? std::string(found->file) : std::string();
    };
    EXPECT_EQ(fileOf("Levier_Ouvert"), "Asset/Item/Levier_ferme.png");
    EXPECT_EQ(fileOf("Levier_Ferme"), "Asset/Item/Levier_ouvert.png");

    // The reach is strict: x between 4760 and 4880, y below 1720. It has no near upper limit, as a
    // hero at 1000 can still pull.
    struct Row
    {
        float x;
        float y;
        bool pulls;
    };
    const Row rows[] = {{4760.f, 1700.f, false},
                        {4880.f, 1700.f, false},
                        {4800.f, 1720.f, false},
                        {4761.f, 1719.f, true},
                        {4879.f, 1000.f, true}};
    for (const Row& row : rows)
    {
        buildCave();
        holdHeroAt(row.x, row.y);
        gatesOnce(true);
        EXPECT_EQ(cave->leverAndPlate().pulled(), row.pulls) << row.x << ", " << row.y;
    }

    // Goes on with the level of the last row, where the lever was just pulled and the gate has
    // made its first step.
    ASSERT_TRUE(cave->leverAndPlate().pulled());
    EXPECT_EQ(cave->leverAndPlate().sprite()->getImage().get(),
              ombel::DataManager::getInstance()->getImage("Levier_Ouvert").get());
    // From 1600 to 1350: 125 steps, then it goes.
    for (int i = 1; i < 125; ++i)
        gatesOnce(false);
    ASSERT_NE(cave->gatesAndKey().leverGate(), nullptr);
    EXPECT_FLOAT_EQ(cave->gatesAndKey().leverGate()->getPosition().y, 1350.f);
    gatesOnce(false);
    EXPECT_EQ(cave->gatesAndKey().leverGate(), nullptr);
}

TEST_F(LeverAndPlateTest, PlateBeforeTheLeverDoesNothing)
{
    buildCave();
    LeverAndPlate::onPlateContact(cave->leverAndPlate().plate(), hero->body);
    EXPECT_FALSE(cave->elevator().riding());
    EXPECT_FALSE(cave->leverAndPlate().plateDone());
    // No body change is waiting either, so the next update could not add the elevator's walls.
    EXPECT_EQ(cave->bodyChanges().pending(), 0u);
}

} // namespace
