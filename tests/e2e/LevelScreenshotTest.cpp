// Plays scripted levels through `nebrix automate --render` and checks the screenshots of the key
// moments: the finished deal, a black hole at work, and the win, lose and out-of-moves panels.
// The pictures stay in <build>/test-output/ for a look.

#include "support/TriPeaksLayout.h"
#include "e2e/AutomateProcess.h"
#include "screens/CardGuide.h"

#include "board/CardTemplates.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlRenderer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace nebrix::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using platform::sdl::Frame;
using platform::sdl::Letterbox;

constexpr int kLevel = 12;  // past the tutorial
constexpr float kHalfW = kCardWidth / 2, kHalfH = kCardHeight / 2;
const platform::Vec2 kWastePile{160, -330};

struct Rect {
    float x0, y0, x1, y1;  // canvas units
};

// A screenshot read back, sampled in canvas units.
class Picture {
public:
    explicit Picture(Frame f) : f_(std::move(f)), box_(Letterbox::Fit(f_.width, f_.height)) {}
    uint32_t At(float cx, float cy) const {
        platform::Vec2 p = box_.ToPixels({cx, cy});
        int x = std::clamp(static_cast<int>(p.x), 0, f_.width - 1),
            y = std::clamp(static_cast<int>(p.y), 0, f_.height - 1);
        return f_.At(x, y);
    }
    static int Luma(uint32_t p) {
        return static_cast<int>(((p >> 16) & 255) * 3 + ((p >> 8) & 255) * 6 + (p & 255)) / 10;
    }
    // Share of a 4-unit grid over the rectangle for which `pred` holds.
    double Fraction(Rect r, const std::function<bool(uint32_t)>& pred) const {
        int yes = 0, all = 0;
        for (float y = r.y0; y <= r.y1; y += 4)
            for (float x = r.x0; x <= r.x1; x += 4, ++all) yes += pred(At(x, y)) ? 1 : 0;
        return all ? static_cast<double>(yes) / all : 0;
    }
    // Mean difference of brightness against another picture over the rectangle.
    double MeanDiff(const Picture& other, Rect r) const {
        double sum = 0;
        int n = 0;
        for (float y = r.y0; y <= r.y1; y += 4)
            for (float x = r.x0; x <= r.x1; x += 4, ++n)
                sum += std::abs(Luma(At(x, y)) - Luma(other.At(x, y)));
        return n ? sum / n : 0;
    }
    size_t DistinctColours() const {
        std::set<uint32_t> seen;
        for (size_t i = 0; i < f_.argb.size(); i += 7) seen.insert(f_.argb[i] & 0xF0F0F0u);
        return seen.size();
    }
    int width() const { return f_.width; }
    int height() const { return f_.height; }

private:
    Frame f_;
    Letterbox box_;
};

bool NearWhite(uint32_t p) {
    return ((p >> 16) & 255) > 200 && ((p >> 8) & 255) > 200 && (p & 255) > 200;
}

json Card(float x, float y, int number, int suit, std::vector<int> bot) {
    return {{"x", x},       {"y", y},         {"solvingType", 1},     {"number", number},
            {"suit", suit}, {"isFlip", true}, {"bot", std::move(bot)}};
}

// Three peaks of 28 cards, every card face up so each one's visible part is card-white.
json TriPeaks() {
    return testing::TriPeaksCards(testing::FaceUp::EveryCard);
}

// An authored stack, bottom first; the last card is turned by itself at the start.
json Stack(const std::vector<int>& funcTypes) {
    json s = json::array();
    for (size_t i = 0; i < funcTypes.size(); ++i)
        s.push_back({{"number", static_cast<int>(i * 5 % 13) + 1},
                     {"suit", static_cast<int>(i % 4) + 1},
                     {"funcType", funcTypes[i]}});
    return s;
}

json Layout(json cards, json stack) {
    return {{"isRandomCard", false}, {"cards", std::move(cards)}, {"stack", std::move(stack)}};
}

