#pragma once

// One granted good: what and how many. Every grant of the game travels as a list of these.

#include "foundation/Types.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nebrix {

struct Reward {
    Types::RewardType rewardType{};
    int32_t quanity = 0;

    bool operator==(const Reward&) const = default;
};

// The stored form: an array of {"rewardType":N,"quanity":Q}, one per entry in list order, the
// keys in that order (hence the ordered document; it converts to nlohmann::json if asked).
nlohmann::ordered_json RewardsToJson(const std::vector<Reward>& rewards);

// Reads the stored form back. Anything else (not an array, an entry that is not an object with
// exactly those two integer keys, a number outside 32 bits) is refused whole: a half-read list
// would silently drop goods.
std::optional<std::vector<Reward>> RewardsFromJson(const nlohmann::json& json);
std::optional<std::vector<Reward>> RewardsFromJson(const nlohmann::ordered_json& json);

// One entry in the stored form, or nothing when it is not exactly that form.
std::optional<Reward> RewardFromJson(const nlohmann::json& json);

// How the player reads an amount of goods in a question: "3 Rockets", "1 See All item", "5000
// gold".
std::string RewardText(Types::RewardType type, int32_t quantity);

}  // namespace nebrix
