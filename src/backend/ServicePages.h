#pragma once

// The backend's HTML pages, in the game's look: the analytics dashboard and the games
// platform's achievements and leaderboard screens. Self-contained (inline style and SVG, no
// scripts, nothing fetched), so they open the same from the server or from a file.
// Every text that came from a client is escaped.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/ServiceApi.h"

namespace nebrix::backend {

std::string HtmlEscape(const std::string& text);

// The counts give the totals and the level curve too.
std::string DashboardHtml(const std::vector<ServiceApi::EventCount>& counts);
// From ServiceApi::AchievementsOf / LeaderboardFor.
std::string AchievementsHtml(const nlohmann::json& data);
std::string LeaderboardHtml(const nlohmann::json& data);

}  // namespace nebrix::backend
