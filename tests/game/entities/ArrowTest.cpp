// Arrow and Arrow_Effect: the contact rules by state and player kind, flight, sticking and aging, range, sparks,
// the shots' bodies and the shared sounds.
#include "game/entities/Arrow.h"
#include "Core/DataManager.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicManager.h"
#include "game/common/ProgramState.h"
#include "game/entities/Arrow_Effect.h"
#include "game/entities/Character.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/PlayerISO.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/entities/PlayerScroll.h"
#include "game/entities/PlayerTop.h"
#include "game/states/GameManager.h"
#include "game/states/StateManager.h"
#include "graphics/Sprite.h"
#include "support/EntitySupport.h"
#include "support/GeneratedPictures.h"
#include "support/Ink.h"
#include "support/ScrollWorld.h"

#include <SFML/Audio/Sound.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Transform.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <vector>

namespace
{

using Vec = kinra::Vector2<float>;

/// Binary-exact frame time.
constexpr float Frame = 0.0625f;

/// The pictures the shots and sparks use, and the two sound files in tree.
void prepareArrowData(const testsupport::DataTree& tree)
{
    // The size matters: TheBodyIsTenByFiveInTheMazeAndThePictureLessFiveWideElsewhere expects a 25
    // by 12 body from this 30 by 12 picture.
    testsupport::registerFakeImage("arrowSpider", 30, 12);
    testsupport::registerFakeImage("arroweffect", 16, 16);
    // Both files must exist before the first plain arrow is built, because its constructor loads
    // them; the data manager then knows them as "Grunt" and "Hit".
    tree.writeSound("Audio/SE/iso/Grunt.wav", 0.5f, 160.f);
    tree.writeSound("Audio/SE/iso/toucheguard.wav", 0.25f, 500.f);
    // The two sounds are shared between arrows and outlive a test, so one still playing from an
    // earlier test would upset the playing() checks.
    Arrow::gruntSound().stop();
    Arrow::hitSound().stop();
}

// Counts by dynamic_cast, so objects of classes derived from T count too and null entries do not.
template <class T>
int countOf(const std::vector<Entity*>& list)
{
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [](Entity* entity) { return dynamic_cast<T*>(entity) != nullptr; }));
}

// Deletes what the list points to and then empties it, so no stale pointer stays behind for a
// later tick or TearDown. The loop walks the list itself, so a destructor that changed that list
// would break the iteration.
void deleteAll(std::vector<Entity*>& list)
{
    for (Entity* entity : list)
        delete entity;
    list.clear();
}

/// The width and height of body's convex shape.
Vec extent(const kinra::PhysicObject* body)
{
    kinra::BoundingShape* shape = nullptr;
    body->getBoundingShapeTo(shape);
    const kinra::BoundingConvex* convex = kinra::BoundingConvex::asConvex(shape);
    // Without a convex shape the result is 0 by 0, so a size check fails on its numbers instead of
    // reading through null.
    if (convex == nullptr)
        return Vec(0.f, 0.f);
    std::vector<Vec> points;
    convex->getWorldPoints(points);
    // Starts from the first point and not from zero, which would stretch the box to the world's
    // origin. There must be at least one point. The points are in world space, so a turned body
    // yields its upright box, not its own length and height.
    float left = points.front().x, right = left, top = points.front().y, bottom = top;
    for (const Vec& point : points)
    {
        left = std::min(left, point.x);
        right = std::max(right, point.x);
        top = std::min(top, point.y);
        bottom = std::max(bottom, point.y);
    }
    return Vec(right - left, bottom - top);
}

bool playing(const sf::Sound& sound)
{
    return sound.getStatus() == sf::SoundSource::Playing;
}

// Fixture for arrows tested without a level. Whatever a test leaves in the GameManager lists is
// deleted in TearDown; arrows made on the stack or in a unique_ptr must therefore stay out of
// those lists.
class ArrowTest : public testsupport::EntityFixture
{
protected:
    void SetUp() override
    {
        EntityFixture::SetUp();
        prepareArrowData(tree);
    }

    void TearDown() override
    {
        // The lists belong to a singleton and would carry leftovers into the next test. They are
        // emptied while everything the base fixture set up still stands.
        deleteAll(GameManager::getInstance()->objects);
        deleteAll(GameManager::getInstance()->characters);
        EntityFixture::TearDown();
    }

    /// A still arrow in the objects, its body's centre at centre.
    Arrow* stillArrowAt(Vec centre, int group = PhysicsGroup::PlayerArrows)
    {
        // The zero direction gives zero velocity, so the arrow stays where the next line puts its
        // body. The objects list takes the arrow over; the returned pointer is for looking and
        // must not be deleted by the caller.
        auto* arrow = new Arrow(0.f, 0.f, 0.f, Vec(0.f, 0.f), group);
        arrow->bodies.front()->setPosition(centre, true);
        GameManager::getInstance()->objects.push_back(arrow);
        return arrow;
    }

    // GoogleTest builds a new fixture for each test and SetUp writes the sounds again, so a test
    // may remove a file from its tree without harming the next.
    testsupport::DataTree tree;
};

// --- The contact rules ---

