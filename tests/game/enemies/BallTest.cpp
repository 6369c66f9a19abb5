// Ball (with its EffectSprite and the shown frame count): the fireball's birth, ignition and flight, its contacts, its
// sounds and its caster links.
#include "game/enemies/Ball.h"

#include "Core/DataManager.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "game/common/SoundBufferCache.h"
#include "game/common/SoundPlayer.h"
#include "game/enemies/BossLink.h"
#include "game/enemies/EffectSprite.h"
#include "game/enemies/MinionSorceress.h"
#include "game/entities/Character.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerScroll.h"
#include "game/states/GameManager.h"
#include "graphics/Animation.h"
#include "graphics/Sprite.h"
#include "support/GeneratedPictures.h"
#include "support/Ink.h"
#include "support/ScrollWorld.h"
#include "utils/Logger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Trace = std::vector<std::string>;

// The four sounds a ball uses: SetUp writes and preloads each of them, and one test deletes them
// from the disk to prove that selections come from the cache.
const char* const SoundFiles[] = {"Audio/Boss/Spell/Fireball/PreCast.ogg", "Audio/Boss/Spell/Fireball/FireCast.ogg",
                                  "Audio/Boss/Spell/Fireball/FireLoop.ogg",
                                  "Audio/Boss/Spell/Fireball/FireBallImpactA.ogg"};

/// Exact in binary: timer sums carry no rounding.
constexpr float Dt = 0.0625f;

/// What the logger printed while installed.
std::string& logged()
{
    // The print hook is a plain function with no object to write to, so the text lives in a
    // static. It outlasts a test, which is why SetUp clears it.
    static std::string text;
    return text;
}

// Appends one formatted line to the kept text. A line is cut at 511 characters, while the returned
// length is the one vsnprintf computed for the full line.
int keepLog(std::FILE*, const char* format, std::va_list arguments)
{
    char line[512];
    const int length = std::vsnprintf(line, sizeof line, format, arguments);
    logged() += line;
    return length;
}

/// The hero on the floor at x 1000, the spell sounds written and preloaded, the birth and flight animations
/// registered; each test registers "ignite_fireball" as it needs (the resource manager keeps a name's first
/// animation).
class BallTest : public testsupport::ScrollWorld
{
protected:
    void SetUp() override
    {
        ScrollWorld::SetUp();
        for (const char* file : SoundFiles)
        {
            tree.writeSound(file, 0.1f);
            ASSERT_TRUE(SoundBufferCache::getInstance()->preload("../../../Data/" + std::string(file)));
        }
        testsupport::registerFakeAnimation("birth_fireball", 8, 100.f, 64, 64);
        testsupport::registerFakeAnimation("fireball", 8, 100.f, 64, 64);
        for (const char* name : {"mage_teleportation_bis", "tattoos_teleportation_bis", "mage_idle", "tattoos_idle",
                                 "mage_fireball", "tattoos_fireball", "effect_fireball"})
            testsupport::registerFakeAnimation(name, 8, 100.f, 200, 260);
        place(Spot::Floor);
        caster = std::make_unique<Character>(600.f, 500.f, 0.f);
        caster->addBody(new kinra::DynamicObject(new kinra::BoundingConvex(50.f, 50.f)), PhysicsGroup::BossBody);
        // The character's x and y and its body's position are set apart: the ignition aims from
        // the former and the flight from the latter. Both start at (600, 500), and a test that
        // moves one leaves the other alone.
        caster->bodies.front()->setPosition(kinra::Vector2<float>(600.f, 500.f), true);
        logged().clear();
        tools::Logger::getInstance()->setPrintHook(&keepLog);
    }

    void TearDown() override
    {
        // The order matters: the hook goes first, so deletions are not logged, and the characters
        // go before the caster, because the balls among them point at it.
        tools::Logger::getInstance()->setPrintHook(nullptr);
        testsupport::deleteCharacters();
        caster.reset();
        // A test's source may refer to one of its local rows, so it must not stay installed for
        // the next test.
        BossLink::setSource(nullptr);
        ScrollWorld::TearDown();
    }

