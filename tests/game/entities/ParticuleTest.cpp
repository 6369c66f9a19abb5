/*
 * Checks the two forms of a Particule: one rides a physics body and takes its place from it, the
 * other has no body and moves itself by its velocity. The body form's constructor takes a physics
 * group after the lifetime; the free form goes straight on to the velocity and ends with a fading
 * flag and a floor line. Some tests list the particule and run whole frames with tick, others call
 * update or draw on it directly. Death shows as alive turning false in update, and a contact only
 * prepares it.
 */
#include "game/entities/Particule.h"
#include "Physics/BoundingConvex.h"
#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicManager.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/states/GameManager.h"
#include "graphics/Sprite.h"
#include "support/EntitySupport.h"
#include "support/GeneratedPictures.h"
#include "support/Ink.h"

#include <gtest/gtest.h>

namespace
{

constexpr float Frame = 0.025f;

class ParticuleTest : public testsupport::EntityFixture
{
protected:
    void SetUp() override
    {
        EntityFixture::SetUp();
        // The expected body sizes and the half-picture offsets of 8 and 12 below come from these
        // 16 x 24 pixels.
        testsupport::registerFakeImage("jet", 16, 24);
        testsupport::registerFakeAnimation("splash", 4, 100.f, 30, 20);
    }

