// Cutscene, Action, ActionBreak, ActionShakeCamera, ActionEnableController and ActionSetStat; the text form of
// every action kind.
#include "scripting/Cutscene.h"

#include "Core/Event.h"
#include "Core/EventManager.h"
#include "Core/EventObserver.h"
#include "Core/EventType.h"
#include "scripting/Action.h"
#include "scripting/ActionBreak.h"
#include "scripting/ActionEnableController.h"
#include "scripting/ActionSetStat.h"
#include "scripting/ActionShakeCamera.h"
#include "scripting/StatManager.h"
#include "support/ScriptTestSupport.h"
#include "tests/scripting/support/CutsceneFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

/// Counts its starts, updates and stops; finishes after a given number of updates.
class CountingAction : public ombel::Action
{
public:
    // With 1 the action finishes on its first update. The count is compared after the increment,
    // so 0 or a negative number gives the same result.
    explicit CountingAction(int updatesToFinish) : m_updatesToFinish(updatesToFinish) {}

    void start() override
    {
        // An override replaces the base version, so the base start is called explicitly to keep
        // whatever it does for a starting action.
        ombel::Action::start();
        ++starts;
    }
    void update(float /*dt*/) override
    {
        // Time is ignored; just the number of calls matters. The counter is not reset by start(),
        // so an instance started a second time would reach its limit on the next update.
        ++updates;
        if (updates >= m_updatesToFinish)
            setFinished(true);
    }
    void stop() override { ++stops; }

    // Public so that a test can read the counters through the raw pointer it kept after handing
    // the action to a cutscene.
    int starts = 0;
    int updates = 0;
    int stops = 0;

private:
    int m_updatesToFinish;
};

/// Records the engine events it receives, with the payload of a shake.
class RecordingObserver : public ombel::EventObserver
{
public:
    void onEvent(const ombel::Event& event) override
    {
        // Type and source are pushed together, so the same index in both vectors describes one
        // event.
        types.push_back(event.type);
        sources.push_back(event.source);
        // The payload is untyped, so the cast is valid just for the event type tested here. The
        // shake is copied by value, which keeps it readable after the notification has returned.
        if (event.type == ombel::EventType::CameraShake)
            shake = *static_cast<const ombel::CameraShake*>(event.data);
    }

    std::vector<int> types;
    std::vector<ombel::EventObservable*> sources;
    // Holds the latest shake; an earlier one is overwritten, so tests check the number of events
    // as well.
    ombel::CameraShake shake;
};

// GoogleTest builds a new fixture for each test, so registration and clean-up surround every test
// body. Cutscenes held in a test's local variables are gone before the destructor here runs.
class CutsceneTest : public ::testing::Test
{
protected:
    CutsceneTest()
    {
        testsupport::registerCutscene();
    }

    ~CutsceneTest() override
    {
        // Stats and observers live in singletons that would otherwise carry over into the next
        // test. The destructor body runs before the members are destroyed, so both managers go
        // while m_scripts still exists.
        ombel::StatManager::destroyInstance();
        ombel::EventManager::destroyInstance();
    }

    /// The cutscene read from a file holding text in the scratch tree.
    std::unique_ptr<ombel::Cutscene> load(const std::string& text)
    {
        return testsupport::loadCutscene(m_scripts, text);
    }

    /// Updates until finished (at most limit times); the number of updates it took, or limit + 1.
    static int updatesToFinish(ombel::Cutscene& cutscene, float dt, int limit = 100)
    {
        // The caller must have started the cutscene. Counting begins at 1, so a cutscene that
        // finishes on its first update gives 1. With the default limit a result of 101 means it
        // did not finish, which cannot be confused with a real count.
        for (int update = 1; update <= limit; ++update)
        {
            cutscene.update(dt);
            if (cutscene.isFinished())
                return update;
        }
        return limit + 1;
    }

    static std::string written(const ombel::Cutscene& cutscene)
    {
        // Header, body and footer go into one stream in this order, because together they make up
        // the full text that load() can read again.
        std::ostringstream stream;
        cutscene.printHeader(stream);
        cutscene.print(stream);
        cutscene.printFooter(stream);
        return stream.str();
    }

