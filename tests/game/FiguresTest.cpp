// Every figure of the levels against the figures' table, built as the game builds it with the generated pictures'
// sizes. Each kind is driven through what it does (walking, striking, hit, jumping, falling, dying) and every frame of
// every picture it shows, placed as it places the sprite then, lies within its row of the table both ways, each row
// tight over its pictures; every picture a kind's table can show has a row. A figure that stands or walks meets its
// ground: the lowest drawn row of every frame of its standing and walking pictures lies within 3 px of the floor its
// body rests on, of its body's bottom for a body the game holds up without gravity, or, for a figure that no body
// holds, of the designed ground under the place its level gives it.
#include "tests/shared/Figures.h"
#include "Core/DataManager.h"
#include "Physics/BoundingConvex.h"
#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicManager.h"
#include "datagen/AssetTable.h"
#include "datagen/PictureProducer.h"
#include "datagen/levels/LevelLayout.h"
#include "enemies/support/LedgeState.h"
#include "game/common/ProgramState.h"
#include "game/enemies/Bandit.h"
#include "game/enemies/BanditIdle.h"
#include "game/enemies/Bat.h"
#include "game/enemies/Bee.h"
#include "game/enemies/Boss.h"
#include "game/enemies/ChickUndead.h"
#include "game/enemies/CrystalDragon.h"
#include "game/enemies/DemoniacGuard.h"
#include "game/enemies/EndSoldier.h"
#include "game/enemies/GiantSpider.h"
#include "game/enemies/IceDragon.h"
#include "game/enemies/MinionSorceress.h"
#include "game/enemies/Rat.h"
#include "game/enemies/Skeleton.h"
#include "game/enemies/SpiderBomb.h"
#include "game/enemies/SpiderCave.h"
#include "game/enemies/Tentacle.h"
#include "game/enemies/WildBoar.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerJail.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/entities/PlayerScroll.h"
#include "game/entities/Pnj.h"
#include "game/entities/Survivor.h"
#include "game/levels/Level1.h"
#include "game/levels/Level2Forest.h"
#include "game/levels/Level3Prison.h"
#include "game/levels/LevelBoss.h"
#include "game/states/Camera.h"
#include "game/states/GameManager.h"
#include "graphics/Animation.h"
#include "graphics/AnimationControl.h"
#include "graphics/Sprite.h"
#include "levels/support/FirstLevelFixture.h"
#include "support/EventInjection.h"
#include "support/FigureReach.h"
#include "support/GeneratedPictures.h"
#include "support/Ink.h"
#include "support/KindHeaders.h"
#include "support/LevelFixture.h"
#include "support/ScrollWorld.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using V = kinra::Vector2<float>;
using testsupport::generatedRow;
using testsupport::inkOfFrames;
using testsupport::Placement;
using testsupport::placementOf;
using testsupport::registerGenerated;
using testsupport::WorldBox;
using testsupport::worldBoxOf;

/// A figure's feet may be this far above or below its ground.
constexpr float Tolerance = 3.f;
/// The test floor's top, from x 0 to FloorRight.
constexpr float FloorTop = 1000.f;
constexpr float FloorRight = 8000.f;
/// Where a figure is put, and the hero beside it: in view, out of the enemies' reach.
constexpr float FigureX = 2000.f;
constexpr float HeroX = 2700.f;
/// The floor under the cave's large spider: its body hangs above it at its rest place (x 3000).
constexpr float SpiderArenaFloor = 3000.f;
constexpr float Dt = 0.025f;
/// A figure has settled once its main body has kept its height this many frames (at most SettleLimit frames).
constexpr int SettledFrames = 20;
constexpr int SettleLimit = 800;

class FiguresFixture;

/// A standing row of the figures' table and how the test makes its figure.
struct FigureRow
{
    /// Its row's name in the table.
    const char* name;
    /// The files its kind loads (full data paths), registered with the generated pictures' sizes before it is made.
    std::function<std::vector<std::string>()> files;
    /// Builds it as the game does and returns it; the game manager's lists, a level or the registries own it.
    std::function<Entity*(FiguresFixture&)> make;
    /// The y of its ground, once it has settled.
    std::function<float(FiguresFixture&, const Entity&)> ground;

    /// Its row of the table (a row the test has no table row for fails in figure()).
    const figures::Figure& figure() const
    {
        static const figures::Figure none{"", "", {}, {}};
        const figures::Figure* row = figures::figure(name);
        EXPECT_NE(row, nullptr) << name << " has no row in the figures' table";
        return row != nullptr ? *row : none;
    }
    /// Its standing and walking pictures, registered with the generated sizes too.
    const std::vector<std::string>& pictures() const { return figure().pictures; }
};

std::ostream& operator<<(std::ostream& stream, const FigureRow& row)
{
    return stream << row.name;
}

/// The lowest drawn row of each of a generated row's pictures: every frame of an animation, or the still image.
std::vector<int> lowestDrawnRows(const datagen::AssetRow& row)
{
    std::vector<int> rows;
    for (const testsupport::Ink& ink : inkOfFrames(row))
        rows.push_back(ink.bottom);
    return rows;
}

/// The highest top of a level's designed ground under x at or below y; the world's height where there is none.
float designedGroundBelow(const datagen::LevelLayout& layout, float x, float y)
{
    float top = static_cast<float>(layout.worldHeight());
    for (const datagen::GroundRect& rect : layout.rects())
        if (x >= rect.x && x < rect.x + rect.width && rect.y >= y)
            top = std::min(top, rect.y);
    for (const datagen::GroundPolygon& polygon : layout.polygons())
    {
        const std::vector<datagen::Point2>& points = polygon.points;
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            const datagen::Point2& a = points[i];
            const datagen::Point2& b = points[(i + 1) % points.size()];
            if (a.x == b.x || x < std::min(a.x, b.x) || x > std::max(a.x, b.x))
                continue;
            const float edge = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
            if (edge >= y)
                top = std::min(top, edge);
        }
    }
    return top;
}

class FiguresFixture : public testsupport::LevelFixture
{
public:
    /// Registers the figure's files and pictures with their generated sizes.
    void registerFigure(const FigureRow& row) { registerFigure(row.files, row.pictures()); }
    void registerFigure(const std::function<std::vector<std::string>()>& kindFiles,
                        const std::vector<std::string>& pictures)
    {
        std::vector<std::string> files = kindFiles ? kindFiles() : std::vector<std::string>();
        for (const std::string& file : files)
        {
            const datagen::AssetRow* generated = datagen::AssetTable::standard().find(file);
            ASSERT_NE(generated, nullptr) << file;
            registerGenerated(*generated);
        }
        for (const std::string& name : pictures)
        {
            const datagen::AssetRow* generated = generatedRow(name);
            ASSERT_NE(generated, nullptr) << name;
            registerGenerated(*generated);
        }
    }

