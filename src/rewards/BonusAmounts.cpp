/*
 * Turns the JSON text of the bonus config into reward amounts, falling back piece by piece instead
 * of failing. Load fetches the text and logs what Parse collected; Parse starts from a default
 * BonusAmounts and overwrites only what passes its checks. A bad gold or crystal amount keeps its
 * own default, while a bad video offer is dropped.
 */
#include "rewards/BonusAmounts.h"

#include "platform/BoundedInput.h"
#include "platform/Debug.h"
#include "platform/Resources.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <utility>

namespace nebrix {

namespace {

// Below the int32_t maximum of 2,147,483,647, so the narrowing cast in Amount loses nothing.
constexpr int64_t kMaxAmount = 1'000'000'000;

std::optional<int32_t> Amount(const nlohmann::json& obj, const char* key) {
    // A fraction such as 2.0 is refused too, as the parser stores it as a float.
    if (!obj.is_object() || !obj.contains(key) || !obj[key].is_number_integer()) return {};
    const int64_t v = obj[key].get<int64_t>();
    if (v < 1 || v > kMaxAmount) return {};
    return static_cast<int32_t>(v);
}

}  // namespace

BonusAmounts BonusAmounts::Parse(std::string_view text, std::vector<std::string>* problems) {
    BonusAmounts out;
    auto problem = [&](std::string line) {
        if (problems) problems->push_back("bonus.json: " + std::move(line));
    };
    if (!platform::BoundedInput::CheckNesting(text)) {
        problem("nested too deeply; the default amounts stand");
        return out;
    }
    // With exceptions off, malformed text gives a discarded value, which fails the object check
    // below.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        problem("not a JSON object; the default amounts stand");
        return out;
    }
    auto amount = [&](const char* section, const char* key, int32_t& into) {
        const nlohmann::json* s = doc.contains(section) ? &doc[section] : nullptr;
        if (auto v = s ? Amount(*s, key) : std::nullopt) {
            into = *v;
            return;
        }
        // `into` is still untouched here, so the message names the default that stays.
        problem(std::string(section) + "." + key + " is not a whole number from 1; " +
                std::to_string(into) + " stands");
    };
    amount("goldBonus", "numOfGold", out.numOfGold);
    amount("crystalBonus", "numCrystal", out.numCrystal);

    if (!doc.contains("adOffers") || !doc["adOffers"].is_array()) {
        problem("no \"adOffers\" array; the default video offers stand");
        return out;
    }
    // From here the defaults are gone: an empty array, or one with only bad entries, leaves no
    // video offers.
    out.adOffers.clear();
    const nlohmann::json& offers = doc["adOffers"];
    for (size_t i = 0; i < offers.size(); ++i) {
        const nlohmann::json& e = offers[i];
        const bool kind = e.is_object() && e.contains("rewardType") &&
                          e["rewardType"].is_number_integer() &&
                          (e["rewardType"] == 1 || e["rewardType"] == 2);
        auto n = Amount(e, "numOfReward");
        if (!kind || !n) {
            problem("video offer " + std::to_string(i) +
                    " is not gold (1) or crystals (2) with a whole amount from 1; left out");
            continue;
        }
        // Checked after validation, so left-out entries don't count towards the limit.
        if (out.adOffers.size() == kMaxAdOffers) {
            problem("more than " + std::to_string(kMaxAdOffers) +
                    " video offers; the rest are left out");
            break;
        }
        out.adOffers.push_back({static_cast<Types::RewardType>(e["rewardType"].get<int>()), *n});
    }
    return out;
}

BonusAmounts BonusAmounts::Load() {
    auto text = platform::Resources::LoadText("config/bonus");
    if (!text) {
        platform::Debug::LogError("bonus.json: the file is missing; the default amounts stand");
        return {};
    }
    std::vector<std::string> problems;
    BonusAmounts amounts = Parse(*text, &problems);
    for (const auto& p : problems) platform::Debug::LogError(p);
    return amounts;
}

}  // namespace nebrix
