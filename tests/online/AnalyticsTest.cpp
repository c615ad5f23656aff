/*
 * Checks the analytics queue at both ends: events logged to a store come back from Pending in
 * order until MarkSent takes them off, and level results shown by the game's UI land in that same
 * queue. The store tests use a file in a temporary directory, then memory. The level tests make an
 * in-memory store the current analytics target for one test and read the events both from the
 * event log and from the store.
 */
#include "board/TableWorld.h"

#include "board/GameUIController.h"
#include "online/AnalystManager.h"
#include "platform/TestEnv.h"
#include "platform/services/AnalyticsStore.h"

namespace nebrix::testing {
namespace {

using platform::AnalyticsStore;

std::vector<std::string> Names(const std::vector<AnalyticsStore::Event>& events) {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e.name);
    return out;
}

TEST(AnalyticsStoreTest, EventsWaitInTheDataDirInOrderUntilMarkedSent) {
    platform::test::ScopedTempDir dir;
    const std::string path = dir.File("analytics.sqlite3");
    // The fixed clock lets localTime be compared exactly; it is shared state, so the test ends by
    // going back to the system clock.
    platform::Clock::SetFixed(*platform::DateTime::ParseIso("2026-12-23T10:00:00"));
    {
        // This store is destroyed before the second one opens the same path, so what Pending
        // returns below has to come from the file.
        AnalyticsStore store;
        ASSERT_TRUE(store.Open(path));
        store.LogEvent("AdsInterShow");
        store.LogEvent("Level_3_win");
        // Quotes and a semicolon in a name must be stored as plain text and not end the SQL
        // statement.
        store.LogEvent("it's \"quoted\"; DROP TABLE analytics_events");
    }
    AnalyticsStore store;
    ASSERT_TRUE(store.Open(path));
    auto pending = store.Pending();
    EXPECT_EQ(Names(pending),
              (std::vector<std::string>{"AdsInterShow", "Level_3_win",
                                        "it's \"quoted\"; DROP TABLE analytics_events"}));
    EXPECT_EQ(pending[0].localTime, "2026-12-23T10:00:00") << "the wall clock of the event";
    // The id works as a high-water mark: marking the second of three events takes the first off
    // the queue too, and just the third is left.
    ASSERT_TRUE(store.MarkSent(pending[1].id));
    EXPECT_EQ(Names(store.Pending()),
              (std::vector<std::string>{"it's \"quoted\"; DROP TABLE analytics_events"}));
    platform::Clock::UseSystem();
}

TEST(AnalyticsStoreTest, AFileThatCannotBeOpenedFailsAndMemoryStillKeepsEvents) {
    platform::test::ScopedTempDir dir;
    AnalyticsStore store;
    EXPECT_FALSE(store.Open(dir.File("missing/dir/analytics.sqlite3")));
    store.OpenInMemory();
    store.LogEvent("RateStar_5");
    EXPECT_EQ(Names(store.Pending()), (std::vector<std::string>{"RateStar_5"}));
}

class LevelAnalytics : public TableWorld {
protected:
    void SetUp() override {
        store_.OpenInMemory();
        platform::Analytics::SetCurrent(&store_);
    }
    // The current target points at a fixture member, so it is cleared before that member is
    // destroyed.
    void TearDown() override { platform::Analytics::SetCurrent(nullptr); }
    std::vector<std::string> Logged() {
        std::vector<std::string> out;
        for (auto& e : platform::EventLog::Drain())
            if (e["type"] == "analytics") out.push_back(e["name"]);
        return out;
    }
    AnalyticsStore store_;
};

TEST_F(LevelAnalytics, WinsAndLossesAreReportedUpToLevelOneHundred) {
    struct Case {
        int level;
        bool win;
        std::vector<std::string> events;
    };
    // Level 100 is the last one reported; a win or a loss at 101 logs nothing.
    const Case cases[] = {{100, true, {"Level_100_win"}},
                          {101, true, {}},
                          {7, false, {"Level_7_lose"}},
                          {101, false, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        StartLevel({{.number = 9}}, {{.number = 5}}, c.level);
        gc().gameState = Types::GameState::Endgame;
        if (c.win)
            GameUIController::Instance()->ShowWin(3);
        else
            GameUIController::Instance()->ShowLose();
        EXPECT_EQ(Logged(), c.events);
    }
    // The store is not emptied between cases, so the events of both reported levels have piled up
    // here, while Logged drained its log case by case.
    EXPECT_EQ(Names(store_.Pending()), (std::vector<std::string>{"Level_100_win", "Level_7_lose"}))
        << "the service gets what automation sees";
}

}  // namespace
}  // namespace nebrix::testing
