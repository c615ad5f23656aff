#pragma once

// Preference keys and fixed counts shared across the game; the sound switches live here too,
// below the player record, so the sound manager reads them without it.

#include <string_view>

namespace nebrix {

struct GameConfig {
    static constexpr std::string_view LAST_TIME_RECEIVE_GOLD_BONUS = "Last_time_receive_gold_bonus";
    static constexpr std::string_view LAST_TIME_RECEIVE_GOLD_BONUS_ADS =
        "Last_time_receive_gold_bonus_ads";
    static constexpr std::string_view LAST_TIME_RECEIVE_CTYSTAL_BONUS_ADS =
        "Last_time_receive_crystal_bonus_ads";
    static constexpr std::string_view SOUND_ON = "sound_on";
    static constexpr std::string_view MUSIC_ON = "music_on";
    static constexpr std::string_view LAST_TIME_RESET_SPIN = "last_time_reset_spin";
    static constexpr std::string_view SPIN_REWARD_NOW = "spin_reward_now";
    static constexpr std::string_view LAST_TIME_RESET_QUEST = "last_time_reset_quest";
    static constexpr std::string_view CURRENT_QUEST = "current_quest";
    static constexpr std::string_view REWARD_LEVEL = "reward_level";
    static constexpr int TOTAL_QUEST_PERDAY = 10;
    static constexpr int MIN_CAN_RECEIVE_GOLD_BONUS = 10;
    static constexpr int MIN_CAN_RECEIVE_CRYSTAL_BONUS = 15;
};

}  // namespace nebrix
