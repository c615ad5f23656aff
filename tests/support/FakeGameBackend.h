#pragma once

// A game backend that answers from the test: every call is recorded, and its answer comes from
// `answer` (by default a sign-in that works and an empty success for the rest), delivered on the
// frame thread one frame later like a real one. Installed for the fixture's lifetime.

#include "platform/services/GameBackend.h"

#include <functional>
#include <string>
#include <vector>

namespace nebrix::testing {

class FakeGameBackend : public platform::GameBackend {
public:
    struct CallRecord {
        std::string op, token;
        nlohmann::json body;
    };
    using Answerer = std::function<platform::BackendAnswer(const CallRecord&)>;

    FakeGameBackend() { Install(this); }
    ~FakeGameBackend() override { Install(nullptr); }

    std::string Name() const override { return "fake"; }

    std::vector<CallRecord> calls;
    Answerer answer = [](const CallRecord& c) { return DefaultAnswer(c); };

    static platform::BackendAnswer DefaultAnswer(const CallRecord& c) {
        if (c.op == "LoginWithCustomID")
            return platform::BackendAnswer::Success(
                {{"playerId", "P1"},
                 {"sessionToken", "token-1"},
                 {"newlyCreated", true},
                 {"profile", {{"playerId", "P1"}, {"displayName", nullptr}}}});
        return platform::BackendAnswer::Success(nlohmann::json::object());
    }

    // The calls of one operation, in order.
    std::vector<CallRecord> Calls(const std::string& op) const {
        std::vector<CallRecord> out;
        for (const CallRecord& c : calls)
            if (c.op == op) out.push_back(c);
        return out;
    }

protected:
    void Send(const std::string& op, const std::string& token, nlohmann::json body,
              Deliver deliver) override {
        calls.push_back({op, token, std::move(body)});
        deliver(answer(calls.back()));
    }
};

}  // namespace nebrix::testing