    /// What each player did since the last call, volumes left out ("load <file> ok|failed", "play", "stop").
    std::vector<Trace> takeEach(const std::vector<const SoundPlayer*>& players)
    {
        const std::vector<AudioEvent> events = audio.events;
        std::vector<Trace> traces;
        for (const SoundPlayer* player : players)
        {
            // The whole recording is put back before each player's turn, so that taking one
            // player's events cannot hide another's.
            audio.events = events;
            Trace trace;
            for (const std::string& line : audio.take(player))
            {
                if (line.rfind("volume", 0) == 0)
                    continue;
                // A play event carries its volume, as in "play 40.00"; it is shortened so that the
                // expected traces do not depend on the volume.
                trace.push_back(line.rfind("play", 0) == 0 ? "play" : line);
            }
            traces.push_back(trace);
        }
        // Each call reports only what happened since the one before, so successive calls split a
        // ball's life into its stages.
        audio.events.clear();
        return traces;
    }

    // The search compares addresses and reads nothing through them, so a test can ask about an
    // entity that a tick has removed.
    static bool listed(const Entity* entity)
    {
        const std::vector<Entity*>& characters = GameManager::getInstance()->characters;
        return std::find(characters.begin(), characters.end(), entity) != characters.end();
    }

    /// Ticks until the ball's effect leaves state, at most limit ticks; the number of ticks taken.
    int ticksIn(Ball* ball, int state, int limit = 400)
    {
        int ticks = 0;
        // The state is tested before each tick, so the tick that changes it is counted. The ball
        // must stay in existence throughout, as its effect is read every time. If the state never
        // changes the result is limit, which makes an expected count fail instead of hanging the
        // test.
        while (ball->effect->state == state && ticks < limit)
        {
            tick(Dt);
            ++ticks;
        }
        return ticks;
    }

    /// A sorceress in the characters list, standing still at (x, y) without casting on her own.
    MinionSorceress* sorceressAt(float x, float y)
    {
        auto* sorceress = new MinionSorceress();
        // As with the fixture's caster, the body and the x and y are set separately and must
        // agree, since a ball takes its aim from one or the other depending on its state.
        sorceress->bodies.front()->setPosition(kinra::Vector2<float>(x, y), true);
        sorceress->x = x;
        sorceress->y = y;
        sorceress->castDelay = 1000.f;
        GameManager::getInstance()->characters.push_back(sorceress);
        return sorceress;
    }

    /// A body in group, for contacts called directly.
    static std::unique_ptr<kinra::DynamicObject> bodyInGroup(int group)
    {
        auto body = std::make_unique<kinra::DynamicObject>(new kinra::BoundingConvex(10.f, 10.f));
        body->physicGroupId = group;
        return body;
    }

    /// Hits the sorceress with a sword sensor, as the physics step reports it.
    static void strike(MinionSorceress* sorceress)
    {
        const auto sword = bodyInGroup(PhysicsGroup::PlayerSword);
        // The contact only marks her: she is still in the characters list after this call and
        // leaves it at the next tick, so tests tick once before checking.
        MinionSorceress::onMinionSorceressContact(sorceress->bodies.front(), sword.get());
    }

    testsupport::DataTree tree;
    std::unique_ptr<Character> caster;
};

