/*
 * Drives an enemy that wanders at random or hunts the hero, and checks its speed, form, cry and
 * kill. The tests place a werewolf at an offset from the hero, then either call update() directly,
 * with no physics step, or run whole frames that move it. A hunter near the hero waits while
 * chaseTime grows, then sets wolfWanted, cries and runs; a wanderer moves by scripted random
 * draws. updateAnimation() turns wolfWanted and chasing into one of four animations, and
 * transformed keeps the form between calls.
 */
#include "game/enemies/Werewolf.h"

#include "Physics/DynamicObject.h"
#include "datagen/AssetTable.h"
#include "game/common/ProgramState.h"
#include "game/common/SoundPlayer.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/PlayerTop.h"
#include "game/states/GameManager.h"
#include "graphics/Sprite.h"
#include "support/TopWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace
{

const char* const Running = "Anim_Run_Wolf";
const char* const Walking = "Anim_Men";
const char* const ToMan = "Anim_trans_W_M";
const char* const ToWolf = "Anim_trans_M_W";

/// The maze's hero standing at (2000, 2000) and werewolves around him.
class WerewolfTest : public testsupport::TopWorld
{
protected:
    void SetUp() override
    {
        TopWorld::SetUp();
        for (const char* name : {Running, Walking, ToMan, ToWolf})
            testsupport::registerFakeAnimation(name, 4, 100.f, 60, 60);
        hero = enter<PlayerTop>(STATE_LABYRINTH, GROUP_TOP_VIEW);
        // When this fails, googletest skips the test body but still runs TearDown, so the tests
        // can use hero unchecked.
        ASSERT_NE(hero, nullptr);
        placePlayer(HeroCentre);
        GameManager::getInstance()->frameTime = 0.025f;
    }

    void TearDown() override
    {
        // The werewolves go first, before the base fixture takes down what their bodies were made
        // in.
        testsupport::deleteCharacters();
        TopWorld::TearDown();
    }

    /// A werewolf whose body is at the hero's centre plus offset, handed to the characters list.
    Werewolf* make(const kinra::Vector2<float>& offset, bool hunting = true)
    {
        auto* wolf = new Werewolf();
        wolf->body->setPosition(HeroCentre + offset, true);
        wolf->hunting = hunting;
        GameManager::getInstance()->characters.push_back(wolf);
        return wolf;
    }

    /// How many times source was told to play since the last call (the recorder's list is emptied).
    int plays(const void* source)
    {
        int count = 0;
        // rfind from position 0 can match only at the start, so this is a prefix test and a volume
        // event is not counted.
        for (const std::string& event : audio.take(source))
            count += event.rfind("play", 0) == 0 ? 1 : 0;
        return count;
    }

    const kinra::Vector2<float> HeroCentre{2000.f, 2000.f};
    PlayerTop* hero = nullptr;
};

TEST_F(WerewolfTest, EveryFileIsGeneratedUnderTheExactPath)
{
    const std::vector<std::string> files = Werewolf::assetFiles();
    const char* const names[] = {Running, Walking, ToMan, ToWolf, "Arret_npc", "Arret_wolf", "Wolf"};
    ASSERT_EQ(files.size(), 7u);
    for (std::size_t i = 0; i < files.size(); ++i)
    {
        const datagen::AssetRow* row = datagen::AssetTable::standard().find(files[i]);
        ASSERT_NE(row, nullptr) << files[i];
        EXPECT_EQ(row->names.front(), names[i]) << files[i];
    }
}

TEST_F(WerewolfTest, HeIsMadeHuntingAsAManWithACappedBodyOfHisOwnGroup)
{
    // Earlier events are dropped, so the volume looked up below was set while he was being made.
    audio.events.clear();
    Werewolf* wolf = make({300.f, 0.f});
    EXPECT_EQ(wolf->type, EntityType::Enemy);
    EXPECT_EQ(wolf->health, 1);
    EXPECT_TRUE(wolf->hunting);
    EXPECT_EQ(wolf->transformed, 0);
    EXPECT_EQ(wolf->graphic->getAnimationName(), Walking);
    EXPECT_EQ(wolf->graphic->getRelativeOrigin(), kinra::Vector2<float>(0.5f, 0.5f));
    ASSERT_EQ(wolf->bodies.size(), 1u);
    EXPECT_EQ(wolf->bodies.front(), wolf->body);
    EXPECT_EQ(wolf->body->getPhysicGroupId(), PhysicsGroup::Werewolf);
    EXPECT_EQ(testsupport::boundingSize(wolf->body), kinra::Vector2<float>(50.f, 50.f));
    EXPECT_EQ(Entity::fromUserData(wolf->body->getUserData()), wolf);
    // No contact callback: the kill is decided by distance in update(), as the test at 40 and 41
    // px shows.
    EXPECT_EQ(wolf->body->collisionCallback, nullptr);
    EXPECT_FALSE(wolf->body->isGravityApplied());
    EXPECT_FLOAT_EQ(wolf->body->getEnvironmentResistance(), 0.1f);
    EXPECT_FLOAT_EQ(wolf->body->bouncingCoef, 0.1f);

    char volume[32];
    std::snprintf(volume, sizeof(volume), "volume %.2f", static_cast<double>(musicVolume() / 1.4f));
    const std::vector<std::string> events = audio.take(wolf->aggroSound.get());
    EXPECT_NE(std::find(events.begin(), events.end(), std::string(volume)), events.end())
        << "the cry starts at the music volume / 1.4";
}

// The first draw picks the move: 1 and 2 go down, 3 left, 4 right, while 0, 5 and 999 keep the
// velocity. 1003 moves left like 3, which fits a draw reduced to its remainder by 1000.
TEST_F(WerewolfTest, AWanderingManDrawsTwiceAFrameAndNeverGoesUp)
{
    struct Case
    {
        int draw;
        kinra::Vector2<float> velocity;
        const char* animation;
    };
    const kinra::Vector2<float> kept(12.f, -34.f);
    // Every move is cut to 160.
    const Case cases[] = {
        {1, {0.f, 160.f}, Walking},
        {2, {0.f, 160.f}, Walking},
        {3, {-160.f, 0.f}, Walking},
        {4, {160.f, 0.f}, Walking},
        {1003, {-160.f, 0.f}, Walking},
        {0, kept, ToMan},
        {5, kept, ToMan},
        {999, kept, ToMan},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.draw);
        Werewolf* wolf = make({500.f, 0.f}, false);
        wolf->body->setLinearVelocity(kept);
        // The second draw is 4, which would mean right if it picked the move; the expected
        // velocities show that the first one does.
        scriptedRand = {c.draw, 4};
        wolf->update();
        EXPECT_TRUE(scriptedRand.empty()) << "two draws a frame";
        EXPECT_EQ(wolf->body->getLinearVelocity(), c.velocity);
        EXPECT_EQ(wolf->graphic->getAnimationName(), c.animation);
        EXPECT_FALSE(wolf->chasing);
        testsupport::deleteCharacters();
    }
}

