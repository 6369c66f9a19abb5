/*
 * Drives the isometric hero through whole frames and reads back his body's velocity, his animation
 * and the arrows he shoots. Input goes in as window events given to tick: a pressed key moves him
 * from the next frame on, while a released key or a mouse click acts in the frame it arrives. The
 * table tests call freshHero for each row, so that keys, pose and arrows of one row do not reach
 * the next. The entity stands Lift above its body, so a test that wants him at an exact point
 * places the body that much lower.
 */
#include "game/entities/PlayerISO.h"

#include "Core/DataManager.h"
#include "Physics/DynamicObject.h"
#include "datagen/AssetTable.h"
#include "game/common/ProgramState.h"
#include "game/entities/Arrow.h"
#include "game/states/GameManager.h"
#include "graphics/Sprite.h"
#include "support/EventInjection.h"
#include "support/TopWorld.h"

#include <SFML/Audio/Sound.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using Vec = kinra::Vector2<float>;

// The order matters: the asset test compares these names by index with PlayerISO::assetFiles().
const char* const HeroAnimations[] = {
    "AnimGoUp",          "AnimGoDown",     "AnimGoLeft",      "AnimGoRight",   "AnimGoUpLeft",
    "AnimGoUpRight",     "AnimGoDownLeft", "AnimGoDownRight", "AnimFreezeUp",  "AnimFreezeDownRight",
    "AnimFreezeUpRight", "AnimFreezeDown", "AnimFreezeRight", "AnimShootUp",   "AnimShootDownRight",
    "AnimShootUpRight",  "AnimShootDown",  "AnimShootRight",  "AnimStandLeft", "AnimStandFace",
    "AnimStandBack",
};

/// The sprite's height: the entity stands 103 / 5 = 20 px (whole pixels) above the body's centre.
constexpr unsigned SpriteHeight = 103;
// A fifth of 103 is 20.6, so the expected 20 also shows that the fraction is dropped and not
// rounded.
constexpr float Lift = 20.f;

/// The key of a letter: Z, Q, S, D, and R for Left Shift (running).
sf::Keyboard::Key keyOf(char letter)
{
    // Any letter but Z, Q, S and D ends up as Left Shift, so a wrong letter in a table would make
    // the hero run without an error.
    switch (letter)
    {
        case 'Z':
            return sf::Keyboard::Z;
        case 'Q':
            return sf::Keyboard::Q;
        case 'S':
            return sf::Keyboard::S;
        case 'D':
            return sf::Keyboard::D;
        default:
            return sf::Keyboard::LShift;
    }
}

std::vector<sf::Event> pressing(const std::string& keys)
{
    // One event for each letter, in the string's order. Given to a single tick, they put all the
    // keys down in the same frame.
    std::vector<sf::Event> events;
    for (char letter : keys)
        events.push_back(testsupport::keyPressed(keyOf(letter)));
    return events;
}

std::vector<sf::Event> releasing(const std::string& keys)
{
    std::vector<sf::Event> events;
    for (char letter : keys)
        events.push_back(testsupport::keyReleased(keyOf(letter)));
    return events;
}

class PlayerISOTest : public testsupport::TopWorld
{
protected:
    void SetUp() override
    {
        // The world comes first, then the animations and the sound, and the hero last, because he
        // looks these up by name when he is made.
        TopWorld::SetUp();
        for (const char* name : HeroAnimations)
            testsupport::registerFakeAnimation(name, 4, 125.f, 60, SpriteHeight);
        tree.writeSound("Audio/SE/iso/Tir.wav", 0.5f, 700.f);
        hero = enter<PlayerISO>(STATE_LEVEL3, GROUP_ISOMETRIC);
        ASSERT_NE(hero, nullptr);
        placePlayer(Start);
    }

