// The social sign-in of the game end to end through `nebrix automate`: the desktop way against a
// real nebrix-server, with this test playing the player's browser on the provider's page; the
// embedded way with the in-game form; cancel, sign-out and a device without network.

#include "e2e/AutomateProcess.h"
#include "support/SocialPageClient.h"

#include "backend/Api.h"
#include "backend/Store.h"
#include "server/HttpServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <regex>
#include <sstream>
#include <thread>

namespace nebrix::testing {
namespace {

using nlohmann::json;

// Drives one game process and keeps a record of what it says. Answers pile up in seen_ for the
// search for secrets, and events and log lines in their own lists, so a test can count what
// happened over the whole run.
class Game {
public:
    Game(const std::string& dir, std::vector<std::string> backend)
        : p_(Args(dir, std::move(backend))) {}
    // Bypasses Ask, so the answer is not checked: a test may have sent quit already.
    ~Game() { p_.Ask(R"({"cmd":"quit"})"); }

    json Ask(const json& request) {
        json a = p_.Ask(request.dump());
        EXPECT_EQ(a["ok"], true) << request << " -> " << a;
        // Recorded even when the answer is a refusal, so the later search for secrets covers
        // failures too.
        seen_ += a.dump() + "\n";
        return a;
    }
    json State() { return Ask({{"cmd", "state"}}); }
    void Advance() { Ask({{"cmd", "advance"}, {"seconds", 0.05}}); }
    void Call(const std::string& target, const std::string& op, json args = json::array()) {
        Ask({{"cmd", "call"}, {"target", target}, {"op", op}, {"args", args}});
    }
    // Each round fetches events, tests the state, then moves the game on by 0.05 seconds and
    // sleeps 10 ms. The sleep matters because the server and the browser's part run in real time,
    // not game time. The default 300 rounds are 15 seconds of game time and at least 3 seconds of
    // real time. Running out returns false without recording a failure, so callers have to check.
    template <class Pred>
    bool Until(Pred pred, int tries = 300) {
        for (int i = 0; i < tries; ++i) {
            // Comes before the predicate because many predicates ignore the state and look only at
            // the collected events or logs.
            Drain();
            if (pred(State())) return true;
            Advance();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // With the backend off, reaching the Home scene is enough, since waiting for a sign-in would
    // use up every round. Otherwise the social service must be initialised and the backend player
    // signed in as well.
    bool UntilHome() {
        return Until([](const json& s) {
            if (s["scene"] != "Home") return false;
            if (s["backend"]["service"] == "off") return true;
            return s["social"]["initialized"] == true && s["backend"]["signedIn"] == true;
        });
    }
    // The address the game asked the system browser to open.
    std::string UntilBrowserOpened() {
        std::string url;
        // The last url event wins, and an empty string comes back if none arrives in time. Old
        // events are kept, so a second call in the same run could return the earlier address at
        // once.
        Until([&](const json&) {
            for (const json& e : events)
                if (e["type"] == "url") url = e["url"];
            return !url.empty();
        });
        return url;
    }
    // Appends to the two lists and never clears them, so counts taken from them cover the run
    // since its start.
    void Drain() {
        json answer = Ask({{"cmd", "events"}});
        for (const json& e : answer["events"]) {
            events.push_back(e);
            if (e["type"] == "log") logs.push_back(e["text"]);
        }
    }
    // Compares whole lines, so "email" does not count a longer line that contains the word.
    int Logged(const std::string& text) const {
        return static_cast<int>(std::count(logs.begin(), logs.end(), text));
    }
    // Everything the console has said so far: answers, states, events.
    const std::string& seen() const { return seen_; }

    std::vector<json> events;
    std::vector<std::string> logs;

private:
    static std::vector<std::string> Args(const std::string& dir, std::vector<std::string> extra) {
        std::vector<std::string> a = {"--data-dir", dir,     "--seed",
                                      "7",          "--now", "2026-12-23T10:00:00"};
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    }
    AutomateProcess p_;
    std::string seen_;
};

// A real server on the loopback address, running on a thread of its own for as long as the object
// lives. Tests reach it over HTTP through Url, or look straight into its store with Query.
class BackendServer {
public:
    explicit BackendServer(const std::string& dir) {
        std::string error;
        auto store = backend::OpenStore("sqlite:" + dir + "/server.sqlite3", error, 4);
        EXPECT_TRUE(store) << error;
        api_ = std::make_unique<backend::Api>(std::move(store));
        server::ServerOptions options;
        // Port 0 lets the system pick a free port, so runs do not collide. The real number is
        // known only after Bind, which is why Url asks the server for it.
        options.port = 0;
        options.threads = 8;
        options.log = nullptr;
        server_ = std::make_unique<server::HttpServer>(*api_, options);
        EXPECT_TRUE(server_->Bind(error)) << error;
        // Run occupies its thread until Stop is called, so it cannot run on the test's own thread.
        serving_ = std::async(std::launch::async, [this] { server_->Run(); });
    }
    ~BackendServer() {
        // Stop must come before the wait, or the wait would never end. Waiting here also keeps the
        // server alive until its thread has left Run.
        server_->Stop();
        serving_.wait();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(server_->port()); }
    backend::Rows Query(const std::string& sql) {
        backend::Rows rows;
        api_->store().Transact(backend::TxKind::Read, [&](backend::Tx& tx) { rows = tx.Run(sql); });
        return rows;
    }

private:
    // Members are destroyed in reverse order, so the server goes before the Api it was given by
    // reference. Keep this order.
    std::unique_ptr<backend::Api> api_;
    std::unique_ptr<server::HttpServer> server_;
    std::future<void> serving_;
};

// A missing file gives an empty string, so the search for secrets passes when there is no -wal
// file.
std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A secret of ours is 64 hex digits (tokens, codes); a verifier or state is 43+ base64url.
void ExpectNoSecret(const std::string& where, const std::string& text,
                    const std::vector<std::string>& known) {
    // Finds 64 lowercase hex digits anywhere in the text. The forged code in the browser test, 64
    // times the letter e, matches too, so echoing a refused code would also be caught.
    static const std::regex hex64("[0-9a-f]{64}");
    EXPECT_FALSE(std::regex_search(text, hex64)) << where;
    // Empty entries are skipped because find returns position 0 for an empty string, which would
    // report a leak in any text.
    for (const std::string& k : known)
        if (!k.empty()) {
            EXPECT_EQ(text.find(k), std::string::npos) << where << " holds " << k;
        }
}

TEST(SocialLoginE2ETest, TheBrowserSignInBringsNameAndPictureAndLeavesNoSecretBehind) {
    // Declared before the server and the game, so both have shut down by the time the directories
    // are removed. The game, declared last, quits before its server stops.
    TempDir dir, serverDir;
    BackendServer server(serverDir.path());
    // The public picture address points at this server's graph.
    std::ofstream(dir.path() + "/settings.json") << json{{"graphBase", server.Url() + "/graph"}};
    Game game(dir.path(), {"--backend", server.Url()});
    ASSERT_TRUE(game.UntilHome());
    json before = game.State();
    EXPECT_EQ(before["ui"]["PlayerName.playerName"], "Anonymous");
    EXPECT_EQ(before["ui"]["PlayerAuth.buttonLogin"], true);
    EXPECT_EQ(before["ui"]["WelcomLogin.welcomePopup"], false);

    game.Call("PlayerAuth", "ClickLoginSocial");
    std::string url = game.UntilBrowserOpened();
    // rfind with position 0 can match only at the start, so this asks whether the address begins
    // with the server's authorize page.
    ASSERT_EQ(url.rfind(server.Url() + "/oauth/authorize?", 0), 0u) << url;
    EXPECT_EQ(SocialPageClient::QueryParam(url, "scope"), "public_profile,email");
    EXPECT_EQ(SocialPageClient::QueryParam(url, "code_challenge_method"), "S256");
    std::string redirect = SocialPageClient::QueryParam(url, "redirect_uri");
    // The answer has to come back to this machine, on whatever port the game's listener got.
    ASSERT_TRUE(std::regex_match(redirect, std::regex(R"(http://127\.0\.0\.1:[0-9]+/callback)")))
        << redirect;

    SocialPageClient browser;
    ASSERT_EQ(browser.Open(url).status, 200);
    auto posted = browser.Answer("allow", "Nova Star", 2);
    ASSERT_EQ(posted.status, 303) << posted.html;
    // Code and state are picked out of the redirect before it is followed; both are needed again
    // for the leak checks at the end.
    std::string code = SocialPageClient::QueryParam(posted.location, "code");
    std::string state = SocialPageClient::QueryParam(posted.location, "state");

    // Another sign-in's answer is turned away and the listener keeps waiting for this one.
    std::string forged = redirect + "?code=" + std::string(64, 'e') + "&state=not-this-one";
    // The state value does not belong to this sign-in. The real answer below must still get 200,
    // which shows that the refusal did not use up the listener.
    EXPECT_EQ(SocialPageClient::Follow(forged), 400);
    std::string page;
    EXPECT_EQ(SocialPageClient::Follow(posted.location, &page), 200);
    EXPECT_NE(page.find("You are signed in"), std::string::npos);
    // One answer only: the listener has closed.
    EXPECT_EQ(SocialPageClient::Follow(posted.location), 0);

    ASSERT_TRUE(game.Until([](const json& s) {
        return s["social"]["isGetName"] == true && s["social"]["isGetAvatar"] == true;
    })) << game.State()["social"];
    // The state flags can be set before the log lines arrive, so the logs are awaited separately.
    // The picture line must appear exactly once, while the name line is expected two times or
    // more.
    ASSERT_TRUE(game.Until([&](const json&) {
        return game.Logged("Update player avatar success") == 1 &&
               game.Logged("Success update user name") >= 2;
    }));
    json s = game.State();
    EXPECT_EQ(s["social"]["loggedIn"], true);
    EXPECT_EQ(s["social"]["permissions"], json({"public_profile", "email"}));
    EXPECT_EQ(s["player"]["playerName"], "Nova Star");
    EXPECT_EQ(s["ui"]["PlayerName.playerName"], "Nova Star");
    EXPECT_EQ(s["ui"]["HomeUIController.playerNameTxt"], "Nova Star");
    EXPECT_EQ(s["ui"]["WelcomLogin.welcomeTxt"], "Welcome Nova Star");
    EXPECT_EQ(s["ui"]["WelcomLogin.welcomePopup"], true);
    EXPECT_EQ(s["ui"]["PlayerAuth.buttonLogin"], false);
    // Kept from before the sign-out, for comparison with the logs, the server's tables and the
    // state afterwards.
    std::string userId = s["social"]["userId"];
    std::string avatar = s["social"]["socialAvatar"];
    EXPECT_EQ(avatar.rfind("picture_", 0), 0u);
    for (const char* line :
         {"Login Success", "public_profile", "email", "get avatar success", "Not null avatar"})
        EXPECT_EQ(game.Logged(line), 1) << line;
    EXPECT_EQ(game.Logged(userId), 1);
    // The player id comes from the state read above, so this wait also needs the log to name that
    // same backend player.
    EXPECT_TRUE(game.Until([&](const json&) {
        return game.Logged("User signed in successfully: Nova Star (" +
                           s["backend"]["backendPlayerId"].get<std::string>() + ")") == 1;
    }));

    // The backend has the name, the public picture address and the link to the social user.
    auto players = server.Query("SELECT id, display_name, avatar_url FROM players");
    // The game was already signed in to the backend before the social login. A single row shows
    // that the login was attached to that player instead of creating a second one.
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0].Text(1), "Nova Star");
    EXPECT_EQ(players[0].Text(2),
              server.Url() + "/graph/" + userId + "/picture?width=128&height=128");
    auto links = server.Query("SELECT provider_user_id, player_id FROM social_links");
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].Text(0), userId);
    EXPECT_EQ(links[0].Text(1), players[0].Text(0));

