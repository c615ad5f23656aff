#include "rewards/SpinController.h"

#include "ads/AdsManager.h"
#include "foundation/EventManager.h"
#include "foundation/GameConfig.h"
#include "foundation/PopupHooks.h"
#include "foundation/SoundManager.h"
#include "online/AnalystManager.h"
#include "player/PlayerData.h"
#include "rewards/BonusWait.h"
#include "rewards/RewardController.h"

#include "platform/Clock.h"
#include "platform/Debug.h"
#include "platform/Describer.h"
#include "platform/Image.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/StoredTime.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace nebrix {

using platform::Prefs;
using platform::StoredTime;
using RT = Types::RewardType;

namespace {

// The result of a spin whose turn has not ended yet: a quit during the turn pays it at the next
// start instead of losing the ticket.
constexpr std::string_view kPendingKey = "spin_pending_reward";
constexpr std::string_view kTicketListener = "UpdatePlayerSpinTicket";

void Pay(const Reward& reward) {
    if (RewardController::HasInstance())
        RewardController::Instance()->ShowPopupReward({reward});
    else if (PlayerData::HasInstance())
        CreditReward(reward);
}

}  // namespace

float SpinController::WheelEase(float t) {
    // Hermite keys (time, value, slope): a quick first turns, a long coast, and a crawl over the
    // last slots so the player watches where it will stop.
    struct Key {
        float t, v, slope;
    };
    static constexpr std::array<Key, 4> kKeys{{
        {0.0f, 0.0f, 3.8f},
        {0.3f, 0.66f, 1.5f},
        {0.7f, 0.975f, 0.18f},
        {1.0f, 1.0f, 0.0f},
    }};
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    size_t k = 0;
    while (k + 2 < kKeys.size() && t > kKeys[k + 1].t) ++k;
    const Key& a = kKeys[k];
    const Key& b = kKeys[k + 1];
    const float h = b.t - a.t;
    const float s = (t - a.t) / h;
    const float s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.v + (s3 - 2 * s2 + s) * h * a.slope +
           (-2 * s3 + 3 * s2) * b.v + (s3 - s2) * h * b.slope;
}

float SpinController::AngleFor(int rewardIndex) {
    return static_cast<float>(rewardIndex) * kStep + kSevenTurns;
}

void SpinController::Start() {
    if (IsDuplicate()) return;
    if (!easeCurve) easeCurve = WheelEase;
    if (CheckResetSpin()) ResetSpin();
    SetUpReward();
    UpdatePlayerSpinTicket();
    PayPending();
}

void SpinController::OnEnable() {
    platform::Ref<SpinController> self(this);
    EventManager::AddListener(GameEvent::ChangePlayerSpinTicket,
                              Listener{this, kTicketListener, [self] {
                                           if (self) self->UpdatePlayerSpinTicket();
                                       }});
}

void SpinController::OnDisable() {
    EventManager::RemoveListener(GameEvent::ChangePlayerSpinTicket,
                                 Listener{this, kTicketListener, {}});
}

std::optional<std::vector<Reward>> SpinController::StoredSet() {
    if (!Prefs::HasKey(GameConfig::SPIN_REWARD_NOW)) return std::nullopt;
    return RewardsFromJson(
        nlohmann::json::parse(Prefs::GetString(GameConfig::SPIN_REWARD_NOW), nullptr, false));
}

void SpinController::ResetSpin() {
    std::vector<Reward> list;
    for (size_t i = 0; i < listSpinItem.size(); ++i) {
        Reward r;
        r.rewardType = static_cast<RT>(platform::Random::Range(1, 13));
        if (r.rewardType == RT::Gold)
            r.quanity = platform::Random::Range(100, 1000);
        else if (r.rewardType == RT::Crystal)
            r.quanity = platform::Random::Range(1, 3);
        else
            r.quanity = platform::Random::Range(1, 2);
        list.push_back(r);
    }
    Prefs::SetString(GameConfig::SPIN_REWARD_NOW, RewardsToJson(list).dump());
    Prefs::SetString(GameConfig::LAST_TIME_RESET_SPIN, StoredTime::ToText(platform::Clock::Now()));
}

