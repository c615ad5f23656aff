/*
 * Loads the saved statistics and lays them out as totals, a table of levels and a bar chart.
 * Refresh does it all from one local copy, so nothing drawn is kept or written back. Rows, cells
 * and bars are made beforehand: those without data are hidden, and levels beyond the last row are
 * not listed.
 */
#include "screens/PopupStatistics.h"

#include "player/PlayerStats.h"

#include "platform/Describer.h"
#include "platform/GameObject.h"

#include <algorithm>
#include <set>

namespace nebrix {

void PopupStatistics::OnEnable() {
    Refresh();
}

void PopupStatistics::Refresh() {
    PlayerStats stats = PlayerStats::Load();
    if (levelsWonTxt) levelsWonTxt->text = std::to_string(stats.levelsWon);
    if (streakTxt) streakTxt->text = std::to_string(stats.winStreakRecord);
    if (timeTxt) timeTxt->text = Duration(stats.totalTime);

    // The rows show the levels finished most recently, newest first, then any others from the
    // highest level down.
    std::vector<int> order;
    // Keeps a level to one row. Recent levels 3, 5, 3 give 3, 5; if levels 1 and 7 have figures
    // too, the order becomes 3, 5, 7, 1.
    std::set<int> seen;
    for (auto it = stats.recent.rbegin(); it != stats.recent.rend(); ++it)
        if (seen.insert(it->level).second) order.push_back(it->level);
    for (auto it = stats.levels.rbegin(); it != stats.levels.rend(); ++it)
        if (seen.insert(it->first).second) order.push_back(it->first);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        platform::GameObject* row = rows[i].get();
        if (!row) continue;
        bool shown = i < order.size();
        row->SetActive(shown);
        if (!shown) continue;
        // A recent level without an entry gets a default one here. That touches only the local
        // copy, and `order` is already complete.
        const LevelStats& l = stats.levels[order[i]];
        const std::string values[kColumns] = {std::to_string(order[i]),
                                              std::to_string(l.started),
                                              std::to_string(l.won),
                                              std::to_string(l.lost),
                                              l.bestTime > 0 ? Duration(l.bestTime) : "-",
                                              std::to_string(l.bestStars),
                                              std::to_string(l.gold)};
        for (int c = 0; c < kColumns; ++c) {
            // Cells lie row after row in one flat list: with 7 columns, row 2, column 3 is cell
            // 17. A short list leaves the rest unfilled.
            std::size_t at = i * kColumns + std::size_t(c);
            if (at < cells.size() && cells[at]) cells[at]->text = values[c];
        }
    }
    if (emptyTxt) emptyTxt->gameObject()->SetActive(order.empty());

    // Starts at 1 so that the division below never meets zero, even with no recent levels.
    int longest = 1;
    for (const auto& r : stats.recent) longest = std::max(longest, r.time);
    if (chartMaxTxt) chartMaxTxt->text = Duration(longest);
    // Bars fill from the right, so the newest level is always in the same place.
    std::size_t offset = bars.size() - std::min(bars.size(), stats.recent.size());
    for (std::size_t i = 0; i < bars.size(); ++i) {
        platform::Image* bar = bars[i].get();
        if (!bar) continue;
        bool shown = i >= offset;
        bar->gameObject()->SetActive(shown);
        if (!shown) continue;
        // With 10 bars and 3 recent levels the offset is 7, so bar 7 shows the oldest and bar 9
        // the newest.
        const FinishedLevel& r = stats.recent[i - offset];
        // Heights are relative to the longest time: at chart height 100 and longest 200, a time of
        // 50 gives 25. A time of 2 would give 1 and is raised to 4 to stay visible.
        float h = std::max(4.f, chartHeight * float(r.time) / float(longest));
        platform::GameObject* obj = bar->gameObject();
        obj->size.y = h;
        obj->localPosition.y = h / 2;  // bars stand on the chart's base line
        bar->color =
            r.won ? platform::Color::Rgb255(255, 205, 70) : platform::Color::Rgb255(240, 90, 100);
    }
}

void PopupStatistics::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, levelsWonTxt, streakTxt, timeTxt);
    NEBRIX_OPS(d, Refresh);
}

}  // namespace nebrix