    /// The test floor: a level collider from x 0 to FloorRight, its top at top; the hero stands on it at HeroX.
    void makeFloor(float top = FloorTop)
    {
        floorTop = top;
        floor = std::make_unique<Entity>(FloorRight / 2.f, top + 50.f, 100.f);
        auto* collider = new kinra::ColliderObject(new kinra::BoundingConvex(FloorRight, 100.f));
        collider->setPosition(V(floor->x, floor->y), true);
        floor->addBody(collider, PhysicsGroup::LevelColliders);
        if (Player* hero = currentPlayer())
            placePlayer(hero, HeroX, top - 200.f, 0.f);
    }

    /// Hands an enemy to the game manager's characters (which update, draw and delete it) unless it listed itself.
    static Entity* listed(Entity* entity)
    {
        std::vector<Entity*>& characters = GameManager::getInstance()->characters;
        if (std::find(characters.begin(), characters.end(), entity) == characters.end())
            characters.push_back(entity);
        return entity;
    }

    /// An enemy of kind placed at FigureX above the floor as a level places it, in the characters.
    template <typename Kind>
    Entity* placed(Kind* enemy)
    {
        makeFloor();
        placeEntity(enemy, FigureX, FloorTop - 400.f, 0.f);
        return listed(enemy);
    }

    /// Builds Level under flag over the screens of its section's designed world.
    template <typename Level>
    Level* buildLevel(const std::string& section, int flag)
    {
        const datagen::LevelLayout layout = datagen::LevelLayout::of(section);
        useSectionText(testsupport::screensSection(section, layout.worldWidth() / 1280, layout.worldHeight() / 720));
        return build<Level>(flag);
    }

    /// Frames as the game runs them, the view on the figure, until its body keeps its height and it shows one of its
    /// standing or walking pictures; a figure in no list of the game manager (the boss) is updated and drawn before
    /// the game manager's update, as its level does.
    void settle(Entity& figure, const std::vector<std::string>& pictures)
    {
        const std::vector<Entity*>& characters = GameManager::getInstance()->characters;
        const bool inList = std::find(characters.begin(), characters.end(), &figure) != characters.end();
        const bool own = !inList && &figure != currentPlayer();
        if (own)
            beforeUpdate = [&figure]()
            {
                figure.update();
                figure.draw();
            };
        float height = 0.f;
        const auto showsOne = [&figure, &pictures]()
        {
            return figure.graphic != nullptr &&
                   std::find(pictures.begin(), pictures.end(), figure.graphic->getAnimationName()) != pictures.end();
        };
        for (int frame = 0, still = 0; frame < SettleLimit && still < SettledFrames; ++frame)
        {
            Camera::getInstance()->setCenter(V(figure.x, figure.y));
            tick(Dt);
            const kinra::PhysicObject* body = mainBody(figure);
            const float now = body != nullptr ? body->getPosition().y : 0.f;
            still = now == height && showsOne() ? still + 1 : 0;
            height = now;
        }
        beforeUpdate = nullptr;
    }

    /// The figure registered, built and settled, its picture shown; null when it could not be.
    Entity* settled(const FigureRow& row)
    {
        registerFigure(row);
        Entity* figure = HasFatalFailure() ? nullptr : row.make(*this);
        if (figure == nullptr)
            return nullptr;
        settle(*figure, row.pictures());
        return figure->graphic != nullptr ? figure : nullptr;
    }

    /// The figure's main body (the large spider keeps its own out of bodies), or null.
    static const kinra::PhysicObject* mainBody(const Entity& figure)
    {
        return testsupport::FigureSampler::mainBody(figure);
    }

    /// The bottom of the figure's main body.
    static float bodyBottom(const Entity& figure)
    {
        const kinra::PhysicObject* body = mainBody(figure);
        return body->getPosition().y + testsupport::boundingSize(body).y / 2.f;
    }

    /// A wall of the level's colliders from the floor's top up 400 px, its left edge at x, 100 px wide.
    void makeWall(float x)
    {
        auto* collider = new kinra::ColliderObject(new kinra::BoundingConvex(100.f, 400.f));
        collider->setPosition(V(x + 50.f, floorTop - 200.f), true);
        floor->addBody(collider, PhysicsGroup::LevelColliders);
    }

    /// The hero standing at x on the test floor.
    void heroAt(float x) { heroAt(x, floorTop - 67.5f); }
    /// The hero's body at (x, y), at rest.
    void heroAt(float x, float y)
    {
        Player* hero = currentPlayer();
        if (hero == nullptr || hero->bodies.empty())
            return;
        hero->bodies.front()->setPosition(V(x, y), true);
        hero->bodies.front()->setLinearVelocity(V(0.f, 0.f));
        hero->setPosition(x, y, hero->z);
    }

    /// A state standing for the cave current, its end soldiers' ledge (408 px wide) centred on x at the floor's top.
    void giveLedge(float x)
    {
        ledge = std::make_unique<kinra::ColliderObject>(new kinra::BoundingConvex(408.f, 40.f));
        ledge->setPosition(V(x, floorTop + 20.f), false);
        makeCurrentState(std::nullopt, std::make_unique<testsupport::LedgeState>(ledge.get()));
    }

    /// Whether entity is still in the game's lists or among the others.
    bool stillThere(const Entity* entity) const
    {
        const GameManager* game = GameManager::getInstance();
        for (const std::vector<Entity*>* list : {&game->characters, &game->objects, &others})
            if (std::find(list->begin(), list->end(), entity) != list->end())
                return true;
        return false;
    }

    /// Frames as the game runs them, the view on focus (else on the hero), each drawn frame sampled as the end-to-end
    /// check judges it; others, figures in no list, updated and drawn after the check as their level does. The hero
    /// keeps his health while keepHeroAlive.
    void play(int frames, const testsupport::InputScript& script = {})
    {
        for (int frame = 0; frame < frames; ++frame)
        {
            // A focus the game has deleted (a figure whose death has ended) leaves the view where it last was.
            const Entity* on = focus != nullptr ? focus : currentPlayer();
            if (on != nullptr && (on != focus || stillThere(on)))
                view = on->viewPoint();
            Camera::getInstance()->setCenter(view);
            if (Player* hero = currentPlayer(); keepHeroAlive && hero != nullptr)
                hero->health = std::max(hero->health, 3);
            beforeUpdate = [this]()
            {
                sampler->afterDraw(others);
                for (Entity* other : others)
                {
                    other->update();
                    other->draw();
                }
            };
            tick(Dt, testsupport::actionsAt(script, frame));
            beforeUpdate = nullptr;
            sampler->afterUpdate(others);
        }
    }

