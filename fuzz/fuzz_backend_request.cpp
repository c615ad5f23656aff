// Request bodies from the network: whatever arrives, the backend answers with a client error or a
// result, never an internal failure.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "backend/Api.h"

using nebrix::backend::Api;

namespace {

// Every input in a process shares this one backend and session, so data stored by one input is
// still there for the next.
struct World {
    std::unique_ptr<Api> api;
    std::string token;
};

// The static local builds the world on the first call only. Later inputs skip the database setup
// and the login, which keeps each run cheap.
World& TheWorld() {
    static World world = [] {
        World w;
        // The process id in the name keeps fuzzers running side by side out of each other's
        // database.
        auto path = std::filesystem::temp_directory_path() /
                    ("nebrix-fuzz-backend-" + std::to_string(getpid()) + ".sqlite3");
        // A file left by an earlier process with the same id would bring old accounts into this
        // run.
        std::filesystem::remove(path);
        std::string error;
        auto store = nebrix::backend::OpenStore("sqlite:" + path.string(), error, 1);
        if (!store) std::abort();
        w.api = std::make_unique<Api>(std::move(store));
        auto login = w.api->Handle(
            {"LoginWithCustomID", "", {{"customId", "fuzz"}, {"createAccount", true}}, ""});
        w.token = login.body.value("sessionToken", "");
        return w;
    }();
    return world;
}

// The first input byte indexes this list, so reordering or adding names changes which operation a
// saved input reaches.
const char* const kOps[] = {"LoginWithCustomID",
                            "UpdateUserData",
                            "GetUserData",
                            "GetTitleData",
                            "UpdateUserTitleDisplayName",
                            "UpdateAvatarUrl",
                            "UpdatePlayerStatistics",
                            "GetLeaderboard",
                            "GetLeaderboardAroundPlayer"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    World& w = TheWorld();
    // With nine names, byte 10 gives 10 % 9 = 1, which is UpdateUserData.
    const char* op = kOps[data[0] % std::size(kOps)];
    // The false argument turns off exceptions: malformed text, or no text after the first byte,
    // comes back as a discarded value.
    auto body = nlohmann::json::parse(data + 1, data + size, nullptr, false);
    if (body.is_discarded()) return 0;
    auto answer = w.api->Handle({op, w.token, body, "fuzz"});
    if (answer.status >= 500) std::abort();
    // Every answer must be writable as the JSON the server sends.
    (void)answer.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
    return 0;
}
