/*
 * Registers a state section that reports the daily bonus as the player sees it, next to the record
 * behind it. The callback collects the cells, reads what each one currently shows, then adds the
 * stored day, the receipt time and the badge. It calls neither CheckState nor WaitIsOver, so
 * asking for the state does not change it.
 */
#include "rewards/DailyBonus.h"
#include "rewards/NoticeDailyBonus.h"

#include "player/PlayerData.h"

#include "platform/Engine.h"
#include "platform/StateSections.h"

namespace nebrix {

void RegisterDailyBonusSection() {
    platform::StateSections::AddSection(
        71, "dailyBonus", []() -> std::optional<nlohmann::ordered_json> {
            auto cells = platform::Engine::Current().FindObjectsOfType<DailyBonus>(true);
            // Without cells or player data the section yields no value instead of an empty object.
            if (cells.empty() || !PlayerData::HasInstance()) return std::nullopt;
            // Must follow the order of DailyBonus::State, whose value is the index.
            static constexpr const char* kStates[] = {"locked", "receivable", "received"};
            nlohmann::ordered_json days = nlohmann::ordered_json::array();
            for (DailyBonus* c : cells) {
                auto* button = c->gameObject()->GetComponent<platform::Button>();
                days.push_back(
                    {{"day", c->Day()},
                     {"rewardType", static_cast<int>(c->rewardType)},
                     {"quantity", c->quantity},
                     {"state", kStates[static_cast<int>(c->ShownState())]},
                     {"activeCover", c->activeCover && c->activeCover->activeSelf()},
                     {"receivedCover", c->receivedCover && c->receivedCover->activeSelf()},
                     {"interactable", button && button->interactable},
                     {"rewardSprite", c->rewardSprite ? c->rewardSprite->sprite : ""},
                     {"dayTxt", c->dayTxt ? c->dayTxt->text : ""},
                     {"quantityTxt", c->quantityTxt ? c->quantityTxt->text : ""}});
            }
            const MPlayer& p = PlayerData::Instance()->player;
            auto* badge = platform::Engine::Current().FindObjectOfType<NoticeDailyBonus>();
            return nlohmann::ordered_json{
                {"dayDailyBonus", p.dayDailyBonus},
                {"lastTimeReceiveDailyBonus",
                 p.lastTimeReceiveDailyBonus ? nlohmann::ordered_json(*p.lastTimeReceiveDailyBonus)
                                             : nlohmann::ordered_json()},
                {"notice", badge && badge->notice && badge->notice->activeSelf()},
                {"days", days}};
        });
}

}  // namespace nebrix