enum class Kind
{
    // Scroll is what resetPlayers leaves current, so the test loop switches kinds just for the
    // other two.
    Scroll,
    Top,
    Iso
};

/// Who owns the touched body, as its user data says.
enum class Owner
{
    Enemy,  ///< a live Character of 5 hit points
    Gone,   ///< a Character destroyed before the contact
    Level,  ///< an object that is no entity (the current screen state)
    Plain,  ///< a live Entity that is no Character
    Nobody, ///< no user data
};

// Both shared sounds are checked against this value, so None asks for silence from both and Grunt
// also asks that the hit sound is quiet.
enum class Sound
{
    None,
    Grunt,
    Hit
};

// One contact: the fields up to owner set the scene, the rest say what must hold afterwards. The
// table fills them by position, so a field added or moved here has to be added or moved in each
// row as well.
struct ContactRow
{
    const char* name;
    int state;
    Kind player;
    // Given to the player in Iso rows alone; the 0 in other rows is not used.
    int armed;
    int arrowGroup;
    bool mazeArrow;
    bool stuck;
    int otherGroup;
    Owner owner;
    // After the contact.
    bool spent;
    /// The touched body's holder: hit points (an Enemy), main body active, alive.
    int health;
    // For an owner of Gone, Level or Nobody the holder is a plain Entity that merely carries the
    // body, so these two flags show that the contact left a bystander alone.
    bool bodyOn;
    bool holderAlive;
    int playerHealth;
    // Compared only while the current player is a PlayerTop.
    int plainArrowHitEnemy;
    bool stuckAfter;
    Sound sound;
};

constexpr int Forest = STATE_LEVEL2_FOREST;
constexpr int Maze = STATE_LABYRINTH;
constexpr int Village = STATE_LEVEL3;
constexpr int Player8 = PhysicsGroup::PlayerArrows;
constexpr int Trap9 = PhysicsGroup::TrapArrows;
constexpr int Enemy6 = PhysicsGroup::EnemyBodies;

// To read a row, take the maze arrow in the maze: state Maze, top-view player, armed unused, a
// PlayerArrows arrow with mazeArrow set and not stuck, touching an enemy's body. Afterwards the
// arrow is spent, the enemy has 4 of its 5 hit points, its body is off but it is alive, the player
// still has 3, the plain-arrow counter is 0, the arrow is not stuck and both sounds are silent.
const ContactRow ContactRows[] = {
    // Rule 2, by state, maze stock and armed flag.
    {"outside the maze and the village an enemy loses 1", Forest, Kind::Scroll, 0, Player8, false, false, Enemy6,
     Owner::Enemy, true, 4, true, true, 3, 0, false, Sound::None},
    {"so does the werewolf", Forest, Kind::Scroll, 0, Player8, false, false, PhysicsGroup::Werewolf, Owner::Enemy, true,
     4, true, true, 3, 0, false, Sound::None},
    {"a maze arrow in the maze switches the body off and takes 1", Maze, Kind::Top, 0, Player8, true, false, Enemy6,
     Owner::Enemy, true, 4, false, true, 3, 0, false, Sound::None},
    {"a plain arrow in the maze only tells the top-view player", Maze, Kind::Top, 0, Player8, false, false, Enemy6,
     Owner::Enemy, true, 5, true, true, 3, 1, false, Sound::None},
    {"a plain arrow in the maze with another kind current tells nobody", Maze, Kind::Scroll, 0, Player8, false, false,
     Enemy6, Owner::Enemy, true, 5, true, true, 3, 0, false, Sound::None},
    {"armed 1 in the village kills at once with the grunt", Village, Kind::Iso, 1, Player8, false, false, Enemy6,
     Owner::Enemy, true, 5, false, false, 3, 0, false, Sound::Grunt},
    {"armed 1 with a maze arrow alike", Village, Kind::Iso, 1, Player8, true, false, Enemy6, Owner::Enemy, true, 5,
     false, false, 3, 0, false, Sound::Grunt},
    {"armed 0 strikes without harm, with the hit sound", Village, Kind::Iso, 0, Player8, false, false, Enemy6,
     Owner::Enemy, true, 5, true, true, 3, 0, false, Sound::Hit},
    {"armed 2 leaves arrow and target", Village, Kind::Iso, 2, Player8, false, false, Enemy6, Owner::Enemy, false, 5,
     true, true, 3, 0, false, Sound::None},
    {"in the village another kind leaves arrow and target", Village, Kind::Scroll, 0, Player8, false, false, Enemy6,
     Owner::Enemy, false, 5, true, true, 3, 0, false, Sound::None},
    // Rule 1 goes on to the others, which have nothing to do here.
    {"a player arrow on the player's body hurts the hero", Forest, Kind::Scroll, 0, Player8, false, false,
     PhysicsGroup::PlayerBody, Owner::Nobody, false, 0, true, true, 2, 0, false, Sound::None},
    {"so does a trap arrow", Forest, Kind::Scroll, 0, Trap9, false, false, PhysicsGroup::PlayerBody, Owner::Nobody,
     false, 0, true, true, 2, 0, false, Sound::None},
    {"a trap arrow on another kind of player hurts nobody", Forest, Kind::Top, 0, Trap9, false, false,
     PhysicsGroup::PlayerBody, Owner::Nobody, false, 0, true, true, 3, 0, false, Sound::None},
    // Rule 3.
    {"a level collider sticks a flying arrow", Forest, Kind::Scroll, 0, Trap9, false, false,
     PhysicsGroup::LevelColliders, Owner::Nobody, false, 0, true, true, 3, 0, true, Sound::None},
    {"and a stuck one again", Forest, Kind::Scroll, 0, Player8, false, true, PhysicsGroup::LevelColliders,
     Owner::Nobody, false, 0, true, true, 3, 0, true, Sound::None},
    // Rule 4.
    {"a stalactite does nothing", Forest, Kind::Scroll, 0, Player8, false, false, PhysicsGroup::Stalactites,
     Owner::Nobody, false, 0, true, true, 3, 0, false, Sound::None},
    {"the ice-block trigger does nothing", Forest, Kind::Scroll, 0, Player8, false, false,
     PhysicsGroup::IceBlockTrigger, Owner::Nobody, false, 0, true, true, 3, 0, false, Sound::None},
    {"a stuck arrow on an enemy does nothing", Forest, Kind::Scroll, 0, Player8, false, true, Enemy6, Owner::Enemy,
     false, 5, true, true, 3, 0, true, Sound::None},
    // The owner counts only as a live Character; the arrow is spent all the same.
    {"a level object as owner", Forest, Kind::Scroll, 0, Player8, false, false, Enemy6, Owner::Level, true, 0, true,
     true, 3, 0, false, Sound::None},
    {"a plain entity as owner", Forest, Kind::Scroll, 0, Player8, false, false, Enemy6, Owner::Plain, true, 0, true,
     true, 3, 0, false, Sound::None},
    {"a plain entity is not killed in the village", Village, Kind::Iso, 1, Player8, false, false, Enemy6, Owner::Plain,
     true, 0, true, true, 3, 0, false, Sound::Grunt},
    {"a plain entity keeps its body on in the maze", Maze, Kind::Top, 0, Player8, true, false, Enemy6, Owner::Plain,
     true, 0, true, true, 3, 0, false, Sound::None},
    {"no owner", Forest, Kind::Scroll, 0, Player8, false, false, Enemy6, Owner::Nobody, true, 0, true, true, 3, 0,
     false, Sound::None},
    {"a destroyed owner", Maze, Kind::Top, 0, Player8, true, false, Enemy6, Owner::Gone, true, 0, true, true, 3, 0,
     false, Sound::None},
};

