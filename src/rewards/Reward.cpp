#include "rewards/Reward.h"

#include <limits>

namespace nebrix {

namespace {
template <class Json>
std::optional<int32_t> Int32(const Json& value) {
    if (!value.is_number_integer()) return std::nullopt;
    if (value.is_number_unsigned()) {
        auto u = value.template get<uint64_t>();
        if (u > uint64_t(std::numeric_limits<int32_t>::max())) return std::nullopt;
        return int32_t(u);
    }
    auto i = value.template get<int64_t>();
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return int32_t(i);
}

template <class Json>
std::optional<Reward> EntryFromJson(const Json& json) {
    if (!json.is_object() || json.size() != 2) return std::nullopt;
    auto type = json.find("rewardType");
    auto qty = json.find("quanity");
    if (type == json.end() || qty == json.end()) return std::nullopt;
    auto typeNumber = Int32(*type);
    auto quantity = Int32(*qty);
    if (!typeNumber || !quantity) return std::nullopt;
    return Reward{Types::RewardType(*typeNumber), *quantity};
}

template <class Json>
std::optional<std::vector<Reward>> ListFromJson(const Json& json) {
    if (!json.is_array()) return std::nullopt;
    std::vector<Reward> out;
    out.reserve(json.size());
    for (const auto& entry : json) {
        auto reward = EntryFromJson(entry);
        if (!reward) return std::nullopt;
        out.push_back(*reward);
    }
    return out;
}
}  // namespace

nlohmann::ordered_json RewardsToJson(const std::vector<Reward>& rewards) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const Reward& r : rewards) {
        nlohmann::ordered_json entry = nlohmann::ordered_json::object();
        entry["rewardType"] = int32_t(r.rewardType);
        entry["quanity"] = r.quanity;
        out.push_back(std::move(entry));
    }
    return out;
}

std::optional<Reward> RewardFromJson(const nlohmann::json& json) {
    return EntryFromJson(json);
}

std::optional<std::vector<Reward>> RewardsFromJson(const nlohmann::json& json) {
    return ListFromJson(json);
}

std::optional<std::vector<Reward>> RewardsFromJson(const nlohmann::ordered_json& json) {
    return ListFromJson(json);
}

std::string RewardText(Types::RewardType type, int32_t quantity) {
    using RT = Types::RewardType;
    struct Name {
        const char *one, *many;
    };
    Name n{"item", "items"};
    switch (type) {
        case RT::Gold:
            n = {"gold", "gold"};
            break;
        case RT::Crystal:
            n = {"crystal", "crystals"};
            break;
        case RT::CardRocket:
            n = {"Rocket", "Rockets"};
            break;
        case RT::CardWild:
            n = {"Wild card", "Wild cards"};
            break;
        case RT::CardNebrix:
            n = {"Nebrix card", "Nebrix cards"};
            break;
        case RT::ItemClearBomb:
            n = {"Clear Bomb item", "Clear Bomb items"};
            break;
        case RT::ItemClearUpDown:
            n = {"Stop Up/Down item", "Stop Up/Down items"};
            break;
        case RT::ItemSee:
            n = {"See All item", "See All items"};
            break;
        case RT::ItemUnlock:
            n = {"Unlock item", "Unlock items"};
            break;
        case RT::ItemLucky:
            n = {"Lucky Card item", "Lucky Card items"};
            break;
        case RT::SpinTicket:
            n = {"spin ticket", "spin tickets"};
            break;
        case RT::ItemDouble:
            n = {"Double Gold item", "Double Gold items"};
            break;
    }
    return std::to_string(quantity) + " " + (quantity == 1 ? n.one : n.many);
}

}  // namespace nebrix
