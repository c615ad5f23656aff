/*
 * Turns enum values into their text, and ad event text back into a value. The lookups index the
 * name tables by the enum's number, so the order of each table must follow the declarations in
 * Types.h. A value added there needs its entry at the same position here, or it reports a wrong
 * name or none.
 */
#include "foundation/Types.h"

#include <array>
#include <string>

namespace nebrix {
namespace {

constexpr std::array<std::string_view, 19> kAdsEventNames = {
    "AdsInterShow",
    "AdsInterSuccess",
    "AdsInterFaild",
    "AdsInterLoadFaild",
    "AdsRewardClick",
    "AdsRewardMoreCardClick",
    "AdsRewardFreeGoldClick",
    "AdsRewardFreeCrystalClick",
    "AdsRewardFreeSpinClick",
    "AdsRewaredMoreRewardClick",
    "AdsRewardRefreshDailyClick",
    "AdsRewardMoreCardSuccess",
    "AdsRewardFreeGoldSuccess",
    "AdsRewardFreeCrystalSuccess",
    "AdsRewardFreeSpinSuccess",
    "AdsRewaredMoreRewardSuccess",
    "AdsRewardSuccess",
    "AdsRewardRefreshDailySuccess",
    "AdsTotal",
};

// Sound names are split into three tables for the numbers 0 to 10, 11 to 25 and 26 to 34; their
// sizes and the bounds in ToString must change together.
constexpr std::array<std::string_view, 11> kSoundNamesLow = {
    "ClickButton", "OpenPopup",    "ClosePopup", "SolvingCard", "WrongCard", "MoreCard",
    "FlipCard",    "BomCountDown", "Booster",    "Win",         "Lose",
};
constexpr std::array<std::string_view, 15> kStreakNames = {
    "Streak1", "Streak2",  "Streak3",  "Streak4",  "Streak5",  "Streak6",  "Streak7",  "Streak8",
    "Streak9", "Streak10", "Streak11", "Streak12", "Streak13", "Streak14", "Streak15",
};
constexpr std::array<std::string_view, 9> kSoundNamesHigh = {
    "TwinCard",   "MissingCard", "ReceiveReward", "RocketFly", "LuckyRotate",
    "UnlockCard", "FaildGame",   "BomExplosion",  "ClearLock",
};

// Entry 12 holds the place of the unused number, which keeps NOTENOUGHCRYSTAL at index 13.
constexpr std::array<std::string_view, 17> kPopupNames = {
    "SETTING",
    "B0NUS",
    "QUEST",
    "DAILYREWARD",
    "BAG",
    "RANK",
    "SELECTLEVEL",
    "SPIN",
    "SHOP",
    "NOTENOUGHGOLD",
    "BUYITEM",
    "HELP",
    "",
    "NOTENOUGHCRYSTAL",
    "GOLDEXCHANGE",
    "STATISTICS",
    "NEWCARD",
};

}  // namespace

std::string_view ToString(AdsEvent e) {
    // A negative value becomes a huge size_t, so the one upper bound test rejects it too.
    auto i = static_cast<size_t>(e);
    return i < kAdsEventNames.size() ? kAdsEventNames[i] : std::string_view{};
}

std::string_view ToString(SoundType::SoundName s) {
    auto i = static_cast<int>(s);
    if (i >= 0 && i <= 10) return kSoundNamesLow[static_cast<size_t>(i)];
    if (i >= 11 && i <= 25) return kStreakNames[static_cast<size_t>(i - 11)];
    // The offset is the table's first number: ReceiveReward is 28, and 28 - 26 = 2 is its entry.
    if (i >= 26 && i <= 34) return kSoundNamesHigh[static_cast<size_t>(i - 26)];
    return {};
}

std::string_view ToString(PopupName p) {
    auto i = static_cast<size_t>(p);
    return i < kPopupNames.size() ? kPopupNames[i] : std::string_view{};
}

// The match is exact, case included, and the index found is itself the enum's number.
std::optional<AdsEvent> AdsEventFromString(std::string_view name) {
    for (size_t i = 0; i < kAdsEventNames.size(); ++i)
        if (kAdsEventNames[i] == name) return static_cast<AdsEvent>(i);
    return std::nullopt;
}

}  // namespace nebrix
