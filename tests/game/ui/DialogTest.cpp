// Dialog without a display (box "NULL"): pages of lines, the display time in game time, paging by the interact
// action and by a release over the box; the action and the time read from the GuiHost.
#include "game/ui/Dialog.h"
#include "Core/InputManager.h"
#include "Core/Mouse.h"
#include "game/states/GameManager.h"
#include "game/states/StateManager.h"
#include "graphics/Text.h"
#include "support/GameStateSupport.h"
#include "ui/support/ScriptedGuiHost.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{

class DialogTest : public testsupport::GameStateFixture
{
protected:
    void SetUp() override
    {
        GameStateFixture::SetUp();
        // 25 ms of game time per update, the step behind the elapsedMs values except where a test
        // puts in its own host.
        GameManager::getInstance()->frameTime = 0.025f;
    }

    // "NULL" gives a box without a picture, so graphic stays null; the default of -1 gives one
    // that time never ends.
    static std::unique_ptr<Dialog> box(const std::string& text, int linesPerPage, int displayTimeMs = -1)
    {
        return std::make_unique<Dialog>("box", kinra::Vector2<float>(250.f, 600.f), kinra::Vector2<float>(800.f, 100.f),
                                        text, linesPerPage, 28, displayTimeMs, "NULL", true);
    }

    // Stays set until changed: every later update pages again, without a new press.
    static void setInteract(bool on) { StateManager::getInstance()->playerActions.interact = on ? 1 : 0; }

    static std::string shown(const Dialog& dialog) { return dialog.textGraphic->getString().toAnsiString(); }
};

struct Paging
{
    const char* name;
    const char* text;
    int linesPerPage;
    /// The page after the first update, then after each page step; the step after the last finishes the box.
    std::vector<std::string> pages;
    // The first multiple of linesPerPage beyond the last line, as currentLine moves by whole
    // pages: five lines, two per page, go 0, 2, 4, 6.
    int finishedAtLine;
};

std::ostream& operator<<(std::ostream& out, const Paging& paging)
{
    return out << paging.name;
}

class DialogPagingTest : public DialogTest, public ::testing::WithParamInterface<Paging>
{
};

// The first update runs without the action and shows the first page; setting it then makes each
// update turn one page, so as many updates as there are pages finish the box. update returns false
// throughout, even when it pages.
TEST_P(DialogPagingTest, ShowsThePagesThenFinishes)
{
    const Paging& paging = GetParam();
    std::unique_ptr<Dialog> dialog = box(paging.text, paging.linesPerPage);
    EXPECT_FALSE(dialog->update());
    for (std::size_t page = 0; page < paging.pages.size(); ++page)
    {
        SCOPED_TRACE("page " + std::to_string(page));
        EXPECT_FALSE(dialog->isFinished());
        EXPECT_EQ(shown(*dialog), paging.pages[page]);
        setInteract(true);
        EXPECT_FALSE(dialog->update());
    }
    EXPECT_TRUE(dialog->isFinished());
    EXPECT_EQ(dialog->currentLine, paging.finishedAtLine);
    EXPECT_EQ(shown(*dialog), paging.pages.back()) << "a finished box keeps its last page";
}

INSTANTIATE_TEST_SUITE_P(Texts, DialogPagingTest,
                         ::testing::Values(Paging{"FiveLinesTwoPerPage", "0\n1\n2\n3\n4", 2, {"0\n1", "2\n3", "4"}, 6},
                                           Paging{"OneLine", "alone", 2, {"alone"}, 2},
                                           Paging{"FewerLinesThanAPage", "a\nb", 3, {"a\nb"}, 3},
                                           Paging{"AnEmptyLastLine", "a\n", 1, {"a", ""}, 2}),
                         [](const ::testing::TestParamInfo<Paging>& info) { return std::string(info.param.name); });

TEST_F(DialogTest, CountsLinesAndStartsOnTheFirstPage)
{
    std::unique_ptr<Dialog> dialog = box("0\n1\n2\n3\n4", 2, 4000);
    // Five lines give 4: the count is of line breaks, which is the index of the last line.
    EXPECT_EQ(dialog->lineCount, 4);
    EXPECT_EQ(dialog->currentLine, 0);
    EXPECT_EQ(dialog->elapsedMs, 0);
    EXPECT_EQ(dialog->graphic, nullptr);
    EXPECT_EQ(dialog->textGraphic->getCharacterSize(), 28u);
}

// 160 updates of 25 ms make exactly 4000, which does not end the box; the limit must be exceeded,
// as the 161st does.
TEST_F(DialogTest, AFourSecondBoxEndsAfterTheUpdateThatPassesFourThousandMilliseconds)
{
    std::unique_ptr<Dialog> dialog = box("text", 1, 4000);
    for (int frame = 1; frame <= 160; ++frame)
        dialog->update();
    EXPECT_EQ(dialog->elapsedMs, 4000);
    EXPECT_FALSE(dialog->isFinished());
    dialog->update();
    EXPECT_TRUE(dialog->isFinished());
}