    /// Every key up, the arrows and sparks gone, then a new hero (as the village's restart makes one) at rest at
    /// Start.
    void freshHero()
    {
        // Keys still down from the row before would go on driving the new hero, so the releases
        // are handed in while the old one is in play.
        tick(Frame, {}, releasing("ZQSDR"));
        tick(Frame);
        std::vector<Entity*>& objects = GameManager::getInstance()->objects;
        // The deleted entities must leave the list before another tick runs, or the frame would go
        // through dangling pointers. The hero is not among them: the shot tests find this list
        // empty while he is in play.
        for (Entity* entity : objects)
            delete entity;
        objects.clear();
        switchPlayerKind(GROUP_ISOMETRIC);
        // The old hero has been replaced, so the pointer has to be fetched again.
        hero = currentPlayerAs<PlayerISO>();
        ASSERT_NE(hero, nullptr);
        placePlayer(Start);
    }

    Vec velocity() const { return hero->bodies.front()->getLinearVelocity(); }
    std::string animation() const { return hero->graphic->getAnimationName(); }

    static constexpr float Frame = 0.025f;
    const Vec Start{500.f, 500.f};
    testsupport::DataTree tree;
    // Changes with each freshHero, so do not keep a copy of it, or of his body or sprite, across
    // that call.
    PlayerISO* hero = nullptr;
};

TEST_F(PlayerISOTest, LoadsItsAnimationFilesAsTheGeneratorWritesThem)
{
    const std::vector<std::string> files = PlayerISO::assetFiles();
    // Stops the test on another count, which also keeps the index into HeroAnimations within its
    // 21 names.
    ASSERT_EQ(files.size(), 21u);
    for (std::size_t i = 0; i < files.size(); ++i)
    {
        const datagen::AssetRow* row = datagen::AssetTable::standard().find(files[i]);
        // The name is what follows the last slash. In a path without one, rfind gives npos, and
        // npos + 1 wraps to 0, so the whole string is taken.
        ASSERT_NE(row, nullptr) << files[i];
        // Each file registers the animation named after its last path component, the name the hero looks up.
        EXPECT_EQ(row->names.front(), files[i].substr(files[i].rfind('/') + 1));
        EXPECT_EQ(row->names.front(), HeroAnimations[i]);
    }
}

TEST_F(PlayerISOTest, IsMadeStandingFacingUsWithItsBodyAndBowSound)
{
    EXPECT_EQ(animation(), "AnimStandFace");
    EXPECT_FALSE(hero->graphic->isFlipX());
    EXPECT_EQ(hero->armed, 0);
    EXPECT_TRUE(hero->controlsEnabled);
    EXPECT_FALSE(hero->frozen);
    ASSERT_EQ(hero->bodies.size(), 1u);
    EXPECT_EQ(hero->bodies.front()->getPhysicGroupId(), PhysicsGroup::PlayerBody);
    EXPECT_EQ(testsupport::boundingSize(hero->bodies.front()), Vec(18.f, 8.f));
    ASSERT_NE(hero->shotSound, nullptr);
    EXPECT_EQ(hero->shotSound->getBuffer(), ombel::DataManager::getInstance()->getSound("Tir"));
    // The comparison above would also hold for two null buffers, so the sound is checked to be
    // there.
    EXPECT_NE(hero->shotSound->getBuffer(), nullptr);
}

