/*
 * Declares the enumerations that the game's systems pass to each other, the text lookups for three
 * of them, and two tests on card suits. The numbers also work as indexes and keys: SoundManager
 * picks clips by SoundName, the event bus keys its callback lists by GameEvent, and Types.cpp
 * indexes its name tables by AdsEvent, SoundName and PopupName. Adding a value to one of those
 * last three therefore means extending its table as well.
 */
#pragma once

// The shared enumerations. Their numbers are stored in authored data and sent to analytics, so
// every value keeps exactly its number, gaps included.

#include <cstdint>
#include <optional>
#include <string_view>

namespace nebrix {

// The enums nested here count from 1, so a zero-initialised value is none of the declared ones,
// unlike the enums further down, where 0 is a real value.
struct Types {
    enum class CardType : int32_t { STACK = 1, SOLVING = 2 };

    enum class SolvingType : int32_t {
        Normal = 1,
        Lock = 2,
        Bom = 3,
        Up = 4,
        Down = 5,
        TwinOne = 6,
        TwinTwo = 7,
        UpDeath = 8,
        DownDeath = 9,
        Gold = 10,
        Link = 11,
    };

    // A stored number means nothing without its enum: 3 is Rocket here, Bom in SolvingType and
    // ClearCard in QuestType.
    enum class FuncType : int32_t {
        Normal = 1,
        Nebrix = 2,
        Rocket = 3,
        Unlock = 4,
        AddThree = 5,
        Red = 6,
        Black = 7,
        Stop = 8,
        RemoveBom = 9,
        Wild = 10,
        See = 11,
        Death = 12,
    };

    enum class CardSuit : int32_t { Spade = 1, Club = 2, Diamond = 3, Heart = 4 };

    enum class GameState : int32_t { Playing = 1, Endgame = 2 };

    enum class RewardType : int32_t {
        Gold = 1,
        Crystal = 2,
        CardRocket = 3,
        CardWild = 4,
        CardNebrix = 5,
        ItemClearBomb = 6,
        ItemClearUpDown = 7,
        ItemSee = 8,
        ItemUnlock = 9,
        ItemLucky = 10,
        SpinTicket = 11,
        ItemDouble = 12,
    };

    // The suit quests do not follow the order of CardSuit, so a quest cannot be computed from a
    // suit by an offset: Spade is 1 and Club 2, but ClearClubCard is 10 and ClearSpadeCard 11.
    enum class QuestType : int32_t {
        EarnGold = 1,
        EarnCrystal = 2,
        ClearCard = 3,
        Spin = 4,
        ClearCardBlack = 5,
        ClearCardRed = 6,
        UseWildCard = 7,
        UseRocketCard = 8,
        UseNebrixCard = 9,
        ClearClubCard = 10,
        ClearSpadeCard = 11,
        ClearDiamondCard = 12,
        ClearHeartCard = 13,
        ClearLockCard = 14,
        ClearBomCard = 15,
        ClearUpCard = 16,
        ClearDownCard = 17,
        WatchVideoReward = 18,
    };