std::optional<double> SpinController::RemainingSeconds() const {
    auto last = BonusWait::Read(GameConfig::LAST_TIME_RESET_SPIN);
    if (!last) return std::nullopt;
    return BonusWait::RemainingSeconds(*last, PeriodSeconds());
}

bool SpinController::CheckResetSpin() {
    // A set that does not read back as one entry per slot is redrawn: the wheel would otherwise
    // show empty slots and a spin could land on nothing.
    auto set = StoredSet();
    if (!set || set->size() != listSpinItem.size()) return true;
    // A clock gone back past the draw restarts the period: the set is kept, never for longer.
    auto left = BonusWait::SettledRemaining(GameConfig::LAST_TIME_RESET_SPIN, PeriodSeconds());
    return !left || *left <= 0;
}

void SpinController::SetUpReward() {
    std::vector<Reward> list = StoredSet().value_or(std::vector<Reward>{});
    const size_t n = listSpinItem.size();
    for (size_t i = 0; i < n; ++i) {
        SpinItem* slot = listSpinItem[i].get();
        if (!slot) continue;
        slot->SetUp(i < list.size() ? list[i] : Reward{});
        slot->gameObject()->localEulerAngles.z =
            -static_cast<float>(i) * (360.f / static_cast<float>(n));
    }
    listRewardNow = list;
}

void SpinController::UpdatePlayerSpinTicket() {
    if (!spinTicketQuantity || !PlayerData::HasInstance()) return;
    spinTicketQuantity->text = "x" + std::to_string(PlayerData::Instance()->player.spinTicket);
}

void SpinController::ClickBTNSpin() {
    // A press while the wheel turns would take a ticket for a turn that cannot be shown.
    if (Turning() || !PlayerData::HasInstance()) return;
    PlayerData* data = PlayerData::Instance();
    if (data->player.spinTicket < 1) return;
    data->ChangePlayerSpinTicket(-1, true);
    data->SetPlayerData();
    UpdatePlayerSpinTicket();
    Spin();
}

void SpinController::Spin() {
    if (Turning()) return;
    if (SoundManager::HasInstance())
        SoundManager::Instance()->PlaySound(SoundType::SoundName::LuckyRotate, 1.f);
    if (PlayerData::HasInstance()) PlayerData::Instance()->UpdateQuest(Types::QuestType::Spin, 1);
    const int n = static_cast<int>(listSpinItem.size());
    rewardIndex_ = platform::Random::Range(0, n);
    if (rewardIndex_ >= 0 && rewardIndex_ < static_cast<int>(listRewardNow.size()))
        Prefs::SetString(kPendingKey, RewardsToJson({listRewardNow[rewardIndex_]}).dump());
    const int index = rewardIndex_;
    platform::Ref<SpinController> self(this);
    auto done = [self, index] {
        if (self) self->Grant(index);
    };
    if (!wheel) {
        done();
        return;
    }
    turn_ = platform::Tweens::LocalRotate(wheel.get(), {0, 0, AngleFor(index)}, kTurnSeconds,
                                          platform::RotateMode::BeyondFull);
    turn_->SetEase(easeCurve ? easeCurve : platform::EaseCurve(WheelEase));
    turn_->OnComplete(done);
    ShowTurning(true);
}

void SpinController::ShowTurning(bool turning) {
    if (!spinButton) return;
    spinButton->interactable = !turning;
    if (auto* image = spinButton->gameObject()->GetComponent<platform::Image>())
        image->color = turning ? platform::Color::Rgb255(150, 150, 170) : platform::Color::White();
}

void SpinController::Grant(int index) {
    ShowTurning(false);
    Prefs::DeleteKey(kPendingKey);
    if (index < 0 || index >= static_cast<int>(listRewardNow.size())) {
        platform::Debug::LogWarning("spin: the wheel has no slot " + std::to_string(index));
        return;
    }
    Pay(listRewardNow[index]);
}

void SpinController::PayPending() {
    if (!Prefs::HasKey(kPendingKey)) return;
    auto pending =
        RewardsFromJson(nlohmann::json::parse(Prefs::GetString(kPendingKey), nullptr, false));
    Prefs::DeleteKey(kPendingKey);
    if (pending && !pending->empty()) Pay(pending->front());
}