TEST_F(WerewolfTest, AHunterWaitsOneAndAHalfSecondsThenCriesOnceAndRunsAtTheHero)
{
    Werewolf* wolf = make({150.f, 0.f});
    audio.events.clear();
    int frames = 0;
    // 60 frames of 0.025 s add up to about 1.5 s, so the wait ends near frame 61, and the cap of
    // 100 only stops a loop that would never end. The float sum may land on either side of 1.5, so
    // the checks bound chaseTime and not the frame number.
    while (!wolf->wolfWanted && frames < 100)
    {
        tick(0.025f);
        ++frames;
        if (!wolf->wolfWanted)
        {
            EXPECT_LE(wolf->chaseTime, 1.5f);
            EXPECT_EQ(wolf->body->getLinearVelocity(), kinra::Vector2<float>(0.f, 0.f));
            EXPECT_EQ(wolf->graphic->getAnimationName(), ToWolf);
        }
    }
    EXPECT_GT(wolf->chaseTime, 1.5f);
    EXPECT_LE(wolf->chaseTime, 1.5f + 0.025f) << "the first frame past the wait";
    EXPECT_EQ(wolf->body->getLinearVelocity(), kinra::Vector2<float>(-160.f, 0.f)) << "250 cut to 160";
    EXPECT_EQ(wolf->graphic->getAnimationName(), Running);
    EXPECT_NEAR(wolf->facingAngle, 90.f, 0.001f);
    EXPECT_NEAR(wolf->graphic->getRotation(), 90.f, 0.001f) << "the hero to the left";
    EXPECT_EQ(plays(wolf->aggroSound.get()), 1);

    run(5);
    EXPECT_EQ(plays(wolf->aggroSound.get()), 0) << "one cry per approach";

    // Away beyond 200: the cry is allowed again, the velocity kept.
    placePlayer(wolf->body->getPosition() + kinra::Vector2<float>(0.f, -201.f));
    const kinra::Vector2<float> before = wolf->body->getLinearVelocity();
    wolf->update();
    EXPECT_FALSE(wolf->soundPlayed);
    EXPECT_EQ(wolf->body->getLinearVelocity(), before);
    placePlayer(wolf->body->getPosition() + kinra::Vector2<float>(0.f, -150.f));
    // Back at 150 px one update is enough: the 1.5 s wait is not repeated, so he cries and runs up
    // at once.
    wolf->update();
    EXPECT_EQ(plays(wolf->aggroSound.get()), 1);
    EXPECT_EQ(wolf->body->getLinearVelocity(), kinra::Vector2<float>(0.f, -160.f));
    EXPECT_NEAR(wolf->graphic->getRotation(), 180.f, 0.001f);
}

