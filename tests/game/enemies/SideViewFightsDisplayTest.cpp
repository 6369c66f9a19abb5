// Covers the skeletons and the giant spider fight among the side-view enemies, on the generated data drawn for real:
// a sword and a spear skeleton meeting the hero on the scroll world's floor, and a whole spider fight in an arena
// under the spider. Each scene checks the frames the hero loses health, when its enemies leave the characters, a
// pixel of each kind's art against the generator's key colour, and saves screenshots.
#include "Physics/BoundingConvex.h"
#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "game/enemies/GiantSpider.h"
#include "game/enemies/Skeleton.h"
#include "game/enemies/SpiderBomb.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerScroll.h"
#include "game/entities/Web.h"
#include "game/states/GameManager.h"
#include "graphics/Sprite.h"
#include "support/display/GeneratedScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{

using testsupport::hold;
using testsupport::InputScript;
using Vec = kinra::Vector2<float>;

/// Pixels of the key colour that make the art count as shown.
constexpr int MinimumArt = 50;
constexpr float Frame = 0.025f;

std::string skeletonFile(const std::string& animation)
{
    return "Asset/Entity/Mob/Skeleton/" + animation + "/" + animation + ".anm";
}

const std::string SpiderStandby = "Asset/Entity/Mob/Araignee_Boss/standby/araignee_standby_anim.anm";
const std::string SpiderStun = "Asset/Entity/Mob/Araignee_Boss/stun/araignee_stun_anim.anm";
const std::string BombWalk = "Asset/Entity/Mob/Animation_Bomb/marche/SpiderBombMarche.anm";
const std::string BombBlast = "Asset/Entity/Mob/Animation_Bomb/explosion/SpiderBombExplo.anm";

bool listed(const Entity* entity)
{
    const std::vector<Entity*>& characters = GameManager::getInstance()->characters;
    return std::count(characters.begin(), characters.end(), entity) == 1;
}

class SideViewFightsDisplayTest : public testsupport::GeneratedScene
{
protected:
    Vec heroCentre() const { return hero->body->getPosition(); }

    /// Pixels of file's key colour inside the sprite of entity centred on its map position (relative origin 0.5).
    int centredArtPixels(const Entity& entity, const std::string& file, int tolerance = 24) const
    {
        const Vec centre = entity.graphic->getPosition(1);
        const float width = static_cast<float>(entity.graphic->getWidth());
        const float height = static_cast<float>(entity.graphic->getHeight());
        return pixelsNear(sf::FloatRect(centre.x - width / 2.f, centre.y - height / 2.f, width, height), key(file),
                          tolerance);
    }

    /// Frame frame of a scene whose script counts frames from the scene's start.
    void step(const InputScript& script, int frame)
    {
        play({testsupport::InputRow{0, 0, testsupport::actionsAt(script, frame)}}, 1, Frame);
    }
};

/// A skeleton scene: the skeleton comes from 400 left of the hero, notices him in front of it, walks in and strikes;
/// the hero turns left and strikes back once, and the corpse is gone 2.2 s after the blow.
struct SkeletonRow
{
    const char* name;
    int weapon;
    /// The frames the hero loses health.
    std::vector<int> hurt;
    /// The frame the hero starts its sword stroke (after turning left for two frames).
    int strikeBack;
    /// The frame of the blow and the frame the skeleton leaves the characters.
    int blow;
    int gone;
};

std::ostream& operator<<(std::ostream& out, const SkeletonRow& row)
{
    return out << row.name;
}

class SkeletonFight : public SideViewFightsDisplayTest, public ::testing::WithParamInterface<SkeletonRow>
{
};

