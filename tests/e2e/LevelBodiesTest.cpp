// LevelBodies: the pictures the offbody check pairs with a listed entity's bodies.
#include "tests/e2e/LevelBodies.h"

#include "game/enemies/Pool.h"
#include "graphics/Sprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

TEST(LevelBodiesTest, AFirePoolIsShownByItsFlamesAndAnElectricOneByItsPicture)
{
    // A fire pool's graphic is a placeholder never drawn: its flames show its body.
    Pool fire;
    fire.fire = true;
    fire.flames.push_back(std::make_unique<ombel::Sprite>());
    fire.flames.push_back(std::make_unique<ombel::Sprite>());
    const std::vector<const ombel::Sprite*> flames = {fire.flames[0].get(), fire.flames[1].get()};
    EXPECT_EQ(e2e::picturesOf(fire), flames);
    Pool electric;
    EXPECT_EQ(e2e::picturesOf(electric), std::vector<const ombel::Sprite*>{electric.graphic});
}

} // namespace
