// Settings: the values the implementer supplies (addresses, keys, identifiers, access code).
//
// Contract:
// - Load(assetsDir, dataDir) reads "<assetsDir>/config/settings.json", then lets
//   "<dataDir>/settings.json" (optional) replace values key by key. A file that is not a JSON
//   object is logged as a warning and skipped; what was read from the other one stays. So is one
//   that is not a regular file, is larger than BoundedInput::kMaxTextFileBytes or nests deeper
//   than BoundedInput::kMaxJsonDepth.
// - Get* give the value when the key is present with that JSON type, else the default.
// - Set replaces one value in memory (tests, automation). Load replaces everything.
// Values are never logged: some are keys.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace nebrix::platform {

class Settings {
public:
    static void Load(const std::string& assetsDir, const std::string& dataDir);
    static void Clear();
    static void Set(std::string_view key, nlohmann::json value);
    static bool Has(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view def = "");
    static int GetInt(std::string_view key, int def = 0);
    static bool GetBool(std::string_view key, bool def = false);
};

}  // namespace nebrix::platform
