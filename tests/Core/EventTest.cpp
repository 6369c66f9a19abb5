/*
 * Checks how observers are registered, notified and removed, and how queued window events reach
 * them. Each recording observer appends to a journal owned by the test, so the order of the
 * entries is the order of the calls, and its optional action can change the subscriptions while a
 * notification is still running. The first tests notify an observable directly with engine events,
 * the next check the event's fields and the table from SFML types to engine numbers, and the last
 * queue SFML events and let the singleton manager pump them.
 */
#include "Core/Event.h"
#include "Core/EventManager.h"
#include "Core/EventObservable.h"
#include "Core/EventObserver.h"
#include "Core/EventType.h"
#include "support/InputTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{

using ombel::Event;
using ombel::EventManager;
using ombel::EventObservable;
using ombel::EventObserver;
using ombel::EventType;

/// Writes its name, the engine event type or the SFML event type into a shared journal, then runs an optional
/// action.
class RecordingObserver : public EventObserver
{
public:
    // Inside the initializers the names mean the parameters: the string is moved out of the
    // argument, and the reference binds to the caller's vector, which must outlive the observer.
    RecordingObserver(std::string name, std::vector<std::string>& journal) : name(std::move(name)), journal(journal) {}

    void onEvent(const Event& event) override
    {
        // The entry is written before the action runs, so whatever the action does to the
        // subscriptions shows up only in later entries.
        journal.push_back(name + ":" + std::to_string(event.getType()));
        if (action)
            action();
    }

    void onWindowEvent(const sf::Event& event) override
    {
        // The "sf" prefix keeps the two numberings apart, because they drift: a mouse button press
        // is 9 for SFML but 8 for the engine.
        journal.push_back(name + ":sf" + std::to_string(static_cast<int>(event.type)));
        // The event is stored by value, so its key or button can be checked after the pump has
        // returned.
        received.push_back(event);
        if (action)
            action();
    }

    std::string name;
    std::vector<std::string>& journal;
    std::vector<sf::Event> received;
    // Empty unless a test sets it, and calling an empty std::function throws, hence the check
    // before each call.
    std::function<void()> action;
};

// Subscription and notification

TEST(EventObservableTest, DoubleSubscriptionIsServedTwiceAndOneRemovalDropsBoth)
{
    std::vector<std::string> journal;
    RecordingObserver observer("a", journal);
    EventObservable observable;
    // Adding the same pair twice keeps two entries instead of merging them, so one notification
    // writes "a:120" twice.
    observable.addObserver(EventType::GraphicMoved, &observer);
    observable.addObserver(EventType::GraphicMoved, &observer);

    observable.notify(Event(&observable, EventType::GraphicMoved));
    EXPECT_EQ(journal, (std::vector<std::string>{"a:120", "a:120"}));

    observable.removeObserver(EventType::GraphicMoved, &observer);
    // A type with no entries left yields a null pointer, not an empty container, so callers have
    // to test the pointer before using it.
    EXPECT_EQ(observable.getObservers(EventType::GraphicMoved), nullptr);
    journal.clear();
    observable.notify(Event(&observable, EventType::GraphicMoved));
    EXPECT_TRUE(journal.empty());
}

TEST(EventObservableTest, ObserversAreServedPerTypeInSubscriptionOrder)
{
    std::vector<std::string> journal;
    RecordingObserver first("first", journal);
    RecordingObserver second("second", journal);
    RecordingObserver other("other", journal);
    // The constructor already subscribes its observer, which puts "second" ahead of "first", added
    // a line later.
    EventObservable observable(EventType::MapChanged, &second);
    observable.addObserver(EventType::MapChanged, &first);
    observable.addObserver(EventType::CameraShake, &other);

    observable.notify(Event(&observable, EventType::MapChanged));
    observable.notify(Event(&observable, EventType::SceneChanged)); // nobody subscribed

    EXPECT_EQ(journal, (std::vector<std::string>{"second:130", "first:130"}));
}

