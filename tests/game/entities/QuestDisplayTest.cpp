// Non-player characters, quest objects and survivors drawn for real on the generated data: the blacksmith's talk
// paged by an input script in a first level offering the quest hooks, with its flint and small animal; boxes
// sharing one picture; a freed survivor.
#include "Core/DataManager.h"
#include "game/common/DataPaths.h"
#include "game/common/ProgramState.h"
#include "game/entities/EntityServices.h"
#include "game/entities/Objects_Inventory.h"
#include "game/entities/PlayerScroll.h"
#include "game/entities/Pnj.h"
#include "game/entities/Survivor.h"
#include "game/states/GameManager.h"
#include "game/states/Hud.h"
#include "game/ui/Dialog.h"
#include "graphics/Sprite.h"
#include "support/QuestLevel.h"
#include "support/display/GeneratedScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using testsupport::hold;

namespace
{

const char* const SpeechBox = "Asset/Interface/Dialbox/dial_pnj1.png";
const char* const ObjectBox = "Asset/Interface/Dialbox/dial_object.png";
const char* const Marker = "Asset/Interface/questavailable_scroll.png";
const char* const Glow = "Asset/Entity/Objects_Inventory/effet_objet/anm_objet_effet.anm";
const char* const BlacksmithPicture = "Asset/Entity/Character/Pnj/lvl1/GluttonWarrior.png";
const datagen::Rgba TextWhite{255, 255, 255, 255};
/// Key-coloured pixels of a shown box: its picture's four round corner studs, drawn at their own size whatever the
/// box's (four 8-px discs, 208 px).
constexpr int BoxShown = 150;

/// The first level's quest on the scene's floor: the blacksmith 150 right of the hero, the flint 400 right, the
/// small animal 400 left. The head-up display draws each frame before the update, as the level screen does.
class QuestScene : public testsupport::GeneratedScene
{
protected:
    void SetUp() override
    {
        GeneratedScene::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        hero->hasSword = false;
        hero->hasBow = false;
        // What the first level loads for the blacksmith's gifts.
        loadAnimationFile("Asset/Item/animation_feu/Feu_de_camp.anm");
        ombel::DataManager::getInstance()->loadImage(
            "Orop", std::string(DataRoot) + "Asset/Entity/Mob/Orop_Embroche.png", nullptr, false, "General");
        level = new testsupport::QuestLevel();
        makeCurrentState(STATE_LEVEL1, std::unique_ptr<MotherState>(level));
        beforeUpdate = []() { Hud::getInstance()->draw(); };
    }

    void TearDown() override
    {
        GameManager::getInstance()->clearLists();
        GeneratedScene::TearDown();
    }

    Pnj* addBlacksmith(float x, int boxes)
    {
        auto npc = std::make_unique<Pnj>("dial_pnj1.png", "lvl1/GluttonWarrior.png", kinra::Vector2<float>(x, 910.f),
                                         kinra::Vector2<float>(100.f, 100.f), kinra::Vector2<float>(850.f, 200.f), 1);
        for (int i = 0; i < boxes; ++i)
            npc->addDialog("dial_warr_" + std::to_string(i),
                           "ROGGVAR\u00a0LE\u00a0FORGERON:Box " + std::to_string(i) + ", \u00e0 toi.");
        return add(std::move(npc));
    }

    /// The screen area of the boxes at (100, 100), 850 x 200, in world units.
    static sf::FloatRect boxArea(kinra::Vector2<float> size = kinra::Vector2<float>(850.f, 200.f))
    {
        const sf::FloatRect view = cameraView();
        return sf::FloatRect(view.left + 100.f, view.top + 100.f, size.x, size.y);
    }