    testsupport::ScriptFixture m_scripts;
};

TEST_F(CutsceneTest, ACutsceneWithoutActionsFinishesOnItsFirstUpdate)
{
    // Having nothing to play does not make start() finish the cutscene: it counts as playing until
    // an update notices that no action is left.
    ombel::Cutscene cutscene;
    cutscene.start();
    EXPECT_TRUE(cutscene.isPlaying());
    EXPECT_FALSE(cutscene.isFinished());
    cutscene.update(0.5f);
    EXPECT_TRUE(cutscene.isFinished());
}

TEST_F(CutsceneTest, ABreakOfTwoSecondsFinishesInTheUpdateReachingTwoSeconds)
{
    std::unique_ptr<ombel::Cutscene> cutscene = load("Cutscene\n{\n\tActionBreak\n\t{\n\t\ttime 2\n\t}\n}\n");
    ASSERT_NE(cutscene, nullptr);
    ASSERT_EQ(cutscene->getActionCount(), 1u);
    cutscene->start();
    // The elapsed time runs 0.5, 1.0, 1.5, 2.0, so the fourth update finishes the break. Reaching
    // the time exactly is enough, and these values are exact in binary, so no rounding can add a
    // fifth update.
    EXPECT_EQ(updatesToFinish(*cutscene, 0.5f), 4);
}

TEST_F(CutsceneTest, TheNextActionStartsInTheSameUpdateAndIsFirstUpdatedInTheNext)
{
    ombel::Cutscene cutscene;
    cutscene.addAction(new ombel::ActionBreak(0.5f));
    // The pointer is kept for reading the counters and is not deleted here, since the cutscene
    // holds the action from addAction() on. It must not be used once the cutscene is gone.
    auto* counting = new CountingAction(1);
    cutscene.addAction(counting);
    cutscene.start();

    // This update uses up the whole break. The next action is started within it but gets no time
    // yet, hence one start, no updates and a cutscene still unfinished.
    cutscene.update(0.5f);
    EXPECT_EQ(counting->starts, 1);
    EXPECT_EQ(counting->updates, 0);
    EXPECT_FALSE(cutscene.isFinished());

    // The second update is the counting action's first. It finishes, is stopped and, being the
    // last action, ends the cutscene, all in the same call.
    cutscene.update(0.5f);
    EXPECT_EQ(counting->updates, 1);
    EXPECT_EQ(counting->stops, 1);
    EXPECT_TRUE(cutscene.isFinished());
}

TEST_F(CutsceneTest, PlayOnceDecidesWhetherAFinishedCutsceneCanPlayAgain)
{
    struct Case
    {
        const char* playOnceLine;
        bool playOnce;
        bool canPlayWhenFinished;
    };
    // Both "1" and "yes" switch the flag on here, unlike the enable word of
    // ActionEnableController, where "yes" counts as off. The empty line covers the default, which
    // is off.
    const Case cases[] = {{"playOnce 1\n", true, false},
                          {"playOnce yes\n", true, false},
                          {"playOnce 0\n", false, true},
                          {"", false, true}};
    for (const Case& c : cases)
    {
        // The empty case leaves an empty trace, so a failure whose trace shows no text belongs to
        // the row without a playOnce line.
        SCOPED_TRACE(c.playOnceLine);
        std::unique_ptr<ombel::Cutscene> cutscene =
            load(std::string("Cutscene\n{\n") + c.playOnceLine + "ActionBreak\n{\ntime 1\n}\n}\n");
        ASSERT_NE(cutscene, nullptr);
        EXPECT_EQ(cutscene->isPlayOnce(), c.playOnce);
        EXPECT_TRUE(cutscene->canPlay());
        cutscene->start();
        EXPECT_TRUE(cutscene->isPlaying());
        // A play-once cutscene may still play while it is running; the refusal begins when it has
        // finished.
        EXPECT_TRUE(cutscene->canPlay());
        EXPECT_EQ(updatesToFinish(*cutscene, 1.f), 1);
        EXPECT_FALSE(cutscene->isPlaying());
        EXPECT_EQ(cutscene->canPlay(), c.canPlayWhenFinished);
        // Finishing moves the index back to the first action, whether or not the cutscene may be
        // played again.
        EXPECT_EQ(cutscene->getCurrentIndex(), 0u);
    }
}

