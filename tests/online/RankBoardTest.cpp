/*
 * Opens the rank popup in the real Home scene and checks what its boards ask the backend for and
 * what their rows show. The fake answers a leaderboard query from board_ and a record query for
 * each listed player, and tests change those answers before the board concerned is first viewed,
 * since a board asks once. Filling a board takes several frames because the list has to arrive
 * before its players' records can be asked for. A second fixture fails the sign-in to check the
 * signed-out case.
 */
#include "online/BackendManager.h"
#include "online/RankController.h"
#include "online/RankItem.h"
#include "online/RankTabController.h"
#include "scenes/Scenes.h"
#include "screens/Popup.h"
#include "support/FakeGameBackend.h"
#include "support/TestWorld.h"

#include "platform/CanvasGroup.h"
#include "platform/EventLog.h"
#include "platform/SceneManager.h"

#include <string>
#include <vector>

namespace nebrix {
namespace {

using platform::BackendAnswer;
using testing::FakeGameBackend;
using json = nlohmann::json;

// A board of `count` players P1, P2, ... with falling scores; each has a record copy with its
// level and gold, except where `noRecord` says.
json Board(int count, const json& names = json::array()) {
    json list = json::array();
    // Positions count from 0 while player ids count from 1: the third entry has position 2, id P3
    // and score 98.
    for (int i = 0; i < count; ++i) {
        json e = {{"position", i},
                  {"playerId", "P" + std::to_string(i + 1)},
                  {"statValue", 100 - i},
                  {"profile", json::object()}};
        // A null name, or a list shorter than the board, leaves displayName out altogether, which
        // is how a player without a name is made.
        if (i < static_cast<int>(names.size()) && !names[i].is_null()) e["displayName"] = names[i];
        list.push_back(e);
    }
    return {{"leaderboard", list}};
}

class RankBoardTest : public testing::TestWorld {
protected:
    RankBoardTest() {
        // Captures the fixture and reads board_ and noRecord_ when a call is answered, so a test
        // can still change them after this constructor has run.
        backend_.answer = [this](const FakeGameBackend::CallRecord& c) {
            if (c.op == "GetLeaderboard") return BackendAnswer::Success(board_);
            if (c.op == "GetUserData") {
                std::string id = c.body.value("playerId", "");
                if (id == noRecord_) return BackendAnswer::Success({{"data", json::object()}});
                // The gold depends on the length of the id: "P1" has two characters and gives
                // 1002, while "P10" would give 1003.
                std::string record = json{{"gold", 1000 + id.size()}, {"level", 5}}.dump();
                return BackendAnswer::Success(
                    {{"data", {{"PlayerData", {{"value", record}, {"permission", "Public"}}}}}});
            }
            return FakeGameBackend::DefaultAnswer(c);
        };
        RegisterAllScenes();
        QuestsDrawnToday();
        engine().scenes().SwitchNow("Home");
        // Lets the sign-in and the scene's start finish; their log lines are then dropped so that
        // tests compare their own.
        for (int i = 0; i < 10; ++i) Frame();
        platform::EventLog::Drain();
    }

    // Opening the popup also brings up its first board, and the frames let that board send its
    // query and get the answer.
    void OpenRank() {
        Popup::Instance()->OpenPopup(PopupName::RANK);
        Frame();
        Frame();
        Frame();
    }
    std::vector<RankController*> Boards() {
        return engine().FindObjectsOfType<RankController>(true);
    }
    // Finds a board by its type, also before its tab has been clicked, as the daily board is
    // looked up below.
    RankController* BoardOf(LeaderTopType type) {
        for (RankController* b : Boards())
            if (b->leaderTopType == type) return b;
        return nullptr;
    }
    static std::vector<std::string> Logs() {
        std::vector<std::string> out;
        for (const auto& e : platform::EventLog::Drain())
            if (e["type"] == "log") out.push_back(e["text"]);
        return out;
    }