TEST_F(BallTest, TheCastHoldsTheBallAboveTheCasterInTheFireballsGroup)
{
    struct Row
    {
        bool flipped;
        kinra::Vector2<float> body;
    };
    // The caster stands at (600, 500). At the cast the ball is 80 above him, and its x depends on
    // the facing: 600 - 60 = 540 unflipped, 600 flipped. The first update then puts both rows at
    // 570.
    const Row rows[] = {{false, {540.f, 420.f}}, {true, {600.f, 420.f}}};
    for (const Row& row : rows)
    {
        BossLink::setSource([&row]() { return BossLink::Reading{100.f, row.flipped}; });
        Ball* ball = Ball::cast(caster.get());
        ASSERT_TRUE(listed(ball));
        kinra::PhysicObject* body = ball->bodies.front();
        EXPECT_EQ(body->getPhysicGroupId(), PhysicsGroup::BossFireballs);
        EXPECT_EQ(body->getUserData(), ball);
        EXPECT_FLOAT_EQ(body->getPosition().x, row.body.x) << row.flipped;
        EXPECT_FLOAT_EQ(body->getPosition().y, row.body.y);
        EXPECT_FLOAT_EQ(static_cast<kinra::DynamicObject*>(body)->maxSpeed, 25000.f);
        EXPECT_EQ(ball->type, 4);
        EXPECT_EQ(ball->caster, caster.get());
        EXPECT_EQ(ball->effect->state, Ball::Birth);
        EXPECT_EQ(ball->effect->sprite->getAnimationName(), "birth_fireball");
        tick(Dt);
        EXPECT_FLOAT_EQ(body->getPosition().x, 570.f) << "the birth holds it at (x - 30, y - 80)";
        EXPECT_FLOAT_EQ(body->getPosition().y, 420.f);
        // Clears the list so that the next row's ball is alone with its own facing.
        testsupport::deleteCharacters();
    }
}

// What hurts the hero is what he sees: from its birth on, every frame of the ball's picture, as generated, lies over
// its body within 3 px on every side, and its body under it, no wider and no narrower.
TEST_F(BallTest, ItsBirthAndIgnitionPicturesLieOverItsBody)
{
    // The pictures as generated, their sizes the ball's, in place of the fixture's.
    for (const char* name : {"birth_fireball", "ignite_fireball"})
    {
        // Unloading comes first because a name keeps its first animation: without it the fixture's
        // fake birth would stay in place and the measured picture would be the wrong one.
        ombel::DataManager::getInstance()->unloadAnimation(name);
        testsupport::registerGenerated(*testsupport::generatedRow(name));
    }
    Ball* ball = Ball::cast(caster.get());
    // Cast beside its caster, its body held above him by its first update and its picture placed there by the next.
    tick(Dt);
    tick(Dt);
    for (const char* shown : {"birth_fireball", "ignite_fireball"})
    {
        // Runs the ball on to the next picture. The loop also ends if the ball is marked dead, and
        // the assertion after it then reports the picture that was never reached.
        while (ball->effect->sprite->getAnimationName() != shown && ball->alive)
            tick(Dt);
        ASSERT_EQ(ball->effect->sprite->getAnimationName(), shown);
        const testsupport::WorldBox body = testsupport::bodyBoxOf(*ball->bodies.front());
        const std::vector<testsupport::Ink> inks = testsupport::inkOfFrames(*testsupport::generatedRow(shown));
        // The ball is not ticked in this loop: the body and the sprite stay where they are, and
        // each frame's ink is placed through the same sprite, so every frame is measured against
        // one body box.
        for (std::size_t frame = 0; frame < inks.size(); ++frame)
        {
            const testsupport::WorldBox drawn = testsupport::worldBoxOf(*ball->effect->sprite, inks[frame]);
            // Both directions are needed: a picture much larger than the body would pass one of
            // the checks and a much smaller one the other.
            EXPECT_LE(testsupport::beyondBox(body, drawn), 3.f) << shown << " frame " << frame;
            EXPECT_LE(testsupport::beyondBox(drawn, body), 3.f) << shown << " frame " << frame << ": beyond its body";
        }
    }
}

/// The birth lasts the frames of "birth_fireball" x 50 ms + 0.8 s, the ignition the frames of "ignite_fireball" x
/// 75 ms; an animation of no frames counts one.
struct Lengths
{
    // The tick counts are the durations divided by 62.5 ms and rounded up: 1.2 s is 19.2 ticks, so
    // 20. None of the durations used falls on a whole tick, so a tiny rounding error cannot shift
    // a count.
    int birthFrames;
    int igniteFrames;
    int birthTicks;
    int igniteTicks;
};

