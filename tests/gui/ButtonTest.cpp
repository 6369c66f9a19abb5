// Covers Button, UserInteract and EventDispatcher: window events in, events 150-160 out.
#include "gui/Button.h"

#include "Core/Event.h"
#include "Core/EventManager.h"
#include "Core/EventObserver.h"
#include "Core/EventType.h"
#include "Core/InputManager.h"
#include "Core/SFMLManager.h"
#include "gui/EventDispatcher.h"
#include "gui/GUISheet.h"
#include "gui/Textbox.h"
#include "gui/UserInteract.h"
#include "support/EventInjection.h"
#include "support/FrameClock.h"
#include "support/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using kinra::Vector2;
using ombel::Button;
using ombel::Event;
using ombel::EventType;

using Trace = std::vector<int>;

/// Records the type of every event it observes.
class TraceObserver : public ombel::EventObserver
{
public:
    void onEvent(const Event& event) override { trace.push_back(event.getType()); }
    Trace trace;
};

/// A button whose hooks record what they are called with.
class TracedButton : public Button
{
public:
    explicit TracedButton(const std::string& name, Vector2<float> size, Vector2<float> position)
        : Button(name, 0, size, position, Vector2<float>(), Vector2<float>())
    {
    }
    Trace hooks;

    // The overrides record and do not call the base versions. Hover, press and hold state still
    // advance in the tests below, so that state must not come to depend on the base hooks.
    void onInteractEvent(Event& event) override { hooks.push_back(event.getType()); }

protected:
    void onHoldRelease(Event& event) override { hooks.push_back(event.getType()); }
    void onPointerEntered(Event& event) override { hooks.push_back(event.getType()); }
    void onPointerLeft(Event& event) override { hooks.push_back(event.getType()); }
    void onHoverOn(Event& event) override { hooks.push_back(event.getType()); }
    void onHoverOff(Event& event) override { hooks.push_back(event.getType()); }
    void onLongHoldRelease(Event& event) override { hooks.push_back(event.getType()); }
    void onPress(Event& event) override { hooks.push_back(event.getType()); }
    void onClick(Event& event) override { hooks.push_back(event.getType()); }
};

// 152 is absent, so addButton() subscribes neither the observer nor the callbacks to it.
constexpr int kWidgetEvents[] = {150, 151, 153, 154, 155, 156, 157, 158, 159, 160};

/// Video 1920 x 1200 over a 1280 x 720 definition (offset (0, 60), scale 1.5), a fake clock, window events from
/// a queue, and a root sheet. A button of relative size (0.25, 0.1) at (0.5, 0.5) covers window pixels x 960 to
/// 1440, y 600 to 708.
class ButtonTest : public testsupport::SheetFixture
{
protected:
    void SetUp() override
    {
        makeSheet(sf::Vector2u(1920, 1200), sf::Vector2u(1280, 720), Vector2<int>(1280, 720));
        window->setTimeSource(&clock);
        events.install();
        ombel::InputManager::getInstance()->initDevices();
    }
    void TearDown() override
    {
        // The sheet goes first, while the input manager, the observer and the callback trace still
        // exist: destroying a widget that is active sends event 151 to its observers.
        sheet.reset();
        ombel::InputManager::destroyInstance();
        SheetFixture::TearDown();
    }

    TracedButton* addButton(const std::string& name)
    {
        // The sheet takes the button over once addChild succeeds, so the returned pointer is
        // borrowed and dangles after removeAllChildren().
        auto* button = new TracedButton(name, Vector2<float>(0.25f, 0.1f), Vector2<float>(0.5f, 0.5f));
        EXPECT_TRUE(sheet->addChild(button));
        button->enableInteraction();
        for (const int type : kWidgetEvents)
        {
            button->addObserver(type, &observer);
            button->addCallback(type, [this](const Event& event) { callbacks.push_back(event.getType()); });
        }
        return button;
    }

    /// Pumps one batch of window events.
    void pump(const std::vector<sf::Event>& batch)
    {
        // The batch is polled in one go, with no widget update between its events; a test that
        // needs one calls frame(). Clearing keeps a batch from being seen again by the next.
        events.queue(batch);
        ombel::EventManager::getInstance()->pollEvents();
        ombel::EventManager::getInstance()->clearEvents();
    }
    /// One frame of seconds: the window manager measures it, then the widgets update.
    void frame(double seconds)
    {
        // The order matters: the clock moves, the window turns the move into a frame time, and
        // then the widgets update with it. Zero seconds still gives an update, which some tests
        // use to end short-lived states.
        clock.advanceSeconds(seconds);
        window->updateFrameTime();
        sheet->updateIfDirty();
    }

    testsupport::FrameClock clock;
    testsupport::EventQueue events;
    TraceObserver observer;
    Trace callbacks;
};

sf::Event press()
{
    // A press carries no position here; it counts for wherever the last mouseMoved put the
    // pointer.
    return testsupport::mousePressed(sf::Mouse::Left);
}
sf::Event release()
{
    return testsupport::mouseReleased(sf::Mouse::Left);
}
sf::Event inside()
{
    return testsupport::mouseMoved(1000, 650);
}
sf::Event outside()
{
    return testsupport::mouseMoved(100, 100);
}