    FakeGameBackend backend_;
    json board_ = Board(0);
    std::string noRecord_;
};

// The popup opens on the all-time board, then tabs 1 and 2 show the monthly and daily ones, which
// gives the order of the three queries. Going back to tabs 0 and 1 must add none.
TEST_F(RankBoardTest, EachBoardAsksForItsStatisticOnceOnFirstViewOnly) {
    OpenRank();
    auto* tabs = platform::FindObjectOfType<RankTabController>();
    ASSERT_TRUE(tabs);
    tabs->ClickTab(1);
    Frame();
    tabs->ClickTab(2);
    Frame();
    tabs->ClickTab(0);
    tabs->ClickTab(1);
    Frame();
    Frame();
    auto asked = backend_.Calls("GetLeaderboard");
    ASSERT_EQ(asked.size(), 3u);
    // The all-time board asks for as many entries as it has rows; the other two ask for a fixed
    // 10.
    int rows = static_cast<int>(BoardOf(LeaderTopType::Manualy)->listRankItem.size());
    struct Expect {
        const char* statistic;
        int max;
    } expected[] = {{"Top Star", rows}, {"TopStarMonthly", 10}, {"TopStarDaily", 10}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(asked[i].body["statisticName"], expected[i].statistic);
        EXPECT_EQ(asked[i].body["startPosition"], 0);
        EXPECT_EQ(asked[i].body["maxResultsCount"], expected[i].max);
        EXPECT_EQ(asked[i].body["profileConstraints"]["showDisplayName"], true);
        EXPECT_EQ(asked[i].body["profileConstraints"]["showAvatarUrl"], true);
    }
    // Only the selected tab is seen and touched; the others keep their rows.
    auto* shown = tabs->rankContent[1]->GetComponent<platform::CanvasGroup>();
    // Tab 1 was clicked last, so tab 0 is the hidden one. It is made transparent and closed to
    // input while its object stays active.
    auto* hidden = tabs->rankContent[0]->GetComponent<platform::CanvasGroup>();
    EXPECT_EQ(shown->alpha, 1);
    EXPECT_TRUE(shown->blocksRaycasts);
    EXPECT_EQ(hidden->alpha, 0);
    EXPECT_FALSE(hidden->interactable);
    EXPECT_FALSE(hidden->blocksRaycasts);
    EXPECT_TRUE(tabs->rankContent[0]->activeSelf());
}

TEST_F(RankBoardTest, RowsShowNameScoreRankAndTheListedPlayersOwnRecord) {
    // Gives four names for five players. P2 has none, P3 is literally "Anonymous" and P5 is past
    // the end of the list; all three are shown as "Anonymous_" plus their id.
    board_ = Board(5, {"Vega", nullptr, "Anonymous", "Orion"});
    // P4 gets an empty data object, so its level and gold show a dash while its name and score
    // still come from the leaderboard entry.
    noRecord_ = "P4";
    OpenRank();
    Frame();
    const auto& rows = BoardOf(LeaderTopType::Manualy)->listRankItem;
    struct Row {
        const char* name;
        const char* score;
        bool rankShown;
        const char* level;
        const char* gold;
    } expected[] = {{"Vega", "100", false, "5", "1002"},
                    {"Anonymous_P2", "99", false, "5", "1002"},
                    {"Anonymous_P3", "98", false, "5", "1002"},
                    {"Orion", "97", true, "-", "-"},
                    {"Anonymous_P5", "96", true, "5", "1002"}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        RankItem* r = rows[i].get();
        EXPECT_TRUE(r->gameObject()->activeSelf());
        EXPECT_EQ(r->playerName->text, expected[i].name);
        EXPECT_EQ(r->playerScore->text, expected[i].score);
        // The rank text is filled in for every listed player, but on the first three rows its
        // object is switched off.
        EXPECT_EQ(r->rankTxt->text, std::to_string(i + 1));
        EXPECT_EQ(r->rankTxt->gameObject()->activeSelf(), expected[i].rankShown);
        EXPECT_EQ(r->playerLevel->text, expected[i].level);
        EXPECT_EQ(r->playerGold->text, expected[i].gold);
    }
    EXPECT_FALSE(rows[5]->gameObject()->activeSelf()) << "rows past the board stay as authored";
}

TEST_F(RankBoardTest, EntriesPastTheLastRowOrWithoutAProfileAreSkippedWithTheLogLine) {
    OpenRank();
    auto* tabs = platform::FindObjectOfType<RankTabController>();
    RankController* daily = BoardOf(LeaderTopType::Daily);
    size_t rows = daily->listRankItem.size();
    // Two entries more than there are rows. The daily board has not been viewed yet, so it will
    // receive this list when its tab is clicked.
    board_ = Board(static_cast<int>(rows) + 2);
    board_["leaderboard"][1].erase("profile");
    Logs();
    tabs->ClickTab(2);
    Frame();
    Frame();
    std::vector<std::string> logs = Logs();
    // Three lines: two for the entries past the last row and one for the entry without a profile.
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "Loi trong qua trinh setup"), 3);
    // A skipped entry leaves its own row hidden and does not shift the others: the third entry
    // still fills the third row.
    EXPECT_FALSE(daily->listRankItem[1]->gameObject()->activeSelf());
    EXPECT_EQ(daily->listRankItem[2]->playerName->text, "Anonymous_P3");
    // The last row shows the entry at index rows - 1, so with 10 rows its score is 100 - 9 = 91.
    EXPECT_EQ(daily->listRankItem[rows - 1]->playerScore->text, std::to_string(100 - rows + 1));
}

TEST_F(RankBoardTest, AFailedQueryLeavesTheBoardAsAuthoredAndLogsTheError) {
    // Replaces the fixture's answers after the sign-in has succeeded, so the leaderboard query is
    // what fails.
    backend_.answer = [](const FakeGameBackend::CallRecord& c) {
        if (c.op == "GetLeaderboard") return BackendAnswer::Failure("Throttled", "slow down", 429);
        return FakeGameBackend::DefaultAnswer(c);
    };
    OpenRank();
    EXPECT_EQ(Logs(), std::vector<std::string>{"Throttled (429): slow down"});
    for (const auto& row : BoardOf(LeaderTopType::Manualy)->listRankItem)
        EXPECT_FALSE(row->gameObject()->activeSelf());
}

// The failing answer is set before Home loads, so the sign-in itself fails and the boards open
// without a session.
class SignedOutRankBoardTest : public testing::TestWorld {
protected:
    SignedOutRankBoardTest() {
        backend_.answer = [](const FakeGameBackend::CallRecord&) {
            return BackendAnswer::Failure("Unreachable", "no network");
        };
        RegisterAllScenes();
        QuestsDrawnToday();
        engine().scenes().SwitchNow("Home");
        for (int i = 0; i < 10; ++i) Frame();
        platform::EventLog::Drain();
    }
    FakeGameBackend backend_;
};

TEST_F(SignedOutRankBoardTest, BoardsSayNotSignedInAndAskNothing) {
    Popup::Instance()->OpenPopup(PopupName::RANK);
    Frame();
    Frame();
    std::vector<std::string> logs;
    for (const auto& e : platform::EventLog::Drain())
        if (e["type"] == "log") logs.push_back(e["text"]);
    // One line, not three: a board checks the sign-in when it is first viewed, and just the first
    // tab has been shown.
    EXPECT_EQ(logs, std::vector<std::string>{"chua login"});
    // The single call is the sign-in tried at start-up; opening the popup adds nothing to it.
    EXPECT_EQ(backend_.calls.size(), 1u);
}

}  // namespace
}  // namespace nebrix