TEST_F(CutsceneTest, AFileWithoutClosingBraceIsReadToTheEnd)
{
    // The text ends without the cutscene's own closing brace, and playOnce comes after the
    // actions. The end of the file must therefore close the block without losing what was already
    // read.
    std::unique_ptr<ombel::Cutscene> cutscene =
        load("Cutscene\n{\nActionBreak\n{\ntime 1\n}\nActionBreak\n{\ntime 3\n}\nplayOnce 1\n");
    ASSERT_NE(cutscene, nullptr);
    EXPECT_EQ(cutscene->getActionCount(), 2u);
    EXPECT_TRUE(cutscene->isPlayOnce());
    cutscene->start();
    // At one second per update the breaks take 1 and 3 updates, which makes 4.
    EXPECT_EQ(updatesToFinish(*cutscene, 1.f), 4);
}

TEST_F(CutsceneTest, UnknownWordsAreSkippedAndNumbersThatDoNotParseLeaveTheValue)
{
    // Unknown words stand in the cutscene block before and after the actions, and inside a break
    // before a known key. None of them may create an action or swallow the word that follows, so
    // "time 2" is still read after "bar 4".
    std::unique_ptr<ombel::Cutscene> cutscene = load("Cutscene\n{\nfoo 12 ActionJump\nActionBreak\n{\nbar 4\ntime "
                                                     "2\n}\nActionBreak\n{\ntime x\n}\n"
                                                     "bogus\n}\n");
    ASSERT_NE(cutscene, nullptr);
    ASSERT_EQ(cutscene->getActionCount(), 2u);
    // A cast to a reference throws std::bad_cast when the action is of another kind, which
    // GoogleTest reports as a failure. The second break keeps 0 because "x" is no number.
    EXPECT_FLOAT_EQ(dynamic_cast<ombel::ActionBreak&>(*cutscene->getAction(0)).getTime(), 2.f);
    EXPECT_FLOAT_EQ(dynamic_cast<ombel::ActionBreak&>(*cutscene->getAction(1)).getTime(), 0.f);
}

TEST_F(CutsceneTest, AWordThatIsNotANumberNeverStallsAReader)
{
    // Each block puts a word where a number belongs; the break after it must still be read whole.
    const char* const blocks[] = {
        "ActionBreak\n{\ntime abc\n}",
        "ActionShakeCamera\n{\nshakeTime abc\nfrequency - minXY { x abc y 1 }\nmaxXY { y abc }\n}",
        "ActionEntitySeek\n{\nSeek\n{\ncurrentTarget { x abc }\nactivateDistance abc\nstepNumber abc\n}\n}",
        "ActionEntityChangeVelocity\n{\nx_component abc\ny_component abc\n}",
        "ActionEntityChangeState\n{\nstate abc\n}",
        "ActionChangeEntityAnimation\n{\nloops abc\nstartFrame abc\nendFrame abc\n}",
        "ActionChangeEntityPosition\n{\ndestinationPosition { x abc }\ndestinationMap abc\n"
        "destinationLayer abc\n}",
    };
    // A failed number extraction leaves a stream in a failed state, and a loop that does not clear
    // it makes no progress. A reader with that problem would hang this test instead of failing an
    // expectation.
    for (const char* block : blocks)
    {
        SCOPED_TRACE(block);
        std::unique_ptr<ombel::Cutscene> cutscene =
            load(std::string("Cutscene\n{\n") + block + "\nActionBreak\n{\ntime 3\n}\n}\n");
        ASSERT_NE(cutscene, nullptr);
        // Two actions mean that the damaged block still gave one action and stopped at its own
        // brace, leaving the break behind it intact.
        ASSERT_EQ(cutscene->getActionCount(), 2u);
        const auto* last = dynamic_cast<const ombel::ActionBreak*>(cutscene->getAction(1));
        ASSERT_NE(last, nullptr);
        EXPECT_FLOAT_EQ(last->getTime(), 3.f);
    }
}

