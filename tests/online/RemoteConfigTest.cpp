// The start-up chain of the remote values, from the dependency check to the ad manager, with the
// backend's answers of every kind.

#include "ads/AdsManager.h"
#include "online/AnalystManager.h"
#include "online/RemoteConfigController.h"
#include "support/FakeGameBackend.h"
#include "support/TestWorld.h"

#include "platform/EventLog.h"
#include "platform/services/AnalyticsStore.h"
#include "platform/services/BackendRemoteConfig.h"

#include <chrono>
#include <thread>

namespace nebrix {
namespace {

using nlohmann::json;
using platform::BackendAnswer;
using testing::FakeGameBackend;

// Keeps the text of "log" events and drops every other type. Callers rely on Drain emptying the
// log, so each call returns what was logged since the one before.
std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (const auto& e : platform::EventLog::Drain())
        if (e["type"] == "log") out.push_back(e["text"]);
    return out;
}

// A pass is Build, then RunChain, then TearDownChain when another Build follows, which lets one
// test go through several backend answers in a single fixture.
class RemoteConfigChain : public testing::TestWorld {
protected:
    // The store and the config are installed before the components are created, so no component
    // exists without them. config_ owns the object while Install gets a bare pointer, so the
    // installation has to end before config_ is freed.
    void Build(double fetchTimeout = 5) {
        store_.OpenInMemory();
        platform::Analytics::SetCurrent(&store_);
        config_ = std::make_unique<platform::BackendRemoteConfig>(fetchTimeout);
        platform::RemoteConfig::Install(config_.get());
        platform::CreateObject("RemoteConfigController")->AddComponent<RemoteConfigController>();
        platform::CreateObject("AdsManager")->AddComponent<AdsManager>();
        platform::CreateObject("AnalystManager")->AddComponent<AnalystManager>();
    }
    // Both installed pointers refer to members of this fixture, so they are cleared here, before
    // the members themselves are destroyed.
    ~RemoteConfigChain() override {
        platform::RemoteConfig::Install(nullptr);
        platform::Analytics::SetCurrent(nullptr);
    }
    // All frames run first and the log is read once at the end. rfind with position 0 matches only
    // at the start of a line, so just the lines beginning with "[AdsManager]" are dropped.
    std::vector<std::string> RunChain(int frames = 6) {
        for (int i = 0; i < frames; ++i) Frame();
        std::vector<std::string> out;
        for (auto& t : Texts())
            if (t.rfind("[AdsManager]", 0) != 0) out.push_back(t);
        return out;
    }
    // Texts() is called only to throw away what is left in the log; a leftover line would
    // otherwise become logs[0] of the next case.
    void TearDownChain() {
        platform::Destroy(RemoteConfigController::Instance()->gameObject());
        platform::Destroy(AdsManager::Instance()->gameObject());
        platform::Destroy(AnalystManager::Instance()->gameObject());
        Frame();
        Texts();
    }
    std::tuple<bool, int, int> Ads() {
        AdsManager* a = AdsManager::Instance();
        return {a->canGetAdsFromRemote, a->timeBetweenShowAds, a->levelShowAds};
    }

