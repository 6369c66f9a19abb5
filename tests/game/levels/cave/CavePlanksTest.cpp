/*
 * Tests the planks that give way under a touch: how long one holds, that it never returns, and
 * that its picture agrees with its body meanwhile. A contact starts a plank's own timer, the
 * planks' update counts it up and switches the body off, and the sprite plays its breaking
 * animation beside it. Timer and animation run on different clocks, so the picture test has to
 * advance both by the same step.
 */
#include "game/levels/cave/CavePlanks.h"

#include "Core/SFMLManager.h"
#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "game/common/ProgramState.h"
#include "game/entities/BodyPictures.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerScroll.h"
#include "game/levels/Level2Cave.h"
#include "game/levels/cave/RollingRock.h"
#include "game/states/GameManager.h"
#include "game/states/StateManager.h"
#include "graphics/AnimationControl.h"
#include "graphics/Sprite.h"
#include "levelnumbers/Level2Cave.h"
#include "levels/cave/support/CaveFixture.h"
#include "support/GeneratedPictures.h"
#include "support/Ink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{

using Vec = kinra::Vector2<float>;
using namespace testsupport;

class CavePlanksTest : public CaveFixture
{
};

TEST_F(CavePlanksTest, TouchedPlankFallsHalfASecondLaterAndNeverComesBack)
{
    buildCave();
    GameManager::getInstance()->frameTime = 0.125f;
    // Any body: the rock here.
    CavePlanks::onContact(cave->planks().body(1), cave->rock().body());
    // Four steps of 0.125 s make exactly 0.5 s, and the plank still holds. The time must be
    // passed, so it falls on the fifth step, at 0.625 s.
    for (int i = 0; i < 4; ++i)
        cave->planks().update();
    EXPECT_TRUE(cave->planks().body(1)->isActive());
    cave->planks().update();
    EXPECT_FALSE(cave->planks().body(1)->isActive());
    // Another 2.5 s, to show that the timer does not bring the plank back.
    for (int i = 0; i < 20; ++i)
        cave->planks().update();
    EXPECT_FALSE(cave->planks().body(1)->isActive());
    EXPECT_TRUE(cave->planks().body(0)->isActive());
    EXPECT_TRUE(cave->planks().body(2)->isActive());
    EXPECT_FLOAT_EQ(cave->planks().body(1)->getAngle(), 44.f);
    EXPECT_FLOAT_EQ(cave->planks().body(0)->getAngle(), -44.f);
    // The fallen plank's picture shows it on its way out; the others still show a plank that holds.
    BodyPictures pairs;
    cave->planks().declareBodyPictures(pairs);
    ASSERT_EQ(pairs.size(), CavePlanks::Count);
    EXPECT_FALSE(pairs[0].gone());
    EXPECT_TRUE(pairs[1].gone());
    EXPECT_FALSE(pairs[2].gone());
}

TEST_F(CavePlanksTest, WhileATouchedPlankHoldsItsPictureLiesOverItsBodyThenItFallsApartAndIsGone)
{
    // Frames of 25 ms: each plank's timer runs on the game's frame time, its picture's animation on the window's, as
    // its draw advances it.
    buildCave({"Fall_planche"});
    const datagen::AssetRow* row = generatedRow("Fall_planche");
    ASSERT_NE(row, nullptr);
    const std::vector<Ink> inks = inkOfFrames(*row);
    ombel::SFMLManager* window = ombel::SFMLManager::getInstance();
    GameManager::getInstance()->frameTime = 0.025f;
    CavePlanks& planks = cave->planks();
    // All the planks are touched before the first frame, so they hold and break side by side.
    for (std::size_t i = 0; i < CavePlanks::Count; ++i)
        CavePlanks::onContact(planks.body(i), cave->rock().body());
    std::vector<int> held(CavePlanks::Count, 0);
    // Sixty frames of 25 ms are 1.5 s, time for the half second of holding and for the animation
    // to reach its last picture.
    for (int frame = 1; frame <= 60; ++frame)
    {
        // The clock has to move before the window reads it, or the sprites would see a frame time
        // of nothing and stay on the same picture.
        clock.advanceSeconds(0.025);
        window->updateFrameTime();
        planks.update();
        planks.placeSprites();
        for (std::size_t i = 0; i < CavePlanks::Count; ++i)
        {
            // The planks hand out their sprites as const, but the test has to advance the
            // animation itself because nothing is drawn here.
            auto* sprite = const_cast<ombel::Sprite*>(planks.sprite(i));
            // Naming the class calls exactly this version of the update, not an override in the
            // sprite.
            sprite->ombel::Graphic::update();
            const int shown = sprite->getAnimationControl()->getCurrentFrame();
            ASSERT_LT(static_cast<std::size_t>(shown), inks.size());
            const std::string at = "plank " + std::to_string(i) + ", frame " + std::to_string(frame) + ", picture " +
                                   std::to_string(shown);
            if (planks.body(i)->isActive())
            {
                ++held[i];
                const WorldBox body = bodyBoxOf(*planks.body(i));
                const WorldBox drawn = worldBoxOf(*sprite, inks[static_cast<std::size_t>(shown)]);
                // Measured both ways, since a picture much larger than the body would pass the
                // first check alone, and a much smaller one the second.
                EXPECT_LE(beyondBox(body, drawn), 3.f) << at << ": the body beyond the picture";
                EXPECT_LE(beyondBox(drawn, body), 3.f) << at << ": the picture beyond the body";
            }
            else
            {
                EXPECT_GE(shown, levelnumbers::cave::planks::CrackFrames) << at << ": whole once its body is gone";
            }
        }
    }
    for (std::size_t i = 0; i < CavePlanks::Count; ++i)
    {
        // Half a second is 20 frames of 25 ms; 19 leaves one frame for rounding in the summed
        // time.
        EXPECT_GE(held[i], 19) << "plank " << i << " holds half a second";
        EXPECT_FALSE(planks.body(i)->isActive()) << "plank " << i;
        EXPECT_EQ(planks.sprite(i)->getAnimationControl()->getCurrentFrame(), static_cast<int>(inks.size()) - 1)
            << "plank " << i << " has fallen apart";
    }
    // Ink with a negative bottom means that no pixel was inked at all.
    EXPECT_LT(inks.back().bottom, 0) << "its last picture shows it gone";
}

} // namespace
