/*
 * Keeps the day's quests as indexes into listQuest, stores them in Prefs and shows the chosen
 * items. StartUp, run after a short delay, draws a list if one is due, loads it and starts the
 * loop that later replaces it. ResetQuest draws and stores a list and clears the old progress, but
 * does not touch the rows; Refresh has to follow it to show the result. CheckNotice sets the badge
 * from the items' claim state.
 */
#include "rewards/QuestController.h"

#include "ads/AdsManager.h"
#include "foundation/Extension.h"
#include "foundation/GameConfig.h"
#include "foundation/PopupHooks.h"
#include "player/PlayerData.h"
#include "rewards/BonusWait.h"
#include "rewards/QuestLayout.h"

#include "platform/BoundedInput.h"
#include "platform/Clock.h"
#include "platform/Debug.h"
#include "platform/Describer.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/StoredTime.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace nebrix {

using platform::Prefs;
using platform::StoredTime;

void QuestController::Awake() {
    Singleton<QuestController>::Awake();
    if (IsDuplicate()) return;
    // Replaces the constructor's value before StartUp runs, since the draw, the flags and the row
    // positions all use this count.
    totalQuestPerDay = GameConfig::TOTAL_QUEST_PERDAY;
    Extension::StartDelayAction(
        this, [this] { StartUp(); }, kStartDelay);
}

// An enable before StartUp finds loopRunning_ false and starts nothing; without that flag StartUp
// would then add a second loop.
void QuestController::OnEnable() {
    // Hiding the controller ends its loop; showing it again picks the loop up where it left.
    if (loopRunning_) StartRoutine(IERefreshLoop());
}

void QuestController::StartUp() {
    for (auto& q : listQuest)
        if (q) q->gameObject()->SetActive(false);
    // A due list is replaced before loading, because LoadToday reads what ResetQuest has stored.
    if (CheckRequestQuest()) ResetQuest();
    LoadToday();
    loopRunning_ = true;
    StartRoutine(IERefreshLoop());
}

void QuestController::Refresh() {
    for (auto& q : listQuest)
        if (q) q->gameObject()->SetActive(false);
    LoadToday();
}

void QuestController::LoadToday() {
    newQuests.clear();
    // With exceptions off, broken text yields a value that is not an array, so the list ends up
    // empty. Entries that are not integers are dropped.
    nlohmann::json list =
        nlohmann::json::parse(Prefs::GetString(GameConfig::CURRENT_QUEST, "[]"), nullptr, false);
    if (list.is_array())
        for (const auto& v : list)
            if (v.is_number_integer()) newQuests.push_back(v.get<int32_t>());
    const float rowHeight = 66;
    for (int k = 0; k < static_cast<int>(newQuests.size()); ++k) {
        const int index = newQuests[k];
        // A stored index the pool no longer has (a shorter table after an update) is skipped.
        if (index < 0 || index >= static_cast<int>(listQuest.size()) || !listQuest[index]) continue;
        QuestItem* q = listQuest[index].get();
        q->gameObject()->SetActive(true);
        // Centres the rows around 0: with ten quests the first sits at 9 * 66 / 2 = 297 and the
        // last at 297 - 9 * 66 = -297.
        q->gameObject()->localPosition = {0, (totalQuestPerDay - 1) * rowHeight / 2 - k * rowHeight,
                                          0};
        // The place in today's list, not the pool index, because the claim flags are indexed by
        // place. A skipped entry leaves a gap, so later quests keep their own flags.
        q->questID = k;
        // SetUpLayout gives up without the template, and Check needs both questID and the row, so
        // this order matters.
        q->questLayoutPrefab = questLayoutPrefab;
        q->SetUpLayout();
        q->Check();
    }
    CheckNotice();
}

void QuestController::RandomQuest() {
    const int p = static_cast<int>(listQuest.size());
    listQuestInt.clear();
    // Shuffles all the pool indexes and keeps the first ones, so no quest appears twice in a day.
    // A pool of 4 with a daily count of 10 gives 4 quests, and an empty pool gives none.
    for (int i = 0; i < p; ++i) listQuestInt.push_back(i);
    for (int i = 0; i < p; ++i)
        std::swap(listQuestInt[i], listQuestInt[platform::Random::Range(0, p)]);
    newQuests.assign(listQuestInt.begin(),
                     listQuestInt.begin() + std::min(p, static_cast<int>(totalQuestPerDay)));
}

void QuestController::ResetQuest() {
    const std::string now = StoredTime::ToText(platform::Clock::Now());
    RandomQuest();
    platform::Debug::Log("--newquest count: " + std::to_string(newQuests.size()));
    Prefs::SetString(GameConfig::CURRENT_QUEST, nlohmann::json(newQuests).dump());
    if (PlayerData::HasInstance()) {
        MPlayer& player = PlayerData::Instance()->player;
        // Flags and counters belong to the old list; left in place, a claimed position would make
        // the new quest there look claimed.
        player.currentQuestStatus = std::vector<bool>(totalQuestPerDay, false);
        player.questTarget = QuestTarget{};
        PlayerData::Instance()->SetPlayerData();
    }
    // Written after the list and the record, so a reset cut off earlier leaves the former time in
    // place.
    Prefs::SetString(GameConfig::LAST_TIME_RESET_QUEST, now);
    platform::Debug::Log("Refresh quest======>");
}

std::optional<double> QuestController::RemainingSeconds() const {
    auto last = BonusWait::Read(GameConfig::LAST_TIME_RESET_QUEST);
    if (!last) return std::nullopt;
    return BonusWait::RemainingSeconds(*last, kDaySeconds);
}