TEST(EventObservableTest, ObserverLeavingDuringNotificationLetsTheOthersRun)
{
    std::vector<std::string> journal;
    EventObservable observable;
    RecordingObserver leaving("leaving", journal);
    RecordingObserver staying("staying", journal);
    RecordingObserver joining("joining", journal);
    // Runs in the middle of the notification. Removing the current observer must not stop the pass
    // from reaching "staying", and the one added here must wait for the next notification.
    leaving.action = [&]
    {
        observable.removeObserver(EventType::ButtonClicked, &leaving);
        observable.addObserver(EventType::ButtonClicked, &joining);
    };
    observable.addObserver(EventType::ButtonClicked, &leaving);
    observable.addObserver(EventType::ButtonClicked, &staying);

    observable.notify(Event(&observable, EventType::ButtonClicked));
    EXPECT_EQ(journal, (std::vector<std::string>{"leaving:154", "staying:154"}));

    journal.clear();
    observable.notify(Event(&observable, EventType::ButtonClicked));
    // "joining" now comes last because it was appended after "staying". The action does not run
    // again, since its owner is no longer subscribed.
    EXPECT_EQ(journal, (std::vector<std::string>{"staying:154", "joining:154"}));
}

TEST(EventObservableTest, NullKeyedEntriesAreServedAfterOwnOnesAndSurviveOwnRemovals)
{
    std::vector<std::string> journal;
    RecordingObserver own("own", journal);
    RecordingObserver keyless("keyless", journal);
    EventObservable observable;
    observable.addObserver(EventType::ButtonPressed, &own);
    // Entries are pairs of an observable and an observer, and this one is slipped in with a null
    // key. The pointer can be used here only because "own" was added first and so created the
    // container for this type.
    observable.getObservers(EventType::ButtonPressed)->emplace(nullptr, &keyless);
    // Added after the null entry, yet served before it: entries keyed by the observable come
    // first, whatever the order of insertion.
    observable.addObserver(EventType::ButtonPressed, &own);

    observable.notify(Event(&observable, EventType::ButtonPressed));
    EXPECT_EQ(journal, (std::vector<std::string>{"own:153", "own:153", "keyless:153"}));

    // Removal only touches entries keyed by the observable itself.
    observable.removeObservers(EventType::ButtonPressed);
    // Finds nothing to remove, as the entry of "keyless" is filed under null and not under this
    // observable.
    observable.removeObserver(EventType::ButtonPressed, &keyless);
    ASSERT_NE(observable.getObservers(EventType::ButtonPressed), nullptr);
    EXPECT_EQ(observable.getObservers(EventType::ButtonPressed)->size(), 1u);
    journal.clear();
    observable.notify(Event(&observable, EventType::ButtonPressed));
    EXPECT_EQ(journal, (std::vector<std::string>{"keyless:153"}));
}

TEST(EventObservableTest, TypesLeftEmptyAreDropped)
{
    std::vector<std::string> journal;
    RecordingObserver a("a", journal);
    RecordingObserver b("b", journal);
    EventObservable observable;
    observable.addObserver(EventType::ControllerEnabled, &a);
    observable.addObserver(EventType::ControllerEnabled, &b);
    observable.addObserver(EventType::ControllerDisabled, &a);

    // With two observers, the first removal leaves the container in place and the second drops it,
    // so the pointer turns null only when the last entry goes.
    observable.removeObserver(EventType::ControllerEnabled, &a);
    ASSERT_NE(observable.getObservers(EventType::ControllerEnabled), nullptr);
    observable.removeObserver(EventType::ControllerEnabled, &b);
    EXPECT_EQ(observable.getObservers(EventType::ControllerEnabled), nullptr);

    observable.removeObservers(EventType::ControllerDisabled);
    EXPECT_EQ(observable.getObservers(EventType::ControllerDisabled), nullptr);

    observable.addObserver(EventType::SceneLeaving, &a);
    observable.removeAll();
    EXPECT_EQ(observable.getObservers(EventType::SceneLeaving), nullptr);
}

TEST(EventObservableTest, CopyKeepsEntriesKeyedByTheOriginal)
{
    std::vector<std::string> journal;
    RecordingObserver observer("a", journal);
    EventObservable original;
    original.addObserver(EventType::GraphicScaled, &observer);

    EventObservable copy(original);
    ASSERT_NE(copy.getObservers(EventType::GraphicScaled), nullptr);
    // The entries are copied with their keys, so the copy's container still names the original.
    // Notifying the copy looks for entries under its own address, finds none and leaves the
    // journal empty.
    EXPECT_EQ(copy.getObservers(EventType::GraphicScaled)->begin()->first, &original);

    copy.notify(Event(&copy, EventType::GraphicScaled));
    EXPECT_TRUE(journal.empty());
    original.notify(Event(&original, EventType::GraphicScaled));
    EXPECT_EQ(journal, (std::vector<std::string>{"a:123"}));
}

