// Every figure that stands or walks on the ground, built as the game builds it with the generated pictures' sizes:
// the lowest drawn row of every frame of its standing and walking pictures, as the generator draws them, meets its
// ground within 3 px. The ground is the floor the figure's body rests on, its body's bottom for a body the game holds
// up without gravity, or, for a figure that no body holds, the designed ground under the place its level gives it.
// Where a body holds it, the body lies under the figure: from its feet, no higher than its head, within its width. A
// flying figure has no ground: its body lies within its figure on every side.
#include "tests/shared/StandingFigures.h"
#include "Core/DataManager.h"
#include "Physics/BoundingConvex.h"
#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicManager.h"
#include "datagen/AssetTable.h"
#include "datagen/PictureProducer.h"
#include "datagen/levels/LevelLayout.h"
#include "game/common/ProgramState.h"
#include "game/enemies/Bandit.h"
#include "game/enemies/BanditIdle.h"
#include "game/enemies/Bat.h"
#include "game/enemies/Boss.h"
#include "game/enemies/ChickUndead.h"
#include "game/enemies/CrystalDragon.h"
#include "game/enemies/DemoniacGuard.h"
#include "game/enemies/EndSoldier.h"
#include "game/enemies/GiantSpider.h"
#include "game/enemies/IceDragon.h"
#include "game/enemies/Rat.h"
#include "game/enemies/Skeleton.h"
#include "game/enemies/SpiderBomb.h"
#include "game/enemies/SpiderCave.h"
#include "game/enemies/WildBoar.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/Player.h"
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
#include "support/GeneratedPictures.h"
#include "support/Ink.h"
#include "support/LevelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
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

class StandingFiguresTest;

/// One kind of standing figure: its row of the standing figures' table (its pictures, their reach beyond its body, an
/// open fault, whether it flies) and how the test makes it.
struct FigureRow
{
    /// Its row's name in the table.
    const char* name;
    /// The files its kind loads (full data paths), registered with the generated pictures' sizes before it is made.
    std::function<std::vector<std::string>()> files;
    /// Builds it as the game does and returns it; the game manager's lists, a level or the registries own it.
    std::function<Entity*(StandingFiguresTest&)> make;
    /// The y of its ground, once it has settled.
    std::function<float(StandingFiguresTest&, const Entity&)> ground;

    /// Its row of the table (a row the test has no table row for fails in figure()).
    const figures::StandingFigure& figure() const
    {
        static const figures::StandingFigure none{"", "", {}, {}};
        const figures::StandingFigure* row = figures::standingFigure(name);
        EXPECT_NE(row, nullptr) << name << " has no row in the standing figures' table";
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

class StandingFiguresTest : public testsupport::LevelFixture, public ::testing::WithParamInterface<FigureRow>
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
        if (const auto* spider = dynamic_cast<const GiantSpider*>(&figure))
            return spider->body.object;
        return figure.bodies.empty() ? nullptr : figure.bodies.front();
    }

    /// The bottom of the figure's main body.
    static float bodyBottom(const Entity& figure)
    {
        const kinra::PhysicObject* body = mainBody(figure);
        return body->getPosition().y + testsupport::boundingSize(body).y / 2.f;
    }

