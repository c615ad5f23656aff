/*
 * Finds a quest counter by its number and fills in the parts of a player record that have no ready
 * default.
 */
#include "player/MPlayer.h"

#include "platform/Clock.h"
#include "platform/StoredTime.h"

namespace nebrix {

// Gives a pointer into this object so the caller can change the count in place: 4 leads to spin,
// while 0 or 19 gives nullptr and must be checked for.
int32_t* QuestTarget::Counter(int questType) {
    switch (questType) {
        case 1:
            return &earnGold;
        case 2:
            return &earnCrystal;
        case 3:
            return &clearCard;
        case 4:
            return &spin;
        case 5:
            return &clearCardBlack;
        case 6:
            return &clearCardRed;
        case 7:
            return &useWildCard;
        case 8:
            return &useRocketCard;
        case 9:
            return &useNebrixCard;
        case 10:
            return &clearClubCard;
        case 11:
            return &clearSpadeCard;
        case 12:
            return &clearDiamondCard;
        case 13:
            return &clearHeartCard;
        case 14:
            return &clearLockCard;
        case 15:
            return &clearBomCard;
        case 16:
            return &clearUpCard;
        case 17:
            return &clearDownCard;
        case 18:
            return &watchVideoReward;
        default:
            return nullptr;
    }
}

// Sets only the five fields below. Gold, items and level keep their values, so calling this on a
// used record does not reset it.
void MPlayer::CreatePlayer() {
    listBackCardUnlock = std::vector<int32_t>{1};
    // Two days back, so the daily bonus is due on the first visit.
    lastTimeReceiveDailyBonus =
        platform::StoredTime::ToText(platform::Clock::Now().AddSeconds(-2.0 * 86400.0));
    questTarget = QuestTarget{};
    playerName = "Anonymous";
    currentQuestStatus = std::vector<bool>{};
}

}  // namespace nebrix