TEST_F(CutsceneTest, AReplayedCutsceneKeepsItsTimings)
{
    std::unique_ptr<ombel::Cutscene> cutscene =
        load("Cutscene\n{\nActionBreak\n{\ntime 1\n}\nActionBreak\n{\ntime 0.5\n}\n}\n");
    ASSERT_NE(cutscene, nullptr);
    for (int play = 0; play < 3; ++play)
    {
        SCOPED_TRACE(play);
        ASSERT_TRUE(cutscene->canPlay());
        cutscene->start();
        // One second takes 4 updates of 0.25 and half a second takes 2, so each play needs 6. If
        // start() kept the time elapsed in the previous play, the later rounds would need fewer.
        EXPECT_EQ(updatesToFinish(*cutscene, 0.25f), 6);
    }
}

TEST_F(CutsceneTest, ACopyOwnsItsOwnActions)
{
    auto original = std::make_unique<ombel::Cutscene>();
    original->addAction(new ombel::ActionBreak(1.f));
    original->addAction(new ombel::ActionBreak(0.5f));
    original->setPlayOnce(true);
    original->start();
    // Uses up the first break, so the copy is taken in the middle of playing, with the second
    // action current.
    original->update(1.f);

    // clone() returns a raw pointer that the caller has to delete, so it goes straight into a
    // unique_ptr.
    const std::unique_ptr<ombel::Cutscene> copy(original->clone());
    ASSERT_EQ(copy->getActionCount(), 2u);
    EXPECT_NE(copy->getAction(0), original->getAction(0));
    EXPECT_EQ(copy->getCurrentIndex(), 1u);
    EXPECT_TRUE(copy->isPlayOnce());
    EXPECT_TRUE(copy->isPlaying());
    // The original is destroyed before the copy is used. Had the two shared their actions, the
    // update that follows would work on deleted objects.
    original.reset();

    copy->update(0.5f);
    EXPECT_TRUE(copy->isFinished());
    // The play-once flag was copied too, so the finished copy refuses another play.
    EXPECT_FALSE(copy->canPlay());
}

TEST_F(CutsceneTest, TheShakeSendsWhatWasReadOnceWithANullSource)
{
    RecordingObserver observer;
    ombel::EventManager::getInstance()->addObserver(ombel::EventType::CameraShake, &observer);
    std::unique_ptr<ombel::Cutscene> cutscene =
        load("Cutscene\n{\nActionShakeCamera\n{\namplificationR 2\namplificationOffset 3\nshakeTime 0.25\n"
             "frequency 30\nminRotation 0.5\nmaxRotation 4\nminXY { x 2 y 3 }\nmaxXY { x 6 y 7 }\n}\n"
             "ActionBreak\n{\ntime 1\n}\n}\n");
    ASSERT_NE(cutscene, nullptr);
    cutscene->start();
    // The shake action takes one update, although its 0.25 seconds are shorter than the step, and
    // the one-second break takes two more: 1 + 2 = 3.
    EXPECT_EQ(updatesToFinish(*cutscene, 0.5f), 3);
    // The observer is a local variable, so it must leave the manager's list before it goes out of
    // scope. The manager itself lives until the fixture is destroyed.
    ombel::EventManager::getInstance()->removeObserver(ombel::EventType::CameraShake, &observer);

    ASSERT_EQ(observer.types.size(), 1u);
    EXPECT_EQ(observer.sources[0], nullptr);
    EXPECT_FLOAT_EQ(observer.shake.amplificationR, 2.f);
    EXPECT_FLOAT_EQ(observer.shake.amplificationOffset, 3.f);
    EXPECT_FLOAT_EQ(observer.shake.shakeTime, 0.25f);
    EXPECT_EQ(observer.shake.frequency, 30);
    EXPECT_FLOAT_EQ(observer.shake.minRotation, 0.5f);
    EXPECT_FLOAT_EQ(observer.shake.maxRotation, 4.f);
    EXPECT_FLOAT_EQ(observer.shake.minXY.x, 2.f);
    EXPECT_FLOAT_EQ(observer.shake.minXY.y, 3.f);
    EXPECT_FLOAT_EQ(observer.shake.maxXY.x, 6.f);
    EXPECT_FLOAT_EQ(observer.shake.maxXY.y, 7.f);
}

