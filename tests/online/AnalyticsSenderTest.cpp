// The analytics queue on its way to the backend: in order, in batches, each event marked sent
// only once the backend has it, retried with growing pauses.

#include "support/FakeGameBackend.h"
#include "support/TestWorld.h"

#include "platform/services/AnalyticsSender.h"

namespace nebrix {
namespace {

using platform::AnalyticsSender;
using platform::BackendAnswer;
using testing::FakeGameBackend;

class AnalyticsSenderTest : public testing::TestWorld {
protected:
    AnalyticsSenderTest() { store_.OpenInMemory(); }
    void SignIn() {
        backend_.LoginWithCustomID("device", true, false, nullptr);
        Frame();
    }
    void Log(const std::string& name) {
        store_.LogEvent(name);
        sender_.Wake(platform::Time::unscaledTime);
    }
    // Steps frames, calling the sender as the analytics manager does every frame.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += platform::Time::kFrameStep) {
            sender_.Update(platform::Time::unscaledTime);
            Frame();
        }
    }
    std::vector<std::vector<std::string>> Batches() {
        std::vector<std::vector<std::string>> out;
        for (const auto& c : backend_.Calls("WriteEvents")) {
            std::vector<std::string> names;
            for (const auto& e : c.body["events"]) names.push_back(e["name"]);
            out.push_back(names);
        }
        return out;
    }

    FakeGameBackend backend_;
    platform::AnalyticsStore store_;
    AnalyticsSender sender_{store_};
};

TEST_F(AnalyticsSenderTest, EventsWaitForTheSignInThenGoOnceInOrder) {
    Log("Level_1_win");
    Log("AdsInterShow");
    Run(3);
    EXPECT_TRUE(Batches().empty()) << "nothing goes before the sign-in";
    SignIn();
    Run(0.5);
    Log("Level_2_lose");
    Run(2);
    // What waited goes at the sign-in; what comes later gathers for a second first.
    ASSERT_EQ(Batches(), (std::vector<std::vector<std::string>>{{"Level_1_win", "AdsInterShow"},
                                                                {"Level_2_lose"}}));
    auto call = backend_.Calls("WriteEvents")[0];
    EXPECT_EQ(call.body["source"], store_.Source());
    EXPECT_EQ(call.body["events"][0]["id"], 1);
    EXPECT_EQ(call.body["events"][0]["localTime"], "2026-12-23T10:00:00");
    EXPECT_TRUE(store_.Pending().empty());
    Run(10);
    EXPECT_EQ(Batches().size(), 2u) << "sent once";
}

TEST_F(AnalyticsSenderTest, ABigQueueGoesInBatchesOfAHundred) {
    for (int i = 0; i < 230; ++i) Log("E" + std::to_string(i));
    SignIn();
    Run(2);
    auto batches = Batches();
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].size(), 100u);
    EXPECT_EQ(batches[2].size(), 30u);
    EXPECT_EQ(batches[1].front(), "E100");
    EXPECT_EQ(sender_.figures(0).sent, 230);
}

TEST_F(AnalyticsSenderTest, AFailedBatchIsRetriedWithGrowingPausesAndARefusedOneIsDropped) {
    int failures = 2;
    int status = 503;
    backend_.answer = [&](const FakeGameBackend::CallRecord& c) {
        if (c.op == "WriteEvents" && failures > 0) {
            --failures;
            return BackendAnswer::Failure("Internal", "down", status);
        }
        return FakeGameBackend::DefaultAnswer(c);
    };
    SignIn();
    Log("Level_1_win");
    Run(1.5);
    EXPECT_EQ(Batches().size(), 1u);
    EXPECT_EQ(store_.Pending().size(), 1u) << "kept until the backend has it";
    Run(4.5);  // the first retry 5 s after the failure
    EXPECT_EQ(Batches().size(), 2u);
    Run(8);  // the next 10 s after the second
    EXPECT_EQ(Batches().size(), 2u);
    Run(2);
    EXPECT_EQ(Batches().size(), 3u);
    EXPECT_TRUE(store_.Pending().empty());

    // A batch the backend can never take is dropped, so the queue moves on.
    failures = 1;
    status = 400;
    Log("Bad");
    Log("Good");
    Run(1.5);
    EXPECT_TRUE(store_.Pending().empty());
    EXPECT_EQ(Batches().size(), 4u);
}

}  // namespace
}  // namespace nebrix
