#pragma once

// The one player record of the run. Loaded when the component wakes, saved whole as JSON under
// "PlayerData" by every change that asks for it, and each change is announced on the event bus
// only after the save, so listeners can read the stored text.

#include "foundation/GameConfig.h"
#include "foundation/Singleton.h"
#include "foundation/Types.h"
#include "player/MPlayer.h"

#include <functional>
#include <string>
#include <string_view>

namespace nebrix {

struct DataConfig {
    static constexpr std::string_view PLAYER_DATA = "PlayerData";
    static constexpr std::string_view RATE_STAR = "rate_star";
    static constexpr std::string_view FIRST_REWARD_BACKCARD = "first_reward_backcard";
};

// Where saved star changes go. The backend fills these once it is up; left empty, star changes
// are only saved locally.
struct StarLeaderboardHook {
    std::function<void(int star)> SendStarLeaderBoard;     // "Top Star": the new total
    std::function<void(int star)> SendLeaderBoardDaily;    // "TopStarDaily": the change
    std::function<void(int star)> SendLeaderBoardMonthly;  // "TopStarMonthly": the change
};

class PlayerData : public Singleton<PlayerData> {
    NEBRIX_CLASS(PlayerData)
public:
    MPlayer player;
    std::string playerAvatar;  // sprite name of the social picture; not saved

    void Awake() override;
    void OnDestroy() override;
    void Describe(platform::Describer& d) override;

    void GetPlayerData();
    void SetPlayerData();
    // Saves `record` as the stored one, the way SetPlayerData saves the player's.
    static void Store(const MPlayer& record);
    std::string ReturnPlayerDataJson() const;
    void UpdatePlayerCurrency() {}

    void ChangePlayerGold(int quantity, bool isSave);
    void ChangePlayerCrystal(int quantity, bool isSave);
    void ChangePlayerRocket(int quantity, bool isSave);
    void ChangePlayerWild(int quantity, bool isSave);
    void ChangePlayerNebrix(int quantity, bool isSave);
    void ChangePlayerBoosterSee(int quantity, bool isSave);
    void ChangePlayerBoosterDouble(int quantity, bool isSave);
    void ChangePlayerBoosterLucky(int quantity, bool isSave);
    void ChangePlayerBoosterClearBomb(int quantity, bool isSave);
    void ChangePlayerBoosterClearLock(int quantity, bool isSave);
    void ChangePlayerBoosterClearUpDown(int quantity, bool isSave);
    void ChangePlayerSpinTicket(int quantity, bool isSave);
    void ChangePlayerStar(int qty, bool isSave);

    void UpdateQuest(Types::QuestType questType, int quantity);

    // Erases every preference key; the record in memory stays as it is.
    static void DeleteAllPlayerData();

    static StarLeaderboardHook& StarLeaderboard();

    // Where a stored record that had to be mended is kept as it was.
    static constexpr std::string_view kCorruptCopyKey = "PlayerData.corrupt";

private:
    void Change(int32_t& field, int quantity, bool isSave, GameEvent event);
};

}  // namespace nebrix