// update() is called with no physics step, so the distance is exactly the one given: 40 still
// kills, 41 leaves the hero his 3. A chaseTime of 0 puts a hunter in the wait, 2 puts him past it.
TEST_F(WerewolfTest, AHunterKillsWithinFortyWhetherWaitingOrRunningAWandererNever)
{
    struct Case
    {
        const char* name;
        bool hunting;
        float distance;
        float chaseTime;
        int health;
    };
    const Case cases[] = {
        {"waiting at 40", true, 40.f, 0.f, 0},  {"waiting at 41", true, 41.f, 0.f, 3},
        {"running at 40", true, 40.f, 2.f, 0},  {"running at 41", true, 41.f, 2.f, 3},
        {"wandering at 0", false, 0.f, 2.f, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        hero->health = 3;
        Werewolf* wolf = make({c.distance, 0.f}, c.hunting);
        wolf->chaseTime = c.chaseTime;
        // For the wanderer: two draws, where 0 keeps his velocity.
        scriptedRand = {0, 0};
        wolf->update();
        EXPECT_EQ(hero->health, c.health);
        testsupport::deleteCharacters();
    }
}

// The sprite is replaced only when transformed flips. From 0, chasing without wolfWanted gives
// ToWolf on a new sprite and sets 1; the repeat, the run and the walk keep that sprite. With
// neither flag set he gets ToMan on a new one, transformed goes back to 0 and chaseTime is
// cleared. Each row starts from the form that the row before it left, so their order matters.
TEST_F(WerewolfTest, EachFormPlaysItsAnimationAndAChangeOfFormMakesANewSprite)
{
    struct Step
    {
        bool wolfWanted;
        bool chasing;
        const char* animation;
        bool newSprite;
        int transformed;
        float chaseTime;
    };
    const Step steps[] = {
        {false, true, ToWolf, true, 1, 1.f},   {false, true, ToWolf, false, 1, 1.f},
        {true, true, Running, false, 1, 1.f},  {true, false, Walking, false, 1, 1.f},
        {false, false, ToMan, true, 0, 0.f},   {false, false, ToMan, false, 0, 0.f},
        {true, false, Walking, false, 0, 0.f}, {false, true, ToWolf, true, 1, 0.f},
    };
    Werewolf* wolf = make({500.f, 0.f});
    wolf->chaseTime = 1.f;
    wolf->facingAngle = 30.f;
    int index = 0;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(index++);
        // A new sprite may take the old one's address: the old one is marked by its colour.
        const sf::Color marked(1, 2, 3);
        // The qualified name reaches SFML's own colour, whatever ombel::Sprite does under the same
        // name.
        wolf->graphic->sf::Sprite::setColor(marked);
        wolf->wolfWanted = step.wolfWanted;
        wolf->chasing = step.chasing;
        wolf->updateAnimation();
        EXPECT_EQ(wolf->graphic->getAnimationName(), step.animation);
        EXPECT_EQ(wolf->graphic->sf::Sprite::getColor() != marked, step.newSprite);
        EXPECT_EQ(wolf->transformed, step.transformed);
        EXPECT_EQ(wolf->chaseTime, step.chaseTime);
        EXPECT_TRUE(wolf->graphic->getAnimationControl()->isPlaying());
        if (step.newSprite)
        {
            EXPECT_FLOAT_EQ(wolf->graphic->getRotation(), 330.f) << "turned by minus the facing angle";
            EXPECT_EQ(wolf->graphic->getAnimationControl()->getCurrentFrame(), 0) << "from its first frame";
        }
    }
}

TEST_F(WerewolfTest, HeIsDrawnAtHisBodyAndHisEntityFollowsIt)
{
    Werewolf* wolf = make({0.f, 0.f}, false);
    // Puts the entity far from the body, so a match later must come from update().
    wolf->setPosition(500.f, 600.f, 0.f);
    wolf->body->setPosition(kinra::Vector2<float>(800.f, 900.f), true);
    wolf->body->setLinearVelocity(kinra::Vector2<float>(160.f, 0.f));
    // Two draws for each of the 5 frames; 0 keeps the velocity, so he goes on to the right.
    scriptedRand = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    run(5);
    EXPECT_GT(wolf->body->getPosition().x, 800.f);
    // Where his last update found his body.
    const kinra::Vector2<float> body = wolf->body->getPosition();
    // The body may have moved on since the last update, so x gets 160 px/s for 0.1 s, which is 16
    // px, of room; y does not change.
    EXPECT_NEAR(wolf->x, body.x, 160.f * 0.1f);
    EXPECT_FLOAT_EQ(wolf->y, body.y);
    draws.clear();
    wolf->draw();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws.front().position, wolf->body->getPosition());
}

} // namespace