    std::unique_ptr<Entity> floor;
    float floorTop = FloorTop;
    std::unique_ptr<testsupport::FigureSampler> sampler;
    std::vector<Entity*> others;
    const Entity* focus = nullptr;
    kinra::Vector2<float> view;
    bool keepHeroAlive = true;
    /// A collider no group holds: the end soldiers' ledge.
    std::unique_ptr<kinra::ColliderObject> ledge;

protected:
    void TearDown() override
    {
        floor.reset();
        LevelFixture::TearDown();
        ledge.reset();
    }

    /// The heroes' pictures at their generated sizes, so that the hero made next places them as the game does.
    void loadResources() override
    {
        for (const std::string& file : PlayerScroll::assetFiles())
            if (const datagen::AssetRow* generated = datagen::AssetTable::standard().find(file))
                registerGenerated(*generated);
        testsupport::registerFakeImage("arrow", 40, 10);
    }
};

/// Its body rests on the test floor: the floor's top, once the test checks the body is on it.
float onTheFloor(FiguresFixture& test, const Entity& figure)
{
    EXPECT_NEAR(FiguresFixture::bodyBottom(figure), test.floorTop, 2.f) << "the body does not rest on the floor";
    return test.floorTop;
}

float underTheBody(FiguresFixture&, const Entity& figure)
{
    return FiguresFixture::bodyBottom(figure);
}

/// The designed ground of a level's layout under the figure's place, below its picture's top.
std::function<float(FiguresFixture&, const Entity&)> designedGround(const char* layoutName)
{
    return [layoutName](FiguresFixture&, const Entity& figure)
    {
        const datagen::LevelLayout layout = datagen::LevelLayout::of(layoutName);
        return designedGroundBelow(layout, figure.x, placementOf(*figure.graphic).top);
    };
}

/// The prisoners stand in their cells' doors, at the foot of the prison's back wall.
float atTheBackWallsFoot(FiguresFixture&, const Entity&)
{
    const datagen::LevelLayout layout = datagen::LevelLayout::of("level3");
    for (const datagen::GroundRect& rect : layout.rects())
        if (rect.id == "backWall")
            return rect.y + rect.height;
    ADD_FAILURE() << "the prison has no back wall";
    return 0.f;
}

Entity* sideViewHero(FiguresFixture& test)
{
    test.makeFloor();
    Player* hero = currentPlayer();
    placePlayer(hero, FigureX, FloorTop - 300.f, 0.f);
    return hero;
}

Entity* prisonHero(FiguresFixture&)
{
    kinra::PhysicManager::getInstance()->setGravity(V(0.f, 0.f));
    switchPlayerKind(GROUP_PRISON);
    Player* hero = currentPlayer();
    placePlayer(hero, FigureX, 600.f, 100.f);
    return hero;
}

/// The boss turned into the demon, with its mana to come back for longer than it takes to fall onto the floor from
/// its spot; the fight's pairs as its level makes them.
Entity* demon(FiguresFixture& test)
{
    test.makeFloor();
    LevelBoss::registerFightPairs();
    Boss* boss = Boss::getInstance();
    boss->phase = BOSS_TO_DEMON;
    boss->actionTimer = 3.f - Dt / 2.f;
    boss->mana = 0.f;
    return boss;
}

/// The boss in its first form, the mage, as the arena's fight makes it.
Entity* mage(FiguresFixture& test)
{
    test.makeFloor();
    LevelBoss::registerFightPairs();
    return Boss::getInstance();
}

Entity* firstLevelCharacter(FiguresFixture& test, Pnj* Level1::*character)
{
    testsupport::registerFirstLevelPictures();
    GameManager::getInstance()->checkpoint = 0;
    return test.buildLevel<Level1>("level1", STATE_LEVEL1)->*character;
}

Level2Forest* forest(FiguresFixture& test)
{
    return test.buildLevel<Level2Forest>("level2-1", STATE_LEVEL2_FOREST);
}

Entity* prisoner(FiguresFixture& test)
{
    kinra::PhysicManager::getInstance()->setGravity(V(0.f, 0.f));
    return test.buildLevel<Level3Prison>("level3", STATE_LEVEL3_PRISON)->prisoners.front();
}

/// A figure of kind T among the characters, or null.
template <typename T>
Entity* character()
{
    for (Entity* entity : GameManager::getInstance()->characters)
        if (dynamic_cast<T*>(entity) != nullptr)
            return entity;
    return nullptr;
}

Entity* tentBandit(FiguresFixture& test)
{
    forest(test);
    return character<BanditIdle>();
}

/// The cave's small spider with the hero in its range, so that it keeps the sprite it draws: out of range it makes a
/// new one every update, after the frame's drawing.
Entity* caveSpider(FiguresFixture& test)
{
    test.makeFloor();
    auto* spider = new SpiderCave();
    placeEntity(spider, FigureX, FloorTop - 200.f, 0.f);
    return FiguresFixture::listed(spider);
}

/// The cave's large spider worn down to its last point: it falls onto its arena's floor and lies there stunned.
Entity* stunnedSpider(FiguresFixture& test)
{
    test.makeFloor(SpiderArenaFloor);
    spiderFightState = 1;
    auto* spider = new GiantSpider();
    spider->health = 1;
    spider->previousHealth = 1;
    return FiguresFixture::listed(spider);
}

