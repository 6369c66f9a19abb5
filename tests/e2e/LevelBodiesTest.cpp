// LevelBodies: the pictures the offbody check pairs with a listed entity's bodies.
#include "tests/e2e/LevelBodies.h"

#include "game/enemies/IceDragon.h"
#include "game/enemies/Pool.h"
#include "game/states/GameManager.h"
#include "graphics/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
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

TEST(LevelBodiesTest, AnIceDragonIsShownByItsGraphicAndItsBlast)
{
    // Its breath sensor lies under the blast it blows, not under the dragon.
    // Made, it lists itself among the game manager's characters: taken back out, it is the test's.
    std::unique_ptr<IceDragon> dragon = std::make_unique<IceDragon>();
    std::vector<Entity*>& characters = GameManager::getInstance()->characters;
    characters.erase(std::remove(characters.begin(), characters.end(), dragon.get()), characters.end());
    ASSERT_NE(dragon->breathSprite, nullptr);
    EXPECT_EQ(e2e::picturesOf(*dragon),
              (std::vector<const ombel::Sprite*>{dragon->graphic, dragon->breathSprite.get()}));
}

} // namespace
