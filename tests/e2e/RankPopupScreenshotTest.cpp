// The ranking popup drawn with a board of several players, their pictures fetched from a web
// server, as a player opens it from Home.

#include "e2e/AutomateProcess.h"
#include "support/LoopbackServer.h"

#include "backend/Api.h"
#include "backend/Store.h"
#include "platform/sdl/SdlRenderer.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace nebrix::testing {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Paints a 96x96 picture and returns it as PNG bytes: the given colour all over, then a white head
// and shoulders. The shoulders' circle is centred at y=110, below the bottom edge, so only its cap
// from y=70 down shows. The corners keep the plain colour, which the pixel check at the end of the
// test depends on.
std::string Avatar(double r, double g, double b) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 96, 96);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_arc(cr, 48, 38, 18, 0, 6.2832);
    cairo_fill(cr);
    cairo_arc(cr, 48, 110, 40, 0, 6.2832);
    cairo_fill(cr);
    cairo_destroy(cr);
    std::string out;
    // Cairo hands over the PNG in pieces, so each call has to append. The lambda captures nothing,
    // as a C callback requires, and reaches the string through the closure pointer.
    cairo_surface_write_to_png_stream(
        s,
        [](void* c, const unsigned char* d, unsigned int n) {
            static_cast<std::string*>(c)->append(reinterpret_cast<const char*>(d), n);
            return CAIRO_STATUS_SUCCESS;
        },
        &out);
    cairo_surface_destroy(s);
    return out;
}

struct Listed {
    const char* name;  // null: never set a display name
    int stars, level, gold;
    bool picture;
};

// Puts the players on the backend file the game will open as its embedded backend.
void Seed(const std::string& path, const std::vector<Listed>& players, const std::string& base) {
    std::string error;
    auto store = backend::OpenStore("sqlite:" + path, error, 2);
    ASSERT_TRUE(store) << error;
    backend::Api api(std::move(store));
    int n = 0;
    for (const Listed& p : players) {
        // Counted up before use, so the first player is seed-1 with /avatar/1.png.
        ++n;
        auto call = [&](const std::string& op, const json& body, const std::string& token) {
            backend::Response r = api.Handle({op, token, body, "test"});
            EXPECT_EQ(r.status, 200) << op << " " << r.body;
            return r.body;
        };
        // There is no session yet, hence the empty token; the one in the reply authorizes the
        // calls that follow.
        json login = call("LoginWithCustomID",
                          {{"customId", "seed-" + std::to_string(n)},
                           {"createAccount", true},
                           {"getPlayerProfile", false}},
                          "");
        std::string token = login["sessionToken"];
        // A null name leaves the account without a display name, the case the test looks for in
        // row 4.
        if (p.name) call("UpdateUserTitleDisplayName", {{"displayName", p.name}}, token);
        if (p.picture)
            call("UpdateAvatarUrl", {{"imageUrl", base + "/avatar/" + std::to_string(n) + ".png"}},
                 token);
        // Gold is sent in this record and not as a statistic, so it is the source of the
        // playerGold checked later. The record travels as a JSON string inside the JSON body.
        json record = {{"playerName", p.name ? p.name : "Anonymous"},
                       {"gold", p.gold},
                       {"level", p.level},
                       {"star", p.stars}};
        call("UpdateUserData",
             {{"data", {{"PlayerData", record.dump()}}}, {"permission", "Public"}}, token);
        // The same stars go into all three statistics, so the seeded players rank alike in each.
        for (const char* stat : {"Top Star", "TopStarMonthly", "TopStarDaily"})
            call("UpdatePlayerStatistics",
                 {{"statistics", {{{"statisticName", stat}, {"value", p.stars}}}}}, token);
    }
}

