/*
 * Guards the numbers and the text names of the shared enumerations. Numbers are compared with a
 * fixed table, and names are checked from value to text and, for AdsEvent, from text back to
 * value. Both must survive edits to the enumerations, so new values may not shift existing ones.
 */
#include "foundation/Types.h"

#include <gtest/gtest.h>

#include <string_view>

namespace nebrix {
namespace {

struct NumberCase {
    // Printed when a case fails, as the bare numbers would not tell which value moved.
    const char* what;
    int actual;
    int expected;
};

// Authored scenes store these numbers, so each must stay exactly where it is, gaps included.
TEST(TypesTest, EnumerationsKeepTheirNumbers) {
    // A late value in a run also guards those before it: Streak1 is 11 and Streak15 is 25, exactly
    // 14 apart, so an insertion between them would fail here.
    const NumberCase cases[] = {
        {"CardType.STACK", int(Types::CardType::STACK), 1},
        {"SolvingType.Link", int(Types::SolvingType::Link), 11},
        {"FuncType.Death", int(Types::FuncType::Death), 12},
        {"CardSuit.Heart", int(Types::CardSuit::Heart), 4},
        {"GameState.Endgame", int(Types::GameState::Endgame), 2},
        {"RewardType.ItemUnlock", int(Types::RewardType::ItemUnlock), 9},
        {"RewardType.ItemDouble", int(Types::RewardType::ItemDouble), 12},
        {"QuestType.WatchVideoReward", int(Types::QuestType::WatchVideoReward), 18},
        {"GameEvent.StartGame", int(GameEvent::StartGame), 0},
        {"GameEvent.ReceivedDailyReward", int(GameEvent::ReceivedDailyReward), 18},
        {"GameEvent.ChangePlayerAuth (after the gap at 19)", int(GameEvent::ChangePlayerAuth), 20},
        {"GameEvent.PlatformGamesLoginSuccess", int(GameEvent::PlatformGamesLoginSuccess), 24},
        {"PopupName.SETTING", int(PopupName::SETTING), 0},
        {"PopupName.HELP", int(PopupName::HELP), 11},
        {"PopupName.NOTENOUGHCRYSTAL (after the gap at 12)", int(PopupName::NOTENOUGHCRYSTAL), 13},
        {"PopupName.GOLDEXCHANGE", int(PopupName::GOLDEXCHANGE), 14},
        {"ShopTab.CRYSTAL", int(ShopTab::CRYSTAL), 6},
        {"ConfirmType.WATCHADS", int(ConfirmType::WATCHADS), 1},
        {"SoundName.Lose", int(SoundType::SoundName::Lose), 10},
        {"SoundName.Streak1", int(SoundType::SoundName::Streak1), 11},
        {"SoundName.Streak15", int(SoundType::SoundName::Streak15), 25},
        {"SoundName.TwinCard", int(SoundType::SoundName::TwinCard), 26},
        {"SoundName.ClearLock", int(SoundType::SoundName::ClearLock), 34},
        {"AdsEvent.AdsRewaredMoreRewardClick", int(AdsEvent::AdsRewaredMoreRewardClick), 9},
        {"AdsEvent.AdsTotal", int(AdsEvent::AdsTotal), 18},
    };
    // A failed expectation does not stop the loop, so one run reports every number that moved.
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

// Names follow the code letter by letter, odd spellings included, and B0NUS is written with a
// zero. A lookup with the regular spelling "Rewarded" therefore finds nothing and gives nullopt.
TEST(TypesTest, NamesAreTheDeclaredSpellings) {
    EXPECT_EQ(ToString(AdsEvent::AdsRewaredMoreRewardClick), "AdsRewaredMoreRewardClick");
    EXPECT_EQ(ToString(AdsEvent::AdsInterLoadFaild), "AdsInterLoadFaild");
    EXPECT_EQ(ToString(AdsEvent::AdsTotal), "AdsTotal");
    EXPECT_EQ(AdsEventFromString("AdsRewardSuccess"), AdsEvent::AdsRewardSuccess);
    EXPECT_EQ(AdsEventFromString("AdsRewardedMoreRewardClick"), std::nullopt);
    EXPECT_EQ(ToString(SoundType::SoundName::Streak7), "Streak7");
    EXPECT_EQ(ToString(SoundType::SoundName::FaildGame), "FaildGame");
    EXPECT_EQ(ToString(PopupName::B0NUS), "B0NUS");
}

// A number without a declared value gives an empty name instead of failing. The cases cover the
// gap at 12, a negative number, and the numbers right after ClearLock (34) and AdsTotal (18).
TEST(TypesTest, UndeclaredNumbersHaveNoName) {
    EXPECT_EQ(ToString(static_cast<PopupName>(12)), "");
    EXPECT_EQ(ToString(static_cast<PopupName>(-1)), "");
    EXPECT_EQ(ToString(static_cast<SoundType::SoundName>(35)), "");
    EXPECT_EQ(ToString(static_cast<AdsEvent>(19)), "");
}

}  // namespace
}  // namespace nebrix
