#pragma once

// The player record and its quest counters: plain data. Field order is the order of the keys in
// the saved text, so keep it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nebrix {

struct QuestTarget {
    int32_t earnGold = 0;
    int32_t earnCrystal = 0;
    int32_t clearCard = 0;
    int32_t spin = 0;
    int32_t clearCardBlack = 0;
    int32_t clearCardRed = 0;
    int32_t useWildCard = 0;
    int32_t useRocketCard = 0;
    int32_t useNebrixCard = 0;
    int32_t clearClubCard = 0;
    int32_t clearSpadeCard = 0;
    int32_t clearDiamondCard = 0;
    int32_t clearHeartCard = 0;
    int32_t clearLockCard = 0;
    int32_t clearBomCard = 0;
    int32_t clearUpCard = 0;
    int32_t clearDownCard = 0;
    int32_t watchVideoReward = 0;

    // The counter of QuestType value n (1..18); nullptr outside that range.
    int32_t* Counter(int questType);

    friend bool operator==(const QuestTarget&, const QuestTarget&) = default;
};

struct MPlayer {
    std::string playerName = "Anonymous";
    int32_t itemRocket = 1;
    int32_t itemWild = 1;
    int32_t itemNebrix = 1;
    int32_t itemSee = 1;
    int32_t itemDouble = 1;
    int32_t itemLucky = 1;
    int32_t itemClearBomb = 1;
    int32_t itemClearLock = 1;
    int32_t itemClearUpDown = 1;
    int32_t gold = 10000;
    int32_t crystal = 0;
    int32_t spinTicket = 1;
    std::optional<std::vector<int32_t>> listBackCardUnlock;  // none until CreatePlayer
    int32_t activeBackCard = 1;
    std::optional<std::string> lastTimeReceiveDailyBonus;  // stored time text
    int32_t dayDailyBonus = 1;
    int32_t level = 1;
    int32_t star = 0;
    int32_t win = 0;
    int32_t lose = 0;
    bool isUseSee = false;
    bool isUseDouble = false;
    bool isUseLucky = false;
    std::optional<QuestTarget> questTarget;
    std::optional<std::vector<bool>> currentQuestStatus;
    bool isReceviedRewardLevel8 = false;
    std::string country;

    // Fills the reference fields of a brand-new player (daily bonus due at once).
    void CreatePlayer();

    friend bool operator==(const MPlayer&, const MPlayer&) = default;
};

}  // namespace nebrix
