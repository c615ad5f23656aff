#pragma once

// The keys of the saved record in the order of its text. The writer and the in-place update
// both walk this one list, so they cannot disagree on the order.

#include "player/MPlayer.h"

namespace nebrix {

// clang-format off
#define NEBRIX_QUEST_FIELDS(X)                                                               \
    X(earnGold) X(earnCrystal) X(clearCard) X(spin) X(clearCardBlack) X(clearCardRed)        \
    X(useWildCard) X(useRocketCard) X(useNebrixCard) X(clearClubCard) X(clearSpadeCard)      \
    X(clearDiamondCard) X(clearHeartCard) X(clearLockCard) X(clearBomCard) X(clearUpCard)    \
    X(clearDownCard) X(watchVideoReward)
// clang-format on

// Calls `v` once a key with the member it holds. The quest counters come only when
// v.OpenQuest answers true, and are followed by v.CloseQuest().
template <class V>
void VisitRecordKeys(V& v) {
    v.Text("playerName", &MPlayer::playerName);
    v.Int("itemRocket", &MPlayer::itemRocket);
    v.Int("itemWild", &MPlayer::itemWild);
    v.Int("itemNebrix", &MPlayer::itemNebrix);
    v.Int("itemSee", &MPlayer::itemSee);
    v.Int("itemDouble", &MPlayer::itemDouble);
    v.Int("itemLucky", &MPlayer::itemLucky);
    v.Int("itemClearBomb", &MPlayer::itemClearBomb);
    v.Int("itemClearLock", &MPlayer::itemClearLock);
    v.Int("itemClearUpDown", &MPlayer::itemClearUpDown);
    v.Int("gold", &MPlayer::gold);
    v.Int("crystal", &MPlayer::crystal);
    v.Int("spinTicket", &MPlayer::spinTicket);
    v.List("listBackCardUnlock", &MPlayer::listBackCardUnlock);
    v.Int("activeBackCard", &MPlayer::activeBackCard);
    v.OptionalText("lastTimeReceiveDailyBonus", &MPlayer::lastTimeReceiveDailyBonus);
    v.Int("dayDailyBonus", &MPlayer::dayDailyBonus);
    v.Int("level", &MPlayer::level);
    v.Int("star", &MPlayer::star);
    v.Int("win", &MPlayer::win);
    v.Int("lose", &MPlayer::lose);
    v.Bool("isUseSee", &MPlayer::isUseSee);
    v.Bool("isUseDouble", &MPlayer::isUseDouble);
    v.Bool("isUseLucky", &MPlayer::isUseLucky);
    if (v.OpenQuest("questTarget")) {
#define NEBRIX_QUEST_KEY(f) v.Int(#f, &QuestTarget::f);
        NEBRIX_QUEST_FIELDS(NEBRIX_QUEST_KEY)
#undef NEBRIX_QUEST_KEY
        v.CloseQuest();
    }
    v.List("currentQuestStatus", &MPlayer::currentQuestStatus);
    v.Bool("isReceviedRewardLevel8", &MPlayer::isReceviedRewardLevel8);
    v.Text("country", &MPlayer::country);
}

}  // namespace nebrix