// Calls the contact function directly with no physics step, so a row's outcome comes from the
// contact rules alone.
TEST_F(ArrowTest, EachContactFollowsTheRulesOfItsStateAndPlayer)
{
    for (const ContactRow& row : ContactRows)
    {
        SCOPED_TRACE(row.name);
        // Gives each row fresh players. Two rows in a row hurt the hero and both expect 2 hit
        // points left of 3; without the reset the second would find 1.
        PlayerKindRegistry::getInstance()->resetPlayers();
        if (row.player == Kind::Top)
            switchPlayerKind(GROUP_TOP_VIEW);
        if (row.player == Kind::Iso)
        {
            switchPlayerKind(GROUP_ISOMETRIC);
            // Set after the switch, because the PlayerISO has to be current before it can be
            // reached this way.
            currentPlayerAs<PlayerISO>()->armed = static_cast<std::uint8_t>(row.armed);
        }
        // Has to come before the arrow is built, since the arrow's body size depends on the
        // current state, and before a Level owner is taken from currentState.
        makeCurrentState(row.state);
        Arrow::gruntSound().stop();
        Arrow::hitSound().stop();

        Arrow arrow(0.f, 0.f, 0.f, Vec(1.f, 0.f), row.arrowGroup);
        arrow.mazeArrow = row.mazeArrow;
        // Sets the flag but leaves the body its speed of 1000. So the row with a stuck arrow on a
        // level collider shows that the contact itself halts the body, while the stuck arrow on an
        // enemy keeps its speed.
        arrow.stuck = row.stuck;

        auto* other = new kinra::DynamicObject(new kinra::BoundingConvex(10.f, 10.f));
        std::unique_ptr<Entity> holder;
        if (row.owner == Owner::Enemy)
        {
            auto enemy = std::make_unique<Character>(0.f, 0.f, 0.f);
            enemy->health = 5;
            holder = std::move(enemy);
        }
        else
        {
            holder = std::make_unique<Entity>(0.f, 0.f, 0.f);
        }
        // The last argument ties the body to its holder through the user data, which is how the
        // contact finds the owner. It is false for the other owners, whose user data is set below
        // or, for Nobody, left out.
        holder->addBody(other, row.otherGroup, nullptr, row.owner == Owner::Enemy || row.owner == Owner::Plain);
        if (row.owner == Owner::Level)
            other->setUserData(StateManager::getInstance()->currentState);
        // The character is deleted after its address went into the user data, so the body points
        // at an object that no longer exists. The contact has to recognise this without reading
        // through the pointer.
        if (row.owner == Owner::Gone)
        {
            auto* gone = new Character(0.f, 0.f, 0.f);
            other->setUserData(gone);
            delete gone;
        }

        Arrow::onArrowContact(arrow.bodies.front(), other);

        EXPECT_EQ(arrow.hit, row.spent);
        // A spent arrow is marked dead but not deleted by the contact, which is why one on the
        // stack can be used here.
        EXPECT_EQ(arrow.alive, !row.spent);
        if (row.owner == Owner::Enemy)
        {
            EXPECT_EQ(static_cast<Character*>(holder.get())->health, row.health);
        }
        EXPECT_EQ(other->isActive(), row.bodyOn);
        EXPECT_EQ(holder->alive, row.holderAlive);
        EXPECT_EQ(currentPlayer()->health, row.playerHealth);
        if (auto* top = currentPlayerAs<PlayerTop>())
        {
            EXPECT_EQ(top->plainArrowHitEnemy, row.plainArrowHitEnemy);
        }
        EXPECT_EQ(arrow.stuck, row.stuckAfter);
        // The direction (1, 0) gives 1000 to the right. Only a level collider stops the body; a
        // spent arrow keeps its speed.
        const Vec speed = row.otherGroup == PhysicsGroup::LevelColliders ? Vec(0.f, 0.f) : Vec(1000.f, 0.f);
        EXPECT_EQ(arrow.bodies.front()->getLinearVelocity(), speed);
        EXPECT_EQ(playing(Arrow::gruntSound()), row.sound == Sound::Grunt);
        EXPECT_EQ(playing(Arrow::hitSound()), row.sound == Sound::Hit);
    }
}

