/*
 * Runs the operator's config and analytics commands straight on the database, with an Api of their
 * own and no HTTP. Each command copies its arguments, takes out --db, checks what is left and only
 * then opens the store, so bad usage never reaches the database. Results go to the caller's file
 * and complaints to stderr. Exceptions from the service calls are caught and become exit code 1.
 */
#include "server/ServiceCommands.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "backend/Api.h"
#include "backend/Store.h"

namespace nebrix::server {

namespace {

constexpr const char* kConfigUsage =
    "usage: nebrix-server config set KEY VALUE | get KEY | unset KEY | list | load FILE"
    " --db URL\n"
    "  load reads a JSON object of KEY: value (texts, numbers or true/false)\n";
constexpr const char* kAnalyticsUsage = "usage: nebrix-server analytics --db URL\n";
// A configuration file is a handful of values; anything far bigger is a mistake.
constexpr std::streamsize kMaxConfigFileBytes = 1 << 20;

// Returns the bad-usage exit code, so a caller can print and leave in one statement.
int Usage(const char* usage, const std::string& message) {
    std::fprintf(stderr, "nebrix-server: %s\n%s", message.c_str(), usage);
    return 2;
}

// Takes "--db URL" out of the arguments; the rest stay in order.
bool TakeDb(std::vector<std::string>& args, std::string& db) {
    // Turns {"set", "--db", "U", "K", "V"} into db "U" and {"set", "K", "V"}, so --db may stand
    // anywhere. A missing --db and one without a value both give false, and only the first is
    // taken.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--db") continue;
        if (i + 1 >= args.size()) return false;
        db = args[i + 1];
        args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
        return true;
    }
    return false;
}

// Prints the reason itself when the store does not open, so callers only test for null and return
// 1. The Api takes over the store.
std::unique_ptr<backend::Api> OpenApi(const std::string& db) {
    std::string error;
    auto store = backend::OpenStore(db, error, 1);
    if (!store) {
        std::fprintf(stderr, "nebrix-server: cannot open the database: %s\n", error.c_str());
        return nullptr;
    }
    return std::make_unique<backend::Api>(std::move(store));
}

// A value as the remote values keep it: a text.
bool AsText(const nlohmann::json& v, std::string& out) {
    // Strings are taken with get because dump() would keep their quotes. The number 42 becomes
    // "42" and true becomes "true"; null, arrays and objects are refused and leave out untouched.
    if (v.is_string())
        out = v.get<std::string>();
    else if (v.is_boolean())
        out = v.get<bool>() ? "true" : "false";
    else if (v.is_number())
        out = v.dump();
    else
        return false;
    return true;
}

// Returns the command's exit code. Exceptions from SetConfig are not caught here but in
// ConfigCommand.
int Load(backend::ServiceApi& services, const std::string& path, std::FILE* out) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "nebrix-server: cannot read %s\n", path.c_str());
        return 1;
    }
    // One byte more than the limit is enough to tell: a file of 1048576 bytes passes, while a
    // larger one fills all 1048577 and is refused without reading the rest.
    std::string text(static_cast<std::size_t>(kMaxConfigFileBytes) + 1, '\0');
    file.read(text.data(), kMaxConfigFileBytes + 1);
    // A file shorter than the buffer ends the read early, which is the normal case; gcount gives
    // the bytes that really came.
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (static_cast<std::streamsize>(text.size()) > kMaxConfigFileBytes) {
        std::fprintf(stderr, "nebrix-server: %s is larger than 1 MiB\n", path.c_str());
        return 1;
    }
    nlohmann::json values = nlohmann::json::parse(text, nullptr, false);
    // An empty file is not valid JSON and ends here too, while {} passes and loads 0 values.
    if (values.is_discarded() || !values.is_object()) {
        std::fprintf(stderr, "nebrix-server: %s is not a JSON object\n", path.c_str());
        return 1;
    }
    // Every value is checked before the first is written, so a bad file changes nothing.
    std::vector<std::pair<std::string, std::string>> parsed;
    for (auto it = values.begin(); it != values.end(); ++it) {
        std::string value;
        if (!AsText(it.value(), value)) {
            std::fprintf(stderr,
                         "nebrix-server: %s: the value of %s must be a text, a number or "
                         "true/false\n",
                         path.c_str(), it.key().c_str());
            return 1;
        }
        parsed.emplace_back(it.key(), value);
    }
    for (const auto& [key, value] : parsed) services.SetConfig(key, value);
    std::fprintf(out, "loaded %zu values\n", parsed.size());
    return 0;
}

}  // namespace

