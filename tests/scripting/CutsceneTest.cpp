#include "scripting/Cutscene.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

TEST(CutsceneTest, ACutsceneWithoutActionsFinishesWhenStarted)
{
    ombel::Cutscene cutscene;
    EXPECT_FALSE(cutscene.isFinished());
    cutscene.update(0.5f);
    EXPECT_FALSE(cutscene.isFinished());

    const std::unique_ptr<ombel::Cutscene> copy(cutscene.clone());
    cutscene.start();
    EXPECT_TRUE(cutscene.isFinished());
    EXPECT_FALSE(copy->isFinished());
}

} // namespace