TEST_F(ArrowTest, AnArrowStrikesOneOfTwoEnemiesItTouchesInOneStep)
{
    kinra::PhysicManager::getInstance()->setGravity(Vec(0.f, 0.f));
    std::vector<std::unique_ptr<Character>> enemies;
    // The boxes are 40 wide and reach from 980 to 1020 and from 990 to 1030, so the arrow's centre
    // at 1005 lies inside both.
    for (float x : {1000.f, 1010.f})
    {
        enemies.push_back(std::make_unique<Character>(x, 500.f, 0.f));
        enemies.back()->health = 5;
        enemies.back()->addBody(new kinra::DynamicObject(new kinra::BoundingConvex(40.f, 40.f)), Enemy6, nullptr, true);
        enemies.back()->bodies.front()->setPosition(Vec(x, 500.f), true);
    }
    Arrow* arrow = stillArrowAt(Vec(1005.f, 500.f));
    // At 10 a second the arrow moves 0.625 in a tick, so it is still inside both boxes after two
    // ticks.
    arrow->bodies.front()->setLinearVelocity(Vec(10.f, 0.f));
    tick(Frame);
    tick(Frame);
    // The sum is checked because the order in which the physics reports the two contacts is left
    // open: 5 and 4 or 4 and 5 are both right, 4 and 4 is not.
    EXPECT_EQ(enemies[0]->health + enemies[1]->health, 9) << "one hit point in all";
    EXPECT_EQ(countOf<Arrow>(GameManager::getInstance()->objects), 0);

    // Called directly, the second contact of a spent arrow does nothing either.
    Arrow direct(0.f, 0.f, 0.f, Vec(1.f, 0.f), Player8);
    // The total falls from 9 to 8 with the first call; the second finds the arrow already spent
    // and takes nothing.
    Arrow::onArrowContact(direct.bodies.front(), enemies[0]->bodies.front());
    Arrow::onArrowContact(direct.bodies.front(), enemies[1]->bodies.front());
    EXPECT_EQ(enemies[0]->health + enemies[1]->health, 8);
}

// --- Flight ---

TEST_F(ArrowTest, AnArrowLivesWithinTwoThousandAcrossAndOneThousandUpOrDownOfThePlayer)
{
    switchPlayerKind(GROUP_PRISON);
    // The limits are measured from the player, so the centres below are distances only while the
    // player is at the origin.
    ASSERT_EQ(playerPosition(), Vec(0.f, 0.f));
    const struct
    {
        // The limits themselves still count as inside: 2000 stays and 2000.25 goes. Quarters are
        // exact in binary, so no rounding blurs the edge. The last row is about 2236 away in a
        // straight line yet stays, as the two axes are judged separately.
        Vec centre;
        bool kept;
    } rows[] = {
        {{2000.f, 0.f}, true},     {{2000.25f, 0.f}, false},  {{-2000.f, 0.f}, true},
        {{-2000.25f, 0.f}, false}, {{0.f, 1000.f}, true},     {{0.f, 1000.25f}, false},
        {{0.f, -1000.f}, true},    {{0.f, -1000.25f}, false}, {{2000.f, -1000.f}, true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.centre.x << ", " << row.centre.y);
        // A flying arrow draws one random number per update. Zero makes no spark, so the arrow
        // alone is at work here.
        scriptedRand = {0};
        stillArrowAt(row.centre);
        tick(Frame);
        EXPECT_EQ(countOf<Arrow>(GameManager::getInstance()->objects), row.kept ? 1 : 0);
        // Removes a kept arrow before the next row, whose count would otherwise include it.
        deleteAll(GameManager::getInstance()->objects);
    }
}

