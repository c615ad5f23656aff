/*
 * Checks how the event tables treat listeners that are added twice, removed, or changed while a
 * call is running. The listener lists are static state shared by the whole test program, so the
 * fixture empties them around each test. Callbacks write tags to a log, and the order of the tags
 * shows who ran and when. The managers follow different rules: EventManager keeps duplicates and
 * works on its live list, the variant with a parameter drops a repeated add, and NEvent runs the
 * callbacks that were combined when the call began.
 */
#include "foundation/EventManager.h"
#include "foundation/NEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nebrix {
namespace {

class EventManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        EventManager::Clear();
        // Each parameter type has its own static table, so clearing this one covers PopupName
        // listeners only.
        EventManagerWithParam<PopupName>::Clear();
        NEvent::Clear();
    }
    // Callbacks capture the fixture and test locals by reference; left in a static table they
    // would outlive what they point to.
    void TearDown() override { SetUp(); }

    // A listener that logs its tag; `id` gives it its identity.
    Listener Logging(const int* id, std::string tag) {
        // The callback plays no part in matching: tests remove a listener by passing one with the
        // same id but another tag.
        return Listener{id, "Log", [this, tag] { log.push_back(tag); }};
    }

    std::vector<std::string> log;
    // Only the addresses are used, to tell listeners apart; the values are never read.
    int a = 0, b = 0, c = 0;
};

TEST_F(EventManagerTest, SameListenerAddedTwiceIsCalledTwice) {
    EventManager::AddListener(GameEvent::ChangePlayerGold, Logging(&a, "a"));
    EventManager::AddListener(GameEvent::ChangePlayerGold, Logging(&a, "a"));
    EventManager::CallEvent(GameEvent::ChangePlayerGold);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a"}));
    // Takes out one of the two equal entries, not both, so the next call still logs a single "a".
    EventManager::RemoveListener(GameEvent::ChangePlayerGold, Logging(&a, "other tag"));
    log.clear();
    EventManager::CallEvent(GameEvent::ChangePlayerGold);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

// The same id and name count as already present here, so two adds and one call deliver SHOP once,
// unlike the plain manager above.
TEST_F(EventManagerTest, WithParamIgnoresTheSecondAdd) {
    std::vector<PopupName> got;
    BasicListener<PopupName> l{&a, "Open", [&](PopupName p) { got.push_back(p); }};
    EventManagerWithParam<PopupName>::AddListener(GameEvent::OpenPopup, l);
    EventManagerWithParam<PopupName>::AddListener(GameEvent::OpenPopup, l);
    EventManagerWithParam<PopupName>::CallEvent(GameEvent::OpenPopup, PopupName::SHOP);
    EXPECT_EQ(got, std::vector<PopupName>{PopupName::SHOP});
}

// The call walks the live list by position. With a, b, c listed, a runs at position 0 and removes
// itself, b slides into position 0, and the walk goes on at position 1, which is now c. The second
// call finds b, c and runs both. Code that unsubscribes from inside its own callback has to expect
// this skip.
TEST_F(EventManagerTest, SelfUnsubscribeSkipsTheNextListener) {
    EventManager::AddListener(GameEvent::ChangePlayerCrystal,
                              Listener{&a, "Set", [this] {
                                           log.push_back("a");
                                           EventManager::RemoveListener(
                                               GameEvent::ChangePlayerCrystal,
                                               Listener{&a, "Set", {}});
                                       }});
    EventManager::AddListener(GameEvent::ChangePlayerCrystal, Logging(&b, "b"));
    EventManager::AddListener(GameEvent::ChangePlayerCrystal, Logging(&c, "c"));
    EventManager::CallEvent(GameEvent::ChangePlayerCrystal);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
    log.clear();
    EventManager::CallEvent(GameEvent::ChangePlayerCrystal);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "c"}));
}

