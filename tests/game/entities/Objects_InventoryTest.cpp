// Objects_Inventory: the kinds' boxes and pictures, the bobbing, the reach, the boxes run by the head-up display,
// taking a wanted object and its reward, the drawing.
#include "game/entities/Objects_Inventory.h"

#include "Core/DataManager.h"
#include "game/common/ProgramState.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/PlayerScroll.h"
#include "game/entities/Pnj.h"
#include "game/states/GameManager.h"
#include "game/states/Hud.h"
#include "game/ui/Dialog.h"
#include "graphics/Sprite.h"
#include "support/QuestLevel.h"
#include "support/ScrollWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

using testsupport::QuestLevel;

namespace
{

/// A quest object dx right of where the hero stands on the floor; the head-up display runs the boxes in each
/// frame's draw pass, before the update.
class QuestObjectTest : public testsupport::ScrollWorld
{
protected:
    // The base world comes first because the hero must exist before he is placed. The fake
    // pictures are registered before a test can construct an object that looks them up by name.
    void SetUp() override
    {
        ScrollWorld::SetUp();
        testsupport::registerFakeAnimation("anm_objet_effet", 4, 100.f, 64, 64);
        testsupport::registerFakeAnimation("BOULE_BLANCHE", 4, 100.f, 40, 30);
        testsupport::registerFakeAnimation("anim_rune_lum", 4, 100.f, 40, 40);
        testsupport::registerFakeImage("silex", 32, 32);
        testsupport::registerFakeImage("indic_pnj_havetotalk_scroll", 32, 48);
        place(Spot::Floor);
        level = new QuestLevel();
        // The state takes ownership of the level; the fixture's pointer only observes it, so that
        // tests can reach its fields.
        makeCurrentState(STATE_LEVEL1, std::unique_ptr<MotherState>(level));
        // Running the boxes ahead of the update means a box opened in one frame first gains time,
        // or reacts to a key, in the next.
        beforeUpdate = []() { drawInventoryObjectDialogs(); };
    }

    void TearDown() override
    {
        // The lists are emptied while the world they refer to is still up, so no object carries
        // over into the next test.
        GameManager::getInstance()->clearLists();
        ScrollWorld::TearDown();
    }

    // The returned pointer is for reading and moving the object during the test; the object itself
    // sits in the manager's list until TearDown.
    Objects_Inventory* addObject(int kind, float dx, bool wanted, bool bobbing = false)
    {
        // The constructor takes bobbing before wanted, the reverse of this helper. Both are bool,
        // so swapping them would still compile.
        auto* object = new Objects_Inventory(hero->x + dx, hero->y, 100.f, kind, bobbing, wanted);
        GameManager::getInstance()->objects.push_back(object);
        return object;
    }

    // Runs one frame of 25 ms. The interact key is down for that frame only, since the actions are
    // built anew on each call.
    void step(bool interact = false)
    {
        PlayerActions actions;
        actions.interact = interact ? 1 : 0;
        tick(0.025f, actions);
    }

