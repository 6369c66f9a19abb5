/*
 * Runs a MirrorStage on fake pictures and reads back the draw records the fixture collects in
 * draws. SetUp registers the band and curtain pictures by name before a test makes its stage. The
 * tests then drive a frame, beginFrame, band requests and drawBands, or call playCurtain on its
 * own. Counts from drawsOf add up over a test until it clears draws.
 */
#include "game/levels/mirror/MirrorStage.h"

#include "game/states/Camera.h"
#include "graphics/Sprite.h"
#include "support/EntitySupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{

using V = kinra::Vector2<float>;

class MirrorStageTest : public testsupport::EntityFixture
{
protected:
    void SetUp() override
    {
        EntityFixture::SetUp();
        testsupport::registerFakeImage("Bandes", 1280, 720);
        testsupport::registerFakeImage("Rideau1", 100, 80);
        for (const char* name : {MirrorStage::CurtainOpens, MirrorStage::CurtainCloses})
            testsupport::registerFakeAnimation(name, 4, 100.f, 100, 80);
    }
    int drawsOf(const std::string& kind) const
    {
        return static_cast<int>(std::count_if(draws.begin(), draws.end(),
                                              [&kind](const DrawRecord& record) { return record.kind == kind; }));
    }
};

TEST_F(MirrorStageTest, TheBandsAreDrawnOnlyInAFrameThatAskedForThemAtTheViewsTopLeft)
{
    MirrorStage stage;
    stage.beginFrame();
    stage.drawBands();
    EXPECT_EQ(drawsOf("bands"), 0);
    EXPECT_EQ(drawsOf("curtain"), 1) << "each frame starts with the curtain";

    Camera::getInstance()->setCenter(V(1000.f, 800.f));
    stage.askBands();
    stage.askBands();
    stage.drawBands();
    ASSERT_EQ(drawsOf("bands"), 1) << "asked twice, drawn once";
    // The view is centred on (1000, 800), so the top left for a 1280 x 720 picture is 1000 - 640 =
    // 360 and 800 - 360 = 440.
    EXPECT_EQ(draws.back().position.x, 360.f);
    EXPECT_EQ(draws.back().position.y, 440.f);

    stage.beginFrame();
    EXPECT_FALSE(stage.bandsAsked()) << "a new frame forgets the request";
    stage.drawBands();
    // The count still includes the earlier draw: 1 here means this frame added none.
    EXPECT_EQ(drawsOf("bands"), 1);
}

TEST_F(MirrorStageTest, TheCurtainPlaysTheAnimationAskedFromItsStartAndIsDrawn)
{
    MirrorStage stage;
    // The opening comes round twice, so changing back to an animation already played is covered as
    // well.
    for (const char* name : {MirrorStage::CurtainOpens, MirrorStage::CurtainCloses, MirrorStage::CurtainOpens})
    {
        draws.clear();
        stage.playCurtain(name);
        EXPECT_EQ(stage.curtain().getAnimationName(), name);
        EXPECT_EQ(drawsOf("curtain"), 1) << name;
        EXPECT_EQ(draws.back().position.x, 370.f) << "at the window";
        EXPECT_EQ(draws.back().position.y, 1360.f);
    }
}

} // namespace
