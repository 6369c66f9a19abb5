// Entities whose bodies move are found in the view where their bodies are: the game manager finds an entity by its
// position, or by its main body for a kind whose picture is drawn on it (Entity::drawnOnMainBody), so a kind of
// neither keeps its position on its body; a position left where the level placed it would leave a body in the view
// undrawn. Every kind of game/enemies and game/entities is a row of the moving kinds or of the still ones, so that a
// new kind is held too.
#include "Physics/DynamicObject.h"
#include "Physics/PhysicObject.h"
#include "game/enemies/Ball.h"
#include "game/enemies/Bandit.h"
#include "game/enemies/Bat.h"
#include "game/enemies/Bee.h"
#include "game/enemies/ChickUndead.h"
#include "game/enemies/CrystalDragon.h"
#include "game/enemies/DemoniacGuard.h"
#include "game/enemies/EndSoldier.h"
#include "game/enemies/GiantSpider.h"
#include "game/enemies/Guard_ISO.h"
#include "game/enemies/IceDragon.h"
#include "game/enemies/Lightning.h"
#include "game/enemies/MinionSorceress.h"
#include "game/enemies/Pool.h"
#include "game/enemies/Rat.h"
#include "game/enemies/Skeleton.h"
#include "game/enemies/SpiderBomb.h"
#include "game/enemies/Tentacle.h"
#include "game/enemies/Vampire.h"
#include "game/enemies/Werewolf.h"
#include "game/enemies/WildBoar.h"
#include "game/entities/Arrow.h"
#include "game/entities/FallingStone.h"
#include "game/entities/Particule.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/Stalactite.h"
#include "game/entities/Trunks.h"
#include "game/entities/WaterDrop.h"
#include "game/entities/Web.h"
#include "game/states/Camera.h"
#include "game/states/GameManager.h"
#include "support/GeneratedScrollWorld.h"
#include "support/KindHeaders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{

using V = kinra::Vector2<float>;

/// Where the kinds are made, and how far their bodies then go: farther than a view's width (or height, for a kind
/// that moves only up and down), so that a position left behind lies outside the view around the body.
const V Start(700.f, 700.f);
const V Across(1600.f, 0.f);
const V Down(0.f, 1000.f);
/// How far a position may lie from its body's centre: the picture's placing of a kind (a stalactite's is the
/// farthest, 100 and 170 px), well inside a view.
constexpr float OnItsBody = 200.f;

/// Takes the entity's main body to where, at rest.
void moveMainBody(Entity& entity, const V& where)
{
    kinra::PhysicObject* body = entity.bodies.front();
    body->setPosition(where, true);
    body->setLinearVelocity(V(0.f, 0.f));
}

V centreOf(const Entity& entity)
{
    return entity.bodies.empty() ? V(entity.x, entity.y) : entity.bodies.front()->getPosition();
}

/// The same for a kind that keeps its body apart from its bodies.
template <typename Kind>
void moveOwnBody(Entity& entity, const V& where)
{
    kinra::PhysicObject* body = static_cast<Kind&>(entity).body;
    body->setPosition(where, true);
    body->setLinearVelocity(V(0.f, 0.f));
}

template <typename Kind>
V ownBodyCentre(const Entity& entity)
{
    return static_cast<const Kind&>(entity).body->getPosition();
}

/// A kind whose body moves: made at a point (listed in the game manager's lists, which own it), then moved there
/// (its body, or what the kind is drawn at).
struct MovingKind
{
    const char* name;
    std::function<Entity*(const V&)> make;
    std::function<void(Entity&, const V&)> move = &moveMainBody;
    /// The centre that the kind is drawn at.
    std::function<V(const Entity&)> drawnAt = &centreOf;
    /// How far it is moved.
    V away = Across;
    /// Drawn through the draw helper, which the fixture records (a web draws its body's outline).
    bool recorded = true;
};

std::ostream& operator<<(std::ostream& out, const MovingKind& kind)
{
    return out << kind.name;
}

/// Lists entity among the characters unless it listed itself; returns it.
template <typename Kind>
Kind* listed(Kind* entity)
{
    std::vector<Entity*>& characters = GameManager::getInstance()->characters;
    if (std::find(characters.begin(), characters.end(), entity) == characters.end())
        characters.push_back(entity);
    return entity;
}

/// entity listed, its body at the point.
Entity* bodyAt(Entity* entity, const V& at)
{
    moveMainBody(*listed(entity), at);
    return entity;
}

/// A plain kind made without arguments, its body at the point.
template <typename Kind>
Entity* made(const V& at)
{
    return bodyAt(new Kind(), at);
}

/// Pool's directions: growing toward larger x.
constexpr int TowardLargerX = -1;