    // Not owned. A test that replaces the current state sets it to null, as the old level may be
    // gone.
    QuestLevel* level = nullptr;
};

struct KindCase
{
    int kind;
    const char* idleKey;
    const char* takenKey;
    const char* takenText;
    int takenLines;
    float takenWidth;
    int takenTimeMs;
    const char* takenPicture;
    // When the first character is the terminator, the test expects the still image "silex" in
    // place of an animation.
    const char* animation;
};

// GoogleTest prints a failing parameter through this operator; without it the row would appear as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const KindCase& row)
{
    return out << "kind " << row.kind;
}

// The base fixture is not a TestWithParam, so the parameter interface is mixed in beside it.
class QuestObjectKindTest : public QuestObjectTest, public ::testing::WithParamInterface<KindCase>
{
};

// No frame is run, so these are the values set by construction alone. The size is asserted first
// because both boxes are then reached by index: 0 is the idle one, 1 the taken one.
TEST_P(QuestObjectKindTest, BoxesAndPictureOfTheKind)
{
    const KindCase& row = GetParam();
    Objects_Inventory* object = addObject(row.kind, 1000.f, true);
    EXPECT_EQ(object->type, EntityType::QuestObject);
    ASSERT_EQ(object->dialogs.size(), 2u);
    const Dialog& idle = *object->dialogs[0];
    const Dialog& taken = *object->dialogs[1];
    EXPECT_EQ(idle.name, row.idleKey);
    EXPECT_EQ(idle.displayTimeMs, 3000);
    EXPECT_EQ(idle.size.x, 550.f);
    EXPECT_EQ(taken.name, row.takenKey);
    EXPECT_EQ(taken.text, row.takenText);
    EXPECT_EQ(taken.linesPerPage, row.takenLines);
    EXPECT_EQ(taken.size.x, row.takenWidth);
    EXPECT_EQ(taken.displayTimeMs, row.takenTimeMs);
    EXPECT_EQ(taken.boxImage, std::string("../../../Data/Asset/Interface/Dialbox/") + row.takenPicture);
    EXPECT_EQ(taken.position.x, 100.f);
    EXPECT_EQ(taken.characterSize, 24);
    ombel::DataManager* data = ombel::DataManager::getInstance();
    if (row.animation[0] == '\0')
        EXPECT_EQ(object->graphic->getImage().get(), data->getImage("silex").get());
    else
        EXPECT_EQ(object->graphic->getAnimationName(), row.animation);
    EXPECT_EQ(object->effect->getAnimationName(), "anm_objet_effet");
}

// The line count matches the breaks in the text: one break gives 2 lines for kinds 1 and 2, three
// breaks give 4 for kind 3, which also has a wider box and a longer time.
INSTANTIATE_TEST_SUITE_P(
    Kinds, QuestObjectKindTest,
    ::testing::Values(KindCase{1, "silex_idle", "silex_get", "Keoli:\nJe devrais ramener \u00e7a \u00e0 Roggvar", 2,
                               550.f, 3000, "dial_object.png", ""},
                      KindCase{2, "meat_idle", "meat_get", "Keoli:\nJe devrais donner cet animal \u00e0 Roggvar", 2,
                               550.f, 3000, "dial_object.png", "BOULE_BLANCHE"},
                      KindCase{3, "doublesaut_idle", "Help_doublejump_get",
                               "Gr\u00e2ce au pouvoir de la rune d'agilit\u00e9 Keoli peut effectuer un double\n"
                               "saut en appuyant une deuxi\u00e8me fois sur la touche 'x'apr\u00e8s avoir saut\u00e9.\n"
                               "Mais ce n'est pas tout, Keoli peut aussi sauter sur les murs plats\n"
                               "afin de gravir les endroits les plus inaccessibles.",
                               4, 850.f, 20000, "infobulle.png", "anim_rune_lum"}));

// One object stands on each side of the hero, so the limit is shown to apply to the distance and
// not to the signed offset.
TEST_F(QuestObjectTest, ReachIsExclusiveAt125)
{
    Objects_Inventory* inside = addObject(1, 124.f, false);
    Objects_Inventory* edge = addObject(1, -125.f, false);
    step();
    EXPECT_TRUE(inside->open);
    EXPECT_FALSE(edge->open);
}

TEST_F(QuestObjectTest, UnwantedObjectSaysItsLineOnceForThreeSeconds)
{
    // The first step only opens the box, after its draw pass has gone by. The 121 steps that
    // follow add 121 * 25 = 3025 ms, just past the 3000 ms limit.
    Objects_Inventory* flint = addObject(1, 50.f, false);
    step();
    EXPECT_TRUE(flint->open);
    EXPECT_EQ(flint->current, 0);
    // 3000 ms of box time pass in the draw passes while the hero stays.
    for (int frame = 0; frame < 121; ++frame)
        step();
    EXPECT_TRUE(flint->dialogs[0]->isFinished());
    EXPECT_TRUE(flint->visible) << "not wanted: not taken";
    EXPECT_FALSE(currentPlayer()->hasItem(1));
}

TEST_F(QuestObjectTest, LeavingTheReachFreezesTheBoxTime)
{
    Objects_Inventory* flint = addObject(1, 50.f, false);
    step();
    step();
    const int shown = flint->dialogs[0]->elapsedMs;
    EXPECT_GT(shown, 0);
    // The offset grows from 50 to 550, well beyond the reach of 125. The next draw pass still adds
    // 25 ms because the box closes only in the update after it.
    flint->x += 500.f;
    step();
    step();
    step();
    EXPECT_EQ(flint->dialogs[0]->elapsedMs, shown + 25) << "the frame after leaving still runs the open box";
}

TEST_F(QuestObjectTest, TakingTheFlintGivesTheItemAndShowsTheBlacksmithsMarker)
{
    auto* smith = new Pnj("dial_pnj1.png", "lvl1/GluttonWarrior.png", kinra::Vector2<float>(5930.f, 1780.f),
                          kinra::Vector2<float>(100.f, 100.f), kinra::Vector2<float>(850.f, 200.f), 1);
    // Cleared beforehand so that a true value later can only come from taking the flint.
    smith->indicatorShown = false;
    GameManager::getInstance()->characters.push_back(smith);
    // The level gets the same character that is in the manager's list, so its reaction to the
    // taken object can be seen on him.
    level->smith = smith;
    Objects_Inventory* flint = addObject(1, 50.f, true);
    step();
    // A wanted object opens box 1 instead of box 0, and the item is withheld until that box has
    // been paged through.
    EXPECT_EQ(flint->current, 1);
    EXPECT_FALSE(currentPlayer()->hasItem(1));
    // The draw pass pages the box, the update that follows takes the object.
    step(true);
    EXPECT_TRUE(flint->dialogs[1]->isFinished());
    EXPECT_FALSE(flint->visible);
    // Taking hides the object and clears wanted but leaves alive set, so it is not treated as
    // dead.
    EXPECT_FALSE(flint->wanted);
    EXPECT_TRUE(flint->alive);
    EXPECT_TRUE(currentPlayer()->hasItem(1));
    EXPECT_TRUE(smith->indicatorShown);
    step();
    EXPECT_FALSE(flint->open) << "a taken object is never approached again";
}

TEST_F(QuestObjectTest, TakingTheAnimalWithoutHooksStillGivesTheItem)
{
    // Replaces the quest level with a bare state, so the item has to be given without any help
    // from a level.
    makeCurrentState(STATE_LEVEL1);
    level = nullptr;
    Objects_Inventory* animal = addObject(2, -50.f, true);
    step();
    step(true);
    step();
    EXPECT_FALSE(animal->visible);
    EXPECT_TRUE(currentPlayer()->hasItem(2));
    EXPECT_FALSE(currentPlayer()->hasItem(1));
}

TEST_F(QuestObjectTest, RuneHoldsTheHeroThenGivesTheDoubleJump)
{
    Objects_Inventory* rune = addObject(3, 30.f, true);
    step();
    // The hold is already set in the frame that opens the box, before the reward is given.
    EXPECT_FLOAT_EQ(hero->stuckTimer, 0.25f);
    EXPECT_FALSE(hero->hasDoubleJump);
    step(true);
    step();
    EXPECT_TRUE(hero->hasDoubleJump);
    EXPECT_FALSE(rune->visible);
    // The rune grants an ability on the hero and, unlike kinds 1 and 2, puts nothing among the
    // player's items.
    EXPECT_TRUE(currentPlayer()->items.empty());
}

TEST_F(QuestObjectTest, BobbingAccumulatesOnY)
{
    Objects_Inventory* still = addObject(1, 1000.f, false);
    Objects_Inventory* bobbing = addObject(1, 1000.f, false, true);
    const float y = bobbing->y;
    step();
    EXPECT_EQ(still->y, y);
    EXPECT_FLOAT_EQ(bobbing->bobPhase, 25.f);
    EXPECT_NEAR(bobbing->y, y + std::cos(25.f / 300.f) * 0.5f, 1e-3f);
    step();
    // Each frame adds its own cosine term to the current y, not to a fixed base height. After two
    // frames the shift is about 0.498 + 0.493 = 0.991.
    EXPECT_NEAR(bobbing->y, y + (std::cos(25.f / 300.f) + std::cos(50.f / 300.f)) * 0.5f, 1e-3f);
}

TEST_F(QuestObjectTest, DrawsPictureThenGlowWhileVisible)
{
    Objects_Inventory* rune = addObject(3, 1000.f, true);
    // Drops what was recorded earlier, so the count covers this one draw call.
    draws.clear();
    rune->draw();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].kind, "object");
    EXPECT_EQ(draws[1].kind, "glow");
    EXPECT_FLOAT_EQ(draws[1].position.x, rune->x);
    rune->visible = false;
    draws.clear();
    rune->draw();
    EXPECT_TRUE(draws.empty());
}

// At 10 from the hero the object is well within reach, yet it must stay closed because it has no
// box to open. Drawing has to cope with the null picture and still show the glow, which does not
// depend on the kind.
TEST_F(QuestObjectTest, UnknownKindHasNoBoxNorPicture)
{
    Objects_Inventory* odd = addObject(4, 10.f, true);
    EXPECT_TRUE(odd->dialogs.empty());
    EXPECT_EQ(odd->graphic, nullptr);
    step();
    EXPECT_FALSE(odd->open);
    draws.clear();
    odd->draw();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].kind, "glow");
}

} // namespace