const FigureRow Figures[] = {
    {"SideViewHero", nullptr, &sideViewHero, &onTheFloor},
    {"SideViewHeroInTheAir", nullptr, &sideViewHero, &onTheFloor},
    {"PrisonHero", nullptr, &prisonHero, &underTheBody},
    {"Bandit", &Bandit::assetFiles, [](FiguresFixture& test) { return test.placed(new Bandit()); }, &onTheFloor},
    {"TentBandit", &BanditIdle::assetFiles, &tentBandit, designedGround("level2-1")},
    {"WildBoar", &WildBoar::assetFiles, [](FiguresFixture& test) { return test.placed(new WildBoar()); },
     &underTheBody},
    {"WildBoarAiming", &WildBoar::assetFiles, [](FiguresFixture& test) { return test.placed(new WildBoar()); },
     &underTheBody},
    {"WildBoarRunning", &WildBoar::assetFiles, [](FiguresFixture& test) { return test.placed(new WildBoar()); },
     &underTheBody},
    {"Rat", &Rat::assetFiles, [](FiguresFixture& test) { return test.placed(new Rat()); }, &onTheFloor},
    {"EndSoldier", &EndSoldier::assetFiles, [](FiguresFixture& test) { return test.placed(new EndSoldier()); },
     &onTheFloor},
    {"Skeleton", nullptr, [](FiguresFixture& test) { return test.placed(new Skeleton(Skeleton::Sword)); }, &onTheFloor},
    {"IceDragon", &IceDragon::assetFiles, [](FiguresFixture& test) { return test.placed(new IceDragon()); },
     &onTheFloor},
    {"CrystalDragon", nullptr, [](FiguresFixture& test) { return test.placed(new CrystalDragon()); }, &onTheFloor},
    {"SpiderBomb", &SpiderBomb::assetFiles,
     [](FiguresFixture& test)
     {
         test.makeFloor();
         return FiguresFixture::listed(new SpiderBomb(V(FigureX, FloorTop - 100.f), V(0.f, 0.f)));
     },
     &onTheFloor},
    {"SpiderEgg", &SpiderBomb::assetFiles,
     [](FiguresFixture& test)
     {
         test.makeFloor();
         return FiguresFixture::listed(new SpiderBomb(V(FigureX, FloorTop - 100.f), V(0.f, 0.f)));
     },
     &underTheBody},
    {"CaveSpider", &SpiderCave::assetFiles, &caveSpider, &underTheBody},
    {"StunnedGiantSpider", &GiantSpider::assetFiles, &stunnedSpider, &onTheFloor},
    {"Demon", &Boss::assetFiles, &demon, &onTheFloor},
    {"Mage", &Boss::assetFiles, &mage, &underTheBody},
    {"MageCasting", &Boss::assetFiles, &mage, &underTheBody},
    {"DemoniacGuard", &DemoniacGuard::assetFiles,
     [](FiguresFixture&)
     {
         kinra::PhysicManager::getInstance()->setGravity(V(0.f, 0.f));
         auto* guard = new DemoniacGuard();
         placeEntity(guard, FigureX, 520.f, 0.f);
         return FiguresFixture::listed(guard);
     },
     &underTheBody},
    {"OldLady", nullptr, [](FiguresFixture& test) { return firstLevelCharacter(test, &Level1::oldLady); },
     designedGround("level1")},
    {"Blacksmith", nullptr, [](FiguresFixture& test) { return firstLevelCharacter(test, &Level1::blacksmithNpc); },
     designedGround("level1")},
    {"Veterans", nullptr, [](FiguresFixture& test) { return firstLevelCharacter(test, &Level1::veterans); },
     designedGround("level1")},
    {"Peasant", nullptr, [](FiguresFixture& test) -> Entity* { return forest(test)->peasant; },
     designedGround("level2-1")},
    {"Prisoner", nullptr, &prisoner, &atTheBackWallsFoot},
};

class StandingFiguresTest : public FiguresFixture, public ::testing::WithParamInterface<FigureRow>
{
};

// Every standing row of the figures' table is built here, and only those.
TEST(FiguresTableTest, EveryStandingRowOfTheTableIsBuilt)
{
    for (const figures::Figure& figure : figures::table())
        EXPECT_EQ(std::any_of(std::begin(Figures), std::end(Figures),
                              [&figure](const FigureRow& row) { return std::string(row.name) == figure.name; }),
                  figure.stance == figures::Stance::Stands)
            << figure.name;
}

TEST_P(StandingFiguresTest, EveryStandingAndWalkingFrameMeetsItsGround)
{
    const FigureRow& row = GetParam();
    Entity* figure = settled(row);
    ASSERT_NE(figure, nullptr);
    const float ground = row.ground(*this, *figure);
    const Placement placement = placementOf(*figure->graphic);
    for (const std::string& name : row.pictures())
    {
        const datagen::AssetRow* picture = generatedRow(name);
        ASSERT_NE(picture, nullptr) << name;
        // The figure places any of these pictures where it places the one it shows.
        ASSERT_EQ(picture->height, placement.height) << name << " is not as tall as the picture shown";
        // Each frame's gap: its ground's y less its feet's (above it when positive, below when negative).
        std::ostringstream gaps;
        float worst = 0.f;
        const std::vector<int> lowest = lowestDrawnRows(*picture);
        for (std::size_t frame = 0; frame < lowest.size(); ++frame)
        {
            ASSERT_GE(lowest[frame], 0) << name << " frame " << frame << " is blank";
            const float gap = ground - (placement.top + placement.rowHeight * static_cast<float>(lowest[frame] + 1));
            gaps << " " << gap;
            worst = std::max(worst, std::fabs(gap));
        }
        EXPECT_LE(worst, Tolerance) << name
                                    << ", each frame's feet above its ground (px; below when negative):" << gaps.str();
    }
}

// An end soldier that has jumped and landed shows the last frame of its jump, which it keeps (it does not jump again
// while it shows that animation): that frame stands on the floor.
TEST_F(StandingFiguresTest, AnEndSoldierThatHasLandedStandsOnTheFloor)
{
    const std::vector<std::string> jumping = {"EndSoldierJump"};
    registerFigure(&EndSoldier::assetFiles, jumping);
    auto* soldier = static_cast<EndSoldier*>(placed(new EndSoldier()));
    // The hero far to the left: the soldier faces him and jumps away from him, out of his reach.
    placePlayer(currentPlayer(), 300.f, FloorTop - 200.f, 0.f);
    settle(*soldier, {"EndSoldierStanding"});
    soldier->jump();
    settle(*soldier, jumping);
    // The jump played frame by frame as drawing plays it (the test's drawing only records).
    ombel::AnimationControl* control = soldier->graphic->getAnimationControl();
    ASSERT_NE(control, nullptr);
    for (int frame = 0; frame < SettleLimit && control->isPlaying(); ++frame)
    {
        tick(Dt);
        control->update(Dt);
    }
    ASSERT_EQ(soldier->graphic->getAnimationName(), "EndSoldierJump");
    ASSERT_FALSE(control->isPlaying()) << "the jump goes on for ever";
    EXPECT_NEAR(bodyBottom(*soldier), FloorTop, 2.f) << "the soldier has not landed";
    const datagen::AssetRow* jump = generatedRow("EndSoldierJump");
    ASSERT_NE(jump, nullptr);
    const int shown = control->getCurrentFrame();
    const WorldBox drawn =
        worldBoxOf(*soldier->graphic, testsupport::Ink::of(datagen::PictureProducer::frame(*jump, shown)));
    EXPECT_NEAR(drawn.bottom, FloorTop, Tolerance) << "frame " << shown << " of the jump";
}

