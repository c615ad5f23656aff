/*
 * Holds the player's record in memory and moves it to and from the preference store as text.
 * Loading goes through the shared RecordText, which may already know what the stored text reads
 * as, so parsing is needed only when it does not. Changes come in through small named methods that
 * hand one field and one event to Change, which clamps, saves if asked and then announces. Stars
 * take their own path because a saved star change also goes to the leaderboard hook. Describe
 * exposes the same methods by name to outside callers.
 */
#include "player/PlayerData.h"

#include "foundation/EventManager.h"
#include "player/PlayerRecord.h"
#include "player/RecordText.h"
#include "platform/Debug.h"
#include "platform/Describer.h"
#include "platform/Prefs.h"

#include <algorithm>
#include <cstdint>

namespace nebrix {

using platform::Prefs;

void PlayerData::Awake() {
    Singleton<PlayerData>::Awake();
    KeepAcrossScenes();
    GetPlayerData();
}

void PlayerData::OnDestroy() {
    Singleton<PlayerData>::OnDestroy();
}

// The function-local static is built on the first call and shared from then on. It is returned by
// reference so that whoever fills in the callbacks changes the object ChangePlayerStar reads.
StarLeaderboardHook& PlayerData::StarLeaderboard() {
    static StarLeaderboardHook hook;
    return hook;
}

// Replaces player outright on each path, so unsaved changes in memory are lost when this is called
// again. A new player made here is not stored until something saves it.
void PlayerData::GetPlayerData() {
    if (!Prefs::HasKey(DataConfig::PLAYER_DATA)) {
        player = MPlayer();
        player.CreatePlayer();
        return;
    }
    std::string text = Prefs::GetString(DataConfig::PLAYER_DATA);
    // The store holds what the last save wrote: no need to read it again.
    RecordText& kept = RecordText::Kept();
    // ReadsAs gives null for a text it does not know, and only then is the text parsed.
    if (const MPlayer* known = kept.ReadsAs(text)) {
        player = *known;
        return;
    }
    ParseReport report;
    player = ParsePlayerRecord(text, &report);
    // A mended record is deliberately not remembered: its text and the record differ, and
    // remembering the pair would hide the mending from the next load. Until a save replaces the
    // text, each load parses and warns again.
    if (report.NeedsMending()) {
        // The next save overwrites the stored text; keep what was there.
        Prefs::SetString(kCorruptCopyKey, text);
        platform::Debug::LogWarning(report.Describe());
    } else {
        kept.Remember(text, player);
    }
}

std::string PlayerData::ReturnPlayerDataJson() const {
    return SerializePlayerRecord(player);
}

void PlayerData::SetPlayerData() {
    Store(player);
}

// Writes through the same RecordText that GetPlayerData asks, so both work on one kept text.
// Storing some other record leaves the player in memory untouched.
void PlayerData::Store(const MPlayer& record) {
    Prefs::SetString(DataConfig::PLAYER_DATA, RecordText::Kept().Write(record));
}

// Shared by the counters below. The result is held between 0 and INT32_MAX: 50 with a change of
// -80 gives -30 and is stored as 0. The caller gets no sign that a cost was not fully covered, so
// affordability has to be checked beforehand.
void PlayerData::Change(int32_t& field, int quantity, bool isSave, GameEvent event) {
    // Widen so a huge gain or loss cannot wrap around.
    int64_t value = static_cast<int64_t>(field) + quantity;
    if (value <= 0) value = 0;
    if (value > INT32_MAX) value = INT32_MAX;
    field = static_cast<int32_t>(value);
    // Save before announcing, since listeners may read the stored text. The event goes out even
    // when nothing was saved or the clamped value did not move.
    if (isSave) SetPlayerData();
    EventManager::CallEvent(event);
}

void PlayerData::ChangePlayerGold(int q, bool s) {
    Change(player.gold, q, s, GameEvent::ChangePlayerGold);
}
void PlayerData::ChangePlayerCrystal(int q, bool s) {
    Change(player.crystal, q, s, GameEvent::ChangePlayerCrystal);
}
void PlayerData::ChangePlayerRocket(int q, bool s) {
    Change(player.itemRocket, q, s, GameEvent::ChangePlayerRocket);
}
void PlayerData::ChangePlayerWild(int q, bool s) {
    Change(player.itemWild, q, s, GameEvent::ChangePlayerWild);
}
void PlayerData::ChangePlayerNebrix(int q, bool s) {
    Change(player.itemNebrix, q, s, GameEvent::ChangePlayerNebrix);
}
void PlayerData::ChangePlayerBoosterSee(int q, bool s) {
    Change(player.itemSee, q, s, GameEvent::ChangePlayerSee);
}
void PlayerData::ChangePlayerBoosterDouble(int q, bool s) {
    Change(player.itemDouble, q, s, GameEvent::ChangePlayerDouble);
}
void PlayerData::ChangePlayerBoosterLucky(int q, bool s) {
    Change(player.itemLucky, q, s, GameEvent::ChangePlayerLucky);
}
void PlayerData::ChangePlayerBoosterClearBomb(int q, bool s) {
    Change(player.itemClearBomb, q, s, GameEvent::ChangePlayerClearBom);
}
void PlayerData::ChangePlayerBoosterClearLock(int q, bool s) {
    Change(player.itemClearLock, q, s, GameEvent::ChangePlayerClearLock);
}
void PlayerData::ChangePlayerBoosterClearUpDown(int q, bool s) {
    Change(player.itemClearUpDown, q, s, GameEvent::ChangePlayerClearUpDown);
}
void PlayerData::ChangePlayerSpinTicket(int q, bool s) {
    Change(player.spinTicket, q, s, GameEvent::ChangePlayerSpinTicket);
}

// Clamps the same way as Change but cannot use it, because the leaderboard posts belong between
// the save and the event. With isSave false nothing is posted.
void PlayerData::ChangePlayerStar(int qty, bool isSave) {
    int64_t value = static_cast<int64_t>(player.star) + qty;
    if (value <= 0) value = 0;
    if (value > INT32_MAX) value = INT32_MAX;
    player.star = static_cast<int32_t>(value);
    if (isSave) {
        SetPlayerData();
        // Copy the hook: a poster may replace it while it runs.
        StarLeaderboardHook hook = StarLeaderboard();
        // Each callback may be empty, and calling an empty std::function throws, hence the
        // separate tests.
        if (hook.SendStarLeaderBoard) hook.SendStarLeaderBoard(player.star);
        if (hook.SendLeaderBoardDaily) hook.SendLeaderBoardDaily(qty);
        if (hook.SendLeaderBoardMonthly) hook.SendLeaderBoardMonthly(qty);
    }
    EventManager::CallEvent(GameEvent::ChangePlayerStar);
}

// Changes memory only: it neither saves nor raises an event, so the caller must do so. Without a
// quest target, or for a type that has no counter, the call does nothing.
void PlayerData::UpdateQuest(Types::QuestType questType, int quantity) {
    if (!player.questTarget) return;
    if (int32_t* counter = player.questTarget->Counter(static_cast<int>(questType)))
        *counter = static_cast<int32_t>(
            std::clamp<int64_t>(static_cast<int64_t>(*counter) + quantity, INT32_MIN, INT32_MAX));
}

void PlayerData::DeleteAllPlayerData() {
    // A later SetPlayerData writes the record in memory back, so call GetPlayerData first if a new
    // player is wanted.
    Prefs::DeleteAll();
}

void PlayerData::Describe(platform::Describer& d) {
    using Fn = void (*)(PlayerData*, int, bool);
    // Pairs a public name with a plain function pointer. Lambdas without captures convert to one,
    // which lets the table be constexpr and receive the object as an argument.
    struct ChangeOp {
        std::string_view name;
        Fn fn;
    };
    static constexpr ChangeOp kOps[] = {
        {"ChangePlayerGold", [](PlayerData* p, int q, bool v) { p->ChangePlayerGold(q, v); }},
        {"ChangePlayerCrystal", [](PlayerData* p, int q, bool v) { p->ChangePlayerCrystal(q, v); }},
        {"ChangePlayerRocket", [](PlayerData* p, int q, bool v) { p->ChangePlayerRocket(q, v); }},
        {"ChangePlayerWild", [](PlayerData* p, int q, bool v) { p->ChangePlayerWild(q, v); }},
        {"ChangePlayerNebrix", [](PlayerData* p, int q, bool v) { p->ChangePlayerNebrix(q, v); }},
        {"ChangePlayerBoosterSee",
         [](PlayerData* p, int q, bool v) { p->ChangePlayerBoosterSee(q, v); }},
        {"ChangePlayerBoosterDouble",
         [](PlayerData* p, int q, bool v) { p->ChangePlayerBoosterDouble(q, v); }},
        {"ChangePlayerBoosterLucky",
         [](PlayerData* p, int q, bool v) { p->ChangePlayerBoosterLucky(q, v); }},
        {"ChangePlayerBoosterClearBomb",
         [](PlayerData* p, int q, bool v) { p->ChangePlayerBoosterClearBomb(q, v); }},
        {"ChangePlayerBoosterClearLock",
         [](PlayerData* p, int q, bool v) { p->ChangePlayerBoosterClearLock(q, v); }},
        {"ChangePlayerBoosterClearUpDown",
         [](PlayerData* p, int q, bool v) { p->ChangePlayerBoosterClearUpDown(q, v); }},
        {"ChangePlayerSpinTicket",
         [](PlayerData* p, int q, bool v) { p->ChangePlayerSpinTicket(q, v); }},
        {"ChangePlayerStar", [](PlayerData* p, int q, bool v) { p->ChangePlayerStar(q, v); }},
    };
    for (const ChangeOp& op : kOps) {
        Fn fn = op.fn;
        // Argument 0 is the quantity and argument 1 the save flag. The operation keeps a raw this,
        // so it must not be called after the component is gone.
        d.Op(op.name, platform::Operation([this, fn](const platform::CallArgs& a) {
                 fn(this, a.Int(0), a.Bool(1));
                 return nlohmann::json();
             }));
    }
    d.Op("UpdateQuest", platform::Operation([this](const platform::CallArgs& a) {
             UpdateQuest(a.Enum<Types::QuestType>(0), a.Int(1));
             return nlohmann::json();
         }));
    NEBRIX_OPS(d, SetPlayerData);
    d.Op("DeleteAllPlayerData", [] { DeleteAllPlayerData(); });
    d.Op("ReturnPlayerDataJson", platform::Operation([this](const platform::CallArgs&) {
             return nlohmann::json(ReturnPlayerDataJson());
         }));
}

}  // namespace nebrix
