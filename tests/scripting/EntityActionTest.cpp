// EntityAction, ActionEntityChangeVelocity, ActionEntityChangeState, ActionEntityFlip, ActionEntitySeek,
// ActionChangeEntityAnimation and ActionChangeEntityPosition on a real entity filed in the registry.
#include "scripting/EntityAction.h"

#include "Core/DataManager.h"
#include "Core/Entity.h"
#include "Core/FiniteStateMachine.h"
#include "Core/IdentifiableRegistry.h"
#include "Core/Map.h"
#include "Core/MapLayer.h"
#include "Core/MapManager.h"
#include "Core/Mind.h"
#include "Core/SFMLManager.h"
#include "Core/Seek.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "graphics/Animation.h"
#include "graphics/AnimationControl.h"
#include "graphics/AnimationFrame.h"
#include "scripting/ActionChangeEntityPosition.h"
#include "scripting/ActionEntityFlip.h"
#include "scripting/ActionEntitySeek.h"
#include "scripting/Cutscene.h"
#include "support/FrameWorldFixture.h"
#include "support/ResourceTestSupport.h"
#include "support/ScriptTestSupport.h"
#include "tests/Physics/support/WorldTestSupport.h"
#include "tests/scripting/support/CutsceneFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Vec = kinra::Vector2<float>;

namespace
{

/// An entity that is also a state machine.
class MachineEntity : public ombel::Entity, public ombel::FiniteStateMachine
{
public:
    // Empty because the tests read the requested and current state from the machine itself instead
    // of listening for state callbacks.
    void onState(unsigned char /*phase*/, unsigned char /*state*/) override {}
};

// Resumes one character after each hit, so overlapping hits count too: "aa" is found twice in
// "aaa".
std::size_t count(const std::string& text, const std::string& part)
{
    std::size_t found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++found;
    return found;
}

/// A map with id 1 at (1000, 0) and an entity "hero" at world (1000, 0) on its layer 0 (owned by the layer),
/// window frames of 0.02 s.
class EntityActionTest : public testsupport::FrameWorldFixture
{
protected:
    // The base fixture is set up first and torn down last. The hero ends up known in two places:
    // the layer owns him, while the registry files him under the name that a script's entityName
    // looks up.
    void SetUp() override
    {
        testsupport::FrameWorldFixture::SetUp();
        testsupport::registerCutscene();
        map = std::make_unique<ombel::Map>(1);
        // The qualified call names SFML's own setPosition on the base class. The origin is away
        // from (0, 0) so that map-relative and world coordinates give different results: x 10 is
        // world 1010 on this map.
        map->sf::Transformable::setPosition(1000.f, 0.f);
        hero = new ombel::Entity();
        hero->setPosition(Vec(1000.f, 0.f), 0);
        map->makeLayer(0)->addSprite(hero, false);
        ombel::IdentifiableRegistry::getInstance()->add("hero", hero);
    }

    // Destroying the map destroys its layer and with it the hero, so he is not deleted here. The
    // reset is harmless when a test has already emptied the pointer.
    void TearDown() override
    {
        map.reset();
        ombel::MapManager::destroyInstance();
        ombel::IdentifiableRegistry::destroyInstance();
        testsupport::destroyResourceSingletons();
        testsupport::FrameWorldFixture::TearDown();
    }

    // Wraps body in a Cutscene block, so a test writes just the action blocks, each ending in a
    // line break. The result is null when the text yields no cutscene, hence the ASSERT_NE after
    // each call.
    std::unique_ptr<ombel::Cutscene> load(const std::string& body)
    {
        return testsupport::loadCutscene(scripts, "Cutscene\n{\n" + body + "}\n");
    }

    /// Plays cutscene to its end, animating the hero before each update; the number of updates, or limit + 1.
    int play(ombel::Cutscene& cutscene, int limit = 200)
    {
        // Starting here lets a test play the same cutscene again from its beginning.
        cutscene.start();
        for (int update = 1; update <= limit; ++update)
        {
            // hero is null once a test has destroyed the map.
            if (hero != nullptr)
                hero->animate();
            // Each update stands for 0.02 s, so the default limit of 200 covers 4 s of play.
            cutscene.update(0.02f);
            if (cutscene.isFinished())
                return update;
        }
        // One more than the limit cannot be mistaken for a finish on the last permitted update,
        // and it fails both the "equals 1" and the "at most 60" checks of the callers.
        return limit + 1;
    }