    /// entity, handed to the objects list.
    template <class T>
    T* list(T* entity)
    {
        GameManager::getInstance()->objects.push_back(entity);
        return entity;
    }
    static bool listed(const Entity* entity)
    {
        // Compares addresses only and does not look into the entity.
        for (const Entity* listedEntity : GameManager::getInstance()->objects)
            if (listedEntity == entity)
                return true;
        return false;
    }
};

TEST_F(ParticuleTest, TheBodyFormRidesABodyOfItsPictureSizeAndKeepsItsVelocityUnread)
{
    // The last three numbers are a velocity that this form stores but does not apply.
    auto* particule = list(new Particule("jet", false, 2.f, PhysicsGroup::CaveObjects, 5.f, 6.f, 7.f));
    ASSERT_EQ(particule->bodies.size(), 1u);
    kinra::PhysicObject* body = particule->bodies.front();
    EXPECT_EQ(body->getPhysicGroupId(), PhysicsGroup::CaveObjects);
    EXPECT_EQ(testsupport::boundingSize(body), kinra::Vector2<float>(16.f, 24.f));
    EXPECT_EQ(Entity::fromUserData(body->getUserData()), particule);
    EXPECT_TRUE(particule->hasBody);
    EXPECT_FALSE(particule->fading);
    EXPECT_EQ(particule->floorY, 0.f);
    EXPECT_EQ(particule->colour, sf::Color(0, 0, 0, 0));
    EXPECT_EQ(particule->velocity, (std::array<float, 3>{5.f, 6.f, 7.f}));
    // With gravity on, the body would leave (300, 400) during the tick and the comparison would
    // fail.
    static_cast<kinra::DynamicObject*>(body)->gravityEnabled = false;
    body->setPosition(kinra::Vector2<float>(300.f, 400.f), true);
    tick(Frame);
    EXPECT_EQ(kinra::Vector2<float>(particule->x, particule->y), kinra::Vector2<float>(300.f, 400.f));
    EXPECT_EQ(particule->z, 0.f) << "velocity is not read by the body form";

    // An animated particule takes its body's size from the animation's 30 x 20 frame.
    Particule animated("splash", true, 1.f, PhysicsGroup::CaveObjects, 0.f, 0.f, 0.f);
    EXPECT_EQ(animated.graphic->getAnimationName(), "splash");
    EXPECT_EQ(testsupport::boundingSize(animated.bodies.front()), kinra::Vector2<float>(30.f, 20.f));
}

TEST_F(ParticuleTest, TheBodyFormsPictureIsCentredOnItsBodyWhileTheFreeFormKeepsItsPlace)
{
    // The picture's box: its place less its centred origin.
    const auto pictureCentre = [](const Particule& particule)
    {
        const kinra::Vector2<int> size = particule.graphic->getDimensions();
        const kinra::Vector2<float> origin = particule.graphic->getRelativeOrigin();
        const kinra::Vector2<float> place = particule.graphic->getPosition(1);
        // The origin is a fraction of the picture's size. At 0.5 the added term is 0 and the place
        // is itself the centre; at 0 half the size is added.
        return kinra::Vector2<float>(place.x + (0.5f - origin.x) * static_cast<float>(size.x),
                                     place.y + (0.5f - origin.y) * static_cast<float>(size.y));
    };
    auto* jet = list(new Particule("jet", false, 2.f, PhysicsGroup::CaveObjects, 0.f, 0.f, 100.f));
    kinra::PhysicObject* body = jet->bodies.front();
    static_cast<kinra::DynamicObject*>(body)->gravityEnabled = false;
    // The second place shows that the picture follows the body and is not just set once.
    for (const kinra::Vector2<float>& centre :
         {kinra::Vector2<float>(4555.f, 2778.f), kinra::Vector2<float>(4905.f, 2200.f)})
    {
        body->setPosition(centre, true);
        tick(Frame);
        EXPECT_EQ(pictureCentre(*jet), centre);
    }

    // Moved on by the physics before the next draw: drawn on its body.
    body->setPosition(kinra::Vector2<float>(4905.f, 2230.f), true);
    // No tick has run since the body moved, and the picture was last placed at y 2200. Drawing has
    // to bring it down the 30 pixels itself.
    jet->draw();
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(pictureCentre(*jet), kinra::Vector2<float>(4905.f, 2230.f));

    // A mist particule, with no body, keeps the place its steps give it.
    auto* mist = list(new Particule("jet", false, 2.f, 1.f, 2.f, 0.f, false, 0));
    mist->setPosition(100.f, 200.f, 99.f);
    tick(Frame);
    // One step takes (100, 200) to (101, 202), and half the 16 x 24 picture is then taken off: the
    // particule's place is the centre, the sprite's its top left corner.
    EXPECT_EQ(mist->graphic->getPosition(1), kinra::Vector2<float>(101.f - 8.f, 202.f - 12.f));
}

TEST_F(ParticuleTest, ACaveJetsGeneratedPictureCoversItsBody)
{
    // The water trap's jet: its body is its picture's size; the generated picture's ink lies over it within 3 px on
    // every side.
    const datagen::AssetRow* picture = testsupport::generatedRow("water_sewer_trap");
    ASSERT_NE(picture, nullptr);
    // Has to come before the particule is made, since its body takes its size from the registered
    // picture.
    testsupport::registerGenerated(*picture);
    const testsupport::Ink ink = testsupport::inkOfFrames(*picture).front();
    auto* jet = list(new Particule("water_sewer_trap", false, 4.f, PhysicsGroup::CaveObjects, 0.f, 0.f, 100.f));
    kinra::PhysicObject* body = jet->bodies.front();
    static_cast<kinra::DynamicObject*>(body)->gravityEnabled = false;
    body->setPosition(kinra::Vector2<float>(4555.f, 2778.f), true);
    tick(Frame);
    const testsupport::WorldBox inked = testsupport::worldBoxOf(*jet->graphic, ink);
    const testsupport::WorldBox shape = testsupport::bodyBoxOf(*body);
    // The differences are signed. A positive one is a strip of the body without ink, which may be
    // 3 px wide; ink that reaches beyond the body gives a negative one and passes.
    EXPECT_LE(inked.left - shape.left, 3.f);
    EXPECT_LE(shape.right - inked.right, 3.f);
    EXPECT_LE(inked.top - shape.top, 3.f);
    EXPECT_LE(shape.bottom - inked.bottom, 3.f);
}

TEST_F(ParticuleTest, AContactCountsOnceAndEndsTheParticuleAtItsNextUpdate)
{
    kinra::ColliderObject wall(new kinra::BoundingConvex(10.f, 10.f));
    wall.physicGroupId = PhysicsGroup::LevelColliders;
    kinra::ColliderObject other(new kinra::BoundingConvex(10.f, 10.f));
    other.physicGroupId = PhysicsGroup::Bonuses;
    Player* player = currentPlayer();
    kinra::PhysicObject* playerBody = player->bodies.front();

    // The player's body ends the particule and has its own velocity changed, a level collider only
    // ends it, and a bonus does neither.
    const struct
    {
        kinra::PhysicObject* met;
        bool ends;
        bool stopsPlayer;
    } cases[] = {{playerBody, true, true}, {&wall, true, false}, {&other, false, false}};
    for (const auto& c : cases)
    {
        // Each row needs a new particule, because a contact uses up the callback.
        auto* particule = list(new Particule("jet", false, 2.f, PhysicsGroup::CaveObjects, 0.f, 0.f, 0.f));
        kinra::PhysicObject* body = particule->bodies.front();
        // Set by hand, so that its being cleared by the contact can be seen.
        body->collisionCallback = &Particule::onContact;
        // Set again for each row, as the first one leaves the player at (0, 50).
        playerBody->setLinearVelocity(kinra::Vector2<float>(400.f, -200.f));
        // Called directly, with no physics step, so nothing but the contact itself can change the
        // velocities compared below.
        Particule::onContact(body, c.met);
        // Even the bonus, which does not end the particule, sets hit and clears the callback. The
        // first contact is the one that counts, whatever was met.
        EXPECT_TRUE(particule->hit);
        EXPECT_EQ(body->collisionCallback, nullptr) << "counted once";
        EXPECT_EQ(particule->lifetime, c.ends ? 0.f : 2.f);
        EXPECT_EQ(playerBody->getLinearVelocity(),
                  c.stopsPlayer ? kinra::Vector2<float>(0.f, 50.f) : kinra::Vector2<float>(400.f, -200.f));
        // The contact leaves the particule in the list and only sets its lifetime to 0. It is the
        // following update that turns alive false.
        EXPECT_TRUE(listed(particule));
        // For the row that does not end, 2 - 0.025 leaves plenty of lifetime, so alive depends on
        // the contact alone.
        GameManager::getInstance()->frameTime = Frame;
        particule->update();
        EXPECT_EQ(particule->alive, !c.ends);
    }
}

TEST_F(ParticuleTest, TheFreeFormStepsByItsVelocityEachFrameWhateverTheFrameTime)
{
    auto* particule = list(new Particule("jet", false, 10.f, 3.f, -2.f, 0.5f, false, 0));
    EXPECT_FALSE(particule->hasBody);
    EXPECT_TRUE(particule->bodies.empty());
    particule->setPosition(100.f, 100.f, 100.f);
    // Three frames of unequal length, one of them 0, make three equal steps: x is 100 + 3 * 3 =
    // 109, y is 100 - 3 * 2 = 94 and z is 100 + 3 * 0.5 = 101.5.
    tick(Frame);
    tick(0.f);
    tick(0.1f);
    EXPECT_EQ(kinra::Vector2<float>(particule->x, particule->y), kinra::Vector2<float>(109.f, 94.f));
    EXPECT_EQ(particule->z, 101.5f);
    EXPECT_EQ(particule->graphic->getPosition(1), kinra::Vector2<float>(101.f, 82.f)) << "centred on the 16 x 24 picture";
    // Unlike the movement, the lifetime runs in seconds: 10 - 0.025 - 0 - 0.1 = 9.875.
    EXPECT_FLOAT_EQ(particule->lifetime, 10.f - Frame - 0.1f);
}

TEST_F(ParticuleTest, AFadingParticuleLosesOneOrTwoAlphaAFrameAndDiesAtZero)
{
    // The loss is 1 plus the draw, so 200 with a draw of 1 becomes 198. The last rows guard the
    // end of the range: alpha is an unsigned byte, and taking 1 from 0 in it would wrap to 255 and
    // show the particule fully again.
    const struct
    {
        int alpha;
        int rand;
        int left;
    } cases[] = {{200, 0, 199}, {200, 1, 198}, {3, 1, 1}, {2, 1, 0}, {1, 0, 0}, {0, 0, 0}};
    for (const auto& c : cases)
    {
        Particule particule("jet", false, 10.f, 0.f, 0.f, 0.f, true, 0);
        particule.colour = sf::Color(10, 20, 30, static_cast<sf::Uint8>(c.alpha));
        scriptedRand = {c.rand};
        particule.update();
        EXPECT_EQ(particule.alive, c.left > 0) << c.alpha;
        // Alpha is compared only while the particule lives; what a dead one holds is left open.
        if (c.left > 0)
        {
            EXPECT_EQ(particule.colour.a, c.left);
        }
    }
}

TEST_F(ParticuleTest, AFreeParticuleDiesBelowItsFloorLineOrWhenItsLifetimeRunsOut)
{
    Particule falling("jet", false, 10.f, 0.f, 5.f, 0.f, false, 1000);
    EXPECT_EQ(falling.floorY, 1000.f);
    // Steps of 5 go 995, 1000, 1005. Standing exactly on the line is still alive, so the
    // comparison has to be strict.
    falling.setPosition(0.f, 990.f, 0.f);
    falling.update();
    falling.update();
    EXPECT_TRUE(falling.alive) << "at 1000";
    falling.update();
    EXPECT_FALSE(falling.alive);

    // A floor of 0 means no line at all. Taken as a real height, it would end this particule at
    // once.
    Particule noFloor("jet", false, 10.f, 0.f, 5.f, 0.f, false, 0);
    noFloor.setPosition(0.f, 99999.f, 0.f);
    noFloor.update();
    EXPECT_TRUE(noFloor.alive);

    // 1 - 0.5 leaves 0.5 and the second update reaches exactly 0, which already counts as run out.
    // Both values are exact in binary, so no rounding blurs the limit.
    GameManager::getInstance()->frameTime = 0.5f;
    Particule brief("jet", false, 1.f, 0.f, 0.f, 0.f, false, 0);
    brief.update();
    EXPECT_TRUE(brief.alive);
    brief.update();
    EXPECT_FALSE(brief.alive);
}

TEST_F(ParticuleTest, DrawnInItsColourOrOpaqueWhiteWithoutAlpha)
{
    // A new particule's colour has alpha 0 and would be invisible if used as it is. Alpha 0
    // therefore stands for no colour given, and the picture is drawn untinted.
    Particule particule("jet", false, 1.f, 0.f, 0.f, 0.f, false, 0);
    particule.draw();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws.back().colour, sf::Color::White);
    particule.colour = sf::Color(40, 80, 200, 120);
    particule.draw();
    EXPECT_EQ(draws.back().colour, sf::Color(40, 80, 200, 120));
}

} // namespace