TEST_F(ArrowTest, TheArrowFollowsItsBodyAtDepthHundred)
{
    const struct
    {
        int state;
        Vec entity;
        Vec corner;
    } rows[] = {
        // The picture centred on the body; in the maze the entity itself is 20 right and 3 up.
        {STATE_LEVEL2_FOREST, {500.f, 300.f}, {500.f, 300.f}},
        {STATE_LABYRINTH, {520.f, 297.f}, {500.f, 292.f}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.state);
        makeCurrentState(row.state);
        // The arrow is asked for at depth 0, so the depth of 100 checked below is the arrow's own
        // doing.
        Arrow arrow(0.f, 0.f, 0.f, Vec(0.f, 0.f), Player8);
        arrow.bodies.front()->setPosition(Vec(500.f, 300.f), true);
        scriptedRand = {0};
        arrow.update();
        EXPECT_EQ(Vec(arrow.x, arrow.y), row.entity);
        EXPECT_EQ(arrow.z, 100.f);
        EXPECT_EQ(arrow.graphic->getPosition(1), row.corner);
    }
}

TEST_F(ArrowTest, OutsideTheMazeTheGeneratedPictureCoversTheBodyWhicheverWayItFlies)
{
    // The generated picture's ink, placed and turned as the sprite draws it, over the body's box within 3 px on
    // every side, as made and after each update (the cave's traps and its spider shoot left).
    const struct
    {
        const char* name;
        bool spider;
        Vec direction;
    } rows[] = {
        {"a trap arrow flying left", false, {-16.f, 0.f}},
        {"a player's arrow flying right", false, {1.f, 0.f}},
        {"a player's arrow flying down", false, {0.f, 1.f}},
        {"the spider's shot flying left", true, {-16.f, 0.f}},
    };
    makeCurrentState(STATE_LEVEL2_CAVE);
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        const datagen::AssetRow* picture = testsupport::generatedRow(row.spider ? "arrowSpider" : "arrow");
        ASSERT_NE(picture, nullptr);
        // SetUp has already registered a fake picture for the spider's shot. Dropping the names
        // first lets the generated picture take their place.
        for (const std::string& name : picture->names)
            ombel::DataManager::getInstance()->dropImage(name);
        testsupport::registerGenerated(*picture);
        const testsupport::Ink ink = testsupport::inkOfFrames(*picture).front();
        // Built after the picture is registered, because outside the maze the body takes its size
        // from the picture.
        std::unique_ptr<Arrow> arrow = row.spider
                                           ? Arrow::spiderShot(4220.f, 2494.f, 100.f, row.direction, Trap9)
                                           : std::make_unique<Arrow>(4220.f, 2494.f, 100.f, row.direction, Trap9);
        // Step 0 checks the arrow as made, steps 1 and 2 after one and two updates.
        for (int step = 0; step < 3; ++step)
        {
            const ombel::Sprite& sprite = *arrow->graphic;
            const kinra::Vector2<int> size = sprite.getDimensions();
            SCOPED_TRACE(testing::Message() << "step " << step << ", picture " << size.x << " x " << size.y << ", ink "
                                            << ink.left << ".." << ink.right << " x " << ink.top << ".." << ink.bottom);
            // As the sprite draws: its place, turned about its origin.
            const testsupport::WorldBox drawn = testsupport::worldBoxOf(sprite, ink);
            const testsupport::WorldBox body = testsupport::bodyBoxOf(*arrow->bodies.front());
            // Each check has one side: the ink may reach past the body by any amount but may stop
            // at most 3 short of it. With the body's left at 100, ink starting at 80 gives -20 and
            // passes, while ink starting at 104 gives 4 and fails.
            EXPECT_LE(drawn.left - body.left, 3.f);
            EXPECT_LE(body.right - drawn.right, 3.f);
            EXPECT_LE(drawn.top - body.top, 3.f);
            EXPECT_LE(body.bottom - drawn.bottom, 3.f);
            const Vec centre = arrow->bodies.front()->getPosition();
            // Stands in for the physics step: a plain arrow moves 62.5 per frame, the spider's
            // shot 31.25.
            arrow->bodies.front()->setPosition(centre + arrow->velocity * Frame, true);
            scriptedRand = {0};
            arrow->update();
        }
    }
}

TEST_F(ArrowTest, OutsideTheMazeItIsDrawnWhereThePhysicsStepLeftItsBody)
{
    // Updated, then moved on by a step as the physics moves it before the next draw: drawn on the body, not a step
    // behind it (a trap arrow flies 25 px a frame of 25 ms).
    makeCurrentState(STATE_LEVEL2_CAVE);
    Arrow arrow(4220.f, 2494.f, 100.f, Vec(-16.f, 0.f), Trap9);
    scriptedRand = {0};
    arrow.update();
    const Vec stepped = arrow.bodies.front()->getPosition() + Vec(-25.f, 0.f);
    arrow.bodies.front()->setPosition(stepped, true);
    // There is no update after the move, so the right place can only come from draw reading the
    // body again.
    arrow.draw();
    // Stops the test when nothing was drawn, as back() on an empty list is undefined.
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws.back().position, stepped);
}

