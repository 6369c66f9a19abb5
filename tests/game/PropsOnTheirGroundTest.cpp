// Every prop a level stands on its ground, built as the game builds it with the generated pictures' sizes: the
// lowest drawn row of its picture, as the generator draws it (every frame of an animation), lies within 3 px of the
// ground under it. The ground is the top of the level's collider under the prop (the designed ground), or for a
// prop that is a collider itself (the cave's arena wall, and its gates, drawn behind the ground with their feet in the
// floor) its own collider's bottom, its drawn top then on the collider's top too. A wall closing a gap (the first
// level's breakable wall) has its drawn top on its body's top (an animation's first frame). A prop that is a wall (the
// breakable wall, the arena wall) is drawn over its body's width: its drawn left and right lie within 3 px of its
// body's sides (an animation's first frame). A prop that floats, rolls or hangs on its body (the river's log and plank,
// the cave's elevator, rock and planks) has no ground: its drawn top and sides are its body's (a turned body's
// corners'); the mine's boulder's drawn bottom is its body's too, and once fallen its floor's. The mine's beams stand
// from their gallery's ceiling to its floor, and are drawn where the sword breaks them. The dragon skull's pictures lie
// over its collider, a pentagon, facing as it does: within 3 px of its sides, its floor and its slanted top at every
// column. A broken prop whose body goes (the breakable wall, the skull) ends on a low pile on its floor.
#include "Core/DataManager.h"
#include "Physics/BoundingConvex.h"
#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicManager.h"
#include "Physics/Sensor.h"
#include "datagen/AssetTable.h"
#include "datagen/PictureProducer.h"
#include "datagen/levels/LevelLayout.h"
#include "game/common/ProgramState.h"
#include "game/enemies/GiantSpider.h"
#include "game/entities/Character.h"
#include "game/entities/Mine.h"
#include "game/entities/Objects_Inventory.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerScroll.h"
#include "game/entities/Pnj.h"
#include "game/entities/Trunks.h"
#include "game/levels/Level1.h"
#include "game/levels/Level2Cave.h"
#include "game/levels/Level3Prison.h"
#include "game/levels/LevelKit.h"
#include "game/levels/cave/CaveElevator.h"
#include "game/levels/cave/CavePlanks.h"
#include "game/levels/cave/GatesAndKey.h"
#include "game/levels/cave/LeverAndPlate.h"
#include "game/levels/cave/RollingRock.h"
#include "game/levels/cave/SpiderArena.h"
#include "game/levels/level1/DragonSkull.h"
#include "game/levels/level1/Drawbridge.h"
#include "game/levels/level1/MineHandOff.h"
#include "game/states/GameManager.h"
#include "graphics/Sprite.h"
#include "levels/support/FirstLevelFixture.h"
#include "support/GeneratedPictures.h"
#include "support/GeneratedSizesFixture.h"
#include "support/Ink.h"
#include "support/PaintedGround.h"
#include "support/LevelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{

using testsupport::generatedRow;
using testsupport::inkOfFrames;
using testsupport::Placement;
using testsupport::placementOf;
using testsupport::registerGenerated;
using testsupport::worldPointsOf;

/// A prop's drawn base (and a collider's drawn top) may be this far from its ground.
constexpr float PropTolerance = 3.f;
/// A broken prop's last frame stands no higher above its floor (px): a third of the hero's 135-px height, below his
/// knees, so that nothing seems to stand where no body stops him (a fifth of the breakable wall's 225-px face).
constexpr float PileHeight = 45.f;

class PropsOnTheirGroundTest;

/// A sprite the level draws for a prop, and the generated picture it shows.
struct DrawnProp
{
    const ombel::Sprite* sprite;
    std::string picture;
    /// The ground under it, and for a prop that is a collider the collider's top (NaN otherwise).
    float ground;
    float top = NAN;
    /// For a wall, its body's left and right sides (NaN otherwise).
    float left = NAN;
    float right = NAN;
    /// It falls apart and is gone: its last frame is empty.
    bool gone = false;
};

/// The prop's body's top and sides.
void withBodyOf(DrawnProp& prop, const kinra::PhysicObject* body)
{
    const kinra::Vector2<float> size = testsupport::boundingSize(body);
    prop.top = body->getPosition().y - size.y / 2.f;
    prop.left = body->getPosition().x - size.x / 2.f;
    prop.right = body->getPosition().x + size.x / 2.f;
}