TEST_F(PlayerISOTest, HeldKeysSetTheVelocityAndTheLastMatchingWalk)
{
    // Walking gives 225 on an axis and running 405, which is 1.8 times as much. Diagonals are not
    // shortened: both axes get the full speed. With Z, Q and D held, Q and D cancel and leave only
    // the -225 of Z, yet the walk is still picked from the keys and not from the velocity.
    const struct
    {
        const char* keys;
        Vec velocity;
        const char* animation;
        bool flipped;
    } rows[] = {
        {"Z", {0.f, -225.f}, "AnimGoUp", false},
        {"S", {0.f, 225.f}, "AnimGoDown", false},
        {"Q", {-225.f, 0.f}, "AnimGoLeft", true},
        {"D", {225.f, 0.f}, "AnimGoRight", false},
        {"ZQ", {-225.f, -225.f}, "AnimGoUpLeft", true},
        {"ZD", {225.f, -225.f}, "AnimGoUpRight", false},
        {"SQ", {-225.f, 225.f}, "AnimGoDownLeft", true},
        {"SD", {225.f, 225.f}, "AnimGoDownRight", false},
        {"ZDR", {405.f, -405.f}, "AnimGoUpRight", false},
        {"QR", {-405.f, 0.f}, "AnimGoLeft", true},
        // Up-left and then up-right both match: the latter stays.
        {"ZQD", {0.f, -225.f}, "AnimGoUpRight", false},
        {"SQD", {0.f, 225.f}, "AnimGoDownRight", false},
        // Opposite keys cancel: no velocity is written. Z and S match no walk; with Q and D too, the four
        // diagonals match and the last stays.
        {"ZS", {0.f, 0.f}, "AnimStandFace", false},
        {"ZQSD", {0.f, 0.f}, "AnimGoDownRight", false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.keys);
        // A new hero for each row, since a row that matches no walk keeps the pose he already has
        // and would show the one before.
        freshHero();
        tick(Frame, {}, pressing(row.keys));
        EXPECT_EQ(velocity(), Vec(0.f, 0.f)) << "a key pressed this frame does not move the hero yet";
        EXPECT_EQ(animation(), "AnimStandFace");
        // The second frame has no events: the keys now count as held, and this is what moves the
        // hero.
        tick(Frame);
        EXPECT_EQ(velocity(), row.velocity);
        EXPECT_EQ(animation(), row.animation);
        EXPECT_EQ(hero->graphic->isFlipX(), row.flipped);
    }
}

TEST_F(PlayerISOTest, ReleasingKeysShowsTheStandingPoseOnlyWithTheOthersUp)
{
    // AnimStandLeft serves both sides, flipped after Q and unflipped after D. The diagonals have
    // no poses of their own: up-left ends on the back and down-right on the face, the other two on
    // the side pose.
    const struct
    {
        const char* held;
        const char* released;
        const char* animation;
        bool flipped;
    } rows[] = {
        {"Z", "Z", "AnimStandBack", false},
        {"S", "S", "AnimStandFace", false},
        {"Q", "Q", "AnimStandLeft", true},
        {"D", "D", "AnimStandLeft", false},
        {"ZQ", "ZQ", "AnimStandBack", false},
        {"ZD", "ZD", "AnimStandLeft", false},
        {"QS", "QS", "AnimStandLeft", true},
        {"SD", "SD", "AnimStandFace", false},
        // Q is still held: no standing pose, the walk of the keys left.
        {"ZQ", "Z", "AnimGoLeft", true},
        // Z and S cancel: nothing moved, and letting go of both matches no row.
        {"ZS", "ZS", "AnimStandFace", false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string(row.held) + " then " + row.released);
        freshHero();
        tick(Frame, {}, pressing(row.held));
        // Gives the hero a frame of walking, so a standing pose seen after the release has
        // replaced a walk. For Z with S there is no walk to replace.
        tick(Frame);
        // The pose is compared right after this tick, so the release has to act in its own frame.
        tick(Frame, {}, releasing(row.released));
        EXPECT_EQ(animation(), row.animation);
        EXPECT_EQ(hero->graphic->isFlipX(), row.flipped);
    }
}

TEST_F(PlayerISOTest, AZeroVelocityIsNotWrittenAndTheEntityStandsAFifthOfTheSpriteAboveTheBody)
{
    tick(Frame, {}, pressing("D"));
    tick(Frame);
    ASSERT_EQ(velocity(), Vec(225.f, 0.f));
    // With no key held the wanted velocity is zero. If it were written, the body would stop dead;
    // the bounds below show that it is still gliding, only slower than 225.
    tick(Frame, {}, releasing("D"));
    tick(Frame);
    // Only the environment's resistance slows the body down.
    EXPECT_GT(velocity().x, 0.f);
    EXPECT_LT(velocity().x, 225.f);
    const Vec centre = hero->bodies.front()->getPosition();
    EXPECT_EQ(hero->x, centre.x);
    // Up is negative y, so standing above the body means taking Lift away.
    EXPECT_EQ(hero->y, centre.y - Lift);
    EXPECT_EQ(hero->z, 0.f);
}