const MovingKind MovingKinds[] = {
    {"EndSoldier", &made<EndSoldier>},
    {"ChickUndead", &made<ChickUndead>},
    {"CrystalDragon", &made<CrystalDragon>},
    {"Rat", &made<Rat>},
    {"WildBoar", &made<WildBoar>},
    {"Skeleton", [](const V& at) { return bodyAt(new Skeleton(1), at); }},
    {"Werewolf", &made<Werewolf>},
    {"Vampire", [](const V& at) -> Entity* { return listed(new Vampire(at.x, at.y)); },
     [](Entity& entity, const V& where) { static_cast<Vampire&>(entity).position = where; },
     [](const Entity& entity) { return static_cast<const Vampire&>(entity).position; }},
    {"Pool", [](const V& at) -> Entity* { return listed(Pool::spawn(TowardLargerX, 400, at, true)); }},
    {"Bandit", &made<Bandit>},
    {"Bat", &made<Bat>},
    {"Bee", &made<Bee>},
    {"IceDragon", &made<IceDragon>},
    {"Tentacle", [](const V& at) -> Entity* { return listed(new Tentacle(at.x, at.y, 101.f)); }},
    // Its body, not among its bodies (its legs are), keeps its x.
    {"GiantSpider", [](const V&) -> Entity* { return listed(new GiantSpider()); },
     [](Entity& entity, const V& where)
     {
         kinra::PhysicObject* body = static_cast<GiantSpider&>(entity).body.object;
         body->setPosition(where, true);
         body->setLinearVelocity(V(0.f, 0.f));
     },
     [](const Entity& entity) { return static_cast<const GiantSpider&>(entity).body.object->getPosition(); }, Down},
    {"SpiderBomb", [](const V& at) -> Entity* { return listed(new SpiderBomb(at, V(0.f, 0.f))); }},
    {"Guard_ISO", &made<Guard_ISO>},
    {"DemoniacGuard",
     [](const V& at) -> Entity*
     {
         auto* guard = listed(new DemoniacGuard());
         guard->setPosition(at.x, at.y, 0.f);
         return guard;
     },
     [](Entity& entity, const V& where) { entity.setPosition(where.x, where.y, 0.f); }},
    {"MinionSorceress", &made<MinionSorceress>},
    {"Ball", &made<Ball>},
    {"Lightning", [](const V& at) -> Entity* { return listed(Lightning::strike(at)); }},
    {"Arrow",
     [](const V& at) -> Entity*
     { return listed(new Arrow(at.x, at.y, 0.f, V(1.f, 0.f), PhysicsGroup::PlayerArrows)); }},
    {"FallingStone", [](const V& at) -> Entity* { return listed(new FallingStone(at, 100, 50)); }},
    {"WaterDrop", [](const V& at) -> Entity* { return listed(new WaterDrop(at)); }},
    {"Web", [](const V& at) -> Entity* { return listed(new Web(at, V(0.f, 0.f))); }, &moveOwnBody<Web>,
     &ownBodyCentre<Web>, Across, false},
    {"Trunks", [](const V& at) -> Entity* { return listed(new Trunks(at.x, at.y, 99.f)); }},
    {"Stalactite", [](const V& at) { return bodyAt(new Stalactite(1, 290.f, 0.f, 0.f, 0.f), at); }},
    {"Particule", [](const V& at)
     { return bodyAt(new Particule("dot_fire", false, 10.f, PhysicsGroup::WaterDrops, 0.f, 0.f, 0.f), at); }},
};

/// The kinds that are drawn by no game manager's list or whose body never moves, each with its reason.
const std::map<std::string, std::string> OtherKinds = {
    {"Entity", "the base"},
    {"Character", "a base"},
    {"Enemy", "a base"},
    {"Spell", "a base"},
    {"PatrolWalker", "the base of ChickUndead and CrystalDragon"},
    {"Building", "the base of Mine"},
    {"Player", "the players are drawn by their level, not by the lists, around the camera that follows them"},
    {"PlayerScroll", "a player"},
    {"PlayerTop", "a player"},
    {"PlayerISO", "a player"},
    {"EntityJail", "a player"},
    {"PlayerJail", "a player"},
    {"Boss", "in no list: the arena draws it, its position on its body (BossTest)"},
    {"SpiderCave", "its body has no gravity and meets only the level's colliders: it never moves"},
    {"BanditIdle", "its body has no gravity and meets only the level's colliders: it never moves"},
    {"Bonus", "its body has no gravity and is only touched: it never moves"},
    {"Arrow_Effect", "its body is in no group: only its placing moves it, with its position"},
    {"Mine", "no body of its own; its boulder is a plain entity it moves with the boulder's collider"},
    {"Torch", "no body"},
    {"Pnj", "no body"},
    {"Survivor", "no body: it walks its position itself"},
    {"Objects_Inventory", "no body: it bobs its position itself"},
    {"Particles", "no body: the particle system draws its own"},
};