TEST_F(CutsceneTest, TheControllerActionSendsItsEventOnceWithItselfAsSource)
{
    struct Case
    {
        const char* word;
        int type;
    };
    // Of these words just "1" enables the controller. "true" and "yes" are not read as numbers and
    // are expected to send the disabled event, the same as "0".
    const Case cases[] = {{"1", ombel::EventType::ControllerEnabled},
                          {"0", ombel::EventType::ControllerDisabled},
                          {"true", ombel::EventType::ControllerDisabled},
                          {"yes", ombel::EventType::ControllerDisabled}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.word);
        // A new observer for each case keeps the expected count of one event separate from the
        // cases before it.
        RecordingObserver observer;
        ombel::EventManager* events = ombel::EventManager::getInstance();
        events->addObserver(ombel::EventType::ControllerEnabled, &observer);
        events->addObserver(ombel::EventType::ControllerDisabled, &observer);
        std::unique_ptr<ombel::Cutscene> cutscene =
            load(std::string("Cutscene\n{\nActionEnableController\n{\nenable ") + c.word +
                 "\n}\nActionBreak\n{\ntime 1\n}\n}\n");
        ASSERT_NE(cutscene, nullptr);
        cutscene->start();
        // An extra update of the finished action sends nothing more.
        cutscene->getAction(0)->update(0.f);
        // One update gets past the controller action and two of 0.5 seconds complete the break, so
        // the direct update of the action did not shorten the run.
        EXPECT_EQ(updatesToFinish(*cutscene, 0.5f), 3);
        events->removeObserver(ombel::EventType::ControllerEnabled, &observer);
        events->removeObserver(ombel::EventType::ControllerDisabled, &observer);
        ASSERT_EQ(observer.types.size(), 1u);
        EXPECT_EQ(observer.types[0], c.type);
        // getAction() gives the base type, so the action is cast to its concrete class, whose
        // pointer can be compared with the event's source.
        EXPECT_EQ(observer.sources[0], dynamic_cast<ombel::ActionEnableController*>(cutscene->getAction(0)));
    }
}

TEST_F(CutsceneTest, TheStatActionSetsIntAndFloatStatsOnly)
{
    struct Case
    {
        const char* type;
        const char* value;
        bool setsInt;
        bool setsFloat;
    };
    // The second row has quotes inside a trailing comment, which must not become part of the
    // value. The last two rows set nothing: one has a type the action does not store, the other a
    // value that is no number.
    const Case cases[] = {{"int", "\"12\"", true, false},
                          {"float", "\"2.5\" // a comment \"x\"", false, true},
                          {"string", "\"12\"", false, false},
                          {"int", "\"twelve\"", false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.type) + " " + c.value);
        // All cases write the same section and name. Without a new manager, the int set by the
        // first row would still be found in the rows that expect none.
        ombel::StatManager::destroyInstance();
        std::unique_ptr<ombel::Cutscene> cutscene =
            load(std::string("Cutscene\n{\nActionSetStat\n{\nstatSection \"world\"\nstatName \"count\"\nstatType \"") +
                 c.type + "\"\nstatValue " + c.value + "\n}\n}\n");
        ASSERT_NE(cutscene, nullptr);
        cutscene->start();
        // The action finishes in its first update even when it has nothing to set, so a bad value
        // cannot hold up a cutscene.
        EXPECT_EQ(updatesToFinish(*cutscene, 0.1f), 1);
        int number = 0;
        float real = 0.f;
        // The type of the last argument selects the kind of stat looked up, so an int stored under
        // this name must not be found as a float, nor the other way round.
        EXPECT_EQ(ombel::StatManager::getInstance()->getStat("world", "count", number), c.setsInt);
        EXPECT_EQ(ombel::StatManager::getInstance()->getStat("world", "count", real), c.setsFloat);
        if (c.setsInt)
        {
            EXPECT_EQ(number, 12);
        }
        if (c.setsFloat)
        {
            EXPECT_FLOAT_EQ(real, 2.5f);
        }
    }
}