/// The box of a turned body's corners: its top and sides.
void withTurnedBodyOf(DrawnProp& prop, const kinra::PhysicObject* body)
{
    kinra::BoundingShape* shape = nullptr;
    body->getBoundingShapeTo(shape);
    std::vector<kinra::Vector2<float>> corners;
    if (const kinra::BoundingConvex* convex = kinra::BoundingConvex::asConvex(shape))
        convex->getWorldPoints(corners);
    if (corners.empty())
        return;
    prop.top = prop.left = INFINITY;
    prop.right = -INFINITY;
    for (const kinra::Vector2<float>& corner : corners)
    {
        prop.top = std::min(prop.top, corner.y);
        prop.left = std::min(prop.left, corner.x);
        prop.right = std::max(prop.right, corner.x);
    }
}

struct PropRow
{
    const char* name;
    /// Builds the level as the game does (and brings the prop about) and returns the prop's sprites.
    std::function<std::vector<DrawnProp>(PropsOnTheirGroundTest&)> make;
};

std::ostream& operator<<(std::ostream& stream, const PropRow& row)
{
    return stream << row.name;
}

/// The highest top of a level's designed ground under x at or below y; the world's height where there is none.
float designedGroundBelow(const char* section, float x, float y)
{
    const datagen::LevelLayout layout = datagen::LevelLayout::of(section);
    float top = static_cast<float>(layout.worldHeight());
    for (const datagen::GroundRect& rect : layout.rects())
        if (x >= rect.x && x < rect.x + rect.width && rect.y >= y)
            top = std::min(top, rect.y);
    return top;
}

/// The lowest underside of a level's designed ground over x at or above y; NaN where there is none.
float designedCeilingAbove(const char* section, float x, float y)
{
    const datagen::LevelLayout layout = datagen::LevelLayout::of(section);
    float ceiling = NAN;
    for (const datagen::GroundRect& rect : layout.rects())
        if (x >= rect.x && x < rect.x + rect.width && rect.y + rect.height <= y)
            ceiling = std::isnan(ceiling) ? rect.y + rect.height : std::max(ceiling, rect.y + rect.height);
    return ceiling;
}

/// The designed ground of section under the sprite's middle, below its picture's top.
DrawnProp onDesignedGround(const char* section, const ombel::Sprite* sprite, const std::string& picture)
{
    const kinra::Vector2<int> size = sprite->getDimensions();
    const float middle = sprite->getPosition(1).x + (0.5f - sprite->getRelativeOrigin().x) *
                                                        static_cast<float>(size.x) * std::fabs(sprite->getScale().x);
    return DrawnProp{sprite, picture, designedGroundBelow(section, middle, placementOf(*sprite).top)};
}

class PropsOnTheirGroundTest : public testsupport::GeneratedSizesFixture, public ::testing::WithParamInterface<PropRow>
{
public:
    /// The next count draws of gameRand() alternate between 0 and 1 (then rand() again), whatever the tests before
    /// left in rand()'s state: things a level draws one after another (the river's trunks) take both kinds.
    void alternateDraws(int count)
    {
        scriptedRand.clear();
        for (int i = 0; i < count; ++i)
            scriptedRand.push_back(i % 2);
    }
    /// Forgets the draws left.
    void endScriptedDraws() { scriptedRand.clear(); }
};

template <typename Fixture>
Level1* firstLevel(Fixture& test)
{
    GameManager::getInstance()->checkpoint = 0;
    return test.template buildLevel<Level1>("level1", STATE_LEVEL1);
}

std::vector<DrawnProp> unlitCampFire(PropsOnTheirGroundTest& test)
{
    Level1* level = firstLevel(test);
    level->campFire->update();
    return {onDesignedGround("level1", level->campFireSprite, "CampFire")};
}

std::vector<DrawnProp> burningCampFire(PropsOnTheirGroundTest& test)
{
    firstLevel(test);
    std::vector<DrawnProp> props;
    for (Entity* object : GameManager::getInstance()->objects)
        if (object->graphic != nullptr && object->graphic->getAnimationName() == "campfire")
        {
            object->update();
            props.push_back(onDesignedGround("level1", object->graphic, "campfire"));
        }
    EXPECT_EQ(props.size(), 1u) << "one burning fire";
    return props;
}