TEST_F(PlayerISOTest, ARightClickShootsTowardTheMouseWithThePoseOfItsSector)
{
    // An offset strictly beyond 10 on both axes gives a diagonal pose; beyond on one and strictly
    // inside on the other gives a straight one, as (5, -30) does for up. Exactly 10 is neither, so
    // (30, 10) changes nothing. Poses to the left are the right-hand ones flipped.
    const struct
    {
        /// The mouse's place from the hero.
        Vec offset;
        /// Empty: the pose stays.
        const char* animation;
        bool flipped;
    } rows[] = {
        {{30.f, 30.f}, "AnimShootDownRight", false},
        {{30.f, 0.f}, "AnimShootRight", false},
        {{30.f, -30.f}, "AnimShootUpRight", false},
        {{5.f, -30.f}, "AnimShootUp", false},
        {{-30.f, -30.f}, "AnimShootUpRight", true},
        {{-30.f, 9.f}, "AnimShootRight", true},
        {{-30.f, 30.f}, "AnimShootDownRight", true},
        {{-9.5f, 30.f}, "AnimShootDown", false},
        // Within the 20 x 20 square or on one of its edges: the pose stays, the shot goes.
        {{10.f, 0.f}, "", false},
        {{-10.f, 30.f}, "", false},
        {{30.f, 10.f}, "", false},
        {{0.f, -10.f}, "", false},
        {{3.f, 3.f}, "", false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.offset.x << ", " << row.offset.y);
        freshHero();
        hero->arrows = 4;
        // Silenced first, so that the playing status found later can only come from this shot.
        hero->shotSound->stop();
        // The hero is put at the mouse's world point (whole numbers at the window's corner) minus the offset.
        tick(Frame, {}, {testsupport::mouseMoved(0, 0)});
        const Vec mouse = mouseWorld();
        // Whole numbers keep the subtractions below exact, so the places can be compared for
        // equality.
        ASSERT_EQ(mouse, Vec(std::round(mouse.x), std::round(mouse.y)));
        const Vec at = mouse - row.offset;
        // The body goes Lift lower so that the entity itself comes to stand at the wanted point.
        // For an offset of (30, -30) he is 30 left of the mouse and 30 below it.
        placePlayer(Vec(at.x, at.y + Lift));
        std::vector<Entity*>& objects = GameManager::getInstance()->objects;
        tick(Frame, {}, {testsupport::mousePressed(sf::Mouse::Right)});
        // Checked before the pose, because a hero even slightly off would fall into another sector
        // in the rows that lie on an edge.
        ASSERT_EQ(hero->x, at.x);
        ASSERT_EQ(hero->y, at.y);
        EXPECT_EQ(animation(), *row.animation != '\0' ? row.animation : "AnimStandFace");
        // The next expected place takes off half of the 60 x 103 sprite, 30 and 51, again in whole
        // pixels.
        EXPECT_EQ(hero->graphic->isFlipX(), row.flipped);
        // A new pose's sprite stands where the old one stood, centred on the hero.
        EXPECT_EQ(hero->graphic->getPosition(1), Vec(at.x - 30.f, at.y - 51.f));
        EXPECT_EQ(hero->shotSound->getStatus(), sf::SoundSource::Playing);
        EXPECT_EQ(hero->arrows, 3);
        // The arrow, and maybe a first spark of its trail.
        std::vector<Arrow*> arrows;
        // Sparks of the trail share the list with the arrow, so its size says nothing about the
        // number of shots.
        for (Entity* entity : objects)
            if (auto* shot = dynamic_cast<Arrow*>(entity))
                arrows.push_back(shot);
        ASSERT_EQ(arrows.size(), 1u);
        const Arrow* arrow = arrows.front();
        EXPECT_EQ(arrow->bodies.front()->getPhysicGroupId(), PhysicsGroup::PlayerArrows);
        EXPECT_EQ(arrow->graphic->getScale(), sf::Vector2f(0.75f, 0.75f));
        const float length = std::sqrt(row.offset.x * row.offset.x + row.offset.y * row.offset.y);
        // The offset is scaled to a speed of 1000, however far the mouse is: (30, -30) has length
        // 42.43 and gives about (707.1, -707.1). No row has a zero offset, so the division holds.
        EXPECT_NEAR(arrow->velocity.x, row.offset.x / length * 1000.f, 0.01f);
        EXPECT_NEAR(arrow->velocity.y, row.offset.y / length * 1000.f, 0.01f);
        // Let go so that the next row's click is a new press; a button that is merely held does
        // not shoot.
        tick(Frame, {}, {testsupport::mouseReleased(sf::Mouse::Right)});
    }
}

