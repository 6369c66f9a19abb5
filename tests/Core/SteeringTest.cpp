// Behavior, PoundedBehavior, Mind and Seek.
#include "Core/Behavior.h"
#include "Core/Mind.h"
#include "Core/PoundedBehavior.h"
#include "Core/Seek.h"
#include "graphics/Sprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

using ombel::Mind;
using ombel::Seek;
using Vec = kinra::Vector2<float>;

namespace
{

// Starts from zero velocity, so the result is the mind's contribution alone.
Vec think(Mind& mind, ombel::Sprite& self)
{
    Vec velocity(0.f, 0.f);
    mind.think(&self, velocity);
    return velocity;
}

/// Counts its deletions.
class CountedSeek : public Seek
{
public:
    // The counter is borrowed and must outlive each instance and its clones.
    explicit CountedSeek(int* deleted) : Seek(Vec(), 1.f, 0.f), m_deleted(deleted) {}
    ~CountedSeek() override { ++*m_deleted; }
    // The copy keeps the same counter pointer, so deleting a clone is counted together with the
    // originals.
    CountedSeek* clone() const override { return new CountedSeek(*this); }

private:
    int* m_deleted;
};

} // namespace

// The target lies 100 to the right, yet the seek yields the unit vector (1, 0), which the weight
// scales: 0.5 gives (0.5, 0). A weight of 0.00005 must give exactly zero, not a tiny push.
TEST(MindSteering, WeightedSumOfUnitSeeks)
{
    struct Case
    {
        float weight;
        Vec expected;
    };
    for (const Case& c : {Case{1.f, Vec(1.f, 0.f)}, Case{0.5f, Vec(0.5f, 0.f)}, Case{0.00005f, Vec(0.f, 0.f)}})
    {
        ombel::Sprite self;
        Mind mind(c.weight, new Seek(Vec(100.f, 0.f), 20.f, 0.f));
        EXPECT_EQ(think(mind, self), c.expected) << c.weight;
        EXPECT_EQ(mind.getSteering(), c.expected);
    }
}

// Both seeks yield (0, 1), so the sum is (0, 1) - (0, 1). This also needs addBehavior to keep a
// second behaviour of the same type beside the first.
TEST(MindSteering, OppositeWeightsCancel)
{
    ombel::Sprite self;
    Mind mind(1.f, new Seek(Vec(0.f, 50.f), 20.f, 0.f));
    mind.addBehavior(-1.f, new Seek(Vec(0.f, 50.f), 20.f, 0.f));
    EXPECT_EQ(think(mind, self), Vec(0.f, 0.f));
}

TEST(SeekSteering, ReachedStrictlyWithinHalfTheActivateDistance)
{
    struct Case
    {
        float distance;
        bool reached;
    };
    // With an activate distance of 20 the limit is 10: 9.9 is reached, 10 is not. Reaching the
    // target does not stop the steering, which is still (1, 0) at 9.9; only at distance 0, where
    // there is no direction, is it zero.
    for (const Case& c : {Case{9.9f, true}, Case{10.f, false}, Case{15.f, false}, Case{0.f, true}})
    {
        ombel::Sprite self;
        Seek seek(Vec(c.distance, 0.f), 20.f, 0.f);
        Vec steering;
        seek.computeSteering(&self, steering);
        EXPECT_EQ(seek.isTargetReached(), c.reached) << c.distance;
        EXPECT_EQ(steering, c.distance > 0.f ? Vec(1.f, 0.f) : Vec(0.f, 0.f));
    }
}

TEST(SeekSteering, FollowsASpriteAndKeepsTheLastPointOnceItIsGone)
{
    ombel::Sprite self;
    auto target = std::make_unique<ombel::Sprite>();
    target->sf::Sprite::setPosition(0.f, 30.f);
    Seek seek(target.get(), 2.f, 0.f);
    Vec steering;
    // Moved after the seek was built, so the expected 40 shows that the position is read at each
    // computeSteering and not just at construction.
    target->sf::Sprite::setPosition(0.f, 40.f);
    seek.computeSteering(&self, steering);
    EXPECT_EQ(seek.getCurrentTarget(), Vec(0.f, 40.f));
    // Once the sprite is destroyed the seek must report null instead of a dangling pointer, and
    // steer to the last point it read.
    target.reset();
    EXPECT_EQ(seek.getTargetSprite(), nullptr);
    seek.computeSteering(&self, steering);
    EXPECT_EQ(seek.getCurrentTarget(), Vec(0.f, 40.f));
    EXPECT_EQ(steering, Vec(0.f, 1.f));
}

