/*
 * Runs one cell of the daily calendar and reads the table of authored rewards. A cell takes its
 * day from its place among its siblings, then after a short delay compares it with the player's
 * dayDailyBonus to pick a state. Show applies that state to covers, button, tint and pulse.
 * Receiving gives the reward, advances the shared day number and stamps the time, so the cells
 * depend on one player record.
 */
#include "rewards/DailyBonus.h"

#include "boosters/ItemManager.h"
#include "foundation/Extension.h"
#include "player/PlayerData.h"
#include "rewards/BonusWait.h"
#include "rewards/RewardController.h"

#include "platform/BoundedInput.h"
#include "platform/Clock.h"
#include "platform/Debug.h"
#include "platform/Describer.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/StoredTime.h"
#include "platform/Tween.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace nebrix {

using platform::StoredTime;

bool DailyBonus::WaitIsOver() {
    if (!PlayerData::HasInstance()) return false;
    MPlayer& player = PlayerData::Instance()->player;
    // No readable time counts as long ago: otherwise the calendar would never open again.
    if (!player.lastTimeReceiveDailyBonus) return true;
    auto last = StoredTime::FromText(*player.lastTimeReceiveDailyBonus);
    if (!last) return true;
    // Settle moves the local copy, so the restart has to be written to the record and saved, or
    // the next call would meet the same future time again.
    if (BonusWait::Settle(*last, kDaySeconds)) {
        player.lastTimeReceiveDailyBonus = StoredTime::ToText(*last);
        PlayerData::Instance()->SetPlayerData();
    }
    return BonusWait::RemainingSeconds(*last, kDaySeconds) <= 0;
}

void DailyBonus::OnEnable() {
    // Sibling indexes start at 0 and days at 1, so the order of the cells under their parent
    // decides which day each one is.
    day = gameObject()->GetSiblingIndex() + 1;
    Extension::StartDelayAction(
        this, [this] { CheckState(); }, kCheckDelay);
    const int kind = static_cast<int>(rewardType);
    // rewardType starts as zero, which is outside 1..12, so a cell not yet given a reward keeps
    // its present sprite.
    if (rewardSprite && kind >= 1 && kind <= 12 && ItemManager::HasInstance())
        rewardSprite->sprite = ItemManager::Instance()->IconFor(rewardType);
    if (dayTxt) dayTxt->text = "Day " + std::to_string(day);
    if (quantityTxt) quantityTxt->text = "x" + std::to_string(quantity);
}

// With dayDailyBonus at 5, cells 1 to 4 show received, cell 5 is receivable or locked depending on
// the wait, and 6 to 28 are locked.
void DailyBonus::CheckState() {
    if (!PlayerData::HasInstance()) return;
    const int32_t next = PlayerData::Instance()->player.dayDailyBonus;
    if (day == next)
        Show(WaitIsOver() ? State::Receivable : State::Locked);
    else if (day < next)
        Show(State::Received);
    else
        Show(State::Locked);
}

void DailyBonus::Show(State s) {
    state_ = s;
    if (activeCover) activeCover->SetActive(s == State::Receivable);
    if (receivedCover) receivedCover->SetActive(s == State::Received);
    if (auto* button = gameObject()->GetComponent<platform::Button>())
        button->interactable = s == State::Receivable;
    // A day still to come sits a shade darker than the one waiting to be taken.
    if (auto* image = gameObject()->GetComponent<platform::Image>())
        image->color =
            s == State::Locked ? platform::Color::Rgb255(170, 178, 210) : platform::Color::White();
    // pulsing_ keeps a repeated CheckState from starting a second pulse on the same object.
    if (s == State::Receivable && !pulsing_) StartRoutine(IEPulse());
}

platform::Routine DailyBonus::IEPulse() {
    pulsing_ = true;
    // The state is tested once per 1.2 s cycle, so after a receipt the cell still finishes its
    // swing back to normal size.
    while (state_ == State::Receivable) {
        platform::Tweens::Scale(gameObject(), 1.07f, 0.6f)->SetEase(platform::Ease::InOutSine);
        co_await platform::Wait(0.6f);
        platform::Tweens::Scale(gameObject(), 1.f, 0.6f)->SetEase(platform::Ease::InOutSine);
        co_await platform::Wait(0.6f);
    }
    pulsing_ = false;
}

void DailyBonus::OnDisable() {
    // Hiding ended the pulse; the cell comes back at its own size.
    pulsing_ = false;
    // The tween goes before the scale is reset, as one still running would change the size again.
    platform::Tweens::Kill(gameObject());
    gameObject()->localScale = {1, 1, 1};
}