    // Sign-out swaps the buttons back; the name and picture stay for the run.
    game.Call("SocialLoginController", "LogOutSocial");
    // Read without advancing the game, so sign-out has to take effect within the call itself.
    s = game.State();
    EXPECT_EQ(s["social"]["loggedIn"], false);
    EXPECT_EQ(s["social"]["playerName"], "Anonymous");
    EXPECT_EQ(s["ui"]["PlayerAuth.buttonLogin"], true);
    EXPECT_EQ(s["player"]["playerName"], "Nova Star");
    EXPECT_EQ(s["social"]["socialAvatar"], avatar);

    // Fetches the last events while the process can still answer, so that they are part of the
    // text searched below.
    game.Drain();
    game.Ask({{"cmd", "quit"}});
    // The state is no secret (the browser's address bar shows it), so the opened address may.
    ExpectNoSecret("the console", game.seen(), {code});
    // SQLite may still hold recent writes in the -wal file, so searching the main file alone could
    // miss a secret. Here the state counts as a secret too: it may appear in the opened address
    // but must not be stored.
    for (const char* file : {"prefs.sqlite3", "prefs.sqlite3-wal"})
        ExpectNoSecret(file, FileText(std::filesystem::path(dir.path()) / file), {code, state});
}

TEST(SocialLoginE2ETest, ACancelledOrRefusedSignInChangesNothing) {
    struct Case {
        const char* what;
        std::string decision;
    };
    for (const Case& c :
         {Case{"cancel on the page", "cancel"}, Case{"a page left open", "close"}}) {
        SCOPED_TRACE(c.what);
        TempDir dir, serverDir;
        // Each case gets a new server and a new game, so the log counts start from zero and no
        // earlier sign-in is remembered.
        BackendServer server(serverDir.path());
        Game game(dir.path(), {"--backend", server.Url()});
        ASSERT_TRUE(game.UntilHome());
        game.Call("SocialLoginController", "LoginWithSocial");
        std::string url = game.UntilBrowserOpened();
        if (c.decision == "cancel") {
            SocialPageClient browser;
            browser.Open(url);
            // Cancelling on the page still sends the browser back to the game, with an error in
            // place of a code. The listener answers that with 200 and a page of its own.
            auto posted = browser.Answer("cancel", "", 0);
            EXPECT_EQ(SocialPageClient::QueryParam(posted.location, "error"), "access_denied");
            std::string page;
            EXPECT_EQ(SocialPageClient::Follow(posted.location, &page), 200);
            EXPECT_NE(page.find("Sign-in cancelled"), std::string::npos);
        } else {
            // The player starts again without answering the first page: the first one ends.
            game.Call("SocialLoginController", "LoginWithSocial");
        }
        // Exactly one cancel is expected in both cases. For the page left open it belongs to the
        // first sign-in, because the second is still unanswered.
        ASSERT_TRUE(
            game.Until([&](const json&) { return game.Logged("User cancelled login") == 1; }));
        json s = game.State();
        EXPECT_EQ(s["social"]["loggedIn"], false);
        EXPECT_EQ(s["player"]["playerName"], "Anonymous");
        EXPECT_EQ(s["ui"]["PlayerAuth.buttonLogin"], true);
        EXPECT_EQ(game.Logged("Login Success"), 0);
    }
}

