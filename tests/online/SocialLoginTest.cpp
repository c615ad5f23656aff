// The social sign-in's rules in the headless world, on a provider that answers from the test: the
// name and picture answers and their failures, the order of the log lines, a forged answer, the
// Home arrival's fetches and the picture view.

#include "backend/OAuthProvider.h"
#include "content/PictureDecoder.h"
#include "foundation/EventManager.h"
#include "online/BackendManager.h"
#include "online/PlayerAvatar.h"
#include "online/SocialLoginController.h"
#include "player/PlayerData.h"
#include "screens/HomeUIController.h"
#include "support/FakeGameBackend.h"
#include "support/TestWorld.h"

#include "platform/EventLog.h"
#include "platform/Pictures.h"
#include "platform/services/SocialLogin.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace nebrix {
namespace {

using platform::SocialReply;
using platform::SocialTransport;

// Answers the page at once and the graph from its fields; counts the graph queries by path.
class FakeTransport : public SocialTransport {
public:
    // The fields below choose the answers, so a test sets them before it signs in. There is no
    // browser and no network behind it.
    std::string Name() const override { return "fake"; }
    bool Available() const override { return true; }
    std::string PrepareRedirect(std::string&) override { return "http://127.0.0.1:1/callback"; }
    // Calls done before returning, so the page step takes no waiting. The state is echoed from the
    // request unless forgeState is set; allow decides between a code and "access_denied". The two
    // are independent, so a forged answer can still carry a code.
    void Authorize(const Query& params, std::function<void(Query, std::string)> done) override {
        Query answer = {{"state", forgeState ? "forged" : params.at("state")}};
        if (allow)
            answer["code"] = std::string(64, 'c');
        else
            answer["error"] = "access_denied";
        done(answer, "");
    }
    void CancelAuthorize() override {}
    // Keeps only the length of the verifier, 0 when the form has none, so a test can tell that one
    // was sent with the code.
    SocialReply Token(const Query& form) override {
        verifierSeen = form.count("code_verifier") ? form.at("code_verifier").size() : 0;
        return {200, "application/json",
                R"({"access_token":")" + std::string(64, 'a') +
                    R"(","user_id":"U7","scope":"public_profile email"})",
                ""};
    }
    // Any path containing "picture" is a picture query and everything else counts as a name query.
    // The counter goes up before pictureOk is looked at, so a refused picture is counted too.
    SocialReply Graph(const std::string& path, const std::string&) override {
        std::lock_guard lock(mutex);
        if (path.find("picture") != std::string::npos) {
            ++pictureQueries;
            if (!pictureOk) return {404, "application/json", "{}", ""};
            return {200, "image/png", backend::OAuthProvider::AvatarPng(1, 128), ""};
        }
        ++nameQueries;
        return {200, "application/json", nameBody, ""};
    }

    bool allow = true, forgeState = false, pictureOk = true;
    std::string nameBody = R"({"id":"U7","name":"Nova"})";
    std::mutex mutex;
    int nameQueries = 0, pictureQueries = 0;
    // Atomic because Token writes it without taking the mutex, while the test reads it from its
    // own thread.
    std::atomic<size_t> verifierSeen{0};
};

class SocialLoginTest : public testing::TestWorld {
protected:
    SocialLoginTest() {
        platform::Pictures::SetDecoder(content::DecodePicture);
        auto transport = std::make_unique<FakeTransport>();
        // The bare pointer is taken before the transport moves into SocialLogin. It stays usable
        // for changing answers as long as social_ lives.
        fake_ = transport.get();
        social_ = std::make_unique<platform::SocialLogin>(std::move(transport), "nebrix-desktop");
        platform::SocialLogin::Install(social_.get());
        platform::CreateObject("PlayerData")->AddComponent<PlayerData>();
        platform::CreateObject("BackendManager")->AddComponent<BackendManager>();
        controller_ =
            platform::CreateObject("SocialLoginController")->AddComponent<SocialLoginController>();
        // Each listener adds to the counter of its own event, so raised_ holds an entry only for
        // events that were raised or that a test has indexed.
        for (GameEvent e : {GameEvent::ChangePlayerAuth, GameEvent::ChangePlayerName,
                            GameEvent::ChangePlayerAvatar})
            EventManager::AddListener(e, Listener{this, "count", [this, e] { ++raised_[e]; }});
        // Start-up work is finished and its log lines are thrown away, so a test sees only what it
        // causes itself.
        Settle();
        platform::EventLog::Drain();
    }
    // The listeners capture this and the installed service is owned by social_, so both are
    // unhooked before the members go.
    ~SocialLoginTest() override {
        EventManager::Clear();
        platform::SocialLogin::Install(nullptr);
    }