struct Step
{
    enum Kind
    {
        Events,
        Frame,
        Enable
    } kind;
    std::vector<sf::Event> batch;
    double seconds = 0.0;
};

Step pointer(std::vector<sf::Event> batch)
{
    return Step{Step::Events, std::move(batch), 0.0};
}
Step frameOf(double seconds)
{
    return Step{Step::Frame, {}, seconds};
}
Step enableStep()
{
    return Step{Step::Enable, {}, 0.0};
}

TEST_F(ButtonTest, ScriptsOfPointerPressesAndFramesGiveTheirEventTrace)
{
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        Trace expected;
    };
    // Entering gives 160, 157 and leaving 159, 158. A release inside gives 154 even after a press
    // outside, but 151 and then 155 or 156 need a press inside. Hold times add up over frames: 30
    // + 30 = 60 passes the first phase and ends in 156, 30 + 19 = 49 does not and ends in 155. A
    // release outside gives 155 without 154 or 151. enable() forgets the hover, so moving out
    // yields nothing and moving back in repeats 160, 157 before a press gives 153.
    const std::vector<Case> cases = {
        {"enter, press and release at once",
         {pointer({inside(), press(), release()})},
         {160, 157, 150, 153, 154, 151, 155}},
        {"press outside, enter, release inside", {pointer({outside(), press(), inside(), release()})}, {160, 157, 154}},
        {"enter and leave", {pointer({inside(), outside()})}, {160, 157, 159, 158}},
        {"hold beyond the first phase",
         {pointer({inside(), press()}), frameOf(30.0), frameOf(30.0), pointer({release()})},
         {160, 157, 150, 153, 154, 151, 156}},
        {"hold within the first phase",
         {pointer({inside(), press()}), frameOf(30.0), frameOf(19.0), pointer({release()})},
         {160, 157, 150, 153, 154, 151, 155}},
        {"release outside after a press inside",
         {pointer({inside(), press(), outside(), release()})},
         {160, 157, 150, 153, 159, 158, 155}},
        {"enable ignores presses until the next update",
         {pointer({inside()}), enableStep(), pointer({press()}), frameOf(0.0),
          pointer({press(), outside(), inside(), press()})},
         {160, 157, 150, 160, 157, 153}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TracedButton* button = addButton("button");
        for (const Step& step : c.steps)
        {
            if (step.kind == Step::Events)
                pump(step.batch);
            else if (step.kind == Step::Frame)
                frame(step.seconds);
            else
                button->enable();
        }
        // The three records must agree in content and order. They are read before the button is
        // removed, since its hooks go with it.
        EXPECT_EQ(observer.trace, c.expected) << "observers";
        EXPECT_EQ(button->hooks, c.expected) << "hooks";
        EXPECT_EQ(callbacks, c.expected) << "callbacks";
        // A script may leave the button active, and its removal then sends 151, so the traces are
        // cleared last. Moving the pointer out makes the next button see a fresh entry.
        sheet->removeAllChildren();
        pump({outside()});
        observer.trace.clear();
        callbacks.clear();
    }
}

TEST_F(ButtonTest, AHoldCompletesCyclesWithARepeatPulse)
{
    TracedButton* button = addButton("button");
    pump({inside(), press()});
    EXPECT_TRUE(button->isPhaseOne());
    EXPECT_TRUE(button->isRepeatPulse());
    // One second past the first phase puts the hold in phase two, and a further full cycle ends
    // it. The timer restarts at 0 without carrying the surplus over, and the repeat pulse shows
    // again as it did at the press.
    frame(Button::kFirstPhaseLength + 1.0);
    EXPECT_TRUE(button->isPhaseTwo());
    EXPECT_FALSE(button->isRepeatPulse());
    frame(Button::kHoldCycle);
    EXPECT_TRUE(button->isPhaseOne());
    EXPECT_TRUE(button->isRepeatPulse());
    EXPECT_FLOAT_EQ(button->getHoldTimer(), 0.f);
    pump({release()});
    EXPECT_TRUE(button->isReleasedInside());
    // The released state lasts until the next update, even one of zero seconds.
    frame(0.0);
    EXPECT_FALSE(button->isReleasedInside());
}

TEST_F(ButtonTest, APressOutsideEveryWidgetLeavesNoActiveWidget)
{
    TracedButton* first = addButton("first");
    auto* second = new TracedButton("second", Vector2<float>(0.1f, 0.1f), Vector2<float>(0.f, 0.f));
    ASSERT_TRUE(sheet->addChild(second));
    second->enableInteraction();
    pump({inside(), press()});
    EXPECT_TRUE(first->isInteractActive());
    EXPECT_EQ(ombel::UserInteract::getActiveWidget(), first);
    // (0, 60) to (192, 168): the second button only.
    pump({testsupport::mouseMoved(100, 100), press()});
    // The first button gives up its own state on this press, but may clear the shared active
    // pointer only while that still names itself; otherwise the second button would be lost.
    EXPECT_FALSE(first->isInteractActive());
    EXPECT_EQ(ombel::UserInteract::getActiveWidget(), second)
        << "the widget deactivated after it is not the active one";
    pump({testsupport::mouseMoved(1900, 1190), press()});
    EXPECT_FALSE(second->isInteractActive());
    EXPECT_EQ(ombel::UserInteract::getActiveWidget(), nullptr);
}