int ConfigCommand(const std::vector<std::string>& input, std::FILE* out) {
    std::vector<std::string> args = input;
    std::string db;
    if (!TakeDb(args, db)) return Usage(kConfigUsage, "--db is required");
    if (args.empty()) return Usage(kConfigUsage, "config needs an action");
    const std::string action = args[0];
    // The argument count each action needs, its own name included: "set KEY VALUE" is 3, "list" is
    // 1. 0 marks an unknown action. A new action must be added both here and in the branches
    // below, where the last else takes whatever is left.
    const std::size_t want = action == "set"                                            ? 3
                             : action == "get" || action == "unset" || action == "load" ? 2
                             : action == "list"                                         ? 1
                                                                                        : 0;
    if (want == 0) return Usage(kConfigUsage, "unknown config action " + action);
    if (args.size() != want) return Usage(kConfigUsage, "wrong arguments for config " + action);
    auto api = OpenApi(db);
    if (!api) return 1;
    backend::ServiceApi& services = api->services();
    try {
        if (action == "set") {
            services.SetConfig(args[1], args[2]);
        } else if (action == "get") {
            auto value = services.GetConfig(args[1]);
            // A missing key prints nothing to out and exits 1, so a script can tell it from a
            // value that is empty.
            if (!value) {
                std::fprintf(stderr, "nebrix-server: no value %s\n", args[1].c_str());
                return 1;
            }
            std::fprintf(out, "%s\n", value->c_str());
        } else if (action == "unset") {
            if (!services.DeleteConfig(args[1])) {
                std::fprintf(stderr, "nebrix-server: no value %s\n", args[1].c_str());
                return 1;
            }
        } else if (action == "list") {
            for (const auto& [key, value] : services.ListConfig())
                std::fprintf(out, "%s=%s\n", key.c_str(), value.c_str());
        } else {
            // Only "load" gets this far, since unknown actions were turned away by the count
            // above.
            return Load(services, args[1], out);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "nebrix-server: config %s: %s\n", action.c_str(), e.what());
        return 1;
    }
    return 0;
}

int AnalyticsCommand(const std::vector<std::string>& input, std::FILE* out) {
    std::vector<std::string> args = input;
    std::string db;
    if (!TakeDb(args, db)) return Usage(kAnalyticsUsage, "--db is required");
    // Once --db is out, nothing may remain; the first leftover is named in the message.
    if (!args.empty()) return Usage(kAnalyticsUsage, "unknown argument " + args[0]);
    auto api = OpenApi(db);
    if (!api) return 1;
    try {
        auto counts = api->services().CountEvents();
        // Starts at the length of the heading "event" and grows to the longest name: with a
        // 13-letter event the column is 13 wide. The * in the formats reads this width as an int,
        // hence the casts.
        std::size_t width = 5;
        for (const auto& c : counts) width = std::max(width, c.name.size());
        std::fprintf(out, "%-10s  %-*s  %8s\n", "day", static_cast<int>(width), "event", "count");
        for (const auto& c : counts)
            std::fprintf(out, "%-10s  %-*s  %8lld\n", c.day.c_str(), static_cast<int>(width),
                         c.name.c_str(), static_cast<long long>(c.count));
        // The empty event name keeps the total under the count column. With no events, only the
        // heading and this row are printed.
        std::fprintf(out, "%-10s  %-*s  %8lld\n", "total", static_cast<int>(width), "",
                     static_cast<long long>(backend::ServiceApi::EventTotal(counts)));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "nebrix-server: analytics: %s\n", e.what());
        return 1;
    }
    return 0;
}

}  // namespace nebrix::server
