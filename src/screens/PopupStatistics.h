#pragma once

// The statistics popup: the overall figures, a table of the levels played most recently, and a
// bar chart of the last levels' times (gold for a win, red for a loss). Filled each time it opens.

#include "platform/ClockText.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Text.h"

#include <vector>

namespace nebrix {

class PopupStatistics : public platform::Component {
    NEBRIX_CLASS(PopupStatistics)
public:
    platform::Ref<platform::Text> levelsWonTxt, streakTxt, timeTxt, emptyTxt, chartMaxTxt;
    static constexpr int kColumns = 7;
    // The table's rows below the header, and their cells row by row (kColumns each); rows beyond
    // the levels played are hidden.
    std::vector<platform::Ref<platform::GameObject>> rows;
    std::vector<platform::Ref<platform::Text>> cells;
    std::vector<platform::Ref<platform::Image>> bars;
    float chartHeight = 160;

    void OnEnable() override;
    void Describe(platform::Describer& d) override;

    void Refresh();
    static std::string Duration(int seconds) {
        return platform::ClockText(seconds, platform::ClockFace::HoursWhenAny);
    }
};

}  // namespace nebrix