/// The dragon's skull lying on its shelf, whole.
std::vector<DrawnProp> dragonSkull(PropsOnTheirGroundTest& test)
{
    return {onDesignedGround("level1", firstLevel(test)->skull->sprite, "Crane0")};
}

/// The skull crumbling once its strength is gone (its collider out of the level's).
std::vector<DrawnProp> crumblingSkull(PropsOnTheirGroundTest& test)
{
    DragonSkull& skull = *firstLevel(test)->skull;
    skull.hits = 0;
    skull.update();
    EXPECT_EQ(skull.sprite->getAnimationName(), "Anim_Skull") << "the skull does not crumble";
    return {onDesignedGround("level1", skull.sprite, "Anim_Skull")};
}

/// The object the blacksmith adds when his talk stands at box, the hero beside him holding item.
Entity* addedByTheBlacksmith(PropsOnTheirGroundTest& test, int item, int box)
{
    Level1* level = firstLevel(test);
    Pnj* smith = level->blacksmithNpc;
    placePlayer(currentPlayer(), smith->x, smith->y, 0.f);
    currentPlayer()->addItem(item);
    smith->current = box;
    smith->lastIndex = box - 1;
    const std::vector<Entity*>& objects = GameManager::getInstance()->objects;
    const std::size_t before = objects.size();
    smith->update();
    EXPECT_EQ(objects.size(), before + 1) << "the blacksmith adds nothing";
    if (objects.size() != before + 1)
        return nullptr;
    objects.back()->update();
    return objects.back();
}

/// The fire the blacksmith lights with the flint, on box 6.
std::vector<DrawnProp> litCampFire(PropsOnTheirGroundTest& test)
{
    const Entity* fire = addedByTheBlacksmith(test, Objects_Inventory::Flint, 6);
    if (fire == nullptr)
        return {};
    return {onDesignedGround("level1", fire->graphic, "campfire")};
}

/// The roast on its spit the blacksmith puts by the fire once given the small animal.
std::vector<DrawnProp> roast(PropsOnTheirGroundTest& test)
{
    const Entity* roast = addedByTheBlacksmith(test, Objects_Inventory::SmallAnimal, 10);
    if (roast == nullptr)
        return {};
    return {onDesignedGround("level1", roast->graphic, "Orop")};
}

/// The tunnel's breakable wall, from its body's top (the tunnel's rock) down to the tunnel's floor.
DrawnProp tunnelWall(Character* wall, const std::string& picture)
{
    wall->update();
    DrawnProp prop = onDesignedGround("level1", wall->graphic, picture);
    withBodyOf(prop, wall->bodies[0]);
    return prop;
}

std::vector<DrawnProp> standingWall(PropsOnTheirGroundTest& test)
{
    return {tunnelWall(firstLevel(test)->wall, "Wall_lvl1_f")};
}

/// The wall breaking under the sword: every frame of its animation.
std::vector<DrawnProp> breakingWall(PropsOnTheirGroundTest& test)
{
    Character* wall = firstLevel(test)->wall;
    kinra::Sensor* sword =
        LevelKit::makeSensor(LevelKit::circle(10.f), {wall->bodies[0]->getPosition(), PhysicsGroup::PlayerSword});
    Level1::onWallHit(wall->bodies[0], sword);
    releaseBody(sword);
    EXPECT_EQ(wall->health, 0) << "the sword does not break the wall";
    return {tunnelWall(wall, "Wall_lvl1")};
}

/// The drawbridge standing, before the ice block falls: its plank drawn over its body, up from the cave's floor.
std::vector<DrawnProp> drawbridge(PropsOnTheirGroundTest& test)
{
    Level1* level = firstLevel(test);
    level->bridge->plank->update();
    DrawnProp prop = onDesignedGround("level1", level->bridge->sprite, "Bridge");
    withBodyOf(prop, level->bridge->collider);
    return {prop};
}

/// The mine's beams, each standing in its gallery: from the rock's underside over it (within the tolerance below its
/// drawn top) down to the gallery's floor.
std::vector<DrawnProp> mineBeams(PropsOnTheirGroundTest& test)
{
    Mine& mine = firstLevel(test)->mine->mine();
    std::vector<DrawnProp> props;
    for (const MineBeam& beam : mine.beams)
    {
        beam.entity->update();
        DrawnProp prop = onDesignedGround("level1", beam.sprite, "POUTRE");
        prop.top = designedCeilingAbove("level1", beam.entity->x, placementOf(*beam.sprite).top + PropTolerance);
        props.push_back(prop);
    }
    return props;
}