    platform::AnalyticsStore store_;
    std::unique_ptr<platform::RemoteConfig> config_;
    FakeGameBackend backend_;
};

// A key that is absent or unreadable falls back to true, 90 or 1. So CanShowAds "false" alone
// gives (false, 90, 1), and LevelShowAds sent as the number 3 instead of text still gives 1.
TEST_F(RemoteConfigChain, TheServersValuesOrTheDefaultsReachTheAdManager) {
    struct Case {
        const char* what;
        json values;
        std::tuple<bool, int, int> ads;
        std::vector<std::string> logs;
    } cases[] = {
        {"an interval of 120",
         {{"ESTShowAds", "120"}},
         {true, 120, 1},
         {"CanShowAds: True", "ESTShowAds: 120", "LEVEL SHOW ADS: 1"}},
        {"only the switch, off",
         {{"CanShowAds", "false"}},
         {false, 90, 1},
         {"CanShowAds: False", "ESTShowAds: 90", "LEVEL SHOW ADS: 1"}},
        {"all three",
         {{"CanShowAds", "TRUE"}, {"ESTShowAds", "45"}, {"LevelShowAds", "6"}},
         {true, 45, 6},
         {"CanShowAds: True", "ESTShowAds: 45", "LEVEL SHOW ADS: 6"}},
        // 64-bit values are held in 32 without wrapping round to a negative interval.
        {"too big",
         {{"ESTShowAds", "99999999999"}},
         {true, 2147483647, 1},
         {"CanShowAds: True", "ESTShowAds: 2147483647", "LEVEL SHOW ADS: 1"}},
        {"not numbers",
         {{"ESTShowAds", "soon"}, {"CanShowAds", "maybe"}, {"LevelShowAds", 3}},
         {true, 90, 1},
         {"CanShowAds: True", "ESTShowAds: 90", "LEVEL SHOW ADS: 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        backend_.answer = [&](const FakeGameBackend::CallRecord& call) {
            if (call.op == "GetRemoteConfig")
                return BackendAnswer::Success({{"values", c.values}, {"fetchedAt", 1}});
            return FakeGameBackend::DefaultAnswer(call);
        };
        Build();
        auto logs = RunChain();
        // The checks below index up to logs[5], so a shorter log has to stop the test here.
        // Further lines are allowed.
        ASSERT_GE(logs.size(), 6u) << ::testing::PrintToString(logs);
        EXPECT_EQ(logs[0], "RemoteConfig configured and ready!");
        EXPECT_EQ(logs[1], "Fetch completed successfully!");
        // The answer carries fetchedAt 1, yet the line shows 10:00:00, so the time logged is not
        // the answer's figure.
        EXPECT_EQ(logs[2], "Remote data loaded and ready (last fetch time 2026-12-23T10:00:00).");
        EXPECT_EQ(std::vector<std::string>(logs.begin() + 3, logs.begin() + 6), c.logs);
        EXPECT_EQ(Ads(), c.ads);
        // Recorded calls pile up over the cases, so back() picks the request of this pass.
        EXPECT_EQ(
            backend_.Calls("GetRemoteConfig").back().body["clientId"].get<std::string>().size(),
            32u);
        TearDownChain();
    }
}

TEST_F(RemoteConfigChain, AFailedThrottledOrSlowFetchLeavesTheAdManagersOwnValues) {
    struct Case {
        const char* what;
        std::function<BackendAnswer()> answer;
        std::vector<std::string> logs;
    } cases[] = {
        {"throttled",
         [] {
             BackendAnswer a = BackendAnswer::Failure("Throttled", "too many", 429);
             // 600 seconds after the world's 10:00:00 gives the 10:10:00 in the expected line.
             a.error.retryAfterSeconds = 600;
             return a;
         },
         {"Fetch encountered an error.", "Fetch throttled until 2026-12-23T10:10:00"}},
        {"no network",
         [] { return BackendAnswer::Failure("Unreachable", "no network"); },
         {"Fetch encountered an error.", "Fetch failed for unknown reason"}},
        {"not our answer",
         [] {
             // A successful answer whose "values" is text, not an object, has to end like a failed
             // fetch.
             return BackendAnswer::Success({{"values", "all"}});
         },
         {"Fetch encountered an error.", "Fetch failed for unknown reason"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        backend_.answer = [&](const FakeGameBackend::CallRecord& call) {
            return call.op == "GetRemoteConfig" ? c.answer() : FakeGameBackend::DefaultAnswer(call);
        };
        Build();
        auto logs = RunChain();
        // Exactly three lines, so neither the "loaded and ready" line nor the three value lines
        // were written.
        ASSERT_EQ(logs.size(), 3u) << ::testing::PrintToString(logs);
        EXPECT_EQ(logs[0], "RemoteConfig configured and ready!");
        EXPECT_EQ(std::vector<std::string>(logs.begin() + 1, logs.end()), c.logs);
        // 150 and 2 differ from the 90 and 1 that a successful fetch falls back to, which shows
        // that not even the defaults were applied.
        EXPECT_EQ(Ads(), std::make_tuple(true, 150, 2));
        TearDownChain();
    }
}

// A backend that never answers: after the fetch timeout the task gives up, still pending.
class SilentBackend : public platform::GameBackend {
public:
    SilentBackend() { Install(this); }
    ~SilentBackend() override { Install(nullptr); }
    std::string Name() const override { return "silent"; }

protected:
    // Drops the Deliver callback without calling it, so the request stays open until the fetch's
    // own timeout.
    void Send(const std::string&, const std::string&, nlohmann::json, Deliver) override {}
};

TEST_F(RemoteConfigChain, AFetchWithoutAnAnswerInTimeIsStillPending) {
    // The fixture's backend is taken out first, then SilentBackend installs itself. As a local it
    // is destroyed before the fixture and leaves no backend installed.
    platform::GameBackend::Install(nullptr);
    SilentBackend silent;
    Build(0.05);
    std::vector<std::string> logs;
    // The timeout needs real time to pass, hence the sleeps: 400 passes of 5 ms allow at least 2 s
    // for a limit of 0.05 s. Each RunChain(1) empties the log, so the lines are gathered across
    // passes.
    for (int i = 0; i < 400 && logs.size() < 3; ++i) {
        for (auto& line : RunChain(1)) logs.push_back(line);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(logs,
              (std::vector<std::string>{"RemoteConfig configured and ready!", "Fetch canceled.",
                                        "Latest Fetch call still pending."}));
    EXPECT_EQ(Ads(), std::make_tuple(true, 150, 2));
}

TEST_F(RemoteConfigChain, WithoutTheRemoteValuesServiceTheChainStopsAtTheCheck) {
    Build();
    // Has to follow Build, which installs the config, and precede the first frame, so that the
    // dependency check finds no service.
    platform::RemoteConfig::Install(nullptr);
    auto logs = RunChain();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0],
              "Could not resolve all analytics and remote config dependencies: UnavailableMissing");
    EXPECT_TRUE(backend_.Calls("GetRemoteConfig").empty());
    // Events are still kept for analytics.
    AnalystManager::Instance()->WinLevel(4);
    EXPECT_EQ(store_.Pending().back().name, "Level_4_win");
}

}  // namespace
}  // namespace nebrix
