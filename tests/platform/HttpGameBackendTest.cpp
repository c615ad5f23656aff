/*
 * Runs HttpGameBackend against a local HTTP server on which each path prefix stands for one
 * outcome, such as a good answer, a refusal, a late reply or a reply without a token. A test picks
 * the outcome through the base address it gives the client. Answers come back through callbacks,
 * so the tests alternate short sleeps with frames until one arrives. A successful sign-in must
 * precede calls that carry a token.
 */
#include "platform/services/HttpGameBackend.h"
#include "support/LoopbackServer.h"
#include "support/TestWorld.h"

#include <chrono>
#include <optional>
#include <thread>

namespace nebrix {
namespace {

using platform::BackendAnswer;
using platform::HttpGameBackend;

class HttpGameBackendTest : public testing::TestWorld {
protected:
    HttpGameBackendTest() {
        auto& s = server_.server;
        s.Post("/good/v1/LoginWithCustomID",
               [this](const httplib::Request& q, httplib::Response& r) {
                   lastBody_ = q.body;
                   r.set_content(R"({"playerId":"P9","sessionToken":"tok","newlyCreated":false})",
                                 "application/json");
               });
        s.Post("/good/v1/GetTitleData", [this](const httplib::Request& q, httplib::Response& r) {
            lastToken_ = q.get_header_value("X-Session-Token");
            r.set_content(R"({"data":{}})", "application/json");
        });
        s.Post("/refuses/v1/LoginWithCustomID", [](const httplib::Request&, httplib::Response& r) {
            r.status = 429;
            r.set_content(R"({"error":"Throttled","errorMessage":"later","retryAfterSeconds":3})",
                          "application/json");
        });
        s.Post("/garbage/v1/LoginWithCustomID", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("<html>hello</html>", "text/html");
        });
        s.Post("/slow/v1/LoginWithCustomID", [](const httplib::Request&, httplib::Response& r) {
            // Longer than the 0.4 s limit used by the failure test, so the client gives up before
            // this valid reply is sent.
            std::this_thread::sleep_for(std::chrono::milliseconds(900));
            r.set_content(R"({"playerId":"P9","sessionToken":"tok"})", "application/json");
        });
        s.Post("/notoken/v1/LoginWithCustomID", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(R"({"playerId":"P9"})", "application/json");
        });
        // Started last, so that the routes are in place before a request can arrive.
        server_.Start();
    }

    BackendAnswer Login(HttpGameBackend& b) {
        std::optional<BackendAnswer> got;
        b.LoginWithCustomID("device-1", true, true, [&got](const BackendAnswer& a) { got = a; });
        // 600 rounds of at least 5 ms allow 3 s or more, well beyond the client time limits used
        // here.
        for (int i = 0; i < 600 && !got; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Frame();
        }
        // A non-fatal check, since ASSERT cannot be used in a function that returns a value; the
        // caller then gets a default answer.
        EXPECT_TRUE(got) << "no answer in time";
        return got.value_or(BackendAnswer{});
    }

    testing::LoopbackServer server_;
    std::string lastBody_, lastToken_;
};

TEST_F(HttpGameBackendTest, EveryKindOfFailureIsAnErrorAndLeavesTheClientSignedOut) {
    std::string closed = "http://127.0.0.1:" + std::to_string(testing::ClosedPort());
    // The status is the one the error must carry. It is 0 when no reply came in time, and also for
    // /notoken, whose reply is readable JSON but lacks the token. /garbage and /nothing-here keep
    // their HTTP status although their bodies cannot be used.
    struct Case {
        std::string base;
        const char* code;
        int status;
    } cases[] = {
        {closed, "Unreachable", 0},
        {server_.Url("/slow"), "Timeout", 0},
        {server_.Url("/garbage"), "InvalidResponse", 200},
        {server_.Url("/refuses"), "Throttled", 429},
        {server_.Url("/notoken"), "InvalidResponse", 0},
        {server_.Url("/nothing-here"), "InvalidResponse", 404},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        // A new client for each case, so the signed-out check cannot be affected by an earlier
        // one.
        HttpGameBackend backend(c.base, 0.4);
        BackendAnswer a = Login(backend);
        EXPECT_FALSE(a.ok);
        EXPECT_EQ(a.error.error, c.code) << a.error.GenerateErrorReport();
        EXPECT_EQ(a.error.httpStatus, c.status);
        EXPECT_FALSE(backend.IsClientLoggedIn());
    }
}

TEST_F(HttpGameBackendTest, ASignInSendsItsRequestAndLaterCallsCarryTheToken) {
    // The base ends in a slash here, unlike in the failure cases. The client must still request
    // /good/v1/ with single slashes to reach the handler.
    HttpGameBackend backend(server_.Url("/good/"), 2);
    BackendAnswer a = Login(backend);
    ASSERT_TRUE(a.ok) << a.error.GenerateErrorReport();
    // Compared as parsed JSON, so the order of keys in the body does not matter.
    EXPECT_EQ(nlohmann::json::parse(lastBody_),
              (nlohmann::json{
                  {"customId", "device-1"}, {"createAccount", true}, {"getPlayerProfile", true}}));
    EXPECT_TRUE(backend.IsClientLoggedIn());
    bool done = false;
    backend.GetTitleData([&done](const BackendAnswer&) { done = true; });
    for (int i = 0; i < 400 && !done; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Frame();
    }
    // Stays empty and fails here if the request never reached the server.
    EXPECT_EQ(lastToken_, "tok");
}

}  // namespace
}  // namespace nebrix