/// The mine's boulder, resting in its slot or fallen onto the top gallery's east floor: drawn over its body, its drawn
/// top, sides and bottom its body's.
DrawnProp mineBoulder(PropsOnTheirGroundTest& test, bool fallen)
{
    Mine& mine = firstLevel(test)->mine->mine();
    if (fallen)
    {
        mine.rockState = 1;
        for (int frame = 0; frame < 400 && mine.rockState == 1; ++frame)
            mine.updateRock(0.025f);
        EXPECT_EQ(mine.rockState, 2) << "the boulder does not come down";
    }
    DrawnProp prop{mine.rock->graphic, "roche_mine8", NAN};
    withBodyOf(prop, mine.rockCollider);
    prop.ground = mine.rockCollider->getPosition().y + testsupport::boundingSize(mine.rockCollider).y / 2.f;
    if (fallen)
    {
        EXPECT_NEAR(prop.ground, designedGroundBelow("level1", mine.rockCollider->getPosition().x, prop.top),
                    PropTolerance)
            << "the fallen boulder does not rest on the top gallery's floor";
    }
    return prop;
}

std::vector<DrawnProp> restingMineBoulder(PropsOnTheirGroundTest& test)
{
    return {mineBoulder(test, false)};
}

std::vector<DrawnProp> fallenMineBoulder(PropsOnTheirGroundTest& test)
{
    return {mineBoulder(test, true)};
}

/// The river's floating log and plank, one of each: held up by their bodies, drawn over them from end to end, their
/// drawn tops on their bodies' tops, where the hero stands.
std::vector<DrawnProp> riverTrunks(PropsOnTheirGroundTest& test)
{
    // More than the level's draws up to its last trunk, one after another.
    test.alternateDraws(1000);
    firstLevel(test);
    test.endScriptedDraws();
    std::vector<DrawnProp> props;
    bool shown[2] = {false, false};
    for (Entity* object : GameManager::getInstance()->objects)
    {
        const auto* trunk = dynamic_cast<const Trunks*>(object);
        const int kind = trunk != nullptr && trunk->kind == 1.f ? 1 : 0;
        if (trunk == nullptr || shown[kind])
            continue;
        shown[kind] = true;
        object->update();
        DrawnProp prop{object->graphic, kind == 1 ? "Trunk" : "Wood", NAN};
        withBodyOf(prop, object->bodies[0]);
        props.push_back(prop);
    }
    EXPECT_TRUE(shown[0] && shown[1]) << "the river has no log or no plank";
    return props;
}

Level2Cave* cave(PropsOnTheirGroundTest& test)
{
    return test.buildLevel<Level2Cave>("level2-2", STATE_LEVEL2_CAVE);
}

/// The gates closed, drawn over their bodies behind the ground: from their tops, under the rock they rise into, down
/// to their feet, hidden in the floor.
std::vector<DrawnProp> caveGates(PropsOnTheirGroundTest& test)
{
    Level2Cave* level = cave(test);
    GatesAndKey& gates = level->gatesAndKey();
    gates.update(level->leverAndPlate());
    std::vector<DrawnProp> props = {{gates.keyGateSprite(), "Gate", NAN}, {gates.leverGateSprite(), "Gate_tall", NAN}};
    const kinra::ColliderObject* bodies[] = {gates.keyGate(), gates.leverGate()};
    for (std::size_t i = 0; i < props.size(); ++i)
    {
        props[i].top = bodies[i]->getPosition().y - testsupport::boundingSize(bodies[i]).y / 2.f;
        props[i].ground = bodies[i]->getPosition().y + testsupport::boundingSize(bodies[i]).y / 2.f;
    }
    return props;
}

std::vector<DrawnProp> caveLever(PropsOnTheirGroundTest& test)
{
    return {onDesignedGround("level2-2", cave(test)->leverAndPlate().sprite(), "Levier_Ferme")};
}