    int boxPixels(const char* picture, kinra::Vector2<float> size = kinra::Vector2<float>(850.f, 200.f)) const
    {
        return pixelsNear(boxArea(size), key(picture), 12);
    }
    int textPixels(kinra::Vector2<float> size = kinra::Vector2<float>(850.f, 200.f)) const
    {
        return pixelsNear(boxArea(size), TextWhite, 40);
    }
    int markerPixels(const Pnj& npc) const { return pixelsNear(npc.indicator->getGlobalBounds(), key(Marker), 12); }

    static bool locked() { return GameManager::getInstance()->inputLock != 0; }

    /// Walks with keys until done() or frames frames; true when done.
    bool walkUntil(const std::string& keys, const std::function<bool()>& done, int frames = 300)
    {
        for (int frame = 0; frame < frames; ++frame)
        {
            play({hold(0, 0, keys)}, 1);
            if (done())
                return true;
        }
        return false;
    }
    /// Pages times boxes: a press, then a frame without.
    void page(int times)
    {
        for (int i = 0; i < times; ++i)
        {
            play({hold(0, 0, "I")}, 1);
            play({}, 1);
        }
    }
    int objectsAt(float x, float y) const
    {
        const std::vector<Entity*>& objects = GameManager::getInstance()->objects;
        return static_cast<int>(
            std::count_if(objects.begin(), objects.end(), [x, y](const Entity* e) { return e->x == x && e->y == y; }));
    }

