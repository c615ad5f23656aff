/*
 * Builds the statistics popup and the two news lines of the level-select panel. The code lays out
 * empty labels, rows and bars and stores references to them in PopupStatistics or LevelNews, the
 * components meant to fill them. The order in which cells and bars are appended is therefore part
 * of the contract with those components. The statistics popup is hidden once built, then added to
 * the registry.
 */
#include "scenes/TeachPopups.h"

#include "scenes/SceneKit.h"
#include "screens/ClosePopup.h"
#include "screens/LevelNews.h"
#include "screens/Popup.h"
#include "screens/PopupItem.h"
#include "screens/PopupOpenAnim.h"
#include "screens/PopupStatistics.h"

#include <string>

namespace nebrix {

using namespace scenekit;
using platform::GameObject;

namespace {

const platform::Color kCaption = platform::Color::Rgb255(170, 200, 255);

// A figure with its caption above it.
platform::Text* AddFigure(GameObject* parent, const char* caption, float x, float y) {
    // The object names are made from the caption, so "TIME PLAYED" gives "TIME PLAYEDCaption" and
    // "TIME PLAYEDValue". Changing a caption renames both objects.
    AddLabel(std::string(caption) + "Caption", parent, caption, 26, x, y + 30, 300, 34)->color =
        kCaption;
    platform::Text* value =
        AddLabel(std::string(caption) + "Value", parent, "0", 46, x, y - 14, 300, 56);
    value->bold = true;
    return value;
}

}  // namespace

// `registry` must not be null. The PopupStatistics component sits on the popup's root, beside the
// PopupItem, and is hidden along with it.
void BuildStatisticsPopup(GameObject* popupLayer, Popup* registry) {
    GameObject* root = AddDim("PopupStatistics", popupLayer)->gameObject();
    root->AddComponent<PopupItem>()->popupName = PopupName::STATISTICS;
    auto* stats = root->AddComponent<PopupStatistics>();
    GameObject* p = AddImage("Panel", root, "panel", 0, -10, 1300, 900)->gameObject();
    p->AddComponent<PopupOpenAnim>();
    AddRibbon(p, "STATISTICS", 410, 620);
    platform::Button* close = AddButton("ButtonClose", p, "button_red", "X", 590, 380, 84, 84);
    close->gameObject()->AddComponent<ClosePopup>();

    stats->levelsWonTxt = AddFigure(p, "LEVELS WON", -380, 290);
    stats->streakTxt = AddFigure(p, "BEST WIN STREAK", 0, 290);
    stats->timeTxt = AddFigure(p, "TIME PLAYED", 380, 290);

    // The table: level, games started, won, lost, best time, best stars, gold earned.
    const char* heads[PopupStatistics::kColumns] = {"LEVEL",     "PLAYED", "WON", "LOST",
                                                    "BEST TIME", "STARS",  "GOLD"};
    // Column centres, matched by index with `heads`; the head labels and the cells both use them,
    // so a column moves as a whole.
    const float colX[PopupStatistics::kColumns] = {-500, -330, -180, -40, 130, 310, 470};
    const float colW = 170;
    float y = 180;
    AddImage("TableHead", p, "panel_small", 0, y, 1160, 50)->raycastTarget = false;
    for (int c = 0; c < PopupStatistics::kColumns; ++c)
        AddLabel(std::string("Head") + heads[c], p, heads[c], 26, colX[c], y, colW, 40)->color =
            kCaption;
    // The step down comes before the row is made, so the rows run from 180 - 48 = 132 to 180 - 6 *
    // 48 = -108. A height of 46 leaves a gap of 2 between them.
    for (int r = 0; r < 6; ++r) {
        y -= 48;
        GameObject* row = Node("Row" + std::to_string(r + 1), p, 0, y, 1160, 46);
        stats->rows.emplace_back(row);
        // Cells go into one flat list, row by row: row r, column c is at r * kColumns + c. With
        // the seven columns here, the third row's first cell is at index 14.
        for (int c = 0; c < PopupStatistics::kColumns; ++c)
            stats->cells.emplace_back(
                AddLabel("Cell" + std::to_string(c + 1), row, "", 30, colX[c], 0, colW, 42));
    }
    platform::Text* empty =
        AddLabel("NoLevels", p, "No level played yet: press PLAY to start!", 32, 0, 60, 1000, 50);
    stats->emptyTxt = empty;

    // The chart of the last levels' times, newest on the right.
    AddLabel("ChartCaption", p, "LAST 20 LEVELS: TIME", 26, -420, -190, 360, 34)->color = kCaption;
    const float base = -390, chartW = 1000;
    // The node has no height and stands on the base line, so a bar's y of 0 is the foot of the
    // chart.
    GameObject* chart = Node("Chart", p, 0, base, chartW, 0);
    AddImage("BaseLine", p, "", 0, base - 2, chartW + 40, 4)->color =
        platform::Color::Rgb255(120, 140, 200);
    // Set before the next label, which reads it to stand level with the chart's top: -390 + 160 =
    // -230.
    stats->chartHeight = 160;
    stats->chartMaxTxt =
        AddLabel("ChartMax", p, "00:00", 24, chartW / 2 + 70, base + stats->chartHeight, 120, 30);
    // 1000 / 20 gives each bar a place 50 wide. The half step centres it there: the first bar is
    // at -475, the last at 475, each 35 wide with 15 between.
    const float step = chartW / 20;
    for (int i = 0; i < 20; ++i) {
        platform::Image* bar = AddImage("Bar" + std::to_string(i + 1), chart, "",
                                        -chartW / 2 + step * (float(i) + 0.5f), 0, step * 0.7f, 4);
        bar->raycastTarget = false;
        stats->bars.emplace_back(bar);
    }
    AddLabel("Legend", p, "gold: won   red: lost", 24, 380, -190, 400, 30)->color = kCaption;
    root->SetActive(false);
    registry->listPopups.emplace_back(root->GetComponent<PopupItem>());
}

// The lines take the space from y + 20 down to y - 56, so the caller must keep that band of the
// panel free. Both texts start empty.
void AddLevelNews(GameObject* panel, float y) {
    auto* news = panel->AddComponent<LevelNews>();
    platform::Text* line = AddLabel("NewsTxt", panel, "", 30, 0, y, 940, 40);
    line->bold = true;
    line->color = platform::Color::Rgb255(255, 214, 64);
    news->newsTxt = line;
    platform::Text* best = AddLabel("BestTxt", panel, "", 28, 0, y - 38, 940, 36);
    best->color = kCaption;
    news->bestTxt = best;
}

}  // namespace nebrix