// The walk reads the list's current end, so an entry appended by a running callback is still
// reached in the same call.
TEST_F(EventManagerTest, ListenerAddedDuringACallIsCalledByIt) {
    EventManager::AddListener(GameEvent::ChangePlayerWild,
                              Listener{&a, "Add", [this] {
                                           log.push_back("a");
                                           // The log holds one entry only during the first run of
                                           // a, so b is added once however often a is called.
                                           if (log.size() == 1)
                                               EventManager::AddListener(
                                                   GameEvent::ChangePlayerWild, Logging(&b, "b"));
                                       }});
    EventManager::CallEvent(GameEvent::ChangePlayerWild);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

// Emptying the table from inside a callback must end the walk at once: b was listed behind a, yet
// it is not called, and the walk must not touch entries that are gone.
TEST_F(EventManagerTest, ClearFromInsideACallEndsItSafely) {
    EventManager::AddListener(GameEvent::ChangePlayerGold, Listener{&a, "Clear", [this] {
                                                                        log.push_back("a");
                                                                        EventManager::Clear();
                                                                    }});
    EventManager::AddListener(GameEvent::ChangePlayerGold, Logging(&b, "b"));
    EventManager::CallEvent(GameEvent::ChangePlayerGold);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

TEST_F(EventManagerTest, RemoveAllOfAnEventLeavesNobodyToCall) {
    int calls = 0;
    EventManagerWithParam<PopupName>::AddListener(GameEvent::OpenPopup,
                                                  {&a, "Open", [&](PopupName) { ++calls; }});
    // Without a listener argument the removal drops everything registered for that event.
    EventManagerWithParam<PopupName>::RemoveListener(GameEvent::OpenPopup);
    EventManagerWithParam<PopupName>::CallEvent(GameEvent::OpenPopup, PopupName::BAG);
    EXPECT_EQ(calls, 0);
}

// The tables start empty here, so calling or removing for an event nobody registered must neither
// fail nor run anything.
TEST_F(EventManagerTest, UnknownEventsAndListenersDoNothing) {
    EventManager::CallEvent(GameEvent::GameWin);
    EventManager::RemoveListener(GameEvent::GameWin, Logging(&a, "a"));
    EventManagerWithParam<PopupName>::RemoveListener(GameEvent::ClosePopup);
    EXPECT_TRUE(log.empty());
}

// Removal searches from the end. The list a1, b, a2 loses a2 first, as it is the last entry equal
// to id a, and the call logs a1, b. The second removal takes a1.
TEST_F(EventManagerTest, NEventRemovesTheLastEqualCallbackAndCallsTheCombinationOnce) {
    NEvent::ListenEvent(GameEvent::StartGame, Logging(&a, "a1"));
    NEvent::ListenEvent(GameEvent::StartGame, Logging(&b, "b"));
    NEvent::ListenEvent(GameEvent::StartGame, Logging(&a, "a2"));
    NEvent::RemoveEvent(GameEvent::StartGame, Logging(&a, ""));
    NEvent::CallEvent(GameEvent::StartGame);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b"}));
    NEvent::RemoveEvent(GameEvent::StartGame, Logging(&a, ""));
    // The extension form works on the same table as NEvent: it removes b, which was added through
    // NEvent. Its first argument, &c, is not matched against the listener's id.
    NEventExtension::RemoveEvent(&c, GameEvent::StartGame, Logging(&b, ""));
    log.clear();
    NEventExtension::CallEvent(&c, GameEvent::StartGame);
    EXPECT_TRUE(log.empty());
}

// Adding during a call has the opposite result to EventManager: b joins the combination, but the
// running call keeps the one it started with and logs only a.
TEST_F(EventManagerTest, NEventCallRunsTheCallbacksCombinedWhenItStarted) {
    NEvent::ListenEvent(GameEvent::GameLose, Listener{&a, "Add", [this] {
                                                          log.push_back("a");
                                                          NEvent::ListenEvent(GameEvent::GameLose,
                                                                              Logging(&b, "b"));
                                                      }});
    NEvent::CallEvent(GameEvent::GameLose);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    std::vector<int> got;
    NEventWithParam<int>::ListenEvent(GameEvent::GameWin,
                                      {&a, "Got", [&](int v) { got.push_back(v); }});
    NEventWithParam<int>::CallEvent(GameEvent::GameWin, 5);
    EXPECT_EQ(got, std::vector<int>{5});
    // The fixture does not clear the int table, and its listener refers to the local got, so it
    // has to be emptied before this test returns.
    NEventWithParam<int>::Clear();
}

}  // namespace
}  // namespace nebrix