TEST_F(ArrowTest, AZeroOrBrokenDirectionLiesStill)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Scaling any of these to unit length would yield NaN. One bad component voids both: (NaN, 1)
    // flies nowhere, not downwards. The equality checks below also catch a NaN that slips through,
    // since NaN equals nothing.
    for (const Vec& direction : {Vec(0.f, 0.f), Vec(nan, 1.f), Vec(inf, 0.f)})
    {
        auto* arrow = new Arrow(1000.f, 300.f, 0.f, direction, Player8);
        GameManager::getInstance()->objects.push_back(arrow);
        EXPECT_EQ(arrow->velocity, Vec(0.f, 0.f));
        EXPECT_EQ(arrow->angle, 0.f);
        const Vec start = arrow->bodies.front()->getPosition();
        // One draw for each of the three updates.
        scriptedRand = {0, 0, 0};
        for (int frame = 0; frame < 3; ++frame)
            tick(Frame);
        // Must hold before the arrow is read again, since it may no longer exist once it has left
        // the list.
        ASSERT_EQ(countOf<Arrow>(GameManager::getInstance()->objects), 1);
        EXPECT_EQ(arrow->bodies.front()->getPosition(), start);
        EXPECT_EQ(arrow->lifetime, 2.f);
        deleteAll(GameManager::getInstance()->objects);
    }
}

TEST_F(ArrowTest, TheBodyIsTenByFiveInTheMazeAndThePictureLessFiveWideElsewhere)
{
    // Outside the maze the width is the picture's less 5 and the height is the picture's; in the
    // maze both kinds of shot get the same fixed size.
    const struct
    {
        int state;
        bool spider;
        Vec size;
    } rows[] = {
        {STATE_LEVEL2_FOREST, false, {35.f, 10.f}}, {STATE_LABYRINTH, false, {10.f, 5.f}},
        {STATE_LEVEL_MIRROR, false, {35.f, 10.f}},  {STATE_LEVEL2_CAVE, true, {25.f, 12.f}},
        {STATE_LABYRINTH, true, {10.f, 5.f}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.state << (row.spider ? " spider" : " arrow"));
        makeCurrentState(row.state);
        // Flying along x leaves the body unturned, so the measured width is its length.
        std::unique_ptr<Arrow> arrow = row.spider ? Arrow::spiderShot(0.f, 0.f, 0.f, Vec(1.f, 0.f), Trap9)
                                                  : std::make_unique<Arrow>(0.f, 0.f, 0.f, Vec(1.f, 0.f), Player8);
        const Vec size = extent(arrow->bodies.front());
        EXPECT_NEAR(size.x, row.size.x, 1e-3f);
        EXPECT_NEAR(size.y, row.size.y, 1e-3f);
    }
}

TEST_F(ArrowTest, TheSpiderShotFliesAtHalfSpeedCentredAndSilent)
{
    // The length of the direction does not matter: (-3, 0) becomes (-1, 0) times 500, and (0, 2)
    // further down becomes (0, 1) times 1000.
    std::unique_ptr<Arrow> shot = Arrow::spiderShot(300.f, 200.f, 0.f, Vec(-3.f, 0.f), Trap9);
    EXPECT_EQ(shot->velocity, Vec(-500.f, 0.f));
    EXPECT_EQ(shot->bodies.front()->getLinearVelocity(), Vec(-500.f, 0.f));
    EXPECT_NEAR(shot->angle, 180.f, 1e-3f);
    EXPECT_FLOAT_EQ(shot->lifetime, 0.1f);
    EXPECT_EQ(shot->graphic->getRelativeOrigin(), Vec(0.5f, 0.5f));
    EXPECT_EQ(shot->bodies.front()->getPhysicGroupId(), Trap9);
    ombel::DataManager* data = ombel::DataManager::getInstance();
    // Has to be checked before the plain arrow below is built, because its constructor loads both
    // sounds.
    EXPECT_EQ(data->getSound("Grunt"), nullptr) << "no sound loaded";
    EXPECT_EQ(data->getSound("Hit"), nullptr);

    Arrow arrow(300.f, 200.f, 0.f, Vec(0.f, 2.f), Player8);
    EXPECT_EQ(arrow.velocity, Vec(0.f, 1000.f));
    EXPECT_NEAR(arrow.angle, 90.f, 1e-3f);
    makeCurrentState(STATE_LABYRINTH);
    // Despite the variable's name this is an ordinary arrow built in the maze; its mazeArrow flag
    // is not set here.
    Arrow mazeArrow(300.f, 200.f, 0.f, Vec(0.f, 2.f), Player8);
    EXPECT_EQ(mazeArrow.graphic->getRelativeOrigin(), Vec(0.f, 0.f))
        << "a plain arrow hangs from its corner in the maze";
}