class BallLengthTest : public BallTest, public ::testing::WithParamInterface<Lengths>
{
};

TEST_P(BallLengthTest, BirthAndIgnitionLastTheirFrames)
{
    const Lengths& row = GetParam();
    // The frames get pauses of 100, yet the expected birth is 8 x 0.05 + 0.8 = 1.2 s: it follows
    // from the number of frames and not from their pauses. A row of 0 frames leaves the vector
    // empty.
    std::vector<testsupport::FakeFrame> birth;
    for (int i = 0; i < row.birthFrames; ++i)
        birth.push_back({i, 100.f});
    // The count is part of the name because the fixture has already registered "birth_fireball"
    // with 8 frames, and a second registration under that name would not replace it.
    testsupport::registerFakeAnimation("birth_fireball_" + std::to_string(row.birthFrames), birth, 64, 64);
    testsupport::registerFakeAnimation("ignite_fireball", row.igniteFrames, 75.f, 64, 64);
    Ball* ball = Ball::cast(caster.get());
    // The animation is swapped after the cast, so the birth's length has to come from the
    // animation the sprite shows now, not from the one it had when the ball was made.
    ball->effect->setSpriteAnimation("birth_fireball_" + std::to_string(row.birthFrames));
    EXPECT_EQ(ticksIn(ball, Ball::Birth), row.birthTicks);
    EXPECT_EQ(ball->effect->sprite->getAnimationName(), "ignite_fireball");
    EXPECT_EQ(ticksIn(ball, Ball::Ignite), row.igniteTicks);
    EXPECT_EQ(ball->effect->state, Ball::Flight);
    EXPECT_EQ(ball->effect->sprite->getAnimationName(), "fireball");
}

// Ticks of 62.5 ms: 8 frames -> 1.2 s (20 ticks), 1 frame -> 0.85 s (14), none -> as 1; ignition 6 frames ->
// 0.45 s (8), 12 -> 0.9 s (15).
INSTANTIATE_TEST_SUITE_P(Frames, BallLengthTest,
                         ::testing::Values(Lengths{8, 6, 20, 8}, Lengths{1, 12, 14, 15}, Lengths{0, 6, 14, 8}));

TEST_F(BallTest, AnAnimationWithoutFramesIsTimedAsOneAndLoggedOnce)
{
    testsupport::registerFakeAnimation("ignite_fireball", 6, 75.f, 64, 64);
    testsupport::registerFakeAnimation("empty_birth", std::vector<testsupport::FakeFrame>{}, 64, 64);
    // Two balls use the same empty animation, and each goes through its whole birth. A message per
    // ball or per update would show up as a second occurrence.
    for (int i = 0; i < 2; ++i)
    {
        Ball* ball = Ball::cast(caster.get());
        ball->effect->setSpriteAnimation("empty_birth");
        ticksIn(ball, Ball::Birth);
    }
    const std::string line = "No frames in animation \"empty_birth\"";
    const std::size_t first = logged().find(line);
    ASSERT_NE(first, std::string::npos) << logged();
    // Starting one character past the first match finds a repeated message wherever it stands in
    // the log.
    EXPECT_EQ(logged().find(line, first + 1), std::string::npos) << logged();
}

/// The ignition animation's frames: with a frame 4 the ball moves at 300 toward the aim point from its first
/// ignition update, turned when that frame's pause is not 0; with a frame 8 it is launched at once.
struct IgniteRow
{
    const char* name;
    // Each entry is a frame number and its pause. Frames are sought by number and not by place in
    // the list: in "EightOnly" frame 8 is the second entry and still launches the ball.
    std::vector<testsupport::FakeFrame> frames;
    bool moves;
    bool launched;
    bool turned;
};

class BallIgniteTest : public BallTest, public ::testing::WithParamInterface<IgniteRow>
{
};