    std::unique_ptr<Entity> floor;
    float floorTop = FloorTop;

protected:
    void TearDown() override
    {
        floor.reset();
        LevelFixture::TearDown();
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
float onTheFloor(StandingFiguresTest& test, const Entity& figure)
{
    EXPECT_NEAR(StandingFiguresTest::bodyBottom(figure), test.floorTop, 2.f) << "the body does not rest on the floor";
    return test.floorTop;
}

float underTheBody(StandingFiguresTest&, const Entity& figure)
{
    return StandingFiguresTest::bodyBottom(figure);
}

/// The designed ground of a level's layout under the figure's place, below its picture's top.
std::function<float(StandingFiguresTest&, const Entity&)> designedGround(const char* layoutName)
{
    return [layoutName](StandingFiguresTest&, const Entity& figure)
    {
        const datagen::LevelLayout layout = datagen::LevelLayout::of(layoutName);
        return designedGroundBelow(layout, figure.x, placementOf(*figure.graphic).top);
    };
}

/// The prisoners stand in their cells' doors, at the foot of the prison's back wall.
float atTheBackWallsFoot(StandingFiguresTest&, const Entity&)
{
    const datagen::LevelLayout layout = datagen::LevelLayout::of("level3");
    for (const datagen::GroundRect& rect : layout.rects())
        if (rect.id == "backWall")
            return rect.y + rect.height;
    ADD_FAILURE() << "the prison has no back wall";
    return 0.f;
}

Entity* sideViewHero(StandingFiguresTest& test)
{
    test.makeFloor();
    Player* hero = currentPlayer();
    placePlayer(hero, FigureX, FloorTop - 300.f, 0.f);
    return hero;
}

Entity* prisonHero(StandingFiguresTest&)
{
    kinra::PhysicManager::getInstance()->setGravity(V(0.f, 0.f));
    switchPlayerKind(GROUP_PRISON);
    Player* hero = currentPlayer();
    placePlayer(hero, FigureX, 600.f, 100.f);
    return hero;
}

/// The boss turned into the demon, with its mana to come back for longer than it takes to fall onto the floor from
/// its spot; the fight's pairs as its level makes them.
Entity* demon(StandingFiguresTest& test)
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
Entity* mage(StandingFiguresTest& test)
{
    test.makeFloor();
    LevelBoss::registerFightPairs();
    return Boss::getInstance();
}

Entity* firstLevelCharacter(StandingFiguresTest& test, Pnj* Level1::*character)
{
    testsupport::registerFirstLevelPictures();
    GameManager::getInstance()->checkpoint = 0;
    return test.buildLevel<Level1>("level1", STATE_LEVEL1)->*character;
}

Level2Forest* forest(StandingFiguresTest& test)
{
    return test.buildLevel<Level2Forest>("level2-1", STATE_LEVEL2_FOREST);
}

Entity* prisoner(StandingFiguresTest& test)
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

Entity* tentBandit(StandingFiguresTest& test)
{
    forest(test);
    return character<BanditIdle>();
}

/// The cave's small spider with the hero in its range, so that it keeps the sprite it draws: out of range it makes a
/// new one every update, after the frame's drawing.
Entity* caveSpider(StandingFiguresTest& test)
{
    test.makeFloor();
    auto* spider = new SpiderCave();
    placeEntity(spider, FigureX, FloorTop - 200.f, 0.f);
    return StandingFiguresTest::listed(spider);
}

/// The cave's large spider worn down to its last point: it falls onto its arena's floor and lies there stunned.
Entity* stunnedSpider(StandingFiguresTest& test)
{
    test.makeFloor(SpiderArenaFloor);
    spiderFightState = 1;
    auto* spider = new GiantSpider();
    spider->health = 1;
    spider->previousHealth = 1;
    return StandingFiguresTest::listed(spider);
}

const FigureRow Figures[] = {
    {"SideViewHero", nullptr, &sideViewHero, &onTheFloor},
    {"PrisonHero", nullptr, &prisonHero, &underTheBody},
    {"Bandit", &Bandit::assetFiles, [](StandingFiguresTest& test) { return test.placed(new Bandit()); }, &onTheFloor},
    {"TentBandit", &BanditIdle::assetFiles, &tentBandit, designedGround("level2-1")},
    {"WildBoar", &WildBoar::assetFiles, [](StandingFiguresTest& test) { return test.placed(new WildBoar()); },
     &underTheBody},
    {"Rat", &Rat::assetFiles, [](StandingFiguresTest& test) { return test.placed(new Rat()); }, &onTheFloor},
    {"EndSoldier", &EndSoldier::assetFiles, [](StandingFiguresTest& test) { return test.placed(new EndSoldier()); },
     &onTheFloor},
    {"Skeleton", nullptr, [](StandingFiguresTest& test) { return test.placed(new Skeleton(Skeleton::Sword)); },
     &onTheFloor},
    {"IceDragon", &IceDragon::assetFiles, [](StandingFiguresTest& test) { return test.placed(new IceDragon()); },
     &onTheFloor},
    {"CrystalDragon", nullptr, [](StandingFiguresTest& test) { return test.placed(new CrystalDragon()); }, &onTheFloor},
    {"SpiderBomb", &SpiderBomb::assetFiles,
     [](StandingFiguresTest& test)
     {
         test.makeFloor();
         return StandingFiguresTest::listed(new SpiderBomb(V(FigureX, FloorTop - 100.f), V(0.f, 0.f)));
     },
     &onTheFloor},
    {"SpiderEgg", &SpiderBomb::assetFiles,
     [](StandingFiguresTest& test)
     {
         test.makeFloor();
         return StandingFiguresTest::listed(new SpiderBomb(V(FigureX, FloorTop - 100.f), V(0.f, 0.f)));
     },
     &underTheBody},
    {"Bat", nullptr,
     [](StandingFiguresTest& test)
     {
         test.makeFloor();
         auto* bat = new Bat();
         placeEntity(bat, FigureX, FloorTop - 400.f, 0.f);
         bat->home = bat->bodies.front()->getPosition();
         return StandingFiguresTest::listed(bat);
     },
     &underTheBody},
    {"ChickUndead", nullptr, [](StandingFiguresTest& test) { return test.placed(new ChickUndead()); }, &underTheBody},
    {"CaveSpider", &SpiderCave::assetFiles, &caveSpider, &underTheBody},
    {"StunnedGiantSpider", &GiantSpider::assetFiles, &stunnedSpider, &onTheFloor},
    {"Demon", &Boss::assetFiles, &demon, &onTheFloor},
    {"Mage", &Boss::assetFiles, &mage, &underTheBody},
    {"DemoniacGuard", &DemoniacGuard::assetFiles,
     [](StandingFiguresTest&)
     {
         kinra::PhysicManager::getInstance()->setGravity(V(0.f, 0.f));
         auto* guard = new DemoniacGuard();
         placeEntity(guard, FigureX, 520.f, 0.f);
         return StandingFiguresTest::listed(guard);
     },
     &underTheBody},
    {"OldLady", nullptr, [](StandingFiguresTest& test) { return firstLevelCharacter(test, &Level1::oldLady); },
     designedGround("level1")},
    {"Blacksmith", nullptr, [](StandingFiguresTest& test) { return firstLevelCharacter(test, &Level1::blacksmithNpc); },
     designedGround("level1")},
    {"Veterans", nullptr, [](StandingFiguresTest& test) { return firstLevelCharacter(test, &Level1::veterans); },
     designedGround("level1")},
    {"Peasant", nullptr, [](StandingFiguresTest& test) -> Entity* { return forest(test)->peasant; },
     designedGround("level2-1")},
    {"Prisoner", nullptr, &prisoner, &atTheBackWallsFoot},
};

// Every row of the standing figures' table is built here.
TEST(StandingFiguresTableTest, EveryRowOfTheTableIsBuilt)
{
    for (const figures::StandingFigure& figure : figures::standingFigures())
        EXPECT_TRUE(std::any_of(std::begin(Figures), std::end(Figures),
                                [&figure](const FigureRow& row) { return std::string(row.name) == figure.name; }))
            << figure.name;
}

TEST_P(StandingFiguresTest, EveryStandingAndWalkingFrameMeetsItsGround)
{
    const FigureRow& row = GetParam();
    if (row.figure().flies)
        GTEST_SKIP() << row.name << " flies: it has no ground";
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

// Where the figure is drawn its body is, and nowhere else: in every standing and walking frame, the body's bottom
// meets the figure's lowest drawn row, its top is no higher than the figure's top drawn row and its box lies inside
// the figure's drawn columns, so a stroke at the figure hits and a stroke beside or above it misses; and the figure
// reaches beyond its body by no more than its row's reach (the bound the end-to-end check holds the running game to).
TEST_P(StandingFiguresTest, TheBodyLiesUnderTheFigure)
{
    const FigureRow& row = GetParam();
    const figures::StandingFigure& figure = row.figure();
    Entity* entity = settled(row);
    ASSERT_NE(entity, nullptr);
    const kinra::PhysicObject* body = mainBody(*entity);
    if (body == nullptr)
        GTEST_SKIP() << row.name << " has no body";
    const kinra::Vector2<float> centre = body->getPosition();
    const kinra::Vector2<float> size = testsupport::boundingSize(body);
    const WorldBox box{centre.x - size.x / 2.f, centre.x + size.x / 2.f, centre.y - size.y / 2.f,
                       centre.y + size.y / 2.f};
    // The reach as the figure faces now.
    const bool facesLeft = entity->graphic->isFlipX();
    const float reach[] = {figure.reach.top, facesLeft ? figure.reach.right : figure.reach.left,
                           facesLeft ? figure.reach.left : figure.reach.right,
                           figure.flies ? figure.reach.bottom : Tolerance};
    std::ostringstream open;
    for (const std::string& name : figure.pictures)
    {
        const datagen::AssetRow* picture = generatedRow(name);
        ASSERT_NE(picture, nullptr) << name;
        // Each frame's figure against the body (px): its feet below the body's bottom, its top above the body's,
        // its left and right edges beyond the body's; a negative figure is the fault, and so is one beyond the reach.
        std::ostringstream feet, tops, lefts, rights;
        float worstFeet = 0.f;
        float fewest = 0.f;
        float widest[] = {0.f, 0.f, 0.f, 0.f};
        for (const testsupport::Ink& ink : inkOfFrames(*picture))
        {
            const WorldBox drawn = worldBoxOf(*entity->graphic, ink);
            const float margins[] = {box.top - drawn.top, box.left - drawn.left, drawn.right - box.right,
                                     figure.flies ? drawn.bottom - box.bottom : 0.f};
            feet << " " << drawn.bottom - box.bottom;
            tops << " " << margins[0];
            lefts << " " << margins[1];
            rights << " " << margins[2];
            if (!figure.flies)
                worstFeet = std::max(worstFeet, std::fabs(drawn.bottom - box.bottom));
            fewest = std::min({fewest, margins[0], margins[1], margins[2], margins[3]});
            for (int side = 0; side < 4; ++side)
                widest[side] = std::max(widest[side], margins[side]);
        }
        EXPECT_LE(worstFeet, Tolerance) << name << ", each frame's feet below the body's bottom:" << feet.str();
        const std::string margins = name + (facesLeft ? " (facing left)" : "") +
                                    ", each frame's drawn top above the body's top:" + tops.str() +
                                    "; its left edge left of the body's:" + lefts.str() +
                                    "; its right edge right of the body's:" + rights.str() +
                                    (figure.flies ? "; its bottom edge below the body's:" + feet.str() : "");
        for (int side = 0; side < 4; ++side)
            EXPECT_LE(widest[side], reach[side]) << "beyond the row's reach; " << margins;
        if (figure.openFault == nullptr)
            EXPECT_GE(fewest, 0.f) << margins;
        else if (fewest < 0.f)
            open << "\n" << margins;
        else
            ADD_FAILURE() << margins << "\nthe open fault is gone: drop its note (" << figure.openFault << ")";
    }
    if (!open.str().empty() && !HasFailure())
        GTEST_SKIP() << "open fault: " << figure.openFault << open.str();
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

} // namespace
