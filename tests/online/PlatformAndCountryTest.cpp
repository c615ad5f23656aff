// The games platform's reports and screens, and the country lookup, against a backend that
// answers from the test.

#include "board/TableWorld.h"

#include "board/GameUIController.h"
#include "online/CheckInternet.h"
#include "online/GeoCountry.h"
#include "online/PlatformGamesController.h"
#include "platform/Device.h"
#include "platform/TestEnv.h"
#include "platform/services/BackendGamesPlatform.h"
#include "platform/services/GeoLookup.h"
#include "support/FakeGameBackend.h"

#include <filesystem>
#include <fstream>

namespace nebrix::testing {
namespace {

using nlohmann::json;
using platform::BackendAnswer;

// Keeps events of one type but empties the whole log, so events of other types are lost with it.
// Asking for "url" also throws away waiting log lines.
std::vector<json> Drain(const char* type) {
    std::vector<json> out;
    for (auto& e : platform::EventLog::Drain())
        if (e["type"] == type) out.push_back(e);
    return out;
}

std::vector<std::string> LogTexts() {
    std::vector<std::string> out;
    for (auto& e : Drain("log")) out.push_back(e["text"]);
    return out;
}

// A backend with a server address, as HttpGameBackend has.
class ServedBackend : public FakeGameBackend {
public:
    // The base ends in a slash, so the page path is joined to it without adding another.
    std::string PageBase() const override { return "http://127.0.0.1:8650/"; }
};

// Two separate sign-ins are in play: the backend session opened in SetUp, which gives reports
// their token, and the controller's isLogined flag, which each test sets through Controller.
class GamesPlatformTest : public TableWorld {
protected:
    void SetUp() override {
        platform::GamesPlatform::Install(&platform_);
        backend_.LoginWithCustomID("device", true, false, nullptr);
        Frame();
    }
    // The installed platform is a fixture member, so it is taken out before the fixture is
    // destroyed.
    void TearDown() override { platform::GamesPlatform::Install(nullptr); }
    PlatformGamesController* Controller(bool logined) {
        auto* c = PlatformGamesController::Instance();
        c->isLogined = logined;
        c->achievementLevel10 = "CgkI9Nk4p8YQEAIQAQ";
        c->starLeaderboard = "CgkI9Nk4p8YQEAIQAg";
        return c;
    }

    // Declared before platform_, whose initializer asks it for a path; members are built in this
    // order and destroyed in reverse, so the directory outlives the platform.
    platform::test::ScopedTempDir dir_;
    platform::BackendGamesPlatform platform_{dir_.File("platform")};
    FakeGameBackend backend_;
};

// Winning level 9 is what reaches level 10. Wins at 8 and 10 sit on either side of it and report
// nothing, and neither does a win at 9 with the flag off.
TEST_F(GamesPlatformTest, ReachingLevelTenReportsTheAchievementOnceAndOnlyWhenSignedIn) {
    struct Case {
        int levelWon;
        bool logined;
        bool platformAnswers;
        std::vector<std::string> logs;
    } cases[] = {
        {9, true, true, {"Unlock Archiment Success"}},
        {9, true, false, {"Faild"}},
        {9, false, true, {}},
        {10, true, true, {}},
        {8, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelWon);
        backend_.calls.clear();
        backend_.answer = [&](const FakeGameBackend::CallRecord& call) {
            // Fails just the achievement report; other calls keep their default answers.
            if (call.op == "ReportAchievementProgress" && !c.platformAnswers)
                return BackendAnswer::Failure("NotFound", "no such achievement", 404);
            return FakeGameBackend::DefaultAnswer(call);
        };
        StartLevel({{.number = 9}}, {{.number = 5}}, c.levelWon);
        Controller(c.logined);
        gc().gameState = Types::GameState::Endgame;
        // Drops the lines logged while the level started, so what is collected below comes from
        // the win.
        LogTexts();
        GameUIController::Instance()->ShowWin(3);
        // The report goes out and its answer comes back on later frames, and the log line is
        // written after the answer.
        Frame();
        Frame();
        std::vector<std::string> seen;
        for (auto& t : LogTexts())
            if (t == "Unlock Archiment Success" || t == "Faild") seen.push_back(t);
        EXPECT_EQ(seen, c.logs);
        auto reports = backend_.Calls("ReportAchievementProgress");
        // Each report leaves one line, success or failure, so the number of expected lines is also
        // the number of expected calls.
        ASSERT_EQ(reports.size(), c.logs.size());
        if (!reports.empty()) {
            EXPECT_EQ(reports[0].body["achievementId"], "CgkI9Nk4p8YQEAIQAQ");
            EXPECT_EQ(reports[0].body["percent"], 100);
            EXPECT_EQ(reports[0].token, "token-1");
        }
    }
}

TEST_F(GamesPlatformTest, TheScoreGoesToTheStarBoardOnlyWhenSignedIn) {
    // With the flag off the call must leave no request behind; the same score is then posted with
    // it on, so the flag is the one thing that differs.
    Controller(false)->PostScoreStarToLeaderBoard(42);
    Frame();
    EXPECT_TRUE(backend_.Calls("ReportScore").empty());
    Controller(true)->PostScoreStarToLeaderBoard(42);
    Frame();
    auto calls = backend_.Calls("ReportScore");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].body["score"], 42);
    EXPECT_EQ(calls[0].body["leaderboardId"], "CgkI9Nk4p8YQEAIQAg");
}