/// The elevator's platform at the shaft's foot, drawn over its body; the rolling rock resting at its start, drawn
/// over its kill zone around its round body: neither has ground, their drawn tops and sides are their bodies'.
std::vector<DrawnProp> caveMovingProps(PropsOnTheirGroundTest& test)
{
    Level2Cave* level = cave(test);
    DrawnProp platform{level->elevator().platformSprite(), "Plateforme", NAN};
    withBodyOf(platform, level->elevator().platform());
    DrawnProp rock{level->rock().sprite(), "Rocher", NAN};
    withBodyOf(rock, level->rock().killZone());
    return {platform, rock};
}

/// The planks across the cave's shaft, turned as their bodies are and drawn over them; each falls apart and is gone.
std::vector<DrawnProp> cavePlanks(PropsOnTheirGroundTest& test)
{
    Level2Cave* level = cave(test);
    std::vector<DrawnProp> props;
    for (std::size_t i = 0; i < CavePlanks::Count; ++i)
    {
        DrawnProp prop{level->planks().sprite(i), "Fall_planche", NAN};
        withTurnedBodyOf(prop, level->planks().body(i));
        prop.gone = true;
        props.push_back(prop);
    }
    return props;
}

/// The arena walled in by the hero's first touch of its sensor: the wall's pictures on its collider.
std::vector<DrawnProp> arenaWall(PropsOnTheirGroundTest& test)
{
    Level2Cave* level = cave(test);
    SpiderArena& arena = level->arena();
    SpiderArena::onSensorContact(arena.sensor(), currentScrollPlayer()->body);
    const kinra::ColliderObject* wall = arena.wall();
    EXPECT_NE(wall, nullptr) << "the arena is not walled in";
    if (wall == nullptr)
        return {};
    EXPECT_NE(arena.wallSprite(), nullptr) << "the standing wall has no picture";
    DrawnProp prop{arena.wallSprite(), "Wall_lvl1_f", wall->getPosition().y + testsupport::boundingSize(wall).y / 2.f};
    withBodyOf(prop, wall);
    return {prop};
}

/// The cell doors stand at the foot of the prison's back wall.
std::vector<DrawnProp> prisonDoors(PropsOnTheirGroundTest& test)
{
    kinra::PhysicManager::getInstance()->setGravity(kinra::Vector2<float>(0.f, 0.f));
    Level3Prison* prison = test.buildLevel<Level3Prison>("level3", STATE_LEVEL3_PRISON);
    float foot = 0.f;
    const datagen::LevelLayout layout = datagen::LevelLayout::of("level3");
    for (const datagen::GroundRect& rect : layout.rects())
        if (rect.id == "backWall")
            foot = rect.y + rect.height;
    std::vector<DrawnProp> props;
    for (Entity* door : prison->cellDoors)
    {
        door->update();
        props.push_back(DrawnProp{door->graphic, "Door", foot});
    }
    return props;
}

const PropRow Props[] = {
    {"UnlitCampFire", &unlitCampFire},
    {"BurningCampFire", &burningCampFire},
    {"LitCampFire", &litCampFire},
    {"Roast", &roast},
    {"DragonSkull", &dragonSkull},
    {"StandingWall", &standingWall},
    {"BreakingWall", &breakingWall},
    {"CaveGates", &caveGates},
    {"CaveLever", &caveLever},
    {"ArenaWall", &arenaWall},
    {"PrisonDoors", &prisonDoors},
    {"RiverTrunks", &riverTrunks},
    {"CaveMovingProps", &caveMovingProps},
    {"Drawbridge", &drawbridge},
    {"CavePlanks", &cavePlanks},
    {"MineBeams", &mineBeams},
    {"RestingMineBoulder", &restingMineBoulder},
    {"FallenMineBoulder", &fallenMineBoulder},
};