    testsupport::ScriptFixture scripts;
    std::unique_ptr<ombel::Map> map;
    // Not owned: the layer deletes him. A test that resets the map must set this to null as well,
    // or play would animate a dead object.
    ombel::Entity* hero = nullptr;
};

} // namespace

TEST_F(EntityActionTest, VelocityReplacesOnlyTheGivenComponents)
{
    struct Case
    {
        const char* keys;
        Vec velocity;
    };
    // Each case starts from (5, 7). A key that is left out keeps its component, so "y_component 3"
    // gives (5, 3). A value that is no number still counts as given and reads as 0, so "nope"
    // gives (0, 7).
    const Case cases[] = {{"y_component 3", Vec(5.f, 3.f)},
                          {"x_component -1 y_component 2", Vec(-1.f, 2.f)},
                          {"x_component nope", Vec(0.f, 7.f)},
                          {"", Vec(5.f, 7.f)}};
    // The fixture's hero has no body, and without one the action would finish with a "missing" log
    // line and change nothing.
    hero->setDynamicObject(new kinra::DynamicObject(new kinra::BoundingConvex(2, 2)));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.keys);
        // Set again for each case, so that the result of one case cannot leak into the next.
        hero->getDynamicObject()->setLinearVelocity(Vec(5.f, 7.f));
        std::unique_ptr<ombel::Cutscene> cutscene =
            load(std::string("ActionEntityChangeVelocity\n{\nentityName hero\n") + c.keys + "\n}\n");
        ASSERT_NE(cutscene, nullptr);
        cutscene->start();
        cutscene->update(0.02f);
        EXPECT_TRUE(cutscene->isFinished());
        EXPECT_EQ(hero->getDynamicObject()->getLinearVelocity(), c.velocity);
    }
}

// The fixture's hero has neither a body nor an animation called "walk", and no entity is filed as
// "nobody", so each block lacks something its action needs. Blocks that ask for waiting or seeking
// must give up as well, or a cutscene would hang on them.
TEST_F(EntityActionTest, AMissingEntityBodyOrAnimationFinishesAtTheFirstUpdateWithOneLogLine)
{
    const char* const blocks[] = {
        "ActionEntityChangeVelocity\n{\nentityName nobody\ny_component 1\n}\n",
        "ActionEntityChangeVelocity\n{\nentityName hero\ny_component 1\n}\n",
        "ActionEntityChangeState\n{\nentityName nobody\nstate 3\n}\n",
        "ActionChangeEntityAnimation\n{\nentityName hero\nanimationName walk\nwaitAnimationEnd 1\n}\n",
        "ActionEntitySeek\n{\nentityName nobody\nSeek\n{\nactivateDistance 20\n}\n}\n",
    };
    for (const char* block : blocks)
    {
        SCOPED_TRACE(block);
        // The messages may already hold lines from earlier blocks, so the check is on the
        // increase: exactly one more than before.
        const std::size_t before = count(testsupport::ScriptFixture::messages(), "missing");
        std::unique_ptr<ombel::Cutscene> cutscene = load(block);
        ASSERT_NE(cutscene, nullptr);
        EXPECT_EQ(play(*cutscene), 1);
        EXPECT_EQ(count(testsupport::ScriptFixture::messages(), "missing"), before + 1);
    }
}