class EntitiesOnTheirBodiesTest : public testsupport::GeneratedScrollWorld,
                                  public ::testing::WithParamInterface<MovingKind>
{
};

// Made at a point and run a few frames, the kind is then taken beyond a view's width and run again: its position
// stays on its body unless it is drawn on its main body, and with the view on its body the game manager draws it; a
// kind drawn on its main body is not drawn where its position was left.
TEST_P(EntitiesOnTheirBodiesTest, ThePositionFollowsTheBodyAndTheBodyInTheViewIsDrawn)
{
    const MovingKind& kind = GetParam();
    Entity* entity = kind.make(Start);
    ASSERT_NE(entity, nullptr);
    const auto live = [&] { return Entity::fromUserData(entity) != nullptr; };
    for (int frame = 0; frame < 3 && live(); ++frame)
        tick(0.025f);
    ASSERT_TRUE(live()) << "gone before it moved";

    const V before = kind.drawnAt(*entity);
    kind.move(*entity, before + kind.away);
    for (int frame = 0; frame < 3 && live(); ++frame)
        tick(0.025f);
    ASSERT_TRUE(live()) << "gone after it moved";
    const V body = kind.drawnAt(*entity);
    ASSERT_TRUE(std::fabs(body.x - before.x) > 1280.f || std::fabs(body.y - before.y) > 720.f)
        << "its body did not leave the view around where it was";

    const V place(entity->x, entity->y);
    if (!entity->drawnOnMainBody)
    {
        EXPECT_LE(std::fabs(place.x - body.x), OnItsBody) << "its position (" << place.x << ", " << place.y
                                                          << ") left its body at (" << body.x << ", " << body.y << ")";
        EXPECT_LE(std::fabs(place.y - body.y), OnItsBody) << "its position (" << place.x << ", " << place.y
                                                          << ") left its body at (" << body.x << ", " << body.y << ")";
    }

    if (!kind.recorded)
        return;
    GameManager* world = GameManager::getInstance();
    // Only this entity in its list: any draw of the passes is its own.
    const std::vector<Entity*> characters = world->characters;
    const std::vector<Entity*> objects = world->objects;
    for (std::vector<Entity*>* list : {&world->characters, &world->objects})
        list->erase(std::remove_if(list->begin(), list->end(), [&](const Entity* other) { return other != entity; }),
                    list->end());
    const auto drawnWithTheViewAt = [&](const V& centre)
    {
        Camera::getInstance()->setCenter(centre);
        draws.clear();
        world->drawBehindEntities();
        world->drawFrontEntities();
        return !draws.empty();
    };
    EXPECT_TRUE(drawnWithTheViewAt(body))
        << "its body at (" << body.x << ", " << body.y << ") is in the view and nothing is drawn";
    if (entity->drawnOnMainBody)
    {
        ASSERT_TRUE(std::fabs(place.x - body.x) > 1280.f || std::fabs(place.y - body.y) > 720.f)
            << "its position (" << place.x << ", " << place.y << ") is not left a view away from its body";
        EXPECT_FALSE(drawnWithTheViewAt(place)) << "drawn where its position was left, (" << place.x << ", " << place.y
                                                << "), its body at (" << body.x << ", " << body.y << ")";
    }
    world->characters = characters;
    world->objects = objects;
}

INSTANTIATE_TEST_SUITE_P(Kinds, EntitiesOnTheirBodiesTest, ::testing::ValuesIn(MovingKinds),
                         [](const ::testing::TestParamInfo<MovingKind>& info) { return std::string(info.param.name); });

// Every entity kind of game/enemies and game/entities is held above or named as still, with its reason.
TEST(EntityKindsTest, EveryKindIsAMovingKindOrAStillOne)
{
    testsupport::KindBases bases;
    const std::filesystem::path source(KEOLI_SOURCE_DIR);
    testsupport::readKinds(source / "game" / "enemies", bases);
    testsupport::readKinds(source / "game" / "entities", bases);
    std::set<std::string> moving;
    for (const MovingKind& kind : MovingKinds)
        moving.insert(kind.name);
    int kinds = 0;
    for (const auto& [name, parents] : bases)
    {
        if (!testsupport::derives(name, "Entity", bases))
            continue;
        ++kinds;
        EXPECT_TRUE(moving.count(name) == 1 || OtherKinds.count(name) == 1)
            << name << " is an entity kind neither in MovingKinds nor in OtherKinds";
        EXPECT_FALSE(moving.count(name) == 1 && OtherKinds.count(name) == 1) << name << " is in both tables";
    }
    EXPECT_GT(kinds, 40) << "the headers were not read";
    for (const auto& [name, reason] : OtherKinds)
        EXPECT_TRUE(name == "Entity" || bases.count(name) == 1) << name << " is no kind of the folders any more";
}

} // namespace