void SpinController::ClickBuyTicket() {
    if (!PlayerData::HasInstance()) return;
    if (PlayerData::Instance()->player.crystal < kTicketPrice) {
        PopupHooks::OpenPopup(PopupName::NOTENOUGHCRYSTAL);
        return;
    }
    PopupHooks::ShowPopupConfirm(
        [] {
            if (!PlayerData::HasInstance()) return;
            PlayerData* data = PlayerData::Instance();
            // The balance may have moved while the question was open.
            if (data->player.crystal < kTicketPrice) {
                PopupHooks::OpenPopup(PopupName::NOTENOUGHCRYSTAL);
                return;
            }
            data->ChangePlayerCrystal(-kTicketPrice, true);
            Pay({RT::SpinTicket, 1});
        },
        ConfirmType::BUY, "Buy 1 Spin Ticket for " + std::to_string(kTicketPrice) + " crystals?");
}

void SpinController::ClickGetSpinTicketFree() {
    if (AnalystManager::HasInstance())
        AnalystManager::Instance()->LogEvent(AdsEvent::AdsRewardFreeSpinClick);
    PopupHooks::ShowPopupConfirm(
        [] {
            if (!AdsManager::HasInstance()) return;
            // The ticket is paid even if Home was left while the video played.
            AdsManager::Instance()->ShowRewardVideoAds(
                [] {
                    if (AnalystManager::HasInstance())
                        AnalystManager::Instance()->LogEvent(AdsEvent::AdsRewardFreeSpinSuccess);
                    Pay({RT::SpinTicket, 1});
                },
                [] {});
        },
        ConfirmType::WATCHADS, "Watch a video for a free Spin Ticket?");
}

void SpinController::OpenSpin() {
    if (auto left = RemainingSeconds(); left && *left > 0 && timeResetCountDown)
        timeResetCountDown->text = CountDownText(std::min(*left, PeriodSeconds()));
    UpdatePlayerSpinTicket();
    if (PopupHooks::HasRegistry())
        PopupHooks::OpenPopup(PopupName::SPIN);
    else if (spinPopup)
        spinPopup->SetActive(true);
    if (!spinPopup || !spinPopup->activeInHierarchy() || countdownRunning_) return;
    // The countdown belongs to the popup: hiding it ends the loop for good.
    if (auto* host = spinPopup->GetComponent<platform::Component>()) {
        countdownRunning_ = true;
        host->StartRoutine(IECountDown());
    }
}

void SpinController::ClosePopup() {
    if (PopupHooks::HasRegistry())
        PopupHooks::ClosePopup(PopupName::SPIN);
    else if (spinPopup)
        spinPopup->SetActive(false);
}

platform::Routine SpinController::IECountDown() {
    struct Running {
        bool& flag;
        ~Running() { flag = false; }
    } running{countdownRunning_};
    for (;;) {
        co_await platform::Wait(1.f);
        auto left = BonusWait::SettledRemaining(GameConfig::LAST_TIME_RESET_SPIN, PeriodSeconds());
        if (left && *left > 0) {
            if (timeResetCountDown) timeResetCountDown->text = CountDownText(*left);
        } else {
            ResetSpin();
        }
    }
}

void SpinController::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, timeResetCountDown, spinTicketQuantity, wheel, spinPopup, timeResetSpinBase);
    d.Value("listRewardNow", RewardsToJson(listRewardNow));
    d.Value("slots", static_cast<int>(listSpinItem.size()));
    d.Value("rewardIndex", rewardIndex_);
    d.Value("targetAngle",
            rewardIndex_ >= 0 ? nlohmann::json(AngleFor(rewardIndex_)) : nlohmann::json());
    d.Value("wheelAngle", wheel ? wheel->localEulerAngles.z : 0.f);
    d.Value("turning", Turning());
    d.Value("countdownRunning", countdownRunning_);
    auto left = RemainingSeconds();
    d.Value("remainingSeconds", left ? nlohmann::json(*left) : nlohmann::json());
    NEBRIX_OPS(d, ClickBTNSpin, ClickBuyTicket, ClickGetSpinTicketFree, Spin, ResetSpin,
               SetUpReward, UpdatePlayerSpinTicket, OpenSpin, ClosePopup);
    d.Op("CheckResetSpin",
         platform::Operation([this](const platform::CallArgs&) { return CheckResetSpin(); }));
}

}  // namespace nebrix