INSTANTIATE_TEST_SUITE_P(Figures, StandingFiguresTest, ::testing::ValuesIn(Figures),
                         [](const ::testing::TestParamInfo<FigureRow>& info) { return std::string(info.param.name); });

/// The pictures each kind of figure judged by the end-to-end check can show, by its table: the pictures of the files
/// it loads, or the names its table gives. The figures without a body (the talking characters, the prisoners) are
/// not judged.
const std::map<std::string, std::vector<std::string>>& kindPictures()
{
    static const std::map<std::string, std::vector<std::string>> kinds = []()
    {
        const auto pictures = [](const std::vector<std::string>& files)
        {
            std::vector<std::string> names;
            for (const std::string& file : files)
                if (const datagen::AssetRow* row = datagen::AssetTable::standard().find(file);
                    row != nullptr && row->kind != datagen::AssetKind::Sound && row->kind != datagen::AssetKind::Music)
                    names.insert(names.end(), row->names.begin(), row->names.end());
            return names;
        };
        std::map<std::string, std::vector<std::string>> found = {
            {"PlayerScroll", pictures(PlayerScroll::assetFiles())},
            {"PlayerJail", PlayerJail::pictureNames()},
            {"Bandit", pictures(Bandit::assetFiles())},
            {"BanditIdle", pictures(BanditIdle::assetFiles())},
            {"WildBoar", pictures(WildBoar::assetFiles())},
            {"Rat", pictures(Rat::assetFiles())},
            {"EndSoldier", pictures(EndSoldier::assetFiles())},
            {"IceDragon", pictures(IceDragon::assetFiles())},
            {"CrystalDragon", CrystalDragon::pictureNames()},
            {"ChickUndead", ChickUndead::pictureNames()},
            {"Bat", {Bat::FlyAnimation, Bat::DeathAnimation}},
            {"Bee", pictures(Bee::assetFiles())},
            {"SpiderBomb", pictures(SpiderBomb::assetFiles())},
            {"SpiderCave", pictures(SpiderCave::assetFiles())},
            {"GiantSpider", pictures(GiantSpider::assetFiles())},
            {"Tentacle", pictures(Tentacle::assetFiles())},
            {"Boss", pictures(Boss::assetFiles())},
            {"MinionSorceress", MinionSorceress::pictureNames()},
            {"DemoniacGuard", pictures(DemoniacGuard::assetFiles())},
        };
        std::vector<std::string>& skeleton = found["Skeleton"];
        for (const int weapon : {Skeleton::Sword, Skeleton::Spear})
            for (const char* name :
                 {Skeleton::walkAnimation(weapon), Skeleton::strikeAnimation(weapon), Skeleton::deathAnimation(weapon)})
                skeleton.emplace_back(name);
        return found;
    }();
    return kinds;
}

using testsupport::hold;

/// A kind driven through what it does in its levels: the class of its figures and the drive, which makes them and
/// plays frames (FiguresFixture::play) while they walk, strike, are hit, jump, fall and die.
struct KindDrive
{
    const char* kind;
    std::function<void(FiguresFixture&)> drive;
};

std::ostream& operator<<(std::ostream& stream, const KindDrive& drive)
{
    return stream << drive.kind;
}

/// The body of figure put at (x, y), at rest.
void putBody(Entity& figure, float x, float y)
{
    kinra::PhysicObject* body = figure.bodies.front();
    body->setPosition(V(x, y), true);
    body->setLinearVelocity(V(0.f, 0.f));
}

/// The hero far to the right, then nearBy px to each side of the figure (where it draws its weapon and comes at
/// him), then beside it on each side (where it strikes), then far to the left: frames frames each.
void nearAndFar(FiguresFixture& test, const Entity& figure, float nearBy, int frames)
{
    const float x = figure.bodies.front()->getPosition().x;
    for (const float dx : {1000.f, nearBy, -nearBy, 60.f, -60.f, -1000.f})
    {
        test.heroAt(x + dx);
        test.play(frames);
    }
}

/// Kills a kind that dies through EnemyDeath: any hit is its death, which lasts 2.2 s at most.
void dies(FiguresFixture& test, Enemy& enemy)
{
    enemy.health = EnemyDeath::FullHealth - 1;
    test.play(100);
}

void driveBandit(FiguresFixture& test)
{
    auto* bandit = static_cast<Bandit*>(test.placed(new Bandit()));
    test.focus = bandit;
    test.play(40);
    nearAndFar(test, *bandit, 330.f, 60);
}

void driveTentBandit(FiguresFixture& test)
{
    test.makeFloor();
    auto* bandit = new BanditIdle(FigureX, FloorTop - 67.5f, 0.f);
    FiguresFixture::listed(bandit);
    test.focus = bandit;
    // A strike lasts 5.24 s.
    nearAndFar(test, *bandit, 300.f, 240);
    test.heroAt(FigureX + 150.f);
    test.play(240);
    test.heroAt(FigureX - 150.f);
    test.play(240);
}

void driveWildBoar(FiguresFixture& test)
{
    test.makeFloor();
    // Its charge runs while the hero is within the forest's stretch, into a wall.
    auto* boar = static_cast<WildBoar*>(FiguresFixture::listed(new WildBoar()));
    // Above the floor: a body in contact ends its run.
    putBody(*boar, 4850.f, FloorTop - 55.f);
    test.makeWall(4200.f);
    test.makeWall(5400.f);
    test.focus = boar;
    test.heroAt(6000.f);
    test.play(250);
    for (const float x : {5350.f, 4350.f, 5350.f})
    {
        test.heroAt(x);
        test.play(150);
    }
    dies(test, *boar);
}

void driveRat(FiguresFixture& test)
{
    auto* rat = static_cast<Rat*>(test.placed(new Rat()));
    test.focus = rat;
    test.heroAt(FigureX + 1000.f);
    test.play(200);
    for (const float dx : {250.f, -250.f, 250.f})
    {
        test.heroAt(rat->bodies.front()->getPosition().x + dx);
        test.play(80);
    }
    dies(test, *rat);
}

void driveEndSoldier(FiguresFixture& test)
{
    auto* soldier = static_cast<EndSoldier*>(test.placed(new EndSoldier()));
    test.focus = soldier;
    // Standing until it knows its ledge; then it walks the ledge's span, and jumps off it.
    test.heroAt(FigureX + 800.f);
    test.play(40);
    test.giveLedge(FigureX);
    for (const float dx : {-800.f, 800.f, 80.f, -80.f, 800.f})
    {
        test.heroAt(soldier->bodies.front()->getPosition().x + dx);
        test.play(120);
    }
}

