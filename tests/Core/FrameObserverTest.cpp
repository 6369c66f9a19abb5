// FrameObserver: Game's calls around the physics step, the composition and the present, headless.
#include "Core/FrameObserver.h"
#include "Core/Game.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "support/FramePhaseNames.h"
#include "support/GameTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using ombel::FrameObserver;
using Phase = FrameObserver::Phase;

using testsupport::phaseName;

/// Journals each phase's start and end; the physics step's with the watched body's x.
class JournalFrameObserver : public FrameObserver
{
public:
    // The body is only watched, not owned, and must be alive whenever a physics phase is
    // announced.
    JournalFrameObserver(std::vector<std::string>& journal, const kinra::PhysicObject* body)
        : m_journal(journal), m_body(body)
    {
    }
    void phaseStarted(Phase phase) override
    {
        m_journal.push_back(std::string(phaseName(phase)) + " start" + at(phase));
    }
    void phaseEnded(Phase phase) override { m_journal.push_back(std::string(phaseName(phase)) + " end" + at(phase)); }

private:
    std::string at(Phase phase) const
    {
        // The position is read at the moment of the call and cut to a whole number, so the start
        // and end entries show whether the body moved in between. Other phases add nothing.
        return phase == Phase::PhysicsStep ? " x " + std::to_string(static_cast<int>(m_body->getPosition().x)) : "";
    }

    std::vector<std::string>& m_journal;
    const kinra::PhysicObject* m_body;
};

using FrameObserverTest = testsupport::GameFixture;

TEST_F(FrameObserverTest, EachPassAnnouncesThePhysicsStepThenTheCompositionThenThePresent)
{
    testsupport::ScriptedGame game;
    load(game);
    // A fixed 0.1 s per pass at a speed of 100 moves the body by 10, giving x 0, 10 and 20.
    game.setTimeFunction([] { return 0.1f; });
    kinra::PhysicManager* world = kinra::PhysicManager::getInstance();
    world->step(0.f);
    auto* body = new kinra::DynamicObject(new kinra::BoundingConvex(10.f, 10.f));
    body->setPosition(kinra::Vector2<float>(0.f, 0.f), false);
    body->setLinearVelocity(kinra::Vector2<float>(100.f, 0.f));
    world->createGroup(1)->addObject(body);

    std::vector<std::string> journal;
    JournalFrameObserver observer(journal, body);
    game.setFrameObserver(&observer);
    // The second result, false, ends the run, but that pass is still composed and presented.
    game.updateResults = {true, false};
    // Puts the game's update into the same journal, which shows that it falls between the physics
    // step and the composition.
    game.updateHook = [&journal](int frame) { journal.push_back("update " + std::to_string(frame)); };
    game.run();
    // The observer is destroyed before the game, so it is detached while both still exist.
    game.setFrameObserver(nullptr);

    // The body moves 10 a pass, inside the physics step only.
    const std::vector<std::string> expected = {
        "physics start x 0", "physics end x 10", "update 1",           "composition start", "composition end",
        "present start",     "present end",      "physics start x 10", "physics end x 20",  "update 2",
        "composition start", "composition end",  "present start",      "present end"};
    EXPECT_EQ(journal, expected);
}

} // namespace
