#pragma once

// The shop's furniture as both scenes build it: the popup registry with SHOP and BUYITEM, the two
// notices, the yes/no dialog and the reward popup, over the persistent services.

#include "foundation/EventManager.h"
#include "player/PlayerData.h"
#include "player/PlayerRecord.h"
#include "scenes/CommonPopups.h"
#include "scenes/SceneKit.h"
#include "scenes/Services.h"
#include "scenes/ShopPopups.h"
#include "screens/Popup.h"
#include "screens/PopupConfirm.h"
#include "support/TestWorld.h"

#include "platform/Prefs.h"
#include "platform/Resources.h"

#include <map>
#include <string>
#include <vector>

namespace nebrix::testing {

class ShopWorld : public TestWorld {
protected:
    // `shopJson` replaces assets/config/shop.json; empty keeps the authored file.
    void Build(const std::string& shopJson = "") {
        if (!shopJson.empty()) platform::Resources::Override("config/shop", shopJson);
        platform::Engine::BuildScope scope;
        BuildPersistentServices();
        platform::GameObject* canvas = scenekit::Canvas("Canvas");
        platform::GameObject* layer = BuildPopupLayer(canvas);
        registry = layer->GetComponent<Popup>();
        BuildShopPopups(layer, registry);
        BuildNotices(layer, registry);
        BuildConfirmDialog(canvas);
        BuildRewardPopup(canvas);
    }
    void SetUp() override {
        Build(ConfigText());
        Frame();
        audio().entries.clear();
        platform::EventLog::Drain();
    }
    // The shop file a test world runs with; empty for the authored one.
    virtual std::string ConfigText() const { return ""; }

    MPlayer& Player() { return PlayerData::Instance()->player; }
    // The record as stored now.
    MPlayer Stored() {
        return ParsePlayerRecord(platform::Prefs::GetString("PlayerData"), nullptr);
    }
    bool Shown(PopupName name) {
        for (PopupName n : registry->ShownPopups())
            if (n == name) return true;
        return false;
    }
    bool ConfirmShown() { return PopupConfirm::Instance()->popupConfirm->activeInHierarchy(); }

    Popup* registry = nullptr;
};

// Counts the change events of the player record and checks that each came after its save.
class ChangeEvents {
public:
    ChangeEvents() {
        for (GameEvent e : kEvents)
            EventManager::AddListener(
                e, {&tag_, "count", [this, e] {
                        ++counts_[e];
                        stored_.push_back(platform::Prefs::GetString("PlayerData"));
                    }});
    }
    ~ChangeEvents() {
        for (GameEvent e : kEvents) EventManager::RemoveListener(e, {&tag_, "count", nullptr});
    }
    int Count(GameEvent e) const {
        auto it = counts_.find(e);
        return it == counts_.end() ? 0 : it->second;
    }
    int Total() const {
        int n = 0;
        for (auto& [e, c] : counts_) n += c;
        return n;
    }
    // The stored record text at each event, in order.
    const std::vector<std::string>& StoredAtEvents() const { return stored_; }

    static constexpr GameEvent kEvents[] = {
        GameEvent::ChangePlayerGold,        GameEvent::ChangePlayerCrystal,
        GameEvent::ChangePlayerRocket,      GameEvent::ChangePlayerWild,
        GameEvent::ChangePlayerNebrix,      GameEvent::ChangePlayerSee,
        GameEvent::ChangePlayerDouble,      GameEvent::ChangePlayerLucky,
        GameEvent::ChangePlayerClearBom,    GameEvent::ChangePlayerClearLock,
        GameEvent::ChangePlayerClearUpDown, GameEvent::ChangePlayerSpinTicket};

private:
    int tag_ = 0;
    std::map<GameEvent, int> counts_;
    std::vector<std::string> stored_;
};

}  // namespace nebrix::testing
