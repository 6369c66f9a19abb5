// BodyPictures: pairs of bodies and pictures kept flat, each holding what was added after its opening.
#include "game/entities/BodyPictures.h"

#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "graphics/Sprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

std::vector<const kinra::PhysicObject*> bodiesOf(const BodyPictures& pairs, std::size_t i)
{
    return {pairs.bodiesOf(pairs[i]), pairs.bodiesOf(pairs[i]) + pairs[i].bodyCount};
}

std::vector<const ombel::Sprite*> picturesOf(const BodyPictures& pairs, std::size_t i)
{
    return {pairs.picturesOf(pairs[i]), pairs.picturesOf(pairs[i]) + pairs[i].pictureCount};
}

// A pair holds the bodies and pictures added after its opening and before the next; nulls are left out, and nothing
// added before any opening is kept. Cleared, the list holds no pair.
TEST(BodyPicturesTest, APairHoldsWhatIsAddedAfterItsOpening)
{
    kinra::DynamicObject a(new kinra::BoundingConvex(10.f, 10.f));
    kinra::DynamicObject b(new kinra::BoundingConvex(10.f, 10.f));
    kinra::DynamicObject c(new kinra::BoundingConvex(10.f, 10.f));
    ombel::Sprite p;
    ombel::Sprite q;
    BodyPictures pairs;
    pairs.body(&a);
    pairs.picture(&p);
    EXPECT_TRUE(pairs.empty());

    pairs.open("First", BodyPictures::CharacterBody | BodyPictures::Gone);
    pairs.body(&a);
    pairs.body(nullptr);
    pairs.body(&b);
    pairs.picture(&p);
    pairs.picture(nullptr);
    pairs.add("Second", &c, &q);
    pairs.add(nullptr, &a, nullptr);
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(std::string(pairs[0].owner), "First");
    EXPECT_TRUE(pairs[0].characterBody());
    EXPECT_TRUE(pairs[0].gone());
    EXPECT_EQ(bodiesOf(pairs, 0), (std::vector<const kinra::PhysicObject*>{&a, &b}));
    EXPECT_EQ(picturesOf(pairs, 0), std::vector<const ombel::Sprite*>{&p});
    EXPECT_EQ(std::string(pairs[1].owner), "Second");
    EXPECT_FALSE(pairs[1].characterBody() || pairs[1].gone());
    EXPECT_EQ(bodiesOf(pairs, 1), std::vector<const kinra::PhysicObject*>{&c});
    EXPECT_EQ(picturesOf(pairs, 1), std::vector<const ombel::Sprite*>{&q});
    EXPECT_EQ(pairs[2].owner, nullptr);
    EXPECT_EQ(bodiesOf(pairs, 2), std::vector<const kinra::PhysicObject*>{&a});
    EXPECT_TRUE(picturesOf(pairs, 2).empty());

    pairs.clear();
    EXPECT_TRUE(pairs.empty());
}

} // namespace