TEST_P(PropsOnTheirGroundTest, EachPropsDrawnBaseMeetsItsGround)
{
    const PropRow& row = GetParam();
    const std::vector<DrawnProp> props = row.make(*this);
    for (std::size_t i = 0; i < props.size(); ++i)
    {
        const DrawnProp& prop = props[i];
        ASSERT_NE(prop.sprite, nullptr) << row.name << " #" << i;
        const datagen::AssetRow* picture = generatedRow(prop.picture);
        ASSERT_NE(picture, nullptr) << prop.picture;
        ASSERT_EQ(prop.sprite->getDimensions().y, picture->height) << prop.picture << " is not the generated size";
        const Placement placement = placementOf(*prop.sprite);
        // Each frame's gap: the ground's y less the drawn base's (above it when positive, below when negative).
        std::ostringstream gaps;
        float worst = 0.f;
        const std::vector<testsupport::Ink> inks = inkOfFrames(*picture);
        for (std::size_t frame = 0; frame < inks.size(); ++frame)
        {
            const testsupport::Ink& ink = inks[frame];
            if (prop.gone && frame + 1 == inks.size())
            {
                EXPECT_LT(ink.bottom, 0) << prop.picture << " is still drawn once gone";
                continue;
            }
            ASSERT_GE(ink.bottom, 0) << prop.picture << " is blank";
            const float base = placement.top + placement.rowHeight * static_cast<float>(ink.bottom + 1);
            gaps << " " << prop.ground - base;
            worst = std::max(worst, std::fabs(prop.ground - base));
        }
        // The first frame's: a breaking wall's halves then sink and part.
        const testsupport::WorldBox first = testsupport::worldBoxOf(*prop.sprite, inks.front());
        if (!std::isnan(prop.top))
        {
            EXPECT_NEAR(first.top, prop.top, PropTolerance)
                << prop.picture << " #" << i << ": its drawn top is not its collider's";
        }
        if (!std::isnan(prop.left))
        {
            EXPECT_TRUE(std::fabs(first.left - prop.left) <= PropTolerance &&
                        std::fabs(first.right - prop.right) <= PropTolerance)
                << row.name << " #" << i << " (" << prop.picture << ") is drawn from x " << first.left << " to "
                << first.right << ", its body from " << prop.left << " to " << prop.right;
        }
        EXPECT_LE(worst, PropTolerance) << row.name << " #" << i << " (" << prop.picture
                                        << "), its drawn base above its ground (px; below when negative):"
                                        << gaps.str();
    }
}

INSTANTIATE_TEST_SUITE_P(Props, PropsOnTheirGroundTest, ::testing::ValuesIn(Props),
                         [](const ::testing::TestParamInfo<PropRow>& info) { return std::string(info.param.name); });

// The sword breaks a beam of the mine where it is drawn: in the beam's middle column, the rows of its sensor in the
// open air of its gallery are drawn, and its drawn rows there lie within its sensor (its sensor's ends reaching into
// the rock); its drawn sides lie within 4 px of its sensor's (one picture at three scales).
class MineBeamsTest : public testsupport::GeneratedSizesFixture
{
};

TEST_F(MineBeamsTest, EachIsDrawnWhereTheSwordBreaksIt)
{
    constexpr float SideTolerance = 4.f;
    Mine& mine = firstLevel(*this)->mine->mine();
    const datagen::LevelLayout layout = datagen::LevelLayout::of("level1");
    const datagen::AssetRow* picture = generatedRow("POUTRE");
    ASSERT_NE(picture, nullptr);
    const testsupport::Ink ink = inkOfFrames(*picture).front();
    for (const MineBeam& beam : mine.beams)
    {
        beam.entity->update();
        const testsupport::WorldBox drawn = testsupport::worldBoxOf(*beam.sprite, ink);
        const kinra::Vector2<float> centre = beam.sensor->getPosition();
        const kinra::Vector2<float> size = testsupport::boundingSize(beam.sensor);
        // The open rows of a span in the beam's column: its first and last, NaN when none.
        const auto openRows = [&](float from, float to)
        {
            float first = NAN;
            float last = NAN;
            for (float y = std::floor(from) + 0.5f; y < to; y += 1.f)
                if (!testsupport::solidAt(layout, centre.x, y))
                {
                    first = std::isnan(first) ? y - 0.5f : first;
                    last = y + 0.5f;
                }
            return std::make_pair(first, last);
        };
        const auto [sensorTop, sensorBottom] = openRows(centre.y - size.y / 2.f, centre.y + size.y / 2.f);
        const auto [drawnTop, drawnBottom] = openRows(drawn.top, drawn.bottom);
        std::ostringstream where;
        where << "the beam at (" << centre.x << ", " << centre.y << "): its sensor in the open from y " << sensorTop
              << " to " << sensorBottom << ", its picture drawn in the open from " << drawnTop << " to " << drawnBottom;
        EXPECT_LE(drawn.top, sensorTop + PropTolerance) << where.str();
        EXPECT_GE(drawn.bottom, sensorBottom - PropTolerance) << where.str();
        EXPECT_GE(drawnTop, centre.y - size.y / 2.f - PropTolerance) << where.str();
        EXPECT_LE(drawnBottom, centre.y + size.y / 2.f + PropTolerance) << where.str();
        EXPECT_NEAR(drawn.left, centre.x - size.x / 2.f, SideTolerance) << where.str();
        EXPECT_NEAR(drawn.right, centre.x + size.x / 2.f, SideTolerance) << where.str();
    }
}

