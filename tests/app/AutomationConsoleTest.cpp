/*
 * Sends JSON command lines to the automation console and checks the JSON answers and their effect
 * on the engine. The commands act on a small fixture scene of three probes that differ in what is
 * shown, hidden or absent, which is enough to tell apart how calls pick an instance and how the
 * state lists the UI. Send is the usual way in: it passes a line to the console, keeps the raw
 * answer and the quit flag, and returns the parsed answer. The remaining checks cover time,
 * drawing, preferences, the wall clock and the event log.
 */
#include "app/AutomationConsole.h"
#include "support/TestWorld.h"

#include "platform/Clock.h"
#include "platform/Debug.h"
#include "platform/Describer.h"
#include "platform/StateSections.h"
#include "platform/Prefs.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "platform/Time.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace nebrix {
namespace {

using nlohmann::json;

// A tiny controller: an id to select by, an object field, a text field and a few operations.
class Probe : public platform::Component {
    NEBRIX_CLASS(Probe)
public:
    int id = 0;
    int bumps = 0;
    platform::Ref<platform::GameObject> panel;
    platform::Ref<platform::Text> label;
    // What is registered here is what the console can use: "id" for a call's where, panel and
    // label for the ui part of the state, and the operations by name. The order of the operations
    // matters, because the error for an unknown one lists them as "Bump, Add, Log".
    void Describe(platform::Describer& d) override {
        d.Value("id", id);
        d.Object("panel", panel);
        d.Label("label", label);
        d.Op("Bump", [this] { ++bumps; });
        // The one operation with a result. It hands back the new total, so adding 5 to a fresh
        // probe answers 5. Arguments count from 0 here but from 1 in the error text, so a missing
        // Int(0) reads "missing argument 1".
        d.Op("Add", platform::Operation([this](const platform::CallArgs& a) {
                 bumps += a.Int(0);
                 return json(bumps);
             }));
        d.Op("Log", [] { platform::Debug::Log("probe says hi"); });
    }
};

// Made in the fixture scene: three probes, the third on a hidden object.
struct Fixture {
    // Static, because Build is registered as a plain function and the tests need to reach what it
    // made.
    static inline std::vector<platform::Ref<Probe>> probes;
    static void Build() {
        // Build runs again when the scene is reloaded; without this the old copies' references
        // would stay in front of the new ones.
        probes.clear();
        for (int i = 0; i < 3; ++i) {
            auto* obj = platform::CreateObject("Probe" + std::to_string(i));
            auto* p = obj->AddComponent<Probe>();
            p->id = 10 + i;
            if (i != 1) p->panel = platform::CreateObject("Panel", obj);  // probe 1 has none
            auto* t = platform::CreateObject("Label", obj)->AddComponent<platform::Text>();
            t->text = "text" + std::to_string(i);
            p->label = t;
            // Hides the whole object, with its panel and label, though the probe stays alive and
            // can still be called.
            if (i == 2) obj->SetActive(false);
            probes.push_back(p);
        }
        // Gives a panel that exists but is hidden, next to probe 1, which has none; the state
        // reports false for both.
        probes[0]->panel->SetActive(false);
    }
};

class AutomationConsoleTest : public testing::TestWorld {
protected:
    AutomationConsoleTest() {
        platform::SceneManager::Register("ConsoleFixture", Fixture::Build);
        // The 99 places this section after the others, just before "ui", which the state test
        // relies on.
        platform::StateSections::AddSection(
            99, "fixture", []() -> std::optional<nlohmann::ordered_json> {
                // No value means no section, so "fixture" stays out of the state in any other
                // scene.
                if (platform::Engine::Current().scenes().ActiveSceneName() != "ConsoleFixture")
                    return std::nullopt;
                return nlohmann::ordered_json{{"probes", Fixture::probes.size()}};
            });
        // Builds the scene at once without running a frame, so the tests start with the clocks at
        // zero.
        engine().scenes().SwitchNow("ConsoleFixture");
    }
    // Parsing into plain json sorts the keys, so checks on key order use lastLine_. A blank line
    // can't go through here, since its empty answer would make the parser throw.
    json Send(const std::string& line) {
        auto answer = console_.Handle(line);
        lastQuit_ = answer.quit;
        lastLine_ = answer.line;
        return json::parse(answer.line);
    }
    // Made before the constructor's body runs, so the console exists before the fixture scene
    // does.
    AutomationConsole console_{engine()};
    bool lastQuit_ = false;
    std::string lastLine_;
};

TEST_F(AutomationConsoleTest, BadLinesAreAnsweredWithAnErrorAndTheSessionGoesOn) {
    // A depth of 3 gives "[[[]]]", which is valid JSON; the length alone is no error, so the
    // refusal has to come from the depth.
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // Both long lines need a name, because the table keeps bare pointers into them and they must
    // outlive the loop.
    const std::string deepResource =
        R"({"cmd":"resource","name":"Level/Level1","json":)" + nested(100000) + "}";
    const std::string deepCall =
        R"({"cmd":"call","target":"Probe","op":"Add","args":)" + nested(200000) + "}";
    // Several values sit just outside what a plain conversion would catch. 4294967296 is 2 to the
    // power 32, which cut to 32 bits would become 0 and be stored without complaint. 1e300 is a
    // valid number of seconds but over the limit, and 1e15 seconds would move the clock some 30
    // million years.
    struct Case {
        const char* line;
        const char* error;  // a part of the expected text
    } cases[] = {
        {"not json", "bad json"},
        {"[1,2]", "JSON object"},
        {"888E888", "bad json"},  // a number too large to hold
        {"{}", "missing cmd"},
        {R"({"cmd":3})", "cmd must be a string"},
        {R"({"cmd":"fly"})", "unknown cmd 'fly'"},
        {R"({"cmd":"advance"})", "missing seconds"},
        {R"({"cmd":"advance","seconds":"1"})", "seconds must be a number"},
        {R"({"cmd":"advance","seconds":-1})", "negative"},
        {R"({"cmd":"advance","seconds":1e300})", "at most"},
        {R"({"cmd":"load_scene","name":"Nowhere"})", "no scene 'Nowhere'"},
        {R"({"cmd":"resource","name":"../etc/passwd","json":{}})", "bad resource name"},
        {R"({"cmd":"resource","name":"Level/Level1"})", "missing json"},
        {R"({"cmd":"click","card":"b7"})", "no card b7"},
        {R"({"cmd":"prefs_get"})", "missing key"},
        {R"({"cmd":"prefs_set","key":"k"})", "exactly one of int or text"},
        {R"({"cmd":"prefs_set","key":"k","int":1.5})", "whole number"},
        {R"({"cmd":"prefs_set","key":"k","int":4294967296})", "out of range"},
        {R"({"cmd":"prefs_set","key":"k","text":5})", "text must be a string"},
        {R"({"cmd":"clock","set":"tomorrow"})", "local time"},
        {R"({"cmd":"clock"})", "exactly one of set or advance_seconds"},
        {R"({"cmd":"clock","advance_seconds":1e15})", "calendar"},
        {R"({"cmd":"call","target":"Nobody","op":"Bump"})", "no live Nobody"},
        {R"({"cmd":"call","target":"Probe","op":"Fly"})",
         "Probe has no op 'Fly' (ops: Bump, Add, Log)"},
        {R"({"cmd":"call","target":"Probe","op":"Add"})", "missing argument 1"},
        {R"({"cmd":"call","target":"Probe","op":"Add","args":["x"]})", "must be a number"},
        {R"({"cmd":"call","target":"Probe","op":"Add","args":{"a":1}})", "args must be an array"},
        {R"({"cmd":"call","target":"Probe","op":"Bump","where":{"id":99}})",
         "no Probe matches where"},
        {R"({"cmd":"call","target":"Probe","op":"Bump","where":{"index":5}})",
         "index 5 is past the 3"},
        {R"({"cmd":"call","target":"Probe","op":"Bump","where":{"index":-1}})", "index must be"},
        {R"({"cmd":"call","target":"Probe","op":"Bump","where":[1]})", "where must be an object"},
        {deepResource.c_str(), "nested deeper than"},
        {deepCall.c_str(), "nested deeper than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto a = Send(c.line);
        EXPECT_EQ(a["ok"], false);
        EXPECT_NE(a["error"].get<std::string>().find(c.error), std::string::npos) << a["error"];
        // Checks the raw text: "ok" comes first, "error" second, with no spaces, so a reader can
        // tell a failure from the start of the line.
        EXPECT_EQ(lastLine_.rfind(R"({"ok":false,"error":)", 0), 0u) << lastLine_;
        // A good command after each bad one shows that the console still answers.
        EXPECT_EQ(Send(R"({"cmd":"state"})")["ok"], true);
    }
    // A refused call must not have run its operation, and a refused prefs_set must not have left
    // its key behind.
    EXPECT_EQ(Fixture::probes[0]->bumps, 0);
    EXPECT_FALSE(platform::Prefs::HasKey("k"));
}

TEST_F(AutomationConsoleTest, BlankLinesGetNoAnswer) {
    EXPECT_EQ(console_.Handle("").line, "");
    // Spaces and a carriage return, as a Windows line ending leaves, count as blank. Handle is
    // called directly because there is no JSON to parse.
    EXPECT_EQ(console_.Handle("  \r").line, "");
}

TEST_F(AutomationConsoleTest, AdvanceRunsFramesAndAnswersGameTime) {
    platform::Time::timeScale = 0.5f;
    auto a = Send(R"({"cmd":"advance","seconds":1})");
    EXPECT_EQ(a["ok"], true);
    // The command's seconds are unscaled, while the answer is game time: 1 s at half speed gives
    // 0.5.
    EXPECT_NEAR(a["time"].get<double>(), 0.5, 1e-4);
    EXPECT_NEAR(platform::Time::unscaledTime, 1.0, 1e-4);
}

// Drawing every frame made "advance 3600" under --render take hours.
TEST_F(AutomationConsoleTest, AdvanceWhileRenderingDrawsOnlyTheLastFrame) {
    platform::CountingRenderer renderer;
    engine().SetRenderer(&renderer);
    auto before = platform::Time::frameCount;
    // At 60 frames a second these take 120, 1, 1 and 30 frames. The 0.001 is shorter than a frame
    // and still gets one of its own.
    for (double seconds : {2.0, 1.0 / 60.0, 0.001, 0.5}) {
        renderer.frames = 0;
        double start = platform::Time::unscaledTime;
        EXPECT_EQ(Send(json{{"cmd", "advance"}, {"seconds", seconds}}.dump())["ok"], true);
        EXPECT_EQ(renderer.frames, 1) << seconds;
        // The last frame is cut to fit: 0.001 s moves the clock by 0.001, not by a full sixtieth.
        EXPECT_NEAR(platform::Time::unscaledTime - start, seconds, 1e-6) << seconds;
        EXPECT_GT(renderer.images + renderer.texts, 0) << "the last frame is drawn whole";
    }
    EXPECT_EQ(platform::Time::frameCount, before + 120 + 1 + 1 + 30);
    // The renderer is a local and the engine outlives it, so it must be detached before the test
    // returns.
    engine().SetRenderer(nullptr);
}

TEST_F(AutomationConsoleTest, LoadSceneSwitchesAndRunsOneFrame) {
    auto before = platform::Time::frameCount;
    // The name is matched without regard to case, and the answer gives the registered spelling.
    auto a = Send(R"({"cmd":"load_scene","name":"consolefixture"})");
    EXPECT_EQ(a, (json{{"ok", true}, {"scene", "ConsoleFixture"}}));
    EXPECT_EQ(platform::Time::frameCount, before + 1);
    EXPECT_TRUE(Fixture::probes[0]);  // the freshly built copy
}

TEST_F(AutomationConsoleTest, ResourceReplacesTheNamedTextInMemory) {
    EXPECT_EQ(Send(R"({"cmd":"resource","name":"Level/Level999","json":{"a":[1,2]}})")["ok"], true);
    // Compared as parsed JSON, so spacing in the stored text doesn't matter.
    EXPECT_EQ(json::parse(*platform::Resources::LoadText("Level/Level999")),
              json::parse(R"({"a":[1,2]})"));
}

TEST_F(AutomationConsoleTest, PrefsReportTheKindStored) {
    // An unknown key is an ordinary answer with exists false, not an error.
    EXPECT_EQ(Send(R"({"cmd":"prefs_get","key":"x"})"), (json{{"ok", true}, {"exists", false}}));
    Send(R"({"cmd":"prefs_set","key":"x","int":-7})");
    EXPECT_EQ(Send(R"({"cmd":"prefs_get","key":"x"})"),
              (json{{"ok", true}, {"exists", true}, {"int", -7}}));
    // Replaces the number with a text under the same key. The answer then has "text" and no "int",
    // even though "7" looks like a number.
    Send(R"({"cmd":"prefs_set","key":"x","text":"7"})");
    EXPECT_EQ(Send(R"({"cmd":"prefs_get","key":"x"})"),
              (json{{"ok", true}, {"exists", true}, {"text", "7"}}));
    // An empty text is a text, not a missing value.
    Send(R"({"cmd":"prefs_set","key":"y","text":""})");
    EXPECT_EQ(Send(R"({"cmd":"prefs_get","key":"y"})"),
              (json{{"ok", true}, {"exists", true}, {"text", ""}}));
    EXPECT_EQ(Send(R"({"cmd":"prefs_delete_all"})")["ok"], true);
    EXPECT_FALSE(platform::Prefs::HasKey("x"));
}

TEST_F(AutomationConsoleTest, ClockSetsAndAdvancesTheWallClock) {
    EXPECT_EQ(Send(R"({"cmd":"clock","set":"2027-01-31T23:59:30"})")["now"], "2027-01-31T23:59:30");
    // 23:59:30 plus 45 s crosses midnight and the month's end together, giving 00:00:15 on 1
    // February.
    EXPECT_EQ(Send(R"({"cmd":"clock","advance_seconds":45})")["now"], "2027-02-01T00:00:15");
    EXPECT_EQ(platform::Clock::Now().ToIso(), "2027-02-01T00:00:15");
}

TEST_F(AutomationConsoleTest, CallPrefersAShownInstanceAndIndexCountsEveryLiveMatch) {
    // The filter by value comes before the index: with id 11 and index 0, probe 1 is the sole
    // match and so sits at index 0, though it is second among all the probes.
    struct Case {
        const char* where;
        int bumped;  // which probe's op ran
    } cases[] = {
        {"", 0},                         // the first shown
        {R"(,"where":{"id":11})", 1},    // by value
        {R"(,"where":{"index":1})", 1},  // the second live one, in creation order
        {R"(,"where":{"index":2})", 2},  // hidden instances count for an index
        {R"(,"where":{"id":12})", 2},    // and are reached by value
        {R"(,"where":{"id":11,"index":0})", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        for (auto& p : Fixture::probes) p->bumps = 0;
        // Each where text brings its own leading comma, so the empty one still leaves a valid
        // command.
        auto a = Send(std::string(R"({"cmd":"call","target":"Probe","op":"Bump")") + c.where + "}");
        EXPECT_EQ(a, (json{{"ok", true}}));  // no result for an op without one
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Fixture::probes[i]->bumps, i == c.bumped ? 1 : 0) << i;
    }
    // Without an index the shown one wins even when a hidden one was made first.
    for (auto& p : Fixture::probes) p->bumps = 0;
    Fixture::probes[0]->gameObject()->SetActive(false);
    EXPECT_EQ(Send(R"({"cmd":"call","target":"Probe","op":"Bump"})")["ok"], true);
    EXPECT_EQ(Fixture::probes[1]->bumps, 1);
}

TEST_F(AutomationConsoleTest, CallAnswersTheOperationsResult) {
    auto a = Send(R"({"cmd":"call","target":"Probe","op":"Add","args":[5]})");
    EXPECT_EQ(a, (json{{"ok", true}, {"result", 5}}));
}

TEST_F(AutomationConsoleTest, StateListsSectionsInOrderThenShownUi) {
    Send(R"({"cmd":"advance","seconds":0.5})");
    Send(R"({"cmd":"state"})");
    // Parsed again with the order kept, since the value Send returns has sorted keys.
    auto a = nlohmann::ordered_json::parse(lastLine_);
    std::vector<std::string> keys;
    for (auto it = a.begin(); it != a.end(); ++it) keys.push_back(it.key());
    // Four fixed keys, "fixture" and "ui" make six. A shorter answer stops here, before the ranges
    // below could run past the end.
    ASSERT_GE(keys.size(), 6u);
    EXPECT_EQ((std::vector<std::string>(keys.begin(), keys.begin() + 4)),
              (std::vector<std::string>{"ok", "scene", "time", "timeScale"}));
    EXPECT_EQ(keys[keys.size() - 2], "fixture");
    EXPECT_EQ(keys.back(), "ui");
    EXPECT_EQ(a["scene"], "ConsoleFixture");
    EXPECT_NEAR(a["time"].get<double>(), 0.5, 1e-4);
    // Probe 0's panel is hidden, probe 1 has none, probe 2 is hidden and left out.
    EXPECT_EQ(json(a["ui"]), (json{{"Probe.panel", false},
                                   {"Probe.label", "text0"},
                                   {"Probe#2.panel", false},
                                   {"Probe#2.label", "text1"}}));
    // Switching on the panel of a hidden probe doesn't bring it back. Probe 1 is then the first
    // one shown and takes the plain name "Probe", so the "#2" suffix counts shown instances and is
    // no lasting identity.
    Fixture::probes[0]->panel->SetActive(true);
    Fixture::probes[0]->gameObject()->SetActive(false);
    EXPECT_EQ(Send(R"({"cmd":"state"})")["ui"],
              (json{{"Probe.panel", false}, {"Probe.label", "text1"}}));
}

TEST_F(AutomationConsoleTest, EventsDrainWhatHappenedInOrder) {
    // Empties the log of whatever the setup wrote, so the count of one below is the probe's line
    // alone.
    Send(R"({"cmd":"events"})");
    Send(R"({"cmd":"advance","seconds":0.25})");
    Send(R"({"cmd":"call","target":"Probe","op":"Log"})");
    auto a = Send(R"({"cmd":"events"})");
    ASSERT_EQ(a["events"].size(), 1u);
    EXPECT_EQ(a["events"][0]["type"], "log");
    EXPECT_EQ(a["events"][0]["text"], "probe says hi");
    // Reading takes the events away, and an empty log is answered with an empty array, not a
    // missing key.
    EXPECT_EQ(Send(R"({"cmd":"events"})")["events"], json::array());
}

TEST_F(AutomationConsoleTest, QuitAnswersAndEnds) {
    EXPECT_EQ(Send(R"({"cmd":"quit"})"), (json{{"ok", true}}));
    // The console still answers the command and reports the end through this flag, which its
    // caller has to act on.
    EXPECT_TRUE(lastQuit_);
}

}  // namespace
}  // namespace nebrix
