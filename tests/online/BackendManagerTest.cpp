/*
 * Drives the backend manager against a fake backend and checks which calls go out, in what order,
 * and what is logged about them. Answers arrive on later frames, so a test makes its calls, steps
 * frames, then reads the recorded calls and the drained event log. The sign-in's answer sets off
 * the record upload and the name update, so player data that should be in them is set before
 * StartManager. The last fixture runs the real scenes instead and counts uploads across a scene
 * change.
 */
#include "online/BackendManager.h"
#include "scenes/Scenes.h"
#include "support/FakeGameBackend.h"
#include "support/TestWorld.h"

#include "platform/Device.h"
#include "platform/EventLog.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "player/PlayerData.h"
#include "player/PlayerRecord.h"

#include <string>
#include <utility>
#include <vector>

namespace nebrix {
namespace {

using platform::BackendAnswer;
using testing::FakeGameBackend;

class BackendManagerTest : public testing::TestWorld {
protected:
    // The record has to exist before the manager, since tests change it first and the manager
    // uploads it once signed in.
    BackendManagerTest() { platform::CreateObject("PlayerData")->AddComponent<PlayerData>(); }

    // Makes the manager and runs the frames its sign-in needs.
    BackendManager* StartManager() {
        auto* m = platform::CreateObject("BackendManager")->AddComponent<BackendManager>();
        Frame();  // start: the sign-in goes out
        Frame();  // its answer arrives: the record and the name go out
        Frame();  // and are answered
        return m;
    }
    // Reading drains the log, so a bare call to this throws away what earlier steps logged and the
    // next call sees new lines alone.
    static std::vector<std::pair<std::string, std::string>> Logs() {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& e : platform::EventLog::Drain())
            if (e["type"] == "log") out.emplace_back(e["level"], e["text"]);
        return out;
    }
    static std::vector<std::string> Texts() {
        std::vector<std::string> out;
        for (auto& [level, text] : Logs()) out.push_back(text);
        return out;
    }
    PlayerData& Data() { return *PlayerData::Instance(); }