void driveSkeleton(FiguresFixture& test)
{
    for (const int weapon : {Skeleton::Sword, Skeleton::Spear})
    {
        auto* skeleton = static_cast<Skeleton*>(test.placed(new Skeleton(weapon)));
        test.focus = skeleton;
        test.play(60);
        for (const float dx : {250.f, -250.f, 80.f, -80.f})
        {
            test.heroAt(skeleton->bodies.front()->getPosition().x + dx);
            test.play(120);
        }
        dies(test, *skeleton);
        test.play(20);
    }
}

void driveIceDragon(FiguresFixture& test)
{
    auto* dragon = static_cast<IceDragon*>(test.placed(new IceDragon()));
    test.focus = dragon;
    test.play(120);
    for (const float dx : {-250.f, 250.f, -100.f, 100.f, -250.f})
    {
        test.heroAt(dragon->bodies.front()->getPosition().x + dx);
        test.play(300);
    }
}

/// A patrol both ways.
void patrols(FiguresFixture& test, Enemy* walker)
{
    test.focus = walker;
    test.heroAt(FigureX + 1500.f);
    test.play(400);
}

void driveCrystalDragon(FiguresFixture& test)
{
    patrols(test, static_cast<Enemy*>(test.placed(new CrystalDragon())));
}

void driveChickUndead(FiguresFixture& test)
{
    auto* chick = static_cast<Enemy*>(test.placed(new ChickUndead()));
    patrols(test, chick);
    dies(test, *chick);
}

void driveBat(FiguresFixture& test)
{
    test.makeFloor();
    auto* bat = new Bat();
    FiguresFixture::listed(bat);
    putBody(*bat, FigureX, FloorTop - 300.f);
    bat->home = bat->bodies.front()->getPosition();
    test.focus = bat;
    for (const float dx : {150.f, -150.f, 150.f})
    {
        test.heroAt(FigureX + dx);
        test.play(200);
    }
    dies(test, *bat);
}

void driveBee(FiguresFixture& test)
{
    test.makeFloor();
    auto* bee = new Bee();
    FiguresFixture::listed(bee);
    putBody(*bee, FigureX, FloorTop - 300.f);
    test.focus = bee;
    test.heroAt(FigureX + 100.f);
    test.play(600);
}

void driveSpiderBomb(FiguresFixture& test)
{
    test.makeFloor();
    for (const float dx : {300.f, -300.f})
    {
        auto* bomb = new SpiderBomb(V(FigureX, FloorTop - 300.f), V(0.f, 0.f));
        FiguresFixture::listed(bomb);
        test.focus = bomb;
        test.heroAt(FigureX + dx);
        test.play(200);
    }
}

void driveCaveSpider(FiguresFixture& test)
{
    test.focus = caveSpider(test);
    test.heroAt(FigureX - 300.f);
    test.play(300);
}

void driveGiantSpider(FiguresFixture& test)
{
    test.makeFloor(SpiderArenaFloor);
    spiderFightState = 1;
    auto* spider = new GiantSpider();
    FiguresFixture::listed(spider);
    test.focus = spider;
    test.heroAt(3300.f, SpiderArenaFloor - 67.5f);
    test.play(60);
    spider->startEggPhase();
    test.play(150);
    spider->startWebPhase();
    test.play(100);
    spider->health -= 1;
    test.play(60);
    spider->health = 1;
    test.play(200);
}

void driveTentacle(FiguresFixture& test)
{
    test.makeFloor();
    auto* tentacle = new Tentacle(FigureX, FloorTop - 300.f, 101.f);
    GameManager::getInstance()->objects.push_back(tentacle);
    test.focus = tentacle;
    test.heroAt(FigureX - 150.f);
    // A whole cycle of 15.3 s.
    test.play(650);
}

void driveBoss(FiguresFixture& test)
{
    // A floor as high as the platforms the hero meets the mage from.
    test.makeFloor(420.f);
    LevelBoss::registerFightPairs();
    Boss* boss = Boss::getInstance();
    test.others.push_back(boss);
    test.focus = boss;
    // The mage casts by the hero's distance until his mana is spent, the demon strikes, charges and chases until it
    // comes back.
    for (const float dx : {900.f, 400.f, 150.f, -400.f, -900.f, 250.f, 700.f, -150.f})
    {
        test.heroAt(boss->bodies.front()->getPosition().x + dx, test.floorTop - 67.5f);
        test.play(300);
    }
    // Its death, which only the mage meets: the demise, then the level's end.
    for (int frame = 0; frame < 1000 && boss->phase <= 1; ++frame)
        test.play(1);
    boss->health = 0;
    test.play(18);
}

void driveMinionSorceress(FiguresFixture& test)
{
    test.makeFloor();
    for (const float dx : {400.f, -400.f})
    {
        auto* sorceress = new MinionSorceress();
        FiguresFixture::listed(sorceress);
        putBody(*sorceress, FigureX, FloorTop - 300.f);
        test.focus = sorceress;
        test.heroAt(FigureX + dx);
        test.play(200);
    }
}

void driveDemoniacGuard(FiguresFixture& test)
{
    kinra::PhysicManager::getInstance()->setGravity(V(0.f, 0.f));
    switchPlayerKind(GROUP_PRISON);
    auto* guard = new DemoniacGuard();
    FiguresFixture::listed(guard);
    placeEntity(guard, FigureX, 520.f, 0.f);
    guard->targetX = FigureX - 200.f;
    test.focus = guard;
    test.heroAt(FigureX + 1000.f, 600.f);
    test.play(100);
    for (const float dx : {200.f, -200.f, 40.f})
    {
        test.heroAt(guard->x + dx, 600.f);
        test.play(60);
    }
}

void drivePrisonHero(FiguresFixture& test)
{
    prisonHero(test);
    test.keepHeroAlive = false;
    // Walking both ways; striking still, a second strike queued after the first; striking while walking; walking with
    // the sword out; then still with it out until it is put away; then dying.
    test.play(20);
    test.play(40, {hold(0, 19, "R"), hold(20, 39, "L")});
    test.play(60);
    test.play(100, {hold(0, 0, "A"), hold(10, 10, "A")});
    test.play(60, {hold(0, 59, "R"), hold(5, 5, "A"), hold(30, 30, "A"), hold(35, 35, "A")});
    test.play(100, {hold(0, 0, "A"), hold(60, 99, "L")});
    test.play(480);
    currentPlayer()->health = 0;
    test.play(30);
}