TEST_F(GamesPlatformTest, TheScreensOpenTheBackendsPagesWhateverTheFlag) {
    // Without a server address the page comes through the protocol and opens from a file.
    backend_.answer = [](const FakeGameBackend::CallRecord& call) {
        // The answer repeats the requested page name, so the file's text shows which page was
        // asked for.
        if (call.op == "GetPlatformPage")
            return BackendAnswer::Success({{"html", "<p>" + call.body["page"].get<std::string>()}});
        return FakeGameBackend::DefaultAnswer(call);
    };
    // Empties the log so that the single address checked below is the one this screen opens.
    Drain("url");
    Controller(false)->ShowArchimentUI();
    Frame();
    auto urls = Drain("url");
    ASSERT_EQ(urls.size(), 1u);
    // The page is saved in the directory the platform was given, under the page's own name.
    const std::string file = dir_.File("platform") + "/achievements.html";
    EXPECT_EQ(urls[0]["url"], "file://" + file);
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "<p>achievements");

    // With one, the browser goes to the server and names the player by the public id only.
    platform::GameBackend::Install(nullptr);
    {
        ServedBackend served;
        // This backend starts without a session, so it needs a sign-in of its own before there is
        // a player id to put in the address.
        served.LoginWithCustomID("device", true, false, nullptr);
        Frame();
        PlatformGamesController::Instance()->ShowLeaderBoard();
        PlatformGamesController::Instance()->ShowArchimentUI();
        // Read without stepping a frame: with a server base the address is built on the spot and
        // no answer is waited for.
        auto opened = Drain("url");
        ASSERT_EQ(opened.size(), 2u);
        EXPECT_EQ(opened[0]["url"],
                  "http://127.0.0.1:8650/platform/leaderboard?player=P1&board=CgkI9Nk4p8YQEAIQAg");
        EXPECT_EQ(opened[1]["url"], "http://127.0.0.1:8650/platform/achievements?player=P1");
    }
    // The served backend is gone by now, so the fixture's own one is put back before teardown.
    platform::GameBackend::Install(&backend_);
}

class CountryTest : public TestWorld {
protected:
    CountryTest() {
        platform::CreateObject("PlayerData")->AddComponent<PlayerData>();
        platform::GeoLookup::Install(&lookup_);
    }
    // Reachability is shared by the whole process, so it is put back here, which also happens when
    // an assertion ends the test early. The lookup is uninstalled first because it is a member
    // about to be destroyed.
    ~CountryTest() override {
        platform::GeoLookup::Install(nullptr);
        platform::Device::SetInternetReachability(
            platform::Reachability::ReachableViaLocalAreaNetwork);
    }
    // One start of a scene holding the lookup.
    void StartLookup() {
        // A new object for each call gives the component a fresh start. It is destroyed at the
        // end, with one more frame for that to take effect, so no earlier lookup is left running.
        platform::GameObject* o = platform::CreateObject("GeoCountry");
        o->AddComponent<GeoCountry>();
        for (int i = 0; i < 4; ++i) Frame();
        platform::Destroy(o);
        Frame();
    }
    std::string Country() { return PlayerData::Instance()->player.country; }