TEST_P(SkeletonFight, ItNoticesStrikesInItsWindowAndDiesOfOneBlow)
{
    const SkeletonRow& row = GetParam();
    for (const char* animation : {Skeleton::walkAnimation(row.weapon), Skeleton::strikeAnimation(row.weapon),
                                  Skeleton::deathAnimation(row.weapon)})
        loadAnimationFile(skeletonFile(animation));
    hero->health = 5;
    auto* skeleton = new Skeleton(row.weapon);
    // It listed itself; the level only places it.
    ASSERT_TRUE(listed(skeleton));
    // Placed as a level places it: by its picture's corner, its body's centre on the floor 400 left of the hero.
    const Vec centre = heroCentre() + Vec(-400.f, -15.f);
    placeEntity(skeleton, centre.x - static_cast<float>(skeleton->graphic->getWidth() / 2),
                centre.y - static_cast<float>(skeleton->graphic->getHeight() / 2), 0.f);

    std::vector<int> hurt;
    int blow = -1;
    int gone = -1;
    int health = hero->health;
    std::string pending;
    std::set<std::string> probed;
    const InputScript script = {hold(row.strikeBack - 2, row.strikeBack - 1, "L"),
                                hold(row.strikeBack, row.strikeBack + 2, "A")};
    const int frames = row.gone + 10;
    for (int frame = 0; frame < frames; ++frame)
    {
        const bool there = listed(skeleton);
        step(script, frame);
        if (hero->health < health)
            hurt.push_back(frame);
        health = hero->health;
        if (there && !listed(skeleton))
            gone = frame;
        else if (listed(skeleton) && skeleton->health < 100 && blow < 0)
            blow = frame;
        if (!listed(skeleton))
            continue;
        // A new animation's sprite is first drawn in the frame after the switch: probed and saved then.
        const std::string shown = skeleton->graphic->getAnimationName();
        if (shown == pending)
        {
            EXPECT_GE(keyPixels(*skeleton, skeletonFile(shown)), MinimumArt) << frame << " " << shown;
            saveScreenshot(std::string(row.name) + "-" + shown);
            probed.insert(shown);
        }
        pending = probed.count(shown) == 0 ? shown : std::string();
    }
    EXPECT_EQ(probed.size(), 3u) << "walking, striking and dying shown";
    EXPECT_EQ(hurt, row.hurt);
    EXPECT_EQ(blow, row.blow);
    EXPECT_EQ(gone, row.gone);
    EXPECT_EQ(gone - blow, 88) << "2.2 s";
}

const SkeletonRow SkeletonRows[] = {
    {"SwordSkeleton", Skeleton::Sword, {165, 254}, 290, 301, 389},
    {"SpearSkeleton", Skeleton::Spear, {178, 267}, 290, 301, 389},
};

/// The arena under the spider: a floor (top y 3000, x 2000 to 4000) and a platform at the spider's height (top y
/// 2750, x 3150 to 3500) where the hero starts, within the spider's reach and its legs' below the sword.
void addArena(Entity& arena)
{
    const sf::FloatRect boxes[] = {{2000.f, 3000.f, 2000.f, 100.f}, {3150.f, 2750.f, 350.f, 50.f}};
    for (const sf::FloatRect& box : boxes)
    {
        auto* collider = new kinra::ColliderObject(new kinra::BoundingConvex(box.width, box.height));
        collider->setPosition(Vec(box.left + box.width / 2.f, box.top + box.height / 2.f), true);
        arena.addBody(collider, PhysicsGroup::LevelColliders);
    }
}