const KindDrive Kinds[] = {
    {"Bandit", &driveBandit},
    {"BanditIdle", &driveTentBandit},
    {"WildBoar", &driveWildBoar},
    {"Rat", &driveRat},
    {"EndSoldier", &driveEndSoldier},
    {"Skeleton", &driveSkeleton},
    {"IceDragon", &driveIceDragon},
    {"CrystalDragon", &driveCrystalDragon},
    {"ChickUndead", &driveChickUndead},
    {"Bat", &driveBat},
    {"Bee", &driveBee},
    {"SpiderBomb", &driveSpiderBomb},
    {"SpiderCave", &driveCaveSpider},
    {"GiantSpider", &driveGiantSpider},
    {"Tentacle", &driveTentacle},
    {"Boss", &driveBoss},
    {"MinionSorceress", &driveMinionSorceress},
    {"DemoniacGuard", &driveDemoniacGuard},
    {"PlayerJail", &drivePrisonHero},
};

class FigureReachTest : public FiguresFixture, public ::testing::WithParamInterface<KindDrive>
{
protected:
    void loadResources() override { testsupport::registerEveryGenerated(); }
};

// Every picture the kind shows while it does what it does, every frame of it placed as the kind places it, lies within
// its row of the figures' table both ways, each row tight over its pictures; and each picture of its rows is shown.
TEST_P(FigureReachTest, EveryPictureItShowsLiesWithinItsRow)
{
    const KindDrive& kind = GetParam();
    sampler = std::make_unique<testsupport::FigureSampler>(kind.kind);
    kind.drive(*this);
    testsupport::expectRowsHold(kind.kind, sampler->widest());
}

// Every kind of the figures' table with a body is driven here (the side-view hero by HeroFiguresTest), and every kind
// whose pictures the completeness test reads.
TEST(FiguresTableTest, EveryKindWithABodyIsDriven)
{
    for (const figures::Figure& row : figures::table())
    {
        const std::string kind = row.kind;
        const bool driven =
            kind == "PlayerScroll" || std::any_of(std::begin(Kinds), std::end(Kinds),
                                                  [&kind](const KindDrive& drive) { return kind == drive.kind; });
        EXPECT_EQ(driven, kind != "Pnj" && kind != "Survivor") << row.name;
    }
    for (const KindDrive& drive : Kinds)
        EXPECT_EQ(kindPictures().count(drive.kind), 1u) << drive.kind;
}

INSTANTIATE_TEST_SUITE_P(Kinds, FigureReachTest, ::testing::ValuesIn(Kinds),
                         [](const ::testing::TestParamInfo<KindDrive>& info) { return std::string(info.param.kind); });

/// The side-view hero in the scroll world, his pictures at their generated sizes.
class HeroFiguresTest : public testsupport::ScrollWorld
{
protected:
    void loadResources() override { testsupport::registerEveryGenerated(); }

    /// Puts the hero at spot, his sword and bow as given.
    void at(Spot spot, int sword)
    {
        sampler.forget();
        setSword(sword);
        place(spot);
        sampler.forget();
    }

    /// 0: none; 1: sheathed; 2: drawn; his health whole, no hard landing holding him.
    void setSword(int sword)
    {
        hero->hasSword = sword > 0;
        hero->swordDrawn = sword > 1;
        hero->health = 3;
        hero->stuckTimer = 0.f;
    }

    /// Frames with the script's keys (and window events before the first), each drawn frame sampled as the end-to-end
    /// check judges it.
    void drive(const testsupport::InputScript& script, int frames, const std::vector<sf::Event>& events = {})
    {
        for (int frame = 0; frame < frames; ++frame)
        {
            Camera::getInstance()->setCenter(hero->body->getPosition());
            beforeUpdate = [this]() { sampler.afterDraw(); };
            tick(Dt, testsupport::actionsAt(script, frame), frame == 0 ? events : std::vector<sf::Event>());
            beforeUpdate = nullptr;
            sampler.afterUpdate();
        }
    }

    testsupport::FigureSampler sampler{"PlayerScroll"};
};

// Every picture the side-view hero shows while he walks, jumps, falls, lands hard, rolls, slides off a ledge, clings,
// climbs, strikes, draws and shoots his bow and dies lies within its row of the figures' table both ways.
TEST_F(HeroFiguresTest, EveryPictureHeShowsLiesWithinItsRow)
{
    hero->hasDoubleJump = true;
    for (int sword = 0; sword < 3; ++sword)
    {
        at(Spot::Floor, sword);
        drive({}, 20);
        setSword(sword);
        drive({hold(0, 29, "R"), hold(40, 69, "L")}, 80);
        setSword(sword);
        drive({hold(0, 0, "J"), hold(8, 8, "J")}, 60);
        setSword(sword);
        drive({hold(0, 10, "R"), hold(2, 2, "J"), hold(10, 10, "J")}, 60);
        setSword(sword);
        drive({hold(0, 40, "D")}, 50);
        setSword(sword);
        drive({hold(0, 30, "LD")}, 40);
        at(Spot::LedgeEdge, sword);
        drive({}, 60);
        at(Spot::OverShortDrop, sword);
        drive({}, 40);
        at(Spot::OverShaft, sword);
        drive({}, 120);
        at(Spot::BesideWall, sword);
        drive({hold(0, 59, "L")}, 80);
    }
    // The sword: a first strike with it sheathed, then with it drawn, a second strike during the first; standing,
    // then walking; then still with it drawn until it is put away.
    at(Spot::Floor, 1);
    drive({hold(0, 0, "A")}, 40);
    drive({hold(0, 0, "A"), hold(6, 6, "A")}, 40);
    at(Spot::Floor, 2);
    drive({hold(0, 0, "A")}, 40);
    at(Spot::Floor, 1);
    drive({}, 40);
    setSword(1);
    drive({hold(0, 39, "R"), hold(10, 10, "A")}, 40);
    drive({hold(0, 39, "L"), hold(10, 10, "A"), hold(16, 16, "A")}, 40);
    drive({}, 480);
    // Striking in the air, moving with no move across, facing each way: the walking strikes as wide as they draw.
    for (const bool left : {false, true})
        for (int sword = 1; sword < 3; ++sword)
        {
            at(Spot::Floor, sword);
            hero->facingLeft = left;
            drive({hold(0, 0, "J"), hold(4, 4, "A"), hold(10, 10, "A")}, 40);
        }
    // The bow: drawn standing and shot, then walking, toward the pointer.
    makeCurrentState();
    tick(0.f, {}, {testsupport::mouseMoved(900, 100)});
    at(Spot::Floor, 0);
    hero->hasBow = true;
    hero->arrows = 10;
    drive({hold(0, 30, "S")}, 60);
    // Walking with the bow: drawn while the shot is held (the pictures of the walk and of the drawing bow take turns),
    // ready once drawn while the button stays down, shot when it is let go.
    for (const char* way : {"R", "L"})
    {
        at(Spot::Floor, 0);
        drive({hold(0, 79, way), hold(0, 20, "S")}, 80, {testsupport::mousePressed(sf::Mouse::Right)});
        drive({hold(0, 19, way)}, 20, {testsupport::mouseReleased(sf::Mouse::Right)});
    }
    // The bow toward the pointer on each side: drawn in the air; drawn standing, the button kept down, then walking
    // off either way, and the shot once the button is let go.
    for (const int pointer : {900, 300})
    {
        at(Spot::Floor, 0);
        drive({hold(0, 0, "J"), hold(0, 10, "S")}, 30, {testsupport::mouseMoved(pointer, 100)});
        for (const char* way : {"R", "L"})
        {
            at(Spot::Floor, 0);
            drive({hold(0, 15, "S")}, 16, {testsupport::mousePressed(sf::Mouse::Right)});
            drive({hold(0, 2, way)}, 3);
            drive({hold(0, 9, way)}, 10, {testsupport::mouseReleased(sf::Mouse::Right)});
        }
    }
    // Climbing.
    at(Spot::ClimbingZone, 0);
    drive({hold(0, 20, "U"), hold(30, 50, "D")}, 60);
    // Dying.
    at(Spot::Floor, 0);
    hero->health = 0;
    drive({}, 60);
    testsupport::expectRowsHold("PlayerScroll", sampler.widest());
}