TEST_P(BallIgniteTest, FramesFourAndEightAreLookedUpWithoutMessages)
{
    const IgniteRow& row = GetParam();
    testsupport::registerFakeAnimation("ignite_fireball", row.frames, 64, 64);
    Ball* ball = Ball::cast(caster.get());
    ticksIn(ball, Ball::Birth);
    ASSERT_EQ(ball->effect->state, Ball::Ignite);
    // The ignition aims from the caster's x and y, not from the ball, so the expected direction is
    // worked out from there.
    const kinra::Vector2<float> from(ball->caster->x, ball->caster->y);
    tick(Dt);
    ASSERT_EQ(ball->effect->state, Ball::Ignite);
    const kinra::Vector2<float> velocity = ball->bodies.front()->getLinearVelocity();
    const float speed = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y);
    if (row.moves)
    {
        // The aim point: the hero's body centre plus half its shape's size.
        const kinra::Vector2<float> size = testsupport::boundingSize(hero->body);
        const kinra::Vector2<float> aim = hero->body->getPosition() + size * 0.5f - from;
        const float length = std::sqrt(aim.x * aim.x + aim.y * aim.y);
        EXPECT_NEAR(speed, 300.f, 1.f);
        EXPECT_NEAR(velocity.x / speed, aim.x / length, 0.01f);
        EXPECT_NEAR(velocity.y / speed, aim.y / length, 0.01f);
    }
    else
        EXPECT_EQ(speed, 0.f);
    EXPECT_EQ(ball->launched, row.launched);
    const ombel::Sprite* sprite = ball->effect->sprite;
    EXPECT_EQ(sprite->getRelativeOrigin().x, 0.5f) << "centred on its body, turned or not";
    // Turning is separate from moving: "FourWithPauseZero" moves at 300 with its sprite unturned,
    // while "FourOnly" moves and is turned.
    EXPECT_EQ(sprite->getRotation() != 0.f, row.turned);
    // Rows that lack frame 4 or frame 8 must not make the lookup log a missing frame, so the ball
    // has to cope with their absence quietly.
    EXPECT_EQ(logged().find("frame inexistant"), std::string::npos) << logged();
}

INSTANTIATE_TEST_SUITE_P(
    Frames, BallIgniteTest,
    ::testing::Values(IgniteRow{"FourAndEight", {{0, 75}, {4, 75}, {8, 75}, {9, 75}}, true, true, true},
                      IgniteRow{"Neither", {{0, 75}, {1, 75}, {2, 75}, {3, 75}}, false, false, false},
                      IgniteRow{"FourWithPauseZero", {{0, 75}, {4, 0}, {8, 75}}, true, true, false},
                      IgniteRow{"FourOnly", {{0, 75}, {4, 75}, {5, 75}}, true, false, true},
                      IgniteRow{"EightOnly", {{0, 75}, {8, 75}}, false, true, false}),
    [](const ::testing::TestParamInfo<IgniteRow>& info) { return std::string(info.param.name); });

TEST_F(BallTest, TheFlightHeadsAtTheHerosCentreAt900AndTurnsTheSprite)
{
    testsupport::registerFakeAnimation("ignite_fireball", 6, 75.f, 64, 64);
    Ball* ball = Ball::cast(caster.get());
    ticksIn(ball, Ball::Birth);
    ticksIn(ball, Ball::Ignite);
    ASSERT_EQ(ball->effect->state, Ball::Flight);
    const kinra::Vector2<float> velocity = ball->bodies.front()->getLinearVelocity();
    // The flight's aim differs from the ignition's at both ends: it starts at the caster's body
    // centre and ends at the hero's body centre, with no half size added.
    const kinra::Vector2<float> toHero = hero->body->getPosition() - caster->bodies.front()->getPosition();
    const float speed = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y);
    const float length = std::sqrt(toHero.x * toHero.x + toHero.y * toHero.y);
    EXPECT_NEAR(speed, 900.f, 2.f);
    EXPECT_NEAR(velocity.x / speed, toHero.x / length, 0.01f);
    EXPECT_NEAR(velocity.y / speed, toHero.y / length, 0.01f);
    // Down and to the right of a left-facing art: turned by minus the angle to (-1, 0).
    const float angle = velocity.getAngle(kinra::Vector2<float>(-1.f, 0.f));
    // A negative turn is read back within one full circle: for an angle of 150 the sprite turns by
    // -150 and reports 210.
    EXPECT_NEAR(ball->effect->sprite->getRotation(), 360.f - angle, 0.01f);
}