// Three face-up cards that play in a row onto the waste top (5): 6, 7, 8.
json ThreeInARow() {
    json cards = json::array();
    for (int i = 0; i < 3; ++i) cards.push_back(Card(-200.f + 200 * i, 100, 6 + i, 4, {}));
    std::vector<int> normal(20, 1);
    json stack = Stack(normal);
    stack.back()["number"] = 5;
    for (int i = 0; i < 19; ++i) stack[i]["number"] = 1 + (i % 3);  // never 4..9
    return Layout(cards, stack);
}

void Advance(AutomateProcess& p, double seconds) {
    json a = p.Ask(json{{"cmd", "advance"}, {"seconds", seconds}}.dump());
    EXPECT_EQ(a["ok"], true) << a;
}

class LevelRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        outDir_ = fs::path(NEBRIX_BINARY).parent_path() / "test-output";
        fs::create_directories(outDir_);
        // A first session moves the new player past the tutorial levels.
        AutomateProcess p(Args());
        json got = p.Ask(R"({"cmd":"call","target":"PlayerData","op":"ReturnPlayerDataJson"})");
        ASSERT_EQ(got["ok"], true) << got;
        json record = json::parse(got["result"].get<std::string>());
        record["level"] = kLevel;
        json set = {{"cmd", "prefs_set"}, {"key", "PlayerData"}, {"text", record.dump()}};
        ASSERT_EQ(p.Ask(set.dump())["ok"], true);
        // ... and has met every card, so no introduction stands between the deal and the play.
        for (auto cards : {CardGuide::BoardCards(), CardGuide::FunctionCards()})
            for (const CardGuideEntry& e : cards) {
                json met = {{"cmd", "prefs_set"},
                            {"key", std::string(CardGuide::kMetPrefix) + std::string(e.id)},
                            {"int", 1}};
                ASSERT_EQ(p.Ask(met.dump())["ok"], true);
            }
        p.Ask(R"({"cmd":"quit"})");
        ASSERT_EQ(p.Wait(), 0);
    }

    std::vector<std::string> Args() const {
        return {"--render", "--data-dir", dir_.path(),          "--seed",
                "7",        "--now",      "2026-12-23T10:00:00"};
    }
    // A rendering session at the table of `layout`, the deal landed.
    std::unique_ptr<AutomateProcess> StartTable(const json& layout) {
        auto p = std::make_unique<AutomateProcess>(Args());
        json res = {{"cmd", "resource"},
                    {"name", "Level/Level" + std::to_string(kLevel)},
                    {"json", layout}};
        EXPECT_EQ(p->Ask(res.dump())["ok"], true);
        EXPECT_EQ(p->Ask(R"({"cmd":"load_scene","name":"Game"})")["scene"], "Game");
        Advance(*p, 3);
        return p;
    }
    static json Ask(AutomateProcess& p, const json& request) {
        json a = p.Ask(request.dump());
        EXPECT_EQ(a["ok"], true) << request << " -> " << a;
        return a;
    }
    // Takes a screenshot into the output dir and reads it back.
    Picture Shot(AutomateProcess& p, const std::string& name) {
        std::string path = (outDir_ / (name + ".png")).string();
        json a = p.Ask(json{{"cmd", "screenshot"}, {"path", path}}.dump());
        EXPECT_EQ(a["ok"], true) << a;
        EXPECT_EQ(a["path"], path);
        std::printf("[          ] screenshot %s\n", path.c_str());
        auto frame = platform::sdl::SdlRenderer::LoadPng(path);
        EXPECT_TRUE(frame.ok()) << frame.error();
        Picture pic(frame.ok() ? frame.value() : Frame{1, 1, {0}});
        EXPECT_EQ(pic.width(), 1280);
        EXPECT_EQ(pic.height(), 720);
        // A blank frame has a handful of colours; a dimmed table behind a panel still has hundreds.
        EXPECT_GT(pic.DistinctColours(), 200u) << name << " looks blank";
        return pic;
    }
    static std::string TopStackCard(AutomateProcess& p) {
        json stack = Ask(p, {{"cmd", "state"}})["table"]["stackCards"];
        return stack.empty() ? "" : stack.back().get<std::string>();
    }

    TempDir dir_;
    fs::path outDir_;
};