void DailyBonus::ClickReceive() {
    // Only the receivable day pays: a second press, or a call on another cell, gives nothing.
    if (!PlayerData::HasInstance()) return;
    PlayerData* data = PlayerData::Instance();
    // Checked against the record rather than state_, which may be out of date since the last
    // CheckState.
    if (day != data->player.dayDailyBonus || !WaitIsOver()) return;
    const Reward reward{rewardType, quantity};
    if (RewardController::HasInstance())
        RewardController::Instance()->ShowPopupReward({reward});
    else
        CreditReward(reward);
    data->player.dayDailyBonus += 1;
    // After day 28 the number becomes 29 and wraps to 1, so the next CheckState shows cell 1 as
    // current and the rest as locked.
    if (data->player.dayDailyBonus > kDays) data->player.dayDailyBonus = 1;
    // Redraws this cell alone; the others keep their look until their own CheckState.
    Show(State::Received);
    data->player.lastTimeReceiveDailyBonus = StoredTime::ToText(platform::Clock::Now());
    // Saved once, after both the day and the time have changed, so the two are handed over
    // together.
    data->SetPlayerData();
}

std::vector<Reward> DailyBonus::ParseTable(std::string_view text,
                                           std::vector<std::string>* problems) {
    // Starts full of fallbacks, so each early return or skipped entry still leaves kDays valid
    // rewards.
    std::vector<Reward> days(kDays, kFallback);
    auto problem = [&](std::string line) {
        if (problems) problems->push_back("dailybonus.json: " + std::move(line));
    };
    // Depth is checked before the parser sees the text.
    if (!platform::BoundedInput::CheckNesting(text)) {
        problem("nested too deeply; every day gives the fallback");
        return days;
    }
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // ends in the "no days array" branch.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    const nlohmann::json* list = doc.is_object() && doc.contains("days") ? &doc["days"] : nullptr;
    if (!list || !list->is_array()) {
        problem("no \"days\" array; every day gives the fallback");
        return days;
    }
    // A wrong length is reported but not fatal: with 27 entries day 28 keeps the fallback, and
    // entries past 28 are ignored.
    if (list->size() != static_cast<size_t>(kDays))
        problem("has " + std::to_string(list->size()) + " days, not " + std::to_string(kDays));
    for (int i = 0; i < kDays; ++i) {
        const nlohmann::json* e = i < static_cast<int>(list->size()) ? &(*list)[i] : nullptr;
        auto intAt = [&](const char* key) -> std::optional<int64_t> {
            if (!e || !e->is_object() || !e->contains(key) || !(*e)[key].is_number_integer())
                return {};
            return (*e)[key].get<int64_t>();
        };
        auto type = intAt("rewardType"), amount = intAt("quantity");
        // The upper limit of 1000000000 keeps the later cast to int32_t from overflowing. A number
        // written as 5.0 is not an integer to the parser and is refused too.
        if (!type || !amount || *type < 1 || *type > 12 || *amount < 1 || *amount > 1000000000) {
            // An entry past the end of a short list gets no line of its own, as the length was
            // already reported.
            if (e)
                problem(
                    "day " + std::to_string(i + 1) +
                    " is not a reward of 1..12 with a positive quantity; it gives the fallback");
            continue;
        }
        days[i] = {static_cast<Types::RewardType>(*type), static_cast<int32_t>(*amount)};
    }
    return days;
}

std::vector<Reward> DailyBonus::LoadTable() {
    auto text = platform::Resources::LoadText("config/dailybonus");
    if (!text) {
        platform::Debug::LogError(
            "dailybonus.json: the file is missing; every day gives the fallback");
        return std::vector<Reward>(kDays, kFallback);
    }
    std::vector<std::string> problems;
    auto days = ParseTable(*text, &problems);
    for (const auto& p : problems) platform::Debug::LogError(p);
    return days;
}

void DailyBonus::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, day, rewardType, quantity, activeCover, receivedCover, dayTxt, quantityTxt);
    d.Value("rewardSprite", rewardSprite ? rewardSprite->sprite : std::string());
    // Indexed by the enum value, so the names must stay in the order of State.
    static constexpr const char* kNames[] = {"locked", "receivable", "received"};
    d.Value("state", kNames[static_cast<int>(state_)]);
    auto* button = gameObject()->GetComponent<platform::Button>();
    d.Value("interactable", button && button->interactable);
    NEBRIX_OPS(d, ClickReceive, CheckState);
}

}  // namespace nebrix
