/*
 * Checks that a post effect holds a sized texture after construction with a size and an empty one
 * otherwise, and that deleting it through the base pointer reaches the derived destructor. A small
 * subclass with an empty apply counts its own destruction.
 */
#include "graphics/ScreenPostFX.h"

#include "support/display/RequireDisplay.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

class Stage : public ombel::ScreenPostFX
{
public:
    using ScreenPostFX::ScreenPostFX;
    ~Stage() override
    {
        // Null for the two stages on the stack, so the counter sees just the stage deleted through
        // the base.
        if (destroyed != nullptr)
            ++*destroyed;
    }

    void apply(sf::RenderTexture*) override {}

    int* destroyed = nullptr;
};

TEST(ScreenPostFXDisplayTest, ConstructorsMakeTheTextureOnlyWhenGivenASize)
{
    KEOLI_REQUIRE_DISPLAY();
    int destroyed = 0;
    {
        const Stage sized(320, 180, 7);
        EXPECT_EQ(sized.getTexture().getSize(), sf::Vector2u(320, 180));
        EXPECT_EQ(sized.getEffectId(), 7);
        EXPECT_EQ(sized.getFlag(), 0);

        Stage later(3);
        EXPECT_EQ(later.getTexture().getSize(), sf::Vector2u(0, 0));
        later.setFlag(5);
        EXPECT_EQ(later.getFlag(), 5);
        ASSERT_TRUE(later.getRenderTexture().create(16, 8));
        EXPECT_EQ(&later.getTexture(), &later.getRenderTexture().getTexture());
    }
    // Stages are deleted through the base.
    std::unique_ptr<ombel::ScreenPostFX> owned = std::make_unique<Stage>(1);
    static_cast<Stage&>(*owned).destroyed = &destroyed;
    owned.reset();
    EXPECT_EQ(destroyed, 1);
}

} // namespace