TEST_F(CutsceneTest, QuotedValuesKeepTheTextBetweenTheFirstAndLastQuote)
{
    struct Case
    {
        const char* line;
        const char* value;
    };
    // In the second row the outer quotes are the first and the last, which leaves a" "b with its
    // inner quotes. In the third the comment is dropped first; otherwise the last quote would be
    // the one after here.
    const Case cases[] = {{"  \"a b\"  ", "a b"}, {"\"a\" \"b\"", "a\" \"b"}, {"\"cut\" // \"here\"", "cut"},
                          {"bare", "bare"},       {"\"open", "open"},         {"", ""}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        // The stream holds just the inside of a block and its closing brace, because the action's
        // read() is called directly, without a cutscene reading the header.
        std::istringstream stream(std::string("statName ") + c.line + "\n}\n");
        ombel::ActionSetStat action;
        action.read(stream);
        std::ostringstream out;
        action.print(out);
        // The search text includes the tab, both quotes and the line end, so a value with extra
        // characters on either side does not match.
        EXPECT_NE(out.str().find(std::string("\tstatName \"") + c.value + "\"\n"), std::string::npos) << out.str();
    }
}

TEST_F(CutsceneTest, ACutsceneWrittenAndReadBackIsEqual)
{
    // Several fields are left out on purpose, so that defaults are written as well:
    // destinationLayer is absent here but expected as 0 in the output.
    const std::string text = "Cutscene\n{\nplayOnce 1\nActionBreak\n{\ntime 1.5\n}\nActionShakeCamera\n{\n"
                             "frequency 12\nminXY { x 4 y 5 }\n}\nActionEnableController\n{\nenable 1\n}\n"
                             "ActionSetStat\n{\nstatSection \"s\"\nstatName \"n\"\nstatType \"int\"\n"
                             "statValue \"3\"\n}\nActionEntityChangeVelocity\n{\nentityName hero\n"
                             "y_component -2\n}\nActionEntityChangeState\n{\nentityName hero\nstate 4\n"
                             "isDoneWhenLeaveState 1\n}\nActionEntityFlip\n{\nflipY 0\n}\nActionEntitySeek\n{\n"
                             "entityName hero\ndestinationBasis LOCAL\nflipLookY 1\nnoGravity\nSeek\n{\n"
                             "currentTarget { x 3 y 4 }\nactivateDistance 7\nstepNumber 2\n}\n}\n"
                             "ActionChangeEntityAnimation\n{\nentityName hero\nanimationName walk\n"
                             "waitAnimationEnd 1\nloops 2\nstartFrame 2\nendFrame 5\nreverse 1\n}\n"
                             "ActionChangeEntityPosition\n{\nentityName hero\ndestinationPosition { x 1 y 2 }\n"
                             "destinationBasis WORLD\ndestinationMap 3\n}\n}\n";
    std::unique_ptr<ombel::Cutscene> first = load(text);
    ASSERT_NE(first, nullptr);
    // The first output is the reference, not the input text, which has no tabs and lacks the
    // defaults and so differs from the written form even when nothing is lost.
    const std::string once = written(*first);
    std::unique_ptr<ombel::Cutscene> second = load(once);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getActionCount(), 10u);
    EXPECT_EQ(written(*second), once);
    // Equal outputs alone would not reveal a field that print() leaves out, since it would be
    // missing from both. These searches make sure that the values reached the text.
    EXPECT_NE(once.find("\tfrequency 12\n"), std::string::npos);
    EXPECT_NE(once.find("\tminXY { x 4 y 5 }\n"), std::string::npos);
    for (const char* line : {"\ty_component -2\n", "\tisDoneWhenLeaveState 1\n", "\tflipY 0\n", "\tnoGravity\n",
                             "\tstepNumber 2\n", "\tdestinationBasis LOCAL\n", "\tendFrame 5\n", "\treverse 1\n",
                             "\tdestinationMap 3\n", "\tdestinationLayer 0\n", "\tflipLookY 1\n"})
        EXPECT_NE(once.find(line), std::string::npos) << line;
}

} // namespace