TEST(EventObservableTest, LifetimeExpiresWithTheObjectAndIsNotShared)
{
    auto original = std::make_unique<EventObservable>();
    // A weak pointer does not keep the token alive, so it expires as soon as the observable is
    // destroyed.
    const std::weak_ptr<const void> lifetime = original->getLifetime();
    auto copy = std::make_unique<EventObservable>(*original);
    // Both copy construction and assignment must leave the target with a token of its own. If they
    // shared the original's, the token would outlive it and the first check after the reset would
    // fail.
    EventObservable assigned;
    assigned = *original;
    const std::weak_ptr<const void> copyLifetime = copy->getLifetime();

    original.reset();
    EXPECT_TRUE(lifetime.expired());
    EXPECT_FALSE(copyLifetime.expired());
    EXPECT_FALSE(assigned.getLifetime().expired());
    copy.reset();
    EXPECT_TRUE(copyLifetime.expired());
}

TEST(EventTest, CarriesTypePayloadAndSource)
{
    EventObservable source;
    int payload = 3;
    Event event(&source, EventType::GraphicPositionSet, &payload);
    EXPECT_EQ(event.getType(), 121);
    EXPECT_EQ(event.getSource(), &source);
    // The event carries the address it was given, so the payload has to stay alive as long as the
    // event is read.
    EXPECT_EQ(event.data, &payload);
    EXPECT_FALSE(event.flag);
    event.setType(EventType::GraphicMoved);
    EXPECT_EQ(event.type, 120);

    const Event bare(nullptr, EventType::SceneChanged);
    EXPECT_EQ(bare.data, nullptr);
    EXPECT_EQ(bare.getSource(), nullptr);
}

// Window event numbers

struct Translation
{
    // An engine number of -1 is shared by the SFML types that have no number of their own, such as
    // touch events.
    sf::Event::EventType sfml;
    int engine;
};

TEST(EventTypeTest, EverySfmlWindowEventTypeHasItsEngineNumber)
{
    // The numbers match up to MouseWheelMoved at 7. MouseWheelScrolled takes 8 in SFML but -1
    // here, so the later mouse and joystick rows are one lower than SFML's, for instance
    // MouseMoved at 11 and 10.
    const Translation table[] = {
        {sf::Event::Closed, 0},
        {sf::Event::Resized, 1},
        {sf::Event::LostFocus, 2},
        {sf::Event::GainedFocus, 3},
        {sf::Event::TextEntered, 4},
        {sf::Event::KeyPressed, 5},
        {sf::Event::KeyReleased, 6},
        {sf::Event::MouseWheelMoved, 7},
        {sf::Event::MouseWheelScrolled, -1},
        {sf::Event::MouseButtonPressed, 8},
        {sf::Event::MouseButtonReleased, 9},
        {sf::Event::MouseMoved, 10},
        {sf::Event::MouseEntered, 11},
        {sf::Event::MouseLeft, 12},
        {sf::Event::JoystickButtonPressed, 13},
        {sf::Event::JoystickButtonReleased, 14},
        {sf::Event::JoystickMoved, 15},
        {sf::Event::JoystickConnected, 16},
        {sf::Event::JoystickDisconnected, 17},
        {sf::Event::TouchBegan, -1},
        {sf::Event::TouchMoved, -1},
        {sf::Event::TouchEnded, -1},
        {sf::Event::SensorChanged, -1},
    };
    // One row per SFML type, in SFML's order.
    ASSERT_EQ(std::size(table), static_cast<std::size_t>(sf::Event::Count));
    for (std::size_t i = 0; i < std::size(table); ++i)
    {
        // Comparing each row's type with its index catches swapped or doubled rows, which the size
        // check alone would let through.
        EXPECT_EQ(static_cast<std::size_t>(table[i].sfml), i);
        EXPECT_EQ(EventType::fromWindowEvent(table[i].sfml), table[i].engine) << "SFML type " << i;
    }
}

// The event manager's pump

class EventManagerTest : public testsupport::InputFixture
{
};