    FakeGameBackend backend_;
};

TEST_F(BackendManagerTest, SignInUploadsTheRecordAndNamesThePlayer) {
    Data().player.gold = 1234;
    Data().player.level = 7;
    BackendManager* m = StartManager();

    auto login = backend_.Calls("LoginWithCustomID");
    ASSERT_EQ(login.size(), 1u);
    EXPECT_EQ(login[0].body["customId"], platform::Device::UniqueIdentifier());
    EXPECT_EQ(login[0].body["createAccount"], true);
    EXPECT_EQ(login[0].body["getPlayerProfile"], true);
    EXPECT_TRUE(BackendManager::IsSignedIn());
    EXPECT_EQ(m->backendPlayerId, "P1");

    auto upload = backend_.Calls("UpdateUserData");
    ASSERT_EQ(upload.size(), 1u);
    EXPECT_EQ(upload[0].token, "token-1");
    EXPECT_EQ(upload[0].body["permission"], "Public");
    const auto& data = upload[0].body["data"];
    // Gold and level travel as strings beside the full record: the number 1234 is sent as "1234".
    EXPECT_EQ(data["Gold"], "1234");
    EXPECT_EQ(data["Level"], "7");
    ParseReport report;
    // The uploaded record is parsed and written out again before the comparison, so a field lost
    // on the way through the parser would show up as a difference.
    MPlayer back = ParsePlayerRecord(data["PlayerData"].get<std::string>(), &report);
    EXPECT_FALSE(report.badJson);
    EXPECT_EQ(SerializePlayerRecord(back), Data().ReturnPlayerDataJson());

    auto name = backend_.Calls("UpdateUserTitleDisplayName");
    ASSERT_EQ(name.size(), 1u);
    EXPECT_EQ(name[0].body["displayName"], "Anonymous");

    EXPECT_EQ(Texts(),
              (std::vector<std::string>{"Login success/ Acount Create", "Login success",
                                        "Name player: Anonymous", "Profile !=nul",
                                        "Update Player Data Success", "Success update user name"}));
}

TEST_F(BackendManagerTest, AFailedSignInIsLoggedOnceAndEveryLaterCallIsSkipped) {
    backend_.answer = [](const FakeGameBackend::CallRecord&) {
        return BackendAnswer::Failure("Unreachable", "no network");
    };
    BackendManager* m = StartManager();
    // Texts drains the log, so the empty check at the end of the test covers just the calls made
    // after the failed sign-in.
    EXPECT_EQ(Texts(), std::vector<std::string>{"Error when login/create acount"});
    EXPECT_FALSE(BackendManager::IsSignedIn());

    m->SendPlayerData();
    m->UpdatePlayerDisplayName();
    m->UpdatePlayerDisplayName("Neo");
    // Gives the avatar call a user id to build its address from, so a missing id cannot be why
    // nothing is sent.
    m->socialUserId = "42";
    m->UpdatePlayerAvatar();
    m->GetPlayerData();
    m->SendStarLeaderBoard(5);
    m->SendLeaderBoardDaily(1);
    m->SendLeaderBoardMonthly(1);
    m->SendLeaderBoardWatchAds();
    // A saved star change reports statistics by itself when signed in, so this covers the indirect
    // way to the backend as well as the direct calls above.
    Data().ChangePlayerStar(3, true);
    Frame();
    EXPECT_EQ(backend_.calls.size(), 1u) << "only the sign-in ever went out";
    EXPECT_TRUE(Texts().empty());
}

TEST_F(BackendManagerTest, WithoutAnyServiceTheSignInFailsTheSameWay) {
    // Takes the fake out, so the error line has to appear without any backend answering.
    platform::GameBackend::Install(nullptr);
    StartManager();
    EXPECT_EQ(Texts(), std::vector<std::string>{"Error when login/create acount"});
}

// From 40 stars, a saved change of 2 sends the new total 42 to "Top Star" and the bare change 2 to
// the daily and monthly statistics. The unsaved change of 5 adds no call, which keeps the count at
// three.
TEST_F(BackendManagerTest, SavedStarChangesSendTheTotalThenTheChangeTwice) {
    StartManager();
    Data().player.star = 40;
    // Start-up has made its own calls and log lines; both are cleared so the counts below belong
    // to the star changes.
    backend_.calls.clear();
    Logs();

    Data().ChangePlayerStar(2, true);
    Data().ChangePlayerStar(5, false);  // not saved: not reported
    Frame();
    auto stats = backend_.Calls("UpdatePlayerStatistics");
    ASSERT_EQ(stats.size(), 3u);
    std::vector<std::pair<std::string, int>> sent;
    for (const auto& c : stats) {
        // Each statistic goes in its own request, which is why one saved change gives three calls
        // and three success lines.
        ASSERT_EQ(c.body["statistics"].size(), 1u);
        sent.emplace_back(c.body["statistics"][0]["statisticName"],
                          c.body["statistics"][0]["value"]);
    }
    EXPECT_EQ(sent, (std::vector<std::pair<std::string, int>>{
                        {"Top Star", 42}, {"TopStarDaily", 2}, {"TopStarMonthly", 2}}));
    EXPECT_EQ(Texts(), std::vector<std::string>(3, "Update leaderboard success"));

    BackendManager::Instance()->SendLeaderBoardWatchAds();
    Frame();
    auto ads = backend_.Calls("UpdatePlayerStatistics").back().body["statistics"][0];
    EXPECT_EQ(ads["statisticName"], "TopWatchAds");
    EXPECT_EQ(ads["value"], 1);
}

TEST_F(BackendManagerTest, RefusedWritesGoToTheErrorLogAndChangeNothingLocally) {
    StartManager();
    Logs();
    // Set after StartManager, so the sign-in succeeds and the writes are what gets refused.
    backend_.answer = [](const FakeGameBackend::CallRecord&) {
        return BackendAnswer::Failure("InvalidRequest", "displayName is too long", 400);
    };
    BackendManager::Instance()->UpdatePlayerDisplayName("A very long name");
    BackendManager::Instance()->SendStarLeaderBoard(3);
    BackendManager::Instance()->SendPlayerData();
    Frame();
    auto logs = Logs();
    // Three refused writes give four lines: one plain line first, then an error line per write,
    // built from the code, the status in brackets and the message.
    ASSERT_EQ(logs.size(), 4u);
    EXPECT_EQ(logs[0], (std::pair<std::string, std::string>{"log", "Update faild"}));
    for (size_t i = 1; i < logs.size(); ++i) {
        EXPECT_EQ(logs[i].first, "error");
        EXPECT_EQ(logs[i].second, "InvalidRequest (400): displayName is too long");
    }
    // The refused name must not reach the local record, which keeps the name it had at the
    // sign-in.
    EXPECT_EQ(Data().player.playerName, "Anonymous");
}

TEST_F(BackendManagerTest, TheAvatarAddressIsTheGraphBaseTheUserAndThePictureQuery) {
    // The base comes from the settings and has no trailing slash; the address adds a slash, the
    // user id and the fixed picture query.
    platform::Settings::Set("graphBase", "http://127.0.0.1:8765/graph");
    BackendManager* m = StartManager();
    m->socialUserId = "10203";
    m->UpdatePlayerAvatar();
    Frame();
    auto sent = backend_.Calls("UpdateAvatarUrl");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body["imageUrl"],
              "http://127.0.0.1:8765/graph/10203/picture?width=128&height=128");
    EXPECT_EQ(Texts().back(), "Update player avatar success");
}