    /// Owned by the state manager.
    testsupport::QuestLevel* level = nullptr;
};

TEST_F(QuestScene, BlacksmithQuestPagedByInput)
{
    Pnj* smith = addBlacksmith(1150.f, 13);
    auto* flint =
        add(std::make_unique<Objects_Inventory>(1400.f, 975.f, 99.f, Objects_Inventory::Flint, true, false), true);
    auto* animal = add(
        std::make_unique<Objects_Inventory>(600.f, 980.f, 100.f, Objects_Inventory::SmallAnimal, false, true), true);
    level->smith = smith;
    level->flint = flint;
    level->animal = animal;

    play({}, 2);
    EXPECT_GT(keyPixels(*smith, BlacksmithPicture), 500) << "the blacksmith stands";
    EXPECT_GT(markerPixels(*smith), 100) << "with his marker";
    EXPECT_EQ(boxPixels(SpeechBox), 0);
    saveScreenshot("blacksmith_waiting");

    ASSERT_TRUE(walkUntil("R", locked)) << "the hero walks into reach";
    play({}, 1);
    EXPECT_GT(boxPixels(SpeechBox), BoxShown) << "box 0 over the scene";
    EXPECT_GT(textPixels(), 50) << "its text";
    saveScreenshot("blacksmith_box0");
    page(5);
    EXPECT_EQ(smith->current, 5);
    EXPECT_FALSE(locked()) << "the talk pauses for the flint";
    EXPECT_TRUE(flint->wanted);
    play({}, 17);
    EXPECT_EQ(boxPixels(SpeechBox), 0) << "no box while the talk pauses";
    EXPECT_EQ(markerPixels(*smith), 0) << "the marker faded";
    saveScreenshot("blacksmith_paused");

    // The flint: its box is paged, it vanishes into the items and the marker comes back.
    ASSERT_TRUE(walkUntil("R", [flint]() { return flint->open; }));
    play({}, 1);
    EXPECT_GT(boxPixels(ObjectBox, {550.f, 175.f}), BoxShown) << "the flint's box";
    // The glow, drawn over the flint, marks where it lies.
    EXPECT_GT(pixelsNear(flint->effect->getGlobalBounds(), key(Glow), 12), 60);
    saveScreenshot("flint_box");
    page(1);
    EXPECT_FALSE(flint->visible);
    EXPECT_TRUE(hero->hasItem(1));
    EXPECT_TRUE(smith->indicatorShown);

    ASSERT_TRUE(walkUntil("L", locked)) << "back to the blacksmith";
    page(5);
    EXPECT_EQ(smith->current, 10);
    EXPECT_EQ(objectsAt(5750.f, 1780.f), 1) << "one campfire";
    EXPECT_TRUE(hero->hasSword);
    EXPECT_FALSE(locked());
    EXPECT_TRUE(animal->wanted);

    ASSERT_TRUE(walkUntil("L", [animal]() { return animal->open; }));
    play({}, 1);
    saveScreenshot("animal_box");
    page(1);
    EXPECT_TRUE(hero->hasItem(2));

    ASSERT_TRUE(walkUntil("R", locked)) << "the animal to the blacksmith";
    page(3);
    EXPECT_TRUE(hero->hasBow);
    EXPECT_FALSE(hero->hasItem(2));
    EXPECT_FALSE(locked()) << "released";
    EXPECT_EQ(objectsAt(5787.f, 1700.f), 1) << "one roast";
    play({}, 3);
    EXPECT_FALSE(smith->open);
    EXPECT_EQ(boxPixels(SpeechBox), 0) << "no box left";
    saveScreenshot("blacksmith_done");
}

TEST_F(QuestScene, BoxesSharingAPictureOutliveEachOther)
{
    Pnj* npc = addBlacksmith(1040.f, 2);
    play({}, 2);
    ASSERT_TRUE(npc->open);
    EXPECT_GT(boxPixels(SpeechBox), BoxShown);
    npc->dialogs.erase(npc->dialogs.begin());
    play({}, 2);
    EXPECT_TRUE(npc->open);
    EXPECT_GT(boxPixels(SpeechBox), BoxShown) << "the other box keeps its picture";
    EXPECT_GT(textPixels(), 50);
    saveScreenshot("shared_picture");
}

TEST_F(QuestScene, LongLineWrappedAtBlanks)
{
    auto npc = std::make_unique<Pnj>("dial_pnj1.png", "lvl1/GluttonWarrior.png", kinra::Vector2<float>(1040.f, 910.f),
                                     kinra::Vector2<float>(100.f, 100.f), kinra::Vector2<float>(850.f, 200.f), 2);
    npc->addDialog("dial_warr_a3",
                   "ROGGVAR\u00a0LE\u00a0FORGERON:Cela fait des heures que je suis bloqu\u00e9 ici et "
                   "le froid me ronge les os, pourrais-tu me ramener un silex afin d'allumer ce feu, je "
                   "t'en serai redevable.");
    Pnj* smith = add(std::move(npc));
    EXPECT_EQ(smith->dialogs[0]->linesPerPage, 4);
    play({}, 2);
    EXPECT_GT(boxPixels(SpeechBox), BoxShown);
    EXPECT_GT(textPixels(), 200);
    saveScreenshot("long_line");
}

TEST_F(QuestScene, RuneAndHelpBox)
{
    auto* rune = add(
        std::make_unique<Objects_Inventory>(1060.f, 960.f, 100.f, Objects_Inventory::AgilityRune, false, true), true);
    play({}, 3);
    EXPECT_GT(boxPixels("Asset/Interface/Dialbox/infobulle.png"), BoxShown) << "the rune's help box";
    EXPECT_GT(textPixels(), 50);
    saveScreenshot("rune_help");
    page(1);
    EXPECT_TRUE(hero->hasDoubleJump);
    EXPECT_FALSE(rune->visible);
}

TEST_F(QuestScene, FreedSurvivorFadesIn)
{
    scriptedRand.push_back(0);
    auto survivor = std::make_unique<Survivor>();
    survivor->setPosition(1200.f, 930.f, 100.f);
    survivor->active = true;
    Survivor* figure = add(std::move(survivor));
    GameManager::getInstance()->frameTime = 0.025f;
    play({}, 80);
    EXPECT_GT(figure->alpha, 252.f);
    EXPECT_GT(keyPixels(*figure, "Asset/Entity/Character/Prisoner/Prisoner_01/Prisoner_01.anm"), 300);
    saveScreenshot("survivor");
}

} // namespace
