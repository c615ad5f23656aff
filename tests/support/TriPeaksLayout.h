#pragma once

// The classic three peaks of 28 board cards, ranks and suits in a fixed cycle, each card lying on
// the cards of the row beneath it that it overlaps. Tests and benchmarks share it.

#include <nlohmann/json.hpp>

#include <cmath>
#include <utility>
#include <vector>

namespace nebrix::testing {

enum class FaceUp { BottomRow, EveryCard };

inline nlohmann::json TriPeaksCards(FaceUp faceUp) {
    const std::vector<std::pair<float, std::vector<float>>> rows = {
        {250, {-405, 0, 405}},
        {160, {-472.5f, -337.5f, -67.5f, 67.5f, 337.5f, 472.5f}},
        {70, {-540, -405, -270, -135, 0, 135, 270, 405, 540}},
        {-20, {-607.5f, -472.5f, -337.5f, -202.5f, -67.5f, 67.5f, 202.5f, 337.5f, 472.5f, 607.5f}}};
    nlohmann::json cards = nlohmann::json::array();
    std::vector<std::pair<int, float>> above;
    for (size_t r = 0; r < rows.size(); ++r) {
        std::vector<std::pair<int, float>> row;
        for (float x : rows[r].second) {
            nlohmann::json bot = nlohmann::json::array();
            for (auto [i, px] : above)
                if (std::fabs(px - x) <= 68) bot.push_back(i);
            int n = static_cast<int>(cards.size());
            cards.push_back({{"x", x},
                             {"y", rows[r].first},
                             {"solvingType", 1},
                             {"number", n % 13 + 1},
                             {"suit", n % 4 + 1},
                             {"isFlip", faceUp == FaceUp::EveryCard || r + 1 == rows.size()},
                             {"bot", bot}});
            row.emplace_back(n, x);
        }
        above = row;
    }
    return cards;
}

}  // namespace nebrix::testing
