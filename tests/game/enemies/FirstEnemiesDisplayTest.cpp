// The first enemies, the bonuses and the web on the generated data, drawn for real: one scene per row, the hero
// (sword, bow, 10 arrows) meeting one of them on the scroll world's floor through the real update and draw. Each row
// checks the frames the hero loses health, the frame its entity leaves its list, a pixel of its art against the
// generator's key colour, and saves a screenshot.
#include "Physics/DynamicObject.h"
#include "game/enemies/Bandit.h"
#include "game/enemies/BanditIdle.h"
#include "game/enemies/Bat.h"
#include "game/enemies/Bee.h"
#include "game/enemies/ChickUndead.h"
#include "game/enemies/CrystalDragon.h"
#include "game/enemies/SpiderCave.h"
#include "game/enemies/Tentacle.h"
#include "game/entities/Bonus.h"
#include "game/entities/PlayerScroll.h"
#include "game/entities/Web.h"
#include "graphics/Sprite.h"
#include "support/display/GeneratedScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using testsupport::hold;
using testsupport::InputScript;
using Vec = kinra::Vector2<float>;

/// Where the bow's shot starts from the hero's centre: half the generated arrow picture (60 x 10).
const Vec ShotOffset(30.f, 5.f);
/// The web's disc.
constexpr float WebRadius = 20.f;
/// Pixels of the key colour (or the web's white) that make the art count as shown.
constexpr int MinimumArt = 50;

class FirstEnemiesDisplayTest;

/// The frames first to last.
std::vector<int> span(int first, int last)
{
    std::vector<int> frames;
    for (int frame = first; frame <= last; ++frame)
        frames.push_back(frame);
    return frames;
}