    // Frames, with real pauses for the service's worker, until every answer is in (bounded).
    void Settle(int frames = 10) {
        // Runs at least the given number of frames, then goes on only while the service is busy.
        // With 2 ms per pass, the limit of 2000 allows at least 4 s before giving up.
        for (int i = 0; i < 2000 && (i < frames || social_->busy()); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        for (int i = 0; i < 3; ++i) Frame();  // the answers' own follow-ups
    }
    // Reading empties the log, so a test calls this once per case and searches the copy.
    static std::vector<std::string> Logs() {
        std::vector<std::string> out;
        for (const auto& e : platform::EventLog::Drain())
            if (e["type"] == "log") out.push_back(e["text"]);
        return out;
    }
    // Gives the first match, or -1. A missing line would count as earlier than everything in an
    // order check, so the tests rule out -1 for the line expected first.
    static int Index(const std::vector<std::string>& logs, const std::string& line) {
        for (size_t i = 0; i < logs.size(); ++i)
            if (logs[i] == line) return static_cast<int>(i);
        return -1;
    }

    // Members are destroyed from the last to the first, so backend_ outlives social_, and fake_ is
    // never used to free anything.
    testing::FakeGameBackend backend_;
    std::unique_ptr<platform::SocialLogin> social_;
    FakeTransport* fake_ = nullptr;
    SocialLoginController* controller_ = nullptr;
    std::map<GameEvent, int> raised_;
};

// The name and the picture succeed or fail independently. A name counts only when it is text: the
// number 7 leaves "Anonymous" in place, raises no name event and sends no display name to the
// backend.
TEST_F(SocialLoginTest, TheNameAndPictureAnswersAndTheirFailures) {
    struct Case {
        const char* what;
        std::string nameBody;
        bool pictureOk;
        bool nameArrives;
    };
    const Case cases[] = {
        {"both arrive", R"({"id":"U7","name":"Nova"})", true, true},
        {"no name in the answer", R"({"id":"U7"})", true, false},
        {"a name that is no text", R"({"id":"U7","name":7})", false, false},
        {"no picture", R"({"id":"U7","name":"Nova"})", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One controller and one player serve all the cases, so flags, names, pictures, counters
        // and recorded calls are put back first. Otherwise the second case would still see "Nova"
        // from the first.
        PlayerData::Instance()->player.playerName = "Anonymous";
        controller_->isGetName = controller_->isGetAvatar = false;
        controller_->socialAvatar.clear();
        PlayerData::Instance()->playerAvatar.clear();
        raised_.clear();
        backend_.calls.clear();
        fake_->nameBody = c.nameBody;
        fake_->pictureOk = c.pictureOk;
        // Signing out first makes every case go through the whole sign-in again.
        social_->LogOut();
        controller_->LoginWithSocial();
        Settle();
        auto logs = Logs();
        ASSERT_NE(Index(logs, "Login Success"), -1);
        // If "U7" were missing its index would be -1 and this would fail, so it checks presence as
        // well as order.
        EXPECT_LT(Index(logs, "Login Success"), Index(logs, "U7"));
        EXPECT_NE(Index(logs, "public_profile"), -1);
        EXPECT_EQ(raised_[GameEvent::ChangePlayerAuth], 1);
        EXPECT_EQ(fake_->verifierSeen.load(), 64u);

        EXPECT_EQ(controller_->isGetName, c.nameArrives);
        EXPECT_EQ(PlayerData::Instance()->player.playerName, c.nameArrives ? "Nova" : "Anonymous");
        EXPECT_EQ(raised_[GameEvent::ChangePlayerName], c.nameArrives ? 1 : 0);
        auto names = backend_.Calls("UpdateUserTitleDisplayName");
        EXPECT_EQ(names.size(), c.nameArrives ? 1u : 0u);

        // "get avatar success" is written when the query goes out, before any answer.
        int asked = Index(logs, "get avatar success");
        // The picture's outcome is logged in either case, so a line is expected even when the
        // query got a 404.
        int answered = Index(logs, c.pictureOk ? "Not null avatar" : "Null avatar");
        ASSERT_NE(asked, -1);
        ASSERT_NE(answered, -1);
        EXPECT_LT(asked, answered);
        EXPECT_EQ(controller_->isGetAvatar, c.pictureOk);
        EXPECT_EQ(!controller_->socialAvatar.empty(), c.pictureOk);
        // Holds for a failure too: both were cleared above, so both are still empty.
        EXPECT_EQ(PlayerData::Instance()->playerAvatar, controller_->socialAvatar);
        EXPECT_EQ(raised_[GameEvent::ChangePlayerAvatar], c.pictureOk ? 1 : 0);
    }
}

// The first pass is a refusal with the right state. The second has a code but a foreign state, so
// the code must not be used. Both end in the same single log line.
TEST_F(SocialLoginTest, ACancelOrAnAnswerForAnotherSignInIsOneCancelledLogin) {
    for (bool forged : {false, true}) {
        SCOPED_TRACE(forged ? "forged state" : "cancel");
        fake_->allow = forged;
        fake_->forgeState = forged;
        raised_.clear();
        controller_->LoginWithSocial();
        Settle();
        auto logs = Logs();
        EXPECT_EQ(std::count(logs.begin(), logs.end(), "User cancelled login"), 1);
        EXPECT_EQ(Index(logs, "Login Success"), -1);
        EXPECT_FALSE(SocialLoginController::IsLoggedIn());
        // Nothing here indexes raised_ after the clear, so an empty map means that none of the
        // three events was raised.
        EXPECT_TRUE(raised_.empty());
    }
}

TEST_F(SocialLoginTest, HomeFetchesOnlyWhatThisRunHasNotReceived) {
    auto* home = platform::CreateObject("Home")->AddComponent<HomeUIController>();
    Settle(2);
    struct Case {
        const char* what;
        bool signedIn, haveName, havePicture;
        int nameQueries, pictureQueries;
    };
    // Expected queries are one for each item not yet received, and none at all when signed out.
    // With only the name received, that is 0 name queries and 1 picture query.
    const Case cases[] = {
        {"signed out", false, false, false, 0, 0},
        {"nothing received yet", true, false, false, 1, 1},
        {"the name received", true, true, false, 0, 1},
        {"both received", true, true, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fake_->allow = true;
        fake_->forgeState = false;
        social_->LogOut();
        if (c.signedIn) {
            controller_->LoginWithSocial();
            Settle();
        }
        // The sign-in above fetches both items itself, so its flags are overwritten and the
        // counters zeroed afterwards. What is counted then comes from SetPlayerInfor alone.
        controller_->isGetName = c.haveName;
        controller_->isGetAvatar = c.havePicture;
        fake_->nameQueries = fake_->pictureQueries = 0;
        home->SetPlayerInfor();
        Settle();
        EXPECT_EQ(fake_->nameQueries, c.nameQueries);
        EXPECT_EQ(fake_->pictureQueries, c.pictureQueries);
    }
}

TEST_F(SocialLoginTest, ThePictureViewShowsTheBaseUntilAPictureAndKeepsItAfterSignOut) {
    platform::GameObject* obj = platform::CreateObject("Avatar");
    auto* image = obj->AddComponent<platform::Image>();
    auto* view = obj->AddComponent<PlayerAvatar>();
    // Both fields are filled in before the first frame, so the view has its image and base picture
    // when it starts running.
    view->playerAvatar = image;
    view->baseAvatar = "avatar_default";
    Settle(2);
    EXPECT_EQ(image->sprite, "avatar_default");
    controller_->LoginWithSocial();
    Settle();
    ASSERT_FALSE(controller_->socialAvatar.empty());
    EXPECT_EQ(image->sprite, controller_->socialAvatar);
    // Signing out resets the controller's name to "Anonymous", while the picture on screen and the
    // name in PlayerData stay as they were.
    controller_->LogOutSocial();
    Settle(2);
    EXPECT_EQ(image->sprite, controller_->socialAvatar);
    EXPECT_EQ(controller_->playerName, "Anonymous");
    EXPECT_EQ(PlayerData::Instance()->player.playerName, "Nova");
}

}  // namespace
}  // namespace nebrix
