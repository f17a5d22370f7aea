/*
 * Pins down how events are built and how the bus delivers them: calling order, duplicates,
 * removal, integer and name keys, changes made while dispatching, and errors from a listener. The
 * listening screens append a line per call to a shared log, and comparing the whole log checks
 * both who was called and in which order. Delegates are built afresh for each add and remove, so
 * the removals also prove that a listener is recognised by what it points to and not by being the
 * same delegate object.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "events/CBaseEvent.h"
#include "events/EVENT_ZAMO.h"
#include "events/EventManager.h"
#include "events/EventManagerTable.h"

using namespace blockshot;

namespace {

// A listening screen: records which handler saw which event.
class Screen : public EventSender {
public:
    // The log is held by reference so that several screens can write into one sequence; it must
    // outlive them, which is why the tests declare it first.
    explicit Screen(std::vector<std::string>& log, std::string name = "screen") : m_log(log), m_name(std::move(name)) {}
    void CallbackOnAdsWatchOK(const CBaseEvent& evt) { m_log.push_back(m_name + ".ok " + std::to_string(evt.type)); }
    void CallbackOnAdsWatchFail(const CBaseEvent&) { m_log.push_back(m_name + ".fail"); }
    void Throw(const CBaseEvent&) { throw std::runtime_error("no panel"); }
    std::string ToString() const override { return m_name; }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

using Log = std::vector<std::string>;

// The handler is fixed at compile time and the screen is passed at run time. Two calls with the
// same screen give delegates that the bus treats as equal.
CEventListenerDelegate Ok(Screen& s) { return CEventListenerDelegate::Bind<&Screen::CallbackOnAdsWatchOK>(s); }
CEventListenerDelegate Fail(Screen& s) { return CEventListenerDelegate::Bind<&Screen::CallbackOnAdsWatchFail>(s); }

TEST(CBaseEvent, FourConstructionsAndTheirText) {
    Log log;
    Screen sender(log, "UIEndPanel");
    const CBaseEvent plain(ON_WatchAdsOK, nullptr);
    ASSERT_NE(plain.arguments, nullptr);
    EXPECT_TRUE(plain.arguments->empty());
    // The space after the brace is part of the text.
    EXPECT_EQ(plain.ToString(), "90020 { null } ");

    auto table = std::make_shared<EventArguments>();
    (*table)["coins"] = 5;
    const CBaseEvent withTable(GAME_OVER, &sender, table);
    EXPECT_EQ(withTable.arguments, table);
    EXPECT_EQ(withTable.ToString(), "90001 { UIEndPanel } ");
    EXPECT_NE(CBaseEvent(GAME_OVER, &sender, nullptr).arguments, nullptr) << "no table given: a new empty one";

    const CBaseEvent named(std::string("reward"), &sender);
    EXPECT_EQ(named.type, 0);
    EXPECT_EQ(named.eventName, "reward");
    ASSERT_NE(named.arguments, nullptr);

    // This form leaves the table null and carries its values in args, yet its clone, checked at
    // the end, does get a table.
    const CBaseEvent positional(PAUSE, std::vector<std::any>{1, std::string("x")});
    EXPECT_EQ(positional.arguments, nullptr);
    EXPECT_EQ(positional.sender, nullptr);
    EXPECT_EQ(positional.args.size(), 2u);

    CBaseEvent ui(withTable);
    ui.m_UIEventType = 7;
    // The UI text takes its number from m_UIEventType: 7 here, although type is still 90001.
    EXPECT_EQ(ui.UIToString(), "7 { UIEndPanel } ");

    ui.eventName = "n";
    // Clone carries over type, sender and table but drops the name and the UI type, so both are
    // set beforehand to make the loss visible.
    const CBaseEvent copy = ui.Clone();
    EXPECT_EQ(copy.arguments, table) << "a clone shares the table";
    EXPECT_EQ(copy.sender, &sender);
    EXPECT_EQ(copy.type, GAME_OVER);
    EXPECT_TRUE(copy.eventName.empty());
    EXPECT_EQ(copy.m_UIEventType, 0);
    EXPECT_NE(positional.Clone().arguments, nullptr);
}

TEST(EVENT_ZAMO, Values) {
    EXPECT_EQ(EVENTZAMOSTART, 90000);
    EXPECT_EQ(UI_Reflush_BtnUP, 90017);
    EXPECT_EQ(ON_WatchAdsOK, 90020);
    EXPECT_EQ(ON_WatchAdsFail, 90021);
}

TEST(EventManager, SameHandlerTwiceIsCalledTwiceAndAFreshListenerRemovesOne) {
    Log log;
    Screen a(log, "a");
    Screen b(log, "b");
    EventManager bus;
    bus.AddEventListener(ON_WatchAdsOK, Ok(a));
    bus.AddEventListener(ON_WatchAdsOK, Ok(b));
    bus.AddEventListener(ON_WatchAdsOK, Ok(a));
    bus.AddEventListener(ON_WatchAdsOK, Fail(a));
    bus.DispatchEvent(CBaseEvent(ON_WatchAdsOK, nullptr));
    EXPECT_EQ(log, (Log{"a.ok 90020", "b.ok 90020", "a.ok 90020", "a.fail"}));

    log.clear();
    // The list goes from a.ok, b.ok, a.ok, a.fail to a.ok, b.ok, a.fail, and after the second
    // removal to b.ok, a.fail.
    bus.RemoveEventListener(ON_WatchAdsOK, Ok(a));  // the last occurrence goes
    bus.RemoveEventListener(ON_WatchAdsOK, Ok(a));
    bus.RemoveEventListener(ON_WatchAdsFail, Ok(a));  // nothing under that key: no error
    bus.DispatchEvent(CBaseEvent(ON_WatchAdsOK, nullptr));
    EXPECT_EQ(log, (Log{"b.ok 90020", "a.fail"}));
    bus.DispatchEvent(CBaseEvent(ON_WatchAdsFail, nullptr));
    EXPECT_EQ(log.size(), 2u);
}

// With ok, fail, ok registered, removing the first match would leave fail, ok; the expected ok,
// fail can only come from removing the last.
TEST(EventManager, RemovalTakesTheLastOccurrence) {
    Log log;
    Screen a(log, "a");
    EventManager bus;
    bus.AddEventListener(1, Ok(a));
    bus.AddEventListener(1, Fail(a));
    bus.AddEventListener(1, Ok(a));
    bus.RemoveEventListener(1, Ok(a));
    bus.DispatchEvent(CBaseEvent(1, nullptr));
    EXPECT_EQ(log, (Log{"a.ok 1", "a.fail"}));
}

TEST(EventManager, IntegerAndNameKeysAreDistinctAndUIFormsShareTheTable) {
    Log log;
    Screen a(log, "a");
    EventManager bus;
    bus.AddEventListener(std::string("90020"), Ok(a));
    bus.DispatchEvent(CBaseEvent(ON_WatchAdsOK, nullptr));
    // Events built from a name have type 0, so this checks that a plain type 0 does not reach a
    // listener registered by name.
    bus.DispatchEvent(CBaseEvent(0, nullptr));
    EXPECT_TRUE(log.empty());
    bus.DispatchStringEvent(CBaseEvent(std::string("90020"), nullptr));
    EXPECT_EQ(log, (Log{"a.ok 0"}));

    log.clear();
    bus.AddEventListener(5, Fail(a));
    bus.DispatchStringEvent(CBaseEvent(std::string("5"), nullptr));
    EXPECT_TRUE(log.empty());
    // Key 5 now holds Fail twice, once from each way of adding. Each of the two dispatches below
    // calls both, which makes 4 log lines; one removal of each form then empties the key.
    bus.AddUIEventListener(5, Fail(a));
    bus.DispatchEvent(CBaseEvent(5, nullptr));
    bus.DispatchUIEvent(CBaseEvent(5, nullptr));
    EXPECT_EQ(log.size(), 4u);
    bus.RemoveUIEventListener(5, Fail(a));
    bus.RemoveEventListener(5, Fail(a));
    bus.DispatchUIEvent(CBaseEvent(5, nullptr));
    EXPECT_EQ(log.size(), 4u);

    EXPECT_THROW(bus.AddEventListener(std::string(), Ok(a)), std::invalid_argument);
    bus.RemoveAll();
    bus.DispatchStringEvent(CBaseEvent(std::string("90020"), nullptr));
    EXPECT_EQ(log.size(), 4u) << "nothing is reached after RemoveAll";
}

// A dispatch works through the listeners as they stood when it began. The first one removes itself
// and adds another: its neighbour is still called, and the newcomer waits for the second dispatch.
TEST(EventManager, ChangesDuringADispatchCountFromTheNextOne) {
    Log log;
    Screen late(log, "late");
    EventManager bus;
    int calls = 0;
    const int owner = 0;
    bus.AddEventListener(3, CEventListenerDelegate(&owner, &calls, [&](const CBaseEvent&) {
        ++calls;
        bus.AddEventListener(3, Ok(late));
        // The callback is null here, so the match rests on the two pointers alone. That calls
        // stays at 1 after the second dispatch shows the removal worked.
        bus.RemoveEventListener(3, CEventListenerDelegate(&owner, &calls, nullptr));
    }));
    bus.AddEventListener(3, Fail(late));
    bus.DispatchEvent(CBaseEvent(3, nullptr));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log, (Log{"late.fail"}));
    log.clear();
    bus.DispatchEvent(CBaseEvent(3, nullptr));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log, (Log{"late.fail", "late.ok 3"}));
}

TEST(EventManager, AFailingListenerStopsTheChainAndIsTheNestedCause) {
    Log log;
    Screen a(log, "a");
    EventManager bus;
    bus.AddEventListener(ON_WatchAdsOK, Ok(a));
    bus.AddEventListener(ON_WatchAdsOK, CEventListenerDelegate::Bind<&Screen::Throw>(a));
    bus.AddEventListener(ON_WatchAdsOK, Fail(a));
    bus.AddUIEventListener(4, CEventListenerDelegate::Bind<&Screen::Throw>(a));
    try {
        bus.DispatchEvent(CBaseEvent(ON_WatchAdsOK, nullptr));
        FAIL() << "no error";
    } catch (const EventDispatchError& e) {
        // rfind with position 0 tests for a prefix, which leaves whatever follows the cause open.
        EXPECT_EQ(std::string(e.what()).rfind("Error dispatching event 90020: no panel ", 0), 0u) << e.what();
        try {
            // Throws the listener's own exception again if one is attached; otherwise control
            // falls through to FAIL.
            std::rethrow_if_nested(e);
            FAIL() << "no nested cause";
        } catch (const std::runtime_error& cause) {
            EXPECT_STREQ(cause.what(), "no panel");
        }
    }
    EXPECT_EQ(log, (Log{"a.ok 90020"}));

    CBaseEvent ui(4, nullptr);
    // Type 4 selects the listener while the error text reports the UI type, 77.
    ui.m_UIEventType = 77;
    try {
        bus.DispatchUIEvent(ui);
        FAIL() << "no error";
    } catch (const EventDispatchError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Error dispatching event 77: no panel", 0), 0u) << e.what();
    }
    log.clear();
    EXPECT_THROW(bus.DispatchEvent(CBaseEvent(ON_WatchAdsOK, nullptr)), EventDispatchError);
    EXPECT_EQ(log, (Log{"a.ok 90020"})) << "the table is unchanged by a failure";
}

// The buses are shared by the whole process, so the listener added here is removed at the end: the
// bus would otherwise keep a delegate to a screen that is gone. The singleton is checked as a
// further bus apart from the three.
TEST(EventManagerTable, ThreeBusesOfTheirOwn) {
    Log log;
    Screen a(log, "a");
    EventManagerTable::Game_EventManager.AddEventListener(ON_WatchAdsOK, Ok(a));
    const CBaseEvent evt(ON_WatchAdsOK, nullptr);
    EventManagerTable::UI_EventManager.DispatchEvent(evt);
    EventManagerTable::NET_EventManager.DispatchEvent(evt);
    EventManager::GetInstance().DispatchEvent(evt);
    EXPECT_TRUE(log.empty());
    EventManagerTable::Game_EventManager.DispatchEvent(evt);
    EXPECT_EQ(log, (Log{"a.ok 90020"}));
    EXPECT_EQ(&EventManager::GetInstance(), &EventManager::GetInstance());
    EventManagerTable::Game_EventManager.RemoveEventListener(ON_WatchAdsOK, Ok(a));
}

}  // namespace