std::vector<int> joined(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

/// One scene: what it makes, how the hero plays it and what it must show.
struct SceneRow
{
    const char* name;
    /// Makes the scene's entity, places it and hands it over (watched); returns it.
    std::function<Entity*(FirstEnemiesDisplayTest&)> make;
    InputScript script;
    int frames;
    /// The frames the hero loses health.
    std::vector<int> hurt;
    /// The frame the entity leaves its list; -1 when it stays.
    int left;
    /// The frames the entity (a character) loses health while listed.
    std::vector<int> blows;
    /// The hero's health at the end.
    int endHealth;
    /// The manifest file of the art probed (below "Data/"); empty: a white disc.
    std::string art;
    /// The frame probed and saved.
    int shot;
    /// The hero's health at the start.
    int health = 3;
};

std::ostream& operator<<(std::ostream& out, const SceneRow& row)
{
    return out << row.name;
}

class FirstEnemiesDisplayTest : public testsupport::GeneratedScene, public ::testing::WithParamInterface<SceneRow>
{
public:
    /// The hero's body centre.
    Vec heroCentre() const { return hero->body->getPosition(); }
    /// Places entity as a level does (placeEntity by its picture's corner), its main body's centre at centre.
    static void placeAt(Entity* entity, Vec centre)
    {
        placeEntity(entity, centre.x - static_cast<float>(entity->graphic->getWidth() / 2),
                    centre.y - static_cast<float>(entity->graphic->getHeight() / 2), 0.f);
    }
    template <class T>
    T* addAt(std::unique_ptr<T> entity, Vec centre)
    {
        placeAt(entity.get(), centre);
        return add(std::move(entity));
    }

    using GeneratedScene::add;
    using GeneratedScene::focus;
    using GeneratedScene::loadAnimationFile;
    using ScrollWorld::hero;
};

/// The hero stands on the floor (top y 1000) with its centre at (1000, 932.5); frames run 25 ms.
const SceneRow Rows[] = {
    // Engaged at 300, the bandit draws, walks in and strikes every 0.6 s; the hero, hurt at most once a second,
    // loses a heart every other strike.
    {"BanditAgainstAnIdleHero",
     [](FirstEnemiesDisplayTest& t) { return t.addAt(std::make_unique<Bandit>(), t.heroCentre() + Vec(300.f, 0.f)); },
     {},
     160,
     {55, 105, 155},
     -1,
     {},
     0,
     "Asset/Entity/Mob/Animations_bandit/marche_arme/Bandit_Marche_Arme.anm",
     20},
    // The hero walks in and sweeps its sword before the bandit's first strike reaches it.
    {"BanditStruck",
     [](FirstEnemiesDisplayTest& t) { return t.addAt(std::make_unique<Bandit>(), t.heroCentre() + Vec(300.f, 0.f)); },
     {hold(25, 40, "R"), hold(30, 32, "A")},
     80,
     {},
     41,
     {},
     3,
     "Asset/Entity/Mob/Animations_bandit/marche_arme/Bandit_Marche_Arme.anm",
     8},
    // Dives after 3 s, hurts, flies home; shot there, it dies and is gone 2.0 s after the hit.
    {"BatDivingShotGone",
     [](FirstEnemiesDisplayTest& t)
     {
         t.loadAnimationFile("Asset/Entity/Mob/bat_v2/death_bat/bat_death.anm");
         Bat* bat = t.addAt(std::make_unique<Bat>(), t.heroCentre() + Vec(150.f, -150.f));
         bat->home = bat->bodies.front()->getPosition();
         return bat;
     },
     {hold(195, 210, "S")},
     320,
     {143},
     295,
     {215},
     2,
     "Asset/Entity/Mob/bat_v2/chauve_souris.anm",
     100},
    // Strikes at once (the hero within reach), hurting for 2 inside its window; 50 sword steps kill it.
    {"TentBanditHitsForTwoKilledBySwordSteps",
     [](FirstEnemiesDisplayTest& t)
     { return t.add(std::make_unique<BanditIdle>(t.heroCentre().x + 90.f, 920.f, 0.f)); },
     {hold(40, 42, "A"), hold(90, 92, "A")},
     160,
     {67},
     101,
     joined(span(51, 90), span(92, 100)),
     1,
     "Asset/Entity/Character/Enemy/Bandit_Tente/atk/atk.anm",
     10},
    {"Chick",
     [](FirstEnemiesDisplayTest& t)
     {
         t.loadAnimationFile("Asset/Entity/Mob/ChickUndead/ChickUndead.anm");
         t.loadAnimationFile("Asset/Entity/Mob/ChickUndead/bird_death/ChickUndead_Dead.anm");
         return t.addAt(std::make_unique<ChickUndead>(), Vec(t.heroCentre().x + 80.f, 970.f));
     },
     {hold(40, 42, "A")},
     160,
     {27},
     139,
     span(51, 90),
     2,
     "Asset/Entity/Mob/ChickUndead/ChickUndead.anm",
     40},
    {"CrystalDragon",
     [](FirstEnemiesDisplayTest& t)
     {
         t.loadAnimationFile("Asset/Entity/Mob/CrystalDragon/CrystalDragon.anm");
         return t.addAt(std::make_unique<CrystalDragon>(), Vec(t.heroCentre().x + 90.f, 965.f));
     },
     {hold(40, 42, "A")},
     80,
     {32},
     51,
     {},
     2,
     "Asset/Entity/Mob/CrystalDragon/CrystalDragon.anm",
     40},
    {"CaveSpiderShotShotBack",
     [](FirstEnemiesDisplayTest& t)
     {
         // Both in view.
         t.focus = t.heroCentre() + Vec(300.f, -100.f);
         return t.addAt(std::make_unique<SpiderCave>(), t.heroCentre() + Vec(600.f, -60.f));
     },
     {hold(120, 135, "S")},
     200,
     {141},
     154,
     {},
     2,
     "Asset/Entity/Mob/Animation_araignee/Araignee_attaque.anm",
     70},
    {"TentacleWindows",
     [](FirstEnemiesDisplayTest& t)
     { return t.add(std::make_unique<Tentacle>(t.heroCentre().x + 40.f, 875.f, 101.f), true); },
     {},
     620,
     {212, 253, 453, 494},
     -1,
     {},
     46,
     "Asset/Entity/Mob/Animations_tentacule/attack_tentacule/Tentacule_Attack.anm",
     236,
     50},
    {"Bee",
     [](FirstEnemiesDisplayTest& t) { return t.addAt(std::make_unique<Bee>(), t.heroCentre() + Vec(100.f, -150.f)); },
     {hold(275, 277, "A")},
     320,
     {274},
     286,
     {},
     2,
     "Asset/Entity/Mob/Mob_Volant/mob_volant.anm",
     100},
    {"Heart",
     [](FirstEnemiesDisplayTest& t)
     { return t.add(std::make_unique<Bonus>(t.heroCentre().x + 100.f, 880.f, 0.f, Bonus::HealthKind), true); },
     {hold(10, 30, "R")},
     60,
     {},
     27,
     {},
     3,
     "Asset/Bonus/potion.png",
     2,
     2},
    {"Web",
     [](FirstEnemiesDisplayTest& t)
     { return t.add(std::make_unique<Web>(t.heroCentre() + Vec(400.f, 0.f), Vec(-400.f, 0.f))); },
     {hold(0, 120, "R")},
     120,
     {},
     19,
     {},
     3,
     "",
     10},
};

TEST_P(FirstEnemiesDisplayTest, Scene)
{
    const SceneRow& row = GetParam();
    hero->health = row.health;
    Entity* entity = row.make(*this);
    const std::function<void(int)> scene = eachFrame;
    int probed = -1;
    eachFrame = [&](int frame)
    {
        if (frame == row.shot + 1 && watchedListed())
        {
            probed = row.art.empty() ? pixelsNear(sf::FloatRect(entity->x - WebRadius, entity->y - WebRadius,
                                                                2.f * WebRadius, 2.f * WebRadius),
                                                  datagen::Rgba{255, 255, 255, 255})
                                     : keyPixels(*entity, row.art);
            saveScreenshot(row.name);
        }
        // The hero looks at the entity; the bow's shot leaves half the arrow's picture right of and below the
        // hero's centre and flies parallel to the aim.
        if (watchedListed() && !entity->bodies.empty())
            aim = entity->bodies.front()->getPosition() - ShotOffset;
        if (scene)
            scene(frame);
    };
    const testsupport::SceneRun run = play(row.script, row.frames);
    saveScreenshot(std::string(row.name) + "-end");

    EXPECT_EQ(run.hurtFrames(), row.hurt) << "the frames the hero loses health";
    EXPECT_EQ(run.leftListFrame(), row.left) << "the frame the entity leaves its list";
    EXPECT_EQ(run.blowFrames(), row.blows) << "the frames the entity loses health";
    EXPECT_EQ(hero->health, row.endHealth) << "the hero's health at the end";
    EXPECT_GE(probed, MinimumArt) << "its art on screen at frame " << row.shot;
}

INSTANTIATE_TEST_SUITE_P(Rows, FirstEnemiesDisplayTest, ::testing::ValuesIn(Rows),
                         [](const ::testing::TestParamInfo<SceneRow>& info) { return std::string(info.param.name); });

} // namespace