    // Shares item names with RewardType but not the numbers, so convert by name and never by a
    // cast: See is 1 here, while ItemSee is 8 there.
    enum class ItemType : int32_t {
        See = 1,
        Double = 2,
        ClearBom = 3,
        ClearLock = 4,
        Lucky = 5,
        ClearUpDown = 6,
    };
};

// In NEvent the same event has a separate callback list for each argument type, so a listener
// added through NEvent is not reached by a call through NEventWithParam.
enum class GameEvent : int32_t {
    StartGame = 0,
    OpenPopup = 1,
    ClosePopup = 2,
    ChangePlayerGold = 3,
    ChangePlayerCrystal = 4,
    GameWin = 5,
    GameLose = 6,
    ChangePlayerRocket = 7,
    ChangePlayerWild = 8,
    ChangePlayerNebrix = 9,
    ChangePlayerSee = 10,
    ChangePlayerDouble = 11,
    ChangePlayerLucky = 12,
    ChangePlayerClearBom = 13,
    ChangePlayerClearLock = 14,
    ChangePlayerClearUpDown = 15,
    ChangePlayerSpinTicket = 16,
    ShowAdsRewardFaild = 17,
    ReceivedDailyReward = 18,
    // 19 is not used.
    ChangePlayerAuth = 20,
    ChangePlayerName = 21,
    ChangePlayerAvatar = 22,
    ChangePlayerStar = 23,
    PlatformGamesLoginSuccess = 24,
};

// B0NUS is spelled with a zero, here and in its text, so a search with the letter O misses it.
enum class PopupName : int32_t {
    SETTING = 0,
    B0NUS = 1,
    QUEST = 2,
    DAILYREWARD = 3,
    BAG = 4,
    RANK = 5,
    SELECTLEVEL = 6,
    SPIN = 7,
    SHOP = 8,
    NOTENOUGHGOLD = 9,
    BUYITEM = 10,
    HELP = 11,
    // 12 is not used.
    NOTENOUGHCRYSTAL = 13,
    GOLDEXCHANGE = 14,
    // The game's own popups beyond the table above.
    STATISTICS = 15,
    NEWCARD = 16,
};

enum class ShopTab : int32_t {
    SALE = 0,
    WILD = 1,
    ROCKET = 2,
    NEBRIX = 3,
    BACKCARD = 4,
    ITEM = 5,
    CRYSTAL = 6
};

enum class ConfirmType : int32_t { BUY = 0, WATCHADS = 1 };

struct SoundType {
    enum class SoundName : int32_t {
        ClickButton = 0,
        OpenPopup = 1,
        ClosePopup = 2,
        SolvingCard = 3,
        WrongCard = 4,
        MoreCard = 5,
        FlipCard = 6,
        BomCountDown = 7,
        Booster = 8,
        Win = 9,
        Lose = 10,
        Streak1 = 11,
        // Streak2 to Streak14 count on from 11, which makes the number of a streak its length plus
        // 10: Streak7 is 17. Slot and ToString rely on this run having no gaps.
        Streak2,
        Streak3,
        Streak4,
        Streak5,
        Streak6,
        Streak7,
        Streak8,
        Streak9,
        Streak10,
        Streak11,
        Streak12,
        Streak13,
        Streak14,
        // A name inserted just before this one would also get 25, and the compiler accepts two
        // enumerators with the same number.
        Streak15 = 25,
        TwinCard = 26,
        MissingCard = 27,
        ReceiveReward = 28,
        RocketFly = 29,
        LuckyRotate = 30,
        UnlockCard = 31,
        FaildGame = 32,
        BomExplosion = 33,
        ClearLock = 34,
    };
};

// Runs from 0 without gaps, because AdsEventFromString casts a table index straight to a value.
enum class AdsEvent : int32_t {
    AdsInterShow = 0,
    AdsInterSuccess = 1,
    AdsInterFaild = 2,
    AdsInterLoadFaild = 3,
    AdsRewardClick = 4,
    AdsRewardMoreCardClick = 5,
    AdsRewardFreeGoldClick = 6,
    AdsRewardFreeCrystalClick = 7,
    AdsRewardFreeSpinClick = 8,
    AdsRewaredMoreRewardClick = 9,
    AdsRewardRefreshDailyClick = 10,
    AdsRewardMoreCardSuccess = 11,
    AdsRewardFreeGoldSuccess = 12,
    AdsRewardFreeCrystalSuccess = 13,
    AdsRewardFreeSpinSuccess = 14,
    AdsRewaredMoreRewardSuccess = 15,
    AdsRewardSuccess = 16,
    AdsRewardRefreshDailySuccess = 17,
    AdsTotal = 18,
};

// The text of a value's name, as analytics and automation report it; empty for an undeclared value.
std::string_view ToString(AdsEvent e);
std::string_view ToString(SoundType::SoundName s);
std::string_view ToString(PopupName p);
std::optional<AdsEvent> AdsEventFromString(std::string_view name);

inline bool IsRed(Types::CardSuit s) {
    return s == Types::CardSuit::Diamond || s == Types::CardSuit::Heart;
}
// Not the opposite of IsRed: for an undeclared suit such as 0 both answer false.
inline bool IsBlack(Types::CardSuit s) {
    return s == Types::CardSuit::Spade || s == Types::CardSuit::Club;
}

}  // namespace nebrix
