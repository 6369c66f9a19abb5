/*
 * Checks an enemy that is moved and turned from outside: the tests write position, walking and
 * standRotation, call update() and read back what the sprite shows. update() carries position into
 * the entity's x and y and picks the walking or the standing animation, so a changed field shows
 * there only after the next update. draw() is checked through the recorded draws. The asset test
 * ties the animation names to the files in the asset table.
 */
#include "game/enemies/Vampire.h"

#include "datagen/AssetTable.h"
#include "game/entities/EntityConstants.h"
#include "graphics/AnimationControl.h"
#include "graphics/Sprite.h"
#include "support/EntitySupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class VampireTest : public testsupport::EntityFixture
{
protected:
    void SetUp() override
    {
        EntityFixture::SetUp();
        // Both names are registered before a test makes a Vampire, since its sprite starts on the
        // stand and later changes to the walk.
        testsupport::registerFakeAnimation(Vampire::StandAnimation, 4, 100.f, 80, 120);
        testsupport::registerFakeAnimation(Vampire::WalkAnimation, 4, 100.f, 80, 120);
    }
};

TEST_F(VampireTest, ItsTwoAnimationFilesAreGeneratedUnderTheExactPath)
{
    const std::vector<std::string> files = Vampire::assetFiles();
    const char* const names[] = {Vampire::StandAnimation, Vampire::WalkAnimation};
    // Fatal, because the loop below indexes names by i and a longer file list would run past its
    // end.
    ASSERT_EQ(files.size(), 2u);
    for (std::size_t i = 0; i < files.size(); ++i)
    {
        const datagen::AssetRow* row = datagen::AssetTable::standard().find(files[i]);
        ASSERT_NE(row, nullptr) << files[i];
        EXPECT_EQ(row->names.front(), names[i]) << files[i];
    }
}

TEST_F(VampireTest, APuppetWithoutBodyStandingWhereTheRoomSays)
{
    Vampire vampire(300.f, 400.f);
    EXPECT_EQ(vampire.type, EntityType::Enemy);
    EXPECT_EQ(vampire.health, 1);
    EXPECT_TRUE(vampire.bodies.empty()) << "nothing touches it";
    EXPECT_EQ(vampire.position, kinra::Vector2<float>(300.f, 400.f));
    EXPECT_EQ(kinra::Vector2<float>(vampire.x, vampire.y), kinra::Vector2<float>(300.f, 400.f));
    EXPECT_EQ(vampire.graphic->getAnimationName(), Vampire::StandAnimation);

    // Moved by the room: drawn there, its entity's position there from its update on.
    vampire.position = kinra::Vector2<float>(350.f, 420.f);
    vampire.update();
    EXPECT_EQ(kinra::Vector2<float>(vampire.x, vampire.y), kinra::Vector2<float>(350.f, 420.f));
    draws.clear();
    vampire.draw();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws.front().position, kinra::Vector2<float>(350.f, 420.f));
    // An origin of half the size puts the picture's centre on position.
    EXPECT_EQ(vampire.graphic->getRelativeOrigin(), kinra::Vector2<float>(0.5f, 0.5f));
}

TEST_F(VampireTest, WalkingTogglesTheTurnedWalkAndTheStandEachFromItsFirstFrame)
{
    Vampire vampire(300.f, 400.f);
    vampire.standRotation = 30.f;
    // The second round starts from the stand that the first one ended on, so going back to the
    // walk is checked too, again from frame 0.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        vampire.graphic->getAnimationControl()->update(0.25f);
        vampire.walking = true;
        vampire.update();
        EXPECT_EQ(vampire.graphic->getAnimationName(), Vampire::WalkAnimation);
        EXPECT_EQ(vampire.graphic->getAnimationControl()->getCurrentFrame(), 0);
        // SFML keeps a sprite's rotation between 0 and 360, so the walk's -90 reads back as 270.
        EXPECT_FLOAT_EQ(vampire.graphic->getRotation(), 270.f) << "-90 degrees";

        vampire.graphic->getAnimationControl()->update(0.25f);
        const ombel::Sprite* walking = vampire.graphic;
        vampire.standRotation = 45.f;
        vampire.update();
        EXPECT_EQ(vampire.graphic, walking) << "the walk goes on";
        EXPECT_FLOAT_EQ(vampire.graphic->getRotation(), 270.f) << "the standing turn waits";

        vampire.walking = false;
        vampire.update();
        EXPECT_EQ(vampire.graphic->getAnimationName(), Vampire::StandAnimation);
        EXPECT_EQ(vampire.graphic->getAnimationControl()->getCurrentFrame(), 0);
        EXPECT_FLOAT_EQ(vampire.graphic->getRotation(), 45.f);

        vampire.standRotation = 60.f;
        vampire.update();
        EXPECT_FLOAT_EQ(vampire.graphic->getRotation(), 60.f) << "the room's turn, each update";
        vampire.standRotation = 30.f;
    }
}

} // namespace
