#pragma once

// The ad fixture: the real services and "Game" scene with the house-ad network switched on
// (a valid key, half-second loads, 15-second videos, interstitials closable after 5 seconds).

#include "board/TableWorld.h"

#include "ads/AdsManager.h"
#include "ads/HouseAdNetwork.h"
#include "ads/NoAdsController.h"
#include "platform/Settings.h"
#include "screens/PopupConfirm.h"

#include <string>
#include <vector>

namespace nebrix::testing {

class AdsWorld : public TableWorld {
protected:
    AdsWorld() {
        platform::Settings::Clear();
        platform::Settings::Set("adAppKey", "4e6b7231");
        platform::Settings::Set("adLoadLatencyMs", 500);
        platform::Settings::Set("adVideoSeconds", 15);
        platform::Settings::Set("adInterstitialCloseSeconds", 5);
    }
    ~AdsWorld() override {
        platform::Settings::Clear();
        platform::Time::timeScale = 1;
    }

    // The run's services at `level`, with both kinds of ad loaded.
    void Boot(int level = 2) {
        RegisterAllScenes();
        BuildPersistentServices();
        PlayerData::Instance()->player.level = level;
        Advance(1.0);
        Seen();
    }
    // A one-card level of the "Game" scene, dealt.
    void PlayLevel() { StartLevel({{.number = 9}}, {{.number = 5}}, player().level); }

    AdsManager& ads() { return *AdsManager::Instance(); }
    HouseAdNetwork& net() { return *HouseAdNetwork::Instance(); }

    struct Record {
        std::vector<std::string> analytics, logs;
    };
    // What happened since the last call: analytics names and log lines, in order.
    Record Seen() {
        Record r;
        for (auto& e : platform::EventLog::Drain()) {
            if (e["type"] == "analytics") r.analytics.push_back(e["name"]);
            if (e["type"] == "log") r.logs.push_back(e["text"]);
        }
        return r;
    }
    static bool Has(const std::vector<std::string>& lines, const std::string& text) {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    // Asks for a video whose actions count their runs.
    void RequestVideo() {
        ads().ShowRewardVideoAds([this] { ++paid_; }, [this] { ++failed_; });
    }
    // Lets the video play to its end, then closes it as the player does.
    void WatchToTheEnd() {
        Advance(15.2);
        net().panel->ClickClose();
        Frame();
    }

    int paid_ = 0, failed_ = 0;
};

}  // namespace nebrix::testing