TEST_F(LevelRenderTest, TheDealDrawsEveryCardWhereTheLayoutPutsIt) {
    json cards = TriPeaks();
    auto p = StartTable(Layout(cards, Stack(std::vector<int>(20, 1))));
    Picture pic = Shot(*p, "level-deal-done");

    for (size_t i = 0; i < cards.size(); ++i) {
        float x = cards[i]["x"], y = cards[i]["y"];
        bool covered = false;
        for (const auto& other : cards)
            for (int b : other["bot"]) covered = covered || b == static_cast<int>(i);
        // A covered card shows the band above the row that lies on it.
        Rect r = covered ? Rect{x - kHalfW + 15, y + 20, x + kHalfW - 15, y + kHalfH - 15}
                         : Rect{x - kHalfW + 15, y - kHalfH + 20, x + kHalfW - 15, y + kHalfH - 20};
        EXPECT_GT(pic.Fraction(r, NearWhite), 0.5)
            << "no card drawn at b" << i << " (" << x << ", " << y << ")";
    }
    // Between the board and the stack there is only the sky.
    EXPECT_LT(pic.Fraction({-700, -200, -450, -120}, NearWhite), 0.05);
    Ask(*p, {{"cmd", "quit"}});
}

TEST_F(LevelRenderTest, ABlackHoleMidWayIsDrawnOverTheWastePile) {
    std::vector<int> funcs(20, 1);
    funcs[18] = 2;  // the black hole comes right after the card turned at the start
    auto p = StartTable(Layout(TriPeaks(), Stack(funcs)));
    Picture before = Shot(*p, "level-before-black-hole");
    // The left side of the waste top's face, clear of its rank and suit.
    ASSERT_GT(before.Fraction(
                  {kWastePile.x - 52, kWastePile.y - 70, kWastePile.x - 30, kWastePile.y + 30},
                  NearWhite),
              0.8)
        << "the waste top should be a face-up card";

    Ask(*p, {{"cmd", "click"}, {"card", TopStackCard(*p)}});
    Advance(*p, 1.75);  // turned (0.7 s), the hole open, the first cards on their way down
    json ui = Ask(*p, {{"cmd", "state"}})["ui"];
    ASSERT_EQ(ui["FxController.nebrixHole"], true) << ui;
    Picture mid = Shot(*p, "level-black-hole");

    // The hole's dark core sits on the waste pile, and its ring changes what was there.
    EXPECT_LT(Picture::Luma(mid.At(kWastePile.x, kWastePile.y)), 60);
    EXPECT_GT(mid.MeanDiff(before, {kWastePile.x - 200, kWastePile.y - 180, kWastePile.x + 200,
                                    kWastePile.y + 180}),
              15);
    Ask(*p, {{"cmd", "quit"}});
}

struct PanelCase {
    const char* name;
    std::function<json()> layout;
    std::function<void(AutomateProcess&)> play;  // from the landed deal to the panel
    const char* shownField;                      // the ui entry that says the panel is up
    Rect panel;                                  // where the panel stands, canvas units
};

void PrintTo(const PanelCase& c, std::ostream* os) {
    *os << c.name;
}

// Runs until the ui entry is true (the end sequences pay out card by card first).
void AdvanceUntilShown(AutomateProcess& p, const char* field, double most) {
    for (double t = 0; t < most; t += 0.5) {
        if (p.Ask(R"({"cmd":"state"})")["ui"][field] == true) return;
        Advance(p, 0.5);
    }
}

class LevelPanelRenderTest : public LevelRenderTest,
                             public ::testing::WithParamInterface<PanelCase> {};