TEST_F(EntityActionTest, FlipValuesAreTrueOnlyForOne)
{
    struct Case
    {
        const char* keys;
        bool flipX;
        bool flipY;
    };
    // A key that is left out defaults to true. A given value is true when it is 1, so the word
    // "true" in "flipX true" switches the flip off.
    const Case cases[] = {{"", true, true}, {"flipX 0", false, true}, {"flipX true flipY 1", false, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.keys);
        // Both flags start as the opposite of what is expected, so a pass proves that the action
        // wrote them.
        hero->setFlipX(!c.flipX);
        hero->setFlipY(!c.flipY);
        std::unique_ptr<ombel::Cutscene> cutscene =
            load(std::string("ActionEntityFlip\n{\nentityName hero\n") + c.keys + "\n}\n");
        ASSERT_NE(cutscene, nullptr);
        EXPECT_EQ(play(*cutscene), 1);
        EXPECT_EQ(hero->isFlipX(), c.flipX);
        EXPECT_EQ(hero->isFlipY(), c.flipY);
    }
}

// Runs the action by hand, without a cutscene, to control the moment of destruction: start finds
// the hero, the map then takes him down, and the next update must notice this instead of using the
// old pointer.
TEST_F(EntityActionTest, AnEntityDestroyedAfterItWasFoundCountsAsMissing)
{
    ombel::ActionEntityFlip action("hero", false, false);
    action.start();
    map.reset();
    hero = nullptr;
    action.update(0.02f);
    EXPECT_TRUE(action.isFinished());
    EXPECT_EQ(action.getEntity(), nullptr);
}

TEST_F(EntityActionTest, StateChangesOnAStateMachineEntity)
{
    // Handed to the layer in the same way as the hero, so it goes with the map and needs no delete
    // here.
    auto* machine = new MachineEntity();
    map->getLayer(0, false)->addSprite(machine, false);
    ombel::IdentifiableRegistry::getInstance()->add("machine", machine);

    // States are unsigned char, so 261 wraps to 261 - 256 = 5. Without isDoneWhenLeaveState the
    // action finishes at its first update.
    std::unique_ptr<ombel::Cutscene> once = load("ActionEntityChangeState\n{\nentityName machine\nstate 261\n}\n");
    ASSERT_NE(once, nullptr);
    EXPECT_EQ(play(*once), 1);
    EXPECT_EQ(machine->getRequestedState(), 5);

    std::unique_ptr<ombel::Cutscene> waiting =
        load("ActionEntityChangeState\n{\nentityName machine\nstate 6\nisDoneWhenLeaveState 1\n}\n");
    ASSERT_NE(waiting, nullptr);
    waiting->start();
    // No cutscene update lies between, so start alone has made the request; the machine's own
    // update then turns it into the current state.
    machine->FiniteStateMachine::update();
    ASSERT_TRUE(machine->isInState(6));
    // As long as the machine stays in state 6 the action keeps waiting, however many updates pass.
    waiting->update(0.02f);
    waiting->update(0.02f);
    EXPECT_FALSE(waiting->isFinished());
    // Leaving takes the same two steps as entering: the machine has to update before the
    // cutscene's next update can see that the state is gone.
    machine->leaveState(6);
    machine->FiniteStateMachine::update();
    waiting->update(0.02f);
    EXPECT_TRUE(waiting->isFinished());

    // The hero is found but is no state machine, so there is no state to wait for. The action
    // finishes at once although the block asks it to wait.
    std::unique_ptr<ombel::Cutscene> plain =
        load("ActionEntityChangeState\n{\nentityName hero\nstate 6\nisDoneWhenLeaveState 1\n}\n");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(play(*plain), 1);
}

// The target lies 60 units right of the hero and the seek may end within 20 units of it, so he has
// to stop with x between 1040 and 1080.
TEST_F(EntityActionTest, ASeekReachesItsPointAndStopClearsTheMind)
{
    std::unique_ptr<ombel::Cutscene> cutscene =
        load("ActionEntitySeek\n{\nentityName hero\ndestinationBasis WORLD\n"
             "Seek\n{\ncurrentTarget { x 1060 y 0 }\nactivateDistance 20\n}\n}\n");
    ASSERT_NE(cutscene, nullptr);
    const int updates = play(*cutscene);
    // 60 updates are 1.2 s. A seek that never ends makes play return 201, which fails here too.
    EXPECT_LE(updates, 60);
    EXPECT_LE(std::abs(hero->getPosition(0).x - 1060.f), 20.f);
    // The mind stays with the hero after the seek; just its behavior is taken out.
    ASSERT_NE(hero->getMind(), nullptr);
    EXPECT_EQ(hero->getMind()->getBehaviorCount(), 0);
}