bool QuestController::CheckRequestQuest() const {
    // Unreadable text counts as absent: the list would otherwise never be replaced again.
    auto left = RemainingSeconds();
    return !left || *left <= 0;
}

platform::Routine QuestController::IERefreshLoop() {
    for (;;) {
        co_await platform::Wait(1.f);
        // A clock gone back past the last replacement restarts the period from now, so the
        // list is neither replaced for free nor locked for longer than a day.
        auto left = BonusWait::SettledRemaining(GameConfig::LAST_TIME_RESET_QUEST, kDaySeconds);
        // No remaining time counts as due, the same rule as in CheckRequestQuest.
        if (left && *left > 0) {
            // Asked on each pass, so the badge follows counters that change during play without
            // being told of it.
            CheckNotice();
            if (timeRefreshTxt) timeRefreshTxt->text = RefreshText(*left);
        } else {
            ResetQuest();
            Refresh();
        }
    }
}

void QuestController::OpenQuest() {
    // Rows and countdown are brought up to date before the popup is shown, so it does not open
    // with old numbers.
    for (int32_t index : newQuests)
        if (index >= 0 && index < static_cast<int>(listQuest.size()) && listQuest[index])
            listQuest[index]->Check();
    if (auto left = RemainingSeconds(); left && timeRefreshTxt)
        timeRefreshTxt->text = RefreshText(*left);
    if (questPopup) questPopup->SetActive(true);
}

void QuestController::ClosePopup() {
    if (questPopup) questPopup->SetActive(false);
    CheckNotice();
}

void QuestController::CheckNotice() {
    bool any = false;
    // CheckCanClaim stands left of the || so that it runs for each quest even after one is
    // claimable; it also updates that item's currentTarget.
    for (int32_t index : newQuests)
        if (index >= 0 && index < static_cast<int>(listQuest.size()) && listQuest[index])
            any = listQuest[index]->CheckCanClaim() || any;
    if (questNotice) questNotice->SetActive(any);
}

void QuestController::ClickButtonRefresh() {
    // The confirmation and the video may answer after this controller is gone, so each callback
    // holds a Ref and tests it first.
    platform::Ref<QuestController> self(this);
    PopupHooks::ShowPopupConfirm(
        [self] {
            if (!self || !AdsManager::HasInstance()) return;
            AdsManager::Instance()->ShowRewardVideoAds(
                [self] {
                    if (self) self->CallBackWatchAdsSuccess();
                },
                [self] {
                    if (self) self->CallBackWatchAdsFaild();
                });
        },
        ConfirmType::WATCHADS, "Watch a video for a new list of quests?");
}

void QuestController::CallBackWatchAdsSuccess() {
    ResetQuest();
    Refresh();
}

// A failed or missing video leaves today's list as it was.
void QuestController::CallBackWatchAdsFaild() {}

std::vector<QuestSpec> QuestController::ParsePool(std::string_view text,
                                                  std::vector<std::string>* problems) {
    std::vector<QuestSpec> pool;
    auto problem = [&](std::string line) {
        if (problems) problems->push_back("quests.json: " + std::move(line));
    };
    // Tested ahead of the parser, so text nested too deeply does not reach it.
    if (!platform::BoundedInput::CheckNesting(text)) {
        problem("nested too deeply; no quests");
        return pool;
    }
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    const nlohmann::json* list =
        doc.is_object() && doc.contains("quests") ? &doc["quests"] : nullptr;
    if (!list || !list->is_array()) {
        problem("no \"quests\" array; no quests");
        return pool;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& e = (*list)[i];
        // Read as 64 bits so the limits below see the true number: 5000000000 is refused there
        // instead of being cut down to 32 bits. Wrong types and absent keys give no value.
        auto intAt = [&](const char* key) -> std::optional<int64_t> {
            if (!e.is_object() || !e.contains(key) || !e[key].is_number_integer()) return {};
            return e[key].get<int64_t>();
        };
        auto type = intAt("questType"), target = intAt("target"), reward = intAt("rewardType"),
             amount = intAt("rewardQuantity");
        if (!type || !target || !reward || !amount || *type < 1 || *type > 18 || *target < 1 ||
            *target > 1000000000 || *reward < 1 || *reward > 12 || *amount < 1 ||
            *amount > 1000000000) {
            problem("quest " + std::to_string(i) +
                    " is not a quest of 1..18 with a positive "
                    "target and a reward of 1..12; left out");
            // A dropped entry shifts the rest: if entry 3 is bad, entry 4 of the file gets pool
            // index 3.
            continue;
        }
        pool.push_back({static_cast<Types::QuestType>(*type), static_cast<int32_t>(*target),
                        static_cast<Types::RewardType>(*reward), static_cast<int32_t>(*amount)});
    }
    return pool;
}

std::vector<QuestSpec> QuestController::LoadPool() {
    auto text = platform::Resources::LoadText("config/quests");
    if (!text) {
        platform::Debug::LogError("quests.json: the file is missing; no quests today");
        return {};
    }
    std::vector<std::string> problems;
    auto pool = ParsePool(*text, &problems);
    for (const auto& p : problems) platform::Debug::LogError(p);
    return pool;
}

void QuestController::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, questPopup, questNotice, timeRefreshTxt, totalQuestPerDay, newQuests);
    d.Value("poolSize", static_cast<int>(listQuest.size()));
    d.Value("due", CheckRequestQuest());
    NEBRIX_OPS(d, OpenQuest, ClosePopup, ClickButtonRefresh, CallBackWatchAdsSuccess,
               CallBackWatchAdsFaild, CheckNotice, ResetQuest, Refresh);
}

}  // namespace nebrix
