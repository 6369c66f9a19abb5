// What the pause key leaves held: a kind or a prop that keeps its animation paused until something happens (a
// stalactite or a beam until it breaks, an egg until it hatches, a spider until it shoots) keeps it paused through the
// pause key pressed twice, while an animation the key paused plays again.
#include "Core/DataManager.h"
#include "game/enemies/SpiderBomb.h"
#include "game/enemies/SpiderCave.h"
#include "game/entities/Mine.h"
#include "game/entities/Stalactite.h"
#include "game/levels/level1/Drawbridge.h"
#include "game/states/GameManager.h"
#include "graphics/AnimationControl.h"
#include "graphics/Sprite.h"
#include "support/GeneratedScrollWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace
{

using V = kinra::Vector2<float>;

/// A kind or a prop made in its held state: the entities in the game manager's lists whose animation it keeps
/// paused, and what owns it when no list does.
struct Held
{
    std::vector<Entity*> entities;
    std::shared_ptr<void> owner;
};

struct HeldRow
{
    const char* name;
    std::function<Held()> make;
};

std::ostream& operator<<(std::ostream& out, const HeldRow& row)
{
    return out << row.name;
}

template <typename Kind>
Kind* inCharacters(Kind* entity)
{
    GameManager::getInstance()->characters.push_back(entity);
    return entity;
}

/// A pointed stalactite of kind hanging at its home, away from the hero.
Held hanging(int kind)
{
    return Held{{inCharacters(new Stalactite(kind, 290.f, 300.f, 200.f, 0.f))}, nullptr};
}

const HeldRow HeldRows[] = {
    {"HangingStalactite1", [] { return hanging(2); }},
    {"HangingStalactite2", [] { return hanging(3); }},
    {"HangingStalactite3", [] { return hanging(4); }},
    // Its three beams are objects whose break waits for the sword.
    {"MineBeams",
     []
     {
         auto mine = std::make_shared<Mine>();
         Held held{{}, mine};
         for (const MineBeam& beam : mine->beams)
             held.entities.push_back(beam.entity);
         return held;
     }},
    // The ice block beside the drawbridge breaks when struck.
    {"DrawbridgeIceBlock",
     []
     {
         auto bridge = std::make_shared<Drawbridge>(nullptr);
         return Held{{bridge->iceBlock}, bridge};
     }},
    {"SpiderEgg",
     [] {
         return Held{{inCharacters(new SpiderBomb(V(500.f, 500.f), V(0.f, 0.f)))}, nullptr};
     }},
    {"CaveSpiderWaiting",
     [] {
         return Held{{inCharacters(new SpiderCave())}, nullptr};
     }},
};

bool playing(const Entity* entity)
{
    const ombel::AnimationControl* control =
        entity->graphic != nullptr ? entity->graphic->getAnimationControl() : nullptr;
    return control != nullptr && control->isPlaying();
}

class HeldAnimationsTest : public testsupport::GeneratedScrollWorld, public ::testing::WithParamInterface<HeldRow>
{
protected:
    /// One frame with the pause key pressed.
    void pressPause()
    {
        PlayerActions actions;
        actions.togglePause = 1;
        tick(0.025f, actions);
    }
};

TEST_P(HeldAnimationsTest, ThePauseKeyPressedTwiceLeavesItsAnimationPausedAndPlaysWhatItPaused)
{
    const Held held = GetParam().make();
    ASSERT_FALSE(held.entities.empty());
    for (const Entity* entity : held.entities)
        ASSERT_FALSE(playing(entity)) << "held before the pause";
    // A walking rat's animation plays until the key pauses it.
    auto walker = std::make_unique<Entity>(700.f, 700.f, 0.f);
    walker->graphic = new ombel::Sprite(ombel::DataManager::getInstance()->getAnimation("rat_walking", ""));
    Entity* played = walker.get();
    GameManager::getInstance()->objects.push_back(walker.release());
    ASSERT_TRUE(playing(played));

    pressPause();
    ASSERT_EQ(GameManager::getInstance()->paused, 1);
    EXPECT_FALSE(playing(played));
    tick(0.025f);
    pressPause();
    ASSERT_EQ(GameManager::getInstance()->paused, 0);

    EXPECT_TRUE(playing(played)) << "paused by the key";
    for (std::size_t i = 0; i < held.entities.size(); ++i)
        EXPECT_FALSE(playing(held.entities[i])) << "#" << i << " plays since the pause";
}

INSTANTIATE_TEST_SUITE_P(Kinds, HeldAnimationsTest, ::testing::ValuesIn(HeldRows),
                         [](const ::testing::TestParamInfo<HeldRow>& info) { return std::string(info.param.name); });

} // namespace