TEST_F(ButtonTest, DestroyingAnActiveWidgetTellsItsObservers)
{
    TracedButton* button = addButton("button");
    pump({inside(), press()});
    observer.trace.clear();
    sheet->removeAllChildren();
    EXPECT_EQ(observer.trace, Trace({151}));
    EXPECT_EQ(ombel::UserInteract::getActiveWidget(), nullptr);
    // The button's own subscription must be gone, or the next mouse move would be sent to a
    // destroyed widget.
    EXPECT_EQ(ombel::EventManager::getInstance()->getObservers(EventType::MouseMoved)->size(), 1u) << "the mouse only";
    (void)button;
}

TEST_F(ButtonTest, ADisabledWidgetStaysSubscribedButIgnoresPresses)
{
    TracedButton* button = addButton("button");
    pump({inside()});
    // Disabling goes through the sheet and reaches the button. It keeps its subscription but has
    // no hit shape, and even leaving it gives no 159 or 158.
    sheet->setInteractionEnabled(false);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(button->isRegistered());
    EXPECT_EQ(button->getHitShape(), nullptr);
    frame(0.0);
    pump({outside(), inside(), press(), release()});
    EXPECT_EQ(observer.trace, Trace({160, 157}));
    sheet->setInteractionEnabled(true);
    // Presses count again only after an update, hence the zero-length frame. The old hover is
    // gone: moving out gives nothing, moving in gives 160, 157 anew.
    frame(0.0);
    pump({outside(), inside(), press()});
    EXPECT_EQ(observer.trace, Trace({160, 157, 160, 157, 150, 153}));
    button->disableInteraction();
    button->disableInteraction();
    EXPECT_FALSE(button->isRegistered());
}

TEST_F(ButtonTest, AClickThatDeletesTheTextBoxHoldingTheButtonStopsAtOnce)
{
    auto* box =
        new ombel::Textbox("dialog", 0, Vector2<float>(1.f, 1.f), Vector2<float>(), Vector2<float>(), Vector2<float>());
    ASSERT_TRUE(sheet->addChild(box));
    box->createIcon("", Vector2<float>(0.25f, 0.1f), Vector2<float>(0.5f, 0.5f));
    Button* icon = box->getIcon();
    ASSERT_NE(icon, nullptr);
    icon->enableInteraction();
    int later = 0;
    // Removing the box destroys the icon while its click is still being delivered. The lambda
    // reads box before the removal and touches nothing afterwards; the dispatch must likewise stop
    // before the next callback.
    icon->addCallback(EventType::ButtonClicked, [this, box](const Event&) { sheet->removeChild(box->getIndex()); });
    icon->addCallback(EventType::ButtonClicked, [&later](const Event&) { ++later; });
    icon->addObserver(EventType::InteractDeactivated, &observer);
    pump({inside(), press(), release(), outside(), press()});
    EXPECT_EQ(sheet->getChildCount(), 0);
    EXPECT_EQ(later, 0) << "no callback runs after its widget went";
    EXPECT_EQ(ombel::UserInteract::getActiveWidget(), nullptr);
}

TEST_F(ButtonTest, ACallbackAddedDuringDispatchWaitsForTheNextEvent)
{
    TracedButton* button = addButton("button");
    int added = 0;
    // Each press adds one more callback. The first press leaves added at 0; the second runs the
    // one added before, making it 1, while the one it adds waits in turn.
    button->addCallback(EventType::ButtonPressed, [button, &added](const Event&)
                        { button->addCallback(EventType::ButtonPressed, [&added](const Event&) { ++added; }); });
    pump({inside(), press(), release()});
    EXPECT_EQ(added, 0);
    pump({press()});
    EXPECT_EQ(added, 1);
}

TEST(EventDispatcherTest, CallbacksRunInRegistrationOrderForTheirTypeOnly)
{
    ombel::EventDispatcher dispatcher;
    std::vector<std::string> calls;
    dispatcher.addCallback(154, [&calls](const Event&) { calls.push_back("first"); });
    dispatcher.addCallback(153, [&calls](const Event&) { calls.push_back("other type"); });
    dispatcher.addCallback(154, [&calls](const Event&) { calls.push_back("second"); });
    // An empty callback is dropped at registration, hence the count of 2; calling an empty
    // std::function would throw.
    dispatcher.addCallback(154, nullptr);
    dispatcher.onEvent(Event(nullptr, 154));
    EXPECT_EQ(calls, std::vector<std::string>({"first", "second"}));
    EXPECT_EQ(dispatcher.getCallbackCount(154), 2u);
}

} // namespace
