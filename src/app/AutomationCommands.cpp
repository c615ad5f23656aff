#include "app/AutomationCommands.h"

#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/Engine.h"
#include "platform/EventLog.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "scenes/AutomationHooks.h"

#include <cmath>
#include <limits>

namespace nebrix::automation {

using nlohmann::json;

namespace {

// A day of frames is far more than any script needs and keeps a typo from hanging the session.
constexpr double kMaxAdvanceSeconds = 24 * 3600;

void Check(const platform::Status& status) {
    if (!status) throw CommandError(status.error());
}

// A script that is told "ok" may stop the process next: answer once the file has it. A run
// that never had the file (it could not be opened) holds its values in memory, as it says.
void CheckWritten() {
    if (platform::Prefs::GetSaveStatus().state == platform::SaveState::MemoryOnly) return;
    Check(platform::Prefs::Flush(2));
}

}  // namespace

const json& Field(const Request& request, const char* name) {
    auto it = request.find(name);
    if (it == request.end()) throw CommandError(std::string("missing ") + name);
    return *it;
}

std::string StringField(const Request& request, const char* name) {
    const json& v = Field(request, name);
    if (!v.is_string()) throw CommandError(std::string(name) + " must be a string");
    return v.get<std::string>();
}

double NumberField(const Request& request, const char* name) {
    const json& v = Field(request, name);
    if (!v.is_number()) throw CommandError(std::string(name) + " must be a number");
    double d = v.get<double>();
    if (!std::isfinite(d)) throw CommandError(std::string(name) + " must be finite");
    return d;
}

Answer Advance(platform::Engine& engine, const Request& request) {
    double seconds = NumberField(request, "seconds");
    if (seconds < 0) throw CommandError("seconds must not be negative");
    if (seconds > kMaxAdvanceSeconds) throw CommandError("seconds must be at most 86400");
    constexpr double kStep = 1.0 / 60.0;
    platform::Renderer* renderer = engine.renderer();
    if (renderer && seconds > kStep) {
        // Only the last frame can reach a screenshot: drawing the others would make a long
        // advance take hours.
        double undrawn = (std::ceil(seconds / kStep - platform::Time::kEpsilon) - 1) * kStep;
        engine.SetRenderer(nullptr);
        engine.Advance(undrawn, kStep);
        engine.SetRenderer(renderer);
        engine.Advance(seconds - undrawn, kStep);
    } else {
        engine.Advance(seconds, kStep);
    }
    Answer a;
    a["time"] = std::round(platform::Time::time * 1e6) / 1e6;
    return a;
}

Answer LoadScene(platform::Engine& engine, const Request& request) {
    std::string name = StringField(request, "name");
    if (!platform::SceneManager::Exists(name)) throw CommandError("no scene '" + name + "'");
    // The script's scene wins over any load the current scene has asked for.
    engine.scenes().SwitchNow(name);
    engine.Tick(platform::Time::kFrameStep);
    Answer a;
    a["scene"] = engine.scenes().ActiveSceneName();
    return a;
}

Answer Resource(const Request& request) {
    std::string name = StringField(request, "name");
    const json& value = Field(request, "json");
    if (!platform::Resources::IsSafeName(name))
        throw CommandError("bad resource name '" + name + "'");
    platform::Resources::Override(name, value.dump());
    return Answer::object();
}

Answer KeyPress(platform::Engine& engine, const Request& request) {
    using platform::Key;
    static constexpr std::pair<std::string_view, Key> kNames[] = {
        {"Left", Key::Left},   {"Right", Key::Right},
        {"Up", Key::Up},       {"Down", Key::Down},
        {"Enter", Key::Enter}, {"Space", Key::Space},
        {"U", Key::U},         {"Escape", Key::Escape},
        {"Tab", Key::Tab},     {"ShiftTab", Key::ShiftTab},
        {"H", Key::H},         {"F1", Key::F1}};
    std::string name = StringField(request, "key");
    for (const auto& [text, key] : kNames)
        if (name == text) {
            engine.PostKeyDown(key);
            return Answer::object();
        }
    throw CommandError("no key '" + name +
                       "' (Left Right Up Down Enter Space U Escape Tab ShiftTab)");
}

Answer Click(const Request& request) {
    std::string id = StringField(request, "card");
    if (!ClickCardById(id)) throw CommandError("no card " + id);
    return Answer::object();
}

Answer Events() {
    Answer a;
    a["events"] = platform::EventLog::Drain();
    return a;
}

Answer PrefsGet(const Request& request) {
    std::string key = StringField(request, "key");
    Answer a;
    bool exists = platform::Prefs::HasKey(key);
    a["exists"] = exists;
    if (!exists) return a;
    // A key holds one kind and reading the other kind gives the default: a text key gives back
    // its text whatever default is passed, an integer key gives back each default.
    static constexpr std::string_view kProbeA = "\x01nebrix-probe-a",
                                      kProbeB = "\x01nebrix-probe-b";
    std::string first = platform::Prefs::GetString(key, kProbeA);
    std::string second = platform::Prefs::GetString(key, kProbeB);
    if (first == kProbeA && second == kProbeB)
        a["int"] = platform::Prefs::GetInt(key);
    else
        a["text"] = first;
    return a;
}

Answer PrefsSet(const Request& request) {
    std::string key = StringField(request, "key");
    bool hasInt = request.contains("int"), hasText = request.contains("text");
    if (hasInt == hasText) throw CommandError("prefs_set needs exactly one of int or text");
    if (hasInt) {
        const json& v = request["int"];
        if (!v.is_number_integer()) throw CommandError("int must be a whole number");
        auto n = v.get<long long>();
        if (v.is_number_unsigned() &&
            v.get<unsigned long long>() >
                static_cast<unsigned long long>(std::numeric_limits<int>::max()))
            throw CommandError("int out of range");
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            throw CommandError("int out of range");
        Check(platform::Prefs::SetInt(key, static_cast<int>(n)));
    } else {
        const json& v = request["text"];
        if (!v.is_string()) throw CommandError("text must be a string");
        Check(platform::Prefs::SetString(key, v.get<std::string>()));
    }
    CheckWritten();
    return Answer::object();
}

Answer PrefsDeleteAll() {
    Check(platform::Prefs::DeleteAll());
    CheckWritten();
    return Answer::object();
}

Answer ClockCommand(const Request& request) {
    bool hasSet = request.contains("set"), hasAdvance = request.contains("advance_seconds");
    if (hasSet == hasAdvance)
        throw CommandError("clock needs exactly one of set or advance_seconds");
    if (hasSet) {
        std::string text = StringField(request, "set");
        auto when = platform::DateTime::ParseIso(text);
        if (!when) throw CommandError("set must be a local time like 2026-12-23T10:00:00");
        platform::Clock::SetFixed(*when);
    } else {
        double seconds = NumberField(request, "advance_seconds");
        // Fixing the clock here keeps the move even if the console ran on the system clock.
        platform::DateTime moved = platform::Clock::Now().AddSeconds(seconds);
        if (!moved.IsValid()) throw CommandError("advance_seconds leaves the calendar");
        platform::Clock::SetFixed(moved);
    }
    Answer a;
    a["now"] = platform::Clock::Now().ToIso();
    return a;
}

}  // namespace nebrix::automation