TEST_F(ArrowTest, TheSharedSoundsAreReadOnceAndBoundToTheirBuffers)
{
    Arrow first(0.f, 0.f, 0.f, Vec(1.f, 0.f), Player8);
    ombel::DataManager* data = ombel::DataManager::getInstance();
    const sf::SoundBuffer* grunt = data->getSound("Grunt");
    ASSERT_NE(grunt, nullptr);
    EXPECT_EQ(Arrow::gruntSound().getBuffer(), grunt);
    EXPECT_EQ(Arrow::hitSound().getBuffer(), data->getSound("Hit"));

    // Started before the second arrow is built, because SFML stops a sound when its buffer is set
    // again. If it is still playing afterwards, the constructor left the binding alone.
    Arrow::gruntSound().play();
    // With the file gone, a second read could not succeed, so finding the same buffer proves that
    // the held one was used.
    std::filesystem::remove(tree.dataPath("Audio/SE/iso/Grunt.wav"));
    Arrow second(0.f, 0.f, 0.f, Vec(1.f, 0.f), Player8);
    EXPECT_EQ(data->getSound("Grunt"), grunt) << "the buffer held is kept, the file not read again";
    EXPECT_TRUE(playing(Arrow::gruntSound())) << "binding to the same buffer keeps it playing";
}

TEST_F(ArrowTest, WithoutItsFileASoundHasNoBufferAndPlaysNothing)
{
    // SetUp wrote the file, so it has to go before the first arrow is built and tries to load it.
    std::filesystem::remove(tree.dataPath("Audio/SE/iso/toucheguard.wav"));
    switchPlayerKind(GROUP_ISOMETRIC);
    makeCurrentState(STATE_LEVEL3);
    Arrow arrow(0.f, 0.f, 0.f, Vec(1.f, 0.f), Player8);
    EXPECT_EQ(Arrow::hitSound().getBuffer(), nullptr);
    Character guard(0.f, 0.f, 0.f);
    guard.addBody(new kinra::DynamicObject(new kinra::BoundingConvex(10.f, 10.f)), Enemy6, nullptr, true);
    Arrow::onArrowContact(arrow.bodies.front(), guard.bodies.front());
    // The spent arrow shows that the contact ran its course, so the silence comes from the missing
    // buffer and not from a skipped contact.
    EXPECT_FALSE(arrow.alive);
    EXPECT_FALSE(playing(Arrow::hitSound()));
}

// --- Sparks ---

TEST_F(ArrowTest, AFlyingArrowSparksWhenTheDrawLeavesOneByFive)
{
    // Keeps the player from falling: an arrow more than 1000 above or below the player is removed.
    currentScrollPlayer()->body->gravityEnabled = false;
    kinra::PhysicManager::getInstance()->setGravity(Vec(0.f, 0.f));
    auto* arrow = new Arrow(500.f, 100.f, 0.f, Vec(1.f, 0.f), Player8);
    std::vector<Entity*>& objects = GameManager::getInstance()->objects;
    objects.push_back(arrow);
    // The numbers 1, 6, 11 and 16 leave 1 when divided by 5 and make a spark; 2, 5, 0 and 3 do
    // not. One is drawn per frame, so the count goes up on every other frame, starting with the
    // first.
    scriptedRand = {1, 2, 6, 5, 11, 0, 16, 3};
    const int expected[] = {1, 1, 2, 2, 3, 3, 4, 4};
    int before = 0;
    for (int count : expected)
    {
        tick(Frame);
        ASSERT_EQ(countOf<Arrow_Effect>(objects), count);
        // No new spark in this frame, so the last object is one already checked, and the arrow has
        // flown on from it.
        if (count == before)
            continue;
        before = count;
        auto* newest = dynamic_cast<Arrow_Effect*>(objects.back());
        ASSERT_NE(newest, nullptr);
        EXPECT_EQ(Vec(newest->x, newest->y), Vec(arrow->x, arrow->y)) << "where the arrow is";
        EXPECT_EQ(newest->z, 100.f);
        EXPECT_EQ(newest->angle, 0);
    }

    arrow->stuck = true;
    // Each of these would make a spark in flight. The first spark has had at most 11 updates by
    // the end and lasts for 16, so the count of 4 is not lowered by sparks fading out.
    scriptedRand = {1, 6, 11};
    for (int frame = 0; frame < 3; ++frame)
        tick(Frame);
    EXPECT_EQ(countOf<Arrow_Effect>(objects), 4) << "a stuck arrow never sparks";
}

TEST_F(ArrowTest, ASparkFadesByFifteenGrowsAndGoesOnItsSeventeenthUpdate)
{
    std::vector<Entity*>& objects = GameManager::getInstance()->objects;
    auto* spark = new Arrow_Effect(-44.9f);
    placeEntity(spark, 700.f, 300.f, 100.f);
    objects.push_back(spark);
    // The angle is cut to a whole number toward zero, so -44.9 becomes -44 and not -45. SFML
    // reports rotations from 0 to 360, hence 316.
    EXPECT_EQ(spark->angle, -44);
    EXPECT_FLOAT_EQ(spark->graphic->sf::Sprite::getRotation(), 316.f);
    EXPECT_EQ(spark->graphic->getRelativeOrigin(), Vec(0.5f, 0.5f));
    EXPECT_EQ(spark->bodies.size(), 1u);
    EXPECT_EQ(spark->bodies.front()->getPhysicGroupId(), -1) << "in no group";

    for (int update = 1; update <= 16; ++update)
    {
        tick(Frame);
        ASSERT_EQ(countOf<Arrow_Effect>(objects), 1) << update;
        // Falls from 240 after the first update to 15 after the sixteenth; the seventeenth would
        // reach 0, and there the spark goes.
        EXPECT_EQ(spark->alpha, 255 - 15 * update);
        EXPECT_EQ(spark->graphic->sf::Sprite::getColor(), sf::Color(255, 255, 255, 255 - 15 * update));
        // The tolerance allows for rounding as the scale grows step by step, up to 1.78 after 16
        // updates.
        EXPECT_NEAR(spark->scale, 0.5f + 0.08f * update, 1e-4f);
        EXPECT_EQ(spark->graphic->getPosition(1), Vec(700.f, 300.f));
    }
    tick(Frame);
    EXPECT_EQ(countOf<Arrow_Effect>(objects), 0);
}

