#include "Core/DataManager.h"
#include "graphics/Animation.h"
#include "support/ResourceTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

using ombel::Animation;
using ombel::DataManager;

class DataManagerAdoptTest : public testing::Test
{
protected:
    void SetUp() override { manager = DataManager::getInstance(); }
    void TearDown() override { testsupport::destroyResourceSingletons(); }

    DataManager* manager = nullptr;
};

TEST_F(DataManagerAdoptTest, AFreeNameTakesTheAnimationATakenOneKeepsTheRegisteredOne)
{
    auto first = std::make_unique<Animation>();
    first->setName("walk");
    Animation* kept = first.get();
    EXPECT_EQ(manager->adoptAnimation(std::move(first)), kept);
    EXPECT_EQ(manager->getAnimation("walk"), kept);

    // The second of the name is freed (ASan's leak check) and the registered one answers.
    auto second = std::make_unique<Animation>();
    second->setName("walk");
    EXPECT_EQ(manager->adoptAnimation(std::move(second)), kept);
    EXPECT_EQ(manager->getAnimation("walk"), kept);

    EXPECT_EQ(manager->adoptAnimation(nullptr), nullptr);
    EXPECT_EQ(manager->getAnimation("walk"), kept);
}

} // namespace
