/*
 * Turns progress and score reports into backend calls, and screens into addresses handed to
 * App::OpenURL. Both reports go through Report, which reduces the answer to a bool. Both screens
 * go through Show, which prefers a page on the server and otherwise asks for the page's HTML,
 * writes it to a local file and opens that. The slot for the installed service lives here too.
 */
#include "platform/services/BackendGamesPlatform.h"

#include "platform/App.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/services/GameBackend.h"

#include <filesystem>
#include <fstream>

namespace nebrix::platform {

namespace {

// Returned by reference so that Install and the destructor can assign through it; being a local
// static, it is ready even for calls made during static initialization.
GamesPlatform*& Slot() {
    static GamesPlatform* installed = nullptr;
    return installed;
}

// Identifiers go into an address: keep only what such an id is made of.
std::string Plain(const std::string& text) {
    // Other characters are dropped, not escaped: "ab/c?d" becomes "abcd", so an id cannot start a
    // new path segment or parameter.
    std::string out;
    for (char c : text)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '_')
            out += c;
    return out;
}

void Report(const std::string& op, nlohmann::json body, std::function<void(bool)> done) {
    GameBackend* backend = GameBackend::Current();
    if (!backend) {
        Engine::Current().Post([done = std::move(done)] {
            if (done) done(false);
        });
        return;
    }
    backend->Call(op, std::move(body), [done = std::move(done)](const BackendAnswer& a) {
        // Logged here because the caller's bool no longer carries the reason.
        if (!a.ok) Debug::LogWarning("games platform: " + a.error.GenerateErrorReport());
        if (done) done(a.ok);
    });
}

}  // namespace

GamesPlatform::~GamesPlatform() {
    // Only the installed service empties the slot; destroying an older one after its replacement
    // was installed leaves the replacement in place.
    if (Slot() == this) Slot() = nullptr;
}

GamesPlatform* GamesPlatform::Current() {
    return Slot();
}

void GamesPlatform::Install(GamesPlatform* service) {
    Slot() = service;
}

BackendGamesPlatform::BackendGamesPlatform(std::string pagesDir) : pagesDir_(std::move(pagesDir)) {}

void BackendGamesPlatform::ReportProgress(const std::string& achievementId, double percent,
                                          std::function<void(bool)> done) {
    Report("ReportAchievementProgress", {{"achievementId", achievementId}, {"percent", percent}},
           std::move(done));
}

void BackendGamesPlatform::ReportScore(int64_t score, const std::string& leaderboardId,
                                       std::function<void(bool)> done) {
    Report("ReportScore", {{"leaderboardId", leaderboardId}, {"score", score}}, std::move(done));
}

void BackendGamesPlatform::ShowAchievementsUI() {
    Show("achievements", "");
}

void BackendGamesPlatform::ShowLeaderboardUI(const std::string& leaderboardId) {
    Show("leaderboard", leaderboardId);
}

std::string BackendGamesPlatform::PageAddress(const std::string& base, const std::string& page,
                                              const std::string& playerId,
                                              const std::string& leaderboardId) {
    // Example: base "host//", page "leaderboard", player "p1" and board "b-2" give
    // "host/platform/leaderboard?player=p1&board=b-2". With no usable id, the address ends without
    // a "?".
    std::string url = base;
    while (!url.empty() && url.back() == '/') url.pop_back();
    url += "/platform/" + page;
    std::string query;
    // Tested after filtering, so an id made up only of dropped characters adds no empty parameter.
    if (!Plain(playerId).empty()) query += "player=" + Plain(playerId);
    if (!Plain(leaderboardId).empty())
        query += (query.empty() ? "" : "&") + std::string("board=") + Plain(leaderboardId);
    return query.empty() ? url : url + "?" + query;
}

void BackendGamesPlatform::Show(const std::string& page, const std::string& leaderboardId) {
    GameBackend* backend = GameBackend::Current();
    if (!backend) {
        Debug::LogWarning("games platform: there is no backend to show the " + page);
        return;
    }
    // The session token never goes into an address: the page names the player by the public id.
    if (std::string base = backend->PageBase(); !base.empty()) {
        App::OpenURL(PageAddress(base, page, backend->PlayerId(), leaderboardId));
        return;
    }
    nlohmann::json body = {{"page", page}};
    if (!leaderboardId.empty()) body["leaderboardId"] = leaderboardId;
    // The callback holds copies of the directory and page name and does not capture this object,
    // which may be gone when the answer arrives.
    backend->Call(
        "GetPlatformPage", std::move(body), [dir = pagesDir_, page](const BackendAnswer& a) {
            if (!a.ok || !a.result.value("html", nlohmann::json()).is_string()) {
                Debug::LogWarning("games platform: the " + page +
                                  " cannot be shown: " + a.error.GenerateErrorReport());
                return;
            }
            std::error_code ec;
            // The error code is ignored on purpose of flow: if the directory is missing, the file
            // fails to open and the stream check below reports it.
            std::filesystem::create_directories(dir, ec);
            const std::string path = (std::filesystem::path(dir) / (page + ".html")).string();
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << a.result["html"].get<std::string>();
            out.close();
            // Checked after close(), which flushes: one test covers a failed open, write or flush,
            // and an incomplete page is not opened.
            if (!out) {
                Debug::LogWarning("games platform: cannot write " + path);
                return;
            }
            App::OpenURL("file://" + path);
        });
}

}  // namespace nebrix::platform
