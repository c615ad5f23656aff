/*
 * Holds the process-wide settings as one JSON object behind a mutex. Load builds it from the
 * shipped file and then the user's data directory, Set changes single keys, and the getters return
 * the caller's default when a key is absent or has another type.
 */
#include "platform/Settings.h"

#include <climits>
#include <filesystem>
#include <mutex>

#include "platform/BoundedInput.h"
#include "platform/Debug.h"

namespace nebrix::platform {
namespace {

struct SettingsState {
    std::mutex mutex;
    nlohmann::json values = nlohmann::json::object();
};

SettingsState& State() {
    static SettingsState state;
    return state;
}

enum class Presence { Required, Optional };

void MergeFile(nlohmann::json& into, const std::filesystem::path& path, Presence presence) {
    bool missing = false;
    Result<std::string> text =
        BoundedInput::ReadFile(path.string(), BoundedInput::kMaxTextFileBytes, &missing);
    if (!text) {
        // Only an absent optional file is passed over silently; one that exists but can't be read
        // gives a warning too.
        if (!missing || presence == Presence::Required)
            Debug::LogWarning("settings file ignored: " + text.error());
        return;
    }
    // The merge below copies values recursively: refuse deep nesting before anything walks it.
    if (Status shape = BoundedInput::CheckNesting(text.value()); !shape) {
        Debug::LogWarning("settings file ignored: " + path.string() + ": " + shape.error());
        return;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, tested next.
    nlohmann::json parsed = nlohmann::json::parse(text.value(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Debug::LogWarning("settings file is not a JSON object, ignored: " + path.string());
        return;
    }
    // The merge is by top-level key only. If `into` has {"a": {"x": 1, "y": 2}} and the file has
    // {"a": {"x": 5}}, the result is {"a": {"x": 5}} and y is gone.
    for (auto& [key, value] : parsed.items()) into[key] = value;
}

}  // namespace

void Settings::Load(const std::string& assetsDir, const std::string& dataDir) {
    nlohmann::json values = nlohmann::json::object();
    // The order sets the precedence: keys in the data directory's file replace those read here.
    MergeFile(values, std::filesystem::path(assetsDir) / "config" / "settings.json",
              Presence::Required);
    if (!dataDir.empty())
        MergeFile(values, std::filesystem::path(dataDir) / "settings.json", Presence::Optional);
    SettingsState& s = State();
    std::lock_guard lock(s.mutex);
    // The new object is built without the lock and put in place in one go, so readers see the old
    // settings or the new, not a mixture. Values given through Set before this are dropped.
    s.values = std::move(values);
}

void Settings::Clear() {
    SettingsState& s = State();
    std::lock_guard lock(s.mutex);
    s.values = nlohmann::json::object();
}

void Settings::Set(std::string_view key, nlohmann::json value) {
    SettingsState& s = State();
    std::lock_guard lock(s.mutex);
    s.values[std::string(key)] = std::move(value);
}

bool Settings::Has(std::string_view key) {
    SettingsState& s = State();
    std::lock_guard lock(s.mutex);
    return s.values.contains(key);
}

std::string Settings::GetString(std::string_view key, std::string_view def) {
    SettingsState& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end() || !it->is_string()) return std::string(def);
    return it->get<std::string>();
}

int Settings::GetInt(std::string_view key, int def) {
    SettingsState& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    // No conversion is made: 3.0 is stored as a float and gives the default.
    if (it == s.values.end() || !it->is_number_integer()) return def;
    auto v = it->get<int64_t>();
    // The unsigned value needs its own test, because reading it as int64_t can wrap:
    // 18446744073709551615 would become -1 and pass the range check below.
    if (it->is_number_unsigned() && it->get<uint64_t>() > INT_MAX) return def;
    if (v < INT_MIN || v > INT_MAX) return def;
    return static_cast<int>(v);
}

bool Settings::GetBool(std::string_view key, bool def) {
    SettingsState& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    // Only true and false count; 1 or "true" gives the default.
    if (it == s.values.end() || !it->is_boolean()) return def;
    return it->get<bool>();
}

}  // namespace nebrix::platform
