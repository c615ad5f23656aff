/*
 * Runs the embedded backend on a real database file and checks when its daily board starts over.
 * Its answers come from a worker thread, so calls go through Wait, which steps frames until the
 * callback has run and hands the answer back as a return value.
 */
#include "online/EmbeddedGameBackend.h"
#include "support/TestWorld.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

namespace nebrix {
namespace {

class EmbeddedBackendTest : public testing::TestWorld {
protected:
    EmbeddedBackendTest() {
        // The process id and the test name keep parallel runs from sharing a database, and
        // leftovers under the same name are removed first.
        dir_ = std::filesystem::temp_directory_path() /
               ("nebrix-embedded-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~EmbeddedBackendTest() override { std::filesystem::remove_all(dir_); }

    // Runs frames until the answer of one call arrives (bounded: the worker is local).
    platform::BackendAnswer Wait(const std::function<void(platform::BackendCallback)>& call) {
        std::optional<platform::BackendAnswer> answer;
        call([&](const platform::BackendAnswer& a) { answer = a; });
        // Each of the 2000 rounds sleeps at least a millisecond, so the worker gets two seconds or
        // more before the test fails. A Failure answer is then returned, so callers can still read
        // ok.
        for (int i = 0; i < 2000 && !answer; ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(answer.has_value()) << "no answer from the embedded backend";
        return answer.value_or(platform::BackendAnswer::Failure("Timeout", "no answer"));
    }

    std::filesystem::path dir_;
};

TEST_F(EmbeddedBackendTest, TheDailyBoardStartsAfreshAtThePlayersMidnightOfTheGameClock) {
    // Two minutes before midnight, set before the backend is made.
    platform::Clock::SetFixed(*platform::DateTime::ParseIso("2026-12-23T23:58:00"));
    EmbeddedGameBackend backend((dir_ / "backend.sqlite3").string());
    ASSERT_TRUE(
        Wait([&](auto done) { backend.LoginWithCustomID("device-1", true, false, done); }).ok);
    auto send = [&](int value) {
        return Wait([&](auto done) {
            backend.UpdatePlayerStatistics({{"TopStarDaily", value}}, done);
        });
    };
    auto dailyScore = [&]() -> int {
        platform::BackendAnswer a =
            Wait([&](auto done) { backend.GetLeaderboard("TopStarDaily", 0, 10, done); });
        const auto& rows = a.result.at("leaderboard");
        // An empty board reads as 0, since it has no first row to take a value from.
        return rows.empty() ? 0 : rows.at(0).at("statValue").get<int>();
    };
    // Values sent on the same day add up: 2 and then 1 make 3.
    ASSERT_TRUE(send(2).ok);
    ASSERT_TRUE(send(1).ok);
    EXPECT_EQ(dailyScore(), 3);
    // 23:58 plus five minutes is 00:03 on the next day, so the 4 sent next stands alone and does
    // not make 7.
    platform::Clock::Advance(5 * 60);  // past midnight of the game's clock, not of the machine's
    ASSERT_TRUE(send(4).ok);
    EXPECT_EQ(dailyScore(), 4);
}

}  // namespace
}  // namespace nebrix