// Input is UTF-16 units and output is UTF-8 bytes. In the fourth case 0xE9 opens a three-byte
// sequence that nothing follows, so it comes out as the replacement character U+FFFD, the bytes EF
// BF BD.
TEST(DecodeFromUtf8, TakesTheLowByteOfEachCharacterAndDecodesThemAsUtf8) {
    struct Case {
        std::u16string in;
        std::string out;
    } cases[] = {
        {u"Anonymous", "Anonymous"},
        // UTF-8 bytes carried one per character come back as the text they spell.
        {{u'Z', u'o', 0xC3, 0xAB}, "Zo\xC3\xAB"},
        // Above 255 only the low byte counts: U+0141 is 0x41, 'A'.
        {{0x0141, u'b'}, "Ab"},
        // A lone high byte is not UTF-8.
        {{u'a', 0xE9}, "a\xEF\xBF\xBD"},
        {u"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(BackendManager::DecodeFromUtf8(c.in), c.out);
}

// The name mixes one-byte, two-byte and three-byte characters. The last one is U+540D, whose low
// byte is 0x0D, so cutting it to its low byte as a single unit would lose it; the bytes sent must
// equal the bytes stored.
TEST_F(BackendManagerTest, ANameOutsideAsciiReachesTheBackendAsItIsSpelled) {
    Data().player.playerName = "Zo\xC3\xAB \xE5\x90\x8D";
    StartManager();
    auto name = backend_.Calls("UpdateUserTitleDisplayName");
    ASSERT_EQ(name.size(), 1u);
    EXPECT_EQ(name[0].body["displayName"], "Zo\xC3\xAB \xE5\x90\x8D");
}

}  // namespace
}  // namespace nebrix

namespace nebrix {
namespace {

// Makes no PlayerData of its own: the record is first used after the startup scene has run.
class HomeArrivalTest : public testing::TestWorld {
protected:
    testing::FakeGameBackend backend_;
};

TEST_F(HomeArrivalTest, EveryArrivalInHomeUploadsTheRecordAgainAndSignsInOnlyOnce) {
    RegisterAllScenes();
    engine().scenes().SwitchNow(kStartupScene);
    for (int i = 0; i < 30; ++i) Frame();
    ASSERT_EQ(engine().scenes().ActiveSceneName(), "Home");
    // Start-up uploads too, so the count so far is taken as the base and the round trip must add
    // exactly one.
    size_t uploads = backend_.Calls("UpdateUserData").size();
    PlayerData::Instance()->ChangePlayerGold(500, true);
    // One trip out of Home and back. Two scenes load but a single upload is expected, so entering
    // Game must not send the record.
    for (const char* scene : {"Game", "Home"}) {
        platform::LoadScene(scene);
        for (int i = 0; i < 10; ++i) Frame();
    }
    auto sent = backend_.Calls("UpdateUserData");
    ASSERT_EQ(sent.size(), uploads + 1);
    // The upload carries the 500 gold added while in Home, on top of a starting 10000.
    EXPECT_EQ(sent.back().body["data"]["Gold"], "10500");
    EXPECT_EQ(backend_.Calls("LoginWithCustomID").size(), 1u);
}

}  // namespace
}  // namespace nebrix
