#pragma once

// Today's ten quests, drawn from the authored pool and replaced 24 hours after the last
// replacement (or at once after a watched video). Progress is read from the record's per-day
// counters; the claim flags belong to positions of today's list.

#include "foundation/Singleton.h"
#include "foundation/Types.h"
#include "rewards/QuestItem.h"

#include "platform/ClockText.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "platform/Template.h"
#include "platform/Text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nebrix {

// One authored quest of config/quests.json.
struct QuestSpec {
    Types::QuestType questType{};
    int32_t target = 0;
    Types::RewardType rewardType{};
    int32_t rewardQuantity = 0;
};

class QuestController : public Singleton<QuestController> {
    NEBRIX_CLASS(QuestController)
public:
    QuestController() { totalQuestPerDay = 10; }

    platform::Ref<platform::GameObject> questPopup;
    platform::Ref<platform::GameObject> questNotice;
    platform::TemplatePtr questLayoutPrefab;
    std::vector<platform::Ref<QuestItem>> listQuest;
    platform::Ref<platform::Text> timeRefreshTxt;
    int32_t totalQuestPerDay = 10;
    std::vector<int32_t> newQuests;
    std::vector<int32_t> listQuestInt;

    void Awake() override;
    void OnEnable() override;
    void Describe(platform::Describer& d) override;

    void OpenQuest();
    void ClosePopup();
    void ClickButtonRefresh();
    void CallBackWatchAdsSuccess();
    void CallBackWatchAdsFaild();
    void CheckNotice();

    void RandomQuest();
    void ResetQuest();
    bool CheckRequestQuest() const;
    void Refresh();
    // Seconds until the next replacement (stored time + one day - now); nullopt when none is
    // stored or the text is unreadable.
    std::optional<double> RemainingSeconds() const;
    static std::string RefreshText(double remainingSeconds) {
        return platform::ClockText(remainingSeconds, platform::ClockFace::HoursMinutesSeconds,
                                   "Refresh in ");
    }

    // The authored pool; problems (bad entries, a missing file) are logged and the entry left out.
    static std::vector<QuestSpec> ParsePool(std::string_view text,
                                            std::vector<std::string>* problems);
    static std::vector<QuestSpec> LoadPool();

    static constexpr float kStartDelay = 0.2f;
    static constexpr double kDaySeconds = 24.0 * 3600.0;

private:
    void StartUp();
    void LoadToday();
    platform::Routine IERefreshLoop();
    bool loopRunning_ = false;
};

}  // namespace nebrix