class PropsBrokenToRubbleTest : public PropsOnTheirGroundTest
{
};

/// Props whose body goes when they break.
const PropRow Broken[] = {{"BreakingWall", &breakingWall}, {"CrumblingSkull", &crumblingSkull}};

TEST_P(PropsBrokenToRubbleTest, LastFrameIsALowPileOnTheFloor)
{
    const PropRow& row = GetParam();
    for (const DrawnProp& prop : row.make(*this))
    {
        ASSERT_NE(prop.sprite, nullptr) << row.name;
        const datagen::AssetRow* picture = generatedRow(prop.picture);
        ASSERT_NE(picture, nullptr) << prop.picture;
        const std::vector<testsupport::Ink> inks = inkOfFrames(*picture);
        ASSERT_GE(inks.back().bottom, 0) << prop.picture << "'s last frame is blank";
        const testsupport::WorldBox last = testsupport::worldBoxOf(*prop.sprite, inks.back());
        EXPECT_LE(prop.ground - last.top, PileHeight)
            << row.name << " (" << prop.picture << ")'s last frame stands " << prop.ground - last.top
            << " px above its floor at y " << prop.ground << " (drawn from y " << last.top << " to " << last.bottom
            << ")";
        EXPECT_NEAR(last.bottom, prop.ground, PropTolerance) << row.name << "'s last frame is not on its floor";
    }
}

INSTANTIATE_TEST_SUITE_P(Props, PropsBrokenToRubbleTest, ::testing::ValuesIn(Broken),
                         [](const ::testing::TestParamInfo<PropRow>& info) { return std::string(info.param.name); });

/// A skull's picture and the strength at which the level shows it (0: the crumbling animation's first frame).
struct SkullPicture
{
    const char* picture;
    int strength;
};

std::ostream& operator<<(std::ostream& stream, const SkullPicture& row)
{
    return stream << row.picture;
}

/// A convex polygon's top (its smallest y) at x; NaN beside it.
float topAt(const std::vector<kinra::Vector2<float>>& polygon, float x)
{
    float top = NAN;
    for (std::size_t i = 0; i < polygon.size(); ++i)
    {
        const kinra::Vector2<float>& a = polygon[i];
        const kinra::Vector2<float>& b = polygon[(i + 1) % polygon.size()];
        if (a.x == b.x || x < std::min(a.x, b.x) || x > std::max(a.x, b.x))
            continue;
        const float y = a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y);
        top = std::isnan(top) ? y : std::min(top, y);
    }
    return top;
}

/// The topmost drawn row of a picture's column, -1 when it is clear.
int topInkRow(const datagen::Canvas& picture, int column)
{
    for (int row = 0; row < picture.height(); ++row)
        if (picture.at(column, row).a > 0)
            return row;
    return -1;
}

class SkullOverItsColliderTest : public testsupport::GeneratedSizesFixture,
                                 public ::testing::WithParamInterface<SkullPicture>
{
protected:
    DragonSkull& skull()
    {
        GameManager::getInstance()->checkpoint = 0;
        return *buildLevel<Level1>("level1", STATE_LEVEL1)->skull;
    }
};

const SkullPicture SkullPictures[] = {{"Crane0", 23}, {"Crane1", 20}, {"Crane2", 16},   {"Crane3", 12},
                                      {"Crane4", 8},  {"Crane5", 4},  {"Anim_Skull", 0}};