TEST_F(BallTest, AnAimOnTheCastersOwnPointLeavesTheVelocity)
{
    testsupport::registerFakeAnimation("ignite_fireball", 6, 75.f, 64, 64);
    Ball* ball = Ball::cast(caster.get());
    ticksIn(ball, Ball::Birth);
    const kinra::Vector2<float> heroCentre = hero->body->getPosition();
    const kinra::Vector2<float> aim = heroCentre + testsupport::boundingSize(hero->body) * 0.5f;
    // Puts the caster's x and y exactly on the ignition's aim point, so the direction has no
    // length and cannot be scaled to a speed. The ball must keep the velocity it had, which after
    // the birth is zero.
    caster->x = aim.x;
    caster->y = aim.y;
    tick(Dt);
    EXPECT_EQ(ball->bodies.front()->getLinearVelocity().x, 0.f) << "the ignition's aim on the caster";
    EXPECT_EQ(ball->bodies.front()->getLinearVelocity().y, 0.f);
    // With x and y back in place the remaining ignition updates set the speed to 300. That makes
    // the last check telling: 300 means the velocity was kept, 900 that the flight set it.
    caster->x = 600.f;
    caster->y = 500.f;
    // Six ignition ticks later (of eight) the flight aims from the caster's body centre, put on the hero's.
    for (int i = 0; i < 6; ++i)
        tick(Dt);
    ASSERT_EQ(ball->effect->state, Ball::Ignite);
    // Moved just before the tick that starts the flight, so that the flight's own aim is the one
    // without length.
    caster->bodies.front()->setPosition(heroCentre, true);
    tick(Dt);
    ASSERT_EQ(ball->effect->state, Ball::Flight);
    const kinra::Vector2<float> velocity = ball->bodies.front()->getLinearVelocity();
    EXPECT_NEAR(std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y), 300.f, 1.f)
        << "the ignition's velocity kept";
}

TEST_F(BallTest, ItDiesOnTheHeroALevelColliderOrAnArrowOnly)
{
    struct Row
    {
        int group;
        bool dies;
        int damage;
    };
    const Row rows[] = {{PhysicsGroup::PlayerBody, true, 1},
                        {PhysicsGroup::LevelColliders, true, 0},
                        {PhysicsGroup::PlayerArrows, true, 0},
                        {PhysicsGroup::PlayerSword, false, 0},
                        {PhysicsGroup::BossMinion, false, 0}};
    for (const Row& row : rows)
    {
        Ball* ball = Ball::cast(caster.get());
        // Drops what the cast itself recorded, so the traces below hold only the contact's events.
        audio.events.clear();
        // Read again for each row because the hero carries the damage of the first row into the
        // others.
        const int health = hero->health;
        const auto other = bodyInGroup(row.group);
        Ball::onBallContact(ball->bodies.front(), other.get());
        // A contact only clears the alive flag. The ball still exists here, which is why its flag
        // and its sounds can be read until the characters are deleted.
        EXPECT_EQ(!ball->alive, row.dies) << row.group;
        EXPECT_EQ(health - hero->health, row.damage) << row.group;
        const std::vector<Trace> traces = takeEach({ball->impactSound.get(), ball->loopSound.get()});
        const Trace selected{"load FireBallImpactA.ogg ok"};
        const Trace played{"load FireBallImpactA.ogg ok", "play"};
        EXPECT_EQ(traces[0], row.dies ? played : selected) << "selected at every contact, played when it dies";
        // The loop sound is stopped on a deadly contact even though this ball is still in its
        // birth and has never played it.
        EXPECT_EQ(traces[1], row.dies ? Trace{"stop"} : Trace{}) << row.group;
        testsupport::deleteCharacters();
    }
}