TEST(MindOwnership, RemoveHandsBackUndeletedAndTheMindDeletesTheRest)
{
    int deleted = 0;
    auto* first = new CountedSeek(&deleted);
    {
        Mind mind(1.f, first);
        mind.addBehavior(2.f, new CountedSeek(&deleted));
        mind.addReadBehavior(1.f, new CountedSeek(&deleted));
        // Two active behaviours share this name; the one added first is taken, together with its
        // weight.
        const auto taken = mind.removeBehavior("SeekBehavior");
        EXPECT_EQ(taken.second, first);
        EXPECT_EQ(taken.first, 1.f);
        EXPECT_EQ(mind.getBehaviorCount(), 1);
        // A name that is not found is reported by a weight of -1.
        EXPECT_EQ(mind.removeBehavior("none").first, -1.f);
        // Setting the behaviour held keeps it; another of the same type replaces and deletes it.
        auto* held = new CountedSeek(&deleted);
        // Replaces the second active behaviour, the first deletion counted. Setting the same
        // pointer again must only change the weight, since deleting it would leave the mind with a
        // freed object.
        mind.setBehavior(3.f, held);
        EXPECT_EQ(deleted, 1);
        mind.setBehavior(4.f, held);
        EXPECT_EQ(deleted, 1);
        EXPECT_EQ(mind.getBehaviorCount(), 1);
        // The active list replaced by the read list's clones: the old active behaviour is deleted.
        mind.activateReadBehaviors();
        EXPECT_EQ(deleted, 2);
        EXPECT_EQ(mind.getBehaviorCount(), 1);
    }
    // The read behaviour and its active clone.
    EXPECT_EQ(deleted, 4);
    // Removal handed ownership to the test. Deleting it only now keeps it out of the count of 4
    // checked above.
    delete first;
}

TEST(SteeringText, BlocksReadAndWrite)
{
    ombel::Behavior* none = nullptr;
    (void)none;
    // The text starts after the opening brace, which the reader does not expect, and ends with the
    // closing one. The speed entry is accepted but does not appear in the written form below.
    std::istringstream block("currentTarget { x 3 y 4 }\nspeed 3\nactivateDistance 8\nstepNumber 2\n}\n");
    Seek seek;
    block >> seek;
    EXPECT_EQ(seek.getCurrentTarget(), Vec(3.f, 4.f));
    EXPECT_EQ(seek.getActivateDistance(), 8.f);
    EXPECT_EQ(seek.getStepNumber(), 2.f);
    std::ostringstream written;
    seek.print(written);
    EXPECT_EQ(written.str(), "Seek\n{\n\tcurrentTarget { x 3 y 4 }\n\tactivateDistance 8\n\tstepNumber 2\n}\n");

    ombel::PoundedBehavior pounded;
    pounded.setAttribute("pound", "0.5");
    // A value that is not a number leaves the earlier 0.5 in place.
    pounded.setAttribute("pound", "nan?");
    EXPECT_EQ(pounded.first, 0.5f);

    Mind mind;
    // The mind deletes what it is given, so it gets a heap clone and not the seek on the stack.
    mind.addReadBehavior(0.5f, seek.clone());
    std::ostringstream mindText;
    mind.print(mindText);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the rest of the text open.
    EXPECT_EQ(mindText.str().rfind("Mind\n{\nPoundedBehavior\n{\npound 0.5\nSeek\n", 0), 0u);
}

TEST(SteeringText, BehaviorNameIsReadAndWritten)
{
    Seek seek;
    seek.setAttribute("behaviorName", "wander");
    EXPECT_EQ(seek.getBehaviorName(), "wander");
    std::ostringstream written;
    // The qualified call bypasses Seek's own print, so only the base block with the name is
    // written.
    seek.Behavior::print(written);
    EXPECT_EQ(written.str(), "Behavior\n{\nbehaviorName wander\n}\n");
}
