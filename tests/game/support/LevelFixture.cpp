/*
 * Puts a level on a current section and drives it frame by frame. The section comes from text or
 * from a file, and both ways register it and then switch to it by name. The level itself hangs on
 * the state manager's currentState, which dropLevel deletes and which frame updates last, after
 * physics and drawing.
 */
#include "support/LevelFixture.h"

#include "Physics/PhysicManager.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/states/GameManager.h"
#include "game/states/LevelRegistry.h"
#include "game/states/LevelSection.h"
#include "game/states/MotherState.h"

namespace testsupport
{

// Screens are numbered row by row: with 2 columns and 2 rows, screen 3 gets x = 3 % 2 * 1280 =
// 1280 and y = 3 / 2 * 720 = 720.
std::string screensSection(const std::string& name, int columns, int rows)
{
    std::string text = "name=" + name + ";physic_group_id=3;svg_count=" + std::to_string(columns * rows) + ";";
    for (int i = 0; i < columns * rows; ++i)
    {
        const std::string key = "svg_" + std::to_string(i) + "_";
        text += key + "x=" + std::to_string(i % columns * 1280) + ";" + key + "y=" + std::to_string(i / columns * 720) +
                ";" + key + "file=NULL;";
    }
    return text;
}

void LevelFixture::SetUp()
{
    EntityFixture::SetUp();
    kinra::PhysicManager::getInstance()->setGravity(kinra::Vector2<float>(0.f, 5300.f));
}

void LevelFixture::TearDown()
{
    dropLevel();
    EntityFixture::TearDown();
}

void LevelFixture::useSectionText(const std::string& text)
{
    std::unique_ptr<LevelSection> section = LevelSection::fromText(text);
    // The name is copied before the move, since section is empty afterwards.
    const std::string name = section->getName();
    LevelRegistry::getInstance()->addSection(std::move(section));
    EXPECT_TRUE(LevelRegistry::getInstance()->switchTo(name)) << name;
}

void LevelFixture::useSectionFile(const std::string& path)
{
    auto section = std::make_unique<LevelSection>(path);
    const std::string name = section->getName();
    LevelRegistry::getInstance()->addSection(std::move(section));
    EXPECT_TRUE(LevelRegistry::getInstance()->switchTo(name)) << name;
}

void LevelFixture::dropLevel()
{
    StateManager* states = StateManager::getExistingInstance();
    if (states == nullptr)
        return;
    delete states->currentState;
    // Cleared so that a second drop, as when TearDown follows a test's own call, does not delete
    // the same level twice.
    states->currentState = nullptr;
}

void LevelFixture::frame(float dt, const PlayerActions& actions, const std::vector<sf::Event>& events)
{
    input(events);
    kinra::PhysicManager::getInstance()->step(previousElapsed);
    GameManager* world = GameManager::getInstance();
    world->frameTime = dt;
    StateManager* states = StateManager::getInstance();
    states->playerActions = actions;
    world->drawBehindEntities();
    currentPlayer()->draw();
    world->drawFrontEntities();
    if (states->currentState != nullptr)
        states->currentState->update();
    // Kept for the next call, whose physics step runs before its own dt is set.
    previousElapsed = world->getElapsedTime();
}

int LevelFixture::pendingSwitch()
{
    return StateManager::getInstance()->getPendingSwitch();
}

} // namespace testsupport