TEST_F(EventManagerTest, PumpListsEveryEventAndHandsEachToTheObserversOfItsNumber)
{
    using namespace testsupport;
    EventManager* events = EventManager::getInstance();
    std::vector<std::string> journal;
    RecordingObserver keys("keys", journal);
    RecordingObserver buttons("buttons", journal);
    events->addObserver(EventType::KeyPressed, &keys);
    // Subscribes under engine number 8, while the event that arrives has SFML type 9. The manager
    // has to translate before it looks for observers.
    events->addObserver(EventType::MouseButtonPressed, &buttons);

    sf::Event scrolled = plainEvent(sf::Event::MouseWheelScrolled);
    // Five events, of which only the two key presses and the button press have an observer. The
    // other two must still appear in the manager's list.
    queue({keyPressed(sf::Keyboard::A), mousePressed(sf::Mouse::Right), scrolled, plainEvent(sf::Event::Closed),
           keyPressed(sf::Keyboard::B)});
    events->pollEvents();

    // Observers subscribe with engine numbers and receive SFML's events.
    const std::string sfKeyPressed = "sf" + std::to_string(static_cast<int>(sf::Event::KeyPressed));
    const std::string sfButtonPressed = "sf" + std::to_string(static_cast<int>(sf::Event::MouseButtonPressed));
    EXPECT_EQ(journal,
              (std::vector<std::string>{"keys:" + sfKeyPressed, "buttons:" + sfButtonPressed, "keys:" + sfKeyPressed}));
    ASSERT_EQ(keys.received.size(), 2u);
    EXPECT_EQ(keys.received[0].key.code, sf::Keyboard::A);
    EXPECT_EQ(keys.received[1].key.code, sf::Keyboard::B);
    EXPECT_EQ(buttons.received[0].mouseButton.button, sf::Mouse::Right);

    ASSERT_EQ(events->getEvents().size(), 5u);
    EXPECT_EQ(events->getEvents()[2].type, sf::Event::MouseWheelScrolled);
    EXPECT_EQ(events->getEvents()[3].type, sf::Event::Closed);

    // The list outlives the pump, which is why it could be inspected above, and is emptied here on
    // request.
    events->clearEvents();
    EXPECT_TRUE(events->getEvents().empty());
}

TEST_F(EventManagerTest, ObserverMayUnsubscribeAndDeleteOthersDuringDispatch)
{
    using namespace testsupport;
    EventManager* events = EventManager::getInstance();
    std::vector<std::string> journal;
    RecordingObserver closer("closer", journal);
    auto* doomed = new RecordingObserver("doomed", journal);
    RecordingObserver last("last", journal);
    events->addObserver(EventType::MouseButtonReleased, &closer);
    events->addObserver(EventType::MouseButtonReleased, doomed);
    events->addObserver(EventType::MouseButtonReleased, &last);
    // Runs while the manager is going through three observers. The next one in line is
    // unsubscribed before it is deleted, so the dispatch must not use a pointer it picked up
    // before this call.
    closer.action = [&]
    {
        events->removeObserver(EventType::MouseButtonReleased, doomed);
        delete doomed;
        doomed = nullptr;
        // Unsubscribing itself while its own action runs is fine for the object, which is a local
        // of the test and stays alive.
        events->removeObserver(EventType::MouseButtonReleased, &closer);
    };

    queue({mouseReleased(sf::Mouse::Left)});
    events->pollEvents();

    const std::string released = "sf" + std::to_string(static_cast<int>(sf::Event::MouseButtonReleased));
    EXPECT_EQ(journal, (std::vector<std::string>{"closer:" + released, "last:" + released}));
    ASSERT_NE(events->getObservers(EventType::MouseButtonReleased), nullptr);
    // Three subscriptions less the two removed during the dispatch leave "last".
    EXPECT_EQ(events->getObservers(EventType::MouseButtonReleased)->size(), 1u);
}

TEST_F(EventManagerTest, LastObserverLeavingDuringDispatchDropsTheType)
{
    using namespace testsupport;
    EventManager* events = EventManager::getInstance();
    std::vector<std::string> journal;
    RecordingObserver observer("only", journal);
    observer.action = [&] { events->removeObserver(EventType::Resized, &observer); };
    events->addObserver(EventType::Resized, &observer);

    // Two events of one type: the first call removes the only observer, so the second event finds
    // nobody and the journal stays at one entry.
    queue({plainEvent(sf::Event::Resized), plainEvent(sf::Event::Resized)});
    events->pollEvents();

    EXPECT_EQ(journal.size(), 1u);
    EXPECT_EQ(events->getObservers(EventType::Resized), nullptr);
}

TEST_F(EventManagerTest, WithoutWindowTheDefaultSourceHasNoEvents)
{
    EventManager* events = EventManager::getInstance();
    // With a null source and no window, polling has to come back with an empty list.
    events->setEventSource(nullptr);
    events->pollEvents();
    EXPECT_TRUE(events->getEvents().empty());
}

} // namespace