/// The character kinds of game/enemies and game/entities the end-to-end check does not judge by rows, and why.
const std::map<std::string, std::string> UnjudgedKinds = {
    {"Character", "the base; a plain character is a level's prop (the first level's wall, judged as a solid)"},
    {"Enemy", "a base"},
    {"PatrolWalker", "a base"},
    {"Player", "a base"},
    {"EntityJail", "the prison hero's base"},
    {"PlayerTop", "the hero of the maze and the mirror room, seen from above: not judged"},
    {"PlayerISO", "the village's hero: not judged"},
    {"Werewolf", "the maze's, seen from above: not judged"},
    {"Vampire", "the mirror room's, seen from above: not judged"},
    {"Guard_ISO", "the village's: not judged"},
    {"Pnj", "no body"},
    {"Survivor", "no body"},
};

// Every character kind of game/enemies and game/entities has its pictures read above (and rows), or is named as
// not judged, with why; so a new kind is held too.
TEST(FiguresTableTest, EveryCharacterKindIsJudgedOrSaysWhyNot)
{
    testsupport::KindBases bases;
    const std::filesystem::path source(KEOLI_SOURCE_DIR);
    testsupport::readKinds(source / "game" / "enemies", bases);
    testsupport::readKinds(source / "game" / "entities", bases);
    int kinds = 0;
    for (const auto& [name, parents] : bases)
    {
        if (!testsupport::derives(name, "Character", bases))
            continue;
        ++kinds;
        EXPECT_NE(kindPictures().count(name) == 1, UnjudgedKinds.count(name) == 1)
            << name << ": its pictures read above, or a line of the kinds not judged, and not both";
    }
    EXPECT_GT(kinds, 20) << "the headers were not read";
    for (const auto& [name, why] : UnjudgedKinds)
        EXPECT_EQ(bases.count(name), 1u) << name << " is no kind of the folders any more";
}

/// The bandit's pictures seen each as wide as its row, the strike moved dx px (behind the body when negative).
std::map<std::string, testsupport::Widest> banditSeen(float dx)
{
    std::map<std::string, testsupport::Widest> seen;
    for (const figures::Figure& row : figures::table())
        if (std::string(row.kind) == "Bandit")
            for (const std::string& picture : row.pictures)
            {
                testsupport::Widest& widest = seen[picture];
                widest.ink = row.ink;
                widest.body = row.body;
                widest.samples = 1;
                if (picture != "Bandit_Attaque")
                    continue;
                widest.ink.left = std::max(0.f, row.ink.left - dx);
                widest.ink.right = std::max(0.f, row.ink.right + dx);
                widest.body.left = std::max(0.f, row.body.left + dx);
                widest.body.right = std::max(0.f, row.body.right - dx);
            }
    return seen;
}

/// The failures the bandit's rows report on seen, in one text.
std::string banditFailures(const std::map<std::string, testsupport::Widest>& seen)
{
    ::testing::TestPartResultArray results;
    {
        const ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        testsupport::expectRowsHold("Bandit", seen);
    }
    std::string text;
    for (int i = 0; i < results.size(); ++i)
        text += std::string(results.GetTestPartResult(i).message()) + "\n";
    return text;
}

// A row holds its pictures tightly: the bandit's strike drawn 30 px behind its body, or 30 px ahead, fails its row.
TEST(FiguresTableTest, TheBanditsStrikeDrawnThirtyPxOutFailsItsRow)
{
    ASSERT_NE(figures::figureShowing("Bandit", "Bandit_Attaque"), nullptr);
    EXPECT_EQ(banditFailures(banditSeen(0.f)), "");
    EXPECT_NE(banditFailures(banditSeen(-30.f)).find("left ink beyond its row"), std::string::npos);
    EXPECT_NE(banditFailures(banditSeen(30.f)).find("right ink beyond its row"), std::string::npos);
}

// Every picture a kind's table can show has a row of the figures' table, or a line of its pictures no row judges,
// which names a picture of its table; no picture lies in two rows of its kind.
TEST(FiguresTableTest, EveryPictureAKindCanShowHasARow)
{
    for (const auto& [kind, pictures] : kindPictures())
    {
        for (const std::string& picture : pictures)
        {
            const bool unjudged =
                std::any_of(figures::unjudged().begin(), figures::unjudged().end(),
                            [&](const figures::Unjudged& row) { return kind == row.kind && picture == row.picture; });
            EXPECT_NE(figures::figureShowing(kind, picture) != nullptr, unjudged)
                << kind << " " << picture << ": a row, or a line of the unjudged pictures saying why, and not both";
        }
    }
    for (const figures::Unjudged& row : figures::unjudged())
    {
        const auto kind = kindPictures().find(row.kind);
        ASSERT_NE(kind, kindPictures().end()) << row.kind;
        EXPECT_NE(std::find(kind->second.begin(), kind->second.end(), row.picture), kind->second.end())
            << row.kind << " " << row.picture << ": not a picture of its table";
    }
    for (const figures::Figure& row : figures::table())
        for (const std::string& picture : row.pictures)
            EXPECT_EQ(figures::figureShowing(row.kind, picture), &row) << row.kind << " " << picture << " in two rows";
}

} // namespace
