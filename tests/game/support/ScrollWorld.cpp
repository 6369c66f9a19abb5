/*
 * Builds a small side-view level out of boxes, puts the hero at chosen spots and records what
 * becomes of it under scripted input. hold turns letters into rows of action bytes, actionsAt
 * merges the rows for one frame, and run ticks the world with them and collects a trace row after
 * each tick. place uses the same run to let the hero land, so a test starts from a settled state.
 */
#include "support/ScrollWorld.h"

#include "Core/DataManager.h"
#include "Physics/BoundingConvex.h"
#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicManager.h"
#include "Physics/Rectangle.h"
#include "Physics/Sensor.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/entities/PlayerScroll.h"
#include "game/states/LevelRegistry.h"
#include "game/states/LevelSection.h"
#include "graphics/Sprite.h"

#include <gtest/gtest.h>

namespace testsupport
{

namespace
{

const int ClimbingZoneGroup = 14;

/// A box of level geometry from its left, top, right and bottom edges.
struct Box
{
    float left;
    float top;
    float right;
    float bottom;
};

// World y grows downwards, so a box's top is its smaller y. The spots in place are worked out from
// these edges and must move with them.
const Box Colliders[] = {
    {0.f, 1000.f, 2000.f, 1100.f},    // floor
    {0.f, -2000.f, 100.f, 1000.f},    // wall
    {1200.f, 600.f, 1500.f, 650.f},   // ledge
    {2500.f, 4000.f, 3000.f, 4100.f}, // shaft bottom
    {3300.f, 1000.f, 4000.f, 1100.f}, // climbing zone's floor
};
const Box ClimbingZone = {3500.f, 0.f, 3700.f, 1000.f};

// Bodies are positioned by their centre, so the edges are averaged: the floor (0, 1000, 2000,
// 1100) is centred on (1000, 1050).
void addBox(Entity& owner, const Box& box, kinra::PhysicObject* body, int group,
            kinra::PhysicObject::CollisionCallback callback = nullptr)
{
    body->setPosition(kinra::Vector2<float>((box.left + box.right) / 2.f, (box.top + box.bottom) / 2.f), true);
    owner.addBody(body, group, callback);
}

kinra::BoundingConvex* shapeOf(const Box& box)
{
    return new kinra::BoundingConvex(box.right - box.left, box.bottom - box.top);
}

/// The climbing zone switches the touching hero's gravity off, as a cave's ladder zone does.
int onClimbingZone(kinra::PhysicObject* self, kinra::PhysicObject* other)
{
    PlayerScroll* hero = currentScrollPlayer();
    // The hero's body may come as either argument, so both are compared.
    if (hero != nullptr && (other == hero->body || self == hero->body))
        hero->body->gravityEnabled = false;
    return 0;
}

/// The action bytes a script names, by letter.
const char* const KeyLetters = "LRUDJASI";
// Runs parallel to KeyLetters: 'J' is at index 4 there, and jump is at index 4 here. A new action
// must be added at the same place in both.
std::uint8_t PlayerActions::*const KeyBytes[] = {
    &PlayerActions::moveLeft, &PlayerActions::moveRight, &PlayerActions::moveUp, &PlayerActions::moveDown,
    &PlayerActions::jump,     &PlayerActions::attack,    &PlayerActions::shoot,  &PlayerActions::interact};

} // namespace

// hold(0, 5, "RJ") sets moveRight and jump for frames 0 to 5. An unknown letter fails the test but
// leaves the other letters in force.
InputRow hold(int first, int last, const std::string& keys)
{
    InputRow row{first, last, {}};
    const std::string letters = KeyLetters;
    for (char key : keys)
    {
        const std::size_t index = letters.find(key);
        if (index == std::string::npos)
            ADD_FAILURE() << "no action for key " << key;
        else
            row.actions.*KeyBytes[index] = 1;
    }
    return row;
}

// Rows may overlap: with R held over frames 0 to 10 and J over 3 to 4, frame 3 has both bytes set
// and frame 5 only moveRight. A frame outside all rows gets default actions.
PlayerActions actionsAt(const InputScript& script, int frame)
{
    PlayerActions merged;
    for (const InputRow& row : script)
    {
        if (frame < row.first || frame > row.last)
            continue;
        for (std::uint8_t PlayerActions::*byte : KeyBytes)
            merged.*byte |= row.actions.*byte;
    }
    return merged;
}

void ScrollWorld::SetUp()
{
    EntityFixture::SetUp();
    kinra::PhysicManager::getInstance()->setGravity(kinra::Vector2<float>(0.f, 5300.f));
    hero = dynamic_cast<PlayerScroll*>(currentPlayer());
    // A fatal failure returns from here, before any of the level is made.
    ASSERT_NE(hero, nullptr);
    level = std::make_unique<Entity>(0.f, 0.f, 0.f);
    for (const Box& box : Colliders)
        addBox(*level, box, new kinra::ColliderObject(shapeOf(box)), PhysicsGroup::LevelColliders);
    addBox(*level, ClimbingZone, new kinra::Sensor(shapeOf(ClimbingZone)), ClimbingZoneGroup, &onClimbingZone);
}

void ScrollWorld::TearDown()
{
    // The level's entity goes first, while the world that the base fixture set up still stands.
    level.reset();
    EntityFixture::TearDown();
}

void ScrollWorld::withZone()
{
    LevelRegistry* registry = LevelRegistry::getInstance();
    registry->addSection(LevelSection::fromText("name=scroll;physic_group_id=3;svg_count=1;svg_0_x=0;svg_0_y=360;"
                                                "svg_0_file=NULL;"));
    EXPECT_TRUE(registry->switchTo("scroll"));
}

// Ground spots start half a pixel above their floor: the floor spot's feet are at 932 + 67.5 =
// 999.5, over a top of 1000. The hero therefore has to fall and land through real frames instead
// of being declared grounded.
void ScrollWorld::place(Spot spot)
{
    struct Place
    {
        Spot spot;
        kinra::Vector2<float> centre;
        bool grounded;
    };
    // The body reaches 67.5 px below its centre.
    const Place places[] = {
        {Spot::Floor, {1000.f, 932.f}, true},          {Spot::BesideWall, {200.f, 300.f}, false},
        {Spot::LedgeEdge, {1515.f, 532.f}, false},     {Spot::OverShaft, {2750.f, 700.f}, false},
        {Spot::OverShortDrop, {1700.f, 500.f}, false}, {Spot::ClimbingZone, {3600.f, 932.f}, true},
    };
    for (const Place& place : places)
    {
        if (place.spot != spot)
            continue;
        hero->body->setPosition(place.centre, true);
        hero->body->setLinearVelocity(kinra::Vector2<float>(0.f, 0.f));
        // Contact left over from an earlier spot is wiped. With OnGround still set, the landing
        // loop below would end before its first frame.
        hero->contactState = PlayerScroll::InAir;
        hero->contactTimer = 0.f;
        hero->recentVerticalSpeeds.clear();
        // Spots in the air return without running a frame, so the test's own first frame begins
        // the fall from rest.
        if (!place.grounded)
            return;
        // Stops at the first contact, and after 40 frames (1 s at the default 0.025) at the
        // latest, so a missed landing fails the check below instead of hanging.
        for (int frame = 0; frame < 40 && hero->contactState != PlayerScroll::OnGround; ++frame)
            run({}, 1);
        EXPECT_EQ(hero->contactState, PlayerScroll::OnGround) << "the hero lands on its spot";
        // Settled: no fall behind.
        run({}, 10);
        return;
    }
}

// Row i shows the hero after frame i's input has been applied; the state before the first tick is
// not in the result.
std::vector<TraceRow> ScrollWorld::run(const InputScript& script, int frames, float dt)
{
    std::vector<TraceRow> rows;
    for (int frame = 0; frame < frames; ++frame)
    {
        tick(dt, actionsAt(script, frame));
        rows.push_back(trace());
    }
    return rows;
}

TraceRow ScrollWorld::trace() const
{
    // TraceRow gives its fields no defaults, so a field added to it must also be filled here.
    TraceRow row;
    row.contactState = hero->contactState;
    row.actionState = hero->actionState;
    row.animation = hero->graphic != nullptr ? hero->graphic->getAnimationName() : std::string();
    const tools::SharedCounted<ombel::Resource> still = ombel::DataManager::getInstance()->getImage("PlayerStick");
    // A still image leaves the animation name empty, so it is recognised by comparing resource
    // pointers. Any other still keeps the empty name.
    if (row.animation.empty() && hero->graphic != nullptr && hero->graphic->getImage().get() == still.get())
        row.animation = "PlayerStick";
    row.velocity = hero->body->getLinearVelocity();
    float width = 0.f;
    // getSize fills both values, but only the height is kept; it shows changes in the hero's body
    // shape.
    hero->bodyShape->getShape()->getBoundingRectangle().getSize(width, row.bodyHeight);
    row.centre = hero->body->getPosition();
    row.health = hero->health;
    row.stuckTimer = hero->stuckTimer;
    row.clingTimer = hero->clingTimer;
    row.gravity = hero->body->isGravityApplied();
    row.resistance = hero->body->getEnvironmentResistance();
    return row;
}

} // namespace testsupport
