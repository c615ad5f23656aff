#pragma once

// The pick panel of the real "Game" scene on a table that does not end by itself, shown through
// the HUD the way the win sequence shows it, with the clock read from that moment.

#include "board/TableWorld.h"

#include "board/GameUIController.h"
#include "rewards/RewardBonusController.h"
#include "rewards/RewardBonusItem.h"

#include "platform/EventLog.h"
#include "platform/Time.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace nebrix::testing {

// Where each reward kind lands in the player record.
inline int32_t MPlayer::*FieldOf(Types::RewardType type) {
    using RT = Types::RewardType;
    switch (type) {
        case RT::Gold:
            return &MPlayer::gold;
        case RT::Crystal:
            return &MPlayer::crystal;
        case RT::CardRocket:
            return &MPlayer::itemRocket;
        case RT::CardWild:
            return &MPlayer::itemWild;
        case RT::CardNebrix:
            return &MPlayer::itemNebrix;
        case RT::ItemClearBomb:
            return &MPlayer::itemClearBomb;
        case RT::ItemClearUpDown:
            return &MPlayer::itemClearUpDown;
        case RT::ItemSee:
            return &MPlayer::itemSee;
        case RT::ItemUnlock:
            return &MPlayer::itemClearLock;
        case RT::ItemLucky:
            return &MPlayer::itemLucky;
        case RT::SpinTicket:
            return &MPlayer::spinTicket;
        case RT::ItemDouble:
            return &MPlayer::itemDouble;
    }
    return nullptr;
}

inline const std::vector<int32_t MPlayer::*>& AllRewardFields() {
    static const std::vector<int32_t MPlayer::*> fields = [] {
        std::vector<int32_t MPlayer::*> out;
        for (int t = 1; t <= 12; ++t) out.push_back(FieldOf(static_cast<Types::RewardType>(t)));
        return out;
    }();
    return fields;
}

class RewardPickWorld : public TableWorld {
protected:
    void SetUp() override { StartLevel({{.number = 9}}, {{.number = 5}}); }

    GameUIController& ui() { return *GameUIController::Instance(); }
    platform::GameObject* panel() {
        // The panel is filled on its first showing; these tests look into it before that too.
        ui().makeRewardBonus();
        return ui().rewardBonusController.get();
    }
    RewardBonusController& pick() { return *panel()->GetComponent<RewardBonusController>(); }
    RewardBonusItem& item(int i) {
        return *pick().listReward.at(i)->GetComponent<RewardBonusItem>();
    }
    int Cards() { return static_cast<int>(pick().listReward.size()); }

    void Show() {
        ui().OpenRewardBonus();
        shownAt_ = platform::Time::time;
    }
    // Runs frames until `seconds` after the showing.
    void AdvanceTo(double seconds) { Advance(shownAt_ + seconds - platform::Time::time); }
    // Shows the panel and waits until the cards may be picked.
    void ShowAndDeal() {
        Show();
        AdvanceTo(4.25);
    }

    bool Shown(const platform::Ref<platform::GameObject>& o) { return o && o->activeInHierarchy(); }
    bool BackShown(int i) { return Shown(item(i).backCard); }
    std::string SelectText() { return pick().SelectRewardTxt->text; }

    // The "Move success" lines logged since the last call, in order.
    std::vector<std::string> MoveLogs() {
        std::vector<std::string> out;
        for (auto& e : platform::EventLog::Drain())
            if (e["type"] == "log") {
                std::string text = e["text"];
                if (text.find("Move success") != std::string::npos) out.push_back(text);
            }
        return out;
    }

    double shownAt_ = 0;
};

}  // namespace nebrix::testing