TEST_P(LevelPanelRenderTest, ThePanelIsDrawnWhereItStands) {
    const PanelCase& c = GetParam();
    auto p = StartTable(c.layout());
    Picture before = Shot(*p, std::string("level-before-") + c.name);
    c.play(*p);
    AdvanceUntilShown(*p, c.shownField, 15);
    json ui = Ask(*p, {{"cmd", "state"}})["ui"];
    ASSERT_EQ(ui[c.shownField], true) << ui;
    Picture after = Shot(*p, std::string("level-") + c.name);
    EXPECT_GT(after.MeanDiff(before, c.panel), 25) << c.name << " panel not drawn";
    Ask(*p, {{"cmd", "quit"}});
}

void PlayThreeInARow(AutomateProcess& p) {
    for (const char* id : {"b0", "b1", "b2"}) {
        EXPECT_EQ(p.Ask(json{{"cmd", "click"}, {"card", id}}.dump())["ok"], true);
        Advance(p, 0.5);
    }
}

void Lose(AutomateProcess& p) {
    // The end a bomb or a death card brings.
    EXPECT_EQ(p.Ask(R"({"cmd":"call","target":"GameController","op":"EndGame"})")["ok"], true);
}

void TurnTheWholeStack(AutomateProcess& p) {
    for (int i = 0; i < 25; ++i) {
        json stack = p.Ask(R"({"cmd":"state"})")["table"]["stackCards"];
        if (stack.empty()) break;
        p.Ask(json{{"cmd", "click"}, {"card", stack.back()}}.dump());
        Advance(p, 0.8);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Panels, LevelPanelRenderTest,
    ::testing::Values(
        PanelCase{"win",
                  ThreeInARow,
                  PlayThreeInARow,
                  "GameUIController.winPopup",
                  {-300, -60, 300, 100}},
        PanelCase{"lose", ThreeInARow, Lose, "GameUIController.losePopup", {-300, -60, 300, 100}},
        PanelCase{"out-of-moves",
                  ThreeInARow,
                  TurnTheWholeStack,
                  "GameUIController.outOfMove",
                  {350, -440, 850, -220}}),
    [](const ::testing::TestParamInfo<PanelCase>& param) {
        std::string n = param.param.name;
        std::replace(n.begin(), n.end(), '-', '_');
        return n;
    });

TEST(ScreenshotCommandRenderTest, AnswersAClearErrorWithoutRenderingOrWithABadPath) {
    TempDir dir;
    {
        AutomateProcess plain({"--data-dir", dir.path()});
        json a = plain.Ask(R"({"cmd":"screenshot","path":"/tmp/x.png"})");
        EXPECT_EQ(a["ok"], false);
        EXPECT_NE(a["error"].get<std::string>().find("--render"), std::string::npos) << a;
    }
    AutomateProcess p({"--render", "--window", "640x360", "--data-dir", dir.path()});
    EXPECT_EQ(p.Ask(R"({"cmd":"screenshot","path":"x.png"})")["ok"], false);  // nothing drawn yet
    p.Ask(R"({"cmd":"advance","seconds":0.1})");
    std::string missing = dir.path() + "/no/such/dir/shot.png";
    for (const json& bad :
         {json{{"cmd", "screenshot"}, {"path", missing}}, json{{"cmd", "screenshot"}, {"path", ""}},
          json{{"cmd", "screenshot"}}}) {
        json a = p.Ask(bad.dump());
        EXPECT_EQ(a["ok"], false) << bad;
        EXPECT_TRUE(a["error"].is_string());
    }
    EXPECT_FALSE(fs::exists(dir.path() + "/no"));
    std::string good = dir.path() + "/shot.png";
    json a = p.Ask(json{{"cmd", "screenshot"}, {"path", good}}.dump());
    EXPECT_EQ(a, (json{{"ok", true}, {"path", good}, {"width", 640}, {"height", 360}}));
    EXPECT_TRUE(fs::exists(good));
    EXPECT_FALSE(fs::exists(good + ".part"));
}

}  // namespace
}  // namespace nebrix::testing
