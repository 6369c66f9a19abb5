#ifndef TESTS_GAME_ENTITYSUPPORT_H
#define TESTS_GAME_ENTITYSUPPORT_H

#include "Physics/PhysicObject.h"
#include "game/common/PlayerActions.h"
#include "game/entities/EntityServices.h"
#include "support/AudioRecorder.h"
#include "support/GameStateSupport.h"

#include <SFML/Window/Event.hpp>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Player;

namespace testsupport
{

/// Registers with the resource manager an animation name of frames frames of pause milliseconds each, every
/// frame width x height (a size read from a PNG header: no texture, no display).
void registerFakeAnimation(const std::string& name, int frames, float pause, unsigned width, unsigned height);
/// A frame of a fake animation: its index and its pause in milliseconds.
struct FakeFrame
{
    int index;
    float pause;
};
/// Registers with the resource manager an animation name of exactly frames (indices and pauses as given, an
/// index given twice kept once), every frame width x height (size only).
void registerFakeAnimation(const std::string& name, const std::vector<FakeFrame>& frames, unsigned width,
                           unsigned height);
/// Registers with the resource manager, in group "General", an image name of width x height (size only).
void registerFakeImage(const std::string& name, unsigned width, unsigned height);
/// The side-view hero's animations as fakes of 45 x 135, its still image "PlayerStick"
/// (45 x 135) and the image "arrow" (40 x 10).
void registerHeroResources();

/// A game for entity tests: a running physics world with the game's group table, the hero's resources, and a frame as
/// the engine runs it.
class EntityFixture : public GameStateFixture
{
protected:
    void SetUp() override;
    void TearDown() override;
    /// Run by SetUp once the game and its collision groups are made, before any player: the hero's fake resources
    /// (registerHeroResources). A scene on real files loads those instead.
    virtual void loadResources();

    /// One frame: input events to the devices, the physics step by the previous frame's elapsed time, frame time
    /// dt, the action bytes written directly, the entities drawn around the player, then GameManager::update.
    /// A requested screen switch stays pending. beforeUpdate, when set, runs just before GameManager::update.
    void tick(float dt, const PlayerActions& actions = {}, const std::vector<sf::Event>& events = {});
    /// Makes state (a recording screen state when null) the current one, whose cursor is the bow's target, and,
    /// when given, flag the current state flag.
    void makeCurrentState(std::optional<int> flag = std::nullopt, std::unique_ptr<MotherState> state = nullptr);

    /// Run by tick between the physics step and the update (a velocity set as the update will read it).
    std::function<void()> beforeUpdate;
    /// The previous frame's elapsed time, stepped at the start of the next tick.
    float previousElapsed = 0.f;
    /// The sound players that played since the last call, in order.
    std::vector<const void*> takePlays();

    /// Draws since the fixture started.
    std::vector<DrawRecord> draws;
    /// The draws of kind among draws, in order.
    std::vector<DrawRecord> drawsOf(const std::string& kind) const;
    /// What the sound players did.
    AudioRecorder audio;
    /// Values gameRand() returns next, in order (then rand()).
    std::deque<int> scriptedRand;
};

/// The size of body's shape's bounding rectangle.
kinra::Vector2<float> boundingSize(const kinra::PhysicObject* body);
/// A convex body's points in the world, in its shape's order; none for another shape.
std::vector<kinra::Vector2<float>> worldPointsOf(const kinra::PhysicObject* body);
/// Deletes every entity of the game manager's characters list and empties it.
void deleteCharacters();
/// Makes current a plain Player copied from the current one (mask 0x200 in the kind registry): a player kind
/// without a body. Returns it (owned by the registry).
Player* switchToBodilessPlayer();

} // namespace testsupport

#endif