TEST_F(EntityActionTest, ALocalSeekShiftsOnlyItsCloneAndReplaysAlike)
{
    struct Case
    {
        const char* basis;
        Vec target;
    };
    // LOCAL adds the origin at x 1000 to the target, 1000 + 10 = 1010. WORLD takes the target as
    // written, and so does an unknown basis.
    const Case cases[] = {{"LOCAL", Vec(1010.f, 0.f)}, {"WORLD", Vec(10.f, 0.f)}, {"ELSEWHERE", Vec(10.f, 0.f)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.basis);
        std::unique_ptr<ombel::Cutscene> cutscene =
            load(std::string("ActionEntitySeek\n{\nentityName hero\ndestinationBasis ") + c.basis +
                 "\nSeek\n{\ncurrentTarget { x 10 y 0 }\n}\n}\n");
        ASSERT_NE(cutscene, nullptr);
        auto* seek = dynamic_cast<ombel::ActionEntitySeek*>(cutscene->getAction(0));
        ASSERT_NE(seek, nullptr);
        // The second run catches a shift applied to the configured seek instead of its clone: the
        // target would then be 2010 on the second start.
        for (int play = 0; play < 2; ++play)
        {
            cutscene->start();
            ASSERT_NE(seek->getActiveSeek(), nullptr);
            EXPECT_NE(seek->getActiveSeek(), seek->getSeek());
            EXPECT_EQ(const_cast<ombel::Seek*>(seek->getActiveSeek())->getCurrentTarget(), c.target);
            EXPECT_EQ(const_cast<ombel::Seek*>(seek->getSeek())->getCurrentTarget(), Vec(10.f, 0.f));
            // Stopping before the target is reached must also take the behavior out of the mind,
            // or the second run would add another one.
            cutscene->stopAllActions();
            EXPECT_EQ(hero->getMind()->getBehaviorCount(), 0);
        }
        // A cloned cutscene has to carry a Seek of its own, so that the two copies do not share
        // one object.
        const std::unique_ptr<ombel::Cutscene> copy(cutscene->clone());
        auto* copied = dynamic_cast<ombel::ActionEntitySeek*>(copy->getAction(0));
        ASSERT_NE(copied, nullptr);
        EXPECT_NE(copied->getSeek(), seek->getSeek());
    }
}

// The target is at least 4000 units away, too far for one step of 0.02 s, so the finish at the
// second update comes from the hero's destruction and not from his arrival.
TEST_F(EntityActionTest, AnEntityDestroyedDuringASeekEndsIt)
{
    std::unique_ptr<ombel::Cutscene> cutscene =
        load("ActionEntitySeek\n{\nentityName hero\nSeek\n{\ncurrentTarget { x 5000 y 0 }\n}\n}\n");
    ASSERT_NE(cutscene, nullptr);
    cutscene->start();
    cutscene->update(0.02f);
    EXPECT_FALSE(cutscene->isFinished());
    map.reset();
    hero = nullptr;
    cutscene->update(0.02f);
    EXPECT_TRUE(cutscene->isFinished());
}

