/*
 * Answers GET requests with a country lookup in JSON and with HTML pages for event counts,
 * achievements and leaderboards, all drawn from one ServiceApi. The backend builds each page as a
 * complete string, and Page sends it with the shared headers. Handlers keep a reference to the
 * ServiceApi, so the Api must outlive the HTTP server.
 */
#include "server/ServiceRoutes.h"

#include <httplib.h>

#include "backend/Api.h"
#include "backend/ServicePages.h"

namespace nebrix::server {

namespace {

constexpr const char* kHtml = "text/html; charset=utf-8";

// Player ids are 16 upper-case hex digits; anything else names nobody.
std::string PlayerParam(const httplib::Request& req) {
    std::string id = req.get_param_value("player");
    // A missing parameter reads as "" and ends here as well; lower-case hex is refused below, not
    // converted.
    if (id.size() != 16) return "";
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return "";
    return id;
}

void Page(httplib::Response& res, std::string html) {
    res.status = 200;
    // Pages hold no scripts; nothing may add one or frame them.
    res.set_header("Content-Security-Policy",
                   "default-src 'none'; style-src 'unsafe-inline'; img-src data:");
    res.set_header("X-Frame-Options", "DENY");
    res.set_header("Cache-Control", "no-store");
    res.set_content(std::move(html), kHtml);
}

}  // namespace

void MountServiceRoutes(httplib::Server& http, backend::Api& api) {
    backend::ServiceApi& services = api.services();
    http.Get("/json", [&services](const httplib::Request& req, httplib::Response& res) {
        // Looks up the address of the connection itself, not one named in a header.
        auto [status, answer] = services.Country(req.remote_addr);
        res.status = status;
        res.set_content(answer.dump(), "application/json");
    });
    http.Get("/dashboard", [&services](const httplib::Request&, httplib::Response& res) {
        Page(res, backend::DashboardHtml(services.CountEvents()));
    });
    http.Get("/platform/achievements",
             [&services](const httplib::Request& req, httplib::Response& res) {
                 Page(res, backend::AchievementsHtml(services.AchievementsOf(PlayerParam(req))));
             });
    http.Get(
        "/platform/leaderboard", [&services](const httplib::Request& req, httplib::Response& res) {
            std::string board = req.get_param_value("board");
            const auto& boards = services.options().leaderboards;
            // Without a board in the query, the first configured one is shown; if none is
            // configured, the name stays empty.
            if (board.empty() && !boards.empty()) board = boards.begin()->first;
            Page(res, backend::LeaderboardHtml(services.LeaderboardFor(board, PlayerParam(req))));
        });
}

}  // namespace nebrix::server