TEST(RankPopupScreenshot, ABoardOfSeveralPlayersWithTheirPicturesAndMedals) {
    LoopbackServer pictures;
    const double colours[][3] = {{0.85, 0.3, 0.35}, {0.2, 0.6, 0.9}, {0.3, 0.75, 0.45},
                                 {0.9, 0.6, 0.2},   {0.6, 0.4, 0.9}, {0.2, 0.7, 0.7}};
    pictures.server.Get(
        R"(/avatar/(\d+)\.png)", [&](const httplib::Request& q, httplib::Response& r) {
            // Six colours serve seven players: /avatar/7.png gives (7 - 1) % 6 = 0, the same red
            // as player 1.
            int i = (std::stoi(q.matches[1]) - 1) % 6;
            r.set_content(Avatar(colours[i][0], colours[i][1], colours[i][2]), "image/png");
        });
    // Has to run before Seed, which writes this server's address into the picture URLs.
    pictures.Start();

    TempDir dir;
    // Listed by falling stars, so a player's place here is also the place among the seeded
    // players.
    std::vector<Listed> players = {{"Vega", 48, 17, 23450, true},  {"Orion", 41, 15, 8120, true},
                                   {"Lyra", 35, 13, 15300, false}, {nullptr, 30, 11, 4200, true},
                                   {"Nova", 22, 9, 9900, true},    {"Sirius", 12, 5, 12000, false},
                                   {"Andromeda", 7, 3, 6400, true}};
    Seed(dir.path() + "/backend.sqlite3", players, pictures.Url());

    AutomateProcess p({"--data-dir", dir.path(), "--seed", "7", "--render"});
    auto ask = [&](const json& request) {
        json a = p.Ask(request.dump());
        EXPECT_EQ(a["ok"], true) << request << " -> " << a;
        return a;
    };
    // Moves game time on by 0.05 s and also waits 10 ms of real time, because replies over the
    // network don't follow the game's clock.
    auto step = [&] {
        ask({{"cmd", "advance"}, {"seconds", 0.05}});
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    };
    bool signedIn = false;
    for (int i = 0; i < 400 && !signedIn; ++i) {
        json s = ask({{"cmd", "state"}});
        signedIn = s["scene"] == "Home" && s["backend"]["signedIn"] == true;
        if (!signedIn) step();
    }
    ASSERT_TRUE(signedIn);
    // Changes the local player's stars before the popup opens, with 20 steps (one second of game
    // time) in between.
    ask({{"cmd", "call"},
         {"target", "PlayerData"},
         {"op", "ChangePlayerStar"},
         {"args", {9, true}}});
    for (int i = 0; i < 20; ++i) step();
    ask({{"cmd", "call"}, {"target", "Popup"}, {"op", "OpenPopup"}, {"args", {5}}});
    json ui;
    // Row 8 is the last one, seven seeded players plus the game's own. A gold of "-" counts as not
    // loaded yet, so the row's mere presence doesn't end the wait.
    for (int i = 0; i < 300; ++i) {
        step();
        ui = ask({{"cmd", "state"}})["ui"];
        if (ui.contains("RankItem#8.playerGold") && ui["RankItem#8.playerGold"] != "-") break;
    }
    for (int i = 0; i < 30; ++i) step();  // the pictures and the opening animation
    ASSERT_TRUE(ui.contains("RankItem#8.playerName")) << ui;
    EXPECT_EQ(ui["RankItem.playerName"], "Vega");
    // Only the start of the name is compared; the rest is not known here.
    EXPECT_EQ(ui["RankItem#4.playerName"].get<std::string>().rfind("Anonymous_", 0), 0u);
    // The change comes between the third and fourth rows: the rank text is on for row 4 and off
    // for row 3.
    EXPECT_EQ(ui["RankItem#4.rankTxtObject"], true);
    EXPECT_EQ(ui["RankItem#3.rankTxtObject"], false);
    EXPECT_EQ(ui["RankItem.playerGold"], "23450");

    // Kept beside the binary and not in the TempDir, so the picture can be looked at after the
    // run.
    fs::path out = fs::path(NEBRIX_BINARY).parent_path() / "test-output";
    fs::create_directories(out);
    std::string path = (out / "rank-popup.png").string();
    ASSERT_EQ(ask({{"cmd", "screenshot"}, {"path", path}})["ok"], true);
    std::printf("[          ] screenshot %s\n", path.c_str());
    auto frame = platform::sdl::SdlRenderer::LoadPng(path);
    ASSERT_TRUE(frame.ok()) << frame.error();
    // The first row's picture: Vega's red, at the top left of where the row's avatar sits.
    uint32_t px = frame.value().At(385, 282);
    // Pixels are 0xAARRGGBB. Vega's 0.85, 0.3, 0.35 is about 217, 77, 89, well inside both limits;
    // white would fail on green, and the second player's blue on red.
    int red = (px >> 16) & 0xFF, green = (px >> 8) & 0xFF;
    EXPECT_GT(red, 150) << std::hex << px;
    EXPECT_LT(green, 120) << std::hex << px;
}

}  // namespace
}  // namespace nebrix::testing