TEST_F(PlayerISOTest, NoShotWithoutArrowsOrControlsOrOnAHeldButton)
{
    std::vector<Entity*>& objects = GameManager::getInstance()->objects;
    tick(Frame, {}, {testsupport::mouseMoved(0, 0)});
    // The hero stands level with the mouse and 30 to its left, where a shot would change his pose
    // to AnimShootRight. An unchanged pose therefore proves that none was made.
    placePlayer(mouseWorld() + Vec(-30.f, Lift));

    hero->arrows = 0;
    tick(Frame, {}, {testsupport::mousePressed(sf::Mouse::Right)});
    EXPECT_TRUE(objects.empty());
    EXPECT_EQ(animation(), "AnimStandFace");
    EXPECT_NE(hero->shotSound->getStatus(), sf::SoundSource::Playing);

    // There are arrows now, but the button is still down from the click before, so only a new
    // press could use them.
    hero->arrows = 5;
    tick(Frame);
    EXPECT_TRUE(objects.empty()) << "the button is held, not pressed";
    tick(Frame, {}, {testsupport::mouseReleased(sf::Mouse::Right)});

    // Arrows and a new press are both there this time, which leaves the controls as the one thing
    // that holds the shot back.
    hero->controlsEnabled = false;
    tick(Frame, {}, {testsupport::mousePressed(sf::Mouse::Right)});
    EXPECT_TRUE(objects.empty());
    EXPECT_EQ(hero->arrows, 5);
}

TEST_F(PlayerISOTest, IsCaughtOnlyWithTheControlsOn)
{
    // Set once and not again: the two frames without controls must leave armed at 1, so that the
    // catch is put off and not lost.
    hero->armed = 1;
    hero->health = 0;
    hero->controlsEnabled = false;
    tick(Frame);
    tick(Frame);
    EXPECT_FALSE(hero->frozen) << "while a character talks the hero is not caught";
    EXPECT_EQ(hero->armed, 1);
    EXPECT_EQ(animation(), "AnimStandFace");

    hero->controlsEnabled = true;
    // A single frame with the controls on is enough. It freezes him, takes the controls away and
    // puts armed back to 0.
    tick(Frame);
    EXPECT_TRUE(hero->frozen);
    EXPECT_FALSE(hero->controlsEnabled);
    EXPECT_EQ(hero->armed, 0);
    EXPECT_EQ(animation(), "AnimFreezeRight");

    // Frozen, the keys move him no more.
    tick(Frame, {}, pressing("D"));
    // The frame after the press is the one in which a held key would move him, so the velocity is
    // read after it.
    tick(Frame);
    EXPECT_EQ(velocity(), Vec(0.f, 0.f));
    EXPECT_EQ(animation(), "AnimFreezeRight");
}

} // namespace