    FakeGameBackend backend_;
    platform::GeoLookup lookup_{""};
};

// The cases share one player record, so their order matters. The country stays empty through three
// failures, which is why each start asks again; then "VN" is stored as "vn", and the last case
// asks nothing, so "FR" never gets in.
TEST_F(CountryTest, TheCodeIsStoredInLowerCaseOnceAndRetriedWhileEmpty) {
    struct Case {
        const char* what;
        std::function<BackendAnswer()> answer;
        std::string stored;
        std::string logged;
    } cases[] = {
        {"no code",
         [] {
             // The request itself succeeds but carries no country code: nothing is stored and,
             // unlike the two failures below, no error line is expected.
             return BackendAnswer::Success({{"status", "fail"}, {"message", "private range"}});
         },
         "", ""},
        {"server fault", [] { return BackendAnswer::Failure("Internal", "no database", 503); }, "",
         "Internal (503): no database"},
        {"no network", [] { return BackendAnswer::Failure("Unreachable", "no network"); }, "",
         "Unreachable: no network"},
        {"Vietnam",
         [] {
             return BackendAnswer::Success({{"country", "Vietnam"},
                                            {"countryCode", "VN"},
                                            {"regionName", "Hanoi"},
                                            {"lat", 21}});
         },
         "vn", ""},
        // Once a country is stored, later starts ask nothing.
        {"after",
         [] {
             return BackendAnswer::Success({{"countryCode", "FR"}});
         },
         "vn", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        backend_.calls.clear();
        backend_.answer = [&](const FakeGameBackend::CallRecord&) { return c.answer(); };
        // Drops lines left by the previous case, so an error found below was logged by this start.
        LogTexts();
        StartLookup();
        EXPECT_EQ(Country(), c.stored);
        EXPECT_EQ(backend_.Calls("GetCountry").size(), std::string(c.what) == "after" ? 0u : 1u);
        auto logs = LogTexts();
        // The error is looked for among all lines, as the start may log others; an empty
        // expectation checks nothing.
        if (!c.logged.empty()) {
            EXPECT_NE(std::find(logs.begin(), logs.end(), c.logged), logs.end())
                << ::testing::PrintToString(logs);
        }
    }
    EXPECT_EQ(
        platform::Prefs::GetString("PlayerData").find("\"country\":\"vn\"") != std::string::npos,
        true)
        << "the record is saved with it";
}

// Covers two components that read the same reachability: the lookup, which stays quiet when
// offline, and the notice, which hides its object once there is a network of either kind. The
// third case still asks after the second did, so the fake's default answer leaves the country
// empty.
TEST_F(CountryTest, WithoutANetworkNothingIsAskedAndTheNoticeStaysShown) {
    struct Case {
        platform::Reachability reach;
        size_t asked;
        bool noticeShown;
    } cases[] = {{platform::Reachability::NotReachable, 0, true},
                 {platform::Reachability::ReachableViaCarrierDataNetwork, 1, false},
                 {platform::Reachability::ReachableViaLocalAreaNetwork, 1, false}};
    for (const Case& c : cases) {
        backend_.calls.clear();
        platform::Device::SetInternetReachability(c.reach);
        StartLookup();
        EXPECT_EQ(backend_.Calls("GetCountry").size(), c.asked);
        // Made anew for each case, after the reachability is set, so the component starts with the
        // state under test.
        platform::GameObject* notice = platform::CreateObject("OfflineNotice");
        notice->AddComponent<CheckInternet>();
        Frame();
        EXPECT_EQ(notice->activeSelf(), c.noticeShown);
        platform::Destroy(notice);
        Frame();
    }
}

}  // namespace
}  // namespace nebrix::testing