// --- Sticking and aging, in a level ---

class ArrowFlightTest : public testsupport::ScrollWorld
{
protected:
    void SetUp() override
    {
        ScrollWorld::SetUp();
        prepareArrowData(tree);
        // The player needs a place in the level before any arrow flies, as an arrow's range is
        // measured from it.
        place(Spot::Floor);
    }

    void TearDown() override
    {
        deleteAll(GameManager::getInstance()->objects);
        ScrollWorld::TearDown();
    }

    testsupport::DataTree tree;
};

TEST_F(ArrowFlightTest, AShotAtTheWallSticksAgesOnlyThenTurnsDeafAndGoesWhenItsTimeIsOut)
{
    const struct
    {
        const char* name;
        bool spider;
        /// Stuck updates after which it is still there; the next one removes it.
        int stuckUpdates;
        // An update that starts with no time left removes the arrow; otherwise it takes a frame
        // off. The arrow's 2.0 is 32 frames of 0.0625 and ends at exactly 0, going on the 33rd
        // update. The shot's 0.1 becomes 0.0375 and then -0.025, so it is still there after its
        // second update and goes on the third.
        float lifetimeThen;
    } rows[] = {
        {"an arrow, 2.0 s", false, 32, 0.f},
        {"a spider shot, 0.1 s", true, 2, 0.1f - 2.f * Frame},
    };
    std::vector<Entity*>& objects = GameManager::getInstance()->objects;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // release() gives up the unique_ptr's ownership, as the objects list holds the shot from
        // here on.
        Arrow* arrow = row.spider ? Arrow::spiderShot(600.f, 800.f, 0.f, Vec(-1.f, 0.f), Trap9).release()
                                  : new Arrow(600.f, 800.f, 0.f, Vec(-1.f, 0.f), Player8);
        objects.push_back(arrow);
        const float lifetime = arrow->lifetime;
        int frames = 0;
        // The limit of 40 frames makes a shot that misses the wall fail the test instead of
        // looping for ever. The way of about 480 takes roughly 8 frames for the arrow and 16 for
        // the slower shot.
        while (!arrow->stuck && frames < 40)
        {
            EXPECT_EQ(arrow->lifetime, lifetime) << "no aging in flight";
            tick(Frame);
            ++frames;
        }
        ASSERT_TRUE(arrow->stuck);
        EXPECT_LE(arrow->bodies.front()->getPosition().x, 120.f) << "stuck in the wall";
        EXPECT_EQ(arrow->bodies.front()->getLinearVelocity(), Vec(0.f, 0.f));
        EXPECT_EQ(arrow->bodies.front()->collisionCallback, nullptr) << "deaf after its first stuck update";
        // The tick that ends the loop both sticks the arrow and runs its first stuck update, so
        // one frame of aging is already gone.
        EXPECT_EQ(arrow->lifetime, lifetime - Frame);
        const Vec restingAt = arrow->bodies.front()->getPosition();
        // Counts from 2 because the first stuck update took place in the loop above.
        for (int update = 2; update <= row.stuckUpdates; ++update)
            tick(Frame);
        ASSERT_EQ(countOf<Arrow>(objects), 1);
        EXPECT_FLOAT_EQ(arrow->lifetime, row.lifetimeThen);
        EXPECT_EQ(arrow->bodies.front()->getPosition(), restingAt);
        tick(Frame);
        EXPECT_EQ(countOf<Arrow>(objects), 0);
        deleteAll(objects);
    }
}

TEST_F(ArrowFlightTest, AnArrowFlyingAlongTheFloorNeverAges)
{
    std::vector<Entity*>& objects = GameManager::getInstance()->objects;
    // Above the floor's top (y 1000) and below the ledge, toward the shaft.
    auto* arrow = new Arrow(1600.f, 900.f, 0.f, Vec(1.f, 0.f), Player8);
    objects.push_back(arrow);
    // Twenty frames are 1.25 s and 1250 of flight. That is less than the arrow's 2 s, so its
    // survival alone would prove little; the unchanged lifetime below is what shows that it does
    // not age.
    for (int frame = 0; frame < 20; ++frame)
        tick(Frame);
    ASSERT_EQ(countOf<Arrow>(objects), 1);
    EXPECT_FALSE(arrow->stuck);
    EXPECT_EQ(arrow->lifetime, 2.f);
}

} // namespace
