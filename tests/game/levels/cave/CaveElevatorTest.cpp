/*
 * Follows one ride of the cave elevator from the plate's contact to the arrival, and checks the
 * pictures of its two walls against their bodies. A contact on the plate, once the lever is
 * pulled, starts the ride, but the walls join their physics group only at the level's next update.
 * A two second wait follows, then the platform and walls rise together until the platform arrives
 * and the walls leave the group. The first test steps the ride and checks its state, and the
 * second compares drawn ink with the bodies frame by frame.
 */
#include "game/levels/cave/CaveElevator.h"

#include "Physics/ColliderObject.h"
#include "Physics/PhysicManager.h"
#include "Physics/Sensor.h"
#include "game/common/ProgramState.h"
#include "game/enemies/CaveLedgeSource.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerScroll.h"
#include "game/levels/Level2Cave.h"
#include "game/levels/cave/LeverAndPlate.h"
#include "game/states/BgmManager.h"
#include "game/states/GameManager.h"
#include "game/states/StateManager.h"
#include "levels/cave/support/CaveFixture.h"
#include "support/GeneratedPictures.h"
#include "support/Ink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace
{

using Vec = kinra::Vector2<float>;
using namespace testsupport;

class CaveElevatorTest : public CaveFixture
{
};

TEST_F(CaveElevatorTest, ElevatorWaitsTwoSecondsOfGameTimeThenRisesToItsArrival)
{
    buildCave();
    deleteCharacters();
    GameManager* game = GameManager::getInstance();
    // Taken before the ride, so that the walls' joining and leaving can be told from the bodies
    // that already stand in the group.
    const std::size_t puzzle = bodiesIn(PhysicsGroup::CavePuzzle);
    cave->leverAndPlate().pull();

    // The callback is called directly, without a physics step. It only asks for the walls to be
    // added, which is why the next check still finds them out of the group.
    LeverAndPlate::onPlateContact(cave->leverAndPlate().plate(), hero->body);
    ASSERT_TRUE(cave->elevator().riding());
    EXPECT_FALSE(inGroup(cave->elevator().walls()[0], PhysicsGroup::CavePuzzle));
    holdHeroAt(5944.f, 3400.f);
    game->frameTime = 0.25f;
    // This update both applies the waiting body changes and takes the first 0.25 s off the wait,
    // leaving 1.75 s.
    cave->update();
    EXPECT_TRUE(inGroup(cave->elevator().walls()[0], PhysicsGroup::CavePuzzle));
    EXPECT_TRUE(inGroup(cave->elevator().walls()[1], PhysicsGroup::CavePuzzle));
    EXPECT_EQ(BgmManager::getInstance()->level2CaveArea, 3);

    // A second touch does nothing.
    LeverAndPlate::onPlateContact(cave->leverAndPlate().plate(), hero->body);
    EXPECT_EQ(cave->bodyChanges().pending(), 0u);

    // Paused time does not count.
    game->paused = 1;
    // Twenty updates would be 5 s, more than the whole wait, if paused time counted.
    for (int i = 0; i < 20; ++i)
        cave->update();
    game->paused = 0;
    EXPECT_FLOAT_EQ(cave->elevator().delay(), 1.75f);
    // Seven steps of 0.25 s use up the remaining 1.75 s exactly. The platform has not moved yet
    // when the wait reaches 0.
    for (int i = 0; i < 7; ++i)
        cave->elevator().update();
    EXPECT_FLOAT_EQ(cave->elevator().delay(), 0.f);
    EXPECT_FLOAT_EQ(cave->elevator().platform()->getPosition().y, 3535.f);

    const kinra::PhysicObject* ledge = currentLedgeSource()->ledgeCollider();
    EXPECT_EQ(ledge, cave->elevator().platform());
    int frames = 0;
    // The limit of 3000 keeps a ride that never ends from hanging the test.
    while (cave->elevator().riding() && frames < 3000)
    {
        cave->elevator().update();
        ++frames;
        // The ledge must stay the same body for the whole ride, moved and not replaced, since the
        // pointer taken before the rise is compared each frame.
        ASSERT_EQ(currentLedgeSource()->ledgeCollider(), ledge);
    }
    // One pixel a frame: from 3535 up to 1655 is 1880 frames.
    EXPECT_EQ(frames, 1880);
    EXPECT_TRUE(cave->elevator().arrived());
    EXPECT_FLOAT_EQ(cave->elevator().platform()->getPosition().y, 1655.f);
    // The walls rise by the same 1880 as the platform, so they keep their place around it.
    EXPECT_FLOAT_EQ(cave->elevator().walls()[0]->getPosition().y, 3240.f - 1880.f);
    EXPECT_EQ(ledge->getPosition(), Vec(5943.f, 1655.f));

    // The walls are out; their group stays, empty of them.
    ASSERT_NE(kinra::PhysicManager::getInstance()->getGroup(PhysicsGroup::CavePuzzle), nullptr);
    EXPECT_EQ(bodiesIn(PhysicsGroup::CavePuzzle), puzzle);
    EXPECT_FALSE(inGroup(cave->elevator().walls()[0], PhysicsGroup::CavePuzzle));
    LeverAndPlate::onPlateContact(cave->leverAndPlate().plate(), hero->body);
    EXPECT_FALSE(cave->elevator().riding());

    // A rebuilt level rides again in the same group.
    buildCave();
    cave->leverAndPlate().pull();
    LeverAndPlate::onPlateContact(cave->leverAndPlate().plate(), hero->body);
    cave->update();
    // The count is back to the one before the ride plus the two walls, so nothing of the first
    // ride was left behind in the group.
    EXPECT_EQ(bodiesIn(PhysicsGroup::CavePuzzle), puzzle + 2);
}

/// The walls' bodies against what the level draws for them (the generated wall picture's ink where its sprite lies)
/// while the ride goes on: drawn over each wall within 3 px of its sides, top and bottom while the walls are solid,
/// nothing while they are not, before the ride and after the arrival.
TEST_F(CaveElevatorTest, TheWallsAreDrawnOverTheirBodiesWhileSolidAndNotWhileOff)
{
    const char* const Wall = "PlateformeParoi";
    buildCave({Wall});
    deleteCharacters();
    const datagen::AssetRow* picture = generatedRow(Wall);
    EXPECT_NE(picture, nullptr) << "no picture for the elevator's walls";
    // An empty ink stands in when the picture is missing, so the rest of the test still runs after
    // the failed expectation.
    const Ink ink = picture != nullptr ? inkOfFrames(*picture).front() : Ink{};
    const auto wallDraws = [this]()
    {
        // Earlier records are dropped first, so the result holds only what this one draw of the
        // level produced.
        draws.clear();
        cave->draw();
        return drawsOf("elevatorWall");
    };
    /// The worst distance between a wall's sides, top and bottom and the nearest drawn wall's ink.
    const auto worstGap = [&](const std::vector<DrawRecord>& drawn)
    {
        // Each wall is matched with its nearest drawing, and the worst of these matches is
        // returned. With nothing drawn the distance stays infinite, so a wall without a picture
        // cannot pass.
        float worst = 0.f;
        for (const kinra::ColliderObject* wall : cave->elevator().walls())
        {
            const Vec size = boundingSize(wall);
            const Vec low = wall->getPosition() - size / 2.f;
            const Vec high = wall->getPosition() + size / 2.f;
            float nearest = INFINITY;
            for (const DrawRecord& record : drawn)
            {
                // The ink's right and bottom are the last inked pixels, so 1 is added below to
                // reach their far edge, as the body's high corner is an edge too.
                const Vec inkLow = record.position + Vec(static_cast<float>(ink.left), static_cast<float>(ink.top));
                const Vec inkHigh =
                    record.position + Vec(static_cast<float>(ink.right + 1), static_cast<float>(ink.bottom + 1));
                // A drawing is as far off as its worst side: sides off by 1, 0, 2 and 1 px give 2.
                nearest = std::min(nearest, std::max({std::fabs(inkLow.x - low.x), std::fabs(inkLow.y - low.y),
                                                      std::fabs(inkHigh.x - high.x), std::fabs(inkHigh.y - high.y)}));
            }
            worst = std::max(worst, nearest);
        }
        return worst;
    };

    EXPECT_TRUE(wallDraws().empty()) << "walls drawn before the ride";
    cave->leverAndPlate().pull();
    LeverAndPlate::onPlateContact(cave->leverAndPlate().plate(), hero->body);
    EXPECT_TRUE(wallDraws().empty()) << "walls drawn before they join their group";
    holdHeroAt(5944.f, 3400.f);
    GameManager::getInstance()->frameTime = 0.025f;
    int solidFrames = 0;
    int drawnFrames = 0;
    float worst = 0.f;
    // At 0.025 s a frame the wait takes about 80 frames and the rise 1880, so 2100 leaves some
    // room.
    for (int frame = 0; frame < 2100 && !cave->elevator().arrived(); ++frame)
    {
        cave->update();
        // Frames in which the walls are not in their group are left out of both counts, so only
        // solid walls have to be drawn.
        if (!inGroup(cave->elevator().walls()[0], PhysicsGroup::CavePuzzle))
            continue;
        ++solidFrames;
        const std::vector<DrawRecord> drawn = wallDraws();
        if (drawn.size() == 2)
            ++drawnFrames;
        worst = std::max(worst, worstGap(drawn));
    }
    EXPECT_TRUE(cave->elevator().arrived());
    EXPECT_EQ(drawnFrames, solidFrames) << "frames with both walls drawn of " << solidFrames << " solid";
    EXPECT_LE(worst, 3.f) << "px between a wall's body and its drawn ink";
    EXPECT_TRUE(wallDraws().empty()) << "walls drawn after the arrival";
}

} // namespace
