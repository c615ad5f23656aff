/*
 * Publishes the lucky wheel as a JSON section, computed from the live controller, its slots and
 * the player's ticket count each time the callback runs. Nothing is cached, and parts that are not
 * wired yet give neutral values instead of failing.
 */
#include "rewards/SpinController.h"

#include "player/PlayerData.h"

#include "platform/StateSections.h"

namespace nebrix {

void RegisterSpinSection() {
    platform::StateSections::AddSection(70, "spin", []() -> std::optional<nlohmann::ordered_json> {
        // Without a wheel in the scene the callback yields no section at all, which a reader can
        // tell from a wheel with empty slots.
        if (!SpinController::HasInstance()) return std::nullopt;
        SpinController& s = *SpinController::Instance();
        nlohmann::ordered_json slots = nlohmann::ordered_json::array();
        for (const auto& item : s.listSpinItem) {
            // Empty entries are dropped, not written as null, so positions shift: with entry 3
            // empty, entry 4 is written at index 3, while rewardIndex still counts in
            // listSpinItem.
            if (!item) continue;
            slots.push_back({{"rewardType", static_cast<int>(item->rewardType)},
                             {"quanityReward", item->Quantity()},
                             {"quantityTxt", item->quantityTxt ? item->quantityTxt->text : ""},
                             {"iconReward", item->iconReward ? item->iconReward->sprite : ""},
                             {"angle", item->gameObject()->localEulerAngles.z}});
        }
        // Read once, so the null test and the value written below come from the same moment.
        auto left = s.RemainingSeconds();
        return nlohmann::ordered_json{
            {"listRewardNow", RewardsToJson(s.listRewardNow)},
            {"slots", slots},
            {"timeResetSpinBase", s.timeResetSpinBase},
            {"timeResetCountDown", s.timeResetCountDown ? s.timeResetCountDown->text : ""},
            {"spinTicketQuantity", s.spinTicketQuantity ? s.spinTicketQuantity->text : ""},
            {"spinTicket",
             PlayerData::HasInstance() ? PlayerData::Instance()->player.spinTicket : 0},
            {"rewardIndex", s.RewardIndex()},
            {"targetAngle", s.RewardIndex() >= 0 ? nlohmann::ordered_json(s.TargetAngle())
                                                 : nlohmann::ordered_json()},
            {"wheelAngle", s.wheel ? s.wheel->localEulerAngles.z : 0.f},
            {"turning", s.Turning()},
            {"popupShown", s.spinPopup && s.spinPopup->activeInHierarchy()},
            {"remainingSeconds", left ? nlohmann::ordered_json(*left) : nlohmann::ordered_json()}};
    });
}

}  // namespace nebrix