// 0 is a real limit, unlike a negative value: nothing ends before an update, and the first one
// brings 25 ms, past 0.
TEST_F(DialogTest, ADisplayTimeOfZeroEndsAfterTheFirstUpdate)
{
    std::unique_ptr<Dialog> dialog = box("text", 1, 0);
    EXPECT_FALSE(dialog->isFinished());
    dialog->update();
    EXPECT_TRUE(dialog->isFinished());
}

TEST_F(DialogTest, ANegativeDisplayTimeNeverRunsOut)
{
    std::unique_ptr<Dialog> dialog = box("text", 1, -1);
    for (int frame = 0; frame < 1000; ++frame)
        dialog->update();
    // A box without a limit does not count time at all, where 1000 updates would have made 25000
    // ms.
    EXPECT_EQ(dialog->elapsedMs, 0);
    EXPECT_FALSE(dialog->isFinished());
}

TEST_F(DialogTest, APausedGameFreezesTheTime)
{
    std::unique_ptr<Dialog> dialog = box("text", 1, 100);
    dialog->update();
    GameManager::getInstance()->paused = 1;
    // Unpaused, these would add 2500 ms, far past the limit of 100; only the 25 ms from before the
    // pause remain.
    for (int frame = 0; frame < 100; ++frame)
        dialog->update();
    EXPECT_EQ(dialog->elapsedMs, 25);
    EXPECT_FALSE(dialog->isFinished());
}

// Reading the action does not use it up, so two boxes updated in one frame both turn.
TEST_F(DialogTest, TheInteractActionPagesEveryBoxUpdatedInTheFrame)
{
    std::unique_ptr<Dialog> first = box("0\n1\n2", 1);
    std::unique_ptr<Dialog> second = box("0\n1\n2", 1);
    setInteract(true);
    first->update();
    second->update();
    EXPECT_EQ(first->currentLine, 1);
    EXPECT_EQ(second->currentLine, 1);
    EXPECT_EQ(shown(*second), "1");
}

TEST_F(DialogTest, AReleaseOverTheBoxPagesItAndIsNotConsumed)
{
    input({testsupport::mouseMoved(0, 0)});
    // The window origin in world units; the box starts 10 units before it on both axes and is 4000
    // wide and high, so that window point (50, 50) lies inside.
    const kinra::Vector2<float> origin = ombel::InputManager::getInstance()->getMouse(0)->getPosition(false);
    Dialog dialog("box", kinra::Vector2<float>(origin.x - 10.f, origin.y - 10.f), kinra::Vector2<float>(4000.f, 4000.f),
                  "0\n1", 1, 20, -1, "NULL", false);
    input({testsupport::mouseMoved(50, 50), testsupport::mousePressed(sf::Mouse::Left)});
    EXPECT_FALSE(dialog.update());
    EXPECT_EQ(dialog.currentLine, 0) << "a press does not page";
    input({testsupport::mouseReleased(sf::Mouse::Left)});
    EXPECT_FALSE(dialog.update());
    EXPECT_EQ(dialog.currentLine, 1);
    input({testsupport::mouseMoved(-50000, -50000), testsupport::mousePressed(sf::Mouse::Left)});
    input({testsupport::mouseReleased(sf::Mouse::Left)});
    dialog.update();
    EXPECT_EQ(dialog.currentLine, 1) << "a release away from the box does not page";
}

TEST_F(DialogTest, TheActionAndTheTimeAreTheHosts)
{
    std::unique_ptr<Dialog> dialog = box("0\n1\n2", 1, 4000);
    setInteract(true);
    // Answers for the host while in scope, though the box was made earlier, so Dialog looks its
    // host up at update. 0.5 s gives 500 ms an update, and host.interact decides the paging
    // although setInteract is on.
    testsupport::ScriptedGuiHost host;
    host.frameTime = 0.5f;
    dialog->update();
    EXPECT_EQ(dialog->elapsedMs, 500);
    EXPECT_EQ(dialog->currentLine, 0) << "the state manager's action is not read past the host";
    host.interact = true;
    dialog->update();
    EXPECT_EQ(dialog->currentLine, 1);
    EXPECT_EQ(dialog->elapsedMs, 1000);
}

TEST_F(DialogTest, WithoutAHostNoTimePassesAndOnlyAReleasePages)
{
    std::unique_ptr<Dialog> dialog = box("0\n1", 1, 100);
    setInteract(true);
    const testsupport::NoGuiHost none;
    // With the fixture's frame time these ten updates would reach 250 ms, past the limit of 100,
    // and the set action would turn pages.
    for (int frame = 0; frame < 10; ++frame)
        EXPECT_FALSE(dialog->update());
    EXPECT_EQ(dialog->elapsedMs, 0);
    EXPECT_EQ(dialog->currentLine, 0);
    EXPECT_FALSE(dialog->isFinished());
    EXPECT_EQ(shown(*dialog), "0");
}

} // namespace