TEST_P(SkullOverItsColliderTest, BoneLiesOverThePentagonFacingAsItDoes)
{
    const SkullPicture& row = GetParam();
    DragonSkull& shown = skull();
    const std::vector<kinra::Vector2<float>> pentagon = worldPointsOf(shown.collider);
    ASSERT_EQ(pentagon.size(), 5u);
    shown.hits = row.strength;
    shown.update();
    const ombel::Sprite& sprite = *shown.sprite;
    const datagen::AssetRow* generated = generatedRow(row.picture);
    ASSERT_NE(generated, nullptr) << row.picture;
    const bool still = generated->kind == datagen::AssetKind::Image;
    if (still)
        ASSERT_EQ(sprite.getImage().get(), ombel::DataManager::getInstance()->getImage(row.picture).get())
            << "the skull does not show " << row.picture;
    else
        ASSERT_EQ(sprite.getAnimationName(), row.picture) << "the skull does not show " << row.picture;
    const datagen::Canvas picture =
        still ? datagen::PictureProducer::picture(*generated) : datagen::PictureProducer::frame(*generated, 0);
    ASSERT_EQ(sprite.getDimensions().x, picture.width()) << row.picture << " is not the generated size";
    ASSERT_EQ(sprite.getDimensions().y, picture.height()) << row.picture << " is not the generated size";

    float left = pentagon[0].x, right = left, top = pentagon[0].y, bottom = top;
    for (const kinra::Vector2<float>& point : pentagon)
    {
        left = std::min(left, point.x);
        right = std::max(right, point.x);
        top = std::min(top, point.y);
        bottom = std::max(bottom, point.y);
    }
    const testsupport::WorldBox drawn = testsupport::worldBoxOf(sprite, testsupport::Ink::of(picture));
    EXPECT_TRUE(std::fabs(drawn.left - left) <= PropTolerance && std::fabs(drawn.right - right) <= PropTolerance &&
                std::fabs(drawn.top - top) <= PropTolerance && std::fabs(drawn.bottom - bottom) <= PropTolerance)
        << row.picture << " is drawn over x " << drawn.left << ".." << drawn.right << ", y " << drawn.top << ".."
        << drawn.bottom << "; its collider spans x " << left << ".." << right << ", y " << top << ".." << bottom;

    // Along the top the hero walks on: each picture column over the collider (its edge columns aside) has its
    // topmost drawn row on the pentagon's top there.
    const float scale = std::fabs(sprite.getScale().x);
    const float pictureLeft =
        sprite.getPosition(1).x - sprite.getRelativeOrigin().x * static_cast<float>(picture.width()) * scale;
    const testsupport::Placement placement = placementOf(sprite);
    float worst = 0.f, worstX = NAN, worstDrawn = NAN, worstTop = NAN;
    int columns = 0;
    for (int column = 0; column < picture.width(); ++column)
    {
        const int shownColumn = sprite.isFlipX() ? picture.width() - 1 - column : column;
        const float x = pictureLeft + scale * (static_cast<float>(shownColumn) + 0.5f);
        if (x < left + scale || x > right - scale)
            continue;
        ++columns;
        const int ink = topInkRow(picture, column);
        const float drawnTop =
            ink < 0 ? static_cast<float>(bottom) : placement.top + placement.rowHeight * static_cast<float>(ink);
        const float gap = std::fabs(drawnTop - topAt(pentagon, x));
        if (gap > worst)
        {
            worst = gap;
            worstX = x;
            worstDrawn = drawnTop;
            worstTop = topAt(pentagon, x);
        }
    }
    ASSERT_GT(columns, 0) << row.picture << " has no column over the collider";
    EXPECT_LE(worst, PropTolerance) << row.picture << " at x " << worstX << " is drawn from y " << worstDrawn
                                    << ", the collider's top there is at y " << worstTop;
    // The cranium over the tall right side, the snout over the low left: the drawn part's right third stands
    // higher than its left third.
    const testsupport::Ink ink = testsupport::Ink::of(picture);
    const int third = (ink.right - ink.left + 1) / 3;
    float leftTops = 0.f, rightTops = 0.f;
    for (int i = 0; i < third; ++i)
    {
        leftTops += static_cast<float>(topInkRow(picture, ink.left + i)) / static_cast<float>(third);
        rightTops += static_cast<float>(topInkRow(picture, ink.right - i)) / static_cast<float>(third);
    }
    if (sprite.isFlipX())
        std::swap(leftTops, rightTops);
    EXPECT_LT(rightTops, leftTops) << row.picture << " stands tallest on its left: its top row is " << leftTops
                                   << " on average over its left third, " << rightTops << " over its right third";
}

INSTANTIATE_TEST_SUITE_P(Skull, SkullOverItsColliderTest, ::testing::ValuesIn(SkullPictures),
                         [](const ::testing::TestParamInfo<SkullPicture>& info)
                         { return std::string(info.param.picture); });

} // namespace