TEST_F(SideViewFightsDisplayTest, AWholeSpiderFight)
{
    Entity arena(0.f, 0.f, 0.f);
    addArena(arena);
    hero->body->setPosition(Vec(3250.f, 2682.4f), true);
    hero->body->setLinearVelocity(Vec(0.f, 0.f));
    focus = Vec(3150.f, 2760.f);
    // Rolls choose nothing unless the scene scripts them.
    setGameRandSource(
        [this]()
        {
            if (scriptedRand.empty())
                return 99;
            const int roll = scriptedRand.front();
            scriptedRand.pop_front();
            return roll;
        });
    GiantSpider* spider = add(std::make_unique<GiantSpider>());
    spiderFightState = 1;
    // As after the fight's first 8 s.
    spider->webCooldown = 0;
    spider->eggCooldown = 0;

    // The scene: a web chosen at frame 10 holds the hero, who tries to walk right; an egg chosen at 200 is thrown
    // right onto the platform and blows up next to him; four sword strokes on the legs, a second apart and more;
    // then down beside the fallen spider and a stroke on its body.
    const int WebRoll = 10;
    const int EggRoll = 200;
    const InputScript script = {hold(82, 150, "R"),  hold(450, 450, "A"), hold(500, 500, "A"), hold(560, 560, "A"),
                                hold(620, 620, "A"), hold(720, 755, "R"), hold(775, 840, "L"), hold(850, 850, "A")};
    const int frames = 900;

    std::vector<int> hurt;
    std::vector<int> spiderHits;
    std::set<int> bombStates;
    std::vector<int> bombFrames;
    int probe = -1;
    int webHeld = -1;
    float heldX = 0.f;
    int fell = -1;
    int stunned = -1;
    int gone = -1;
    int health = hero->health;
    int spiderHealth = spider->health;
    for (int frame = 0; frame < frames; ++frame)
    {
        if (frame == WebRoll)
            scriptedRand.insert(scriptedRand.end(), {0, 50});
        if (frame == EggRoll)
            scriptedRand.insert(scriptedRand.end(), {0, 20, 900});
        const bool there = watchedListed();
        step(script, frame);
        if (hero->health < health)
            hurt.push_back(frame);
        health = hero->health;
        if (there && !watchedListed())
        {
            gone = frame;
            saveScreenshot("spider-gone");
        }
        if (!watchedListed())
            continue;
        if (spider->health < spiderHealth)
            spiderHits.push_back(frame);
        spiderHealth = spider->health;
        if (webHeld < 0 && hero->stuckTimer > 1.9f)
        {
            webHeld = frame;
            heldX = heroCentre().x;
        }
        if (frame >= 82 && frame <= 150)
        {
            EXPECT_NEAR(heroCentre().x, heldX, 0.5f) << frame << ": held by the web, though walking right";
        }

        const SpiderBomb* bomb = nullptr;
        for (const Entity* entity : GameManager::getInstance()->characters)
            if (const auto* made = dynamic_cast<const SpiderBomb*>(entity))
                bomb = made;
        // A new state's sprite is first drawn in the next frame: probed then.
        if (bomb != nullptr && probe >= 0 && bomb->bombState == probe)
        {
            const std::string art = probe == SpiderBomb::Walking ? BombWalk : BombBlast;
            // The blast's frames are drawn somewhat darker than its key colour.
            EXPECT_GE(centredArtPixels(*bomb, art, probe == SpiderBomb::Walking ? 24 : 40), MinimumArt) << art;
            saveScreenshot(probe == SpiderBomb::Walking ? "bomb-walking" : "bomb-exploding");
        }
        probe = -1;
        if (bomb != nullptr && bombStates.insert(bomb->bombState).second)
        {
            bombFrames.push_back(frame);
            if (bomb->bombState == SpiderBomb::Walking || bomb->bombState == SpiderBomb::Exploding)
                probe = bomb->bombState;
        }

        if (fell < 0 && spider->phase == GiantSpider::Falling)
            fell = frame;
        if (stunned < 0 && spider->phase == GiantSpider::Stunned)
            stunned = frame;
        if (frame == 60)
            saveScreenshot("spider-web");
        if (frame == 180)
        {
            EXPECT_GE(centredArtPixels(*spider, SpiderStandby), MinimumArt);
            saveScreenshot("spider-idle");
        }
        if (frame == 470)
            saveScreenshot("spider-hurt");
        if (frame == 700)
        {
            EXPECT_GE(centredArtPixels(*spider, SpiderStun), MinimumArt);
            saveScreenshot("spider-stunned");
        }
    }
    EXPECT_EQ(webHeld, 80) << "the web shot 680 ms into its phase";
    EXPECT_EQ(bombFrames, (std::vector<int>{292, 310, 332, 355})) << "laid, hatching, walking, exploding";
    EXPECT_EQ(hurt, std::vector<int>{423}) << "the blast, 1680 ms after the explosion began";
    ASSERT_EQ(spiderHits.size(), 4u) << "the legs, from 5 down to 1";
    for (std::size_t i = 1; i < spiderHits.size(); ++i)
        EXPECT_GE(spiderHits[i] - spiderHits[i - 1], 40) << "at least 1000 ms apart";
    EXPECT_EQ(fell, spiderHits[3]) << "at health 1 it falls";
    EXPECT_EQ(stunned, 635) << "landed on the arena's floor";
    EXPECT_EQ(gone, 851) << "the body stroke removes it";
    EXPECT_EQ(spiderFightState, 2);
    EXPECT_TRUE(spiderDefeated);
    EXPECT_EQ(hero->health, 2);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SkeletonFight, ::testing::ValuesIn(SkeletonRows),
                         [](const ::testing::TestParamInfo<SkeletonRow>& info)
                         { return std::string(info.param.name); });

} // namespace