TEST_F(BallTest, ItsSoundsComeFromThePreloadedSamplesAndStopWhenDeleted)
{
    // Gone from the disk: any selection must be served by the preload.
    for (const char* file : SoundFiles)
        std::filesystem::remove(tree.dataPath(file));
    testsupport::registerFakeAnimation("ignite_fireball", 6, 75.f, 64, 64);
    audio.events.clear();
    Ball* ball = Ball::cast(caster.get());
    // This order, impact, pre-cast, cast, loop, is the order of the traces in every expectation
    // below.
    const std::vector<const SoundPlayer*> players = {ball->impactSound.get(), ball->preCastSound.get(),
                                                     ball->castSound.get(), ball->loopSound.get()};
    // The cast selects three sounds and plays only the first of them. The impact sound is not
    // selected until a contact, so its trace is empty here.
    EXPECT_EQ(
        takeEach(players),
        (std::vector<Trace>{{}, {"load PreCast.ogg ok", "play"}, {"load FireCast.ogg ok"}, {"load FireLoop.ogg ok"}}))
        << "three selections at the cast";
    EXPECT_TRUE(ball->loopSound->sound.getLoop());
    ticksIn(ball, Ball::Birth);
    EXPECT_EQ(takeEach(players), (std::vector<Trace>{{}, {}, {"play"}, {}})) << "the ignition";
    ticksIn(ball, Ball::Ignite);
    EXPECT_EQ(takeEach(players), (std::vector<Trace>{{}, {}, {}, {"play"}})) << "the flight";
    const auto wall = bodyInGroup(PhysicsGroup::LevelColliders);
    Ball::onBallContact(ball->bodies.front(), wall.get());
    EXPECT_EQ(takeEach(players), (std::vector<Trace>{{"load FireBallImpactA.ogg ok", "play"}, {}, {}, {"stop"}}));
    tick(Dt);
    EXPECT_FALSE(listed(ball));
    // Deletion stops all four players whatever they were doing: the loop sound was already stopped
    // by the contact and reports a second stop.
    EXPECT_EQ(takeEach(players), (std::vector<Trace>{{"stop"}, {"stop"}, {"stop"}, {"stop"}})) << "stopped at deletion";
}

// The death takes two ticks. The first removes the struck sorceress, who unbinds her current ball
// and clears its caster pointer, so that nothing points at her afterwards. The second finds the
// ball unbound and not launched, and removes it.
TEST_F(BallTest, ABallInItsBirthDiesSilentlyWithItsSorceress)
{
    testsupport::registerFakeAnimation("ignite_fireball", 6, 75.f, 64, 64);
    MinionSorceress* sorceress = sorceressAt(600.f, 500.f);
    Ball* ball = Ball::cast(sorceress);
    EXPECT_EQ(sorceress->currentBall, ball);
    tick(Dt);
    strike(sorceress);
    // Cleared after the strike, so only sounds from the two ticks of the deaths count. The loop at
    // the end looks at every recorded player, not just at the ball's.
    audio.events.clear();
    tick(Dt);
    ASSERT_FALSE(listed(sorceress));
    EXPECT_FALSE(ball->casterBound);
    EXPECT_EQ(ball->caster, nullptr);
    tick(Dt);
    EXPECT_FALSE(listed(ball));
    for (const AudioEvent& event : audio.events)
        EXPECT_NE(event.kind, AudioEvent::Kind::Play) << "a silent death";
}