TEST_F(EntityActionTest, PositionsAndLayers)
{
    auto other = std::make_unique<ombel::Map>(7);
    other->sf::Transformable::setPosition(0.f, 500.f);
    // The manager is given plain pointers while the test keeps ownership of both maps, which is
    // why they are unregistered at the end.
    ASSERT_TRUE(ombel::MapManager::getInstance()->registerMap(other.get()));
    ASSERT_TRUE(ombel::MapManager::getInstance()->registerMap(map.get()));
    struct Case
    {
        const char* keys;
        Vec world;
        const ombel::Map* map;
        int layer;
    };
    // Local positions count from the destination map's origin: (1000 + 10, 0 + 20) on map 1, (0 +
    // 10, 500 + 20) on map 7. An unknown map such as 99 leaves the hero on the map he is on. Layer
    // 2 is named although the fixture made just layer 0.
    const Case cases[] = {
        {"destinationPosition { x 10 y 20 }", Vec(1010.f, 20.f), map.get(), 0},
        {"destinationPosition { x 10 y 20 } destinationBasis WORLD", Vec(10.f, 20.f), map.get(), 0},
        {"destinationPosition { x 10 y 20 } destinationLayer 2", Vec(1010.f, 20.f), map.get(), 2},
        {"destinationPosition { x 10 y 20 } destinationMap 99", Vec(1010.f, 20.f), map.get(), 0},
        {"destinationPosition { x 10 y 20 } destinationMap 7", Vec(10.f, 520.f), other.get(), 0},
        {"destinationPosition { x 10 y 20 } destinationMap 1", Vec(1010.f, 20.f), map.get(), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.keys);
        std::unique_ptr<ombel::Cutscene> cutscene =
            load(std::string("ActionChangeEntityPosition\n{\nentityName hero\n") + c.keys + "\n}\n");
        ASSERT_NE(cutscene, nullptr);
        // The second play starts with the hero already moved. Getting the same result shows that
        // the offset counts from the map and not from him, which would give x 1020.
        for (int replay = 0; replay < 2; ++replay)
        {
            EXPECT_EQ(play(*cutscene), 1);
            EXPECT_EQ(hero->getPosition(0), c.world);
            EXPECT_EQ(hero->getMap(), c.map);
            ASSERT_NE(hero->getMapLayer(), nullptr);
            EXPECT_EQ(hero->getMapLayer()->getId(), c.layer);
        }
        // Back on the first map's layer 0 for the next case.
        ombel::ActionChangeEntityPosition back(hero, Vec(1000.f, 0.f), ombel::ActionChangeEntityPosition::World, 1, 0);
        // The move needs no elapsed time, so one update of 0 s completes it.
        back.start();
        back.update(0.f);
    }
    // Done before the local map is destroyed at the end of this test and the fixture's map in
    // TearDown; otherwise the manager would keep pointers to dead maps.
    ombel::MapManager::getInstance()->unregisterMap(7);
    ombel::MapManager::getInstance()->unregisterMap(1);
}

TEST_F(EntityActionTest, AnAnimationPlaysBetweenItsFramesAndIsWaitedFor)
{
    auto* walk = new ombel::Animation();
    walk->setName("walk");
    walk->setLoops(-1);
    // Eight frames, 0 to 7, so that the range 2 to 5 asked for below differs from the whole
    // animation at both ends.
    for (int i = 0; i < 8; ++i)
    {
        auto* frame = new ombel::AnimationFrame();
        frame->setPause(100.f);
        walk->addFrame(i, frame);
    }
    // Called by hand because the animation is built in code and not read from a script.
    walk->onReadEnd();
    ASSERT_TRUE(ombel::DataManager::getInstance()->addAnimation("walk", walk));

    // The word "yes" is enough to make this action wait, unlike the flip keys, where a word other
    // than 1 means false.
    std::unique_ptr<ombel::Cutscene> cutscene = load("ActionChangeEntityAnimation\n{\nentityName hero\n"
                                                     "animationName walk\nstartFrame 2\nendFrame 5\n"
                                                     "waitAnimationEnd yes\n}\n");
    ASSERT_NE(cutscene, nullptr);
    cutscene->start();
    // Read before the first update: start alone has to give the hero his control, set the range
    // and begin at the start frame.
    ombel::AnimationControl* control = hero->getAnimationControl();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->getStartFrame(), 2);
    EXPECT_EQ(control->getEndFrame(), 5);
    EXPECT_EQ(control->getCurrentFrame(), 2);
    EXPECT_TRUE(control->isPlaying());
    cutscene->update(0.02f);
    cutscene->update(0.02f);
    EXPECT_FALSE(cutscene->isFinished()) << "waits while the animation plays";
    // The wait depends on whether the animation is playing, so pausing it ends the action without
    // reaching frame 5.
    control->pause();
    cutscene->update(0.02f);
    EXPECT_TRUE(cutscene->isFinished());
}