// No browser and no separate server take part: the form is filled in through calls on
// SocialLoginForm. One run covers a refused name, a successful sign-in and a cancelled second one.
TEST(SocialLoginE2ETest, TheEmbeddedBackendShowsItsFormInTheGame) {
    TempDir dir;
    Game game(dir.path(), {"--backend", "embedded"});
    ASSERT_TRUE(game.UntilHome());
    game.Call("PlayerAuth", "ClickLoginSocial");
    // The form must be up before its fields are read or set, and it takes some game time to get
    // there.
    ASSERT_TRUE(game.Until([](const json& s) { return s["social"]["waiting"] == true; }));
    json ui = game.State()["ui"];
    EXPECT_EQ(ui["SocialLoginForm.titleTxt"], "Solitaire Nebrix would like to sign you in");
    EXPECT_NE(ui["SocialLoginForm.permissionsTxt"].get<std::string>().find("email"),
              std::string::npos);
    // A blank name is refused on the form, which stays.
    game.Call("SocialLoginForm", "SetName", {"   "});
    game.Call("SocialLoginForm", "ClickAllow");
    // The refusal is visible at once, without advancing the game, and the sign-in goes on waiting
    // for a usable name.
    EXPECT_EQ(game.State()["ui"]["SocialLoginForm.errorTxt"], "Please enter your name.");
    EXPECT_EQ(game.State()["social"]["waiting"], true);

    game.Call("SocialLoginForm", "SetName", {"Vega"});
    game.Call("SocialLoginForm", "ChooseAvatar", {4});
    game.Call("SocialLoginForm", "ClickAllow");
    ASSERT_TRUE(game.Until([](const json& s) {
        return s["social"]["isGetName"] == true && s["social"]["isGetAvatar"] == true;
    }));
    json s = game.State();
    EXPECT_EQ(s["player"]["playerName"], "Vega");
    EXPECT_EQ(s["ui"]["WelcomLogin.welcomeTxt"], "Welcome Vega");
    EXPECT_EQ(s["ui"]["SocialLoginForm.panel"], false) << "the form is still shown";

    // Escape on the form is its Cancel: one "User cancelled login", the name kept.
    game.Call("SocialLoginController", "LogOutSocial");
    // A second sign-in in the same run, so the form has to open again after it was closed by a
    // success.
    game.Call("SocialLoginController", "LoginWithSocial");
    ASSERT_TRUE(game.Until([](const json& st) { return st["social"]["waiting"] == true; }));
    game.Ask({{"cmd", "key"}, {"key", "Escape"}});
    // The first sign-in ended in success and logged no cancel, so the count goes from 0 to exactly
    // 1.
    ASSERT_TRUE(game.Until([&](const json&) { return game.Logged("User cancelled login") == 1; }));
    EXPECT_EQ(game.State()["social"]["loggedIn"], false);
    EXPECT_EQ(game.State()["ui"]["SocialLoginForm.panel"], false);
    EXPECT_EQ(game.State()["popups"], json::array()) << "Escape reached a popup beneath";
    EXPECT_EQ(game.State()["player"]["playerName"], "Vega");
}

TEST(SocialLoginE2ETest, WithoutNetworkTheServiceNeverStartsAndSignInIsCancelled) {
    TempDir dir;
    Game game(dir.path(), {"--backend", "off"});
    ASSERT_TRUE(game.UntilHome());
    // UntilHome fetches events before it reads the state, so lines logged around its last step may
    // still be unread.
    game.Drain();
    EXPECT_EQ(game.Logged("Khoi tao fb loi"), 1);
    game.Call("SocialLoginController", "LoginWithSocial");
    // Without a network the sign-in must still finish: the attempt ends as a cancel instead of
    // leaving the caller waiting.
    ASSERT_TRUE(game.Until([&](const json&) { return game.Logged("User cancelled login") == 1; }));
    EXPECT_EQ(game.State()["ui"]["PlayerName.playerName"], "Anonymous");
}

}  // namespace
}  // namespace nebrix::testing