TEST_F(BallTest, ALaunchedBallOutlivesItsSorceressThenEnds)
{
    // Frame 8 launches the ball at its first ignition update, so one tick after the birth is
    // enough.
    testsupport::registerFakeAnimation("ignite_fireball", {{0, 75}, {4, 75}, {8, 75}, {9, 75}}, 64, 64);
    MinionSorceress* sorceress = sorceressAt(600.f, 500.f);
    Ball* ball = Ball::cast(sorceress);
    ticksIn(ball, Ball::Birth);
    tick(Dt);
    ASSERT_TRUE(ball->launched);
    strike(sorceress);
    tick(Dt);
    ASSERT_FALSE(listed(sorceress));
    // The ball is unbound just as one in its birth would be; the launched flag is what lets it
    // live on.
    EXPECT_FALSE(ball->casterBound);
    // Flies on, its flight aimed from its own centre.
    ticksIn(ball, Ball::Ignite);
    ASSERT_EQ(ball->effect->state, Ball::Flight);
    ASSERT_TRUE(listed(ball));
    const kinra::Vector2<float> velocity = ball->bodies.front()->getLinearVelocity();
    EXPECT_NEAR(std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y), 900.f, 2.f);
    // With no caster left the ball still ends by the usual path: a contact marks it and the next
    // tick removes it.
    const auto arrow = bodyInGroup(PhysicsGroup::PlayerArrows);
    Ball::onBallContact(ball->bodies.front(), arrow.get());
    tick(Dt);
    EXPECT_FALSE(listed(ball));
}

TEST_F(BallTest, AnEarlierBallForgetsItsSorceressAndStaysWhereItIs)
{
    testsupport::registerFakeAnimation("ignite_fireball", 6, 75.f, 64, 64);
    MinionSorceress* sorceress = sorceressAt(600.f, 500.f);
    Ball* earlier = Ball::cast(sorceress);
    tick(Dt);
    // The second cast replaces the current ball but keeps the first in the sorceress's list, so
    // she has two balls to let go of when she dies.
    Ball* current = Ball::cast(sorceress);
    EXPECT_EQ(sorceress->currentBall, current);
    EXPECT_EQ(sorceress->balls.size(), 2u);
    strike(sorceress);
    tick(Dt);
    ASSERT_FALSE(listed(sorceress));
    EXPECT_EQ(earlier->caster, nullptr);
    // This is why the two balls fare differently: the current one is unbound and ends at the next
    // tick, while the earlier one loses its caster pointer but stays bound and goes on.
    EXPECT_TRUE(earlier->casterBound) << "only the current ball is unbound";
    // A birth normally holds the ball at its caster's (x - 30, y - 80). With the caster gone there
    // is nothing to follow, so the position taken here must not change.
    const kinra::Vector2<float> held = earlier->bodies.front()->getPosition();
    tick(Dt);
    EXPECT_FALSE(listed(current));
    ASSERT_TRUE(listed(earlier));
    EXPECT_EQ(earlier->bodies.front()->getPosition().x, held.x) << "in its birth it stays where it is";
    EXPECT_EQ(earlier->bodies.front()->getPosition().y, held.y);
    // The earlier ball runs through its remaining states without a caster, so the ignition and the
    // flight must both manage with a null caster.
    ticksIn(earlier, Ball::Birth);
    ticksIn(earlier, Ball::Ignite);
    EXPECT_EQ(earlier->effect->state, Ball::Flight);
    const kinra::Vector2<float> velocity = earlier->bodies.front()->getLinearVelocity();
    EXPECT_NEAR(std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y), 900.f, 2.f)
        << "aimed from its own centre";
}

TEST_F(BallTest, ADeletedBallLeavesItsSorceressesList)
{
    MinionSorceress* sorceress = sorceressAt(600.f, 500.f);
    Ball* first = Ball::cast(sorceress);
    Ball* second = Ball::cast(sorceress);
    // Clearing the flag by hand stands for a deadly contact; the tick then deletes the ball.
    first->alive = false;
    tick(Dt);
    EXPECT_EQ(sorceress->balls, std::vector<Ball*>{second});
    // Deleting an older ball must not touch the current one. Only when the current ball itself is
    // deleted does the pointer become null, so the sorceress never keeps the address of a deleted
    // ball.
    EXPECT_EQ(sorceress->currentBall, second);
    second->alive = false;
    tick(Dt);
    EXPECT_TRUE(sorceress->balls.empty());
    EXPECT_EQ(sorceress->currentBall, nullptr);
}

} // namespace
